// The account card's "Vade (Gün):": shown for the selected account, saved as vade_gun with the
// other keys kept, emptied for the settings' default, refused outside 0-3650 naming the field.
#include "accounts/ui/cari_hesap_penceresi.h"
#include "test_support.h"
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
};

QTEST_MAIN(TstUiCariVade)
#include "tst_ui_cari_vade.moc"
