// The sales window, offscreen: lines, totals, save with payments, reopening, cancel, messages.
#include "sales/satis_hesap.h"
#include "sales/satis_kayitlari.h"
#include "sales/ui/satir_duzenleyici.h"
#include "sales/ui/satis_penceresi.h"
#include "stock/ui/stok_secici.h"
#include "test_support.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

// Tests the sales window against real data files: each test fills the widgets, presses the buttons
// and compares the screen, the recorded messages and the JSON written to a temporary directory.
// Most lines go in through satir_ekle(), which fills the input line and clicks "Ekle"; the price
// is typed last because typing triggers the calculation. Questions are answered from the
// recorder's queue, and once it is empty the tests count on "yes". Settings, cards and accounts
// have to be on disk before a window is built. Tests of stored sales first save one, then open a
// second window on it.
const QStringList YENI{QStringLiteral("CARI00001"), QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Nakit"),
                       QStringLiteral("0,00")};

void satir_gir(SatisPenceresi& w, const QString& kod, const QString& ad, const QString& fiyat, const QString& miktar,
               const QString& kdv, const QString& durum = QStringLiteral("KDV Hariç"))
{
    // These fields are set directly and have to be filled before the price, because the amount
    // shown is worked out from them when the price is typed: 118 with 18 % included shows 100,00.
    w.g_kod_alani()->setText(kod);
    w.g_ad_alani()->setText(ad);
    w.g_miktar_alani()->setText(miktar);
    w.g_kdv_alani()->setText(kdv);
    w.g_durum_secimi()->setCurrentText(durum);
    // Key clicks insert into what is there and do not clear it. The price field must be empty, as
    // it is in a new window and after "Ekle"; a test that retries after a refusal clears it first.
    QTest::keyClicks(w.g_fiyat_alani(), fiyat); // typing recomputes the amount
}

void satir_ekle(SatisPenceresi& w, const QString& kod, const QString& ad, const QString& fiyat, const QString& miktar,
                const QString& kdv, const QString& durum = QStringLiteral("KDV Hariç"))
{
    // Does not check that the line was taken. A refused line leaves the input as it was and adds
    // no row, and tests of bad input use this same helper, so the caller compares the rows itself.
    satir_gir(w, kod, ad, fiyat, miktar, kdv, durum);
    QTest::mouseClick(w.ekle_dugmesi(), Qt::LeftButton);
}

// Filters movements by kind and keeps the file's order, so index 0 is the earliest posted of that
// kind. A record without the key counts as an empty kind and is left out.
std::vector<Json> tipli(const Json& liste, const char* tip)
{
    std::vector<Json> out;
    for (const Json& m : liste)
        if (m.value("islem_tipi", "") == tip)
            out.push_back(m);
    return out;
}

// Returns the keys in stored order. The list it is compared with is not alphabetical, so the
// comparison needs a Json type that keeps the order of insertion.
std::vector<std::string> anahtarlar(const Json& j)
{
    std::vector<std::string> out;
    for (auto it = j.begin(); it != j.end(); ++it)
        out.push_back(it.key());
    return out;
}

} // namespace

// One window test per slot. The windows are mostly left unshown; a test shows its window when it
// needs focus, layout, closing or the delayed switch to view mode. The slots ending in _data
// supply the rows for the test of the same name.
class TstUiSatisPenceresi : public QObject
{
    Q_OBJECT
  private slots:
    // The font of an X11 desktop without settings of its own (the offscreen platform's is 12 pt),
    // so the window is measured as a user sees it.
    void initTestCase() { QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9)); }
    void init()
    {
        // A new directory for each test: the first number drawn is expected to be SN000001, and a
        // refused save is checked by finding no file there at all.
        m_veri = std::make_unique<test_support::GeciciVeri>();
        m_kayit = ui_hooks::Kaydedici();
        m_kayit.kur();
    }
    // The windows are local to the test functions and are already destroyed here, so the directory
    // goes after the windows that used it.
    void cleanup() { m_veri.reset(); }

    void yeni_satis_iki_satir_odemeli();
    void kapatirken_kaydedilmemis_satirlar_sorulur();
    void tarih_yazilir_data();
    void tarih_yazilir();
    void stok_sifir_uyarisi_data();
    void stok_sifir_uyarisi();
    void ayni_satis_iki_kez_odemeli();
    void yeniden_ac_goruntule_duzenle_kaydet();
    void cok_uzun_aciklama_kesilmez();
    void iptal();
    void kdv_dahil_satirlar();
    void bos_belge_no_uyarir_ve_giris_kalir();
    void kayitli_numara_sorar();
    void secici_kaydi_girdi_satirini_doldurur();
    void bul_seciciyi_acar_ve_secim_gelir();
    void belge_bulunamadi();
    void yazdir_mesajlari();
    void secim_duzenleyici_ve_silme();
    void tamami_odendi();
    void tekerlek_listeyi_kaydirir();
    void yeni_islem_sifirlar();
    void hesaplanamayan_satir_eklenmez();
    void erken_duzenle_goruntulemeye_donmez();
    void hatali_girdi_eklenmez_data();
    void hatali_girdi_eklenmez();
    void hatali_odeme_ve_tarih_kaydedilmez_data();
    void hatali_odeme_ve_tarih_kaydedilmez();
    void fazla_odeme_sorulur();
    void kesirli_miktar_kalir();
    void enter_satiri_ekler();
    void gorunum_kesilmez_ve_cakismaz();
    void buyuk_tutar_hucreye_sigar_data();
    void buyuk_tutar_hucreye_sigar();
    void uzun_metin_hucreye_sigar();
    void vade_tarihi();

  private:
    // Owns the temporary data directory; veri() is the path handed to the windows, and the file
    // helpers read and write by name in it.
    std::unique_ptr<test_support::GeciciVeri> m_veri;
    // Keeps the messages in the order they came, with son() as the latest. temizle() is called
    // between steps so that the following checks see new messages only.
    ui_hooks::Kaydedici m_kayit;
};

void TstUiSatisPenceresi::yeni_satis_iki_satir_odemeli()
{
    SatisPenceresi w(YENI, m_veri->veri());
    QCOMPARE(w.kod_alani()->text(), QStringLiteral("CARI00001"));
    QVERIFY(w.kod_alani()->isReadOnly());
    QVERIFY(w.belge_no_alani()->text().isEmpty()); // no number until "↻"
    satir_ekle(w, "K1", "Kartvizit", "100", "2", "20");
    satir_gir(w, "B1", "Broşür", "12,345", "2", "0");
    // 2 x 12,345 = 24,69. The price keeps its third decimal in the row below, while the amount is
    // money with two.
    QCOMPARE(w.g_tutar_alani()->text(), QStringLiteral("24,69 TL")); // money two decimals beside a 3-decimal price
    QTest::mouseClick(w.ekle_dugmesi(), Qt::LeftButton);
    QVERIFY(w.g_kod_alani()->text().isEmpty());
    QVERIFY(w.g_fiyat_alani()->text().isEmpty());

    // The newest line is row 1.
    QCOMPARE(w.satirlar().size(), size_t(2));
    // The row number is the position on screen, not the order of entry: B1 was added second and
    // stands as number 1.
    QCOMPARE(w.hucre(0, 0)->text(), QStringLiteral("1"));
    QCOMPARE(w.hucre(0, 1)->text(), QStringLiteral("B1"));
    QCOMPARE(w.hucre(0, 4)->text(), QStringLiteral("12,345 TL"));
    QCOMPARE(w.hucre(0, 10)->text(), QStringLiteral("24,69 TL"));
    QCOMPARE(w.hucre(1, 1)->text(), QStringLiteral("K1"));
    // Net 200 + 24,69 = 224,69. VAT is 20 % of 200 = 40 and nothing on B1, so the grand total is
    // 264,69.
    QCOMPARE(w.toplam_alani()->text(), QStringLiteral("224,69 TL"));
    QCOMPARE(w.kdv_toplam_alani()->text(), QStringLiteral("40,00 TL"));
    QCOMPARE(w.genel_toplam_alani()->text(), QStringLiteral("264,69 TL"));

    // Draws the number from the stored data; with an empty directory it is the first of the
    // series. Without this click the save below would be refused.
    QTest::mouseClick(w.yenile_dugmesi(), Qt::LeftButton);
    QCOMPARE(w.belge_no_alani()->text(), QStringLiteral("SN000001"));
    w.aciklama_alani()->setText(QStringLiteral("Tanıtım işi"));
    w.odeme_secimi()->setCurrentText(QStringLiteral("Kredi Kartı"));
    w.odenen_alani()->setText(QStringLiteral("50"));
    w.tarih_alani()->setDate(QDate(2025, 3, 5));
    w.saat_alani()->setText(QStringLiteral("14:30:00"));
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    // No request at all: a sale with a line, a number, a valid date and a payment below the total
    // is saved without a question.
    QVERIFY(m_kayit.istekler.empty());
    QVERIFY(w.kayit_sonrasi());
    // The window is not shown in this test, so isVisible() would be false for each button.
    // isVisibleTo() tells whether the button would be seen if the window were shown.
    QVERIFY(!w.kaydet_dugmesi()->isVisibleTo(&w));
    QVERIFY(w.tamam_dugmesi()->isVisibleTo(&w));

    const Json h = m_veri->oku_json(QStringLiteral("cari_hareketler.json"));
    // One save posts two movements: the sale with the whole total as debt, and the 50 paid as a
    // collection whose number is the sale's with "T-" in front.
    QCOMPARE(h.size(), size_t(2));
    QCOMPARE(anahtarlar(h[0]),
             (std::vector<std::string>{"cari_kodu", "unvan", "tarih", "stok_adi", "islem_tipi", "odeme_sekli",
                                       "belge_no", "aciklama", "borc", "alacak", "adet", "vade_tarihi"}));
    QCOMPARE(h[0]["vade_tarihi"].get<std::string>(), std::string("05.03.2025")); // no term: due on its day
    QCOMPARE(h[0]["islem_tipi"].get<std::string>(), std::string("SATIŞ"));
    QCOMPARE(h[0]["tarih"].get<std::string>(), std::string("05.03.2025 14:30:00"));
    QCOMPARE(h[0]["odeme_sekli"].get<std::string>(), std::string("Kredi Kartı"));
    QCOMPARE(h[0]["borc"].get<std::string>(), std::string("264,69 TL"));
    // The quantities of both lines added, 2 + 2. dump() compares the written form, so 4 must be a
    // whole number without ".0"; the collection carries an empty text in the same key.
    QCOMPARE(h[0]["adet"].dump(), std::string("4"));
    QCOMPARE(h[1]["islem_tipi"].get<std::string>(), std::string("TAHSİLAT"));
    QCOMPARE(h[1]["belge_no"].get<std::string>(), std::string("T-SN000001"));
    QCOMPARE(h[1]["aciklama"].get<std::string>(), std::string("Satış (SN000001) ödemesi"));
    QCOMPARE(h[1]["alacak"].get<std::string>(), std::string("50,00 TL"));
    QCOMPARE(h[1]["adet"].dump(), std::string("\"\""));

    const Json s = m_veri->oku_json(QStringLiteral("satis_kayitlari.json"));
    QCOMPARE(s.size(), size_t(1));
    const Json& k = s[0];
    QCOMPARE(k["cari_kodu"].get<std::string>(), std::string("CARI00001"));
    QCOMPARE(k["unvan"].get<std::string>(), std::string("Ayşe Yılmaz"));
    QCOMPARE(k["musteri_grubu"].get<std::string>(), std::string("Nakit"));
    QCOMPARE(k["aciklama"].get<std::string>(), std::string("Tanıtım işi"));
    // The lines are stored in screen order, newest first, so index 0 is B1 here as well.
    QCOMPARE(k["satirlar"][0]["stok_kodu"].get<std::string>(), std::string("B1"));
    QCOMPARE(k["satirlar"][0]["fiyat"].dump(), std::string("12.345"));
    QCOMPARE(k["satirlar"][0]["tutar"].dump(), std::string("24.69"));
    QCOMPARE(k["satirlar"][1]["tutar"].dump(), std::string("200.0"));
    QCOMPARE(k["toplam"].dump(), std::string("224.69"));
    QCOMPARE(k["kdv_tutari"].dump(), std::string("40.0"));
    QCOMPARE(k["genel_toplam"].dump(), std::string("264.69"));
    QCOMPARE(k["odenen"].dump(), std::string("50.0"));
    // 264,69 - 50 = 214,69. Amounts are stored as numbers and compared by their written text,
    // which would reveal a rounding tail that a tolerant comparison of doubles hides.
    QCOMPARE(k["kalan_borc"].dump(), std::string("214.69"));
    QCOMPARE(k["adet"].dump(), std::string("4"));
    QCOMPARE(k["borc"].get<std::string>(), std::string("264,69 TL"));
    // The save also leaves this small text file, holding nothing but the account code.
    QCOMPARE(m_veri->oku(QStringLiteral("satis_yapildi.txt")), QByteArray("CARI00001"));
}

