// Moving a data set between the JSON files and a real PostgreSQL server: demo data files -> database
// -> files gives the same bytes, duplicated keys of older files stop the import, only an empty database
// takes one, counters follow the numbers in use, counts and balances are compared; the two start modes
// as processes; the connected PCs by name; the connection faults over TLS, with the password in no
// message and no log line.
#include "common/denetim_izi.h"
#include "common/json_file.h"
#include "common/log.h"
#include "common/pg/bagli_bilgisayarlar.h"
#include "common/pg/pg_aktarim.h"
#include "common/pg/pg_aktarim_modu.h"
#include "common/pg/pg_baglanti.h"
#include "common/pg/pg_sema.h"
#include "pg_sunucu.h"
#include "test_support.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using test_support::PgSunucu;

namespace {

// Tests reach the server through this reference. initTestCase checks hazir() first, and QtTest
// runs none of the tests if that check fails.
PgSunucu& sunucu()
{
    return PgSunucu::ortak();
}

// A database of its own for each instance, so tests do not see each other's records. ad is
// declared before metin because members are initialised in declaration order and metin is built
// from ad. Construction does not connect b: bagla() does, and it gives false at once when ad is
// empty. A test that only starts the program uses metin and leaves b unconnected.
struct Veritabani
{
    std::string ad;
    std::string metin;
    pg::Baglanti b;
    Veritabani() : ad(sunucu().yeni_veritabani()), metin(sunucu().baglanti_metni(ad)) {}
    bool bagla() { return !ad.empty() && b.baglan(metin).ok(); }
    // Takes the first column of the first row as text, so numbers and dates are compared as the
    // strings the server prints.
    std::string tek(const std::string& sql) { return b.calistir(sql).metin(0, 0); }
};

// A failing QVERIFY here marks the test as failed but returns from this helper alone; the calling
// test goes on.
void yaz(const QString& yol, const QByteArray& b)
{
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

// The indent of 4 is the layout the export writes, which is what lets the round trip be compared
// byte by byte.
void yaz_json(const QString& yol, const Json& j)
{
    yaz(yol, QByteArray::fromStdString(json_file::dump(j, 4)));
}

// A file that cannot be opened reads as empty, the same as an empty file. Where absence itself
// matters, check QFile::exists as baslatma_modlari does.
QByteArray oku(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Relative path -> bytes of every file under `klasor`.
QMap<QString, QByteArray> dosyalar(const QString& klasor)
{
    // Without the Subdirectories flag the iterator stays in the folder itself, so the keys are
    // plain file names. Relative keys let the maps of two folders be compared directly.
    QMap<QString, QByteArray> m;
    QDirIterator it(klasor, QDir::Files);
    while (it.hasNext()) {
        const QString y = it.next();
        m.insert(QDir(klasor).relativeFilePath(y), oku(y));
    }
    return m;
}

// Amounts are Turkish-formatted text such as "1.234,56 TL", while hesap_bakiye is a JSON number.
// That number is the same 12.5 in each record, so it does not agree with the balances the tests
// expect, which are borc minus alacak.
Json hareket(const char* kod, const char* no, const char* borc, const char* alacak)
{
    return Json{{"cari_kodu", kod},      {"unvan", "Ünvan"},    {"tarih", "01.02.2026 10:11:12"},
                {"islem_tipi", "SATIŞ"}, {"belge_no", no},      {"borc", borc},
                {"alacak", alacak},      {"hesap_bakiye", 12.5}};
}

// One sale with a single line, so one of these adds one row to satis_satiri.
Json satis(const char* kod, const char* no)
{
    return Json{{"cari_kodu", kod},
                {"belge_no", no},
                {"tarih", "03.02.2026 09:00:00"},
                {"satirlar", Json::array({Json{{"stok_kodu", "STK1"}, {"miktar", 2.0}, {"tutar", 150.0}}})},
                {"genel_toplam", 150.0},
                {"odenen", 0},
                {"kalan_borc", 150.0}};
}

// The data set every file kind has a few records in (beside a demo set or alone).
void ek_dosyalar(const QString& k)
{
    // The values are chosen to be hard to return byte for byte: quotes, a backslash, a tab and a
    // line break inside strings, non-ASCII letters, and empty arrays and objects. The quotes stand
    // as TK000007 before TK000002, so an export sorted by number would not match the source.
    const QDir d(k);
    yaz_json(d.filePath("ayarlar.json"), Json{{"firma_adi", "Baskı Evi \"Ş\""}, {"kdv", 20}, {"liste", Json::array()}});
    yaz_json(d.filePath("uretim_tanimlari.json"), Json{{"kagitlar", Json::array({Json{{"ad", "1. hamur"}}})}});
    yaz_json(d.filePath("teklifler.json"),
             Json::array({Json{{"teklif_no", "TK000007"},
                               {"cari_kodu", "CARI00001"},
                               {"tarih", "04.02.2026"},
                               {"kalemler", Json::array()},
                               {"not", "a\\b\t\"c\"\n/ü"}},
                          Json{{"teklif_no", "TK000002"}, {"cari_kodu", "CARI00002"}, {"bos", Json::object()}}}));
    // The counter holds the next number to give out. 8 follows TK000007, the highest one here, so
    // the import has no reason to raise it and the file can come back unchanged.
    yaz(d.filePath("teklif_no_counter.txt"), "8");
    yaz_json(d.filePath("kullanicilar.json"),
             Json::array({Json{{"kullanici_adi", "yönetici"}, {"parola_ozeti", "00ff"}, {"rol", "yonetici"}},
                          Json{{"kullanici_adi", "ayşe"}, {"parola_ozeti", "ab12"}, {"rol", "kasiyer"}}}));
    // An audit trail of more than two pieces.
    std::vector<Json> girisler;
    // The entries form a chain: each one is made with the ozet of the entry before it, and the
    // first with an empty string. They have to be built in order, because a changed or swapped
    // entry would no longer fit its successor.
    std::string onceki;
    for (int i = 1; i <= 2 * denetim_izi::PARCA + 17; ++i) {
        denetim_izi::Giris g;
        g.tur = QStringLiteral("cari");
        g.anahtar = QStringLiteral("CARI%1").arg(i);
        g.islem = QStringLiteral("degistir");
        g.neden = QStringLiteral("Düzeltme");
        Json giris = denetim_izi::kayit_olustur(g, i, onceki);
        onceki = giris["ozet"].get<std::string>();
        girisler.push_back(giris);
    }
    // The range is half open, [bas, son), and counts positions from 0, while the entries
    // themselves are numbered from 1: parca(0, PARCA) holds entries 1 to PARCA.
    auto parca = [&](int bas, int son) {
        Json a = Json::array();
        for (int i = bas; i < son; ++i)
            a.push_back(girisler[size_t(i)]);
        return a;
    };
    // The two numbered files are full pieces of PARCA entries; the newest 17 go into the file
    // without a number.
    yaz_json(d.filePath("denetim_izi-000001.json"), parca(0, denetim_izi::PARCA));
    yaz_json(d.filePath("denetim_izi-000002.json"), parca(denetim_izi::PARCA, 2 * denetim_izi::PARCA));
    yaz_json(d.filePath("denetim_izi.json"), parca(2 * denetim_izi::PARCA, int(girisler.size())));
}

// The generator is looked for beside the program under test, so both have to be built into the
// same folder. The wait ends after 300000 ms, five minutes. exitCode() is read last because it has
// a meaning only after a normal exit.
bool demo_veri(const QString& boy, const QString& klasor)
{
    const QString program =
        QFileInfo(QStringLiteral(MIZANOR_EXE)).absolutePath() + QStringLiteral("/mizanor_demo_data");
    QProcess p;
    p.start(program, {QStringLiteral("--size"), boy, QStringLiteral("--out"), klasor});
    return p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

struct Calisma
{
    // Stays -1 when the process does not start, crashes or runs out of time. No test expects that
    // value, so such a run fails at the first comparison of kod.
    int kod = -1;
    QString cikti, hata;
};

// Runs the program as a separate process and collects its exit code and both outputs. The
// inherited database and data folder variables are removed, so settings of the machine running the
// tests cannot reach it. Without a value in baglanti the database variable stays unset, which is
// the "no database chosen" case. veri_kok stands in for the per-user folder, and with DISPLAY
// removed the start modes have to work without a window.
Calisma mizanor(const QStringList& args, const std::optional<std::string>& baglanti, const QString& veri_kok)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("MIZANOR_VERITABANI"));
    env.remove(QStringLiteral("MIZANOR_VERI_DIR"));
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("LOCALAPPDATA"), veri_kok);
    if (baglanti)
        env.insert(QStringLiteral("MIZANOR_VERITABANI"), QString::fromStdString(*baglanti));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MIZANOR_EXE), args);
    Calisma c;
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit)
        return c;
    c.kod = p.exitCode();
    c.cikti = QString::fromUtf8(p.readAllStandardOutput());
    c.hata = QString::fromUtf8(p.readAllStandardError());
    return c;
}

