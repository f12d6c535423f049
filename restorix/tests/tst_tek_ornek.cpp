// One Restorix per user: a second start ends at once and silently, with two real processes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TstTekOrnek : public QObject
{
    Q_OBJECT
  private slots:
    void ikinci_baslatma_sessizce_biter();
};

void TstTekOrnek::ikinci_baslatma_sessizce_biter()
{
    QTemporaryDir d;
    QVERIFY(d.isValid());
    // The tool in a five-letter sub-folder of a program folder with a stand-in legacy program.
    const QString program = d.filePath(QStringLiteral("prog"));
    const QString arac = program + QStringLiteral("/Yedek/Restorix");
    QVERIFY(QDir().mkpath(program + QStringLiteral("/Yedek")));
    QVERIFY(QFile::copy(QStringLiteral(RESTORIX_EXE), arac));
    {
        QFile f(program + QStringLiteral("/Dormeli.exe"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho start >> \"$(dirname \"$0\")/kayit.txt\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    const QString kayit = program + QStringLiteral("/kayit.txt");

    // A private runtime folder stands for the user's session.
    const QString calisma = d.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(calisma));
    QFile::setPermissions(calisma, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("XDG_RUNTIME_DIR"), calisma);
    ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString kilit = calisma + QStringLiteral("/Restorix.lock");

    QProcess ilk;
    ilk.setProcessEnvironment(ortam);
    ilk.start(arac, QStringList());
    QVERIFY(ilk.waitForStarted());
    QTRY_VERIFY(QFileInfo::exists(kilit));

    QProcess ikinci;
    ikinci.setProcessEnvironment(ortam);
    ikinci.start(arac, QStringList());
    QVERIFY(ikinci.waitForFinished(10000));
    QCOMPARE(ikinci.exitStatus(), QProcess::NormalExit);
    QCOMPARE(ikinci.exitCode(), 0);
    QCOMPARE(ikinci.readAllStandardError(), QByteArray());
    QCOMPARE(ikinci.readAllStandardOutput(), QByteArray());
    QCOMPARE(ilk.state(), QProcess::Running);

    // A killed instance leaves its lock behind; the next start takes it over and runs.
    ilk.kill();
    QVERIFY(ilk.waitForFinished());
    QVERIFY(QFileInfo::exists(kilit));
    QProcess ucuncu;
    ucuncu.setProcessEnvironment(ortam);
    ucuncu.start(arac, QStringList());
    QVERIFY(ucuncu.waitForStarted());
    QVERIFY(!ucuncu.waitForFinished(1500));
    QCOMPARE(ucuncu.state(), QProcess::Running);
    ucuncu.kill();
    QVERIFY(ucuncu.waitForFinished());

    // Neither the refused start nor the killed ones started the legacy program.
    QVERIFY(!QFileInfo::exists(kayit));
}

QTEST_GUILESS_MAIN(TstTekOrnek)
#include "tst_tek_ornek.moc"