// Closing with lines that are not saved asks first ("Hayır" by default); a save says so in the
// status line, and a window with nothing unsaved closes without a word.
void TstUiSatisPenceresi::kapatirken_kaydedilmemis_satirlar_sorulur()
{
    {
        // An untouched window: close() has to succeed without a request. The inner block destroys
        // it before the next window is built.
        SatisPenceresi bos(YENI, m_veri->veri());
        bos.show();
        QVERIFY(bos.close());
        QVERIFY(m_kayit.istekler.empty());
    }
    SatisPenceresi w(YENI, m_veri->veri());
    w.show();
    satir_ekle(w, "K1", "Kartvizit", "100", "1", "0");
    // The queued "no" makes close() return false, so both the return value and the visible window
    // show that closing was stopped.
    m_kayit.soru_cevaplari = {false};
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(m_kayit.istekler.size(), size_t(1));
    QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Satış İşlemi"));
    QCOMPARE(m_kayit.son()->metin, QStringLiteral("Kaydedilmemiş satış satırları var. Pencere kapatılsın mı?"));
    QVERIFY(m_kayit.son()->varsayilan_hayir);

    QVERIFY(w.durum_satiri()->text().isEmpty());
    // The number has to be drawn before the save, because an empty one is refused; the status line
    // then names this number.
    QTest::mouseClick(w.yenile_dugmesi(), Qt::LeftButton);
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    QCOMPARE(w.durum_satiri()->text(), QStringLiteral("Satış kaydedildi: SN000001"));
    QVERIFY(!w.kaydedilmemis_satir_var());

    // A line changed after the save is unsaved again; "Evet" closes the window.
    QTest::mouseClick(w.duzenle_dugmesi(), Qt::LeftButton);
    satir_ekle(w, "K2", "Broşür", "50", "1", "0");
    QVERIFY(w.durum_satiri()->text().isEmpty());
    m_kayit.temizle();
    m_kayit.soru_cevaplari = {true};
    QVERIFY(w.close());
    QCOMPARE(m_kayit.istekler.size(), size_t(1));

    // A window opened filled from a quote holds unsaved lines too.
    satis::Girdi g;
    g.stok_kodu = QStringLiteral("TK000001");
    g.stok_adi = QStringLiteral("2.000 adet A5 broşür");
    g.birim = QStringLiteral("Adet");
    g.fiyat = QStringLiteral("0,952");
    g.miktar = QStringLiteral("2000");
    g.kdv = QStringLiteral("20");
    g.kdv_durumu = QStringLiteral("KDV Hariç");
    bool ok = false;
    const satis::Satir satir = satis::satir_olustur(g, &ok);
    // satir_olustur() reports through the flag whether the input could be turned into a line. It
    // is checked first, so a failure in building the line is not mistaken for one in the window.
    QVERIFY(ok);
    SatisPenceresi dolu(YENI, m_veri->veri());
    // The line comes in ready made, without the input line or "Ekle", and still has to count as
    // unsaved from the start.
    dolu.hazir_satis({satir}, QStringLiteral("Teklif TK000001"), QStringLiteral("TK000001"));
    dolu.show();
    QVERIFY(dolu.kaydedilmemis_satir_var());
    m_kayit.temizle();
    m_kayit.soru_cevaplari = {false};
    QVERIFY(!dolu.close());
    QCOMPARE(m_kayit.son()->metin, QStringLiteral("Kaydedilmemiş satış satırları var. Pencere kapatılsın mı?"));
}

// A whole date typed into "İşlem Tarihi" is the date, wherever the cursor was in the field.
void TstUiSatisPenceresi::tarih_yazilir_data()
{
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<int>("imlec"); // -1: the whole field selected
    QTest::addColumn<QDate>("gun");
    // The cases start from the date 06.05.2024 that the test sets. Position 4 is inside the month
    // and 10 is the end of the text. The two refused texts expect that starting date back: one day
    // does not exist, the other stops in the middle of the year.
    QTest::newRow("baştan") << "01.01.2025" << 0 << QDate(2025, 1, 1);
    QTest::newRow("ortadan") << "01.01.2025" << 4 << QDate(2025, 1, 1);
    QTest::newRow("seçili") << "01.01.2025" << -1 << QDate(2025, 1, 1);
    QTest::newRow("tek haneli") << "7.3.2025" << 10 << QDate(2025, 3, 7);
    QTest::newRow("takvimde yok: kalır") << "31.02.2025" << 0 << QDate(2024, 5, 6);
    QTest::newRow("eksik: kalır") << "01.01.20" << 0 << QDate(2024, 5, 6);
}
void TstUiSatisPenceresi::tarih_yazilir()
{
    QFETCH(QString, yazilan);
    QFETCH(int, imlec);
    QFETCH(QDate, gun);
    SatisPenceresi w(YENI, m_veri->veri());
    w.show();
    // A known date unlike the ones typed, so a refused entry is recognised by its return and does
    // not depend on the day the test runs.
    w.tarih_alani()->setDate(QDate(2024, 5, 6));
    w.tarih_alani()->setFocus();
    // The cursor is set on the line edit inside the date field, since the date field itself offers
    // sections rather than character positions.
    if (imlec < 0)
        w.tarih_alani()->selectAll();
    else
        w.tarih_alani()->findChild<QLineEdit*>()->setCursorPosition(imlec);
    QTest::keyClicks(w.tarih_alani(), yazilan);
    // Leaving the field ends the entry, so an incomplete text has been settled before the
    // comparison. Date and text are both checked, because the field must not show one day and hold
    // another.
    QTest::keyClick(w.tarih_alani(), Qt::Key_Tab);
    QCOMPARE(w.tarih_alani()->date(), gun);
    QCOMPARE(w.tarih_alani()->text(), gun.toString(QStringLiteral("dd.MM.yyyy")));
}

// "Stok sıfır uyarısı": with the option on, a line that takes the quantity a card holds below zero
// (with the sale's other lines of that card) is warned about and still added.
void TstUiSatisPenceresi::stok_sifir_uyarisi_data()
{
    QTest::addColumn<bool>("acik");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("ikinci_miktar");
    QTest::addColumn<QString>("uyari");
    // Card A1 holds 3 and the first line of the sale takes 2. A second line of 2 makes 4 and
    // warns, a second line of 1 makes exactly 3 and does not. B1 has no quantity stored, so even
    // 102 gives no warning.
    QTest::newRow("sıfırın altına") << true << "A1"
                                    << "2"
                                    << "Kalem (A1) stok bakiyesi sıfırın altına düşüyor.\nStokta: 3, bu satışta: 4";
    QTest::newRow("tam sıfır") << true << "A1"
                               << "1"
                               << "";
    QTest::newRow("miktarı olmayan kart") << true << "B1"
                                          << "100"
                                          << "";
    QTest::newRow("seçenek kapalı") << false << "A1"
                                    << "2"
                                    << "";
}
void TstUiSatisPenceresi::stok_sifir_uyarisi()
{
    QFETCH(bool, acik);
    QFETCH(QString, kod);
    QFETCH(QString, ikinci_miktar);
    QFETCH(QString, uyari);
    // Settings and cards are written before the window is built, so it finds them from the start.
    m_veri->yaz_json(QStringLiteral("ayarlar.json"), Json{{"secenek", {{"stok_sifir_uyar", acik}}}});
    m_veri->yaz_json(QStringLiteral("stok_verileri.json"),
                     Json::array({Json{{"stok_kodu", "A1"}, {"stok_adi", "Kalem"}, {"stok_miktari", 3}},
                                  Json{{"stok_kodu", "B1"}, {"stok_adi", "Silgi"}}}));
    SatisPenceresi w(YENI, m_veri->veri());
    satir_ekle(w, kod, "Kalem", "10", "2", "0");
    satir_ekle(w, kod, "Kalem", "10", ikinci_miktar, "0");
    // Checked before the branches, because both lines have to be in the list whether or not there
    // was a warning.
    QCOMPARE(w.satirlar().size(), size_t(2));
    if (uyari.isEmpty()) {
        QVERIFY(m_kayit.istekler.empty());
        // Only the case of exactly zero goes on: its two lines use up the 3 in stock, so the
        // smallest increase must warn.
        if (QTest::currentDataTag() != QLatin1String("tam sıfır"))
            return;
        // The line editor raising a quantity past what the card holds warns as well.
        w.satir_sec(0);
        // Row 0 is the newest line, with quantity 1. Raised to 2 it makes 2 + 2 = 4 against 3 in
        // stock, the same text as when a line is added.
        w.secileni_duzenle();
        w.duzenleyici()->miktar()->setText(QStringLiteral("2"));
        QTest::keyClick(w.duzenleyici()->miktar(), Qt::Key_Return);
        QTRY_VERIFY(!w.duzenleyici());
        QCOMPARE(m_kayit.istekler.size(), size_t(1));
        QCOMPARE(m_kayit.son()->metin,
                 QStringLiteral("Kalem (A1) stok bakiyesi sıfırın altına düşüyor.\nStokta: 3, bu satışta: 4"));
        return;
    }
    // Exactly one warning: the first line alone leaves 1 in stock and must pass silently.
    QCOMPARE(m_kayit.istekler.size(), size_t(1));
    QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Stok Uyarısı"));
    QCOMPARE(m_kayit.son()->metin, uyari);
}

