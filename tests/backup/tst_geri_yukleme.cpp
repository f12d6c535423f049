// Restore: where members land, hostile archives refused with the data folder unchanged, the round
// trip, a failure at every file operation leaving the folder as it was, the summary, and the steps
// of the restore (safety backup, children).
#include "accounts/kasa_hareketi.h"
#include "backup/geri_yukleme.h"
#include "backup/yedek_arsivi.h"
#include "common/denetim_izi.h"
#include "common/json_file.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <sys/resource.h>
#include <zip.h>

using test_support::GeciciVeri;

namespace {

// One member for arsiv_yap(). The name is kept as raw bytes so that backslashes, drive letters and
// ".." go into the archive as written; `baglanti` marks the member as a symbolic link whose target
// is `bayt`.
struct Uye
{
    QByteArray ad;
    QByteArray bayt;
    bool baglanti = false;
};

// An archive built with libzip; every member deflated.
QString arsiv_yap(const QString& yol, const QVector<Uye>& uyeler)
{
    // Returns `yol` so that a call can be used directly as a path, or an empty string when the
    // archive cannot be opened. Later failures end the program with qFatal, since a test running
    // on a half-built archive would prove nothing.
    int kod = 0;
    zip_t* z = zip_open(QFile::encodeName(yol).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
    if (!z)
        return QString();
    for (const Uye& u : uyeler) {
        // libzip takes ownership: the last argument of zip_source_buffer makes it free the buffer,
        // so the copy has to come from malloc. The data is read only in zip_close, after this
        // loop. At least one byte is asked for because malloc(0) may return null.
        auto* kopya = static_cast<char*>(malloc(size_t(std::max(1, int(u.bayt.size())))));
        memcpy(kopya, u.bayt.constData(), size_t(u.bayt.size()));
        zip_source_t* s = zip_source_buffer(z, kopya, zip_uint64_t(u.bayt.size()), 1);
        // Without the overwrite flag libzip refuses a second member of the same name, which ends
        // in qFatal. The duplicate cases therefore use names that differ but lead to the same
        // target.
        const zip_int64_t i = zip_file_add(z, u.ad.constData(), s, ZIP_FL_ENC_RAW);
        if (i < 0)
            qFatal("zip_file_add: %s", zip_strerror(z));
        zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 9);
        // For a Unix member the file mode stands in the upper 16 bits of the external attributes.
        // Octal 0120777 is the symbolic link type 0120000 together with the permissions 0777.
        if (u.baglanti)
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (0120777u) << 16);
    }
    if (zip_close(z) != 0)
        qFatal("zip_close: %s", zip_strerror(z));
    return yol;
}

// Replaces every occurrence of `eski` by `yeni` (same length) in the file: names in both headers,
// sizes in both headers.
void yama(const QString& yol, const QByteArray& eski, const QByteArray& yeni)
{
    QByteArray b = test_support::dosya_oku(yol);
    // Equal length keeps every offset in the archive right, so the changed bytes are the sole
    // difference. The next check makes sure the pattern was there; otherwise the archive would
    // stay valid and the test would fail for a misleading reason.
    QVERIFY(eski.size() == yeni.size());
    QVERIFY(b.contains(eski));
    b.replace(eski, yeni);
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

// ZIP headers store sizes with the lowest byte first. 200000 is 0x00030D40 and gives the bytes 40
// 0D 03 00; 100 gives 64 00 00 00. yama() searches for and writes such patterns.
QByteArray le32(quint32 v)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (8 * i));
    return b;
}

// Every file and folder below `kok`, with its bytes.
std::map<QString, QByteArray> goruntu(const QString& kok)
{
    // A sorted map keyed by relative path makes two snapshots comparable with ==, whatever order
    // the folder is read in. Hidden files are included so that a forgotten temporary file shows
    // up, and folders have an entry of their own so that a new or missing empty folder counts as a
    // change.
    std::map<QString, QByteArray> m;
    QDirIterator it(kok, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString y = it.next();
        m[QDir(kok).relativeFilePath(y)] = it.fileInfo().isDir() ? QByteArray("<klasor>") : test_support::dosya_oku(y);
    }
    return m;
}

// One file for each kind of treatment: two record lists, a stock file that a restore skips unless
// asked, a settings object, a file in a sub-folder, and a text file that is not restored.
void ornek_veri(const GeciciVeri& v)
{
    v.yaz("cari_hesaplar.json", R"([{"cari_kodu": "CARI00001", "unvan": "Çağrı Matbaa"}])");
    v.yaz("cari_hareketler.json", R"([{"cari_kodu": "CARI00001", "borc": "10,00 TL"}])");
    v.yaz("stok_verileri.json", R"([{"stok_kodu": "STK1"}])");
    v.yaz("ayarlar.json", R"({"sirket": {"unvan": "Deneme"}})");
    v.yaz("alt/ek.json", "{\"a\": 1}");
    v.yaz("belge_no_counter.txt", "41");
}

// The sample data, an archive with one member over cari_hesaplar.json, and a backup folder of its
// own in the settings (for the safety backup).
struct AdimOrtami
{
    GeciciVeri v;
    QTemporaryDir d;
    QString arsiv;
    QString klasor;
    AdimOrtami()
    {
        ornek_veri(v);
        // The content "[9]" differs from the sample accounts, so a test can tell from this one
        // file whether the restore has written yet.
        arsiv = arsiv_yap(d.filePath("a.ydk"), {{"veriler/cari_hesaplar.json", "[9]"}});
        klasor = d.filePath("yedekler");
        // Replaces the settings written by ornek_veri(), so it must come after that call. The
        // backup folder lies in `d`, outside the data folder, which keeps safety backups out of
        // snapshots of the data.
        v.yaz_json("ayarlar.json", Json{{"yedek", {{"dizin", klasor.toStdString()}}}});
    }
};

} // namespace

// The tests follow one pattern: build a data folder and an archive, take a snapshot with
// goruntu(), restore, and compare. Most call dosyalari_geri_yaz(), which writes the files; those
// about the safety backup and the child windows go through geri_yukle(), which adds these steps.
// File errors are produced through the json_file test hook, which is shared by the process.
class TstGeriYukleme : public QObject
{
    Q_OBJECT

