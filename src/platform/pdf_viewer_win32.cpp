// SumatraPDF as the PDF viewer program on Windows, found at fixed places and started without a
// console window and without waiting.
#include "platform/pdf_viewer.h"
#include "platform/process.h"
#include "platform/win32_metin.h"

#include <algorithm>
#include <cwctype>
#include <windows.h>

namespace platform {
namespace {

std::wstring program_klasoru()
{
    const std::wstring exe = win32::genis(calisan_program());
    const auto bolu = exe.find_last_of(L"\\/");
    return bolu == std::wstring::npos ? std::wstring() : exe.substr(0, bolu);
}

std::wstring gecerli_klasor()
{
    const DWORD n = GetCurrentDirectoryW(0, nullptr);
    if (n == 0)
        return {};
    std::wstring w(n, L'\0');
    const DWORD m = GetCurrentDirectoryW(n, &w[0]);
    w.resize(m < n ? m : 0);
    return w;
}

// The full, lower-case form of a folder, to compare folders the way the file system does.
std::wstring karsilastirma_bicimi(const std::wstring& yol)
{
    std::wstring tam(MAX_PATH, L'\0');
    DWORD n = GetFullPathNameW(yol.c_str(), static_cast<DWORD>(tam.size()), &tam[0], nullptr);
    if (n >= tam.size()) {
        tam.resize(n + 1);
        n = GetFullPathNameW(yol.c_str(), static_cast<DWORD>(tam.size()), &tam[0], nullptr);
    }
    tam.resize(n > 0 && n < tam.size() ? n : 0);
    if (tam.empty())
        tam = yol;
    while (tam.size() > 3 && (tam.back() == L'\\' || tam.back() == L'/'))
        tam.pop_back();
    std::transform(tam.begin(), tam.end(), tam.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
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

bool calistir(const std::vector<std::string>& args, std::string* hata)
{
    const std::string program = goruntuleyici_bul(goruntuleyici_adaylari());
    if (program.empty()) {
        if (hata)
            *hata = "SumatraPDF bulunamadı.";
        return false;
    }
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

} // namespace

std::vector<std::string> goruntuleyici_adaylari()
{
    const std::wstring program = program_klasoru();
    std::vector<std::wstring> klasorler;
    std::vector<std::wstring> gorulen;
    for (const std::wstring& k : {program + L"\\_internal", program, gecerli_klasor()}) {
        if (k.empty())
            continue;
        const std::wstring anahtar = karsilastirma_bicimi(k);
        if (std::find(gorulen.begin(), gorulen.end(), anahtar) != gorulen.end())
            continue;
        gorulen.push_back(anahtar);
        klasorler.push_back(k);
    }
    std::vector<std::string> adaylar;
    for (const std::wstring& k : klasorler)
        for (const wchar_t* ad : {L"Tools\\SumatraPDF\\SumatraPDF.exe", L"Tools\\SumatraPDF\\SumatraPDF-3.5.2-32.exe",
                                  L"SumatraPDF.exe", L"SumatraPDF-3.5.2-32.exe"})
            adaylar.push_back(win32::dar(k + L"\\" + ad));
    return adaylar;
}

std::string goruntuleyici_bul(const std::vector<std::string>& adaylar)
{
    for (const std::string& a : adaylar)
        if (win32::dosya_var(win32::genis(a)))
            return a;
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
