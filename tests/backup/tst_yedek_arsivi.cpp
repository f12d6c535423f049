// Backup archives: members, names, times and bytes; archive names; the renaming of older backups;
// the backup folder resolution; the read-back check; locked reads; the schedule at close; a backup
// killed half-way.
#include "backup/yedek_arsivi.h"
#include "backup/zip_ic.h"
#include "common/json_file.h"
#include "common/paths.h"
#include "common/saat.h"
#include "common/settings.h"
#include "platform/dosya_kilidi.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <map>
#include <set>
#include <zip.h>

using test_support::GeciciVeri;

namespace {

// One archive member as read back from disk. The defaults mark what was not found: ut_zamani stays
// -1 when the member has no usable extended timestamp, so comparing it with a real file time
// fails.
struct UyeBilgisi
{
    QString ad;
    QByteArray bayt;
    qint64 dos_zamani = 0; // from the DOS date and time
    qint64 ut_zamani = -1; // from the extended timestamp
    int yontem = -1;
};

// Opens the archive read-only with libzip's consistency check and returns its members in archive
// order, which callers rely on when they index the list. An archive that cannot be opened, or that
// fails the check, gives an empty list and no error, so check the size before indexing.
QVector<UyeBilgisi> uyeleri_oku(const QString& arsiv)
{
    QVector<UyeBilgisi> l;
    int kod = 0;
    zip_t* z = zip_open(QFile::encodeName(arsiv).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &kod);
    if (!z)
        return l;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        UyeBilgisi u;
        u.ad = QString::fromUtf8(st.name);
        u.dos_zamani = qint64(st.mtime);
        u.yontem = st.comp_method;
        zip_uint16_t boy = 0;
        const zip_uint8_t* ut = zip_file_extra_field_get_by_id(z, zip_uint64_t(i), 0x5455, 0, &boy, ZIP_FL_CENTRAL);
        // Five bytes are the least that can hold the time: byte 0 is skipped and bytes 1 to 4 are
        // the seconds, lowest byte first. For example 0x10, 0x27, 0, 0 gives 0x2710, which is
        // 10000.
        if (ut && boy >= 5)
            u.ut_zamani =
                qint64(uint32_t(ut[1]) | uint32_t(ut[2]) << 8 | uint32_t(ut[3]) << 16 | uint32_t(ut[4]) << 24);
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        char b[65536];
        // Reads until zip_fread returns 0 at the end or a negative value on an error. A member
        // that cannot be opened or read therefore ends up with missing bytes, which the callers'
        // byte comparison catches.
        for (zip_int64_t r; f && (r = zip_fread(f, b, sizeof b)) > 0;)
            u.bayt.append(b, int(r));
        if (f)
            zip_fclose(f);
        l << u;
    }
    // Closes the archive without writing, which is all a read-only handle needs.
    zip_discard(z);
    return l;
}

// Writes a file, making its parent folders first, and sets its modification time when `zaman` is
// valid. A failed QVERIFY marks the running test as failed but returns from this helper alone, so
// the calling test goes on.
void dosya_yaz(const QString& yol, const QByteArray& b, const QDateTime& zaman = QDateTime())
{
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
    // The buffered bytes must reach the file before its time is set; a write afterwards would move
    // the modification time again.
    f.flush();
    if (zaman.isValid())
        f.setFileTime(zaman, QFileDevice::FileModificationTime);
}

// Lists files, hidden files and folders at every depth, as sorted relative paths. Comparing the
// result with an empty list thus proves that neither a temporary file nor a folder was left
// behind.
QStringList dosyalar(const QString& klasor)
{
    QStringList l;
    QDirIterator it(klasor, QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        l << QDir(klasor).relativeFilePath(it.next());
    l.sort();
    return l;
}

// A little of everything a data folder holds, some of it large enough to take several pieces.
QByteArray buyuk_liste(int adet)
{
    QByteArray b = "[\n";
    // The account codes repeat every 500 records (CARI10000 to CARI10499) while the number in the
    // text varies: i = 13 gives 13 * 7919 % 100003 = 2944. The last record gets no comma, so the
    // result is valid JSON.
    for (int i = 0; i < adet; ++i)
        b += "    {\"cari_kodu\": \"CARI" + QByteArray::number(10000 + i % 500) +
             "\", \"aciklama\": \"Kartvizit baskısı " + QByteArray::number(i * 7919 % 100003) +
             "\", \"borc\": \"1.234,56 TL\"}" + (i + 1 < adet ? ",\n" : "\n");
    return b + "]";
}

} // namespace

// Qt Test runs the private slots as tests, except cleanup and the _data slots; a _data slot
// supplies the rows for the test of the same name. The tests work in temporary folders and share
// the process-wide test hooks, which is why cleanup takes them down.
class TstYedekArsivi : public QObject
{
    Q_OBJECT

  private slots:
    // Runs after each test row, also after a failed one. A failed check returns from the test
    // early and skips its own reset, and a hook left behind would hold references to locals that
    // are gone and disturb the tests that follow.
    void cleanup()
    {
        json_file::test_kancasi_kur({});
        yedek::test_dogrulama_oncesi_kur({});
    }
    void uyeler_adlar_zamanlar_baytlar();
    void arsiv_adlari_data();
    void arsiv_adlari();
    void ayni_gun_ikinci_ve_ucuncu_yedek();
    void eski_yedekler_yeniden_adlandirilir();
    void klasor_cozumu_data();
    void klasor_cozumu();
    void okunamayan_dosya_yedegi_durdurur();
    void bozuk_yazilan_arsiv_silinir();
    void dosyalar_kilit_altinda_okunur();
    void zamanlama_data();
    void zamanlama();
    void kapanis_yedegi_data();
    void kapanis_yedegi();
    void kapanista_hata_bildirilir();
    void gunluk_yedek_saat_ilerleyince();
    void yarida_oldurulen_yedek();
    void yazarlar_varken_her_arsiv_butun();
    void yarim_islem_once_tamamlanir();
    void kilitlenemeyen_klasor_data();
    void kilitlenemeyen_klasor();
    void geri_yuklenemeyecek_boyut_yedeklenmez();
};

