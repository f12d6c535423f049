#include "app/splash_logic.h"
#include "app/ui/splash.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

class TstUiSplash : public QObject
{
    Q_OBJECT

    // A resource folder holding our pictures (or none).
    QString kaynak(QTemporaryDir& t, bool resim, bool overlay)
    {
        const QString k = t.path() + "/_internal";
        QDir().mkpath(k + "/img");
        const QString kok = QStringLiteral(MIZANOR_SOURCE_DIR "/resources/img/");
        if (resim)
            QFile::copy(kok + "acilis_1080.png", k + "/img/acilis_1080.png");
        if (overlay)
            QFile::copy(kok + "calc_overlay.png", k + "/img/calc_overlay.png");
        return k;
    }
    // The picture is written when MIZANOR_EKRAN_GORUNTUSU names a folder; unset or empty, the call
    // does nothing.
    static void goruntu_kaydet(QWidget* w, const char* ad)
    {
        const QByteArray klasor = qgetenv("MIZANOR_EKRAN_GORUNTUSU");
        if (!klasor.isEmpty())
            w->grab().save(QString::fromLocal8Bit(klasor) + QLatin1Char('/') + QLatin1String(ad));
    }

  private slots:
    // The picture scaled by the rule, drawn with its status box, overlay and bar; the bar runs in
    // 3 % steps every 20 ms and the splash closes by itself.
    void resimli_akis()
    {
        QTemporaryDir t;
        const QString k = kaynak(t, true, true);
        int bitti = 0;
        QElapsedTimer sure;
        auto* s = new SplashPenceresi(k, t.path(), QSize(1920, 1080), [&] { ++bitti; });
        QPointer<SplashPenceresi> p = s;
        QVERIFY(s->resimli());
        const QSize ekran = QGuiApplication::primaryScreen()->geometry().size();
        QCOMPARE(s->size(), splash::gosterilen_boyut(QSize(1920, 1080), ekran));
        QCOMPARE(s->pos(), splash::konum(s->size(), QGuiApplication::primaryScreen()->geometry()));
        QVERIFY(s->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(s->windowFlags() & Qt::WindowStaysOnTopHint);

        // The layout is computed from the window's real size, not from 1920 × 1080, so the sample
        // points below stay right on a smaller screen.
        const splash::Yerlesim y = splash::yerlesim(s->size());
        const QImage z = s->zemin();
        QCOMPARE(z.pixelColor(y.durum_kutusu.right() - 1, y.durum_kutusu.bottom() - 1),
                 QColor(QStringLiteral("#a74a0a")));
        // The overlay and, beyond its lower right corner, its shadow change the picture.
        QTemporaryDir t2;
        // The same picture without the overlay serves as reference: a pixel that differs between
        // the two comes from the overlay or its shadow.
        SplashPenceresi yalin(kaynak(t2, true, false), t2.path(), QSize(1920, 1080), [] {});
        const QImage y2 = yalin.zemin();
        QVERIFY(z.pixelColor(y.overlay.center()) != y2.pixelColor(y.overlay.center()));
        const QPoint golge(y.overlay.right() + splash::birim(6, s->width()),
                           y.overlay.bottom() + splash::birim(6, s->width()));
        QVERIFY(z.pixelColor(golge).lightness() < y2.pixelColor(golge).lightness() - 10);
        // Three pixels right of golge_alani both pictures must agree again, which shows that the
        // shadow ends inside its area.
        QCOMPARE(z.pixelColor(y.golge_alani.right() + 3, y.golge_alani.center().y()),
                 y2.pixelColor(y.golge_alani.right() + 3, y.golge_alani.center().y()));

        sure.start();
        s->baslat();
        QCOMPARE(s->ilerleme(), 3); // the first step at once
        // Steps of 3 reach 99 after 33 of them; the 34th must stop at 100 instead of going to 102.
        QTRY_COMPARE_WITH_TIMEOUT(s->ilerleme(), 100, 10000);
        const QImage dolu = s->grab().toImage();
        goruntu_kaydet(s, "splash.png");
        QCOMPARE(dolu.pixelColor(y.bar.left() + 2, y.bar.center().y()), QColor(QStringLiteral("#3cd28c")));
        QCOMPARE(dolu.pixelColor(y.bar.right() - 1, y.bar.center().y()), QColor(QStringLiteral("#3cd28c")));
        QTRY_COMPARE_WITH_TIMEOUT(bitti, 1, 10000);
        // 34 × 20 + 150 gives 830 ms; the lower limit of 500 leaves room for timers that fire
        // early.
        QVERIFY(sure.elapsed() >= 500); // 34 steps of 20 ms and 150 ms
        QTRY_VERIFY(!p);
        QTest::qWait(100);
        QCOMPARE(bitti, 1);
    }

    // The program's own resource folder holds the picture prepared by the build for this screen; the
    // splash drawn from it is pixel for pixel the one drawn from the picture and the overlay.
    void hazir_resimden_ayni_cizim()
    {
        const QString program = QFileInfo(QStringLiteral(MIZANOR_EXE)).dir().filePath(QStringLiteral("_internal"));
        SplashPenceresi hazir(program, program, QSize(1920, 1080), [] {});
        QVERIFY(hazir.resimli());
        QVERIFY(hazir.hazirdan());
        QTemporaryDir t;
        SplashPenceresi yeniden(kaynak(t, true, true), t.path(), QSize(1920, 1080), [] {});
        QVERIFY(!yeniden.hazirdan());
        QCOMPARE(hazir.size(), yeniden.size());
        QVERIFY(hazir.zemin() == yeniden.zemin());
        QCOMPARE(hazir.grab().toImage(), yeniden.grab().toImage());
    }

    // A prepared file that is there for these pictures but cannot be read to its end: the splash is
    // drawn from the picture, as without one.
    void bozuk_hazir_resim()
    {
        QTemporaryDir t;
        const QString k = kaynak(t, true, true);
        const QSize boyut = splash::gosterilen_boyut(QSize(1920, 1080), QGuiApplication::primaryScreen()->size());
        const QString resim = k + "/img/acilis_1080.png", overlay = k + "/img/calc_overlay.png";
        QVERIFY(splash::hazir_resim_yaz(splash::hazir_klasoru(k), resim, overlay, boyut).ok());
        const QString yol = splash::hazir_resim_yolu(splash::hazir_klasoru(k), resim, boyut);
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(f.size() / 2));
        f.close();
        QVERIFY(splash::hazir_resim_uygun(splash::hazir_klasoru(k), resim, overlay, boyut));
        SplashPenceresi s(k, t.path(), QSize(1920, 1080), [] {});
        QVERIFY(s.resimli());
        QTemporaryDir t2;
        SplashPenceresi yeniden(kaynak(t2, true, true), t2.path(), QSize(1920, 1080), [] {});
        QVERIFY(s.zemin() == yeniden.zemin());
        QVERIFY(!s.hazirdan());
    }

