// One reload of the movements panel (read, scan, filter one account, sort, rows) on the M and L
// data sets (a first account, and the busiest one of L), against the floor of reading the movement
// file's bytes (counter "oran"; the goal is at most 2).
#include "accounts/hareket_paneli.h"
#include "bench_data.h"
#include "common/json_file.h"
#include <QHash>
#include <benchmark/benchmark.h>
#include <chrono>

// The account with the most movements of the data set.
static QString en_yogun_hesap(const QString& k)
{
    const auto liste = json_file::BuyukListe::oku(k + "/cari_hareketler.json");
    QHash<QString, int> say;
    for (size_t i = 0; i < liste.boyut(); ++i)
        ++say[QString::fromStdString(liste.eleman(i).metin("cari_kodu"))];
    QString en;
    for (auto it = say.begin(); it != say.end(); ++it)
        if (en.isEmpty() || it.value() > say.value(en))
            en = it.key();
    return en;
}

static void BM_hareketleri_yukle(benchmark::State& st, const char* boyut, bool en_yogun)
{
    using Saat = std::chrono::steady_clock;
    const QString k = bench_data::klasor(QLatin1String(boyut));
    const QString hesap = en_yogun ? en_yogun_hesap(k) : QStringLiteral("CARI00001");
    size_t satir = 0;
    double yukleme_sn = 0, taban_sn = 0;
    for (auto _ : st) {
        const auto t0 = Saat::now();
        benchmark::DoNotOptimize(bench_data::baytlar(k + "/cari_hareketler.json"));
        const auto t1 = Saat::now();
        const cari::HareketGorunumu g = cari::hareketleri_yukle(k, hesap);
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
BENCHMARK_CAPTURE(BM_hareketleri_yukle, M, "M", false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_hareketleri_yukle, L, "L", false)->UseManualTime()->Unit(benchmark::kMillisecond);
// The account with the most movements (the panel's worst case).
BENCHMARK_CAPTURE(BM_hareketleri_yukle, L_en_yogun, "L", true)->UseManualTime()->Unit(benchmark::kMillisecond);
