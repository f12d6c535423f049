// Quotes: the form's recomputation of a job line's three quantities on a key (goal: under 5 ms),
// and the list of 10,000 quotes as the window opens it (goal: under 200 ms), beside the sales file
// of the M data set, which the list reads for the quotes turned into sales.
#include "bench_data.h"
#include "common/json_file.h"
#include "quotes/teklif_deposu.h"
#include "quotes/teklif_formu.h"
#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

Decimal D(const char* s)
{
    return *Decimal::parse(s);
}

teklif::UretimTanimlari tanimlar()
{
    teklif::UretimTanimlari t;
    t.kalip_fiyati = D("150");
    teklif::Makine m;
    m.ad = QStringLiteral("SM 74");
    m.en = D("740");
    m.boy = D("520");
    m.tutkac = D("10");
    m.hiz = 6000;
    m.saatlik_ucret = D("1000");
    m.ilk_ayar_dk = D("25");
    m.sonraki_ayar_dk = D("15");
    m.ayar_firesi = 40;
    t.makineler.push_back(m);
    for (int i = 0; i < 40; ++i) {
        teklif::Kagit k;
        k.ad = QStringLiteral("Kuşe parlak %1").arg(90 + i * 5);
        k.en = D("1000");
        k.boy = D("700");
        k.fiyat = D("3.25");
        t.kagitlar.push_back(k);
    }
    t.mucellitler.push_back({QStringLiteral("Selefon"), teklif::MucellitTuru::TabakaYuzu, D("0.45"), {}});
    t.mucellitler.push_back({QStringLiteral("Bıçak"), teklif::MucellitTuru::SabitArtiBin, D("20"), D("300")});
    return t;
}

teklif::IsGirdisi girdi()
{
    teklif::IsGirdisi g;
    g.urun_adi = QStringLiteral("broşür");
    g.miktarlar[0] = QStringLiteral("1.000");
    g.miktarlar[1] = QStringLiteral("2.000");
    g.miktarlar[2] = QStringLiteral("5.000");
    g.en = QStringLiteral("148");
    g.boy = QStringLiteral("210");
    g.kagit = QStringLiteral("Kuşe parlak 115");
    g.makine = QStringLiteral("SM 74");
    g.tabaka_en = QStringLiteral("700");
    g.tabaka_boy = QStringLiteral("500");
    g.renk = QStringLiteral("4+4");
    g.yontem = QStringLiteral("Ayrı Kalıp");
    g.fire = QStringLiteral("5");
    g.kar = QStringLiteral("25");
    g.mucellit = {{QStringLiteral("Selefon"), QStringLiteral("2")}, {QStringLiteral("Bıçak"), QStringLiteral("1")}};
    return g;
}

} // namespace

// One key in the form: the fields read, the three quantities costed, the panel's texts made.
static void BM_teklif_formu_uc_miktar(benchmark::State& st)
{
    const teklif::UretimTanimlari t = tanimlar();
    const teklif::IsGirdisi g = girdi();
    for (auto _ : st) {
        teklif::IsSatiri s;
        const QString u = teklif::is_girdisi_oku(g, t, nullptr, s);
        const auto d = teklif::dokum_tablosu(teklif::dokum(s, t.kalip_fiyati));
        benchmark::DoNotOptimize(u);
        benchmark::DoNotOptimize(d.satirlar.size());
    }
}
BENCHMARK(BM_teklif_formu_uc_miktar)->Unit(benchmark::kMicrosecond);

static void BM_teklif_listesi_10000(benchmark::State& st)
{
    static QString klasor;
    if (klasor.isEmpty()) {
        klasor = bench_data::kopya(QStringLiteral("M"));
        const teklif::UretimTanimlari t = tanimlar();
        Json liste = Json::array();
        for (int i = 0; i < 10000; ++i) {
            teklif::Teklif q;
            q.teklif_no = teklif::teklif_no_metni(i + 1);
            q.tarih = QDate(2026, 1, 1).addDays(i % 365);
            q.cari_kodu = QStringLiteral("CARI%1").arg(i % 500 + 1, 5, 10, QLatin1Char('0'));
            q.unvan = QStringLiteral("Müşteri %1 Matbaacılık").arg(i % 500);
            q.durum = i % 3 ? QStringLiteral("Gönderildi") : QStringLiteral("Taslak");
            for (int j = 0; j < 2; ++j) {
                teklif::TeklifSatiri s;
                teklif::IsSatiri is;
                QString u = teklif::is_girdisi_oku(girdi(), t, nullptr, is);
                (void)u;
                s.is = is;
                q.satirlar.push_back(s);
            }
            teklif::fiyatlari_hesapla(q);
            liste.push_back(teklif::teklif_kaydi(q));
        }
        json_file::yaz_json(teklif::teklif_yolu(klasor), liste);
    }
    size_t n = 0;
    for (auto _ : st) {
        const auto l = teklif::liste(klasor);
        n = l.size();
        benchmark::DoNotOptimize(l.data());
    }
    st.counters["teklif"] = double(n);
    st.counters["dosya_mb"] = double(QFileInfo(teklif::teklif_yolu(klasor)).size()) / 1e6;
}
BENCHMARK(BM_teklif_listesi_10000)->Unit(benchmark::kMillisecond);
