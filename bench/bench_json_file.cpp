// Big data files through json_file: reading a view of 200,000 movements (~80 MB) against the floor of
// reading the bytes, posting one movement (locked, atomic, synced), and the view's peak memory.
#include "common/json_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fstream>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int HAREKET_SAYISI = 200000;

// The day stops at 28 so that it exists in any month. The fields are zero-padded, giving a fixed
// 19 characters such as "07.03.2024 14:05:09", well within the buffer.
std::string tarih(std::mt19937& g)
{
    char b[32];
    std::snprintf(b, sizeof b, "%02u.%02u.20%02u %02u:%02u:%02u", unsigned(1 + g() % 28), unsigned(1 + g() % 12),
                  unsigned(20 + g() % 6), unsigned(g() % 24), unsigned(g() % 60), unsigned(g() % 60));
    return b;
}

// Builds one record from the generator's next draws; i only sets the document number, which keeps
// the numbers distinct. About two thirds are sales, with the amount in borc; collections have it
// in alacak. The type of adet varies too: a number for a sale, an empty text otherwise.
Json hareket(std::mt19937& g, int i)
{
    static const char* unvanlar[] = {"Çağrı Matbaacılık Ltd. Şti.", "Öztürk Reklam ve Tanıtım", "Işık Dijital Baskı",
                                     "Güneş Kırtasiye", "Şükrü Yılmaz"};
    const bool satis = g() % 3 != 0;
    const std::string tutar = std::to_string(g() % 90000) + "," + std::to_string(10 + g() % 90) + " TL";
    // 2000 possible codes over 200,000 records give about 100 movements per account; CARI10042,
    // which the view benchmark looks for, is in this range.
    Json h = {{"cari_kodu", "CARI" + std::to_string(10000 + g() % 2000)},
              {"unvan", unvanlar[g() % 5]},
              {"tarih", tarih(g)},
              {"islem_tipi", satis ? "SATIŞ" : "TAHSİLAT"},
              {"odeme_sekli", satis ? "Nakit" : "Kredi Kartı"},
              {"belge_no", (satis ? "SN" : "T-") + std::to_string(100000 + i)},
              {"aciklama", satis ? "Kartvizit baskısı, 1000 adet, çift yüz selefonlu" : "Satış ödemesi"},
              {"borc", satis ? tutar : "0,00 TL"},
              {"alacak", satis ? "0,00 TL" : tutar},
              {"stok_adi", ""},
              {"adet", satis ? Json(int(g() % 5000)) : Json("")}};
    if (!satis)
        h["hesap_bakiye"] = 150.0;
    return h;
}

// One data set for the whole run, written as the program writes it.
struct VeriSeti
{
    QTemporaryDir klasor;
    QString yol;
    // Bytes at creation; postings rewrite the file but leave this value as it is.
    size_t boyut = 0;
    VeriSeti()
    {
        yol = klasor.path() + QStringLiteral("/cari_hareketler.json");
        std::mt19937 g(2025);
        Json liste = Json::array();
        for (int i = 0; i < HAREKET_SAYISI; ++i)
            liste.push_back(hareket(g, i));
        const std::string d = json_file::dump(liste, 4);
        boyut = d.size();
        // The temporary stream is closed at the end of this statement, so its buffer is flushed
        // before a benchmark reads the file.
        std::ofstream(yol.toStdString(), std::ios::binary) << d;
    }
};

VeriSeti& veri()
{
    static VeriSeti v;
    return v;
}

void BM_json_bayt_oku(benchmark::State& st)
{
    // The first call builds the data set, so it is made here, outside the timed loop; later calls
    // return the same object.
    veri();
    for (auto _ : st)
        benchmark::DoNotOptimize(json_file::oku_bayt(veri().yol));
    st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(veri().boyut));
}
BENCHMARK(BM_json_bayt_oku)->Unit(benchmark::kMillisecond);

void BM_json_buyuk_liste_oku(benchmark::State& st)
{
    veri();
    for (auto _ : st) {
        auto l = json_file::BuyukListe::oku(veri().yol);
        benchmark::DoNotOptimize(l.boyut());
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(veri().boyut));
}
BENCHMARK(BM_json_buyuk_liste_oku)->Unit(benchmark::kMillisecond);

#ifndef MIZANOR_BENCH_ONCEKI
// The first read of a version: read into a fresh (or reused) buffer and checked; the one above
// reads an unchanged file again, which only hashes its bytes.
void BM_json_buyuk_liste_ilk_okuma(benchmark::State& st)
{
    veri();
    for (auto _ : st) {
        st.PauseTiming();
        json_file::okunanlari_unut();
        st.ResumeTiming();
        auto l = json_file::BuyukListe::oku(veri().yol);
        benchmark::DoNotOptimize(l.boyut());
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(veri().boyut));
}
BENCHMARK(BM_json_buyuk_liste_ilk_okuma)->Unit(benchmark::kMillisecond);
#endif

