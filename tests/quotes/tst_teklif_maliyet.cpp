// Layout and costing of a print job, without files: the worked rows of the shop's own examples.
#include "quotes/teklif_formu.h"
#include "quotes/teklif_maliyet.h"
#include "quotes/teklif_uretim_tanimlari.h"
#include <QtTest>

using namespace teklif;

namespace {

// Text that does not parse must not be passed in, because the parsed result is dereferenced
// without a check.
Decimal D(const char* s)
{
    return *Decimal::parse(s);
}

// The machine of the worked example: 1.000 TL/h, 6.000 sheets/h, 4 units, makeready 25 + 15 min,
// 40 sheets spoilt per makeready.
Makine ofset()
{
    // Together these rates give the machine figure of the 4+0 row: 25 minutes of makeready plus
    // 304 sheets at 6000 an hour is 0,4673 h, so 467,33 at 1000 an hour. The sheet may be up to
    // 740 x 520, and the 10 mm of gripper comes off it before pieces are laid out.
    Makine m;
    m.ad = QStringLiteral("SM 74");
    m.en = D("740");
    m.boy = D("520");
    m.tutkac = D("10");
    m.renk_unitesi = 4;
    m.hiz = 6000;
    m.saatlik_ucret = D("1000");
    m.ilk_ayar_dk = D("25");
    m.sonraki_ayar_dk = D("15");
    m.ayar_firesi = 40;
    return m;
}

// A click-priced machine. The hourly rate stays unset, so the machine amount is 0.00 in the
// digital rows and the cost comes from paper and clicks. Rows that use it must also change the
// sheet, since the 700 x 500 of is() is larger than its 488 x 330.
Makine dijital()
{
    Makine m;
    m.ad = QStringLiteral("Dijital");
    m.tur = MakineTuru::Dijital;
    m.en = D("488");
    m.boy = D("330");
    m.hiz = 3000;
    m.ayar_firesi = 5;
    m.tiklama_renkli = D("2.50");
    m.tiklama_siyah = D("0.50");
    return m;
}

// The price is for one parent sheet of 1000 x 700, not for a press sheet. In the 4+0 example 304
// press sheets are cut two to a parent, so 152 parents at 3,00 make 456,00 of paper.
Kagit kagit()
{
    Kagit k;
    k.ad = QStringLiteral("Kuşe parlak 115");
    k.gramaj = D("115");
    k.en = D("1000");
    k.boy = D("700");
    k.fiyat = D("3.00");
    return k;
}

// The common A5 job that the rows below vary. It fixes 8 pieces a sheet and 2 press sheets a
// parent, although 9 pieces would fit, so the counts in the expected rows follow from these
// numbers and not from the layout routine. Changing a value here shifts the expected figures of
// many rows at once.
IsTanimi is(long long on, long long arka, Yontem y = Yontem::AyriKalip)
{
    IsTanimi i;
    i.en = D("148");
    i.boy = D("210");
    i.tabaka_en = D("700");
    i.tabaka_boy = D("500");
    i.parca = 8;
    i.k = 2;
    i.on_renk = on;
    i.arka_renk = arka;
    i.yontem = y;
    i.fire = D("5");
    i.kar = D("25");
    return i;
}

} // namespace

// QFETCH and addColumn carry values in a QVariant, which needs these types registered. The macro
// has to stand at global scope, outside the anonymous namespace, and ahead of the first use as a
// test column.
Q_DECLARE_METATYPE(teklif::IsTanimi)
Q_DECLARE_METATYPE(teklif::Makine)

class TstTeklifMaliyet : public QObject
{
    Q_OBJECT
  private slots:
    // Qt Test finds the private slots through the meta-object and pairs each test with the
    // function of the same name ending in _data. Renaming one of a pair without the other leaves
    // the test without its rows, and QFETCH then fails.
    void yerlesim_data();
    void yerlesim();
    void maliyet_data();
    void maliyet();
    void hesaplanamayan_isler_data();
    void hesaplanamayan_isler();
    void fiyatsiz_makine_ve_kagit();
    void ana_tabakadan_cikan();
    void sayi_okuma_data();
    void sayi_okuma();
    void form_alanlari_data();
    void form_alanlari();
    void form_dokumu_uc_miktar();
    void stok_kartlarindan_tanimlar();
};

