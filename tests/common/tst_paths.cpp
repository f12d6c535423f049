/*
 * Runs the path functions on real files and checks which folder they name, what they copy or
 * delete there, and which paths count as inside the data folder. Tests that need a data root
 * create a GeciciVeri first, because the expected paths are built from it. The seed source is the
 * _internal folder beside the executable, which the tests share, so init and cleanup empty its two
 * subfolders around each test. A usual test lays out files with dosya, calls one function and
 * looks at the disk, often calling it a second time to show what must stay unchanged.
 */
#include "common/paths.h"
#include "test_support.h"
#include <QTemporaryDir>
#include <QtTest>

// Seeding runs against the install folder of this test executable, so each test builds its own
// fake installation beside a temporary data root.
class TstPaths : public QObject
{
    Q_OBJECT
    QString m_kur; // install folder = folder of this executable
    QString m_kaynak;

    // Writes a file, making its parent folders first. Without a valid zaman the file keeps the
    // current time. A failed QVERIFY in here marks the test as failed but returns only from this
    // helper, so the calling test runs on.
    void dosya(const QString& yol, const QByteArray& icerik, const QDateTime& zaman = {})
    {
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(icerik);
        // Flushed before the time is set, since data still in the buffer would be written on close
        // and renew the modification time.
        f.flush();
        if (zaman.isValid())
            f.setFileTime(zaman, QFileDevice::FileModificationTime);
    }

  private slots:
    void init()
    {
        m_kur = QCoreApplication::applicationDirPath();
        m_kaynak = m_kur + "/_internal";
        // Also cleared before each test, because a run that was killed never reached cleanup and
        // its leftover seed files would be copied by the next one.
        QDir(m_kaynak + "/veriler").removeRecursively();
        QDir(m_kaynak + "/Reports").removeRecursively();
    }
    void cleanup()
    {
        QDir(m_kaynak + "/veriler").removeRecursively();
        QDir(m_kaynak + "/Reports").removeRecursively();
    }

    // The environment value is used with its surrounding spaces trimmed. Once the variable is
    // gone, data_dir_env gives the same folder as data_dir.
    void veri_koku_ortamdan()
    {
        test_support::GeciciVeri v;
        QCOMPARE(paths::data_root(), QDir::cleanPath(v.kok() + "/Mizanor"));
        QCOMPARE(paths::data_dir(), v.veri());
        qputenv("MIZANOR_VERI_DIR", "  /baska/klasor  ");
        QCOMPARE(paths::data_dir_env(), QStringLiteral("/baska/klasor"));
        qunsetenv("MIZANOR_VERI_DIR");
        QCOMPARE(paths::data_dir_env(), v.veri());
    }

    void ilk_acilis_kopyalar_ikinci_kopyalamaz()
    {
        test_support::GeciciVeri v;
        // A date far in the past shows that the copy keeps the seed's modification time, as a copy
        // stamped with the current time would not match.
        const QDateTime eski(QDate(2020, 5, 1), QTime(10, 0));
        dosya(m_kaynak + "/veriler/stok_verileri.json", "[]", eski);
        dosya(m_kaynak + "/veriler/alt/ek.json", "{}");
        dosya(m_kaynak + "/Reports/Data/rapor.dat", "r");
        dosya(m_kaynak + "/Reports/_out/bos.txt", "o");
        // Of the Reports subfolders laid out here only Data and _out are carried over, so this one
        // must not turn up in the data root.
        dosya(m_kaynak + "/Reports/baska/x.txt", "yok");
        paths::ensure_appdata_seed();
        QCOMPARE(v.oku("stok_verileri.json"), QByteArray("[]"));
        QCOMPARE(QFileInfo(v.yol("stok_verileri.json")).lastModified(), eski);
        QCOMPARE(v.oku("alt/ek.json"), QByteArray("{}"));
        QVERIFY(QFileInfo::exists(paths::report_exchange_dir() + "/rapor.dat"));
        QVERIFY(QFileInfo::exists(paths::report_output_dir() + "/bos.txt"));
        QVERIFY(!QFileInfo::exists(paths::data_root() + "/Reports/baska"));
        QVERIFY(!QFileInfo::exists(paths::data_root() + "/.seed.lock"));

        // The user's own file is never overwritten, even by a newer seed file.
        v.yaz("stok_verileri.json", "[{\"stok_kodu\": \"K1\"}]");
        // Dated one day ahead, so a rule that copies whenever the seed is newer would overwrite
        // the user's file and fail here.
        dosya(m_kaynak + "/veriler/stok_verileri.json", "[]", QDateTime::currentDateTime().addDays(1));
        paths::ensure_appdata_seed();
        QCOMPARE(v.oku("stok_verileri.json"), QByteArray("[{\"stok_kodu\": \"K1\"}]"));
    }