void TstUiSatisPenceresi::ayni_satis_iki_kez_odemeli()
{
    SatisPenceresi w(YENI, m_veri->veri());
    satir_ekle(w, "K1", "Kartvizit", "100", "2", "20");
    // Typed by hand instead of drawn, so the numbers of the collections can be followed from a
    // known value.
    w.belge_no_alani()->setText(QStringLiteral("SN000042"));
    w.odenen_alani()->setText(QStringLiteral("50"));
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    QVERIFY(w.kayit_sonrasi());
    // "DÜZENLE" takes the window back from the saved state to entry, with the sale's own number
    // still in the field.
    QTest::mouseClick(w.duzenle_dugmesi(), Qt::LeftButton);
    QVERIFY(!w.kayit_sonrasi());
    // The paid amount stays; its payment is posted, so a corrected sale saved as it is adds no
    // collection and its record still says what was paid.
    QCOMPARE(w.odenen_alani()->text(), QStringLiteral("50"));
    QVERIFY(!w.tamami_kutusu()->isChecked());
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    // The second save carries the same 50, which is already posted. Counting the collections shows
    // that only the difference between the field and what is posted may be added, here 0.
    QCOMPARE(tipli(m_veri->oku_json(QStringLiteral("cari_hareketler.json")), "TAHSİLAT").size(), size_t(1));
    const Json kayit = m_veri->oku_json(QStringLiteral("satis_kayitlari.json"))[0];
    QCOMPARE(kayit["odenen"].dump(), std::string("50.0"));
    QCOMPARE(kayit["kalan_borc"].get<double>(), kayit["genel_toplam"].get<double>() - 50.0);
    // 40 more paid: the field holds all that is paid, and only the 40 are posted.
    QTest::mouseClick(w.duzenle_dugmesi(), Qt::LeftButton);
    w.odenen_alani()->setText(QStringLiteral("90"));
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    QVERIFY(m_kayit.istekler.empty()); // its own sale: replaced without a question
    const Json h = m_veri->oku_json(QStringLiteral("cari_hareketler.json"));
    QCOMPARE(tipli(h, "SATIŞ").size(), size_t(1));
    const auto t = tipli(h, "TAHSİLAT");
    QCOMPARE(t.size(), size_t(2));
    // The first collection keeps its number and its 50; the later one gets a suffix, so the two
    // payments of one sale stay apart. The sale itself is replaced, which leaves one sale movement
    // and one record.
    QCOMPARE(t[0]["belge_no"].get<std::string>(), std::string("T-SN000042"));
    QCOMPARE(t[1]["belge_no"].get<std::string>(), std::string("T-SN000042-1"));
    QCOMPARE(t[1]["alacak"].get<std::string>(), std::string("40,00 TL"));
    const Json kayitlar = m_veri->oku_json(QStringLiteral("satis_kayitlari.json"));
    QCOMPARE(kayitlar.size(), size_t(1));
    QCOMPARE(kayitlar[0]["odenen"].dump(), std::string("90.0"));
}

void TstUiSatisPenceresi::cok_uzun_aciklama_kesilmez()
{
    // A stored sale whose description was lengthened by hand opens with the whole text.
    {
        // The sale is saved through a window first, so the record has the program's own form and
        // only its description is changed afterwards.
        SatisPenceresi w(YENI, m_veri->veri());
        satir_ekle(w, "A1", "Afiş", "100", "1", "20");
        w.belge_no_alani()->setText(QStringLiteral("SN000008"));
        QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
        QVERIFY(w.kayit_sonrasi());
    }
    Json l = m_veri->oku_json(QStringLiteral("satis_kayitlari.json"));
    // Longer than the 32767 characters a QLineEdit takes by default. If the field kept that limit,
    // the text would be cut on opening and the size comparison would fail.
    const std::string uzun(40000, 'x');
    l[0]["aciklama"] = uzun;
    m_veri->yaz_json(QStringLiteral("satis_kayitlari.json"), l);
    SatisPenceresi w({QStringLiteral("--duzenle"), QStringLiteral("SN000008"), QStringLiteral("goruntule")},
                     m_veri->veri());
    w.show();
    // The switch to view mode comes some time after the window is shown, so it is waited for;
    // checking at once would see the window before the switch.
    QTRY_VERIFY_WITH_TIMEOUT(w.goruntuleme_modunda(), 5000);
    QCOMPARE(w.aciklama_alani()->text().size(), int(uzun.size()));
}

void TstUiSatisPenceresi::yeniden_ac_goruntule_duzenle_kaydet()
{
    {
        SatisPenceresi w(YENI, m_veri->veri());
        // A price with three decimals and an older line under a newer one: the reopened window has
        // to bring back both the digits and the order.
        satir_ekle(w, "K1", "Kartvizit", "0,125", "4", "20");
        satir_ekle(w, "A1", "Afiş", "100", "1", "20");
        w.belge_no_alani()->setText(QStringLiteral("SN000007"));
        w.tarih_alani()->setDate(QDate(2025, 1, 9));
        w.saat_alani()->setText(QStringLiteral("09:15:00"));
        w.aciklama_alani()->setText(QStringLiteral("Açılış"));
        w.odenen_alani()->setText(QStringLiteral("30"));
        QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
        QVERIFY(w.kayit_sonrasi());
    }
    // The file as first saved, taken before the second window opens; the comparison at the end is
    // made against it.
    const QByteArray satis_once = m_veri->oku(QStringLiteral("satis_kayitlari.json"));

    // The reopening arguments are the switch, the document number and the mode. Account, name and
    // lines are not passed, so what the window shows of them comes from the stored record.
    SatisPenceresi w({QStringLiteral("--duzenle"), QStringLiteral("SN000007"), QStringLiteral("goruntule")},
                     m_veri->veri());
    QCOMPARE(w.kod_alani()->text(), QStringLiteral("CARI00001")); // read before the window is shown
    w.show();
    QTRY_VERIFY_WITH_TIMEOUT(w.goruntuleme_modunda(), 5000);
    QVERIFY(m_kayit.istekler.empty());
    QVERIFY(w.kayit_sonrasi());
    QCOMPARE(w.unvan_alani()->text(), QStringLiteral("Ayşe Yılmaz"));
    QCOMPARE(w.belge_no_alani()->text(), QStringLiteral("SN000007"));
    QCOMPARE(w.aciklama_alani()->text(), QStringLiteral("Açılış"));
    // Typed as 30 and shown in money form after reopening. The later save has to read this form
    // back as the same amount, or it would post a second collection.
    QCOMPARE(w.odenen_alani()->text(), QStringLiteral("30,00 TL"));
    QVERIFY(!w.tamami_kutusu()->isChecked());
    QCOMPARE(w.tarih_alani()->date(), QDate(2025, 1, 9));
    QCOMPARE(w.saat_alani()->text(), QStringLiteral("09:15:00"));
    QCOMPARE(w.satirlar().size(), size_t(2));
    QCOMPARE(w.hucre(0, 1)->text(), QStringLiteral("A1"));
    QCOMPARE(w.hucre(1, 4)->text(), QStringLiteral("0,125 TL"));
    // View mode locks text fields by making them read-only, but disables the drop-down and the
    // date; the rows turn grey as well.
    QVERIFY(w.belge_no_alani()->isReadOnly());
    QVERIFY(w.aciklama_alani()->isReadOnly());
    QVERIFY(!w.odeme_secimi()->isEnabled());
    QVERIFY(!w.tarih_alani()->isEnabled());
    QVERIFY(w.hucre(0, 2)->styleSheet().contains(QStringLiteral("#f0f0f0")));
    QVERIFY(w.hucre(1, 2)->styleSheet().contains(QStringLiteral("#f0f0f0")));
    QTest::mouseClick(w.hucre(0, 2), Qt::LeftButton);
    QCOMPARE(w.secili(), -1); // rows cannot be selected in view mode

    QTest::mouseClick(w.duzenle_dugmesi(), Qt::LeftButton);
    QVERIFY(!w.goruntuleme_modunda());
    QVERIFY(!w.belge_no_alani()->isReadOnly());
    // The account code stays locked even when editing, so a stored sale cannot be moved to another
    // account from here.
    QVERIFY(w.kod_alani()->isReadOnly());
    QVERIFY(w.odeme_secimi()->isEnabled());
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    QVERIFY(m_kayit.istekler.empty());
    QVERIFY(w.kayit_sonrasi());

    const Json h = m_veri->oku_json(QStringLiteral("cari_hareketler.json"));
    QCOMPARE(tipli(h, "SATIŞ").size(), size_t(1));
    QCOMPARE(tipli(h, "TAHSİLAT").size(), size_t(1)); // no new collection
    // The lines, date, totals and the paid amount are saved as they were.
    const Json once = Json::parse(satis_once.toStdString());
    const Json sonra = m_veri->oku_json(QStringLiteral("satis_kayitlari.json"));
    QCOMPARE(sonra.size(), size_t(1));
    // Compared by written text, key by key, so a change from 100.0 to 100 or a changed order
    // inside the lines is noticed as well.
    for (const char* a : {"cari_kodu", "unvan", "musteri_grubu", "tarih", "belge_no", "aciklama", "satirlar", "toplam",
                          "kdv_tutari", "genel_toplam", "adet", "borc", "odenen", "kalan_borc"})
        QCOMPARE(sonra[0][a].dump(), once[0][a].dump());
}

