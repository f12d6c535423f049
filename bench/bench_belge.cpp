// Printed documents on the L data set: a sales slip of 20 lines (the sale read from the sales file,
// the account's balance over all its movements, the PDF drawn and written) and a collection
// receipt (the movement found, the accounts file, the PDF). The counter "oran" is the document's
// time divided by the time of reading the movement file's bytes; the goal is at most 2.
#include "bench_data.h"
#include "sales/satis_fisi.h"
#include "sales/satis_hesap.h"
#include "sales/satis_kayitlari.h"
#include "sales/tahsilat_makbuzu.h"
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Saat = std::chrono::steady_clock;

double hareket_oku_sn(const QString& k)
{
    double en_az = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Saat::now();
        benchmark::DoNotOptimize(bench_data::baytlar(k + "/cari_hareketler.json"));
        en_az = std::min(en_az, std::chrono::duration<double>(Saat::now() - t0).count());
    }
    return en_az;
}

// The L data set with one more sale of 20 lines, paid in part (so it has a collection too).
const QString& veri()
{
    static const QString k = [] {
        const QString kopya = bench_data::kopya(QStringLiteral("L"));
        satis::Baslik b;
        b.cari_kodu = QStringLiteral("CARI00007");
        b.unvan = QStringLiteral("Bench Müşteri Şükrü Öğüt");
        b.musteri_grubu = QStringLiteral("Cari Hesap");
        b.tarih = QStringLiteral("18.12.2026");
        b.saat = QStringLiteral("10:00:00");
        b.belge_no = QStringLiteral("SN900020");
        b.aciklama = QStringLiteral("Broşür ve kartvizit baskısı");
        b.odeme_sekli = QStringLiteral("Nakit");
        b.odenen = QStringLiteral("1000");
        std::vector<satis::Satir> satirlar;
        for (int i = 0; i < 20; ++i) {
            satis::Girdi g;
            g.stok_kodu = QStringLiteral("STK%1").arg(i);
            g.stok_adi = QStringLiteral("Kartvizit 1000 Adet, çift yön, selofanlı %1").arg(i);
            g.fiyat = QStringLiteral("125,50");
            g.miktar = QString::number(i + 1);
            g.en = QStringLiteral("9");
            g.boy = QStringLiteral("5");
            g.kdv = QStringLiteral("20");
            satirlar.push_back(satis::satir_olustur(g));
        }
        satis::kaydi_yaz_cariye_ve_dosyaya(kopya, satis::satis_kaydi_olustur(b, satirlar, QDateTime()));
        return kopya;
    }();
    return k;
}

} // namespace

static void BM_belge_hareket_baytlari(benchmark::State& st)
{
    const QString k = veri();
    for (auto _ : st)
        benchmark::DoNotOptimize(bench_data::baytlar(k + "/cari_hareketler.json"));
}
BENCHMARK(BM_belge_hareket_baytlari)->Unit(benchmark::kMillisecond);

static void BM_satis_fisi_20_satir(benchmark::State& st)
{
    const QString k = veri();
    const double taban = hareket_oku_sn(k);
    double toplam = 0;
    int n = 0;
    for (auto _ : st) {
        const auto t0 = Saat::now();
        const QString yol =
            satis::_pdf_print_path_resolver(k, QStringLiteral("SN900020"), QStringLiteral("satisfis")).deger;
        toplam += std::chrono::duration<double>(Saat::now() - t0).count();
        ++n;
        if (yol.isEmpty())
            st.SkipWithError("fiş yapılamadı");
    }
    if (n)
        st.counters["oran"] = (toplam / n) / taban;
}
BENCHMARK(BM_satis_fisi_20_satir)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_tahsilat_makbuzu(benchmark::State& st)
{
    const QString k = veri();
    const double taban = hareket_oku_sn(k);
    double toplam = 0;
    int n = 0;
    for (auto _ : st) {
        const auto t0 = Saat::now();
        // What the window and its "🖨 Yazdır" do: find the movement, then make the PDF.
        const satis::TahsilatHareketi h = satis::tahsilat_hareketi_bul(k, QStringLiteral("T-SN900020")).deger;
        satis::MakbuzGirdisi g;
        g.makbuz_no = QStringLiteral("T-SN900020");
        g.cari_kodu = QStringLiteral("CARI00007");
        g.tutar = satis::makbuz_tutari(h.alacak);
        g.odeme_sekli = h.odeme_sekli;
        g.aciklama = h.aciklama;
        g.grup = QStringLiteral("Cari Hesap");
        g.unvan = QStringLiteral("Bench Müşteri Şükrü Öğüt");
        g.bakiye = QStringLiteral("1.234,00 TL");
        g.hareket = h;
        const QString yol = satis::tahsilat_makbuzu_olustur(k, g).deger;
        toplam += std::chrono::duration<double>(Saat::now() - t0).count();
        ++n;
        if (yol.isEmpty() || !h.bulundu)
            st.SkipWithError("makbuz yapılamadı");
    }
    if (n)
        st.counters["oran"] = (toplam / n) / taban;
}
BENCHMARK(BM_tahsilat_makbuzu)->Unit(benchmark::kMillisecond)->Iterations(10);
