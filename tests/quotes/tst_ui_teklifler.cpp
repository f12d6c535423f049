// The quote windows offscreen: the definitions window, the job line editor's live breakdown, the
// form from draft to a filled sales window whose saved sale turns the quote into "Satışa Dönüştü",
// and the list with its search.
#include "common/saat.h"
#include "quotes/teklif_anahtarlar.h"
#include "quotes/teklif_deposu.h"
#include "quotes/ui/teklif_formu_penceresi.h"
#include "quotes/ui/teklif_satir_dialoglari.h"
#include "quotes/ui/teklif_uretim_tanimlari_penceresi.h"
#include "quotes/ui/teklifler_penceresi.h"
#include "sales/satis_kayitlari.h"
#include "sales/ui/satis_penceresi.h"
#include "test_support.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using namespace teklif;

namespace {

// The result of parse is dereferenced unchecked, so pass only literals that it accepts, such as
// "150".
Decimal D(const char* s)
{
    return *Decimal::parse(s);
}

void hucre(QTableWidget* t, int r, int c, const QString& v)
{
    // QTableWidget::item() is null for a cell that was never filled, so an item is put there
    // first; the table then owns it.
    if (!t->item(r, c))
        t->setItem(r, c, new QTableWidgetItem);
    t->item(r, c)->setText(v);
}

// The definitions of the worked example, typed into the window.
void tanimlari_gir(UretimTanimlariPenceresi& w)
{
    w.kalip_fiyati()->setText(QStringLiteral("150"));
    // satir_ekle() takes no table: the row goes to the tab that is current, so the tab has to be
    // chosen before each call.
    w.sekmeler()->setCurrentWidget(w.makineler());
    w.satir_ekle();
    // One entry a column, in column order. The loop skips column 1, so "Ofset" is there only to
    // keep the later indexes in step with their columns. "1.000" in column 7 is one thousand with
    // a grouping dot, the hourly rate read back as 1000.
    const QStringList m = {"SM 74", "Ofset", "740", "520", "10", "4", "6000", "1.000", "25", "15", "40", "0", "", ""};
    for (int c = 0; c < m.size(); ++c)
        if (c != 1)
            hucre(w.makineler(), 0, c, m[c]);
    w.sekmeler()->setCurrentWidget(w.kagitlar());
    w.satir_ekle();
    // Column 4 is the price of the main sheet, with a decimal comma; one test overwrites this cell
    // with a word to make saving fail.
    const QStringList k = {"Kuşe parlak 115", "115", "1000", "700", "3,00", ""};
    for (int c = 0; c < k.size(); ++c)
        hucre(w.kagitlar(), 0, c, k[c]);
}

} // namespace

// Takes the quote windows through the chain a user follows: definitions are typed and saved,
// loaded again for the job line editor, and the edited line goes into a form that is saved, sent,
// approved and turned into a sale. The windows share nothing but the temporary data folder, so
// every step that reads must come after the save it depends on. A fixed clock keeps dates the same
// on every run, and m_kayit collects the messages that would otherwise wait for a click.
class TstUiTeklifler : public QObject
{
    Q_OBJECT
  private slots:
    void init()
    {
        // The clock is fixed before any window or quote exists, so all dates in a test come from
        // the same day, 2 January 2027.
        m_saat = std::make_unique<saat::SabitSaat>(QDateTime(QDate(2027, 1, 2), QTime(10, 0)));
        m_veri = std::make_unique<test_support::GeciciVeri>();
        qputenv("MIZANOR_VERI_DIR", m_veri->veri().toUtf8());
        m_kayit = ui_hooks::Kaydedici();
        m_kayit.kur();
        // One customer account on disk: the form finds it by its code, and the sale is later
        // stored under the same code.
        m_veri->yaz_json(
            QStringLiteral("cari_hesaplar.json"),
            Json::array({{{"cari_kodu", "CARI00001"}, {"unvan", "Işık Matbaacılık"}, {"musteri_grubu", "Müşteri"}}}));
    }
    void cleanup()
    {
        qunsetenv("MIZANOR_VERI_DIR");
        m_veri.reset();
        m_saat.reset();
    }
    void tanimlar_kaydedilir_hatali_satir_adini_soyler();
    void is_satiri_yazdikca_hesaplanir();
    void taslaktan_satisa();
    void liste_arar_ve_acar();