void TstUiSatisPenceresi::iptal()
{
    SatisPenceresi w(YENI, m_veri->veri());
    satir_ekle(w, "K1", "Kartvizit", "100", "2", "20");
    w.belge_no_alani()->setText(QStringLiteral("SN000003"));
    w.odenen_alani()->setText(QStringLiteral("50"));
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    QVERIFY(w.kayit_sonrasi());
    // The movements before the question. After "no" the file has to be identical byte for byte,
    // not just equal in content.
    const QByteArray hareket_once = m_veri->oku(QStringLiteral("cari_hareketler.json"));

    m_kayit.soru_cevaplari = {false};
    QTest::mouseClick(w.iptal_dugmesi(), Qt::LeftButton);
    QCOMPARE(m_kayit.istekler.size(), size_t(1));
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Soru);
    QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Satış İptali"));
    QCOMPARE(m_kayit.son()->metin, QStringLiteral("Satış işlemini tamamen iptal etmek istediğinize emin misiniz?"));
    QCOMPARE(m_veri->oku(QStringLiteral("cari_hareketler.json")), hareket_once);

    // No answer is queued this time, and the recorder then answers "yes", so the cancellation goes
    // through.
    m_kayit.temizle();
    QTest::mouseClick(w.iptal_dugmesi(), Qt::LeftButton);
    // Of the two movements only the collection is left, because the money was received; the debt
    // and the stored sale are gone.
    const Json h = m_veri->oku_json(QStringLiteral("cari_hareketler.json"));
    QCOMPARE(h.size(), size_t(1));
    QCOMPARE(h[0]["belge_no"].get<std::string>(), std::string("T-SN000003")); // the payment stays
    QCOMPARE(m_veri->oku_json(QStringLiteral("satis_kayitlari.json")).size(), size_t(0));
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Bilgi);
    QCOMPARE(m_kayit.son()->metin, QStringLiteral("Satış iptal edildi."));
    // The cancelled sale stays on screen.
    QCOMPARE(w.satirlar().size(), size_t(1));
    QVERIFY(w.kayit_sonrasi());

    // Cancelling it again finds nothing to remove and says so.
    m_kayit.temizle();
    // The window still looks saved and its button still works, so a second press must come back
    // with a message and must not touch the remaining collection.
    QTest::mouseClick(w.iptal_dugmesi(), Qt::LeftButton);
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Bilgi);
    QCOMPARE(m_kayit.son()->metin, QStringLiteral("İptal edilecek kayıtlı satış bulunamadı: SN000003"));
    QCOMPARE(m_veri->oku_json(QStringLiteral("cari_hareketler.json")).size(), size_t(1));

    m_kayit.temizle();
    // Without a number there is nothing to look for: the last message is a warning, not the
    // question.
    w.belge_no_alani()->clear();
    QTest::mouseClick(w.iptal_dugmesi(), Qt::LeftButton);
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Uyari);
    QCOMPARE(m_kayit.son()->metin, QStringLiteral("Cari kodu veya belge numarası boş!"));
}

void TstUiSatisPenceresi::kdv_dahil_satirlar()
{
    SatisPenceresi w(YENI, m_veri->veri());
    satir_gir(w, "D1", "Dijital Baskı", "118", "1", "18", "KDV Dahil");
    // The entered price contains the VAT, so the net amount is 118 / 1,18 = 100.
    QCOMPARE(w.g_tutar_alani()->text(), QStringLiteral("100,00 TL"));
    QTest::mouseClick(w.ekle_dugmesi(), Qt::LeftButton);
    satir_ekle(w, "D2", "Afiş", "100", "2", "20", "KDV Dahil");
    QCOMPARE(w.hucre(0, 9)->text(), QStringLiteral("KDV Dahil"));
    // 2 x 100 / 1,20 = 166,67 after rounding. The net total is 266,67, the VAT 18 + 33,33 = 51,33,
    // and the sum is again the 118 + 200 that were entered.
    QCOMPARE(w.hucre(0, 10)->text(), QStringLiteral("166,67 TL"));
    QCOMPARE(w.toplam_alani()->text(), QStringLiteral("266,67 TL"));
    QCOMPARE(w.kdv_toplam_alani()->text(), QStringLiteral("51,33 TL"));
    QCOMPARE(w.genel_toplam_alani()->text(), QStringLiteral("318,00 TL"));
    QCOMPARE(w.g_durum_secimi()->currentText(), QStringLiteral("KDV Hariç")); // back after "Ekle"
    w.belge_no_alani()->setText(QStringLiteral("SN000010"));
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    const Json k = m_veri->oku_json(QStringLiteral("satis_kayitlari.json"))[0];
    QCOMPARE(k["satirlar"][0]["kdv_durumu"].get<std::string>(), std::string("KDV Dahil"));
    // Index 0 is D2, the newer line. Its price is stored as typed, VAT included, while the amount
    // beside it is net; whoever reads the record needs the VAT mode to tell them apart.
    QCOMPARE(k["satirlar"][0]["fiyat"].dump(), std::string("100.0"));
    QCOMPARE(k["satirlar"][0]["tutar"].dump(), std::string("166.67"));
    QCOMPARE(k["satirlar"][1]["tutar"].dump(), std::string("100.0"));
    QCOMPARE(k["kdv_tutari"].dump(), std::string("51.33"));
    QCOMPARE(k["genel_toplam"].dump(), std::string("318.0"));
    QCOMPARE(k["borc"].get<std::string>(), std::string("318,00 TL"));
    // Nothing was entered as paid, so no collection of zero may be posted.
    QCOMPARE(tipli(m_veri->oku_json(QStringLiteral("cari_hareketler.json")), "TAHSİLAT").size(), size_t(0));
}

void TstUiSatisPenceresi::bos_belge_no_uyarir_ve_giris_kalir()
{
    SatisPenceresi w(YENI, m_veri->veri());
    satir_ekle(w, "K1", "Kartvizit", "100", "2", "20");
    w.odenen_alani()->setText(QStringLiteral("50"));
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    QCOMPARE(m_kayit.istekler.size(), size_t(1));
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Uyari);
    QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Uyarı"));
    QCOMPARE(m_kayit.son()->metin, QStringLiteral("Belge No boş olamaz."));
    QVERIFY(!w.kayit_sonrasi());
    QVERIFY(w.kaydet_dugmesi()->isVisibleTo(&w));
    // A refused save must not create a file either, not even an empty one.
    QCOMPARE(QDir(m_veri->veri()).entryList(QDir::Files), QStringList());

    // Without an account code.
    m_kayit.temizle();
    // An empty argument list gives a window without an account. The number is filled in so that
    // the missing account is what gets reported.
    SatisPenceresi bos({}, m_veri->veri());
    bos.belge_no_alani()->setText(QStringLiteral("SN1"));
    QTest::mouseClick(bos.kaydet_dugmesi(), Qt::LeftButton);
    QCOMPARE(m_kayit.son()->metin, QStringLiteral("Cari kodu boş olamaz."));
    QVERIFY(!bos.kayit_sonrasi());

    // A damaged movement file: "Kurtar" is offered; declined, an error and the entry buttons.
    m_kayit.temizle();
    // One whole record, then a second one cut off in the middle. This is the state in which
    // exactly one record can be recovered.
    const QByteArray bozuk("[\n    {\"cari_kodu\": \"X\", \"belge_no\": \"E1\"},\n    {\"cari_kodu\": ");
    m_veri->yaz(QStringLiteral("cari_hareketler.json"), bozuk);
    w.belge_no_alani()->setText(QStringLiteral("SN2"));
    m_kayit.soru_cevaplari = {false};
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    // The offer first, then the error that follows from declining it. The damaged file keeps its
    // bytes, so it can still be recovered later.
    QCOMPARE(m_kayit.istekler.size(), size_t(2));
    QCOMPARE(m_kayit.istekler[0].tur, ui_hooks::Tur::Soru);
    QCOMPARE(m_kayit.istekler[0].evet_dugmesi, QStringLiteral("Kurtar"));
    QVERIFY(m_kayit.istekler[0].metin.contains(QStringLiteral("cari_hareketler.json")));
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Hata);
    QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Hata"));
    QVERIFY(m_kayit.son()->metin.contains(QStringLiteral("cari_hareketler.json")));
    QVERIFY(!w.kayit_sonrasi());
    QCOMPARE(m_veri->oku(QStringLiteral("cari_hareketler.json")), bozuk);

    // "Kurtar": the whole record before the cut is written back, the original kept, the sale saved.
    m_kayit.temizle();
    // The queue is empty again, so the offer is accepted. The same click goes on to save the sale,
    // with no second press needed.
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    QCOMPARE(m_kayit.istekler.size(), size_t(2));
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Bilgi);
    QVERIFY2(m_kayit.son()->metin.contains(QStringLiteral("1 kayıt kurtarıldı")), qPrintable(m_kayit.son()->metin));
    QVERIFY(w.kayit_sonrasi());
    const Json h = m_veri->oku_json(QStringLiteral("cari_hareketler.json"));
    QVERIFY(h.size() >= 2); // the saved one and the sale's own
    // The recovered record comes first and the new sale after it, so recovery keeps the order and
    // the sale is appended.
    QCOMPARE(h[0]["belge_no"].get<std::string>(), std::string("E1"));
    QCOMPARE(h[1]["belge_no"].get<std::string>(), std::string("SN2"));
    // The damaged original is kept under a name with a variable ending, so it is found by pattern.
    // There must be one copy, and the message has to give its name.
    const QStringList kopyalar =
        QDir(m_veri->veri()).entryList({QStringLiteral("cari_hareketler.json.bozuk-*")}, QDir::Files);
    QCOMPARE(kopyalar.size(), 1);
    QVERIFY(m_kayit.son()->metin.contains(kopyalar.front()));
}