// Backs up a small data folder and compares the archive with the files on disk: which files become
// members, under what names, with what bytes, method and times.
void TstYedekArsivi::uyeler_adlar_zamanlar_baytlar()
{
    GeciciVeri v;
    // The odd second is deliberate input: DOS times move in steps of two seconds and cannot hold
    // 53, so the DOS time is compared with a tolerance and the extended timestamp exactly.
    const QDateTime t1(QDate(2025, 3, 14), QTime(9, 26, 53));
    const QDateTime t2(QDate(2024, 12, 31), QTime(23, 59, 58));
    const QByteArray buyuk = buyuk_liste(40000); // a few MB: several pieces side by side
    dosya_yaz(v.yol("cari_hareketler.json"), buyuk, t1);
    dosya_yaz(v.yol("cari_hesaplar.json"), "[{\"unvan\": \"Çağrı Işık\"}]", t2);
    dosya_yaz(v.yol("ayarlar.json"), "{}", t1);
    dosya_yaz(v.yol("bos.json"), "", t1);
    dosya_yaz(v.yol("alt/derin/kayit.json"), "{\"a\": 1}", t2);
    // Covers the suffix in capitals, which must be taken as well. The three .txt files after it
    // must stay out, even the one with .json in the middle of its name.
    dosya_yaz(v.yol("alt/BUYUK.JSON"), "[]", t2);
    dosya_yaz(v.yol("belge_no_counter.txt"), "12", t1);
    dosya_yaz(v.yol("satis_yapildi.txt"), "CARI1", t1);
    dosya_yaz(v.yol("alt/not.json.txt"), "x", t1);

    QTemporaryDir hedef;
    const yedek::ArsivSonucu s = yedek::make_backup_ydk(hedef.path(), QString(), v.veri());
    QVERIFY2(s.ok(), qPrintable(s.hata));
    QCOMPARE(QFileInfo(s.yol).absolutePath(), QFileInfo(hedef.path()).absoluteFilePath());
    QVERIFY(QFileInfo(s.yol).fileName().startsWith(QStringLiteral("Mizanor_")));
    // Nothing but the archive is left in the folder.
    QCOMPARE(dosyalar(hedef.path()), QStringList{QFileInfo(s.yol).fileName()});

    const auto uyeler = uyeleri_oku(s.yol);
    QStringList adlar;
    for (const auto& u : uyeler)
        adlar << u.ad;
    // Member names are sorted, use forward slashes and sit under "veriler/". The empty bos.json is
    // a member too: an empty file is still part of the data.
    QCOMPARE(adlar, (QStringList{"veriler/alt/BUYUK.JSON", "veriler/alt/derin/kayit.json", "veriler/ayarlar.json",
                                 "veriler/bos.json", "veriler/cari_hareketler.json", "veriler/cari_hesaplar.json"}));
    for (const auto& u : uyeler) {
        // Cutting off just the word "veriler" keeps the slash: "veriler/ayarlar.json" becomes
        // "/ayarlar.json", which is then appended to the data folder.
        const QString yol = v.veri() + u.ad.mid(QStringLiteral("veriler").size());
        QCOMPARE(u.bayt, test_support::dosya_oku(yol));
        QCOMPARE(u.yontem, int(ZIP_CM_DEFLATE));
        const qint64 t = QFileInfo(yol).lastModified().toSecsSinceEpoch();
        QCOMPARE(u.ut_zamani, t);
        QVERIFY2(qAbs(u.dos_zamani - t) <= 2, qPrintable(u.ad)); // DOS times count in two seconds
    }
    // Other tools read it as well.
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    // The check is skipped where unzip is not installed. With -t it tests the members without
    // extracting them, and exit code 0 means it found no error.
    if (!unzip.isEmpty()) {
        QProcess p;
        p.start(unzip, {QStringLiteral("-tq"), s.yol});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
    }
}

// Each row gives the files already in the folder and the name expected for 7 March 2026, 08:05:09.
// The name falls back step by step: the day alone, then day and time when the day is taken, then
// the same with _2 when that second is taken too.
void TstYedekArsivi::arsiv_adlari_data()
{
    QTest::addColumn<QStringList>("var_olanlar");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("ilk") << QStringList{} << "Mizanor_07_03_2026.ydk";
    QTest::newRow("gun_adi_dolu") << QStringList{"Mizanor_07_03_2026.ydk"} << "Mizanor_07_03_2026_08_05_09.ydk";
    QTest::newRow("ayni_saniye") << QStringList{"Mizanor_07_03_2026.ydk", "Mizanor_07_03_2026_08_05_09.ydk"}
                                 << "Mizanor_07_03_2026_08_05_09_2.ydk";
    QTest::newRow("baska_gun") << QStringList{"Mizanor_06_03_2026.ydk"} << "Mizanor_07_03_2026.ydk";
}

void TstYedekArsivi::arsiv_adlari()
{
    QFETCH(QStringList, var_olanlar);
    QFETCH(QString, beklenen);
    QTemporaryDir d;
    for (const QString& ad : var_olanlar)
        dosya_yaz(d.filePath(ad), "x");
    // One-digit parts show the padding: day 7 becomes 07 and the time becomes 08_05_09.
    const QDateTime an(QDate(2026, 3, 7), QTime(8, 5, 9));
    QCOMPARE(yedek::arsiv_adi(d.path(), QStringLiteral("Mizanor"), an), d.filePath(beklenen));
}

