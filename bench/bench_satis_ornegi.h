#pragma once
// The sale the save benchmarks store: three lines for account CARI00007, one of four document
// numbers (so later saves replace earlier ones), paid amount `odenen`.
#include "sales/satis_hesap.h"
#include "sales/satis_kayitlari.h"
#include <vector>

namespace bench_data {

inline Json ornek_satis(int n, const QString& odenen)
{
    satis::Baslik b;
    b.cari_kodu = QStringLiteral("CARI00007");
    b.unvan = QStringLiteral("Bench Müşteri");
    b.musteri_grubu = QStringLiteral("Cari Hesap");
    b.tarih = QStringLiteral("18.12.2026");
    b.saat = QStringLiteral("10:00:00");
    b.belge_no = QStringLiteral("SN9%1").arg(n % 4, 5, 10, QLatin1Char('0'));
    b.aciklama = QStringLiteral("Broşür baskısı");
    b.odeme_sekli = QStringLiteral("Nakit");
    b.odenen = odenen;
    std::vector<satis::Satir> satirlar;
    for (int i = 0; i < 3; ++i) {
        satis::Girdi g;
        g.stok_kodu = QStringLiteral("STK%1").arg(i);
        g.stok_adi = QStringLiteral("Kartvizit 1000 Adet");
        g.fiyat = QStringLiteral("125,50");
        g.miktar = QString::number(i + 1);
        g.kdv = QStringLiteral("20");
        satirlar.push_back(satis::satir_olustur(g));
    }
    return satis::satis_kaydi_olustur(b, satirlar, QDateTime());
}

} // namespace bench_data