  private slots:
    // Runs after each test function and each data row. A failed QVERIFY returns at once and skips
    // the reset inside the test; the hook would then stay installed and refer to local variables
    // that no longer exist.
    void cleanup() { json_file::test_kancasi_kur({}); }
    void hedefler_data();
    void hedefler();
    void dusmanca_arsivler_data();
    void dusmanca_arsivler();
    void gidis_donus();
    void her_adimda_hata_klasoru_degistirmez_data();
    void her_adimda_hata_klasoru_degistirmez();
    void ozet();
    void kayit_sayilari_data();
    void kayit_sayilari();
    void guvenlik_yedegi_hatasi_sorulur_data();
    void guvenlik_yedegi_hatasi_sorulur();
    void cocuklar_yazmadan_once_kapanir();
    void stok_istenirse_geri_yuklenir();
    void kasa_hareketleri_yedekte();
    void tanitici_siniri_dar();
    void denetim_izi_yedekte();
    void liste_parca_parca_denetlenir_data();
    void liste_parca_parca_denetlenir();
};

void TstGeriYukleme::hedefler_data()
{
    QTest::addColumn<QByteArray>("uye");
    QTest::addColumn<QString>("hedef"); // below the data folder; "" = not written
    QTest::newRow("veriler") << QByteArray("veriler/cari_hesaplar.json") << "cari_hesaplar.json";
    QTest::newRow("ustte") << QByteArray("cari_hesaplar.json") << "cari_hesaplar.json";
    QTest::newRow("baska_klasor") << QByteArray("eski/program/cari_hareketler.json") << "cari_hareketler.json";
    // Below the leading "veriler/" the sub-folder is kept, so this lands in alt/kayit.json. Under
    // another folder just the file name counts, as the row before shows:
    // eski/program/cari_hareketler.json becomes cari_hareketler.json.
    QTest::newRow("alt_klasor") << QByteArray("veriler/alt/kayit.json") << "alt/kayit.json";
    QTest::newRow("ters_bolu") << QByteArray("veriler\\alt\\ters.json") << "alt/ters.json";
    QTest::newRow("buyuk_harf_uzanti") << QByteArray("veriler/BUYUK.JSON") << "BUYUK.JSON";
    // The "veriler/" prefix is compared with its case. "Veriler/" is thus a foreign folder and
    // "alt" is lost with it: the result is x.json, not alt/x.json.
    QTest::newRow("Veriler_buyuk_harf") << QByteArray("Veriler/alt/x.json") << "x.json";
    QTest::newRow("json_degil") << QByteArray("veriler/belge_no_counter.txt") << "";
    QTest::newRow("stok") << QByteArray("veriler/stok_verileri.json") << "";
    // The stock rule looks for "stok" anywhere in the file name and ignores case, so an old copy
    // under another name is skipped as well.
    QTest::newRow("stok_buyuk_harf") << QByteArray("veriler/Eski_STOK.json") << "";
    QTest::newRow("klasor_girdisi") << QByteArray("veriler/alt/") << "";
    QTest::newRow("islem_gunlugu") << QByteArray("veriler/islem_gunlugu.json") << "";
    QTest::newRow("islem_gunlugu_ustte") << QByteArray("islem_gunlugu.json") << "";
    // The name is special directly in the data folder only. In a sub-folder the same name is an
    // ordinary data file and is restored.
    QTest::newRow("alt_klasorde_islem_gunlugu_adli")
        << QByteArray("veriler/alt/islem_gunlugu.json") << "alt/islem_gunlugu.json";
}

void TstGeriYukleme::hedefler()
{
    QFETCH(QByteArray, uye);
    QFETCH(QString, hedef);
    GeciciVeri v;
    QTemporaryDir d;
    const QString arsiv = arsiv_yap(d.filePath("a.ydk"), {{uye, "[1, 2]"}});
    const auto once = goruntu(v.veri());
    const IslemSonucu geri = yedek::dosyalari_geri_yaz(arsiv, v.veri());
    const bool yazildi = geri.ok();
    const QString hata = geri.metin;
    auto sonra = goruntu(v.veri());
    if (hedef.isEmpty()) {
        // Nothing of it is restored: an archive with nothing else says so and writes nothing.
        QVERIFY(!yazildi);
        // The archive holds this one member, so skipping it leaves nothing to restore. That must
        // be reported as an error and not as a success that changed nothing.
        QVERIFY2(hata.contains(QStringLiteral("geri yüklenecek veri dosyası yok")), qPrintable(hata));
        QVERIFY(sonra == once);
        return;
    }
    QVERIFY2(yazildi, qPrintable(hata));
    // operator[] gives an empty value for a file that was not written, so a member that landed
    // elsewhere fails here. This is also why `sonra` is not const.
    QCOMPARE(sonra[hedef], QByteArray("[1, 2]"));
}

// The second column is a piece of the expected message. It makes sure that an archive is refused
// for the reason its row is about, and not because some other check stopped it earlier.
void TstGeriYukleme::dusmanca_arsivler_data()
{
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("mesajda");
    const std::pair<const char*, const char*> satirlar[] = {{"nokta_nokta", "dışını gösteriyor"},
                                                            {"icte_nokta_nokta", "dışını gösteriyor"},
                                                            {"mutlak", "mutlak bir yol"},
                                                            {"ters_bolu_mutlak", "mutlak bir yol"},
                                                            {"surucu", "sürücü"},
                                                            {"surucu_goreli", "sürücü"},
                                                            {"nul", "geçersiz karakter"},
                                                            {"kontrol", "geçersiz karakter"},
                                                            {"baglanti", "bağlantı"},
                                                            {"cift_hedef", "birden fazla"},
                                                            {"cift_hedef_buyuk_harf", "birden fazla"},
                                                            {"bomba_bildirilen", "çok büyük"},
                                                            {"bomba_gercek", "bildirdiğinden büyük"},
                                                            {"kesik", "yedek arşivi değil"},
                                                            {"zip_degil", "yedek arşivi değil"},
                                                            {"bos_dosya", "yedek arşivi değil"},
                                                            {"bozuk_veri", "sıkıştırılmış veri bozuk"},
                                                            {"dosya_ve_klasor", "hem bir dosya hem bir klasör"},
                                                            {"hedef_klasor", "klasör olan"},
                                                            {"yolda_dosya", "bir klasör olmalı"},
                                                            {"json_degil", "(JSON) değil"},
                                                            {"liste_degil", "kayıt listesi olmalı"},
                                                            {"ayar_nesne_degil", "ayar nesnesi olmalı"},
                                                            {"bos_arsiv", "geri yüklenecek veri dosyası yok"},
                                                            {"yalniz_stok", "geri yüklenecek veri dosyası yok"}};
    for (const auto& [t, m] : satirlar)
        QTest::newRow(t) << QString::fromLatin1(t) << QString::fromUtf8(m);
}

