// Child processes on Windows: CreateProcessW with a command line quoted from the argument list,
// no console window, optional working folder. Process handles are kept so that the state and the
// termination always refer to our own child, never to a process that reused its id.
#include "platform/process.h"
#include "platform/win32_metin.h"

#include <map>
#include <shellapi.h>
#include <windows.h>

namespace platform {
namespace {

// The cross toolchain's standard library may lack std::mutex; a slim lock of the system serves.
struct Kayit
{
    SRWLOCK kilit = SRWLOCK_INIT;
    // Keyed by process id; each value is a process handle this map owns. An open handle keeps
    // Windows from giving the id to another process, so an id found here still means our child.
    // Close the handle whenever its entry is erased.
    std::map<DWORD, HANDLE> cocuklar;
};

class Kilit
{
  public:
    explicit Kilit(SRWLOCK& k) : m_k(k) { AcquireSRWLockExclusive(&m_k); }
    ~Kilit() { ReleaseSRWLockExclusive(&m_k); }
    Kilit(const Kilit&) = delete;
    Kilit& operator=(const Kilit&) = delete;

  private:
    SRWLOCK& m_k;
};

// Allocated once and never deleted, so calls made while static objects are torn down still find a
// valid lock and map.
Kayit& kayit()
{
    static Kayit* k = new Kayit;
    return *k;
}

// Tells a path from a bare name: "bin/a.exe" is used as it stands, "a.exe" goes through a search.
bool yol_mu(const std::string& p)
{
    return p.find('\\') != std::string::npos || p.find('/') != std::string::npos;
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
    const std::wstring wprogram = win32::genis(program);
    // Not const, because CreateProcessW may write into the command-line buffer it is given.
    std::wstring satir = win32::komut_satiri(wprogram, args);
    const std::wstring klasor = win32::genis(calisma_klasoru);

    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    // With a path, exactly that file is started. With a bare name the first argument is null, so
    // the system takes the program from the start of the command line and searches for it. FALSE
    // keeps this process's inheritable handles out of the child.
    const BOOL ok = CreateProcessW(yol_mu(program) ? wprogram.c_str() : nullptr, &satir[0], nullptr, nullptr, FALSE,
                                   CREATE_NO_WINDOW, nullptr, klasor.empty() ? nullptr : klasor.c_str(), &si, &pi);
    if (!ok) {
        if (hata)
            *hata = program + ": " + win32::sistem_hatasi(GetLastError());
        return sonuc;
    }
    // Only the process handle is needed later; it moves into the map below.
    CloseHandle(pi.hThread);
    {
        Kayit& k = kayit();
        Kilit lock(k.kilit);
        // Handles of children that ended unasked (sales windows nobody tracks) are released here.
        for (auto it = k.cocuklar.begin(); it != k.cocuklar.end();) {
            // A zero timeout makes the wait a poll: WAIT_TIMEOUT means still running, and every
            // other result drops the entry. An entry under the new id is also closed first, since
            // overwriting it would leak its handle.
            if (it->first == pi.dwProcessId || WaitForSingleObject(it->second, 0) != WAIT_TIMEOUT) {
                CloseHandle(it->second);
                it = k.cocuklar.erase(it);
            } else {
                ++it;
            }
        }
        k.cocuklar[pi.dwProcessId] = pi.hProcess;
    }
    sonuc.pid = static_cast<std::int64_t>(pi.dwProcessId);
    if (hata)
        hata->clear();
    return sonuc;
}

bool calisiyor_mu(const Surec& s)
{
    if (s.pid <= 0)
        return false;
    Kayit& k = kayit();
    Kilit lock(k.kilit);
    auto it = k.cocuklar.find(static_cast<DWORD>(s.pid));
    if (it == k.cocuklar.end())
        return false;
    // Once the end is seen, the handle is closed and the entry erased, so later calls for this id
    // return false from the failed lookup above.
    if (WaitForSingleObject(it->second, 0) == WAIT_TIMEOUT)
        return true;
    CloseHandle(it->second);
    k.cocuklar.erase(it);
    return false;
}

void sonlandir(const Surec& s)
{
    if (s.pid <= 0)
        return;
    Kayit& k = kayit();
    Kilit lock(k.kilit);
    auto it = k.cocuklar.find(static_cast<DWORD>(s.pid));
    // The entry stays in the map; its handle is closed later by calisiyor_mu or by the sweep in
    // the next baslat. The child's exit code becomes 1.
    if (it != k.cocuklar.end())
        TerminateProcess(it->second, 1);
}

std::vector<std::string> komut_satiri(int argc, char** argv)
{
    std::vector<std::string> l;
    int n = 0;
    // The result is one block holding both the pointers and the strings, so a single LocalFree
    // releases it. If parsing fails, argv is used instead.
    if (wchar_t** w = CommandLineToArgvW(GetCommandLineW(), &n)) {
        for (int i = 0; i < n; ++i)
            l.push_back(win32::dar(w[i]));
        LocalFree(w);
        return l;
    }
    for (int i = 0; i < argc && argv[i]; ++i)
        l.emplace_back(argv[i]);
    return l;
}

std::string calisan_program()
{
    std::wstring yol(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, &yol[0], static_cast<DWORD>(yol.size()));
        if (n == 0)
            return {};
        // A path that does not fit is cut and the buffer size returned, so n equal to the size
        // means "try again with double": 260, then 520. A smaller n is the length without the
        // terminator.
        if (n < yol.size()) {
            yol.resize(n);
            return win32::dar(yol);
        }
        yol.resize(yol.size() * 2);
    }
}

std::string yolda_bul(const std::string& ad)
{
    if (ad.empty())
        return {};
    const std::wstring w = win32::genis(ad);
    if (yol_mu(ad))
        return win32::dosya_var(w) ? ad : std::string();
    std::wstring tampon(MAX_PATH, L'\0');
    for (;;) {
        // The .exe ending is added only when the name has no extension. On success n excludes the
        // terminator; when the buffer is too small, n is the size needed including it, so the next
        // round has enough room.
        const DWORD n =
            SearchPathW(nullptr, w.c_str(), L".exe", static_cast<DWORD>(tampon.size()), &tampon[0], nullptr);
        if (n == 0)
            return {};
        if (n < tampon.size()) {
            tampon.resize(n);
            return win32::dar(tampon);
        }
        tampon.resize(n + 1);
    }
}

} // namespace platform
