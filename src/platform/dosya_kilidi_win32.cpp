// Data-file locks on Windows: LockFileEx on "<file>.lock", waited for with an overlapped request
// and a timeout (the system wakes a waiter the moment the holder lets go or its process ends); the
// lock file is removed when its last handle closes. Renames with MoveFileExW, retried a few times
// while a scanner or the indexer holds the old file.
#include "platform/dosya_kilidi.h"
#include "platform/win32_metin.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace platform {

using win32::genis;

namespace {

using Saat = std::chrono::steady_clock;

DosyaHatasi nedeni(DWORD e)
{
    if (e == ERROR_DISK_FULL || e == ERROR_HANDLE_DISK_FULL)
        return DosyaHatasi::DiskDolu;
    if (e == ERROR_WRITE_PROTECT || e == ERROR_ACCESS_DENIED)
        return DosyaHatasi::SaltOkunur;
    return DosyaHatasi::Diger;
}

// ERROR_ACCESS_DENIED is here as well as in nedeni: it may pass in a moment or be lasting, so
// yerine_tasi retries first and reports SaltOkunur only when the tries run out.
bool gecici_engel(DWORD e)
{
    return e == ERROR_ACCESS_DENIED || e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION;
}

// The lock if it is free now, without waiting.
bool hemen_al(HANDLE h)
{
    OVERLAPPED ov{};
    ov.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!ov.hEvent)
        return false;
    bool alindi = ::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov) != 0;
    if (!alindi && ::GetLastError() == ERROR_IO_PENDING) {
        DWORD n = 0;
        alindi = ::GetOverlappedResult(h, &ov, &n, TRUE) != 0;
    }
    ::CloseHandle(ov.hEvent);
    return alindi;
}

} // namespace

// h is set only together with tutuluyor, after the lock is won; a failed al closes its local
// handle and leaves this untouched.
struct DosyaKilidi::Ic
{
    std::string yol;
    HANDLE h = INVALID_HANDLE_VALUE;
    bool tutuluyor = false;
};

DosyaKilidi::DosyaKilidi() : m_ic(std::make_unique<Ic>()) {}
DosyaKilidi::~DosyaKilidi()
{
    birak();
}

bool DosyaKilidi::tutuluyor() const
{
    return m_ic->tutuluyor;
}

DosyaHatasi DosyaKilidi::al(const std::string& yol, int bekleme_ms, const std::function<void(int)>& bekliyor)
{
    birak();
    m_ic->yol = yol;
    const auto bas = Saat::now();
    auto gecen = [&]() {
        return int(std::chrono::duration_cast<std::chrono::milliseconds>(Saat::now() - bas).count());
    };
    const std::wstring w = genis(yol);
    HANDLE h = INVALID_HANDLE_VALUE;
    for (;;) {
        h = ::CreateFileW(w.c_str(), GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (h != INVALID_HANDLE_VALUE)
            break;
        const DWORD e = ::GetLastError();
        // A lock file whose last handle is closing cannot be opened for a moment.
        if (e == ERROR_ACCESS_DENIED && gecen() < std::min(bekleme_ms, 2000)) {
            ::Sleep(10);
            continue;
        }
        return nedeni(e);
    }
    OVERLAPPED ov{};
    ov.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!ov.hEvent) {
        ::CloseHandle(h);
        return DosyaHatasi::Diger;
    }
    bool alindi = false;
    if (::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &ov)) {
        alindi = true;
    } else if (::GetLastError() == ERROR_IO_PENDING) {
        bool kendimiz = false;
        for (;;) {
            const int g = gecen();
            if (g >= bekleme_ms)
                break;
            const DWORD r = ::WaitForSingleObject(ov.hEvent, DWORD(std::min(100, bekleme_ms - g)));
            if (r == WAIT_OBJECT_0) {
                DWORD n = 0;
                alindi = ::GetOverlappedResult(h, &ov, &n, FALSE) != 0;
                break;
            }
            // Some systems (Wine) accept the waiting request but never complete it: a free lock is
            // then taken by asking again without waiting. Where the request works, it is served
            // first when the holder lets go, and this one finds the lock taken.
            if (hemen_al(h)) {
                alindi = kendimiz = true;
                break;
            }
            if (bekliyor)
                bekliyor(gecen());
        }
        if (kendimiz) {
            ::CancelIoEx(h, &ov);
            DWORD n = 0;
            // A waiting request granted in the meantime cannot be: the lock is ours already.
            (void)::GetOverlappedResult(h, &ov, &n, TRUE);
        } else if (!alindi) {
            ::CancelIoEx(h, &ov);
            DWORD n = 0;
            // The request may have been granted while it was cancelled: closing lets go of it.
            (void)::GetOverlappedResult(h, &ov, &n, TRUE);
        }
    }
    ::CloseHandle(ov.hEvent);
    if (!alindi) {
        ::CloseHandle(h);
        return DosyaHatasi::Mesgul;
    }
    char s[32];
    const int n = std::snprintf(s, sizeof s, "%lu\r\n", static_cast<unsigned long>(::GetCurrentProcessId()));
    OVERLAPPED yaz{};
    HANDLE olay = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    yaz.hEvent = olay;
    DWORD yazilan = 0;
    if (olay && n > 0 && (::WriteFile(h, s, DWORD(n), nullptr, &yaz) || ::GetLastError() == ERROR_IO_PENDING))
        (void)::GetOverlappedResult(h, &yaz, &yazilan, TRUE);
    if (olay)
        ::CloseHandle(olay);
    m_ic->h = h;
    m_ic->tutuluyor = true;
    return DosyaHatasi::Yok;
}

