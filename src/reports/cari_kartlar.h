#pragma once
// Account card list: one row per account of the store in stored order (title, contact, code,
// telephone, mobile), narrowed by a search text on code or title.
#include "reports/rapor_ortak.h"
#include <QDateTime>
#include <QString>

namespace rapor {

// Columns of a row.
enum KartSutunu { KartUnvan, KartYetkili, KartKod, KartTelefon, KartCep, KART_SUTUN_SAYISI };

// Every account of the store of `klasor` (none, or a damaged list: none).
Tablo cari_kartlari_oku(const QString& klasor);
// The rows whose code or title contains the search text (Turkish lower case); all for an empty
// text or "tümü".
Tablo cari_kartlari_listele(const Tablo& kartlar, const QString& arama);
QString kart_sayisi_metni(int adet); // "Listelenen Cari Kartı Sayısı: 12"

IslemSonucu cari_kartlar_pdf(const QString& hedef, const Tablo& tablo, const QString& firma, const QDateTime& an);
// Workbook: sheet "Cari Kartlar", bold centred heads, the rows, the merged count row, widths.
IslemSonucu cari_kartlar_xlsx(const QString& hedef, const Tablo& tablo);

} // namespace rapor
