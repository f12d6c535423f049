// Stock store with 5,000 cards of every kind: reading the bytes (the floor the others are compared
// with: BM_stok_bayt_oku), loading all records (opening a window), the kept copy (every selection)
// and "save all" through the locked, atomic change.
#include "bench_data.h"
#include "common/json_file.h"
#include "common/text.h"
#include "stock/fiyat_hesabi.h"
#include "stock/stok_anahtarlari.h"
#include "stock/stok_deposu.h"
#include <QDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int KART = 5000;

struct StokVerisi
{
    QString yol;
    std::vector<stok::Satir> satirlar;
};

const StokVerisi& veri()
{
    static const StokVerisi v = [] {
        StokVerisi s;
        const QString klasor = QStringLiteral(MIZANOR_BENCH_DIR "/stok");
        QDir().mkpath(klasor);
        s.yol = klasor + QStringLiteral("/stok_verileri.json");
        const QStringList adlar =
            QStringList{QStringLiteral("Kartvizit"), QStringLiteral("Broşür Tasarımı")} + stok::tur_adlari();
        Json eski = Json::array();
        for (int i = 0; i < KART; ++i) {
            const QString ad = adlar[i % adlar.size()];
            const QString kod = QStringLiteral("STK%1").arg(i, 5, 10, QLatin1Char('0'));
            stok::PanelDegerleri p;
            for (const QString& k : stok::panel_alanlari(ad))
                p.alan.insert(k, QString::number(1 + i % 97) + QStringLiteral(",50"));
            s.satirlar.push_back({kod, ad, QStringLiteral("Adet"), QStringLiteral("%1,25 TL").arg(10 + i % 1000),
                                  QStringLiteral("86%1").arg(i, 11, 10, QLatin1Char('0'))});
            Json r = Json::object();
            r[stok::anahtar::stok_kodu] = kod.toStdString();
            r[stok::anahtar::fiyat_detaylari] = stok::detaylari_topla(ad, p);
            r[stok::anahtar::ek_maddeler] =
                i % 3 ? Json::array() : Json::array({{{"ad", "Kutu"}, {"fiyat", "2,5"}, {"secili", true}}});
            eski.push_back(std::move(r));
        }
        json_file::yaz_json(s.yol, stok::kayitlari_olustur(s.satirlar, eski, {}));
        return s;
    }();
    return v;
}

void BM_stok_bayt_oku(benchmark::State& st)
{
    const StokVerisi& v = veri();
    for (auto _ : st)
        benchmark::DoNotOptimize(bench_data::baytlar(v.yol));
    st.counters["bayt"] = static_cast<double>(bench_data::baytlar(v.yol).size());
}
BENCHMARK(BM_stok_bayt_oku)->Unit(benchmark::kMillisecond);

void BM_stok_hepsini_yukle(benchmark::State& st)
{
    const StokVerisi& v = veri();
    for (auto _ : st)
        benchmark::DoNotOptimize(stok::hepsini_yukle(v.yol));
}
BENCHMARK(BM_stok_hepsini_yukle)->Unit(benchmark::kMillisecond);

// A selection in the cards window reads the file three times; unchanged, it is kept.
void BM_stok_oku_saklanan(benchmark::State& st)
{
    const StokVerisi& v = veri();
    for (auto _ : st)
        benchmark::DoNotOptimize(stok::oku(v.yol));
}
BENCHMARK(BM_stok_oku_saklanan)->Unit(benchmark::kMillisecond);

// One save of the cards window: the edited card in the middle with its panel and extras.
void BM_stok_kaydet(benchmark::State& st)
{
    const StokVerisi& v = veri();
    stok::Duzenlenen d;
    d.satir = KART / 2;
    d.detaylar = {{"Adet", "2"}, {"Fiyat", "10"}};
    d.ekler = Json::array({{{"ad", "Lak"}, {"fiyat", "1"}, {"secili", true}}});
    for (auto _ : st) {
#ifdef MIZANOR_BENCH_ONCEKI
        const json_file::Sonuc s = stok::hepsini_kaydet(v.yol, v.satirlar, d);
        if (!s)
            st.SkipWithError(s.hata.toStdString().c_str());
#else
        const IslemSonucu s = stok::hepsini_kaydet(v.yol, v.satirlar, d);
        if (!s.ok())
            st.SkipWithError(s.metin.toStdString().c_str());
#endif
    }
}
BENCHMARK(BM_stok_kaydet)->Unit(benchmark::kMillisecond);

// One key typed into the picker's search: every card's code, name and barcode folded and searched.
void BM_stok_arama(benchmark::State& st)
{
    const StokVerisi& v = veri();
    const QString aranan = QStringLiteral("brosur");
    int bulunan = 0;
    for (auto _ : st) {
        bulunan = 0;
        for (const stok::Satir& s : v.satirlar)
            bulunan += text::arama_iceriyor(s.kod, aranan) || text::arama_iceriyor(s.ad, aranan) ||
                       text::arama_iceriyor(s.barkod, aranan);
        benchmark::DoNotOptimize(bulunan);
    }
    st.counters["bulunan"] = bulunan;
}
BENCHMARK(BM_stok_arama)->Unit(benchmark::kMillisecond);

} // namespace
