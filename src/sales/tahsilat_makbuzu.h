#pragma once
// The collection receipt "Tahsilat Makbuzu": the collection movement it is drawn from, the company
// details with their lookup chain over the settings, the amount in words and the A5 PDF.
#include "common/sonuc.h"
#include <QString>
#include <optional>

namespace satis {

// sayi_yazi_ile: lira and kuruş in words by the slip's grouping, in the receipt's form: "SıfırTL"
// for 0, otherwise enclosed in "#" ("#İkiYüzElli TL YetmişBeş Kuruş#"; a negative amount "Eksi"
// first). Amounts beyond the words (one trillion or more, not a number) give "".
QString sayi_yazi_ile(double tutar);

struct FirmaBilgisi
{
    QString unvan, adres, telefon, vergi_dairesi, vergi_no;
};
// Title, address, telephone, tax office and tax number: the settings with their defaults first,
// then the settings as the store of `veri_klasoru` keeps them (without the defaults).
FirmaBilgisi firma_bilgileri(const QString& veri_klasoru);

struct TahsilatHareketi
{
    bool bulundu = false;
    QString tarih, alacak = QStringLiteral("0,00 TL"), odeme_sekli = QStringLiteral("Nakit"), aciklama, grup, unvan;
};
// The first TAHSİLAT movement with exactly this number (none: the defaults). An error when the
// store's movements cannot be read.
Sonuclu<TahsilatHareketi> tahsilat_hareketi_bul(const QString& veri_klasoru, const QString& makbuz_no);
// The `alacak` text as an amount ("1.250,50 TL" -> 1250.5); 0 when unreadable.
double makbuz_tutari(const QString& alacak);

struct MakbuzGirdisi
{
    QString makbuz_no, cari_kodu, grup, unvan;
    double tutar = 0;
    QString odeme_sekli, aciklama, bakiye;
    std::optional<QString> tarih, saat, firma_unvan, firma_adres, telefon, vergi_dairesi, vergi_no;
    // The collection movement when the caller has found it already (the file is then not read again).
    std::optional<TahsilatHareketi> hareket;
};

// pdfler/tahsilat_makbuzu_<number>.pdf in the data folder; "/", "\" and the other characters a file
// name cannot hold become "_".
QString makbuz_yolu(const QString& veri_klasoru, const QString& makbuz_no);
// Proposed name of "PDF Kaydet" (the number as typed, cleaned the same way).
QString makbuz_dosya_adi(const QString& makbuz_no);

// tahsilat_makbuzu_olustur: draws the A5 receipt; the path, or the error saying why.
Sonuclu<QString> tahsilat_makbuzu_olustur(const QString& veri_klasoru, const MakbuzGirdisi& g);

} // namespace satis
