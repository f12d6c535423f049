// Printers through Wine's bridge to the private CUPS of the test command, the viewer program's
// command lines (a stand-in records them: SumatraPDF itself is not run here), the shell's open
// action and the fonts folder.
#include "cerceve.h"
#include "platform/fonts.h"
#include "platform/pdf_viewer.h"
#include "platform/printers.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "platform/win32_metin.h"
#include "yardimci.h"

#include <windows.h>

using namespace yardimci;
using platform::win32::genis;

namespace {

// An environment variable as UTF-8 (the C runtime's copy is in the ANSI code page).
std::string ortam(const char* ad)
{
    const std::wstring w = genis(ad);
    // The first call only asks for the size, which includes the terminator; the second returns the
    // length without it. For "abc" that is 4, then 3, so the resize cuts the terminator off again.
    const DWORD n = GetEnvironmentVariableW(w.c_str(), nullptr, 0);
    if (n == 0)
        return {};
    std::wstring d(n, L'\0');
    d.resize(GetEnvironmentVariableW(w.c_str(), &d[0], n));
    return platform::win32::dar(d);
}

// The printers the test command gave the private CUPS, the default first ("|" between them).
std::vector<std::string> beklenen_yazicilar()
{
    const std::string s = ortam("MIZANOR_DENEME_YAZICILARI");
    if (s.empty())
        deneme::atla("no private CUPS server (" + ortam("MIZANOR_DENEME_CUPS_YOK") + ")");
    std::vector<std::string> l;
    std::size_t bas = 0;
    // Splits at each "|" and keeps empty pieces: "A|B" gives "A" and "B". At least one element is
    // always returned, so callers may use front() and back() without a check.
    for (;;) {
        const auto son = s.find('|', bas);
        l.push_back(s.substr(bas, son == std::string::npos ? std::string::npos : son - bas));
        if (son == std::string::npos)
            return l;
        bas = son + 1;
    }
}

// The file is made on the first call and its path is kept, so each case that asks gets the same
// path and can compare it with the recorded arguments. Blanks, a long dash and Turkish letters in
// folder and name put the quoting to work.
const std::string& ornek_pdf()
{
    static const std::string yol = [] {
        const std::string y = yeni_klasor("Fiş Çıktıları ve Ekstre") + "\\Şahin Işık – ekstre 01.pdf";
        dosya_yaz(y, "%PDF-1.4\n%%EOF\n");
        return y;
    }();
    return yol;
}

std::string program_klasoru()
{
    return klasoru(bu_program());
}

// Uses a fixed buffer of 2 x MAX_PATH = 520 characters. When the value does not fit, the call
// returns the size needed, 520 or more, and the result is empty, just as for a variable that is
// not set.
std::string ortam_w(const wchar_t* ad)
{
    wchar_t b[MAX_PATH * 2] = {};
    const DWORD n = GetEnvironmentVariableW(ad, b, MAX_PATH * 2);
    return n && n < MAX_PATH * 2 ? platform::win32::dar(b) : std::string();
}

// Puts the stand-in at `yol`, runs `cagri`, and gives back what the stand-in received.
template <typename F> std::vector<std::string> sahteyle(const std::string& yol, F cagri, bool* sonuc)
{
    // Under a loaded Wine a start can fail inside Wine itself ("Internal error") while the copied
    // stand-in is still being settled: the stand-in is put again and the call made again, twice at
    // most; the arguments it records are checked as always.
    std::string hata = "eski";
    for (int deneme_ = 0; deneme_ < 3; ++deneme_) {
        sahte_goruntuleyici_koy(yol);
        hata = "eski";
        *sonuc = cagri(&hata);
        // Only a failure that carries Wine's own "Internal error" text is tried again; any other
        // error ends the loop at once and is reported below.
        if (*sonuc || hata.find("Internal error") == std::string::npos)
            break;
        Sleep(500);
    }
    if (!*sonuc)
        deneme::basarisiz("the call failed: " + hata, __FILE__, __LINE__);
    std::vector<std::string> l = sahte_kayit_al();
    Sleep(50); // the stand-in may still be ending
    for (int i = 0; i < 50 && var_mi(yol) && !DeleteFileW(genis(yol).c_str()); ++i)
        Sleep(20);
    return l;
}

} // namespace