// Each row gives sheet, gripper, piece and bleed as text and the largest count of pieces expected.
// Bleed is added on both sides of a piece, so 148 x 210 with 3 mm takes up 154 x 216.
void TstTeklifMaliyet::yerlesim_data()
{
    QTest::addColumn<QString>("tabaka"); // en x boy
    QTest::addColumn<QString>("tutkac");
    QTest::addColumn<QString>("is");
    QTest::addColumn<QString>("tasma");
    QTest::addColumn<long long>("parca");
    // 700 x 490 usable, 154 x 216 a piece: 4 x 2 = 8 one way, 3 x 3 = 9 turned.
    QTest::newRow("A5 taşmalı, çevrik yön iyi") << "700x500"
                                                << "10"
                                                << "148x210"
                                                << "3" << 9LL;
    // 360 x 140: 90 x 70 gives 4 x 2 = 8, turned 5 x 1 = 5.
    QTest::newRow("düz yön iyi") << "360x140"
                                 << "0"
                                 << "90x70"
                                 << "0" << 8LL;
    // 444 = 3 x 148 and 315 = 3 x 105 exactly: pieces abut, no gutter.
    QTest::newRow("boşluksuz tam sığar") << "444x315"
                                         << "0"
                                         << "105x148"
                                         << "0" << 9LL;
    // With 0,5 mm of bleed (106 x 149) the turned way gives 2 x 2; the other 4 x 2 wins.
    QTest::newRow("yarım mm taşma yönü değiştirir") << "444x315"
                                                    << "0"
                                                    << "105x148"
                                                    << "0,5" << 8LL;
    // Neither way round fits, as 500 and 400 both exceed the 320 side. The answer is a plain 0,
    // which the costing later turns into its own message.
    QTest::newRow("tabakadan büyük") << "450x320"
                                     << "0"
                                     << "500x400"
                                     << "0" << 0LL;
    // Gripped on the long edge: 700 x (500 - 15) -> 7 x 4 = 28 (off the long side it would be 30).
    QTest::newRow("tutkaç uzun kenarda") << "500x700"
                                         << "15"
                                         << "100x100"
                                         << "0" << 28LL;
    // The same sheet with its sides swapped must give the same 28, so the gripper follows the
    // longer side whichever of the two is named first.
    QTest::newRow("tutkaç uzun kenarda, yatay verilmiş") << "700x500"
                                                         << "15"
                                                         << "100x100"
                                                         << "0" << 28LL;
}

// Reads the text columns through the form's own number reader, so a row may write a half
// millimetre as "0,5".
void TstTeklifMaliyet::yerlesim()
{
    QFETCH(QString, tabaka);
    QFETCH(QString, tutkac);
    QFETCH(QString, is);
    QFETCH(QString, tasma);
    QFETCH(long long, parca);
    // Takes side 0 or 1 of a text such as "148x210". Both parts must be readable numbers, because
    // the result is dereferenced at once.
    auto olcu = [](const QString& s, int i) { return *sayi_oku(s.section(QLatin1Char('x'), i, i)); };
    QCOMPARE(
        parca_sayisi(olcu(tabaka, 0), olcu(tabaka, 1), *sayi_oku(tutkac), olcu(is, 0), olcu(is, 1), *sayi_oku(tasma)),
        parca);
}

