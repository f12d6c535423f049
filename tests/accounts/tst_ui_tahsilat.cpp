// Collections window, offscreen: new and edit mode, the guard against replacing a collection.
#include "accounts/ui/tahsilat_penceresi.h"
#include "common/saat.h"
#include "test_support.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

using test_support::GeciciVeri;

namespace {
// Account C1 with one collection and one sale: 2.000,00 - 1.250,50 leaves 749,50 owed. The
// collection is element 0, which the tests rely on when they read the file back. Its stored
// hesap_bakiye of 0.0 differs from that balance, so a recomputed value can be told from a kept
// one.
const char* MEVCUT = R"([{"cari_kodu": "C1", "grup": "Nakit", "unvan": "U", "tarih": "05.01.2025 10:00:00",
  "islem_tipi": "TAHSİLAT", "odeme_sekli": "Kredi Kartı", "belge_no": "T-00001", "aciklama": "ilk",
  "borc": "0,00 TL", "alacak": "1.250,50 TL", "hesap_bakiye": 0.0},
 {"cari_kodu": "C1", "belge_no": "SN1", "islem_tipi": "SATIŞ", "borc": "2.000,00 TL", "alacak": "0,00 TL"}])";
}

// Runs the collections window against a temporary data folder and checks both what it shows and
// what reaches cari_hareketler.json. The window's last argument decides the mode: an empty number
// starts a new collection, a stored number opens that one for editing. Questions and messages go
// to a recorder installed before the window is built, with queued answers used first. The receipt
// opener, the fixed clock and the file hook are replaced from outside the window, so a test that
// sets the opener or the file hook also clears it before it ends.
class TstUiTahsilat : public QObject
{
    Q_OBJECT
  private slots:
    void yeni_mod_ve_kaydet()
    {
        GeciciVeri v;
        ui_hooks::Kaydedici k;
        k.kur();
        TahsilatPenceresi w(nullptr, v.veri(), "C2", "Cari Hesap", "Ünvan", QString());
        QCOMPARE(w.windowTitle(), QStringLiteral("TAHSİLAT İŞLEMİ"));
        QCOMPARE(w.size(), QSize(380, 325));
        QCOMPARE(w.no_alani()->text(), QStringLiteral("T-00001"));
        QCOMPARE(w.tutar_alani()->text(), QStringLiteral("0,00"));
        QCOMPARE(w.sekil_alani()->currentText(), QStringLiteral("Nakit"));
        QCOMPARE(w.bakiye_etiketi()->text(), QStringLiteral("0,00 TL"));
        QVERIFY(w.tarih_alani()->calendarPopup());
        // Nothing is stored yet, so there is nothing to cancel; edit mode shows this button.
        QVERIFY(w.iptal_dugmesi()->isHidden());
        w.tutar_alani()->setText(QStringLiteral("abc"));
        w.kaydet_butonuna_bas();
        QCOMPARE(k.son()->baslik + "/" + k.son()->metin, QStringLiteral("Hata/Tutar geçersiz."));
        // A refused amount must not even create the file.
        QVERIFY(!QFile::exists(v.yol("cari_hareketler.json")));
        // The form the program shows amounts in is taken as it is.
        w.tutar_alani()->setText(QStringLiteral("1.250,50"));
        w.kaydet_butonuna_bas();
        const Json l = v.oku_json("cari_hareketler.json");
        QCOMPARE(QString::fromStdString(l[0]["alacak"]), QStringLiteral("1.250,50 TL"));
        QCOMPARE(QString::fromStdString(l[0]["borc"]), QStringLiteral("0,00 TL"));
        QVERIFY(w.kaydet_dugmesi()->isHidden());
        // Once saved, the save button gives way to OK as the default button, so a further Enter
        // closes the window instead of saving again.
        QVERIFY(!w.tamam_dugmesi()->isHidden() && w.tamam_dugmesi()->isDefault());
        QVERIFY(!w.makbuz_dugmesi()->isHidden());
        // With no sale on the account, the whole collection is credit: the balance is shown
        // without a sign and the side is told by the word after it.
        QCOMPARE(w.bakiye_etiketi()->text(), QStringLiteral("1.250,50 TL (Alacaklı)"));
        // No receipt opener is set in this test, so the window has to report the missing module
        // rather than do nothing.
        w.makbuz_olustur_ve_yazdir();
        QCOMPARE(k.son()->baslik, QStringLiteral("Makbuz Hatası"));
        QVERIFY(k.son()->metin.startsWith(QStringLiteral("Makbuz penceresi modülü bulunamadı:\n")));
    }

