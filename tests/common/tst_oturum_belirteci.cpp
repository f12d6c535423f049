// The user a child window is signed in with: real child processes (this executable with --child)
// get the user of a one-time token from their parent, once; the name in MIZANOR_KULLANICI alone
// signs nobody in. A token that is not a private file of the token folder, is stale (clock moved),
// is for another data folder or names a disabled user is refused.
#include "common/kullanicilar.h"
#include "common/oturum_belirteci.h"
#include "common/saat.h"
#include "test_support.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace K = kullanicilar;
namespace B = oturum_belirteci;

namespace {

// The user and role a child started with `ortam` ends up with, as it prints them.
QString cocuk(const QProcessEnvironment& ortam)
{
    QProcess p;
    p.setProcessEnvironment(ortam);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
    if (!p.waitForFinished(30000))
        return QStringLiteral("zaman aşımı");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

class TstOturumBelirteci : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase() { K::test_iterasyon_kur(1000); }
    void init()
    {
        m_veri = std::make_unique<test_support::GeciciVeri>();
        const QString v = m_veri->veri();
        QVERIFY(K::kaydet(v, QStringLiteral("yonetici"), QStringLiteral("yonetici"), QStringLiteral("Patron"),
                          QString::fromUtf8(yetki::YONETICI), true, QStringLiteral("patron"))
                    .ok());
        QVERIFY(K::kaydet(v, {}, QStringLiteral("çırak"), QStringLiteral("Çırak Ali"), QString::fromUtf8(yetki::TEZGAH),
                          true, QStringLiteral("123"))
                    .ok());
        QVERIFY(K::kaydet(v, {}, QStringLiteral("eski"), QStringLiteral("Ayrılan"), QString::fromUtf8(yetki::TEZGAH),
                          false, QStringLiteral("x"))
                    .ok());
        qputenv("MIZANOR_VERI_DIR", v.toUtf8());
        m_ortam = QProcessEnvironment::systemEnvironment();
        m_ortam.remove(QString::fromLatin1(B::ORTAM));
    }
    void cleanup()
    {
        qunsetenv("MIZANOR_VERI_DIR");
        qunsetenv(B::ORTAM);
        K::oturum_sifirla();
        m_veri.reset();
    }

    void ortam_degiskeni_yetmez_belirtec_bir_kez()
    {
        // The name alone, as a child started by hand would have it: nobody, no rights.
        QProcessEnvironment elle = m_ortam;
        elle.insert(QStringLiteral("MIZANOR_KULLANICI"), QStringLiteral("yonetici"));
        QCOMPARE(cocuk(elle), QStringLiteral("|"));

        // With the parent's token: that user, with the role of the users file.
        const Sonuclu<QString> yazilan = B::yaz(QStringLiteral("çırak"), m_veri->veri());
        QVERIFY2(yazilan.ok(), qPrintable(yazilan.sonuc.metin));
        const QString yol = yazilan.deger;
        QVERIFY(!yol.isEmpty());
        // Read with nothing to read: refused, saying why.
        const Sonuclu<QString> bos = B::oku(QString(), m_veri->veri());
        QVERIFY(!bos.ok());
        QCOMPARE(bos.sonuc.metin, QStringLiteral("oturum dosyası yok"));
        QVERIFY(!yol.startsWith(m_veri->kok()));
        QVERIFY(!QFileInfo(yol).absoluteFilePath().startsWith(QFileInfo(m_veri->veri()).absoluteFilePath()));
        QCOMPARE(QFile::permissions(yol) & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                             QFileDevice::WriteUser),
                 QFileDevice::Permissions());
        QProcessEnvironment belirtecli = elle;
        belirtecli.insert(QString::fromLatin1(B::ORTAM), yol);
        QCOMPARE(cocuk(belirtecli), QStringLiteral("çırak|Tezgâh"));
        // Once: the token went with the first child.
        QVERIFY(!QFile::exists(yol));
        QCOMPARE(cocuk(belirtecli), QStringLiteral("|"));
    }

