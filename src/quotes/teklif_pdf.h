#pragma once
// The quote the customer receives: an A4 PDF with the firm's page head, "TEKLİF", the number, date
// and validity, the customer, every job in words with each quantity's total and unit price, the
// stock lines, the VAT note and the note. It never shows a cost figure: no paper, plate, machine
// or finishing amount and no margin.
#include "common/sonuc.h"
#include "quotes/teklif_deposu.h"
#include <QDateTime>
#include <QString>

namespace teklif {

// Writes the PDF to `hedef` (beside it first, renamed when complete). Refuses a quote with a
// "Fiyatsız" line or a line whose figures cannot be computed ("Teklif PDF" / "Fiyatsız satırı olan
// teklifin PDF'i oluşturulamaz.").
IslemSonucu teklif_pdf_yaz(const Teklif& t, const QString& hedef, const QDateTime& an, int kdv);
// The proposed name of a saved copy: "Teklif_TK000001.pdf".
QString pdf_onerilen_ad(const Teklif& t);

} // namespace teklif