void TstGeriYukleme::dusmanca_arsivler()
{
    QFETCH(QString, tur);
    QFETCH(QString, mesajda);
    GeciciVeri v;
    ornek_veri(v);
    QTemporaryDir d;
    const QString yol = d.filePath("kotu.ydk");
    // A good member first, so a restore that writes as it reads would already have changed it.
    const Uye iyi{"veriler/cari_hesaplar.json", "[]"};
    // Equal bytes deflate to very little, so the archive stays small while the member's size is
    // large. The size 200000 also gives a byte pattern that yama() can find in the headers.
    const QByteArray sifirlar(200000, '0');
    if (tur == "nokta_nokta")
        arsiv_yap(yol, {iyi, {"../../disari.json", "[]"}});
    else if (tur == "icte_nokta_nokta")
        arsiv_yap(yol, {iyi, {"veriler/alt/../../disari.json", "[]"}});
    else if (tur == "mutlak")
        arsiv_yap(yol, {iyi, {QFile::encodeName(d.filePath("mutlak.json")), "[]"}});
    else if (tur == "ters_bolu_mutlak")
        arsiv_yap(yol, {iyi, {"\\veriler\\x.json", "[]"}});
    else if (tur == "surucu")
        arsiv_yap(yol, {iyi, {"C:/Windows/x.json", "[]"}});
    else if (tur == "surucu_goreli")
        arsiv_yap(yol, {iyi, {"C:x.json", "[]"}});
    else if (tur == "nul") {
        // libzip takes names as C strings and would end this one at the NUL. The member is
        // therefore added with an X, which is then replaced inside the finished file.
        arsiv_yap(yol, {iyi, {"veriler/aXb.json", "[]"}});
        // The length is given because a literal would also end at the NUL: 8 bytes for "veriler/",
        // then "a", the NUL and the 6 bytes of "b.json" make 16, the same as the name it replaces.
        yama(yol, "veriler/aXb.json", QByteArray("veriler/a\0b.json", 16));
    } else if (tur == "kontrol") {
        arsiv_yap(yol, {iyi, {"veriler/aXb.json", "[]"}});
        yama(yol, "veriler/aXb.json", "veriler/a\nb.json");
    } else if (tur == "baglanti")
        arsiv_yap(yol, {iyi, {"veriler/alt/ek.json", "/etc/passwd", true}});
    else if (tur == "cift_hedef")
        arsiv_yap(yol, {iyi, {"cari_hesaplar.json", "[1]"}});
    else if (tur == "cift_hedef_buyuk_harf")
        arsiv_yap(yol, {iyi, {"veriler/CARI_HESAPLAR.json", "[1]"}});
    else if (tur == "bomba_bildirilen") {
        // Declared as 3 GB (both headers agree); the data itself is small.
        arsiv_yap(yol, {iyi, {"veriler/buyuk.json", sifirlar}});
        // 3000000000 fits an unsigned 32-bit size but not a signed one. The refusal has to come
        // from the declared size, before any data is read.
        yama(yol, le32(quint32(sifirlar.size())), le32(3000000000u));
    } else if (tur == "bomba_gercek") {
        // Declared small, inflates to far more.
        arsiv_yap(yol, {iyi, {"veriler/buyuk.json", sifirlar}});
        // The declared 100 bytes pass a check of the headers while the data inflates to 200000.
        // This can be noticed only while reading, so the reader has to count what really comes
        // out.
        yama(yol, le32(quint32(sifirlar.size())), le32(100));
    } else if (tur == "kesik") {
        arsiv_yap(yol, {iyi, {"veriler/cari_hareketler.json", sifirlar}});
        // A ZIP file keeps its directory and end record at the end. Cutting the file in half
        // removes both, although the first member is still complete.
        QFile f(yol);
        QVERIFY(f.resize(f.size() / 2));
    } else if (tur == "zip_degil")
        v.yaz("../../kotu.txt", "bu bir arşiv değil"), QFile::copy(v.kok() + "/kotu.txt", yol);
    else if (tur == "bos_dosya")
        QFile(yol).open(QIODevice::WriteOnly);
    else if (tur == "bozuk_veri") {
        // The stored CRC no longer fits the data.
        arsiv_yap(yol, {iyi, {"veriler/cari_hareketler.json", "[{\"a\": 1}]"}});
        QByteArray b = test_support::dosya_oku(yol);
        // The first occurrence of the name is in the member's local header, ahead of the
        // directory. The name has 28 bytes, so `i` points just past it, where the compressed data
        // starts when there is no extra field; the changed byte lies two further on.
        const int i = b.indexOf("veriler/cari_hareketler.json") + 28;
        b[i + 2] = char(b[i + 2] ^ 0x11);
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    } else if (tur == "dosya_ve_klasor")
        // What restored 1 of 200 accounts and then wedged the folder: the first rename went through.
        arsiv_yap(yol, {iyi, {"veriler/x.json", "[]"}, {"veriler/x.json/y.json", "[]"}});
    else if (tur == "hedef_klasor") {
        // A folder already stands where the file should go. Replacing it would fail halfway
        // through the restore, so it has to be found before the first file is written.
        QDir(v.veri()).mkpath("tahsilat_kayitlari.json");
        arsiv_yap(yol, {iyi, {"veriler/tahsilat_kayitlari.json", "[]"}});
    } else if (tur == "yolda_dosya")
        arsiv_yap(yol, {iyi, {"veriler/cari_hareketler.json/alt.json", "[]"}});
    else if (tur == "json_degil")
        arsiv_yap(yol, {iyi, {"veriler/cari_hareketler.json", "bu bir veri dosyası değil"}});
    else if (tur == "liste_degil")
        arsiv_yap(yol, {iyi, {"veriler/cari_hareketler.json", "{\"a\": 1}"}});
    else if (tur == "ayar_nesne_degil")
        arsiv_yap(yol, {iyi, {"veriler/ayarlar.json", "[1]"}});
    else if (tur == "bos_arsiv") {
        // An archive without members: the end record alone.
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The end record of a ZIP file is 22 bytes long: the 4-byte signature and 18 bytes that
        // are zero here, meaning no members and no comment.
        f.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    } else if (tur == "yalniz_stok")
        arsiv_yap(yol, {{"veriler/stok_verileri.json", "[]"}, {"veriler/eski_stok.json", "[]"}});
    // A row whose name matches no branch above would leave no archive behind and would be refused
    // for the wrong reason; it is caught here.
    QVERIFY(QFileInfo::exists(yol));
    // The safety backup of the full restore below goes to `d`, outside the compared tree; in the
    // default place it could make the last comparison fail. The settings are written before the
    // snapshot for the same reason.
    v.yaz_json("ayarlar.json", Json{{"yedek", {{"dizin", d.filePath("yedekler").toStdString()}}}});

    // The snapshot starts at the root, two levels above the data folder. "../../disari.json" would
    // land exactly there, so a member that climbs out shows up as a new file.
    const auto once = goruntu(v.kok());
    const IslemSonucu geri = yedek::dosyalari_geri_yaz(yol, v.veri());
    QCOMPARE(geri.tur, SonucTuru::Hata);
    const QString hata = geri.metin;
    QVERIFY2(hata.contains(mesajda), qPrintable(hata));
    QVERIFY2(goruntu(v.kok()) == once, qPrintable(hata));
    // The absolute path of the "mutlak" row points into `d`, which the snapshot does not cover, so
    // it needs a check of its own.
    QVERIFY(!QFileInfo::exists(d.filePath("mutlak.json")));

    // Through the whole restore the same: an error titled "Geri Yükle", nothing written.
    int kapatma = 0;
    yedek::GeriYuklemeAdimlari adimlar;
    // Counts the calls and reports success, so a refusal can come from the archive alone. For
    // faults visible in the directory the count must stay 0: the child windows are not closed for
    // a restore that cannot start.
    adimlar.cocuklari_kapat = [&] {
        ++kapatma;
        return IslemSonucu::tamam();
    };
    const IslemSonucu s = yedek::geri_yukle(yol, adimlar, v.veri());
    // Found only while reading: the children are closed by then.
    if (tur != "bomba_gercek" && tur != "bozuk_veri" && !tur.contains("degil"))
        QCOMPARE(kapatma, 0);
    QCOMPARE(s.tur, SonucTuru::Hata);
    QCOMPARE(s.baslik, QStringLiteral("Geri Yükle"));
    QVERIFY(s.metin.startsWith(QStringLiteral("Yükleme başarısız:\n")));
    QVERIFY(goruntu(v.kok()) == once);
}

