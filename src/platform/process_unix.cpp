// Child processes on Linux: posix_spawn with an argument vector (no shell), optional working folder.
// Every child gets a small watcher thread that waits for its end and reaps it at once, so no zombie
// stays behind even for children nobody asks about again. The watcher reaps under the same lock that
// `sonlandir` holds while it sends SIGKILL, so a signal never reaches a recycled process id.
#include "platform/process.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

// izlenen: a watcher thread reaps it; izlenmeyen: calisiyor_mu reaps it (no thread could be started).
enum class Durum { izlenen, izlenmeyen, bitti };

struct Kayit
{
    std::mutex kilit;
    std::map<pid_t, Durum> cocuklar;
};

// Never destroyed: watcher threads may still use it while static objects are torn down at exit.
Kayit& kayit()
{
    static Kayit* k = new Kayit;
    return *k;
}

void izle(pid_t pid)
{
    siginfo_t bilgi{};
    // Wait for the end without reaping; the reaping happens under the lock below.
    int r;
    while ((r = waitid(P_PID, static_cast<id_t>(pid), &bilgi, WEXITED | WNOWAIT)) == -1 && errno == EINTR) {
    }
    if (r == -1)
        return;
    Kayit& k = kayit();
    std::lock_guard<std::mutex> lock(k.kilit);
    int st = 0;
    if (waitpid(pid, &st, WNOHANG) == pid)
        k.cocuklar[pid] = Durum::bitti;
}

std::string hata_metni(const std::string& program, int kod)
{
    return program + ": " + std::strerror(kod);
}

} // namespace

Surec baslat(const std::string& program, const std::vector<std::string>& args, const std::string& calisma_klasoru,
             std::string* hata)
{
    Surec sonuc;
    if (program.empty()) {
        if (hata)
            *hata = "Program adı boş.";
        return sonuc;
    }
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t eylemler;
    posix_spawnattr_t nitelik;
    posix_spawn_file_actions_init(&eylemler);
    posix_spawnattr_init(&nitelik);

    // No terminal input for the child; the other standard streams stay as they are.
    posix_spawn_file_actions_addopen(&eylemler, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&eylemler, STDERR_FILENO + 1);
#endif
    if (!calisma_klasoru.empty())
        posix_spawn_file_actions_addchdir_np(&eylemler, calisma_klasoru.c_str());

    // The child starts with no blocked signals and default handlers, whatever this thread has set.
    sigset_t bos, hepsi;
    sigemptyset(&bos);
    sigfillset(&hepsi);
    sigdelset(&hepsi, SIGKILL);
    sigdelset(&hepsi, SIGSTOP);
    posix_spawnattr_setsigmask(&nitelik, &bos);
    posix_spawnattr_setsigdefault(&nitelik, &hepsi);
    posix_spawnattr_setflags(&nitelik, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    int kod;
    {
        // Holding the lock keeps a fast-ending child from being reaped before it is registered.
        Kayit& k = kayit();
        std::lock_guard<std::mutex> lock(k.kilit);
        kod = posix_spawnp(&pid, program.c_str(), &eylemler, &nitelik, argv.data(), environ);
        if (kod == 0) {
            try {
                std::thread(izle, pid).detach();
                k.cocuklar[pid] = Durum::izlenen;
            } catch (...) {
                k.cocuklar[pid] = Durum::izlenmeyen;
            }
        }
    }
    posix_spawn_file_actions_destroy(&eylemler);
    posix_spawnattr_destroy(&nitelik);

    if (kod != 0) {
        if (hata) {
            if (kod == ENOENT && !calisma_klasoru.empty() && access(calisma_klasoru.c_str(), X_OK) != 0)
                *hata = hata_metni(calisma_klasoru, errno);
            else
                *hata = hata_metni(program, kod);
        }
        return sonuc;
    }
    sonuc.pid = pid;
    if (hata)
        hata->clear();
    return sonuc;
}

bool calisiyor_mu(const Surec& s)
{
    if (s.pid <= 0)
        return false;
    const pid_t pid = static_cast<pid_t>(s.pid);
    Kayit& k = kayit();
    std::lock_guard<std::mutex> lock(k.kilit);
    auto it = k.cocuklar.find(pid);
    if (it != k.cocuklar.end() && it->second != Durum::izlenmeyen)
        return it->second == Durum::izlenen;
    int st = 0;
    const pid_t r = waitpid(pid, &st, WNOHANG);
    if (r == 0)
        return true;
    if (it != k.cocuklar.end())
        it->second = Durum::bitti;
    return false; // reaped now, or not a child of ours
}

void sonlandir(const Surec& s)
{
    if (s.pid <= 0)
        return;
    const pid_t pid = static_cast<pid_t>(s.pid);
    Kayit& k = kayit();
    std::lock_guard<std::mutex> lock(k.kilit);
    auto it = k.cocuklar.find(pid);
    if (it == k.cocuklar.end() || it->second == Durum::bitti)
        return; // not ours, or already gone: its id may belong to someone else by now
    kill(pid, SIGKILL);
}

std::vector<std::string> komut_satiri(int argc, char** argv)
{
    std::vector<std::string> l;
    for (int i = 0; i < argc && argv[i]; ++i)
        l.emplace_back(argv[i]);
    return l;
}

std::string calisan_program()
{
    char yol[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", yol, sizeof(yol) - 1);
    if (n <= 0)
        return {};
    std::string sonuc(yol, static_cast<std::size_t>(n));
    // An executable replaced on disk while running (an update, a restore) reads as "<path> (deleted)";
    // the new file at the same path is the one to start.
    static const std::string silindi = " (deleted)";
    if (sonuc.size() > silindi.size() && sonuc.compare(sonuc.size() - silindi.size(), silindi.size(), silindi) == 0) {
        const std::string asil = sonuc.substr(0, sonuc.size() - silindi.size());
        if (access(asil.c_str(), X_OK) == 0)
            return asil;
    }
    return sonuc;
}

std::string yolda_bul(const std::string& ad)
{
    if (ad.empty())
        return {};
    if (ad.find('/') != std::string::npos)
        return access(ad.c_str(), X_OK) == 0 ? ad : std::string();
    const char* yol = std::getenv("PATH");
    std::string liste = yol ? yol : "/usr/local/bin:/usr/bin:/bin";
    std::size_t bas = 0;
    while (bas <= liste.size()) {
        std::size_t son = liste.find(':', bas);
        if (son == std::string::npos)
            son = liste.size();
        std::string klasor = liste.substr(bas, son - bas);
        if (klasor.empty())
            klasor = ".";
        const std::string aday = klasor + "/" + ad;
        struct stat st
        {
        };
        if (stat(aday.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(aday.c_str(), X_OK) == 0)
            return aday;
        bas = son + 1;
    }
    return {};
}

} // namespace platform
