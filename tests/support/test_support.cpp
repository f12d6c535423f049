/*
 * Gives tests a controlled process environment and ways to inspect what a program wrote. Guard
 * objects redirect the data folder, the working folder or the numeric locale for their lifetime.
 * The PDF helpers run command line tools and parse their text, so a failed tool shows up as an
 * empty or zero result. OzelCups runs its own cupsd from a temporary folder, retrying on new
 * ports, and points this process at it through environment variables. Environment, working folder
 * and locale belong to the whole process, so guards must be nested and not used from parallel
 * threads.
 */
#include "test_support.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <arpa/inet.h>
#include <clocale>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test_support {

GeciciVeri::GeciciVeri() : m_dir(std::make_unique<QTemporaryDir>())
{
    // qgetenv() gives an empty value both for an unset and for an empty variable, so this flag
    // tells the destructor which of the two to restore.
    m_eski_var = qEnvironmentVariableIsSet("LOCALAPPDATA");
    m_eski_local = qgetenv("LOCALAPPDATA");
    qputenv("LOCALAPPDATA", m_dir->path().toUtf8());
    // Values inherited from the shell that runs the tests must not reach the code under test.
    qunsetenv("MIZANOR_VERI_DIR");
    qunsetenv("MIZANOR_STOK_JSON");
    qunsetenv("MIZANOR_IMG_DIR");
    QDir().mkpath(veri());
}

GeciciVeri::~GeciciVeri()
{
    if (m_eski_var)
        qputenv("LOCALAPPDATA", m_eski_local);
    else
        qunsetenv("LOCALAPPDATA");
}

// The old folder is stored by the initializer, before the body changes it.
CalismaKlasoru::CalismaKlasoru(const QString& klasor) : m_onceki(QDir::currentPath())
{
    QDir::setCurrent(klasor);
}

CalismaKlasoru::~CalismaKlasoru()
{
    QDir::setCurrent(m_onceki);
}

TurkceSayiYereli::TurkceSayiYereli()
{
    // setlocale() returns null and changes nothing when tr_TR.UTF-8 is not installed; m_var
    // records whether the decimal comma is really in force.
    m_var = std::setlocale(LC_NUMERIC, "tr_TR.UTF-8") != nullptr;
}

