#pragma once
// The statement as an A4 PDF: company heading, account details and date range on the first page,
// the rows as the window lists them, continued on further pages under repeated column captions,
// the summary block after the last row and "Sayfa N / M" at the foot of every page.
// The print file uses the same layout with its own fonts, the "Borç" caption four points further
// right and stock codes padded with zeros to two characters.
#include "common/sonuc.h"
#include "statement/ekstre.h"
#include <QDateTime>
#include <QString>
#include <vector>

namespace ekstre {

// What the outputs print above the table: the account, the report time (dd.mm.yyyy HH:MM) and the
// two date fields ("dd.mm.yyyy - dd.mm.yyyy").
struct Baslik
{
    Hesap hesap;
    QString tarih, tarih_araligi;
};
Baslik baslik_olustur(const Hesap& hesap, const QDate& bas, const QDate& bit, const QDateTime& simdi);
// "ekstre_" + code + "_" + yyyyMMdd_HHmm + uzanti (".pdf", ".xlsx").
QString onerilen_ad(const QString& kod, const QDateTime& simdi, const QString& uzanti);

enum class PdfTuru { Kayit, Yazdirma };

// Writes the document to `yol` (beside it first, renamed over it at the end). The summary block
// shows `ozet`, the figures of the same report as the rows.
IslemSonucu ekstre_pdf_olustur(const QString& yol, const Baslik& baslik, const std::vector<Satir>& satirlar,
                               const Ozet& ozet, PdfTuru tur = PdfTuru::Kayit);

// Layout figures, for tests and the benchmark.
inline constexpr double SOL = 40.0;
inline constexpr double ALT_SINIR = 36.0; // no row text below this line; the page number sits under it

} // namespace ekstre
