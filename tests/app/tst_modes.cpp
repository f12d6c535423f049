/*
 * Checks how the command line decides which window the program opens. The first pass returns a
 * mode with the values for that window, a separate test recognises the stock mode, and a third
 * function counts how many leading arguments the toolkit may see. The first and third are driven
 * by tables in which the program path is always the first element, as in a real argument list.
 */
#include "app/modes.h"
#include <QtTest>

using modes::Mod;
// Lets QVariant hold the mode, which the table columns and QFETCH need. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(modes::Mod)

class TstModes : public QObject
{
    Q_OBJECT
  private slots:
    void ilk_gecis_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<Mod>("mod");
        QTest::addColumn<QStringList>("liste");
        const QString exe = QStringLiteral("/opt/Mizanor");
        QTest::newRow("arguman yok") << QStringList{exe} << Mod::AnaMenu << QStringList{};
        QTest::newRow("cari") << QStringList{exe, "--cari-menu"} << Mod::CariMenu << QStringList{};
        QTest::newRow("ekstre uc deger") << QStringList{exe, "--ekstre", "CARI00001", "Ayşe Kaya", "Nakit"}
                                         << Mod::Ekstre << QStringList{"CARI00001", "Ayşe Kaya", "Nakit"};
        QTest::newRow("ekstre eksik") << QStringList{exe, "--ekstre", "C1"} << Mod::Ekstre << QStringList{"C1"};
        // The sale mode always yields four values: missing ones are filled with empty strings and
        // extra ones are cut off, as the next rows show.
        QTest::newRow("satis bos") << QStringList{exe, "--satis"} << Mod::Satis << QStringList{"", "", "", ""};
        QTest::newRow("satis iki deger") << QStringList{exe, "--satis", "C1", "Ünvan Boşluklu"} << Mod::Satis
                                         << QStringList{"C1", "Ünvan Boşluklu", "", ""};
        QTest::newRow("satis fazla") << QStringList{exe, "--satis", "a", "b", "c", "1.234,50", "x"} << Mod::Satis
                                     << QStringList{"a", "b", "c", "1.234,50"};
        // A missing document number is passed on as an empty string, so the third element stays in
        // its place. An account code is added only when one is given.
        QTest::newRow("duzenle numarasiz")
            << QStringList{exe, "--satis-duzenle"} << Mod::SatisDuzenle << QStringList{"--duzenle", "", "goruntule"};
        QTest::newRow("duzenle") << QStringList{exe, "--satis-duzenle", "SN000042"} << Mod::SatisDuzenle
                                 << QStringList{"--duzenle", "SN000042", "goruntule"};
        QTest::newRow("duzenle carili") << QStringList{exe, "--satis-duzenle", "SN000042", "CARI00002"}
                                        << Mod::SatisDuzenle
                                        << QStringList{"--duzenle", "SN000042", "goruntule", "CARI00002"};
        // The order on the command line does not decide; the account menu wins even when it comes
        // second.
        QTest::newRow("ekstre ve cari: cari kazanir")
            << QStringList{exe, "--ekstre", "C1", "--cari-menu"} << Mod::CariMenu << QStringList{};
        QTest::newRow("satis-duzenle satis sayilmaz") << QStringList{exe, "--satis-duzenle", "SN1"} << Mod::SatisDuzenle
                                                      << QStringList{"--duzenle", "SN1", "goruntule"};
        // Mode names must match in full: --satisx is not --satis, and --cari is not --cari-menu.
        QTest::newRow("onek sayilmaz") << QStringList{exe, "--satisx", "--cari"} << Mod::AnaMenu << QStringList{};
        // The first pass does not know the stock mode and falls back to the main menu; stok_modu()
        // has to be asked separately.
        QTest::newRow("stok ilk geciste yok") << QStringList{exe, "--stok-menu"} << Mod::AnaMenu << QStringList{};
    }
    void ilk_gecis()
    {
        QFETCH(QStringList, args);
        QFETCH(Mod, mod);
        QFETCH(QStringList, liste);
        const modes::Secim s = modes::ilk_gecis(args);
        QCOMPARE(s.mod, mod);
        QCOMPARE(s.argumanlar, liste);
    }
    void stok_modu()
    {
        QVERIFY(modes::stok_modu({"x", "--stok-menu"}));
        QVERIFY(!modes::stok_modu({"--stok-menu"})); // the program itself is not an argument
        QVERIFY(!modes::stok_modu({"x", "--stok"}));
    }

    // The toolkit sees only what comes before the first mode argument.
    void arac_takimi_arguman_sayisi_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("sayi");
        const QString exe = QStringLiteral("/opt/Mizanor");
        QTest::newRow("arguman yok") << QStringList{exe} << 1;
        QTest::newRow("yalniz secenekler") << QStringList{exe, "-platform", "offscreen"} << 3;
        // A customer title may look like a toolkit option. Counting stops at --satis, so only the
        // program path is left and "-style" stays a plain value.
        QTest::newRow("satis: ünvan secenek gibi")
            << QStringList{exe, "--satis", "C1", "-style", "Nakit", "0,00 TL"} << 1;
        // The path and -reverse come before --ekstre and count as 2; -title after it belongs to
        // the mode.
        QTest::newRow("secenek moddan once") << QStringList{exe, "-reverse", "--ekstre", "C1", "-title", "x"} << 2;
        QTest::newRow("stok") << QStringList{exe, "--stok-menu"} << 1;
        QTest::newRow("duzenle") << QStringList{exe, "--satis-duzenle", "-session"} << 1;
        // Without a real mode argument nothing is held back, so all three elements count.
        QTest::newRow("onek mod degil") << QStringList{exe, "--satisx", "-reverse"} << 3;
    }
    void arac_takimi_arguman_sayisi()
    {
        QFETCH(QStringList, args);
        QFETCH(int, sayi);
        QCOMPARE(modes::arac_takimi_arguman_sayisi(args), sayi);
    }
};

QTEST_GUILESS_MAIN(TstModes)
#include "tst_modes.moc"
