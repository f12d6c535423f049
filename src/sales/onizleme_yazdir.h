#pragma once
// What the print dialog "Fiş Önizleme / Yazdır" does, without its widgets: the printer list, asking
// a producer for the PDF with the messages of each failure, printing it, and the saved copy. The
// dialog knows nothing of sales: a producer turns (document number, kind) into a PDF file.
#include "common/sonuc.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace onizleme {

// Path of the PDF, or the error with the reason (an empty reason, or an empty path: no file was
// made).
using PdfUretici = std::function<Sonuclu<QString>(const QString& belge_no, const QString& tur)>;

// The document kind in words, for the dialog: "satisfis" is "Satış Fişi"; a kind it does not know
// is shown as given.
QString tur_adi(const QString& tur);

// The system's printers, the default one first.
QStringList yazici_listesi();

enum class Amac { Onizleme, Yazdirma, Kaydetme };

struct Hazirlik
{
    QString yol;                       // "" when there is no file
    std::vector<IslemSonucu> mesajlar; // in the order the user sees them
};
// Asks the producer and turns each failure into its messages.
Hazirlik pdf_hazirla(const PdfUretici& uretici, const QString& belge_no, const QString& tur, Amac amac);

// The viewer program's search result for the process log.
void goruntuleyici_aramasini_kaydet();

// Sends the printing PDF to `yazici` (trimmed; "" = the default printer) without a window.
IslemSonucu sessiz_yazdir(const QString& pdf, const QString& yazici);

// Copies `kaynak` over `hedef` (beside it first, then renamed), with the source's time stamps.
IslemSonucu kopyala(const QString& kaynak, const QString& hedef);

} // namespace onizleme
