/*
 * Builds a throwaway PostgreSQL cluster and hands out databases in it. The constructor runs kur()
 * once: it finds the installed binaries, makes certificates with openssl, runs initdb, extends
 * postgresql.conf, starts the server and creates the test role and the template database. The
 * outcome is kept in m_hazir and m_hata, while paths, system user and running state sit in Ic for
 * later calls. External programs run through calistir(), which stores a failed command's output in
 * m_hata. yeni_veritabani() then copies the template, and the connection strings use the port
 * chosen in kur().
 */
#include "pg_sunucu.h"
#include "common/baglanti_ayari.h"
#include "common/pg/pg_baglanti.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test_support {

namespace {

constexpr char YONETICI[] = "mizanor_yonetici";
// Goes unquoted into yonetici_metni(), so it must hold no space, quote or backslash.
constexpr char YONETICI_SIFRESI[] = "yonetici-test";
// Joined into SQL text without quoting, so it must stay a plain lower-case identifier.
constexpr char SABLON[] = "mizanor_sablon";

// Returns the bin folder of the highest installed version that has initdb, or an empty string when
// there is none.
QString pg_bin()
{
    QDir d(QStringLiteral("/usr/lib/postgresql"));
    QStringList surumler = d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Compares as numbers, newest first; as text "9" would beat "16". A name such as "9.6" is no
    // integer, gives 0 and so sorts last.
    std::sort(surumler.begin(), surumler.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& s : surumler)
        if (QFile::exists(d.filePath(s + QStringLiteral("/bin/initdb"))))
            return d.filePath(s + QStringLiteral("/bin"));
    return {};
}

// Binding to port 0 lets the kernel pick a free port, which getsockname() reads back. The socket
// is closed again before the server starts, so the port is only probably free. Returns 0 on
// failure.
int bos_port()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t n = sizeof(a);
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

} // namespace

struct PgSunucu::Ic
{
    // Removed with everything in it when Ic is destroyed, which happens after the body of
    // ~PgSunucu() has stopped the server.
    QTemporaryDir kok{QDir::tempPath() + QStringLiteral("/mizanor-pg-XXXXXX")};
    QString bin;
    QString veri, tls;
    bool root = false;
    uid_t uid = 0;
    gid_t gid = 0;
    // Kept by baslat() and durdur(); the destructor issues a stop only while it is true.
    bool calisiyor = false;
};

PgSunucu& PgSunucu::ortak()
{
    // Built on the first call and destroyed at normal program exit, which is what stops the
    // server.
    static PgSunucu s;
    return s;
}

PgSunucu::PgSunucu() : m_ic(std::make_unique<Ic>())
{
    QElapsedTimer t;
    t.start();
    m_hazir = kur();
    m_kurulum_ms = t.elapsed();
    if (!m_hazir)
        qWarning("PostgreSQL test sunucusu kurulamadı: %s", qPrintable(m_hata));
}

PgSunucu::~PgSunucu()
{
    // Immediate mode skips the shutdown checkpoint, which is fine for data about to be deleted.
    // With -w the call waits for the server to end before its folder is removed.
    if (m_ic->calisiyor)
        calistir(m_ic->bin + QStringLiteral("/pg_ctl"),
                 {QStringLiteral("-D"), m_ic->veri, QStringLiteral("-m"), QStringLiteral("immediate"),
                  QStringLiteral("-w"), QStringLiteral("stop")},
                 true);
}

QString PgSunucu::ca_dosyasi() const
{
    return m_ic->tls + QStringLiteral("/ca.crt");
}

QString PgSunucu::yabanci_ca_dosyasi() const
{
    return m_ic->tls + QStringLiteral("/yabanci_ca.crt");
}

bool PgSunucu::calistir(const QString& program, const QStringList& args, bool sunucu_kullanicisi)
{
    QProcess p;
    // When running as root this folder belongs to postgres, who may have no access to the
    // directory the tests were started from.
    p.setWorkingDirectory(m_ic->kok.path());
    if (sunucu_kullanicisi && m_ic->root)
        p.start(QStringLiteral("runuser"),
                QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + args);
    else
        p.start(program, args);
    // A program that cannot be started fails here too; m_hata then holds little more than its
    // name.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_hata = program + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError()) +
                 QString::fromLocal8Bit(p.readAllStandardOutput());
        return false;
    }
    return true;
}

