// One reload of the movements panel (read, scan, filter one account, sort, rows) on the M and L
// data sets, against the floor of reading the movement file's bytes (counter "oran"; the goal is at
// most 2).
#include "accounts/hareket_paneli.h"
#include "bench_data.h"
#include <benchmark/benchmark.h>
#include <chrono>

static void BM_hareketleri_yukle(benchmark::State& st, const char* boyut)
{
    using Saat = std::chrono::steady_clock;
    const QString k = bench_data::klasor(QLatin1String(boyut));
    size_t satir = 0;
    double yukleme_sn = 0, taban_sn = 0;
    for (auto _ : st) {
        const auto t0 = Saat::now();
        benchmark::DoNotOptimize(bench_data::baytlar(k + "/cari_hareketler.json"));
        const auto t1 = Saat::now();
        const cari::HareketGorunumu g = cari::hareketleri_yukle(k, QStringLiteral("CARI00001"));
        const auto t2 = Saat::now();
        satir = g.satirlar.size();
        benchmark::DoNotOptimize(g.bakiye);
        taban_sn += std::chrono::duration<double>(t1 - t0).count();
        const double s = std::chrono::duration<double>(t2 - t1).count();
        yukleme_sn += s;
        st.SetIterationTime(s);
    }
    st.counters["satir"] = double(satir);
    st.counters["taban_ms"] = 1000 * taban_sn / double(st.iterations());
    st.counters["oran"] = yukleme_sn / taban_sn;
}
BENCHMARK_CAPTURE(BM_hareketleri_yukle, M, "M")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_hareketleri_yukle, L, "L")->UseManualTime()->Unit(benchmark::kMillisecond);