TurkceSayiYereli::~TurkceSayiYereli()
{
    // Goes back to "C", not to whatever was set before the constructor.
    std::setlocale(LC_NUMERIC, "C");
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray dosya_oku(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString GeciciVeri::kok() const
{
    return m_dir->path();
}
QString GeciciVeri::veri() const
{
    return m_dir->path() + QStringLiteral("/Mizanor/veriler");
}

// The name may contain subfolders, which are created on the way; an existing file is replaced.
void GeciciVeri::yaz(const QString& ad, const QByteArray& icerik) const
{
    QFile f(yol(ad));
    QDir().mkpath(QFileInfo(f).absolutePath());
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(icerik);
}

void GeciciVeri::yaz_json(const QString& ad, const Json& j) const
{
    yaz(ad, QByteArray::fromStdString(json_file::dump(j, 4)));
}

QByteArray GeciciVeri::oku(const QString& ad) const
{
    QFile f(yol(ad));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

Json GeciciVeri::oku_json(const QString& ad) const
{
    // With exceptions switched off, broken text gives a discarded value instead of a throw. A
    // missing file ends the same way, since oku() then returns no bytes.
    return Json::parse(oku(ad).toStdString(), nullptr, false);
}

// Pairs a label with a file content. The cases run from bytes that do not parse, through valid
// JSON that is not an array, to an array whose entries have wrong types and malformed amounts and
// dates.
QList<QPair<QString, QByteArray>> bozuk_icerikler()
{
    QByteArray rastgele(4096, '\0');
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator g(12345);
    for (auto& c : rastgele)
        c = char(g.bounded(256));
    return {
        {QStringLiteral("bos"), QByteArray()},
        {QStringLiteral("rastgele"), rastgele},
        // A file zeroed by a power cut: NUL bytes of its old size. Damaged, never empty.
        {QStringLiteral("sifirlanmis"), QByteArray(4096, '\0')},
        {QStringLiteral("yarim"), QByteArrayLiteral("[{\"cari_kodu\": \"CARI00001\", \"unv")},
        {QStringLiteral("nesne"), QByteArrayLiteral("{\"cari_kodu\": \"CARI00001\"}")},
        {QStringLiteral("sayi"), QByteArrayLiteral("42")},
        {QStringLiteral("null"), QByteArrayLiteral("null")},
        {QStringLiteral("karisik"),
         QByteArrayLiteral("[1, \"x\", null, [], {\"cari_kodu\": 5, \"borc\": \"abc\", \"alacak\": \"-\", "
                           "\"tarih\": \"32.13.2025 99:99\"}, {\"borc\": \"1.2.3,4,5 TL\", \"cari_kodu\": null}]")},
    };
}

// Returns standard output only. A missing program, a timeout, a crash and a non-zero exit code all
// give an empty string, so callers cannot tell them apart.
static QString calistir(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdf_metni(const QString& pdf, bool duzen)
{
    QStringList a;
    if (duzen)
        a << QStringLiteral("-layout");
    // The dash as output name makes pdftotext write to standard output, where calistir() collects
    // it.
    a << pdf << QStringLiteral("-");
    return calistir(QStringLiteral("pdftotext"), a);
}

int pdf_sayfa_sayisi(const QString& pdf)
{
    // The multiline option lets the caret match at each line start, as the page count is in the
    // middle of the output. A line "Pages:   3" gives 3; no match gives 0.
    QRegularExpression re(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    auto m = re.match(calistir(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QStringList pdf_fontlari(const QString& pdf)
{
    QStringList satirlar = calistir(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList fontlar;
    // After a failed run the list is empty and the loop does not start.
    for (int i = 2; i < satirlar.size(); ++i) // after the heading and its rule
        fontlar << satirlar[i].simplified();
    return fontlar;
}

// Reads the output line by line: a page line raises the page number and sets the page size, and
// the word lines after it take over both until the next page line. Pages count from 1, and
// coordinates are in points from the top left corner.
QList<PdfKelime> pdf_kelimeleri(const QString& pdf)
{
    QList<PdfKelime> v;
    const QString xml = calistir(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression sayfa_re(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression kelime_re(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int sayfa = 0;
    double en = 0, boy = 0;
    for (const QString& satir : xml.split(QLatin1Char('\n'))) {
        const auto s = sayfa_re.match(satir);
        if (s.hasMatch()) {
            ++sayfa;
            en = s.captured(1).toDouble();
            boy = s.captured(2).toDouble();
            continue;
        }
        const auto k = kelime_re.match(satir);
        if (!k.hasMatch())
            continue;
        PdfKelime w;
        w.sayfa = sayfa;
        w.x1 = k.captured(1).toDouble();
        w.y1 = k.captured(2).toDouble();
        w.x2 = k.captured(3).toDouble();
        w.y2 = k.captured(4).toDouble();
        w.sayfa_en = en;
        w.sayfa_boy = boy;
        // The ampersand must be decoded last. Text printed as "&lt;" arrives as "&amp;lt;" and
        // correctly becomes "&lt;"; decoding the ampersand first would turn it into a bare "<".
        w.metin = k.captured(5)
                      .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                      .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                      .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                      .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        v << w;
    }
    return v;
}

// Makes this process see a desktop where PDF files have a registered viewer. Only the MIME cache
// is written, no desktop entry. The variables stay changed after the call.
void pdf_goruntuleyicisi_kayitli(const QString& klasor)
{
    const QString uyg = klasor + QStringLiteral("/xdg/applications");
    QDir().mkpath(uyg);
    QFile f(uyg + QStringLiteral("/mimeinfo.cache"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write("[MIME Cache]\napplication/pdf=org.gnome.Evince.desktop;\n");
    f.close();
    qputenv("XDG_DATA_DIRS", (klasor + QStringLiteral("/xdg")).toUtf8());
    // These three point to a folder that is not created here, so the user's own file associations
    // play no part.
    qputenv("XDG_DATA_HOME", (klasor + QStringLiteral("/xdg/yok")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (klasor + QStringLiteral("/xdg/yok")).toUtf8());
    qputenv("XDG_CONFIG_DIRS", (klasor + QStringLiteral("/xdg/yok")).toUtf8());
}

// Does nothing unless MIZANOR_PDF_KOPYA names a folder, in which case the PDF is kept there for a
// person to look at.
void pdf_kopyasini_birak(const QString& pdf)
{
    const QString klasor = qEnvironmentVariable("MIZANOR_PDF_KOPYA");
    if (klasor.isEmpty())
        return;
    QDir().mkpath(klasor);
    const QString hedef = klasor + QLatin1Char('/') + QFileInfo(pdf).fileName();
    // QFile::copy() does not overwrite, so a copy from an earlier run has to go first.
    QFile::remove(hedef);
    QFile::copy(pdf, hedef);
}

// ---- private CUPS ----

namespace {

// Returns 0 when no port could be bound, which bir_kez_dene() reports as an error.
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

void metin_yaz(const QString& yol, const QString& metin)
{
    QFile f(yol);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(metin.toUtf8());
}

QString surec_ciktisi(const QString& program, const QStringList& args, int* kod)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(20000);
    // A crash is reported as -1, a value no normal exit gives. Callers that need only the text
    // pass null.
    if (kod)
        *kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

} // namespace

// Only creates the folder and the process object; cupsd does not run until baslat().
OzelCups::OzelCups() : m_dir(std::make_unique<QTemporaryDir>()), m_cupsd(std::make_unique<QProcess>()) {}

OzelCups::~OzelCups()
{
    if (m_cupsd->state() != QProcess::NotRunning) {
        // cupsd gets five seconds to end in order before it is killed; the last wait collects the
        // killed process.
        m_cupsd->terminate();
        if (!m_cupsd->waitForFinished(5000))
            m_cupsd->kill();
        m_cupsd->waitForFinished(2000);
    }
}

QString OzelCups::klasor() const
{
    return m_dir->path();
}

// Writes the reason for a failure through neden without checking it, so it must not be null. The
// comma expressions assign the text and then return false.
bool OzelCups::baslat(QString* neden)
{
    if (::geteuid() != 0)
        return *neden = QStringLiteral("a private cupsd needs root here"), false;
    if (!QFile::exists(QStringLiteral("/usr/sbin/cupsd")) ||
        QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty())
        return *neden = QStringLiteral("cups is not installed (cupsd, lpadmin)"), false;
    if (!QFile::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")) ||
        !QFile::exists(QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")))
        return *neden = QStringLiteral("printer-driver-cups-pdf is not installed"), false;
    // A free port is found by binding port 0 and letting it go; another test may take it in the
    // meantime, so a server that does not come up is tried again on a new port.
    for (int deneme = 0; deneme < 5; ++deneme)
        if (bir_kez_dene(neden))
            return true;
    return false;
}

bool OzelCups::bir_kez_dene(QString* neden)
{
    const int port = bos_port();
    if (port <= 0)
        return *neden = QStringLiteral("no free port"), false;
    // Every CUPS tool started through arac() gets this address, so it is renewed with the port on
    // each attempt.
    m_sunucu = QStringLiteral("localhost:%1").arg(port);
    const QString k = m_dir->path();
    for (const char* d : {"cache", "state", "log", "spool", "tmp"})
        QDir(k).mkpath(QString::fromLatin1(d));
    QFile::setPermissions(k + "/tmp", QFileDevice::Permissions(0x7777));
    // Listening on the loopback address only goes together with admin rights that need no
    // password, so that lpadmin works unattended. PreserveJobFiles keeps the printed documents in
    // the spool folder, where is_dosyalari() finds them.
    metin_yaz(k + "/cupsd.conf", QStringLiteral("Listen 127.0.0.1:%1\nBrowsing Off\nLogLevel warn\nWebInterface No\n"
                                                "DefaultAuthType None\nPreserveJobFiles Yes\n"
                                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                                "</Policy>\n")
                                     .arg(port));
    // One arg() call fills in every %1. Changing data stays in the temporary folder, while
    // programs and shared data come from the installed CUPS.
    metin_yaz(k + "/cups-files.conf",
              QStringLiteral("ServerRoot %1\nCacheDir %1/cache\nStateDir %1/state\nRequestRoot %1/spool\n"
                             "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                             "PageLog %1/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                             "User lp\nGroup lp\nSystemGroup root\n")
                  .arg(k));
    m_cupsd->setProcessChannelMode(QProcess::MergedChannels);
    // With -f cupsd stays in the foreground, so the child process held here is the server itself
    // and the destructor can end it.
    m_cupsd->start(QStringLiteral("/usr/sbin/cupsd"), {QStringLiteral("-f"), QStringLiteral("-c"), k + "/cupsd.conf",
                                                       QStringLiteral("-s"), k + "/cups-files.conf"});
    if (!m_cupsd->waitForStarted(5000))
        return *neden = QStringLiteral("cupsd could not start: ") + m_cupsd->errorString(), false;
    bool hazir = false;
    // Polls up to 100 times with pauses of 100 ms, about 10 seconds plus the time lpstat takes,
    // and gives up early if cupsd has exited.
    for (int i = 0; i < 100 && !hazir; ++i) {
        if (m_cupsd->state() == QProcess::NotRunning)
            break;
        hazir = surec_ciktisi(QStringLiteral("lpstat"), {QStringLiteral("-h"), m_sunucu, QStringLiteral("-r")}, nullptr)
                    .contains(QStringLiteral("is running"));
        if (!hazir)
            QTest::qWait(100);
    }
    if (!hazir) {
        QFile log(k + "/log/error_log");
        log.open(QIODevice::ReadOnly);
        *neden = QStringLiteral("cupsd did not come up: ") + QString::fromLocal8Bit(m_cupsd->readAll()) +
                 QString::fromLocal8Bit(log.readAll());
        // The next attempt starts the same QProcess object, which is not possible while the old
        // server still runs.
        if (m_cupsd->state() != QProcess::NotRunning) {
            m_cupsd->kill();
            m_cupsd->waitForFinished(2000);
        }
        return false;
    }
    // Set only once the server answers, so that CUPS clients in this process and its children use
    // it. The new HOME keeps the user's own ~/.cups settings out.
    qputenv("CUPS_SERVER", m_sunucu.toUtf8());
    qputenv("CUPS_SERVERROOT", k.toUtf8());
    qputenv("HOME", k.toUtf8());
    return true;
}

bool OzelCups::yazici_ekle(const QString& ad, QString* cikti)
{
    int kod = 0;
    // The -E must come after -p, where it enables the printer and accepts jobs; before it, lpadmin
    // reads it as a request for encryption.
    const QString c =
        arac(QStringLiteral("lpadmin"),
             {QStringLiteral("-p"), ad, QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
              QStringLiteral("-P"), QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")},
             &kod);
    if (cikti)
        *cikti = c;
    return kod == 0;
}

QString OzelCups::arac(const QString& program, const QStringList& args, int* kod) const
{
    // The server option comes first, so program must be a CUPS tool that understands -h.
    return surec_ciktisi(program, QStringList{QStringLiteral("-h"), m_sunucu} + args, kod);
}

QStringList OzelCups::is_dosyalari() const
{
    QDir d(m_dir->path() + QStringLiteral("/spool"));
    QStringList l;
    // In the CUPS spool, names with d are the documents and names with c the control files.
    // Sorting by name puts the documents in job order.
    for (const QString& ad : d.entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name))
        l << d.filePath(ad);
    return l;
}

// Lets a test executable start itself as a helper process; an empty result means a normal test
// run.
std::optional<int> cocuk_olarak_calis(const std::function<int(const QString&, const QString&, int)>& cocuk)
{
    const QStringList args = QCoreApplication::arguments();
    const int i = args.indexOf(QStringLiteral("--child"));
    // Three values must follow the flag. For "test --child a b 3" the index is 1 and the size 5,
    // so 4 is in range and cocuk("a", "b", 3) runs; without the 3 the size is 4 and nothing runs.
    if (i < 0 || i + 3 >= args.size())
        return std::nullopt;
    json_file::test_kilit_bekleme_kur(120000);
    return cocuk(args[i + 1], args[i + 2], args[i + 3].toInt());
}

} // namespace test_support
