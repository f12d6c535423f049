#pragma once
// What the three reports share: the firm title and date line of their PDFs, the report font, the
// reading of stored amounts and texts straight from the scanned movement file, the two-decimal
// rounding, the Turkish case folding of the search texts, and writing workbooks beside their target.
#include "common/depo.h"
#include "common/paralel.h"
#include "common/pdf_canvas.h"
#include "common/sonuc.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace rapor {

// A table as the window shows it: one list of cell texts per row.
using Tablo = std::vector<QStringList>;

// sirket.unvan of the settings, trimmed; "FİRMA ADI" when empty.
QString firma_unvani();
// "Tarih: " + dd.mm.yyyy HH:MM
QString tarih_satiri(const QDateTime& an);
// Arial, or what the canvas falls back to where it is missing.
pdf::YaziTipi rapor_fontu();
// Where a report page's head goes: the firm title's base line, the steps down to the report name
// and to the date line, and the left and right ends of the line under it.
struct SayfaBasi
{
    double ust, ad_arasi, tarih_arasi, sol, sag;
};
// The head every report page opens with: the firm title (14 pt) and the report name (12 pt) centred,
// the date line (9 pt) at the left end and, 8 points lower, a line across. Gives that line's height;
// the font stays at 9 pt.
double sayfa_basi(pdf::Belge& b, const pdf::YaziTipi& f, const SayfaBasi& d, const QString& firma, const QString& ad,
                  const QDateTime& an);

// The text of a stored JSON value got from depo::AlanListesi::alanlar: strings unescaped, numbers and booleans in
// their JSON text, missing/null/arrays/objects "".
QString ham_metin(std::string_view ham);
// A stored amount as the reports read it (" TL" with its blank and "₺" removed, "." removed, ","
// as the decimal point); JSON numbers unchanged; missing or unreadable 0.
double ham_tutar(std::string_view ham);
// Money text with " TL" exactly as money::para_metni_yuvarla_cift gives it, made in one piece (the cash report
// formats one amount per row).
QString para_metni(double v);
// Texts of one column that repeat from row to row (codes, payment kinds, descriptions, days) made
// once and shared: a small direct-mapped cache keyed by the bytes, so a column of mostly different
// texts costs one comparison a row. Short keys are kept in the cache itself (rows visited out of
// file order then compare without reaching back into the list); longer ones are not kept.
class MetinHavuzu
{
  public:
    MetinHavuzu();
    ~MetinHavuzu();
    MetinHavuzu(const MetinHavuzu&) = delete;
    MetinHavuzu& operator=(const MetinHavuzu&) = delete;
    QString al(std::string_view ham);   // a raw JSON value, as ham_metin reads it
    QString duz(std::string_view utf8); // plain UTF-8 text

  private:
    template <class F> QString bul(std::string_view anahtar, F&& yap);
    static constexpr size_t BOYUT = 2048, ANAHTAR = 30; // 80 kB: a block the allocator reuses
    struct Goz
    {
        uint8_t boy = 0xFF; // 0xFF: empty
        char bayt[ANAHTAR];
        QString metin;
    };
    std::unique_ptr<Goz[]> m_gozler;
};

// Search texts and the values they are compared with, folded alike: lower case by the Turkish rules,
// and the dotted and dotless i taken as one letter (I, ı, İ, i -> i), so that a code typed in plain
// Latin letters ("cari00012") finds CARI00012 and a title typed without Turkish letters ("isik")
// finds "IŞIK" as well as "Işık".
QString arama_katla(const QString& s);
// The search text says "all": empty, or "tümü" in any letter case.
bool tumu_mu(const QString& arama);

// [0, n) cut into pieces for the threads of paralel::yan_yana (one piece for small n).
using Parca = std::pair<size_t, size_t>;
std::vector<Parca> parcalar(size_t n);
// Empties `t`, its rows freed side by side: a table of a hundred thousand rows, made by several
// threads, takes one thread tens of milliseconds to free.
void tablo_birak(Tablo& t);

// Workbook written beside `hedef`, renamed over it when complete. `doldur` fills the workbook;
// a failure gives "Excel" / "Excel dosyası kaydedilemedi:" + reason and leaves `hedef` untouched.
IslemSonucu xlsx_yaz(const QString& hedef, const std::function<void(lxw_workbook*)>& doldur);
// A text cell; a text longer than a cell can hold (32767 characters) is cut there.
void xlsx_metin(lxw_worksheet* ws, unsigned satir, unsigned sutun, const QString& metin, lxw_format* bicim);
// The canvas's failed result in the reports' words: "PDF" / "PDF kaydedilemedi:" + reason.
IslemSonucu pdf_sonucu(const IslemSonucu& bitir_sonucu);
// The part of a footer text after ": " ("Kasa: 12,00 TL" -> "12,00 TL").
QString iki_nokta_sonrasi(const QString& metin);

} // namespace rapor
