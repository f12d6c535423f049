/*
 * Runs the settings and program information menus, the about window and the support window as a
 * user would, and compares their texts, places and results. No browser starts: init installs an
 * opener that notes each address in m_acilan and answers with m_acilsin. Messages go to m_kayit,
 * where a test can read the latest one. Menu entries that open modal dialogs are triggered with a
 * timer already queued to close them.
 */
#include "app/about_logic.h"
#include "app/ui/hakkinda_penceresi.h"
#include "app/ui/pencereler.h"
#include "test_support.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Separators become "-", so a single list comparison covers the texts, their order and the
// grouping.
QStringList metinler(QMenu* m)
{
    QStringList l;
    for (QAction* a : m->actions())
        l << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return l;
}

// Compares the whole text and gives nullptr when no entry has it.
QMenu* menu(QMenuBar* bar, const QString& ad)
{
    for (QAction* a : bar->actions())
        if (a->text() == ad)
            return a->menu();
    return nullptr;
}

// Returns the first entry with exactly this text. The tests trigger the result directly, so the
// name has to match to the letter, including the three dots.
QAction* eylem(QMenu* m, const QString& ad)
{
    for (QAction* a : m->actions())
        if (a->text() == ad)
            return a;
    return nullptr;
}

} // namespace

class TstUiAbout : public QObject
{
    Q_OBJECT
    ui_hooks::Kaydedici m_kayit;
    // Addresses in the order they were opened; the tests compare the whole list, so an extra one
    // fails too.
    QStringList m_acilan;
    // The opener's answer. False plays a system where the address could not be opened.
    bool m_acilsin = true;

  private slots:
    // Qt Test calls init before every test function, so addresses, messages and a changed
    // m_acilsin do not carry over to the next test.
    void init()
    {
        m_kayit = {};
        m_kayit.kur();
        m_acilan.clear();
        m_acilsin = true;
        about_ui::acici_kur([this](const QString& a) {
            m_acilan << a;
            return m_acilsin;
        });
    }