void TstGeriYukleme::gidis_donus()
{
    GeciciVeri v;
    ornek_veri(v);
    QTemporaryDir d;
    const auto asil = goruntu(v.veri());
    const yedek::ArsivSonucu a = yedek::make_backup_ydk(d.path(), QString(), v.veri());
    QVERIFY2(a.ok(), qPrintable(a.hata));

    // Changes, damage, a deleted and a new file.
    v.yaz("cari_hesaplar.json", "[]");
    // Damaged current data must not stop a restore, since replacing such data is what a restore is
    // for.
    v.yaz("cari_hareketler.json", "{bozuk");
    v.yaz("stok_verileri.json", R"([{"stok_kodu": "YENI"}])");
    QFile::remove(v.yol("alt/ek.json"));
    // rmdir() removes empty folders only, so the file in it goes first. The restore then has to
    // create "alt" again before it can write alt/ek.json.
    QDir(v.veri()).rmdir("alt");
    v.yaz("yeni.json", "[7]");
    v.yaz("belge_no_counter.txt", "99");

    const IslemSonucu geri = yedek::dosyalari_geri_yaz(a.yol, v.veri());
    QVERIFY2(geri.ok(), qPrintable(geri.metin));
    auto simdi = goruntu(v.veri());
    for (const QString ad : {"cari_hesaplar.json", "cari_hareketler.json", "ayarlar.json", "alt/ek.json"})
        QCOMPARE(simdi[ad], asil.at(ad));
    // Stock is never restored; what the archive lacks stays as it is.
    QCOMPARE(simdi["stok_verileri.json"], QByteArray(R"([{"stok_kodu": "YENI"}])"));
    QCOMPARE(simdi["yeni.json"], QByteArray("[7]"));
    QCOMPARE(simdi["belge_no_counter.txt"], QByteArray("99"));
    // No temporary or kept copy is left behind.
    QStringList fazla;
    // Names that are neither in the original snapshot nor the file added by this test are
    // leftovers. They are collected in a list so that a failure shows their names.
    for (const auto& [ad, b] : simdi)
        if (!asil.count(ad) && ad != "yeni.json")
            fazla << ad;
    QCOMPARE(fazla, QStringList{});
}

void TstGeriYukleme::her_adimda_hata_klasoru_degistirmez_data()
{
    QTest::addColumn<bool>("kalici");
    QTest::newRow("bir_kez") << false;
    QTest::newRow("hep") << true;
}

