// What a save from the collections and sales windows costs on the L data set, side by side with the
// locked atomic change alone, in one run: each iteration times both on the same copy of the files.
// Counters: "degisiklik_ms" (the change alone), "pencere_ms" (the window's save with its checks,
// balances and numbers) and "oran" (pencere / degisiklik; the goal is at most 1.5); the collection's
// save also gives "okuma_kati" (pencere against the plain read of the movement file, fsync included).
#include "accounts/cari_deposu.h"
#include "accounts/tahsilat.h"
#include "bench_data.h"
#include "bench_satis_ornegi.h"
#include "common/json_file.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Saat = std::chrono::steady_clock;

double sure_ms(Saat::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Saat::now() - t0).count();
}

// The fastest of five plain reads of a file, in milliseconds.
double okuma_ms(const QString& yol)
{
    double en_az = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Saat::now();
        benchmark::DoNotOptimize(bench_data::baytlar(yol));
        en_az = std::min(en_az, sure_ms(t0));
    }
    return en_az;
}

cari::TahsilatGirdisi ornek_tahsilat(int n)
{
    cari::TahsilatGirdisi g;
    g.cari_kodu = QStringLiteral("CARI00001");
    g.grup = QStringLiteral("Cari Hesap");
    g.unvan = QStringLiteral("Bench Tahsilat");
    g.odeme_sekli = QStringLiteral("Nakit");
    g.belge_no = QStringLiteral("T-B%1").arg(n % 4);
    g.aciklama = QStringLiteral("Tahsilat");
    g.tutar = 100;
    g.zaman = QDateTime(QDate(2026, 12, 18), QTime(10, 0, 0));
    return g;
}

Json ornek_satis_kaydi(int n)
{
    return bench_data::ornek_satis(n, QString::number(100 + n)); // a new payment every time
}

} // namespace

// Collections window, "✔ Kaydet": the amount check and the save with its number check and both
// balances, against posting the same record with hareket_yaz alone; "ayri_okumalar_ms" is the same
// work done with a read of its own for each step (balance, number check, balance and change, reload).
static void BM_tahsilat_penceresi_kaydi(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::kopya(QLatin1String(boyut));
    int n = 0;
    double degisiklik = 0, pencere = 0, ayri = 0;
    for (auto _ : st) {
        cari::TahsilatGirdisi g = ornek_tahsilat(n++);
        {
            const auto t = Saat::now();
            benchmark::DoNotOptimize(cari::hesap_bakiyesi_hesapla(k, g.cari_kodu));
            benchmark::DoNotOptimize(cari::tahsilat_no_kullanilmis(k, g.cari_kodu, g.belge_no));
            cari::TahsilatGirdisi kopya = g;
#ifdef MIZANOR_BENCH_ONCEKI
            if (!cari::tahsilat_kaydet(k, kopya).ok)
#else
            if (!cari::tahsilat_kaydet(k, kopya).ok())
#endif
                st.SkipWithError("yazılamadı");
            benchmark::DoNotOptimize(cari::hesap_bakiyesi_hesapla(k, g.cari_kodu));
            ayri += sure_ms(t);
        }
        auto t0 = Saat::now();
        if (!cari::hareket_yaz(k, cari::tahsilat_kaydi(g), cari::Konum::Basa, cari::Karsilastirma::Aynen).ok())
            st.SkipWithError("yazılamadı");
        degisiklik += sure_ms(t0);
        t0 = Saat::now();
        const cari::TutarDenetimi d = cari::tahsilat_tutari_denetle(QStringLiteral("100,00"));
        g.tutar = d.tutar.value_or(0);
        const cari::TahsilatKaydi r = cari::tahsilat_kaydet(k, g, false, false);
        benchmark::DoNotOptimize(cari::bakiye_metni(r.bakiye_sonra));
        pencere += sure_ms(t0);
#ifdef MIZANOR_BENCH_ONCEKI
        if (!r.sonuc.ok)
#else
        if (!r.sonuc.ok())
#endif
            st.SkipWithError("kaydedilemedi");
    }
    st.counters["degisiklik_ms"] = degisiklik / n;
    st.counters["pencere_ms"] = pencere / n;
    st.counters["ayri_okumalar_ms"] = ayri / n;
    st.counters["oran"] = pencere / degisiklik;
    // The save against the read floor: the fastest plain read of the movement file it writes.
    const double taban = okuma_ms(k + QStringLiteral("/cari_hareketler.json"));
    st.counters["okuma_ms"] = taban;
    st.counters["okuma_kati"] = pencere / n / taban;
}
BENCHMARK_CAPTURE(BM_tahsilat_penceresi_kaydi, L, "L")->Unit(benchmark::kMillisecond)->Iterations(8);

// Sales window, "İŞLEMİ KAYDET": the number check and the save (movements, sale record, marker),
// against the save alone.
static void BM_satis_penceresi_kaydi(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::kopya(QLatin1String(boyut));
    int n = 0;
    double degisiklik = 0, pencere = 0;
    for (auto _ : st) {
        auto t0 = Saat::now();
        if (!satis::kaydi_yaz_cariye_ve_dosyaya(k, ornek_satis_kaydi(n++)).sonuc.ok())
            st.SkipWithError("yazılamadı");
        degisiklik += sure_ms(t0);
        const Json kayit = ornek_satis_kaydi(n++);
        t0 = Saat::now();
        benchmark::DoNotOptimize(satis::satis_no_kullanimi(
            k, QStringLiteral("CARI00007"), QString::fromStdString(kayit["belge_no"].get<std::string>())));
        if (!satis::kaydi_yaz_cariye_ve_dosyaya(k, kayit).sonuc.ok())
            st.SkipWithError("kaydedilemedi");
        pencere += sure_ms(t0);
    }
    st.counters["degisiklik_ms"] = degisiklik / (n / 2);
    st.counters["pencere_ms"] = pencere / (n / 2);
    st.counters["oran"] = pencere / degisiklik;
}
BENCHMARK_CAPTURE(BM_satis_penceresi_kaydi, L, "L")->Unit(benchmark::kMillisecond)->Iterations(6);

// Opening the collections window for a new collection: the account's balance and a new number,
// as the window did it before (a read of the movements for each) and as it does it now (one read
// for both); "okuma_ms" is reading the movement file's bytes alone, the floor.
static void BM_tahsilat_penceresi_acilisi(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::kopya(QLatin1String(boyut));
    const QString kod = QStringLiteral("CARI00001");
    const QString hareketler = cari::dosya_yolu(k, cari::dosya::hareketler);
    double iki = 0, tek = 0, okuma = 0;
    int n = 0;
    for (auto _ : st) {
        auto t = Saat::now();
        benchmark::DoNotOptimize(json_file::oku_bayt(hareketler).size());
        okuma += sure_ms(t);
        t = Saat::now();
        benchmark::DoNotOptimize(cari::hesap_bakiyesi_hesapla(k, kod));
        benchmark::DoNotOptimize(cari::yeni_tahsilat_no(k));
        iki += sure_ms(t);
#ifndef MIZANOR_BENCH_ONCEKI
        t = Saat::now();
        benchmark::DoNotOptimize(cari::tahsilat_acilisi(k, kod));
        tek += sure_ms(t);
#endif
        ++n;
    }
    st.counters["okuma_ms"] = okuma / n;
    st.counters["iki_okuma_ms"] = iki / n;
    st.counters["tek_okuma_ms"] = tek / n;
}
BENCHMARK_CAPTURE(BM_tahsilat_penceresi_acilisi, L, "L")->Unit(benchmark::kMillisecond)->Iterations(10);
