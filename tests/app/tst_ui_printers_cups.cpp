// The printer list, the default and the quick default-printer dialog against a real CUPS server:
// a private cupsd on loopback with its own configuration folder and two CUPS-PDF printers.
#include "app/ui/varsayilan_yazici_penceresi.h"
#include "platform/printers.h"
#include "test_support.h"
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int bos_port()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t n = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

void yaz(const QString& yol, const QString& metin)
{
    QFile f(yol);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(metin.toUtf8());
}

} // namespace

class TstUiPrintersCups : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_sunucu;
    ui_hooks::Kaydedici m_kayit;

    QString calistir(const QString& program, const QStringList& args, int* kod = nullptr)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        p.waitForFinished(20000);
        if (kod)
            *kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromLocal8Bit(p.readAll());
    }

    void yazici_ekle(const QString& ad)
    {
        int kod = 0;
        const QString cikti = calistir(QStringLiteral("lpadmin"),
                                       {QStringLiteral("-h"), m_sunucu, QStringLiteral("-p"), ad, QStringLiteral("-E"),
                                        QStringLiteral("-v"), QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                                        QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")},
                                       &kod);
        QVERIFY2(kod == 0, qPrintable(cikti));
    }

    static std::vector<std::string> sirali(std::vector<std::string> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }

  private slots:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("a private cupsd needs root here");
        const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
        if (!QFile::exists(cupsd) || QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty())
            QSKIP("cups is not installed (cupsd, lpadmin)");
        if (!QFile::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")) ||
            !QFile::exists(QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")))
            QSKIP("printer-driver-cups-pdf is not installed");
        const int port = bos_port();
        QVERIFY(port > 0);
        m_sunucu = QStringLiteral("localhost:%1").arg(port);
        const QString k = m_dir.path();
        for (const char* d : {"cache", "state", "log", "spool", "tmp"})
            QDir(k).mkpath(QString::fromLatin1(d));
        QFile::setPermissions(k + "/tmp", QFileDevice::Permissions(0x7777));
        yaz(k + "/cupsd.conf", QStringLiteral("Listen 127.0.0.1:%1\nBrowsing Off\nLogLevel warn\nWebInterface No\n"
                                              "DefaultAuthType None\n"
                                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                              "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                              "</Policy>\n")
                                   .arg(port));
        yaz(k + "/cups-files.conf",
            QStringLiteral("ServerRoot %1\nCacheDir %1/cache\nStateDir %1/state\nRequestRoot %1/spool\n"
                           "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                           "PageLog %1/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                           "User lp\nGroup lp\nSystemGroup root\n")
                .arg(k));
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), k + "/cupsd.conf", QStringLiteral("-s"),
                              k + "/cups-files.conf"});
        if (!m_cupsd.waitForStarted(5000))
            QSKIP(qPrintable(QStringLiteral("cupsd could not start: ") + m_cupsd.errorString()));
        bool hazir = false;
        for (int i = 0; i < 100 && !hazir; ++i) {
            if (m_cupsd.state() == QProcess::NotRunning)
                break;
            hazir = calistir(QStringLiteral("lpstat"), {QStringLiteral("-h"), m_sunucu, QStringLiteral("-r")})
                        .contains(QStringLiteral("is running"));
            if (!hazir)
                QTest::qWait(100);
        }
        if (!hazir) {
            QFile log(k + "/log/error_log");
            log.open(QIODevice::ReadOnly);
            QSKIP(qPrintable(QStringLiteral("cupsd did not come up: ") + QString::fromLocal8Bit(m_cupsd.readAll()) +
                             QString::fromLocal8Bit(log.readAll())));
        }
        // The client side talks to that server only; root's lpoptions go into the test folder.
        qputenv("CUPS_SERVER", m_sunucu.toUtf8());
        qputenv("CUPS_SERVERROOT", k.toUtf8());
        qputenv("HOME", k.toUtf8());
    }

    void cleanupTestCase()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(5000))
                m_cupsd.kill();
            m_cupsd.waitForFinished(2000);
        }
    }

    void init()
    {
        m_kayit = {};
        m_kayit.kur();
    }

    // Order matters: first no printer, then two.
    void yazici_yoksa_uyari()
    {
        QVERIFY(platform::yazicilar().empty());
        varsayilan_yazici_sec(nullptr);
        QCOMPARE(m_kayit.istekler.size(), size_t(1));
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Uyari);
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Varsayılan Yazıcı"));
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Sistemde tanımlı yazıcı bulunamadı."));
    }

    void liste_ve_varsayilan()
    {
        yazici_ekle(QStringLiteral("PDF_Bir"));
        yazici_ekle(QStringLiteral("PDF_Iki"));
        QCOMPARE(sirali(platform::yazicilar()), (std::vector<std::string>{"PDF_Bir", "PDF_Iki"}));

        std::string hata;
        QVERIFY2(platform::varsayilan_yazici_ata("PDF_Iki", &hata), hata.c_str());
        QCOMPARE(platform::varsayilan_yazici(), std::string("PDF_Iki"));
        QVERIFY2(platform::varsayilan_yazici_ata("PDF_Bir", &hata), hata.c_str());
        QCOMPARE(platform::varsayilan_yazici(), std::string("PDF_Bir"));
        // The choice goes into this user's lpoptions (inside the test folder), not into the server.
        QByteArray secenekler;
        for (const char* ad : {"/.cups/lpoptions", "/lpoptions"}) {
            QFile lp(m_dir.path() + QLatin1String(ad));
            if (lp.open(QIODevice::ReadOnly))
                secenekler += lp.readAll();
        }
        QVERIFY2(secenekler.contains("Default PDF_Bir"), secenekler.constData());

        QVERIFY(!platform::varsayilan_yazici_ata("Olmayan", &hata));
        QVERIFY(!hata.empty());
        QCOMPARE(platform::varsayilan_yazici(), std::string("PDF_Bir"));
    }

    // The dialog lists the printers with the default selected; "Seç" makes the choice the default.
    void pencere()
    {
        QStringList adlar;
        for (const auto& a : platform::yazicilar())
            adlar << QString::fromStdString(a);
        VarsayilanYaziciPenceresi d(adlar, QString::fromStdString(platform::varsayilan_yazici()),
                                    &platform::varsayilan_yazici_ata);
        QCOMPARE(d.windowTitle(), QStringLiteral("Varsayılan Yazıcı Seç"));
        QCOMPARE(d.width(), 480);
        QCOMPARE(d.liste()->count(), 2);
        QCOMPARE(d.liste()->currentItem()->text(), QStringLiteral("PDF_Bir"));
        QVERIFY(d.liste()->height() >= 4 * d.liste()->sizeHintForRow(0));

        d.liste()->clearSelection();
        d.sec();
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Lütfen bir yazıcı seçin."));
        QCOMPARE(d.result(), 0);

        d.liste()->setCurrentRow(adlar.indexOf(QStringLiteral("PDF_Iki")));
        d.sec();
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Bilgi);
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Varsayılan Yazıcı"));
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Varsayılan yazıcı: PDF_Iki"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(platform::varsayilan_yazici(), std::string("PDF_Iki"));

        // A failing change is reported with the failure's text.
        VarsayilanYaziciPenceresi d2(QStringList{QStringLiteral("Kayip")}, QString(), &platform::varsayilan_yazici_ata);
        d2.liste()->setCurrentRow(0);
        d2.sec();
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Hata);
        QVERIFY(m_kayit.son()->metin.startsWith(QStringLiteral("Ayarlanamadı:\n")));
        QCOMPARE(platform::varsayilan_yazici(), std::string("PDF_Iki"));
    }
};

QTEST_MAIN(TstUiPrintersCups)
#include "tst_ui_printers_cups.moc"