// Looks a count up by its label in the summary. -1 means there is no such label, which keeps it
// apart from a kind that was counted and has 0 records.
long long sayi(const pg::AktarimOzeti& o, const QString& ad)
{
    for (const pg::AktarimSayisi& s : o.sayilar)
        if (s.ad == ad)
            return s.veritabaninda;
    return -1;
}

} // namespace

class TstPgAktarim : public QObject
{
    Q_OBJECT

  private slots:
    // QtTest runs this before the other slots and skips them if it fails, so a missing server
    // gives one clear message instead of a failure in each test.
    void initTestCase() { QVERIFY2(sunucu().hazir(), qPrintable(sunucu().hata())); }
    void kayit_metni_dosya_duzeninde_data();
    void kayit_metni_dosya_duzeninde();
    void demo_veri_gidip_ayni_doner();
    void cift_anahtarlar_listelenir_aktarilmaz_data();
    void cift_anahtarlar_listelenir_aktarilmaz();
    void dolu_veritabanina_aktarilmaz();
    void bozuk_dosya_aktarilmaz();
    void geri_yukleme_bulunan_turleri_degistirir();
    void sayaclar_kullanilan_numaralardan();
    void sayilar_ve_bakiyeler_karsilastirilir();
    void baslatma_modlari();
    void uygulama_adi_kodlanir_data();
    void uygulama_adi_kodlanir();
    void bagli_bilgisayarlar_listelenir();
    void tls_ve_sifre_hatalari_data();
    void tls_ve_sifre_hatalari();
};

