// Price rules of the stock panels: the cards window's card price, collecting and loading details,
// and the picker's stock line record.
#include "stock/fiyat_hesabi.h"
#include "stock/stok_anahtarlari.h"
#include "stock/stok_deposu.h"
#include "test_support.h"
#include <QtTest>

using stok::PanelDegerleri;

namespace {
// "Adet=1000|Fiyat=135" and the ticked keys.
PanelDegerleri panel(const QString& alanlar, const QStringList& secili = {}, bool kurus = false)
{
    // Each part is cut at its first '=', so "Adet=" stores an empty text under Adet, which differs
    // from leaving the key out. A part without '=' would make indexOf return -1, and the whole
    // part would become both key and value.
    PanelDegerleri p;
    // Skipping empty parts makes panel("") a panel with no fields, which the loading checks use to
    // pass in nothing but ticks or the mode.
    for (const QString& parca : alanlar.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const int i = parca.indexOf(QLatin1Char('='));
        p.alan.insert(parca.left(i), parca.mid(i + 1));
    }
    // The ticks end up in a set, so their order here is lost. Expected texts such as "Tek Yön,
    // Selefon" therefore cannot depend on the order of the list in the row.
    for (const QString& s : secili)
        p.secili.insert(s);
    p.kurus = kurus;
    return p;
}
} // namespace

