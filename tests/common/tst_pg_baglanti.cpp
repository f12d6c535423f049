// The libpq wrapper, the schema and the listener against a real PostgreSQL server: connection faults
// in Turkish, migrations at connect, values only as parameters, exact numerics, the retry of
// serialization failures, change notices and their return after a killed session and a restart.
#include "common/pg/pg_baglanti.h"
#include "common/pg/pg_dinleyici.h"
#include "common/pg/pg_sema.h"
#include "pg_sunucu.h"
#include <QElapsedTimer>
#include <QtTest>
#include <atomic>
#include <thread>

using test_support::PgSunucu;

namespace {

// Runs the connection wrapper, the migrations and the change listener against one real server that
// the whole executable shares. A test gets its own fresh database through Veritabani, so rows and
// schema versions left by one cannot disturb another. Extra connections in a test play a second PC
// or an administrator who kills sessions, and the checks read back both the reported result and
// what the server really holds. The server must be up before the first test, and the test that
// stops it must stay last, because a failure in the middle of it can leave the server down.
PgSunucu& sunucu()
{
    return PgSunucu::ortak();
}

// A fresh database with the schema in place, and a connection to it.
struct Veritabani
{
    std::string ad;
    std::string metin;
    pg::Baglanti b;
    // Creates the database and builds its connection string but does not connect, so a test can
    // watch the connection or the first migration itself. A failed creation shows as an empty
    // `ad`.
    Veritabani()
    {
        ad = sunucu().yeni_veritabani();
        metin = sunucu().baglanti_metni(ad);
    }
    // The order matters: `&&` stops at the first failure, so nothing connects without a database
    // and the migration runs only on an open connection. Tests that need the state before the
    // migration call baglan themselves instead.
    bool hazirla() { return !ad.empty() && b.baglan(metin).ok() && pg::semayi_guncelle(b).ok(); }
};

// Waits up to `ms` for a notice of `tur`/`anahtar`.
bool bildirim_geldi(pg::Dinleyici& d, const std::string& tur, const std::string& anahtar, int ms)
{
    QElapsedTimer t;
    t.start();
    // The limit is checked only between calls, so the wait can overrun by about one 50 ms slice.
    // Notices that do not match are dropped, and so is the rest of a batch after a match; a test
    // that expects two notices must ask for them in the order they arrive.
    while (t.elapsed() < ms)
        for (const pg::Bildirim& b : d.bekle(50))
            if (b.tur == tur && b.anahtar == anahtar)
                return true;
    return false;
}

} // namespace

// Qt Test runs the slots in the order they are declared here, initTestCase first, and feeds each
// test the rows of the slot with the same name plus `_data`. Moving a declaration therefore
// changes the run order.
class TstPgBaglanti : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void baglanir_ve_oturum_ayarlari();
    void sema_baglantida_kurulur_ikincisi_bir_sey_yapmaz();
    void yeni_sema_surumu_reddedilir();
    void degerler_yalniz_parametre_data();
    void degerler_yalniz_parametre();
    void sayi_tam_gidip_gelir_data();
    void sayi_tam_gidip_gelir();
    void baglanti_hatalari_data();
    void baglanti_hatalari();
    void serilestirme_hatasi_yeniden_denenir();
    void hep_cakisan_islem_mesgul_der();
    void yok_sayilan_hata_kaydettirmez();
    void kilit_beklemesi_sinirli();
    void kilitlenme_yeniden_denenir();
    void commit_cevapsiz_kalirsa_belirsiz_der();
    void bildirim_tetikleyiciden_gelir();
    void dinleyici_oldurulen_oturumdan_sonra_doner();
    void sunucu_yeniden_baslayinca_calisir();
};

void TstPgBaglanti::initTestCase()
{
    // A failure here makes Qt Test skip every test function, so a missing server gives one clear
    // message instead of a failure in each test.
    QVERIFY2(sunucu().hazir(), qPrintable(sunucu().hata()));
    qInfo("PostgreSQL test sunucusu %lld ms'de kuruldu.", static_cast<long long>(sunucu().kurulum_ms()));
}

