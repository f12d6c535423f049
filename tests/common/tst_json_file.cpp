// Data files: tolerant readers, locked atomic changes, kept copies of damaged files, the big-list
// scan and change against a full parse, failures at every file operation, and real processes
// changing one file at once or being killed while they write.
#include "common/json_file.h"
#include "common/money.h"
#include "common/paralel.h"
#include "platform/dosya_kilidi.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextCodec>
#include <QThread>
#include <QtTest>

#include <random>
#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#endif
#include <set>

using namespace json_file;

namespace {

// ---- Child modes (the test executable started again with --child ...) ----

// --child ekle <file> <liste|buyuk> <K> <id>: appends K records {"surec": id, "no": k}.
int cocuk_ekle(const QString& yol, const QString& tur, int k, int id)
{
    // Each record is a change of its own, with its own lock, read and write. Processes started
    // together therefore take turns often, which gives a lost update many chances to show.
    for (int i = 0; i < k; ++i) {
        Json kayit = {{"surec", id}, {"no", i}, {"aciklama", "Satış ödemesi ğüşıöç"}};
        Sonuc s;
        if (tur == QLatin1String("liste")) {
            s = degistir_liste(yol, [&](Json& l) {
                l.push_back(kayit);
                return true;
            });
        } else {
            // Unlike the branch above, the list itself is not edited here: the new record is
            // handed over in d.sona and added when the file is written.
            s = buyuk_degistir(yol, [&](const BuyukListe&, BuyukDegisiklik& d) {
                d.sona.push_back(kayit);
                return true;
            });
        }
        // The first failure ends the child with code 2, which the parent finds when it compares
        // the exit code. The reason goes to the error channel, which the parent passes on.
        if (!s.ok) {
            fprintf(stderr, "%s\n", s.hata.toUtf8().constData());
            return 2;
        }
    }
    return 0;
}

// --child dongu <file>: forever appends the next number to the list [0, 1, 2, ...] as records.
int cocuk_dongu(const QString& yol)
{
    for (;;) {
        const Sonuc s = buyuk_degistir(yol, [](const BuyukListe& l, BuyukDegisiklik& d) {
            double ilk = 0, son = -1;
            if (l.boyut()) {
                l.eleman(0).sayi("no", ilk);
                l.eleman(l.boyut() - 1).sayi("no", son);
            }
            d.sona.push_back(Json{{"no", int(son) + 1}, {"dolgu", std::string(2000, 'x')}});
            // Now and then the first element goes too, so the rewrite is not just an append.
            if (l.boyut() % 10 == 9)
                d.cikar = [ilk](const Eleman& e) {
                    double v = -1;
                    return e.sayi("no", v) && money::tam_esit(v, ilk);
                };
            return true;
        });
        if (!s.ok)
            return 3;
    }
}

// --child kilit <file>: takes the file's lock, says so on stdout and keeps it until killed.
int cocuk_kilit(const QString& yol)
{
    // The change function runs while the lock is held, so sleeping inside it keeps the lock for as
    // long as the process lives.
    degistir_liste(yol, [](Json&) {
        // Printed from inside the change, the line cannot come before the lock is taken. The flush
        // is needed because output to a pipe is buffered and the parent waits for it.
        fprintf(stdout, "hazir\n");
        fflush(stdout);
        for (;;)
            QThread::sleep(60);
        return false;
    });
    return 0;
}

// --child coklu <folder> <K>: K changes of a.json and b.json as one (a sale's two files), each
// appending one record to both; prints the time they took in ms.
int cocuk_coklu(const QString& klasor, int k)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < k; ++i) {
        const Sonuc s = coklu_degistir(
            {klasor + QStringLiteral("/a.json"), klasor + QStringLiteral("/b.json")},
            [&](std::vector<IslemDosyasi>& d) {
                for (IslemDosyasi& f : d) {
                    f.degisiklik.emplace();
                    f.degisiklik->sona.push_back({{"surec", QCoreApplication::applicationPid()}, {"no", i}});
                }
                return true;
            });
        if (!s.ok) {
            fprintf(stderr, "%s\n", s.hata.toUtf8().constData());
            return 2;
        }
    }
    fprintf(stdout, "%lld\n", static_cast<long long>(t.elapsed()));
    return 0;
}

// A process id that no process has.
qint64 olu_surec()
{
    qint64 olu = 4000000;
    while (platform::surec_yasiyor(olu))
        ++olu;
    return olu;
}

QFile::Permissions izinler(const QString& yol)
{
    return QFile::permissions(yol) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                      QFile::ReadOther | QFile::WriteOther);
}

// Records as the program writes them (4 spaces), with Turkish text.
QByteArray kayitlar_metni(int adet, const std::string& onek = "Çağrı Matbaa Şişli")
{
    Json l = Json::array();
    for (int i = 0; i < adet; ++i)
        l.push_back({{"cari_kodu", "CARI" + std::to_string(10000 + i)},
                     {"unvan", onek + " " + std::to_string(i)},
                     {"stok_listesi", Json::array({Json{{"ad", "kuşe"}, {"adet", i}}})}});
    return QByteArray::fromStdString(dump(l));
}

// ---- Random records for the reference test ----

std::string rastgele_metin(std::mt19937& g)
{
    // Pieces that are easy to get wrong when JSON is scanned or written: quotes, a backslash, a
    // line break, a tab, the control character 0x01, and characters of two, three and four UTF-8
    // bytes.
    static const char* parcalar[] = {"Çağrı",  "ŞİŞLİ", "ığdır",      "Ünvan",      "Öz",
                                     "matbaa", " ",     "\"tırnak\"", "ters\\bölü", "satır\nsonu",
                                     "tab\t",  "€",     "🙂",       "a/b",        "\x01"};
    std::string s;
    // Zero to four pieces are joined, so the empty text turns up as well.
    const int n = int(g() % 5);
    for (int i = 0; i < n; ++i)
        s += parcalar[g() % (sizeof parcalar / sizeof *parcalar)];
    return s;
}

// The randomness comes from g alone, so the same seed builds the same records again, and the seed
// that a failing test prints is enough to repeat it.
Json rastgele_kayit(std::mt19937& g, int no)
{
    Json k = Json::object();
    // There are just 20 codes, so about one record in twenty gets CARI10003, the one that
    // cikarilsin picks out.
    k["cari_kodu"] = "CARI" + std::to_string(10000 + g() % 20);
    k["belge_no"] = "SN" + std::to_string(no);
    k["unvan"] = rastgele_metin(g);
    k["tarih"] = "07.03.2025 09:05:00";
    // Values whose text easily changes on the way through a parser: 150.0 and 3.0 must keep their
    // .0, 0.1 has no exact binary form, and 1e21 is large enough to be written with an exponent.
    const double sayilar[] = {150.0, 0.1, -5.25, 1e21, 123456789.125, 0.0, 3.0};
    k["hesap_bakiye"] = sayilar[g() % 7];
    // adet is a number from -10 to 989 in one half of the records and an empty text in the other,
    // so a reader cannot count on one type for the key.
    if (g() % 2)
        k["adet"] = int(g() % 1000) - 10;
    else
        k["adet"] = "";
    // This key and the ones below appear in a part of the records only, so elements differ in
    // their sets of keys. The loop may run zero times, which gives an empty stok_listesi.
    if (g() % 3 == 0) {
        Json stok = Json::array();
        for (int i = 0, n = int(g() % 3); i < n; ++i)
            stok.push_back({{"stok_adi", rastgele_metin(g)}, {"adet", i}, {"fiyat", 150.0}});
        k["stok_listesi"] = stok;
    }
    if (g() % 5 == 0)
        k["bos_nesne"] = Json::object();
    if (g() % 5 == 0)
        k["bos_dizi"] = Json::array();
    if (g() % 4 == 0)
        k["yok_mu"] = nullptr;
    if (g() % 4 == 0)
        k["dogru"] = bool(g() % 2);
    return k;
}

// The reference form of the filter, working on a parsed record. buyuk_referans applies the same
// condition to the raw text of an element, so both have to name the same code.
bool cikarilsin(const Json& k)
{
    return k.value("cari_kodu", "") == "CARI10003";
}

QByteArray baytlar(const std::string& s)
{
    return QByteArray::fromStdString(s);
}

