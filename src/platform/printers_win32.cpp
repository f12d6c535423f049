// Printers on Windows: EnumPrintersW (local and connections), GetDefaultPrinterW,
// SetDefaultPrinterW; PDFs go to the printer through the PDF viewer program. The list puts the
// default first.
#include "platform/pdf_viewer.h"
#include "platform/printers.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "platform/win32_metin.h"

#include <windows.h>

#include <algorithm>

namespace platform {

// Lists the printers, reads and sets the default one, and prints PDFs by starting the viewer
// program with print switches. Plain jobs go through pdf_sessiz_yazdir; pdf_yazdir_secenekli
// builds its own arguments only when several copies or a page range are wanted. For printing, true
// means that the program was started, not that the pages came out.
std::vector<std::string> yazicilar()
{
    std::vector<std::string> v;
    const DWORD bayrak = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD gereken = 0, adet = 0;
    // This call has no buffer and is there to fill `gereken`, the size in bytes; 0 means there is
    // nothing to list.
    EnumPrintersW(bayrak, nullptr, 4, nullptr, 0, &gereken, &adet);
    if (gereken == 0)
        return v;
    std::vector<BYTE> tampon(gereken);
    if (!EnumPrintersW(bayrak, nullptr, 4, tampon.data(), gereken, &gereken, &adet))
        return v;
    // The names lie in the same buffer behind the structures, so `tampon` must live until they
    // have been converted.
    const PRINTER_INFO_4W* p = reinterpret_cast<const PRINTER_INFO_4W*>(tampon.data());
    for (DWORD i = 0; i < adet; ++i)
        if (p[i].pPrinterName)
            v.push_back(win32::dar(p[i].pPrinterName));
    // The default first, the others in the system's order.
    const auto ilk = std::find(v.begin(), v.end(), varsayilan_yazici());
    // With A, B, C and C as the default, the result is C, A, B; the others keep their order.
    if (ilk != v.end())
        std::rotate(v.begin(), ilk, ilk + 1);
    return v;
}

std::string varsayilan_yazici()
{
    DWORD n = 0;
    GetDefaultPrinterW(nullptr, &n);
    if (n == 0)
        return {};
    std::wstring ad(n, L'\0');
    if (!GetDefaultPrinterW(&ad[0], &n))
        return {};
    ad.resize(n > 0 ? n - 1 : 0); // n counts the terminating zero
    return win32::dar(ad);
}

bool varsayilan_yazici_ata(const std::string& ad, std::string* hata)
{
    // Windows picks a default printer by itself when given an empty name, so such a name is
    // refused here.
    if (ad.empty()) {
        if (hata)
            *hata = "Yazıcı adı boş.";
        return false;
    }
    const std::wstring w = win32::genis(ad);
    if (!SetDefaultPrinterW(w.c_str())) {
        if (hata)
            *hata = win32::sistem_hatasi(GetLastError());
        return false;
    }
    if (hata)
        hata->clear();
    return true;
}

bool pdf_yazdir(const std::string& pdf, const std::string& yazici, std::string* hata)
{
    // The print program's outcome is not awaited, so a missing file has to be noticed before the
    // start for the caller to hear of it.
    if (!win32::dosya_var(win32::genis(pdf))) {
        if (hata)
            *hata = "PDF dosyası bulunamadı: " + pdf;
        return false;
    }
    return pdf_sessiz_yazdir(pdf, yazici, hata);
}

bool pdf_yazdir_secenekli(const std::string& pdf, const std::string& yazici, const YazdirmaSecenekleri& secim,
                          std::string* hata)
{
    // Zero or negative copies count as one.
    if (secim.kopya <= 1 && secim.sayfalar.empty())
        return pdf_yazdir(pdf, yazici, hata);
    if (!win32::dosya_var(win32::genis(pdf))) {
        if (hata)
            *hata = "PDF dosyası bulunamadı: " + pdf;
        return false;
    }
    // The ranges become part of a comma-separated settings string, so letters and blanks are
    // refused: "1-3,5" passes, "1, 3" does not.
    if (secim.sayfalar.find_first_not_of("0123456789-,") != std::string::npos) {
        if (hata)
            *hata = "Geçersiz sayfa aralığı: " + secim.sayfalar;
        return false;
    }
    const std::string program = goruntuleyici_bul(goruntuleyici_adaylari());
    if (program.empty()) {
        if (hata)
            *hata = "SumatraPDF bulunamadı.";
        return false;
    }
    // SumatraPDF takes pages and copies in its print settings: "1-3,5,noscale,2x".
    std::string ayar = secim.sayfalar.empty() ? std::string() : secim.sayfalar + ",";
    ayar += "noscale";
    // Copies are capped at 999, so 1500 becomes "999x". Three copies of every page give
    // "noscale,3x"; pages "2" with one copy give "2,noscale".
    if (secim.kopya > 1)
        ayar += "," + std::to_string(secim.kopya < 999 ? secim.kopya : 999) + "x";
    std::vector<std::string> args{"-silent", "-print-settings", ayar};
    const auto bas = yazici.find_first_not_of(" \t\r\n");
    const std::string ad =
        bas == std::string::npos ? std::string() : yazici.substr(bas, yazici.find_last_not_of(" \t\r\n") - bas + 1);
    // The printer is chosen as in pdf_sessiz_yazdir, so a change to one belongs in the other too.
    if (ad.empty()) {
        args.push_back("-print-to-default");
    } else {
        args.push_back("-print-to");
        args.push_back(ad);
    }
    args.push_back(pdf);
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

bool yazici_ayarlarini_ac()
{
    if (ac("ms-settings:printers"))
        return true;
    // If the settings page can't be opened, the Control Panel's printers folder is tried; a pid
    // other than 0 counts as opened.
    return baslat("control", {"printers"}, "").pid != 0;
}

} // namespace platform