// Does nothing when no lock is held, so al and the destructor can call it at any time.
void DosyaKilidi::birak()
{
    if (!m_ic->tutuluyor)
        return;
    OVERLAPPED ov{};
    ::UnlockFileEx(m_ic->h, 0, 1, 0, &ov);
    ::CloseHandle(m_ic->h);
    m_ic->h = INVALID_HANDLE_VALUE;
    m_ic->tutuluyor = false;
}

DosyaHatasi yerine_tasi(const std::string& kaynak, const std::string& hedef)
{
    const std::wstring k = genis(kaynak), hw = genis(hedef);
    // Up to six tries, with pauses of 50, 100, 200, 400 and 800 ms between them: a lasting refusal
    // comes back after about 1.5 seconds, blocking the calling thread meanwhile.
    for (int deneme = 0;; ++deneme) {
        if (::MoveFileExW(k.c_str(), hw.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return DosyaHatasi::Yok;
        const DWORD e = ::GetLastError();
        if (gecici_engel(e) && deneme < 5) {
            ::Sleep(DWORD(50) << deneme);
            continue;
        }
        return nedeni(e);
    }
}

DosyaHatasi yazma_nedeni(const std::string& klasor, int sistem_hatasi)
{
    // An unknown code of 0 gives Diger, so the folder itself is then looked at.
    const DosyaHatasi h = nedeni(DWORD(sistem_hatasi));
    if (h != DosyaHatasi::Diger)
        return h;
    // Counts the bytes available to this user, so a used-up quota also reads as a full disk.
    ULARGE_INTEGER bos{};
    if (::GetDiskFreeSpaceExW(genis(klasor).c_str(), &bos, nullptr, nullptr) && bos.QuadPart == 0)
        return DosyaHatasi::DiskDolu;
    const DWORD a = ::GetFileAttributesW(genis(klasor).c_str());
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY))
        return DosyaHatasi::SaltOkunur;
    return DosyaHatasi::Diger;
}

// To be read right after the failed call, before another system call replaces the code.
int son_sistem_hatasi()
{
    return int(::GetLastError());
}

bool surec_yasiyor(std::int64_t pid)
{
    if (pid <= 0)
        return false;
    HANDLE p = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    // Access denied means that the process exists but may not be opened; other errors count as not
    // running.
    if (!p)
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    // A process object outlives its process while handles to it are open, so opening it proves
    // little; it is signalled at exit, and a timeout therefore means still running.
    const bool yasiyor = ::WaitForSingleObject(p, 0) == WAIT_TIMEOUT;
    ::CloseHandle(p);
    return yasiyor;
}

std::int64_t bu_surec()
{
    return std::int64_t(::GetCurrentProcessId());
}

} // namespace platform