DURUM(yazici_listesi, "printers: yazicilar lists Wine's CUPS printers with the default first")
{
    const std::vector<std::string> beklenen = beklenen_yazicilar();
    // The test command names the default first, so the first entry is checked against the system's
    // default and the whole list against the order yazicilar returns.
    ESIT(platform::varsayilan_yazici(), beklenen.front());
    ESIT(platform::yazicilar(), beklenen);
    deneme::satir("another default");
    std::string hata = "eski";
    // Moves the default to the last printer. The list must then start with that one, which shows
    // that the order follows the current default and is not fixed.
    DOGRU(platform::varsayilan_yazici_ata(beklenen.back(), &hata));
    ESIT(hata, std::string());
    ESIT(platform::varsayilan_yazici(), beklenen.back());
    DOGRU(!platform::yazicilar().empty() && platform::yazicilar().front() == beklenen.back());
    // Puts the first default back. The default belongs to the system and not to this case, so
    // later cases would otherwise see the changed one.
    DOGRU(platform::varsayilan_yazici_ata(beklenen.front(), &hata));
    ESIT(platform::yazicilar(), beklenen);
}

DURUM(yazici_hatalari, "printers: an unknown or empty default and a missing PDF return their error text")
{
    struct S
    {
        const char* ad;
        std::string yazici;
    };
    // The default from before is kept to show that a refused change leaves it as it was.
    const std::string once = platform::varsayilan_yazici();
    for (const S& s : {S{"unknown printer", "Olmayan Yazıcı Şube 2"}, S{"empty name", ""}}) {
        deneme::satir(s.ad);
        std::string hata;
        DOGRU(!platform::varsayilan_yazici_ata(s.yazici, &hata));
        DOGRU(!hata.empty());
        ESIT(platform::varsayilan_yazici(), once);
    }
    deneme::satir("missing PDF");
    const std::string yok = gecici_klasor() + "\\yok ğ.pdf";
    std::string hata;
    // No viewer is in place in this case, yet the message is about the PDF: the file is checked
    // before the viewer is looked for.
    DOGRU(!platform::pdf_yazdir(yok, "", &hata));
    ESIT(hata, "PDF dosyası bulunamadı: " + yok);
    platform::YazdirmaSecenekleri iki;
    iki.kopya = 2;
    DOGRU(!platform::pdf_yazdir_secenekli(yok, "", iki, &hata));
    ESIT(hata, "PDF dosyası bulunamadı: " + yok);
    deneme::satir("bad page range");
    platform::YazdirmaSecenekleri kotu;
    // The text starts as a valid range and goes on with something else, so the check must cover
    // the whole string and not just its beginning. This too is reported ahead of the missing
    // viewer.
    kotu.sayfalar = "1-3;del";
    DOGRU(!platform::pdf_yazdir_secenekli(ornek_pdf(), "", kotu, &hata));
    ESIT(hata, std::string("Geçersiz sayfa aralığı: 1-3;del"));
    deneme::satir("no viewer program");
    DOGRU(!platform::pdf_yazdir(ornek_pdf(), "", &hata));
    ESIT(hata, std::string("SumatraPDF bulunamadı."));
    DOGRU(!platform::sessiz_yazdirma_var());
    ESIT(platform::sessiz_yazdirma_araci_yok(), std::string("SumatraPDF bulunamadı (Tools\\SumatraPDF)."));
}