    // A lock 60 seconds old stops the seeding, one 121 seconds old counts as left behind: seeding
    // goes ahead and the lock is gone afterwards.
    void kilit_120_saniye()
    {
        test_support::GeciciVeri v;
        dosya(m_kaynak + "/veriler/a.json", "[]");
        const QString kilit = paths::data_root() + "/.seed.lock";
        dosya(kilit, "", QDateTime::currentDateTime().addSecs(-60));
        paths::ensure_appdata_seed();
        QVERIFY2(!QFileInfo::exists(v.yol("a.json")), "a fresh lock blocks seeding");
        // The run that was held back must leave the lock in place, since it belongs to whoever is
        // still seeding.
        QVERIFY(QFileInfo::exists(kilit));
        QFile k(kilit);
        QVERIFY(k.open(QIODevice::ReadWrite));
        // The lock is aged by moving its file time back, which spares the test a two minute wait.
        QVERIFY(k.setFileTime(QDateTime::currentDateTime().addSecs(-121), QFileDevice::FileModificationTime));
        k.close();
        paths::ensure_appdata_seed();
        QVERIFY(QFileInfo::exists(v.yol("a.json")));
        QVERIFY(!QFileInfo::exists(kilit));
    }

    // Pruning removes img, Rd, sys and the loose file in Reports, while the contents of Data and
    // _out and the data files stay.
    void budama()
    {
        test_support::GeciciVeri v;
        const QString kok = paths::data_root();
        dosya(kok + "/img/x.png", "p");
        dosya(kok + "/Rd/a", "a");
        dosya(kok + "/sys/b", "b");
        dosya(kok + "/Reports/gecici.pdf", "x");
        dosya(kok + "/Reports/DATA/kalir.txt", "k"); // name compared without case
        dosya(kok + "/Reports/_out/fis.pdf", "f");
        dosya(kok + "/veriler/cari_hesaplar.json", "[]");
        paths::prune_appdata_layout();
        for (const char* yok : {"/img", "/Rd", "/sys", "/Reports/gecici.pdf"})
            QVERIFY2(!QFileInfo::exists(kok + yok), yok);
        QVERIFY(QFileInfo::exists(kok + "/Reports/DATA/kalir.txt"));
        QVERIFY(QFileInfo::exists(kok + "/Reports/_out/fis.pdf"));
        QVERIFY(QFileInfo::exists(kok + "/veriler/cari_hesaplar.json"));

        // A link named img goes, the folder it points to stays whole.
        QTemporaryDir disari;
        dosya(disari.path() + "/resim.png", "p");
        // Creating a link fails when the name is taken, so this step relies on the first prune
        // having removed img.
        QVERIFY(QFile::link(disari.path(), kok + "/img"));
        paths::prune_appdata_layout();
        // Asks about the link itself, because exists() would follow it to its target.
        QVERIFY(!QFileInfo(kok + "/img").isSymLink());
        QVERIFY(QFileInfo::exists(disari.path() + "/resim.png"));
    }

    // The empty list is written only when the file is missing. The second call finds "[{}]" and
    // leaves it alone.
    void varsayilan_stok_dosyasi()
    {
        test_support::GeciciVeri v;
        paths::ensure_default_stock_file();
        QCOMPARE(v.oku("stok_verileri.json"), QByteArray("[]"));
        v.yaz("stok_verileri.json", "[{}]");
        paths::ensure_default_stock_file();
        QCOMPARE(v.oku("stok_verileri.json"), QByteArray("[{}]"));
    }

    // stock_file takes the name with a space only while the underscore name does not exist, and
    // ignores MIZANOR_STOK_JSON. stock_file_env follows that variable when it is set and otherwise
    // gives the underscore name, whether or not the file exists.
    void eski_ad_ve_ortam()
    {
        test_support::GeciciVeri v;
        v.yaz("stok verileri.json", "[]");
        QCOMPARE(paths::stock_file(), v.yol("stok verileri.json"));
        QCOMPARE(paths::stock_file_env(), v.yol("stok_verileri.json"));
        v.yaz("stok_verileri.json", "[]");
        QCOMPARE(paths::stock_file(), v.yol("stok_verileri.json"));
        qputenv("MIZANOR_STOK_JSON", "/tmp/baska.json");
        QCOMPARE(paths::stock_file_env(), QStringLiteral("/tmp/baska.json"));
        QCOMPARE(paths::stock_file(), v.yol("stok_verileri.json"));
    }

