// The data-file lock between two Windows processes, renames and the reasons of failed writes.
#include "cerceve.h"
#include "platform/diske_yaz.h"
#include "platform/dosya_kilidi.h"
#include "platform/process.h"
#include "platform/win32_metin.h"
#include "yardimci.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

using namespace yardimci;
using platform::DosyaHatasi;
using platform::win32::genis;

namespace {

// A child holding the lock `yol` (`ms` < 0: until it is ended), once it says it has it.
platform::Surec tutan_baslat(const std::string& mod, const std::string& yol, const std::string& ms)
{
    // The child reports through this file. One left by an earlier call for the same lock would be
    // taken for the new child's answer, so it is deleted first; kilit_olen_sahip does call twice
    // with one path.
    const std::string hazir = yol + ".hazır";
    DeleteFileW(genis(hazir).c_str());
    std::vector<std::string> args{mod, yol};
    if (!ms.empty())
        args.push_back(ms);
    // The report file goes last, after the optional time: with an empty `ms` the child gets one
    // argument fewer.
    args.push_back(hazir);
    const platform::Surec c = platform::baslat(bu_program(), args, "");
    std::string icerik;
    // Only the content "0" counts as holding the lock. Anything else, or no file within 10
    // seconds, is recorded as a failure and gives an empty Surec, so callers check pid before they
    // go on.
    if (!c.pid || !dosyayi_bekle(hazir, 10000, &icerik) || icerik != "0") {
        deneme::basarisiz("the child did not take the lock (" + icerik + ")", __FILE__, __LINE__);
        platform::sonlandir(c);
        return {};
    }
    return c;
}

// Polls every 10 ms and gives false once `ms` has passed; a process that is still running is left
// running.
bool bitmesini_bekle(const platform::Surec& s, int ms)
{
    const std::int64_t bas = simdi_ms();
    while (platform::calisiyor_mu(s)) {
        if (gecen_ms(bas) > ms)
            return false;
        Sleep(10);
    }
    return true;
}

} // namespace

DURUM(kilit_iki_surec, "dosya_kilidi: a second process waits while the first holds the lock and times out as on Linux")
{
    // The child holds the lock for 1200 ms. The first attempt gives up after 400 ms, well inside
    // that time, and the second one waits through the rest of it.
    const std::string yol = yeni_klasor("kilit bekleme") + "\\cari_hareketler.json.lock";
    const platform::Surec c = tutan_baslat("--kilit-tut", yol, "1200");
    if (!c.pid)
        return;
    deneme::satir("timeout while held");
    platform::DosyaKilidi k;
    int cagri = 0, son = 0;
    std::int64_t bas = simdi_ms();
    // The callback is told the milliseconds waited so far; the last value is kept to compare it
    // with the limit.
    ESIT(k.al(yol, 400, [&](int ms) { ++cagri, son = ms; }), DosyaHatasi::Mesgul);
    const std::int64_t sure = gecen_ms(bas);
    // The lower bound leaves 10 ms for coarse clocks, the upper one leaves room for a busy
    // machine.
    DOGRU(sure >= 390 && sure < 2000);
    DOGRU(!k.tutuluyor());
    DOGRU(cagri >= 2); // about ten times a second
    DOGRU(son >= 100 && son <= 600);
    deneme::satir("taken as soon as the holder lets go");
    bas = simdi_ms();
    ESIT(k.al(yol, 10000), DosyaHatasi::Yok);
    // Half the limit given to al: success must come from the holder's release, not from the end of
    // the wait.
    DOGRU(gecen_ms(bas) < 5000);
    DOGRU(k.tutuluyor());
    deneme::satir("the holder has ended");
    DOGRU(bitmesini_bekle(c, 5000));
    deneme::satir("a third one now waits for us");
    // Both objects live in this process, so the lock must belong to the object that took it and
    // not to the process as a whole.
    platform::DosyaKilidi k2;
    ESIT(k2.al(yol, 150), DosyaHatasi::Mesgul);
    k.birak();
    DOGRU(!k.tutuluyor());
    ESIT(k2.al(yol, 150), DosyaHatasi::Yok);
    k2.birak();
    deneme::satir("the lock file goes with the last handle");
    // This can hold only after both objects have let go and the child has ended; an open handle of
    // any of them would keep the file.
    DOGRU(!var_mi(yol));
}