DURUM(yazici_yok,
      "printers: a system without printers lists none and has no default (last: it removes Wine's printers)")
{
    // Called only for its skip when there is no private CUPS; the list itself is not needed here.
    beklenen_yazicilar();
    // A child that reaches no CUPS server and removes the printers Wine remembers from an earlier start.
    SetEnvironmentVariableW(L"CUPS_SERVER", L"127.0.0.1:9");
    const std::string kayit = gecici_klasor() + "\\yazıcısız.txt";
    const platform::Surec c = platform::baslat(bu_program(), {"--yazicisiz", kayit}, "");
    // The child received its own copy of the environment when it was started, so the variable can
    // be set back here without waiting for it.
    SetEnvironmentVariableW(L"CUPS_SERVER", genis(ortam("CUPS_SERVER")).c_str());
    std::string icerik;
    DOGRU(c.pid && dosyayi_bekle(kayit, 20000, &icerik));
    // The child's record reads back as one empty entry, not as an empty list.
    ESIT(liste_oku(icerik), std::vector<std::string>{""});
    deneme::satir("in this process too");
    // The server address has been set back in this process, but the printers were removed for the
    // whole Wine prefix, so the list is empty here as well.
    ESIT(platform::yazicilar(), std::vector<std::string>{});
    ESIT(platform::varsayilan_yazici(), std::string());
    std::string hata;
    // The name was valid before the removal. It must be refused now, which shows that the setter
    // asks the system for the printer.
    DOGRU(!platform::varsayilan_yazici_ata(beklenen_yazicilar().back(), &hata));
    DOGRU(!hata.empty());
}

DURUM(goruntuleyici_komut_satirlari, "pdf_viewer: command lines for a path with blanks and Turkish letters (SumatraPDF "
                                     "not run: a stand-in records them)")
{
    const std::string p = program_klasoru();
    const std::string pdf = ornek_pdf();
    deneme::satir("default search list");
    const std::vector<std::string> adaylar = platform::goruntuleyici_adaylari();
    // The indexes below depend on this size, so they are guarded separately: a shorter list is
    // reported without reading past its end.
    DOGRU(adaylar.size() >= 8);
    if (adaylar.size() >= 8) {
        // Each folder contributes four file names in the same order. Places 0 to 3 belong to
        // _internal and 4 to 7 to the program folder, so the checks take the first and the last of
        // both groups.
        ESIT(adaylar[0], p + "\\_internal\\Tools\\SumatraPDF\\SumatraPDF.exe");
        ESIT(adaylar[3], p + "\\_internal\\SumatraPDF-3.5.2-32.exe");
        ESIT(adaylar[4], p + "\\Tools\\SumatraPDF\\SumatraPDF.exe");
        ESIT(adaylar[7], p + "\\SumatraPDF-3.5.2-32.exe");
    }
    const std::string sumatra = p + "\\Tools\\SumatraPDF\\SumatraPDF.exe";
    struct S
    {
        const char* ad;
        // A function pointer, so the lambdas capture nothing and get the PDF path when called; the
        // expected arguments already hold the same path.
        bool (*cagri)(const std::string& pdf, std::string* hata);
        std::vector<std::string> beklenen;
    };
    // The expected lists leave out the program itself, which is checked and removed before the
    // comparison. The PDF is the last argument in all rows. A printer name of blanks only counts
    // as no name and leads to -print-to-default.
    const std::vector<S> satirlar = {
        {"show",
         [](const std::string& f, std::string* h) { return platform::pdf_goster(f, h); },
         {"-reuse-instance", pdf}},
        {"print dialog",
         [](const std::string& f, std::string* h) { return platform::pdf_yazdirma_dialogu(f, h); },
         {"-print-dialog", pdf}},
        {"silent print on a named printer, blanks trimmed",
         [](const std::string& f, std::string* h) { return platform::pdf_sessiz_yazdir(f, "  Fiş Yazıcısı 80mm ", h); },
         {"-silent", "-print-settings", "noscale", "-print-to", "Fiş Yazıcısı 80mm", pdf}},
        {"silent print on the default",
         [](const std::string& f, std::string* h) { return platform::pdf_sessiz_yazdir(f, " ", h); },
         {"-silent", "-print-settings", "noscale", "-print-to-default", pdf}},
        {"copies and pages",
         [](const std::string& f, std::string* h) {
             // The options are joined into one argument in a fixed order: the pages "1-3,5", then
             // "noscale", then the copies as "2x". In the rows that set no pages or copies only
             // "noscale" remains.
             platform::YazdirmaSecenekleri s;
             s.kopya = 2;
             s.sayfalar = "1-3,5";
             return platform::pdf_yazdir_secenekli(f, "Muhasebe A4", s, h);
         },
         {"-silent", "-print-settings", "1-3,5,noscale,2x", "-print-to", "Muhasebe A4", pdf}},
        {"plain print goes silent",
         [](const std::string& f, std::string* h) { return platform::pdf_yazdir(f, "", h); },
         {"-silent", "-print-settings", "noscale", "-print-to-default", pdf}},
    };
    for (const S& s : satirlar) {
        deneme::satir(s.ad);
        bool sonuc = false;
        std::vector<std::string> gelen = sahteyle(
            sumatra, [&](std::string* h) { return s.cagri(pdf, h); }, &sonuc);
        if (!DOGRU(!gelen.empty()))
            continue;
        ESIT(gelen.front(), sumatra);
        gelen.erase(gelen.begin());
        ESIT(gelen, s.beklenen);
    }
    deneme::satir("found, tools report it");
    sahte_goruntuleyici_koy(sumatra);
    DOGRU(platform::goruntuleyici_var());
    DOGRU(platform::sessiz_yazdirma_var());
    DOGRU(platform::yazdirma_dialogu_sunar());
    ESIT(platform::goruntuleyici_bul(platform::goruntuleyici_adaylari()), sumatra);
    // Nothing was started from this copy, so one deletion is enough and no retry loop is needed.
    DeleteFileW(genis(sumatra).c_str());
    deneme::satir("not found");
    std::string hata;
    // From here on no viewer exists; the lookups must notice that at once, although they reported
    // one a moment ago.
    DOGRU(!platform::goruntuleyici_var());
    ESIT(platform::goruntuleyici_bul(platform::goruntuleyici_adaylari()), std::string());
    DOGRU(!platform::pdf_goster(pdf, &hata));
    ESIT(hata, std::string("SumatraPDF bulunamadı."));
    DOGRU(!platform::pdf_yazdirma_dialogu(pdf, &hata));
    ESIT(hata, std::string("SumatraPDF bulunamadı."));
}

