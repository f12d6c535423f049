// The three reports on the M and L data sets. The counter "oran" is a report's time divided by the
// time of reading the bytes of the files it uses (the movements; the cash report also the cash
// movements), both measured in the same run; the goal is at most 3.
// The card list reads the account file, so it also gets "oran_kendi", against that file's bytes.
#include "bench_data.h"
#include "reports/borc_alacak.h"
#include "reports/cari_kartlar.h"
#include "reports/kasa_raporu.h"
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Saat = std::chrono::steady_clock;

double okuma_sn(const QString& yol)
{
    double en_az = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Saat::now();
        benchmark::DoNotOptimize(bench_data::baytlar(yol));
        en_az = std::min(en_az, std::chrono::duration<double>(Saat::now() - t0).count());
    }
    return en_az;
}

// `kasa`: the report also reads the cash movements, whose read then counts in the floor too.
template <class F> void olc(benchmark::State& st, const QString& k, F&& is, bool kasa = false)
{
    const double taban = okuma_sn(k + "/cari_hareketler.json") + (kasa ? okuma_sn(k + "/kasa_hareketleri.json") : 0.0);
    double toplam = 0;
    int n = 0;
    for (auto _ : st) {
        const auto t0 = Saat::now();
        is();
        toplam += std::chrono::duration<double>(Saat::now() - t0).count();
        ++n;
    }
    if (n > 0)
        st.counters["oran"] = (toplam / n) / taban;
    st.counters["taban_ms"] = taban * 1000;
}

} // namespace

static void BM_borc_alacak_raporu(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::klasor(QLatin1String(boyut));
    size_t satir = 0;
    olc(st, k, [&] {
        const rapor::BorcAlacakRaporu r = rapor::borc_alacak_raporu(k, rapor::BorcAlacakModu::Borclu, QString());
        benchmark::DoNotOptimize(r.toplam);
        satir = r.satirlar.size();
    });
    st.counters["satir"] = double(satir);
}
BENCHMARK_CAPTURE(BM_borc_alacak_raporu, M, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_borc_alacak_raporu, L, "L")->Unit(benchmark::kMillisecond);

// Every cash movement of the file in range: the largest table the report can give.
static void BM_kasa_raporu_tum_yillar(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::klasor(QLatin1String(boyut));
    size_t satir = 0;
    olc(
        st, k,
        [&] {
            const rapor::KasaRaporu r =
                rapor::kasa_raporu(k, {QStringLiteral("01.01.2000"), QStringLiteral("31.12.2099"),
                                       QStringLiteral("Tümü"), QStringLiteral("Tümü")});
            benchmark::DoNotOptimize(r.kasa);
            satir = r.tablo.size();
        },
        true);
    st.counters["satir"] = double(satir);
}
BENCHMARK_CAPTURE(BM_kasa_raporu_tum_yillar, M, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_kasa_raporu_tum_yillar, L, "L")->Unit(benchmark::kMillisecond);

// One month with both filters: most movements are only carried over.
static void BM_kasa_raporu_bir_ay(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::klasor(QLatin1String(boyut));
    size_t satir = 0;
    olc(
        st, k,
        [&] {
            const rapor::KasaRaporu r =
                rapor::kasa_raporu(k, {QStringLiteral("01.03.2024"), QStringLiteral("31.03.2024"),
                                       QStringLiteral("Tahsilat"), QStringLiteral("Nakit")});
            benchmark::DoNotOptimize(r.kasa);
            satir = r.tablo.size();
        },
        true);
    st.counters["satir"] = double(satir);
}
BENCHMARK_CAPTURE(BM_kasa_raporu_bir_ay, M, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_kasa_raporu_bir_ay, L, "L")->Unit(benchmark::kMillisecond);

static void BM_cari_kartlar_listesi(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::klasor(QLatin1String(boyut));
    const double kendi = okuma_sn(k + "/cari_hesaplar.json");
    size_t satir = 0;
    double toplam = 0;
    int n = 0;
    olc(st, k, [&] {
        const auto t0 = Saat::now();
        const rapor::Tablo t = rapor::cari_kartlari_listele(rapor::cari_kartlari_oku(k), QString());
        toplam += std::chrono::duration<double>(Saat::now() - t0).count();
        ++n;
        satir = t.size();
    });
    if (n > 0)
        st.counters["oran_kendi"] = (toplam / n) / kendi;
    st.counters["satir"] = double(satir);
}
BENCHMARK_CAPTURE(BM_cari_kartlar_listesi, M, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cari_kartlar_listesi, L, "L")->Unit(benchmark::kMillisecond);
