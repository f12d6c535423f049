// The stock picker, offscreen: the stock line records it emits for the cards of a small file.
#include "common/log.h"
#include "stock/stok_anahtarlari.h"
#include "stock/ui/fiyat_panelleri.h"
#include "stock/ui/stok_secici.h"
#include "test_support.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

using stok::Tur;

namespace {

// The cards stand in the order of Satir, one for each way a price or panel is found. K1, G1 and D1
// have names with a panel of their own; P1, T1 and Z1 do not. T1 has 0 as fiyati but 12.5 as
// unit_price, and Z1 has no price at all. P1's extras hold a padded name, an empty name and one
// without a price.
const char* const DOSYA = R"([
    {"stok_kodu": "K1", "stok_adi": "Klişe", "birim": "Adet", "decimals": 2, "unit_price_dec": "120.00",
     "satis_fiyati": "120,00 TL", "fiyati": 120.0, "unit_price": 120.0, "barkod": "111",
     "fiyat_detaylari": {"3mm varak": "250", "Print Klişe": "100", "7mm varak": ""}, "ek_maddeler": []},
    {"stok_kodu": "G1", "stok_adi": "Grafik Çalışma", "birim": "", "decimals": 3, "unit_price_dec": "135.000",
     "satis_fiyati": "135,000 TL", "fiyati": 135.0, "unit_price": 135.0, "barkod": "",
     "fiyat_detaylari": {"Adet": "1000", "Fiyat": "135", "KurusModu": "1"}, "ek_maddeler": []},
    {"stok_kodu": "D1", "stok_adi": "Dijital Baskı", "birim": "Adet", "decimals": 2, "unit_price_dec": "0.00",
     "satis_fiyati": "0,00 TL", "fiyati": 0.0, "unit_price": 0.0, "barkod": "",
     "fiyat_detaylari": {"Tek Yön": "0,25"}, "ek_maddeler": []},
    {"stok_kodu": "P1", "stok_adi": "Kutu", "birim": "paket", "decimals": 2, "unit_price_dec": "10.00",
     "satis_fiyati": "10,00 TL", "fiyati": 10.0, "unit_price": 10.0, "barkod": "",
     "fiyat_detaylari": {"Adet": "1", "Fiyat": "10"},
     "ek_maddeler": [{"ad": " Lak ", "fiyat": "2,5", "secili": true}, {"ad": "", "fiyat": "9"}, {"ad": "Bant"}]},
    {"stok_kodu": "T1", "stok_adi": "Tabela", "birim": "Kutu", "fiyati": 0, "unit_price": 12.5},
    {"stok_kodu": "Z1", "stok_adi": "Boş İş", "fiyati": 0, "satis_fiyati": "0,00 TL"}
])";

// Serves both as table row and as index into the JSON array, as in l[K1] and l.begin() + T1, so a
// card added to DOSYA needs its name here at the same place.
enum Satir { K1, G1, D1, P1, T1, Z1 };

} // namespace

class TstUiStokSecici : public QObject
{
    Q_OBJECT
    std::unique_ptr<test_support::GeciciVeri> m_veri;
    // Points into the folder owned by m_veri, so it is good only until cleanup().
    QString m_yol;

    // Selects `satir`, lets `ayar` change the panel, presses "Seç"; returns the one record sent.
    Json sec(int satir, const std::function<void(StokSecici&)>& ayar = {})
    {
        // On the heap because the picker deletes itself when it closes; QPointer then turns null,
        // which is how the closing is noticed. Tests that keep a picker on the stack switch
        // WA_DeleteOnClose off for the same reason.
        QPointer<StokSecici> s = new StokSecici(nullptr, m_yol);
        QSignalSpy spy(s.data(), &StokSecici::stokSecildi);
        s->ac();
        if (!s->satir_sec(satir))
            return Json();
        // Runs after the row has filled the panels and before the choice is sent, so a test can
        // also change the file or pick another row in between.
        if (ayar)
            ayar(*s);
        s->sec();
        // Delete-on-close only posts a deferred delete, and no event loop is running here to
        // deliver it. Without this call the picker would still exist at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Success means both: the picker is gone and it emitted exactly once. Otherwise the caller
        // gets a null Json and its comparisons fail.
        if (s || spy.count() != 1)
            return Json();
        return spy.at(0).at(0).value<Json>();
    }