// Hidden files are included and the order is by name, so a test can compare the whole folder with
// a fixed list and notice a leftover temporary or lock file. Sub-folders are neither listed nor
// entered.
QStringList klasordeki_dosyalar(const QString& klasor)
{
    return QDir(klasor).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestJsonFile : public QObject
{
    Q_OBJECT

  private slots:
    // Everything once with the big lists scanned in one go and once in tiny pieces side by side.
    void initTestCase_data()
    {
        QTest::addColumn<bool>("parcali");
        QTest::newRow("tek_parca") << false;
        QTest::newRow("parcali") << true;
    }
    void init()
    {
        test_kancasi_kur({});
        QFETCH_GLOBAL(bool, parcali);
        test_tarama_parcasi_kur(parcali ? 1 : 0);
        // Eight pieces side by side on any machine, a single-core one too.
        paralel::is_sayisini_sabitle(parcali ? 8 : 0);
    }
    void cleanup()
    {
        test_kancasi_kur({});
        test_tarama_parcasi_kur(0);
        paralel::is_sayisini_sabitle(0);
    }

    void okuyucular_bozuk_girdiler_data();
    void okuyucular_bozuk_girdiler();
    void cikti_bicimi();
    void gecerli_utf8_data();
    void gecerli_utf8();
    void kucuk_degisiklik();
    void bozuk_dosya_saklanir_data();
    void bozuk_dosya_saklanir();
    void kilit_zaman_asimi();
    void kanca_hatalari_data();
    void kanca_hatalari();
    void buyuk_referans();
    void buyuk_ozel_durumlar_data();
    void buyuk_ozel_durumlar();
    void buyuk_eleman_alanlari();
    void cok_surec_data();
    void cok_surec();
    void oldurulen_yazar();
    void ariza_nedenleri_data();
    void ariza_nedenleri();
    void coklu_degisiklik();
    void yarim_islem_tamamlanir();
    void alt_klasorlerde_islem_data();
    void alt_klasorlerde_islem();
    void alt_klasorde_yarim_islem();
    void kurtarma_data();
    void kurtarma();
    void olu_ve_bos_kilit();
    void parcali_okuma_son_baytlar();
    void yeniden_adlandirma_hatasi_geri_alinir_data();
    void yeniden_adlandirma_hatasi_geri_alinir();
    void bitirilemeyen_gunluk_data();
    void bitirilemeyen_gunluk();
    void okuyucu_yarim_islemi_tamamlar();
    void sifirlanmis_dosya();
    void kilit_dosyasi_baglanti_ya_da_klasor_data();
    void kilit_dosyasi_baglanti_ya_da_klasor();
    void veri_dosyasi_baglanti();
    void izinler_korunur();
    void os_kilidi_olmayan_dosya_sistemi();
    void her_surum_bir_kez_denetlenir();
};

void TestJsonFile::okuyucular_bozuk_girdiler_data()
{
    QTest::addColumn<bool>("var");
    QTest::addColumn<QByteArray>("icerik");
    QTest::addColumn<int>("durum");
    QTest::addColumn<int>("liste_boyu");
    QTest::addColumn<int>("nesne_boyu");
    QTest::addColumn<int>("buyuk_durum");

    const int Y = int(Durum::Yok), G = int(Durum::Gecerli), B = int(Durum::Bozuk);
    QTest::newRow("yok") << false << QByteArray() << Y << 0 << 0 << Y;
    // Expected outcome per shared bad input.
    const QMap<QString, QList<int>> beklenen = {
        {QStringLiteral("bos"), {B, 0, 0, B}},     {QStringLiteral("rastgele"), {B, 0, 0, B}},
        {QStringLiteral("yarim"), {B, 0, 0, B}},   {QStringLiteral("nesne"), {G, 0, 1, B}},
        {QStringLiteral("sayi"), {G, 0, 0, B}},    {QStringLiteral("null"), {G, 0, 0, B}},
        {QStringLiteral("karisik"), {G, 2, 0, G}}, {QStringLiteral("sifirlanmis"), {B, 0, 0, B}},
    };
    for (const auto& [ad, icerik] : test_support::bozuk_icerikler()) {
        QVERIFY2(beklenen.contains(ad), qPrintable(ad));
        const auto& b = beklenen[ad];
        QTest::newRow(qPrintable(ad)) << true << icerik << b[0] << b[1] << b[2] << b[3];
    }
    QTest::newRow("bom") << true << QByteArray("\xEF\xBB\xBF[{\"a\": 1}]") << G << 1 << 0 << G;
    QTest::newRow("sondaki_virgul") << true << QByteArray("[{\"a\": 1},]") << B << 0 << 0 << B;
    QTest::newRow("sonda_cop") << true << QByteArray("[{\"a\": 1}] x") << B << 0 << 0 << B;
    QTest::newRow("iki_dizi") << true << QByteArray("[{\"a\": 1}] [{\"b\": 2}]") << B << 0 << 0 << B;
    QTest::newRow("gecersiz_utf8") << true << QByteArray("[{\"a\": \"\xC3\x28\"}]") << B << 0 << 0 << B;
    QTest::newRow("kacissiz_kontrol") << true << QByteArray("[{\"a\": \"x\x01y\"}]") << B << 0 << 0 << B;
    QTest::newRow("icte_bozuk_sabit") << true << QByteArray("[{\"a\": tru}, {\"b\": 1}]") << B << 0 << 0 << B;
    // Faults well after the start of a pretty-printed list (a piece of its own when scanned in pieces).
    QTest::newRow("sonlarda_bozuk") << true
                                    << QByteArray("[\n  {\"a\": 1},\n  {\"b\": 2},\n  {\"c\": tru},\n  {\"d\": 4}\n]")
                                    << B << 0 << 0 << B;
    QTest::newRow("sonda_kapanmamis") << true << QByteArray("[\n  {\"a\": 1},\n  {\"b\": 2},\n  {\"c\": 3}\n") << B << 0
                                      << 0 << B;
    QTest::newRow("sonlarda_gecersiz_utf8")
        << true << QByteArray("[\n  {\"a\": 1},\n  {\"b\": 2},\n  {\"c\": \"\xC3\"},\n  {\"d\": 4}\n]") << B << 0 << 0
        << B;
    QTest::newRow("icte_bozuk_sayi") << true << QByteArray("[{\"a\": [01]}]") << B << 0 << 0 << B;
    QTest::newRow("kacis_hatasi") << true << QByteArray("[{\"a\": \"\\x\"}]") << B << 0 << 0 << B;
    QTest::newRow("tek_vekil") << true << QByteArray("[{\"a\": \"\\ud800\"}]") << B << 0 << 0 << B;
    // nlohmann takes integers beyond 64 bits as doubles; such a file is valid, not damaged.
    QTest::newRow("dev_tamsayi") << true << QByteArray("[{\"a\": 123456789012345678901234567890}]") << G << 1 << 0 << G;
    // Numbers that overflow a double are refused by the full parser, whatever their form; tiny ones
    // become 0 and pass. The scanner takes the same rule.
    QTest::newRow("tasan_ondalik") << true << QByteArray("[{\"a\": 0.1e400}]") << B << 0 << 0 << B;
    QTest::newRow("tasan_negatif") << true << QByteArray("[{\"a\": -0.9e309}]") << B << 0 << 0 << B;
    QTest::newRow("tasan_buyuk_us") << true << QByteArray("[{\"a\": 1e99999999999999999999}]") << B << 0 << 0 << B;
    QTest::newRow("sinirda") << true << QByteArray("[{\"a\": 179.7693134862315e306}]") << G << 1 << 0 << G;
    QTest::newRow("cok_kucuk") << true << QByteArray("[{\"a\": 0.0001e-400}]") << G << 1 << 0 << G;
    // The full parser ends the text at a NUL byte (a tail of zeros as a crash can leave): so does the
    // scanner; a NUL inside the value cuts it.
    QTest::newRow("sonda_nul") << true << QByteArray("[{\"a\": 1}]\n\0\0\0 x [", 13) << G << 1 << 0 << G;
    QTest::newRow("icte_nul") << true << QByteArray("[{\"a\": 1}, \0 {\"b\": 2}]", 22) << B << 0 << 0 << B;
    QTest::newRow("derin_ic_ice") << true
                                  << (QByteArray("[{\"a\": ") + QByteArray(1500, '[') + QByteArray(1500, ']') + "}]")
                                  << G << 1 << 0 << G;
    // Deeper than a value can be copied or written without overflowing the stack: damaged, in a list,
    // in an object and in a big list alike.
    const QByteArray cok_derin = QByteArray(100000, '[') + QByteArray(100000, ']');
    QTest::newRow("cok_derin_liste") << true << (QByteArray("[{\"a\": ") + cok_derin + "}]") << B << 0 << 0 << B;
    QTest::newRow("cok_derin_nesne") << true << (QByteArray("{\"a\": ") + cok_derin + "}") << B << 0 << 0 << B;
}

// Runs each reader over the same bytes. A missing or damaged file gives an empty value of the
// right type, so callers can loop over a list or look up a key without asking for the status
// first.
void TestJsonFile::okuyucular_bozuk_girdiler()
{
    QFETCH(bool, var);
    QFETCH(QByteArray, icerik);
    QFETCH(int, durum);
    QFETCH(int, liste_boyu);
    QFETCH(int, nesne_boyu);
    QFETCH(int, buyuk_durum);

    test_support::GeciciVeri v;
    const QString yol = v.yol(QStringLiteral("dosya.json"));
    if (var)
        v.yaz(QStringLiteral("dosya.json"), icerik);

    QCOMPARE(int(json_file::durum(yol)), durum);
    const Json l = oku_liste(yol);
    QVERIFY(l.is_array());
    QCOMPARE(int(l.size()), liste_boyu);
    // oku_liste leaves out elements that are not objects, so code that looks up keys in its
    // elements meets no other type.
    for (const auto& e : l)
        QVERIFY(e.is_object());
    const Json n = oku_nesne(yol);
    QVERIFY(n.is_object());
    QCOMPARE(int(n.size()), nesne_boyu);
    // Reading plain bytes does not judge them: damaged content comes back unchanged, and a missing
    // file gives an empty array, which is what icerik holds in that row.
    QCOMPARE(oku_bayt(yol), icerik);

    const BuyukListe b = BuyukListe::oku(yol);
    QCOMPARE(int(b.durum()), buyuk_durum);
    QCOMPARE(int(b.boyut()), liste_boyu);
    // bayttan takes the same bytes without a file and has to find the same number of elements, so
    // the result does not depend on how the bytes were read.
    const BuyukListe b2 = BuyukListe::bayttan(icerik);
    QCOMPARE(int(b2.boyut()), liste_boyu);
    // Both lengths were compared with liste_boyu above, so l[i] exists for each i. The scanner's
    // elements must match the full parse in content and in order.
    for (size_t i = 0; i < b.boyut(); ++i)
        QCOMPARE(b.eleman(i).json(), l[i]);
}

void TestJsonFile::cikti_bicimi()
{
    const Json j = Json::parse(R"([{"unvan": "Çağrı Matbaa", "tutar": 150.0, "oran": 0.1, "adet": 3, "x": []}])");
    const std::string d = dump(j);
    QCOMPARE(QByteArray::fromStdString(d),
             QByteArray("[\n    {\n        \"unvan\": \"Çağrı Matbaa\",\n        \"tutar\": 150.0,\n"
                        "        \"oran\": 0.1,\n        \"adet\": 3,\n        \"x\": []\n    }\n]"));
    QCOMPARE(dump(Json::array(), 4), std::string("[]"));
    // An indentation of -1 gives the compact form, on one line and without blanks after colons and
    // commas.
    QCOMPARE(dump(j, -1),
             std::string("[{\"unvan\":\"Çağrı Matbaa\",\"tutar\":150.0,\"oran\":0.1,\"adet\":3,\"x\":[]}]"));
    // Invalid UTF-8 in a record never throws.
    Json k = {{"a", std::string("x\xFFy")}};
    // The byte FF cannot occur in UTF-8. It comes out as EF BF BD, the replacement character, and
    // the letters around it are kept.
    QCOMPARE(dump(k, -1), std::string("{\"a\":\"x\xEF\xBF\xBDy\"}"));

    // Written files: no BOM, the same text as dump.
    test_support::GeciciVeri v;
    // Neither alt nor alt/klasor exists yet, so this also checks that writing creates the folders
    // on the way.
    const QString yol = v.yol(QStringLiteral("alt/klasor/a.json"));
    QVERIFY(yaz_json(yol, j).ok);
    QCOMPARE(v.oku(QStringLiteral("alt/klasor/a.json")), QByteArray::fromStdString(d));
    QVERIFY(yaz_json(yol, j, 2).ok);
    QCOMPARE(v.oku(QStringLiteral("alt/klasor/a.json")), QByteArray::fromStdString(j.dump(2)));
}

void TestJsonFile::gecerli_utf8_data()
{
    QTest::addColumn<QByteArray>("girdi");
    QTest::addColumn<QByteArray>("beklenen");
    // The replacement character U+FFFD as UTF-8. A sequence that begins correctly but breaks off
    // becomes one of them, as E2 82 before z does. Bytes that cannot belong to a valid sequence
    // give one each: C0 AF two, ED A0 80 three.
    const QByteArray R("\xEF\xBF\xBD");
    QTest::newRow("ascii") << QByteArray("abc") << QByteArray("abc");
    QTest::newRow("turkce") << QByteArray("ğüşıöçİ") << QByteArray("ğüşıöçİ");
    QTest::newRow("dort_bayt") << QByteArray("\xF0\x9F\x99\x82") << QByteArray("\xF0\x9F\x99\x82");
    QTest::newRow("tek_devam") << QByteArray("a\x80z") << (QByteArray("a") + R + "z");
    QTest::newRow("yarim_dizi_sonda") << QByteArray("a\xC4") << (QByteArray("a") + R);
    QTest::newRow("yarim_uclu") << QByteArray("\xE2\x82z") << (R + "z");
    // C0 AF would be an overlong way to write the slash, which UTF-8 forbids: a character must
    // have its shortest form.
    QTest::newRow("fazla_uzun") << QByteArray("\xC0\xAF") << (R + R);
    // Decoded by the plain bit pattern, ED A0 80 would be U+D800, a surrogate, and those are not
    // characters of their own in UTF-8.
    QTest::newRow("vekil") << QByteArray("\xED\xA0\x80") << (R + R + R);
    // F4 90 80 80 would be U+110000, one past the last code point.
    QTest::newRow("cok_buyuk") << QByteArray("\xF4\x90\x80\x80") << (R + R + R + R);
    // E7 is the letter ç in Latin-1. In UTF-8 it opens a character of three bytes, but the i after
    // it does not continue one, so just this byte is replaced.
    QTest::newRow("latin1") << QByteArray("Se\xE7il") << (QByteArray("Se") + R + "il");
}

void TestJsonFile::gecerli_utf8()
{
    QFETCH(QByteArray, girdi);
    QFETCH(QByteArray, beklenen);
    const std::string r = json_file::gecerli_utf8(girdi.toStdString());
    QCOMPARE(QByteArray::fromStdString(r), beklenen);
    // Whatever came in, the result goes through a strict dump.
    QVERIFY(Json(r).dump().size() > 0);
}

// Goes through the changers for lists, objects and plain text with missing files, a change that
// declines and one that throws. In the last two cases the bytes on disk have to stay as they were.
void TestJsonFile::kucuk_degisiklik()
{
    test_support::GeciciVeri v;
    // The folder yeni is missing as well as the file: the first change has to create both and
    // starts from an empty list.
    const QString yol = v.yol(QStringLiteral("yeni/cari_hesaplar.json"));
    Sonuc s = degistir_liste(yol, [](Json& l) {
        l.push_back({{"cari_kodu", "CARI00001"}});
        return true;
    });
    QVERIFY(s.ok);
    QVERIFY(s.yazildi);
    QVERIFY(s.bozuk_kopya.isEmpty());
    QCOMPARE(oku_liste(yol).size(), size_t(1));

    // Returning false writes nothing.
    const QByteArray once = v.oku(QStringLiteral("yeni/cari_hesaplar.json"));
    s = degistir_liste(yol, [](Json& l) {
        // The list is emptied in memory before the function declines, so a write in spite of the
        // false would be seen at once.
        l.clear();
        return false;
    });
    QVERIFY(s.ok);
    QVERIFY(!s.yazildi);
    QCOMPARE(v.oku(QStringLiteral("yeni/cari_hesaplar.json")), once);

    // An exception in the change is a failure, the file stays.
    s = degistir_liste(yol, [](Json& l) {
        // Asking a text for an int makes nlohmann throw. The exception must not leave
        // degistir_liste; it comes back as a failed Sonuc with a message.
        l[0]["cari_kodu"].get<int>();
        return true;
    });
    QVERIFY(!s.ok);
    QVERIFY(!s.hata.isEmpty());
    QCOMPARE(v.oku(QStringLiteral("yeni/cari_hesaplar.json")), once);

    const QString nesne = v.yol(QStringLiteral("ayarlar.json"));
    QVERIFY(degistir_nesne(nesne, [](Json& n) {
                n["sifre_aktif"] = false;
                return true;
            }).ok);
    // The second change must start from what the first one wrote, so both keys are in the file
    // afterwards.
    QVERIFY(degistir_nesne(nesne, [](Json& n) {
                n["firma"] = "Öz Matbaa";
                return true;
            }).ok);
    QCOMPARE(oku_nesne(nesne), Json::parse(R"({"sifre_aktif": false, "firma": "Öz Matbaa"})"));

    const QString sayac = v.yol(QStringLiteral("belge_no_counter.txt"));
    // A missing file arrives as empty bytes, and toInt() gives 0 for those, so three rounds count
    // 1, 2, 3.
    for (int i = 0; i < 3; ++i)
        QVERIFY(degistir_metin(sayac, [](QByteArray& m) {
                    m = QByteArray::number(m.toInt() + 1);
                    return true;
                }).ok);
    QCOMPARE(oku_bayt(sayac), QByteArray("3"));
    QVERIFY(yaz_bayt(sayac, QByteArray("42")).ok);
    QCOMPARE(oku_bayt(sayac), QByteArray("42"));
    // No temporary or lock files are left behind.
    QCOMPARE(klasordeki_dosyalar(v.veri()),
             QStringList({QStringLiteral("ayarlar.json"), QStringLiteral("belge_no_counter.txt")}));
}

void TestJsonFile::bozuk_dosya_saklanir_data()
{
    QTest::addColumn<QString>("islem");
    QTest::addColumn<QByteArray>("icerik");
    QTest::addColumn<bool>("kopya");
    // Four ways to write meet a cut text, a blank file and nesting that is too deep. kopya says
    // whether the old content has to be kept under another name.
    for (const char* islem : {"liste", "nesne", "buyuk", "yaz_json"}) {
        QTest::addRow("%s_yarim", islem) << QString::fromLatin1(islem) << QByteArray("[{\"a\": \"Çağ") << true;
        // White space alone holds nothing worth keeping: no copy is made, and the change goes
        // ahead as on an empty file.
        QTest::addRow("%s_bos", islem) << QString::fromLatin1(islem) << QByteArray(" \n") << false;
        const QByteArray derin = QByteArray(3000, '[') + QByteArray(3000, ']');
        // The object changer gets an object around the deep value and the others a list, so that
        // the depth is the fault and not the wrong type. The first letter n picks out nesne.
        QTest::addRow("%s_cok_derin", islem)
            << QString::fromLatin1(islem)
            << (QByteArray(islem[0] == 'n' ? "{\"a\": " : "[{\"a\": ") + derin + (islem[0] == 'n' ? "}" : "}]"))
            << true;
    }
    // Sound JSON of the wrong kind is treated as damage by a changer that needs the other kind,
    // since writing over it would lose the content.
    QTest::newRow("liste_yanlis_tur") << QStringLiteral("liste") << QByteArray("{\"a\": 1}") << true;
    QTest::newRow("nesne_yanlis_tur") << QStringLiteral("nesne") << QByteArray("[1]") << true;
    QTest::newRow("buyuk_yanlis_tur") << QStringLiteral("buyuk") << QByteArray("{\"a\": 1}") << true;
}

// Two ways of handling damage are checked. The list changers refuse and leave the file alone until
// kurtar has run; degistir_nesne and yaz_json go on, but put the old bytes into a copy first. In
// both cases the damaged content can be found again afterwards.
void TestJsonFile::bozuk_dosya_saklanir()
{
    QFETCH(QString, islem);
    QFETCH(QByteArray, icerik);
    QFETCH(bool, kopya);

    test_support::GeciciVeri v;
    const QString ad = QStringLiteral("cari_hareketler.json");
    const QString yol = v.yol(ad);
    auto degistir = [&]() {
        if (islem == QLatin1String("liste"))
            return degistir_liste(yol, [](Json& l) {
                l.push_back({{"a", 2}});
                return true;
            });
        if (islem == QLatin1String("nesne"))
            return degistir_nesne(yol, [](Json& n) {
                n["a"] = 2;
                return true;
            });
        if (islem == QLatin1String("yaz_json"))
            return yaz_json(yol, Json::array({Json{{"a", 2}}}));
        return buyuk_degistir(yol, [](const BuyukListe&, BuyukDegisiklik& d) {
            d.sona.push_back({{"a", 2}});
            return true;
        });
    };

    // Two damaged versions within the same second get two different copies.
    QStringList kopyalar;
    for (int tur = 0; tur < 2; ++tur) {
        v.yaz(ad, icerik);
        Sonuc s = degistir();
        QString kopya_yolu = s.bozuk_kopya;
        if (kopya && (islem == QLatin1String("liste") || islem == QLatin1String("buyuk"))) {
            // A damaged list is not changed: the file stays as it is until the user recovers it.
            QVERIFY(!s.ok && !s.yazildi);
            QCOMPARE(s.bozuk_dosya, yol);
            QVERIFY2(s.hata.contains(QStringLiteral("bozuk")) && s.hata.contains(yol), qPrintable(s.hata));
            QCOMPARE(v.oku(ad), icerik);
            // kurtar keeps the damaged bytes under k.asil and leaves a valid list in their place,
            // so the repeated change below succeeds without making another copy.
            const Kurtarma k = kurtar(yol);
            QVERIFY2(k.ok, qPrintable(k.hata));
            // A single object where a list should be is one whole record.
            QCOMPARE(k.kurtarilan, icerik.startsWith('{') ? 1 : 0);
            kopya_yolu = k.asil;
            s = degistir();
            QVERIFY2(s.ok && s.yazildi && s.bozuk_kopya.isEmpty(), qPrintable(s.hata));
        } else {
            // Reached by nesne and yaz_json, which replace the content, and by the list changers
            // when the file is blank. A copy is reported exactly when the row asks for one.
            QVERIFY2(s.ok, qPrintable(s.hata));
            QVERIFY(s.yazildi);
            QCOMPARE(!s.bozuk_kopya.isEmpty(), kopya);
        }
        if (kopya) {
            QVERIFY(QFileInfo(kopya_yolu).fileName().startsWith(ad + QStringLiteral(".bozuk-20")));
            // The copy lies in the folder of the data file, so whoever looks for the file finds it
            // beside it.
            QCOMPARE(QFileInfo(kopya_yolu).absolutePath(), QFileInfo(yol).absolutePath());
            QFile f(kopya_yolu);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), icerik);
            // Both rounds can fall into the same second, so a name made from the time alone would
            // let the second copy overwrite the first.
            QVERIFY(!kopyalar.contains(kopya_yolu));
            kopyalar << kopya_yolu;
        }
        QCOMPARE(json_file::durum(yol), Durum::Gecerli);
        // The file is sound now: the next change keeps no copy.
        const Sonuc s2 = degistir();
        QVERIFY(s2.ok);
        QVERIFY(s2.bozuk_kopya.isEmpty());
    }
    // The data file and one copy for each round with damage are all that may be there; a leftover
    // lock or temporary file would raise the number.
    QCOMPARE(klasordeki_dosyalar(v.veri()).size(), 1 + kopyalar.size());

    // A change that writes nothing keeps no copy and leaves the damaged file as it is.
    v.yaz(ad, icerik);
    // The planner runs although the file is damaged, and by declining it gets an ok result. For a
    // list, the damage matters only once something is to be written.
    const Sonuc s = buyuk_degistir(yol, [](const BuyukListe&, BuyukDegisiklik&) { return false; });
    QVERIFY(s.ok && !s.yazildi && s.bozuk_kopya.isEmpty());
    QCOMPARE(v.oku(ad), icerik);
}

