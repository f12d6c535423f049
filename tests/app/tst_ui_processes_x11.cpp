// Real processes under an X server: the main menu starts the accounts window as a child process,
// one at a time, and the child's window becomes transient for the main menu.
#include "app/baslatici.h"
#include "app/ui/ana_menu_penceresi.h"
#include "platform/process.h"
#include "platform/window_owner.h"
#include "test_support.h"
#include <QDir>
#include <QToolButton>
#include <QtTest>
#include <unistd.h>

namespace {

// Children of this process whose command line holds `mod`.
QList<qint64> cocuklar(const QByteArray& mod)
{
    QList<qint64> l;
    for (const QString& ad : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool sayi = false;
        const qint64 pid = ad.toLongLong(&sayi);
        if (!sayi)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray s = stat.readAll();
        const QList<QByteArray> alanlar = s.mid(s.lastIndexOf(')') + 2).split(' ');
        if (alanlar.size() < 2 || alanlar[0] == "Z" || alanlar[1].toLongLong() != qint64(getpid()))
            continue;
        QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmd.open(QIODevice::ReadOnly) && cmd.readAll().split('\0').contains(mod))
            l << pid;
    }
    return l;
}

} // namespace

class TstUiProcessesX11 : public QObject
{
    Q_OBJECT
  private slots:
    void cari_penceresi_tek_surec_ve_sahipli()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
        test_support::GeciciVeri v;
        Baslatici b;
        b.set_program(QStringLiteral(MIZANOR_EXE));
        auto* ana_p = new AnaMenuPenceresi(b); // the close sequence deletes it
        QPointer<AnaMenuPenceresi> izle(ana_p);
        AnaMenuPenceresi& ana = *ana_p;
        ana.set_onay([](QWidget*) { return true; });
        ana.set_cikis([] {});
        ana.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        const auto sahip = platform::PencereId(ana.winId());
        b.set_sahip(sahip);

        ana.dugme(0)->click();
        platform::PencereId cari = 0;
        QTRY_VERIFY_WITH_TIMEOUT((cari = platform::baslikla_bul("Cari Hesap Takip")) != 0, 20000);
        QCOMPARE(cocuklar("--cari-menu").size(), 1);
        const qint64 pid = b.cari_slot().pid;
        QVERIFY(pid > 0);
        QTRY_COMPARE_WITH_TIMEOUT(platform::sahibi(platform::baslikla_bul("Cari Hesap Takip")), sahip, 5000);

        // A second click starts nothing new and brings the running window to the front.
        ana.dugme(0)->click();
        QTest::qWait(1500);
        QCOMPARE(cocuklar("--cari-menu").size(), 1);
        QCOMPARE(b.cari_slot().pid, pid);

        // The child was started in the data root.
        QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/cwd").arg(pid)).symLinkTarget(),
                 QDir(v.kok() + QStringLiteral("/Mizanor")).canonicalPath());

        // Closing the main menu ends the child.
        ana.kapanis_sirasi();
        QTRY_VERIFY_WITH_TIMEOUT(cocuklar("--cari-menu").isEmpty(), 5000);
        // The watcher reaps the killed child a moment after it has become a zombie.
        QTRY_VERIFY_WITH_TIMEOUT(!platform::calisiyor_mu(b.cari_slot()), 5000);
        QTRY_VERIFY(!izle);
    }
};

QTEST_MAIN(TstUiProcessesX11)
#include "tst_ui_processes_x11.moc"
