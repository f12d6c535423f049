#pragma once
// The statement as a workbook (sheet "Cari Ekstresi") or as CSV: company heading, account details,
// the report's rows (sales with their stock lines, collections) and its summary. In the workbook,
// amounts are number cells and dates and times date cells; a balance's (A)/(B) mark is a text cell
// beside its amount. The CSV carries the texts ("1.234,50 TL").
#include "common/sonuc.h"
#include "statement/ekstre_pdf.h"
#include <QByteArray>
#include <array>
#include <vector>

namespace ekstre {

enum class Bicim { Normal, Kalin, Unvan, Orta, KalinSag };

// How the workbook writes a cell; the text is what the CSV and the column widths use.
enum class Tur { Metin, Tutar, Tarih, Saat, TarihSaat, Sayi };

struct Hucre
{
    QString metin;
    Bicim bicim = Bicim::Normal;
    Tur tur = Tur::Metin;
    double sayi = 0; // Tutar and Sayi
    // A balance's mark ("(B)"): part of the text, a text cell of its own right of the amount.
    QString isaret;
};

struct Birlesim
{
    int satir, ilk_sutun, son_sutun; // 0-based
};

// The sheet as cells: rows from 0, columns A..H.
struct Tablo
{
    std::vector<std::array<Hucre, 8>> satirlar;
    std::vector<Birlesim> birlesimler;
    int baslik_satiri = 0; // row of the table captions
};

Tablo tablo_olustur(const Baslik& baslik, const Rapor& rapor);
// Column widths in characters: 12, 10, 14, 12, 20, 12, 12, 22 at least, widened to the longest
// text (plus 1) from the caption row down, 22, 16, 22, 18, 28, 16, 16, 32 at most.
std::array<double, 8> sutun_genislikleri(const Tablo& t);
// UTF-8 with a byte-order mark, CRLF; a field is quoted when it holds a comma, a quote or a line
// break; a field a spreadsheet would take for a formula gets a leading apostrophe.
QByteArray csv_baytlari(const Tablo& t);

// Writes `yol`: CSV when it ends in ".csv" (any case), else xlsx. Beside the target first, so a
// failed write leaves no half file under the name.
IslemSonucu excel_ciktisi_olustur(const QString& yol, const Baslik& baslik, const Rapor& rapor);

} // namespace ekstre
