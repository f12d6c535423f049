// The database store beside the file store, on the same M and L data sets: the movement panel of the
// busiest account, the statement's reads (that account's movements and sales), a sale save through
// the sales module, and the debtor report's pass over every movement. The database is a private
// server (tests/support/pg_sunucu) on this machine, filled once per size from the data set's files.
#include "bench_data.h"
#include "bench_satis_ornegi.h"
#include "common/depo_dosya.h"
#include "common/json_file.h"
#include "common/money.h"
#include "common/pg/depo_pg.h"
#include "common/pg/pg_baglanti.h"
#include "common/pg/pg_sema.h"
#include "pg_sunucu.h"
#include <QHash>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <unordered_map>

namespace {

// A text[] literal of the elements' texts.
std::string dizi_metni(const json_file::BuyukListe& l)
{
    // An empty list gives "{}", which the server reads as an array with no elements. Each element
    // is put in double quotes, so commas, braces and blanks inside its JSON text aren't taken for
    // array syntax.
    std::string d = "{";
    for (size_t i = 0; i < l.boyut(); ++i) {
        if (i)
            d += ',';
        d += '"';
        for (char c : l.eleman(i).ham()) {
            // Inside a quoted array element only the quote and the backslash need a backslash
            // before them: {"a":1} becomes "{\"a\":1}". Going byte by byte is enough, because no
            // byte of a multi-byte UTF-8 letter equals either of the two.
            if (c == '"' || c == '\\')
                d += '\\';
            d += c;
        }
        d += '"';
    }
    return d + "}";
}

// Fills the tables from the files of folder `k`, one INSERT per file with the whole list as its
// single parameter. The schema must already be in place. The first table that fails is reported on
// stderr and ends the load with false, and veritabani then treats the database as not ready.
bool yukle(pg::Baglanti& b, const QString& k)
{
    struct Tablo
    {
        const char* dosya;
        const char* sql;
    };
    // WITH ORDINALITY numbers the elements from 1, so `sira` keeps the order of the file. The
    // record's own text goes into `kayit` unchanged; the jsonb form is used to pick out the
    // columns, as it wouldn't keep the key order and spacing. Where ON CONFLICT DO NOTHING stands,
    // a record whose key is already taken is passed over; the movements have no such clause, so a
    // clash there would fail the load.
    const Tablo tablolar[] = {
        {"cari_hesaplar.json",
         "INSERT INTO hesap (cari_kodu, sira, unvan, musteri_grubu, kayit) SELECT coalesce(j ->> 'cari_kodu', ''), o, "
         "coalesce(j ->> 'unvan', ''), coalesce(j ->> 'musteri_grubu', ''), k FROM unnest($1::text[]) WITH ORDINALITY "
         "AS u(k, o), LATERAL (SELECT k::jsonb AS j) x ON CONFLICT DO NOTHING"},
        {"cari_hareketler.json",
         "INSERT INTO hareket (cari_kodu, belge_no, sira, islem_tipi, odeme_sekli, borc, alacak, kayit) "
         "SELECT coalesce(j ->> 'cari_kodu', ''), coalesce(j ->> 'belge_no', ''), o, coalesce(j ->> 'islem_tipi', ''), "
         "coalesce(j ->> 'odeme_sekli', ''), mizanor_sayi(j, 'borc'), mizanor_sayi(j, 'alacak'), k "
         "FROM unnest($1::text[]) WITH ORDINALITY AS u(k, o), LATERAL (SELECT k::jsonb AS j) x"},
        {"satis_kayitlari.json",
         "INSERT INTO satis (cari_kodu, belge_no, sira, genel_toplam, kayit) SELECT btrim(coalesce(j ->> 'cari_kodu', "
         "'')), btrim(coalesce(j ->> 'belge_no', '')), o, mizanor_sayi(j, 'genel_toplam'), k FROM unnest($1::text[]) "
         "WITH ORDINALITY AS u(k, o), LATERAL (SELECT k::jsonb AS j) x ON CONFLICT DO NOTHING"},
        {"stok_verileri.json",
         "INSERT INTO stok_karti (stok_kodu, sira, stok_adi, fiyat_paneli, kayit) SELECT btrim(coalesce(j ->> "
         "'stok_kodu', '')), o, coalesce(j ->> 'stok_adi', ''), j, k FROM unnest($1::text[]) WITH ORDINALITY AS u(k, "
         "o), LATERAL (SELECT k::jsonb AS j) x ON CONFLICT DO NOTHING"},
    };
    for (const Tablo& t : tablolar) {
        const json_file::BuyukListe l = json_file::BuyukListe::oku(k + "/" + QLatin1String(t.dosya));
        // A file without records leaves its table empty and doesn't count as a failure.
        if (l.boyut() == 0)
            continue;
        const pg::Sonuc s = b.calistir(t.sql, {dizi_metni(l)});
        if (!s.ok()) {
            std::fprintf(stderr, "%s: %s\n", t.dosya, s.hata().c_str());
            return false;
        }
    }
    const QByteArray sayac = bench_data::baytlar(k + "/belge_no_counter.txt").trimmed();
    // The value goes over as text and the server converts it to the column's type; an empty
    // counter file starts the sales numbers at 1.
    b.calistir("INSERT INTO sayac (ad, deger) VALUES ('satis', $1)",
               {sayac.isEmpty() ? std::string("1") : sayac.toStdString()});
    // Gives the planner statistics of the rows just loaded. Without it the first measurements
    // could run on plans chosen for empty tables, until the server gathers statistics by itself.
    b.calistir("ANALYZE");
    return true;
}

// The connection string of a database holding the data set `boyut` (made on first use).
std::string veritabani(const char* boyut)
{
    // One database per size for the life of the process, shared by the benchmarks of that size, so
    // what one of them writes is there for those that run later. The key is the text of `boyut`,
    // not its address.
    static std::map<std::string, std::string> hazir;
    auto it = hazir.find(boyut);
    if (it != hazir.end())
        return it->second;
    test_support::PgSunucu& s = test_support::PgSunucu::ortak();
    std::string metin;
    if (s.hazir()) {
        const std::string db = s.yeni_veritabani();
        metin = s.baglanti_metni(db);
        pg::Baglanti b;
        // The order matters: the schema needs the connection and the load needs the tables. The
        // first step that fails skips the rest and leaves the text empty, the sign for "not
        // ready".
        if (!b.baglan(metin).ok() || !pg::semayi_guncelle(b).ok() || !yukle(b, bench_data::klasor(boyut)))
            metin.clear();
    } else {
        std::fprintf(stderr, "PostgreSQL: %s\n", qPrintable(s.hata()));
    }
    // A failure is remembered too, as an empty text, so later benchmarks of this size are skipped
    // at once and don't repeat the set-up.
    hazir[boyut] = metin;
    return metin;
}

// Counts the movements per account in one pass over the file, then takes the largest count. The
// files are read for both stores, so each is measured on an account chosen from the same source.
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

enum class Depo { Dosya, Pg };

// Opens the store to be measured. After a null result the benchmark is already marked as skipped,
// and the caller has to return without touching the store. The file store works on the shared data
// set, not on a copy, so this is for benchmarks that only read.
std::unique_ptr<depo::Depo> depo_ac(Depo tur, const char* boyut, benchmark::State& st)
{
    if (tur == Depo::Dosya)
        return std::make_unique<depo::DosyaDepo>(bench_data::klasor(QLatin1String(boyut)));
    const std::string m = veritabani(boyut);
    if (m.empty()) {
        st.SkipWithError("veritabanı hazır değil");
        return nullptr;
    }
    return std::make_unique<depo::PgDepo>(m);
}

// The panel's fields of each movement, the balance summed as the accounts window reads amounts.
void BM_depo_hareket_paneli(benchmark::State& st, Depo tur, const char* boyut)
{
    auto d = depo_ac(tur, boyut, st);
    if (!d)
        return;
    // Finding the account reads the whole movement file; it stands before the loop and so isn't
    // timed.
    const QString kod = en_cok_hareketli(bench_data::klasor(QLatin1String(boyut)));
    size_t satir = 0;
    for (auto _ : st) {
        double bakiye = 0;
        // Set back for each pass, so the counter shows the rows of one pass and not their sum over
        // the iterations.
        satir = 0;
        d->hareketleri_tara(kod, [&](const depo::Satir& s) {
            benchmark::DoNotOptimize(s.metin("tarih"));
            benchmark::DoNotOptimize(s.metin("belge_no"));
            // Debit minus credit: a row of 150 debit followed by one of 100 credit leaves a
            // balance of 50.
            bakiye += money::tutar_oku_kati_tl_eki(QString::fromStdString(s.metin("borc"))) -
                      money::tutar_oku_kati_tl_eki(QString::fromStdString(s.metin("alacak")));
            ++satir;
            return true;
        });
        benchmark::DoNotOptimize(bakiye);
    }
    st.counters["satir"] = double(satir);
}

// The statement's reads: the account's movements and its sales (for due dates and lines).
void BM_depo_ekstre_okuma(benchmark::State& st, Depo tur, const char* boyut)
{
    auto d = depo_ac(tur, boyut, st);
    if (!d)
        return;
    const QString kod = en_cok_hareketli(bench_data::klasor(QLatin1String(boyut)));
    // Converted once, so the comparison below needs no QString for each sale.
    const std::string k8 = kod.toStdString();
    for (auto _ : st) {
        size_t n = 0;
        d->hareketleri_tara(kod, [&](const depo::Satir& s) {
            n += s.metin("belge_no").size();
            return true;
        });
        // This pass isn't limited to an account: it brings the sales of every account and the
        // callback picks out the wanted ones. The sizes are added up so that the fields read have
        // a use.
        d->satislari_tara([&](const depo::Satir& s) {
            if (s.metin("cari_kodu") == k8)
                n += s.metin("vade_tarihi").size();
            return true;
        });
        benchmark::DoNotOptimize(n);
    }
}

// A sale saved through the sales module (movement, sale record, audit entry in one change).
void BM_depo_satis_kaydet(benchmark::State& st, Depo tur, const char* boyut)
{
    // Saving changes the files, so each run works in a fresh copy and the shared data set stays as
    // generated.
    QString k = bench_data::kopya(QLatin1String(boyut));
    if (tur == Depo::Pg) {
        const std::string m = veritabani(boyut);
        if (m.empty()) {
            st.SkipWithError("veritabanı hazır değil");
            return;
        }
        // The save takes only a folder, so the database is named to it through the environment.
        // The early return above comes before this line and has nothing to undo.
        qputenv("MIZANOR_VERITABANI", QByteArray::fromStdString(m));
    }
    int n = 0;
    for (auto _ : st) {
        const Json kayit = bench_data::ornek_satis(n++, QStringLiteral("100"));
        const satis::KayitSonucu s = satis::kaydi_yaz_cariye_ve_dosyaya(k, kayit);
        if (!s.sonuc.ok())
            st.SkipWithError("kaydedilemedi");
    }
    // File and database cases take turns below; with the variable left set, dosya_L would run with
    // the database of pg_M still named.
    qunsetenv("MIZANOR_VERITABANI");
}

// The debtor report's pass: every movement, balances by account.
void BM_depo_borclu_raporu(benchmark::State& st, Depo tur, const char* boyut)
{
    auto d = depo_ac(tur, boyut, st);
    if (!d)
        return;
    for (auto _ : st) {
        // A new map for each pass; an account's first movement starts from 0.
        std::unordered_map<std::string, double> bakiye;
        d->tum_hareketleri_tara([&](const depo::Satir& s) {
            bakiye[s.metin("cari_kodu")] += money::tutar_oku_kati_tl_eki(QString::fromStdString(s.metin("borc"))) -
                                            money::tutar_oku_kati_tl_eki(QString::fromStdString(s.metin("alacak")));
            return true;
        });
        int borclu = 0;
        // The limit keeps tiny remainders of adding doubles from counting as debt: 0.01 counts,
        // 0.000001 doesn't.
        for (const auto& [kod, b] : bakiye)
            borclu += b > 0.005;
        benchmark::DoNotOptimize(borclu);
    }
}

// The same balances summed by the server from the exact columns (what a report read of the store
// could ask for).
void BM_pg_borclu_raporu_sunucuda(benchmark::State& st, const char* boyut)
{
    const std::string m = veritabani(boyut);
    pg::Baglanti b;
    if (m.empty() || !b.baglan(m).ok()) {
        st.SkipWithError("veritabanı hazır değil");
        return;
    }
    for (auto _ : st) {
        // The limit is the one used in BM_depo_borclu_raporu, but here only the debtors' rows
        // travel to the client, not every movement.
        const pg::Sonuc s = b.calistir("SELECT cari_kodu, sum(borc) - sum(alacak) FROM hareket GROUP BY cari_kodu "
                                       "HAVING sum(borc) - sum(alacak) > 0.005");
        benchmark::DoNotOptimize(s.satir_sayisi());
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_depo_hareket_paneli, dosya_M, Depo::Dosya, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_depo_hareket_paneli, pg_M, Depo::Pg, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_depo_hareket_paneli, dosya_L, Depo::Dosya, "L")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_depo_hareket_paneli, pg_L, Depo::Pg, "L")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_depo_ekstre_okuma, dosya_M, Depo::Dosya, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_depo_ekstre_okuma, pg_M, Depo::Pg, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_depo_ekstre_okuma, dosya_L, Depo::Dosya, "L")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_depo_ekstre_okuma, pg_L, Depo::Pg, "L")->Unit(benchmark::kMillisecond);
// The count is fixed because each save leaves its sale behind. With a free count the library would
// call the function again with more and more iterations, copying the data set each time and
// letting the store grow.
BENCHMARK_CAPTURE(BM_depo_satis_kaydet, dosya_M, Depo::Dosya, "M")->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_depo_satis_kaydet, pg_M, Depo::Pg, "M")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_depo_satis_kaydet, dosya_L, Depo::Dosya, "L")->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK_CAPTURE(BM_depo_satis_kaydet, pg_L, Depo::Pg, "L")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_depo_borclu_raporu, dosya_M, Depo::Dosya, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_depo_borclu_raporu, pg_M, Depo::Pg, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_depo_borclu_raporu, dosya_L, Depo::Dosya, "L")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_depo_borclu_raporu, pg_L, Depo::Pg, "L")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_pg_borclu_raporu_sunucuda, M, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_pg_borclu_raporu_sunucuda, L, "L")->Unit(benchmark::kMillisecond);