  private slots:
    void init()
    {
        m_veri = std::make_unique<test_support::GeciciVeri>();
        m_veri->yaz("stok_verileri.json", DOSYA);
        m_yol = m_veri->yol("stok_verileri.json");
    }
    // The reset must come before the next init(). Assigning over a live object would build the new
    // GeciciVeri first, and the old one's destructor would then put back LOCALAPPDATA over the new
    // folder's value.
    void cleanup() { m_veri.reset(); }

    // A count or price that does not read is not sent as 0: a warning, and the picker stays open.
    void okunamayan_alan_gonderilmez()
    {
        static ui_hooks::Kaydedici k; // stays installed for the rest of the run
        k.kur();
        k.temizle();
        QPointer<StokSecici> s = new StokSecici(nullptr, m_yol);
        QSignalSpy spy(s.data(), &StokSecici::stokSecildi);
        s->ac();
        QVERIFY(s->satir_sec(G1));
        s->paneller()->alan(Tur::Grafik, "Adet")->setText("bin");
        s->sec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The opposite of the check in sec(): after the deferred deletes have been delivered the
        // picker must still be there.
        QVERIFY(s);
        QCOMPARE(spy.count(), 0);
        QVERIFY(k.son());
        QCOMPARE(k.son()->baslik + " | " + k.son()->metin, QString("Uyarı | Adet geçerli bir sayı değil: bin"));
        // The picker did not close and has no parent, so the test has to delete it.
        delete s;
    }

    // A card whose name is a kind in Turkish capitals is priced by that kind's panel.
    void buyuk_harfli_tur_adi()
    {
        Json l = Json::parse(DOSYA);
        // By Unicode's locale-free rules İ lower-cases to i plus a combining dot, so a plain
        // lower-cased comparison with "klişe" would not match this name.
        l[K1]["stok_adi"] = "KLİŞE";
        m_veri->yaz_json("stok_verileri.json", l);
        const Json r = sec(K1, [](StokSecici& s) {
            // A failing QCOMPARE inside the lambda leaves only the lambda; sec() goes on and the
            // checks on its result still run.
            QCOMPARE(s.paneller()->gorunen(), Tur::Klise);
            s.paneller()->kutu(Tur::Klise, "3mm varak")->setChecked(true);
            s.paneller()->kutu(Tur::Klise, "Print Klişe")->setChecked(true);
        });
        // 250 for the varak plus 100 for the print; the stored 120 is not used once a box is
        // ticked.
        QCOMPARE(r["fiyati"].get<double>(), 350.0);
        QCOMPARE(QString::fromStdString(r["alt_maddeler"].get<std::string>()), QString("3mm varak, Print Klişe"));
    }

