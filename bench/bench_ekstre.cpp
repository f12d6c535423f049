// Statement: "🔎 Raporla" for the account with the most movements of the L data set (all dates),
// read, scan, completion from the sales file, rows and summary, against the floor of reading the
// two files' bytes (counter "oran"; the goal is at most 3). And the PDF of 1,000 rows: time per page.
#include "bench_data.h"
#include "common/json_file.h"
#include "statement/ekstre.h"
#include "statement/ekstre_pdf.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Saat = std::chrono::steady_clock;

// Counts the movements by account code in one pass, then keeps the code with the highest count.
// The comparison is strict, so on equal counts the first one met in hash order stays: A 3, B 5, C
// 5 in that order gives B. Qt may vary that order between runs, so a tie can pick another account.
QString en_cok_hareketli(const QString& k)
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

} // namespace

static void BM_ekstre_raporla(benchmark::State& st, const char* boyut)
{
    const QString k = bench_data::klasor(QLatin1String(boyut));
    // Chosen before the loop, so the extra pass over the movement file stays out of both timings.
    const ekstre::Hesap hesap{en_cok_hareketli(k), QStringLiteral("Bench"), QStringLiteral("Cari Hesap")};
    ekstre::Kriterler kr;
    kr.tarih_acik = false;
    double rapor_sn = 0, taban_sn = 0;
    size_t satir = 0;
    for (auto _ : st) {
        // Floor and report are timed in turn within one iteration, so both see a similar machine
        // load. The floor reads first and bears the cost of files not yet in the system's cache.
        const auto t0 = Saat::now();
        benchmark::DoNotOptimize(bench_data::baytlar(k + "/cari_hareketler.json"));
        benchmark::DoNotOptimize(bench_data::baytlar(k + "/satis_kayitlari.json"));
        const auto t1 = Saat::now();
        const ekstre::Rapor r = ekstre::raporla(k, hesap, kr);
        const auto t2 = Saat::now();
        satir = r.satirlar.size();
        taban_sn += std::chrono::duration<double>(t1 - t0).count();
        const double s = std::chrono::duration<double>(t2 - t1).count();
        rapor_sn += s;
        // Only the report's own time counts as the iteration; the registrations below need
        // UseManualTime for this, or the floor reads would be included.
        st.SetIterationTime(s);
    }
    st.counters["satir"] = double(satir);
    st.counters["taban_ms"] = 1000 * taban_sn / double(st.iterations());
    st.counters["oran"] = rapor_sn / taban_sn;
}
BENCHMARK_CAPTURE(BM_ekstre_raporla, M, "M")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ekstre_raporla, L, "L")->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_ekstre_pdf_1000_satir(benchmark::State& st)
{
    std::vector<ekstre::Satir> satirlar;
    // Three movements give four rows, because a sale (i divisible by 3) also adds a stock row. So
    // 250 such groups fill exactly 1000 rows. Another pattern could overshoot by one, as the size
    // is tested once per movement, not per row.
    for (int i = 0; satirlar.size() < 1000; ++i) {
        ekstre::Satir s;
        s.tur = i % 3 ? ekstre::SatirTuru::Tahsilat : ekstre::SatirTuru::Satis;
        s.hucre[ekstre::Tarih] = QStringLiteral("07.12.2026");
        s.hucre[ekstre::Saat] = QStringLiteral("14:05");
        s.hucre[ekstre::BelgeNo] = QStringLiteral("SN%1").arg(i, 6, 10, QLatin1Char('0'));
        s.hucre[ekstre::IslemTipi] =
            s.tur == ekstre::SatirTuru::Satis ? QStringLiteral("SATIŞ") : QStringLiteral("TAHSİLAT");
        s.hucre[ekstre::OdemeSekli] = QStringLiteral("Nakit");
        s.hucre[s.tur == ekstre::SatirTuru::Satis ? ekstre::Borc : ekstre::Alacak] = QStringLiteral("1.234,50 TL");
        s.hucre[ekstre::Aciklama] =
            i % 7 ? QStringLiteral("Ödeme") : QStringLiteral("Kuşe afiş baskısı ve kesim işçiliği");
        satirlar.push_back(s);
        if (s.tur == ekstre::SatirTuru::Satis) {
            ekstre::Satir st2;
            st2.tur = ekstre::SatirTuru::StokSatiri;
            // A stock row has no columns of its own: it puts its texts into the movement's cells,
            // so the enum names don't describe the content here.
            st2.hucre[ekstre::Saat] = QStringLiteral("ST001");
            st2.hucre[ekstre::BelgeNo] = QStringLiteral("Kuşe Afiş 50x70");
            st2.hucre[ekstre::IslemTipi] = QStringLiteral("50 x 70");
            st2.hucre[ekstre::OdemeSekli] = QStringLiteral("2");
            st2.hucre[ekstre::Alacak] = QStringLiteral("514,38 TL");
            satirlar.push_back(st2);
        }
    }
    const ekstre::Baslik b =
        ekstre::baslik_olustur({QStringLiteral("CARI00001"), QStringLiteral("Bench"), QStringLiteral("Cari Hesap")},
                               QDate(2026, 1, 1), QDate(2026, 12, 31), QDateTime::currentDateTime());
    const QString yol = QStringLiteral(MIZANOR_BENCH_DIR "/ekstre_1000.pdf");
    QDir().mkpath(QStringLiteral(MIZANOR_BENCH_DIR));
    ekstre::Ozet o;
    double sn = 0;
    for (auto _ : st) {
        const auto t0 = Saat::now();
        benchmark::DoNotOptimize(ekstre::ekstre_pdf_olustur(yol, b, satirlar, o).ok());
        sn += std::chrono::duration<double>(Saat::now() - t0).count();
    }
    // Pages from the file's page objects ("/Type /Page", not "/Type /Pages").
    const QByteArray pdf = bench_data::baytlar(yol);
    // The longer name contains the shorter one, so the first count includes both: 41 hits less 1
    // page tree node leaves 40 pages.
    const int sayfa = pdf.count("/Type /Page") - pdf.count("/Type /Pages");
    st.counters["sayfa"] = sayfa;
    // An unreadable file comes back empty and gives no pages, hence the guard against dividing by
    // zero. With 2 s over 10 iterations and 40 pages the result is 5 ms.
    st.counters["sayfa_basina_ms"] = sayfa ? 1000 * sn / double(st.iterations()) / sayfa : 0;
}
BENCHMARK(BM_ekstre_pdf_1000_satir)->Unit(benchmark::kMillisecond);
