// Saving a sale on the M and L data sets: the movement file (replace-by-pair, SATIŞ and TAHSİLAT
// appended, collection number), the sales file (replace in place, sort by date) and the marker,
// each under its lock, atomic and durable. The counter "oran" is the save's time divided by the
// time of reading both files' bytes (BM_satis_iki_dosya_oku); the goal is at most 25.
#include "bench_data.h"
#include "sales/satis_hesap.h"
#include "sales/satis_kayitlari.h"
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Saat = std::chrono::steady_clock;

double iki_dosya_oku_sn(const QString& k)
{
    const auto t0 = Saat::now();
    benchmark::DoNotOptimize(bench_data::baytlar(k + "/cari_hareketler.json"));
    benchmark::DoNotOptimize(bench_data::baytlar(k + "/satis_kayitlari.json"));
    return std::chrono::duration<double>(Saat::now() - t0).count();
}

Json ornek_satis(int n)
{
    satis::Baslik b;
    b.cari_kodu = QStringLiteral("CARI00007");
    b.unvan = QStringLiteral("Bench Müşteri");
    b.musteri_grubu = QStringLiteral("Cari Hesap");
    b.tarih = QStringLiteral("18.12.2026");
    b.saat = QStringLiteral("10:00:00");
    b.belge_no = QStringLiteral("SN9%1").arg(n % 4, 5, 10, QLatin1Char('0')); // replaced again and again
    b.aciklama = QStringLiteral("Broşür baskısı");
    b.odeme_sekli = QStringLiteral("Nakit");
    b.odenen = QStringLiteral("100");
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

} // namespace

static void BM_satis_iki_dosya_oku(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::klasor(QLatin1String(boyut));
    for (auto _ : st)
        iki_dosya_oku_sn(k);
}
BENCHMARK_CAPTURE(BM_satis_iki_dosya_oku, M, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_satis_iki_dosya_oku, L, "L")->Unit(benchmark::kMillisecond);

static void BM_satis_kaydet(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::kopya(QLatin1String(boyut));
    double taban = 1e9;
    for (int i = 0; i < 5; ++i)
        taban = std::min(taban, iki_dosya_oku_sn(k));
    int n = 0;
    double toplam = 0.0;
    for (auto _ : st) {
        const Json kayit = ornek_satis(n++);
        const auto t0 = Saat::now();
        const satis::KayitSonucu s = satis::kaydi_yaz_cariye_ve_dosyaya(k, kayit);
        toplam += std::chrono::duration<double>(Saat::now() - t0).count();
        if (!s.sonuc.ok())
            st.SkipWithError("kaydedilemedi");
    }
    if (n > 0)
        st.counters["oran"] = (toplam / n) / taban;
}
BENCHMARK_CAPTURE(BM_satis_kaydet, M, "M")->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_satis_kaydet, L, "L")->Unit(benchmark::kMillisecond)->Iterations(6);

// "↻": scanning the sales file for used numbers and advancing the counter.
static void BM_belge_no_uret(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::kopya(QLatin1String(boyut));
    for (auto _ : st)
        benchmark::DoNotOptimize(satis::belge_no_uret(k));
}
BENCHMARK_CAPTURE(BM_belge_no_uret, L, "L")->Unit(benchmark::kMillisecond);