void TstUiSatisPenceresi::kayitli_numara_sorar()
{
    // A stored sale of the same account with the number the new sale is saved under.
    {
        // Stored directly through the sales functions, without a window, so the sale looks like
        // one from earlier with its own code "X" to recognise it by.
        satis::Baslik b;
        b.cari_kodu = QStringLiteral("CARI00001");
        b.belge_no = QStringLiteral("SN000005");
        b.tarih = QStringLiteral("01.01.2025");
        b.saat = QStringLiteral("10:00:00");
        satis::Girdi g;
        g.stok_kodu = QStringLiteral("X");
        g.stok_adi = QStringLiteral("Eski");
        g.fiyat = QStringLiteral("10");
        QVERIFY(satis::kaydi_yaz_cariye_ve_dosyaya(m_veri->veri(),
                                                   satis::satis_kaydi_olustur(b, {satis::satir_olustur(g)}, {}))
                    .sonuc.ok());
    }
    const QByteArray once = m_veri->oku(QStringLiteral("satis_kayitlari.json"));
    SatisPenceresi w(YENI, m_veri->veri());
    satir_ekle(w, "K1", "Kartvizit", "100", "2", "20");
    // The blank in front is intended: the number has to be recognised as the stored SN000005 all
    // the same and must not pass as a new one.
    w.belge_no_alani()->setText(QStringLiteral(" SN000005"));
    m_kayit.soru_cevaplari = {false};
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Soru);
    QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Satış Kaydı"));
    QVERIFY(m_kayit.son()->metin.contains(QStringLiteral("SN000005")));
    QVERIFY(m_kayit.son()->varsayilan_hayir);
    QVERIFY(!w.kayit_sonrasi());
    // After "no" the file is unchanged byte for byte. The window stays in entry, which the last
    // part of this test uses to save again.
    QCOMPARE(m_veri->oku(QStringLiteral("satis_kayitlari.json")), once);

    // Another account's sale with that number is asked about too ("Hayır" by default); "Hayır"
    // writes nothing, "Evet" saves a second sale under the number.
    m_kayit.temizle();
    SatisPenceresi baska({QStringLiteral("CARI00002"), QStringLiteral("B"), QStringLiteral("Nakit"), QString()},
                         m_veri->veri());
    satir_ekle(baska, "K1", "Kartvizit", "100", "1", "0");
    baska.belge_no_alani()->setText(QStringLiteral("SN000005"));
    m_kayit.soru_cevaplari = {false};
    QTest::mouseClick(baska.kaydet_dugmesi(), Qt::LeftButton);
    QCOMPARE(m_kayit.istekler.size(), size_t(1));
    QVERIFY(m_kayit.son()->varsayilan_hayir);
    // The question names the account that already has the number, so the user can see that the
    // other sale is not this customer's.
    QVERIFY(m_kayit.son()->metin.contains(QStringLiteral("(CARI00001)")));
    QCOMPARE(m_veri->oku(QStringLiteral("satis_kayitlari.json")), once);
    // The one queued "no" is used up, so this press is answered "yes" and adds a second record
    // instead of replacing the first account's.
    QTest::mouseClick(baska.kaydet_dugmesi(), Qt::LeftButton);
    QVERIFY(baska.kayit_sonrasi());
    QCOMPARE(m_veri->oku_json(QStringLiteral("satis_kayitlari.json")).size(), size_t(2));

    // A double-click hands the account over with the number: each account's sale opens.
    for (const char* kod : {"CARI00002", "CARI00001"}) {
        // The account is the fourth argument. The number now exists twice, and without the account
        // it could not tell which sale is meant; the stock code in row 0 shows which one was
        // opened.
        SatisPenceresi acilan({QStringLiteral("--duzenle"), QStringLiteral("SN000005"), QStringLiteral("goruntule"),
                               QString::fromLatin1(kod)},
                              m_veri->veri());
        acilan.show();
        QTRY_VERIFY_WITH_TIMEOUT(acilan.goruntuleme_modunda(), 5000);
        QCOMPARE(acilan.kod_alani()->text(), QString::fromLatin1(kod));
        QCOMPARE(acilan.hucre(0, 1)->text(), QString::fromLatin1(kod == std::string("CARI00002") ? "K1" : "X"));
    }
    m_kayit.temizle();

    // Yes replaces it.
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Soru);
    QVERIFY(w.kayit_sonrasi());
    // Still two records: the sale of the same account and number was replaced, not added, so its
    // line is now K1 instead of X.
    const Json l = m_veri->oku_json(QStringLiteral("satis_kayitlari.json"));
    QCOMPARE(l.size(), size_t(2));
    for (const Json& k : l)
        if (k["cari_kodu"] == "CARI00001")
            QCOMPARE(k["satirlar"][0]["stok_kodu"].get<std::string>(), std::string("K1"));
}

void TstUiSatisPenceresi::secici_kaydi_girdi_satirini_doldurur()
{
    SatisPenceresi w(YENI, m_veri->veri());
    // Calls the receiving method with a card as the picker would hand it over, without opening a
    // picker. The price is present in several forms; the field has to show the text form with its
    // three decimals.
    w.stok_secildi(Json::parse(R"({"stok_kodu":"G1","stok_adi":"Grafik Çalışma","birim":"cm2","miktar":"1",
        "decimals":3,"kurus_modu":true,"unit_price_dec":"135","satis_fiyati":"135,000 TL","fiyati":135,
        "unit_price":135,"barkod":"","alt_maddeler":"Logo","ek_maddeler":[]})"));
    QCOMPARE(w.g_kod_alani()->text(), QStringLiteral("G1"));
    // The name of the line is the card's name joined with its "alt_maddeler" text; an empty one
    // must not leave a dash behind, as the plain card in the picker test shows.
    QCOMPARE(w.g_ad_alani()->text(), QStringLiteral("Grafik Çalışma - Logo"));
    QCOMPARE(w.g_fiyat_alani()->text(), QStringLiteral("135,000 TL"));
    QCOMPARE(w.g_birim_secimi()->currentText(), QStringLiteral("cm2"));
    QCOMPARE(w.g_miktar_alani()->text(), QStringLiteral("1"));
    QCOMPARE(w.g_kdv_alani()->text(), QStringLiteral("0"));
    QCOMPARE(w.g_durum_secimi()->currentText(), QStringLiteral("KDV Hariç"));
    // The amount is there without a key being typed, so taking over a card has to start the
    // calculation itself: 1 x 135.
    QCOMPARE(w.g_tutar_alani()->text(), QStringLiteral("135,00 TL"));
    QTest::mouseClick(w.ekle_dugmesi(), Qt::LeftButton);
    QCOMPARE(w.hucre(0, 4)->text(), QStringLiteral("135,000 TL"));
    // The next line starts with the unit of the card chosen for it, not the previous line's.
    QCOMPARE(w.g_birim_secimi()->currentText(), QStringLiteral("Adet"));
    w.stok_secildi(Json::parse(R"({"stok_kodu":"L1","stok_adi":"Vernik","birim":"litre","satis_fiyati":"10,00 TL"})"));
    QCOMPARE(w.g_birim_secimi()->currentText(), QStringLiteral("litre"));
    // Only code and name are emptied and the price stays, so the refusal can be put down to these
    // two.
    w.g_kod_alani()->clear();
    w.g_ad_alani()->clear();

    m_kayit.temizle();
    QTest::mouseClick(w.ekle_dugmesi(), Qt::LeftButton);
    QCOMPARE(m_kayit.son()->metin, QStringLiteral("Stok kodu ve stok adı boş olamaz!"));
    QCOMPARE(w.satirlar().size(), size_t(1));
}

void TstUiSatisPenceresi::bul_seciciyi_acar_ve_secim_gelir()
{
    // The card is on disk before the window exists, so the picker finds it when it opens.
    m_veri->yaz_json(QStringLiteral("stok_verileri.json"), Json::array({Json{{"stok_kodu", "Z1"},
                                                                             {"stok_adi", "Zarf Diplomat"},
                                                                             {"birim", "Paket"},
                                                                             {"satis_fiyati", "12,50 TL"},
                                                                             {"fiyati", 12.5},
                                                                             {"barkod", ""}}}));
    SatisPenceresi w(YENI, m_veri->veri());
    w.show();
    QTest::mouseClick(w.bul_dugmesi(), Qt::LeftButton);
    // Found as a child of the sales window although it is a window of its own. It is not modal, so
    // "Ekle" behind it has to stay usable.
    auto* secici = w.findChild<StokSecici*>();
    QVERIFY(secici);
    QVERIFY(secici->isWindow());
    QVERIFY(!secici->isModal());
    QVERIFY(w.ekle_dugmesi()->isEnabled()); // the sales window stays usable
    QVERIFY(secici->satir_sec(0));
    // The picker is destroyed some time after the choice. The guarded pointer turns null then,
    // whereas the plain pointer must not be used any more.
    QPointer<StokSecici> izle(secici);
    secici->sec();
    QTRY_VERIFY(!izle); // the picker closes itself
    QCOMPARE(w.g_kod_alani()->text(), QStringLiteral("Z1"));
    QCOMPARE(w.g_ad_alani()->text(), QStringLiteral("Zarf Diplomat"));
    QCOMPARE(w.g_fiyat_alani()->text(), QStringLiteral("12,50 TL"));
    QCOMPARE(w.g_birim_secimi()->currentText(), QStringLiteral("Paket"));
    // The card holds no quantity, so the input line counts with one: 1 x 12,50.
    QCOMPARE(w.g_tutar_alani()->text(), QStringLiteral("12,50 TL"));
}

void TstUiSatisPenceresi::belge_bulunamadi()
{
    // A valid but empty file, so the case is a sale that is not found, not a file that is missing
    // or damaged.
    m_veri->yaz(QStringLiteral("satis_kayitlari.json"), "[]");
    SatisPenceresi w({QStringLiteral("--duzenle"), QStringLiteral("SN999"), QStringLiteral("goruntule")},
                     m_veri->veri());
    w.show();
    QTRY_VERIFY_WITH_TIMEOUT(!m_kayit.istekler.empty(), 5000);
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Hata);
    QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Bulunamadı"));
    QCOMPARE(m_kayit.son()->metin, QStringLiteral("Belge bulunamadı: SN999"));
    // Gives anything still pending time to run, so the check is that the window stays empty after
    // the message, not just that it is empty at that moment.
    QTest::qWait(400);
    QVERIFY(w.satirlar().empty());
    QVERIFY(w.kod_alani()->text().isEmpty());
}

void TstUiSatisPenceresi::yazdir_mesajlari()
{
    SatisPenceresi w(YENI, m_veri->veri());
    satir_ekle(w, "K1", "Kartvizit", "100", "2", "20");
    w.belge_no_alani()->setText(QStringLiteral("SN000001"));
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    // Emptied after the save, so the print button meets a saved sale without a number.
    w.belge_no_alani()->clear();
    QTest::mouseClick(w.yazdir_dugmesi(), Qt::LeftButton);
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Uyari);
    QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Yazdırma"));
    QCOMPARE(m_kayit.son()->metin, QStringLiteral("Belge No boş olamaz."));
    w.belge_no_alani()->setText(QStringLiteral("SN000001"));
    // The count is taken before the second press: a successful print opens a dialog and must add
    // no message.
    const size_t once = m_kayit.istekler.size();
    QTest::mouseClick(w.yazdir_dugmesi(), Qt::LeftButton);
    QCOMPARE(m_kayit.istekler.size(), once);
    // The print dialog opens for the number, over the window.
    QDialog* d = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->windowTitle() == QStringLiteral("Fiş Önizleme / Yazdır") && t->isVisible())
            d = qobject_cast<QDialog*>(t);
    QVERIFY(d);
    // With the sales window as its parent, the dialog stays in front of it.
    QCOMPARE(d->parentWidget(), &w);
    bool no_var = false;
    for (QLabel* l : d->findChildren<QLabel*>())
        no_var = no_var || l->text() == QStringLiteral("Belge No: SN000001");
    QVERIFY(no_var);
    d->close();
}