void TstPgBaglanti::baglanir_ve_oturum_ayarlari()
{
    Veritabani v;
    QVERIFY(!v.ad.empty());
    const IslemSonucu r = v.b.baglan(v.metin);
    QVERIFY2(r.ok(), qPrintable(r.metin));
    // The values are asked of the server, so they show what is in force for the session. No
    // migration has run yet, so the lock timeout does not depend on semayi_guncelle; PostgreSQL's
    // own default would be 0, which waits without limit.
    pg::Sonuc s = v.b.calistir("SELECT current_setting('lock_timeout'), current_user, current_database()");
    QVERIFY(s.ok());
    QCOMPARE(s.metin(0, 0), std::string("5s"));
    QCOMPARE(s.metin(0, 1), std::string(PgSunucu::KULLANICI));
    QCOMPARE(s.metin(0, 2), v.ad);
}

void TstPgBaglanti::sema_baglantida_kurulur_ikincisi_bir_sey_yapmaz()
{
    Veritabani v;
    QVERIFY(v.b.baglan(v.metin).ok());
    // A database with no schema reads as version 0 rather than as an error, which is why this test
    // does not use hazirla.
    QCOMPARE(pg::sema_surumu(v.b), 0);
    IslemSonucu r = pg::semayi_guncelle(v.b);
    QVERIFY2(r.ok(), qPrintable(r.metin));
    QCOMPARE(pg::sema_surumu(v.b), pg::guncel_sema_surumu());
    for (const char* tablo : {"ayarlar", "hesap", "hareket", "satis", "satis_satiri", "tahsilat", "kasa_hareketi",
                              "stok_karti", "sayac", "kullanici", "denetim", "teklif"}) {
        // to_regclass gives NULL for an unknown table instead of raising an error, so the check
        // fails with the name of the missing table.
        pg::Sonuc s = v.b.calistir("SELECT to_regclass($1) IS NOT NULL", {std::string(tablo)});
        QVERIFY2(s.metin(0, 0) == "t", tablo);
    }
    // This row is the witness: if the second migration run dropped or rebuilt the table, the count
    // below would be 0.
    v.b.calistir("INSERT INTO hesap (cari_kodu, sira, kayit) VALUES ('C1', 1, '{}')");
    // A second program connecting runs the migrations again: nothing changes, nothing is lost.
    pg::Baglanti ikinci;
    QVERIFY(ikinci.baglan(v.metin).ok());
    r = pg::semayi_guncelle(ikinci);
    QVERIFY2(r.ok(), qPrintable(r.metin));
    // There is one row for each version, so a migration recorded twice would push the count above
    // the current version number.
    QCOMPARE(ikinci.calistir("SELECT count(*) FROM sema_surumu").metin(0, 0), std::to_string(pg::guncel_sema_surumu()));
    QCOMPARE(ikinci.calistir("SELECT count(*) FROM hesap").metin(0, 0), std::string("1"));
    // The indexes the account panel, the statement and the reports read by.
    pg::Sonuc s = ikinci.calistir("SELECT count(*) FROM pg_indexes WHERE indexname = ANY($1::text[])",
                                  {std::string("{hareket_cari_sira,hareket_cari_tarih,hareket_bakiye,hareket_tarih}")});
    // Four names are asked for, so a count of 4 means that each index exists; a renamed or dropped
    // one lowers it.
    QCOMPARE(s.metin(0, 0), std::string("4"));
}

void TstPgBaglanti::yeni_sema_surumu_reddedilir()
{
    Veritabani v;
    QVERIFY(v.hazirla());
    // Pretends that a newer program has already upgraded this database, by recording a version one
    // above the highest this build knows.
    QVERIFY(v.b.calistir("INSERT INTO sema_surumu (surum) VALUES ($1)", {std::to_string(pg::guncel_sema_surumu() + 1)})
                .ok());
    // An older program must refuse such a database instead of working on tables it does not know,
    // and the message must tell the user what to do.
    const IslemSonucu r = pg::semayi_guncelle(v.b);
    QVERIFY(!r.ok());
    QVERIFY2(r.metin.contains(QStringLiteral("Programı güncelleyin.")), qPrintable(r.metin));
}