    void gecersiz_belirtec_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::newRow("başka klasörde") << "klasor";
        QTest::newRow("herkese açık") << "izin";
        QTest::newRow("süresi geçmiş") << "eski";
        QTest::newRow("başka veri klasörü") << "veri";
        QTest::newRow("etkin olmayan kullanıcı") << "etkin_degil";
        QTest::newRow("bilinmeyen kullanıcı") << "bilinmeyen";
        QTest::newRow("bozuk içerik") << "bozuk";
    }
    void gecersiz_belirtec()
    {
        QFETCH(QString, durum);
        QString yol;
        if (durum == QLatin1String("eski")) {
            // Written three minutes ago.
            saat::SabitSaat s(QDateTime::currentDateTime().addSecs(-180));
            yol = B::yaz(QStringLiteral("çırak"), m_veri->veri()).deger;
        } else {
            const QString ad = durum == QLatin1String("etkin_degil")  ? QStringLiteral("eski")
                               : durum == QLatin1String("bilinmeyen") ? QStringLiteral("kimse")
                                                                      : QStringLiteral("çırak");
            yol = B::yaz(ad, durum == QLatin1String("veri") ? m_veri->kok() : m_veri->veri()).deger;
        }
        QVERIFY(!yol.isEmpty());
        if (durum == QLatin1String("klasor")) {
            const QString kopya = m_veri->yol(QStringLiteral("oturum.json"));
            QVERIFY(QFile::copy(yol, kopya));
            QFile::remove(yol);
            yol = kopya;
        } else if (durum == QLatin1String("izin")) {
            QVERIFY(QFile::setPermissions(yol, QFile::permissions(yol) | QFileDevice::ReadOther));
        } else if (durum == QLatin1String("bozuk")) {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(R"({"kullanici_adi":"çırak"})");
        }
        qputenv(B::ORTAM, yol.toUtf8());
        QVERIFY(!B::devral());
        QVERIFY(qEnvironmentVariableIsEmpty(B::ORTAM)); // not handed on to its own children
        K::oturum_sifirla();
        QCOMPARE(K::oturum().kullanici_adi, QString());
        QCOMPARE(K::izin(yetki::Hak::Satis), yetki::Karar::Yasak);
        if (durum != QLatin1String("klasor"))
            QFile::remove(yol);
    }

    void cocuk_baslat_belirtec_verir()
    {
        // The parent's launcher: the child gets the signed-in user; the parent's environment keeps no token.
        K::oturum_ac({QStringLiteral("çırak"), {}, QString::fromUtf8(yetki::TEZGAH)});
        const QString cikti = m_veri->yol(QStringLiteral("cikti.txt"));
        qputenv("MIZANOR_TEST_CIKTI", cikti.toUtf8());
        const platform::Surec s =
            B::cocuk_baslat(QCoreApplication::applicationFilePath().toStdString(), {"--child"}, std::string());
        qunsetenv("MIZANOR_TEST_CIKTI");
        QVERIFY(s.pid);
        QVERIFY(qEnvironmentVariableIsEmpty(B::ORTAM));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(cikti) && QFileInfo(cikti).size() > 0, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!platform::calisiyor_mu(s), 30000);
        QCOMPARE(QString::fromUtf8(m_veri->oku(QStringLiteral("cikti.txt"))).trimmed(), QStringLiteral("çırak|Tezgâh"));
        // The child took its token away (other processes of this OS user may have tokens of their own there).
        const QDir k(B::klasor());
        for (const QString& ad : k.entryList({QStringLiteral("oturum-*.json")}, QDir::Files)) {
            QFile f(k.filePath(ad));
            QVERIFY(!f.open(QIODevice::ReadOnly) || !f.readAll().contains(m_veri->veri().toUtf8()));
        }
    }

  private:
    std::unique_ptr<test_support::GeciciVeri> m_veri;
    QProcessEnvironment m_ortam;
};

int main(int argc, char** argv)
{
    if (argc >= 2 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        B::devral();
        const auto& o = K::oturum();
        const QByteArray satir = (o.kullanici_adi + QLatin1Char('|') + o.rol).toUtf8() + '\n';
        const QString cikti = qEnvironmentVariable("MIZANOR_TEST_CIKTI");
        if (!cikti.isEmpty()) {
            QFile f(cikti);
            if (f.open(QIODevice::WriteOnly))
                f.write(satir);
        } else {
            fwrite(satir.constData(), 1, size_t(satir.size()), stdout);
        }
        return 0;
    }
    QCoreApplication app(argc, argv);
    TstOturumBelirteci t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_oturum_belirteci.moc"