  private:
    std::unique_ptr<test_support::GeciciVeri> m_veri;
    std::unique_ptr<saat::SabitSaat> m_saat;
    ui_hooks::Kaydedici m_kayit;
};

void TstUiTeklifler::tanimlar_kaydedilir_hatali_satir_adini_soyler()
{
    UretimTanimlariPenceresi w(m_veri->veri());
    // Before anything is saved the usual finishing items are offered, without prices.
    QCOMPARE(w.mucellitler()->rowCount(), 6);
    // Rows count from 0, so this is the third of the six items offered.
    QCOMPARE(w.mucellitler()->item(2, 0)->text(), QStringLiteral("Bıçak"));
    QCOMPARE(qobject_cast<QComboBox*>(w.mucellitler()->cellWidget(2, 1))->currentText(),
             QStringLiteral("Sabit + 1.000"));
    tanimlari_gir(w);
    // One bad cell must stop the whole save: kaydet() returns false, the message names row and
    // column with rows counted from 1, and the definitions file is not created even though the
    // machine row is valid.
    hucre(w.kagitlar(), 0, 4, QStringLiteral("üç"));
    QVERIFY(!w.kaydet());
    QCOMPARE(m_kayit.son()->metin, QStringLiteral("1. satır, Fiyat (ana tabaka): geçerli bir sayı değil (üç)."));
    QVERIFY(!QFile::exists(m_veri->yol(QString::fromLatin1(anahtar::tanim_dosyasi))));
    hucre(w.kagitlar(), 0, 4, QStringLiteral("3,00"));
    QVERIFY(w.kaydet());
    const UretimTanimlari t = tanimlari_yukle(m_veri->veri());
    QCOMPARE(t.makineler.size(), size_t(1));
    // Typed as "1.000": the dot was read as grouping. Taken as a decimal point it would have given
    // 1.
    QCOMPARE(t.makineler[0].saatlik_ucret, D("1000"));
    QCOMPARE(t.kagitlar[0].fiyat, D("3"));
    QCOMPARE(t.kalip_fiyati, D("150"));
    // The six offered finishing items are saved along with the rest, though the test never touched
    // them.
    QCOMPARE(t.mucellitler.size(), size_t(6));
    QCOMPARE(t.mucellitler[1].tur, MucellitTuru::TabakaYuzu);
    // Reopened, the window shows what was saved.
    UretimTanimlariPenceresi w2(m_veri->veri());
    // Shown again without the grouping dot it was typed with; the value is the same.
    QCOMPARE(w2.makineler()->item(0, 7)->text(), QStringLiteral("1000"));
    QCOMPARE(w2.kagitlar()->item(0, 0)->text(), QStringLiteral("Kuşe parlak 115"));
}

