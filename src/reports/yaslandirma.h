#pragma once
// "Yaşlandırma Raporu": for every account, its open items as of the report day in the buckets
// Vadesi Gelmemiş, 0-30, 31-60, 61-90, 90+ (days late counted from the due date or from the
// document date), the items whose date does not read under "Tarihi Okunamayan", the advance and
// Toplam (buckets less the advance), which equals the account's balance as of the day.
#include "accounts/vade_verisi.h"
#include "reports/rapor_ortak.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

namespace rapor {

struct YaslandirmaKriteri
{
    QDate gun;                          // "Rapor Tarihi:"
    vade::Esas esas = vade::Esas::Vade; // "Esas Alınan Tarih:"
    QString grup;                       // "Müşteri Grubu:"; empty or "Tümü": all
    QString arama;                      // "Cari Seç:"; as the other reports narrow
};

struct YaslandirmaSatiri
{
    QString kod, unvan, grup;
    vade::Yaslandirma y;
};

struct YaslandirmaRaporu
{
    std::vector<YaslandirmaSatiri> satirlar; // accounts with anything open or an advance, by code order
    vade::Yaslandirma toplam;                // the sums of the rows
    bool okunamayan_var = false;             // some row has an item whose date does not read
    // Column heads: Cari Kodu, Ünvanı, the five buckets, [Tarihi Okunamayan], Avans, Toplam.
    QStringList basliklar() const;
    Tablo tablo() const; // the rows and, last, the totals row ("", "TOPLAM", ...)
};

// "Esas Alınan Tarih:" choices and their meaning.
QString esas_metni(vade::Esas esas); // "Vade Tarihi" / "Belge Tarihi"

YaslandirmaRaporu yaslandirma_hesapla(const std::vector<vade::HesapHareketleri>& hesaplar,
                                      const YaslandirmaKriteri& kriter);
// Reads the data folder (through vade_verisi) and computes.
YaslandirmaRaporu yaslandirma_raporu(const QString& klasor, const YaslandirmaKriteri& kriter);

// The criteria line of the documents: "Rapor Tarihi: 30.06.2026   Esas: Vade Tarihi".
QString kriter_satiri(const YaslandirmaKriteri& kriter);

// PDF in the reports' page head on A4, "Sayfa N / M" at every foot, a row whose Toplam does not
// equal the balance in red.
IslemSonucu yaslandirma_pdf(const QString& hedef, const YaslandirmaRaporu& r, const YaslandirmaKriteri& kriter,
                            const QString& firma, const QDateTime& an);
// Workbook "Yaşlandırma": heads, one row per account with numeric amounts ("#,##0.00"), the totals row.
IslemSonucu yaslandirma_xlsx(const QString& hedef, const YaslandirmaRaporu& r, const YaslandirmaKriteri& kriter);

} // namespace rapor