DURUM(kilit_olen_sahip, "dosya_kilidi: a lock whose holder dies is taken at once")
{
    const std::string yol = yeni_klasor("kilit ölen") + "\\satis_kayitlari.json.lock";
    deneme::satir("holder ended while we wait");
    // With -1 the child does not let go by itself, so the wait below can succeed only through its
    // end.
    platform::Surec c = tutan_baslat("--kilit-tut", yol, "-1");
    if (!c.pid)
        return;
    platform::DosyaKilidi k;
    bool oldurulen = false;
    std::int64_t olum = 0;
    const std::int64_t bas = simdi_ms();
    const DosyaHatasi h = k.al(yol, 15000, [&](int ms) {
        // The holder is ended from inside the wait, after 200 ms, so that al is surely waiting by
        // then. The flag makes it happen once, as the callback keeps being called.
        if (!oldurulen && ms >= 200) {
            platform::sonlandir(c);
            oldurulen = true;
            olum = simdi_ms();
        }
    });
    ESIT(h, DosyaHatasi::Yok);
    DOGRU(oldurulen);
    DOGRU(gecen_ms(bas) < 10000);
    // `olum` is set only when the holder was ended; otherwise the time would be counted from 0.
    if (oldurulen)
        DOGRU(gecen_ms(olum) < 2000);
    k.birak();
    deneme::satir("holder ended without letting go before we ask");
    c = tutan_baslat("--kilit-tut-cik", yol, "");
    if (!c.pid)
        return;
    // The child must be gone before the lock is asked for; otherwise the short limit below would
    // also measure its exit.
    DOGRU(bitmesini_bekle(c, 5000));
    const std::int64_t b2 = simdi_ms();
    ESIT(k.al(yol, 5000), DosyaHatasi::Yok);
    DOGRU(gecen_ms(b2) < 1000);
    k.birak();
}

DURUM(kilit_hatalari, "dosya_kilidi: a lock in a folder that does not exist fails at once, never as busy")
{
    struct S
    {
        const char* ad;
        std::string yol;
    };
    // The last row makes a folder at the lock's own path, so the path exists but cannot be opened
    // as a lock file. The drive row counts on Q: not being in use.
    for (const S& s : {S{"missing folder", gecici_klasor() + "\\olmayan klasör\\a.json.lock"},
                       S{"missing drive", "Q:\\yok\\a.json.lock"}, S{"empty path", ""},
                       S{"the lock is a folder", yeni_klasor("klasör.lock")}}) {
        deneme::satir(s.ad);
        platform::DosyaKilidi k;
        const std::int64_t bas = simdi_ms();
        const DosyaHatasi h = k.al(s.yol, 3000);
        // The exact reason is left open; it only must not be success or "busy", which would tell
        // the caller to try again.
        DOGRU(h != DosyaHatasi::Yok && h != DosyaHatasi::Mesgul);
        // Less than the 3000 ms limit, which shows that such errors are not retried until time
        // runs out.
        DOGRU(gecen_ms(bas) < 2500);
        DOGRU(!k.tutuluyor());
        k.birak(); // nothing held: nothing happens
    }
}

DURUM(yerine_tasi_durumlari,
      "dosya_kilidi: yerine_tasi replaces in one step, waits out a short hold, fails with a reason")
{
    const std::string k = yeni_klasor("yerine taşı");
    struct S
    {
        const char* ad;
        bool kaynak_var;
        bool hedef_var;
        std::string hedef_klasor;
        DosyaHatasi beklenen;
    };
    for (const S& s :
         {S{"over an existing file", true, true, k, DosyaHatasi::Yok},
          S{"to a new name", true, false, k, DosyaHatasi::Yok}, S{"missing source", false, true, k, DosyaHatasi::Diger},
          S{"missing target folder", true, false, k + "\\yok", DosyaHatasi::Diger}}) {
        deneme::satir(s.ad);
        const std::string kaynak = k + "\\yeni ğüş.json.tmp", hedef = s.hedef_klasor + "\\cari_hesaplar.json";
        // The rows share their file names, so leftovers are removed first: the target written by
        // the first row would otherwise still be there for "to a new name".
        sil(kaynak);
        sil(hedef);
        if (s.kaynak_var)
            dosya_yaz(kaynak, "yeni");
        if (s.hedef_var)
            dosya_yaz(hedef, "eski");
        ESIT(platform::yerine_tasi(kaynak, hedef), s.beklenen);
        std::string icerik;
        if (s.beklenen == DosyaHatasi::Yok) {
            DOGRU(dosya_oku(hedef, &icerik) && icerik == "yeni");
            DOGRU(!var_mi(kaynak));
        } else if (s.hedef_var) {
            // A failed move must leave the old target as it was; here that is the missing source
            // row.
            DOGRU(dosya_oku(hedef, &icerik) && icerik == "eski");
        }
    }
    deneme::satir("target held for a moment by another process (a scanner)");
    const std::string kaynak = k + "\\yeni.tmp", hedef = k + "\\tutulan.json", hazir = k + "\\tutuldu";
    dosya_yaz(kaynak, "yeni");
    dosya_yaz(hedef, "eski");
    const platform::Surec c = platform::baslat(bu_program(), {"--dosya-tut", hedef, "300", hazir}, "");
    std::string tutuldu;
    // The move may start only once the child reports "1", that is, while it has the target open.
    // Started earlier, it could succeed without meeting the hold at all.
    DOGRU(dosyayi_bekle(hazir, 10000, &tutuldu) && tutuldu == "1");
    // The child holds on for 300 ms, so success means that the move was tried again and did not
    // fail on the first refusal.
    ESIT(platform::yerine_tasi(kaynak, hedef), DosyaHatasi::Yok);
    std::string icerik;
    DOGRU(dosya_oku(hedef, &icerik) && icerik == "yeni");
    bitmesini_bekle(c, 5000);
}

