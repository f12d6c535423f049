// SumatraPDF as the PDF viewer program on Windows, found at fixed places and started without a
// console window and without waiting.
#include "platform/pdf_viewer.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "platform/win32_metin.h"

#include <algorithm>
#include <cwctype>
#include <windows.h>

namespace platform {
namespace {

// Finds SumatraPDF through ordered lists of full paths and starts it with switches for showing,
// silent printing or a print dialog. The lists draw on the program folder, the current folder and
// folders named by environment variables, each in its own selection. The general functions share
// one list through calistir, while the receipt, statement, card list and cash report functions
// have their own lists and fallbacks. baslat_bildir turns the result of a start into a bool and a
// message. Nothing is remembered between calls, so each call searches the disk again.
std::wstring program_klasoru()
{
    const std::wstring exe = win32::genis(calisan_program());
    const auto bolu = exe.find_last_of(L"\\/");
    return bolu == std::wstring::npos ? std::wstring() : exe.substr(0, bolu);
}

std::wstring gecerli_klasor()
{
    // Without a buffer the call returns the size needed, terminating zero included; the second
    // call returns the length without it. For C:\App that is 7, then 6.
    const DWORD n = GetCurrentDirectoryW(0, nullptr);
    if (n == 0)
        return {};
    std::wstring w(n, L'\0');
    const DWORD m = GetCurrentDirectoryW(n, &w[0]);
    // A result of n or more means the folder became a longer one between the two calls. That and a
    // failure (0) both give "", which klasorlerdeki_adaylar skips.
    w.resize(m < n ? m : 0);
    return w;
}

// The full, lower-case form of a folder, to compare folders the way the file system does.
std::wstring karsilastirma_bicimi(const std::wstring& yol)
{
    std::wstring tam(MAX_PATH, L'\0');
    DWORD n = GetFullPathNameW(yol.c_str(), static_cast<DWORD>(tam.size()), &tam[0], nullptr);
    // When the buffer is too small, the result is the size needed instead of the length written,
    // so the call is repeated with a larger one.
    if (n >= tam.size()) {
        tam.resize(n + 1);
        n = GetFullPathNameW(yol.c_str(), static_cast<DWORD>(tam.size()), &tam[0], nullptr);
    }
    tam.resize(n > 0 && n < tam.size() ? n : 0);
    // If the full path can't be had, the path as given serves as the key, so different folders
    // don't all collapse into one empty key.
    if (tam.empty())
        tam = yol;
    while (tam.size() > 3 && (tam.back() == L'\\' || tam.back() == L'/'))
        tam.pop_back();
    std::transform(tam.begin(), tam.end(), tam.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return tam;
}

std::string kirp(const std::string& s)
{
    const auto bas = s.find_first_not_of(" \t\r\n");
    if (bas == std::string::npos)
        return {};
    const auto son = s.find_last_not_of(" \t\r\n");
    return s.substr(bas, son - bas + 1);
}

std::wstring ortam(const wchar_t* ad)
{
    // An unset variable gives 0. A variable that is set but empty gives 1 and then a length of 0,
    // so both end as "" and callers need a single test.
    const DWORD n = GetEnvironmentVariableW(ad, nullptr, 0);
    if (n == 0)
        return {};
    std::wstring w(n, L'\0');
    const DWORD m = GetEnvironmentVariableW(ad, &w[0], n);
    w.resize(m < n ? m : 0);
    return w;
}

// The first existing file among `adaylar`, "" when none.
std::string ilk_var_olan(const std::vector<std::string>& adaylar)
{
    for (const std::string& a : adaylar)
        if (win32::dosya_var(win32::genis(a)))
            return a;
    return {};
}

// A pid of 0 counts as a failed start. `hata` is written in both cases, so a message left from an
// earlier try does not survive a success.
bool baslat_bildir(const std::string& program, const std::vector<std::string>& args, std::string* hata)
{
    std::string h;
    if (!baslat(program, args, "", &h).pid) {
        if (hata)
            *hata = h;
        return false;
    }
    if (hata)
        hata->clear();
    return true;
}

bool calistir(const std::vector<std::string>& args, std::string* hata)
{
    const std::string program = goruntuleyici_bul(goruntuleyici_adaylari());
    if (program.empty()) {
        if (hata)
            *hata = "SumatraPDF bulunamadı.";
        return false;
    }
    return baslat_bildir(program, args, hata);
}

// The four viewer names in each of `klasorler` (each folder once, compared as the file system does).
std::vector<std::string> klasorlerdeki_adaylar(const std::vector<std::wstring>& klasorler)
{
    std::vector<std::wstring> gorulen;
    std::vector<std::string> adaylar;
    for (const std::wstring& k : klasorler) {
        if (k.empty())
            continue;
        const std::wstring anahtar = karsilastirma_bicimi(k);
        if (std::find(gorulen.begin(), gorulen.end(), anahtar) != gorulen.end())
            continue;
        gorulen.push_back(anahtar);
        // All four names of one folder come before the next folder, so the order of the folders
        // outranks the order of the names.
        for (const wchar_t* ad : {L"Tools\\SumatraPDF\\SumatraPDF.exe", L"Tools\\SumatraPDF\\SumatraPDF-3.5.2-32.exe",
                                  L"SumatraPDF.exe", L"SumatraPDF-3.5.2-32.exe"})
            adaylar.push_back(win32::dar(k + L"\\" + ad));
    }
    return adaylar;
}

} // namespace

std::vector<std::string> goruntuleyici_adaylari()
{
    const std::wstring program = program_klasoru();
    return klasorlerdeki_adaylar({program + L"\\_internal", program, gecerli_klasor()});
}

std::string goruntuleyici_bul(const std::vector<std::string>& adaylar)
{
    for (const std::string& a : adaylar)
        if (win32::dosya_var(win32::genis(a)))
            return a;
    // The search path comes last, so a copy at one of the listed places wins over one installed
    // elsewhere.
    return yolda_bul("SumatraPDF.exe");
}

bool goruntuleyici_var()
{
    return !goruntuleyici_bul(goruntuleyici_adaylari()).empty();
}

bool pdf_goster(const std::string& pdf, std::string* hata)
{
    return calistir({"-reuse-instance", pdf}, hata);
}

bool pdf_sessiz_yazdir(const std::string& pdf, const std::string& yazici, std::string* hata)
{
    // -print-to takes the next argument as the printer's name, so the two must stay adjacent; the
    // file comes after all the switches. A name made only of blanks is trimmed to "" and goes to
    // the default printer.
    std::vector<std::string> args{"-silent", "-print-settings", "noscale"};
    const std::string ad = kirp(yazici);
    if (ad.empty()) {
        args.push_back("-print-to-default");
    } else {
        args.push_back("-print-to");
        args.push_back(ad);
    }
    args.push_back(pdf);
    return calistir(args, hata);
}

bool pdf_yazdirma_dialogu(const std::string& pdf, std::string* hata)
{
    return calistir({"-print-dialog", pdf}, hata);
}

} // namespace platform

namespace platform {

bool yazdirma_dialogu_sunar()
{
    // This does not look for SumatraPDF, so pdf_yazdirma_dialogu can still return false;
    // goruntuleyici_var tells whether the program is there.
    return true;
}

bool sessiz_yazdirma_var()
{
    return goruntuleyici_var();
}

std::vector<std::string> makbuz_yazdirma_adaylari()
{
    const std::wstring p = program_klasoru();
    std::vector<std::string> v;
    for (const wchar_t* k : {L"\\Tools\\SumatraPDF", L"\\_internal\\Tools\\SumatraPDF", L"\\SumatraPDF"})
        v.push_back(win32::dar(p + k + L"\\SumatraPDF-3.5.2-32.exe"));
    return v;
}

bool makbuz_yazdir(const std::string& pdf, std::string* hata)
{
    const std::string sumatra = ilk_var_olan(makbuz_yazdirma_adaylari());
    // Once a SumatraPDF is found, its result is final: a failed start is reported and does not
    // lead on to Acrobat or the associated program.
    if (!sumatra.empty())
        return baslat_bildir(sumatra, {"-print-dialog", pdf}, hata);
    const std::string acrobat = "C:\\Program Files (x86)\\Adobe\\Acrobat Reader DC\\Reader\\AcroRd32.exe";
    if (win32::dosya_var(win32::genis(acrobat)))
        return baslat_bildir(acrobat, {"/t", pdf}, hata);
    return ac(pdf, hata);
}

std::vector<std::string> makbuz_kopya_adaylari()
{
    const std::wstring p = program_klasoru();
    std::vector<std::string> v;
    for (const wchar_t* ad :
         {L"SumatraPDF\\SumatraPDF-3.5.2-32.exe", L"Tools\\SumatraPDF\\SumatraPDF-3.5.2-32.exe",
          L"_internal\\Tools\\SumatraPDF\\SumatraPDF-3.5.2-32.exe", L"_internal\\SumatraPDF\\SumatraPDF-3.5.2-32.exe",
          L"SumatraPDF.exe", L"_internal\\SumatraPDF.exe", L"sumatra.pdf\\SumatraPDF.exe",
          L"_internal\\sumatra.pdf\\SumatraPDF.exe"})
        v.push_back(win32::dar(p + L"\\" + ad));
    for (const wchar_t* degisken : {L"ProgramFiles", L"ProgramFiles(x86)"}) {
        const std::wstring k = ortam(degisken);
        // Without this test an unset variable would give \SumatraPDF\SumatraPDF.exe, a path on the
        // root of the current drive.
        if (!k.empty())
            v.push_back(win32::dar(k + L"\\SumatraPDF\\SumatraPDF.exe"));
    }
    return v;
}

bool makbuz_kopyasini_goster(const std::string& pdf, std::string* hata)
{
    const std::string sumatra = ilk_var_olan(makbuz_kopya_adaylari());
    // Only the first existing candidate is tried here. If it does not start, the associated
    // program gets the file, and `hata` is passed on to that attempt.
    if (!sumatra.empty() && baslat_bildir(sumatra, {"-reuse-instance", pdf}, hata))
        return true;
    return ac(pdf, hata);
}

std::string sessiz_yazdirma_araci_yok()
{
    return "SumatraPDF bulunamadı (Tools\\SumatraPDF).";
}

std::vector<std::string> ekstre_yazdirma_adaylari()
{
    const std::wstring program = program_klasoru();
    const std::wstring kaynak = program + L"\\_internal";
    // `kaynak` and the _internal folder of the program folder are the same, so the seven entries
    // shrink to at most five folders, that is 20 paths. The first appearance sets the place in the
    // order.
    return klasorlerdeki_adaylar({kaynak + L"\\menus", kaynak, program, program + L"\\_internal", kaynak,
                                  kaynak + L"\\_internal", gecerli_klasor()});
}

bool ekstre_yazdirma_dialogu(const std::string& pdf, std::string* hata)
{
    std::string program = ilk_var_olan(ekstre_yazdirma_adaylari());
    if (program.empty())
        program = yolda_bul("SumatraPDF.exe");
    if (program.empty()) {
        if (hata)
            *hata = "SumatraPDF bulunamadı. Yazdırma penceresi açılamıyor.";
        return false;
    }
    // The message is caught in a local string so that the heading can be put before it.
    std::string h;
    if (baslat_bildir(program, {"-print-dialog", pdf}, &h)) {
        if (hata)
            hata->clear();
        return true;
    }
    if (hata)
        *hata = "PDF yazdırılamadı:\n" + h;
    return false;
}

std::vector<std::string> kart_listesi_adaylari()
{
    const std::wstring p = program_klasoru();
    std::vector<std::string> v;
    // Both names are tried in a folder before the next folder: eight paths here, and up to three
    // more from the variables below.
    for (const wchar_t* k :
         {L"\\SumatraPDF", L"\\Tools\\SumatraPDF", L"\\_internal\\Tools\\SumatraPDF", L"\\_internal\\SumatraPDF"})
        for (const wchar_t* ad : {L"\\SumatraPDF-3.5.2-32.exe", L"\\SumatraPDF.exe"})
            v.push_back(win32::dar(p + k + ad));
    for (const wchar_t* degisken : {L"ProgramFiles", L"ProgramFiles(x86)", L"LOCALAPPDATA"}) {
        const std::wstring k = ortam(degisken);
        if (!k.empty())
            v.push_back(win32::dar(k + L"\\SumatraPDF\\SumatraPDF.exe"));
    }
    return v;
}

bool kart_listesi_goster(const std::string& pdf, std::string* hata)
{
    // Messages of candidates that fail to start are dropped, since the next one may work. For the
    // same reason `hata` is cleared here on success, and otherwise ac gets it.
    for (const std::string& a : kart_listesi_adaylari())
        if (win32::dosya_var(win32::genis(a)) && baslat_bildir(a, {"-reuse-instance", pdf}, nullptr)) {
            if (hata)
                hata->clear();
            return true;
        }
    return ac(pdf, hata);
}

std::vector<std::string> kasa_raporu_adaylari()
{
    // The folders as the system names them, else where a default installation puts them.
    std::wstring k64 = ortam(L"ProgramW6432");
    // ProgramW6432 names the 64-bit folder even for a 32-bit process, where ProgramFiles names the
    // (x86) one, so it is asked first.
    if (k64.empty())
        k64 = ortam(L"ProgramFiles");
    if (k64.empty())
        k64 = L"C:\\Program Files";
    std::wstring k32 = ortam(L"ProgramFiles(x86)");
    if (k32.empty())
        k32 = L"C:\\Program Files (x86)";
    return {win32::dar(k64 + L"\\SumatraPDF\\SumatraPDF.exe"), win32::dar(k32 + L"\\SumatraPDF\\SumatraPDF.exe")};
}

bool kasa_raporu_yazdir(const std::string& pdf, std::string* hata)
{
    std::string program = ilk_var_olan(kasa_raporu_adaylari());
    if (program.empty())
        program = yolda_bul("SumatraPDF.exe");
    // Both a missing SumatraPDF and one that does not start lead to the associated program below.
    if (!program.empty() && baslat_bildir(program, {"-print-dialog", pdf}, hata))
        return true;
    return ac(pdf, hata);
}

} // namespace platform