    // The receipt reads the amount field as the program shows amounts, whatever the desktop's locale.
    void makbuz_tutari_okur_data()
    {
        // Qt Test pairs this table with makbuz_tutari_okur by the _data suffix and runs that test
        // once for each row.
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<bool>("okunur");
        QTest::newRow("binlik nokta, ondalik virgul") << "1.250,50" << true;
        QTest::newRow("tam sayi") << "250" << true;
        // Spaces around the number are ignored and a single decimal digit is enough.
        QTest::newRow("bosluklu") << " 12,5 " << true;
        QTest::newRow("harf") << "abc" << false;
        QTest::newRow("bos") << "" << false;
    }
    void makbuz_tutari_okur()
    {
        QFETCH(QString, tutar);
        QFETCH(bool, okunur);
        GeciciVeri v;
        ui_hooks::Kaydedici k;
        k.kur();
        int acilan = 0;
        // Stands in for the receipt window: it counts the calls and reports success, so only the
        // reading of the amount decides whether it is reached.
        makbuz_acici_kur([&](QWidget*, const QString&, const QString&, const QString&, const QString&, const QString&) {
            ++acilan;
            return IslemSonucu::tamam();
        });
        TahsilatPenceresi w(nullptr, v.veri(), "C2", "Cari Hesap", "Ünvan", QString());
        w.tutar_alani()->setText(tutar);
        w.makbuz_olustur_ve_yazdir();
        // Cleared before the checks, because a failing QCOMPARE returns at once and would leave an
        // opener that refers to the dead local acilan.
        makbuz_acici_kur({});
        QCOMPARE(acilan, okunur ? 1 : 0);
        if (okunur) {
            QVERIFY(k.istekler.empty());
        } else {
            QCOMPARE(k.son()->baslik, QStringLiteral("Makbuz Hatası"));
            // The message ends with the text exactly as typed; for the empty row nothing follows
            // the line break.
            QCOMPARE(k.son()->metin, QStringLiteral("Tutar okunamadı:\n") + tutar);
        }
    }

    void enter_once_kaydeder_sonra_kapatir()
    {
        GeciciVeri v;
        ui_hooks::Kaydedici k;
        k.kur();
        TahsilatPenceresi w(nullptr, v.veri(), "C2", "Nakit", "U", QString());
        w.show();
        // Key events go to a window that is really on screen, so the test waits until it is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.tutar_alani()->setText(QStringLiteral("40"));
        // The first Enter only saves; the window must stay open so that the receipt can still be
        // printed.
        QTest::keyClick(w.tutar_alani(), Qt::Key_Return);
        QVERIFY(w.kaydedildi());
        QCOMPARE(int(v.oku_json("cari_hareketler.json").size()), 1);
        QVERIFY(w.isVisible());
        // The second press uses the keypad key in another field, so neither the key nor the field
        // matters. It closes with Accepted, and the record count of one shows that it did not save
        // again.
        QTest::keyClick(w.aciklama_alani(), Qt::Key_Enter);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(int(v.oku_json("cari_hareketler.json").size()), 1);
    }

