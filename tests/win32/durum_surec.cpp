// Child processes: arguments exactly as the child receives them, the working folder, state, end and
// the failures of the start.
#include "cerceve.h"
#include "platform/process.h"
#include "platform/win32_metin.h"
#include "yardimci.h"

#include <windows.h>

using namespace yardimci;

namespace {

// The time limit is looked at only while the child still runs, so a child that has already ended
// gives true even with a limit of 0.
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

DURUM(surec_argumanlari,
      "process: baslat passes blanks, quotes, Turkish letters and backslashes as the child receives them")
{
    struct S
    {
        const char* ad;
        std::vector<std::string> args;
    };
    const std::vector<S> satirlar = {
        {"mode argument and a number", {"--satis-duzenle", "SN-00012"}},
        {"blanks", {"Cari Hesap Takip", " baştaki ve sondaki boşluk "}},
        {"quotes", {"\"", "Ünvan \"Ltd.\" Şti.", "'tek'"}},
        {"backslashes", {"C:\\Veriler\\", "\\\\sunucu\\pay", "a\\\\\"b"}},
        {"Turkish letters and outside the BMP", {"çğıöşüÇĞİÖŞÜ", "😀"}},
        {"empty arguments", {"", "orta", ""}},
        {"shell characters stay text", {"a & b | c > d", "%PATH%", "^"}},
    };
    // The folder's own name has blanks and Turkish letters, so the working folder is put to the
    // same test as the arguments.
    const std::string klasor = yeni_klasor("süreç çalışma klasörü");
    for (const S& s : satirlar) {
        deneme::satir(s.ad);
        const std::string kayit = klasor + "\\kayıt.txt";
        // Each row uses the same record file. Without the deletion, the wait below could pick up
        // the arguments of the row before.
        DeleteFileW(platform::win32::genis(kayit).c_str());
        std::vector<std::string> args{"--arguman-yaz", kayit};
        args.insert(args.end(), s.args.begin(), s.args.end());
        // The old text shows that a successful start clears the error string; an untouched string
        // would still read "eski".
        std::string hata = "eski";
        const platform::Surec c = platform::baslat(bu_program(), args, klasor, &hata);
        if (!DOGRU(c.pid > 0))
            continue;
        ESIT(hata, std::string());
        std::string icerik;
        if (!DOGRU(dosyayi_bekle(kayit, 10000, &icerik)))
            continue;
        std::vector<std::string> gelen = liste_oku(icerik);
        DOGRU(!gelen.empty());
        if (gelen.empty())
            continue;
        // The child writes its working folder first and its arguments after it. For the row of
        // empty arguments the record is the folder, "", "orta", ""; once the folder is taken off,
        // the rest must equal the row.
        ESIT(gelen.front(), klasor);
        gelen.erase(gelen.begin());
        ESIT(gelen, s.args);
        // The child has to be gone before the next row deletes and rewrites the record file.
        DOGRU(bitmesini_bekle(c, 10000));
    }
}

DURUM(surec_durum_ve_sonlandirma, "process: calisiyor_mu while it runs, false after sonlandir, and for unknown ids")
{
    const platform::Surec c = platform::baslat(bu_program(), {"--uyu"}, "");
    DOGRU(c.pid > 0);
    // A child started with --uyu is expected to keep running until it is ended, so this check does
    // not race with a normal exit.
    DOGRU(platform::calisiyor_mu(c));
    platform::sonlandir(c);
    // The end is waited for instead of assumed, because ending a process is not complete the
    // moment the call for it returns.
    DOGRU(bitmesini_bekle(c, 5000));
    DOGRU(!platform::calisiyor_mu(c));
    platform::sonlandir(c); // an ended child: nothing happens
    deneme::satir("ids that are not our children");
    DOGRU(!platform::calisiyor_mu(platform::Surec{0}));
    DOGRU(!platform::calisiyor_mu(platform::Surec{-5}));
    // Our own process is certainly running, yet the answer must be false: the function speaks
    // about children started through baslat, not about any live pid.
    DOGRU(!platform::calisiyor_mu(platform::Surec{platform::Surec{std::int64_t(GetCurrentProcessId())}}));
    platform::sonlandir(platform::Surec{std::int64_t(GetCurrentProcessId())}); // never ourselves
    // Reaching this line is the check itself: had sonlandir ended our own process, the case would
    // never get here.
    DOGRU(true);
}

DURUM(surec_baslatilamayan, "process: a program that cannot start returns pid 0 and the system's text")
{
    struct S
    {
        const char* ad;
        std::string program;
        std::string klasor;
        // Only the start of the message is fixed. What follows it is the system's text, which
        // depends on the system and its language.
        std::string beklenen_baslangic;
    };
    const std::string yok = gecici_klasor() + "\\olmayan klasör\\yok.exe";
    const std::string exe_olmayan = gecici_klasor() + "\\düz metin.exe";
    // The name ends in .exe but the content is plain text, so the file is found and the failure
    // comes from the start itself.
    dosya_yaz(exe_olmayan, "bu bir program değil");
    // In the last row the program exists and only the working folder is missing; the message still
    // begins with the program's path, not the folder's.
    for (const S& s :
         {S{"empty name", "", "", "Program adı boş."}, S{"missing file", yok, "", yok + ": "},
          S{"no such program on the search path", "mizanor_olmayan_program_xyz", "", "mizanor_olmayan_program_xyz: "},
          S{"a file that is no program", exe_olmayan, "", exe_olmayan + ": "},
          S{"missing working folder", bu_program(), gecici_klasor() + "\\yok klasör", bu_program() + ": "}}) {
        deneme::satir(s.ad);
        std::string hata;
        const platform::Surec c = platform::baslat(s.program, {"--uyu"}, s.klasor, &hata);
        ESIT(c.pid, std::int64_t(0));
        DOGRU(hata.compare(0, s.beklenen_baslangic.size(), s.beklenen_baslangic) == 0);
        // After "name: " there must be some text of the system. The message for an empty name is
        // complete by itself and is exempt.
        DOGRU(hata.size() > s.beklenen_baslangic.size() || s.beklenen_baslangic == "Program adı boş.");
        // Should a row start a child against expectation, it is ended here, since --uyu would
        // leave it running.
        if (c.pid)
            platform::sonlandir(c);
    }
}

DURUM(surec_program_ve_yol, "process: calisan_program, komut_satiri and yolda_bul")
{
    const std::string p = platform::calisan_program();
    // The length is tested first, because size() - 4 would wrap round for a shorter string.
    DOGRU(p.size() > 4 && p.substr(p.size() - 4) == ".exe");
    DOGRU(var_mi(p));
    deneme::satir("a program by name, found on the search path");
    // Neither a folder nor the ending .exe is given, so the start has to find both.
    const platform::Surec cmd = platform::baslat("cmd", {"/c", "exit 0"}, "");
    DOGRU(cmd.pid > 0);
    DOGRU(bitmesini_bekle(cmd, 10000));
    deneme::satir("komut_satiri reads the wide command line");
    // With no argc and argv to draw on, the list can only come from the system's own command line;
    // it holds at least the program.
    const std::vector<std::string> l = platform::komut_satiri(0, nullptr);
    DOGRU(!l.empty());
    struct S
    {
        const char* ad;
        std::string girdi;
        bool bulunur;
    };
    // A bare name is searched for, while a full path comes back only if the file exists. The last
    // row names a folder that does exist, so mere existence must not be enough.
    for (const S& s : {S{"cmd on the search path", "cmd", true}, S{"cmd.exe", "cmd.exe", true},
                       S{"unknown name", "mizanor_olmayan_program_xyz", false}, S{"empty", "", false},
                       S{"a path as it stands", p, true}, S{"a missing path", gecici_klasor() + "\\yok.exe", false},
                       S{"a folder is no program", gecici_klasor() + "\\", false}}) {
        deneme::satir(s.ad);
        const std::string b = platform::yolda_bul(s.girdi);
        ESIT(!b.empty(), s.bulunur);
        if (s.bulunur)
            DOGRU(var_mi(b));
    }
}