// Takes three backups in a row into one folder. The first gets the name of the day, the later ones
// a name with the time, and all three files must still be there at the end.
void TstYedekArsivi::ayni_gun_ikinci_ve_ucuncu_yedek()
{
    GeciciVeri v;
    v.yaz("cari_hesaplar.json", "[]");
    QTemporaryDir d;
    const QString gun = QStringLiteral("Mizanor") + QDate::currentDate().toString(QStringLiteral("_dd_MM_yyyy"));
    QStringList yollar;
    for (int i = 0; i < 3; ++i) {
        const yedek::ArsivSonucu s = yedek::make_backup_ydk(d.path(), QString(), v.veri());
        QVERIFY2(s.ok(), qPrintable(s.hata));
        yollar << QFileInfo(s.yol).fileName();
    }
    QCOMPARE(yollar[0], gun + ".ydk");
    // The optional number at the end is needed because the second and third backup can fall in the
    // same second, and then the third gets a counter after its time.
    const QRegularExpression saatli("^" + gun + "_\\d\\d_\\d\\d_\\d\\d(_\\d+)?\\.ydk$");
    QVERIFY2(saatli.match(yollar[1]).hasMatch(), qPrintable(yollar[1]));
    QVERIFY2(saatli.match(yollar[2]).hasMatch(), qPrintable(yollar[2]));
    // None replaced another.
    QCOMPARE(QDir(d.path()).entryList(QDir::Files).size(), 3);
}

// Taking a backup also tidies the folder. Archives with the old prefix, in either letter case, get
// the new prefix and keep date and suffix; archives inside folders whose names end in _yedekler
// move up into the backup folder. A name that is already taken blocks the move, and other files
// and folders are left alone.
void TstYedekArsivi::eski_yedekler_yeniden_adlandirilir()
{
    GeciciVeri v;
    v.yaz("cari_hesaplar.json", "[]");
    QTemporaryDir d;
    dosya_yaz(d.filePath("TORVAL_BASIM_01_02_2025.ydk"), "eski1");
    dosya_yaz(d.filePath("torval_basim_03_04_2025.YDK"), "eski2");
    dosya_yaz(d.filePath("TORVAL_BASIM_05_06_2025.ydk"), "eski3");
    dosya_yaz(d.filePath("Mizanor_05_06_2025.ydk"), "var olan"); // the new name is taken
    dosya_yaz(d.filePath("TORVAL_BASIM_notlar.txt"), "not");
    dosya_yaz(d.filePath("Eski_yedekler/a.ydk"), "a");
    dosya_yaz(d.filePath("Eski_yedekler/b.YDK"), "b");
    dosya_yaz(d.filePath("e.ydk"), "ust e");
    dosya_yaz(d.filePath("Baska_yedekler/e.ydk"), "alt e"); // e.ydk is there: it stays
    dosya_yaz(d.filePath("Baska_yedekler/c.txt"), "c");
    dosya_yaz(d.filePath("Arsiv/d.ydk"), "d");

    const yedek::ArsivSonucu s = yedek::make_backup_ydk(d.path(), QString(), v.veri());
    QVERIFY2(s.ok(), qPrintable(s.hata));
    // Eski_yedekler is missing from this list because it is removed once both its archives have
    // moved up. Baska_yedekler stays, since it still holds c.txt and the e.ydk whose name is taken
    // above. The 05_06_2025 archive keeps its old prefix for the same reason.
    QStringList beklenen{"Arsiv",
                         "Arsiv/d.ydk",
                         "Baska_yedekler",
                         "Baska_yedekler/e.ydk",
                         "Baska_yedekler/c.txt",
                         "Mizanor_01_02_2025.ydk",
                         "Mizanor_03_04_2025.YDK",
                         "Mizanor_05_06_2025.ydk",
                         "TORVAL_BASIM_05_06_2025.ydk",
                         "TORVAL_BASIM_notlar.txt",
                         "a.ydk",
                         "b.YDK",
                         "e.ydk",
                         QFileInfo(s.yol).fileName()};
    beklenen.sort();
    // Joined into one text so that a mismatch prints the names themselves instead of the index of
    // the first difference.
    QCOMPARE(dosyalar(d.path()).join('\n'), beklenen.join('\n'));
    // The bytes show that the old archives were moved as they were and that the existing
    // Mizanor_05_06_2025.ydk was not overwritten.
    QCOMPARE(test_support::dosya_oku(d.filePath("Mizanor_01_02_2025.ydk")), QByteArray("eski1"));
    QCOMPARE(test_support::dosya_oku(d.filePath("Mizanor_05_06_2025.ydk")), QByteArray("var olan"));
    QCOMPARE(test_support::dosya_oku(d.filePath("a.ydk")), QByteArray("a"));
}

void TstYedekArsivi::klasor_cozumu_data()
{
    QTest::addColumn<QString>("dizin");    // @ = the test's folder
    QTest::addColumn<QString>("beklenen"); // "" = the default backup folder
    QTest::addColumn<QString>("olusmali"); // a folder the resolution creates
    QTest::newRow("bos") << ""
                         << ""
                         << "";
    QTest::newRow("bosluklar") << "   "
                               << ""
                               << "";
    // A folder with this last name is used as given and created, along with its missing parents.
    QTest::newRow("yedekler") << "@/a/yedekler"
                              << "@/a/yedekler"
                              << "@/a/yedekler";
    // Blanks around the path are trimmed and the folder name is matched without regard to letter
    // case, yet the result keeps the spelling that was entered.
    QTest::newRow("Mizanor_yedekler_buyuk_harf") << "  @/b/MIZANOR_YEDEKLER  "
                                                 << "@/b/MIZANOR_YEDEKLER"
                                                 << "@/b/MIZANOR_YEDEKLER";
    // With another last name the resolution still creates the folder but answers with the default
    // one, so the two expectations differ here.
    QTest::newRow("baska_ad") << "@/c/Yedek"
                              << ""
                              << "@/c/Yedek";
    // The path is cleaned before its last name is judged: "x/.." and the final "." drop out and
    // leave @/d/yedekler. The folder x does not have to exist.
    QTest::newRow("noktali") << "@/d/x/../yedekler/."
                             << "@/d/yedekler"
                             << "@/d/yedekler";
    // A name between percent signs is replaced by the environment variable, which the test sets to
    // its own folder.
    QTest::newRow("degisken") << "%YEDEK_TEST_KOK%/e/yedekler"
                              << "@/e/yedekler"
                              << "@/e/yedekler";
    QTest::newRow("eski_ortak") << "%PROGRAMDATA%/MIZANOR/yedekler"
                                << ""
                                << "";
    // /dev/null is a device, so no folder can be made below it, and the resolution falls back to
    // the default.
    QTest::newRow("yazilamaz") << "/dev/null/yedekler"
                               << ""
                               << "";
}

