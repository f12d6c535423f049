#pragma once
// Window ownership and raising. X11: transient-for, _NET_WM_PID, _NET_WM_NAME; Win32: owner handle.
// Without a window system these report failure.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using PencereId = std::uint64_t; // X11 Window / HWND

struct AdayPencere
{
    PencereId id = 0;
    long alan = 0; // width * height of the outer rectangle
};

// Visible, unowned top-level windows of process `pid`, in enumeration order.
std::vector<AdayPencere> surec_pencereleri(std::int64_t pid);
// Makes `sahip` the owner (transient-for) of `pencere` and raises it. False on failure.
bool sahip_ata(PencereId pencere, PencereId sahip);
// The largest candidate (first of equal ones), 0 when none.
PencereId en_buyuk(const std::vector<AdayPencere>& adaylar);
// First top-level window whose title equals `baslik` exactly; 0 when none.
PencereId baslikla_bul(const std::string& baslik);
// Shows and raises a window, gives it the focus. False on failure.
bool one_getir(PencereId pencere);
// The owner (transient-for) of a window, 0 when none (tests).
PencereId sahibi(PencereId pencere);

} // namespace platform