void TstUiSatisPenceresi::secim_duzenleyici_ve_silme()
{
    SatisPenceresi w(YENI, m_veri->veri());
    // Added as A, B, C, so the rows from the top are C, B, A. B in the middle has a neighbour on
    // each side to show that selecting and editing affect one row only.
    satir_ekle(w, "A", "Birinci", "10", "1", "0");
    satir_ekle(w, "B", "İkinci", "0,125", "2", "0");
    satir_ekle(w, "C", "Üçüncü", "30", "1", "0");
    QVERIFY(!w.sil_dugmesi()->isEnabled());
    QVERIFY(!w.duzenle_satir_dugmesi()->isEnabled());
    QVERIFY(w.hucre(0, 2)->styleSheet().contains(QStringLiteral("color: blue")));
    for (int i = 0; i < 3; ++i) // all white until a row is selected
        QVERIFY(w.hucre(i, 3)->styleSheet().contains(QStringLiteral("background: white")));
    // A click on any cell stands for its row: column 5 is clicked and column 0 has to be coloured.
    QTest::mouseClick(w.hucre(1, 5), Qt::LeftButton);
    QCOMPARE(w.secili(), 1);
    QVERIFY(w.sil_dugmesi()->isEnabled());
    QVERIFY(w.hucre(1, 0)->styleSheet().contains(QStringLiteral("#add8e6")));
    QVERIFY(w.hucre(0, 0)->styleSheet().contains(QStringLiteral("white")));
    QVERIFY(w.hucre(2, 0)->styleSheet().contains(QStringLiteral("white")));
    QVERIFY(w.hucre(2, 0)->styleSheet().contains(QStringLiteral("background: white")));

    // Editor: opened with the row's values; "Uygula" unchanged keeps the three decimals.
    QTest::mouseClick(w.duzenle_satir_dugmesi(), Qt::LeftButton);
    SatirDuzenleyici* d = w.duzenleyici();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Kayıt Düzenle"));
    // The editor shows the price without " TL" but with all three decimals. If it were rounded to
    // two here, applying an unchanged line would alter the price.
    QCOMPARE(d->fiyat()->text(), QStringLiteral("0,125"));
    QCOMPARE(d->en()->text(), QStringLiteral("0"));
    QCOMPARE(d->tutar()->text(), QStringLiteral("0,25 TL"));
    d->miktar()->clear();
    QTest::keyClicks(d->miktar(), QStringLiteral("4"));
    // 4 x 0,125 = 0,50, worked out while typing and before anything reaches the list.
    QCOMPARE(d->tutar()->text(), QStringLiteral("0,50 TL"));
    QTest::keyClick(d->miktar(), Qt::Key_Return); // Enter applies
    QTRY_VERIFY(!w.duzenleyici());
    QCOMPARE(w.hucre(1, 1)->text(), QStringLiteral("B"));
    QCOMPARE(w.hucre(1, 4)->text(), QStringLiteral("0,125 TL"));
    QCOMPARE(w.hucre(1, 7)->text(), QStringLiteral("4"));
    QCOMPARE(w.hucre(1, 10)->text(), QStringLiteral("0,50 TL"));
    // 30 + 0,50 + 10 = 40,50: the total has followed the edited row, and its position and code are
    // as before.
    QCOMPARE(w.toplam_alani()->text(), QStringLiteral("40,50 TL"));

    QTest::mouseClick(w.sil_dugmesi(), Qt::LeftButton);
    QCOMPARE(w.satirlar().size(), size_t(2));
    // Removing with the button leaves nothing selected, so a second press cannot take the next
    // line by accident. The rows are numbered anew, and A moves from 3 to 2.
    QCOMPARE(w.secili(), -1);
    QVERIFY(!w.sil_dugmesi()->isEnabled());
    QCOMPARE(w.hucre(1, 0)->text(), QStringLiteral("2"));
    QCOMPARE(w.hucre(1, 1)->text(), QStringLiteral("A"));
    QCOMPARE(w.toplam_alani()->text(), QStringLiteral("40,00 TL"));
}

void TstUiSatisPenceresi::tamami_odendi()
{
    SatisPenceresi w(YENI, m_veri->veri());
    satir_ekle(w, "K1", "Kartvizit", "100", "2", "20");
    w.tamami_kutusu()->setChecked(true);
    QCOMPARE(w.odenen_alani()->text(), QStringLiteral("240,00 TL"));
    // While the box is ticked the field belongs to the total: what is cleared or typed is replaced
    // by 240,00 again.
    w.odenen_alani()->clear();
    QTest::keyClicks(w.odenen_alani(), QStringLiteral("50"));
    QCOMPARE(w.odenen_alani()->text(), QStringLiteral("240,00 TL"));
    w.belge_no_alani()->setText(QStringLiteral("SN000001"));
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    const Json k = m_veri->oku_json(QStringLiteral("satis_kayitlari.json"))[0];
    // The whole total counts as paid, so the debt stored is zero, written as 0.0.
    QCOMPARE(k["kalan_borc"].dump(), std::string("0.0"));
    w.tamami_kutusu()->setChecked(false);
    // Unticked, the field takes keys again. The amount stays in it and the 9 is added behind the
    // text, which shows that nothing rewrites it any more.
    QTest::keyClicks(w.odenen_alani(), QStringLiteral("9"));
    QCOMPARE(w.odenen_alani()->text(), QStringLiteral("240,00 TL9"));
}

void TstUiSatisPenceresi::tekerlek_listeyi_kaydirir()
{
    SatisPenceresi w(YENI, m_veri->veri());
    // Enough lines to be higher than the list, so that there is something to scroll.
    for (int i = 0; i < 15; ++i)
        satir_ekle(w, QStringLiteral("K%1").arg(i), "Satır", "1", "1", "0");
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QScrollBar* bar = w.liste_alani()->verticalScrollBar();
    // The range of the scroll bar is known only after the layout has run, so it is waited for
    // before the wheel is used.
    QTRY_VERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    // Over a field outside the list: two notches down.
    const QPoint p = w.aciklama_alani()->rect().center();
    // A wheel notch is 120 units and negative values scroll down, so -240 is two notches. The
    // event goes to the description field, and each notch has to move the list by one single step.
    QWheelEvent asagi(p, w.aciklama_alani()->mapToGlobal(p), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.aciklama_alani(), &asagi);
    QCOMPARE(bar->value(), 2 * bar->singleStep());
    // One notch back up leaves one step of the two, so both directions count alike.
    QWheelEvent yukari(p, w.aciklama_alani()->mapToGlobal(p), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.aciklama_alani(), &yukari);
    QCOMPARE(bar->value(), bar->singleStep());
}

void TstUiSatisPenceresi::yeni_islem_sifirlar()
{
    SatisPenceresi w(YENI, m_veri->veri());
    satir_ekle(w, "K1", "Kartvizit", "100", "2", "20");
    QTest::mouseClick(w.yenile_dugmesi(), Qt::LeftButton);
    w.aciklama_alani()->setText(QStringLiteral("İş"));
    // Changed from the default on purpose; otherwise the later check for "Nakit" would pass
    // without a reset.
    w.odeme_secimi()->setCurrentText(QStringLiteral("Havale"));
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    QVERIFY(w.kayit_sonrasi());
    QTest::mouseClick(w.yeni_dugmesi(), Qt::LeftButton);
    QVERIFY(!w.kayit_sonrasi());
    QVERIFY(w.satirlar().empty());
    QVERIFY(w.aciklama_alani()->text().isEmpty());
    // Unlike a newly opened window, whose number is empty, "Yeni" draws the next number itself:
    // SN000001 is stored, so it is SN000002. The account stays, so another sale to the same
    // customer can follow.
    QCOMPARE(w.belge_no_alani()->text(), QStringLiteral("SN000002"));
    QCOMPARE(w.genel_toplam_alani()->text(), QStringLiteral("0,00 TL"));
    QCOMPARE(w.odenen_alani()->text(), QStringLiteral("0,00 TL"));
    QCOMPARE(w.odeme_secimi()->currentText(), QStringLiteral("Nakit"));
    QCOMPARE(w.tarih_alani()->date(), QDate::currentDate());
    QCOMPARE(w.kod_alani()->text(), QStringLiteral("CARI00001"));
}

void TstUiSatisPenceresi::hesaplanamayan_satir_eklenmez()
{
    SatisPenceresi w(YENI, m_veri->veri());
    // 9 x 1e308 is beyond the range of a double. The amount shows zero instead of an infinite
    // value, and "Ekle" refuses the price because the exponent form is not accepted as a number.
    satir_gir(w, "K1", "Afiş", "1e308", "9", "0");
    QCOMPARE(w.g_tutar_alani()->text(), QStringLiteral("0,00 TL"));
    QTest::mouseClick(w.ekle_dugmesi(), Qt::LeftButton);
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Uyari);
    QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Uyarı"));
    QCOMPARE(m_kayit.son()->metin, QStringLiteral("Fiyatı geçerli bir sayı değil: 1e308"));
    QVERIFY(w.satirlar().empty());
    QCOMPARE(w.g_kod_alani()->text(), QStringLiteral("K1")); // the input line is kept for correction

    // The line editor refuses the same and leaves the row as it was.
    m_kayit.temizle();
    // The refused text is still in the field, and typing would add to it. The quantity of 9 was
    // kept too, so the corrected line comes to 90.
    w.g_fiyat_alani()->clear();
    QTest::keyClicks(w.g_fiyat_alani(), QStringLiteral("10"));
    QTest::mouseClick(w.ekle_dugmesi(), Qt::LeftButton);
    QCOMPARE(w.satirlar().size(), size_t(1));
    QTest::mouseClick(w.hucre(0, 2), Qt::LeftButton);
    QTest::mouseClick(w.duzenle_satir_dugmesi(), Qt::LeftButton);
    SatirDuzenleyici* d = w.duzenleyici();
    QVERIFY(d);
    d->fiyat()->setText(QStringLiteral("99999999999999999999"));
    QTest::mouseClick(d->uygula_dugmesi(), Qt::LeftButton);
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Uyari);
    QCOMPARE(m_kayit.son()->metin, QStringLiteral("Fiyatı çok büyük; kuruşları doğru saklanamaz."));
    QVERIFY(d->isVisible()); // stays open for correction
    // The refused edit left both the row and the total alone: the editor writes back only what
    // passes the checks.
    QCOMPARE(w.hucre(0, 4)->text(), QStringLiteral("10,00 TL"));
    QCOMPARE(w.genel_toplam_alani()->text(), QStringLiteral("90,00 TL"));
}