// Tries each file operation in turn as the point of failure. A failed run must leave the folder as
// it was, which is also what lets the next run start from the same state and count the same
// operations.
void TstGeriYukleme::her_adimda_hata_klasoru_degistirmez()
{
    QFETCH(bool, kalici);
    GeciciVeri v;
    ornek_veri(v);
    QTemporaryDir d;
    const yedek::ArsivSonucu a = yedek::make_backup_ydk(d.path(), QString(), v.veri());
    QVERIFY(a.ok());
    // The current data differs from the archive in every file, and a sub-folder is missing.
    v.yaz("cari_hesaplar.json", "[3]");
    v.yaz("cari_hareketler.json", "[4]");
    v.yaz("ayarlar.json", "{\"b\": 5}");
    QFile::remove(v.yol("alt/ek.json"));
    QDir(v.veri()).rmdir("alt");
    const auto once = goruntu(v.veri());

    // The N-th file operation of the restore fails; every N until the restore gets through.
    bool gecti = false;
    for (int sira = 1; sira < 100 && !gecti; ++sira) {
        int sayac = 0;
        json_file::test_kancasi_kur([&](json_file::Islem) {
            ++sayac;
            // False makes the operation fail. With `sira` 3, "bir_kez" fails the third operation
            // alone, so undoing works normally; "hep" fails the third and each one after it, so
            // putting the old files back must not depend on a later operation succeeding.
            return kalici ? sayac < sira : sayac != sira;
        });
        const IslemSonucu geri = yedek::dosyalari_geri_yaz(a.yol, v.veri());
        gecti = geri.ok();
        const QString hata = geri.metin;
        // The hook refers to `sayac`, which ends with this pass of the loop, so it is removed
        // before the checks below can leave the function.
        json_file::test_kancasi_kur({});
        if (!gecti) {
            QVERIFY(!hata.isEmpty());
            QVERIFY2(goruntu(v.veri()) == once, qPrintable(QString::number(sira) + ": " + hata));
        } else {
            // Getting through at number N means that N - 1 operations came before it in the order
            // counted. A small N would show that the hook sees too few operations and that the
            // runs above tested little.
            QVERIFY(sira > 10); // locks, opens, writes, flushes, syncs and renames of four files were seen
        }
    }
    QVERIFY(gecti);
    QCOMPARE(v.oku("alt/ek.json"), QByteArray("{\"a\": 1}"));
}

void TstGeriYukleme::ozet()
{
    QTemporaryDir d;
    const QString arsiv = arsiv_yap(d.filePath("a.ydk"), {{"veriler/cari_hesaplar.json", "[1, 2, 3]"},
                                                          {"veriler/stok_verileri.json", "[1]"},
                                                          {"veriler/alt/cari_hesaplar.json", "[1]"},
                                                          {"veriler/notlar.txt", "x"},
                                                          {"tahsilat_kayitlari.JSON", "{\"records\": [1, 2]}"},
                                                          {"veriler/ayarlar.json", "{\"a\": 1, \"b\": 2}"}});
    const QDateTime t(QDate(2026, 4, 9), QTime(7, 8, 30));
    {
        QFile f(arsiv);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The archive's own modification time is what the summary shows, so it is set to a fixed
        // value. The 30 seconds are cut off and not rounded: 07:08:30 is shown as 07:08. The block
        // closes the file before the summary reads it.
        QVERIFY(f.setFileTime(t, QFileDevice::FileModificationTime));
    }
    const yedek::ArsivOzeti o = yedek::arsiv_ozeti(arsiv);
    QCOMPARE(o.tarih, QStringLiteral("09.04.2026 07:08"));
    QCOMPARE(o.boyut,
             QString::number(QFileInfo(arsiv).size() / 1024.0, 'f', 1).replace('.', ',') + " KB"); // decimal comma
    QStringList satirlar;
    // The two cari_hesaplar.json members have 3 and 1 records and the row shows 1, so the later
    // one wins and they are not added up. The text file gets no row, while the stock file gets one
    // with its mark.
    for (const auto& s : o.satirlar)
        satirlar << s.ad + "=" + s.kayit;
    // Sorted by file name; the same file name in two folders is one row, the last one read.
    QCOMPARE(satirlar, (QStringList{"ayarlar.json=2", "cari_hesaplar.json=1", "stok_verileri.json  [atlanacak]=1",
                                    "tahsilat_kayitlari.JSON=2"}));

    // Not an archive: date and size of the file, no rows. No file: dashes.
    QFile f(d.filePath("b.ydk"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2048, 'x'));
    f.close();
    const yedek::ArsivOzeti b = yedek::arsiv_ozeti(d.filePath("b.ydk"));
    QCOMPARE(b.boyut, QStringLiteral("2,0 KB"));
    // A large one groups its thousands as Turkish text does.
    QVERIFY(f.open(QIODevice::WriteOnly));
    // 12547975 / 1024 is 12253.88, shown with one decimal as 12.253,9. Opening the file again for
    // writing empties it first, so the 2048 bytes from before do not count.
    f.write(QByteArray(12547975, 'x'));
    f.close();
    QCOMPARE(yedek::arsiv_ozeti(d.filePath("b.ydk")).boyut, QStringLiteral("12.253,9 KB"));
    QVERIFY(b.tarih != "-");
    QVERIFY(b.satirlar.empty());
    const yedek::ArsivOzeti yok = yedek::arsiv_ozeti(d.filePath("yok.ydk"));
    QCOMPARE(yok.tarih, QStringLiteral("-"));
    QCOMPARE(yok.boyut, QStringLiteral("-"));
}

void TstGeriYukleme::kayit_sayilari_data()
{
    QTest::addColumn<QByteArray>("bayt");
    QTest::addColumn<QString>("sayi");
    QTest::newRow("dizi") << QByteArray("[{}, 1, \"a\", null]") << "4";
    QTest::newRow("bos_dizi") << QByteArray("[]") << "0";
    // An object with a "records" array counts that array, so this is 5 and not the 2 keys of the
    // object. When "records" is not an array, as in the next row, the keys are counted instead.
    QTest::newRow("records") << QByteArray(R"({"records": [1, 2, 3, 4, 5], "x": 1})") << "5";
    QTest::newRow("records_dizi_degil") << QByteArray(R"({"records": 5, "x": 1})") << "2";
    QTest::newRow("nesne") << QByteArray(R"({"a": 1, "b": 2, "c": 3})") << "3";
    QTest::newRow("sayi") << QByteArray("42") << "0";
    QTest::newRow("metin") << QByteArray("\"x\"") << "0";
    // Text that cannot be parsed gives "?", which keeps it apart from valid JSON without records,
    // such as 42, which gives 0.
    QTest::newRow("bozuk") << QByteArray("[1, 2") << "?";
    QTest::newRow("bos") << QByteArray("") << "?";
    // The count is more forgiving than the restore: the invalid byte is dropped and both elements
    // are counted, while a list with invalid UTF-8 is refused when it is to be written.
    QTest::newRow("gecersiz_utf8_atilir") << QByteArray("[\"a\xff\", 2]") << "2";
}