    void menuler()
    {
        test_support::GeciciVeri v;
        QWidget ana;
        QMenuBar bar(&ana);
        int kapat = 0;
        ayarlar_menusu_ekle(&bar, &ana);
        program_bilgisi_menusu_ekle(&bar, &ana, [&] { ++kapat; });
        QMenu* ayarlar = menu(&bar, QStringLiteral("Ayarlar"));
        QVERIFY(ayarlar && !ayarlar->isTearOffEnabled());
        QCOMPARE(metinler(ayarlar), (QStringList{"Program Ayarı", "Üretim Tanımları...", "Veri Konumu...", "Yedekleme",
                                                 "-", "Kullanıcılar...", "Denetim İzi...", "-",
                                                 "Yazıcı Ayarı (Windows)", "Varsayılan Yazıcı Seç (Hızlı)"}));
        {
            QString acilan;
            // Must be queued before trigger(), which does not return while the modal dialog is
            // open. The timer fires in the dialog's own event loop, notes the title and rejects
            // it; without that the test would hang. If no dialog opens, acilan stays empty and the
            // comparison fails.
            QTimer::singleShot(0, [&] {
                if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    acilan = d->windowTitle();
                    d->reject();
                }
            });
            eylem(ayarlar, QStringLiteral("Üretim Tanımları..."))->trigger();
            QCOMPARE(acilan, QStringLiteral("Üretim Tanımları"));
        }
        {
            QString acilan;
            QTimer::singleShot(0, [&] {
                if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    acilan = d->windowTitle();
                    d->reject();
                }
            });
            eylem(ayarlar, QStringLiteral("Veri Konumu..."))->trigger();
            QCOMPARE(acilan, QStringLiteral("Veri Konumu"));
        }
        // The entry is a submenu, so its action carries a menu instead of opening something
        // itself.
        QMenu* yedek = eylem(ayarlar, QStringLiteral("Yedekleme"))->menu();
        QCOMPARE(metinler(yedek), (QStringList{"Yedek Oluştur...", "Yedekten Geri Yükle..."}));
        // Each entry opens its modal dialog.
        for (const QString& giris : {QStringLiteral("Yedek Oluştur..."), QStringLiteral("Yedekten Geri Yükle...")}) {
            QString acilan;
            QTimer::singleShot(0, [&] {
                if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    acilan = d->windowTitle();
                    d->reject();
                }
            });
            eylem(yedek, giris)->trigger();
            QCOMPARE(acilan, giris.startsWith(QLatin1String("Yedekten")) ? QStringLiteral("Yedekten Geri Yükle")
                                                                         : QStringLiteral("Yedekleme"));
        }

        QMenu* bilgi = menu(&bar, QStringLiteral("Program Bilgisi"));
        QCOMPARE(metinler(bilgi), (QStringList{"Program Hakkında", "Yardım", "-", "Programı Kapat"}));
        QMenu* yardim = eylem(bilgi, QStringLiteral("Yardım"))->menu();
        QCOMPARE(metinler(yardim), (QStringList{"Canlı Destek", "-", "Mizanor Web Sitesi"}));

        const app_info::Kimlik k = app_info::kimlik();
        eylem(yardim, QStringLiteral("Mizanor Web Sitesi"))->trigger();
        QCOMPARE(m_acilan, QStringList{about::web_adresi(k)});
        // Forgets earlier messages, so the one read below can only come from the failed opening.
        m_kayit.temizle();
        m_acilsin = false; // no browser: the address is shown instead
        eylem(yardim, QStringLiteral("Mizanor Web Sitesi"))->trigger();
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Web"));
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Web sitesi: ") + about::web_adresi(k));

        // Closing the program is left to the callback given when the menu was added. The test
        // counts the call, so nothing really quits.
        eylem(bilgi, QStringLiteral("Programı Kapat"))->trigger();
        QCOMPARE(kapat, 1);
    }

    void hakkinda()
    {
        HakkindaPenceresi d;
        QCOMPARE(d.windowTitle(), QStringLiteral("PROGRAM HAKKINDA"));
        QCOMPARE(d.size(), QSize(380, 430)); // no picture in this folder: the plain orange area
        // Samples a point near the corner, away from the texts, to see the bare background.
        QCOMPARE(d.grab().toImage().pixelColor(3, 3), QColor(QStringLiteral("#e7662c")));
        const app_info::Kimlik k = app_info::kimlik();
        auto* surum = d.findChild<QLabel*>(QStringLiteral("surum"));
        QCOMPARE(surum->text(), k.APP_VERSION);
        QCOMPARE(surum->y(), int(430 * 0.27));
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("hak"))->y(), surum->y() + 26);
        auto* web = d.findChild<TiklanirEtiket*>(QStringLiteral("web"));
        auto* eposta = d.findChild<TiklanirEtiket*>(QStringLiteral("eposta"));
        // Side by side 18 pixels apart when they fit, else one under the other; never cut off.
        for (QWidget* e : {static_cast<QWidget*>(web), static_cast<QWidget*>(eposta)})
            QVERIFY2(e->x() >= 0 && e->geometry().right() < d.width(), qPrintable(e->objectName()));
        // Which branch applies depends on the width of the texts in the font at hand, so both
        // arrangements are accepted.
        if (web->y() == eposta->y())
            QCOMPARE(eposta->x() - web->x() - web->width(), 18);
        else
            QCOMPARE(eposta->y(), web->y() + 18);
        auto* destek = d.findChild<TiklanirEtiket*>(QStringLiteral("destek"));
        // Measured from the e-mail label, so the distance holds in either arrangement.
        QCOMPARE(destek->y(), eposta->y() + 34);
        // The clicks follow the order of the expected list: web site, e-mail, support.
        QTest::mouseClick(web, Qt::LeftButton);
        QTest::mouseClick(eposta, Qt::LeftButton);
        QTest::mouseClick(d.findChild<TiklanirEtiket*>(QStringLiteral("destek")), Qt::LeftButton);
        QCOMPARE(m_acilan,
                 (QStringList{about::web_adresi(k), QStringLiteral("mailto:") + k.APP_EMAIL, about::destek_adresi(k)}));
        // Spells out the end of the address, so the encoding is checked apart from destek_adresi:
        // blanks become "+", "ü" becomes its two UTF-8 bytes, and the empty e-mail keeps its
        // parameter.
        QVERIFY(
            m_acilan.last().endsWith(QStringLiteral("?email=&urun=Mizanor&versiyon=Professional+S%C3%BCr%C3%BCm+3.0")));
    }

    void destek()
    {
        const app_info::Kimlik k = app_info::kimlik();
        DestekPenceresi d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Uzaktan Yardım"));
        QCOMPARE(d.size(), QSize(280, 170));
        // The buttons are picked by position: live chat, WhatsApp, cancel.
        const auto dugmeler = d.findChildren<QPushButton*>();
        QCOMPARE(dugmeler.size(), 3);
        QCOMPARE(test_support::gorunen_metin(dugmeler[0]), about::canli_sohbet_etiketi(k));
        QCOMPARE(test_support::gorunen_metin(dugmeler[1]), QStringLiteral("WhatsApp Destek"));
        QCOMPARE(test_support::gorunen_metin(dugmeler[2]), QStringLiteral("Vazgeç"));
        // The widths are only settled once the window is shown, so this has to come before
        // comparing them.
        d.show();
        QCOMPARE(dugmeler[0]->width(), dugmeler[2]->width());
        dugmeler[1]->click();
        QCOMPARE(m_acilan, QStringList{about::whatsapp_adresi(k)});
        // Choosing a way of contact also closes the window as accepted.
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TstUiAbout)
#include "tst_ui_about.moc"