// Resolves one configured folder and checks the answer, the folder it had to create and that the
// old shared one was left alone. An empty expectation stands for varsayilan_yedek_klasoru().
void TstYedekArsivi::klasor_cozumu()
{
    QFETCH(QString, dizin);
    QFETCH(QString, beklenen);
    QFETCH(QString, olusmali);
    GeciciVeri v;
    QTemporaryDir d;
    QTemporaryDir program_data;
    const QString kok = QFileInfo(d.path()).canonicalFilePath();
    // Both variables must be set before the resolution runs, because it expands them. PROGRAMDATA
    // points at a temporary folder, so the test can tell whether something was created below it.
    qputenv("YEDEK_TEST_KOK", kok.toUtf8());
    qputenv("PROGRAMDATA", program_data.path().toUtf8());
    dizin.replace('@', kok);
    const Sonuclu<QString> cozulen = yedek::yedek_klasorunu_coz(dizin);
    QVERIFY(cozulen.ok());
    const QString k = cozulen.deger;
    QCOMPARE(k, beklenen.isEmpty() ? yedek::varsayilan_yedek_klasoru() : beklenen.replace('@', kok));
    if (!olusmali.isEmpty())
        QVERIFY(QFileInfo(olusmali.replace('@', kok)).isDir());
    // The old shared folder is never created or used.
    QVERIFY(!QFileInfo::exists(program_data.filePath("Mizanor/Yedekler")));
    // Both spellings are tested, since on a case-sensitive file system they are two different
    // folders.
    QVERIFY(!QFileInfo::exists(program_data.filePath("MIZANOR/yedekler")));
    qunsetenv("PROGRAMDATA");
}

// One unreadable data file must fail the whole backup, name that file and leave nothing in the
// folder, because an archive lacking a file would look complete.
void TstYedekArsivi::okunamayan_dosya_yedegi_durdurur()
{
    GeciciVeri v;
    v.yaz("a.json", "[]");
    v.yaz("cari_hareketler.json", "[1]");
    v.yaz("z.json", "[]");
    QTemporaryDir d;
    int acilis = 0;
    // Returning false makes the step fail. Other steps end at the first condition, so only opens
    // are counted: the first passes (1 != 2), the second fails, later ones would pass. The files
    // are opened in name order, which makes the second one cari_hareketler.json.
    json_file::test_kancasi_kur([&](json_file::Islem i) { return i != json_file::Islem::Ac || ++acilis != 2; });
    const yedek::ArsivSonucu s = yedek::make_backup_ydk(d.path(), QString(), v.veri());
    // The hook refers to the local counter, so it is removed before the checks, which may leave
    // the function early.
    json_file::test_kancasi_kur({});
    QVERIFY(!s.ok());
    QVERIFY2(s.hata.contains(QDir::toNativeSeparators(v.yol("cari_hareketler.json"))), qPrintable(s.hata));
    QVERIFY2(s.hata.contains(QStringLiteral("okunamadı")), qPrintable(s.hata));
    QCOMPARE(dosyalar(d.path()), QStringList{});

    // A data folder without data files gives no empty archive either.
    QTemporaryDir bos;
    const yedek::ArsivSonucu b = yedek::make_backup_ydk(d.path(), QString(), bos.path());
    QVERIFY(!b.ok());
    QVERIFY2(b.hata.contains(QStringLiteral("bulunamadı")), qPrintable(b.hata));
    QCOMPARE(dosyalar(d.path()), QStringList{});
}

// The hook runs after the archive is written and before it is verified, and receives the path of
// the temporary file. The read-back must notice the damage, report it and delete the file.
void TstYedekArsivi::bozuk_yazilan_arsiv_silinir()
{
    GeciciVeri v;
    v.yaz("cari_hareketler.json", buyuk_liste(2000));
    v.yaz("cari_hesaplar.json", "[]");
    QTemporaryDir d;
    // The archive is damaged on disk after libzip wrote it: a byte in the middle of the data.
    yedek::test_dogrulama_oncesi_kur([](const QString& gecici) {
        QFile f(gecici);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(f.size() / 3));
        char c = 0;
        f.getChar(&c);
        // Reading the byte moved the position on by one, so the file goes back to overwrite the
        // same byte.
        f.seek(f.size() / 3);
        // XOR with a non-zero value changes whatever byte was there: 0x00 becomes 0x55 and 0xFF
        // becomes 0xAA.
        f.putChar(char(c ^ 0x55));
    });
    const yedek::ArsivSonucu s = yedek::make_backup_ydk(d.path(), QString(), v.veri());
    QVERIFY(!s.ok());
    QVERIFY2(s.hata.contains(QStringLiteral("doğrulanamadı")), qPrintable(s.hata));
    QCOMPARE(dosyalar(d.path()), QStringList{});
}

