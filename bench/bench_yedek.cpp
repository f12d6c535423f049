// Backup and restore of the L data set (about 150 MB of JSON) side by side with `zip -r -6` and
// `unzip` of the same files, in one run. Wall-clock time: our backup and restore use several threads,
// the tools run as processes.
#include "backup/geri_yukleme.h"
#include "backup/yedek_arsivi.h"
#include "bench_data.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

namespace {

// bench-data/yedek-L/veriler holds the .json files of the L data set, nothing else.
QString kaynak_klasor()
{
    static const QString k = [] {
        const QString l = bench_data::klasor(QStringLiteral("L"));
        const QString hedef = QStringLiteral(MIZANOR_BENCH_DIR "/yedek-L/veriler");
        QDir().mkpath(hedef);
        for (const QString& ad : QDir(l).entryList({QStringLiteral("*.json")}, QDir::Files))
            if (!QFile::exists(hedef + "/" + ad))
                QFile::copy(l + "/" + ad, hedef + "/" + ad);
        return hedef;
    }();
    return k;
}

QString calisma(const QString& ad)
{
    const QString k = QStringLiteral(MIZANOR_BENCH_DIR "/yedek-L/") + ad;
    QDir(k).removeRecursively();
    QDir().mkpath(k);
    return k;
}

bool calistir(const QString& program, const QStringList& args, const QString& klasor)
{
    QProcess p;
    p.setWorkingDirectory(klasor);
    p.start(program, args);
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString arac(const char* ad)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(ad));
}

// One archive of ours, made once for the restore runs.
QString ornek_arsiv()
{
    static const QString a = [] {
        const yedek::ArsivSonucu s =
            yedek::make_backup_ydk(calisma(QStringLiteral("ornek")), QString(), kaynak_klasor());
        return s.yol;
    }();
    return a;
}

void BM_yedek_L(benchmark::State& st)
{
    const QString veri = kaynak_klasor();
    const QString hedef = calisma(QStringLiteral("yedek"));
    for (auto _ : st) {
        const yedek::ArsivSonucu s = yedek::make_backup_ydk(hedef, QString(), veri);
        if (!s.ok()) {
            st.SkipWithError(s.hata.toStdString().c_str());
            break;
        }
        st.PauseTiming();
        QFile::remove(s.yol); // every run writes the day's first name
        st.ResumeTiming();
    }
}

void BM_zip_r_6_L(benchmark::State& st)
{
    const QString zip = arac("zip");
    if (zip.isEmpty()) {
        st.SkipWithError("zip yok");
        return;
    }
    const QString kok = QFileInfo(kaynak_klasor()).absolutePath();
    const QString cikti = calisma(QStringLiteral("zip")) + QStringLiteral("/arsiv.zip");
    for (auto _ : st) {
        if (!calistir(
                zip,
                {QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("-6"), cikti, QStringLiteral("veriler")},
                kok)) {
            st.SkipWithError("zip başarısız");
            break;
        }
        st.PauseTiming();
        QFile::remove(cikti); // otherwise zip would update the archive
        st.ResumeTiming();
    }
}

void BM_geri_yukle_L(benchmark::State& st)
{
    const QString arsiv = ornek_arsiv();
    const QString hedef = calisma(QStringLiteral("geri"));
    for (auto _ : st) {
        const IslemSonucu geri = yedek::dosyalari_geri_yaz(arsiv, hedef);
        if (!geri) {
            st.SkipWithError(geri.metin.toStdString().c_str());
            break;
        }
    }
}

void BM_unzip_L(benchmark::State& st)
{
    const QString unzip = arac("unzip");
    if (unzip.isEmpty()) {
        st.SkipWithError("unzip yok");
        return;
    }
    const QString arsiv = ornek_arsiv();
    const QString hedef = calisma(QStringLiteral("unzip"));
    for (auto _ : st) {
        // The same files as the restore writes: the stock file is left out there too.
        if (!calistir(unzip,
                      {QStringLiteral("-q"), QStringLiteral("-o"), arsiv, QStringLiteral("-x"),
                       QStringLiteral("*stok*"), QStringLiteral("-d"), hedef},
                      hedef)) {
            st.SkipWithError("unzip başarısız");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_yedek_L)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_zip_r_6_L)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_geri_yukle_L)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_unzip_L)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
