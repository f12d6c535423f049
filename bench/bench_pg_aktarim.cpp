// Migration of the L data set into a database of a real PostgreSQL server (the tests' server, on this
// machine), and back to files (geri_ms), checked to give the same bytes. Wall-clock time, one import per
// iteration into a fresh database.
#include "bench_data.h"
#include "common/pg/pg_aktarim.h"
#include "common/pg/pg_baglanti.h"
#include "pg_sunucu.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using test_support::PgSunucu;

void BM_PgAktarim_DosyalardanVeritabanina_L(benchmark::State& st)
{
    PgSunucu& s = PgSunucu::ortak();
    if (!s.hazir()) {
        st.SkipWithError(qPrintable(s.hata()));
        return;
    }
    const QString klasor = bench_data::klasor(QStringLiteral("L"));
    for (auto _ : st) {
        st.PauseTiming();
        pg::Baglanti b;
        const std::string db = s.yeni_veritabani();
        if (db.empty() || !b.baglan(s.baglanti_metni(db)).ok()) {
            st.SkipWithError("veritabanı açılamadı");
            return;
        }
        st.ResumeTiming();
        pg::AktarimOzeti oz;
        const IslemSonucu r = pg::dosyalardan_aktar(b, klasor, &oz);
        if (!r.ok()) {
            st.SkipWithError(qPrintable(r.metin));
            return;
        }
        st.PauseTiming();
        const QString hedef = QStringLiteral(MIZANOR_BENCH_DIR "/pg-aktarim-L");
        QDir(hedef).removeRecursively();
        const auto t0 = std::chrono::steady_clock::now();
        const IslemSonucu g = pg::dosyalara_aktar(b, hedef);
        st.counters["geri_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!g.ok())
            st.SkipWithError(qPrintable(g.metin));
        // Files -> database -> files gives the same bytes.
        for (const QString& ad : QDir(klasor).entryList(QDir::Files))
            if (bench_data::baytlar(klasor + "/" + ad) != bench_data::baytlar(hedef + "/" + ad))
                st.SkipWithError(qPrintable(QStringLiteral("farklı dosya: ") + ad));
        st.ResumeTiming();
    }
}
BENCHMARK(BM_PgAktarim_DosyalardanVeritabanina_L)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
