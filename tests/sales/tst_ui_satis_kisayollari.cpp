// The sales window by keyboard, offscreen: Enter along the input line into a new line, the line
// list (arrows, Ctrl+Delete, Ctrl+Z), F2 for the filtered picker, money fields, Ctrl+Enter, Escape.
#include "sales/ui/onizleme_yazdir_penceresi.h"
#include "sales/ui/satis_penceresi.h"
#include "stock/ui/stok_secici.h"
#include "test_support.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QtTest>

namespace {

// Drives the sales window through its focus widget, so a key goes where a user's key would go and
// a wrong focus order fails the test. The helpers type one line field by field and compare the
// focus between steps, and the tests then read the window's lines, totals and stored files. Each
// test gets a fresh temporary data directory and a fresh recorder, which answers the window's
// questions from a queue and keeps them for checking. Files a window needs are written before it
// is built, and the window must be active before keys are sent.
const QStringList YENI{QStringLiteral("CARI00001"), QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Nakit"),
                       QStringLiteral("0,00")};

// Asked again before each key, since the Enter just sent may have moved the focus. The result is
// null while no window of the program is active, so the tests wait for activation first.
QWidget* odak()
{
    return QApplication::focusWidget();
}

// Types into the field that has the focus, then Enter.
void yaz_enter(const QString& metin)
{
    QWidget* w = odak();
    QVERIFY(w);
    // An empty text means Enter alone: the field is passed with the value it already holds.
    if (!metin.isEmpty())
        QTest::keyClicks(w, metin);
    QTest::keyClick(w, Qt::Key_Return);
}

// One line by keyboard only, from the stock code to "KDV Durumu".
void satir_yaz(SatisPenceresi& w, const QString& kod, const QString& ad, const QString& fiyat, const QString& miktar)
{
    // The caller must leave the focus on the stock code. A newly shown window starts there, and a
    // line that was taken over returns there, so calls can follow one another.
    QCOMPARE(odak(), static_cast<QWidget*>(w.g_kod_alani()));
    yaz_enter(kod);
    QCOMPARE(odak(), static_cast<QWidget*>(w.g_ad_alani()));
    yaz_enter(ad);
    // The focus may sit on the drop-down itself or on a child such as its line edit; both count as
    // being on the unit.
    QVERIFY(w.g_birim_secimi()->isAncestorOf(odak()) || odak() == w.g_birim_secimi());
    yaz_enter(QString()); // unit stays "Adet"
    QCOMPARE(odak(), static_cast<QWidget*>(w.g_fiyat_alani()));
    yaz_enter(fiyat);
    // The focus is not compared on these two fields. The check on the quantity after them shows
    // that the two Enters passed exactly the fields in between.
    yaz_enter(QString()); // En
    yaz_enter(QString()); // Boy
    QCOMPARE(odak(), static_cast<QWidget*>(w.g_miktar_alani()));
    yaz_enter(miktar);
    QCOMPARE(odak(), static_cast<QWidget*>(w.g_kdv_alani()));
    yaz_enter(QStringLiteral("20"));
    QCOMPARE(odak(), static_cast<QWidget*>(w.g_durum_secimi()));
    QTest::keyClick(odak(), Qt::Key_Return); // the last field: the line goes into the list
}

} // namespace

class TstUiSatisKisayollari : public QObject
{
    Q_OBJECT
  private slots:
    void init()
    {
        // New data for each test, so a sale saved by one cannot change the document numbers or
        // record counts of the next. The recorder is replaced before kur() is called on it, which
        // drops leftover answers and requests.
        m_veri = std::make_unique<test_support::GeciciVeri>();
        m_kayit = ui_hooks::Kaydedici();
        m_kayit.kur();
    }
    void cleanup() { m_veri.reset(); }