void TestJsonFile::kilit_zaman_asimi()
{
    test_support::GeciciVeri v;
    const QString yol = v.yol(QStringLiteral("cari_hesaplar.json"));
    v.yaz(QStringLiteral("cari_hesaplar.json"), "[]");
    // The lock is a file beside the data file with .lock added to its name. Holding it through
    // Qt's own QLockFile stands in for another running program.
    QLockFile baskasi(yol + QStringLiteral(".lock"));
    QVERIFY(baskasi.tryLock(0));
    test_kilit_bekleme_kur(300);
    // The window is told how long it has waited (a busy cursor, then a notice), and when it is over.
    std::vector<int> beklenen_sureler;
    // The hook notes the milliseconds waited so far at each call. It refers to a local vector, so
    // it is taken off right after the change.
    bekleme_kancasi_kur([&](int ms) { beklenen_sureler.push_back(ms); });
    const Sonuc s = degistir_liste(yol, [](Json& l) {
        l.push_back({{"a", 1}});
        return true;
    });
    bekleme_kancasi_kur({});
    test_kilit_bekleme_kur(8000);
    // There must be one report of waiting and the end signal at least. The check also protects
    // back() and front() below, which may not be called on an empty vector.
    QVERIFY(beklenen_sureler.size() >= 2);
    // -1 says that the waiting is over. It has to come even when the wait ran out without the
    // lock, or a busy cursor would stay on the screen.
    QCOMPARE(beklenen_sureler.back(), -1);
    // The last entry is left out because the -1 would break the rising order of the waiting times.
    QVERIFY(std::is_sorted(beklenen_sureler.begin(), beklenen_sureler.end() - 1));
    QVERIFY(beklenen_sureler.front() >= 0);
    QVERIFY(!s.ok);
    QVERIFY(s.hata.contains(QStringLiteral("başka bir işlem")));
    QCOMPARE(v.oku(QStringLiteral("cari_hesaplar.json")), QByteArray("[]"));
    baskasi.unlock();
    // The same change goes through as soon as the other holder lets go, so the failed attempt has
    // left nothing behind that blocks it.
    QVERIFY(degistir_liste(yol, [](Json& l) {
                l.push_back({{"a", 1}});
                return true;
            }).ok);
}

// Each of the eight operations of a change is made to fail, once by itself and once together with
// all later ones, for three changers: 3 * 8 * 2 = 48 rows. liste_3_kalici refuses the opening for
// writing and whatever would follow it.
void TestJsonFile::kanca_hatalari_data()
{
    QTest::addColumn<QString>("islem");
    QTest::addColumn<int>("sira");
    QTest::addColumn<bool>("kalici");
    // Operations of one change: lock, open for reading, open, write, flush, sync, rename, folder sync.
    for (const char* islem : {"liste", "buyuk", "metin"})
        for (int sira = 1; sira <= 8; ++sira)
            for (bool kalici : {false, true})
                QTest::addRow("%s_%d_%s", islem, sira, kalici ? "kalici" : "bir_kez")
                    << QString::fromLatin1(islem) << sira << kalici;
}

void TestJsonFile::kanca_hatalari()
{
    QFETCH(QString, islem);
    QFETCH(int, sira);
    QFETCH(bool, kalici);

    test_support::GeciciVeri v;
    const QString ad = QStringLiteral("veri.json");
    const QString yol = v.yol(ad);
    // Both texts are built with dump, which gives the form the changers write, so old and new
    // content can be compared byte for byte.
    const QByteArray eski = baytlar(dump(Json::parse(R"([{"no": 1, "tutar": 150.0}])")));
    const QByteArray yeni = baytlar(dump(Json::parse(R"([{"no": 1, "tutar": 150.0}, {"no": 2, "unvan": "Şükrü"}])")));
    v.yaz(ad, eski);

    auto degistir = [&]() {
        const Json k = {{"no", 2}, {"unvan", "Şükrü"}};
        if (islem == QLatin1String("liste"))
            return degistir_liste(yol, [&](Json& l) {
                l.push_back(k);
                return true;
            });
        if (islem == QLatin1String("metin"))
            return degistir_metin(yol, [&](QByteArray& m) {
                m = yeni;
                return true;
            });
        return buyuk_degistir(yol, [&](const BuyukListe&, BuyukDegisiklik& d) {
            d.sona.push_back(k);
            return true;
        });
    };

    int sayac = 0;
    QList<Islem> gorulen;
    test_kancasi_kur([&](Islem i) {
        gorulen << i;
        ++sayac;
        // False refuses the operation. With sira 3, a lasting failure answers true, true, false,
        // false and so on; a single one answers true, true, false, true.
        return kalici ? sayac < sira : sayac != sira;
    });
    const Sonuc s = degistir();
    test_kancasi_kur({});

    const QByteArray simdi = v.oku(ad);
    // The file has to hold one of the two whole texts. A cut or mixed content would mean that the
    // data file itself was written to, instead of being replaced by a rename.
    QVERIFY2(simdi == eski || simdi == yeni, simdi.constData());
    // Success means the new content, failure the old one with a Turkish message.
    QCOMPARE(s.ok, simdi == yeni);
    QCOMPARE(s.yazildi, simdi == yeni);
    if (!s.ok)
        QVERIFY(!s.hata.isEmpty());
    // The folder sync after the rename is best effort (some file systems refuse it).
    const bool klasor_esitleme = sira == 8;
    // Failures 1 to 7 leave the old content. At the eighth the rename has already put the new file
    // in place, so the change counts as done.
    QCOMPARE(s.ok, klasor_esitleme);
    // Nothing is tried after the refused operation: the chain stops there, and the clean-up does
    // not pass through the hook. For the eighth the numbers agree because it is the last one.
    QCOMPARE(gorulen.size(), sira);
    // The lock comes before the reading. If the file were read first, a change made by another
    // process in between would be overwritten.
    QCOMPARE(int(gorulen.value(0)), int(Islem::Kilit));
    // No temporary file or lock is left behind.
    QCOMPARE(klasordeki_dosyalar(v.veri()), QStringList(ad));

    // A failure once is over: the next change goes through.
    if (!kalici && !s.ok) {
        // The failed attempt may not leave a lock or a half-made file that would stop this second
        // try.
        const Sonuc s2 = degistir();
        QVERIFY(s2.ok);
        QCOMPARE(v.oku(ad), yeni);
    }
}

// Checks the quick change on raw text against a slow and plain reference: parse the list, drop and
// add records, dump the result. The two texts have to be equal byte for byte over 60 seeds, so
// commas, line breaks and indentation are checked together with the content.
void TestJsonFile::buyuk_referans()
{
    test_support::GeciciVeri v;
    const QString yol = v.yol(QStringLiteral("cari_hareketler.json"));
    for (unsigned tohum = 1; tohum <= 60; ++tohum) {
        std::mt19937 g(tohum);
        // The first three seeds give lists of 0, 1 and 2 elements, where a comma is most easily
        // misplaced. The others draw a length from 0 to 59.
        const int n = tohum <= 3 ? int(tohum) - 1 : int(g() % 60);
        Json liste = Json::array();
        for (int i = 0; i < n; ++i)
            liste.push_back(rastgele_kayit(g, i));
        v.yaz(QStringLiteral("cari_hareketler.json"), baytlar(dump(liste, 4)));

        // Zero to two records go to each end. Their numbers start at 1000 and 2000, which tells
        // them from the list's own in the printed text.
        Json basa = Json::array(), sona = Json::array();
        for (int i = 0, m = int(g() % 3); i < m; ++i)
            basa.push_back(rastgele_kayit(g, 1000 + i));
        for (int i = 0, m = int(g() % 3); i < m; ++i)
            sona.push_back(rastgele_kayit(g, 2000 + i));

        // The expected order is the new records at the front, then the kept ones in their old
        // order, then those at the end.
        Json beklenen = Json::array();
        for (const auto& k : basa)
            beklenen.push_back(k);
        for (const auto& k : liste)
            if (!cikarilsin(k))
                beklenen.push_back(k);
        for (const auto& k : sona)
            beklenen.push_back(k);

        const Sonuc s = buyuk_degistir(yol, [&](const BuyukListe& l, BuyukDegisiklik& d) {
            // The check macros of QtTest return without a value and cannot be used in a function
            // that returns bool. Declining leaves yazildi false, so the check after the call fails
            // and prints the seed.
            if (l.durum() != Durum::Gecerli || l.boyut() != size_t(n))
                return false;
            // The counterpart of cikarilsin on the raw text. No element is parsed as a whole to
            // decide this.
            d.cikar = [](const Eleman& e) { return e.metin("cari_kodu") == "CARI10003"; };
            d.basa.assign(basa.begin(), basa.end());
            d.sona.assign(sona.begin(), sona.end());
            return true;
        });
        QVERIFY2(s.ok && s.yazildi, qPrintable(QString::number(tohum)));
        const QByteArray sonuc = v.oku(QStringLiteral("cari_hareketler.json"));
        if (sonuc != baytlar(dump(beklenen, 4))) {
            qWarning().noquote() << "tohum" << tohum << "\n" << sonuc << "\n---\n" << dump(beklenen, 4).c_str();
            QFAIL("buyuk_degistir differs from a full parse-change-dump");
        }
    }
}

