// Users in the program shell, offscreen: the main menu names the signed-in user and disables what
// the role may not use; the users window (roles table read-only, the last-manager rule); the audit
// trail window with its filters and "Zinciri Doğrula".
#include "app/baslatici.h"
#include "app/ui/ana_menu_penceresi.h"
#include "app/ui/ekran_kilidi.h"
#include "app/ui/kullanicilar_penceresi.h"
#include "app/ui/pencereler.h"
#include "common/denetim_izi.h"
#include "common/kullanicilar.h"
#include "test_support.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace K = kullanicilar;

// Each test builds a temporary data directory, signs a user in where a role matters, then drives
// the real windows and reads their widgets. The session is global state shared by the tests and
// the windows, so a test signs in before it builds a window, and cleanup() puts the manager back.
// Messages the windows raise go to the recorder m_kayit, where a test reads the last one with
// son().
class TstUiKullanicilar : public QObject
{
    Q_OBJECT

  private slots:
    // Runs once before the other slots, so the iteration count is in place before any test stores
    // or checks a password.
    void initTestCase() { K::test_iterasyon_kur(1000); }
    void init()
    {
        // The fresh recorder drops requests from the previous test, so son() and istekler speak
        // for the current one. It is assigned before kur(), which then installs the empty
        // recorder.
        m_kayit = ui_hooks::Kaydedici();
        m_kayit.kur();
    }
    // Qt Test calls this even when a check has returned early from the test, so a counter or
    // accounting session cannot leak into the next one.
    void cleanup() { K::oturum_ac({QStringLiteral("yonetici"), {}, QString::fromUtf8(yetki::YONETICI)}); }

    void ana_menu_tezgah()
    {
        test_support::GeciciVeri v;
        K::oturum_ac({QStringLiteral("çırak"), QStringLiteral("Çırak Ali"), QString::fromUtf8(yetki::TEZGAH)});
        Baslatici b;
        AnaMenuPenceresi w(b);
        auto* etiket = w.findChild<QLabel*>(QStringLiteral("kullanici_etiketi"));
        QVERIFY(etiket);
        QCOMPARE(etiket->text(), QStringLiteral("Kullanıcı: Çırak Ali (Tezgâh)"));
        QMenu* raporlar = nullptr;
        QMenu* ayarlar = nullptr;
        // Menu texts may carry an & that marks the shortcut letter, so it is stripped from a copy
        // before comparing.
        for (QAction* a : w.menuBar()->actions()) {
            if (QString(a->text()).remove(QLatin1Char('&')) == QStringLiteral("Cari Raporlar"))
                raporlar = a->menu();
            if (QString(a->text()).remove(QLatin1Char('&')) == QStringLiteral("Ayarlar"))
                ayarlar = a->menu();
        }
        QVERIFY(raporlar && ayarlar);
        // A QMenu is greyed in the menu bar through its menuAction(), so state and tooltip are
        // read there.
        QVERIFY(!raporlar->menuAction()->isEnabled());
        QCOMPARE(raporlar->menuAction()->toolTip(), QStringLiteral("Bu işlem için yetkiniz yok: Raporları görme"));
        for (QAction* a : ayarlar->actions())
            if (QString(a->text()).remove(QLatin1Char('&')) == QStringLiteral("Program Ayarı") ||
                QString(a->text()).remove(QLatin1Char('&')) == QStringLiteral("Denetim İzi..."))
                QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
        // The buttons must follow the same role as the menus: one stays usable while the report
        // button is off with the same reason as the report menu.
        for (QToolButton* t : w.findChildren<QToolButton*>()) {
            if (t->text() == QStringLiteral("Cari Hesaplar"))
                QVERIFY(t->isEnabled());
            if (t->text() == QStringLiteral("Kasa Raporu")) {
                QVERIFY(!t->isEnabled());
                QCOMPARE(t->toolTip(), QStringLiteral("Bu işlem için yetkiniz yok: Raporları görme"));
            }
        }
        // Another user signed in: the same window follows.
        K::oturum_ac({QStringLiteral("ayşe"), QStringLiteral("Ayşe Muhasebe"), QString::fromUtf8(yetki::MUHASEBE)});
        // Signing in changes only the session; this call applies it to the open window. The label
        // and menu pointers found earlier are reused, so they must survive the update.
        oturumu_uygula(&w);
        QCOMPARE(etiket->text(), QStringLiteral("Kullanıcı: Ayşe Muhasebe (Muhasebe)"));
        QVERIFY(raporlar->menuAction()->isEnabled());
    }