    void satirlar_klavyeyle()
    {
        SatisPenceresi w(YENI, m_veri->veri());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        satir_yaz(w, QStringLiteral("K1"), QStringLiteral("Afis"), QStringLiteral("100"), QStringLiteral("2"));
        QCOMPARE(w.satirlar().size(), size_t(1));
        QCOMPARE(odak(), static_cast<QWidget*>(w.g_kod_alani())); // the next line starts
        satir_yaz(w, QStringLiteral("K2"), QStringLiteral("Kartvizit"), QStringLiteral("50"), QStringLiteral("1"));
        QCOMPARE(w.satirlar().size(), size_t(2));
        // With 20 % VAT on top, 2 x 100 gives 240 and 1 x 50 gives 60, together 300.
        QCOMPARE(w.genel_toplam_alani()->text(), QStringLiteral("300,00 TL"));
        QVERIFY(m_kayit.istekler.empty());

        // The list: arrows select, Ctrl+Delete removes, Ctrl+Z brings the last removed line back
        // where it stood.
        QScrollArea* liste = w.liste_alani();
        liste->setFocus();
        QTest::keyClick(liste, Qt::Key_Down);
        QCOMPARE(w.secili(), 0);
        QTest::keyClick(liste, Qt::Key_Down);
        QCOMPARE(w.secili(), 1);
        QTest::keyClick(liste, Qt::Key_Down); // stays on the last
        QCOMPARE(w.secili(), 1);
        QTest::keyClick(liste, Qt::Key_Up);
        QCOMPARE(w.secili(), 0);
        // Remembers which code stands on top instead of assuming an order. The total expected
        // after the removal follows from it: without K2 240 is left, without K1 60.
        const QString ust = w.satirlar()[0].stok_kodu;
        QTest::keyClick(liste, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(w.satirlar().size(), size_t(1));
        QCOMPARE(w.secili(), 0); // the next line is selected for the next key
        QCOMPARE(w.genel_toplam_alani()->text(),
                 ust == QStringLiteral("K2") ? QStringLiteral("240,00 TL") : QStringLiteral("60,00 TL"));
        // No arrow key in between: this works because the removal before it left row 0 selected.
        QTest::keyClick(liste, Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(w.satirlar().empty());
        // Undo runs last in, first out. The first key returns the line removed second, the next
        // one puts the former top line back in row 0, which the code comparison below confirms.
        QTest::keyClick(liste, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(liste, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.satirlar().size(), size_t(2));
        QCOMPARE(w.satirlar()[0].stok_kodu, ust);
        QCOMPARE(w.genel_toplam_alani()->text(), QStringLiteral("300,00 TL"));
        QTest::keyClick(liste, Qt::Key_Z, Qt::ControlModifier); // nothing more to bring back
        QCOMPARE(w.satirlar().size(), size_t(2));

        // A line removed with "Seçileni Sil" comes back the same way.
        w.satir_sec(1);
        // Row 1 is the bottom row, so the undo has to restore the position too; a line merely put
        // back on top would fail the last comparison here.
        const QString alt = w.satirlar()[1].stok_kodu;
        QTest::mouseClick(w.sil_dugmesi(), Qt::LeftButton);
        QCOMPARE(w.satirlar().size(), size_t(1));
        liste->setFocus();
        QTest::keyClick(liste, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.satirlar().size(), size_t(2));
        QCOMPARE(w.satirlar()[1].stok_kodu, alt);

        // Ctrl+Z in a text field is the field's own undo, not the list's.
        QTest::keyClick(liste, Qt::Key_Delete, Qt::ControlModifier);
        // A line was removed just before, so the list does have something to bring back. The count
        // staying at 1 shows that the key did not reach the list.
        w.aciklama_alani()->setFocus();
        QTest::keyClicks(w.aciklama_alani(), QStringLiteral("abc"));
        QTest::keyClick(w.aciklama_alani(), Qt::Key_Z, Qt::ControlModifier);
        // How much one undo takes back is left open, since a line edit may join several typed
        // letters into one step; fewer than three letters is enough.
        QVERIFY(w.aciklama_alani()->text().size() < 3);
        QCOMPARE(w.satirlar().size(), size_t(1));

        // Insert: back to the input line from anywhere.
        w.odenen_alani()->setFocus();
        QTest::keyClick(w.odenen_alani(), Qt::Key_Insert);
        QCOMPARE(odak(), static_cast<QWidget*>(w.g_kod_alani()));
    }

    // Tab walks the editable fields in the order they stand on the screen, row by row.
    void tab_sirasi()
    {
        SatisPenceresi w(YENI, m_veri->veri());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.tarih_alani()->setFocus(Qt::TabFocusReason);
        // Collects names until the first one comes round again. The limit of 40 steps ends the
        // loop when the focus gets stuck or the chain does not close, and the comparison below
        // then shows the names reached.
        QStringList adlar;
        // The date field's day, month and year are Tab stops of their own: one entry for them.
        for (int i = 0; i < 40 && !(adlar.size() > 1 && adlar.back() == adlar.front()); ++i) {
            QWidget* o = odak();
            QVERIFY(o);
            QString ad = o->accessibleName();
            if (ad.isEmpty() && o->parentWidget())
                ad = o->parentWidget()->accessibleName(); // the line edit of a drop-down
            if (auto* b = qobject_cast<QAbstractButton*>(o))
                ad = test_support::gorunen_metin(b);
            // Only neighbours are merged, so a field met again later in the walk still appears as
            // an entry of its own.
            if (adlar.isEmpty() || adlar.back() != ad)
                adlar << ad;
            QTest::keyClick(o, Qt::Key_Tab);
        }
        QCOMPARE(adlar, (QStringList{"İşlem Tarihi",  "İşlem Saati", "Ödeme Şekli",   "Belge No",      "↻",
                                     "Açıklama",      "Bul",         "Stok Kodu",     "Stok Adı",      "Birimi",
                                     "Fiyatı",        "En",          "Boy",           "Miktarı",       "KDV",
                                     "KDV Durumu",    "Ekle",        "Satış Listesi", "Tamamı Ödendi", "Ödenen Tutar",
                                     "İŞLEMİ KAYDET", "İşlem Tarihi"}));
    }

    void para_alani_tumunu_secer()
    {
        SatisPenceresi w(YENI, m_veri->veri());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.odenen_alani()->setFocus(Qt::TabFocusReason);
        // Polled, because the selection may be made after the focus event has been handled. With
        // the whole text selected, typing 50 replaces it; otherwise the digits would be added to
        // "0,00 TL".
        QTRY_COMPARE(w.odenen_alani()->selectedText(), QStringLiteral("0,00 TL"));
        QTest::keyClicks(w.odenen_alani(), QStringLiteral("50"));
        QCOMPARE(w.odenen_alani()->text(), QStringLiteral("50"));
    }

    void f2_suzulmus_secici()
    {
        Json kartlar = Json::array();
        for (auto [kod, ad] : {std::pair{"Z1", "Zarf Diplomat"}, {"A1", "Afiş"}, {"Z2", "Zarf Torba"}})
            kartlar.push_back(Json{{"stok_kodu", kod},
                                   {"stok_adi", ad},
                                   {"birim", "Paket"},
                                   {"satis_fiyati", "12,50 TL"},
                                   {"fiyati", 12.5},
                                   {"barkod", ""}});
        m_veri->yaz_json(QStringLiteral("stok_verileri.json"), kartlar);
        SatisPenceresi w(YENI, m_veri->veri());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Typed in lower case and from the middle of the name: "tor" has to match "Zarf Torba"
        // whatever the case, and neither of the other two cards.
        QTest::keyClicks(w.g_kod_alani(), QStringLiteral("tor"));
        QTest::keyClick(w.g_kod_alani(), Qt::Key_F2);
        // A guarded pointer, because the picker destroys itself after a choice; it turns null
        // then, and the wait below relies on that.
        QPointer<StokSecici> secici = w.findChild<StokSecici*>();
        QVERIFY(secici);
        QVERIFY(QTest::qWaitForWindowActive(secici));
        QTableWidget* t = secici->tablo();
        QVERIFY(t->isRowHidden(0) && t->isRowHidden(1) && !t->isRowHidden(2)); // "Zarf Torba" only
        QTRY_VERIFY(odak() == t);
        QTest::keyClick(t, Qt::Key_Return); // takes the highlighted row
        QTRY_VERIFY(!secici);
        QCOMPARE(w.g_kod_alani()->text(), QStringLiteral("Z2"));
        QCOMPARE(w.g_ad_alani()->text(), QStringLiteral("Zarf Torba"));
        QTRY_COMPARE(odak(), static_cast<QWidget*>(w.g_miktar_alani())); // the quantity comes next

        // Escape closes the picker and sends nothing.
        w.g_kod_alani()->setFocus();
        w.g_kod_alani()->clear();
        QTest::keyClick(w.g_kod_alani(), Qt::Key_F2);
        secici = w.findChild<StokSecici*>();
        QVERIFY(secici);
        QVERIFY(QTest::qWaitForWindowActive(secici));
        QVERIFY(!secici->tablo()->isRowHidden(0)); // nothing typed: every card
        QTRY_VERIFY(odak() == secici->tablo());
        QTest::keyClick(secici->tablo(), Qt::Key_Escape);
        QTRY_VERIFY(!secici);
        QVERIFY(w.g_kod_alani()->text().isEmpty());
    }

    void ctrl_enter_kaydeder_ve_fisi_acar()
    {
        SatisPenceresi w(YENI, m_veri->veri());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // A sale without a document number is refused, so one is set before the line is typed.
        // Setting the text does not move the focus, which satir_yaz() expects on the stock code.
        w.belge_no_alani()->setText(QStringLiteral("S-7"));
        satir_yaz(w, QStringLiteral("K1"), QStringLiteral("Afis"), QStringLiteral("100"), QStringLiteral("2"));
        // The focus is on the empty stock code of the next line. Plain Enter would move along that
        // line; with Ctrl it saves the sale.
        QTest::keyClick(odak(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(w.kayit_sonrasi());
        const Json satislar = m_veri->oku_json(QStringLiteral("satis_kayitlari.json"));
        QCOMPARE(int(satislar.size()), 1);
        QCOMPARE(satislar[0].value("belge_no", ""), std::string("S-7"));
        OnizlemeYazdirPenceresi* fis = nullptr;
        // The slip is looked for among the program's top-level windows by its type. It is closed
        // before the sales window is activated again, so that Escape goes to the sale.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* o = qobject_cast<OnizlemeYazdirPenceresi*>(t); o && o->isVisible())
                fis = o;
        QVERIFY(fis);
        fis->close();
        // Saved: Escape closes without a question.
        m_kayit.temizle();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(m_kayit.istekler.empty());
        QVERIFY(!w.isVisible());
    }

    void escape_yazilani_sorar()
    {
        SatisPenceresi w(YENI, m_veri->veri());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClicks(w.g_kod_alani(), QStringLiteral("K1"));
        // First answer "no": the window stays and the typed code is kept. Then "yes" closes it.
        // The list is empty throughout, so text in the input line alone is enough to be asked.
        m_kayit.soru_cevaplari = {false};
        QTest::keyClick(w.g_kod_alani(), Qt::Key_Escape);
        QVERIFY(m_kayit.son());
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Uyarı"));
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Kaydedilmemiş değişiklikler var. Çıkılsın mı?"));
        QVERIFY(m_kayit.son()->varsayilan_hayir);
        QVERIFY(w.isVisible());
        QCOMPARE(w.g_kod_alani()->text(), QStringLiteral("K1"));
        m_kayit.soru_cevaplari = {true};
        QTest::keyClick(w.g_kod_alani(), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

  private:
    std::unique_ptr<test_support::GeciciVeri> m_veri;
    ui_hooks::Kaydedici m_kayit;
};

QTEST_MAIN(TstUiSatisKisayollari)
#include "tst_ui_satis_kisayollari.moc"
