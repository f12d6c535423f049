// The due-date windows offscreen: the ageing report's rows, heads and PDF, the red self-check mark,
// the overdue list with its filters and the "Vade Farkı" dialog posting a sale, and the start-up
// reminder with the setting on and off and "Bugün tekrar gösterme" on a moved clock.
#include "common/saat.h"
#include "reports/ui/rapor_factory.h"
#include "reports/ui/vade_pencereleri.h"
#include "test_support.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using test_support::GeciciVeri;

namespace {

// Drives the due-date windows as a user would and compares their texts, tables and saved files
// with figures worked out by hand. Most of the tests fill a temporary data folder with two
// accounts, freeze the clock at 30.06.2026 09:00 and open a window on that folder. A report is
// started with raporla() and may be read after bekle() has returned. Messages land in a recorder
// instead of on screen, which also supplies the answers to file dialogs. The reminder tests poll
// the event loop instead, because that dialog comes and goes on its own.
Json hareket(const char* kod, const char* unvan, const char* tarih, const char* tip, const char* no, const char* borc,
             const char* alacak)
{
    return Json{{"cari_kodu", kod}, {"unvan", unvan}, {"tarih", tarih}, {"islem_tipi", tip}, {"odeme_sekli", "Nakit"},
                {"belge_no", no},   {"aciklama", ""}, {"borc", borc},   {"alacak", alacak}};
}

// At 30.06.2026 this leaves C1 with 600 - 250 = 350 that is 60 days late and 400 not yet due, and
// C2 with 80 that is 10 days late. C2's sale has no due date, so it counts as due on its own day.
// The expected figures below rest on these amounts.
void veri(const GeciciVeri& v)
{
    Json s1 = hareket("C1", "Baskı Ltd", "01.04.2026 10:00:00", "SATIŞ", "SN000001", "600,00 TL", "0,00 TL");
    s1["vade_tarihi"] = "01.05.2026";
    Json s2 = hareket("C1", "Baskı Ltd", "10.06.2026 10:00:00", "SATIŞ", "SN000002", "400,00 TL", "0,00 TL");
    s2["vade_tarihi"] = "10.07.2026";
    v.yaz_json(
        "cari_hareketler.json",
        Json::array({s1, s2,
                     hareket("C1", "Baskı Ltd", "15.05.2026 12:00:00", "TAHSİLAT", "T-00001", "0,00 TL", "250,00 TL"),
                     hareket("C2", "Kırtasiye", "20.06.2026 09:00:00", "SATIŞ", "SN000003", "80,00 TL", "0,00 TL")}));
    // The late-payment charge takes its VAT rate, 20 %, from this sale's line.
    v.yaz_json("satis_kayitlari.json",
               Json::parse(R"([{"cari_kodu":"C1","belge_no":"SN000001","tarih":"01.04.2026 10:00:00",
                   "satirlar":[{"stok_kodu":"A","tutar":500.0,"kdv":20}]}])"));
    v.yaz_json("cari_hesaplar.json",
               Json::parse(R"([{"cari_kodu":"C1","unvan":"Baskı Ltd","musteri_grubu":"Cari Hesap"},
        {"cari_kodu":"C2","unvan":"Kırtasiye","musteri_grubu":"Nakit"}])"));
    // The counter holds the next number to hand out, so the first sale saved on this data becomes
    // SN000007.
    v.yaz("belge_no_counter.txt", "7");
}

// Title and text of the last recorded message joined by a slash, or an empty string when none was
// recorded.
QString mesaj(const ui_hooks::Kaydedici& k)
{
    return k.son() ? k.son()->baslik + "/" + k.son()->metin : QString();
}

// Finds a button by its visible caption and gives null when none matches. The tests click the
// result straight away, so the caption passed in must match exactly.
QPushButton* dugme(QWidget* w, const QString& metin)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (test_support::gorunen_metin(b) == metin)
            return b;
    return nullptr;
}

} // namespace