    void kullanicilar_penceresi()
    {
        test_support::GeciciVeri v;
        // Must come before the window is built, since the single row expected below is the manager
        // created here.
        QVERIFY(K::ilk_kurulum(v.veri(), "").ok());
        KullanicilarPenceresi w(v.veri());
        QCOMPARE(w.liste_tablosu()->rowCount(), 1);
        QCOMPARE(w.roller_tablosu()->columnCount(), 4);
        QCOMPARE(w.roller_tablosu()->editTriggers(), QAbstractItemView::NoEditTriggers);
        // The last active manager cannot be switched off.
        w.liste_tablosu()->selectRow(0);
        QCOMPARE(w.ad_alani()->text(), QStringLiteral("yonetici"));
        w.etkin_kutusu()->setChecked(false);
        w.kaydet();
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("En az bir etkin yönetici kalmalıdır."));
        // A new counter user with a password; the trail has the change without the hash.
        w.yeni();
        w.ad_alani()->setText(QStringLiteral("Çırak Ali Veli"));
        w.ad_soyad_alani()->setText(QStringLiteral("Ali Veli"));
        w.parola_alani()->setText(QStringLiteral("gizli-parola"));
        w.kaydet();
        QCOMPARE(w.liste_tablosu()->rowCount(), 2);
        QVERIFY(K::giris(v.veri(), QStringLiteral("Çırak Ali Veli"), QStringLiteral("gizli-parola")).sonuc.ok());
        const std::vector<Json> iz = denetim_izi::tumunu_oku(v.veri());
        // One entry means that neither the first setup nor the refused save left a trace, only the
        // new user did.
        QCOMPARE(iz.size(), size_t(1));
        QCOMPARE(iz[0]["tur"], "kullanici");
        // The raw file text is searched, so a hash would be found under any field name.
        QVERIFY(!test_support::dosya_oku(v.yol(QStringLiteral("denetim_izi.json"))).contains("pbkdf2"));