void TstUiTeklifler::is_satiri_yazdikca_hesaplanir()
{
    UretimTanimlariPenceresi tw(m_veri->veri());
    tanimlari_gir(tw);
    // The dialog works on definitions loaded from disk, so the window has to save them first.
    QVERIFY(tw.kaydet());
    const UretimTanimlari t = tanimlari_yukle(m_veri->veri());
    IsSatiriDialogu d(t, t.kalip_fiyati, nullptr);
    d.ad_alani()->setText(QStringLiteral("broşür"));
    d.en_alani()->setText(QStringLiteral("148"));
    d.boy_alani()->setText(QStringLiteral("210"));
    d.tabaka_en_alani()->setText(QStringLiteral("700"));
    d.tabaka_boy_alani()->setText(QStringLiteral("500"));
    d.parca_alani()->setText(QStringLiteral("8"));
    d.k_alani()->setText(QStringLiteral("2"));
    d.fire_alani()->setText(QStringLiteral("5"));
    d.kar_alani()->setText(QStringLiteral("25"));
    // Typed key by key, as a user would, because the breakdown has to follow the typing; no button
    // is pressed before the table is read.
    QTest::keyClicks(d.miktar_alani(0), QStringLiteral("2.000"));
    QTableWidget* dk = d.dokum_tablosu();
    // Looks a row up by its header text, so the checks do not depend on the order of the rows. A
    // missing row gives an empty string, which makes the comparison fail.
    auto deger = [&](const QString& satir, int sutun) {
        for (int r = 0; r < dk->rowCount(); ++r)
            if (dk->verticalHeaderItem(r)->text() == satir)
                return dk->item(r, sutun)->text();
        return QString();
    };
    QCOMPARE(dk->horizontalHeaderItem(0)->text(), QStringLiteral("2.000 adet"));
    QCOMPARE(deger(QStringLiteral("Makine"), 0), QStringLiteral("467,33 TL"));
    QCOMPARE(deger(QStringLiteral("Maliyet"), 0), QStringLiteral("1.523,33 TL"));
    // Cost plus the 25 % set as profit: 1.523,33 × 1,25 = 1.904,1625, shown as 1.904,16.
    QCOMPARE(deger(QStringLiteral("Fiyat"), 0), QStringLiteral("1.904,16 TL"));
    // A second quantity appears beside it as it is typed.
    QTest::keyClicks(d.miktar_alani(1), QStringLiteral("5000"));
    QCOMPARE(dk->columnCount(), 2);
    // A bad field: the panel says why; "Tamam" warns and keeps the dialog.
    d.fire_alani()->setText(QStringLiteral("120"));
    QCOMPARE(d.uyari_etiketi()->text(), QStringLiteral("Fire (%) 0 ile 99 arasında olmalı."));
    QVERIFY(!d.uygula());
    QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Uyarı"));
    QCOMPARE(m_kayit.son()->metin, QStringLiteral("Fire (%) 0 ile 99 arasında olmalı."));
    // Waste is put back to a valid value, so the next refusal can only come from the number of
    // pieces.
    d.fire_alani()->setText(QStringLiteral("5"));
    d.yontem_secimi()->setCurrentText(QStringLiteral("Çevirme"));
    d.renk_secimi()->setCurrentText(QStringLiteral("4+4"));
    // 7 is odd, and "Çevirme" accepts only an even number of pieces; going back to 8 is enough for
    // uygula() to succeed.
    d.parca_alani()->setText(QStringLiteral("7"));
    QCOMPARE(d.uyari_etiketi()->text(), QStringLiteral("Çevirme için parça sayısı çift olmalı."));
    QVERIFY(!d.uygula());
    d.parca_alani()->setText(QStringLiteral("8"));
    QVERIFY(d.uygula());
    // Only the two quantities filled in are returned, in field order, and the refused attempts
    // before have not disturbed them.
    QCOMPARE(d.satir().miktarlar, (std::vector<long long>{2000, 5000}));
}