void TstPgBaglanti::degerler_yalniz_parametre_data()
{
    QTest::addColumn<QString>("deger");
    // Pasted into the SQL text, this value would close the literal and drop the table. The test's
    // later queries on hesap would then fail.
    QTest::newRow("tırnak ve komut") << QStringLiteral("x'); DROP TABLE hesap; --");
    QTest::newRow("ters bölü") << QStringLiteral("C:\\yol\\'\\\\");
    // Text that looks like a placeholder must stay plain text; a second round of substitution
    // would change it.
    QTest::newRow("yer tutucu") << QStringLiteral("$1 $2 ? %s");
    QTest::newRow("çift tırnak ve noktalı virgül") << QStringLiteral("\"; SELECT pg_sleep(10); \"");
    QTest::newRow("Türkçe") << QStringLiteral("İĞÜŞÖÇ ığüşöç");
    // A null QString becomes an empty std::string, so this row stores an empty text and not NULL.
    // With NULL the lookup by `cari_kodu = $1` would find no row.
    QTest::newRow("boş") << QString();
    QTest::newRow("satır sonları") << QStringLiteral("a\r\nb\tc");
}

void TstPgBaglanti::degerler_yalniz_parametre()
{
    QFETCH(QString, deger);
    Veritabani v;
    QVERIFY(v.hazirla());
    const std::string d = deger.toStdString();
    // `$1` is used twice, so one parameter fills both the key and the title, and both are compared
    // with the input afterwards.
    pg::Sonuc s = v.b.calistir("INSERT INTO hesap (cari_kodu, sira, unvan, kayit) VALUES ($1, 1, $1, $2)",
                               {d, std::string("{}")});
    QVERIFY2(s.ok(), s.hata().c_str());
    QCOMPARE(s.etkilenen(), 1LL);
    // The value travels as a parameter in the WHERE clause too, so it has to match itself there as
    // well as survive storage.
    s = v.b.calistir("SELECT cari_kodu, unvan FROM hesap WHERE cari_kodu = $1", {d});
    QCOMPARE(s.satir_sayisi(), 1);
    QCOMPARE(QString::fromStdString(s.metin(0, 0)), deger);
    QCOMPARE(QString::fromStdString(s.metin(0, 1)), deger);
    QCOMPARE(v.b.calistir("SELECT count(*) FROM hesap").metin(0, 0), std::string("1"));
    // NULL travels as NULL, not as text.
    s = v.b.calistir("SELECT $1::text IS NULL", {std::nullopt});
    QCOMPARE(s.metin(0, 0), std::string("t"));
}

void TstPgBaglanti::sayi_tam_gidip_gelir_data()
{
    QTest::addColumn<QString>("sayi");
    QTest::newRow("ondalık dört hane") << QStringLiteral("12345678901234.5678");
    // The last zero must survive: a double would give back 150.1, and a column with four fixed
    // places 150.1000.
    QTest::newRow("sondaki sıfırlar") << QStringLiteral("150.10");
    QTest::newRow("eksi kuruş") << QStringLiteral("-0.01");
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; it would come
    // back ending in 992.
    QTest::newRow("double'ın tutamadığı") << QStringLiteral("9007199254740993.0001");
    QTest::newRow("tam") << QStringLiteral("42");
}

