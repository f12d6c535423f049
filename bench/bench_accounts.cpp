// Account store on the M and L data sets: the code suggestion over the three files and posting one
// collection (locked, atomic, durable). Compare with BM_dosya_oku of the same files.
#include "accounts/cari_deposu.h"
#include "bench_data.h"
#include <benchmark/benchmark.h>

static void BM_generate_cari_kodu(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::klasor(QLatin1String(boyut));
    for (auto _ : st)
        benchmark::DoNotOptimize(cari::generate_cari_kodu(k));
}
BENCHMARK_CAPTURE(BM_generate_cari_kodu, M, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_generate_cari_kodu, L, "L")->Unit(benchmark::kMillisecond);

// The floor of the code suggestion: the bytes of the three files it reads.
static void BM_uc_dosya_oku(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::klasor(QLatin1String(boyut));
    for (auto _ : st) {
        benchmark::DoNotOptimize(bench_data::baytlar(k + "/cari_hesaplar.json"));
        benchmark::DoNotOptimize(bench_data::baytlar(k + "/cari_hareketler.json"));
        benchmark::DoNotOptimize(bench_data::baytlar(k + "/satis_kayitlari.json"));
    }
}
BENCHMARK_CAPTURE(BM_uc_dosya_oku, M, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_uc_dosya_oku, L, "L")->Unit(benchmark::kMillisecond);

static void BM_tahsilat_kaydet(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::kopya(QLatin1String(boyut));
    int n = 0;
    for (auto _ : st) {
        Json kayit = Json::object();
        kayit["cari_kodu"] = "CARI00001";
        kayit["unvan"] = "Bench Tahsilat";
        kayit["grup"] = "Cari Hesap";
        kayit["tarih"] = "18.12.2026 10:00:00";
        kayit["islem_tipi"] = "TAHSİLAT";
        kayit["odeme_sekli"] = "Nakit";
        kayit["belge_no"] = "T-B" + std::to_string(n++ % 4);
        kayit["aciklama"] = "Tahsilat";
        kayit["borc"] = "0,00 TL";
        kayit["alacak"] = "100,00 TL";
        kayit["hesap_bakiye"] = 0.0;
        auto s = cari::hareket_yaz(k, kayit, cari::Konum::Basa, cari::Karsilastirma::Aynen);
        if (!s.ok())
            st.SkipWithError("yazılamadı");
    }
}
BENCHMARK_CAPTURE(BM_tahsilat_kaydet, M, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_tahsilat_kaydet, L, "L")->Unit(benchmark::kMillisecond);

#include "accounts/hareket_paneli.h"
#include <QFile>
#include <cstdio>

// The movement panel of one busy account: read, filter, sort newest first, rows.
static void BM_hareketleri_yukle(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::klasor(QLatin1String(boyut));
    for (auto _ : st)
        benchmark::DoNotOptimize(cari::hareketleri_yukle(k, QStringLiteral("CARI00001")));
}
BENCHMARK_CAPTURE(BM_hareketleri_yukle, M, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_hareketleri_yukle, L, "L")->Unit(benchmark::kMillisecond);

static long rss_kb(const char* alan)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& satir : f.readAll().split('\n'))
        if (satir.startsWith(alan))
            return satir.mid(int(qstrlen(alan))).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Peak memory of a view as a multiple of the file size (reported as a counter; run it alone with
// --benchmark_filter=BM_gorunum_bellek so that the process peak belongs to it).
static void BM_gorunum_bellek(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::klasor(QLatin1String(boyut));
    const double boy = double(QFile(k + "/cari_hareketler.json").size());
    const long once = rss_kb("VmRSS:");
    for (auto _ : st)
        benchmark::DoNotOptimize(cari::hareketleri_yukle(k, QStringLiteral("CARI00001")));
    const long tepe = rss_kb("VmHWM:");
    st.counters["tepe_bellek_kat"] = double(tepe - once) * 1024.0 / boy;
}
BENCHMARK_CAPTURE(BM_gorunum_bellek, L, "L")->Unit(benchmark::kMillisecond)->Iterations(1);
