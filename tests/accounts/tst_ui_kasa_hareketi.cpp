// "Kasa Hareketi", offscreen: the fields and their first values, a saved movement and the next
// number, the amount checks, a damaged file offered for recovery, and the main menu's entry.
#include "accounts/ui/kasa_hareketi_penceresi.h"
#include "app/baslatici.h"
#include "app/ui/ana_menu_penceresi.h"
#include "common/saat.h"
#include "test_support.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QtTest>

using test_support::GeciciVeri;

// Drives the cash movement window through its field accessors and its save call, then reads the
// JSON file in a temporary folder to see what was really stored. Each test has its own folder, so
// no record or number carries over. Where a message is expected, a recorder is installed before
// the window is built; it keeps the requests for k.son() and answers questions from a queue. The
// last test reaches the same window from the main menu instead of constructing it.
class TstUiKasaHareketi : public QObject
{
    Q_OBJECT
  private slots:
    void kaydet_ve_siradaki()
    {
        GeciciVeri v;
        const QByteArray hareketler = R"([{"cari_kodu": "C1", "islem_tipi": "TAHSİLAT", "belge_no": "T-1"}])";
        v.yaz("cari_hareketler.json", hareketler);
        ui_hooks::Kaydedici k;
        k.kur();
        // The clock is fixed before the window is built, because the first date and time come from
        // it and the saved record is later compared to the second.
        saat::SabitSaat s(QDateTime(QDate(2025, 3, 7), QTime(18, 5, 0)));
        KasaHareketiPenceresi w(v.veri());
        QCOMPARE(w.windowTitle(), QStringLiteral("Kasa Hareketi"));
        QCOMPARE(w.tarih_alani()->date(), QDate(2025, 3, 7));
        QCOMPARE(w.saat_alani()->time(), QTime(18, 5, 0));
        QVERIFY(w.cikis_secimi()->isChecked() && !w.giris_secimi()->isChecked());
        QCOMPARE(w.odeme_alani()->count(), 3);
        QCOMPARE(w.odeme_alani()->currentText(), QStringLiteral("Nakit"));
        QCOMPARE(w.no_alani()->text(), QStringLiteral("K-00001"));
        QVERIFY(w.no_alani()->isReadOnly());

        // Text that is no amount is an error ("Hata"), while a readable zero is only a warning
        // ("Uyarı"). Neither may leave a file behind, so its absence is checked after both.
        w.tutar_alani()->setText(QStringLiteral("abc"));
        w.kaydet();
        QCOMPARE(k.son()->baslik + "/" + k.son()->metin, QStringLiteral("Hata/Tutar geçersiz."));
        w.tutar_alani()->setText(QStringLiteral("0"));
        w.kaydet();
        QCOMPARE(k.son()->baslik + "/" + k.son()->metin, QStringLiteral("Uyarı/Tutar sıfırdan büyük olmalıdır."));
        QVERIFY(!QFile::exists(v.yol("kasa_hareketleri.json")));

        w.tutar_alani()->setText(QStringLiteral("1.250,50"));
        w.aciklama_alani()->setText(QStringLiteral("Bankaya yatan"));
        w.odeme_alani()->setCurrentText(QStringLiteral("Banka Havalesi"));
        w.kaydet();
        // A save leaves the window ready for the next entry: the status line names K-00001 while
        // the number field already shows K-00002, and amount and description are back to their
        // first values.
        QCOMPARE(w.durum_satiri()->text(), QStringLiteral("K-00001 kaydedildi (Çıkış 1.250,50 TL)."));
        QCOMPARE(w.no_alani()->text(), QStringLiteral("K-00002"));
        QCOMPARE(w.tutar_alani()->text(), QStringLiteral("0,00"));
        QVERIFY(w.aciklama_alani()->text().isEmpty());
        const Json l = v.oku_json("kasa_hareketleri.json");
        QCOMPARE(int(l.size()), 1);
        // The whole record is compared as text, so an added or missing key fails as well as a
        // wrong value. Money out stands in borc, with alacak at "0,00 TL".
        QCOMPARE(QString::fromStdString(l[0].dump()),
                 QString::fromStdString(Json{{"tarih", "07.03.2025 18:05:00"},
                                             {"islem_tipi", "KASA ÇIKIŞI"},
                                             {"odeme_sekli", "Banka Havalesi"},
                                             {"belge_no", "K-00001"},
                                             {"aciklama", "Bankaya yatan"},
                                             {"borc", "1.250,50 TL"},
                                             {"alacak", "0,00 TL"},
                                             {"kayit_zamani", "07.03.2025 18:05:00"}}
                                            .dump()));
        // Money put in: the amount is money in; no account's movement changes.
        w.giris_secimi()->setChecked(true);
        w.tutar_alani()->setText(QStringLiteral("50"));
        w.kaydet();
        const Json l2 = v.oku_json("kasa_hareketleri.json");
        QCOMPARE(QString::fromStdString(l2[1]["islem_tipi"]), QStringLiteral("KASA GİRİŞİ"));
        QCOMPARE(QString::fromStdString(l2[1]["alacak"]), QStringLiteral("50,00 TL"));
        // Compared byte for byte with the text written at the start, so even a rewrite with the
        // same content in another layout would fail.
        QCOMPARE(v.oku("cari_hareketler.json"), hareketler);
    }

    void bozuk_dosya_kurtarilir()
    {
        GeciciVeri v;
        // The text breaks off inside the second object, so it does not parse as a whole although
        // the first record is complete.
        v.yaz("kasa_hareketleri.json", R"([{"belge_no": "K-00007", "tarih": "01.03.2025"}, {bozuk)");
        ui_hooks::Kaydedici k;
        k.kur();
        // The queued "no" declines the recovery offered during the save.
        k.soru_cevaplari = {false};
        KasaHareketiPenceresi w(v.veri());
        w.tutar_alani()->setText(QStringLiteral("5"));
        w.kaydet();
        // Not recovered: nothing written, the error said.
        QCOMPARE(k.son()->baslik, QStringLiteral("Hata"));
        // The broken tail is still there: writing either the new movement or only the readable
        // record would have removed it.
        QVERIFY(v.oku("kasa_hareketleri.json").endsWith("{bozuk"));
    }

    void ana_menude()
    {
        GeciciVeri v;
        Baslatici b;
        AnaMenuPenceresi w(b);
        QStringList girdiler;
        for (QAction* a : w.menuBar()->actions().at(0)->menu()->actions())
            girdiler << test_support::gorunen_metin(a);
        // The list is compared in order, which also protects the index 2 used below to trigger the
        // entry.
        QCOMPARE(girdiler, (QStringList{"Cari Hesaplar", "Cari Hesap Ekstresi", "Kasa Hareketi...", "Teklifler"}));
        w.menuBar()->actions().at(0)->menu()->actions().at(2)->trigger();
        // The opened window is found as a child of the menu window, and trigger() has returned
        // while it is still visible, so it does not block the menu.
        const auto acik = w.findChildren<KasaHareketiPenceresi*>();
        QCOMPARE(acik.size(), 1);
        QVERIFY(acik.first()->isVisible());
        acik.first()->close();
    }
};

// The .moc include has to follow because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstUiKasaHareketi)
#include "tst_ui_kasa_hareketi.moc"
