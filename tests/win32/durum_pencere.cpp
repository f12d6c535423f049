// Window ownership and raising (under the X server the test command starts), and the Windows side of
// Restorix: drives, the minimised start of the legacy program, the folder flush.
#include "cerceve.h"
#include "platform/dosya_kilidi.h"
#include "platform/process.h"
#include "platform/win32_metin.h"
#include "platform/window_owner.h"
#include "platform_restorix.h"
#include "yardimci.h"

#include <windows.h>

using namespace yardimci;
using platform::PencereId;
using platform::win32::genis;

namespace {

LRESULT CALLBACK islev(HWND h, UINT m, WPARAM w, LPARAM l)
{
    return DefWindowProcW(h, m, w, l);
}

// The window class is registered once, by the initialiser of the static, because a second
// RegisterClassW with the same name in this process would fail. Its result is not looked at:
// without the class CreateWindowExW returns null, and a null handle is what the callers deal with.
HWND pencere(const std::string& baslik, int g, int y)
{
    static const bool kayitli = [] {
        WNDCLASSW c{};
        c.lpfnWndProc = islev;
        c.hInstance = GetModuleHandleW(nullptr);
        c.lpszClassName = L"MizanorDeneme";
        return RegisterClassW(&c) != 0;
    }();
    (void)kayitli;
    return CreateWindowExW(0, L"MizanorDeneme", genis(baslik).c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, g, y,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// Handles the messages of this thread's windows for at least `ms` milliseconds. The queue is
// emptied completely before each short sleep, so a burst of messages does not wait 5 ms apiece. A
// null window filter in PeekMessageW covers all windows of the calling thread, and only that
// thread.
void mesajlari_isle(int ms)
{
    const std::int64_t bas = simdi_ms();
    MSG m;
    while (gecen_ms(bas) < ms) {
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&m);
        Sleep(5);
    }
}

// Turns a handle into the integer form the platform calls use, so both can be compared directly; a
// null handle becomes 0, the value for "no window".
PencereId id(HWND h)
{
    return PencereId(reinterpret_cast<std::uintptr_t>(h));
}

bool listede(const std::vector<platform::AdayPencere>& l, PencereId p)
{
    for (const auto& a : l)
        if (a.id == p)
            return true;
    return false;
}

void ekran_gerek()
{
    // With a null buffer the call returns the size needed, terminator included, so 0 is the answer
    // for a variable that is not set.
    if (!GetEnvironmentVariableW(L"DISPLAY", nullptr, 0))
        deneme::atla("no X server (DISPLAY) for Wine's windows");
}

} // namespace

DURUM(pencere_sahipligi, "window_owner: windows of this process, the largest, owner set and read back, by title")
{
    ekran_gerek();
    HWND ana = pencere("Cari Hesap Takip – Şahin Işık", 640, 480);
    HWND kucuk = pencere("Ödeme ğüş", 200, 120);
    if (!DOGRU(ana && kucuk))
        return;
    // The new windows get time to handle their first messages before the platform layer lists
    // them.
    mesajlari_isle(200);
    const auto l = platform::surec_pencereleri(platform::bu_surec());
    DOGRU(listede(l, id(ana)) && listede(l, id(kucuk)));
    // 640 x 480 gives 307200 against 200 x 120 = 24000, so the main window must win whatever the
    // order of the list.
    ESIT(platform::en_buyuk(l), id(ana));
    ESIT(platform::baslikla_bul("Cari Hesap Takip – Şahin Işık"), id(ana));
    ESIT(platform::baslikla_bul("Ödeme ğüş"), id(kucuk));
    // The owned window comes first and its owner second; the next two lines check that the
    // relation was set in this direction only.
    DOGRU(platform::sahip_ata(id(kucuk), id(ana)));
    ESIT(platform::sahibi(id(kucuk)), id(ana));
    ESIT(platform::sahibi(id(ana)), PencereId(0));
    // An owned window is no candidate any more.
    DOGRU(!listede(platform::surec_pencereleri(platform::bu_surec()), id(kucuk)));
    DOGRU(platform::one_getir(id(ana)));
    // The owned window goes first: Windows destroys owned windows together with their owner, and
    // the handle in `kucuk` would then be stale.
    DestroyWindow(kucuk);
    DestroyWindow(ana);
}

DURUM(pencere_baska_surec,
      "window_owner: a child process's window found by its id and title, owned by ours (Wine: no real "
      "Windows desktop, the owner relation is Wine's)")
{
    ekran_gerek();
    HWND ana = pencere("Mizanör Ana Menü", 500, 400);
    // The child reports through this file: its text is the window's id in decimal. A missing
    // record and the text "0" both count as failure.
    const std::string hazir = gecici_klasor() + "\\pencere hazır";
    const platform::Surec c = platform::baslat(bu_program(), {"--pencere-ac", "Stok Kartları", hazir}, "");
    std::string icerik;
    if (!DOGRU(c.pid && dosyayi_bekle(hazir, 15000, &icerik) && icerik != "0")) {
        platform::sonlandir(c);
        return;
    }
    const PencereId cocuk = PencereId(std::stoull(icerik));
    std::vector<platform::AdayPencere> l;
    // The id can be known before the window shows up in the list, so the list is read again up to
    // 100 times, with at least 20 ms between reads. Our own messages are handled meanwhile.
    for (int i = 0; i < 100 && !listede(l, cocuk); ++i) {
        mesajlari_isle(20);
        l = platform::surec_pencereleri(c.pid);
    }
    DOGRU(listede(l, cocuk));
    // The list holds windows of the child's pid, so our own 500 x 400 window does not compete
    // here.
    ESIT(platform::en_buyuk(l), cocuk);
    ESIT(platform::baslikla_bul("Stok Kartları"), cocuk);
    DOGRU(platform::sahip_ata(cocuk, id(ana)));
    ESIT(platform::sahibi(cocuk), id(ana));
    platform::sonlandir(c);
    DestroyWindow(ana);
}

DURUM(pencere_hatalari, "window_owner: missing and invalid windows report failure")
{
    // The case runs without a display too. `ana` is then null and its id 0, so a row such as
    // "itself" becomes 0 and 0, which must be refused just the same.
    HWND ana = GetEnvironmentVariableW(L"DISPLAY", nullptr, 0) ? pencere("Geçerli", 100, 100) : nullptr;
    const PencereId gecersiz = PencereId(0x7ff0);
    struct S
    {
        const char* ad;
        PencereId pencere, sahip;
    };
    for (const S& s : {S{"no window", 0, id(ana)}, S{"no owner", id(ana), 0}, S{"itself", id(ana), id(ana)},
                       S{"invalid window", gecersiz, id(ana)}, S{"invalid owner", id(ana), gecersiz}}) {
        deneme::satir(s.ad);
        DOGRU(!platform::sahip_ata(s.pencere, s.sahip));
    }
    deneme::satir("others");
    DOGRU(!platform::one_getir(0));
    DOGRU(!platform::one_getir(gecersiz));
    ESIT(platform::sahibi(0), PencereId(0));
    ESIT(platform::sahibi(gecersiz), PencereId(0));
    ESIT(platform::baslikla_bul("Böyle bir pencere yok 😀"), PencereId(0));
    DOGRU(platform::surec_pencereleri(-1).empty());
    DOGRU(platform::surec_pencereleri(0).empty());
    ESIT(platform::en_buyuk({}), PencereId(0));
    // On equal sizes the earlier entry wins: 6 and 7 both have 20, and 6 comes first.
    ESIT(platform::en_buyuk({{5, 10}, {6, 20}, {7, 20}}), PencereId(6));
    if (ana)
        DestroyWindow(ana);
}

DURUM(restorix_suruculer, "restorix: the drive list holds C: with its root")
{
    const auto l = restorix::platform::suruculer();
    bool c_var = false;
    for (const auto& s : l) {
        DOGRU(!s.kok.empty() && s.kok.back() == L'\\');
        // The text starts with a lower-case letter and a colon, while the root below is compared
        // in upper case: "c:" belongs to the root "C:\".
        DOGRU(s.metin.size() >= 2 && s.metin[1] == L':' && s.metin[0] >= L'a' && s.metin[0] <= L'z');
        if (s.kok == L"C:\\")
            c_var = s.metin.compare(0, 2, L"c:") == 0;
    }
    DOGRU(c_var);
}

DURUM(restorix_baslat_ve_klasor, "restorix: the legacy program started with its arguments in its folder; a temporary "
                                 "folder flushed")
{
    const std::string klasor = yeni_klasor("Dormeli Programı");
    const std::string kayit = klasor + "\\başlatıldı.txt";
    // The first two arguments choose this program's recording mode and the file to write. The rest
    // is what has to arrive unchanged, including inner quotes and an empty last argument.
    const std::vector<std::wstring> args{genis("--arguman-yaz"), genis(kayit), genis("Data\\Dormeli.ksd"),
                                         genis("yedek dosyası \"ğüş\".ydk"), L""};
    DOGRU(restorix::platform::simge_durumunda_baslat(genis(bu_program()), args, genis(klasor)));
    std::string icerik;
    DOGRU(dosyayi_bekle(kayit, 10000, &icerik));
    // The record starts with the child's working folder, followed by the arguments after the file
    // name: one folder and three arguments make four entries.
    ESIT(liste_oku(icerik), (std::vector<std::string>{klasor, "Data\\Dormeli.ksd", "yedek dosyası \"ğüş\".ydk", ""}));
    deneme::satir("a program that is not there");
    DOGRU(!restorix::platform::simge_durumunda_baslat(genis(klasor + "\\Dormeli.exe"), {}, genis(klasor)));
    DOGRU(!restorix::platform::simge_durumunda_baslat(L"", {}, L""));
    deneme::satir("folder flush, present and missing");
    // The flush gives no result to check. The case asks that both calls return, for a missing
    // folder too, and that the record is still there afterwards.
    restorix::platform::klasoru_diske_yaz(genis(klasor));
    restorix::platform::klasoru_diske_yaz(genis(klasor + "\\yok"));
    DOGRU(var_mi(kayit));
}
