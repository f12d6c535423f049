#pragma once
// Printers of the system: list (local and connected), default, set default, submit a PDF.
#include <string>
#include <vector>

namespace platform {

std::vector<std::string> yazicilar();
std::string varsayilan_yazici(); // "" when none
bool varsayilan_yazici_ata(const std::string& ad, std::string* hata);
// Submits a PDF to `yazici` ("" = default) unscaled. False with `hata` on failure.
bool pdf_yazdir(const std::string& pdf, const std::string& yazici, std::string* hata);

// What a print dialog chose besides the printer.
struct YazdirmaSecenekleri
{
    int kopya = 1;        // copies, at least 1
    std::string sayfalar; // page ranges "1-3,5"; "" = every page
};
// The same with copies and pages (blanks at both ends of `yazici` are ignored). A name of its own, so
// that callers can still take the address of pdf_yazdir.
bool pdf_yazdir_secenekli(const std::string& pdf, const std::string& yazici, const YazdirmaSecenekleri& secenekler,
                          std::string* hata);
// Opens the system's printer settings; false when nothing could be opened.
bool yazici_ayarlarini_ac();

} // namespace platform