void TstPgAktarim::kayit_metni_dosya_duzeninde_data()
{
    QTest::addColumn<QString>("json");
    QTest::newRow("iç içe ve boşlar") << QStringLiteral(R"({"a":[],"b":{},"c":[{"d":[1,2,{"e":null}]}],"f":true})");
    // The string holds commas, colons, brackets and an escaped quote. Neither removing nor adding
    // whitespace may take these for structure, and the escapes must stay as written.
    QTest::newRow("kaçışlar ve Türkçe") << QStringLiteral(R"({"ş\"":"a\\b\n\t\u0001 /,:[]{}","ğ":"İı"})");
    // Numbers are compared as text: 150.0 must not become 150, and 34709.979999999996 must keep
    // all its digits.
    QTest::newRow("sayılar") << QStringLiteral(R"({"x":150.0,"y":-0.01,"z":34709.979999999996,"w":1e+300,"v":0})");
    QTest::newRow("dizi") << QStringLiteral(R"([1,[],[[]],{"a":{}}])");
}

void TstPgAktarim::kayit_metni_dosya_duzeninde()
{
    QFETCH(QString, json);
    const Json j = Json::parse(json.toStdString());
    const std::string dosyada = json_file::dump(j, 4);
    // Whitespace out: the compact text nlohmann writes; laid out again: exactly the file's text.
    QCOMPARE(QString::fromStdString(pg::sikistir(dosyada)), QString::fromStdString(json_file::dump(j, -1)));
    // girintile appends to out and does not clear it, which the list case below relies on.
    std::string out;
    pg::girintile(pg::sikistir(dosyada), 0, out);
    QCOMPARE(QString::fromStdString(out), QString::fromStdString(dosyada));
    // As an element of a list, as the file store writes one.
    const std::string liste = json_file::dump(Json::array({j, j}), 4);
    // The caller writes the brackets, the commas and the indent before each element. Level 1
    // shifts the lines inside the element by one step, so a field of the record starts at eight
    // spaces and its closing brace at four.
    out = "[\n    ";
    pg::girintile(json_file::dump(j, -1), 1, out);
    out += ",\n    ";
    pg::girintile(json_file::dump(j, -1), 1, out);
    out += "\n]";
    QCOMPARE(QString::fromStdString(out), QString::fromStdString(liste));
}

void TstPgAktarim::demo_veri_gidip_ayni_doner()
{
    QTemporaryDir tmp;
    const QString kaynak = tmp.filePath("kaynak");
    QVERIFY(demo_veri(QStringLiteral("S"), kaynak));
    // Written after the demo set, so where both have a file of the same name this one stands.
    ek_dosyalar(kaynak);
    Veritabani v;
    QVERIFY(v.bagla());
    pg::AktarimOzeti oz;
    // The database is still without tables here; the import sets up the schema itself.
    IslemSonucu r = pg::dosyalardan_aktar(v.b, kaynak, &oz);
    QVERIFY2(r.ok(), qPrintable(r.metin));
    QVERIFY(oz.tutarli());
    QVERIFY(oz.bakiyeler.size() > 10);
    QCOMPARE(sayi(oz, QStringLiteral("Cari hareketler")),
             static_cast<long long>(json_file::oku_liste(kaynak + "/cari_hareketler.json").size()));
    // The same total ek_dosyalar wrote, summed over its three files: two full pieces and 17 more.
    QCOMPARE(sayi(oz, QStringLiteral("Denetim izi kayıtları")), 2LL * denetim_izi::PARCA + 17);
    // One record for the settings and one for the production definitions, each a single JSON
    // object and not a list.
    QCOMPARE(sayi(oz, QStringLiteral("Ayarlar ve üretim tanımları")), 2LL);
    QVERIFY2(oz.metin().contains(QStringLiteral("cari hesabın bakiyesi karşılaştırıldı: hepsi aynı.")),
             qPrintable(oz.metin()));
    // The record text is kept: a sale's lines are there too, for the stock reports.
    QCOMPARE(v.tek("SELECT count(*) FROM satis_satiri WHERE satis_id = (SELECT id FROM satis ORDER BY sira LIMIT 1)"),
             std::to_string(json_file::oku_liste(kaynak + "/satis_kayitlari.json")[0]["satirlar"].size()));

    // The folder does not exist yet; the export has to create it.
    const QString hedef = tmp.filePath("hedef");
    r = pg::dosyalara_aktar(v.b, hedef, &oz);
    QVERIFY2(r.ok(), qPrintable(r.metin));
    // Compared in both directions: first each source file must be there with the same bytes, then
    // the files that exist only in the export are checked. Going file by file lets a failure name
    // the file.
    const QMap<QString, QByteArray> once = dosyalar(kaynak), sonra = dosyalar(hedef);
    for (auto it = once.begin(); it != once.end(); ++it) {
        QVERIFY2(sonra.contains(it.key()), qPrintable(it.key()));
        QVERIFY2(sonra.value(it.key()) == it.value(), qPrintable(it.key()));
    }
    // Lists the source did not have are written empty, so that importing the export replaces them.
    for (auto it = sonra.begin(); it != sonra.end(); ++it)
        if (!once.contains(it.key()))
            QVERIFY2(it.value() == "[]", qPrintable(it.key()));
    // Checks the exported trail on its own terms, by following the links from entry to entry
    // instead of comparing with the source.
    QVERIFY(denetim_izi::zinciri_dogrula(hedef).saglam);
}

