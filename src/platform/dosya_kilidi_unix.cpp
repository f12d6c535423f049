#include "platform/dosya_kilidi.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

using Saat = std::chrono::steady_clock;

// An empty lock file of the process-id fallback older than this was left by a crash.
constexpr int BOS_KILIT_BAYAT_MS = 2000;

DosyaHatasi acma_nedeni(int e)
{
    if (e == ENOSPC || e == EDQUOT)
        return DosyaHatasi::DiskDolu;
    if (e == EROFS || e == EACCES || e == EPERM)
        return DosyaHatasi::SaltOkunur;
    return DosyaHatasi::Diger;
}

bool kilitsiz_sistem(int e)
{
    return e == ENOLCK || e == EOPNOTSUPP || e == ENOSYS || e == EINVAL;
}

// The blocking flock of one waiter, run on a thread of its own so that the wait has a timeout. A
// waiter that gave up leaves the descriptor to the thread, which lets go of the lock if it still
// gets it.
struct Bekleyis
{
    std::mutex m;
    std::condition_variable cv;
    bool bitti = false;
    bool vazgecildi = false;
    int hata = 0;
    int fd = -1;
};

bool ayni_dosya(int fd, const std::string& yol)
{
    struct stat a, b;
    if (::fstat(fd, &a) != 0 || ::stat(yol.c_str(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool duz_dosya(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

void sahibi_yaz(int fd)
{
    char s[32];
    char* son = std::to_chars(s, s + sizeof s - 1, static_cast<long long>(::getpid())).ptr;
    *son++ = '\n';
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, s, size_t(son - s), 0);
}

} // namespace

struct DosyaKilidi::Ic
{
    std::string yol;
    int fd = -1;
    bool pid_kilidi = false; // the file system has no OS locks
};

DosyaKilidi::DosyaKilidi() : m_ic(std::make_unique<Ic>()) {}
DosyaKilidi::~DosyaKilidi()
{
    birak();
}

bool DosyaKilidi::tutuluyor() const
{
    return m_ic->fd >= 0;
}

DosyaHatasi DosyaKilidi::al(const std::string& yol, int bekleme_ms, const std::function<void(int)>& bekliyor)
{
    birak();
    m_ic->yol = yol;
    const auto bas = Saat::now();
    auto gecen = [&]() {
        return int(std::chrono::duration_cast<std::chrono::milliseconds>(Saat::now() - bas).count());
    };
    for (;;) {
        // Made exclusively when missing, so we know whether the file is ours alone; a link or
        // anything but a plain file in its place is never followed nor written.
        bool yeni = true;
        int fd = ::open(yol.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0 && errno == EEXIST) {
            yeni = false;
            fd = ::open(yol.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            if (fd < 0 && errno == ENOENT)
                continue; // let go and removed meanwhile
        }
        if (fd < 0)
            return acma_nedeni(errno);
        if (!duz_dosya(fd)) {
            ::close(fd);
            errno = EINVAL;
            return DosyaHatasi::Diger;
        }
        int r = ::flock(fd, LOCK_EX | LOCK_NB);
        if (r != 0 && errno == EWOULDBLOCK) {
            // Held by someone alive: wait in the system, woken the moment it is let go.
            auto b = std::make_shared<Bekleyis>();
            b->fd = fd;
            std::thread([b]() {
                int s;
                do
                    s = ::flock(b->fd, LOCK_EX);
                while (s != 0 && errno == EINTR);
                const int e = s == 0 ? 0 : errno;
                std::lock_guard<std::mutex> k(b->m);
                if (b->vazgecildi) {
                    ::close(b->fd); // closing lets go of a lock got too late
                    return;
                }
                b->bitti = true;
                b->hata = e;
                b->cv.notify_all();
            }).detach();
            std::unique_lock<std::mutex> k(b->m);
            while (!b->bitti) {
                const int g = gecen();
                if (g >= bekleme_ms) {
                    b->vazgecildi = true;
                    return DosyaHatasi::Mesgul;
                }
                b->cv.wait_for(k, std::chrono::milliseconds(std::min(100, bekleme_ms - g)));
                if (!b->bitti && bekliyor) {
                    k.unlock();
                    bekliyor(gecen());
                    k.lock();
                }
            }
            r = b->hata == 0 ? 0 : -1;
            errno = b->hata;
        }
        if (r != 0) {
            const int e = errno;
            if (kilitsiz_sistem(e) && yeni) {
                // No OS locks here, and we made the file: it is ours.
                sahibi_yaz(fd);
                m_ic->fd = fd;
                m_ic->pid_kilidi = true;
                return DosyaHatasi::Yok;
            }
            ::close(fd);
            if (!kilitsiz_sistem(e))
                return DosyaHatasi::Diger;
            // No OS locks here: the owner's process id decides.
            for (;;) {
                const int pfd = ::open(yol.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
                if (pfd >= 0) {
                    sahibi_yaz(pfd);
                    m_ic->fd = pfd;
                    m_ic->pid_kilidi = true;
                    return DosyaHatasi::Yok;
                }
                if (errno != EEXIST)
                    return acma_nedeni(errno);
                bool bayat = false;
                const int rfd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
                if (rfd >= 0) {
                    if (!duz_dosya(rfd)) {
                        ::close(rfd);
                        errno = EINVAL;
                        return DosyaHatasi::Diger;
                    }
                    char t[32] = {};
                    const ssize_t n = ::pread(rfd, t, sizeof t - 1, 0);
                    long long pid = 0;
                    // The holder's process id as written: digits, whatever the process locale.
                    const char* son = t + (n > 0 ? n : 0);
                    const char* ilk = t;
                    while (ilk < son && (*ilk == ' ' || *ilk == '\n' || *ilk == '\t'))
                        ++ilk;
                    const bool okundu = n > 0 && std::from_chars(ilk, son, pid).ec == std::errc() && pid > 0;
                    struct stat st;
                    if (okundu)
                        bayat = !surec_yasiyor(pid);
                    else if (::fstat(rfd, &st) == 0)
                        bayat = (std::time(nullptr) - st.st_mtime) * 1000 >= BOS_KILIT_BAYAT_MS;
                    ::close(rfd);
                } else if (errno == ELOOP) {
                    return DosyaHatasi::Diger;
                }
                if (bayat) {
                    ::unlink(yol.c_str());
                    continue;
                }
                if (gecen() >= bekleme_ms)
                    return DosyaHatasi::Mesgul;
                if (bekliyor)
                    bekliyor(gecen());
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        // The holder before us may have removed the file after we opened it: then our lock is on
        // a file nobody else sees, and we start again.
        if (!ayni_dosya(fd, yol)) {
            ::close(fd);
            if (gecen() >= bekleme_ms)
                return DosyaHatasi::Mesgul;
            continue;
        }
        sahibi_yaz(fd);
        m_ic->fd = fd;
        m_ic->pid_kilidi = false;
        return DosyaHatasi::Yok;
    }
}

void DosyaKilidi::birak()
{
    if (m_ic->fd < 0)
        return;
    // Removed while still held, so that a waiter that opened it checks and opens it again.
    ::unlink(m_ic->yol.c_str());
    ::close(m_ic->fd);
    m_ic->fd = -1;
}

DosyaHatasi yerine_tasi(const std::string& kaynak, const std::string& hedef)
{
    if (::rename(kaynak.c_str(), hedef.c_str()) == 0)
        return DosyaHatasi::Yok;
    return acma_nedeni(errno);
}

DosyaHatasi yazma_nedeni(const std::string& klasor, int sistem_hatasi)
{
    const DosyaHatasi h = acma_nedeni(sistem_hatasi);
    if (h != DosyaHatasi::Diger)
        return h;
    struct statvfs v;
    if (::statvfs(klasor.c_str(), &v) == 0) {
        if (v.f_flag & ST_RDONLY)
            return DosyaHatasi::SaltOkunur;
        if (v.f_bavail == 0 || v.f_favail == 0)
            return DosyaHatasi::DiskDolu;
    }
    if (::access(klasor.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        return DosyaHatasi::SaltOkunur;
    return DosyaHatasi::Diger;
}

int son_sistem_hatasi()
{
    return errno;
}

bool surec_yasiyor(std::int64_t pid)
{
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

std::int64_t bu_surec()
{
    return std::int64_t(::getpid());
}

} // namespace platform
