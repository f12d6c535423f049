#pragma once
// Debtor and creditor report: one balance row per account code of the movement file (title of its
// first movement, debit and credit over all its movements, net rounded to two decimals), the
// accounts on one side of zero, narrowed by the search text and sorted by amount, largest first,
// ties in file order.
#include "reports/rapor_ortak.h"
#include <QDateTime>
#include <QString>
#include <string>
#include <vector>

namespace rapor {

enum class BorcAlacakModu { Borclu, Alacakli };

struct BakiyeSatiri
{
    QString kod;
    QString unvan;
    double borc = 0;
    double alacak = 0;
    double net = 0;
};

struct BorcAlacakSatiri
{
    QString kod;
    QString unvan;
    double tutar = 0;
};

struct BorcAlacakRaporu
{
    std::vector<BorcAlacakSatiri> satirlar;
    double toplam = 0;
    QString toplam_metni; // the bottom bar: "Borç Tutarları Toplamı: 600,00 TL"
    Tablo tablo() const;  // code, title, amount text
};

// The movement fields the balances are made of, in the order bakiye_satirlari reads them.
const std::vector<std::string>& bakiye_alanlari();
// Codes in the order of their first movement; `hareketler` read with bakiye_alanlari().
std::vector<BakiyeSatiri> bakiye_satirlari(const depo::AlanListesi& hareketler);
BorcAlacakRaporu borc_alacak_hesapla(const std::vector<BakiyeSatiri>& bakiyeler, BorcAlacakModu mod,
                                     const QString& arama);
// From the movements of the store of `klasor` (none, or a damaged list: no rows).
BorcAlacakRaporu borc_alacak_raporu(const QString& klasor, BorcAlacakModu mod, const QString& arama);

// Texts that differ between the two modes.
QString rapor_adi(BorcAlacakModu mod);      // "BORÇLU CARİLER RAPORU"
QString tutar_basligi(BorcAlacakModu mod);  // "Borç"
QString toplam_etiketi(BorcAlacakModu mod); // "Borç Tutarları Toplamı: "
QString dosya_kok_adi(BorcAlacakModu mod);  // "borclu_cariler"

// PDF of the rows as shown (code, title, amount text) and the bottom bar's text.
IslemSonucu borc_alacak_pdf(const QString& hedef, BorcAlacakModu mod, const Tablo& tablo, const QString& toplam_metni,
                            const QString& firma, const QDateTime& an);
// Workbook: sheet "Rapor", bold centred heads, the rows, the total row, widths 14, 54, 16.
IslemSonucu borc_alacak_xlsx(const QString& hedef, BorcAlacakModu mod, const Tablo& tablo, const QString& toplam_metni);

} // namespace rapor