// The slots check one chain from several points: a panel is priced by the rule its card name
// selects, stored as details, loaded back and turned into the picker's line record. QtTest finds
// the private slots through the moc data and runs a slot ending in _data before its namesake,
// which then runs once per row.
class TstFiyatHesabi : public QObject
{
    Q_OBJECT
  private slots:
    // Each row gives a card name, its field texts, its ticks and the mode, with the price text
    // expected. The card name selects the rule, so the same fields under another name can give
    // another price.
    void kart_fiyati_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("alanlar");
        QTest::addColumn<QStringList>("secili");
        QTest::addColumn<bool>("kurus");
        QTest::addColumn<bool>("ek_ve_satir");
        QTest::addColumn<QString>("beklenen");
        // With the mode on, a price of 135 counts as 0,135, so 1000 x 0,135 = 135,00. The next row
        // has the same fields with the mode off and gives 1000 x 135 = 135.000,00.
        QTest::newRow("grafik kuruş 1000 x 135")
            << "Grafik Çalışma"
            << "Adet=1000|Fiyat=135" << QStringList{} << true << false << "135,00 TL";
        QTest::newRow("grafik kuruşsuz") << "Grafik Çalışma"
                                         << "Adet=1000|Fiyat=135" << QStringList{} << false << false << "135.000,00 TL";
        // A price already written as a fraction is not scaled down again by the mode: 1 x 0,135
        // stays 0,135. The row below shows the same for 1500, so the mode must look at the size of
        // the price before it divides.
        QTest::newRow("kuruş 0,135 kalır") << "Grafik Çalışma"
                                           << "Adet=1|Fiyat=0,135" << QStringList{} << true << false << "0,135 TL";
        QTest::newRow("kuruş 1500 kalır")
            << "Film"
            << "Renk Adedi=1|Fiyat=1500" << QStringList{} << true << false << "1.500,00 TL";
        // The colour count is the multiplier: 4 x 1,5 = 6,00.
        QTest::newRow("film 4 renk") << "Film"
                                     << "Renk Adedi=4|Fiyat=1,5" << QStringList{} << false << false << "6,00 TL";
        // Kağıt Özelliği and Gramaj count without a tick, Tek Yön because it is ticked, and the
        // unticked Ön/Arka stays out: 100 x (0,50 + 0,10 + 0,30) = 90,00.
        QTest::newRow("dijital 100 x 0,90") << "Dijital Baskı"
                                            << "Miktar=100|Kağıt Özelliği=0,50|Gramaj=0,10|Tek Yön=0,30|Ön/Arka=0,60"
                                            << QStringList{"Tek Yön"} << false << false << "90,00 TL";
        // A ticked item is added once, after the multiplication: 4 x 250 + 300 = 1.300,00. Delik
        // has a price of 40 but no tick, so it does not count.
        QTest::newRow("matbaa 4 x 250 + bıçak") << "Matbaa Baskısı"
                                                << "Baskı Kalıp Adedi=4|Fiyat=250|Bıçak=300|Delik=40"
                                                << QStringList{"Bıçak"} << false << false << "1.300,00 TL";
        // There is no quantity here; the price is the sum of the ticked items, 250 + 100 = 350,00.
        // The priced but unticked 7mm varak would make it 420.
        QTest::newRow("klişe işaretliler") << "Klişe"
                                           << "3mm varak=250|Print Klişe=100|7mm varak=70"
                                           << QStringList{"3mm varak", "Print Klişe"} << false << false << "350,00 TL";
        // A price without a tick gives zero. The selected-row flag is on, so this also shows that
        // the ticked extra of 5 is not added to this kind of card.
        QTest::newRow("klişe işaretsiz") << "Klişe"
                                         << "3mm varak=250" << QStringList{} << false << true << "0,00 TL";
        // The sum 0,135 + 1 = 1,135 keeps its third decimal in the text instead of being rounded
        // to two.
        QTest::newRow("kağıt üç ondalık")
            << "Kağıt / Karton"
            << "PVC=0,135|Sticker=1" << QStringList{"PVC", "Sticker"} << false << false << "1,135 TL";
        // An empty quantity counts as zero, not as one, so the price of 50 does not come through.
        QTest::newRow("düz boş adet") << "Kalem"
                                      << "Adet=|Fiyat=50" << QStringList{} << false << false << "0,00 TL";
        QTest::newRow("düz 2 x 10") << "Kalem"
                                    << "Adet=2|Fiyat=10" << QStringList{} << false << false << "20,00 TL";
        // 1 x 10 plus the ticked extra of 5 makes 15,00; the unticked extra of 7 is left out. With
        // the flag off the same card would cost 10,00.
        QTest::newRow("düz ek madde satır seçili") << "Kutu işi"
                                                   << "Adet=1|Fiyat=10" << QStringList{} << false << true << "15,00 TL";
        // The point is read as a thousands separator and the currency suffix is ignored: 1,5 x
        // 1234,50 = 1.851,75.
        QTest::newRow("düz binlik ve kuruş")
            << "Kalem"
            << "Adet=1,5|Fiyat=1.234,50 TL" << QStringList{} << false << false << "1.851,75 TL";
    }
    void kart_fiyati()
    {
        QFETCH(QString, ad);
        QFETCH(QString, alanlar);
        QFETCH(QStringList, secili);
        QFETCH(bool, kurus);
        QFETCH(bool, ek_ve_satir);
        QFETCH(QString, beklenen);
        // One ticked extra "Kutu" 5 and one unticked; they count only for plain cards with a selected row.
        const std::vector<stok::EkMadde> ekler = {{"Kutu", "5", true}, {"Bant", "7", false}};
        QCOMPARE(stok::kart_fiyati_metni(ad, panel(alanlar, secili, kurus), ekler, ek_ve_satir), beklenen);
        // Cards with a rule of their own are priced a second time with the row selected and must
        // give the same text. Plain cards are left out because there the flag adds the ticked
        // extra: 2 x 10 would become 25,00.
        if (!ek_ve_satir && stok::tur(ad) != stok::Tur::Duz)
            QCOMPARE(stok::kart_fiyati_metni(ad, panel(alanlar, secili, kurus), ekler, true), beklenen);
    }

    void detaylari_topla_ve_yukle()
    {
        // Plain: empty fields are stored as "0".
        const Json duz = stok::detaylari_topla("Kalem", panel("Adet=|Fiyat=10"));
        // Comparing the dumped text also fixes the set of keys and that the values are strings. A
        // plain card must not gain a KurusModu or Seçili key.
        QCOMPARE(QString::fromStdString(duz.dump()), QString(R"({"Adet":"0","Fiyat":"10"})"));
        // Grafik: texts as typed, KurusModu "1".
        const Json grafik = stok::detaylari_topla("Grafik Çalışma", panel("Adet=1.000|Fiyat=135", {}, true));
        // The quantity must stay "1.000" and not be turned into 1000, so that the field shows the
        // user's own text when the card is opened again.
        QCOMPARE(QString::fromStdString(grafik.dump()), QString(R"({"Adet":"1.000","Fiyat":"135","KurusModu":"1"})"));
        // Klişe: every item, ticked or not, and the list of the ticked ones.
        const Json klise = stok::detaylari_topla("Klişe", panel("3mm varak=250"));
        // The panel held one field, yet the record has 17 keys: Seçili and 16 others. An item left
        // blank is stored as "", unlike the "0" of a plain card.
        QCOMPARE(klise.size(), size_t(17));
        QCOMPARE(klise["Seçili"], Json::array());
        QCOMPARE(klise["3mm varak"].get<std::string>(), std::string("250"));
        QCOMPARE(klise["Print Klişe"].get<std::string>(), std::string(""));

        // Loading: items ticked exactly when priced; missing keys empty the field.
        const Json kayitli = {{"3mm varak", "250"},       {"Print Klişe", "0,00"}, {"7mm varak", "70"},
                              {"4mm frekans", "0,00 TL"}, {"5mm parça", " 12 "},   {"1.5mm parça", "0.0"}};
        // This record has no Seçili list, so the ticks are worked out from the prices. The panel
        // passed in brings a PVC tick of its own to show what loading leaves alone.
        const PanelDegerleri p = stok::detaylari_yukle("Klişe", kayitli, panel("Sticker=5|PVC=1", {"PVC"}));
        // "0,00", "0,00 TL" and "0.0" count as no price, while " 12 " with its spaces counts as
        // one. PVC has no key in the record and keeps the tick it came with.
        QCOMPARE(p.secili, (QSet<QString>{"3mm varak", "7mm varak", "5mm parça", "PVC"}));
        QCOMPARE(p.metin("3mm parça"), QString());
        // Loading puts the stored text back with its spaces; trimming is a matter for the price
        // check, not for the field.
        QCOMPARE(p.metin("5mm parça"), QString(" 12 "));
        // Three spellings of the stored mode must be understood as on.
        for (const char* evet : {"1", "True", "Evet"})
            QVERIFY(stok::detaylari_yukle("Film", Json{{"KurusModu", evet}}, {}).kurus);
        // The panel comes in with the mode on, so a stored "0" has to switch it off and not merely
        // leave it as it was.
        QVERIFY(!stok::detaylari_yukle("Film", Json{{"KurusModu", "0"}}, panel("", {}, true)).kurus);
    }

    // The ticks and choices of a card come back as they were saved, not as "every priced item".
    void secimler_saklanir()
    {
        // Three items are priced but one is ticked. Ticking by price after loading would give
        // 420,00 instead of the 100,00 expected below.
        const PanelDegerleri klise_once = panel("3mm varak=250|Print Klişe=100|7mm varak=70", {"Print Klişe"});
        const Json klise = stok::detaylari_topla("Klişe", klise_once);
        // The panel passed in has 3mm varak ticked. The stored list replaces that tick, so choices
        // left over from the card shown before do not leak into this one.
        const PanelDegerleri klise_sonra = stok::detaylari_yukle("Klişe", klise, panel("", {"3mm varak"}));
        QCOMPARE(klise_sonra.secili, QSet<QString>{"Print Klişe"});
        QCOMPARE(stok::kart_fiyati_metni("Klişe", klise_sonra, {}, true), QString("100,00 TL"));

        PanelDegerleri dijital_once = panel("Miktar=100|Kağıt Özelliği=0,50|Tek Yön=0,30|Ön/Arka=0,60", {"Ön/Arka"});
        // The choices are kept apart from the prices: "Kağıt Özelliği Seçimi" holds the kind
        // chosen, while the field "Kağıt Özelliği" holds its price. Both go into the same flat
        // details object, so their keys must differ.
        dijital_once.secim = {
            {"Kağıt Özelliği Seçimi", "Bristol"}, {"Parlak/Mat Seçimi", "Mat"}, {"Gramaj (gr)", "300"}};
        const Json dijital = stok::detaylari_topla("Dijital Baskı", dijital_once);
        QCOMPARE(dijital["Kağıt Özelliği Seçimi"].get<std::string>(), std::string("Bristol"));
        QCOMPARE(dijital["Gramaj (gr)"].get<std::string>(), std::string("300"));
        QCOMPARE(dijital["Seçili"], Json::array({"Ön/Arka"}));
        // Loading into an empty panel means that whatever the comparisons below find can have come
        // from the record alone.
        const PanelDegerleri dijital_sonra = stok::detaylari_yukle("Dijital Baskı", dijital, {});
        QCOMPARE(dijital_sonra.secim, dijital_once.secim);
        QCOMPARE(dijital_sonra.secili, QSet<QString>{"Ön/Arka"});
        // The ticked side and the paper are priced: 100 x (0,50 + 0,60) = 110,00. If Tek Yön had
        // come back ticked as well, it would be 140,00.
        QCOMPARE(stok::kart_fiyati_metni("Dijital Baskı", dijital_sonra, {}, true), QString("110,00 TL"));

        // Bıçak is priced but not ticked, so a loader that ignored the stored list would bring
        // back two ticks here instead of one.
        const PanelDegerleri matbaa_once = panel("Baskı Kalıp Adedi=4|Fiyat=250|Bıçak=300|Delik=40", {"Delik"});
        const PanelDegerleri matbaa_sonra =
            stok::detaylari_yukle("Matbaa Baskısı", stok::detaylari_topla("Matbaa Baskısı", matbaa_once), {});
        QCOMPARE(matbaa_sonra.secili, QSet<QString>{"Delik"});

        // Details stored before the list keep the old rule; a choice not stored keeps its state.
        PanelDegerleri mevcut;
        mevcut.secim = {{"Parlak/Mat Seçimi", "Mat"}};
        // A single price and no Seçili key: Tek Yön gets its tick from being priced, and the Mat
        // choice already on the panel is not cleared.
        const PanelDegerleri eski = stok::detaylari_yukle("Dijital Baskı", Json{{"Tek Yön", "0,30"}}, mevcut);
        QCOMPARE(eski.secili, QSet<QString>{"Tek Yön"});
        QCOMPARE(eski.secim, mevcut.secim);
    }

    // The picker opens a card with the choices stored by the cards window and prices them by the
    // card's rule: the line costs what the card does.
    void secici_kart_fiyati_data()
    {
        // The expected price serves twice: as the text of the cards window and, through the same
        // card, as the amount the picker's record must reach.
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("alanlar");
        QTest::addColumn<QStringList>("secili");
        QTest::addColumn<bool>("kurus");
        QTest::addColumn<QString>("secimler"); // "Kağıt Özelliği Seçimi=Kuşe|..."
        QTest::addColumn<QString>("fiyat");
        // Parlak/Mat and Gramaj count without a tick, as the paper does: 150 + 120 + 60 + 50 + 40
        // = 420,00 for a quantity of 1. Ön/Arka and Yarım Kesim are priced but unticked and stay
        // out.
        QTest::newRow("dijital kuşe 150, tek yön, selefon, mat, 350 gr")
            << "Dijital Baskı"
            << "Miktar=1|Kağıt Özelliği=150|Tek Yön=120|Ön/Arka=200|Selefon=60|Parlak/Mat=50|Gramaj=40|Yarım Kesim=15"
            << QStringList{"Tek Yön", "Selefon"} << false
            << "Kağıt Özelliği Seçimi=Kuşe|Parlak/Mat Seçimi=Mat|Gramaj (gr)=350"
            << "420,00 TL";
        // Here the other side is ticked: 100 x (0,50 + 0,10 + 0,60) = 120,00.
        QTest::newRow("dijital 100 adet") << "Dijital Baskı"
                                          << "Miktar=100|Kağıt Özelliği=0,50|Gramaj=0,10|Tek Yön=0,30|Ön/Arka=0,60"
                                          << QStringList{"Ön/Arka"} << false << ""
                                          << "120,00 TL";
        // "1.000" is a thousand, and with the mode on 135 counts as 0,135, so 1000 x 0,135 =
        // 135,00.
        QTest::newRow("grafik kuruş") << "Grafik Çalışma"
                                      << "Adet=1.000|Fiyat=135" << QStringList{} << true << ""
                                      << "135,00 TL";
        QTest::newRow("film") << "Film"
                              << "Renk Adedi=4|Fiyat=1,5" << QStringList{} << false << ""
                              << "6,00 TL";
        QTest::newRow("matbaa") << "Matbaa Baskısı"
                                << "Baskı Kalıp Adedi=4|Fiyat=250|Bıçak=300|Delik=40" << QStringList{"Bıçak"} << false
                                << ""
                                << "1.300,00 TL";
        QTest::newRow("klişe bir kalem") << "Klişe"
                                         << "3mm varak=250|Print Klişe=100" << QStringList{"Print Klişe"} << false << ""
                                         << "100,00 TL";
        // Four decimals must survive the way through the record; rounding to two on either side
        // would give 0,01.
        QTest::newRow("kağıt dört ondalık") << "Kağıt / Karton"
                                            << "PVC=0,0125" << QStringList{"PVC"} << false << ""
                                            << "0,0125 TL";
        QTest::newRow("düz 2 x 10") << "Kalem"
                                    << "Adet=2|Fiyat=10" << QStringList{} << false << ""
                                    << "20,00 TL";
    }
    // The row is followed through both windows: price the panel, store its details in a record,
    // load them into an empty panel, and build the picker's line from that. The panel is compared
    // field by field before the price, so a lost choice shows up as such and not just as a wrong
    // amount.
    void secici_kart_fiyati()
    {
        QFETCH(QString, ad);
        QFETCH(QString, alanlar);
        QFETCH(QStringList, secili);
        QFETCH(bool, kurus);
        QFETCH(QString, secimler);
        QFETCH(QString, fiyat);
        // The cards window: the card's price and its stored details.
        PanelDegerleri kart = panel(alanlar, secili, kurus);
        // The choices use the same "key=value|key=value" form as the fields. An empty text gives
        // no parts, so those rows run without choices.
        for (const QString& s : secimler.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            kart.secim.insert(s.section(QLatin1Char('='), 0, 0), s.section(QLatin1Char('='), 1));
        // No extras are passed, so the selected-row flag cannot raise the price of the plain card
        // row either.
        QCOMPARE(stok::kart_fiyati_metni(ad, kart, {}, true), fiyat);
        Json kayit = Json::object();
        kayit["stok_kodu"] = "X1";
        kayit["stok_adi"] = ad.toStdString();
        kayit["fiyat_detaylari"] = stok::detaylari_topla(ad, kart);

        // The picker: what it opens with is what was stored, and "Seç" prices it the same.
        const PanelDegerleri acilan = stok::detaylari_yukle(ad, stok::fiyat_detaylari(kayit), {});
        QCOMPARE(acilan.secili, kart.secili);
        QCOMPARE(acilan.secim, kart.secim);
        QCOMPARE(acilan.kurus, kart.kurus);
        stok::SeciciGirdisi g;
        g.kod = "X1";
        g.ad = ad;
        g.panel = acilan;
        // The input holds a pointer to the record, which therefore has to live until the line has
        // been built.
        g.kayit = &kayit;
        const Json satir = stok::secici_satir_kaydi(g);
        const Decimal kart_fiyati = stok::kart_fiyati(ad, kart, {}, true);
        // Both amounts are written with four decimals before they are compared, so a stored
        // "20.00" and a computed 20 do not differ merely by their trailing zeros.
        QCOMPARE(QString::fromStdString(Decimal::parse(satir["unit_price_dec"].get<std::string>())->to_string(4)),
                 QString::fromStdString(kart_fiyati.to_string(4)));
    }

    // The rows walk down the sources of the price: the panel's own result, then quantity and price
    // from the stored details, then the stored price as a number, then as text, then the table
    // cell, and at last zero. Rows with several sources give them different amounts where it
    // matters, so that the winner can be told from the result.
    void secici_kaydi_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("alanlar");
        QTest::addColumn<QStringList>("secili");
        QTest::addColumn<bool>("kurus");
        QTest::addColumn<QString>("kayit"); // stored record (JSON), "" for none
        QTest::addColumn<QString>("tablo"); // table price cell
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<int>("ondalik");
        QTest::addColumn<QString>("satis");
        QTest::addColumn<QString>("alt");
        QTest::addColumn<bool>("kurus_modu");
        const QString klise_kaydi = R"({"stok_kodu":"K1","fiyati":120.0,"satis_fiyati":"120,00 TL"})";
        // With nothing ticked the panel yields no price, so the stored 120 is taken instead of
        // zero.
        QTest::newRow("klişe işaretsiz: kayıtlı fiyat") << "Klişe"
                                                        << "3mm varak=250|Print Klişe=100" << QStringList{} << false
                                                        << klise_kaydi << "120,00 TL" << 120.0 << 2 << "120,00 TL"
                                                        << "" << false;
        // The ticked items give 250 + 100 = 350, which wins over the stored 120. The names of the
        // ticked items go into the line as one text joined by ", ".
        QTest::newRow("klişe iki kalem") << "Klişe"
                                         << "3mm varak=250|Print Klişe=100" << QStringList{"3mm varak", "Print Klişe"}
                                         << false << klise_kaydi << "120,00 TL" << 350.0 << 2 << "350,00 TL"
                                         << "3mm varak, Print Klişe" << false;
        // 1000 x 0,135 = 135, given with three decimals here, whereas the same card in the next
        // row, with the mode off, gets two.
        QTest::newRow("grafik kuruş") << "Grafik Çalışma"
                                      << "Adet=1000|Fiyat=135" << QStringList{} << true
                                      << R"({"stok_kodu":"G1","fiyati":135.0})"
                                      << "135,000 TL" << 135.0 << 3 << "135,000 TL"
                                      << "" << true;
        // The quantity "1.000" is a thousand and not one: 1000 x 135 = 135.000,00. Read as one it
        // would give 135,00, and neither the stored 99.5 nor the cell's 1,00 may take its place.
        QTest::newRow("grafik adet 1.000 bin adettir")
            << "Grafik Çalışma"
            << "Adet=1.000|Fiyat=135" << QStringList{} << false << R"({"stok_kodu":"G1","fiyati":99.5})"
            << "1,00 TL" << 135000.0 << 2 << "135.000,00 TL"
            << "" << false;
        // Without a quantity the panel gives nothing and the stored 7.5 is used. The ticked item
        // is still named in the line, as that text follows the ticks and not the price.
        QTest::newRow("dijital miktar boş: kayıtlı fiyat")
            << "Dijital Baskı"
            << "Miktar=|Tek Yön=0,25|Ön/Arka=0,60" << QStringList{"Tek Yön"} << false
            << R"({"stok_kodu":"D1","fiyati":7.5})"
            << "" << 7.5 << 2 << "7,50 TL"
            << "Tek Yön" << false;
        // 10 x (0,25 + 1,5 + 9) = 107,50. Gramaj is in the price without a tick, but it is not
        // named among the ticked items.
        QTest::newRow("dijital miktar 10 gramaj dahil")
            << "Dijital Baskı"
            << "Miktar=10|Tek Yön=0,25|Selefon=1,5|Gramaj=9" << QStringList{"Tek Yön", "Selefon"} << false << ""
            << "" << 107.5 << 2 << "107,50 TL"
            << "Tek Yön, Selefon" << false;
        // The panel is empty, so quantity and price come from the stored details: 3 x 2,5 = 7,50.
        // They win over the 99 found both in the record and in the table.
        QTest::newRow("düz kart kayıtlı adet ve fiyattan")
            << "Kalem"
            << "" << QStringList{} << false
            << R"({"stok_kodu":"D1","fiyati":99,"fiyat_detaylari":{"Adet":"3","Fiyat":"2,5"}})"
            << "99,00 TL" << 7.5 << 2 << "7,50 TL"
            << "" << false;
        // A stored number of 0 counts as no price, so the stored text is read next, with its
        // thousands point.
        QTest::newRow("kayıtlı fiyatı metinden")
            << "Klişe"
            << "" << QStringList{} << false << R"({"stok_kodu":"K1","fiyati":0,"satis_fiyati":"1.234,56 TL"})"
            << "" << 1234.56 << 2 << "1.234,56 TL"
            << "" << false;
        // The record has neither a usable number nor a price text, which leaves the table cell as
        // the source.
        QTest::newRow("tablo fiyatı") << "Kalem"
                                      << "" << QStringList{} << false << R"({"stok_kodu":"D1","fiyati":0})"
                                      << "12,50 TL" << 12.5 << 2 << "12,50 TL"
                                      << "" << false;
        // With no source above zero the line is still built, at price 0 and with three decimals.
        QTest::newRow("hepsi sıfır") << "Kalem"
                                     << "" << QStringList{} << false << ""
                                     << "0,00 TL" << 0.0 << 3 << "0,000 TL"
                                     << "" << false;
        // 2 x 1250,5 + 10 = 2.511,00. The point in "1.250,5" separates thousands although one
        // decimal follows the comma.
        QTest::newRow("matbaa") << "Matbaa Baskısı"
                                << "Baskı Kalıp Adedi=2|Fiyat=1.250,5|Kesim=10" << QStringList{"Kesim"} << false << ""
                                << "" << 2511.0 << 2 << "2.511,00 TL"
                                << "Kesim" << false;
        QTest::newRow("dört ondalık") << "Klişe"
                                      << "PVC=1|3mm varak=0,0125" << QStringList{"3mm varak"} << false << ""
                                      << "" << 0.0125 << 4 << "0,0125 TL"
                                      << "3mm varak" << false;
        // The text rounds a half to the even digit, so 0,01245 becomes 0,0124 and not 0,0125. The
        // numeric fields keep the unrounded 0.01245.
        QTest::newRow("beşinci ondalık yarıda çifte") << "Klişe"
                                                      << "3mm varak=0,01245" << QStringList{"3mm varak"} << false << ""
                                                      << "" << 0.01245 << 4 << "0,0124 TL"
                                                      << "3mm varak" << false;
    }
    void secici_kaydi()
    {
        QFETCH(QString, ad);
        QFETCH(QString, alanlar);
        QFETCH(QStringList, secili);
        QFETCH(bool, kurus);
        QFETCH(QString, kayit);
        QFETCH(QString, tablo);
        QFETCH(double, fiyat);
        QFETCH(int, ondalik);
        QFETCH(QString, satis);
        QFETCH(QString, alt);
        QFETCH(bool, kurus_modu);
        const Json k = kayit.isEmpty() ? Json() : Json::parse(kayit.toStdString());
        stok::SeciciGirdisi g;
        g.kod = "X1";
        g.ad = ad;
        g.tablo_fiyati = tablo;
        g.panel = panel(alanlar, secili, kurus);
        // An empty column stands for a card without a record and is passed as a null pointer, not
        // as a pointer to a null value. Otherwise the input points at k, which lives until the
        // slot returns.
        g.kayit = kayit.isEmpty() ? nullptr : &k;
        const Json r = stok::secici_satir_kaydi(g);
        QCOMPARE(r["fiyati"].get<double>(), fiyat);
        // The amount is stored under two names, and both must carry the same number.
        QCOMPARE(r["unit_price"].get<double>(), fiyat);
        QCOMPARE(r["decimals"].get<int>(), ondalik);
        QCOMPARE(QString::fromStdString(r["satis_fiyati"].get<std::string>()), satis);
        QCOMPARE(QString::fromStdString(r["alt_maddeler"].get<std::string>()), alt);
        QCOMPARE(r["kurus_modu"].get<bool>(), kurus_modu);
        // The rows pass no extras; the key must still be there, as an empty list.
        QCOMPARE(r["ek_maddeler"], Json::array());
    }

    // A plain card with no fields and no record, so its price comes from the ticked extras alone:
    // 5 + 0 = 5,00.
    void secici_kaydi_ek_maddeler()
    {
        stok::SeciciGirdisi g;
        g.kod = "D1";
        g.ad = "Kutu işi";
        // An empty unit must come out as "Adet" in the record.
        g.birim = "";
        // The leading zero is there to catch a barcode that has been turned into a number on the
        // way.
        g.barkod = "0123456789012";
        // Three cases for the list: a price with spaces is stored trimmed, an unticked extra is
        // left out, and a ticked one without a price is kept with "0".
        g.ekler = {{"Kutu", " 5 ", true}, {"Bant", "7", false}, {"Lak", "", true}};
        const Json r = stok::secici_satir_kaydi(g);
        const std::string beklenen =
            R"({"stok_kodu":"D1","stok_adi":"Kutu işi","birim":"Adet","miktar":"1","decimals":2,"kurus_modu":false,)"
            R"("unit_price_dec":"5.00","satis_fiyati":"5,00 TL","fiyati":5.0,"unit_price":5.0,"barkod":"0123456789012",)"
            R"("alt_maddeler":"Kutu, Lak","ek_maddeler":[{"ad":"Kutu","fiyat":"5","secili":true},)"
            R"({"ad":"Lak","fiyat":"0","secili":true}]})";
        // The records are compared as compact text, which fixes the order of the keys and the
        // number forms, such as 5.0 instead of 5, as well as the values.
        QCOMPARE(QString::fromStdString(json_file::dump(r, -1)), QString::fromStdString(beklenen));
    }

    void fiyatli_mi()
    {
        // The answer depends on the spelling and not on the value: these texts mean no price,
        // while "00" and "0.00" in the second list count as priced although they are zero as
        // numbers. The text is passed as the message so that a failure names the spelling.
        for (const char* t : {"", "0", "0.0", "0,00", "0,00 TL", "  0  "})
            QVERIFY2(!stok::fiyatli_mi(t), t);
        for (const char* t : {"0,01", "00", "0.00", "1"})
            QVERIFY2(stok::fiyatli_mi(t), t);
    }
};

// The price rules need no windows, so the guiless main is enough. The moc file has to be included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstFiyatHesabi)
#include "tst_fiyat_hesabi.moc"