void TstYedekArsivi::dosyalar_kilit_altinda_okunur()
{
    GeciciVeri v;
    v.yaz("cari_hesaplar.json", "[]");
    QTemporaryDir d;
    // While another writer holds the file's lock, the backup waits for it and then fails plainly.
    json_file::test_kilit_bekleme_kur(300);
    {
        // The lock lives as long as this block. Its release at the closing brace is what lets the
        // last backup of the test succeed.
        json_file::Kilit baska(v.yol("cari_hesaplar.json"));
        QVERIFY(baska.tutuyor());
        const yedek::ArsivSonucu s = yedek::make_backup_ydk(d.path(), QString(), v.veri());
        QVERIFY(!s.ok());
        QVERIFY2(s.hata.contains(QStringLiteral("cari_hesaplar.json")), qPrintable(s.hata));
    }
    // Raised again so that the next backup and the tests after this one do not give up after the
    // short wait.
    json_file::test_kilit_bekleme_kur(8000);
    QCOMPARE(dosyalar(d.path()), QStringList{});
    QVERIFY(yedek::make_backup_ydk(d.path(), QString(), v.veri()).ok());
}

// Each row gives the schedule, the age of the newest archive in days and whether a backup is due.
// Weekly turns due at exactly seven days; for monthly the rows fix only that 20 days are too few
// and 40 are enough. An unknown schedule is due even with an archive of today.
void TstYedekArsivi::zamanlama_data()
{
    QTest::addColumn<QString>("zaman");
    QTest::addColumn<int>("gun_once"); // age of the newest archive; -1 = none
    QTest::addColumn<bool>("zamani");
    QTest::newRow("gunluk_yok") << "Her Gün" << -1 << true;
    QTest::newRow("gunluk_bugun") << "Her Gün" << 0 << false;
    QTest::newRow("gunluk_dun") << "Her Gün" << 1 << true;
    QTest::newRow("haftalik_6") << "Her Hafta" << 6 << false;
    QTest::newRow("haftalik_7") << "Her Hafta" << 7 << true;
    QTest::newRow("aylik_20") << "Her Ay" << 20 << false;
    QTest::newRow("aylik_40") << "Her Ay" << 40 << true;
    QTest::newRow("bilinmeyen") << "Her Saat" << 0 << true;
}

void TstYedekArsivi::zamanlama()
{
    QFETCH(QString, zaman);
    QFETCH(int, gun_once);
    QFETCH(bool, zamani);
    QTemporaryDir d;
    const QDateTime simdi(QDate(2026, 5, 20), QTime(17, 30));
    // The archive's age must come from its modification time, not its name: the name says 1
    // January, so going by it the row "gunluk_bugun" would be due. An age of 7 gives 13 May,
    // 16:30, which is seven days and an hour.
    if (gun_once >= 0)
        dosya_yaz(d.filePath("Mizanor_01_01_2026_10_00_00.ydk"), "x", simdi.addDays(-gun_once).addSecs(-3600));
    // Files that are not the prefix's archives do not count.
    dosya_yaz(d.filePath("Baska_20_05_2026.ydk"), "x", simdi);
    // If this file or the one above counted, "gunluk_yok" and "gunluk_dun" would find something
    // from today and not be due.
    dosya_yaz(d.filePath("Mizanor_20_05_2026.txt"), "x", simdi);
    QCOMPARE(yedek::yedek_zamani_mi(zaman, d.path(), QStringLiteral("Mizanor"), simdi), zamani);
}

// The rows fix how the settings combine: "enabled" decides when present, "otomatik" stands in for
// it when it is missing, and with neither the backup is off. A missing trigger counts as closing,
// and a missing schedule behaves like the daily one when today's archive exists.
void TstYedekArsivi::kapanis_yedegi_data()
{
    QTest::addColumn<QByteArray>("yedek_grubu"); // JSON of the yedek group, without dizin
    QTest::addColumn<bool>("onceki_bugun");      // an archive of today is in the folder
    QTest::addColumn<bool>("yazilir");
    QTest::newRow("kapali") << QByteArray(R"({"enabled": false, "otomatik": true})") << false << false;
    QTest::newRow("enabled") << QByteArray(R"({"enabled": true})") << false << true;
    QTest::newRow("yalniz_otomatik") << QByteArray(R"({"otomatik": true})") << false << true;
    QTest::newRow("ikisi_de_yok") << QByteArray(R"({})") << false << false;
    QTest::newRow("acilista") << QByteArray(R"({"enabled": true, "tetik": "Program Açılışında"})") << false << false;
    QTest::newRow("kapanista") << QByteArray(R"({"enabled": true, "tetik": "Program Kapanışında"})") << false << true;
    QTest::newRow("gunluk_bugun_alinmis") << QByteArray(R"({"enabled": true, "zaman": "Her Gün"})") << true << false;
    QTest::newRow("zaman_yok_bugun_alinmis") << QByteArray(R"({"enabled": true})") << true << false;
}

