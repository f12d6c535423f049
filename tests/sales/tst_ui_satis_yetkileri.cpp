// The sales window under the rights of the signed-in user, offscreen: a counter user cancels a
// saved sale only with a manager's approval, once per approval; a role without the right finds
// "İPTAL" disabled with a tooltip naming the right.
#include "common/denetim_izi.h"
#include "common/depo.h"
#include "common/kullanicilar.h"
#include "sales/satis_kayitlari.h"
#include "sales/ui/satis_penceresi.h"
#include "test_support.h"
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace K = kullanicilar;

namespace {

// Constructor arguments for each window in these tests. The first string, CARI00001, comes back as
// the first half of the audit key once a sale is saved.
const QStringList YENI{QStringLiteral("CARI00001"), QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Nakit"),
                       QStringLiteral("0,00")};

// Fills the approval window when it opens ("" for a field: leave it; vazgec: press "Vazgeç").
void onay_penceresini_doldur(const QString& ad, const QString& parola, const QString& neden, bool vazgec = false)
{
    // The click that opens the approval window does not return until that window closes, so call
    // this before the click. The zero timer then fires inside the window's own event loop.
    // Capturing by value matters because the arguments are gone by then.
    QTimer::singleShot(0, [=] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName() != QLatin1String("yonetici_onayi")) {
            // Arms a new timer for the next turn of the loop, which also covers another modal
            // window being in front.
            onay_penceresini_doldur(ad, parola, neden, vazgec); // not open yet
            return;
        }
        if (vazgec) {
            d->reject();
            return;
        }
        for (QLineEdit* e : d->findChildren<QLineEdit*>()) {
            if (e->accessibleName() == QStringLiteral("Yönetici:"))
                e->setText(ad);
            else if (e->accessibleName() == QLatin1String("Parola:"))
                e->setText(parola);
            else if (e->accessibleName() == QLatin1String("Neden:"))
                e->setText(neden);
        }
        // click() runs the window's handler before it returns, so the visibility check below
        // already sees the outcome. Without that reject() a refused window would stay open and the
        // test's mouse click would never come back.
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (test_support::gorunen_metin(b) == QLatin1String("Onayla"))
                b->click();
        if (d->isVisible())
            d->reject(); // refused: the test checks what was said
    });
}

} // namespace

// Each test signs in a user with K::oturum_ac, drives a real SatisPenceresi, then reads the result
// back from the JSON files, the audit trail and the recorded messages. init() gives every test a
// new data folder holding one manager and one counter user.
class TstUiSatisYetkileri : public QObject
{
    Q_OBJECT
  private slots:
    // Runs once, before the first init(), so the setting is in force when the users are saved
    // there.
    void initTestCase() { K::test_iterasyon_kur(1000); }
    void init()
    {
        m_veri = std::make_unique<test_support::GeciciVeri>();
        // A new recorder drops whatever the previous test recorded; kur() must follow the
        // assignment.
        m_kayit = ui_hooks::Kaydedici();
        m_kayit.kur();
        const QString v = m_veri->veri();
        // The password "patron" is the one the tests type to approve. Both user saves leave an
        // audit entry, which tezgah_onayla_iptal includes in its final count.
        QVERIFY(K::kaydet(v, QStringLiteral("yonetici"), QStringLiteral("yonetici"), QStringLiteral("Patron"),
                          QString::fromUtf8(yetki::YONETICI), true, QStringLiteral("patron"))
                    .ok());
        QVERIFY(K::kaydet(v, {}, QStringLiteral("çırak"), QStringLiteral("Çırak Ali"), QString::fromUtf8(yetki::TEZGAH),
                          true, QStringLiteral("123"))
                    .ok());
    }
    void cleanup()
    {
        // The session outlives the test, so it goes back to the manager role; otherwise the next
        // init() would save its users as the counter or design user.
        K::oturum_ac({QStringLiteral("yonetici"), {}, QString::fromUtf8(yetki::YONETICI)});
        m_veri.reset();
    }