// girinti is the indentation read from the elements already there. An element that starts straight
// after a line break gives 0, and one on the same line as the bracket gives nothing to measure, so
// 4 is taken.
void TestJsonFile::buyuk_ozel_durumlar_data()
{
    QTest::addColumn<QByteArray>("icerik");
    QTest::addColumn<int>("boyut");
    QTest::addColumn<int>("girinti");
    QTest::newRow("bos_dizi") << QByteArray("[]") << 0 << 4;
    QTest::newRow("bosluklu_bos_dizi") << QByteArray(" \r\n[ \t\n ]\n") << 0 << 4;
    // An empty file counts as a list without elements, and a change may be written over it.
    QTest::newRow("bos_dosya") << QByteArray() << 0 << 4;
    QTest::newRow("tek_eleman") << QByteArray("[\n    {\n        \"a\": 1\n    }\n]") << 1 << 4;
    // The ]} in the last text belongs to the text. A scanner that counted brackets without
    // watching the quotes would end the element too early.
    QTest::newRow("sikisik") << QByteArray("[{\"a\":1},{\"b\":[1,{\"c\":\"]}\"}]}]") << 2 << 4;
    QTest::newRow("iki_bosluk") << QByteArray("[\n  {\n    \"a\": 1\n  },\n  {\"b\": 2}\n]\n") << 2 << 2;
    QTest::newRow("tuhaf_bosluk") << QByteArray(
                                         "\xEF\xBB\xBF \t[\r\n\t{ \"a\" :\t1 }\r\n ,\n\n{\"b\":\"x\\\"}\"}   ]  ")
                                  << 2 << 4;
    // Objects of a nested list laid out like the elements: guessed element starts that are not.
    QTest::newRow("ic_ice_ayni_girinti")
        << QByteArray(
               "[\n{\"a\": [\n{\"x\": 1},\n{\"y\": 2},\n{\"z\": 3}\n]},\n{\"b\": 2},\n{\"c\": [\n{\"x\": 1},\n{}]}\n]")
        << 3 << 0;
    // Of the seven entries just the two outer objects become elements. The brace inside the text
    // and the object in the nested array do not count, and entries that are not objects are gone
    // after the next change.
    QTest::newRow("nesne_olmayanlar") << QByteArray("[1, \"{x}\", [{\"a\": 1}], {\"a\": 2}, null, {\"b\": 3}, true]")
                                      << 2 << 4;
}

void TestJsonFile::buyuk_ozel_durumlar()
{
    QFETCH(QByteArray, icerik);
    QFETCH(int, boyut);
    QFETCH(int, girinti);

    test_support::GeciciVeri v;
    const QString ad = QStringLiteral("satis_kayitlari.json");
    const QString yol = v.yol(ad);
    v.yaz(ad, icerik);

    const BuyukListe l = BuyukListe::oku(yol);
    QCOMPARE(int(l.boyut()), boyut);
    QCOMPARE(l.girinti(), girinti);
    const Json tam = oku_liste(yol);
    QCOMPARE(int(tam.size()), boyut);
    std::vector<std::string> hamlar;
    for (size_t i = 0; i < l.boyut(); ++i) {
        QCOMPARE(l.eleman(i).json(), tam[i]);
        hamlar.emplace_back(l.eleman(i).ham());
        // The raw text begins and ends with the element's own braces; commas and blanks between
        // elements do not belong to it.
        QVERIFY(hamlar.back().front() == '{' && hamlar.back().back() == '}');
    }

    // Keep all, add one before and one after.
    const Json once = {{"belge_no", "SN000001"}, {"tutar", 150.0}};
    const Json sonra = {{"belge_no", "SN000002"}, {"liste", {1, 2}}};
    const Sonuc s = buyuk_degistir(yol, [&](const BuyukListe&, BuyukDegisiklik& d) {
        d.basa.push_back(once);
        d.sona.push_back(sonra);
        return true;
    });
    QVERIFY2(s.ok, qPrintable(s.hata));
    Json beklenen = Json::array({once});
    // The expected list is built from the full parse, so entries that are no objects are missing
    // from it just as they are from the rewritten file.
    for (const auto& e : tam)
        beklenen.push_back(e);
    beklenen.push_back(sonra);
    QCOMPARE(oku_liste(yol), beklenen);
    const QByteArray yeni = v.oku(ad);
    // The row tuhaf_bosluk starts with a byte order mark, and the rewritten file must not carry it
    // over.
    QVERIFY(!yeni.startsWith("\xEF\xBB\xBF"));
    // Kept elements are copied as raw text and not formatted anew, so their odd spacing has to be
    // found unchanged in the new file.
    for (const auto& h : hamlar)
        QVERIFY(yeni.contains(QByteArray::fromStdString(h)));
    // New records take the elements' indentation.
    QVERIFY(yeni.contains(baytlar("\n" + std::string(size_t(girinti), ' ') + "{\n" +
                                  std::string(size_t(2 * girinti), ' ') + "\"belge_no\": \"SN000001\"")));

    // Drop everything: an empty list is written as [].
    QVERIFY(buyuk_degistir(yol, [](const BuyukListe&, BuyukDegisiklik& d) {
                // A filter that drops everything must not leave a stray comma or an empty line
                // between the brackets.
                d.cikar = [](const Eleman&) { return true; };
                return true;
            }).ok);
    QCOMPARE(v.oku(ad), QByteArray("[]"));
}

void TestJsonFile::buyuk_eleman_alanlari()
{
    // Field access on the raw element agrees with a full parse of it.
    const QByteArray icerik = R"([ {"s": "Çağrı \"M\" \u00e7\ud83d\ude42", "n": 150.0, "i": -12, "e": 1E3,
        "t": true, "f": false, "z": null, "d": [1, {"s": "iç"}], "o": {"s": "x", "n": 1},
        "b\u00fc": "kaçışlı anahtar", "bos": "", "tekrar": 1, "tekrar": 2 }])";
    const BuyukListe l = BuyukListe::bayttan(icerik);
    QCOMPARE(l.boyut(), size_t(1));
    const Eleman e = l.eleman(0);
    const Json j = e.json();
    QCOMPARE(j.size(), size_t(12));

    bool var = false;
    QCOMPARE(e.metin("s", &var), j["s"].get<std::string>());
    QVERIFY(var);
    QCOMPARE(e.metin("n"), std::string("150.0"));
    QCOMPARE(e.metin("i"), std::string("-12"));
    QCOMPARE(e.metin("t"), std::string("true"));
    QCOMPARE(e.metin("z", &var), std::string());
    QVERIFY(var);
    QCOMPARE(e.metin("d"), std::string());
    QCOMPARE(e.metin("o"), std::string());
    QCOMPARE(e.metin("bü"), std::string("kaçışlı anahtar"));
    QCOMPARE(e.metin("yok", &var), std::string());
    QVERIFY(!var);
    QCOMPARE(e.metin("bos", &var), std::string());
    QVERIFY(var);
    QCOMPARE(e.metin("tekrar"), std::string("2"));
    // Keys are matched whole, never by a prefix or inside nested values.
    QVERIFY(!e.var("b"));
    QVERIFY(e.var("d"));
    QVERIFY(!e.var("se"));

    double d = 0;
    QVERIFY(e.sayi("n", d) && money::tam_esit(d, 150.0));
    QVERIFY(e.sayi("i", d) && money::tam_esit(d, -12));
    QVERIFY(e.sayi("e", d) && money::tam_esit(d, 1000));
    QVERIFY(!e.sayi("s", d));
    QVERIFY(!e.sayi("t", d));
    QVERIFY(!e.sayi("yok", d));

    QCOMPARE(Json::parse(e.ham_deger("d")), j["d"]);
    QCOMPARE(Json::parse(e.ham_deger("o")), j["o"]);
    QCOMPARE(e.ham_deger("n"), std::string_view("150.0"));
    QVERIFY(e.ham_deger("yok").empty());

    // Random records: every key of every element.
    std::mt19937 g(7);
    Json liste = Json::array();
    for (int i = 0; i < 200; ++i)
        liste.push_back(rastgele_kayit(g, i));
    const BuyukListe r = BuyukListe::bayttan(baytlar(dump(liste, int(g() % 2) ? 4 : -1)));
    QCOMPARE(r.boyut(), liste.size());
    for (size_t i = 0; i < r.boyut(); ++i) {
        const Eleman el = r.eleman(i);
        for (const auto& [k, deger] : liste[i].items()) {
            QVERIFY(el.var(k));
            QCOMPARE(Json::parse(el.ham_deger(k)), deger);
            if (deger.is_string())
                QCOMPARE(el.metin(k), deger.get<std::string>());
            double x = 0;
            QCOMPARE(el.sayi(k, x), deger.is_number());
            if (deger.is_number())
                QCOMPARE(x, deger.get<double>());
        }
    }
}

void TestJsonFile::cok_surec_data()
{
    QTest::addColumn<QString>("tur");
    QTest::newRow("degistir_liste") << QStringLiteral("liste");
    QTest::newRow("buyuk_degistir") << QStringLiteral("buyuk");
}

// Six processes add 25 records each to one file at the same time. If two of them read the same old
// content, one would overwrite the other's record, and the list would end with fewer than 150.
void TestJsonFile::cok_surec()
{
    QFETCH_GLOBAL(bool, parcali);
    if (parcali)
        QSKIP("the child processes scan in their own default way");
    QFETCH(QString, tur);
    test_support::GeciciVeri v;
    const QString yol = v.yol(QStringLiteral("cari_hareketler.json"));
    constexpr int N = 6, K = 25;
    std::vector<std::unique_ptr<QProcess>> surecler;
    for (int i = 0; i < N; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--child"), QStringLiteral("ekle"), yol, tur, QString::number(K), QString::number(i)});
        surecler.push_back(std::move(p));
    }
    for (auto& p : surecler) {
        // The children queue for a single lock, so the last one may finish long after the first;
        // hence the long wait.
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        // A child ends with 2 when one of its changes fails, so 0 says that each of its 25 changes
        // was reported as written.
        QCOMPARE(p->exitCode(), 0);
    }
    const Json l = oku_liste(yol);
    QCOMPARE(int(l.size()), N * K);
    // The length alone would not notice one record written twice and another one lost. The pairs
    // of process and number have to be 150 different ones.
    std::set<std::pair<int, int>> gorulen;
    for (const auto& k : l)
        gorulen.emplace(k["surec"].get<int>(), k["no"].get<int>());
    QCOMPARE(int(gorulen.size()), N * K);
    // Each process's records are in its own order.
    std::vector<int> son(N, -1);
    for (const auto& k : l) {
        const int s = k["surec"].get<int>(), no = k["no"].get<int>();
        // son starts at -1 so that a process's first number, 0, passes. A number that is not
        // larger than the one before it would mean that a later write overtook an earlier one.
        QVERIFY(no > son[size_t(s)]);
        son[size_t(s)] = no;
    }
}

void TestJsonFile::oldurulen_yazar()
{
    QFETCH_GLOBAL(bool, parcali);
    if (parcali)
        QSKIP("the child processes scan in their own default way");
    test_support::GeciciVeri v;
    const QString yol = v.yol(QStringLiteral("cari_hareketler.json"));
    QRandomGenerator g(99);
    int en_son = -1;
    // The twelve rounds share one file: each new child goes on from what the killed one left, with
    // that one's lock and temporary file possibly still there.
    for (int tur = 0; tur < 12; ++tur) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("dongu"), yol});
        QVERIFY(p.waitForStarted());
        // A slow machine may take longer to start the writer than the pause below: the kill is
        // meant to hit it while it writes, so the first round waits for its first write.
        for (int i = 0; i < 400 && !QFileInfo::exists(yol); ++i)
            QThread::msleep(50);
        // The pause is between 30 and 179 ms and comes from a generator with a fixed seed, so the
        // kills are spread over different moments.
        QThread::msleep(30 + g.bounded(150));
        p.kill();
        QVERIFY(p.waitForFinished());

        // Whatever moment the kill came, the file is whole: a run of consecutive numbers.
        QVERIFY(QFileInfo::exists(yol));
        QCOMPARE(json_file::durum(yol), Durum::Gecerli);
        const BuyukListe l = BuyukListe::oku(yol);
        // The quick scan and the full parse must both find the file sound, and the next check
        // compares the number of elements they see.
        QCOMPARE(l.durum(), Durum::Gecerli);
        const Json j = oku_liste(yol);
        QCOMPARE(j.size(), l.boyut());
        // The run need not begin at 0, because the child also drops elements from the front. What
        // counts is the step of exactly 1 from one element to the next.
        for (size_t i = 1; i < j.size(); ++i)
            QCOMPARE(j[i]["no"].get<int>(), j[i - 1]["no"].get<int>() + 1);
        const int son = j.empty() ? -1 : j.back()["no"].get<int>();
        // The last number may stay the same when a child is killed early, but it must not fall:
        // that would mean that content written in an earlier round was lost.
        QVERIFY(son >= en_son);
        en_son = son;
    }
    // Guards against an empty success: the children must have written more than the first record.
    QVERIFY(en_son > 0);
    // A killed writer's lock does not block the next change.
    test_kilit_bekleme_kur(15000);
    QVERIFY(buyuk_degistir(yol, [](const BuyukListe&, BuyukDegisiklik& d) {
                d.sona.push_back({{"no", -1}});
                return true;
            }).ok);
    // The waiting time is a setting of the whole process, so the slots that follow get the usual
    // 8000 ms again.
    test_kilit_bekleme_kur(8000);
}