// Writes the settings, runs the backup at close and compares the number of files before and after.
// Not being due is a success as well: the result is ok and the reported path stays empty.
void TstYedekArsivi::kapanis_yedegi()
{
    QFETCH(QByteArray, yedek_grubu);
    QFETCH(bool, onceki_bugun);
    QFETCH(bool, yazilir);
    GeciciVeri v;
    v.yaz("cari_hesaplar.json", "[]");
    QTemporaryDir d;
    // The folder has to be called "yedekler", because the resolution answers with the default
    // folder for other names, as klasor_cozumu shows.
    const QString klasor = d.filePath("yedekler");
    Json grup = Json::parse(yedek_grubu.toStdString());
    grup["dizin"] = klasor.toStdString();
    v.yaz_json("ayarlar.json", Json{{"yedek", grup}});
    // Noon by the program's clock: "a minute ago" is today also when the test runs at midnight.
    const saat::SabitSaat ogle(QDateTime(QDate::currentDate(), QTime(12, 0)));
    if (onceki_bugun)
        dosya_yaz(klasor + "/Mizanor_01_01_2026.ydk", "x", saat::simdi().addSecs(-60));
    const int once = QDir(klasor).entryList(QDir::Files).size();
    QString yazilan;
    const IslemSonucu s = yedek::backup_if_needed_on_exit(&yazilan);
    QVERIFY2(s.ok(), qPrintable(s.metin));
    QCOMPARE(QDir(klasor).entryList(QDir::Files).size(), once + (yazilir ? 1 : 0));
    QCOMPARE(!yazilan.isEmpty(), yazilir);
    if (yazilir)
        QCOMPARE(QFileInfo(yazilan).absolutePath(), QFileInfo(klasor).absoluteFilePath());
}

// A backup at close that fails must come back as an error with its own title and the reason, and
// leave no file.
void TstYedekArsivi::kapanista_hata_bildirilir()
{
    GeciciVeri v;
    v.yaz("cari_hareketler.json", "[]");
    QTemporaryDir d;
    const QString klasor = d.filePath("yedekler");
    v.yaz_json("ayarlar.json", Json{{"yedek", {{"enabled", true}, {"dizin", klasor.toStdString()}}}});
    // The settings are read; the data files are not.
    int acilis = 0;
    // Unlike a hook that fails one open, this lets the first through (1 < 2) and fails all later
    // ones. The first open is the settings file, without which the close would not know that a
    // backup is wanted.
    json_file::test_kancasi_kur([&](json_file::Islem i) { return i != json_file::Islem::Ac || ++acilis < 2; });
    const IslemSonucu s = yedek::backup_if_needed_on_exit();
    json_file::test_kancasi_kur({});
    QCOMPARE(s.tur, SonucTuru::Hata);
    QCOMPARE(s.baslik, QStringLiteral("Kapanış Yedeği Hatası"));
    QVERIFY2(s.metin.contains(QStringLiteral("okunamadı")), qPrintable(s.metin));
    QVERIFY(QDir(klasor).entryList(QDir::Files).isEmpty());
}

// The daily schedule and the archive's name follow the program's clock: a day later by that clock,
// the close takes a backup named by that day.
void TstYedekArsivi::gunluk_yedek_saat_ilerleyince()
{
    GeciciVeri v;
    v.yaz("cari_hesaplar.json", "[]");
    QTemporaryDir d;
    const QString klasor = d.filePath("yedekler");
    v.yaz_json("ayarlar.json",
               Json{{"yedek", {{"enabled", true}, {"zaman", "Her Gün"}, {"dizin", klasor.toStdString()}}}});
    const QDateTime simdi(QDate::currentDate(), QTime(12, 0)); // a minute before is the same day
    // This archive counts as today's, so the first close writes nothing.
    dosya_yaz(klasor + "/Mizanor_01_01_2026.ydk", "x", simdi.addSecs(-60));
    saat::SabitSaat s(simdi);
    QString yazilan;
    QVERIFY(yedek::backup_if_needed_on_exit(&yazilan).ok());
    QVERIFY(yazilan.isEmpty());
    // Moves the program's clock from noon today to noon tomorrow. The machine's date stays the
    // same, so the new name can only come from that clock.
    saat::ilerlet(24 * 3600);
    QVERIFY(yedek::backup_if_needed_on_exit(&yazilan).ok());
    QCOMPARE(QFileInfo(yazilan).fileName(),
             QStringLiteral("Mizanor") + simdi.addDays(1).toString(QStringLiteral("_dd_MM_yyyy")) + ".ydk");
}

// Kills a child process in the middle of its backups and checks that no half-written file carries
// an archive name and that the next backup clears away what was left.
void TstYedekArsivi::yarida_oldurulen_yedek()
{
    GeciciVeri v;
    v.yaz("cari_hareketler.json", buyuk_liste(60000));
    v.yaz("satis_kayitlari.json", buyuk_liste(30000));
    v.yaz("cari_hesaplar.json", "[]");
    QTemporaryDir d;
    // A child writes backups one after another; it is killed at different moments.
    for (int tur = 0; tur < 4; ++tur) {
        QProcess p;
        // The child is this same test program; main sees --child and loops over backups instead of
        // running the tests.
        p.setProgram(QCoreApplication::applicationFilePath());
        p.setArguments({QStringLiteral("--child"), v.veri(), d.path()});
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start();
        QVERIFY(p.waitForStarted(60000));
        // Wait for the child to be at work, then a little more each round.
        QVERIFY(p.waitForReadyRead(60000));
        // The pauses are 5, 42, 79 and 116 ms, so the kill hits different stages. SIGKILL cannot
        // be caught, so the child has no chance to clean up.
        QThread::msleep(ulong(5 + tur * 37));
        ::kill(pid_t(p.processId()), SIGKILL);
        // The process must be gone before its files are judged: a leftover is removed because its
        // writer no longer runs.
        QVERIFY(p.waitForFinished(60000));
    }
    // Every file under an archive name is a whole archive with every member readable.
    for (const QFileInfo& f : QDir(d.path()).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (f.suffix().compare(QLatin1String("ydk"), Qt::CaseInsensitive) != 0)
            continue;
        const auto uyeler = uyeleri_oku(f.absoluteFilePath());
        // A damaged archive gives an empty list, so the size check has to come before the
        // indexing. In name order the members are cari_hareketler, cari_hesaplar and
        // satis_kayitlari.
        QCOMPARE(uyeler.size(), 3);
        QCOMPARE(uyeler[0].bayt, v.oku("cari_hareketler.json"));
        QCOMPARE(uyeler[2].bayt, v.oku("satis_kayitlari.json"));
    }
    // What the killed writers left is no archive; its process is gone, so it goes with the next
    // backup (not an hour later); the archives stay.
    const QStringList once = QDir(d.path()).entryList({"*.ydk"}, QDir::Files);
    // Unfinished archives carry "_yaziliyor_" in their names and a suffix other than ydk, so they
    // cannot be taken for archives.
    for (const QFileInfo& f : QDir(d.path()).entryInfoList(QDir::Files | QDir::Hidden))
        if (f.suffix() != QLatin1String("ydk"))
            QVERIFY2(f.fileName().contains(QStringLiteral("_yaziliyor_")), qPrintable(f.fileName()));
    // (From another data folder: a writer killed while it made a lock file leaves a lock that only
    // goes stale after a while.)
    QTemporaryDir baska;
    dosya_yaz(baska.filePath("a.json"), "[]");
    const yedek::ArsivSonucu s = yedek::make_backup_ydk(d.path(), QString(), baska.path());
    QVERIFY2(s.ok(), qPrintable(s.hata));
    QStringList sonra = once;
    sonra << QFileInfo(s.yol).fileName();
    sonra.sort();
    // Hidden files are listed too, so a temporary file that survived would show up as an extra
    // name.
    QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), sonra);
}