void TstPgBaglanti::sayi_tam_gidip_gelir()
{
    QFETCH(QString, sayi);
    Veritabani v;
    QVERIFY(v.hazirla());
    // The result is dereferenced at once, so each data row must be text that Decimal::parse
    // accepts.
    const Decimal d = *Decimal::parse(sayi.toStdString());
    QVERIFY(v.b.calistir("INSERT INTO hareket (cari_kodu, sira, borc, kayit) VALUES ('C', 1, $1, '{}')",
                         {pg::sayi_metni(d)})
                .ok());
    pg::Sonuc s = v.b.calistir("SELECT borc, borc + borc FROM hareket");
    // Comparing text checks the number of decimals as well as the value; the numeric comparison
    // further down would not have to notice a lost trailing zero.
    QCOMPARE(QString::fromStdString(s.metin(0, 0)), sayi);
    const auto okunan = s.sayi(0, 0);
    QVERIFY(okunan.has_value());
    QVERIFY(*okunan == d);
    QCOMPARE(okunan->to_string(), d.to_string());
    // The server adds in its own numeric type and must agree exactly with Decimal: -0.01 gives
    // -0.02 on both sides.
    QVERIFY(*s.sayi(0, 1) == d + d);
    // Whole numbers (counters, versions) to the last digit, and nothing for what does not fit.
    s = v.b.calistir("SELECT 9223372036854775807::bigint, 9223372036854775808::numeric, -42::bigint, NULL::bigint");
    // The largest value a long long can hold. The next cell is one higher and must give an empty
    // optional, not a wrapped or rounded number.
    QCOMPARE(s.tam(0, 0), std::optional<long long>(9223372036854775807LL));
    QVERIFY(!s.tam(0, 1).has_value());
    QCOMPARE(s.tam(0, 2), std::optional<long long>(-42));
    // NULL gives an empty optional as well, so the result of tam alone does not tell NULL from a
    // number that does not fit.
    QVERIFY(!s.tam(0, 3).has_value());
}

void TstPgBaglanti::baglanti_hatalari_data()
{
    QTest::addColumn<QString>("degisiklik"); // appended to the working string (later keywords win)
    QTest::addColumn<QString>("beklenen");
    const QString port = QString::number(sunucu().port());
    QTest::newRow("yanlış şifre") << QStringLiteral(" password=yanlis") << QString::fromUtf8(pg::SIFRE_METNI);
    QTest::newRow("şifre yok") << QStringLiteral(" password=''") << QString::fromUtf8(pg::SIFRE_METNI);
    // An unknown user gets the same text as a wrong password, so the message does not reveal which
    // of the two was wrong.
    QTest::newRow("bilinmeyen kullanıcı") << QStringLiteral(" user=kimse") << QString::fromUtf8(pg::SIFRE_METNI);
    QTest::newRow("veritabanı yok") << QStringLiteral(" dbname=olmayan")
                                    << QStringLiteral("Sunucuda bu adla bir veritabanı yok.");
    QTest::newRow("kapalı port") << QStringLiteral(" port=1") << pg::ulasilamiyor_metni("127.0.0.1", "1");
    // libpq rejects an unknown sslmode while it reads the string, so this row fails before any
    // server is contacted.
    QTest::newRow("bozuk bağlantı bilgisi")
        << QStringLiteral(" sslmode=hicbiri") << QStringLiteral("Veritabanı bağlantı bilgileri geçersiz.");
}

void TstPgBaglanti::baglanti_hatalari()
{
    QFETCH(QString, degisiklik);
    QFETCH(QString, beklenen);
    Veritabani v;
    pg::Baglanti b;
    // Each change starts with a space, which separates it from the last keyword of the working
    // string.
    const IslemSonucu r = b.baglan(v.metin + degisiklik.toStdString());
    QVERIFY(!r.ok());
    QCOMPARE(r.baslik, QString::fromUtf8(pg::BASLIK));
    QCOMPARE(r.metin, beklenen);
    // The message is shown to users, so the password in the connection string must not appear in
    // it whatever the fault.
    QVERIFY(!r.metin.contains(QString::fromUtf8(PgSunucu::SIFRE)));
}