// Each row makes one operation fail for a stated reason and gives the words the user has to read.
// A full disk and a read-only folder have their own texts, a short write and a refused rename
// others, and a plain failure of the lock reads as another process being busy.
void TestJsonFile::ariza_nedenleri_data()
{
    QTest::addColumn<QString>("islem");
    QTest::addColumn<int>("tur");     // the operation that fails
    QTest::addColumn<int>("kacinci"); // at its n-th call
    QTest::addColumn<int>("ariza");
    QTest::addColumn<QString>("beklenen");
    const QString dolu = QStringLiteral("Veri klasörüne yazılamıyor: disk dolu.");
    const QString salt = QStringLiteral("Veri klasörüne yazılamıyor: salt okunur.");
    const QString mesgul = QStringLiteral("başka bir işlem tarafından değiştiriliyor");
    const QString yarim = QStringLiteral("yazma yarıda kaldı");
    const QString ad = QStringLiteral("yenisiyle değiştirilemedi");
    // A change of one file reads once (Ac 1) and writes once (Ac 2); a change of two reads both
    // (Ac 1, 2), writes both new files beside them (Ac 3, 4, renames 1, 2) and the journal (rename
    // 3), then puts them in place (rename 4).
    struct Satir
    {
        const char* ad;
        Islem tur;
        int kacinci;
        Ariza ariza;
        QString beklenen;
    };
    // These faults strike at the same call whether one file is changed or two, so the three kinds
    // of change share them.
    const std::vector<Satir> ortak = {
        {"kilit_disk_dolu", Islem::Kilit, 1, Ariza::DiskDolu, dolu},
        {"kilit_salt_okunur", Islem::Kilit, 1, Ariza::SaltOkunur, salt},
        {"kilit_mesgul", Islem::Kilit, 1, Ariza::Hata, mesgul},
        {"yazma_disk_dolu", Islem::Yaz, 1, Ariza::DiskDolu, dolu},
        {"yazma_salt_okunur", Islem::Yaz, 1, Ariza::SaltOkunur, salt},
        {"kisa_yazma", Islem::Yaz, 1, Ariza::KisaYazma, yarim},
        {"flush_disk_dolu", Islem::Flush, 1, Ariza::DiskDolu, dolu},
        {"sync_disk_dolu", Islem::Sync, 1, Ariza::DiskDolu, dolu},
        {"ad_degisikligi_reddi", Islem::Yeniden_adlandir, 1, Ariza::Hata, ad},
    };
    for (const char* islem : {"liste", "buyuk", "islem"}) {
        std::vector<Satir> satirlar = ortak;
        const bool iki = islem[0] == 'i';
        // The change of two files has read both before it opens one for writing, so its first such
        // opening is number 3; a change of one file gets there at number 2.
        satirlar.push_back({"acma_disk_dolu", Islem::Ac, iki ? 3 : 2, Ariza::DiskDolu, dolu});
        satirlar.push_back({"acma_salt_okunur", Islem::Ac, iki ? 3 : 2, Ariza::SaltOkunur, salt});
        // These faults come later: at the second new file, at the journal, and at the rename that
        // puts the first file in place. Even then both files have to end up with their old
        // content.
        if (iki) {
            satirlar.push_back({"ikinci_yazma_disk_dolu", Islem::Yaz, 2, Ariza::DiskDolu, dolu});
            satirlar.push_back({"gunluk_disk_dolu", Islem::Ac, 5, Ariza::DiskDolu, dolu});
            satirlar.push_back({"yerine_koyma_reddi", Islem::Yeniden_adlandir, 4, Ariza::Hata, ad});
        }
        for (const Satir& r : satirlar)
            QTest::addRow("%s_%s", islem, r.ad)
                << QString::fromLatin1(islem) << int(r.tur) << r.kacinci << int(r.ariza) << r.beklenen;
    }
}

void TestJsonFile::ariza_nedenleri()
{
    QFETCH(QString, islem);
    QFETCH(int, tur);
    QFETCH(int, kacinci);
    QFETCH(int, ariza);
    QFETCH(QString, beklenen);

    test_support::GeciciVeri v;
    const QString a = QStringLiteral("cari_hareketler.json"), b = QStringLiteral("satis_kayitlari.json");
    const QByteArray eski = baytlar(dump(Json::parse(R"([{"no": 1, "tutar": 150.0}])")));
    v.yaz(a, eski);
    v.yaz(b, eski);
    const Json k = {{"no", 2}, {"unvan", "Şükrü"}};
    int sayac = 0;
    test_ariza_kur([&](Islem i) {
        // For other operations the && stops before ++sayac, so calls of the chosen kind alone are
        // counted. With Ac and 3 the first two openings pass and the third one fails, once.
        if (int(i) == tur && ++sayac == kacinci)
            return Ariza(ariza);
        return Ariza::Yok;
    });
    Sonuc s;
    if (islem == QLatin1String("liste"))
        s = degistir_liste(v.yol(a), [&](Json& l) {
            l.push_back(k);
            return true;
        });
    else if (islem == QLatin1String("buyuk"))
        s = buyuk_degistir(v.yol(a), [&](const BuyukListe&, BuyukDegisiklik& d) {
            d.sona.push_back(k);
            return true;
        });
    else
        s = coklu_degistir({v.yol(a), v.yol(b)}, [&](std::vector<IslemDosyasi>& d) {
            for (IslemDosyasi& f : d) {
                // degisiklik is optional and starts empty, so it has to be created before records
                // can be put into its lists.
                f.degisiklik.emplace();
                f.degisiklik->sona.push_back(k);
            }
            return true;
        });
    test_ariza_kur({});

    // The real reason, naming the file, and the old content everywhere.
    QVERIFY(!s.ok);
    QVERIFY2(s.hata.contains(beklenen), qPrintable(s.hata));
    QVERIFY2(s.hata.contains(QStringLiteral(".json")), qPrintable(s.hata));
    // A full disk or a read-only folder also keeps the lock file from being made. That must not be
    // reported as another process at work, or the user would wait for nothing.
    if (!beklenen.contains(QStringLiteral("başka")))
        QVERIFY2(!s.hata.contains(QStringLiteral("başka bir işlem")), qPrintable(s.hata));
    QCOMPARE(v.oku(a), eski);
    // For the changes of one file this holds without effort, as b is not named in them. For the
    // change of two it shows that no half of the set got through.
    QCOMPARE(v.oku(b), eski);
    QCOMPARE(klasordeki_dosyalar(v.veri()), QStringList({a, b}));
}

// One call creates b, changes the list in a and deletes c, which covers the three things a set can
// do to a file. After that it checks damage, a planner that declines, and files from two folders.
void TestJsonFile::coklu_degisiklik()
{
    test_support::GeciciVeri v;
    const QString a = v.yol(QStringLiteral("a.json")), b = v.yol(QStringLiteral("b.json")),
                  c = v.yol(QStringLiteral("c.json"));
    v.yaz(QStringLiteral("a.json"), "[\n    {\"no\": 1},\n    {\"no\": 2}\n]");
    v.yaz(QStringLiteral("c.json"), "[]");
    // The planner sees each file as read under the locks, in the order given.
    const Sonuc s = coklu_degistir({b, a, c}, [&](std::vector<IslemDosyasi>& d) {
        // The entries follow the order of the arguments, b, a, c, and not the alphabet: b does not
        // exist yet, a has two elements, and c is a valid empty list.
        if (d[0].mevcut.durum() != Durum::Yok || d[1].mevcut.boyut() != 2 || d[2].mevcut.durum() != Durum::Gecerli)
            return false;
        d[0].yeni_bayt = QByteArray("{\"ayar\": 1}");
        d[1].degisiklik.emplace();
        d[1].degisiklik->cikar = [](const Eleman& e) { return e.metin("no") == "1"; };
        d[1].degisiklik->sona.push_back({{"no", 3}});
        d[2].sil = true;
        return true;
    });
    QVERIFY2(s.ok && s.yazildi, qPrintable(s.hata));
    QCOMPARE(v.oku(QStringLiteral("b.json")), QByteArray("{\"ayar\": 1}"));
    // The kept element stays on its single line as it was, while the new one is laid out over
    // several lines with steps of four spaces.
    QCOMPARE(v.oku(QStringLiteral("a.json")), QByteArray("[\n    {\"no\": 2},\n    {\n        \"no\": 3\n    }\n]"));
    QVERIFY(!QFileInfo::exists(c));
    QCOMPARE(klasordeki_dosyalar(v.veri()), QStringList({QStringLiteral("a.json"), QStringLiteral("b.json")}));

    // A list change over a damaged file is refused before anything is written; the planner
    // returning false writes nothing.
    v.yaz(QStringLiteral("c.json"), "[{\"no\": ");
    const QByteArray a_once = v.oku(QStringLiteral("a.json"));
    const Sonuc r = coklu_degistir({a, c}, [&](std::vector<IslemDosyasi>& d) {
        for (IslemDosyasi& f : d)
            f.degisiklik.emplace();
        return true;
    });
    QVERIFY(!r.ok);
    // The damaged file is named by its absolute path, so the caller can offer to recover that very
    // file.
    QCOMPARE(r.bozuk_dosya, QFileInfo(c).absoluteFilePath());
    QCOMPARE(v.oku(QStringLiteral("a.json")), a_once);
    QCOMPARE(v.oku(QStringLiteral("c.json")), QByteArray("[{\"no\": "));
    QVERIFY(coklu_degistir({a, c}, [](std::vector<IslemDosyasi>&) { return false; }).ok);
    // A whole new content over it keeps the damaged one aside (a restore).
    const Sonuc y = coklu_degistir({c}, [](std::vector<IslemDosyasi>& d) {
        d[0].yeni_bayt = QByteArray("[]");
        return true;
    });
    QVERIFY(y.ok && !y.bozuk_kopya.isEmpty());
    QCOMPARE(test_support::dosya_oku(y.bozuk_kopya), QByteArray("[{\"no\": "));
    // Files of one change live in one folder.
    QVERIFY(
        !coklu_degistir({a, v.kok() + QStringLiteral("/x.json")}, [](std::vector<IslemDosyasi>&) { return true; }).ok);
}

void TestJsonFile::yarim_islem_tamamlanir()
{
    // What a process killed after writing its journal leaves: new files beside their targets, the
    // journal naming them, maybe some already in place.
    test_support::GeciciVeri v;
    qint64 olu = 4000000;
    // Looks for a process number that belongs to no living process, so that the journal and the
    // new files look like those of a writer that is gone.
    while (platform::surec_yasiyor(olu))
        ++olu;
    // New files carry the number of their writer in the name: a.json.islem-4000000-1 belongs to
    // process 4000000.
    const QString ek = QStringLiteral(".islem-%1-1").arg(olu);
    // With biri_yerinde the kill came between two renames: a.json has its new content and its new
    // file is gone, while b.json still waits. The journal lists both either way, so finishing it
    // has to take a missing new file as one already put in place.
    auto birak = [&](bool biri_yerinde) {
        v.yaz(QStringLiteral("a.json"), biri_yerinde ? "[{\"yeni\": 1}]" : "[{\"eski\": 1}]");
        v.yaz(QStringLiteral("b.json"), "[{\"eski\": 2}]");
        if (!biri_yerinde)
            v.yaz(QStringLiteral("a.json") + ek, "[{\"yeni\": 1}]");
        v.yaz(QStringLiteral("b.json") + ek, "[{\"yeni\": 2}]");
        v.yaz_json(QStringLiteral("islem_gunlugu.json"),
                   Json{{"surec", olu},
                        {"dosyalar", Json::array({Json{{"hedef", "a.json"}, {"yeni", "a.json" + ek.toStdString()}},
                                                  Json{{"hedef", "b.json"}, {"yeni", "b.json" + ek.toStdString()}}})}});
    };
    const QStringList son = {QStringLiteral("a.json"), QStringLiteral("b.json")};

    // At start.
    for (bool biri_yerinde : {false, true}) {
        birak(biri_yerinde);
        QVERIFY(bekleyen_islemleri_tamamla(v.veri()));
        QCOMPARE(v.oku(QStringLiteral("a.json")), QByteArray("[{\"yeni\": 1}]"));
        QCOMPARE(v.oku(QStringLiteral("b.json")), QByteArray("[{\"yeni\": 2}]"));
        QCOMPARE(klasordeki_dosyalar(v.veri()), son);
    }
    // Before a change of one of its files: the set first, then the change.
    birak(false);
    QVERIFY(buyuk_degistir(v.yol(QStringLiteral("b.json")), [](const BuyukListe& l, BuyukDegisiklik& d) {
                // The planner has to see the content of the finished set. If the old content
                // reached it, it would decline, and yazildi would be false.
                if (l.boyut() != 1 || l.eleman(0).metin("yeni") != "2")
                    return false;
                d.sona.push_back({{"sonra", 3}});
                return true;
            }).yazildi);
    QCOMPARE(v.oku(QStringLiteral("a.json")), QByteArray("[{\"yeni\": 1}]"));
    QCOMPARE(v.oku_json(QStringLiteral("b.json")).size(), size_t(2));
    QCOMPARE(klasordeki_dosyalar(v.veri()), son);
    // Before a change of several files.
    birak(false);
    // The change names a.json alone, yet b.json is finished too, because a journal is completed as
    // one set and not file by file.
    QVERIFY(coklu_degistir({v.yol(QStringLiteral("a.json"))}, [](std::vector<IslemDosyasi>& d) {
                return d[0].mevcut.boyut() == 1 && d[0].mevcut.eleman(0).var("yeni");
            }).ok);
    QCOMPARE(v.oku(QStringLiteral("b.json")), QByteArray("[{\"yeni\": 2}]"));
    QCOMPARE(klasordeki_dosyalar(v.veri()), son);

    // New files without a journal: their writer died before the change was made; they go at start.
    v.yaz(QStringLiteral("a.json") + ek, "[{\"yarim\": 1}]");
    // Without a journal there is no sign that the change was decided, so a new file is thrown away
    // and a.json keeps its content.
    QVERIFY(bekleyen_islemleri_tamamla(v.veri()));
    QCOMPARE(v.oku(QStringLiteral("a.json")), QByteArray("[{\"yeni\": 1}]"));
    QCOMPARE(klasordeki_dosyalar(v.veri()), son);
}