// A movements view: the rows of one account with date and amounts.
void BM_json_hesap_gorunumu(benchmark::State& st)
{
    veri();
    for (auto _ : st) {
        const auto l = json_file::BuyukListe::oku(veri().yol);
        std::vector<std::array<std::string, 3>> satirlar;
        for (size_t i = 0; i < l.boyut(); ++i) {
            const auto e = l.eleman(i);
            // Other accounts are dropped after one field, so the three texts are fetched only for
            // the hits.
            if (e.metin("cari_kodu") != "CARI10042")
                continue;
            satirlar.push_back({e.metin("tarih"), e.metin("borc"), e.metin("alacak")});
        }
        benchmark::DoNotOptimize(satirlar.data());
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(veri().boyut));
}
BENCHMARK(BM_json_hesap_gorunumu)->Unit(benchmark::kMillisecond);

// Posting one collection: replace by pair, record at the front; lock, rewrite, fsync, rename.
void BM_json_hareket_isle(benchmark::State& st)
{
    veri();
    std::mt19937 g(7);
    int no = 0;
    for (auto _ : st) {
        // The numbers cycle through 50 values above the data set's own (300000 to 300049, against
        // 100000 to 299999), so a posting can't match a generated record.
        const Json yeni = hareket(g, HAREKET_SAYISI + (no++ % 50));
        // Declared outside the callback because cikar holds references to them: they live to the
        // end of the iteration, even if the predicate runs after the callback has returned.
        const std::string kod = yeni["cari_kodu"], belge = yeni["belge_no"];
        const auto s =
            json_file::buyuk_degistir(veri().yol, [&](const json_file::BuyukListe&, json_file::BuyukDegisiklik& d) {
                d.cikar = [&](const json_file::Eleman& e) {
                    return e.metin("belge_no") == belge && e.metin("cari_kodu") == kod;
                };
                d.basa.push_back(yeni);
                return true;
            });
        if (!s.ok)
            st.SkipWithError(s.hata.toStdString().c_str());
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(veri().boyut));
}
BENCHMARK(BM_json_hareket_isle)->Unit(benchmark::kMillisecond);

// Peak resident memory of a view over the file size (VmHWM, reset before each round).
long vm_hwm_kb()
{
    // The line looks like "VmHWM:   123456 kB": the label is 6 characters, trimming removes the
    // blanks and the first part is the number. -1 stands for no /proc or no such line.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& satir : f.readAll().split('\n'))
        if (satir.startsWith("VmHWM:"))
            return satir.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}
long vm_rss_kb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& satir : f.readAll().split('\n'))
        if (satir.startsWith("VmRSS:"))
            return satir.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

void BM_json_gorunum_bellegi(benchmark::State& st)
{
    veri();
    double oran = 0;
    for (auto _ : st) {
#ifdef __GLIBC__
        malloc_trim(0); // freed heap pages of earlier rounds would hide new allocations
#endif
        const long once = vm_rss_kb();
        {
            // Writing 5 makes Linux reset the peak to the current resident size; otherwise the
            // building of the data set would still be in it. The block matters: closing the file
            // flushes Qt's buffered write before the list is read.
            QFile c(QStringLiteral("/proc/self/clear_refs"));
            if (c.open(QIODevice::WriteOnly))
                c.write("5");
        }
        {
            // The list can be freed before the peak is read, since VmHWM doesn't fall when memory
            // is released.
            const auto l = json_file::BuyukListe::oku(veri().yol);
            benchmark::DoNotOptimize(l.boyut());
        }
        const long tepe = vm_hwm_kb();
        // kB to bytes, over the file size: a growth of 160,000 kB on 80,000,000 bytes gives 2.048.
        // Each round overwrites the values, so the counters show the last one.
        oran = double(tepe - once) * 1024.0 / double(veri().boyut);
        st.counters["once_kb"] = double(once);
        st.counters["tepe_kb"] = double(tepe);
    }
    st.counters["tepe_bellek_orani"] = oran;
}
BENCHMARK(BM_json_gorunum_bellegi)->Unit(benchmark::kMillisecond)->Iterations(3);

// For comparison: the whole file through nlohmann (what small files do).
void BM_json_nlohmann_tam(benchmark::State& st)
{
    veri();
    // The parsed list is a temporary, so its destruction is part of the measured time, as it is in
    // BM_json_buyuk_liste_oku.
    for (auto _ : st)
        benchmark::DoNotOptimize(json_file::oku_liste(veri().yol).size());
    st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(veri().boyut));
}
BENCHMARK(BM_json_nlohmann_tam)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