// Each row holds a job, a machine and a quantity, then six counts and four amounts worked out by
// hand. The paper at 3,00 a parent and the plate at 150 are fixed in maliyet(). For the 4+0 row:
// 456,00 of paper, 600,00 for 4 plates and 467,33 of machine make 1523,33, and 25 % on top gives
// 1904,16.
void TstTeklifMaliyet::maliyet_data()
{
    QTest::addColumn<IsTanimi>("girdi");
    QTest::addColumn<Makine>("makine");
    QTest::addColumn<long long>("miktar");
    QTest::addColumn<QList<long long>>("sayilar"); // net, run, parent, plates, impressions, clicks
    QTest::addColumn<QStringList>("tutarlar");     // machine, cost, price, unit price
    // The worked example of the shop.
    QTest::newRow("Ayrı Kalıp 4+0 (örnek)")
        << is(4, 0) << ofset() << 2000LL << QList<long long>{250, 304, 152, 4, 304, 0}
        << QStringList{"467.33", "1523.33", "1904.16", "0.952"};
    // Two makereadies: run 264 + 80, 8 plates, two passes; hours 40/60 + 688/6000.
    QTest::newRow("Ayrı Kalıp 4+4") << is(4, 4) << ofset() << 2000LL << QList<long long>{250, 344, 172, 8, 688, 0}
                                    << QStringList{"781.33", "2497.33", "3121.66", "1.561"};
    // Work and turn: one makeready, the larger colour count in plates, twice through the machine.
    QTest::newRow("Çevirme 4+4") << is(4, 4, Yontem::Cevirme) << ofset() << 2000LL
                                 << QList<long long>{250, 304, 152, 4, 608, 0}
                                 << QStringList{"518.00", "1574.00", "1967.50", "0.984"};
    {
        // 418,83 of machine time is below the minimum of 500.
        IsTanimi i = is(1, 0);
        // With no percentage and no makeready sheets the run equals the net count: ⌈100/8⌉ = 13
        // sheets. Two to a parent that rounds up to 7 parents. The cost is then 21 of paper, 150
        // for one plate and the minimum of 500, together 671.
        i.fire = D("0");
        Makine m = ofset();
        m.ayar_firesi = 0;
        m.minimum_ucret = D("500");
        QTest::newRow("minimum ücret") << i << m << 100LL << QList<long long>{13, 13, 7, 1, 13, 0}
                                       << QStringList{"500.00", "671.00", "838.75", "8.388"};
    }
    {
        // Front only, with cutting per sheet, lamination per sheet side and a knife of 300 + 20 per
        // started thousand (3 for 2.500).
        IsTanimi i = is(1, 0);
        // Three ways of charging on the same 370 sheets: 0,10 for each sheet is 37, 0,50 for each
        // sheet side is 185 with one side done, and the knife adds 20 for each of 3 started
        // thousands to its fixed 300, making 360. The knife counts pieces, not sheets.
        Mucellit kesim{QStringLiteral("Kesim"), MucellitTuru::Tabaka, D("0.10"), {}};
        Mucellit selefon{QStringLiteral("Selefon"), MucellitTuru::TabakaYuzu, D("0.50"), {}};
        Mucellit bicak{QStringLiteral("Bıçak"), MucellitTuru::SabitArtiBin, D("20"), D("300")};
        i.mucellit = {{kesim, 1}, {selefon, 1}, {bicak, 1}};
        // net ⌈2500/8⌉ = 313, run ⌈313/0,95⌉ + 40 = 370; finishing 37 + 185 + 360.
        QTest::newRow("yalnız ön yüz, mücellitli")
            << i << ofset() << 2500LL << QList<long long>{313, 370, 185, 1, 370, 0}
            << QStringList{"478.33", "1765.33", "2206.66", "0.883"};
    }
    {
        // Digital 4+4: no plates; 130 sheets x 2 colour sides at 2,50; no hourly rate.
        IsTanimi i = is(4, 4);
        // Four pieces on a 330 x 480 sheet, small enough for the digital machine. 500 pieces need
        // 125 sheets, and the 5 makeready sheets are added once although both sides are printed,
        // giving 130. The k of 2 from is() stays, hence 65 parents and 195 of paper.
        i.parca = 4;
        i.tabaka_en = D("330");
        i.tabaka_boy = D("480");
        i.fire = D("0");
        i.kar = D("20");
        QTest::newRow("dijital 4+4") << i << dijital() << 500LL << QList<long long>{125, 130, 65, 0, 260, 260}
                                     << QStringList{"0.00", "845.00", "1014.00", "2.028"};
        // Each sheet now costs 3,00 in clicks instead of 5,00: 130 x 3,00 = 390, plus 195 of
        // paper, is 585. The click count stays 260, because a black side counts as a click like a
        // coloured one and differs only in price.
        i.arka_renk = 1; // the back in black: 2,50 + 0,50 a sheet
        QTest::newRow("dijital 4+1") << i << dijital() << 500LL << QList<long long>{125, 130, 65, 0, 260, 260}
                                     << QStringList{"0.00", "585.00", "702.00", "1.404"};
    }
}

