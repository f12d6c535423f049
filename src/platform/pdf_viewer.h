#pragma once
// Showing and printing PDF documents through what the system offers.
// Windows: SumatraPDF, started without a console window and without waiting. Linux: the desktop's
// PDF viewer (xdg-open) to show, CUPS (lp) to print.
#include <string>
#include <vector>

namespace platform {

// Shows the file (in an open viewer window when there is one). False when no viewer was started.
bool pdf_goster(const std::string& pdf, std::string* hata = nullptr);
// Prints the file unscaled without a window on `yazici` (blanks at both ends are ignored; "" = the
// default printer). True once the print program has been started; its outcome is not awaited.
bool pdf_sessiz_yazdir(const std::string& pdf, const std::string& yazici, std::string* hata = nullptr);
// Offers the viewer's print dialog for the file (Windows: SumatraPDF -print-dialog). Systems without
// such a viewer return false; callers there show their own print dialog and use pdf_yazdir.
bool pdf_yazdirma_dialogu(const std::string& pdf, std::string* hata = nullptr);
bool goruntuleyici_var(); // a viewer/print tool exists on this system
// Whether pdf_yazdirma_dialogu shows a print dialog on this system (Windows: SumatraPDF's). Where
// it does not, callers show the program's own print dialog and submit with pdf_yazdir.
bool yazdirma_dialogu_sunar();
// Whether pdf_sessiz_yazdir has its tool here (Windows: SumatraPDF; Linux: lp).
bool sessiz_yazdirma_var();

// The collection receipt keeps search lists of its own.
// Printing (Windows): SumatraPDF-3.5.2-32.exe in Tools\SumatraPDF, _internal\Tools\SumatraPDF and
// SumatraPDF of the program folder, with -print-dialog; else Adobe Acrobat Reader with /t; else
// the program associated with PDF files. Elsewhere false: the caller shows its own print dialog.
bool makbuz_yazdir(const std::string& pdf, std::string* hata = nullptr);
std::vector<std::string> makbuz_yazdirma_adaylari();
// Showing a saved copy (Windows): SumatraPDF with -reuse-instance from its longer list, else the
// associated program. Elsewhere the desktop's viewer (false when there is none).
bool makbuz_kopyasini_goster(const std::string& pdf, std::string* hata = nullptr);
std::vector<std::string> makbuz_kopya_adaylari();

// What a missing silent-print tool is called in a message (Windows: SumatraPDF in Tools\SumatraPDF;
// Linux: lp, the CUPS print command).
std::string sessiz_yazdirma_araci_yok();

// The statement print's own search list (Windows: Tools\SumatraPDF\SumatraPDF.exe,
// Tools\SumatraPDF\SumatraPDF-3.5.2-32.exe, SumatraPDF.exe, SumatraPDF-3.5.2-32.exe in the menus
// folder of the resource folder, the resource folder (_internal), the program folder, _internal of
// the resource folder and the current folder, each folder once; empty elsewhere) and its print: the
// first that exists, else SumatraPDF.exe on the search path, with -print-dialog. False with "SumatraPDF
// bulunamadı. Yazdırma penceresi açılamıyor." when there is none. Elsewhere false: the caller shows
// its own print dialog.
std::vector<std::string> ekstre_yazdirma_adaylari();
bool ekstre_yazdirma_dialogu(const std::string& pdf, std::string* hata = nullptr);
// The account card list's (Windows: SumatraPDF-3.5.2-32.exe, then SumatraPDF.exe, in SumatraPDF,
// Tools\SumatraPDF, _internal\Tools\SumatraPDF and _internal\SumatraPDF of the program folder; then
// SumatraPDF\SumatraPDF.exe under ProgramFiles, ProgramFiles(x86) and LOCALAPPDATA): each one that
// exists is tried with -reuse-instance until one starts, then the program associated with PDF files.
// Elsewhere as pdf_goster.
std::vector<std::string> kart_listesi_adaylari();
bool kart_listesi_goster(const std::string& pdf, std::string* hata = nullptr);
// The cash report's (Windows: SumatraPDF\SumatraPDF.exe under Program Files, then under Program Files
// (x86), then on the search path) with -print-dialog, else the program associated with PDF files.
// Elsewhere false: the caller shows its own print dialog.
std::vector<std::string> kasa_raporu_adaylari();
bool kasa_raporu_yazdir(const std::string& pdf, std::string* hata = nullptr);

// The default search list for the viewer program: full paths of candidates in order (Windows:
// Tools\SumatraPDF\SumatraPDF.exe, Tools\SumatraPDF\SumatraPDF-3.5.2-32.exe, SumatraPDF.exe,
// SumatraPDF-3.5.2-32.exe in the _internal folder of the program folder, the program folder and the
// current folder; empty elsewhere).
std::vector<std::string> goruntuleyici_adaylari();
// The first candidate that exists, else the viewer found through the search path (Windows:
// SumatraPDF.exe; Linux: xdg-open); "" when none.
std::string goruntuleyici_bul(const std::vector<std::string>& adaylar);

} // namespace platform