void TestJsonFile::alt_klasorlerde_islem_data()
{
    // A path of the change, relative to the data folder's parent ("veriler/..."), and whether it is
    // inside the data folder.
    QTest::addColumn<QString>("yol");
    QTest::addColumn<bool>("icinde");
    QTest::newRow("kok") << QStringLiteral("veriler/a.json") << true;
    // The folders x and y do not exist; the change has to create them on the way to its file.
    QTest::newRow("derin_yeni_klasor") << QStringLiteral("veriler/x/y/z.json") << true;
    QTest::newRow("nokta_nokta_icinde") << QStringLiteral("veriler/alt/../b.json") << true;
    QTest::newRow("disari") << QStringLiteral("disari.json") << false;
    QTest::newRow("nokta_nokta_disari") << QStringLiteral("veriler/../disari.json") << false;
    // The name begins like that of the data folder but is a different folder. A plain comparison
    // of the beginnings of the paths would let it in.
    QTest::newRow("benzer_ad") << QStringLiteral("veriler2/a.json") << false;
    // The journal has a fixed name in the root of the data folder, so no file of a change may use
    // that path.
    QTest::newRow("gunluk") << QStringLiteral("veriler/islem_gunlugu.json") << false;
    QTest::newRow("klasorun_kendisi") << QStringLiteral("veriler") << false;
    // bag lies inside the data folder but is a link to a folder outside. The place it leads to
    // decides, not the text of the path.
    QTest::newRow("bag_disari") << QStringLiteral("veriler/bag/a.json") << false;
}

