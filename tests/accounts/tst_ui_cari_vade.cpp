// The account card's "Vade (Gün):": shown for the selected account, saved as vade_gun with the
// other keys kept, emptied for the settings' default, refused outside 0-3650 naming the field.
// The collections window's "Kapatılan Satış:": the account's open sales, stored as kapatilan_belge
// and shown again when the collection is reopened.
#include "accounts/ui/cari_hesap_penceresi.h"
#include "accounts/ui/tahsilat_penceresi.h"
#include "accounts/vade_verisi.h"
#include "common/saat.h"
#include "test_support.h"
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

class TstUiCariVade : public QObject
{
    Q_OBJECT
  private slots:
    void vade_gunu()
    {
        test_support::GeciciVeri v;
        v.yaz_json("cari_hesaplar.json",
                   Json::parse(R"([{"cari_kodu":"C1","unvan":"Baskı","musteri_grubu":"Cari Hesap","vade_gun":"30"},
                                  {"cari_kodu":"C2","unvan":"Kırtasiye","musteri_grubu":"Nakit"}])"));
        ui_hooks::Kaydedici k;
        k.kur();
        CariHesapPenceresi w(v.veri(), v.veri());
        w.arama_alani()->setText(QStringLiteral("Baskı"));
        w.ara(false);
        QCOMPARE(w.vade_alani()->text(), QStringLiteral("30"));
        QVERIFY(w.vade_alani()->isReadOnly());
        w.arama_alani()->setText(QStringLiteral("Kırtasiye"));
        w.ara(false);
        QCOMPARE(w.aktif_kod(), QStringLiteral("C2"));
        QVERIFY(w.vade_alani()->text().isEmpty());

        w.duzenle();
        QVERIFY(!w.vade_alani()->isReadOnly());
        w.vade_alani()->setText(QStringLiteral("3651"));
        k.temizle();
        w.kaydet();
        QCOMPARE(k.son()->metin, QStringLiteral("Vade (Gün): 0 ile 3650 arasında tam sayı olmalıdır."));
        QVERIFY(!v.oku_json("cari_hesaplar.json")[1].contains("vade_gun"));
        w.vade_alani()->setText(QStringLiteral(" 45 "));
        w.kaydet();
        const Json l = v.oku_json("cari_hesaplar.json");
        QCOMPARE(l[1]["vade_gun"], Json("45"));
        QCOMPARE(l[1]["unvan"], Json("Kırtasiye"));
        QCOMPARE(l[0]["vade_gun"], Json("30"));

        // Emptied: the key goes, the settings' default applies.
        w.duzenle();
        w.vade_alani()->clear();
        w.kaydet();
        QVERIFY(!v.oku_json("cari_hesaplar.json")[1].contains("vade_gun"));
    }

    void kapatilan_satis()
    {
        test_support::GeciciVeri v;
        ui_hooks::Kaydedici k;
        k.kur();
        {
            // No open sale: the row is not offered and the window keeps its size.
            TahsilatPenceresi w(nullptr, v.veri(), "C1", "Cari Hesap", "Baskı", QString());
            QVERIFY(w.kapatilan_alani()->isHidden());
            QCOMPARE(w.size(), QSize(380, 325));
        }
        v.yaz("cari_hareketler.json", R"([
            {"cari_kodu":"C1","tarih":"01.04.2026 10:00:00","islem_tipi":"SATIŞ","belge_no":"SN1","borc":"600,00 TL","alacak":"0,00 TL","vade_tarihi":"01.05.2026"},
            {"cari_kodu":"C1","tarih":"02.04.2026 10:00:00","islem_tipi":"SATIŞ","belge_no":"SN2","borc":"100,00 TL","alacak":"0,00 TL","vade_tarihi":"02.04.2026"},
            {"cari_kodu":"C2","tarih":"02.04.2026 10:00:00","islem_tipi":"SATIŞ","belge_no":"SN3","borc":"5,00 TL","alacak":"0,00 TL"}])");
        saat::SabitSaat s(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
        TahsilatPenceresi w(nullptr, v.veri(), "C1", "Cari Hesap", "Baskı", QString());
        QVERIFY(!w.kapatilan_alani()->isHidden());
        QCOMPARE(w.kapatilan_alani()->count(), 3); // none, SN2 (due first), SN1
        QCOMPARE(w.kapatilan_alani()->itemText(1), QStringLiteral("SN2 – 100,00 TL, vade 02.04.2026"));
        w.kapatilan_alani()->setCurrentIndex(2);
        w.tutar_alani()->setText(QStringLiteral("100"));
        w.kaydet_butonuna_bas();
        QVERIFY(w.kaydedildi());
        QCOMPARE(v.oku_json("cari_hareketler.json")[0]["kapatilan_belge"], Json("SN1"));
        // The payment is bound to SN1, not to the older SN2 (counted on a day after its stored date).
        const std::vector<vade::Kalem> acik = vade::acik_satislar(v.veri(), "C1", QDate(2999, 1, 1));
        QCOMPARE(acik.size(), size_t(2));
        QCOMPARE(acik[0].kalan, 10000LL);
        QCOMPARE(acik[1].kalan, 50000LL);

        TahsilatPenceresi d(nullptr, v.veri(), "C1", "Cari Hesap", "Baskı", w.no_alani()->text());
        QCOMPARE(d.kapatilan_alani()->currentData().toString(), QStringLiteral("SN1"));
    }
};

QTEST_MAIN(TstUiCariVade)
#include "tst_ui_cari_vade.moc"
