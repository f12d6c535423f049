// The stock cards window, offscreen: new cards of every kind, edit in place, delete, extras,
// the form's messages and the reload on show.
#include "app/ui/pencereler.h"
#include "common/log.h"
#include "stock/stok_anahtarlari.h"
#include "stock/ui/fiyat_panelleri.h"
#include "stock/ui/stok_kartlari_penceresi.h"
#include "test_support.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

using stok::Tur;

namespace {

// Runs the event loop three times. Picking a row loads the card's extras and price only on the
// next turn, so a test calls this before it reads or types into the form.
void olaylari_isle()
{
    // A handler run in one pass may queue more work for the next. Three passes give such
    // follow-ups their turn without waiting on a condition.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// "Adet=2|Fiyat=10" into the panel of `ad`; `secili` ticks option boxes.
void paneli_doldur(StokKartlariPenceresi& w, const QString& ad, const QString& alanlar, const QStringList& secili = {},
                   bool kurus = false)
{
    // The kind comes from `ad`, not from the window's name choice. A caller can therefore fill the
    // "Dijital Baskı" panel for a card whose own name is something else, as fiyat_paneli_secilir()
    // does.
    const Tur t = stok::tur(ad);
    for (const QString& parca : alanlar.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // Splits at the first '=', so "Renk Adedi=4" gives the field "Renk Adedi" and the text
        // "4". Decimal commas pass through untouched, since only '|' and '=' separate.
        const int i = parca.indexOf(QLatin1Char('='));
        QLineEdit* e = w.paneller()->alan(t, parca.left(i));
        // A failed check leaves this helper only. The test is marked as failed, but the calling
        // function goes on with its next line.
        QVERIFY2(e, qPrintable(parca));
        e->setText(parca.mid(i + 1));
    }
    // Boxes are only ticked here, never cleared. One that is missing from `secili` keeps the state
    // it had before the call.
    for (const QString& s : secili)
        w.paneller()->kutu(t, s)->setChecked(true);
    // Kinds without this box give null and are skipped. Where it exists it is set both ways, so
    // the default false also clears an earlier tick.
    if (QCheckBox* k = w.paneller()->kurus_kutusu(t))
        k->setChecked(kurus);
}

// Chooses a name; one outside the list is added first, as the entry dialog's result would be.
void ad_sec(StokKartlariPenceresi& w, const QString& ad)
{
    // findText() matches the whole name with its letter case, so a name that differs only in case
    // would be added as a second entry.
    if (w.ad()->findText(ad) < 0)
        w.ad()->addItem(ad);
    // Qt sends the index change signal only when the index really changes. Choosing the name that
    // is already current therefore triggers nothing in the window.
    w.ad()->setCurrentIndex(w.ad()->findText(ad));
}

// Gives the first record with the code, or a null Json when there is none. Every entry up to the
// match must be an object that has "stok_kodu", because the list is read as const and a missing
// key is not created.
Json kayit(const Json& liste, const char* kod)
{
    for (const Json& r : liste)
        if (r["stok_kodu"] == kod)
            return r;
    return Json();
}

} // namespace

// Each test makes its own GeciciVeri, opens a window on a path inside it and drives the real
// widgets through the window's accessors. It then compares three views of the same card: the form,
// the table and the JSON read back from disk. Message boxes end in m_kayit, which records them and
// supplies the answers to questions. In the table, column 0 is the code, 1 the name, 3 the price
// and 4 the barcode.
class TstUiStokKartlari : public QObject
{
    Q_OBJECT
    ui_hooks::Kaydedici m_kayit;

    // Turns each recorded request into "title | text", in the order they came, questions included.
    // The kind of request and its default button are not part of the string; a test that needs
    // them reads the request itself.
    QStringList mesajlar() const
    {
        QStringList l;
        for (const auto& i : m_kayit.istekler)
            l << i.baslik + " | " + i.metin;
        return l;
    }

  private slots:
    // QtTest calls this before each test function and again before each data row, so no row sees
    // the messages of the one before it.
    void init()
    {
        m_kayit.kur();
        m_kayit.temizle();
        // An answer that an earlier test queued but did not use would otherwise reply to the first
        // question of the next one.
        m_kayit.soru_cevaplari.clear();
    }

    // QtTest pairs this with yeni_kart_her_tur() by its name and runs that test once per row. The
    // form's price and the stored price are separate columns because they can differ in decimals:
    // a film card reads "6,00 TL" in the form and "6,000 TL" in the file.
    void yeni_kart_her_tur_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("alanlar");
        QTest::addColumn<QStringList>("secili");
        QTest::addColumn<bool>("kurus");
        QTest::addColumn<QString>("alan_fiyati"); // "Satış Fiyatı" after the save
        QTest::addColumn<QString>("kayitli");     // satis_fiyati in the file
        QTest::addColumn<int>("ondalik");
        // Count times price: 2 x 10 = 20.
        QTest::newRow("düz") << "Kalem"
                             << "Adet=2|Fiyat=10" << QStringList{} << false << "20,00 TL"
                             << "20,00 TL" << 2;
        // With the box ticked the product is divided by a thousand: 1000 x 135 = 135000 becomes
        // 135,00. Without it the same kind multiplies plainly, as 3 x 10 = 30 in
        // yerinde_duzenleme_ve_ekleme().
        QTest::newRow("grafik kuruş") << "Grafik Çalışma"
                                      << "Adet=1000|Fiyat=135" << QStringList{} << true << "135,00 TL"
                                      << "135,000 TL" << 3;
        // 4 x 1,5 = 6. The stored text carries three decimals for this kind.
        QTest::newRow("film") << "Film"
                              << "Renk Adedi=4|Fiyat=1,5" << QStringList{} << false << "6,00 TL"
                              << "6,000 TL" << 3;
        // The quantity multiplies the sum of the unit prices: 100 x (0,50 + 0,10 + 0,30) = 90.
        // "Tek Yön" has an option box and has to be ticked to count.
        QTest::newRow("dijital") << "Dijital Baskı"
                                 << "Miktar=100|Kağıt Özelliği=0,50|Gramaj=0,10|Tek Yön=0,30" << QStringList{"Tek Yön"}
                                 << false << "90,00 TL"
                                 << "90,00 TL" << 2;
        // The ticked items are added up, with no count involved: 250 + 100 = 350.
        QTest::newRow("klişe") << "Klişe"
                               << "3mm varak=250|Print Klişe=100" << QStringList{"3mm varak", "Print Klişe"} << false
                               << "350,00 TL"
                               << "350,00 TL" << 2;
        // The plates are multiplied and the ticked option is added once: 4 x 250 + 300 = 1300. The
        // result also covers the thousands point in "1.300,00 TL".
        QTest::newRow("matbaa") << "Matbaa Baskısı"
                                << "Baskı Kalıp Adedi=4|Fiyat=250|Bıçak=300" << QStringList{"Bıçak"} << false
                                << "1.300,00 TL"
                                << "1.300,00 TL" << 2;
        // Prices keep their third and fourth decimals.
        QTest::newRow("kağıt") << "Kağıt / Karton"
                               << "PVC=0,135" << QStringList{"PVC"} << false << "0,135 TL"
                               << "0,135 TL" << 3;
        // Four decimals have to survive in the form, in the file and in the "decimals" value.
        // Rounded to three, 0,0125 would no longer be the price that was typed.
        QTest::newRow("kağıt dört ondalık") << "Kağıt / Karton"
                                            << "PVC=0,0125" << QStringList{"PVC"} << false << "0,0125 TL"
                                            << "0,0125 TL" << 4;
    }
    // Saves a card in one window, then opens a second window on the same path. What the second one
    // shows can only have come from the file, so a value that is displayed but not stored fails
    // here.
    void yeni_kart_her_tur()
    {
        QFETCH(QString, ad);
        QFETCH(QString, alanlar);
        QFETCH(QStringList, secili);
        QFETCH(bool, kurus);
        QFETCH(QString, alan_fiyati);
        QFETCH(QString, kayitli);
        QFETCH(int, ondalik);
        test_support::GeciciVeri v;
        const QString yol = v.yol("stok_verileri.json");
        {
            // The inner scope destroys the first window before the file is read and reopened.
            StokKartlariPenceresi w(yol);
            w.show();
            w.kod()->setText("S1");
            ad_sec(w, ad);
            paneli_doldur(w, ad, alanlar, secili, kurus);
            w.kaydet();
            QCOMPARE(mesajlar(), QStringList{"Bilgi | Stok kaydedildi."});
            // The saved card becomes the selected row at once, before any events run.
            QCOMPARE(w.secili_satir(), 0);
            // The form loads the saved card again on a later turn; the price is compared after
            // that, not as the typing left it.
            olaylari_isle();
            QCOMPARE(w.satis_fiyati()->text(), alan_fiyati);
        }
        const Json r = kayit(v.oku_json("stok_verileri.json"), "S1");
        QCOMPARE(QString::fromStdString(r["satis_fiyati"].get<std::string>()), kayitli);
        QCOMPARE(r["decimals"].get<int>(), ondalik);
        QCOMPARE(QString::fromStdString(r["stok_adi"].get<std::string>()), ad);

        // A new window loads the card with the same price and saving it unchanged keeps it.
        StokKartlariPenceresi w(yol);
        w.show();
        // The table shows the stored text with its own number of decimals, while the form's field
        // below is compared with `alan_fiyati`.
        QCOMPARE(w.tablo()->item(0, 3)->text(), kayitli);
        w.tablo()->selectRow(0);
        olaylari_isle();
        QCOMPARE(w.ad()->currentText(), ad);
        // The visible panel has to follow the loaded name, or the price would be worked out from
        // the fields of another kind.
        QCOMPARE(w.paneller()->gorunen(), stok::tur(ad));
        QCOMPARE(w.satis_fiyati()->text(), alan_fiyati);
        for (const QString& s : secili)
            QVERIFY(w.paneller()->kutu(stok::tur(ad), s)->isChecked());
        // Both windows report to the same recorder, so the first window's message has to go before
        // the next comparison.
        m_kayit.temizle();
        w.kaydet();
        QCOMPARE(mesajlar(), QStringList{"Bilgi | Stok kaydedildi."});
        // Compares the whole record. Loading and saving an untouched card must neither add, drop
        // nor reformat a key.
        QCOMPARE(kayit(v.oku_json("stok_verileri.json"), "S1"), r);
    }