    // The data folder variable is overwritten with the current folder, but a stock file path that
    // is already set is kept.
    void cocuk_ortami()
    {
        test_support::GeciciVeri v;
        qputenv("MIZANOR_VERI_DIR", "/eski");
        qputenv("MIZANOR_STOK_JSON", "/kullanici/stok.json");
        paths::set_child_environment();
        QCOMPARE(qEnvironmentVariable("MIZANOR_VERI_DIR"), v.veri());
        QCOMPARE(qEnvironmentVariable("MIZANOR_STOK_JSON"), QStringLiteral("/kullanici/stok.json"));
        QCOMPARE(qEnvironmentVariable("MIZANOR_IMG_DIR"), paths::img_dir());
    }

    // A folder holding nothing but desktop.ini counts as empty: it is removed and the result is 1.
    // With a real data file beside it the result is 0 and that file stays.
    void bos_ic_veriler_temizligi()
    {
        dosya(m_kaynak + "/veriler/desktop.ini", "x");
        QCOMPARE(paths::cleanup_empty_internal_veriler(), 1);
        QVERIFY(!QFileInfo::exists(m_kaynak + "/veriler"));
        dosya(m_kaynak + "/veriler/DESKTOP.INI", "x");
        dosya(m_kaynak + "/veriler/stok_verileri.json", "[]");
        QCOMPARE(paths::cleanup_empty_internal_veriler(), 0);
        QVERIFY(QFileInfo::exists(m_kaynak + "/veriler/stok_verileri.json"));
    }

    // The one "still inside the data folder" check of the multi-file changes and the restore.
    void gercekten_icinde_data()
    {
        QTest::addColumn<QString>("goreli"); // from the temporary folder that holds veriler/
        QTest::addColumn<bool>("icinde");
        QTest::newRow("dosya") << "veriler/cari_hesaplar.json" << true;
        // Files about to be created must pass too, so resolving the whole path is not enough:
        // canonicalFilePath gives an empty string for a path that does not exist.
        QTest::newRow("olmayan alt klasör") << "veriler/yeni/alt/a.json" << true;
        QTest::newRow("klasörün kendisi") << "veriler" << false; // a file named like the folder, beside it
        // The text "veriler2" begins with "veriler", so a bare prefix comparison without the
        // separator would accept this row.
        QTest::newRow("adı aynı başlayan komşu") << "veriler2/a.json" << false;
        QTest::newRow("dışarı giden bağlantı") << "veriler/disari/a.json" << false;
        QTest::newRow("bağlantının olmayan altı") << "veriler/disari/yok/a.json" << false;
        QTest::newRow("içeride kalan bağlantı") << "veriler/ic_baglanti/a.json" << true;
        QTest::newRow("üst klasöre çıkan yol") << "veriler/../a.json" << false;
        QTest::newRow("dışarıda") << "baska/a.json" << false;
    }
    void gercekten_icinde()
    {
        QFETCH(QString, goreli);
        QFETCH(bool, icinde);
        QTemporaryDir d;
        QVERIFY(QDir(d.path()).mkpath("veriler/alt") && QDir(d.path()).mkpath("baska") &&
                QDir(d.path()).mkpath("veriler2"));
        // One link inside veriler leads out to baska, the other to veriler/alt, so the answer has
        // to depend on the target and not on the presence of a link.
        QVERIFY(QFile::link(d.filePath("baska"), d.filePath("veriler/disari")));
        QVERIFY(QFile::link(d.filePath("veriler/alt"), d.filePath("veriler/ic_baglanti")));
        // The root is passed in resolved form, as the temporary folder may itself lie behind a
        // link.
        const QString kok = QFileInfo(d.filePath("veriler")).canonicalFilePath();
        QCOMPARE(paths::gercekten_icinde(d.filePath(goreli), kok), icinde);
        // An empty root, which canonicalFilePath returns for a missing folder, must refuse every
        // path, including the rows expected to be inside.
        QVERIFY(!paths::gercekten_icinde(d.filePath(goreli), QString()));
    }
};

QTEST_GUILESS_MAIN(TstPaths)
#include "tst_paths.moc"