class TstUiVade : public QObject
{
    Q_OBJECT
  private slots:
    void yaslandirma_penceresi()
    {
        GeciciVeri v;
        veri(v);
        ui_hooks::Kaydedici k;
        k.kur();
        // Ages are counted from this day, so the expected columns hold only while the clock stands
        // here.
        saat::SabitSaat s(QDateTime(QDate(2026, 6, 30), QTime(9, 0)));
        YaslandirmaPenceresi w(v.veri(), nullptr);
        w.bekle();
        QCOMPARE(w.windowTitle(), QStringLiteral("Yaşlandırma Raporu"));
        QCOMPARE(w.rapor_tarihi()->date(), QDate(2026, 6, 30));
        QCOMPARE(w.esas()->currentText(), QStringLiteral("Vade Tarihi"));
        QStringList basliklar;
        for (int c = 0; c < w.model()->columnCount(); ++c)
            basliklar << w.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(basliklar, (QStringList{"Cari Kodu", "Ünvanı", "Vadesi Gelmemiş", "0-30", "31-60", "61-90", "90+",
                                         "Avans", "Toplam"}));
        // Two accounts and the total row.
        QCOMPARE(w.model()->rowCount(), 3);
        QCOMPARE(w.model()->tablo()[0],
                 (QStringList{"C1", "Baskı Ltd", "400,00", "0,00", "350,00", "0,00", "0,00", "0,00", "750,00"}));
        QCOMPARE(w.toplam_etiketi()->text(), QStringLiteral("Toplam: 830,00 TL"));
        QVERIFY(!w.model()->data(w.model()->index(0, 0), Qt::ForegroundRole).isValid());

        // The group filter, then the document base.
        w.grup()->setEditText(QStringLiteral("Nakit"));
        w.raporla();
        w.bekle();
        // C2 and the total row; C1 belongs to the group "Cari Hesap".
        QCOMPARE(w.model()->rowCount(), 2);
        QCOMPARE(w.model()->tablo()[0].value(0), QStringLiteral("C2"));
        w.grup()->setEditText(QStringLiteral("Tümü"));
        w.esas()->setCurrentIndex(1);
        w.raporla();
        w.bekle();
        QCOMPARE(w.model()->tablo()[0].value(5), QStringLiteral("350,00")); // 90 days after 01.04: 61-90

        // The answer for the file dialog has no extension; the message and the file below show
        // that saving adds ".pdf".
        k.dosya_cevaplari = {v.kok() + "/yas"};
        w.pdf_kaydet();
        QCOMPARE(mesaj(k), QStringLiteral("PDF/PDF kaydedildi:\n") + v.kok() + "/yas.pdf");
        QVERIFY(test_support::pdf_metni(v.kok() + "/yas.pdf").contains(QStringLiteral("Belge Tarihi")));
    }

