// The stock store: readers' defaults, price normalisation on save, save-all keeping other cards.
#include "stock/stok_deposu.h"
#include "test_support.h"
#include <QtTest>

using stok::Satir;

namespace {
// Builds a stored record whose price stands in unit_price_dec alone: the price text is empty and
// both numbers are 0. A price text found after a save must then have come from the table row.
// Details and extras are taken by value and moved into the record.
Json kart(const char* kod, const char* ad, const char* fiyat, int ondalik, Json detay = Json::object(),
          Json ekler = Json::array())
{
    Json r = Json::object();
    r["stok_kodu"] = kod;
    r["stok_adi"] = ad;
    r["birim"] = "Adet";
    r["decimals"] = ondalik;
    r["unit_price_dec"] = fiyat;
    r["satis_fiyati"] = "";
    r["fiyati"] = 0.0;
    r["unit_price"] = 0.0;
    r["barkod"] = "";
    r["fiyat_detaylari"] = std::move(detay);
    r["ek_maddeler"] = std::move(ekler);
    return r;
}
} // namespace

// The slots follow a save from its parts to the whole: table rows are merged with the stored
// records and the edited card, the result is written to disk, and the readers take it back. The
// first slots work on values in memory; the later ones use a data folder of their own, so they do
// not depend on each other's files.
class TstStokDeposu : public QObject
{
    Q_OBJECT
  private slots:
    // Each row gives a price as it stands in the table cell and the four forms the record must
    // hold: decimal text with a point, display text with a comma, number, and count of decimals.
    void fiyat_normallestirme_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("dec");
        QTest::addColumn<QString>("satis");
        QTest::addColumn<double>("fiyati");
        QTest::addColumn<int>("ondalik");
        // A Film card shows at least three decimals, so 1,5 is filled up to 1.500; the plain cards
        // below are filled up to two.
        QTest::newRow("film 1,5 TL") << "Film"
                                     << "1,5 TL"
                                     << "1.500"
                                     << "1,500 TL" << 1.5 << 3;
        // The comma marks decimals even with three digits after it. Reading it as a thousands
        // separator would turn 12,5 into 12500.
        QTest::newRow("film kendi biçimi 12,500 TL") << "Film"
                                                     << "12,500 TL"
                                                     << "12.500"
                                                     << "12,500 TL" << 12.5 << 3;
        // Prices keep up to four decimals, whatever the card's count.
        QTest::newRow("düz 0,135 TL") << "Kalem"
                                      << "0,135 TL"
                                      << "0.135"
                                      << "0,135 TL" << 0.135 << 3;
        QTest::newRow("düz 0,0125 TL") << "Kalem"
                                       << "0,0125 TL"
                                       << "0.0125"
                                       << "0,0125 TL" << 0.0125 << 4;
        // The fifth decimal is rounded away, from 0,01255 to 0.0126, and the number follows the
        // rounded text instead of keeping the typed value.
        QTest::newRow("düz beşinci ondalık") << "Kalem"
                                             << "0,01255"
                                             << "0.0126"
                                             << "0,0126 TL" << 0.0126 << 4;
        // A point with one digit after it is read as a decimal point; compare "1.000" below, where
        // three digits follow and it separates thousands.
        QTest::newRow("düz 1234.5") << "Kalem"
                                    << "1234.5"
                                    << "1234.50"
                                    << "1.234,50 TL" << 1234.5 << 2;
        // A plain card normally has two decimals, but the third one typed is kept and raises the
        // count to 3.
        QTest::newRow("düz 1,505 TL binlik değil") << "Kalem"
                                                   << "1,505 TL"
                                                   << "1.505"
                                                   << "1,505 TL" << 1.505 << 3;
        // Read as 1000, not as 1: the point is followed by exactly three digits and there is no
        // comma.
        QTest::newRow("düz yazılmış 1.000") << "Kalem"
                                            << "1.000"
                                            << "1000.00"
                                            << "1.000,00 TL" << 1000.0 << 2;
        // The sign and the fourth decimal both survive, so a small negative amount does not turn
        // into zero.
        QTest::newRow("grafik eksi yarım") << "Grafik Çalışma"
                                           << "-0,0005 TL"
                                           << "-0.0005"
                                           << "-0,0005 TL" << -0.0005 << 4;
        // Text that is not a number is stored as zero, and the card itself is kept.
        QTest::newRow("okunamaz") << "Kalem"
                                  << "abc"
                                  << "0.00"
                                  << "0,00 TL" << 0.0 << 2;
    }
    void fiyat_normallestirme()
    {
        QFETCH(QString, ad);
        QFETCH(QString, metin);
        QFETCH(QString, dec);
        QFETCH(QString, satis);
        QFETCH(double, fiyati);
        QFETCH(int, ondalik);
        // One table row, no stored records and no edited card, so the result depends on the name
        // and the price text alone.
        const Json r = stok::kayitlari_olustur({{"S1", ad, "Adet", metin, ""}}, Json::array(), {});
        QCOMPARE(r.size(), size_t(1));
        QCOMPARE(r[0]["decimals"].get<int>(), ondalik);
        QCOMPARE(QString::fromStdString(r[0]["unit_price_dec"].get<std::string>()), dec);
        QCOMPARE(QString::fromStdString(r[0]["satis_fiyati"].get<std::string>()), satis);
        QCOMPARE(r[0]["fiyati"].get<double>(), fiyati);
        QCOMPARE(r[0]["unit_price"].get<double>(), fiyati);
        // What the store wrote reads back unchanged on the next save.
        const Json tekrar =
            stok::kayitlari_olustur({{"S1", ad, "Adet", QString::fromStdString(r[0]["satis_fiyati"]), ""}}, r, {});
        // Comparing whole records shows that a second save changes nothing. Without this the price
        // of an untouched card could drift a little with each save, for instance if "1,500 TL"
        // were read back as 1500.
        QCOMPARE(tekrar, r);
    }

    // The panel choice and the quantity on hand of a card the save does not touch stay with it; the
    // edited card takes the window's, and a panel its name selects anyway is not stored.
    void panel_ve_miktar_tasinir()
    {
        // Card A has a panel choice that its name would not select and a numeric quantity. Card B
        // has its quantity as text, which the edited values below are to replace.
        const Json eski = Json::parse(R"([
            {"stok_kodu": "A", "stok_adi": "Kartvizit", "fiyat_paneli": "Dijital Baskı", "stok_miktari": 5},
            {"stok_kodu": "B", "stok_adi": "Film", "stok_miktari": "2,5"}])");
        stok::Duzenlenen d;
        // The position counts from zero in the table passed to the save, so this marks B as the
        // edited card and leaves A untouched.
        d.satir = 1;
        d.fiyat_paneli = "Film";
        // An empty quantity means the card holds none: the stored "2,5" is dropped together with
        // its key, rather than kept as an old value or written as zero.
        d.stok_miktari = "";
        const Json r = stok::kayitlari_olustur(
            {{"A", "Kartvizit", "Adet", "1,00 TL", ""}, {"B", "Film", "Adet", "1,500 TL", ""}}, eski, d);
        QCOMPARE(r[0]["fiyat_paneli"], "Dijital Baskı");
        // The quantity of the untouched card stays the number 5 and is not rewritten as text.
        QCOMPARE(r[0]["stok_miktari"], 5);
        QCOMPARE(r[0]["decimals"], 2);
        // The name Film already selects this panel, so storing the choice would add nothing.
        QVERIFY(!r[1].contains("fiyat_paneli"));
        QVERIFY(!r[1].contains("stok_miktari"));
        // A stored panel choice comes before the card's name. The next check has a choice that is
        // no known panel, and there the name is used again.
        QCOMPARE(stok::panel_adi(r[0]), QString("Dijital Baskı"));
        QCOMPARE(stok::panel_adi(Json{{"stok_adi", "Kalem"}, {"fiyat_paneli", "yok böyle"}}), QString("Kalem"));

        // A sale that takes more than a card holds.
        QCOMPARE(stok::eksiye_duser(r, "A", 5).has_value(), false);
        // The code is trimmed before the lookup, and 6.5 exceeds the 5 in stock. The two amounts
        // come back as display texts, with a comma and without needless decimals.
        const auto e = stok::eksiye_duser(r, " A ", 6.5);
        QVERIFY(e);
        QCOMPARE(e->stokta, QString("5"));
        QCOMPARE(e->alinan, QString("6,5"));
        QVERIFY(!stok::eksiye_duser(r, "B", 100)); // holds no quantity
        QVERIFY(!stok::eksiye_duser(r, "Z", 100)); // no such card
    }

    // The files are compared as text elsewhere by their keys' order, so the save has to rebuild
    // each record in one fixed order, whatever order or extra keys the stored one had.
    void yazarin_anahtar_sirasi()
    {
        Json eski = Json::array({kart("S1", "Kalem", "2.00", 2)});
        // A key the store does not know, which must be gone from the saved record.
        eski[0]["el_ile"] = "kaybolur";
        eski[0]["birim"] = "Kutu";
        stok::Duzenlenen d;
        // The table's second row has no stored record, so the edited values describe a new card.
        d.satir = 1;
        d.detaylar = {{"Adet", "2"}, {"Fiyat", "10"}};
        d.ekler = Json::array({{{"ad", "Kutu"}, {"fiyat", "5"}, {"secili", true}}});
        const Json r = stok::kayitlari_olustur(
            {{"S1", "Kalem", "Kutu", "2,00 TL", ""}, {"S2", "Defter", "kg", "20,00 TL", "123"}}, eski, d);
        // S1 is not the edited card, so its empty details and extras stay its own and do not pick
        // up those of S2.
        QCOMPARE(QString::fromStdString(json_file::dump(r[0], -1)),
                 QString(R"({"stok_kodu":"S1","stok_adi":"Kalem","birim":"Adet","decimals":2,"unit_price_dec":"2.00",)"
                         R"("satis_fiyati":"2,00 TL","fiyati":2.0,"unit_price":2.0,"barkod":"","fiyat_detaylari":{},)"
                         R"("ek_maddeler":[]})"));
        // The price comes from the row's text, 20,00; the details and the extra of 5 are stored
        // beside it and do not change it.
        QCOMPARE(QString::fromStdString(json_file::dump(r[1], -1)),
                 QString(R"({"stok_kodu":"S2","stok_adi":"Defter","birim":"kg","decimals":2,"unit_price_dec":"20.00",)"
                         R"("satis_fiyati":"20,00 TL","fiyati":20.0,"unit_price":20.0,"barkod":"123",)"
                         R"("fiyat_detaylari":{"Adet":"2","Fiyat":"10"},)"
                         R"("ek_maddeler":[{"ad":"Kutu","fiyat":"5","secili":true}]})"));
    }

    void digerleri_korunur()
    {
        // Untouched cards keep details and extras; an existing card keeps its stored decimals;
        // duplicate codes keep their own details; rows with empty codes are dropped.
        const Json detay_a = {{"3mm varak", "250"}};
        const Json ekler_b = Json::array({{{"ad", "Kutu"}, {"fiyat", "5"}, {"secili", true}}});
        // Code A stands twice with different details, so a lookup by code alone would give both
        // rows the first record.
        const Json eski =
            Json::array({kart("A", "Klişe", "250.00", 2, detay_a), kart("B", "Kalem", "15.00", 3, {}, ekler_b),
                         kart("A", "Klişe", "9.00", 2, {{"Print Klişe", "9"}})});
        stok::Duzenlenen d;
        d.satir = 2; // the new card
        d.detaylar = {{"Adet", "1"}, {"Fiyat", "7"}};
        // The blank code is one space, which counts as empty after trimming. The edited row, at
        // position 2, stands before it, while the last row moves up from position 4 to 3 in the
        // result.
        const Json r = stok::kayitlari_olustur({{"A", "Klişe", "Adet", "250,00 TL", ""},
                                                {"B", "Kalem", "Adet", "15,000 TL", ""},
                                                {"C", "Film", "Adet", "7", ""},
                                                {" ", "Boş", "Adet", "1", ""},
                                                {"A", "Klişe", "Adet", "9,00 TL", ""}},
                                               eski, d);
        QCOMPARE(r.size(), size_t(4));
        // The first row with code A gets the first record with that code; the check on r[3] shows
        // the second row getting the second one.
        QCOMPARE(r[0]["fiyat_detaylari"], detay_a);
        QCOMPARE(r[1]["ek_maddeler"], ekler_b);
        // Three decimals would not be the count for a new plain card at 15; they come from the
        // stored record.
        QCOMPARE(r[1]["decimals"].get<int>(), 3);
        QCOMPARE(r[1]["satis_fiyati"].get<std::string>(), std::string("15,000 TL"));
        QCOMPARE(r[2]["decimals"].get<int>(), 3);
        QCOMPARE(r[2]["fiyat_detaylari"], d.detaylar);
        // A new card for which the window gives no extras gets an empty list, not a missing key.
        QCOMPARE(r[2]["ek_maddeler"], Json::array());
        QCOMPARE(r[3]["fiyat_detaylari"], (Json{{"Print Klişe", "9"}}));
        // The edited card keeps its stored extras when the window gives none.
        d.satir = 1;
        // The edited position now points at B, which has a stored record, while the details given
        // by the window stay the same.
        const Json r2 =
            stok::kayitlari_olustur({{"A", "Klişe", "Adet", "1", ""}, {"B", "Kalem", "Adet", "1", ""}}, eski, d);
        QCOMPARE(r2[1]["ek_maddeler"], ekler_b);
        QCOMPARE(r2[1]["fiyat_detaylari"], d.detaylar);

        // Deleting the first of two rows with the same code: the second keeps its own record.
        stok::Duzenlenen sil;
        // The deleted card is named by its position in the table, and its row is still passed in.
        // That lets the save pair rows with records before it drops one; if the row were already
        // gone, the remaining A would count as the first and take the wrong details.
        sil.silinen = 0;
        const Json r3 = stok::kayitlari_olustur({{"A", "Klişe", "Adet", "250,00 TL", ""},
                                                 {"B", "Kalem", "Adet", "15,000 TL", ""},
                                                 {"A", "Klişe", "Adet", "9,00 TL", ""}},
                                                eski, sil);
        QCOMPARE(r3.size(), size_t(2));
        QCOMPARE(r3[0]["ek_maddeler"], ekler_b);
        // These are the details of the second A; the first one's 3mm varak must not appear here.
        QCOMPARE(r3[1]["fiyat_detaylari"], (Json{{"Print Klişe", "9"}}));
        QCOMPARE(r3[1]["satis_fiyati"].get<std::string>(), std::string("9,00 TL"));
    }

    void okuyucu_varsayilanlari()
    {
        test_support::GeciciVeri v;
        // The entries cover the ways a record can be odd: a number as code, a boolean, an object,
        // null, no code at all, and an entry that is not an object.
        v.yaz("stok.json", R"([
            {"stok_kodu": 1001, "stok_adi": "Kalem", "fiyati": 12.5},
            {"stok_kodu": "F1", "stok_adi": "Film", "unit_price_dec": "0.135", "decimals": 0},
            {"stok_kodu": true, "stok_adi": "atlanır"},
            {"stok_kodu": "X", "stok_adi": {"a": 1}},
            {"stok_kodu": null, "stok_adi": "atlanır"},
            {"stok_adi": 12.5, "birim": "Kutu", "satis_fiyati": "3,00 TL", "ek_maddeler": [{"ad": " Lak "}, {"ad": ""}, 5]},
            "metin"
        ])");
        const Json l = stok::hepsini_yukle(v.yol("stok.json"));
        // Three remain. A boolean or null code, a name that is an object, and the bare text are
        // skipped, but a card with no code at all is kept.
        QCOMPARE(l.size(), size_t(3));
        QCOMPARE(stok::metin(l[0], "stok_kodu"), QString("1001"));
        // The number is turned into text while loading, so later code can compare codes as
        // strings.
        QVERIFY(l[0]["stok_kodu"].is_string());
        QCOMPARE(stok::ondalik(l[0]), 2);
        // With no price text and no decimal text, the cell is built from the number 12.5 and the
        // default of two decimals.
        QCOMPARE(stok::fiyat_hucresi(l[0]), QString("12,50 TL"));
        QCOMPARE(stok::birim(l[0]), QString("Adet"));
        // The stored count of 0 would hide the price, so it is not used as it stands: 0.135 needs
        // three.
        QCOMPARE(stok::ondalik(l[1]), 3);
        QCOMPARE(stok::fiyat_hucresi(l[1]), QString("0,135 TL"));
        QCOMPARE(stok::metin(l[2], "stok_adi"), QString("12.5"));
        QCOMPARE(stok::metin(l[2], "stok_kodu"), QString());
        QCOMPARE(stok::fiyat_hucresi(l[2]), QString("3,00 TL"));
        // Of three entries one is left: the empty name and the bare 5 are skipped, and " Lak " is
        // trimmed. The missing price reads as "0" and the missing tick as not ticked.
        const auto ekler = stok::ek_maddeler(l[2]);
        QCOMPARE(ekler.size(), size_t(1));
        QCOMPARE(ekler[0].ad, QString("Lak"));
        QCOMPARE(ekler[0].fiyat, QString("0"));
        QVERIFY(!ekler[0].secili);
        // Lookup: by trimmed code first, then by name.
        QCOMPARE(stok::kart_indeksi(l, " F1 ", "Kalem"), 1);
        QCOMPARE(stok::kart_indeksi(l, "YOK", "Kalem"), 0);
        // An empty code does not match the third card, whose code is empty too; the result is -1
        // and not 2.
        QCOMPARE(stok::kart_indeksi(l, "", "Yok"), -1);
    }

    void bozuk_dosyalar()
    {
        test_support::GeciciVeri v;
        // None of these contents may throw or end the program; a file that cannot be read as a
        // list gives an empty one.
        for (const auto& [ad, icerik] : test_support::bozuk_icerikler()) {
            v.yaz("stok.json", icerik);
            // The mixed list keeps its two objects (read with empty code and name).
            QCOMPARE(stok::hepsini_yukle(v.yol("stok.json")).size(), size_t(ad == "karisik" ? 2 : 0));
        }
        // Valid JSON of the wrong shape: a single card in place of a list gives no cards.
        v.yaz("stok.json", "{\"stok_kodu\": \"A\"}");
        QCOMPARE(stok::hepsini_yukle(v.yol("stok.json")).size(), size_t(0));
        // A missing file is created as an empty list; an existing one is not touched.
        const QString yeni = v.yol("yeni.json");
        stok::dosyayi_hazirla(yeni);
        QCOMPARE(QString::fromUtf8(v.oku("yeni.json")).trimmed(), QString("[]"));
        // The file exists but does not hold a list. Preparing it must leave its bytes alone,
        // because replacing it with "[]" would destroy what the user has.
        stok::dosyayi_hazirla(v.yol("stok.json"));
        QCOMPARE(v.oku("stok.json"), QByteArray("{\"stok_kodu\": \"A\"}"));
    }

    void kaydet_kilitli_ve_atomik()
    {
        test_support::GeciciVeri v;
        const QString yol = v.yol("stok_verileri.json");
        v.yaz_json("stok_verileri.json", Json::array({kart("A", "Kalem", "1.00", 2)}));
        // Kept as raw bytes, so that the check after the failed save also notices a rewrite with
        // the same content in another layout.
        const QByteArray once = v.oku("stok_verileri.json");
        // A rename that fails leaves the old file and reports the failure.
        json_file::test_kancasi_kur([](json_file::Islem i) { return i != json_file::Islem::Yeniden_adlandir; });
        // The hook answers false for the rename step alone, so the new content is written but
        // cannot take the place of the old file.
        const IslemSonucu s = stok::hepsini_kaydet(yol, {{"B", "Defter", "Adet", "5", ""}}, {});
        // The hook is global and has to be removed before the checks, because a failing QVERIFY
        // leaves the slot at once and the saves after it would then fail as well.
        json_file::test_kancasi_kur(nullptr);
        QVERIFY(!s.ok());
        QVERIFY(!s.metin.isEmpty());
        QCOMPARE(v.oku("stok_verileri.json"), once);
        // Then a normal save: 4-space indentation, non-ASCII as is.
        std::shared_ptr<const Json> yazilan;
        // The last argument receives the content that was written, so the caller can go on with it
        // without reading the file again.
        QVERIFY(stok::hepsini_kaydet(yol, {{"Ç1", "Kağıt / Karton", "Adet", "5", ""}}, {}, &yazilan).ok());
        const QByteArray b = v.oku("stok_verileri.json");
        QVERIFY(b.contains("\n    {\n        \"stok_kodu\": \"Ç1\""));
        QCOMPARE(v.oku_json("stok_verileri.json"), *yazilan);
        // The kept copy is the written content; a change by another writer is seen.
        QCOMPARE(*stok::oku(yol), *yazilan);
        // Lets the clock move on between the save and the outside write, so that the two do not
        // fall in the same instant.
        QTest::qWait(5);
        v.yaz("stok_verileri.json", "[]");
        QCOMPARE(stok::oku(yol)->size(), size_t(0));
        // The save must leave no lock file behind once it is done.
        QVERIFY(!QFile::exists(yol + ".lock"));
    }

    void acildigi_surumden_degismis_kart_yazilmaz()
    {
        test_support::GeciciVeri v;
        const QString yol = v.yol("stok_verileri.json");
        v.yaz_json("stok_verileri.json", Json::array({kart("A", "Kalem", "1.00", 2), kart("B", "Defter", "2.00", 2)}));
        stok::Duzenlenen d;
        d.satir = 1;
        d.acilan_kod = "B";
        // The version is taken from the record as it was read when the card was opened. The save
        // compares it with the record then on disk to notice a change made in between.
        d.acilan = depo::surum((*stok::oku(yol))[1]);
        const std::vector<stok::Satir> tablo = {{"A", "Kalem", "Adet", "1,00 TL", ""},
                                                {"B", "Defter", "Adet", "3,00 TL", ""}};
        // Changed by another writer, then deleted: refused, nothing written.
        Json l = v.oku_json("stok_verileri.json");
        // A change in a field the user did not touch is enough for the save to be refused, since
        // the edited card would otherwise overwrite it.
        l[1]["barkod"] = "99";
        v.yaz_json("stok_verileri.json", l);
        QByteArray once = v.oku("stok_verileri.json");
        IslemSonucu s = stok::hepsini_kaydet(yol, tablo, d);
        QVERIFY(!s.ok());
        QCOMPARE(s.metin, depo::CAKISMA_METNI());
        // The refusal covers the whole save, so card A is not written either.
        QCOMPARE(v.oku("stok_verileri.json"), once);
        v.yaz_json("stok_verileri.json", Json::array({kart("A", "Kalem", "1.00", 2)}));
        // The file has just been rewritten, so the bytes for the second comparison have to be
        // taken anew.
        once = v.oku("stok_verileri.json");
        // A card deleted meanwhile is treated like a changed one; saving must not bring it back.
        QCOMPARE(stok::hepsini_kaydet(yol, tablo, d).metin, depo::CAKISMA_METNI());
        QCOMPARE(v.oku("stok_verileri.json"), once);
        // At the version opened, it saves.
        v.yaz_json("stok_verileri.json", Json::array({kart("A", "Kalem", "1.00", 2), kart("B", "Defter", "2.00", 2)}));
        // The file was written anew with the same content and the save goes through, so the
        // version depends on the record's content and not on when the file was written.
        QVERIFY(stok::hepsini_kaydet(yol, tablo, d).ok());
        QCOMPARE(v.oku_json("stok_verileri.json")[1]["satis_fiyati"], "3,00 TL");
    }

    void kaydet_satiri_yerlestirir()
    {
        // The first and the third row have the same code once trimmed, and the blank row between
        // them must not be taken for a match.
        std::vector<stok::Satir> t{
            {" 1 ", "A", "Adet", "1,00 TL", ""}, {"", "", "", "", ""}, {"1", "Eski", "", "", ""}};
        // The first row with the trimmed code takes the new values; later rows with the code stay.
        QCOMPARE(stok::satir_yerlestir(t, {"1", "Yeni", "Kg", "2,00 TL", "B"}), 0);
        QCOMPARE(t[0].ad, QStringLiteral("Yeni"));
        QCOMPARE(t[2].ad, QStringLiteral("Eski"));
        // An unknown code is added at the end and its position returned: three rows before, so
        // position 3. The blank row is not reused for it.
        QCOMPARE(stok::satir_yerlestir(t, {"7", "Yedi", "", "", ""}), 3);
        QCOMPARE(int(t.size()), 4);
        // The code searched for is trimmed as well, so a space typed in front does not hide the
        // row just added.
        QCOMPARE(stok::satir_bul(t, " 7"), 3);
        QCOMPARE(stok::satir_bul(t, "9"), -1);
    }

    void fiyat_detaylari_nesne_degilse_bos()
    {
        QCOMPARE(stok::fiyat_detaylari(Json{{"fiyat_detaylari", {{"Adet", "3"}}}}), (Json{{"Adet", "3"}}));
        // A text in place of the object, or no key at all, gives an empty object, so callers can
        // look up keys in the result without checking its type first.
        QCOMPARE(stok::fiyat_detaylari(Json{{"fiyat_detaylari", "3"}}), Json::object());
        QCOMPARE(stok::fiyat_detaylari(Json::object()), Json::object());
    }
};

// It supplies a main of its own, so these checks build as a separate program that runs without a
// display.
QTEST_GUILESS_MAIN(TstStokDeposu)
#include "tst_stok_deposu.moc"