    void ayni_numara_sorulur()
    {
        GeciciVeri v;
        v.yaz("cari_hareketler.json", MEVCUT);
        const QByteArray once = v.oku("cari_hareketler.json");
        ui_hooks::Kaydedici k;
        k.kur();
        // One answer is queued: the first question gets "no", and the later one falls back to the
        // recorder's default of "yes".
        k.soru_cevaplari = {false};
        {
            TahsilatPenceresi w(nullptr, v.veri(), "C1", "Nakit", "U", QString());
            // The stored T-00001 is skipped; the user types it back by hand.
            QCOMPARE(w.no_alani()->text(), QStringLiteral("T-00002"));
            w.no_alani()->setText(QStringLiteral("T-00001"));
            w.tutar_alani()->setText(QStringLiteral("10"));
            w.kaydet_butonuna_bas();
            QCOMPARE(k.son()->tur, ui_hooks::Tur::Soru);
            QCOMPARE(k.son()->baslik, QStringLiteral("Soru"));
            // "No" is the preselected button, so an unthinking Enter does not replace a stored
            // collection.
            QVERIFY(k.son()->varsayilan_hayir);
            QVERIFY(k.son()->metin.contains(QStringLiteral("'T-00001'")));
            QCOMPARE(v.oku("cari_hareketler.json"), once);
            // After "no" the window is still unsaved and can be tried again, which the next call
            // does.
            QVERIFY(!w.kaydet_dugmesi()->isHidden());
            w.kaydet_butonuna_bas(); // default answer: yes
            const Json l = v.oku_json("cari_hareketler.json");
            // Replaced, not added: still one collection and one sale, with the collection's amount
            // now 10,00.
            QCOMPARE(int(l.size()), 2);
            QCOMPARE(QString::fromStdString(l[0]["alacak"]), QStringLiteral("10,00 TL"));
        }
        // With the counter in use, a new collection starts on the counter's next number.
        v.yaz("tahsilat_belge_no.txt", "8");
        TahsilatPenceresi w2(nullptr, v.veri(), "C1", "Nakit", "U", QString());
        QCOMPARE(w2.no_alani()->text(), QStringLiteral("T-00008"));
        // The file holds the next number to give out. Opening the window takes 8 and writes 9 back
        // at once, before anything is saved.
        QCOMPARE(v.oku("tahsilat_belge_no.txt"), QByteArray("9"));
        // Drawing again by hand takes the following number from the counter, 9, although T-00008
        // was never used.
        w2.generate_belge_no();
        QCOMPARE(w2.no_alani()->text(), QStringLiteral("T-00009"));
    }

    void cok_uzun_aciklama_kesilmez()
    {
        // A collection whose description was lengthened by hand keeps it whole when saved again.
        GeciciVeri v;
        Json l = Json::parse(MEVCUT);
        // Longer than the 32767 characters a QLineEdit holds by default. A field left at that
        // limit would cut the text on loading, and the next save would store the shortened form.
        const std::string uzun(40000, 'x');
        for (Json& h : l)
            if (h["belge_no"] == "T-00001")
                h["aciklama"] = uzun;
        v.yaz_json("cari_hareketler.json", l);
        ui_hooks::Kaydedici k;
        k.kur();
        TahsilatPenceresi w(nullptr, v.veri(), "C1", "Nakit", "U", "T-00001");
        QCOMPARE(w.aciklama_alani()->text().size(), int(uzun.size()));
        w.kaydet_butonuna_bas();
        QCOMPARE(v.oku_json("cari_hareketler.json")[0]["aciklama"].get<std::string>().size(), uzun.size());
    }