    void kirmizi_satir()
    {
        rapor_ui::VadeModeli m(nullptr);
        // The flags mark rows to be shown in red, here the second. The total row has no flag of
        // its own, and the last argument makes it bold.
        m.ata({"A", "B"}, {{"x", "1"}, {"y", "2"}, {"", "3"}}, {false, true}, true);
        QCOMPARE(m.data(m.index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(0xC0, 0, 0));
        QVERIFY(!m.data(m.index(0, 0), Qt::ForegroundRole).isValid());
        QVERIFY(m.data(m.index(2, 1), Qt::FontRole).value<QFont>().bold());
    }

    void vadesi_gecenler_ve_vade_farki()
    {
        GeciciVeri v;
        veri(v);
        // The dialog offers this rate when it opens.
        v.yaz_json("ayarlar.json", Json::parse(R"({"secenek":{"vade_farki_orani":3}})"));
        ui_hooks::Kaydedici k;
        k.kur();
        saat::SabitSaat s(QDateTime(QDate(2026, 6, 30), QTime(9, 0)));
        VadesiGecenPenceresi w(v.veri(), nullptr);
        w.bekle();
        QCOMPARE(w.model()->rowCount(), 2);
        QCOMPARE(w.model()->tablo()[0],
                 (QStringList{"C1 - Baskı Ltd", "SN000001", "01.04.2026", "01.05.2026", "60", "350,00 TL"}));
        QCOMPARE(w.toplam_etiketi()->text(), QStringLiteral("Toplam Kalan: 430,00 TL"));

        // A refused filter gives a message and starts no report, so there is nothing to wait for
        // here.
        w.en_az_gun()->setText(QStringLiteral("-1"));
        w.raporla();
        QCOMPARE(mesaj(k), QStringLiteral("Uyarı/En Az Gecikme (Gün): 0 ile 3650 arasında tam sayı olmalıdır."));
        // C2 is 10 days late and drops out at 11; C1 with 60 days stays.
        w.en_az_gun()->setText(QStringLiteral("11"));
        w.raporla();
        w.bekle();
        QCOMPARE(w.model()->rowCount(), 1);

        // No row is selected yet, so the charge is refused with a message and no dialog opens.
        w.vade_farki();
        QCOMPARE(mesaj(k), QStringLiteral("Vade Farkı/Lütfen listeden bir kalem seçin."));
        w.tablo()->selectRow(0);
        w.vade_farki();
        auto* d = w.findChild<VadeFarkiPenceresi*>();
        QVERIFY(d);
        QCOMPARE(d->oran()->text(), QStringLiteral("3"));
        // 350 x 3 / 100 x 60 / 30 = 21,00 at the sale's 20 %.
        QCOMPARE(d->tutar_etiketi()->text(), QStringLiteral("21,00 TL (21,00 TL + %20 KDV)"));
        // A rate out of range disables saving and puts the reason where the amount stood. The
        // valid rate has to be set again before kaydet().
        d->oran()->setText(QStringLiteral("101"));
        QVERIFY(!d->kaydet_dugmesi()->isEnabled());
        QCOMPARE(d->tutar_etiketi()->text(),
                 QStringLiteral("Aylık Vade Farkı Oranı (%): 0 ile 100 arasında bir sayı olmalıdır."));
        d->oran()->setText(QStringLiteral("3"));
        d->kaydet();
        QCOMPARE(mesaj(k), QStringLiteral("Vade Farkı/Vade farkı satış olarak kaydedildi: SN000007"));
        const Json satislar = v.oku_json("satis_kayitlari.json");
        bool bulundu = false;
        for (const Json& sk : satislar)
            if (sk["belge_no"] == "SN000007") {
                bulundu = true;
                // 21,00 plus 20 % VAT of 4,20 gives 25,20.
                QCOMPARE(sk["genel_toplam"], Json(25.2));
                QCOMPARE(sk["satirlar"][0]["stok_adi"], Json("Vade Farkı – SN000001 (60 gün)"));
                QCOMPARE(sk["vade_tarihi"], Json("30.06.2026"));
            }
        QVERIFY(bulundu);
        w.bekle(); // the list is made again after the save
    }

    void hatirlatma_penceresi()
    {
        GeciciVeri v;
        const QString hafiza = v.kok() + "/Mizanor/vade_hatirlatma.json";
        int acilan = 0;
        // The amount is in kuruş: 12345 is shown as 123,45 TL. The dialog has no parent and
        // deletes itself after the click, so it is made with new.
        auto* d = new VadeHatirlatmaPenceresi(
            {2, 12345}, hafiza, QDate(2026, 6, 30), [&] { ++acilan; }, nullptr);
        QCOMPARE(d->windowTitle(), QStringLiteral("Vadesi Gelen Alacaklar"));
        QCOMPARE(d->metin()->text(), QStringLiteral("Vadesi gelen 2 kalem var, toplam 123,45 TL."));
        // Turns null when the dialog is deleted, which makes it possible to wait for the deletion
        // without touching a dead pointer.
        QPointer<QDialog> p(d);
        dugme(d, QStringLiteral("Listeyi Aç"))->click();
        QCOMPARE(acilan, 1);
        QTRY_VERIFY(!p);
        auto* d2 = new VadeHatirlatmaPenceresi({2, 12345}, hafiza, QDate(2026, 6, 30), {}, nullptr);
        dugme(d2, QStringLiteral("Bugün tekrar gösterme"))->click();
        QVERIFY(rapor::bugun_gizli(hafiza, QDate(2026, 6, 30)));
        QVERIFY(!rapor::bugun_gizli(hafiza, QDate(2026, 7, 1)));
    }

    void acilista_hatirlatma()
    {
        GeciciVeri v;
        veri(v);
        QWidget ana;
        saat::SabitSaat s(QDateTime(QDate(2026, 6, 30), QTime(9, 0)));
        // The reminder appears a little later as a child of the given window, so the test polls
        // for it.
        vade_hatirlatmasi_baslat(&ana);
        QTRY_VERIFY(ana.findChild<VadeHatirlatmaPenceresi*>());
        auto* d = ana.findChild<VadeHatirlatmaPenceresi*>();
        QCOMPARE(d->metin()->text(), QStringLiteral("Vadesi gelen 2 kalem var, toplam 430,00 TL."));
        dugme(d, QStringLiteral("Bugün tekrar gösterme"))->click();
        QTRY_VERIFY(!ana.findChild<VadeHatirlatmaPenceresi*>());

        // Put off for today: nothing; the next day it comes again.
        vade_hatirlatmasi_baslat(&ana);
        // Absence can't be polled for, so the event loop gets a fixed time in which a wrongly
        // opened reminder would appear.
        QTest::qWait(200);
        QVERIFY(!ana.findChild<VadeHatirlatmaPenceresi*>());
        saat::ilerlet(24 * 3600);
        vade_hatirlatmasi_baslat(&ana);
        QTRY_VERIFY(ana.findChild<VadeHatirlatmaPenceresi*>());
        // Removed by hand, or the next check for absence would find this old dialog.
        delete ana.findChild<VadeHatirlatmaPenceresi*>();

        // The setting off: nothing.
        v.yaz_json("ayarlar.json", Json::parse(R"({"secenek":{"vade_uyar":false}})"));
        vade_hatirlatmasi_baslat(&ana);
        QTest::qWait(200);
        QVERIFY(!ana.findChild<VadeHatirlatmaPenceresi*>());

        // Nothing due: nothing.
        v.yaz_json("ayarlar.json", Json::object());
        saat::sabitle(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        vade_hatirlatmasi_baslat(&ana);
        QTest::qWait(200);
        QVERIFY(!ana.findChild<VadeHatirlatmaPenceresi*>());
    }
};

QTEST_MAIN(TstUiVade)
#include "tst_ui_vade.moc"