    void tezgah_onayla_iptal()
    {
        // Signing in comes first so that the window is built under the counter role.
        K::oturum_ac({QStringLiteral("çırak"), QStringLiteral("Çırak Ali"), QString::fromUtf8(yetki::TEZGAH)});
        SatisPenceresi w(YENI, m_veri->veri());
        w.g_kod_alani()->setText(QStringLiteral("K1"));
        w.g_ad_alani()->setText(QStringLiteral("Kartvizit"));
        w.g_miktar_alani()->setText(QStringLiteral("2"));
        w.g_kdv_alani()->setText(QStringLiteral("20"));
        // Typed key by key, because setText() does not emit QLineEdit's textEdited signal and real
        // typing does.
        QTest::keyClicks(w.g_fiyat_alani(), QStringLiteral("100"));
        QTest::mouseClick(w.ekle_dugmesi(), Qt::LeftButton);
        w.belge_no_alani()->setText(QStringLiteral("SN000003"));
        QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
        QVERIFY(w.kayit_sonrasi());
        // For this role the button stays enabled and the tooltip announces the approval, unlike
        // the design role in tasarim_iptal_edemez.
        QVERIFY(w.iptal_dugmesi()->isEnabled());
        QCOMPARE(w.iptal_dugmesi()->toolTip(),
                 QStringLiteral("Kayıtlı satış veya tahsilatı düzeltme, iptal: yönetici onayı gerekir"));

        // Without approval nothing is cancelled.
        onay_penceresini_doldur({}, {}, {}, true);
        QTest::mouseClick(w.iptal_dugmesi(), Qt::LeftButton);
        QCOMPARE(m_veri->oku_json(QStringLiteral("satis_kayitlari.json")).size(), size_t(1));
        // The counter user's own password is no manager's approval.
        m_kayit.temizle();
        // The password is the right one for this user, so the refusal comes from the role and not
        // from a failed sign-in.
        onay_penceresini_doldur(QStringLiteral("çırak"), QStringLiteral("123"), QStringLiteral("yanlış fiyat"));
        QTest::mouseClick(w.iptal_dugmesi(), Qt::LeftButton);
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Onay yalnızca bir yöneticiden alınabilir."));
        QCOMPARE(m_veri->oku_json(QStringLiteral("satis_kayitlari.json")).size(), size_t(1));

        // Clearing first makes sure son() below returns a message from this click.
        m_kayit.temizle();
        onay_penceresini_doldur(QStringLiteral("yonetici"), QStringLiteral("patron"), QStringLiteral("yanlış fiyat"));
        QTest::mouseClick(w.iptal_dugmesi(), Qt::LeftButton);
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Satış iptal edildi."));
        // The sale leaves the records file; its content lives on only in the audit entry checked
        // below.
        QCOMPARE(m_veri->oku_json(QStringLiteral("satis_kayitlari.json")).size(), size_t(0));
        std::vector<Json> iz;
        // Keeps the sale entries only, since the trail also holds the two user saves from init().
        for (Json& g : denetim_izi::tumunu_oku(m_veri->veri()))
            if (g["tur"] == "satis")
                iz.push_back(std::move(g));
        QCOMPARE(iz.size(), size_t(2)); // the save, then the cancel
        QCOMPARE(iz[0]["islem"], "ekle");
        // The key is the customer code and the document number, joined by a space.
        QCOMPARE(iz[0]["anahtar"], "CARI00001 SN000003");
        // The trail names the signed-in counter user, not the manager who approved.
        QCOMPARE(iz[1]["kullanici"], "çırak");
        QCOMPARE(iz[1]["islem"], "iptal");
        QCOMPARE(iz[1]["neden"], "yanlış fiyat");
        QCOMPARE(iz[1]["kayit"]["belge_no"], "SN000003"); // the whole record is kept
        QVERIFY(denetim_izi::zinciri_dogrula(m_veri->veri()).saglam);

        // The approval counted for that one cancellation: the next asks again.
        onay_penceresini_doldur({}, {}, {}, true);
        m_kayit.temizle();
        QTest::mouseClick(w.iptal_dugmesi(), Qt::LeftButton);
        QVERIFY(m_kayit.istekler.size() == 1);                               // only the confirmation, no cancel
        // Counted without the filter this time: 2 + 1 + 1 = 4, so the refused and abandoned
        // attempts left no entry.
        QCOMPARE(denetim_izi::tumunu_oku(m_veri->veri()).size(), size_t(4)); // two users, the save, the cancel
    }

    void tezgah_fiyat_alti_onayla()
    {
        Json kart = Json::object();
        kart["stok_kodu"] = "K1";
        kart["stok_adi"] = "Kartvizit";
        kart["fiyati"] = 100.0;
        QVERIFY(depo::ac(m_veri->veri())->stok_karti_kaydet({}, kart, {}).ok());
        K::oturum_ac({QStringLiteral("çırak"), QStringLiteral("Çırak Ali"), QString::fromUtf8(yetki::TEZGAH)});
        SatisPenceresi w(YENI, m_veri->veri());
        // Refills all four fields, so a second add does not depend on what the first one left in
        // them.
        auto gir = [&](const char* fiyat) {
            w.g_kod_alani()->setText(QStringLiteral("K1"));
            w.g_ad_alani()->setText(QStringLiteral("Kartvizit"));
            w.g_miktar_alani()->setText(QStringLiteral("1"));
            w.g_fiyat_alani()->setText(QString::fromLatin1(fiyat));
        };
        // At the card's price: no question.
        gir("100");
        // 100 equals the card's 100.0, and only a lower price needs approval. No helper is armed
        // here.
        QTest::mouseClick(w.ekle_dugmesi(), Qt::LeftButton);
        QCOMPARE(w.satirlar().size(), size_t(1));
        // Below it: refused without a manager, taken with one.
        gir("90");
        onay_penceresini_doldur({}, {}, {}, true);
        QTest::mouseClick(w.ekle_dugmesi(), Qt::LeftButton);
        QCOMPARE(w.satirlar().size(), size_t(1));
        // The reason stays empty and the approval still goes through.
        onay_penceresini_doldur(QStringLiteral("yonetici"), QStringLiteral("patron"), {});
        QTest::mouseClick(w.ekle_dugmesi(), Qt::LeftButton);
        QCOMPARE(w.satirlar().size(), size_t(2));
        // The save asks nothing more: that line was approved.
        w.belge_no_alani()->setText(QStringLiteral("SN000004"));
        m_kayit.temizle();
        QTest::mouseClick(w.kaydet_dugmesi(), Qt::LeftButton);
        QVERIFY(w.kayit_sonrasi());
        QCOMPARE(m_veri->oku_json(QStringLiteral("satis_kayitlari.json")).size(), size_t(1));
        const Json iz = denetim_izi::tumunu_oku(m_veri->veri()).back();
        // This reason is composed by the program from a fixed text plus the code and name of the
        // line, as nothing was typed in the approval window.
        QCOMPARE(iz["neden"], "Kart fiyatının altında satış, yönetici onayıyla: K1 Kartvizit");
        QCOMPARE(iz["kullanici"], "çırak");
    }