void TstUiSatisPenceresi::hatali_girdi_eklenmez_data()
{
    QTest::addColumn<QString>("fiyat");
    QTest::addColumn<QString>("miktar");
    QTest::addColumn<QString>("kdv");
    QTest::addColumn<QString>("en");
    QTest::addColumn<QString>("mesaj");
    // Each row has a single wrong field and otherwise valid values, so the message expected is the
    // one for that field. The wrong text is repeated in the message so the user can find it.
    QTest::newRow("fiyat harf") << "abc"
                                << "1"
                                << "20"
                                << ""
                                << "Fiyatı geçerli bir sayı değil: abc";
    QTest::newRow("miktar harf") << "10"
                                 << "iki"
                                 << "20"
                                 << ""
                                 << "Miktarı geçerli bir sayı değil: iki";
    QTest::newRow("miktar sifir") << "10"
                                  << "0"
                                  << "20"
                                  << ""
                                  << "Miktarı sıfırdan büyük olmalıdır.";
    QTest::newRow("miktar eksi") << "10"
                                 << "-2"
                                 << "20"
                                 << ""
                                 << "Miktarı sıfırdan büyük olmalıdır.";
    QTest::newRow("kdv harf") << "10"
                              << "1"
                              << "%20"
                              << ""
                              << "KDV geçerli bir sayı değil: %20";
    // VAT must lie between 0 and 100. This row and the next go past one end each, with a value
    // that is a valid number as such.
    QTest::newRow("kdv yuz uzeri") << "10"
                                   << "1"
                                   << "120"
                                   << ""
                                   << "KDV oranı 0 ile 100 arasında olmalıdır.";
    QTest::newRow("kdv eksi") << "10"
                              << "1"
                              << "-1"
                              << ""
                              << "KDV oranı 0 ile 100 arasında olmalıdır.";
    QTest::newRow("en harf") << "10"
                             << "1"
                             << "20"
                             << "x"
                             << "En geçerli bir sayı değil: x";
    QTest::newRow("yirmi hane") << "12345678901234567890"
                                << "1"
                                << "0"
                                << ""
                                << "Fiyatı çok büyük; kuruşları doğru saklanamaz.";
    // The price alone would be accepted; 5 x 9.000.000.000.000 is what goes too far. The amount of
    // the line therefore has its own limit beside the one on the price.
    QTest::newRow("tutar buyuk") << "9000000000000"
                                 << "5"
                                 << "0"
                                 << ""
                                 << "Satır tutarı çok büyük; kuruşları doğru saklanamaz.";
}

void TstUiSatisPenceresi::hatali_girdi_eklenmez()
{
    QFETCH(QString, fiyat);
    QFETCH(QString, miktar);
    QFETCH(QString, kdv);
    QFETCH(QString, en);
    QFETCH(QString, mesaj);
    SatisPenceresi w(YENI, m_veri->veri());
    // Set separately because satir_ekle() does not touch the width; it has to be there before the
    // helper clicks "Ekle".
    w.g_en_alani()->setText(en);
    satir_ekle(w, "K1", "Afiş", fiyat, miktar, kdv);
    QVERIFY(m_kayit.son());
    // Title and text are compared as one string, so a failure prints both.
    QCOMPARE(m_kayit.son()->baslik + "/" + m_kayit.son()->metin, QStringLiteral("Uyarı/") + mesaj);
    QVERIFY(w.satirlar().empty());
    QCOMPARE(w.g_kod_alani()->text(), QStringLiteral("K1"));
}

void TstUiSatisPenceresi::hatali_odeme_ve_tarih_kaydedilmez_data()
{
    QTest::addColumn<QString>("odenen");
    QTest::addColumn<QString>("saat");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("odenen harf") << "elli"
                                 << "10:00:00"
                                 << "Ödenen Tutar geçerli bir sayı değil: elli";
    QTest::newRow("odenen eksi") << "-5"
                                 << "10:00:00"
                                 << "Ödenen Tutar eksi olamaz.";
    QTest::newRow("odenen buyuk") << "12345678901234567890"
                                  << "10:00:00"
                                  << "Ödenen Tutar çok büyük; kuruşları doğru saklanamaz.";
    // The time has the right form but hour 25 does not exist. %1 stands for the date shown in the
    // window, which is today's and is filled in by the test.
    QTest::newRow("saat yok") << "0"
                              << "25:00:00"
                              << "İşlem Tarihi geçerli bir gün ve saat değil: %1 25:00:00";
    QTest::newRow("saat harf") << "0"
                               << "öğlen"
                               << "İşlem Tarihi geçerli bir gün ve saat değil: %1 öğlen";
}

void TstUiSatisPenceresi::hatali_odeme_ve_tarih_kaydedilmez()
{
    QFETCH(QString, odenen);
    QFETCH(QString, saat);
    QFETCH(QString, mesaj);
    SatisPenceresi w(YENI, m_veri->veri());
    // The line and the number are valid, so the payment or the time is the only reason left for
    // refusing the save.
    satir_ekle(w, "K1", "Afiş", "100", "1", "0");
    w.belge_no_alani()->setText(QStringLiteral("SN000001"));
    w.odenen_alani()->setText(odenen);
    w.saat_alani()->setText(saat);
    m_kayit.temizle();
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    QVERIFY(m_kayit.son());
    QCOMPARE(m_kayit.son()->metin, mesaj.contains(QLatin1String("%1")) ? mesaj.arg(w.tarih_alani()->text()) : mesaj);
    QVERIFY(!w.kayit_sonrasi());
    // The check comes before the first write: the movement file must not even exist after the
    // refusal.
    QVERIFY(!QFile::exists(m_veri->yol(QStringLiteral("cari_hareketler.json"))));
    // The year 9999 cannot be entered.
    w.tarih_alani()->setDate(QDate(9999, 1, 1));
    // The field itself limits the year, so a date that is too late is held back on entry and needs
    // no message on saving.
    QVERIFY(w.tarih_alani()->date().year() <= 2099);
}

void TstUiSatisPenceresi::fazla_odeme_sorulur()
{
    SatisPenceresi w(YENI, m_veri->veri());
    satir_ekle(w, "K1", "Afiş", "100", "1", "0");
    w.belge_no_alani()->setText(QStringLiteral("SN000001"));
    // 150 against a total of 100. Paying too much is possible, for example as an advance, so it is
    // asked about and not refused.
    w.odenen_alani()->setText(QStringLiteral("150"));
    m_kayit.soru_cevaplari = {false};
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Soru);
    QVERIFY(m_kayit.son()->varsayilan_hayir);
    QVERIFY(m_kayit.son()->metin.contains(QStringLiteral("150,00 TL")));
    QVERIFY(!w.kayit_sonrasi());
    QVERIFY(!QFile::exists(m_veri->yol(QStringLiteral("cari_hareketler.json"))));
    // The queued "no" is used up, so this press is confirmed. The full 150 is posted, not cut down
    // to the 100 of the sale.
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    QVERIFY(w.kayit_sonrasi());
    QCOMPARE(
        tipli(m_veri->oku_json(QStringLiteral("cari_hareketler.json")), "TAHSİLAT")[0]["alacak"].get<std::string>(),
        std::string("150,00 TL"));
}

void TstUiSatisPenceresi::gorunum_kesilmez_ve_cakismaz()
{
    SatisPenceresi w(YENI, m_veri->veri());
    w.show();
    // Positions and widths are measured below; they are settled only when the window has been laid
    // out and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Amounts carry " TL" themselves: no "TL" label follows them.
    for (QLabel* l : w.findChildren<QLabel*>())
        QVERIFY2(l->text() != QLatin1String("TL"), "a TL label after an amount");
    // Headings of the list are not cut: a wide one wraps at its blanks, every word fits.
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->styleSheet().contains(QLatin1String("#d9d9d9"))) {
            // The headings are recognised by their background colour in the style sheet, so a
            // changed colour there has to be changed here too. Words are measured one by one,
            // because a heading may wrap between them but not inside one.
            for (const QString& soz : l->text().split(' '))
                QVERIFY2(l->fontMetrics().horizontalAdvance(soz) <= l->contentsRect().width(), qPrintable(l->text()));
            QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(l->text()));
        }
    // The fields of the input line (and "Ekle") stand side by side inside their group.
    QWidget* sirali[] = {w.g_kod_alani(),    w.g_ad_alani(),    w.g_birim_secimi(), w.g_fiyat_alani(),
                         w.g_en_alani(),     w.g_boy_alani(),   w.g_miktar_alani(), w.g_kdv_alani(),
                         w.g_durum_secimi(), w.g_tutar_alani(), w.ekle_dugmesi()};
    // Compares each field with its right-hand neighbour, so the array has to be in screen order.
    // The rectangles are relative to the parent, which the fields must share for this to mean
    // anything.
    for (size_t i = 0; i + 1 < std::size(sirali); ++i) {
        const QRect a = sirali[i]->geometry(), b = sirali[i + 1]->geometry();
        QVERIFY2(a.right() < b.left(), qPrintable(QString::number(int(i))));
    }
    QVERIFY(w.ekle_dugmesi()->geometry().right() < w.ekle_dugmesi()->parentWidget()->width());
    // "Stok Adı" is the widest column of the list, and the list fits the window.
    satir_ekle(w, "STK00001", "Kartvizit Kuşe", "1.234.567,80", "1", "0", "KDV Dahil");
    // Returns to the event loop once, so the new row is laid out before its cells are measured.
    QTest::qWait(0);
    // The list has 11 columns, 0 to 10. With amounts in the millions no cell may need the "…" at
    // the normal window size.
    for (int c = 0; c < 11; ++c)
        QVERIFY2(!w.hucre(0, c)->text().contains(QChar(0x2026)), qPrintable(w.hucre(0, c)->text()));
    int sag = 0;
    for (int c = 0; c < 11; ++c) {
        if (c != 2)
            QVERIFY2(w.hucre(0, 2)->width() > w.hucre(0, c)->width(), qPrintable(QString::number(c)));
        // Each right edge is converted to the coordinates of the list area, and the largest one is
        // kept as the width the row needs.
        sag = std::max(sag, w.hucre(0, c)->mapTo(w.liste_alani(), QPoint(w.hucre(0, c)->width(), 0)).x());
    }
    // Two pixels of tolerance for borders; beyond that the last column would stick out of the
    // visible part.
    QVERIFY(sag <= w.liste_alani()->viewport()->width() + 2);
}