bool PgSunucu::kur()
{
    Ic& ic = *m_ic;
    ic.bin = pg_bin();
    if (ic.bin.isEmpty()) {
        m_hata = QStringLiteral("/usr/lib/postgresql/*/bin/initdb yok (Debian paketi postgresql)");
        return false;
    }
    if (!ic.kok.isValid()) {
        m_hata = QStringLiteral("geçici klasör açılamadı");
        return false;
    }
    // PostgreSQL refuses to run as root, so root needs the postgres account to run the server
    // programs under.
    ic.root = ::geteuid() == 0;
    if (ic.root) {
        const passwd* pw = ::getpwnam("postgres");
        if (!pw) {
            m_hata = QStringLiteral("postgres kullanıcısı yok");
            return false;
        }
        // getpwnam() returns a pointer to static storage, so the ids are copied out at once.
        ic.uid = pw->pw_uid;
        ic.gid = pw->pw_gid;
    }
    const QString kok = ic.kok.path();
    ic.veri = kok + QStringLiteral("/veri");
    ic.tls = kok + QStringLiteral("/tls");
    QDir().mkpath(ic.tls);
    // Succeeds without doing anything when the tests do not run as root, as the files then already
    // belong to the right user.
    auto sahiplen = [&](const QString& yol) {
        return !ic.root || ::chown(QFile::encodeName(yol).constData(), ic.uid, ic.gid) == 0;
    };
    // QTemporaryDir opens the folder to its owner only, so postgres could not enter it without
    // this.
    if (!sahiplen(kok)) {
        m_hata = QStringLiteral("chown");
        return false;
    }

    // Certificates: a CA, the server's certificate for "localhost" signed by it, and a CA of nobody.
    const QString ssl = QStringLiteral("openssl");
    // The option -nodes leaves the key unencrypted; otherwise the server would need a passphrase
    // at start.
    const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // Makes a self-signed CA. The file names built from ad must match those in ca_dosyasi() and
    // yabanci_ca_dosyasi().
    auto ca_yap = [&](const QString& ad, const QString& cn) {
        return calistir(ssl,
                        QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                            QStringList{QStringLiteral("-keyout"),
                                        ic.tls + QLatin1Char('/') + ad + QStringLiteral(".key"), QStringLiteral("-out"),
                                        ic.tls + QLatin1Char('/') + ad + QStringLiteral(".crt"),
                                        QStringLiteral("-days"), QStringLiteral("3650"), QStringLiteral("-subj"),
                                        QStringLiteral("/CN=") + cn, QStringLiteral("-addext"),
                                        QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                                        QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
                        false);
    };
    QFile ek(ic.tls + QStringLiteral("/sunucu.ext"));
    if (!ca_yap(QStringLiteral("ca"), QStringLiteral("Mizanor Test CA")) ||
        !ca_yap(QStringLiteral("yabanci_ca"), QStringLiteral("Baska CA")) || !ek.open(QIODevice::WriteOnly))
        return false;
    ek.write("subjectAltName=DNS:localhost\n");
    // Closed here so that the text is on disk when openssl reads it through -extfile below.
    ek.close();
    const QString anahtar = ic.tls + QStringLiteral("/sunucu.key");
    const QString sertifika = ic.tls + QStringLiteral("/sunucu.crt");
    if (!calistir(ssl,
                  QStringList{QStringLiteral("req")} + ec +
                      QStringList{QStringLiteral("-keyout"), anahtar, QStringLiteral("-out"),
                                  ic.tls + QStringLiteral("/sunucu.csr"), QStringLiteral("-subj"),
                                  QStringLiteral("/CN=localhost")},
                  false) ||
        !calistir(ssl,
                  {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                   ic.tls + QStringLiteral("/sunucu.csr"), QStringLiteral("-CA"), ca_dosyasi(),
                   QStringLiteral("-CAkey"), ic.tls + QStringLiteral("/ca.key"), QStringLiteral("-CAcreateserial"),
                   QStringLiteral("-out"), sertifika, QStringLiteral("-days"), QStringLiteral("3650"),
                   QStringLiteral("-extfile"), ic.tls + QStringLiteral("/sunucu.ext")},
                  false))
        return false;
    // PostgreSQL rejects a private key of its own user that group or others can access.
    QFile::setPermissions(anahtar, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!sahiplen(ic.tls) || !sahiplen(anahtar) || !sahiplen(sertifika)) {
        m_hata = QStringLiteral("chown tls");
        return false;
    }

    // Hands the superuser's password to initdb without a prompt; the inner block closes the file,
    // and so writes it out, before initdb runs.
    const QString parola_dosyasi = kok + QStringLiteral("/yonetici.parola");
    {
        QFile f(parola_dosyasi);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(YONETICI_SIFRESI);
    }
    sahiplen(parola_dosyasi);
    if (!calistir(ic.bin + QStringLiteral("/initdb"),
                  {QStringLiteral("-D"), ic.veri, QStringLiteral("-U"), QString::fromLatin1(YONETICI),
                   QStringLiteral("--pwfile=") + parola_dosyasi, QStringLiteral("--auth-local=scram-sha-256"),
                   QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                   QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync"),
                   QStringLiteral("--no-instructions")},
                  true))
        return false;
    QFile conf(ic.veri + QStringLiteral("/postgresql.conf"));
    if (!conf.open(QIODevice::Append))
        return false;
    // Later entries in postgresql.conf override earlier ones, so appending is enough. Turning off
    // fsync and its companions trades crash safety for speed, and the short deadlock_timeout makes
    // deadlocks show up quickly. The socket goes into the temporary folder, so no system folder
    // has to be writable.
    conf.write(QStringLiteral("\nlisten_addresses = '127.0.0.1'\nunix_socket_directories = '%1'\n"
                              "ssl = on\nssl_cert_file = '%2'\nssl_key_file = '%3'\n"
                              "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n"
                              "max_connections = 40\nshared_buffers = 16MB\ndeadlock_timeout = 100ms\n")
                   .arg(kok, sertifika, anahtar)
                   .toUtf8());
    conf.close();
    // Another test executable may take the free port first: then another one.
    bool basladi = false;
    for (int i = 0; i < 5 && !basladi; ++i) {
        // baslat() passes the port with -p, so a new attempt needs no change to postgresql.conf.
        m_port = bos_port();
        basladi = baslat();
    }
    if (!basladi)
        return false;

    pg::Baglanti y;
    if (IslemSonucu r = y.baglan(yonetici_metni()); !r) {
        m_hata = r.metin;
        return false;
    }
    // The role's password goes in as a parameter of format(): it holds a quote and a backslash.
    pg::Sonuc s = y.calistir("SELECT format('CREATE ROLE %I LOGIN PASSWORD %L', $1::text, $2::text)",
                             {std::string(KULLANICI), std::string(SIFRE)});
    // CREATE ROLE takes no bind parameters, so the first query only builds the quoted statement
    // and its text is run here. CREATE DATABASE is sent separately because PostgreSQL refuses it
    // inside a transaction block.
    if (!s.ok() || !y.betik(s.metin(0, 0)).ok() ||
        !y.betik(std::string("CREATE DATABASE ") + SABLON + " OWNER " + KULLANICI).ok()) {
        m_hata = QStringLiteral("rol/şablon oluşturulamadı");
        return false;
    }
    return true;
}

// Uses the current m_port and data folder, so after durdur() the server returns on the same port
// and older connection strings still fit. With -w it returns once the server accepts connections.
bool PgSunucu::baslat()
{
    const bool ok =
        calistir(m_ic->bin + QStringLiteral("/pg_ctl"),
                 {QStringLiteral("-D"), m_ic->veri, QStringLiteral("-o"), QStringLiteral("-p %1").arg(m_port),
                  QStringLiteral("-l"), m_ic->kok.path() + QStringLiteral("/sunucu.log"), QStringLiteral("-w"),
                  QStringLiteral("start")},
                 true);
    m_ic->calisiyor = ok;
    return ok;
}

bool PgSunucu::durdur()
{
    // Fast mode disconnects the clients instead of waiting for them, and still shuts down in
    // order.
    const bool ok = calistir(m_ic->bin + QStringLiteral("/pg_ctl"),
                             {QStringLiteral("-D"), m_ic->veri, QStringLiteral("-m"), QStringLiteral("fast"),
                              QStringLiteral("-w"), QStringLiteral("stop")},
                             true);
    // After a failed stop the flag stays true, so the destructor tries again.
    if (ok)
        m_ic->calisiyor = false;
    return ok;
}

std::string PgSunucu::yeni_veritabani()
{
    if (!m_hazir)
        return {};
    pg::Baglanti y;
    if (!y.baglan(yonetici_metni()))
        return {};
    // Process id and counter give names such as test_4711_1 and test_4711_2, which are valid SQL
    // names without quoting.
    const std::string ad = "test_" + std::to_string(::getpid()) + "_" + std::to_string(++m_sayac);
    // PostgreSQL copies a template only while nobody else is connected to it, so tests must not
    // open SABLON itself.
    if (!y.betik("CREATE DATABASE " + ad + " TEMPLATE " + SABLON + " OWNER " + KULLANICI + " STRATEGY FILE_COPY").ok())
        return {};
    return ad;
}

std::string PgSunucu::baglanti_metni(const std::string& veritabani) const
{
    // The password holds a quote and a backslash, which would break the string unless quoted by
    // tirnakla(). The passfile that does not exist keeps the user's own ~/.pgpass out of play.
    return "host=127.0.0.1 port=" + std::to_string(m_port) + " dbname=" + baglanti::tirnakla(veritabani) +
           " user=" + KULLANICI + " password=" + baglanti::tirnakla(SIFRE) +
           " sslmode=disable passfile=/nonexistent/mizanor-test connect_timeout=5";
}

std::string PgSunucu::yonetici_metni(const std::string& veritabani) const
{
    return "host=127.0.0.1 port=" + std::to_string(m_port) + " dbname=" + baglanti::tirnakla(veritabani) +
           " user=" + YONETICI + " password=" + YONETICI_SIFRESI +
           " sslmode=disable passfile=/nonexistent/mizanor-test";
}

} // namespace test_support