void TstPgBaglanti::serilestirme_hatasi_yeniden_denenir()
{
    Veritabani v;
    QVERIFY(v.hazirla());
    QVERIFY(v.b.calistir("INSERT INTO sayac VALUES ('SN', 10)").ok());
    pg::Baglanti diger;
    QVERIFY(diger.baglan(v.metin).ok());
    int calisma = 0;
    // islem runs the whole function again after a conflict, so the read must sit inside it. Run 1
    // reads 10, the other PC makes it 11, and writing 11 fails; run 2 reads 11 and writes 12. At
    // PostgreSQL's default isolation the first write would succeed and the other PC's number would
    // be drawn twice.
    const IslemSonucu r = v.b.islem(
        [&](pg::Baglanti& b) {
            // The counter lives in the program, so a rollback does not undo it. Anything else a
            // retried function changes outside the database would likewise happen once per run.
            ++calisma;
            const pg::Sonuc oku = b.calistir("SELECT deger FROM sayac WHERE ad = 'SN'");
            if (calisma == 1) // another PC draws a number between our read and our write
                diger.calistir("UPDATE sayac SET deger = deger + 1 WHERE ad = 'SN'");
            const pg::Sonuc yaz =
                b.calistir("UPDATE sayac SET deger = $1 WHERE ad = 'SN'", {std::to_string(*oku.tam(0, 0) + 1)});
            return yaz.ok() ? IslemSonucu::tamam() : b.hata_sonucu(yaz);
        },
        true);
    QVERIFY2(r.ok(), qPrintable(r.metin));
    QCOMPARE(calisma, 2);
    QCOMPARE(v.b.son_deneme_sayisi(), 2);
    // Both numbers drawn, none twice.
    QCOMPARE(v.b.calistir("SELECT deger FROM sayac").metin(0, 0), std::string("12"));
}

void TstPgBaglanti::hep_cakisan_islem_mesgul_der()
{
    Veritabani v;
    QVERIFY(v.hazirla());
    QVERIFY(v.b.calistir("INSERT INTO sayac VALUES ('SN', 10)").ok());
    pg::Baglanti diger;
    QVERIFY(diger.baglan(v.metin).ok());
    int calisma = 0;
    const IslemSonucu r = v.b.islem(
        [&](pg::Baglanti& b) {
            ++calisma;
            b.calistir("SELECT deger FROM sayac WHERE ad = 'SN'");
            // Unlike the test above, the other PC writes in each run, so every retry meets a fresh
            // conflict until the retries are used up.
            diger.calistir("UPDATE sayac SET deger = deger + 1 WHERE ad = 'SN'");
            const pg::Sonuc yaz = b.calistir("UPDATE sayac SET deger = 0 WHERE ad = 'SN'");
            return yaz.ok() ? IslemSonucu::tamam() : b.hata_sonucu(yaz);
        },
        true);
    QVERIFY(!r.ok());
    QCOMPARE(r.metin, QString::fromUtf8(pg::MESGUL_METNI));
    QCOMPARE(calisma, 1 + pg::YENIDEN_DENEME);
    // The other PC's increments are all that remains, one per run, and our 0 was not saved. With 3
    // retries, for example, there would be 4 runs and a value of 14.
    QCOMPARE(v.b.calistir("SELECT deger FROM sayac").metin(0, 0), std::to_string(10 + 1 + pg::YENIDEN_DENEME));
}

void TstPgBaglanti::yok_sayilan_hata_kaydettirmez()
{
    Veritabani v;
    QVERIFY(v.hazirla());
    // A statement fails and the function goes on as if it had not: the server would answer COMMIT with
    // a silent rollback; the wrapper must not report that as saved.
    const IslemSonucu r = v.b.islem([](pg::Baglanti& b) {
        // Valid on its own, this insert must still vanish, because it shares the transaction with
        // the one that fails.
        b.calistir("INSERT INTO hesap (cari_kodu, sira, kayit) VALUES ('C1', 1, '{}')");
        b.calistir("INSERT INTO hesap (cari_kodu, sira, kayit) VALUES ('C1', 2, '{}')"); // duplicate key
        return IslemSonucu::tamam();
    });
    QVERIFY(!r.ok());
    QCOMPARE(r.metin, QStringLiteral("Veritabanı işlemi yapılamadı; hiçbir değişiklik kaydedilmedi."));
    // One attempt only: a duplicate key would fail the same way again, so it is not retried as a
    // conflict is.
    QCOMPARE(v.b.son_deneme_sayisi(), 1);
    QCOMPARE(v.b.calistir("SELECT count(*) FROM hesap").metin(0, 0), std::string("0"));
}