void TstGeriYukleme::kayit_sayilari()
{
    QFETCH(QByteArray, bayt);
    QFETCH(QString, sayi);
    QCOMPARE(yedek::kayit_sayisi(bayt), sayi);
}

void TstGeriYukleme::guvenlik_yedegi_hatasi_sorulur_data()
{
    QTest::addColumn<bool>("devam");
    QTest::newRow("hayir") << false;
    QTest::newRow("evet") << true;
}

void TstGeriYukleme::guvenlik_yedegi_hatasi_sorulur()
{
    QFETCH(bool, devam);
    const AdimOrtami o;
    const GeciciVeri& v = o.v;
    const QString& arsiv = o.arsiv;
    const QString& klasor = o.klasor;
    const auto once = goruntu(v.veri());

    // Reading the data files for the safety backup fails until the question has been asked.
    bool engel = true;
    int acilis = 0;
    // True lets an operation through. While `engel` is set, the first opening succeeds and the
    // second and later ones fail; other operations are not counted. Once the question clears
    // `engel`, everything passes, so the restore itself can open its files.
    json_file::test_kancasi_kur(
        [&](json_file::Islem i) { return !engel || i != json_file::Islem::Ac || ++acilis < 2; });
    QString sorulan;
    yedek::GeriYuklemeAdimlari adimlar;
    adimlar.guvenlik_yedegi_hatasi = [&](const QString& h) {
        sorulan = h;
        engel = false;
        return devam;
    };
    bool vazgecildi = false;
    const IslemSonucu s = yedek::geri_yukle(arsiv, adimlar, v.veri(), &vazgecildi);
    json_file::test_kancasi_kur({});
    // Declining is not an error: the result is a success in both rows, and `vazgecildi` alone
    // tells a cancelled restore from a finished one.
    QVERIFY(s.ok());
    QVERIFY2(sorulan.contains(QStringLiteral("okunamadı")), qPrintable(sorulan));
    QCOMPARE(vazgecildi, !devam);
    // No file may be left in the backup folder, not even a partly written one. entryList() is also
    // empty when the folder was never created.
    QVERIFY(QDir(klasor).entryList(QDir::Files).isEmpty());
    if (devam)
        QCOMPARE(v.oku("cari_hesaplar.json"), QByteArray("[9]"));
    else
        QVERIFY(goruntu(v.veri()) == once);
}

void TstGeriYukleme::cocuklar_yazmadan_once_kapanir()
{
    const AdimOrtami o;
    const GeciciVeri& v = o.v;
    const QString& arsiv = o.arsiv;
    const QString& klasor = o.klasor;
    const QByteArray once = v.oku("cari_hesaplar.json");

    // Refused by the children's side: nothing written, the reason shown.
    yedek::GeriYuklemeAdimlari adimlar;
    adimlar.cocuklari_kapat = [] {
        return IslemSonucu::hata(QStringLiteral("Geri Yükle"), QStringLiteral("Cari penceresi kapanmadı."));
    };
    // The refusal comes after the safety backup has been made, so this attempt leaves one archive
    // in the folder though it restores nothing. The second attempt below counts on it.
    IslemSonucu s = yedek::geri_yukle(arsiv, adimlar, v.veri());
    QCOMPARE(s.metin, QStringLiteral("Yükleme başarısız:\nCari penceresi kapanmadı."));
    QCOMPARE(v.oku("cari_hesaplar.json"), once);

    // Closed: at that moment the safety backup exists and nothing is written yet.
    QByteArray kapanirken;
    int yedek_sayisi = 0;
    // The state is recorded inside the callback because that is the moment in question. Looking
    // afterwards could not tell whether the backup was made, or the data written, before or after
    // the children closed.
    adimlar.cocuklari_kapat = [&] {
        kapanirken = v.oku("cari_hesaplar.json");
        yedek_sayisi = QDir(klasor).entryList({"*.ydk"}, QDir::Files).size();
        return IslemSonucu::tamam();
    };
    s = yedek::geri_yukle(arsiv, adimlar, v.veri());
    QVERIFY2(s.ok(), qPrintable(s.metin));
    QCOMPARE(kapanirken, once);
    QCOMPARE(yedek_sayisi, 2); // one from each restore attempt
    QCOMPARE(v.oku("cari_hesaplar.json"), QByteArray("[9]"));
}

void TstGeriYukleme::tanitici_siniri_dar()
{
    // More members than the soft limit of open descriptors allows (as 9,000 under the common 1,024):
    // the restore raises it towards the hard limit and goes through.
    struct rlimit eski;
    QVERIFY(::getrlimit(RLIMIT_NOFILE, &eski) == 0);
    // The restore can raise its own limit no further than the hard limit. Below 2000 there might
    // not be enough room for 1200 members and the other open files, so the test is skipped.
    if (eski.rlim_max != RLIM_INFINITY && eski.rlim_max < 2000)
        QSKIP("the hard limit is too low here");
    GeciciVeri v;
    QTemporaryDir d;
    QVector<Uye> uyeler;
    for (int i = 0; i < 1200; ++i)
        uyeler.push_back({QByteArray("veriler/alt/k") + QByteArray::number(i) + ".json", "[]"});
    const QString arsiv = arsiv_yap(d.filePath("cok.ydk"), uyeler);
    struct rlimit dar = eski;
    dar.rlim_cur = 256;
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &dar) == 0);
    // The limit applies to the whole process, so the archive is built before it is lowered, and it
    // is put back right after the call. Checking the result first could leave the function with
    // 256 descriptors for the tests that follow.
    const IslemSonucu geri = yedek::dosyalari_geri_yaz(arsiv, v.veri());
    ::setrlimit(RLIMIT_NOFILE, &eski);
    QVERIFY2(geri.ok(), qPrintable(geri.metin));
    QCOMPARE(QDir(v.yol("alt")).entryList(QDir::Files).size(), 1200);
}