void TstYedekArsivi::yazarlar_varken_her_arsiv_butun()
{
    // Two processes save sales (a movement and a sale record, as one change) while backups are
    // taken: every archive holds each sale whole, both records or neither.
    GeciciVeri v;
    v.yaz("cari_hareketler.json", "[]");
    v.yaz("satis_kayitlari.json", "[]");
    v.yaz("cari_hesaplar.json", "[]");
    QTemporaryDir d;
    // MIZANOR_YEDEK_YAZAR and MIZANOR_YEDEK_ARSIV make the run bigger.
    bool ok = false;
    // Unset or invalid gives 0, which becomes 1 here and 2 in the loop below; a value of 5 gives
    // five writers. The test never runs with fewer than two, as it needs writers competing with
    // each other.
    const int yazar = std::max(1, qEnvironmentVariableIntValue("MIZANOR_YEDEK_YAZAR", &ok));
    const int arsiv_sayisi = qEnvironmentVariableIntValue("MIZANOR_YEDEK_ARSIV", &ok);
    const int ARSIV = ok && arsiv_sayisi > 0 ? arsiv_sayisi : 12;
    // Destroying a QProcess kills its process, so the endless writers also stop when a check
    // leaves the test early.
    std::vector<std::unique_ptr<QProcess>> yazarlar;
    for (int i = 0; i < (yazar > 1 ? yazar : 2); ++i) {
        yazarlar.push_back(std::make_unique<QProcess>());
        yazarlar.back()->start(QCoreApplication::applicationFilePath(),
                               {QStringLiteral("--yazar"), v.veri(), QString::number(i)});
        QVERIFY(yazarlar.back()->waitForStarted());
        // Each writer prints a line just before it starts saving; waiting for it keeps the backups
        // from running before the writers are at work.
        QVERIFY(yazarlar.back()->waitForReadyRead(60000));
    }
    int satisli = 0;
    for (int n = 0; n < ARSIV; ++n) {
        const yedek::ArsivSonucu a = yedek::make_backup_ydk(d.path(), QString(), v.veri());
        QVERIFY2(a.ok(), qPrintable(a.hata));
        std::map<QString, std::set<std::string>> anahtarlar;
        for (const UyeBilgisi& u : uyeleri_oku(a.yol))
            for (const Json& e : Json::parse(u.bayt.toStdString()))
                anahtarlar[u.ad].insert(e.value("belge_no", std::string()));
        // Both records of a sale carry the same number, so equal sets mean that no sale was caught
        // half-way. The accounts file is an empty list and adds no numbers.
        QCOMPARE(anahtarlar["veriler/cari_hareketler.json"], anahtarlar["veriler/satis_kayitlari.json"]);
        satisli += !anahtarlar["veriler/satis_kayitlari.json"].empty();
        QThread::msleep(20);
    }
    for (auto& p : yazarlar) {
        p->kill();
        p->waitForFinished();
    }
    qInfo("%d archives under %d writers, %d of them with sales: every one whole", ARSIV, int(yazarlar.size()), satisli);
    // Two empty sets are equal as well, so at least one archive with sales is needed for the
    // comparisons to mean anything.
    QVERIFY(satisli > 0);
}

void TstYedekArsivi::yarim_islem_once_tamamlanir()
{
    // After a crash, before the next start: the change left half done is finished before the backup
    // reads the files, so the archive never holds half of it.
    GeciciVeri v;
    // Looks for a process number that no running process has, so that the journal below belongs to
    // a dead writer and its change counts as abandoned.
    qint64 olu = 4000000;
    while (platform::surec_yasiyor(olu))
        ++olu;
    const QString ek = QStringLiteral(".islem-%1-1").arg(olu);
    // The crash is set between the two renames: the movements file already has its new content and
    // no waiting copy, while the sales file is still old with its new copy beside it. The journal
    // names both, so finishing must cope with the first being done.
    v.yaz("cari_hareketler.json", R"([{"belge_no": "SN1"}])");
    v.yaz("satis_kayitlari.json", "[]");
    v.yaz("satis_kayitlari.json" + ek, R"([{"belge_no": "SN1"}])");
    v.yaz_json(
        "islem_gunlugu.json",
        Json{{"surec", olu},
             {"dosyalar",
              Json::array(
                  {Json{{"hedef", "cari_hareketler.json"}, {"yeni", "cari_hareketler.json" + ek.toStdString()}},
                   Json{{"hedef", "satis_kayitlari.json"}, {"yeni", "satis_kayitlari.json" + ek.toStdString()}}})}});
    QTemporaryDir d;
    const yedek::ArsivSonucu a = yedek::make_backup_ydk(d.path(), QString(), v.veri());
    QVERIFY2(a.ok(), qPrintable(a.hata));
    const auto uyeler = uyeleri_oku(a.yol);
    QCOMPARE(uyeler.size(), 2); // the journal is no member
    QCOMPARE(uyeler[1].ad, QStringLiteral("veriler/satis_kayitlari.json"));
    QCOMPARE(uyeler[1].bayt, QByteArray(R"([{"belge_no": "SN1"}])"));
    // A finished change takes its journal away; left in place, it would be worked through again.
    QVERIFY(!QFileInfo::exists(v.yol("islem_gunlugu.json")));
}