void TestJsonFile::alt_klasorlerde_islem()
{
    QFETCH(QString, yol);
    QFETCH(bool, icinde);
    test_support::GeciciVeri v;
    const QString ust = QFileInfo(v.veri()).absolutePath();
    v.yaz(QStringLiteral("alt/ic.json"), "[{\"eski\": 1}]");
    QDir(ust).mkpath(QStringLiteral("dis"));
    QVERIFY(QFile::link(ust + QStringLiteral("/dis"), v.yol(QStringLiteral("bag"))));
    const QString hedef = ust + QLatin1Char('/') + yol;
    IslemAyari ayar;
    ayar.veri_klasoru = v.veri();
    const Sonuc s =
        coklu_degistir(ayar, {v.yol(QStringLiteral("alt/ic.json")), hedef}, [](std::vector<IslemDosyasi>& d) {
            d[0].degisiklik.emplace();
            d[0].degisiklik->sona.push_back({{"yeni", 1}});
            // yeni_uret hands over the new content through a function that fills the bytes, in
            // place of bytes that are ready beforehand.
            d[1].yeni_uret = [](QByteArray& b, QString&) {
                b = "[{\"yeni\": 2}]";
                return true;
            };
            return true;
        });
    if (!icinde) {
        // Refused before anything is locked or written, naming the path.
        QVERIFY(!s.ok);
        QVERIFY2(s.hata.contains(QStringLiteral("veri klasörünün")), qPrintable(s.hata));
        QCOMPARE(v.oku(QStringLiteral("alt/ic.json")), QByteArray("[{\"eski\": 1}]"));
        // In the row klasorun_kendisi the target is the data folder, which exists, so being there
        // is accepted for a folder.
        QVERIFY(!QFileInfo::exists(hedef) || QFileInfo(hedef).isDir());
        // The link leads here, so a file written through bag would show up in this listing.
        QCOMPARE(QDir(ust + QStringLiteral("/dis")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    } else {
        QVERIFY2(s.ok && s.yazildi, qPrintable(s.hata));
        QCOMPARE(v.oku_json(QStringLiteral("alt/ic.json")).size(), size_t(2));
        QCOMPARE(test_support::dosya_oku(hedef), QByteArray("[{\"yeni\": 2}]"));
    }
    // No journal, new file or lock is left anywhere.
    QDirIterator it(v.veri(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // The listing covers the sub-folders too, since new files and locks are made beside their
    // targets and not in the root.
    while (it.hasNext()) {
        const QString f = it.next();
        QVERIFY2(!f.contains(QStringLiteral("islem")) && !f.endsWith(QStringLiteral(".lock")), qPrintable(f));
    }
}

void TestJsonFile::alt_klasorde_yarim_islem()
{
    // A dead process's change of files in sub-folders: its journal in the root names them by their
    // paths below it.
    test_support::GeciciVeri v;
    qint64 olu = 4000000;
    while (platform::surec_yasiyor(olu))
        ++olu;
    const std::string ek = QStringLiteral(".islem-%1-1").arg(olu).toStdString();
    // Sets up a set that stopped after the journal was written: old content in both targets, new
    // files beside them. fazla adds more entries to the journal, for the cases in which some of
    // them have to be ignored.
    auto birak = [&](const Json& fazla) {
        v.yaz(QStringLiteral("a.json"), "[{\"eski\": 1}]");
        v.yaz(QStringLiteral("alt/b.json"), "[{\"eski\": 2}]");
        v.yaz(QStringLiteral("a.json") + QString::fromStdString(ek), "[{\"yeni\": 1}]");
        v.yaz(QStringLiteral("alt/b.json") + QString::fromStdString(ek), "[{\"yeni\": 2}]");
        Json dosyalar = Json::array({Json{{"hedef", "a.json"}, {"yeni", "a.json" + ek}},
                                     Json{{"hedef", "alt/b.json"}, {"yeni", "alt/b.json" + ek}}});
        for (const Json& e : fazla)
            dosyalar.push_back(e);
        v.yaz_json(QStringLiteral("islem_gunlugu.json"), Json{{"surec", olu}, {"dosyalar", dosyalar}});
    };
    // True when both files have their new content and neither folder holds another file, which
    // means that the journal and the new files have been cleared away.
    auto yeni_mi = [&]() {
        return v.oku(QStringLiteral("a.json")) == "[{\"yeni\": 1}]" &&
               v.oku(QStringLiteral("alt/b.json")) == "[{\"yeni\": 2}]" &&
               klasordeki_dosyalar(v.veri()) == QStringList{QStringLiteral("a.json")} &&
               klasordeki_dosyalar(v.yol(QStringLiteral("alt"))) == QStringList{QStringLiteral("b.json")};
    };

    // At start; entries that reach out of the folder or whose new file is not beside its target are
    // left alone.
    const QString ust = QFileInfo(v.veri()).absolutePath();
    // A writer by full path, for files that lie outside the data folder.
    auto dosya_yaz = [](const QString& y, const QByteArray& b) {
        QFile f(y);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(b);
    };
    dosya_yaz(ust + QStringLiteral("/dis.json"), "[{\"dis\": 1}]");
    dosya_yaz(ust + QStringLiteral("/dis.json") + QString::fromStdString(ek), "[]");
    // The three extra entries climb out with .., give an absolute path to be deleted, and offer
    // a.json a new file from elsewhere. They are skipped one by one: the two good entries of the
    // same journal are still carried out.
    birak(Json::array({Json{{"hedef", "../dis.json"}, {"yeni", "../dis.json" + ek}},
                       Json{{"hedef", (ust + QStringLiteral("/dis.json")).toStdString()}, {"sil", true}},
                       Json{{"hedef", "a.json"}, {"yeni", "../dis.json" + ek}}}));
    QVERIFY(bekleyen_islemleri_tamamla(v.veri()));
    QVERIFY(yeni_mi());
    QCOMPARE(test_support::dosya_oku(ust + QStringLiteral("/dis.json")), QByteArray("[{\"dis\": 1}]"));
    // The file outside has the ending of a new file, but cleaning up may not reach beyond the data
    // folder, so it has to be there still.
    QVERIFY(QFileInfo::exists(ust + QStringLiteral("/dis.json") + QString::fromStdString(ek)));

    // Before a change of one file in the sub-folder: the set first, then the change.
    birak(Json::array());
    QVERIFY(buyuk_degistir(v.yol(QStringLiteral("alt/b.json")), [](const BuyukListe& l, BuyukDegisiklik& d) {
                // As in the root folder, old content here would mean that the journal was not
                // finished first; declining makes the check of yazildi fail.
                if (l.boyut() != 1 || l.eleman(0).metin("yeni") != "2")
                    return false;
                d.sona.push_back({{"sonra", 3}});
                return true;
            }).yazildi);
    QCOMPARE(v.oku(QStringLiteral("a.json")), QByteArray("[{\"yeni\": 1}]"));
    QCOMPARE(v.oku_json(QStringLiteral("alt/b.json")).size(), size_t(2));
    QCOMPARE(klasordeki_dosyalar(v.veri()), QStringList{QStringLiteral("a.json")});

    // A data file of the journal's name in a sub-folder is no journal: a change beside it leaves it.
    v.yaz(QStringLiteral("alt/islem_gunlugu.json"), "[1, 2]");
    QVERIFY(degistir_liste(v.yol(QStringLiteral("alt/b.json")), [](Json& l) {
                l.push_back({{"yine", 4}});
                return true;
            }).yazildi);
    QCOMPARE(v.oku(QStringLiteral("alt/islem_gunlugu.json")), QByteArray("[1, 2]"));
    // Removed by hand because the listing of alt at the end expects b.json alone.
    QFile::remove(v.yol(QStringLiteral("alt/islem_gunlugu.json")));

    // A new file in a sub-folder whose writer died before its journal: removed at start.
    birak(Json::array());
    // Taking the journal away after birak gives the state one step earlier: the new files are
    // complete, but the change was not yet decided.
    QFile::remove(v.yol(QStringLiteral("islem_gunlugu.json")));
    QVERIFY(bekleyen_islemleri_tamamla(v.veri()));
    // The old content is right here. Without the journal, b.json alone could be renewed while
    // a.json is not, so the set is dropped as a whole.
    QCOMPARE(v.oku(QStringLiteral("alt/b.json")), QByteArray("[{\"eski\": 2}]"));
    QCOMPARE(klasordeki_dosyalar(v.yol(QStringLiteral("alt"))), QStringList{QStringLiteral("b.json")});
    QCOMPARE(klasordeki_dosyalar(v.veri()), QStringList{QStringLiteral("a.json")});
}

void TestJsonFile::kurtarma_data()
{
    QTest::addColumn<QByteArray>("icerik");
    QTest::addColumn<int>("kurtarilan");
    QTest::addColumn<QString>("ilk_no");
    QTest::newRow("kesik")
        << QByteArray("[\n    {\"no\": \"1\"},\n    {\"no\": \"2\", \"x\": [1, {\"y\": \"}\"}]},\n    {\"no\": \"3")
        << 2 << QStringLiteral("1");
    QTest::newRow("ortada_bozuk") << QByteArray("[{\"no\": \"1\"}, {\"no\": tru}, {\"no\": \"3\"}]") << 2
                                  << QStringLiteral("1");
    QTest::newRow("bom_ve_cop") << QByteArray("\xEF\xBB\xBF[{\"no\": \"1\"}] sonda çöp") << 1 << QStringLiteral("1");
    QTest::newRow("gecersiz_utf8_kayit") << QByteArray("[{\"no\": \"\xC3\"}, {\"no\": \"2\"}") << 1
                                         << QStringLiteral("2");
    QTest::newRow("hic_kayit_yok") << QByteArray("\x00\x00\x00rastgele", 11) << 0 << QString();
    // Damage in the middle: every whole record after it is kept too.
    QTest::newRow("ortada_eksik_tirnak")
        << QByteArray("[\n    {\"no\": \"1\"},\n    {\"no\": \"2, \"x\": {\"y\": 1}},\n    {\"no\": \"3\"},\n    "
                      "{\"no\": \"4\"}\n]")
        << 3 << QStringLiteral("1");
    QTest::newRow("sikisik_ortada_bozuk")
        << QByteArray("[{\"no\":\"1\"},{\"no\":\"2,\"x\":[{\"i\":1}]},{\"no\":\"3\"}]") << 2 << QStringLiteral("1");
    {
        // 2,000 records, one quote flipped in the 1,000th.
        QByteArray b = kayitlar_metni(2000);
        const int i = b.indexOf("\"CARI10999\"");
        b[i] = 'x';
        QTest::newRow("cevrilmis_tirnak") << b << 1999 << QStringLiteral("CARI10000");
    }
    {
        // A run of 256 NUL bytes across two records.
        QByteArray b = kayitlar_metni(1998);
        const int i = b.indexOf("\"CARI11000\"") - 100;
        // Whole are the records whose text the run does not touch.
        int kalan = 0;
        for (int bas = b.indexOf("\n    {"); bas >= 0; bas = b.indexOf("\n    {", bas + 1)) {
            const int son = b.indexOf("\n    }", bas);
            kalan += son < i || bas >= i + 256;
        }
        b.replace(i, 256, QByteArray(256, '\0'));
        QVERIFY(kalan >= 1995);
        QTest::newRow("nul_dizisi") << b << kalan << QStringLiteral("CARI10000");
    }
    {
        // Saved by a Windows editor in the single-byte Turkish encoding: read as that, all kept.
        const QByteArray utf8 = kayitlar_metni(200);
        const QByteArray b = QTextCodec::codecForName("Windows-1254")->fromUnicode(QString::fromUtf8(utf8));
        QTest::newRow("cp1254") << b << 200 << QStringLiteral("CARI10000");
    }
}

void TestJsonFile::kurtarma()
{
    QFETCH(QByteArray, icerik);
    QFETCH(int, kurtarilan);
    QFETCH(QString, ilk_no);
    test_support::GeciciVeri v;
    const QString ad = QStringLiteral("cari_hareketler.json");
    v.yaz(ad, icerik);
    const Kurtarma k = kurtar(v.yol(ad));
    QVERIFY2(k.ok, qPrintable(k.hata));
    QCOMPARE(k.kurtarilan, kurtarilan);
    QCOMPARE(test_support::dosya_oku(k.asil), icerik);
    QCOMPARE(json_file::durum(v.yol(ad)), Durum::Gecerli);
    const Json l = oku_liste(v.yol(ad));
    QCOMPARE(int(l.size()), kurtarilan);
    if (kurtarilan)
        QCOMPARE(QString::fromStdString(l[0].value("no", l[0].value("cari_kodu", std::string()))), ilk_no);
    if (QByteArray(QTest::currentDataTag()) == "cp1254") {
        QVERIFY(!k.kodlama.isEmpty());
        QCOMPARE(QString::fromStdString(l[199]["unvan"].get<std::string>()), QStringLiteral("Çağrı Matbaa Şişli 199"));
    } else {
        QVERIFY(k.kodlama.isEmpty());
    }
    // A sound file is left alone.
    const QByteArray simdi = v.oku(ad);
    const Kurtarma tekrar = kurtar(v.yol(ad));
    QVERIFY(tekrar.ok && tekrar.asil.isEmpty() && tekrar.kurtarilan == 0);
    QCOMPARE(v.oku(ad), simdi);
}

void TestJsonFile::olu_ve_bos_kilit()
{
    QFETCH_GLOBAL(bool, parcali);
    if (parcali)
        QSKIP("one run is enough");
    test_support::GeciciVeri v;
    const QString yol = v.yol(QStringLiteral("cari_hesaplar.json"));
    v.yaz(QStringLiteral("cari_hesaplar.json"), "[]");
    auto ekle = [&]() {
        return degistir_liste(yol, [](Json& l) {
            l.push_back({{"a", 1}});
            return true;
        });
    };
    // An empty lock file left by a crash between making it and writing its owner means nothing.
    v.yaz(QStringLiteral("cari_hesaplar.json.lock"), "");
    test_kilit_bekleme_kur(1000);
    QVERIFY(ekle().ok);

    // A holder killed while it holds the lock: the next change takes it at once (well inside a
    // wait that an old-style stale-time rule could never meet).
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("kilit"), yol});
    QVERIFY(p.waitForStarted());
    QVERIFY(p.waitForReadyRead(60000));
    // hazir is printed from inside the change function, so from here on the child surely holds the
    // lock.
    QCOMPARE(p.readLine().trimmed(), QByteArray("hazir"));
    // This attempt is meant to fail while the holder lives, so the wait is kept short.
    test_kilit_bekleme_kur(300);
    const Sonuc mesgul = ekle();
    QVERIFY(!mesgul.ok && mesgul.hata.contains(QStringLiteral("başka bir işlem")));
    p.kill();
    // The process has to be gone before the next attempt, since a lock counts as abandoned only
    // once its holder no longer lives.
    QVERIFY(p.waitForFinished());
    test_kilit_bekleme_kur(3000);
    const Sonuc s = ekle();
    test_kilit_bekleme_kur(8000);
    QVERIFY2(s.ok, qPrintable(s.hata));
    // Two records: one added over the empty lock file and one after the kill. The refused attempt
    // in between has added none.
    QCOMPARE(v.oku_json(QStringLiteral("cari_hesaplar.json")).size(), size_t(2));
    QCOMPARE(klasordeki_dosyalar(v.veri()), QStringList(QStringLiteral("cari_hesaplar.json")));
}

void TestJsonFile::parcali_okuma_son_baytlar()
{
    // A big file is read by several threads in whole pages. At sizes where the size divided by the
    // number of threads is a whole number of pages and a few bytes are left over, those last bytes
    // were never read and a sound file read as cut. 840 * 4096 + 1 bytes hits that for 2 to 8 threads.
    QFETCH_GLOBAL(bool, parcali);
    if (!parcali)
        QSKIP("the threaded read needs the small pieces");
    test_support::GeciciVeri v;
    // 840 can be divided by each number from 2 to 8, so for these thread counts the pages share
    // out evenly and one byte is left over. For 8 threads that is 105 pages each and byte 3440641
    // at the end.
    const qint64 hedef = 840 * 4096 + 1;
    std::string t = "[";
    int adet = 0;
    // A record takes at most about 135 bytes here, so stopping 200 bytes before the goal keeps the
    // text from passing it and leaves room for filler.
    while (qint64(t.size()) < hedef - 200) {
        t += adet ? ",\n    " : "\n    ";
        t += "{\"no\": " + std::to_string(adet++) + ", \"dolgu\": \"" + std::string(100, 'x') + "\"}";
    }
    // Blanks fill the gap, and the 2 leaves room for the line break and the bracket. The closing
    // bracket is thus the very last byte: if that byte were not read, the list would look cut and
    // count as Bozuk.
    t += std::string(size_t(hedef - qint64(t.size()) - 2), ' ') + "\n]";
    QCOMPARE(qint64(t.size()), hedef);
    v.yaz(QStringLiteral("cari_hareketler.json"), QByteArray::fromStdString(t));
    const BuyukListe l = BuyukListe::oku(v.yol(QStringLiteral("cari_hareketler.json")));
    QCOMPARE(l.durum(), Durum::Gecerli);
    QCOMPARE(int(l.boyut()), adet);
    QCOMPARE(qint64(l.bayt().size()), hedef);
}

void TestJsonFile::yeniden_adlandirma_hatasi_geri_alinir_data()
{
    QTest::addColumn<bool>("kalici");
    QTest::newRow("bir_kez") << false;
    QTest::newRow("hep") << true;
}

void TestJsonFile::yeniden_adlandirma_hatasi_geri_alinir()
{
    // The second rename of a change of two files fails (an immutable file, a disk error): the first
    // is put back at once, so no reader or backup sees half of it, and the message says nothing was
    // saved.
    QFETCH_GLOBAL(bool, parcali);
    if (parcali)
        QSKIP("one run is enough");
    QFETCH(bool, kalici);
    test_support::GeciciVeri v;
    v.yaz(QStringLiteral("a.json"), "[{\"eski\": 1}]");
    v.yaz(QStringLiteral("b.json"), "[{\"eski\": 2}]");
    QFile::setPermissions(v.yol(QStringLiteral("a.json")), QFile::ReadOwner | QFile::WriteOwner);
    int adlandirma = 0;
    test_kancasi_kur([&](Islem i) {
        if (i != Islem::Yeniden_adlandir)
            return true;
        ++adlandirma;
        // The staged files' own renames, then the renames into place: the second of those fails.
        return kalici ? adlandirma < 4 : adlandirma != 4;
    });
    auto ekle = [&]() {
        return coklu_degistir({v.yol(QStringLiteral("a.json")), v.yol(QStringLiteral("b.json"))},
                              [](std::vector<IslemDosyasi>& d) {
                                  for (IslemDosyasi& f : d) {
                                      f.degisiklik.emplace();
                                      f.degisiklik->sona.push_back({{"yeni", 1}});
                                  }
                                  return true;
                              });
    };
    const Sonuc s = ekle();
    test_kancasi_kur({});
    QVERIFY(!s.ok && !s.yazildi);
    QVERIFY2(s.hata.contains(QStringLiteral("Değişiklik kaydedilmedi; dosyalar önceki halinde")), qPrintable(s.hata));
    QCOMPARE(v.oku(QStringLiteral("a.json")), QByteArray("[{\"eski\": 1}]"));
    QCOMPARE(v.oku(QStringLiteral("b.json")), QByteArray("[{\"eski\": 2}]"));
    QCOMPARE(klasordeki_dosyalar(v.veri()), QStringList({QStringLiteral("a.json"), QStringLiteral("b.json")}));
    // Nothing blocks the next change, and the file keeps its permissions through it.
    const Sonuc sonra = ekle();
    QVERIFY2(sonra.ok && sonra.yazildi, qPrintable(sonra.hata));
    QCOMPARE(v.oku_json(QStringLiteral("a.json")).size(), size_t(2));
    QCOMPARE(izinler(v.yol(QStringLiteral("a.json"))), QFile::ReadOwner | QFile::WriteOwner);
}

void TestJsonFile::bitirilemeyen_gunluk_data()
{
    // A dead process's change whose second file cannot be put in place any more (it became a
    // folder): with the old content kept beside the first (as changes now write), the change is
    // rolled back; a journal of an older version that kept none is put aside. Either way the next
    // change of the first file goes through instead of failing for good.
    QTest::addColumn<bool>("eski_var");
    QTest::newRow("geri_alinir") << true;
    QTest::newRow("ayrilir") << false;
}

void TestJsonFile::bitirilemeyen_gunluk()
{
    QFETCH(bool, eski_var);
    test_support::GeciciVeri v;
    const QString ek = QStringLiteral(".islem-%1-").arg(olu_surec());
    // a.json is in place already (its old content under a second name), b.json's new file waits.
    v.yaz(QStringLiteral("a.json"), "[{\"yeni\": 1}]");
    if (eski_var)
        v.yaz(QStringLiteral("a.json") + ek + QStringLiteral("2"), "[{\"eski\": 1}]");
    v.yaz(QStringLiteral("b.json") + ek + QStringLiteral("3"), "[{\"yeni\": 2}]");
    QDir(v.veri()).mkpath(QStringLiteral("b.json"));
    Json a = {{"hedef", "a.json"}, {"yeni", "a.json" + ek.toStdString() + "1"}};
    if (eski_var)
        a["eski"] = "a.json" + ek.toStdString() + "2";
    v.yaz_json(QStringLiteral("islem_gunlugu.json"),
               Json{{"surec", 1},
                    {"dosyalar", Json::array({a, Json{{"hedef", "b.json"},
                                                      {"yeni", "b.json" + ek.toStdString() + "3"},
                                                      {"yoktu", true}}})}});
    QString hata;
    QVERIFY(!bekleyen_islemleri_tamamla(v.veri(), &hata));
    QVERIFY(!QFileInfo::exists(v.yol(QStringLiteral("islem_gunlugu.json"))));
    if (eski_var) {
        QVERIFY2(hata.contains(QStringLiteral("geri alındı")), qPrintable(hata));
        QCOMPARE(v.oku(QStringLiteral("a.json")), QByteArray("[{\"eski\": 1}]"));
    } else {
        QVERIFY2(hata.contains(QStringLiteral("ne tamamlanabildi ne geri alınabildi")), qPrintable(hata));
        QCOMPARE(QDir(v.veri()).entryList({QStringLiteral("islem_gunlugu.json.yarim-*")}, QDir::Files).size(), 1);
    }
    QVERIFY(degistir_liste(v.yol(QStringLiteral("a.json")), [](Json& l) {
                l.push_back({{"sonra", 1}});
                return true;
            }).yazildi);
}

void TestJsonFile::okuyucu_yarim_islemi_tamamlar()
{
    // A reader that finds a change left half done finishes it first: never half a sale.
    test_support::GeciciVeri v;
    const QString ek = QStringLiteral(".islem-%1-1").arg(olu_surec());
    v.yaz(QStringLiteral("a.json"), "[{\"yeni\": 1}]");
    v.yaz(QStringLiteral("b.json"), "[{\"eski\": 2}]");
    v.yaz(QStringLiteral("b.json") + ek, "[{\"yeni\": 2}]");
    v.yaz_json(QStringLiteral("islem_gunlugu.json"),
               Json{{"surec", 1},
                    {"dosyalar", Json::array({Json{{"hedef", "a.json"}, {"yeni", "a.json" + ek.toStdString()}},
                                              Json{{"hedef", "b.json"}, {"yeni", "b.json" + ek.toStdString()}}})}});
    const BuyukListe l = BuyukListe::oku(v.yol(QStringLiteral("b.json")));
    QCOMPARE(l.boyut(), size_t(1));
    QCOMPARE(l.eleman(0).metin("yeni"), std::string("2"));
    QCOMPARE(klasordeki_dosyalar(v.veri()), QStringList({QStringLiteral("a.json"), QStringLiteral("b.json")}));
}

void TestJsonFile::sifirlanmis_dosya()
{
    // A power cut left the movement file as NUL bytes of its old size: damaged, never empty.
    test_support::GeciciVeri v;
    const QString ad = QStringLiteral("cari_hareketler.json");
    const QByteArray sifir(4096, '\0');
    v.yaz(ad, sifir);
    const Sonuc s = buyuk_degistir(v.yol(ad), [](const BuyukListe&, BuyukDegisiklik& d) {
        d.sona.push_back({{"tahsilat", 1}});
        return true;
    });
    QVERIFY(!s.ok);
    QCOMPARE(s.bozuk_dosya, v.yol(ad));
    QVERIFY(!degistir_liste(v.yol(ad), [](Json& l) {
                 l.push_back({{"a", 1}});
                 return true;
             }).ok);
    QCOMPARE(v.oku(ad), sifir);
    const Kurtarma k = kurtar(v.yol(ad));
    QVERIFY(k.ok);
    QCOMPARE(test_support::dosya_oku(k.asil), sifir);
    QCOMPARE(v.oku(ad), QByteArray("[]"));
}

void TestJsonFile::kilit_dosyasi_baglanti_ya_da_klasor_data()
{
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("mesajda");
    QTest::newRow("baglanti") << "baglanti" << QStringLiteral("bir bağlantı (symlink)");
    QTest::newRow("kopuk_baglanti") << "kopuk" << QStringLiteral("bir bağlantı (symlink)");
    QTest::newRow("klasor") << "klasor" << QStringLiteral("yerinde bir klasör var");
}

void TestJsonFile::kilit_dosyasi_baglanti_ya_da_klasor()
{
    // A lock file is never followed: a link to a file outside the folder would be truncated and
    // overwritten, a dangling one would make a file outside.
    QFETCH(QString, tur);
    QFETCH(QString, mesajda);
    test_support::GeciciVeri v;
    v.yaz(QStringLiteral("cari_hesaplar.json"), "[]");
    const QString dis = v.kok() + QStringLiteral("/dis.txt");
    const QString kilit = v.yol(QStringLiteral("cari_hesaplar.json.lock"));
    if (tur == QLatin1String("klasor")) {
        QVERIFY(QDir().mkpath(kilit));
    } else {
        if (tur == QLatin1String("baglanti")) {
            QFile f(dis);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("gizli");
        }
        QVERIFY(QFile::link(dis, kilit));
    }
    test_kilit_bekleme_kur(1000);
    const Sonuc s = degistir_liste(v.yol(QStringLiteral("cari_hesaplar.json")), [](Json& l) {
        l.push_back({{"a", 1}});
        return true;
    });
    test_kilit_bekleme_kur(60000);
    QVERIFY(!s.ok);
    QVERIFY2(s.hata.contains(mesajda) && s.hata.contains(QStringLiteral("cari_hesaplar.json.lock")),
             qPrintable(s.hata));
    if (tur == QLatin1String("baglanti"))
        QCOMPARE(test_support::dosya_oku(dis), QByteArray("gizli"));
    else
        QVERIFY(!QFileInfo::exists(dis));
    QCOMPARE(v.oku(QStringLiteral("cari_hesaplar.json")), QByteArray("[]"));
}

void TestJsonFile::veri_dosyasi_baglanti()
{
    // A data file that is a link out of the data folder: never written through nor replaced, and
    // read as missing; a link to a file beside it reads.
    test_support::GeciciVeri v;
    const QString dis = v.kok() + QStringLiteral("/dis.json");
    {
        QFile f(dis);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[{\"dis\": 1}]");
    }
    const QString a = v.yol(QStringLiteral("cari_hareketler.json"));
    const QString b = v.yol(QStringLiteral("satis_kayitlari.json"));
    v.yaz(QStringLiteral("satis_kayitlari.json"), "[]");
    QVERIFY(QFile::link(dis, a));
    const QString beklenen = QStringLiteral("bir bağlantı (symlink); veri klasörünün dışına yazılmaz");
    const Sonuc tek = buyuk_degistir(a, [](const BuyukListe&, BuyukDegisiklik& d) {
        d.sona.push_back({{"yeni", 1}});
        return true;
    });
    QVERIFY2(!tek.ok && tek.hata.contains(beklenen), qPrintable(tek.hata));
    const Sonuc coklu = coklu_degistir({a, b}, [](std::vector<IslemDosyasi>& d) {
        for (IslemDosyasi& f : d) {
            f.degisiklik.emplace();
            f.degisiklik->sona.push_back({{"yeni", 1}});
        }
        return true;
    });
    QVERIFY2(!coklu.ok && coklu.hata.contains(beklenen), qPrintable(coklu.hata));
    QVERIFY(QFileInfo(a).isSymLink());
    QCOMPARE(test_support::dosya_oku(dis), QByteArray("[{\"dis\": 1}]"));
    QCOMPARE(v.oku(QStringLiteral("satis_kayitlari.json")), QByteArray("[]"));
    QCOMPARE(oku_liste(a).size(), size_t(0));
    QCOMPARE(BuyukListe::oku(a).boyut(), size_t(0));
    // A data file that is a folder: a plain reason naming it, never the "Kurtar" offer.
    QVERIFY(QDir().mkpath(v.yol(QStringLiteral("tahsilat_kayitlari.json"))));
    const Sonuc klasor =
        coklu_degistir({b, v.yol(QStringLiteral("tahsilat_kayitlari.json"))}, [](std::vector<IslemDosyasi>& d) {
            for (IslemDosyasi& f : d) {
                f.degisiklik.emplace();
                f.degisiklik->sona.push_back({{"yeni", 1}});
            }
            return true;
        });
    QVERIFY2(!klasor.ok && klasor.hata.contains(QStringLiteral("bir klasör")) && klasor.bozuk_dosya.isEmpty(),
             qPrintable(klasor.hata));
    // Inside the folder the link is followed for reading.
    v.yaz(QStringLiteral("asil.json"), "[{\"ic\": 1}]");
    QVERIFY(QFile::link(v.yol(QStringLiteral("asil.json")), v.yol(QStringLiteral("ic.json"))));
    QCOMPARE(oku_liste(v.yol(QStringLiteral("ic.json"))).size(), size_t(1));
}

void TestJsonFile::izinler_korunur()
{
    // A change of several files keeps each file's permissions; a read-only file is refused by
    // every change, not only by single saves.
    test_support::GeciciVeri v;
    v.yaz(QStringLiteral("a.json"), "[]");
    v.yaz(QStringLiteral("b.json"), "[]");
    const QString a = v.yol(QStringLiteral("a.json")), b = v.yol(QStringLiteral("b.json"));
    QFile::setPermissions(a, QFile::ReadOwner | QFile::WriteOwner);
    auto iki = [&]() {
        return coklu_degistir({a, b}, [](std::vector<IslemDosyasi>& d) {
            for (IslemDosyasi& f : d) {
                f.degisiklik.emplace();
                f.degisiklik->sona.push_back({{"yeni", 1}});
            }
            return true;
        });
    };
    QVERIFY(iki().yazildi);
    QCOMPARE(izinler(a), QFile::ReadOwner | QFile::WriteOwner);
    const QFile::Permissions salt = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(b, salt);
    const QByteArray once = v.oku(QStringLiteral("b.json"));
    const Sonuc s = iki();
    QVERIFY2(!s.ok && s.hata.contains(QStringLiteral("salt okunur")), qPrintable(s.hata));
    const Sonuc tek = degistir_liste(b, [](Json& l) {
        l.push_back({{"a", 1}});
        return true;
    });
    QVERIFY2(!tek.ok && tek.hata.contains(QStringLiteral("salt okunur")), qPrintable(tek.hata));
    QCOMPARE(v.oku(QStringLiteral("b.json")), once);
    QCOMPARE(izinler(b), salt);
}

void TestJsonFile::os_kilidi_olmayan_dosya_sistemi()
{
    // A file system that answers flock with ENOLCK (some network mounts): the fallback lock by
    // exclusive creation must not wait for the lock file it has just made. Real processes with
    // flock replaced through LD_PRELOAD: one alone, then four at once.
    QFETCH_GLOBAL(bool, parcali);
    if (parcali)
        QSKIP("one run is enough");
    test_support::GeciciVeri v;
    v.yaz(QStringLiteral("a.json"), "[]");
    v.yaz(QStringLiteral("b.json"), "[]");
    auto baslat = [&](QProcess& p, int k) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FLOCK_ENOLCK));
        p.setProcessEnvironment(e);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QStringLiteral("coklu"), v.veri(), QString::number(k)});
        QVERIFY(p.waitForStarted());
    };
    constexpr int TEK = 20;
    QProcess tek;
    baslat(tek, TEK);
    QVERIFY(tek.waitForFinished(120000));
    QVERIFY2(tek.exitCode() == 0, tek.readAllStandardError().constData());
    const double ms = tek.readAllStandardOutput().trimmed().toDouble() / TEK;
    qInfo("ENOLCK, one writer: %d changes of two files, %.1f ms each", TEK, ms);
    QVERIFY2(ms < 500, qPrintable(QString::number(ms))); // it was about 2 s a lock
    constexpr int YAZAR = 4, ADET = 10;
    QElapsedTimer t;
    t.start();
    std::vector<std::unique_ptr<QProcess>> p;
    for (int i = 0; i < YAZAR; ++i) {
        p.push_back(std::make_unique<QProcess>());
        baslat(*p.back(), ADET);
    }
    for (auto& c : p) {
        QVERIFY(c->waitForFinished(120000));
        QVERIFY2(c->exitCode() == 0, c->readAllStandardError().constData());
    }
    qInfo("ENOLCK, %d writers x %d changes: %lld ms in all", YAZAR, ADET, static_cast<long long>(t.elapsed()));
    QCOMPARE(v.oku_json(QStringLiteral("a.json")).size(), size_t(TEK + YAZAR * ADET));
    QCOMPARE(v.oku_json(QStringLiteral("b.json")).size(), size_t(TEK + YAZAR * ADET));
    QCOMPARE(klasordeki_dosyalar(v.veri()), QStringList({QStringLiteral("a.json"), QStringLiteral("b.json")}));
}