// Compares the counts first and the money after, so a wrong sheet count shows up as itself and not
// as a puzzling amount.
void TstTeklifMaliyet::maliyet()
{
    QFETCH(IsTanimi, girdi);
    QFETCH(Makine, makine);
    QFETCH(long long, miktar);
    QFETCH(QList<long long>, sayilar);
    QFETCH(QStringList, tutarlar);
    // Paper and plate price are the same for each row; a row that needs other values has to change
    // the job or the machine.
    const Hesap h = hesapla(girdi, makine, kagit(), D("150"), miktar);
    QVERIFY2(h.ok(), qPrintable(h.hata));
    QVERIFY(!h.fiyatsiz);
    const Dokum& d = h.d;
    // The extra brackets keep the commas of the braced list from being read as separate macro
    // arguments.
    QCOMPARE((QList<long long>{d.net, d.calisma, d.ana_tabaka, d.kalip, d.baski, d.tiklama}), sayilar);
    // Amounts are compared as text with a fixed number of decimals, two for money and three for
    // the unit price. The 4+0 row's 0,95208 therefore appears as 0.952.
    QCOMPARE(QString::fromStdString(d.makine_tutari.to_string(2)), tutarlar[0]);
    QCOMPARE(QString::fromStdString(d.maliyet.to_string(2)), tutarlar[1]);
    QCOMPARE(QString::fromStdString(d.fiyat.to_string(2)), tutarlar[2]);
    QCOMPARE(QString::fromStdString(d.birim_fiyat.to_string(3)), tutarlar[3]);
    // The cost is the sum of its named figures, each already in kuruş.
    QCOMPARE(d.kagit_tutari + d.kalip_tutari + d.tiklama_tutari + d.makine_tutari + d.mucellit_tutari, d.maliyet);
    // Rounding a figure that is already in kuruş must leave it unchanged. If a part kept hidden
    // decimals, the printed parts could fail to add up to the printed cost.
    for (const Decimal& v : {d.kagit_tutari, d.kalip_tutari, d.makine_tutari, d.mucellit_tutari, d.fiyat})
        QVERIFY(v.rounded(2) == v);
}

// Each row breaks one condition of a job that could otherwise be costed, so the exact message
// shows which check answered.
void TstTeklifMaliyet::hesaplanamayan_isler_data()
{
    QTest::addColumn<IsTanimi>("girdi");
    QTest::addColumn<QString>("hata");
    IsTanimi tek = is(4, 4, Yontem::Cevirme);
    // Work and turn prints front and back from the same plates, so the pieces on a sheet must pair
    // up. Seven cannot be split into equal halves.
    tek.parca = 7;
    QTest::newRow("çevirmede tek parça") << tek << QStringLiteral("Çevirme için parça sayısı çift olmalı.");
    IsTanimi buyuk = is(4, 0);
    buyuk.en = D("600");
    buyuk.boy = D("600");
    // Zero asks the costing to find the count itself. A 600 x 600 piece does not fit 700 x 490
    // either way, so the count found is 0 and the job is refused.
    buyuk.parca = 0;
    QTest::newRow("sığmayan ebat") << buyuk << QStringLiteral("Bu ebat seçilen tabakaya sığmıyor.");
    IsTanimi fazla = is(4, 0);
    // A count typed by hand is checked against the layout. On 700 x 490 the A5 piece goes 4 x 2 =
    // 8 one way and 3 x 3 = 9 turned, so 12 is too many and the message names 9.
    fazla.parca = 12;
    QTest::newRow("sığandan fazla parça") << fazla << QStringLiteral("Bu tabakaya en fazla 9 parça sığar.");
    IsTanimi tek_yuz = is(4, 0, Yontem::Cevirme);
    QTest::newRow("tek yüze çevirme") << tek_yuz << QStringLiteral("Çevirme yalnız iki yüzlü işlerde seçilebilir.");
    IsTanimi renksiz = is(0, 0);
    QTest::newRow("renk yok") << renksiz << QStringLiteral("Renk sayısı girilmeli (ör. 4+0).");
    IsTanimi genis = is(4, 0);
    // The sheet's 800 is longer than the 740 the machine takes, so the job is refused before any
    // layout matters to the user.
    genis.tabaka_en = D("800");
    QTest::newRow("tabaka makineden büyük") << genis << QStringLiteral("Baskı tabakası seçilen makineye sığmıyor.");
}