    // A click during the run closes the picture splash early: the callback comes once and the bar
    // has not reached 100. The window may already be deleted when the checks run, so they accept a
    // null p.
    void tiklayinca_kapanir()
    {
        QTemporaryDir t;
        const QString k = kaynak(t, true, false); // no overlay: left out quietly
        int bitti = 0;
        auto* s = new SplashPenceresi(k, t.path(), QSize(1920, 1080), [&] { ++bitti; });
        QPointer<SplashPenceresi> p = s;
        s->baslat();
        QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_COMPARE(bitti, 1);
        QVERIFY(!p || !p->isVisible());
        QVERIFY(!p || p->ilerleme() < 100);
        QTest::qWait(300);
        QCOMPARE(bitti, 1);
    }

    // No picture: a 360 × 160 text window that closes after 1200 ms and ignores clicks.
    void yazili_splash()
    {
        QTemporaryDir t;
        const QString k = kaynak(t, false, true);
        int bitti = 0;
        QElapsedTimer sure;
        auto* s = new SplashPenceresi(k, t.path(), QSize(1920, 1080), [&] { ++bitti; });
        QVERIFY(!s->resimli());
        QCOMPARE(s->size(), QSize(360, 160));
        sure.start();
        s->baslat();
        QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::qWait(50);
        QCOMPARE(bitti, 0);
        const QImage g = s->grab().toImage();
        QCOMPARE(g.pixelColor(2, 2), QColor(QStringLiteral("#eef3fc")));
        QTRY_COMPARE_WITH_TIMEOUT(bitti, 1, 10000);
        QVERIFY(sure.elapsed() >= 1000);
    }

    // An unreadable picture counts as none.
    void bozuk_resim()
    {
        QTemporaryDir t;
        const QString k = kaynak(t, false, false);
        QFile f(k + "/img/acilis.png");
        f.open(QIODevice::WriteOnly);
        f.write("not a png");
        f.close();
        auto* s = new SplashPenceresi(k, t.path(), QSize(1920, 1080), [] {});
        QVERIFY(!s->resimli());
        // Not started, so nothing closes it: the test deletes it itself.
        delete s;
    }
};

QTEST_MAIN(TstUiSplash)
#include "tst_ui_splash.moc"