int main(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        // Writers take turns on one lock; on a busy machine a turn can come later than the
        // program's own patience allows. These children check what is written, not how soon.
        test_kilit_bekleme_kur(120000);
        const QStringList a = app.arguments();
        if (a[2] == QLatin1String("ekle") && a.size() >= 7)
            return cocuk_ekle(a[3], a[4], a[5].toInt(), a[6].toInt());
        if (a[2] == QLatin1String("dongu") && a.size() >= 4)
            return cocuk_dongu(a[3]);
        if (a[2] == QLatin1String("kilit") && a.size() >= 4)
            return cocuk_kilit(a[3]);
        if (a[2] == QLatin1String("coklu") && a.size() >= 5)
            return cocuk_coklu(a[3], a[4].toInt());
        return 64;
    }
    QCoreApplication app(argc, argv);
    TestJsonFile t;
    return QTest::qExec(&t, argc, argv);
}

// A list read again unchanged is not checked again; a change is always seen: ours (the counter),
// and one made behind the program's back that keeps the size, the inode and the modification time.
void TestJsonFile::her_surum_bir_kez_denetlenir()
{
#ifndef Q_OS_LINUX
    QSKIP("sets times and reads attributes with Linux calls");
#else
    test_support::GeciciVeri v;
    const QString yol = v.yol(QStringLiteral("cari_hareketler.json"));
    const QByteArray ad = QFile::encodeName(yol);
    Json l = Json::array();
    for (int i = 0; i < 50; ++i)
        l.push_back({{"kod", "C" + std::to_string(1000 + i)}, {"tutar", i}});
    QVERIFY(yaz_json(yol, l).ok);
    const OkumaSayimi s0 = okuma_sayimi();
    QCOMPARE(BuyukListe::oku(yol).boyut(), size_t(50));
    const BuyukListe ikinci = BuyukListe::oku(yol);
    QCOMPARE(ikinci.boyut(), size_t(50));
    QCOMPARE(ikinci.eleman(3).metin("kod"), std::string("C1003"));
    const OkumaSayimi s1 = okuma_sayimi();
    QCOMPARE(s1.denetlenen - s0.denetlenen, 1ULL);
    QCOMPARE(s1.hatirlanan - s0.hatirlanan, 1ULL);

    // Written in place, same size, the times put back as they were.
    auto elle_degistir = [&](const QByteArray& eski, const QByteArray& yeni) {
        struct stat once;
        QCOMPARE(::stat(ad.constData(), &once), 0);
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray b = f.readAll();
        const int i = b.indexOf(eski);
        QVERIFY(i >= 0);
        b.replace(i, eski.size(), yeni);
        QVERIFY(f.seek(0));
        QCOMPARE(f.write(b), qint64(b.size()));
        f.close();
        const struct timespec zamanlar[2] = {once.st_atim, once.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, ad.constData(), zamanlar, 0), 0);
        struct stat sonra;
        QCOMPARE(::stat(ad.constData(), &sonra), 0);
        QCOMPARE(sonra.st_size, once.st_size);
        QCOMPARE(sonra.st_ino, once.st_ino);
        QCOMPARE(sonra.st_mtim.tv_sec, once.st_mtim.tv_sec);
        QCOMPARE(sonra.st_mtim.tv_nsec, once.st_mtim.tv_nsec);
    };
    elle_degistir("C1003", "C9003");
    QCOMPARE(BuyukListe::oku(yol).eleman(3).metin("kod"), std::string("C9003"));
    QCOMPARE(okuma_sayimi().denetlenen - s1.denetlenen, 1ULL);
    // The copy read before keeps its bytes.
    QCOMPARE(ikinci.eleman(3).metin("kod"), std::string("C1003"));
    // Damaged behind our back: read as damaged, and no change writes over it.
    elle_degistir("\"kod\"", "\"kod!");
    QCOMPARE(BuyukListe::oku(yol).durum(), Durum::Bozuk);
    const Sonuc red = buyuk_degistir(yol, [](const BuyukListe&, BuyukDegisiklik& d) {
        d.sona.push_back({{"kod", "X"}});
        return true;
    });
    QVERIFY(!red.ok);
    QCOMPARE(red.bozuk_dosya, yol);
    elle_degistir("\"kod!", "\"kod\"");
    QCOMPARE(BuyukListe::oku(yol).durum(), Durum::Gecerli);

    // Every change of ours, of one file or of several, writes the counter on the new file.
    auto sayac = [&] {
        char b[24] = {};
        const ssize_t n = ::getxattr(ad.constData(), "user.mizanor.surum", b, sizeof b - 1);
        return n > 0 ? QByteArray(b, int(n)).toLongLong() : -1;
    };
    const long long c0 = sayac();
    QVERIFY(c0 >= 1);
    QVERIFY(buyuk_degistir(yol, [](const BuyukListe&, BuyukDegisiklik& d) {
                d.cikar = [](const Eleman& e) { return e.metin("kod") == "C1000"; };
                d.sona.push_back({{"kod", "C1000"}, {"tutar", 0}});
                return true;
            }).ok);
    QCOMPARE(sayac(), c0 + 1);
    const BuyukListe son = BuyukListe::oku(yol);
    QCOMPARE(son.eleman(son.boyut() - 1).metin("kod"), std::string("C1000"));
    QVERIFY(coklu_degistir({yol}, [](std::vector<IslemDosyasi>& d) {
                d[0].degisiklik = BuyukDegisiklik{};
                d[0].degisiklik->cikar = [](const Eleman& e) { return e.metin("kod") == "C1000"; };
                return true;
            }).ok);
    QCOMPARE(sayac(), c0 + 2);
    QCOMPARE(BuyukListe::oku(yol).boyut(), size_t(49));
#endif
}

#include "tst_json_file.moc"
