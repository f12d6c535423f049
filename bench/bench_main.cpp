/*
 * Prepares the data sets for the benchmarks, times plain file reads and runs the registered
 * benchmarks. klasor generates a set on first use and then reuses it; kopya duplicates it afresh
 * on each call, so saves leave the shared set unchanged.
 */
#include "bench_data.h"
#include "common/sayi_yereli.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace bench_data {

QString klasor(const QString& boyut)
{
    const QString k = QStringLiteral(MIZANOR_BENCH_DIR "/") + boyut;
    // Only the movement file decides: a folder that has it is reused as it is, even if other files
    // are absent.
    if (!QFile::exists(k + "/cari_hareketler.json")) {
        QDir().mkpath(k);
        if (QProcess::execute(QStringLiteral(MIZANOR_DEMO_DATA), {"--size", boyut, "--out", k, "--stok", "5000"}) != 0)
            std::fprintf(stderr, "demo data generation failed\n");
    }
    return k;
}

QByteArray baytlar(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString kopya(const QString& boyut)
{
    const QString kaynak = klasor(boyut);
    const QString hedef = QStringLiteral(MIZANOR_BENCH_DIR "/") + boyut + "-kopya";
    // QFile::copy doesn't overwrite, so without this the files changed by an earlier run would
    // stay.
    QDir(hedef).removeRecursively();
    QDir().mkpath(hedef);
    for (const QString& ad : QDir(kaynak).entryList(QDir::Files))
        QFile::copy(kaynak + "/" + ad, hedef + "/" + ad);
    return hedef;
}

} // namespace bench_data

static void BM_dosya_oku(benchmark::State& st, const char* boyut, const char* ad)
{
    const QString yol = bench_data::klasor(QLatin1String(boyut)) + "/" + QLatin1String(ad);
    for (auto _ : st)
        benchmark::DoNotOptimize(bench_data::baytlar(yol));
}
BENCHMARK_CAPTURE(BM_dosya_oku, M_hareketler, "M", "cari_hareketler.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_dosya_oku, L_hareketler, "L", "cari_hareketler.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_dosya_oku, L_satislar, "L", "satis_kayitlari.json")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Must follow QCoreApplication, whose constructor on Unix sets the C library's locale from the
    // environment.
    sayi_yereli::c_yerelini_kur();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