    void duzenleme_ve_iptal()
    {
        GeciciVeri v;
        v.yaz("cari_hareketler.json", MEVCUT);
        ui_hooks::Kaydedici k;
        k.kur();
        TahsilatPenceresi w(nullptr, v.veri(), "C1", "Nakit", "U", "T-00001");
        QVERIFY(!w.iptal_dugmesi()->isHidden());
        QCOMPARE(w.tarih_alani()->date(), QDate(2025, 1, 5));
        QCOMPARE(w.tutar_alani()->text(), QStringLiteral("1.250,50"));
        QCOMPARE(w.sekil_alani()->currentText(), QStringLiteral("Kredi Kartı"));
        QCOMPARE(w.aciklama_alani()->text(), QStringLiteral("ilk"));
        // The sale of 2.000,00 less the collection of 1.250,50.
        QCOMPARE(w.bakiye_etiketi()->text(), QStringLiteral("749,50 TL (Borçlu)"));
        // The first cancel is declined and must leave both records; the second is confirmed.
        k.soru_cevaplari = {false, true};
        w.iptal_et();
        QCOMPARE(k.son()->baslik + "/" + k.son()->metin,
                 QStringLiteral("İptal/Bu tahsilatı iptal etmek istediğinize emin misiniz?"));
        QCOMPARE(int(v.oku_json("cari_hareketler.json").size()), 2);
        w.iptal_et();
        // Only the collection is removed; the sale of the same account stays.
        QCOMPARE(int(v.oku_json("cari_hareketler.json").size()), 1);
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    void iptal_hareket_dosyasi_yoksa_pencere_kalir()
    {
        GeciciVeri v;
        v.yaz("cari_hareketler.json", MEVCUT);
        ui_hooks::Kaydedici k;
        k.kur();
        TahsilatPenceresi w(nullptr, v.veri(), "C1", "Nakit", "U", "T-00001");
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The file disappears while the window is open, so the confirmed cancel finds no record to
        // remove.
        QVERIFY(QFile::remove(v.yol("cari_hareketler.json")));
        k.soru_cevaplari = {true};
        w.iptal_et();
        QCOMPARE(k.son()->baslik, QStringLiteral("İptal"));
        // A cancel that could not be done must not close the window as if it had succeeded, nor
        // create a new file.
        QVERIFY(w.isVisible());
        QVERIFY(!QFile::exists(v.yol("cari_hareketler.json")));
    }

    void yazilan_tahsilat_sekli_listeye_eklenmez()
    {
        GeciciVeri v;
        ui_hooks::Kaydedici k;
        k.kur();
        TahsilatPenceresi w(nullptr, v.veri(), "C2", "Nakit", "U", QString());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.sekil_alani()->count(), 4);
        w.sekil_alani()->setFocus();
        // Selecting everything first makes the typed text replace "Nakit" instead of joining it.
        w.sekil_alani()->lineEdit()->selectAll();
        QTest::keyClicks(w.sekil_alani()->lineEdit(), QStringLiteral("Çek"));
        w.tutar_alani()->setText(QStringLiteral("15"));
        // An editable QComboBox by default adds its text to the list on Return. Here the same key
        // must save the collection and leave the list at its four entries, while the typed value
        // is still stored.
        QTest::keyClick(w.sekil_alani()->lineEdit(), Qt::Key_Return);
        QCOMPARE(w.sekil_alani()->count(), 4);
        QVERIFY(w.kaydedildi());
        QCOMPARE(QString::fromStdString(v.oku_json("cari_hareketler.json")[0]["odeme_sekli"]), QStringLiteral("Çek"));
    }