void TstTeklifMaliyet::hesaplanamayan_isler()
{
    QFETCH(IsTanimi, girdi);
    QFETCH(QString, hata);
    const Hesap h = hesapla(girdi, ofset(), kagit(), D("150"), 2000);
    QCOMPARE(h.hata, hata);
}

// A missing price is not an error. The calculation still succeeds and sets a flag, so the counts
// can be shown while the price is held back. The three parts clear the paper price, the hourly
// rate and the colour click price in turn.
void TstTeklifMaliyet::fiyatsiz_makine_ve_kagit()
{
    Kagit k = kagit();
    k.fiyat = Decimal();
    Hesap h = hesapla(is(4, 0), ofset(), k, D("150"), 2000);
    QVERIFY(h.ok());
    QVERIFY(h.fiyatsiz);
    Makine m = ofset();
    m.saatlik_ucret = Decimal();
    h = hesapla(is(4, 0), m, kagit(), D("150"), 2000);
    QVERIFY(h.fiyatsiz);
    Makine dj = dijital();
    dj.tiklama_renkli = Decimal();
    // The digital machine needs its own smaller sheet here; with the 700 x 500 of is() the job
    // would be refused for its size and the flag would not be reached.
    IsTanimi i = is(4, 0);
    i.tabaka_en = D("330");
    i.tabaka_boy = D("480");
    i.parca = 4;
    h = hesapla(i, dj, kagit(), D("150"), 100);
    QVERIFY(h.ok());
    QVERIFY(h.fiyatsiz);
}

void TstTeklifMaliyet::ana_tabakadan_cikan()
{
    // 1000 x 700: 700 x 500 one way round gives 1 x 1, the other 2 x 1.
    QCOMPARE(ana_tabakadan(D("1000"), D("700"), D("700"), D("500")), 2LL);
    // Three by one is 3 straight, since 1000/330 = 3 and 700/480 = 1. Turned it is 2 by 2, so the
    // better way yields 4.
    QCOMPARE(ana_tabakadan(D("1000"), D("700"), D("330"), D("480")), 4LL);
    // A parent smaller than the press sheet yields 0, not a negative or rounded-up count.
    QCOMPARE(ana_tabakadan(D("500"), D("300"), D("700"), D("500")), 0LL);
    // An empty k takes it from the sizes.
    IsTanimi i = is(4, 0);
    // Zero stands for the empty field. The sizes give 2, and the 304 sheets of the run then need
    // 152 parents, the same as when k was typed in.
    i.k = 0;
    const Hesap h = hesapla(i, ofset(), kagit(), D("150"), 2000);
    QCOMPARE(h.d.k, 2LL);
    QCOMPARE(h.d.ana_tabaka, 152LL);
}

// Rows for the number reader of the form. The dot is the delicate case: three digits after it make
// it a thousands mark, so "1.000" is 1000, while "148.5" stays a decimal.
void TstTeklifMaliyet::sayi_okuma_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("deger"); // "" = not a number
    QTest::newRow("virgül") << "148,5"
                            << "148.5";
    QTest::newRow("nokta ondalık") << "148.5"
                                   << "148.5";
    QTest::newRow("binlik nokta") << "1.000"
                                  << "1000";
    QTest::newRow("binlik ve virgül") << "1.234,50 TL"
                                      << "1234.50";
    QTest::newRow("iki binlik nokta") << "1.000.000"
                                      << "1000000";
    // Three digits follow the dot here too, but a leading zero cannot start a thousands group, so
    // the value stays 0,135.
    QTest::newRow("sıfır nokta") << "0.135"
                                 << "0.135";
    QTest::newRow("harf") << "12a"
                          << "";
    QTest::newRow("boş") << ""
                         << "";
    QTest::newRow("iki virgül") << "1,2,3"
                                << "";
}