        // A counter user may look but not edit.
        K::oturum_ac({QStringLiteral("Çırak Ali Veli"), {}, QString::fromUtf8(yetki::TEZGAH)});
        KullanicilarPenceresi t(v.veri());
        QVERIFY(!t.ad_alani()->isEnabled());
        QCOMPARE(t.ad_alani()->toolTip(), QStringLiteral("Bu işlem için yetkiniz yok: Kullanıcılar"));
    }

    void denetim_izi_penceresi()
    {
        test_support::GeciciVeri v;
        // Gives K0 cari, K1 satis, K2 cari, so the filter on satis must leave K1 alone.
        for (int i = 0; i < 3; ++i) {
            denetim_izi::Giris g;
            g.tur = i == 1 ? QStringLiteral("satis") : QStringLiteral("cari");
            g.anahtar = QStringLiteral("K%1").arg(i);
            g.islem = QStringLiteral("degistir");
            QVERIFY(denetim_izi::ekle(v.veri(), {g}).ok());
        }
        DenetimIziPenceresi w(v.veri());
        QCOMPARE(w.tablo()->rowCount(), 3);
        w.tur_alani()->setText(QStringLiteral("satis"));
        w.listele();
        QCOMPARE(w.tablo()->rowCount(), 1);
        QCOMPARE(w.tablo()->item(0, 5)->text(), QStringLiteral("K1"));
        w.dogrula();
        // The check counts all 3 entries although the filter still shows one row.
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Denetim izi sağlam (3 kayıt)."));
        // A field changed by hand is found at its entry.
        Json l = v.oku_json(QStringLiteral("denetim_izi.json"));
        // Index 1 is the second entry, and the message counts from one, hence "2. kayıtta".
        l[1]["anahtar"] = "K9";
        v.yaz_json(QStringLiteral("denetim_izi.json"), l);
        w.dogrula();
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Hata);
        QVERIFY(m_kayit.son()->metin.startsWith(QStringLiteral("Denetim izi 2. kayıtta bozulmuş: ")));
    }

    // Once there are users the lock opens with the signed-in user's password, not the settings'.
    void ekran_kilidi_kullanici_parolasi()
    {
        test_support::GeciciVeri v;
        v.yaz_json(QStringLiteral("ayarlar.json"), Json{{"sifre", {{"parola", "ayar-parolasi"}}}});
        QVERIFY(K::ilk_kurulum(v.veri(), "ayar-parolasi").ok());
        QVERIFY(K::kaydet(v.veri(), {}, QStringLiteral("Ayşe Kaya"), {}, QString::fromUtf8(yetki::MUHASEBE), true,
                          QStringLiteral("ayse-1"))
                    .ok());
        qputenv("MIZANOR_VERI_DIR", v.veri().toUtf8());
        K::oturum_ac({QStringLiteral("Ayşe Kaya"), {}, QString::fromUtf8(yetki::MUHASEBE)});
        QWidget ana;
        QPointer<EkranKilidi> k = ekrani_kilitle(&ana);
        QVERIFY(k);
        auto* ad = k->findChild<QLabel*>(QStringLiteral("kilit_kullanicisi"));
        QVERIFY(ad);
        QCOMPARE(ad->text(), QStringLiteral("Kullanıcı: Ayşe Kaya"));
        QTest::keyClicks(k->alan(), QStringLiteral("ayar-parolasi"));
        QTest::keyClick(k->alan(), Qt::Key_Return);
        // The password check finishes later, so the test keeps the event loop running until a
        // message arrives.
        QTRY_VERIFY_WITH_TIMEOUT(!m_kayit.istekler.empty(), 20000);
        QCOMPARE(m_kayit.son()->metin, QString::fromUtf8(K::HATALI_GIRIS)); // counted toward the lock-out
        // The message can come before the lock is done checking; the next try is typed only once
        // it is idle.
        QTRY_VERIFY_WITH_TIMEOUT(!k->denetleniyor(), 20000);
        // Created after the failed try, so the count of 1 belongs to the right password.
        QSignalSpy acildi(k.data(), &EkranKilidi::acildi);
        // Nothing is cleared here: the lock must have emptied the field itself, or this text would
        // join the wrong password.
        QTest::keyClicks(k->alan(), QStringLiteral("ayse-1"));
        QTest::keyClick(k->alan(), Qt::Key_Return); // each try is counted: Enter tries
        QTRY_COMPARE_WITH_TIMEOUT(acildi.count(), 1, 20000);
        qunsetenv("MIZANOR_VERI_DIR");
    }

    // A password given in the users window ends the start without a prompt, whatever the settings say.
    void acilista_kullanici_sorulur()
    {
        test_support::GeciciVeri v;
        QWidget ana;
        QVERIFY(acilis_sifresi_sor(&ana)); // fresh: "yonetici" without a prompt
        QCOMPARE(K::oturum().kullanici_adi, QStringLiteral("yonetici"));
        QVERIFY(QFileInfo::exists(v.yol(QStringLiteral("kullanicilar.json"))));
        // The second argument names the existing user to change; it was left empty above when a
        // new user was added.
        QVERIFY(K::kaydet(v.veri(), QStringLiteral("yonetici"), QStringLiteral("yonetici"), {},
                          QString::fromUtf8(yetki::YONETICI), true, QStringLiteral("yeni"))
                    .ok());
        QPointer<QWidget> ana2 = new QWidget;
        bool soruldu = false;
        // Armed before the call because the prompt blocks in its own event loop, where the timer
        // fires after 100 ms. Escape cancels the prompt, which makes the call return false.
        QTimer::singleShot(100, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                soruldu = true;
                QTest::keyClick(w, Qt::Key_Escape);
            }
        });
        QVERIFY(!acilis_sifresi_sor(ana2));
        // Tells a cancelled prompt from a start refused without asking.
        QVERIFY(soruldu);
    }

  private:
    ui_hooks::Kaydedici m_kayit;
};

QTEST_MAIN(TstUiKullanicilar)
#include "tst_ui_kullanicilar.moc"