void TstPgAktarim::cift_anahtarlar_listelenir_aktarilmaz_data()
{
    QTest::addColumn<QString>("dosya");
    QTest::addColumn<QByteArray>("icerik");
    QTest::addColumn<QString>("beklenen");
    // Keys are compared after trimming: " C1" with "SN000001 " equals the first record, which
    // makes 2. The C2 record has the same document number but another account, so it is a
    // different key and does not raise the count to 3.
    QTest::newRow("hareketler, kırpılınca aynı")
        << QStringLiteral("cari_hareketler.json")
        << QByteArray::fromStdString(json_file::dump(Json::array({hareket("C1", "SN000001", "1,00 TL", "0,00 TL"),
                                                                  hareket("C2", "SN000001", "1,00 TL", "0,00 TL"),
                                                                  hareket(" C1", "SN000001 ", "2,00 TL", "0,00 TL")})))
        << QStringLiteral("Cari hareketler: C1 / SN000001 (2 kez)");
    // The figure in the message is how often the key occurs, not how many records are too many:
    // three equal sales give "3 kez".
    QTest::newRow("satışlar") << QStringLiteral("satis_kayitlari.json")
                              << QByteArray::fromStdString(json_file::dump(Json::array(
                                     {satis("C1", "SN000004"), satis("C1", "SN000004"), satis("C1", "SN000004")})))
                              << QStringLiteral("Satışlar: C1 / SN000004 (3 kez)");
    QTest::newRow("stok kodu") << QStringLiteral("stok_verileri.json")
                               << QByteArray(R"([{"stok_kodu": "STK1"}, {"stok_kodu": "STK1 "}])")
                               << QStringLiteral("Stok kartları: STK1 (2 kez)");
}

void TstPgAktarim::cift_anahtarlar_listelenir_aktarilmaz()
{
    QFETCH(QString, dosya);
    QFETCH(QByteArray, icerik);
    QFETCH(QString, beklenen);
    QTemporaryDir tmp;
    // A valid account file lies beside the faulty one, so the final count of 0 shows that the good
    // records are held back too.
    yaz_json(tmp.filePath("cari_hesaplar.json"), Json::array({Json{{"cari_kodu", "C1"}}}));
    yaz(tmp.filePath(dosya), icerik);
    Veritabani v;
    // The schema is made beforehand because the last check counts rows in hesap, and that table
    // has to exist even when the import is refused.
    QVERIFY(v.bagla() && pg::semayi_guncelle(v.b).ok());
    pg::AktarimOzeti oz;
    const IslemSonucu r = pg::dosyalardan_aktar(v.b, tmp.path(), &oz);
    QVERIFY(!r.ok());
    QVERIFY2(r.metin.contains(beklenen), qPrintable(r.metin));
    QVERIFY(r.metin.contains(QStringLiteral("Hiçbir kayıt aktarılmadı.")));
    // The list must hold just this entry; keys that occur once do not belong in it.
    QCOMPARE(oz.ciftler, QStringList{beklenen});
    QCOMPARE(v.tek("SELECT count(*) FROM hesap"), std::string("0"));
}

void TstPgAktarim::dolu_veritabanina_aktarilmaz()
{
    QTemporaryDir tmp;
    yaz_json(tmp.filePath("cari_hesaplar.json"), Json::array({Json{{"cari_kodu", "C1"}}}));
    Veritabani v;
    QVERIFY(v.bagla());
    // The summary argument may be left out. This first import leaves one account behind, which is
    // enough for the database to count as not empty.
    QVERIFY(pg::dosyalardan_aktar(v.b, tmp.path()).ok());
    // A second import (or another PC's data) is refused and nothing is added.
    const IslemSonucu r = pg::dosyalardan_aktar(v.b, tmp.path());
    QVERIFY(!r.ok());
    QCOMPARE(r.metin, QStringLiteral("Veritabanında kayıtlar var. Dosyalardan aktarım yalnızca boş bir veritabanına "
                                     "yapılır; hiçbir kayıt aktarılmadı."));
    QCOMPARE(v.tek("SELECT count(*) FROM hesap"), std::string("1"));
}

void TstPgAktarim::bozuk_dosya_aktarilmaz()
{
    QTemporaryDir tmp;
    yaz_json(tmp.filePath("cari_hesaplar.json"), Json::array({Json{{"cari_kodu", "C1"}}}));
    // The array is cut off in the middle of a record, as after an interrupted write. The account
    // file is sound, yet its record may not be imported either.
    yaz(tmp.filePath("cari_hareketler.json"), "[{\"cari_kodu\": \"C1\",");
    Veritabani v;
    QVERIFY(v.bagla() && pg::semayi_guncelle(v.b).ok());
    const IslemSonucu r = pg::dosyalardan_aktar(v.b, tmp.path());
    QVERIFY(!r.ok());
    QVERIFY2(r.metin.startsWith(QStringLiteral("Cari hareketler dosyası okunamadı (bozuk)")), qPrintable(r.metin));
    QCOMPARE(v.tek("SELECT count(*) FROM hesap"), std::string("0"));
}