// The archive comment names the trail's newest hash; the summary tells a whole trail from a cut one,
// and a restore continues the restored trail with its own entry.
void TstGeriYukleme::denetim_izi_yedekte()
{
    GeciciVeri v;
    ornek_veri(v);
    auto giris = [](const char* anahtar) {
        denetim_izi::Giris g;
        g.tur = QStringLiteral("cari");
        g.anahtar = QString::fromUtf8(anahtar);
        g.islem = QStringLiteral("degistir");
        return g;
    };
    for (const char* a : {"C1", "C2", "C3"})
        QVERIFY(denetim_izi::ekle(v.veri(), {giris(a)}).ok());
    // Read before the backup is made, so that the hash in the archive comment is compared with the
    // state that was backed up.
    const std::string son = denetim_izi::son_ozet(v.veri());
    QVERIFY(!son.empty());
    QTemporaryDir d;
    const yedek::ArsivSonucu a = yedek::make_backup_ydk(d.path(), QString(), v.veri());
    QVERIFY2(a.ok(), qPrintable(a.hata));
    {
        int kod = 0;
        zip_t* z = zip_open(QFile::encodeName(a.yol).constData(), ZIP_RDONLY, &kod);
        QVERIFY(z);
        int boy = 0;
        // The text belongs to the open archive and its length is returned separately, so it is
        // copied and compared before zip_discard(), which closes the archive without writing.
        const char* c = zip_get_archive_comment(z, &boy, ZIP_FL_ENC_RAW);
        std::string ozet;
        QVERIFY(c && yedek::aciklamadaki_ozet(QByteArray(c, boy), ozet));
        QCOMPARE(ozet, son);
        zip_discard(z);
    }
    QVERIFY2(yedek::arsiv_ozeti(a.yol).denetim_izi.startsWith(QStringLiteral("Tam:")),
             qPrintable(yedek::arsiv_ozeti(a.yol).denetim_izi));

    // The same archive with its newest entry taken out of the trail: cut.
    const QString kesik = d.filePath("kesik.ydk");
    QVERIFY(QFile::copy(a.yol, kesik));
    {
        Json iz = v.oku_json("denetim_izi.json");
        // Without its newest entry the trail is still an unbroken chain, so checking the links
        // cannot show the loss. Only the hash named in the archive comment does.
        iz.erase(iz.size() - 1);
        const std::string metin = iz.dump(4);
        int kod = 0;
        zip_t* z = zip_open(QFile::encodeName(kesik).constData(), 0, &kod);
        QVERIFY(z);
        const zip_int64_t i = zip_name_locate(z, "veriler/denetim_izi.json", 0);
        QVERIFY(i >= 0);
        auto* kopya = static_cast<char*>(malloc(metin.size()));
        memcpy(kopya, metin.data(), metin.size());
        // Replacing a member keeps the archive comment, which goes on naming the hash of the
        // removed third entry. That disagreement is what the summary has to report as "KESİK:".
        QVERIFY(zip_file_replace(z, zip_uint64_t(i), zip_source_buffer(z, kopya, metin.size(), 1), 0) == 0);
        QVERIFY(zip_close(z) == 0);
    }
    QVERIFY2(yedek::arsiv_ozeti(kesik).denetim_izi.startsWith(QStringLiteral("KESİK:")),
             qPrintable(yedek::arsiv_ozeti(kesik).denetim_izi));
    // An archive made before backups named the hash cannot tell.
    const QString eski = arsiv_yap(d.filePath("eski.ydk"), {{"veriler/cari_hesaplar.json", "[]"}});
    QVERIFY(yedek::arsiv_ozeti(eski).denetim_izi.startsWith(QStringLiteral("Bilinmiyor")));

    // Later work, then the restore: the archive's three entries and the restore's own, one chain.
    for (const char* k : {"C4", "C5"})
        QVERIFY(denetim_izi::ekle(v.veri(), {giris(k)}).ok());
    const IslemSonucu geri = yedek::dosyalari_geri_yaz(a.yol, v.veri());
    QVERIFY2(geri.ok(), qPrintable(geri.metin));
    const std::vector<Json> iz = denetim_izi::tumunu_oku(v.veri());
    // The current trail has five entries, C1 to C5. The restore brings back the three of the
    // archive and adds its own, which makes four; C4 and C5 are gone. The chain must hold across
    // the join, so the new entry has to follow C3.
    QCOMPARE(iz.size(), size_t(4));
    QVERIFY(denetim_izi::zinciri_dogrula(v.veri()).saglam);
    QCOMPARE(iz[2]["anahtar"], "C3");
    QCOMPARE(iz[3]["tur"], "geri_yukleme");
    QVERIFY(QString::fromStdString(iz[3]["neden"]).contains(QFileInfo(a.yol).fileName()));
    const QString alanlar = denetim_izi::alanlar_metni(iz[3]);
    // The restore's entry records the number of entries before and after, 5 and 3, so the loss of
    // C4 and C5 can still be seen in the restored trail.
    QVERIFY2(alanlar.contains(QStringLiteral("(5 kayıt) → ")) && alanlar.contains(QStringLiteral("(3 kayıt)")),
             qPrintable(alanlar));
}