DURUM(yazma_nedeni_durumlari, "dosya_kilidi: yazma_nedeni by the system's code and the folder's state")
{
    const std::string k = yeni_klasor("yazma nedeni");
    struct S
    {
        const char* ad;
        std::string klasor;
        int kod;
        DosyaHatasi beklenen;
    };
    // The first four rows use the same writable folder, so there the code alone decides: access
    // denied means read-only even though the folder could be written. Code 0 stands for an unknown
    // reason.
    for (const S& s : {S{"disk full", k, int(ERROR_DISK_FULL), DosyaHatasi::DiskDolu},
                       S{"handle disk full", k, int(ERROR_HANDLE_DISK_FULL), DosyaHatasi::DiskDolu},
                       S{"write protected", k, int(ERROR_WRITE_PROTECT), DosyaHatasi::SaltOkunur},
                       S{"access denied", k, int(ERROR_ACCESS_DENIED), DosyaHatasi::SaltOkunur},
                       S{"unknown, writable folder", k, 0, DosyaHatasi::Diger},
                       S{"unknown, missing folder", k + "\\yok", int(ERROR_PATH_NOT_FOUND), DosyaHatasi::Diger}}) {
        deneme::satir(s.ad);
        ESIT(platform::yazma_nedeni(s.klasor, s.kod), s.beklenen);
    }
    deneme::satir("son_sistem_hatasi");
    // The last error is kept per thread and other system calls may overwrite it, so it is read
    // right after being set.
    SetLastError(ERROR_SHARING_VIOLATION);
    ESIT(platform::son_sistem_hatasi(), int(ERROR_SHARING_VIOLATION));
    deneme::satir("surec_yasiyor");
    DOGRU(platform::surec_yasiyor(platform::bu_surec()));
    ESIT(platform::bu_surec(), std::int64_t(GetCurrentProcessId()));
    // 0 is the idle process's id on Windows and also the pid of an empty Surec, yet it must not
    // count as a living process.
    DOGRU(!platform::surec_yasiyor(0));
    DOGRU(!platform::surec_yasiyor(-1));
    const platform::Surec c = platform::baslat(bu_program(), {"--uyu"}, "");
    DOGRU(platform::surec_yasiyor(c.pid));
    platform::sonlandir(c);
    // Ending a process can take a moment, so the case waits before it asks about the id again.
    bitmesini_bekle(c, 5000);
    DOGRU(!platform::surec_yasiyor(c.pid));
}

DURUM(diske_yaz_durumlari, "diske_yaz: written bytes flushed by descriptor and by path; bad ones fail with a reason")
{
    const std::string yol = yeni_klasor("diske yaz") + "\\cari_hesaplar.json.ğüş.tmp";
    dosya_yaz(yol, "[]");
    deneme::satir("descriptor open for writing");
    // Opened without truncation: the three bytes written from the start cover the old two, so the
    // file ends up as "[1]".
    const int fd = _wopen(genis(yol).c_str(), _O_WRONLY | _O_BINARY);
    DOGRU(fd >= 0);
    DOGRU(_write(fd, "[1]", 3) == 3);
    DOGRU(platform::tanitici_diske_yaz(fd));
    _close(fd);
    deneme::satir("no descriptor");
    // The Microsoft C runtime by default ends the program on a bad descriptor, so these checks
    // also need the function to return false before that happens. The error code is read before
    // the next call can change it.
    DOGRU(!platform::tanitici_diske_yaz(-1));
    ESIT(platform::son_sistem_hatasi(), int(ERROR_INVALID_HANDLE));
    DOGRU(!platform::tanitici_diske_yaz(9999));
    deneme::satir("by path");
    DOGRU(platform::dosyayi_diske_yaz(yol));
    DOGRU(!platform::dosyayi_diske_yaz(yol + ".yok"));
    ESIT(platform::son_sistem_hatasi(), int(ERROR_FILE_NOT_FOUND));
    std::string icerik;
    // Reading the file back shows that flushing by path opens it without emptying it.
    DOGRU(dosya_oku(yol, &icerik) && icerik == "[1]");
}