    // Covers the two outcomes of a save with a row selected: an unchanged code updates that row
    // where it stands, a changed code makes a new card.
    void yerinde_duzenleme_ve_ekleme()
    {
        test_support::GeciciVeri v;
        StokKartlariPenceresi w(v.yol("stok_verileri.json"));
        w.show();
        for (const char* kod : {"A", "B"}) {
            // Empties the form and drops the selection, so that B is typed as a new card and not
            // over the A that was just saved.
            w.vazgec();
            w.kod()->setText(kod);
            ad_sec(w, "Grafik Çalışma");
            paneli_doldur(w, "Grafik Çalışma", "Adet=1|Fiyat=10");
            w.kaydet();
            olaylari_isle();
        }
        QCOMPARE(w.tablo()->rowCount(), 2);
        w.tablo()->selectRow(0);
        // The selected card must finish loading before it is edited; a load arriving later could
        // replace the typed text.
        olaylari_isle();
        // 3 x 10 = 30. The price field must follow the edit at once, without a save and without
        // running events.
        w.paneller()->alan(Tur::Grafik, "Adet")->setText("3");
        QCOMPARE(w.satis_fiyati()->text(), QString("30,00 TL")); // live refresh
        w.kaydet();
        QCOMPARE(w.tablo()->rowCount(), 2);
        QCOMPARE(w.tablo()->item(0, 0)->text(), QString("A"));
        QCOMPARE(w.tablo()->item(0, 3)->text(), QString("30,000 TL"));
        const Json l = v.oku_json("stok_verileri.json");
        // The details are stored as the typed text, "3" and not the number 3. The second card's
        // "1" shows that the edit reached one record only.
        QCOMPARE(l[0]["fiyat_detaylari"]["Adet"], "3");
        QCOMPARE(l[1]["fiyat_detaylari"]["Adet"], "1");
        // A new code is appended at the end and selected.
        w.kod()->setText("C");
        // Row A is still selected here. The new code does not rename A: the count goes from two to
        // three and A keeps its place.
        w.kaydet();
        QCOMPARE(w.tablo()->rowCount(), 3);
        QCOMPARE(w.tablo()->item(2, 0)->text(), QString("C"));
        QCOMPARE(w.secili_satir(), 2);
    }

    // Deletes one of two cards and checks that the other is written back exactly as it was, extras
    // and number formats included.
    void silme_digerlerini_korur()
    {
        test_support::GeciciVeri v;
        const QString yol = v.yol("stok_verileri.json");
        {
            StokKartlariPenceresi w(yol);
            w.kod()->setText("K1");
            ad_sec(w, "Klişe");
            paneli_doldur(w, "Klişe", "3mm varak=250", {"3mm varak"});
            w.kaydet();
            olaylari_isle();
            // D1 is typed but not saved, so the file holds K1 alone when the window goes and l[0]
            // below is K1's record.
            w.vazgec();
            w.kod()->setText("D1");
            ad_sec(w, "Kutu");
        }
        // The second card: a plain card with extras, written as the store writes it.
        Json l = v.oku_json("stok_verileri.json");
        // Starting from a record the window wrote gives D1 the full set of keys. The lines below
        // then change those that describe the card and its price.
        Json d1 = l[0];
        d1["stok_kodu"] = "D1";
        d1["stok_adi"] = "Kutu";
        d1["fiyat_detaylari"] = {{"Adet", "1"}, {"Fiyat", "10"}};
        d1["ek_maddeler"] = Json::array({{{"ad", "Lak"}, {"fiyat", "2,5"}, {"secili", true}}});
        // 1 x 10 plus the ticked extra of 2,5 is 12,50. The text, the decimal string and both
        // numbers must agree, so that the record is one a save could have produced.
        d1["satis_fiyati"] = "12,50 TL";
        d1["unit_price_dec"] = "12.50";
        d1["fiyati"] = 12.5;
        d1["unit_price"] = 12.5;
        l.push_back(d1);
        v.yaz_json("stok_verileri.json", l);
        // The dumped text is kept for comparison because equal Json values can still be written
        // differently, such as 12 and 12.0.
        const QByteArray ikinci = QByteArray::fromStdString(json_file::dump(d1, 4));

        StokKartlariPenceresi w(yol);
        w.show();
        w.tablo()->selectRow(0);
        olaylari_isle();
        // The first sil() gets "no" and must leave both rows. That answer is then used up, and the
        // second sil() goes through with none queued.
        m_kayit.soru_cevaplari = {false};
        w.sil();
        QCOMPARE(w.tablo()->rowCount(), 2);
        m_kayit.temizle();
        w.sil();
        QCOMPARE(mesajlar(), (QStringList{"Silme Onayı | Seçili satırı silmek istediğinize emin misiniz?",
                                          "Bilgi | Satır başarıyla silindi."}));
        QCOMPARE(w.tablo()->rowCount(), 1);
        const Json sonra = v.oku_json("stok_verileri.json");
        QCOMPARE(sonra.size(), size_t(1));
        QCOMPARE(QByteArray::fromStdString(json_file::dump(sonra[0], 4)), ikinci);
    }

    // Another window saves: the table follows at once; the card in the form follows while the user
    // has not touched it, and otherwise keeps what was typed under the bar, its save refused.
    void baska_yerde_degisen_kart()
    {
        test_support::GeciciVeri v;
        const QString yol = v.yol("stok_verileri.json");
        v.yaz("stok_verileri.json", R"([{"stok_kodu": "A1", "stok_adi": "Kutu", "satis_fiyati": "5,00 TL"},
            {"stok_kodu": "B1", "stok_adi": "Kalem", "satis_fiyati": "7,00 TL"}])");
        // Stands in for the other window: it opens the store by path, changes the barcode and
        // saves with the version it has just read. Its own save is therefore up to date, and the
        // conflict arises only in the window under test.
        auto baska_pencere = [&](const char* kod, const char* barkod) {
            const std::shared_ptr<depo::Depo> d = stok::depo_ac(yol);
            Json k = d->stok_karti(QString::fromLatin1(kod))->kayit;
            k["barkod"] = barkod;
            QVERIFY(d->stok_karti_kaydet({}, k, d->stok_karti(QString::fromLatin1(kod))->surum).ok());
        };
        StokKartlariPenceresi w(yol);
        w.show();
        w.tablo()->selectRow(0);
        olaylari_isle();
        QCOMPARE(w.kod()->text(), QStringLiteral("A1"));

