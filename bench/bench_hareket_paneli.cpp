// One reload of the movements panel (read, scan, filter one account, sort, rows) on the M and L
// data sets. Compare with the read floor of the movement file.
#include "accounts/hareket_paneli.h"
#include "bench_data.h"
#include <benchmark/benchmark.h>

static void BM_hareketleri_yukle(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::klasor(QLatin1String(boyut));
    size_t satir = 0;
    for (auto _ : st) {
        const cari::HareketGorunumu g = cari::hareketleri_yukle(k, QStringLiteral("CARI00001"));
        satir = g.satirlar.size();
        benchmark::DoNotOptimize(g.bakiye);
    }
    st.counters["satir"] = double(satir);
}
BENCHMARK_CAPTURE(BM_hareketleri_yukle, M, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_hareketleri_yukle, L, "L")->Unit(benchmark::kMillisecond);
