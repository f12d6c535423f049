// The ageing report and the start-up reminder on the M and L data sets. "oran" is the time divided
// by the time of reading the bytes of the movement and sales files, both measured in the same run;
// the ageing report's goal is at most 3, the reminder's goal is below 100 ms ("ms").
#include "accounts/vade_verisi.h"
#include "bench_data.h"
#include "common/json_file.h"
#include "reports/vadesi_gecen.h"
#include "reports/yaslandirma.h"
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Saat = std::chrono::steady_clock;

double okuma_sn(const QString& k)
{
    double en_az = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Saat::now();
        benchmark::DoNotOptimize(bench_data::baytlar(k + "/cari_hareketler.json"));
        benchmark::DoNotOptimize(bench_data::baytlar(k + "/satis_kayitlari.json"));
        en_az = std::min(en_az, std::chrono::duration<double>(Saat::now() - t0).count());
    }
    return en_az;
}

template <class F> void olc(benchmark::State& st, const QString& k, F&& is)
{
    const double taban = okuma_sn(k);
    double toplam = 0;
    int n = 0;
    for (auto _ : st) {
        const auto t0 = Saat::now();
        is();
        toplam += std::chrono::duration<double>(Saat::now() - t0).count();
        ++n;
    }
    if (n > 0) {
        st.counters["oran"] = (toplam / n) / taban;
        st.counters["ms"] = toplam / n * 1000;
    }
    st.counters["taban_ms"] = taban * 1000;
}

} // namespace

static void BM_yaslandirma_raporu(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::klasor(QLatin1String(boyut));
    size_t satir = 0;
    olc(st, k, [&] {
        const rapor::YaslandirmaRaporu r =
            rapor::yaslandirma_raporu(k, {QDate(2026, 6, 30), vade::Esas::Vade, QString(), QString()});
        benchmark::DoNotOptimize(r.toplam.toplam);
        satir = r.satirlar.size();
    });
    st.counters["satir"] = double(satir);
}
BENCHMARK_CAPTURE(BM_yaslandirma_raporu, M, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_yaslandirma_raporu, L, "L")->Unit(benchmark::kMillisecond);

// What the start adds: the count of items due, computed off the main thread while the window shows.
static void BM_acilis_hatirlatmasi(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::klasor(QLatin1String(boyut));
    int adet = 0;
    olc(st, k, [&] {
        const rapor::VadesiGelenler v =
            rapor::vadesi_gelenler(vade::tum_hesap_hareketleri(k, false), QDate(2026, 6, 30));
        adet = v.adet;
    });
    st.counters["kalem"] = adet;
}
BENCHMARK_CAPTURE(BM_acilis_hatirlatmasi, M, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_acilis_hatirlatmasi, L, "L")->Unit(benchmark::kMillisecond);

static void BM_vadesi_gecenler(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::klasor(QLatin1String(boyut));
    size_t satir = 0;
    olc(st, k, [&] {
        rapor::GecikmeKriteri g;
        g.gun = QDate(2026, 6, 30);
        satir = rapor::geciken_kalemler(k, g).size();
    });
    st.counters["satir"] = double(satir);
}
BENCHMARK_CAPTURE(BM_vadesi_gecenler, L, "L")->Unit(benchmark::kMillisecond);

// The reading alone (scan of the movement file, the fields of every movement, grouping by account)
// and the scan alone, to see where the time of the two above goes.
static void BM_vade_hareketleri_okuma(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::klasor(QLatin1String(boyut));
    olc(st, k, [&] { benchmark::DoNotOptimize(vade::tum_hesap_hareketleri(k).size()); });
}
BENCHMARK_CAPTURE(BM_vade_hareketleri_okuma, L, "L")->Unit(benchmark::kMillisecond);

static void BM_hareket_dosyasi_tarama(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::klasor(QLatin1String(boyut));
    olc(st, k, [&] { benchmark::DoNotOptimize(json_file::BuyukListe::oku(k + "/cari_hareketler.json").boyut()); });
}
BENCHMARK_CAPTURE(BM_hareket_dosyasi_tarama, L, "L")->Unit(benchmark::kMillisecond);