    void duzenlemede_kaydetme_sorusuz_degistirir()
    {
        GeciciVeri v;
        v.yaz("cari_hareketler.json", MEVCUT);
        ui_hooks::Kaydedici k;
        k.kur();
        TahsilatPenceresi w(nullptr, v.veri(), "C1", "Nakit", "U", "T-00001");
        w.tutar_alani()->setText(QStringLiteral("300"));
        w.kaydet_butonuna_bas();
        // In edit mode the number belongs to the collection being edited, so replacing it needs no
        // question, unlike a new collection given a stored number.
        QVERIFY(k.istekler.empty());
        const Json l = v.oku_json("cari_hareketler.json");
        QCOMPARE(int(l.size()), 2);
        QCOMPARE(QString::fromStdString(l[0]["alacak"]), QStringLiteral("300,00 TL"));
        // The stored balance is 2.000,00 - 1.250,50 = 749,50, taken with the amount from before
        // this save; with 300,00 it would be 1.700,00.
        QCOMPARE(l[0]["hesap_bakiye"].get<double>(), 749.5);
    }
    // An old collection reopened: its own date, time and number; its receipt at once; saved unchanged
    // nothing is written; a changed description keeps the date; a changed date is stored as entered.
    void eski_tahsilat_tarihini_korur()
    {
        GeciciVeri v;
        const QByteArray eski = R"([{"cari_kodu": "C1", "grup": "Nakit", "unvan": "U", "tarih": "01.09.2021 10:15:07",
  "islem_tipi": "TAHSİLAT", "odeme_sekli": "Nakit", "belge_no": "T-00591", "aciklama": "Eylül",
  "borc": "0,00 TL", "alacak": "250,00 TL", "hesap_bakiye": 0.0}])";
        v.yaz("cari_hareketler.json", eski);
        ui_hooks::Kaydedici k;
        k.kur();
        QStringList makbuzlar;
        // Notes only account code and number for each receipt opened, so the list's size also
        // tells when a receipt was refused.
        makbuz_acici_kur(
            [&](QWidget*, const QString& kod, const QString&, const QString&, const QString&, const QString& no) {
                makbuzlar << kod + "/" + no;
                return IslemSonucu::tamam();
            });
        // The clock stands more than five years after the stored collection, so a date taken from
        // the present instead of the record shows up at once.
        saat::SabitSaat saat(QDateTime(QDate(2027, 1, 2), QTime(9, 0)));
        {
            TahsilatPenceresi w(nullptr, v.veri(), "C1", "Nakit", "U", "T-00591");
            QCOMPARE(w.tarih_alani()->date(), QDate(2021, 9, 1));
            QCOMPARE(w.saat_alani()->time(), QTime(10, 15, 7));
            QCOMPARE(w.no_alani()->text(), QStringLiteral("T-00591"));
            QVERIFY(!w.makbuz_dugmesi()->isHidden() && !w.kaydet_dugmesi()->isHidden() &&
                    !w.iptal_dugmesi()->isHidden());
            // A stored, unchanged collection needs no save before its receipt, and printing it
            // leaves the file's bytes alone.
            w.makbuz_olustur_ve_yazdir();
            QCOMPARE(makbuzlar, QStringList{"C1/T-00591"});
            QCOMPARE(v.oku("cari_hareketler.json"), eski);
            // The amount typed in another form is the same amount.
            w.tutar_alani()->setText(QStringLiteral("250,00"));
            w.kaydet_butonuna_bas();
            // The window counts as saved and moves on to the OK button although nothing was
            // written: amounts are compared by value, so "250,00" equals the stored "250,00 TL".
            QVERIFY(w.kaydedildi() && !w.tamam_dugmesi()->isHidden());
            QCOMPARE(v.oku("cari_hareketler.json"), eski);
            QVERIFY(k.istekler.empty());
        }
        {
            TahsilatPenceresi w(nullptr, v.veri(), "C1", "Nakit", "U", "T-00591");
            w.aciklama_alani()->setText(QStringLiteral("Eylül taksidi"));
            // Not saved yet: the receipt would show the stored text.
            w.makbuz_olustur_ve_yazdir();
            QCOMPARE(k.son()->baslik, QStringLiteral("Makbuz"));
            // Still the one receipt from the first block: the unsaved description led to a message
            // instead of a second receipt.
            QCOMPARE(makbuzlar.size(), 1);
            w.kaydet_butonuna_bas();
            const Json l = v.oku_json("cari_hareketler.json");
            QCOMPARE(int(l.size()), 1);
            // The seconds are kept too, so saving another field does not touch the time of the
            // collection.
            QCOMPARE(QString::fromStdString(l[0]["tarih"]), QStringLiteral("01.09.2021 10:15:07"));
            QCOMPARE(QString::fromStdString(l[0]["aciklama"]), QStringLiteral("Eylül taksidi"));
        }
        {
            TahsilatPenceresi w(nullptr, v.veri(), "C1", "Nakit", "U", "T-00591");
            // Only the day is changed; the time of day, 10:15:07, has to survive in the stored
            // text.
            w.tarih_alani()->setDate(QDate(2021, 9, 2));
            w.kaydet_butonuna_bas();
            QCOMPARE(QString::fromStdString(v.oku_json("cari_hareketler.json")[0]["tarih"]),
                     QStringLiteral("02.09.2021 10:15:07"));
        }
        // A new collection with its date untouched: the moment of saving.
        TahsilatPenceresi w(nullptr, v.veri(), "C1", "Nakit", "U", QString());
        QVERIFY(w.makbuz_dugmesi()->isHidden());
        w.tutar_alani()->setText(QStringLiteral("10"));
        // The clock moves on between opening and saving: 09:00:00 plus 90 seconds is 09:01:30. A
        // window that stored its opening time would write 09:00:00.
        saat::ilerlet(90);
        w.kaydet_butonuna_bas();
        // The new collection is read at index 0, ahead of the older one.
        QCOMPARE(QString::fromStdString(v.oku_json("cari_hareketler.json")[0]["tarih"]),
                 QStringLiteral("02.01.2027 09:01:30"));
        // The opener refers to the local makbuzlar, so it has to go before the function returns.
        makbuz_acici_kur({});
    }

    void ikinci_tahsilat_birincinin_yerine_gecmez()
    {
        // A fresh data folder: two collections in a row get two numbers, and nothing is asked.
        GeciciVeri v;
        ui_hooks::Kaydedici k;
        k.kur();
        // The window is built inside the loop, so the second one draws its number after the first
        // collection has been stored and its window destroyed.
        for (const char* beklenen : {"T-00001", "T-00002"}) {
            TahsilatPenceresi w(nullptr, v.veri(), "C1", "Nakit", "U", QString());
            QCOMPARE(w.no_alani()->text(), QString::fromLatin1(beklenen));
            w.tutar_alani()->setText(QStringLiteral("10"));
            w.kaydet_butonuna_bas();
            QVERIFY(w.kaydedildi());
        }
        // A repeated number would have raised the replace question, so an empty list shows that
        // the numbers differ for the program too.
        QVERIFY(k.istekler.empty());
        QCOMPARE(int(v.oku_json("cari_hareketler.json").size()), 2);
    }

    void sayac_kaybolsa_da_kayitli_numaralar_atlanir()
    {
        GeciciVeri v;
        v.yaz("cari_hareketler.json", MEVCUT);
        // Three states of the counter: no file, text that is no number, and a number already used.
        // In each the next free one is T-00002. The window is for C2 while T-00001 belongs to C1,
        // so numbers are skipped across all accounts.
        for (const QByteArray& sayac : {QByteArray(), QByteArray("abc"), QByteArray("1")}) {
            // A null QByteArray marks the missing file. The result of the removal is not checked
            // because the file does not exist yet in that first round.
            if (sayac.isNull())
                QFile::remove(v.yol("tahsilat_belge_no.txt"));
            else
                v.yaz("tahsilat_belge_no.txt", sayac);
            TahsilatPenceresi w(nullptr, v.veri(), "C2", "Nakit", "U", QString());
            QCOMPARE(w.no_alani()->text(), QStringLiteral("T-00002"));
        }
    }

    void numara_cekilemezse_bos_numara_onerilir()
    {
        // The counter cannot be written: the window still proposes a number no collection has,
        // and "↻" says why it cannot draw one.
        GeciciVeri v;
        v.yaz("cari_hareketler.json", MEVCUT);
        v.yaz("tahsilat_belge_no.txt", "1");
        ui_hooks::Kaydedici k;
        k.kur();
        // Lets the other file steps through and fails only the rename, so the counter keeps its
        // old content. The hook is shared by the whole program and must be cleared after the
        // block.
        json_file::test_kancasi_kur([](json_file::Islem i) { return i != json_file::Islem::Yeniden_adlandir; });
        {
            TahsilatPenceresi w(nullptr, v.veri(), "C2", "Nakit", "U", QString());
            // The counter says 1, but T-00001 is stored, so the proposal is 2 even though it could
            // not be drawn from the counter.
            QCOMPARE(w.no_alani()->text(), QStringLiteral("T-00002"));
            w.generate_belge_no();
            // son() is tested before it is dereferenced, so a run without any message fails here
            // instead of crashing.
            QVERIFY(k.son());
            QCOMPARE(k.son()->tur, ui_hooks::Tur::Hata);
            QVERIFY(k.son()->metin.startsWith(QStringLiteral("Yeni makbuz numarası alınamadı:\n")));
            // A failed draw leaves the proposed number in the field, and the user can go on with
            // it.
            QCOMPARE(w.no_alani()->text(), QStringLiteral("T-00002"));
        }
        json_file::test_kancasi_kur({});
        QCOMPARE(v.oku("tahsilat_belge_no.txt"), QByteArray("1"));
    }

    void baska_carinin_numarasi_reddedilir()
    {
        GeciciVeri v;
        v.yaz("cari_hareketler.json", MEVCUT);
        const QByteArray once = v.oku("cari_hareketler.json");
        ui_hooks::Kaydedici k;
        k.kur();
        TahsilatPenceresi w(nullptr, v.veri(), "C2", "Nakit", "U", QString());
        // The trailing space must not make this a different number: it still has to match C1's
        // T-00001.
        w.no_alani()->setText(QStringLiteral("T-00001 "));
        w.tutar_alani()->setText(QStringLiteral("10"));
        w.kaydet_butonuna_bas();
        // Exactly one message, and it is a warning, not a question: replacing another account's
        // collection is not even offered.
        QCOMPARE(k.istekler.size(), size_t(1));
        QCOMPARE(k.son()->tur, ui_hooks::Tur::Uyari);
        QVERIFY(k.son()->metin.contains(QStringLiteral("başka bir caride (C1)")));
        QCOMPARE(v.oku("cari_hareketler.json"), once);
        QVERIFY(!w.kaydedildi());
    }

    void hatali_tutar_yazilmaz_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("harf") << "abc"
                              << "Hata/Tutar geçersiz.";
        QTest::newRow("bos") << ""
                             << "Hata/Tutar geçersiz.";
        // The group after the dot has two digits where a thousands group needs three, so the text
        // is refused rather than read as 125,00.
        QTest::newRow("bozuk gruplar") << "1.25,00"
                                       << "Hata/Tutar geçersiz.";
        QTest::newRow("sifir") << "0,00"
                               << "Uyarı/Tahsilat Tutarı sıfırdan büyük olmalıdır.";
        // A negative number is readable, so it gets the message about size, not the one about
        // form.
        QTest::newRow("eksi") << "-5"
                              << "Uyarı/Tahsilat Tutarı sıfırdan büyük olmalıdır.";
        // Also readable, but in kuruş it is about 1.2 x 10^21, far past the 64-bit limit of about
        // 9.2 x 10^18.
        QTest::newRow("yirmi hane") << "12345678901234567890"
                                    << "Uyarı/Tahsilat Tutarı çok büyük; kuruşları doğru saklanamaz.";
    }
    void hatali_tutar_yazilmaz()
    {
        QFETCH(QString, metin);
        QFETCH(QString, mesaj);
        GeciciVeri v;
        ui_hooks::Kaydedici k;
        k.kur();
        TahsilatPenceresi w(nullptr, v.veri(), "C2", "Nakit", "U", QString());
        w.tutar_alani()->setText(metin);
        w.kaydet_butonuna_bas();
        QVERIFY(k.son());
        // Title and text are joined so that one column checks both, and a warning cannot pass for
        // an error.
        QCOMPARE(k.son()->baslik + "/" + k.son()->metin, mesaj);
        QVERIFY(!QFile::exists(v.yol("cari_hareketler.json")));
        // The window must not count itself as saved after a refusal, or the next Enter would close
        // it and lose the entry.
        QVERIFY(!w.kaydedildi());
    }
};

QTEST_MAIN(TstUiTahsilat)
#include "tst_ui_tahsilat.moc"
