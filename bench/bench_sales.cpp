// Saving a sale on the M and L data sets: the movement file (replace-by-pair, SATIŞ and TAHSİLAT
// appended, collection number), the sales file (replace in place, sort by date) and the marker,
// each under its lock, atomic and durable. The counter "oran" is the save's time divided by the
// time of reading both files' bytes (BM_satis_iki_dosya_oku); the goal is at most 25.
#include "bench_data.h"
#include "bench_satis_ornegi.h"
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
        const Json kayit = bench_data::ornek_satis(n++, QStringLiteral("100"));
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
        benchmark::DoNotOptimize(satis::belge_no_uret(k).deger);
}
BENCHMARK_CAPTURE(BM_belge_no_uret, L, "L")->Unit(benchmark::kMillisecond);