void TstPgBaglanti::kilit_beklemesi_sinirli()
{
    Veritabani v;
    QVERIFY(v.hazirla());
    QVERIFY(v.b.calistir("INSERT INTO sayac VALUES ('SN', 1)").ok());
    pg::Baglanti diger;
    QVERIFY(diger.baglan(v.metin).ok());
    // Another PC holds the row in an open transaction.
    QVERIFY(diger.calistir("BEGIN").ok());
    // The update is left uncommitted, which keeps the row locked until the COMMIT further down.
    QVERIFY(diger.calistir("UPDATE sayac SET deger = 2").ok());
    QElapsedTimer t;
    t.start();
    const IslemSonucu r = v.b.islem([](pg::Baglanti& b) {
        // SET LOCAL ends with the transaction, so the session keeps its own limit afterwards. It
        // has to come before the UPDATE that waits.
        b.calistir("SET LOCAL lock_timeout = '200ms'"); // the session's 5 s, shortened for the test
        const pg::Sonuc s = b.calistir("UPDATE sayac SET deger = 3");
        return s.ok() ? IslemSonucu::tamam() : b.hata_sonucu(s);
    });
    // 3000 ms is below the session's 5 s, so passing shows that the 200 ms limit ended the wait.
    QVERIFY(t.elapsed() < 3000);
    QVERIFY(!r.ok());
    QCOMPARE(r.metin, QString::fromUtf8(pg::MESGUL_METNI));
    QVERIFY(diger.calistir("COMMIT").ok());
    // Only the other PC's 2 is there; the update that timed out left nothing behind.
    QCOMPARE(v.b.calistir("SELECT deger FROM sayac").metin(0, 0), std::string("2"));
}

void TstPgBaglanti::kilitlenme_yeniden_denenir()
{
    Veritabani v;
    QVERIFY(v.hazirla());
    QVERIFY(v.b.calistir("INSERT INTO sayac VALUES ('A', 0), ('B', 0)").ok());
    // Two PCs take the same two rows in opposite order at the same moment: the server breaks the
    // deadlock by failing one, which runs again and succeeds; both changes are saved.
    pg::Baglanti b1, b2;
    QVERIFY(b1.baglan(v.metin).ok());
    QVERIFY(b2.baglan(v.metin).ok());
    std::atomic<int> ilk_kilit{0};
    // Builds the function for one side. The two names are captured by value because the parameters
    // of the outer lambda are gone when the inner one runs, while the counter is captured by
    // reference so that both threads share it.
    auto is = [&](const char* once, const char* sonra) {
        return [&, once, sonra](pg::Baglanti& b) {
            pg::Sonuc s = b.calistir("UPDATE sayac SET deger = deger + 1 WHERE ad = $1", {std::string(once)});
            if (!s.ok())
                return b.hata_sonucu(s);
            ++ilk_kilit;
            // Each side waits until both hold their first row, which makes the deadlock certain
            // instead of a matter of timing. The wait ends after 200 x 5 ms = 1 s if the other
            // side failed. In a second run the counter is already 2 or more, so there is no wait.
            for (int i = 0; i < 200 && ilk_kilit < 2; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            s = b.calistir("UPDATE sayac SET deger = deger + 1 WHERE ad = $1", {std::string(sonra)});
            return s.ok() ? IslemSonucu::tamam() : b.hata_sonucu(s);
        };
    };
    // Each thread uses its own connection and writes only its own result, and the results are read
    // after both joins, so they need no lock.
    IslemSonucu r1, r2;
    std::thread t1([&] { r1 = b1.islem(is("A", "B")); });
    std::thread t2([&] { r2 = b2.islem(is("B", "A")); });
    // Both threads are joined before any check: a failing QVERIFY returns from the function, and
    // destroying a thread that is still joinable ends the program.
    t1.join();
    t2.join();
    QVERIFY2(r1.ok(), qPrintable(r1.metin));
    QVERIFY2(r2.ok(), qPrintable(r2.metin));
    // At least one side ran again (its retry can meet the other side once more before that one commits).
    QVERIFY(b1.son_deneme_sayisi() + b2.son_deneme_sayisi() >= 3);
    // Both sides added 1 to both rows. A lost change would show as 1, and a failed attempt that
    // was not rolled back as 3.
    QCOMPARE(v.b.calistir("SELECT string_agg(deger::text, ',' ORDER BY ad) FROM sayac").metin(0, 0),
             std::string("2,2"));
}

void TstPgBaglanti::commit_cevapsiz_kalirsa_belirsiz_der()
{
    Veritabani v;
    QVERIFY(v.hazirla());
    pg::Baglanti y;
    QVERIFY(y.baglan(sunucu().yonetici_metni()).ok());
    // The id is read before the transaction starts and stays valid as long as islem works on the
    // session that is already open.
    const int pid = v.b.sunucu_pid();
    const IslemSonucu r = v.b.islem([&](pg::Baglanti& b) {
        b.calistir("INSERT INTO hesap (cari_kodu, sira, kayit) VALUES ('C1', 1, '{}')");
        // The session dies just before COMMIT goes out: its answer never comes.
        y.calistir("SELECT pg_terminate_backend($1)", {std::to_string(pid)});
        // pg_terminate_backend only sends a signal, so the pause gives the session time to end
        // before COMMIT is tried.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Reporting success is what makes the wrapper try to commit. An error here would mean a
        // rollback, with no doubt about the outcome.
        return IslemSonucu::tamam();
    });
    QVERIFY(!r.ok());
    QVERIFY(v.b.commit_belirsiz());
    QCOMPARE(r.metin, QStringLiteral("Veritabanı bağlantısı işlem onaylanırken kesildi; işlemin kaydedilip "
                                     "kaydedilmediği yeniden bağlanınca denetlenecek."));
    // The next operation connects again by itself.
    const IslemSonucu s = v.b.islem([](pg::Baglanti& b) {
        // The killed session was rolled back, so no row is expected; the uncertain message does
        // not mean that the data was saved.
        return b.calistir("SELECT count(*) FROM hesap").metin(0, 0) == "0"
                   ? IslemSonucu::tamam()
                   : IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("kayıt var"));
    });
    QVERIFY2(s.ok(), qPrintable(s.metin));
    // The flag describes the latest operation, so a successful one clears it.
    QVERIFY(!v.b.commit_belirsiz());
}

