// Main menu window offscreen: menus, buttons and icons, clock, date line, close sequence.
#include "app/baslatici.h"
#include "app/ui/ana_menu_penceresi.h"
#include "app/ui/pencereler.h"
#include "common/image.h"
#include "common/paths.h"
#include "common/text.h"
#include "test_support.h"
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// Slots that build the main menu declare the GeciciVeri first, then the Baslatici, then the
// window. Locals are destroyed in reverse, so a window on the stack goes before the Baslatici it
// was given, and the data goes last. The picture folder m_img is shared by the whole class: the
// slot that fills it must empty it again, because the text-only slot needs it without pictures.
class TstUiMainMenu : public QObject
{
    Q_OBJECT
    QString m_img;

  private slots:
    void initTestCase()
    {
        // Pictures beside this test executable, as the installation has them.
        m_img = paths::img_dir();
        // An aborted run can leave pictures behind, and one of them would give a button an icon in
        // the slot that expects none.
        QDir(m_img).removeRecursively();
    }
    void cleanupTestCase() { QDir(m_img).removeRecursively(); }

    void resimsiz_dugmeler_yalniz_metin()
    {
        test_support::GeciciVeri v;
        Baslatici b;
        AnaMenuPenceresi w(b);
        QCOMPARE(w.windowTitle(), QStringLiteral("Ana Menü"));
        const QStringList beklenen{"Cari Hesaplar", "Stok Kartları", "Borçlu Cariler", "Alacaklı Cariler",
                                   "Kasa Raporu"};
        // dugme(i) and simge(i) share one index, 0 to 4, in the order of beklenen.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(test_support::gorunen_metin(w.dugme(i)), beklenen[i]);
            QCOMPARE(w.dugme(i)->toolButtonStyle(), Qt::ToolButtonTextOnly);
            QVERIFY(w.simge(i).isNull());
        }
        QStringList menuler;
        for (QAction* a : w.menuBar()->actions())
            menuler << test_support::gorunen_metin(a);
        // Only the first three menus are compared, so a menu added after them does not break this
        // check.
        QCOMPARE(menuler.mid(0, 3), (QStringList{"Cari İşlemleri", "Stok Kartları", "Cari Raporlar"}));
        QStringList raporlar;
        // Separators are recorded as "-", so the grouping of the entries is checked along with
        // their order.
        for (QAction* a : w.menuBar()->actions().at(2)->menu()->actions())
            raporlar << (a->isSeparator() ? QStringLiteral("-") : test_support::gorunen_metin(a));
        QCOMPARE(raporlar, (QStringList{"Borçlu Cariler", "Alacaklı Cariler", "-", "Cari Kartlar Listesi",
                                        "Kasa Raporu", "-", "Yaşlandırma Raporu", "Vadesi Geçen Alacaklar"}));
        // The ageing report also has a button beside the other reports.
        QToolButton* yas = nullptr;
        for (QToolButton* t : w.findChildren<QToolButton*>())
            if (t->accessibleName() == QStringLiteral("Yaşlandırma Raporu"))
                yas = t;
        QVERIFY(yas);
        // "Beside" is tested by the common parent widget, not by position on the screen.
        QCOMPARE(yas->parentWidget(), w.dugme(4)->parentWidget());
        QCOMPARE(yas->toolButtonStyle(), Qt::ToolButtonTextOnly);
        QStringList cari;
        for (QAction* a : w.menuBar()->actions().at(0)->menu()->actions())
            cari << test_support::gorunen_metin(a);
        QVERIFY(cari.contains(QStringLiteral("Teklifler")));
        // The "Teklifler" button opens the list of quotes, once.
        auto* teklif = w.findChild<QToolButton*>(QStringLiteral("teklifler_dugmesi"));
        QVERIFY(teklif);
        QCOMPARE(test_support::gorunen_metin(teklif), QStringLiteral("Teklifler"));
        teklif->click();
        teklif->click();
        int acik = 0;
        // The list is a top-level window, so it is looked for in the application and not among the
        // children of w. Hidden windows do not count.
        for (QWidget* p : QApplication::topLevelWidgets())
            if (p->windowTitle() == QStringLiteral("Teklifler") && p->isVisible())
                ++acik;
        QCOMPARE(acik, 1);
    }

    void resimler_64x40()
    {
        test_support::GeciciVeri v;
        QDir().mkpath(m_img);
        for (const char* ad :
             {"cari.png", "stok.png", "borclu.png", "alacakli.png", "yaslandirma.png", "teklifler.png"})
            QVERIFY(QFile::copy(QStringLiteral(MIZANOR_SOURCE_DIR "/resources/img/") + QLatin1String(ad),
                                m_img + QLatin1Char('/') + QLatin1String(ad)));
        {
            // kasa.png is missing from the copied names on purpose of this block: here it exists
            // but cannot be decoded. The inner scope closes the file, so its bytes are on disk
            // before the window reads them.
            QFile bozuk(m_img + QStringLiteral("/kasa.png"));
            QVERIFY(bozuk.open(QIODevice::WriteOnly));
            bozuk.write("not a png");
        }
        Baslatici b;
        AnaMenuPenceresi w(b);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(w.simge(i).size(), QSize(64, 40));
            QCOMPARE(w.dugme(i)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        }
        // A picture that cannot be read counts as no picture: the icon stays null and button 4
        // falls back to text only, while its neighbours keep theirs.
        QVERIFY(w.simge(4).isNull());
        QCOMPARE(w.dugme(4)->toolButtonStyle(), Qt::ToolButtonTextOnly);
        // The ageing report and the quotes have pictures of their own, as the others.
        for (QToolButton* t : w.findChildren<QToolButton*>())
            if (t->accessibleName() == QStringLiteral("Yaşlandırma Raporu") ||
                t->objectName() == QStringLiteral("teklifler_dugmesi")) {
                QCOMPARE(t->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
                QCOMPARE(t->iconSize(), QSize(64, 40));
                // QIcon does not scale a picture up, so a smaller source would give a smaller
                // pixmap here even though iconSize is 64x40.
                QCOMPARE(t->icon().pixmap(64, 40).size(), QSize(64, 40));
                QVERIFY(!t->text().contains(QLatin1Char('\n')));
            }
        // A failed check above returns before this line; cleanupTestCase then removes the folder.
        QDir(m_img).removeRecursively();
    }

    void saat_ve_tarih()
    {
        test_support::GeciciVeri v;
        Baslatici b;
        AnaMenuPenceresi w(b);
        QVERIFY(
            QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(w.saat_etiketi()->text()).hasMatch());
        QVERIFY(w.saat_zamanlayici()->isActive());
        QCOMPARE(w.saat_zamanlayici()->interval(), 1000);
        QCOMPARE(w.tarih_etiketi()->text(), text::bugun_satiri(QDate::currentDate()));
        QVERIFY(w.tarih_etiketi()->text().startsWith(QStringLiteral("Bugün: ")));
        const QString once = w.saat_etiketi()->text();
        // With a tick each 1000 ms, 2500 ms leaves room for two ticks, at about 1000 and 2000, so
        // one late tick does not fail the test.
        QTRY_VERIFY_WITH_TIMEOUT(w.saat_etiketi()->text() != once, 2500);
    }

    void kapanis_hayir_ve_evet()
    {
        test_support::GeciciVeri v;
        Baslatici b;
        auto* w = new AnaMenuPenceresi(b);
        // The window deletes itself once the close is accepted, so it is made with new and watched
        // through a QPointer, which turns null at that moment.
        QPointer<AnaMenuPenceresi> p(w);
        int sorulan = 0, cikis = 0;
        bool cevap = false;
        // Replaces the question with a counter. cevap is captured by reference, so changing it
        // between two calls changes the answer given.
        w->set_onay([&](QWidget*) {
            ++sorulan;
            return cevap;
        });
        w->set_cikis([&] { ++cikis; });
        w->kapanis_sirasi();
        QCOMPARE(sorulan, 1);
        QVERIFY(!w->kapaniyor());
        QVERIFY(w->saat_zamanlayici()->isActive());
        // The close box runs the same sequence.
        w->close();
        // Retried, so the question may also come from the event loop after close() has returned.
        QTRY_COMPARE(sorulan, 2);
        QVERIFY(p);
        cevap = true;
        w->kapanis_sirasi();
        QCOMPARE(sorulan, 3);
        QVERIFY(w->kapaniyor());
        QVERIFY(!w->saat_zamanlayici()->isActive());
        QCOMPARE(cikis, 1);
        // The object still exists here: its deletion waits for the event loop, which first runs in
        // the QTRY_VERIFY below.
        w->kapanis_sirasi(); // ignored while closing
        QCOMPARE(sorulan, 3);
        QTRY_VERIFY(!p);
    }

    // A close request that arrives while the confirmation is still open (the close box, the
    // menu entry) does not stack a second confirmation over the first.
    void onay_acikken_ikinci_kapanis_yok_sayilir()
    {
        test_support::GeciciVeri v;
        Baslatici b;
        auto* w = new AnaMenuPenceresi(b);
        QPointer<AnaMenuPenceresi> p(w);
        int sorulan = 0, cikis = 0;
        bool cevap = false;
        w->set_onay([&](QWidget*) {
            ++sorulan;
            // The second request is made from inside the question itself. Without a guard in
            // kapanis_sirasi this would call itself without end; with it, sorulan stays 1.
            w->kapanis_sirasi();
            return cevap;
        });
        w->set_cikis([&] { ++cikis; });
        w->kapanis_sirasi();
        QCOMPARE(sorulan, 1);
        QVERIFY(!w->kapaniyor());
        // After a "Hayır" the next request asks again, and a "Evet" closes once.
        cevap = true;
        w->kapanis_sirasi();
        // A count of 2 shows that the guard was released after the refused close.
        QCOMPARE(sorulan, 2);
        QCOMPARE(cikis, 1);
        QTRY_VERIFY(!p);
    }

    void onay_dialogu_gorunumu()
    {
        QWidget ana;
        ana.resize(800, 600);
        std::unique_ptr<QDialog> d(kapanis_onay_dialogu(&ana));
        QCOMPARE(d->windowTitle(), QStringLiteral("Programı Kapat"));
        QVERIFY(d->isModal());
        QVERIFY(d->windowFlags() & Qt::WindowStaysOnTopHint);
        // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
        QCOMPARE(d->minimumSize(), d->maximumSize());
        QStringList yazilar;
        for (QLabel* l : d->findChildren<QLabel*>())
            yazilar << l->text();
        // findChildren returns the labels in child order, so this list also depends on the order
        // in which they were created.
        QCOMPARE(yazilar, (QStringList{" Programı Kapat", "?", "Programı kapatmak istediğinize emin misiniz?",
                                       "Kaydedilmemiş bilgiler varsa kaybolacaktır."}));
        QVERIFY(d->findChild<QLabel*>("soru_isareti")->styleSheet().contains("#0b7dda"));
        QVERIFY(d->findChild<QLabel*>("bant")->styleSheet().contains("#c00000"));
        QPushButton* evet = nullptr;
        QPushButton* hayir = nullptr;
        // Whatever is not "Evet" lands in hayir, which is why its caption is compared separately
        // below.
        for (QPushButton* b : d->findChildren<QPushButton*>())
            (test_support::gorunen_metin(b) == "Evet" ? evet : hayir) = b;
        QVERIFY(evet && hayir && evet->font().bold());
        QCOMPARE(test_support::gorunen_metin(hayir), QStringLiteral("Hayır"));
        // exec() blocks, so the click is queued first and runs inside the dialog's own event loop.
        QTimer::singleShot(50, [&] {
            QCOMPARE(QApplication::focusWidget(), evet);
            hayir->click();
        });
        QCOMPARE(d->exec(), int(QDialog::Rejected));
        QTimer::singleShot(50, [&] { evet->click(); });
        QCOMPARE(d->exec(), int(QDialog::Accepted));
    }

    // The stock process never shows the main menu but still clears an empty internal data folder.
    void stok_sureci_ic_veri_klasorunu_temizler()
    {
        test_support::GeciciVeri v;
        const QString kur = v.kok() + QStringLiteral("/kurulum");
        const QString ic = kur + QStringLiteral("/_internal/veriler");
        QVERIFY(QDir().mkpath(ic));
        // The program is copied into a made-up installation, so that the _internal/veriler folder
        // lies beside the executable that runs.
        const QString exe = kur + QStringLiteral("/Mizanor");
        QVERIFY(QFile::copy(QStringLiteral(MIZANOR_EXE), exe));
        QProcess p;
        p.setWorkingDirectory(kur);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(exe, {QStringLiteral("--stok-menu")});
        QVERIFY(p.waitForStarted());
        // A failed check returns early; the guard still ends the child process, which would
        // otherwise go on running.
        const auto bitir = qScopeGuard([&] {
            p.kill();
            p.waitForFinished();
        });
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(ic).exists(), 20000);
    }

    void lanczos_ve_bulaniklik()
    {
        QImage kaynak(128, 80, QImage::Format_ARGB32);
        kaynak.fill(QColor(200, 40, 40, 255));
        // Both sides are halved. In a picture of one colour each weighted mean is that colour
        // again, so the pixel must come out unchanged.
        const QImage k = image::lanczos_olcekle(kaynak, QSize(64, 40));
        QCOMPARE(k.size(), QSize(64, 40));
        QCOMPARE(QColor(k.pixel(10, 10)), QColor(200, 40, 40));
        QVERIFY(image::lanczos_olcekle(QImage(), QSize(4, 4)).isNull());
        // A hard edge is softened, a flat area stays, the image keeps its size.
        QImage kenar(40, 10, QImage::Format_RGB32);
        kenar.fill(Qt::black);
        // Columns 0 to 19 stay black and 20 to 39 become white, so the edge lies between 19 and
        // 20.
        for (int y = 0; y < 10; ++y)
            for (int x = 20; x < 40; ++x)
                kenar.setPixel(x, y, qRgb(255, 255, 255));
        const QImage b = image::gauss_bulanik(kenar, 2.0);
        QCOMPARE(b.size(), kenar.size());
        QCOMPARE(qRed(b.pixel(0, 5)), 0);
        QCOMPARE(qRed(b.pixel(39, 5)), 255);
        // The two ranges mirror each other around the middle of 0 to 255: the dark side must
        // exceed 40 and the bright side stay below 215, which is 255 - 40. An unblurred edge would
        // give 0 and 255 and fail both.
        QVERIFY(qRed(b.pixel(19, 5)) > 40 && qRed(b.pixel(19, 5)) < 128);
        QVERIFY(qRed(b.pixel(20, 5)) > 128 && qRed(b.pixel(20, 5)) < 215);
    }
};

// Q_OBJECT is used in a .cpp file, so the code moc generates for the class is included below it.
QTEST_MAIN(TstUiMainMenu)
#include "tst_ui_ana_menu.moc"
