// Handles: the calls of the platform layer, repeated, leave no handle of the system behind.
#include "cerceve.h"
#include "platform/diske_yaz.h"
#include "platform/dosya_kilidi.h"
#include "platform/fonts.h"
#include "platform/pdf_viewer.h"
#include "platform/printers.h"
#include "platform/process.h"
#include "platform/win32_metin.h"
#include "yardimci.h"

#include <windows.h>

#include <algorithm>

using namespace yardimci;

namespace {

// The handles in use. Where the system does not count them (Wine), new handles take the lowest free
// places of the table: the highest of a few hundred new ones tells how many places are taken.
DWORD tutamac_sayisi()
{
    DWORD n = 0;
    // A count of 0 is taken as "not counted", since a running process holds handles; the estimate
    // below is then used.
    if (GetProcessHandleCount(GetCurrentProcess(), &n) && n > 0)
        return n;
    std::vector<HANDLE> yeni;
    std::uintptr_t en = 0;
    // The new events first fill the gaps in the table and then extend it, so the highest value
    // shows the total. They stay open until all are made; closing each at once would hand out the
    // same place again and again.
    for (int i = 0; i < 256; ++i) {
        HANDLE h = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (!h)
            break;
        yeni.push_back(h);
        en = std::max(en, reinterpret_cast<std::uintptr_t>(h));
    }
    for (HANDLE h : yeni)
        CloseHandle(h);
    // Handle values go up in steps of 4, so value / 4 is the place in the table. With 40 places
    // taken, 256 new handles reach place 296, value 1184: 1184 / 4 - 256 = 40.
    return DWORD(en / 4) - DWORD(yeni.size());
}

} // namespace

DURUM(tutamac_sizintisi, "handles: locks, renames, children, printers, fonts and viewer lookups leave no handle behind")
{
    const std::string k = yeni_klasor("tutamaç");
    const std::string kilit = k + "\\a.json.lock";
    struct S
    {
        const char* ad;
        // A plain function pointer takes only lambdas without captures, so the folder is handed in
        // as an argument.
        void (*is)(const std::string& klasor);
    };
    const std::vector<S> satirlar = {
        {"lock taken and let go",
         [](const std::string& klasor) {
             platform::DosyaKilidi a;
             a.al(klasor + "\\a.json.lock", 1000);
         }},
        {"lock timed out while held",
         [](const std::string& klasor) {
             // Two lock objects on one file: `a` holds it, so `b` runs into its 50 ms limit. This
             // covers the path where a lock was tried for but not obtained.
             platform::DosyaKilidi a, b;
             a.al(klasor + "\\b.json.lock", 1000);
             b.al(klasor + "\\b.json.lock", 50);
         }},
        {"lock in a missing folder",
         [](const std::string& klasor) {
             platform::DosyaKilidi a;
             a.al(klasor + "\\yok\\c.json.lock", 100);
         }},
        {"rename and flush",
         [](const std::string& klasor) {
             dosya_yaz(klasor + "\\y.tmp", "x");
             platform::yerine_tasi(klasor + "\\y.tmp", klasor + "\\y.json");
             // The source does not exist, so the failing rename is counted along with the
             // successful one above.
             platform::yerine_tasi(klasor + "\\yok.tmp", klasor + "\\y.json");
             platform::dosyayi_diske_yaz(klasor + "\\y.json");
             platform::yazma_nedeni(klasor, 0);
         }},
        {"child started and reaped",
         [](const std::string& klasor) {
             const platform::Surec c = platform::baslat(bu_program(), {"--arguman-yaz", klasor + "\\k.txt"}, klasor);
             // Waiting for the end matters: a child still running at the count could make a handle
             // held for it look like a leak.
             while (platform::calisiyor_mu(c))
                 Sleep(5);
         }},
        {"child ended by sonlandir",
         [](const std::string&) {
             const platform::Surec c = platform::baslat(bu_program(), {"--uyu"}, "");
             platform::sonlandir(c);
             while (platform::calisiyor_mu(c))
                 Sleep(5);
             // The pid is asked about once more after the child has ended, so a lookup by pid is
             // part of the count too.
             platform::surec_yasiyor(c.pid);
         }},
        {"child that cannot start", [](const std::string& klasor) { platform::baslat(klasor + "\\yok.exe", {}, ""); }},
        {"printers, fonts, viewer lookups and texts",
         [](const std::string&) {
             platform::yazicilar();
             platform::varsayilan_yazici();
             platform::font_dosyasi("DejaVuSans.ttf");
             platform::goruntuleyici_var();
             platform::kart_listesi_adaylari();
             platform::yolda_bul("cmd");
             platform::win32::sistem_hatasi(ERROR_FILE_NOT_FOUND);
         }},
    };
    for (const S& s : satirlar) {
        deneme::satir(s.ad);
        s.is(k); // the first call may set up what the system keeps for the process
        const DWORD once = tutamac_sayisi();
        // Ten rounds make a leak stand out from noise: one handle lost per call adds 10, while the
        // check below forgives a difference of 1.
        for (int i = 0; i < 10; ++i)
            s.is(k);
        const DWORD sonra = tutamac_sayisi();
        if (sonra > once + 1)
            deneme::basarisiz("handles before " + std::to_string(once) + ", after " + std::to_string(sonra), __FILE__,
                              __LINE__);
    }
}
