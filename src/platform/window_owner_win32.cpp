// Window ownership on Windows: top-level windows by EnumWindows, the owner handle set through
// GWLP_HWNDPARENT, raising with SetWindowPos, search by exact title with FindWindowW.
#include "platform/win32_metin.h"
#include "platform/window_owner.h"

#include <windows.h>

namespace platform {
namespace {

struct Arama
{
    // Search input and output, passed to the callback through its LPARAM. The pointer to the
    // caller's vector stays valid because EnumWindows returns only after the last callback.
    DWORD pid = 0;
    std::vector<AdayPencere>* sonuc = nullptr;
};

// Returns TRUE even for skipped windows, because FALSE would end the enumeration and lose the
// remaining ones.
BOOL CALLBACK pencere_say(HWND hwnd, LPARAM lp)
{
    Arama* a = reinterpret_cast<Arama*>(lp);
    if (!IsWindowVisible(hwnd))
        return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != a->pid || GetWindow(hwnd, GW_OWNER) != nullptr)
        return TRUE;
    RECT r{};
    if (!GetWindowRect(hwnd, &r))
        return TRUE;
    // Right and bottom lie just outside the window, so plain differences give its size: left 100,
    // right 900, top 50, bottom 650 gives 800 * 600 = 480000.
    const long alan = static_cast<long>(r.right - r.left) * static_cast<long>(r.bottom - r.top);
    a->sonuc->push_back({static_cast<PencereId>(reinterpret_cast<std::uintptr_t>(hwnd)), alan});
    return TRUE;
}

// An id of 0 becomes a null handle, which the callers reject before using it.
HWND tutamac(PencereId id)
{
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(id));
}

} // namespace

std::vector<AdayPencere> surec_pencereleri(std::int64_t pid)
{
    std::vector<AdayPencere> sonuc;
    if (pid <= 0)
        return sonuc;
    Arama a;
    a.pid = static_cast<DWORD>(pid);
    a.sonuc = &sonuc;
    EnumWindows(pencere_say, reinterpret_cast<LPARAM>(&a));
    return sonuc;
}

bool sahip_ata(PencereId pencere, PencereId sahip)
{
    HWND w = tutamac(pencere);
    HWND s = tutamac(sahip);
    if (!w || !s || w == s || !IsWindow(w) || !IsWindow(s))
        return false;
    // The call below returns the previous owner, which is 0 for a window that had none. Only 0
    // together with a nonzero error code means failure, so an old error must be cleared first.
    SetLastError(0);
#ifdef _WIN64
    const LONG_PTR eski = SetWindowLongPtrW(w, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(s));
#else
    const LONG eski = SetWindowLongW(w, GWL_HWNDPARENT, static_cast<LONG>(reinterpret_cast<std::uintptr_t>(s)));
#endif
    if (eski == 0 && GetLastError() != 0)
        return false;
    // The flags make the four zeros ignored: only the stacking order changes, not position or
    // size.
    return SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE) != 0;
}

PencereId en_buyuk(const std::vector<AdayPencere>& adaylar)
{
    PencereId en = 0;
    // Starting below zero lets a window of area 0 still win over "none". The strict comparison
    // keeps the first of equals: for 50, 80, 80 the second entry is returned.
    long alan = -1;
    for (const AdayPencere& a : adaylar) {
        if (a.alan > alan) {
            alan = a.alan;
            en = a.id;
        }
    }
    return en;
}

PencereId baslikla_bul(const std::string& baslik)
{
    const std::wstring w = win32::genis(baslik);
    // A null class name matches windows of any class; when nothing is found, the null handle
    // becomes id 0.
    HWND h = FindWindowW(nullptr, w.c_str());
    return static_cast<PencereId>(reinterpret_cast<std::uintptr_t>(h));
}

bool one_getir(PencereId pencere)
{
    HWND w = tutamac(pencere);
    if (!w || !IsWindow(w))
        return false;
    // ShowWindow reports whether the window was visible before, not success, so the result comes
    // from SetForegroundWindow alone.
    ShowWindow(w, SW_SHOW);
    return SetForegroundWindow(w) != 0;
}

PencereId sahibi(PencereId pencere)
{
    HWND w = tutamac(pencere);
    if (!w || !IsWindow(w))
        return 0;
    return static_cast<PencereId>(reinterpret_cast<std::uintptr_t>(GetWindow(w, GW_OWNER)));
}

} // namespace platform