void TstPgBaglanti::bildirim_tetikleyiciden_gelir()
{
    Veritabani v;
    QVERIFY(v.hazirla());
    // The listener must exist before the changes are made, because PostgreSQL sends a notice only
    // to sessions that are already listening.
    pg::Dinleyici d(v.metin);
    QVERIFY(d.bagli());
    // The key contains a `|`, which must reach `anahtar` unchanged.
    QVERIFY(v.b.calistir("INSERT INTO hesap (cari_kodu, sira, kayit) VALUES ('C|1', 1, '{}')").ok());
    QVERIFY(bildirim_geldi(d, "hesap", "C|1", 1000));
    QVERIFY(v.b.calistir("INSERT INTO stok_karti (stok_kodu, sira, kayit) VALUES ('S1', 1, '{}')").ok());
    QVERIFY(bildirim_geldi(d, "stok_karti", "S1", 1000));
    // Woken by its socket, a window's event loop asks without waiting.
    QVERIFY(d.soket() >= 0);
    QVERIFY(v.b.calistir("UPDATE stok_karti SET stok_kodu = 'S2'").ok());
    // The wait gives both notices time to reach the socket, since bekle(0) returns only what is
    // already there.
    QTest::qWait(200);
    std::vector<pg::Bildirim> hemen = d.bekle(0);
    QCOMPARE(hemen.size(), size_t(2)); // the key moved: both are told
    // Joining the keys checks their order too: the old key comes first, then the new one.
    QCOMPARE(hemen[0].anahtar + hemen[1].anahtar, std::string("S1S2"));
    // A rolled-back change tells nobody.
    QVERIFY(!v.b.islem([](pg::Baglanti& b) {
                    b.calistir("DELETE FROM stok_karti");
                    return IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("vazgeçildi"));
                })
                 .ok());
    // PostgreSQL delivers notices only at commit. The 200 ms gives a wrong one time to show up.
    QVERIFY(d.bekle(200).empty());
    // The first connection does not count as a reconnection, so the flag must still be unset.
    QVERIFY(!d.yeniden_baglandi_al());
}