// Where the time of a whole-list read goes: the server's answer alone, joined by the server or as rows.
static void BM_pg_tum_hareketler_sorgu(benchmark::State& st, const char* sql)
{
    const std::string m = veritabani("M");
    pg::Baglanti b;
    if (m.empty() || !b.baglan(m).ok()) {
        st.SkipWithError("veritabanı hazır değil");
        return;
    }
    for (auto _ : st) {
        const pg::Sonuc s = b.calistir(sql);
        benchmark::DoNotOptimize(s.satir_sayisi());
    }
}
// The server sorts and joins, and the answer is a single row with one long text. Against
// "satirlar" this shows the cost of sending and holding many rows.
BENCHMARK_CAPTURE(BM_pg_tum_hareketler_sorgu, birlesik, "SELECT string_agg(kayit, ',' ORDER BY sira) FROM hareket")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_pg_tum_hareketler_sorgu, satirlar, "SELECT kayit FROM hareket ORDER BY sira")
    ->Unit(benchmark::kMillisecond);
// Without ORDER BY; the difference from "satirlar" is the price of the order.
BENCHMARK_CAPTURE(BM_pg_tum_hareketler_sorgu, sirasiz, "SELECT kayit FROM hareket")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_pg_tum_hareketler_sorgu, satis_satirlar, "SELECT kayit FROM satis ORDER BY sira")
    ->Unit(benchmark::kMillisecond);