void TstPgAktarim::geri_yukleme_bulunan_turleri_degistirir()
{
    QTemporaryDir ilk, ikinci;
    yaz_json(ilk.filePath("cari_hesaplar.json"), Json::array({Json{{"cari_kodu", "A1"}}, Json{{"cari_kodu", "A2"}}}));
    yaz_json(ilk.filePath("cari_hareketler.json"), Json::array({hareket("A1", "SN000001", "5,00 TL", "0,00 TL")}));
    yaz_json(ilk.filePath("satis_kayitlari.json"), Json::array({satis("A1", "SN000001")}));
    yaz_json(ilk.filePath("teklifler.json"), Json::array({Json{{"teklif_no", "TK000001"}}}));
    yaz_json(ilk.filePath("ayarlar.json"), Json{{"firma_adi", "Eski"}});
    yaz(ilk.filePath("teklif_no_counter.txt"), "2");
    yaz_json(ikinci.filePath("cari_hesaplar.json"), Json::array({Json{{"cari_kodu", "B1"}}}));
    yaz_json(ikinci.filePath("cari_hareketler.json"), Json::array({hareket("B1", "SN000004", "7,00 TL", "0,00 TL")}));
    yaz_json(ikinci.filePath("satis_kayitlari.json"), Json::array({satis("B1", "SN000004")}));
    Veritabani v;
    QVERIFY(v.bagla());
    QVERIFY(pg::dosyalardan_aktar(v.b, ilk.path()).ok());
    pg::AktarimOzeti oz;
    // The last argument turns on replacing. Without it this call would be refused, because the
    // database already holds the first folder's records.
    const IslemSonucu r = pg::dosyalardan_aktar(v.b, ikinci.path(), &oz, true);
    QVERIFY2(r.ok(), qPrintable(r.metin));
    QVERIFY(oz.tutarli());
    QCOMPARE(v.tek("SELECT string_agg(cari_kodu, ',') FROM hesap"), std::string("B1"));
    QCOMPARE(v.tek("SELECT string_agg(cari_kodu || belge_no, ',') FROM satis"), std::string("B1SN000004"));
    // The line of the replaced sale has to go with it; if it stayed, this count would be 2.
    QCOMPARE(v.tek("SELECT count(*) FROM satis_satiri"), std::string("1"));
    // What the folder does not hold stays: the quotes, the settings, the quotes' counter.
    QCOMPARE(v.tek("SELECT count(*) FROM teklif"), std::string("1"));
    QCOMPARE(v.tek("SELECT kayit FROM ayarlar"), std::string(R"({"firma_adi":"Eski"})"));
    // The sales counter follows the new records: SN000004 is the highest number, so the next is 5.
    // The quotes were not in the second folder, so their counter keeps the 2 from the first.
    QCOMPARE(v.tek("SELECT string_agg(ad || '=' || deger, ',' ORDER BY ad) FROM sayac"),
             std::string("satis=5,teklif=2"));
}

void TstPgAktarim::sayaclar_kullanilan_numaralardan()
{
    QTemporaryDir tmp;
    // The sales counter behind the numbers in use, the collections counter missing, the quotes' ahead.
    yaz(tmp.filePath("belge_no_counter.txt"), "5");
    yaz(tmp.filePath("teklif_no_counter.txt"), "40");
    // The highest number comes first, so taking the last record instead of the maximum would give
    // 4 and not 13.
    yaz_json(tmp.filePath("satis_kayitlari.json"), Json::array({satis("C1", "SN000012"), satis("C2", "SN000003")}));
    yaz_json(tmp.filePath("cari_hareketler.json"), Json::array({hareket("C1", "SN000012", "150,00 TL", "0,00 TL"),
                                                                hareket("C1", "T-00031", "0,00 TL", "10,00 TL"),
                                                                hareket("C1", "T-SN000012", "0,00 TL", "1,00 TL")}));
    yaz_json(tmp.filePath("teklifler.json"), Json::array({Json{{"teklif_no", "TK000009"}}}));
    Veritabani v;
    QVERIFY(v.bagla());
    const IslemSonucu r = pg::dosyalardan_aktar(v.b, tmp.path());
    QVERIFY2(r.ok(), qPrintable(r.metin));
    // Each counter ends at the larger of its file value and the highest number in use plus one.
    // Sales: 5 against 12 + 1 gives 13. Collections: no file, T-00031 gives 32, and T-SN000012 is
    // not read as a collection number. Quotes: 40 against 9 + 1 stays 40.
    QCOMPARE(v.tek("SELECT string_agg(ad || '=' || deger, ',' ORDER BY ad) FROM sayac"),
             std::string("satis=13,tahsilat=32,teklif=40"));
    // The database's next sale continues after the imported ones.
    QCOMPARE(v.tek("SELECT nextval(pg_get_serial_sequence('satis', 'id'))"), std::string("3"));
}