void TstTeklifMaliyet::sayi_okuma()
{
    QFETCH(QString, metin);
    QFETCH(QString, deger);
    const auto v = sayi_oku(metin);
    // An empty expectation means the text must be refused, and the test ends here so that the
    // empty result is not dereferenced below.
    if (deger.isEmpty()) {
        QVERIFY(!v);
        return;
    }
    QVERIFY(v);
    QCOMPARE(*v, *Decimal::parse(deger.toStdString()));
}

namespace {

// The definitions that the form's names are looked up in: one machine, one paper and one
// finishing. Tests that need a missing entry remove it from a copy.
UretimTanimlari tanimlar()
{
    UretimTanimlari t;
    t.kalip_fiyati = D("150");
    t.makineler.push_back(ofset());
    t.kagitlar.push_back(kagit());
    t.mucellitler.push_back({QStringLiteral("Selefon"), MucellitTuru::TabakaYuzu, D("0.50"), {}});
    return t;
}

// A form filled in as a user might type it. It mixes "1.000" with "2000", writes the paper's name
// in lower case and the profit as "%25"; the correct row passes only if all of these are accepted.
// Fields left unset, such as the bleed, stand for empty inputs.
IsGirdisi ornek_girdi()
{
    IsGirdisi g;
    g.urun_adi = QStringLiteral("broşür");
    g.miktarlar[0] = QStringLiteral("1.000");
    g.miktarlar[1] = QStringLiteral("2000");
    g.miktarlar[2] = QStringLiteral("5.000");
    g.en = QStringLiteral("148");
    g.boy = QStringLiteral("210");
    g.kagit = QStringLiteral("kuşe parlak 115");
    g.makine = QStringLiteral("SM 74");
    g.tabaka_en = QStringLiteral("700");
    g.tabaka_boy = QStringLiteral("500");
    g.parca = QStringLiteral("8");
    g.k = QStringLiteral("2");
    g.renk = QStringLiteral("4+0");
    g.yontem = QStringLiteral("Ayrı Kalıp");
    g.fire = QStringLiteral("5");
    g.kar = QStringLiteral("%25");
    return g;
}

} // namespace

// Needed before the first use of IsGirdisi as a test column; the type is registered here because
// only the form tests carry it.
Q_DECLARE_METATYPE(teklif::IsGirdisi)

