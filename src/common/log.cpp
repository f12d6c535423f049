#include "common/log.h"
#include "common/paths.h"
#include "common/veri_dosyalari.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#if defined(__unix__) && __has_include(<execinfo.h>)
#define MIZANOR_EXECINFO 1
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>
#endif

// Line form: "2025-03-05 14:30:15,123 - ERROR - message". Records of every level are written except
// warning-level ones. The log exists only in processes that set it up (stock and sales).

namespace applog {

namespace {

QMutex& kilit()
{
    static QMutex m;
    return m;
}
QString g_yol; // empty until set up
bool g_kuruldu = false;

bool satir_ekle(const QString& yol, const QString& seviye, const QString& mesaj)
{
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QString satir = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss,zzz")) +
                          QStringLiteral(" - ") + seviye + QStringLiteral(" - ") + mesaj + QLatin1Char('\n');
    const QByteArray b = satir.toUtf8();
    return f.write(b) == b.size();
}

} // namespace

QString log_yolu()
{
    const QString klasor = QDir::currentPath(); // empty when the working folder is gone
    return klasor.isEmpty() ? QString() : QDir(klasor).absoluteFilePath(QLatin1String(veri_dosyasi::hata_gunlugu));
}

bool kur(const QString& yol)
{
    QMutexLocker l(&kilit());
    if (g_kuruldu)
        return true;
    QString hedef = yol.isEmpty() ? log_yolu() : yol;
    QFile f(hedef);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (!yol.isEmpty())
            return false; // no log for this process; logging calls stay silent
        // A program folder the user may not write to: the data folder keeps the log instead.
        hedef = paths::data_file(QLatin1String(veri_dosyasi::hata_gunlugu));
        f.setFileName(hedef);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
    }
    f.close();
    g_yol = hedef;
    g_kuruldu = true;
    satir_ekle(g_yol, QStringLiteral("INFO"), QStringLiteral("Log sistemi başarıyla yapılandırıldı."));
    return true;
}

bool kuruldu()
{
    QMutexLocker l(&kilit());
    return g_kuruldu;
}

void yaz(const QString& seviye, const QString& mesaj)
{
    const QString s = seviye.toUpper();
    if (s == QLatin1String("WARNING"))
        return;
    QMutexLocker l(&kilit());
    if (!g_kuruldu)
        return;
    satir_ekle(g_yol, s, mesaj); // a failed log write is a side task: ignored
}

void sifirla_test_icin()
{
    QMutexLocker l(&kilit());
    g_kuruldu = false;
    g_yol.clear();
}

// ---- fatal signals ----

#ifdef MIZANOR_EXECINFO
namespace {

volatile sig_atomic_t g_fd = -1;
const int SINYALLER[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void yaz_fd(int fd, const char* s)
{
    size_t n = std::strlen(s);
    while (n > 0) {
        const ssize_t w = ::write(fd, s, n);
        if (w <= 0)
            return;
        s += w;
        n -= static_cast<size_t>(w);
    }
}

const char* sinyal_adi(int sig)
{
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV (bellek erişim hatası)";
    case SIGBUS:
        return "SIGBUS (veri yolu hatası)";
    case SIGFPE:
        return "SIGFPE (aritmetik hata)";
    case SIGILL:
        return "SIGILL (geçersiz komut)";
    case SIGABRT:
        return "SIGABRT (program durduruldu)";
    default:
        return "bilinmeyen sinyal";
    }
}

// Only async-signal-safe calls: write, backtrace (preloaded at install), backtrace_symbols_fd.
void yakala(int sig)
{
    const int fd = g_fd;
    if (fd >= 0) {
        yaz_fd(fd, "Ölümcül hata: ");
        yaz_fd(fd, sinyal_adi(sig));
        yaz_fd(fd, "\nYığın (en yeni çağrı önce):\n");
        void* cerceveler[128];
        const int n = backtrace(cerceveler, 128);
        backtrace_symbols_fd(cerceveler, n, fd);
        yaz_fd(fd, "\n");
        ::fsync(fd);
    }
    // SA_RESETHAND restored the default action: die with the same signal.
    ::raise(sig);
}

} // namespace

bool fatal_sinyal_yakalayici_kur(const QString& dosya)
{
    const QByteArray yol = QFile::encodeName(dosya);
    const int fd = ::open(yol.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false; // the process keeps no fault log
    const int eski = g_fd;
    g_fd = fd;
    if (eski >= 0)
        ::close(eski);

    // backtrace() loads its unwinder on first use (which may allocate): do that now, not in the handler.
    void* on[4];
    (void)backtrace(on, 4);

    // A separate stack so that a stack overflow can still be reported.
    static char* alt_yigin = nullptr;
    if (!alt_yigin) {
        const size_t boyut = 64 * 1024;
        alt_yigin = new char[boyut];
        stack_t ss{};
        ss.ss_sp = alt_yigin;
        ss.ss_size = boyut;
        ss.ss_flags = 0;
        sigaltstack(&ss, nullptr);
    }

    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = yakala;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_ONSTACK | SA_NODEFER;
    for (int sig : SINYALLER)
        sigaction(sig, &sa, nullptr);
    return true;
}

void yigin_yaz()
{
    const int fd = g_fd;
    if (fd < 0)
        return;
    const QByteArray bas =
        QDateTime::currentDateTime().toString(QStringLiteral("'Yığın dökümü 'yyyy-MM-dd HH:mm:ss':\n'")).toUtf8();
    yaz_fd(fd, bas.constData());
    void* cerceveler[128];
    const int n = backtrace(cerceveler, 128);
    backtrace_symbols_fd(cerceveler, n, fd);
    yaz_fd(fd, "\n");
}

#else

bool fatal_sinyal_yakalayici_kur(const QString& dosya)
{
    QFile f(dosya);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void yigin_yaz() {}

#endif

} // namespace applog