void TstPgAktarim::sayilar_ve_bakiyeler_karsilastirilir()
{
    QTemporaryDir tmp;
    yaz_json(tmp.filePath("cari_hesaplar.json"),
             Json::array({Json{{"cari_kodu", "C1"}, {"unvan", "Bir"}}, Json{{"cari_kodu", "C3"}, {"unvan", "Üç"}}}));
    // C1 comes to 1234.56 - 234.50 = 1000.06 and C2 to 10.10 + 0.05 = 10.15. The two C2 movements
    // both have an empty document number, which does not make them duplicates of each other.
    yaz_json(tmp.filePath("cari_hareketler.json"),
             Json::array({hareket("C1", "SN000001", "1.234,56 TL", "0,00 TL"),
                          hareket("C1", "T-00001", "0,00 TL", "234,50 TL"), hareket("C2", "", "10,10 TL", "0,00 TL"),
                          hareket("C2", "", "0,05 TL", "0,00 TL")}));
    Veritabani v;
    QVERIFY(v.bagla());
    pg::AktarimOzeti oz;
    const IslemSonucu r = pg::dosyalardan_aktar(v.b, tmp.path(), &oz);
    QVERIFY2(r.ok(), qPrintable(r.metin));
    // One balance for each account that has a card or a movement: C1 has both, C2 movements only,
    // C3 a card only.
    QCOMPARE(int(oz.bakiyeler.size()), 3);
    QCOMPARE(oz.bakiyeler[0].cari_kodu, QStringLiteral("C1"));
    QCOMPARE(oz.bakiyeler[0].dosyada, 1000.06);
    QCOMPARE(oz.bakiyeler[0].veritabaninda, 1000.06);
    QCOMPARE(oz.bakiyeler[1].veritabaninda, 10.15); // movements of an account without a card
    QCOMPARE(oz.bakiyeler[2].veritabaninda, 0.0);   // a card without movements
    // The amount text becomes a plain number: the dot for thousands and the currency go, and the
    // comma turns into the decimal point.
    QCOMPARE(v.tek("SELECT borc::text FROM hareket WHERE sira = 1"), std::string("1234.56"));
    // Day and month must not be swapped: 01.02.2026 is the first of February.
    QCOMPARE(v.tek("SELECT tarih::text FROM hareket WHERE sira = 1"), std::string("2026-02-01 10:11:12"));
    QCOMPARE(v.tek("SELECT kayit FROM hesap WHERE cari_kodu = 'C3'"),
             std::string(R"({"cari_kodu":"C3","unvan":"Üç"})"));
    const QString m = oz.metin();
    // Two account cards are counted although three balances are compared, because C2 has no card.
    QVERIFY2(m.contains(QStringLiteral("Cari hesaplar: 2\nCari hareketler: 4\n")), qPrintable(m));
    QVERIFY2(m.contains(QStringLiteral("3 cari hesabın bakiyesi karşılaştırıldı: hepsi aynı.")), qPrintable(m));
}

void TstPgAktarim::baslatma_modlari()
{
    QTemporaryDir tmp;
    const QString kaynak = tmp.filePath("kaynak");
    QVERIFY(QDir().mkpath(kaynak));
    yaz_json(kaynak + "/cari_hesaplar.json", Json::array({Json{{"cari_kodu", "C1"}}}));
    yaz_json(kaynak + "/cari_hareketler.json", Json::array({hareket("C1", "SN000001", "5,00 TL", "0,00 TL")}));
    Veritabani v;
    // Only the database is created here, with no connection from the test; the started program has
    // to connect and set up the tables itself.
    QVERIFY(!v.ad.empty());
    const QString kok = tmp.filePath("kok");
    Calisma c = mizanor({"--veritabanina-aktar", kaynak}, v.metin, kok);
    QCOMPARE(c.kod, 0);
    QVERIFY2(c.cikti.contains(QStringLiteral("Cari hesaplar: 1\nCari hareketler: 1\n")), qPrintable(c.cikti));
    QVERIFY(c.cikti.contains(QStringLiteral("1 cari hesabın bakiyesi karşılaştırıldı: hepsi aynı.")));
    // Again: the database is no longer empty.
    c = mizanor({"--veritabanina-aktar", kaynak}, v.metin, kok);
    // The exit codes checked here are 0 for success, 1 when the work was refused or failed, and 2
    // when the call or the setup is incomplete.
    QCOMPARE(c.kod, 1);
    QVERIFY2(c.hata.contains(QStringLiteral("yalnızca boş bir veritabanına")), qPrintable(c.hata));
    // Back to files.
    const QString hedef = tmp.filePath("hedef");
    c = mizanor({"--dosyalara-aktar", hedef}, v.metin, kok);
    QCOMPARE(c.kod, 0);
    QVERIFY2(c.cikti.contains(QStringLiteral("Cari hareketler: 1")), qPrintable(c.cikti));
    QCOMPARE(oku(hedef + "/cari_hareketler.json"), oku(kaynak + "/cari_hareketler.json"));
    // The source folder had no quotes file; the export writes an empty list for it.
    QCOMPARE(oku(hedef + "/teklifler.json"), QByteArray("[]"));
    QVERIFY(!QFile::exists(hedef + "/kullanicilar.json")); // no users: the first start's manager, not nobody
    // The data folder by default (MIZANOR_VERI_DIR / the per-user folder).
    Veritabani bos;
    // kok is passed as the per-user folder, so this is where the program looks when no folder is
    // given. A second, empty database is needed because the first one already has records.
    QVERIFY(QDir().mkpath(kok + "/Mizanor/veriler"));
    yaz_json(kok + "/Mizanor/veriler/cari_hesaplar.json",
             Json::array({Json{{"cari_kodu", "V1"}}, Json{{"cari_kodu", "V2"}}}));
    c = mizanor({"--veritabanina-aktar"}, bos.metin, kok);
    QCOMPARE(c.kod, 0);
    QVERIFY2(c.cikti.contains(QStringLiteral("Cari hesaplar: 2")), qPrintable(c.cikti));
    // Faults: no target, no database chosen, a wrong password (which is never printed).
    c = mizanor({"--dosyalara-aktar"}, v.metin, kok);
    QCOMPARE(c.kod, 2);
    QVERIFY(c.hata.contains(QStringLiteral("Kullanım: Mizanor --dosyalara-aktar")));
    // With nullopt the database variable is not set at all, so the program has no server to export
    // from and stops before doing any work.
    c = mizanor({"--dosyalara-aktar", hedef}, std::nullopt, kok);
    QCOMPARE(c.kod, 2);
    QVERIFY(c.hata.contains(QStringLiteral("veritabanı sunucusuna ayarlı değil")));
    // When a keyword occurs twice in a connection string, the last value counts, so the appended
    // password replaces the right one. The port is overridden the same way further down.
    c = mizanor({"--dosyalara-aktar", hedef}, v.metin + " password='yanlis-Ç0k-gizli'", kok);
    QCOMPARE(c.kod, 1);
    // The message must be the whole error output, apart from the line end, so no text from the
    // client library may come with it.
    QCOMPARE(c.hata.trimmed(), QString::fromUtf8(pg::SIFRE_METNI));
    QVERIFY(!c.hata.contains(QStringLiteral("Ç0k-gizli")) && !c.cikti.contains(QStringLiteral("Ç0k-gizli")));
    c = mizanor({"--dosyalara-aktar", hedef}, v.metin + " port=1", kok);
    QCOMPARE(c.kod, 1);
    QCOMPARE(c.hata.trimmed(), pg::ulasilamiyor_metni("127.0.0.1", "1"));
}