void TstYedekArsivi::kilitlenemeyen_klasor_data()
{
    QTest::addColumn<bool>("salt_okunur");
    QTest::newRow("salt_okunur_klasor") << true;
    QTest::newRow("kilit_dosyasi_klasor") << false;
}

void TstYedekArsivi::kilitlenemeyen_klasor()
{
    // Where no lock file can be made the files are read as they are, and the result says so.
    QFETCH(bool, salt_okunur);
    GeciciVeri v;
    v.yaz("cari_hesaplar.json", "[1]");
    v.yaz("cari_hareketler.json", "[2]");
    // Two ways to prevent a lock: an injected read-only fault at the lock step, or a folder that
    // already has the lock file's name. The second needs no hook, as a file cannot be created over
    // a folder.
    if (salt_okunur)
        json_file::test_ariza_kur([](json_file::Islem i) {
            return i == json_file::Islem::Kilit ? json_file::Ariza::SaltOkunur : json_file::Ariza::Yok;
        });
    else
        QVERIFY(QDir().mkpath(v.yol("cari_hesaplar.json.lock")));
    QTemporaryDir d;
    const yedek::ArsivSonucu a = yedek::make_backup_ydk(d.path(), QString(), v.veri());
    json_file::test_kancasi_kur({});
    // Reading without locks is a note, not an error: the backup succeeds and not_ carries the
    // warning with its cause.
    QVERIFY2(a.ok(), qPrintable(a.hata));
    QVERIFY2(a.not_.contains(QStringLiteral("kilitsiz okundu")), qPrintable(a.not_));
    QVERIFY2(a.not_.contains(salt_okunur ? QStringLiteral("salt okunur") : QStringLiteral("klasör")),
             qPrintable(a.not_));
    QCOMPARE(uyeleri_oku(a.yol).size(), 2);
}

void TstYedekArsivi::geri_yuklenemeyecek_boyut_yedeklenmez()
{
    // A movement file bigger than a restore takes is refused by the backup, not by the restore later.
    GeciciVeri v;
    v.yaz("cari_hesaplar.json", "[]");
    v.yaz("cari_hareketler.json", "[]");
    QFile f(v.yol("cari_hareketler.json"));
    // Shifting binds tighter than |, so the size is 2^30 + 1 = 1073741825 bytes, one more than 1
    // GiB.
    QVERIFY(f.resize(qint64(1) << 30 | 1)); // sparse: no disk taken
    QTemporaryDir d;
    const yedek::ArsivSonucu a = yedek::make_backup_ydk(d.path(), QString(), v.veri());
    QVERIFY(!a.ok());
    QVERIFY2(a.hata.contains(QStringLiteral("geri yüklenemez")) && a.hata.contains(QStringLiteral("cari_hareketler")),
             qPrintable(a.hata));
    QCOMPARE(dosyalar(d.path()), QStringList{});
}

// The program plays three roles. With --yazar or --child, a data folder and a third argument it is
// a helper process that a test starts and kills; otherwise it runs the tests.
int main(int argc, char** argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--yazar") == 0) {
        // Saves sales until killed: one movement and one sale record with the same number, as one change.
        QCoreApplication app(argc, argv);
        // Several writers and the backups compete for the same locks, so the wait is long enough
        // that a save does not give up under load.
        json_file::test_kilit_bekleme_kur(120000);
        const QString veri = QString::fromLocal8Bit(argv[2]);
        const std::string id = argv[3];
        std::fputs("basladi\n", stdout);
        // Output to a pipe is buffered, so without the flush the parent would wait in vain for the
        // line that says the work is starting.
        std::fflush(stdout);
        for (int i = 0;; ++i) {
            // The number combines the writer's id and its counter, as in SN0-17, so two writers
            // cannot produce the same one. The 300 filler characters make the files grow, which
            // gives a backup more chance to meet a write.
            const Json kayit = {{"belge_no", "SN" + id + "-" + std::to_string(i)}, {"dolgu", std::string(300, 'x')}};
            // Both files go into one call, which makes the pair of records a single change. Two
            // separate calls would let a backup see one record without the other and defeat the
            // test.
            json_file::coklu_degistir({veri + "/cari_hareketler.json", veri + "/satis_kayitlari.json"},
                                      [&](std::vector<json_file::IslemDosyasi>& d) {
                                          for (json_file::IslemDosyasi& f : d) {
                                              f.degisiklik.emplace();
                                              f.degisiklik->sona.push_back(kayit);
                                          }
                                          return true;
                                      });
        }
    }
    if (argc >= 4 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        const QString veri = QString::fromLocal8Bit(argv[2]);
        const QString klasor = QString::fromLocal8Bit(argv[3]);
        std::fputs("basladi\n", stdout);
        std::fflush(stdout);
        // The parent kills the process long before the end; the limit keeps an orphaned child from
        // running for ever.
        for (int i = 0; i < 1000; ++i)
            yedek::make_backup_ydk(klasor, QString(), veri);
        return 0;
    }
    QCoreApplication app(argc, argv);
    TstYedekArsivi t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_yedek_arsivi.moc"