DURUM(goruntuleyici_cagiranlara_gore,
      "pdf_viewer: each caller's own search list and fall-back (SumatraPDF not run: a stand-in records the arguments)")
{
    const std::string p = program_klasoru();
    const std::string pdf = ornek_pdf();
    struct S
    {
        const char* ad;
        std::string yer;
        bool (*cagri)(const std::string& pdf, std::string* hata);
        const char* secenek;
    };
    // In a 32-bit process on 64-bit Windows, ProgramFiles names the x86 folder and ProgramW6432
    // the 64-bit one. The latter is therefore preferred, with ProgramFiles for systems that do not
    // set it.
    const std::string program_files =
        ortam_w(L"ProgramW6432").empty() ? ortam_w(L"ProgramFiles") : ortam_w(L"ProgramW6432");
    const std::vector<S> satirlar = {
        {"statement print: menus folder of the resource folder", p + "\\_internal\\menus\\SumatraPDF.exe",
         [](const std::string& f, std::string* h) { return platform::ekstre_yazdirma_dialogu(f, h); }, "-print-dialog"},
        {"statement print: Tools of the program folder", p + "\\Tools\\SumatraPDF\\SumatraPDF-3.5.2-32.exe",
         [](const std::string& f, std::string* h) { return platform::ekstre_yazdirma_dialogu(f, h); }, "-print-dialog"},
        {"card list: SumatraPDF folder of the program folder", p + "\\SumatraPDF\\SumatraPDF-3.5.2-32.exe",
         [](const std::string& f, std::string* h) { return platform::kart_listesi_goster(f, h); }, "-reuse-instance"},
        {"card list: LOCALAPPDATA", ortam_w(L"LOCALAPPDATA") + "\\SumatraPDF\\SumatraPDF.exe",
         [](const std::string& f, std::string* h) { return platform::kart_listesi_goster(f, h); }, "-reuse-instance"},
        {"card list: Program Files", program_files + "\\SumatraPDF\\SumatraPDF.exe",
         [](const std::string& f, std::string* h) { return platform::kart_listesi_goster(f, h); }, "-reuse-instance"},
        {"cash report: Program Files", program_files + "\\SumatraPDF\\SumatraPDF.exe",
         [](const std::string& f, std::string* h) { return platform::kasa_raporu_yazdir(f, h); }, "-print-dialog"},
        {"cash report: Program Files (x86)", ortam_w(L"ProgramFiles(x86)") + "\\SumatraPDF\\SumatraPDF.exe",
         [](const std::string& f, std::string* h) { return platform::kasa_raporu_yazdir(f, h); }, "-print-dialog"},
        {"receipt print: Tools of the program folder", p + "\\Tools\\SumatraPDF\\SumatraPDF-3.5.2-32.exe",
         [](const std::string& f, std::string* h) { return platform::makbuz_yazdir(f, h); }, "-print-dialog"},
        {"receipt copy: sumatra.pdf folder under _internal", p + "\\_internal\\sumatra.pdf\\SumatraPDF.exe",
         [](const std::string& f, std::string* h) { return platform::makbuz_kopyasini_goster(f, h); },
         "-reuse-instance"},
    };
    for (const S& s : satirlar) {
        deneme::satir(s.ad);
        bool sonuc = false;
        std::vector<std::string> gelen = sahteyle(
            s.yer, [&](std::string* h) { return s.cagri(pdf, h); }, &sonuc);
        if (!DOGRU(!gelen.empty()))
            continue;
        // The record is compared whole: program, option, PDF. An extra argument would fail the row
        // as much as a wrong one.
        ESIT(gelen, (std::vector<std::string>{s.yer, s.secenek, pdf}));
    }
    deneme::satir("lists name the places of their callers");
    // Four file names are tried in each place, so four places make 16 entries and five make 20.
    // The first name of a place therefore stands at 0, 4, 8 and 12.
    const std::vector<std::string> ekstre = platform::ekstre_yazdirma_adaylari();
    // menus, _internal, the program folder, _internal\_internal and the current folder when it is another
    DOGRU(ekstre.size() == 16 || ekstre.size() == 20);
    if (ekstre.size() >= 12) {
        ESIT(ekstre[0], p + "\\_internal\\menus\\Tools\\SumatraPDF\\SumatraPDF.exe");
        ESIT(ekstre[4], p + "\\_internal\\Tools\\SumatraPDF\\SumatraPDF.exe");
        ESIT(ekstre[8], p + "\\Tools\\SumatraPDF\\SumatraPDF.exe");
        ESIT(ekstre[12], p + "\\_internal\\_internal\\Tools\\SumatraPDF\\SumatraPDF.exe");
    }
    // In this list the name with the version comes before the plain one, as places 0 and 1 show,
    // and LOCALAPPDATA is asked last, at place 10.
    const std::vector<std::string> kart = platform::kart_listesi_adaylari();
    DOGRU(kart.size() == 11);
    if (kart.size() == 11) {
        ESIT(kart[0], p + "\\SumatraPDF\\SumatraPDF-3.5.2-32.exe");
        ESIT(kart[1], p + "\\SumatraPDF\\SumatraPDF.exe");
        ESIT(kart[7], p + "\\_internal\\SumatraPDF\\SumatraPDF.exe");
        ESIT(kart[10], ortam_w(L"LOCALAPPDATA") + "\\SumatraPDF\\SumatraPDF.exe");
    }
    // Only two places are searched for the cash report, the 64-bit Program Files before the x86
    // one; the whole list is compared, so the order counts.
    ESIT(platform::kasa_raporu_adaylari(),
         (std::vector<std::string>{program_files + "\\SumatraPDF\\SumatraPDF.exe",
                                   ortam_w(L"ProgramFiles(x86)") + "\\SumatraPDF\\SumatraPDF.exe"}));
    deneme::satir("card list: a candidate that cannot start gives way to the next");
    {
        // These are the first two entries of the card list's search order, so the broken file is
        // met before the working one.
        const std::string bozuk = p + "\\SumatraPDF\\SumatraPDF-3.5.2-32.exe";
        const std::string sonraki = p + "\\SumatraPDF\\SumatraPDF.exe";
        sahte_goruntuleyici_koy(sonraki);
        // The file exists and passes the lookup, but it is no program and cannot be started. Only
        // an attempt to start it reveals that, so the caller has to carry on with the next
        // candidate after a failed start.
        dosya_yaz(bozuk, "bu bir program değil");
        std::string hata;
        DOGRU(platform::kart_listesi_goster(pdf, &hata));
        // The record holds the path of the second candidate, which shows which one really ran.
        ESIT(sahte_kayit_al(), (std::vector<std::string>{sonraki, "-reuse-instance", pdf}));
        Sleep(50);
        // Both files have to be removed before the search path is tested, since a candidate left
        // in the program folder would be found first.
        sil(bozuk);
        for (int i = 0; i < 50 && var_mi(sonraki) && !DeleteFileW(genis(sonraki).c_str()); ++i)
            Sleep(20);
    }
    deneme::satir("on the search path last");
    const std::string yol_klasoru = yeni_klasor("arama yolu ğ");
    // The search path is changed for this process, so the old value is kept and set again after
    // the loop.
    const std::string eski_yol = ortam_w(L"PATH");
    SetEnvironmentVariableW(L"PATH", genis(yol_klasoru + ";" + eski_yol).c_str());
    // The unary plus turns each lambda into a plain function pointer. Lambdas have a type of their
    // own each, and the braced list needs a single one.
    for (bool (*cagri)(const std::string&, std::string*) :
         {+[](const std::string&f, std::string*h) { return platform::ekstre_yazdirma_dialogu(f, h); },
          +[](const std::string&f, std::string*h) { return platform::kasa_raporu_yazdir(f, h); },
          +[](const std::string&f, std::string*h) { return platform::pdf_goster(f, h); }}) {
        bool sonuc = false;
        const std::string sumatra = yol_klasoru + "\\SumatraPDF.exe";
        const std::vector<std::string> gelen = sahteyle(
            sumatra, [&](std::string* h) { return cagri(pdf, h); }, &sonuc);
        // Program, option and PDF make three entries. The option differs between these callers and
        // was checked in the rows above, so only the count and the PDF are compared.
        DOGRU(gelen.size() == 3 && gelen[2] == pdf);
    }
    // Has to come before the check below, which expects no viewer anywhere, the search path
    // included.
    SetEnvironmentVariableW(L"PATH", genis(eski_yol).c_str());
    deneme::satir("statement print without a viewer");
    std::string hata;
    // The statement print returns a message of its own when nothing is found, longer than the one
    // pdf_goster gives in the same situation.
    DOGRU(!platform::ekstre_yazdirma_dialogu(pdf, &hata));
    ESIT(hata, std::string("SumatraPDF bulunamadı. Yazdırma penceresi açılamıyor."));
}

