// The audit trail: adding one entry when the open piece is nearly full (the dearest case: the piece
// of PARCA entries is rewritten), and "Zinciri Doğrula" over 100,000 entries. Goals: under 5 ms
// per entry, under 2 s for the check.
#include "common/denetim_izi.h"
#include "common/json_file.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

denetim_izi::Giris ornek(int i)
{
    denetim_izi::Giris g;
    g.tur = QStringLiteral("satis");
    g.anahtar = QStringLiteral("CARI%1 SN%2").arg(i % 500, 5, 10, QLatin1Char('0')).arg(i, 6, 10, QLatin1Char('0'));
    g.islem = QStringLiteral("degistir");
    g.alanlar = denetim_izi::alan_farki(Json{{"aciklama", "Kartvizit 1000 adet"}, {"genel_toplam", 1200.5}},
                                        Json{{"aciklama", "Kartvizit 2000 adet"}, {"genel_toplam", 2150.75}});
    return g;
}

// Writes `n` chained entries into `klasor` as the pieces the program keeps.
void iz_uret(const QString& klasor, int n)
{
    std::string onceki;
    Json parca = Json::array();
    int parca_no = 0;
    auto yaz = [&](const QString& ad) {
        QFile f(QDir(klasor).filePath(ad));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::fromStdString(json_file::dump(parca, 4)));
        parca = Json::array();
    };
    for (int i = 1; i <= n; ++i) {
        Json k = denetim_izi::kayit_olustur(ornek(i), i, onceki);
        onceki = k["ozet"].get<std::string>();
        parca.push_back(std::move(k));
        if (parca.size() == size_t(denetim_izi::PARCA) && i < n)
            yaz(QStringLiteral("denetim_izi-%1.json").arg(++parca_no, 6, 10, QLatin1Char('0')));
    }
    yaz(QStringLiteral("denetim_izi.json"));
}

} // namespace

static void BM_denetim_izi_ekle(benchmark::State& st)
{
    QTemporaryDir d;
    iz_uret(d.path(), 100000 - 1); // the open piece one short of full
    int i = 0;
    for (auto _ : st) {
        if (!denetim_izi::ekle(d.path(), {ornek(++i)}).ok())
            st.SkipWithError("eklenemedi");
    }
}
BENCHMARK(BM_denetim_izi_ekle)->Unit(benchmark::kMillisecond)->Iterations(200);

static void BM_denetim_izi_dogrula_100000(benchmark::State& st)
{
    QTemporaryDir d;
    iz_uret(d.path(), 100000);
    for (auto _ : st) {
        const denetim_izi::Dogrulama r = denetim_izi::zinciri_dogrula(d.path());
        if (!r.saglam || r.sayi != 100000)
            st.SkipWithError("zincir bozuk");
    }
}
BENCHMARK(BM_denetim_izi_dogrula_100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same change into an empty trail: what the transaction itself costs (journal, syncs), so the
// share of the piece's size can be read off.
static void BM_denetim_izi_ekle_bos(benchmark::State& st)
{
    QTemporaryDir d;
    int i = 0;
    for (auto _ : st) {
        if (i % 50 == 0) {
            st.PauseTiming();
            for (const QString& f : denetim_izi::parca_dosyalari(d.path()))
                QFile::remove(f);
            st.ResumeTiming();
        }
        if (!denetim_izi::ekle(d.path(), {ornek(++i)}).ok())
            st.SkipWithError("eklenemedi");
    }
}
BENCHMARK(BM_denetim_izi_ekle_bos)->Unit(benchmark::kMillisecond)->Iterations(200);