void TstPgAktarim::uygulama_adi_kodlanir_data()
{
    QTest::addColumn<QString>("pc");
    QTest::addColumn<QString>("kullanici");
    QTest::newRow("düz") << QStringLiteral("OFIS-PC") << QStringLiteral("admin");
    QTest::newRow("Türkçe ve boşluk") << QStringLiteral("MUHASEBE İŞ") << QStringLiteral("ayşe güler");
    QTest::newRow("ayırıcı ve tırnaklar") << QStringLiteral("a/b%c'd\"") << QStringLiteral("x/y\\z;");
    // 40 letters of two UTF-8 bytes each make 80 bytes for one name alone, so both names have to
    // be shortened.
    QTest::newRow("uzun") << QStringLiteral("Ç").repeated(40) << QStringLiteral("ğ").repeated(40);
}

void TstPgAktarim::uygulama_adi_kodlanir()
{
    QFETCH(QString, pc);
    QFETCH(QString, kullanici);
    const std::string ad = pg::uygulama_adi(pc, kullanici);
    // PostgreSQL cuts application_name to 63 bytes in a standard build and does not keep
    // characters outside printable ASCII. The encoding therefore has to stay within both limits
    // itself, or the name read back would differ from the one set.
    QVERIFY(ad.size() <= 63);
    for (char c : ad)
        QVERIFY(c >= 0x20 && c < 0x7f && c != '\'' && c != '"' && c != '\\');
    QString p, k;
    QVERIFY(pg::uygulama_adini_coz(ad, &p, &k));
    // Shortening may only take letters off the end of a name, and a cut must not leave half a
    // letter behind: what is decoded has to be an exact start of the original.
    QVERIFY2(pc.startsWith(p) && kullanici.startsWith(k), ad.c_str());
    QVERIFY(!k.isEmpty() && !p.isEmpty());
    // Under 40 bytes there was no need to shorten, so both names must come back complete.
    if (ad.size() < 40) {
        QCOMPARE(p, pc);
        QCOMPARE(k, kullanici);
    }
    // The server keeps it as it is.
    Veritabani v;
    QVERIFY(v.bagla());
    QVERIFY(pg::uygulama_adini_ayarla(v.b, pc, kullanici).ok());
    QCOMPARE(v.tek("SHOW application_name"), ad);
}