    // Neither the panel nor the extras that a selected card brings move the list: the row under
    // the pointer at the first click of a double-click is the row the second click takes.
    void panel_acilinca_liste_kaymaz_data()
    {
        QTest::addColumn<int>("satir");
        QTest::newRow("klişe paneli") << int(K1);
        QTest::newRow("dijital baskı paneli") << int(D1);
        QTest::newRow("ek maddeler") << int(P1);
        QTest::newRow("grafik paneli") << int(G1);
    }
    void panel_acilinca_liste_kaymaz()
    {
        QFETCH(int, satir);
        QPointer<StokSecici> s = new StokSecici(nullptr, m_yol);
        s->ac();
        QVERIFY(QTest::qWaitForWindowExposed(s.data()));
        QTableWidget* t = s->tablo();
        QVERIFY(!s->paneller()->panel_gorunur_mu());
        QVERIFY(!s->ek_maddeler_grubu()->isVisible());
        const QPoint liste_yeri = t->viewport()->mapTo(s.data(), QPoint());
        const QPoint imlec = t->viewport()->mapTo(s.data(), t->visualRect(t->model()->index(satir, 1)).center());
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->viewport()->mapFrom(s.data(), imlec));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(s->paneller()->panel_gorunur_mu() || s->ek_maddeler_grubu()->isVisible());
        QCOMPARE(t->viewport()->mapTo(s.data(), QPoint()), liste_yeri);
        QCOMPARE(t->rowAt(t->viewport()->mapFrom(s.data(), imlec).y()), satir);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, t->viewport()->mapFrom(s.data(), imlec));
        QCoreApplication::processEvents();
        QCOMPARE(t->selectionModel()->selectedRows().value(0).row(), satir);
        QCOMPARE(s->stok_kodu()->text(), t->item(satir, 0)->text());
        delete s;
    }

    void escape_kapatir()
    {
        QPointer<StokSecici> s = new StokSecici(nullptr, m_yol);
        QSignalSpy spy(s.data(), &StokSecici::stokSecildi);
        s->ac();
        QVERIFY(QTest::qWaitForWindowExposed(s.data()));
        // With a row chosen there is something to send, so the missing signal below is due to
        // Escape and not to an empty selection.
        QVERIFY(s->satir_sec(K1));
        QTest::keyClick(s.data(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!s);
        QCOMPARE(spy.count(), 0);
    }

    // A 13-digit barcode and a price of millions are shown whole: those columns fit their
    // content, the name column takes what is left.
    void barkod_ve_fiyat_kesilmez()
    {
        m_veri->yaz_json("genis_stok.json", Json::array({Json{{"stok_kodu", "STK00001"},
                                                              {"stok_adi", "Grafik Çalışma"},
                                                              {"birim", "Adet"},
                                                              {"satis_fiyati", "1.234.567,89 TL"},
                                                              {"barkod", "7822543644948"}}}));
        StokSecici s(nullptr, m_veri->yol("genis_stok.json"));
        s.setAttribute(Qt::WA_DeleteOnClose, false);
        // A fixed width makes the columns share limited room, and the window is shown so that the
        // header lays them out before they are measured.
        s.resize(850, 600);
        s.show();
        QTableWidget* t = s.tablo();
        QCOMPARE(t->rowCount(), 1);
        // Column 1 is the name, which may be cut, so it is left out.
        for (int c : {0, 2, 3, 4}) {
            const QString metin = t->item(0, c)->text();
            // the cell's own width for the text, as Qt's item view measures it (margins included)
            QVERIFY2(t->columnWidth(c) >= t->fontMetrics().horizontalAdvance(metin) + 6, qPrintable(metin));
        }
    }

    void tablo_ve_yukleme()
    {
        applog::sifirla_test_icin();
        test_support::CalismaKlasoru program(m_veri->kok()); // the log goes to the working folder
        StokSecici s(nullptr, m_yol);
        // The picker sets up the process log when the process has none yet.
        QVERIFY(applog::kuruldu());
        QVERIFY(QString::fromUtf8(test_support::dosya_oku(m_veri->kok() + "/uygulama_hata_loglari.log"))
                    .trimmed()
                    .endsWith(" - INFO - Log sistemi başarıyla yapılandırıldı."));
        applog::sifirla_test_icin();
        s.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(s.windowTitle(), QString("Stok Bul"));
        QVERIFY(s.isWindow());
        QCOMPARE(s.tablo()->rowCount(), 6);
        QCOMPARE(s.tablo()->item(G1, 2)->text(), QString("Adet"));     // empty unit
        QCOMPARE(s.tablo()->item(T1, 2)->text(), QString("Kutu"));     // not normalised
        QCOMPARE(s.tablo()->item(T1, 3)->text(), QString("12,50 TL")); // from unit_price
        s.satir_sec(K1);
        QCOMPARE(s.stok_kodu()->text(), QString("K1"));
        QCOMPARE(s.stok_adi()->currentText(), QString("Klişe"));
        QCOMPARE(s.paneller()->gorunen(), Tur::Klise);
        QCOMPARE(s.paneller()->alan(Tur::Klise, "3mm varak")->text(), QString("250"));
        // Stored without the list of ticked items: ticked when priced, as the cards window shows it.
        QVERIFY(s.paneller()->kutu(Tur::Klise, "3mm varak")->isChecked());
        QVERIFY(!s.paneller()->kutu(Tur::Klise, "7mm varak")->isChecked());
        QVERIFY(!s.ek_maddeler_grubu()->isVisibleTo(&s));
        s.satir_sec(G1);
        QVERIFY(s.paneller()->kurus_kutusu(Tur::Grafik)->isChecked());
        QCOMPARE(test_support::gorunen_metin(s.paneller()->kurus_kutusu(Tur::Grafik)), QString("Kuruş (0,xxx)"));
        s.satir_sec(P1);
        QVERIFY(!s.paneller()->panel_gorunur_mu()); // no panel for other names
        QCOMPARE(s.stok_adi()->currentText(), QString("Kutu"));
        QVERIFY(s.ek_maddeler_grubu()->isVisibleTo(&s));
        // A plain card's extras open as stored: its price holds the ticked ones.
        QVERIFY(s.ek_kutusu("Lak") && s.ek_kutusu("Lak")->isChecked());
        QVERIFY(!s.ek_kutusu("Bant")->isChecked());
        QCOMPARE(s.ek_fiyati("Bant")->text(), QString("0"));
        QVERIFY(!s.ek_kutusu(""));
        // Choosing a kind fills its panel from the last card of that name.
        s.stok_adi()->setCurrentText("Dijital Baskı");
        QCOMPARE(s.stok_kodu()->text(), QString("D1"));
        QCOMPARE(s.paneller()->alan(Tur::Dijital, "Tek Yön")->text(), QString("0,25"));
        QCOMPARE(s.paneller()->alan(Tur::Dijital, "Miktar")->text(), QString());
    }

    void klise_isaretsiz_kayitli_fiyat()
    {
        const Json r = sec(K1, [](StokSecici& s) {
            s.paneller()->kutu(Tur::Klise, "3mm varak")->setChecked(false);
            s.paneller()->kutu(Tur::Klise, "Print Klişe")->setChecked(false);
        });
        QCOMPARE(r["fiyati"], 120.0);
        QCOMPARE(r["alt_maddeler"], "");
        QCOMPARE(r["decimals"], 2);
        QCOMPARE(r["barkod"], "111");
    }

    void klise_iki_kalem()
    {
        const Json r = sec(K1, [](StokSecici& s) {
            s.paneller()->kutu(Tur::Klise, "3mm varak")->setChecked(true);
            s.paneller()->kutu(Tur::Klise, "Print Klişe")->setChecked(true);
        });
        // Comparing the whole dump pins the order of the keys and the way numbers are written,
        // besides the values: 250 + 100 appears as 350.0, "350.00" and "350,00 TL".
        QCOMPARE(
            QString::fromStdString(json_file::dump(r, -1)),
            QString(R"({"stok_kodu":"K1","stok_adi":"Klişe","birim":"Adet","miktar":"1","decimals":2,)"
                    R"("kurus_modu":false,"unit_price_dec":"350.00","satis_fiyati":"350,00 TL","fiyati":350.0,)"
                    R"("unit_price":350.0,"barkod":"111","alt_maddeler":"3mm varak, Print Klişe","ek_maddeler":[]})"));
    }

    void grafik_kurus()
    {
        const Json r = sec(G1);
        QCOMPARE(r["fiyati"], 135.0);
        QCOMPARE(r["kurus_modu"], true);
        QCOMPARE(r["decimals"], 3);
        QCOMPARE(r["satis_fiyati"], "135,000 TL");
        QCOMPARE(r["birim"], "Adet");
        // Counts and prices read as the cards window reads them: "1.000" is a thousand.
        const Json r2 = sec(G1, [](StokSecici& s) {
            s.paneller()->alan(Tur::Grafik, "Adet")->setText("1.000");
            s.paneller()->alan(Tur::Grafik, "Fiyat")->setText("200");
        });
        QCOMPARE(r2["fiyati"], 200.0);
        QCOMPARE(r2["satis_fiyati"], "200,000 TL");
        // Without the kuruş box: 2 x 1,5.
        const Json r3 = sec(G1, [](StokSecici& s) {
            s.paneller()->kurus_kutusu(Tur::Grafik)->setChecked(false);
            s.paneller()->alan(Tur::Grafik, "Adet")->setText("2");
            s.paneller()->alan(Tur::Grafik, "Fiyat")->setText("1,5");
        });
        QCOMPARE(r3["fiyati"], 3.0);
        QCOMPARE(r3["kurus_modu"], false);
        QCOMPARE(r3["satis_fiyati"], "3,00 TL");
    }

    void dijital_miktar()
    {
        const Json r = sec(D1, [](StokSecici& s) {
            s.paneller()->alan(Tur::Dijital, "Miktar")->setText("2");
            s.paneller()->kutu(Tur::Dijital, "Tek Yön")->setChecked(true);
        });
        QCOMPARE(r["fiyati"], 0.5);
        QCOMPARE(r["decimals"], 3);
        QCOMPARE(r["satis_fiyati"], "0,500 TL");
        QCOMPARE(r["alt_maddeler"], "Tek Yön");
        // An empty count prices the card at 0, as the card does: the stored, then the table price.
        const Json bos = sec(D1, [](StokSecici& s) {
            s.paneller()->alan(Tur::Dijital, "Miktar")->clear();
            s.paneller()->kutu(Tur::Dijital, "Tek Yön")->setChecked(true);
        });
        QCOMPARE(bos["fiyati"], 0.0);
        QCOMPARE(bos["alt_maddeler"], "Tek Yön");
    }

    void ek_maddeler_ve_yedekler()
    {
        // A plain card: its stored Adet × Fiyat and the extra ticked as stored, the card's price.
        const Json r = sec(P1);
        QCOMPARE(r["fiyati"], 12.5);
        QCOMPARE(r["alt_maddeler"], "Lak");
        QCOMPARE(r["ek_maddeler"], Json::parse(R"([{"ad":"Lak","fiyat":"2,5","secili":true}])"));
        QCOMPARE(r["birim"], "paket");
        // The extra unticked for this sale.
        QCOMPARE(sec(P1, [](StokSecici& s) { s.ek_kutusu("Lak")->setChecked(false); })["fiyati"], 10.0);
        // No stored price: the table's price.
        const Json t = sec(T1);
        QCOMPARE(t["fiyati"], 12.5);
        QCOMPARE(t["birim"], "Kutu");
        // Nothing at all: 0 with three decimals.
        const Json z = sec(Z1);
        QCOMPARE(z["fiyati"], 0.0);
        QCOMPARE(z["decimals"], 3);
        QCOMPARE(z["satis_fiyati"], "0,000 TL");
    }

    void kayitli_fiyat_secerken_okunur()
    {
        // The stored price is read again at "Seç".
        const Json r = sec(K1, [this](StokSecici& s) {
            s.paneller()->kutu(Tur::Klise, "3mm varak")->setChecked(false);
            s.paneller()->kutu(Tur::Klise, "Print Klişe")->setChecked(false);
            Json l = m_veri->oku_json("stok_verileri.json");
            l[0]["fiyati"] = 99.0;
            m_veri->yaz_json("stok_verileri.json", l);
        });
        QCOMPARE(r["fiyati"], 99.0);
    }

    void silinmis_kart_onceki_ekleri_almaz()
    {
        // The file loses T1 after the picker read its table: T1's line does not carry P1's extras.
        const Json r = sec(P1, [this](StokSecici& s) {
            // Ticked first, so that there is an extra that could wrongly be carried over to the
            // next row.
            s.ek_kutusu("Lak")->setChecked(true);
            Json l = m_veri->oku_json("stok_verileri.json");
            l.erase(l.begin() + T1);
            m_veri->yaz_json("stok_verileri.json", l);
            // The table was filled before the file changed, so the row can still be chosen
            // although its card is gone. sec() then sends this row and not P1.
            QVERIFY(s.satir_sec(T1));
            QVERIFY(!s.ek_kutusu("Lak"));
            QVERIFY(!s.ek_maddeler_grubu()->isVisibleTo(&s));
        });
        QCOMPARE(r["stok_kodu"], "T1");
        QCOMPARE(r["alt_maddeler"], "");
        QCOMPARE(r["ek_maddeler"], Json::array());
        QCOMPARE(r["fiyati"], 12.5); // the table's price
    }

    // A "Dijital Baskı" card opens with its stored paper kind, gloss, grams and ticked boxes and
    // costs what the card does; a card of another name priced by that panel does the same.
    void dijital_kart_saklanan_secimlerle_acilir_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("panel");
        QTest::newRow("dijital baskı") << "Dijital Baskı"
                                       << "";
        QTest::newRow("kartvizit, dijital paneli") << "Kartvizit Kuşe 350 gr Selefonlu"
                                                   << "Dijital Baskı";
    }
    void dijital_kart_saklanan_secimlerle_acilir()
    {
        QFETCH(QString, ad);
        QFETCH(QString, panel);
        Json kart = Json::parse(R"J({"stok_kodu": "DB1", "birim": "Adet", "decimals": 2,
            "unit_price_dec": "420.00", "satis_fiyati": "420,00 TL", "fiyati": 420.0, "unit_price": 420.0,
            "barkod": "", "fiyat_detaylari": {"Miktar": "1", "Kağıt Özelliği": "150", "Tek Yön": "120",
            "Ön/Arka": "200", "Selefon": "60", "Parlak/Mat": "50", "Gramaj": "40", "Yarım Kesim": "15",
            "Kağıt Özelliği Seçimi": "Kuşe", "Parlak/Mat Seçimi": "Mat", "Gramaj (gr)": "350",
            "Seçili": ["Tek Yön", "Selefon"]}, "ek_maddeler": []})J");
        kart["stok_adi"] = ad.toStdString();
        if (!panel.isEmpty())
            kart["fiyat_paneli"] = panel.toStdString();
        m_veri->yaz_json("stok_verileri.json", Json::array({kart}));
        QPointer<StokSecici> s = new StokSecici(nullptr, m_yol);
        QSignalSpy spy(s.data(), &StokSecici::stokSecildi);
        s->ac();
        QVERIFY(s->satir_sec(0));
        QCOMPARE(s->paneller()->gorunen(), Tur::Dijital);
        QCOMPARE(qobject_cast<QComboBox*>(s->paneller()->secim(Tur::Dijital, "Kağıt Özelliği Seçimi"))->currentText(),
                 QString("Kuşe"));
        QCOMPARE(qobject_cast<QComboBox*>(s->paneller()->secim(Tur::Dijital, "Parlak/Mat Seçimi"))->currentText(),
                 QString("Mat"));
        QCOMPARE(qobject_cast<QLineEdit*>(s->paneller()->secim(Tur::Dijital, "Gramaj (gr)"))->text(), QString("350"));
        for (const char* k : {"Tek Yön", "Selefon"})
            QVERIFY2(s->paneller()->kutu(Tur::Dijital, k)->isChecked(), k);
        for (const char* k : {"Ön/Arka", "Yarım Kesim"})
            QVERIFY2(!s->paneller()->kutu(Tur::Dijital, k)->isChecked(), k);
        s->sec();
        QCOMPARE(spy.count(), 1);
        const Json r = spy.at(0).at(0).value<Json>();
        QCOMPARE(r["satis_fiyati"], "420,00 TL");
        QCOMPARE(r["alt_maddeler"], "Tek Yön, Selefon");
    }

    // The search field shows the cards whose code, name or barcode holds what is typed, with or
    // without Turkish letters.
    void arama_tabloyu_suzer_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("kodlar");
        QTest::newRow("boş") << "" << QStringList{"K1", "G1", "D1", "P1", "T1", "Z1"};
        QTest::newRow("KLISE") << "KLISE" << QStringList{"K1"};
        QTest::newRow("bos is") << "bos is" << QStringList{"Z1"};
        QTest::newRow("calisma") << "calisma" << QStringList{"G1"};
        QTest::newRow("kod") << "p1" << QStringList{"P1"};
        QTest::newRow("barkod") << "111" << QStringList{"K1"};
        QTest::newRow("yok") << "ankara" << QStringList{};
    }
    void arama_tabloyu_suzer()
    {
        QFETCH(QString, aranan);
        QFETCH(QStringList, kodlar);
        StokSecici s(nullptr, m_yol);
        s.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(s.arama()->accessibleName(), QString("Ara:"));
        s.satir_sec(K1);
        QTest::keyClicks(s.arama(), aranan);
        QStringList gorunen;
        for (int r = 0; r < s.tablo()->rowCount(); ++r)
            if (!s.tablo()->isRowHidden(r))
                gorunen << s.tablo()->item(r, 0)->text();
        QCOMPARE(gorunen, kodlar);
        // A hidden card is no longer the selected one.
        QCOMPARE(s.tablo()->selectionModel()->selectedRows().size(), kodlar.contains("K1") ? 1 : 0);
        // Enter takes the first card shown.
        QTest::keyClick(s.arama(), Qt::Key_Return);
        const QModelIndexList secili = s.tablo()->selectionModel()->selectedRows();
        QCOMPARE(secili.isEmpty() ? QString() : s.tablo()->item(secili.first().row(), 0)->text(), kodlar.value(0));
    }

    void secmeden_kapatma()
    {
        QPointer<StokSecici> s = new StokSecici(nullptr, m_yol);
        QSignalSpy spy(s.data(), &StokSecici::stokSecildi);
        s->ac();
        s->sec(); // no row: nothing
        QVERIFY(s);
        QVERIFY(s->isVisible());
        // Closing without a choice still destroys the picker, but must emit nothing.
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!s);
        QCOMPARE(spy.count(), 0);
    }

    void ortam_degiskeni_ve_bozuk_dosya()
    {
        // The default file is MIZANOR_STOK_JSON; a missing one is created empty.
        const QString baska = m_veri->kok() + "/baska.json";
        // If a check below fails, the test returns before the variable is removed; the GeciciVeri
        // made by the next init() clears it then.
        qputenv("MIZANOR_STOK_JSON", baska.toUtf8());
        {
            StokSecici s;
            s.setAttribute(Qt::WA_DeleteOnClose, false);
            QCOMPARE(s.tablo()->rowCount(), 0);
            QVERIFY(QFile::exists(baska));
        }
        qunsetenv("MIZANOR_STOK_JSON");
        // Text that is not JSON gives an empty table, the same as an empty file list. Choosing a
        // row then fails, and sec() sends nothing.
        m_veri->yaz("stok_verileri.json", "{bozuk");
        StokSecici s(nullptr, m_yol);
        s.setAttribute(Qt::WA_DeleteOnClose, false);
        QSignalSpy spy(&s, &StokSecici::stokSecildi);
        QCOMPARE(s.tablo()->rowCount(), 0);
        QVERIFY(!s.satir_sec(0));
        s.sec();
        QCOMPARE(spy.count(), 0);
    }

    void cok_uzun_ad_kisa_gosterilir_tam_verilir()
    {
        // A hand-written card with a huge name: the table shows it short, the chosen line carries
        // the whole name.
        const std::string ad = "Uzun " + std::string(50000, 'x');
        m_veri->yaz_json("stok_verileri.json",
                         Json::array({{{"stok_kodu", "U1"}, {"stok_adi", ad}, {"satis_fiyati", "5,00 TL"}}}));
        {
            // The first picker looks only at the table. It ends with this block, before sec()
            // opens its own on the same file.
            StokSecici s(nullptr, m_yol);
            s.setAttribute(Qt::WA_DeleteOnClose, false);
            QVERIFY(s.tablo()->item(0, 1)->text().size() <= 201);
        }
        const Json r = sec(0);
        QCOMPARE(r.value("stok_adi", std::string()), ad);
    }

    void garip_degerler()
    {
        // Hand-edited values of the wrong type: nothing crashes, the numeric code becomes text.
        m_veri->yaz("stok_verileri.json", R"([
            42, {"stok_kodu": null, "stok_adi": "X"},
            {"stok_kodu": 1001, "stok_adi": "Klişe", "decimals": 1e300, "birim": 5, "barkod": null,
             "unit_price_dec": 7, "fiyat_detaylari": {"3mm varak": 250, "Print Klişe": null, "x": {}},
             "ek_maddeler": {"ad": "x"}},
            {"stok_kodu": "S2", "stok_adi": "Grafik Çalışma", "decimals": "abc", "fiyati": "12,5",
             "fiyat_detaylari": "bozuk", "ek_maddeler": [{"ad": 5, "fiyat": 2.5, "secili": "evet"}, "a", null]},
            {"stok_kodu": "S3", "stok_adi": "Dijital Baskı", "fiyat_detaylari": {"Miktar": [1], "Tek Yön": true},
             "fiyati": 1e300, "unit_price": -1e300}
        ])");
        StokSecici s(nullptr, m_yol);
        s.setAttribute(Qt::WA_DeleteOnClose, false);
        // Five entries give three rows: the bare 42 and the card with a null code are left out.
        QCOMPARE(s.tablo()->rowCount(), 3);
        QCOMPARE(s.tablo()->item(0, 0)->text(), QString("1001"));
        for (int i = 0; i < 3; ++i) {
            // A new spy for each row, so the count of 1 belongs to this row alone. The same picker
            // can send three times because it is not deleted on close.
            QSignalSpy spy(&s, &StokSecici::stokSecildi);
            QVERIFY(s.satir_sec(i));
            s.sec();
            QCOMPARE(spy.count(), 1);
        }
        // The number 250 became text. The last row chosen was S3, a digital card, so this also
        // shows that the Klişe panel keeps its values while another kind is chosen.
        QCOMPARE(s.paneller()->alan(Tur::Klise, "3mm varak")->text(), QString("250"));
    }
};

// Creates the application object and runs the slots. The class with Q_OBJECT is declared in this
// .cpp, so its moc output has to be included after it.
QTEST_MAIN(TstUiStokSecici)
#include "tst_ui_stok_secici.moc"