        // Another card: only the table changes.
        baska_pencere("B1", "222");
        // The news of the change arrives through the event loop, so the check is repeated until it
        // holds or the time limit runs out.
        QTRY_COMPARE(w.tablo()->item(1, 4)->text(), QStringLiteral("222"));
        // Following the file must neither move the selection nor raise the bar for a card that is
        // not in the form.
        QCOMPARE(w.secili_satir(), 0);
        QCOMPARE(w.degisiklik_cubugu_metni(), QString());
        // The form's card, untouched: the form follows.
        baska_pencere("A1", "111");
        QTRY_COMPARE(w.barkod()->text(), QStringLiteral("111"));
        QCOMPARE(w.degisiklik_cubugu_metni(), QString());
        olaylari_isle(); // the card's extras and price load on the next turn

        // Typed into, then changed elsewhere: the bar, and what was typed stays.
        w.satis_fiyati()->setText(QStringLiteral("9,00 TL"));
        // Typing is what makes the form count as touched. From here on a change from elsewhere may
        // no longer replace its content.
        w.barkod()->setText(QStringLiteral("elle"));
        baska_pencere("A1", "333");
        QTRY_COMPARE(w.degisiklik_cubugu_metni(), QStringLiteral("Bu kayıt başka bir yerde değiştirildi — [Yenile]"));
        QCOMPARE(w.barkod()->text(), QStringLiteral("elle"));
        // Keeps the file's bytes after the other window's save, to show that the refused save
        // wrote nothing at all.
        const QByteArray once = v.oku("stok_verileri.json");
        m_kayit.temizle();
        w.kaydet();
        QCOMPARE(mesajlar(), QStringList{QStringLiteral("Uyarı | ") + depo::CAKISMA_METNI()});
        QCOMPARE(v.oku("stok_verileri.json"), once);
        // "Yenile": the stored card, the bar gone; saving then works.
        w.yenile();
        // Lets the reload finish before "444" is typed, so that the new text is not replaced by
        // the stored card.
        olaylari_isle();
        QCOMPARE(w.barkod()->text(), QStringLiteral("333"));
        QCOMPARE(w.degisiklik_cubugu_metni(), QString());
        w.barkod()->setText(QStringLiteral("444"));
        w.kaydet();
        QCOMPARE(QString::fromStdString(kayit(v.oku_json("stok_verileri.json"), "A1")["barkod"]),
                 QStringLiteral("444"));