void TstUiTeklifler::taslaktan_satisa()
{
    UretimTanimlariPenceresi tw(m_veri->veri());
    tanimlari_gir(tw);
    QVERIFY(tw.kaydet());
    const UretimTanimlari t = tanimlari_yukle(m_veri->veri());

    TeklifFormu f(m_veri->veri(), QString());
    QVERIFY(!f.gonder_dugmesi()->isEnabled());
    // Selects by the account code stored with the entry, not by the title shown. An unknown code
    // gives index -1, which is no selection.
    f.cari_secimi()->setCurrentIndex(f.cari_secimi()->findData(QStringLiteral("CARI00001")));
    IsSatiriDialogu d(t, t.kalip_fiyati, nullptr);
    d.ad_alani()->setText(QStringLiteral("broşür"));
    d.miktar_alani(0)->setText(QStringLiteral("2000"));
    d.miktar_alani(1)->setText(QStringLiteral("5000"));
    d.en_alani()->setText(QStringLiteral("148"));
    d.boy_alani()->setText(QStringLiteral("210"));
    d.tabaka_en_alani()->setText(QStringLiteral("700"));
    d.tabaka_boy_alani()->setText(QStringLiteral("500"));
    d.parca_alani()->setText(QStringLiteral("8"));
    d.k_alani()->setText(QStringLiteral("2"));
    d.fire_alani()->setText(QStringLiteral("5"));
    d.kar_alani()->setText(QStringLiteral("25"));
    QVERIFY(d.uygula());
    TeklifSatiri s;
    s.is = d.satir();
    f.satir_koy(-1, s);
    // The cell lists the amounts of all quantities with " / " between them; section() takes the
    // first, for 2.000. It is 1.904,20 and not the 1.904,16 of the breakdown for the same input,
    // which is what a unit price of four decimals gives: 0,9521 × 2000.
    QCOMPARE(f.satirlar_tablosu()->item(0, 3)->text().section(QStringLiteral(" / "), 0, 0),
             QStringLiteral("1.904,20 TL"));

    QVERIFY(f.kaydet());
    QCOMPARE(f.no_alani()->text(), QStringLiteral("TK000001"));
    // The states are taken in order: a sent quote can no longer be saved but cannot be sold
    // either; only approval enables the conversion button.
    f.durum_ver(QString::fromUtf8(anahtar::gonderildi));
    QCOMPARE(f.durum_etiketi()->text(), QStringLiteral("Gönderildi"));
    QVERIFY(!f.kaydet_dugmesi()->isEnabled()); // frozen
    QVERIFY(!f.satisa_donustur_dugmesi()->isEnabled());
    f.durum_ver(QString::fromUtf8(anahtar::onaylandi));
    QVERIFY(f.satisa_donustur_dugmesi()->isEnabled());

    // The second quantity is chosen; the sales window opens filled.
    QStringList sorulan;
    // Replaces the question that asks for a quantity. It keeps the options offered and answers
    // with index 1, the second one, so 5.000 must appear in the sales line below. It has to be set
    // before satisa_donustur() is called.
    f.secim = [&](const QString&, const QStringList& secenekler) {
        sorulan = secenekler;
        return 1;
    };
    f.satisa_donustur();
    QCOMPARE(sorulan.size(), 2);
    // qobject_cast gives null if no window was opened or it is of another type, so it is checked
    // before use.
    auto* sw = qobject_cast<SatisPenceresi*>(f.son_satis_penceresi());
    QVERIFY(sw);
    QCOMPARE(sw->cari_kodu(), QStringLiteral("CARI00001"));
    QCOMPARE(sw->teklif_no(), QStringLiteral("TK000001"));
    QCOMPARE(sw->satirlar().size(), size_t(1));
    QCOMPARE(sw->satirlar()[0].stok_adi, QStringLiteral("5.000 adet A5 broşür, 4+0 renk, 115 gr kuşe parlak"));
    QCOMPARE(sw->satirlar()[0].birim, QStringLiteral("Adet"));
    QCOMPARE(sw->satirlar()[0].kdv, 20LL);
    QCOMPARE(sw->aciklama_alani()->text(), QStringLiteral("Teklif TK000001"));

    sw->belge_no_alani()->setText(QStringLiteral("SN000010"));
    sw->islemi_kaydet();
    // Read back from disk, not from the window: the saved sale must itself carry the quote's
    // number, which ties the two together.
    const auto kayit = satis::satis_verisini_yukle(m_veri->veri(), QStringLiteral("SN000010"));
    QVERIFY(kayit);
    QCOMPARE(kayit->value("teklif_no", ""), std::string("TK000001"));
    sw->close();
    // The closed window may go away only when the event loop runs, so this retries until the form
    // no longer holds it.
    QTRY_VERIFY(!f.son_satis_penceresi());
    QCOMPARE(f.durum_etiketi()->text(), QStringLiteral("Satışa Dönüştü (SN000010)"));
    QVERIFY(!f.satisa_donustur_dugmesi()->isEnabled());

    // A second sales window for the same quote cannot save another sale of it.
    SatisPenceresi ikinci({QStringLiteral("CARI00001"), QStringLiteral("Işık"), QString(), QString()}, m_veri->veri());
    // No lines are handed over, only the quote's number. The document number below is a new one,
    // so the refusal can come only from the quote having been sold already, not from a repeated SN
    // number.
    ikinci.hazir_satis({}, QString(), QStringLiteral("TK000001"));
    ikinci.belge_no_alani()->setText(QStringLiteral("SN000011"));
    ikinci.islemi_kaydet();
    QCOMPARE(m_kayit.son()->metin, QStringLiteral("Bu teklif zaten SN000010 satışına dönüştürüldü."));
    QVERIFY(!satis::satis_var(m_veri->veri(), QStringLiteral("CARI00001"), QStringLiteral("SN000011")));

    // Kopyala: a new draft of it in a form of its own.
    f.kopyala();
    // The copy takes the next number and starts again as a draft, so it can be saved while the
    // original stays converted.
    auto* kopya = qobject_cast<TeklifFormu*>(f.son_kopya());
    QVERIFY(kopya);
    QCOMPARE(kopya->no_alani()->text(), QStringLiteral("TK000002"));
    QCOMPARE(kopya->durum_etiketi()->text(), QStringLiteral("Taslak"));
    QVERIFY(kopya->kaydet_dugmesi()->isEnabled());
    kopya->close();
}