void TstPgAktarim::bagli_bilgisayarlar_listelenir()
{
    Veritabani v;
    QVERIFY(v.bagla());
    QVERIFY(pg::uygulama_adini_ayarla(v.b, QStringLiteral("TEZGAH"), QStringLiteral("ayşe")).ok());
    // The first two connections have the same PC and user and must come out as one entry with a
    // count of 2. The slash in the PC name also has to survive the encoding.
    pg::Baglanti diger[3];
    const std::pair<QString, QString> adlar[3] = {{QStringLiteral("OFİS/2"), QStringLiteral("mehmet")},
                                                  {QStringLiteral("OFİS/2"), QStringLiteral("mehmet")},
                                                  {QStringLiteral("TASARIM"), QStringLiteral("ayşe")}};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(diger[i].baglan(v.metin).ok());
        QVERIFY(pg::uygulama_adini_ayarla(diger[i], adlar[i].first, adlar[i].second).ok());
    }
    pg::Baglanti yabanci; // another program on the same server
    // Its application_name is not one made by uygulama_adi, so this connection must not appear in
    // the list.
    QVERIFY(yabanci.baglan(v.metin + " application_name=psql").ok());
    std::vector<pg::BagliBilgisayar> l;
    QVERIFY(pg::bagli_bilgisayarlar(v.b, l).ok());
    // Five connections give three entries: two are merged and the foreign one is left out. The
    // checks by index also fix the order, which is by PC name here.
    QCOMPARE(int(l.size()), 3);
    QCOMPARE(l[0].bilgisayar, QStringLiteral("OFİS/2"));
    QCOMPARE(l[0].kullanici, QStringLiteral("mehmet"));
    QCOMPARE(l[0].baglanti_sayisi, 2);
    QCOMPARE(l[1].bilgisayar, QStringLiteral("TASARIM"));
    QCOMPARE(l[2].bilgisayar, QStringLiteral("TEZGAH"));
    // The entry of the connection that asks is marked, so a caller can tell its own session from
    // the others.
    QVERIFY(l[2].bu_oturum && !l[0].bu_oturum);
    QCOMPARE(int(pg::diger_bilgisayarlar(l, QStringLiteral("TEZGAH")).size()), 2);
    diger[0].kapat();
    diger[1].kapat();
    // The server ends a closed session a moment later, so the list is asked for again until it
    // shrinks or the wait runs out. Both connections must be closed, since one alone would keep
    // the entry.
    QTRY_VERIFY(pg::bagli_bilgisayarlar(v.b, l).ok() && l.size() == 2);
}

void TstPgAktarim::tls_ve_sifre_hatalari_data()
{
    QTest::addColumn<QString>("ek");
    QTest::addColumn<QString>("beklenen"); // empty: connects
    const QString ca = sunucu().ca_dosyasi(), yabanci = sunucu().yabanci_ca_dosyasi();
    const QString sertifika = QString::fromUtf8(pg::SERTIFIKA_METNI);
    // Builds text that is appended to a complete connection string, where its host replaces the
    // earlier one. verify-full checks both that the certificate comes from the given CA and that
    // it names the host connected to, and the next rows break one of these at a time.
    auto dogrulanmis = [](const QString& sunucu_adi, const QString& ca_dosyasi) {
        return QStringLiteral(" host=%1 sslmode=verify-full sslrootcert='%2'").arg(sunucu_adi, ca_dosyasi);
    };
    QTest::newRow("doğrulanmış TLS, sunucunun CA'sı") << dogrulanmis("localhost", ca) << QString();
    QTest::newRow("tanımadığı CA") << dogrulanmis("localhost", yabanci) << sertifika;
    // The right CA and the same server, but the host is given in a form the certificate does not
    // contain.
    QTest::newRow("ad sertifikada yok") << dogrulanmis("127.0.0.1", ca) << sertifika;
    // The certificate is accepted here, so the password fault has to be reported as such and not
    // as a TLS fault.
    QTest::newRow("doğrulanmış TLS, yanlış şifre")
        << dogrulanmis("localhost", ca) + QStringLiteral(" password='Ç0k-gizli-değil'")
        << QString::fromUtf8(pg::SIFRE_METNI);
    QTest::newRow("ulaşılamıyor") << QStringLiteral(" host=localhost port=1")
                                  << pg::ulasilamiyor_metni("localhost", "1");
}

void TstPgAktarim::tls_ve_sifre_hatalari()
{
    QFETCH(QString, ek);
    QFETCH(QString, beklenen);
    QTemporaryDir tmp;
    const QString gunluk = tmp.filePath("uygulama_hata_loglari.log");
    // The log is set up before connecting, so that whatever a failed connection writes lands in
    // the file searched below.
    QVERIFY(applog::kur(gunluk));
    Veritabani v;
    pg::Baglanti b;
    const IslemSonucu r = b.baglan(v.metin + ek.toStdString());
    // Success has an empty message, so this one comparison covers the connecting row and the
    // faults.
    QCOMPARE(r.metin, beklenen);
    if (beklenen.isEmpty()) {
        // Asks the server about this very session, which shows that the connection is really
        // encrypted and did not fall back to plain text.
        QCOMPARE(b.calistir("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()").metin(0, 0), std::string("t"));
        // The export of an empty database over the verified connection.
        QVERIFY(pg::semayi_guncelle(b).ok());
        QVERIFY(pg::dosyalara_aktar(b, tmp.filePath("disa")).ok());
    }
    // Neither password (the right one in the string, the wrong one added) in the message or the log.
    for (const char* sifre : {PgSunucu::SIFRE, "Ç0k-gizli-değil"}) {
        QVERIFY(!r.metin.contains(QString::fromUtf8(sifre)));
        QVERIFY(!oku(gunluk).contains(QByteArray(sifre)));
    }
    // Done while tmp still exists, because the log file lies in that folder and the folder is
    // deleted on return. The next row sets up a log of its own.
    applog::sifirla_test_icin();
}

// This macro defines main(), so each of these test files has to be built as a program of its own.
QTEST_GUILESS_MAIN(TstPgAktarim)
#include "tst_pg_aktarim.moc"