        // Deleted elsewhere while typed into: the bar says so, the typed card stays in the form.
        olaylari_isle();
        w.barkod()->setText(QStringLiteral("yine elle"));
        // Removes the first record, which is A1, the card held in the form. B1 remains, hence the
        // single row below.
        QVERIFY(stok::depo_ac(yol)
                    ->stok_kartlarini_degistir({},
                                               [](Json& l) {
                                                   l.erase(l.begin());
                                                   return true;
                                               })
                    .ok());
        QTRY_COMPARE(w.degisiklik_cubugu_metni(), QStringLiteral("Bu kayıt başka bir yerde silindi."));
        QCOMPARE(w.tablo()->rowCount(), 1);
        // The typed text is now the only copy of the user's work, so the deletion must not clear
        // the form.
        QCOMPARE(w.barkod()->text(), QStringLiteral("yine elle"));
    }

    // Checks the merge between the window's own list and a file that has grown since it was
    // loaded, first on a save and then on a delete.
    void disaridan_eklenen_kart_korunur()
    {
        // Cards another process writes into the file while the window is open survive the
        // window's save and delete, and show up in its table.
        test_support::GeciciVeri v;
        const QString yol = v.yol("stok_verileri.json");
        v.yaz("stok_verileri.json", R"([{"stok_kodu": "A1", "stok_adi": "Kutu", "satis_fiyati": "5,00 TL"},
                                        {"stok_kodu": "A2", "stok_adi": "Kutu", "satis_fiyati": "6,00 TL"}])");
        StokKartlariPenceresi w(yol);
        w.show();
        QCOMPARE(w.tablo()->rowCount(), 2);

        // Written straight into the file, without the store and without running events, so the
        // window still holds two cards when it saves.
        Json l = v.oku_json("stok_verileri.json");
        l.push_back({{"stok_kodu", "ELLE"}, {"stok_adi", "Zarf"}, {"satis_fiyati", "7,00 TL"}, {"barkod", "99"}});
        v.yaz_json("stok_verileri.json", l);
        w.kod()->setText("YENI");
        ad_sec(w, "Kalem");
        w.satis_fiyati()->setText("3,00 TL");
        w.kaydet();
        QCOMPARE(mesajlar().last(), QString("Bilgi | Stok kaydedildi."));
        // Reads the file again on each call, so the same lambda shows the order after the save and
        // after the delete.
        auto kodlar = [&] {
            QStringList k;
            for (const Json& r : v.oku_json("stok_verileri.json"))
                k << QString::fromStdString(r["stok_kodu"].get<std::string>());
            return k;
        };
        // The window's new card goes after the cards it knew, and the card found in the file
        // follows it. That is why YENI stands before ELLE although ELLE was written first.
        QCOMPARE(kodlar(), (QStringList{"A1", "A2", "YENI", "ELLE"}));
        QCOMPARE(w.tablo()->rowCount(), 4);
        QCOMPARE(w.tablo()->item(3, 0)->text(), QString("ELLE"));
        QCOMPARE(w.tablo()->item(3, 4)->text(), QString("99"));

        // A card the window knew and deleted stays deleted; one added meanwhile stays.
        l = v.oku_json("stok_verileri.json");
        // This record has neither price nor barcode. It must still be kept and shown.
        l.push_back({{"stok_kodu", "ELLE2"}, {"stok_adi", "Zarf"}});
        v.yaz_json("stok_verileri.json", l);
        w.tablo()->selectRow(0);
        // A1 has to be fully selected and loaded before sil() runs.
        olaylari_isle();
        m_kayit.soru_cevaplari = {true};
        w.sil();
        QCOMPARE(kodlar(), (QStringList{"A2", "YENI", "ELLE", "ELLE2"}));
        // There are four rows before and after, one gone and one added, so the count alone proves
        // little. The last row's code shows that ELLE2 was taken in.
        QCOMPARE(w.tablo()->rowCount(), 4);
        QCOMPARE(w.tablo()->item(3, 0)->text(), QString("ELLE2"));
    }

    // Follows the version the window remembers for its open card: renewed by its own saves, out of
    // date after a change from outside, and renewed again when the card is reopened.
    void baska_pencerede_degisen_kart_ustune_yazilmaz()
    {
        test_support::GeciciVeri v;
        const QString yol = v.yol("stok_verileri.json");
        v.yaz("stok_verileri.json", R"([{"stok_kodu": "A1", "stok_adi": "Kutu", "satis_fiyati": "5,00 TL"},
                                        {"stok_kodu": "A2", "stok_adi": "Kutu", "satis_fiyati": "6,00 TL"}])");
        StokKartlariPenceresi w(yol);
        w.show();
        w.tablo()->selectRow(1);
        // Loading the card settles which stored state the coming saves are measured against.
        olaylari_isle();
        // Saved twice from the same opening: the window's own save is no conflict.
        w.satis_fiyati()->setText("6,50 TL");
        w.kaydet();
        QCOMPARE(mesajlar().last(), QString("Bilgi | Stok kaydedildi."));
        w.satis_fiyati()->setText("6,75 TL");
        // The row is not selected again in between. The first save has to renew the remembered
        // version, or this one would be refused as a conflict with the window's own change.
        w.kaydet();
        QCOMPARE(mesajlar().last(), QString("Bilgi | Stok kaydedildi."));
        // Another window changes the card meanwhile.
        Json l = v.oku_json("stok_verileri.json");
        // Changes A2, the card that is open. No events run before the save below, so the conflict
        // has to be found by the save itself and not through a change notice.
        l[1]["satis_fiyati"] = "9,00 TL";
        v.yaz_json("stok_verileri.json", l);
        // The bytes after the other window's save. The refused save must leave them as they are,
        // and the accepted one at the end must change them.
        const QByteArray baska = test_support::dosya_oku(yol);
        w.satis_fiyati()->setText("7,00 TL");
        w.kaydet();
        QCOMPARE(mesajlar().last(), QString("Uyarı | Bu kayıt siz açtıktan sonra başka bir pencerede değiştirildi. "
                                            "Kaydınız yapılmadı; kaydı yeniden açıp değişikliğinizi tekrar yapın."));
        QCOMPARE(test_support::dosya_oku(yol), baska);
        // Opened again, it saves.
        w.tablo()->selectRow(0);
        olaylari_isle();
        // Going to row 0 and back is what opens the card again. Selecting a row that is already
        // selected changes nothing and would not reload it.
        w.tablo()->selectRow(1);
        olaylari_isle();
        w.satis_fiyati()->setText("7,00 TL");
        w.kaydet();
        QCOMPARE(mesajlar().last(), QString("Bilgi | Stok kaydedildi."));
        QVERIFY(test_support::dosya_oku(yol) != baska);
    }

    // The shortened text is for display only. If it ever fed the form or the file, a save would
    // cut the stored values.
    void cok_uzun_degerler_kisa_gosterilir_tam_yazilir()
    {
        // A hand-written card with a huge name and barcode: the table and the name choice show it
        // short, the form and the save keep the whole values.
        test_support::GeciciVeri v;
        // The name comes to 50005 characters and the barcode to 50000, far beyond what a cell or a
        // drop-down can show.
        const std::string ad = "Uzun " + std::string(50000, 'x');
        const std::string barkod(50000, '1');
        Json l = Json::array({{{"stok_kodu", "U1"}, {"stok_adi", ad}, {"barkod", barkod}, {"satis_fiyati", "5,00 TL"}},
                              {{"stok_kodu", "K1"}, {"stok_adi", "Kutu"}, {"satis_fiyati", "6,00 TL"}}});
        v.yaz_json("stok_verileri.json", l);
        StokKartlariPenceresi w(v.yol("stok_verileri.json"));
        w.show();
        // Both cells are held to 201 characters at most, whatever the length of the stored value.
        QVERIFY(w.tablo()->item(0, 1)->text().size() <= 201 && w.tablo()->item(0, 4)->text().size() <= 201);
        // A combo box sized to its longest entry would stretch the window with it, so the width
        // needs a limit of its own.
        QVERIFY(w.ad()->width() < 2000);
        w.tablo()->selectRow(1);
        olaylari_isle();
        // Saves K1, the other card. U1 has to come through that save with its full values,
        // although the table holds only the short ones.
        w.kaydet();
        QCOMPARE(mesajlar().last(), QString("Bilgi | Stok kaydedildi."));
        l = v.oku_json("stok_verileri.json");
        QCOMPARE(l[0]["stok_adi"].get<std::string>(), ad);
        QCOMPARE(l[0]["barkod"].get<std::string>(), barkod);
        w.tablo()->selectRow(0);
        olaylari_isle();
        w.duzenle();
        // A QLineEdit accepts 32767 characters by default, so 50000 fit only when the field's
        // limit is raised. Otherwise the barcode would be cut while loading and then saved that
        // way.
        QCOMPARE(w.barkod()->text().size(), int(barkod.size()));
    }

    // Follows the extras of a card through adding, ticking, repricing, storing and removing, and
    // then checks that they do not pass to other cards. All cards here have a base price of 10, so
    // whatever is above that in a price comes from a ticked extra.
    void ek_maddeler()
    {
        test_support::GeciciVeri v;
        const QString yol = v.yol("stok_verileri.json");
        StokKartlariPenceresi w(yol);
        QStringList cevaplar;
        // Replaces the text prompt. Each call is recorded like a message and takes the next entry
        // of `cevaplar`; an empty list counts as cancelling. The list is captured by reference, so
        // each step below only has to fill it again.
        w.set_metin_sor([&](QWidget*, const QString& baslik, const QString& etiket) -> std::optional<QString> {
            m_kayit.istekler.push_back({ui_hooks::Tur::Soru, baslik, etiket, {}});
            if (cevaplar.isEmpty())
                return std::nullopt;
            return cevaplar.takeFirst();
        });
        w.show();
        // Without a selected card.
        w.ek_ekle();
        // Both calls must stop at the message. A prompt opened first would appear as an extra "Ek
        // Madde" entry in the comparison.
        w.ek_kaydet();
        QCOMPARE(mesajlar(), (QStringList{"Bilgi | Önce bir stok seçmelisin.", "Bilgi | Önce bir stok seçmelisin."}));
        // The extras belong to a selected card, so their group stays hidden until there is one.
        // Saving P1 selects it and brings the group up.
        QVERIFY(!w.ek_grubu()->isVisibleTo(&w));

        w.kod()->setText("P1");
        ad_sec(w, "Kutu");
        paneli_doldur(w, "Kutu", "Adet=1|Fiyat=10");
        w.kaydet();
        olaylari_isle();
        QVERIFY(w.ek_grubu()->isVisibleTo(&w));
        QVERIFY(!w.ek_grubu()->isChecked());

        m_kayit.temizle();
        // The blanks around both answers must go: the extra is looked up below as "Kutu", and its
        // price has to read as 5.
        cevaplar = QStringList{" Kutu ", " 5 "};
        w.ek_ekle();
        // An empty price is accepted and becomes "0", unlike an empty name, which adds nothing.
        cevaplar = QStringList{"Bant", ""};
        w.ek_ekle();
        cevaplar = QStringList{"  "};
        w.ek_ekle(); // blank name: nothing
        // Two prompts for each of the two added extras and one for the blank name, which ends the
        // entry before a price is asked: five in all.
        QCOMPARE(mesajlar(), (QStringList{"Ek Madde | Ad:", "Ek Madde | Fiyat (örn 2,5):", "Ek Madde | Ad:",
                                          "Ek Madde | Fiyat (örn 2,5):", "Ek Madde | Ad:"}));
        QCOMPARE(w.ek_tablosu()->rowCount(), 2);
        QCOMPARE(w.ek_fiyati("Bant")->text(), QString("0"));
        w.ek_kutusu("Kutu")->setChecked(true);
        // 10 from the panel plus the ticked 5. "Bant" is not ticked and adds nothing.
        QCOMPARE(w.satis_fiyati()->text(), QString("15,00 TL"));
        // The same name again only replaces the price in the grid.
        cevaplar = QStringList{"Kutu", "6"};
        // The price follows the new value at once, 10 + 6 = 16, and the tick stays. Names are
        // unique, so adding one again updates it.
        w.ek_ekle();
        QCOMPARE(w.ek_fiyati("Kutu")->text(), QString("6"));
        QCOMPARE(w.satis_fiyati()->text(), QString("16,00 TL"));
        QVERIFY(w.ek_kutusu("Kutu")->isChecked());
        // ... and in the table, which keeps one row per name.
        QCOMPARE(w.ek_tablosu()->rowCount(), 2);
        QCOMPARE(w.ek_tablosu()->item(0, 1)->text(), QString("6"));

        m_kayit.temizle();
        // Stores the list of extras alone. The card's price on disk stays at 10,00 until kaydet()
        // writes it, although the form already shows 16,00.
        w.ek_kaydet();
        QCOMPARE(mesajlar(), QStringList{"Tamam | Ek maddeler kaydedildi."});
        Json r = kayit(v.oku_json("stok_verileri.json"), "P1");
        QCOMPARE(r["ek_maddeler"], Json::parse(R"([{"ad":"Kutu","fiyat":"6","secili":true},)"
                                               R"({"ad":"Bant","fiyat":"0","secili":false}])"));
        QCOMPARE(r["satis_fiyati"], "10,00 TL"); // stored as the table row shows it

        // "Kaydet" stores the price with the ticked extra.
        w.kaydet();
        r = kayit(v.oku_json("stok_verileri.json"), "P1");
        QCOMPARE(r["satis_fiyati"], "16,00 TL");

        // Remove "Kutu": the grid keeps "Bant" with its state.
        w.ek_tablosu()->setCurrentCell(0, 0);
        // Removes the extra in the current row, here row 0. Its box goes too, so a lookup by name
        // gives null, and the price falls back to 10.
        w.ek_sil();
        QVERIFY(!w.ek_kutusu("Kutu"));
        QVERIFY(w.ek_kutusu("Bant"));
        QCOMPARE(w.satis_fiyati()->text(), QString("10,00 TL"));
        w.ek_kaydet();
        r = kayit(v.oku_json("stok_verileri.json"), "P1");
        QCOMPARE(r["ek_maddeler"], Json::parse(R"([{"ad":"Bant","fiyat":"0","secili":false}])"));

        // A new card typed with no row selected does not take these extras.
        w.vazgec();
        w.kod()->setText("P2");
        ad_sec(w, "Kutu");
        w.kaydet();
        // The key is written as an empty list, not left out.
        QCOMPARE(kayit(v.oku_json("stok_verileri.json"), "P2")["ek_maddeler"], Json::array());

        // Nor does a new card from "Stok Ekle" while P1 with a ticked extra is selected: the
        // extras shown belong to P1, in its price and its record only.
        w.tablo()->selectRow(0);
        olaylari_isle();
        // These changes to "Bant" are made in the form and not stored. The last check of this test
        // relies on that: P1's record must still say "0" and not ticked.
        w.ek_kutusu("Bant")->setChecked(true);
        w.ek_fiyati("Bant")->setText("3");
        QCOMPARE(w.satis_fiyati()->text(), QString("13,00 TL"));
        // Takes the place of the entry dialog and hands over a finished card, 1 at 10,00.
        w.set_giris_kaynagi([](QWidget*) -> std::optional<Json> {
            return Json{{"stok_kodu", "P3"},
                        {"stok_adi", "Kutu"},
                        {"birim", "Adet"},
                        {"barkod", ""},
                        {"fiyati", 10.0},
                        {"satis_fiyati", "10,00 TL"},
                        {"fiyat_detaylari", {{"Adet", "1"}}}};
        });
        // Fills the form with P3 while P1's row is selected. The save must go by the card in the
        // form: 10,00 and no extras, not the 13,00 just shown for P1.
        w.stok_ekle();
        w.kaydet();
        olaylari_isle();
        r = kayit(v.oku_json("stok_verileri.json"), "P3");
        QCOMPARE(r["ek_maddeler"], Json::array());
        QCOMPARE(r["satis_fiyati"], "10,00 TL");
        r = kayit(v.oku_json("stok_verileri.json"), "P1");
        QCOMPARE(r["ek_maddeler"], Json::parse(R"([{"ad":"Bant","fiyat":"0","secili":false}])"));
    }

    // Checks the refusals first, then what vazgec() resets and what it leaves alone.
    void uyarilar_ve_vazgec()
    {
        test_support::GeciciVeri v;
        const QString yol = v.yol("stok_verileri.json");
        StokKartlariPenceresi w(yol);
        w.show();
        // Only the code is filled in. The choice still reads "Stok Seç", which does not count as a
        // name, so the save is refused.
        w.kod()->setText("S01");
        w.kaydet();
        w.sil();
        w.duzenle();
        QCOMPARE(mesajlar(), (QStringList{"Uyarı | Stok kodu ve stok adı zorunludur.",
                                          "Uyarı | Lütfen silmek için bir satır seçin.",
                                          "Uyarı | Düzenlemek için bir satır seçin."}));
        // None of the three refused actions may leave a card in the file.
        QCOMPARE(QString::fromUtf8(v.oku("stok_verileri.json")).trimmed(), QString("[]"));

        // "Klişe" with nothing ticked: a typed price is replaced by the computed 0,00 TL.
        ad_sec(w, "Klişe");
        // The amount is filled in but its box is not ticked, so the panel's sum is 0 and not 250.
        paneli_doldur(w, "Klişe", "3mm varak=250");
        w.satis_fiyati()->setText("99,99");
        m_kayit.temizle();
        w.kaydet();
        QCOMPARE(kayit(v.oku_json("stok_verileri.json"), "S01")["satis_fiyati"], "0,00 TL");

        w.barkod_olustur();
        QCOMPARE(w.barkod()->text().size(), 13);
        w.vazgec();
        QCOMPARE(w.kod()->text(), QString());
        QCOMPARE(w.ad()->currentText(), QString("Stok Seç"));
        QCOMPARE(w.birim()->currentText(), QString("Adet"));
        QCOMPARE(w.satis_fiyati()->text(), QString());
        QCOMPARE(w.barkod()->text(), QString());
        // -1 stands for no selected row. The next save then starts a new card.
        QCOMPARE(w.secili_satir(), -1);
        QVERIFY(!w.ek_grubu()->isVisibleTo(&w));
        QCOMPARE(w.paneller()->gorunen(), Tur::Duz);
        // The panel inputs keep their text.
        QCOMPARE(w.paneller()->alan(Tur::Klise, "3mm varak")->text(), QString("250"));
    }

    // Showing the window again reads the file anew and drops the selection, but leaves the form
    // and its panel alone.
    void gosterimde_yeniden_yukleme()
    {
        test_support::GeciciVeri v;
        const QString yol = v.yol("stok_verileri.json");
        StokKartlariPenceresi w(yol);
        w.show();
        w.kod()->setText("S1");
        ad_sec(w, "Film");
        paneli_doldur(w, "Film", "Renk Adedi=1|Fiyat=2");
        w.kaydet();
        olaylari_isle();
        // Another process adds a card while the window is hidden.
        Json l = v.oku_json("stok_verileri.json");
        // Copies S1 to get all keys, then empties the price text. The table has to build "7,50 TL"
        // from unit_price_dec "7.5" and two decimals.
        Json yeni = l[0];
        yeni["stok_kodu"] = "S2";
        yeni["stok_adi"] = "Özel İş";
        yeni["satis_fiyati"] = "";
        yeni["unit_price_dec"] = "7.5";
        yeni["decimals"] = 2;
        l.push_back(yeni);
        v.yaz_json("stok_verileri.json", l);
        // Hiding and showing is what triggers the reload; the file was changed while the window
        // was still visible.
        w.hide();
        w.show();
        QCOMPARE(w.tablo()->rowCount(), 2);
        QCOMPARE(w.tablo()->item(1, 3)->text(), QString("7,50 TL"));
        QCOMPARE(w.secili_satir(), -1);
        QCOMPARE(w.ad()->currentText(), QString("Stok Seç"));
        // The new name must have been added to the choice. Greater than 0 means found, and not as
        // the first entry.
        QVERIFY(w.ad()->findText("Özel İş") > 0);
        QCOMPARE(w.paneller()->gorunen(), Tur::Film); // the visible panel stays
        QCOMPARE(w.kod()->text(), QString("S1"));     // the form keeps its content
        // Editing the panel still shown prices it by its own kind.
        w.paneller()->alan(Tur::Film, "Fiyat")->setText("3");
        // 1 x 3 = 3 by the film panel. Priced by the name choice, which is back at "Stok Seç", the
        // edit would have gone to the wrong kind.
        QCOMPARE(w.satis_fiyati()->text(), QString("3,00 TL"));
        m_kayit.temizle();
        w.kaydet();
        // The code S1 is still in the form, but the name choice was reset, so the save has to stop
        // at the missing name.
        QCOMPARE(mesajlar(), QStringList{"Uyarı | Stok kodu ve stok adı zorunludur."});
        // "Vazgeç" shows the plain panel although the choice already reads "Stok Seç".
        w.vazgec();
        // The choice does not change here, so no signal can switch the panel. vazgec() has to do
        // that itself.
        QCOMPARE(w.paneller()->gorunen(), Tur::Duz);
    }

    // A wide panel (Kağıt / Karton, Dijital Baskı) must not push the form's fields away from their
    // labels.
    void genis_panelde_alanlar_yerinde()
    {
        test_support::GeciciVeri v;
        StokKartlariPenceresi w(v.yol("stok_verileri.json"));
        w.show();
        // The layout must be settled before the positions are measured, or the first values would
        // not be the resting ones.
        olaylari_isle();
        // Measured relative to the window, so a shift of any container in between shows as well.
        const int kod_x = w.kod()->mapTo(&w, QPoint()).x();
        const int satis_x = w.satis_fiyati()->mapTo(&w, QPoint()).x();
        for (const QString& ad : {QStringLiteral("Kağıt / Karton"), QStringLiteral("Dijital Baskı")}) {
            ad_sec(w, ad);
            olaylari_isle();
            // Confirms that the panel really is wide. With a narrow one the two position checks
            // would hold without proving anything.
            QVERIFY(w.paneller()->width() > 2 * kod_x);
            QCOMPARE(w.kod()->mapTo(&w, QPoint()).x(), kod_x);
            QCOMPARE(w.satis_fiyati()->mapTo(&w, QPoint()).x(), satis_x);
        }
    }

    // Runs the entry dialog's result through the form, first cancelled and then accepted, and
    // shows that the card reaches the table only with kaydet().
    void stok_ekle()
    {
        test_support::GeciciVeri v;
        StokKartlariPenceresi w(v.yol("stok_verileri.json"));
        Json sonuc = {{"stok_kodu", "G9"},
                      {"stok_adi", "Grafik Çalışma"},
                      {"birim", "metre"},
                      {"barkod", "12"},
                      {"fiyati", 12.5},
                      {"satis_fiyati", "12,50 TL"},
                      {"fiyat_detaylari", {{"Adet", "3"}, {"Fiyat", "12,50 TL"}}}};
        // Captured by reference: setting it to false later makes the same source return the card.
        bool iptal = true;
        w.set_giris_kaynagi([&](QWidget*) -> std::optional<Json> {
            if (iptal)
                return std::nullopt;
            return sonuc;
        });
        w.show();
        w.stok_ekle();
        QCOMPARE(w.kod()->text(), QString());
        iptal = false;
        w.stok_ekle();
        QCOMPARE(w.kod()->text(), QString("G9"));
        QCOMPARE(w.ad()->currentText(), QString("Grafik Çalışma"));
        QCOMPARE(w.birim()->currentText(), QString("metre"));
        QCOMPARE(w.barkod()->text(), QString("12"));
        QCOMPARE(w.paneller()->alan(Tur::Grafik, "Adet")->text(), QString("3"));
        // The detail text "12,50 TL" is reduced to a plain number for the panel field: no
        // currency, no trailing zero.
        QCOMPARE(w.paneller()->alan(Tur::Grafik, "Fiyat")->text(), QString("12,5"));
        // Before the save the form shows the price the dialog returned, not the panel's result.
        // The save then replaces it with 3 x 12,5 = 37,50.
        QCOMPARE(w.satis_fiyati()->text(), QString("12,50 TL"));
        // stok_ekle() only fills the form, so the table is still empty.
        QCOMPARE(w.tablo()->rowCount(), 0);
        w.kaydet();
        olaylari_isle();
        QCOMPARE(w.satis_fiyati()->text(), QString("37,50 TL"));
        QCOMPARE(w.tablo()->rowCount(), 1);
    }

    // A panel field that does not read is not priced as 0: the card is not saved.
    void okunamayan_panel_alani_kaydedilmez()
    {
        test_support::GeciciVeri v;
        StokKartlariPenceresi w(v.yol("stok_verileri.json"));
        w.show();
        w.kod()->setText("G1");
        ad_sec(w, "Grafik Çalışma");
        paneli_doldur(w, "Grafik Çalışma", "Adet=iki|Fiyat=10");
        m_kayit.temizle();
        w.kaydet();
        olaylari_isle();
        // One message, naming the field and quoting the text typed into it, so the user can find
        // the entry.
        QCOMPARE(mesajlar(), QStringList{"Uyarı | Adet geçerli bir sayı değil: iki"});
        // A missing file and an empty list both count as nothing saved.
        QVERIFY(!QFile::exists(v.yol("stok_verileri.json")) || v.oku_json("stok_verileri.json").empty());
        QCOMPARE(w.tablo()->rowCount(), 0);
    }

    // The paper kind, gloss, grams and ticks of a "Dijital Baskı" card come back after a restart.
    void dijital_secimleri_saklanir()
    {
        test_support::GeciciVeri v;
        {
            StokKartlariPenceresi w(v.yol("stok_verileri.json"));
            w.show();
            w.kod()->setText("D1");
            ad_sec(w, "Dijital Baskı");
            // 100 x (0,50 + 0,60) = 110. "Tek Yön" has an amount but no tick; counting it would
            // give 140.
            paneli_doldur(w, "Dijital Baskı", "Miktar=100|Kağıt Özelliği=0,50|Tek Yön=0,30|Ön/Arka=0,60", {"Ön/Arka"});
            // secim() serves drop-downs and text fields alike, so each call casts the result to
            // the type that the entry really has.
            qobject_cast<QComboBox*>(w.paneller()->secim(Tur::Dijital, "Kağıt Özelliği Seçimi"))
                ->setCurrentText("Bristol");
            qobject_cast<QComboBox*>(w.paneller()->secim(Tur::Dijital, "Parlak/Mat Seçimi"))->setCurrentText("Mat");
            qobject_cast<QLineEdit*>(w.paneller()->secim(Tur::Dijital, "Gramaj (gr)"))->setText("300");
            w.kaydet();
            olaylari_isle();
            QCOMPARE(w.satis_fiyati()->text(), QString("110,00 TL"));
        }
        // A second window stands for the restart. It shares nothing with the first one but the
        // file.
        StokKartlariPenceresi w(v.yol("stok_verileri.json"));
        w.show();
        olaylari_isle();
        w.tablo()->selectRow(0);
        olaylari_isle();
        QCOMPARE(qobject_cast<QComboBox*>(w.paneller()->secim(Tur::Dijital, "Kağıt Özelliği Seçimi"))->currentText(),
                 QString("Bristol"));
        QCOMPARE(qobject_cast<QComboBox*>(w.paneller()->secim(Tur::Dijital, "Parlak/Mat Seçimi"))->currentText(),
                 QString("Mat"));
        QCOMPARE(qobject_cast<QLineEdit*>(w.paneller()->secim(Tur::Dijital, "Gramaj (gr)"))->text(), QString("300"));
        QVERIFY(w.paneller()->kutu(Tur::Dijital, "Ön/Arka")->isChecked());
        // An amount in the field must not tick its box on loading, or the price would rise from
        // 110 to 140.
        QVERIFY(!w.paneller()->kutu(Tur::Dijital, "Tek Yön")->isChecked());
        QCOMPARE(w.satis_fiyati()->text(), QString("110,00 TL"));
    }

    // "Fiyat Paneli" follows the name by default; another choice prices the card by that panel, is
    // stored beside it and comes back with it. A card stored without the key keeps its name's panel.
    void fiyat_paneli_secilir()
    {
        test_support::GeciciVeri v;
        // E1 is written without the "fiyat_paneli" key, to stand for cards whose panel follows
        // from the name.
        v.yaz("stok_verileri.json",
              R"([{"stok_kodu": "E1", "stok_adi": "Film", "birim": "Adet", "decimals": 3,
                   "unit_price_dec": "6.000", "satis_fiyati": "6,000 TL", "fiyati": 6.0, "unit_price": 6.0,
                   "barkod": "", "fiyat_detaylari": {"Renk Adedi": "4", "Fiyat": "1,5", "KurusModu": "0"},
                   "ek_maddeler": []}])");
        const QString ad = "Kartvizit Kuşe 350 gr Selefonlu";
        {
            StokKartlariPenceresi w(v.yol("stok_verileri.json"));
            w.show();
            olaylari_isle();
            w.tablo()->selectRow(0);
            olaylari_isle();
            QCOMPARE(w.fiyat_paneli()->currentText(), QString("Film"));
            QCOMPARE(w.paneller()->gorunen(), Tur::Film);
            w.tablo()->clearSelection();
            w.vazgec();
            QCOMPARE(w.fiyat_paneli()->currentText(), QString("Standart"));
            w.kod()->setText("KV1");
            ad_sec(w, ad);
            // The name matches none of the kinds, so the choice stays at the standard panel until
            // another one is picked.
            QCOMPARE(w.fiyat_paneli()->currentText(), QString("Standart"));
            QCOMPARE(w.paneller()->gorunen(), Tur::Duz);
            w.fiyat_paneli()->setCurrentText("Dijital Baskı");
            QCOMPARE(w.paneller()->gorunen(), Tur::Dijital);
            // The panel is named here, not the card. 100 x (0,50 + 0,25) = 75, and the price is
            // already right before the save.
            paneli_doldur(w, "Dijital Baskı", "Miktar=100|Kağıt Özelliği=0,50|Selefon=0,25", {"Selefon"});
            QCOMPARE(w.satis_fiyati()->text(), QString("75,00 TL"));
            w.kaydet();
            QCOMPARE(mesajlar().last(), QString("Bilgi | Stok kaydedildi."));
        }
        const Json liste = v.oku_json("stok_verileri.json");
        // Saving KV1 must not add the key to E1, which would tie that card to a panel nobody chose
        // for it.
        QVERIFY(!kayit(liste, "E1").contains("fiyat_paneli"));
        const Json r = kayit(liste, "KV1");
        QCOMPARE(r["fiyat_paneli"], "Dijital Baskı");
        QCOMPARE(r["satis_fiyati"], "75,00 TL");
        // The ticks are stored as a list of box names among the price details.
        QCOMPARE(r["fiyat_detaylari"]["Seçili"], Json::array({"Selefon"}));

        StokKartlariPenceresi w(v.yol("stok_verileri.json"));
        w.show();
        olaylari_isle();
        // KV1 was added after E1, so it is in row 1.
        w.tablo()->selectRow(1);
        olaylari_isle();
        QCOMPARE(w.ad()->currentText(), ad);
        QCOMPARE(w.fiyat_paneli()->currentText(), QString("Dijital Baskı"));
        QCOMPARE(w.paneller()->gorunen(), Tur::Dijital);
        QCOMPARE(w.paneller()->alan(Tur::Dijital, "Miktar")->text(), QString("100"));
        QCOMPARE(w.satis_fiyati()->text(), QString("75,00 TL"));
    }

    // "Stok Miktarı": a card holds a quantity when it is filled in, none when it is left empty; a
    // count that does not read is not saved.
    void stok_miktari_saklanir()
    {
        test_support::GeciciVeri v;
        StokKartlariPenceresi w(v.yol("stok_verileri.json"));
        w.show();
        // Two cards with the same quantity, so that the change to M1 below can be shown to leave
        // M2 alone.
        for (const char* kod : {"M1", "M2"}) {
            w.vazgec();
            w.kod()->setText(kod);
            ad_sec(w, "Kalem");
            paneli_doldur(w, "Kalem", "Adet=1|Fiyat=10");
            w.stok_miktari()->setText("12,5");
            w.kaydet();
        }
        Json liste = v.oku_json("stok_verileri.json");
        // Typed with a comma and stored as a JSON number, 12.5. The form shows it with a comma
        // again.
        QCOMPARE(kayit(liste, "M1")["stok_miktari"], 12.5);
        w.tablo()->selectRow(0);
        olaylari_isle();
        QCOMPARE(w.stok_miktari()->text(), QString("12,5"));
        w.stok_miktari()->setText("on iki");
        m_kayit.temizle();
        w.kaydet();
        QCOMPARE(mesajlar(), QStringList{"Uyarı | Stok Miktarı geçerli bir sayı değil: on iki"});
        w.stok_miktari()->clear();
        // Clearing the field removes the key instead of storing 0: no quantity kept is not the
        // same as none in stock.
        w.kaydet();
        liste = v.oku_json("stok_verileri.json");
        QVERIFY(!kayit(liste, "M1").contains("stok_miktari"));
        QCOMPARE(kayit(liste, "M2")["stok_miktari"], 12.5); // another card keeps its own
    }

    // "Stok Ekle" with a code already in the table asks before the card is replaced; "Hayır"
    // (the default) leaves the file as it was.
    void stok_ekle_var_olan_kodu_sorar()
    {
        test_support::GeciciVeri v;
        v.yaz("stok_verileri.json", R"([{"stok_kodu": "G9", "stok_adi": "Afiş", "birim": "Adet", "barkod": "",
            "fiyati": 40.0, "satis_fiyati": "40,00 TL", "fiyat_detaylari": {"Adet": "1", "Fiyat": "40"}}])");
        // The file's bytes before any question. Each "no" below has to leave them exactly like
        // this.
        const QByteArray once = v.oku("stok_verileri.json");
        ui_hooks::Kaydedici& k = m_kayit;
        StokKartlariPenceresi w(v.yol("stok_verileri.json"));
        w.set_giris_kaynagi([](QWidget*) -> std::optional<Json> {
            return Json{{"stok_kodu", "G9"},
                        {"stok_adi", "Grafik Çalışma"},
                        {"birim", "Adet"},
                        {"barkod", ""},
                        {"fiyati", 2.5},
                        {"satis_fiyati", "2,50 TL"},
                        {"fiyat_detaylari", {{"Adet", "3"}}}};
        });
        w.show();
        olaylari_isle();
        // Also with the card itself selected: the form holds the entry dialog's card.
        for (bool secili : {false, true}) {
            k.temizle();
            if (secili) {
                w.tablo()->selectRow(0);
                olaylari_isle();
            }
            // The form now holds a G9 that came from the dialog. Even with G9's row selected it is
            // not an edit of that row, so the question has to come.
            w.stok_ekle();
            k.soru_cevaplari = {false};
            w.kaydet();
            olaylari_isle();
            // The question alone: after "no" there must be no success message.
            QCOMPARE(k.istekler.size(), size_t(1));
            QCOMPARE(k.son()->tur, ui_hooks::Tur::Soru);
            QCOMPARE(k.son()->baslik, QString("Soru"));
            QVERIFY(k.son()->varsayilan_hayir);
            QVERIFY(k.son()->metin.contains(QString("'G9'")));
            QCOMPARE(v.oku("stok_verileri.json"), once);
            QCOMPARE(w.tablo()->item(0, 1)->text(), QString("Afiş"));
        }
        // "Evet" replaces it; saving the selected card again asks nothing.
        k.temizle();
        // The form still holds the dialog's card after the refusal, so it is saved without a new
        // stok_ekle(). No answer is queued this time, and the save goes through.
        w.kaydet();
        olaylari_isle();
        QCOMPARE(k.istekler.size(), size_t(2)); // the question, then "Stok kaydedildi."
        QCOMPARE(QString::fromStdString(kayit(v.oku_json("stok_verileri.json"), "G9")["stok_adi"].get<std::string>()),
                 QString("Grafik Çalışma"));
        k.temizle();
        // The form now holds the stored, selected card, so saving it is a plain edit and only the
        // success message is left.
        w.kaydet();
        olaylari_isle();
        QCOMPARE(k.istekler.size(), size_t(1));
        QCOMPARE(k.son()->metin, QString("Stok kaydedildi."));
    }

    // A kind typed in other letter case in the entry dialog chooses that kind's panel; the count
    // and the unit price must land in that panel, not in the hidden plain one.
    void stok_ekle_harf_buyuklugu_farkli_tur()
    {
        test_support::GeciciVeri v;
        StokKartlariPenceresi w(v.yol("stok_verileri.json"));
        w.set_giris_kaynagi([](QWidget*) -> std::optional<Json> {
            return Json{{"stok_kodu", "F1"},
                        {"stok_adi", "film"},
                        {"birim", "Adet"},
                        {"barkod", ""},
                        {"fiyati", 2.5},
                        {"satis_fiyati", "2,50 TL"},
                        {"fiyat_detaylari", {{"Adet", "3"}}}};
        });
        // The name arrives as "film" and must take on the list's spelling, in the choice and in
        // the stored record.
        w.show();
        w.stok_ekle();
        QCOMPARE(w.ad()->currentText(), QString("Film"));
        QCOMPARE(w.paneller()->gorunen(), Tur::Film);
        // The dialog always calls the count "Adet", while this panel's field is "Renk Adedi". The
        // value has to be carried over to that field.
        QCOMPARE(w.paneller()->alan(Tur::Film, "Renk Adedi")->text(), QString("3"));
        QCOMPARE(w.paneller()->alan(Tur::Film, "Fiyat")->text(), QString("2,5"));
        // 3 x 2,5 = 7,5, stored with this kind's three decimals.
        w.kaydet();
        olaylari_isle();
        const Json r = kayit(v.oku_json("stok_verileri.json"), "F1");
        QCOMPARE(QString::fromStdString(r["stok_adi"].get<std::string>()), QString("Film"));
        QCOMPARE(QString::fromStdString(r["satis_fiyati"].get<std::string>()), QString("7,500 TL"));
    }

    // Names typed in capitals by the Turkish rules choose their kind: "DİJİTAL BASKI" is
    // "Dijital Baskı" (dotted İ, dotless I), not a new name.
    void turkce_buyuk_harfli_tur_adi_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("tur");
        QTest::newRow("DİJİTAL BASKI") << "DİJİTAL BASKI"
                                       << "Dijital Baskı";
        QTest::newRow("KAĞIT / KARTON") << "KAĞIT / KARTON"
                                        << "Kağıt / Karton";
        QTest::newRow("KLİŞE") << "KLİŞE"
                               << "Klişe";
        QTest::newRow("matbaa baskısı") << "matbaa baskısı"
                                        << "Matbaa Baskısı";
        QTest::newRow("GRAFİK ÇALIŞMA") << "GRAFİK ÇALIŞMA"
                                        << "Grafik Çalışma";
    }
    void turkce_buyuk_harfli_tur_adi()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, tur);
        test_support::GeciciVeri v;
        StokKartlariPenceresi w(v.yol("stok_verileri.json"));
        w.set_giris_kaynagi([yazilan](QWidget*) -> std::optional<Json> {
            return Json{{"stok_kodu", "X1"},
                        {"stok_adi", yazilan.toStdString()},
                        {"birim", "Adet"},
                        {"barkod", ""},
                        {"fiyati", 0.0},
                        {"satis_fiyati", "0,00 TL"},
                        {"fiyat_detaylari", Json::object()}};
        });
        w.show();
        // Counted before the entry, so that a name added to the list by mistake shows even when
        // the right one is chosen.
        const int adlar = w.ad()->count();
        w.stok_ekle();
        QCOMPARE(w.ad()->currentText(), tur);
        QCOMPARE(w.ad()->count(), adlar);
        QCOMPARE(w.paneller()->gorunen(), stok::tur(tur));
    }

    // Makes the last step of a save fail and checks that the old file stays, the user is told, and
    // the typed card is not lost.
    void yazma_hatasi()
    {
        test_support::GeciciVeri v;
        StokKartlariPenceresi w(v.yol("stok_verileri.json"));
        w.show();
        w.kod()->setText("S1");
        ad_sec(w, "Kalem");
        // The hook says no to the rename alone; the steps before it run as usual. The target is
        // therefore never replaced and still reads as an empty list.
        json_file::test_kancasi_kur([](json_file::Islem i) { return i != json_file::Islem::Yeniden_adlandir; });
        w.kaydet();
        // The hook is shared by all writes through json_file, so it has to be taken out before
        // anything else is saved.
        json_file::test_kancasi_kur(nullptr);
        QCOMPARE(m_kayit.istekler.size(), size_t(1));
        QCOMPARE(m_kayit.istekler[0].baslik, QString("Hata"));
        // Only the start is compared, because the reason that follows depends on the failure.
        QVERIFY(m_kayit.istekler[0].metin.startsWith("Kayıt kaydedilemedi:\n"));
        QCOMPARE(QString::fromUtf8(v.oku("stok_verileri.json")).trimmed(), QString("[]"));
        QCOMPARE(w.tablo()->rowCount(), 1); // the table keeps the new content for another try
    }

    // Opens the window through its factory, as the program does, and checks the file it picks and
    // the lines it logs.
    void fabrika_ve_log()
    {
        test_support::GeciciVeri v;
        test_support::CalismaKlasoru program(v.kok()); // the log goes to the working folder
        // Starts logging afresh, so that the setup message is the first line of the log in this
        // folder.
        applog::sifirla_test_icin();
        // Only the legacy name exists: the window edits it.
        v.yaz("stok verileri.json", R"([{"stok_kodu": "E1", "stok_adi": "Eski", "satis_fiyati": "5,00 TL"}])");
        const Sonuclu<QWidget*> olusan = stok_penceresi_olustur();
        // Takes ownership at once, so the window is freed even if a check below ends the test
        // early.
        std::unique_ptr<QWidget> p(olusan.deger);
        QVERIFY2(olusan.ok() && p, qPrintable(olusan.sonuc.metin));
        auto* w = qobject_cast<StokKartlariPenceresi*>(p.get());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Stok Kartları"));
        w->show();
        QCOMPARE(w->tablo()->rowCount(), 1);
        w->tablo()->selectRow(0);
        olaylari_isle();
        w->duzenle();
        w->kaydet();
        // The save must go back to the file the cards came from. A second file under the new name
        // would split the data.
        QVERIFY(!QFile::exists(v.yol("stok_verileri.json")));
        // Written in the writer's form (the price recomputed from the empty plain panel).
        QCOMPARE(v.oku_json("stok verileri.json")[0]["decimals"], 2);
        const QStringList satirlar = QString::fromUtf8(test_support::dosya_oku(v.kok() + "/uygulama_hata_loglari.log"))
                                         .split('\n', Qt::SkipEmptyParts);
        QVERIFY(satirlar.size() >= 2);
        // Date, time with milliseconds after a comma, then the level. Only the shape is checked,
        // since the time differs on each run.
        const QRegularExpression bicim(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,\d{3} - INFO - )");
        QVERIFY(bicim.match(satirlar[0]).hasMatch());
        QVERIFY(satirlar[0].endsWith(" - INFO - Log sistemi başarıyla yapılandırıldı."));
        // This line comes from duzenle(). It is the last one although a save followed, so a
        // successful save logs nothing.
        QVERIFY(satirlar.last().endsWith(" - INFO - E1 düzenlemeye alındı."));
        applog::sifirla_test_icin();
    }

    void garip_degerler()
    {
        // Hand-edited values of the wrong type: rows load, the save writes the writer's form and
        // keeps the other cards' details.
        test_support::GeciciVeri v;
        v.yaz("stok_verileri.json", R"([
            42, {"stok_kodu": null, "stok_adi": "X"},
            {"stok_kodu": 1001, "stok_adi": "Klişe", "decimals": 1e300, "birim": 5, "barkod": null,
             "unit_price_dec": 7, "fiyat_detaylari": {"3mm varak": 250, "Print Klişe": null, "x": {}},
             "ek_maddeler": {"ad": "x"}},
            {"stok_kodu": "S2", "stok_adi": "Grafik Çalışma", "decimals": "abc", "fiyati": "12,5",
             "fiyat_detaylari": "bozuk", "ek_maddeler": [{"ad": 5, "fiyat": 2.5, "secili": "evet"}, "a", null]},
            {"stok_kodu": "S3", "stok_adi": "Dijital Baskı", "fiyat_detaylari": {"Miktar": [1], "Tek Yön": true},
             "fiyati": 1e300, "unit_price": -1e300}
        ])");
        StokKartlariPenceresi w(v.yol("stok_verileri.json"));
        w.show();
        // Five entries but three rows: the bare 42 and the record with a null code are no cards.
        // They are gone from the file after the save as well.
        QCOMPARE(w.tablo()->rowCount(), 3);
        // There is no price text, so the row is built from unit_price_dec, here a number instead
        // of a string. The unusable "decimals" of 1e300 falls back to two.
        QCOMPARE(w.tablo()->item(0, 3)->text(), QString("7,00 TL"));
        // Loads each odd record into the form once; wrong types in details, extras or prices must
        // not stop any of them.
        for (int i = 0; i < 3; ++i) {
            w.tablo()->selectRow(i);
            olaylari_isle();
            w.duzenle();
        }
        w.tablo()->selectRow(1);
        olaylari_isle();
        // The extra's name is the number 5 in the file and becomes the text "5". The entries "a"
        // and null beside it are not objects.
        QVERIFY(w.ek_kutusu("5"));
        w.kaydet();
        QCOMPARE(mesajlar().last(), QString("Bilgi | Stok kaydedildi."));
        const Json l = v.oku_json("stok_verileri.json");
        QCOMPARE(l.size(), size_t(3));
        // The numeric code 1001 is written back as text, although this card was not the one saved.
        QCOMPARE(l[0]["stok_kodu"], "1001");
        QCOMPARE(l[0]["decimals"], 2);
        // The details of a card that was not saved stay as they were, down to the null and the
        // empty object.
        QCOMPARE(l[0]["fiyat_detaylari"], (Json{{"3mm varak", 250}, {"Print Klişe", nullptr}, {"x", Json::object()}}));
        // "abc" is replaced by the three decimals of this kind.
        QCOMPARE(l[1]["decimals"], 3);
    }
};

// Widgets need a QApplication, which this macro creates before it runs the slots. The .moc include
// has to stay below the class, because a Q_OBJECT class declared in a .cpp file gets its generated
// code from there.
QTEST_MAIN(TstUiStokKartlari)
#include "tst_ui_stok_kartlari.moc"