// A sale's change without the sales body's pass over every movement: number, movement, sale record
// and audit entry in one transaction (what the save costs when the body reads only its account).
static void BM_pg_satis_degisikligi(benchmark::State& st, const char* boyut)
{
    const std::string m = veritabani(boyut);
    if (m.empty()) {
        st.SkipWithError("veritabanı hazır değil");
        return;
    }
    depo::PgDepo d(m);
    int n = 0;
    for (auto _ : st) {
        const Json kayit = bench_data::ornek_satis(n++, QStringLiteral("100"));
        const IslemSonucu r = d.islem(
            {}, {depo::Tur::Hareket, depo::Tur::Satis, depo::Tur::Sayac, depo::Tur::Denetim}, [&](depo::Islem& is) {
                // Only the success of the draw is used: the record keeps the document number that
                // ornek_satis gave it. A failed draw returns its result from the callback before
                // anything is written.
                const auto no = is.sayac_cek(depo::Sayac::Satis, {});
                if (!no.ok())
                    return no.sonuc;
                Json s = kayit;
                // Removal comes before adding, so a sale with a number already present replaces
                // its movement and doesn't double it. In the other order the new movement would be
                // taken out as well.
                is.hareketleri_cikar(QStringLiteral("CARI00007"), QString::fromStdString(s.value("belge_no", "")),
                                     depo::Eslesme::Kirpilmis);
                is.hareket_ekle(s, depo::Konum::Sona);
                is.satis_yaz(s);
                is.denetim_ekle(
                    {QStringLiteral("satis"), QStringLiteral("CARI00007"), QStringLiteral("ekle"), {}, {}, {}, {}});
                return IslemSonucu::tamam();
            });
        if (!r.ok())
            st.SkipWithError("kaydedilemedi");
    }
}
BENCHMARK_CAPTURE(BM_pg_satis_degisikligi, M, "M")->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_CAPTURE(BM_pg_satis_degisikligi, L, "L")->Unit(benchmark::kMillisecond)->Iterations(50);