    // A card taken from the picker at cheaper panel choices is at the card's price for them: no
    // question; typing a price below that still asks.
    void secicinin_panel_fiyati_onay_istemez()
    {
        Json kart = Json::object();
        kart["stok_kodu"] = "AF";
        kart["stok_adi"] = "Afiş";
        kart["fiyati"] = 100.0;
        QVERIFY(depo::ac(m_veri->veri())->stok_karti_kaydet({}, kart, {}).ok());
        K::oturum_ac({QStringLiteral("çırak"), QStringLiteral("Çırak Ali"), QString::fromUtf8(yetki::TEZGAH)});
        SatisPenceresi w(YENI, m_veri->veri());
        Json secilen = Json::object();
        secilen["stok_kodu"] = "AF";
        secilen["stok_adi"] = "Afiş";
        secilen["birim"] = "Adet";
        secilen["miktar"] = "1";
        // One price in three forms: a decimal string with a point, a display text with a comma,
        // and a number. All say 60, while the saved card says 100.
        secilen["unit_price_dec"] = "60.00";
        secilen["satis_fiyati"] = "60,00 TL";
        secilen["fiyati"] = 60.0;
        // Called directly, in place of choosing the card in the picker.
        w.stok_secildi(secilen);
        m_kayit.temizle();
        QTest::mouseClick(w.ekle_dugmesi(), Qt::LeftButton);
        QCOMPARE(w.satirlar().size(), size_t(1));
        QVERIFY(m_kayit.istekler.empty());
        w.stok_secildi(secilen);
        // 50 is below the chosen 60 as well as the card's 100, so the question comes back; giving
        // up leaves the one line from before.
        w.g_fiyat_alani()->setText(QStringLiteral("50"));
        onay_penceresini_doldur({}, {}, {}, true);
        QTest::mouseClick(w.ekle_dugmesi(), Qt::LeftButton);
        QCOMPARE(w.satirlar().size(), size_t(1));
    }

    void tasarim_iptal_edemez()
    {
        // init() saves no such user: the session takes the name and role as given.
        K::oturum_ac({QStringLiteral("tasarımcı"), {}, QString::fromUtf8(yetki::TASARIM)});
        SatisPenceresi w(YENI, m_veri->veri());
        QVERIFY(!w.iptal_dugmesi()->isEnabled());
        QCOMPARE(w.iptal_dugmesi()->toolTip(),
                 QStringLiteral("Bu işlem için yetkiniz yok: Kayıtlı satış veya tahsilatı düzeltme, iptal"));
        // The logic refuses it too, whatever window asks.
        const IslemSonucu s = satis::iptal_et(m_veri->veri(), QStringLiteral("CARI00001"), QStringLiteral("SN1")).sonuc;
        // This test never saves SN1, yet the answer is about the right and not about a missing
        // record.
        QCOMPARE(s.metin, QStringLiteral("Bu işlem için yetkiniz yok: Kayıtlı satış veya tahsilatı düzeltme, iptal"));
        K::oturum_ac({QStringLiteral("çırak"), {}, QString::fromUtf8(yetki::TEZGAH)});
        // The same call gets a different answer for the counter role: it may cancel, but only with
        // approval, even when no window is involved.
        QCOMPARE(satis::iptal_et(m_veri->veri(), QStringLiteral("CARI00001"), QStringLiteral("SN1")).sonuc.metin,
                 QStringLiteral("Bu işlem için yönetici onayı gerekiyor"));
    }

  private:
    // Held by pointer so that init() can create the folder and cleanup() can drop it around each
    // test.
    std::unique_ptr<test_support::GeciciVeri> m_veri;
    ui_hooks::Kaydedici m_kayit;
};

QTEST_MAIN(TstUiSatisYetkileri)
#include "tst_ui_satis_yetkileri.moc"