void TstTeklifMaliyet::form_alanlari_data()
{
    // Each row starts again from the good form and spoils one field, so a warning cannot come from
    // an earlier row. An empty warning marks the form that must be accepted.
    QTest::addColumn<IsGirdisi>("girdi");
    QTest::addColumn<QString>("uyari");
    QTest::newRow("doğru") << ornek_girdi() << QString();
    IsGirdisi g = ornek_girdi();
    g.urun_adi.clear();
    QTest::newRow("ürün adı") << g << QStringLiteral("Ürün Adı boş olamaz.");
    g = ornek_girdi();
    // The text is a valid number but not a whole one. The message counts fields from 1, so index 1
    // is reported as the second quantity.
    g.miktarlar[1] = QStringLiteral("2,5");
    QTest::newRow("kesirli miktar") << g << QStringLiteral("2. Miktar tam sayı olmalı: 2,5");
    g = ornek_girdi();
    for (QString& m : g.miktarlar)
        m.clear();
    QTest::newRow("miktar yok") << g << QStringLiteral("En az bir Miktar girilmeli.");
    g = ornek_girdi();
    g.en = QStringLiteral("abc");
    QTest::newRow("en") << g << QStringLiteral("En (mm) geçerli bir sayı değil: abc");
    g = ornek_girdi();
    g.boy = QStringLiteral("0");
    QTest::newRow("boy sıfır") << g << QStringLiteral("Boy (mm) sıfırdan büyük olmalı.");
    g = ornek_girdi();
    g.tasma = QStringLiteral("-1");
    QTest::newRow("eksi taşma") << g << QStringLiteral("Taşma Payı (mm) eksi olamaz.");
    g = ornek_girdi();
    // The run is the net count divided by the share of good sheets: 5 % means dividing by 0,95. At
    // 100 % that divisor would be zero, which is why the range ends at 99.
    g.fire = QStringLiteral("100");
    QTest::newRow("fire 100") << g << QStringLiteral("Fire (%) 0 ile 99 arasında olmalı.");
    g = ornek_girdi();
    g.kar = QStringLiteral("-5");
    QTest::newRow("eksi kâr") << g << QStringLiteral("Kâr (%) 0 ile 99 arasında olmalı.");
    g = ornek_girdi();
    g.renk = QStringLiteral("4/4");
    QTest::newRow("renk") << g << QStringLiteral("Renk ön+arka olarak yazılmalı (ör. 4+0): 4/4");
    g = ornek_girdi();
    g.makine = QStringLiteral("Yok");
    QTest::newRow("makine") << g << QStringLiteral("Makine tanımlı değil: Yok");
    g = ornek_girdi();
    // An empty name and an unknown one get different messages: this one asks for a choice, while
    // the machine row above reports a name that is not defined.
    g.kagit.clear();
    QTest::newRow("kağıt") << g << QStringLiteral("Kağıt seçilmeli.");
    g = ornek_girdi();
    g.parca = QStringLiteral("0");
    QTest::newRow("parça sıfır") << g << QStringLiteral("Parça Sayısı (N) sıfırdan büyük olmalı.");
    g = ornek_girdi();
    g.mucellit = {{QStringLiteral("Selefon"), QStringLiteral("x")}};
    QTest::newRow("mücellit adedi") << g << QStringLiteral("Selefon adedi geçerli bir sayı değil: x");
}

void TstTeklifMaliyet::form_alanlari()
{
    QFETCH(IsGirdisi, girdi);
    QFETCH(QString, uyari);
    IsSatiri s;
    // Filling the target with a known name first makes it possible to see whether a refused form
    // touched it.
    s.urun_adi = QStringLiteral("önceki");
    QCOMPARE(is_girdisi_oku(girdi, tanimlar(), nullptr, s), uyari);
    if (!uyari.isEmpty()) {
        QCOMPARE(s.urun_adi, QStringLiteral("önceki")); // nothing taken from a bad form
        return;
    }
    QCOMPARE(s.miktarlar, (std::vector<long long>{1000, 2000, 5000}));
    QCOMPARE(s.is.kar, D("25"));
    QCOMPARE(s.kagit.fiyat, D("3.00"));
    // The fields read back into the same form.
    IsSatiri t;
    // Turning the parsed line back into form texts and reading those again must succeed, or a
    // saved line could not be opened for editing.
    QCOMPARE(is_girdisi_oku(is_girdisi(s), tanimlar(), nullptr, t), QString());
    QCOMPARE(t.is.parca, s.is.parca);
    QCOMPARE(t.is.on_renk, 4LL);
}

void TstTeklifMaliyet::form_dokumu_uc_miktar()
{
    IsSatiri s;
    QCOMPARE(is_girdisi_oku(ornek_girdi(), tanimlar(), nullptr, s), QString());
    // The table has one column for each quantity, in the order of the form, so index 1 below is
    // the 2.000 of the worked example.
    const DokumTablosu t = dokum_tablosu(dokum(s, D("150")));
    QCOMPARE(t.basliklar, (QStringList{"1.000 adet", "2.000 adet", "5.000 adet"}));
    QVERIFY(t.uyari.isEmpty());
    // Rows are found by their label, so adding or moving a row does not break the comparisons
    // below.
    auto satir = [&](const QString& ad) {
        for (const auto& r : t.satirlar)
            if (r.first == ad)
                return r.second;
        return QStringList();
    };
    QCOMPARE(satir(QStringLiteral("Net Tabaka")).at(1), QStringLiteral("250"));
    QCOMPARE(satir(QStringLiteral("Makine")).at(1), QStringLiteral("467,33 TL"));
    QCOMPARE(satir(QStringLiteral("Maliyet")).at(1), QStringLiteral("1.523,33 TL"));
    QCOMPARE(satir(QStringLiteral("Fiyat")).at(1), QStringLiteral("1.904,16 TL"));
    // A machine deleted from the definitions keeps the line's copy.
    IsSatiri u;
    UretimTanimlari bos = tanimlar();
    bos.makineler.clear();
    // The earlier line is passed in as a fallback: its copy of the machine is used when the name
    // is gone from the definitions. Passing nullptr, as the last check does, makes the same form
    // fail.
    QCOMPARE(is_girdisi_oku(ornek_girdi(), bos, &s, u), QString());
    QCOMPARE(u.makine.hiz, 6000LL);
    QCOMPARE(is_girdisi_oku(ornek_girdi(), bos, nullptr, u), QStringLiteral("Makine tanımlı değil: SM 74"));
}