void TstUiTeklifler::liste_arar_ve_acar()
{
    Teklif a, b;
    a.tarih = b.tarih = saat::bugun();
    // The two quotes name their customer in different ways, a by an account and b by a free name;
    // the list shows both in the one column "Cari/Müşteri".
    a.cari_kodu = QStringLiteral("CARI00001");
    a.unvan = QStringLiteral("Işık Matbaacılık");
    b.musteri = QStringLiteral("Ayşe Yılmaz");
    // The order of saving gives the numbers: a becomes TK000001 and b TK000002. The list puts the
    // later one on top.
    QVERIFY(teklif_kaydet(m_veri->veri(), a).ok());
    QVERIFY(teklif_kaydet(m_veri->veri(), b).ok());
    TekliflerPenceresi w(m_veri->veri());
    QCOMPARE(w.model()->rowCount(), 2);
    QCOMPARE(w.model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Cari/Müşteri"));
    QCOMPARE(w.model()->index(0, 0).data().toString(), QStringLiteral("TK000002"));
    // Needs Turkish case rules: capital "I" pairs with "ı". Plain lowercasing would turn "Işık"
    // into "işık" and find nothing.
    w.arama()->setText(QStringLiteral("ışık"));
    QCOMPARE(w.model()->rowCount(), 1);
    QCOMPARE(w.model()->index(0, 2).data().toString(), QStringLiteral("Işık Matbaacılık"));
    // Row 0 of the filtered list is TK000001, while row 0 of the full list is TK000002; opening
    // the right quote shows that the selection is resolved through the filter.
    w.tablo()->setCurrentIndex(w.model()->index(0, 0));
    TeklifFormu* f = w.secileni_ac();
    QVERIFY(f);
    QCOMPARE(f->no_alani()->text(), QStringLiteral("TK000001"));
    f->close();
    w.arama()->clear();
    QCOMPARE(w.model()->rowCount(), 2);
}

QTEST_MAIN(TstUiTeklifler)
#include "tst_ui_teklifler.moc"