void TstPgBaglanti::dinleyici_oldurulen_oturumdan_sonra_doner()
{
    Veritabani v;
    QVERIFY(v.hazirla());
    pg::Dinleyici d(v.metin);
    QVERIFY(d.bagli());
    const int pid = d.sunucu_pid();
    pg::Baglanti y;
    QVERIFY(y.baglan(sunucu().yonetici_metni()).ok());
    // `t` means that the signal was sent to a live session, so the wait below starts from a real
    // loss.
    QCOMPARE(y.calistir("SELECT pg_terminate_backend($1)", {std::to_string(pid)}).metin(0, 0), std::string("t"));
    QElapsedTimer t;
    t.start();
    while (!d.yeniden_baglandi_al() && t.elapsed() < 3000)
        d.bekle(50);
    QVERIFY(d.bagli());
    // A different process id proves that this is a new session and not the old one still reported
    // as connected.
    QVERIFY(d.sunucu_pid() != pid);
    QCOMPARE(d.yeniden_baglanma_sayisi(), 1);
    // LISTEN belongs to a session and died with the old one, so this notice arrives only if the
    // listener subscribed again.
    QVERIFY(v.b.calistir("INSERT INTO hesap (cari_kodu, sira, kayit) VALUES ('C2', 1, '{}')").ok());
    QVERIFY(bildirim_geldi(d, "hesap", "C2", 1000));
}

// Last: it stops the executable's server for a moment.
void TstPgBaglanti::sunucu_yeniden_baslayinca_calisir()
{
    Veritabani v;
    QVERIFY(v.hazirla());
    pg::Dinleyici d(v.metin);
    QVERIFY(d.bagli());
    QVERIFY(sunucu().durdur());
    // The insert goes through islem, so a lost connection is met and restored inside the operation
    // and the caller does not reconnect by hand.
    auto ekle = [&](const char* kod) {
        return v.b.islem([kod](pg::Baglanti& b) {
            pg::Sonuc s =
                b.calistir("INSERT INTO hesap (cari_kodu, sira, kayit) VALUES ($1, 1, '{}')", {std::string(kod)});
            return s.ok() ? IslemSonucu::tamam() : b.hata_sonucu(s);
        });
    };
    // While it is down every operation says so, and nothing hangs.
    IslemSonucu r = ekle("C1");
    QVERIFY(!r.ok());
    QCOMPARE(r.metin, pg::ulasilamiyor_metni("127.0.0.1", std::to_string(sunucu().port())));
    // The listener is given 300 ms to notice the loss before its state is checked.
    d.bekle(300);
    QVERIFY(!d.bagli());
    QVERIFY(sunucu().baslat());
    // Back: the same connection object works again without the program starting anew.
    r = ekle("C2");
    QVERIFY2(r.ok(), qPrintable(r.metin));
    QElapsedTimer t;
    t.start();
    while (!d.yeniden_baglandi_al() && t.elapsed() < 8000)
        d.bekle(50);
    QVERIFY(d.bagli());
    // C3 is inserted after the listener is back. The notice for C2 may have gone out before that,
    // so it cannot be relied on.
    QVERIFY(ekle("C3").ok());
    QVERIFY(bildirim_geldi(d, "hesap", "C3", 1000));
    // C1 is missing because an operation that failed while the server was down is not kept and
    // replayed later.
    QCOMPARE(v.b.calistir("SELECT string_agg(cari_kodu, ',' ORDER BY cari_kodu) FROM hesap").metin(0, 0),
             std::string("C2,C3"));
}

// Creates a core application without a GUI, which is enough for the event loop that QTest::qWait
// runs. The class is defined in this .cpp, so its moc output has to be included here.
QTEST_GUILESS_MAIN(TstPgBaglanti)
#include "tst_pg_baglanti.moc"