void TstTeklifMaliyet::stok_kartlarindan_tanimlar()
{
    // Prices are stored as text in several spellings, with a comma, a dot, as zero and empty. The
    // third card has a "Kesim" of its own at 99, which must not be picked up, since only the paper
    // and printing cards supply definitions.
    const Json stok = Json::array(
        {{{"stok_kodu", "K1"},
          {"stok_adi", "Kağıt / Karton"},
          {"fiyat_detaylari", {{"Kuşe parlak 120", "3,25"}, {"Kuşe mat 350", "0"}, {"Sticker", "1.5"}}}},
         {{"stok_kodu", "M1"},
          {"stok_adi", "Matbaa Baskısı"},
          {"fiyat_detaylari", {{"Matbaa Selefon", "0,40"}, {"Bıçak", "300"}, {"Delik", ""}, {"Kesim", "25"}}}},
         {{"stok_kodu", "X"}, {"stok_adi", "Kartvizit"}, {"fiyat_detaylari", {{"Kesim", "99"}}}}});
    const std::vector<Kagit> k = stoktan_kagitlar(stok);
    QCOMPARE(k.size(), size_t(2)); // the unpriced one is left out
    QCOMPARE(k[0].ad, QStringLiteral("Kuşe parlak 120"));
    // The card has no field for the weight; it is read from the number in the name.
    QCOMPARE(k[0].gramaj, D("120"));
    QCOMPARE(k[0].fiyat, D("3.25"));
    QCOMPARE(k[0].stok_kodu, QStringLiteral("K1"));
    QCOMPARE(k[1].fiyat, D("1.5"));
    const std::vector<Mucellit> m = stoktan_mucellitler(stok);
    // Three of the four remain, as "Delik" has no price. The expected order is that of the card
    // and not alphabetical, so the reading must keep the order of the keys.
    QCOMPARE(m.size(), size_t(3));
    QCOMPARE(m[0].ad, QStringLiteral("Matbaa Selefon"));
    QCOMPARE(m[0].tur, MucellitTuru::TabakaYuzu);
    QCOMPARE(m[0].fiyat, D("0.40"));
    QCOMPARE(m[1].tur, MucellitTuru::SabitArtiBin);
    // The knife's stock price becomes the fixed part of its charge, while the lamination's price
    // above is a rate for each sheet side.
    QCOMPARE(m[1].sabit, D("300"));
    QCOMPARE(m[2].ad, QStringLiteral("Kesim"));
    QCOMPARE(m[2].tur, MucellitTuru::Tabaka);
    // The two names differ in case and in a trailing space, yet count as the same. Matching
    // "KESİM" with "Kesim" needs the Turkish pairing of İ with i. The message shows the second
    // spelling, trimmed.
    QCOMPARE(ad_tekrari({QStringLiteral("Kesim"), QStringLiteral("KESİM ")}, QStringLiteral("Mücellit")),
             QStringLiteral("Mücellit listesinde \"KESİM\" adı iki kez var."));
    QVERIFY(ad_tekrari({QStringLiteral("Kesim"), QStringLiteral("Delik")}, QStringLiteral("Mücellit")).isEmpty());
}

// These tests need no event loop or application object, so none is created.
QTEST_APPLESS_MAIN(TstTeklifMaliyet)
#include "tst_teklif_maliyet.moc"