void TstUiSatisPenceresi::enter_satiri_ekler()
{
    SatisPenceresi w(YENI, m_veri->veri());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // hasFocus() is true only in an active window, so being exposed is not enough for this test.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    satir_gir(w, "K1", "Afiş", "100", "2", "0");
    // Enter moves along the line; on its last field ("KDV Durumu") it adds the line.
    w.g_miktar_alani()->setFocus();
    // Starts at the quantity, since the fields before it are already filled; two Enters have to
    // reach "KDV Durumu" by way of the VAT rate.
    QTest::keyClick(w.g_miktar_alani(), Qt::Key_Return);
    QTest::keyClick(w.g_kdv_alani(), Qt::Key_Return);
    QVERIFY(w.g_durum_secimi()->hasFocus());
    QTest::keyClick(w.g_durum_secimi(), Qt::Key_Return);
    QCOMPARE(w.satirlar().size(), size_t(1));
    // 2 x 100 without VAT. The emptied code field shows that the line was really taken over and
    // not just copied.
    QCOMPARE(w.genel_toplam_alani()->text(), QStringLiteral("200,00 TL"));
    QVERIFY(w.g_kod_alani()->text().isEmpty());
    // An empty line is refused as "Ekle" refuses it.
    w.g_durum_secimi()->setFocus();
    QTest::keyClick(w.g_durum_secimi(), Qt::Key_Return);
    QCOMPARE(w.satirlar().size(), size_t(1));
    QCOMPARE(m_kayit.son()->metin, QStringLiteral("Stok kodu ve stok adı boş olamaz!"));
}

void TstUiSatisPenceresi::kesirli_miktar_kalir()
{
    SatisPenceresi w(YENI, m_veri->veri());
    // The comma is the decimal sign: 1,5 x 100 = 150. Read as a whole number, the quantity would
    // give 100 or 200.
    satir_gir(w, "K1", "Afiş", "100", "1,5", "0");
    QCOMPARE(w.g_tutar_alani()->text(), QStringLiteral("150,00 TL"));
    QTest::mouseClick(w.ekle_dugmesi(), Qt::LeftButton);
    // The cell shows the quantity as entered, without filling it up to two decimals as money would
    // be.
    QCOMPARE(w.hucre(0, 7)->text(), QStringLiteral("1,5"));
    QCOMPARE(w.hucre(0, 10)->text(), QStringLiteral("150,00 TL"));
    QCOMPARE(w.genel_toplam_alani()->text(), QStringLiteral("150,00 TL"));
    w.belge_no_alani()->setText(QStringLiteral("SN000001"));
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    const Json satir = m_veri->oku_json(QStringLiteral("satis_kayitlari.json"))[0]["satirlar"][0];
    // Stored as the number 1.5, not as text with a comma.
    QCOMPARE(satir["miktar"].get<double>(), 1.5);
    QCOMPARE(satir["tutar"].get<double>(), 150.0);
}

void TstUiSatisPenceresi::erken_duzenle_goruntulemeye_donmez()
{
    // "DÜZENLE" pressed as soon as the sale appears (before the switch to view mode is due) must
    // leave the window editable, not read-only with the save button.
    {
        SatisPenceresi w(YENI, m_veri->veri());
        satir_ekle(w, "K1", "Kartvizit", "100", "1", "20");
        w.belge_no_alani()->setText(QStringLiteral("SN000004"));
        QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
        QVERIFY(w.kayit_sonrasi());
    }
    SatisPenceresi w({QStringLiteral("--duzenle"), QStringLiteral("SN000004"), QStringLiteral("goruntule")},
                     m_veri->veri());
    // Started before the window is shown, so the time measured is at least as long as the time
    // since the switch was scheduled.
    QElapsedTimer saat;
    saat.start();
    w.show();
    // The lines appear before view mode begins, and the click has to fall in between; waiting for
    // view mode here would miss the case.
    QTRY_VERIFY_WITH_TIMEOUT(!w.satirlar().empty(), 5000);
    QTest::mouseClick(w.duzenle_dugmesi(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(saat.elapsed() > 1200, 5000); // the 800 ms switch is past
    // Delivers a timer event that is due but not handled yet, so a late switch would show up in
    // the checks below.
    QCoreApplication::processEvents();
    QVERIFY(!w.goruntuleme_modunda());
    QVERIFY(!w.belge_no_alani()->isReadOnly());
    QVERIFY(w.kaydet_dugmesi()->isVisibleTo(&w));
}

void TstUiSatisPenceresi::buyuk_tutar_hucreye_sigar_data()
{
    QTest::addColumn<QString>("fiyat");
    QTest::addColumn<QString>("miktar");
    QTest::addColumn<QString>("fiyat_metni");
    QTest::addColumn<QString>("tutar_metni");
    // The amounts are price times quantity: 123.456,78 x 10 = 1.234.567,80, and in the second row
    // a hundred times the price. The second is meant to be too wide for many fonts and windows.
    QTest::newRow("yüz binler") << "123.456,78"
                                << "10"
                                << "123.456,78 TL"
                                << "1.234.567,80 TL";
    QTest::newRow("milyonlar") << "9.876.543,21"
                               << "100"
                               << "9.876.543,21 TL"
                               << "987.654.321,00 TL";
}

void TstUiSatisPenceresi::buyuk_tutar_hucreye_sigar()
{
    // A cell never shows a clipped amount (only its last digits): the text fits the cell, or it
    // is cut at the right with "…" and the whole amount is in the tooltip.
    QFETCH(QString, fiyat);
    QFETCH(QString, miktar);
    QFETCH(QString, fiyat_metni);
    QFETCH(QString, tutar_metni);
    SatisPenceresi w(YENI, m_veri->veri());
    // Shown before the line is added, so the cells get their text at the width they really have.
    w.show();
    satir_ekle(w, "B1", "Branda", fiyat, miktar, "0");
    QCOMPARE(w.satirlar().size(), size_t(1));
    // Column 4 is the price and column 10 the amount of the line.
    const std::pair<int, QString> beklenen[] = {{4, fiyat_metni}, {10, tutar_metni}};
    for (const auto& [sutun, tam_metin] : beklenen) {
        QLabel* l = w.hucre(0, sutun);
        QVERIFY(l);
        const int sigan = l->width() - 8; // 1 px border and 3 px padding on each side
        QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= sigan, qPrintable(l->text()));
        // Both outcomes are allowed, because the width of the text depends on the font. When it
        // was shortened, the "…" must be visible and the tooltip must hold the whole amount.
        if (l->text() != tam_metin) {
            QVERIFY2(l->text().endsWith(QChar(0x2026)), qPrintable(l->text()));
            QCOMPARE(l->toolTip(), tam_metin);
        }
    }
}

void TstUiSatisPenceresi::uzun_metin_hucreye_sigar()
{
    // A stock name or unit wider than its cell is cut with "…" and whole in the tooltip (a
    // clipped "Grafik Çalı" gave no sign that more was there); a text that fits stays as it is.
    SatisPenceresi w(YENI, m_veri->veri());
    w.show();
    // Long enough to be cut even in the widest column; the test fails if it fits, because it
    // expects the "…" here.
    const QString ad = QStringLiteral("Kartvizit Çift Yön Selefonlu 350 gr Kuşe");
    satir_ekle(w, "STK00001", ad, "45,10", "2", "20");
    QCOMPARE(w.satirlar().size(), size_t(1));
    QLabel* l = w.hucre(0, 2);
    QVERIFY(l);
    QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width() - 8, qPrintable(l->text()));
    QVERIFY2(l->text().endsWith(QChar(0x2026)), qPrintable(l->text()));
    QCOMPARE(l->toolTip(), ad);
    QLabel* kod = w.hucre(0, 1);
    QCOMPARE(kod->text(), QStringLiteral("STK00001"));
    // The short code fits and gets no tooltip, so a tooltip is a sign that something was cut.
    QVERIFY(kod->toolTip().isEmpty());
}

void TstUiSatisPenceresi::vade_tarihi()
{
    // The account's term gives the default; "+60" counts from the sale's date; a date before the sale
    // is refused; nothing unpaid hides the field; reopening keeps the stored due date.
    m_veri->yaz_json(QStringLiteral("cari_hesaplar.json"),
                     Json::parse(R"([{"cari_kodu":"CARI00001","unvan":"Ayşe Yılmaz","vade_gun":"15"}])"));
    // The account was stored with a term of 15 days, as text. The window is given only the code
    // and name, so the term has to come from the accounts file.
    SatisPenceresi w(YENI, m_veri->veri());
    w.tarih_alani()->setDate(QDate(2026, 3, 1));
    QVERIFY(!w.vade_gorunur()); // nothing to pay yet
    satir_ekle(w, "K1", "Kartvizit", "100", "1", "0");
    QVERIFY(w.vade_gorunur());
    // 1 March + 15 days = 16 March. The field appears only now, because the line has created an
    // amount that is still unpaid.
    QCOMPARE(w.vade_alani()->date(), QDate(2026, 3, 16));
    w.tarih_alani()->setDate(QDate(2026, 3, 2)); // follows the sale's date until set by hand
    QCOMPARE(w.vade_alani()->date(), QDate(2026, 3, 17));
    w.tamami_kutusu()->setChecked(true);
    QVERIFY(!w.vade_gorunur());
    w.tamami_kutusu()->setChecked(false);
    // 40 of 100 paid leaves 60 open, so the due date is needed again; a part payment does not hide
    // it as full payment does.
    w.odenen_alani()->setText(QStringLiteral("40"));
    QVERIFY(w.vade_gorunur());

    // The button is found by its caption among the window's buttons; changing the caption means
    // changing this test.
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("+60"))
            b->click();
    // 2 March + 60 days = 1 May. Counting from the default due date of 17 March would give 16 May.
    QCOMPARE(w.vade_alani()->date(), QDate(2026, 5, 1));
    // One day before the sale's date of 2 March, the nearest date that has to be refused.
    w.vade_alani()->setDate(QDate(2026, 3, 1));
    w.belge_no_alani()->setText(QStringLiteral("SN000077"));
    m_kayit.temizle();
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    QCOMPARE(m_kayit.son()->metin, QStringLiteral("Vade tarihi satış tarihinden önce olamaz."));
    QVERIFY(!QFile::exists(m_veri->yol(QStringLiteral("satis_kayitlari.json"))));
    // Set by hand and different from what the term gives (17 March), so after reopening it can be
    // told whether the stored date was kept or worked out again.
    w.vade_alani()->setDate(QDate(2026, 4, 20));
    m_kayit.temizle();
    QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
    QVERIFY(m_kayit.istekler.empty());
    QCOMPARE(m_veri->oku_json(QStringLiteral("satis_kayitlari.json"))[0]["vade_tarihi"], Json("20.04.2026"));

    SatisPenceresi acilan({QStringLiteral("--duzenle"), QStringLiteral("SN000077"), QStringLiteral("goruntule")},
                          m_veri->veri());
    acilan.show();
    QTRY_VERIFY_WITH_TIMEOUT(acilan.goruntuleme_modunda(), 5000);
    QCOMPARE(acilan.vade_alani()->date(), QDate(2026, 4, 20));
}

QTEST_MAIN(TstUiSatisPenceresi)
#include "tst_ui_satis_penceresi.moc"