DURUM(goruntuleyici_yoksa_iliskili_program,
      "pdf_viewer: without a viewer the card list, cash report and receipt fall back to the shell's open action")
{
    // Wine hands PDF files to the Linux desktop; without that association the fall-back's error
    // comes back.
    for (HKEY kok : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
        RegDeleteTreeW(kok, kok == HKEY_CLASSES_ROOT ? L".pdf" : L"Software\\Classes\\.pdf");
    const std::string pdf = ornek_pdf();
    struct S
    {
        const char* ad;
        bool (*cagri)(const std::string& pdf, std::string* hata);
    };
    // All four callers are run with no viewer in place, so each has to reach its fall-back and
    // hand back the error of the shell.
    for (const S& s :
         {S{"card list", [](const std::string&f, std::string*h) { return platform::kart_listesi_goster(f, h); }},
          S{"cash report", [](const std::string&f, std::string*h) { return platform::kasa_raporu_yazdir(f, h); }},
          S{"receipt print", [](const std::string&f, std::string*h) { return platform::makbuz_yazdir(f, h); }},
          S{"receipt copy",
            [](const std::string&f, std::string*h) { return platform::makbuz_kopyasini_goster(f, h); }}}) {
        deneme::satir(s.ad);
        std::string hata;
        // Success means the prefix could open the PDF after all; the error text cannot be tested
        // then and the case is skipped.
        const bool acildi = s.cagri(pdf, &hata);
        if (acildi)
            deneme::atla("this Wine prefix still has a program for PDF files");
        // The message starts with the path and ": ", hence the 2 added to the length. The next
        // line asks for at least one more character, the system's own text.
        DOGRU(hata.compare(0, pdf.size() + 2, pdf + ": ") == 0);
        DOGRU(hata.size() > pdf.size() + 2);
    }
}

DURUM(kabuk_ac_hatalari, "shell: ac returns the system's text for what it cannot open")
{
    struct S
    {
        const char* ad;
        std::string hedef;
        std::string beklenen;
    };
    const std::string yok = gecici_klasor() + "\\olmayan dosya ğ.pdf";
    const std::string iliskisiz = gecici_klasor() + "\\ilişkisiz.mizanoryok";
    // This file exists, so the failure must come from its unknown ending and not from a missing
    // file as in the row before.
    dosya_yaz(iliskisiz, "x");
    for (const S& s : {S{"empty", "", "Açılacak dosya veya adres boş."}, S{"missing file", yok, yok + ": "},
                       S{"file of no known type", iliskisiz, iliskisiz + ": "}}) {
        deneme::satir(s.ad);
        std::string hata;
        DOGRU(!platform::ac(s.hedef, &hata));
        // The text for an empty target is fixed. For the two files only the path and ": " are
        // compared, since the rest is worded by the system.
        DOGRU(hata.compare(0, s.beklenen.size(), s.beklenen) == 0);
        DOGRU(!hata.empty());
    }
}

DURUM(font_arama, "fonts: the fonts folder and a font file with the Turkish letters")
{
    const std::string k = platform::fonts_klasoru();
    // "\Fonts" is 6 characters long; asking for more than 6 keeps the subtraction from wrapping
    // round and requires something in front of it.
    DOGRU(k.size() > 6 && k.substr(k.size() - 6) == "\\Fonts");
    DOGRU(var_mi(k));
    struct S
    {
        const char* ad;
        std::string girdi;
    };
    // Only bare file names are accepted. The rows with a backslash, a drive or a slash must give
    // an empty result because of their form, even where such a file may exist outside the fonts
    // folder.
    for (const S& s : {S{"empty", ""}, S{"missing", "olmayan_font.ttf"}, S{"relative path", "..\\win.ini"},
                       S{"full path", "C:\\windows\\win.ini"}, S{"slash", "a/b.ttf"}}) {
        deneme::satir(s.ad);
        ESIT(platform::font_dosyasi(s.girdi), std::string());
    }
    deneme::satir("installed font");
    const std::string dejavu = platform::font_dosyasi("DejaVuSans.ttf");
    if (dejavu.empty())
        deneme::atla("DejaVuSans.ttf is not in the fonts folder of this prefix");
    ESIT(dejavu, k + "\\DejaVuSans.ttf");
    // Its glyphs for every Turkish letter, as GDI reads the file.
    DOGRU(AddFontResourceExW(genis(dejavu).c_str(), FR_PRIVATE, nullptr) > 0);
    // A memory device context is enough, because nothing is drawn: the font is only selected and
    // asked about.
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT f = CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
    HGDIOBJ eski = SelectObject(dc, f);
    wchar_t yuz[64] = {};
    // GDI silently picks another font when the requested one is not available. Comparing the face
    // name first makes sure the glyph checks below are about this font.
    GetTextFaceW(dc, 64, yuz);
    ESIT(std::wstring(yuz), std::wstring(L"DejaVu Sans"));
    const std::wstring harfler = genis("çğıöşüÇĞİÖŞÜâîû₺");
    std::vector<WORD> gliflar(harfler.size(), 0);
    // The call returns the number of characters converted. With this flag a character without a
    // glyph is marked 0xFFFF; without the flag it would get the font's default glyph and be harder
    // to tell apart.
    DOGRU(GetGlyphIndicesW(dc, harfler.c_str(), int(harfler.size()), gliflar.data(), GGI_MARK_NONEXISTING_GLYPHS) ==
          DWORD(harfler.size()));
    for (std::size_t i = 0; i < harfler.size(); ++i) {
        deneme::satir("glyph of " + platform::win32::dar(harfler.substr(i, 1)));
        // Index 0 is refused as well as the mark, because in a TrueType font it is the glyph shown
        // for missing characters.
        DOGRU(gliflar[i] != 0xFFFF && gliflar[i] != 0);
    }
    // The earlier font is selected again first, since a font must not be deleted while it is
    // selected into a device context.
    SelectObject(dc, eski);
    DeleteObject(f);
    DeleteDC(dc);
    // The removal has to use the same file and the same flag as the call that added the font,
    // otherwise it stays loaded for this process.
    RemoveFontResourceExW(genis(dejavu).c_str(), FR_PRIVATE, nullptr);
}