// A list member is checked element by element as it streams in: it takes exactly what a whole
// parse takes, also where an element or an escape crosses a slice.
void TstGeriYukleme::liste_parca_parca_denetlenir_data()
{
    QTest::addColumn<QByteArray>("bayt");
    QTest::addColumn<bool>("gecerli");
    QByteArray uzun = "[";
    // Each element has brackets, a brace and an escaped quote inside a string, and nested lists
    // outside it. Counting brackets without following strings and escapes would go wrong. With
    // 40000 elements of about 50 bytes the list reaches some 2 MB, so slice edges fall at many
    // different places.
    for (int i = 0; i < 40000; ++i)
        uzun += (i ? "," : "") + QByteArray("{\"a\": \"x]\\\" } [\", \"n\": [1, {\"b\": []}], \"s\": ") +
                QByteArray::number(i) + "}";
    uzun += "]";
    QTest::newRow("uzun, dilimleri aşan") << uzun << true;
    // Every element is complete and just the last bracket is missing, so the fault shows only at
    // the very end of the data.
    QTest::newRow("uzun, sonu eksik") << uzun.left(uzun.size() - 1) << false;
    QTest::newRow("karışık") << QByteArray(R"([ "a", [1, {"b": []}], null, true, -1.5e3 ] )") << true;
    QTest::newRow("boş liste") << QByteArray(" [ ] \n") << true;
    // A byte order mark before the list is accepted. It is also kept, since an accepted member
    // must be written exactly as it was read.
    QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF[{\"a\": 1}]") << true;
    QTest::newRow("sonda virgül") << QByteArray("[1,]") << false;
    QTest::newRow("baştaki virgül") << QByteArray("[,1]") << false;
    QTest::newRow("kapanmamış") << QByteArray(R"([{"a": 1})") << false;
    QTest::newRow("sonrasında çöp") << QByteArray(R"([{"a": 1}] x)") << false;
    QTest::newRow("bozuk eleman") << QByteArray(R"([{"a": 1}, {"b" 2}])") << false;
    // The byte C3 begins a two-byte character and must be followed by a byte from 80 to BF; 28 is
    // outside that range.
    QTest::newRow("geçersiz UTF-8") << QByteArray("[\"\xC3\x28\"]") << false;
    QTest::newRow("fazla kapanış") << QByteArray(R"([{"a": 1}}])") << false;
}

void TstGeriYukleme::liste_parca_parca_denetlenir()
{
    QFETCH(QByteArray, bayt);
    QFETCH(bool, gecerli);
    GeciciVeri v;
    ornek_veri(v);
    QTemporaryDir d;
    const QString arsiv = arsiv_yap(d.filePath("a.ydk"), {{"veriler/cari_hareketler.json", bayt}});
    const IslemSonucu geri = yedek::dosyalari_geri_yaz(arsiv, v.veri());
    QCOMPARE(geri.ok(), gecerli);
    const QString hata = geri.metin;
    // The current file differs from the accepted rows, so equal bytes show that the member itself
    // was written and not a newly formatted copy.
    if (gecerli)
        QCOMPARE(v.oku("cari_hareketler.json"), bayt);
    else
        QVERIFY2(hata.contains(QStringLiteral("JSON")), qPrintable(hata));
}

// These tests use no windows, so a QCoreApplication is enough and no display is needed. The two
// tests defined below are still run, because they are declared in the class.
QTEST_GUILESS_MAIN(TstGeriYukleme)
#include "tst_geri_yukleme.moc"

// Stock files come back only when asked for; whether to ask is decided by the current stock file.
void TstGeriYukleme::stok_istenirse_geri_yuklenir()
{
    GeciciVeri v;
    ornek_veri(v);
    QTemporaryDir d;
    const yedek::ArsivSonucu a = yedek::make_backup_ydk(d.path(), QString(), v.veri());
    QVERIFY2(a.ok(), qPrintable(a.hata));
    // The seed is written after the backup, so it is not part of the archive. It stands for the
    // stock cards of a new installation, with which the current stock file is compared.
    v.yaz("tohum/stok_verileri.json", R"([{"stok_kodu": "ORNEK"}])");
    const QString tohum = v.yol("tohum/stok_verileri.json");

    v.yaz("stok_verileri.json", R"([{"stok_kodu": "YENI"}])");
    QVERIFY(!yedek::stok_geri_yuklenmeli(v.veri(), tohum));
    // The third argument asks for the stock files as well. The question above was answered with
    // no, but dosyalari_geri_yaz() does what it is told and does not ask again.
    const IslemSonucu geri = yedek::dosyalari_geri_yaz(a.yol, v.veri(), true);
    QVERIFY2(geri.ok(), qPrintable(geri.metin));
    QCOMPARE(v.oku("stok_verileri.json"), QByteArray(R"([{"stok_kodu": "STK1"}])"));

    // Missing, empty, damaged, or the cards a new installation starts with: worth restoring.
    QFile::remove(v.yol("stok_verileri.json"));
    QVERIFY(yedek::stok_geri_yuklenmeli(v.veri(), tohum));
    // The last value is the seed's card with other spacing and line breaks. It must count as the
    // seed, so the comparison has to be by content and not by bytes.
    for (const QByteArray& b :
         {QByteArray("[]"), QByteArray(""), QByteArray("{bozuk"), QByteArray("[\n    {\"stok_kodu\": \"ORNEK\"}\n]")}) {
        v.yaz("stok_verileri.json", b);
        QVERIFY2(yedek::stok_geri_yuklenmeli(v.veri(), tohum), b.constData());
    }
    // The older file name counts as the stock file.
    QFile::remove(v.yol("stok_verileri.json"));
    // With stok_verileri.json removed, this older name is the only stock file directly in the data
    // folder. Overlooking it would make the stock look missing and offer to replace real cards.
    v.yaz("stok verileri.json", R"([{"stok_kodu": "ESKI AD"}])");
    QVERIFY(!yedek::stok_geri_yuklenmeli(v.veri(), tohum));
}

// The cash movements of "Kasa Hareketi" travel with the backup and come back with a restore.
void TstGeriYukleme::kasa_hareketleri_yedekte()
{
    GeciciVeri v;
    ornek_veri(v);
    kasa::KasaGirdisi g;
    g.tarih = QDateTime(QDate(2025, 3, 7), QTime(9, 30));
    g.odeme_sekli = QStringLiteral("Nakit");
    g.tutar = 25;
    QVERIFY(kasa::kasa_hareketi_kaydet(v.veri(), g).sonuc.ok());
    const QByteArray asil = v.oku("kasa_hareketleri.json");
    QTemporaryDir d;
    const yedek::ArsivSonucu a = yedek::make_backup_ydk(d.path(), QString(), v.veri());
    QVERIFY2(a.ok(), qPrintable(a.hata));
    QFile::remove(v.yol("kasa_hareketleri.json"));
    const IslemSonucu geri = yedek::dosyalari_geri_yaz(a.yol, v.veri());
    QVERIFY2(geri.ok(), qPrintable(geri.metin));
    QCOMPARE(v.oku("kasa_hareketleri.json"), asil);
    // The restored movement is taken into account when the next number is given: one movement is
    // there, so K-00002 follows.
    QCOMPARE(kasa::siradaki_kasa_no(v.veri()), QStringLiteral("K-00002"));
}
