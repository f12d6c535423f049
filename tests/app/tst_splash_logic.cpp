/*
 * Checks the calculations and file handling behind the splash screen without opening a window.
 * gosterilen_boyut turns picture and screen sizes into the shown size, and yerlesim and konum
 * derive the places of the parts and of the splash from it. A picture prepared with
 * hazir_resim_yaz must be what zemin_hazirla would draw, and hazir_resim_oku must return a null
 * image once a source or the size no longer matches. The last test builds up a folder tree step by
 * step to pin down the order in which pictures are searched.
 */
#include "app/splash_logic.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// dosya is a plain static helper outside the private slots, so Qt Test does not run it as a test.
class TstSplashLogic : public QObject
{
    Q_OBJECT

    static void dosya(const QString& yol)
    {
        // QFile does not create missing folders, so they have to exist before the open. The
        // content is a single "x" and no real picture: the search tests go by path alone.
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QFile f(yol);
        f.open(QIODevice::WriteOnly);
        f.write("x");
    }

  private slots:
    void olcek_data()
    {
        QTest::addColumn<QSize>("resim");
        QTest::addColumn<QSize>("ekran");
        QTest::addColumn<QSize>("gosterilen");
        QTest::addColumn<double>("birim"); // pixels of one design unit
        // The shown size is half the picture, reduced further if it exceeds 90% of the screen in
        // either direction. Here half is 960x540, which fits into 1229x691.
        QTest::newRow("1920x1080 on 1366x768") << QSize(1920, 1080) << QSize(1366, 768) << QSize(960, 540) << 0.96;
        // Half would be 2000x1500, but the height may be at most 1080 * 0.9 = 972, and the 4:3
        // shape then gives a width of 1296.
        QTest::newRow("4000x3000 on 1920x1080") << QSize(4000, 3000) << QSize(1920, 1080) << QSize(1296, 972) << 1.296;
        QTest::newRow("2000x1000 on 1920x1080") << QSize(2000, 1000) << QSize(1920, 1080) << QSize(1000, 500) << 1.0;
        QTest::newRow("small picture stays at half") << QSize(400, 300) << QSize(1920, 1080) << QSize(200, 150) << 0.2;
        // The width limit is 1600 * 0.9 = 1440; at a ratio of 6:1 the height becomes 240.
        QTest::newRow("wide picture limited by width")
            << QSize(6000, 1000) << QSize(1600, 1000) << QSize(1440, 240) << 1.44;
        QTest::newRow("tall picture limited by height")
            << QSize(1000, 4000) << QSize(1600, 1000) << QSize(225, 900) << 0.225;
    }
    void olcek()
    {
        QFETCH(QSize, resim);
        QFETCH(QSize, ekran);
        QFETCH(QSize, gosterilen);
        QFETCH(double, birim);
        const QSize g = splash::gosterilen_boyut(resim, ekran);
        QCOMPARE(g, gosterilen);
        // The small tolerance is for sizes that sit exactly on the limit, where the product with
        // 0.9 may come out slightly low.
        QVERIFY(g.width() <= ekran.width() * 0.9 + 1e-9 && g.height() <= ekran.height() * 0.9 + 1e-9);
        // A design unit is a thousandth of the shown width, for tall pictures as well; the height
        // plays no part.
        QVERIFY(qAbs(g.width() / 1000.0 - birim) < 1e-9);
    }

    // The design of a 1000-pixel picture is its own pixels; smaller pictures cut every value down.
    void yerlesim()
    {
        const auto y = splash::yerlesim(QSize(1000, 500));
        QCOMPARE(y.durum_kutusu, QRect(16, 12, 250, 40));
        QCOMPARE(y.durum_yazisi, QPoint(26, 18));
        QCOMPARE(y.overlay, QRect(30, 100, 280, 280));
        // The shadow is the overlay moved by 12 in both directions. Its area is 24 larger on each
        // side: 42 - 24 = 18, and 280 + 48 = 328.
        QCOMPARE(y.golge, QRect(42, 112, 280, 280));
        QCOMPARE(y.golge_alani, QRect(18, 88, 328, 328));
        QCOMPARE(y.golge_yaricap, 12);
        QCOMPARE(y.bar, QRect(560, 230, 420, 18));
        QCOMPARE(y.yukleniyor, QPoint(560, 208));
        QCOMPARE(y.sag_kenar, 960);
        QCOMPARE(y.hak_alt, 452);
        QCOMPARE(y.web_alt, 474);
        QCOMPARE(y.yazi_boyu, 12);
        QCOMPARE(y.web_boyu, 14);

        const auto k = splash::yerlesim(QSize(960, 540)); // a unit is 0.96 px
        // Fractions are cut off, not rounded: 12 * 0.96 = 11.52 gives 11.
        QCOMPARE(k.durum_kutusu, QRect(15, 11, 240, 38));
        // The text lies 10 and 6 units inside the box, which become 9 and 5 pixels. That puts it
        // at y = 16, whereas converting 18 units in one go would give 17.
        QCOMPARE(k.durum_yazisi, QPoint(15 + 9, 11 + 5)); // each part converted on its own
        QCOMPARE(k.bar, QRect(537, 220, 403, 17));
        QCOMPARE(k.yazi_boyu, 11);
        QCOMPARE(k.web_boyu, 13);

        // With a unit of 0.3 pixels the text would be 3 pixels high and the bar 5, so the lower
        // limits of 10 and 8 take over.
        const auto s = splash::yerlesim(QSize(300, 200)); // minimum sizes
        QCOMPARE(s.yazi_boyu, 10);
        QCOMPARE(s.web_boyu, 10);
        QCOMPARE(s.bar.height(), 8);
    }

    void ilerleme()
    {
        int p = 0;
        int adim = 0;
        while (p < 100) {
            p = splash::sonraki_ilerleme(p);
            ++adim;
        }
        // 34 steps is what an advance of 3 needs: 33 calls reach 99, and the last one has to stop
        // at 100.
        QCOMPARE(adim, 34);
        QCOMPARE(p, 100);
        QCOMPARE(splash::dolu_genislik(0, 420), 0);
        // 3% of 403 is 12.09, cut to 12.
        QCOMPARE(splash::dolu_genislik(3, 403), 12);
        QCOMPARE(splash::dolu_genislik(100, 403), 403);
    }

    void konum()
    {
        // Centred across, but with only a third of the free height above: (1366 - 960) / 2 = 203
        // and (768 - 540) / 3 = 76.
        QCOMPARE(splash::konum(QSize(960, 540), QRect(0, 0, 1366, 768)), QPoint(203, 76));
        // A screen that does not start at 0 adds its own offset: 100 + (1600 - 360) / 2 = 720.
        QCOMPARE(splash::konum(QSize(360, 160), QRect(100, 0, 1600, 1000)), QPoint(720, 280));
    }

    // Folder by folder, name by name; the overlay has its own folders.
    // The picture prepared by the build gives, at every shown size, exactly the pixels the splash
    // would draw from the picture and overlay at start.
    void hazir_resim_data()
    {
        // The first two screens both show the picture at half size, 960x540. The smaller two are
        // held by the 90% width limit, for example 720x405 on 800x600.
        QTest::addColumn<QSize>("ekran");
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("800x600") << QSize(800, 600);
    }
    void hazir_resim()
    {
        QFETCH(QSize, ekran);
        QTemporaryDir t;
        const QString kok = QStringLiteral(MIZANOR_SOURCE_DIR "/resources/img/");
        const QString resim = t.filePath("acilis_1080.png"), overlay = t.filePath("calc_overlay.png");
        QVERIFY(QFile::copy(kok + "acilis_1080.png", resim));
        QVERIFY(QFile::copy(kok + "calc_overlay.png", overlay));
        const QString hazir = t.filePath("hazir");
        const QSize boyut = splash::gosterilen_boyut(QSize(1920, 1080), ekran);
        const IslemSonucu r = splash::hazir_resim_yaz(hazir, resim, overlay, boyut);
        QVERIFY2(r.ok(), qPrintable(r.metin));
        // Comes after the good write and before the read on purpose: a failed attempt must leave
        // the earlier preparation usable.
        const IslemSonucu yok = splash::hazir_resim_yaz(hazir, t.filePath("yok.png"), overlay, boyut);
        QVERIFY(!yok.ok());
        QCOMPARE(yok.metin, QStringLiteral("Resim okunamadı: ") + t.filePath("yok.png"));
        const QImage okunan = splash::hazir_resim_oku(hazir, resim, overlay, boyut);
        QCOMPARE(okunan.size(), boyut);
        const QImage beklenen = splash::zemin_hazirla(splash::resim_oku(resim), boyut, splash::resim_oku(overlay));
        QCOMPARE(okunan.format(), beklenen.format());
        QVERIFY(okunan == beklenen);
        // The resolution too: it sets the pixel size of the texts drawn over the picture.
        QCOMPARE(okunan.dotsPerMeterX(), beklenen.dotsPerMeterX());
        QCOMPARE(okunan.dotsPerMeterY(), beklenen.dotsPerMeterY());
        // It is made for those files at that size only.
        QVERIFY(splash::hazir_resim_oku(hazir, resim, QString(), boyut).isNull());
        // One pixel less each way must already miss; a picture of nearly the right size is not
        // scaled to fit.
        QVERIFY(splash::hazir_resim_oku(hazir, resim, overlay, boyut - QSize(1, 1)).isNull());
    }

    // A picture or overlay changed after the build (same size, same modification time) is never
    // shown from the old preparation.
    void hazir_resim_degisince_kullanilmaz_data()
    {
        QTest::addColumn<bool>("resmi_degistir");
        QTest::newRow("picture changed") << true;
        QTest::newRow("overlay changed") << false;
    }
    void hazir_resim_degisince_kullanilmaz()
    {
        QFETCH(bool, resmi_degistir);
        QTemporaryDir t;
        const QString kok = QStringLiteral(MIZANOR_SOURCE_DIR "/resources/img/");
        // Works on copies, since the test changes one of the files.
        const QString resim = t.filePath("acilis_1080.png"), overlay = t.filePath("calc_overlay.png");
        QVERIFY(QFile::copy(kok + "acilis_1080.png", resim));
        QVERIFY(QFile::copy(kok + "calc_overlay.png", overlay));
        const QString hazir = t.filePath("hazir");
        const QSize boyut(960, 540);
        QVERIFY(splash::hazir_resim_yaz(hazir, resim, overlay, boyut).ok());
        // Shows that the preparation is accepted before the change, so the null image at the end
        // can only come from the altered byte.
        QVERIFY(!splash::hazir_resim_oku(hazir, resim, overlay, boyut).isNull());

        const QString yol = resmi_degistir ? resim : overlay;
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const QDateTime zaman = f.fileTime(QFileDevice::FileModificationTime);
        const qint64 boy = f.size();
        QVERIFY(f.seek(boy - 20)); // inside the last chunk: same length, other bytes
        const QByteArray eski = f.read(1);
        // Reading one byte moved the position on, so seek back to overwrite that same byte.
        QVERIFY(f.seek(boy - 20));
        // XOR with a value other than zero gives a different byte whatever was there.
        f.write(QByteArray(1, char(eski.at(0) ^ 0x5a)));
        f.close();
        // The time is set in a second opening, after the write has been flushed by close(); a
        // later flush would move it again. setFileTime needs an open file.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(zaman, QFileDevice::FileModificationTime));
        f.close();
        // With size and time as before, only the content can give the change away.
        QCOMPARE(QFileInfo(yol).size(), boy);
        QVERIFY(splash::hazir_resim_oku(hazir, resim, overlay, boyut).isNull());
    }

    void arama_sirasi()
    {
        // Files are added from the last place searched to the first, and none is removed, so each
        // check shows the new one winning over all earlier ones.
        QTemporaryDir t;
        const QString kaynak = t.path() + "/_internal";
        const QString cwd = t.path() + "/cwd";
        QDir().mkpath(kaynak);
        QDir().mkpath(cwd);
        QCOMPARE(splash::resim_bul(kaynak, cwd), QString());
        dosya(cwd + "/acilis_1080.png");
        QCOMPARE(splash::resim_bul(kaynak, cwd), cwd + "/acilis_1080.png");
        // The folder outranks the name: logo.png in kaynak beats acilis_1080.png in cwd.
        dosya(kaynak + "/logo.png");
        QCOMPARE(splash::resim_bul(kaynak, cwd), kaynak + "/logo.png");
        dosya(kaynak + "/img/splash.png");
        QCOMPARE(splash::resim_bul(kaynak, cwd), kaynak + "/img/splash.png");
        dosya(kaynak + "/img/acilis.png");
        QCOMPARE(splash::resim_bul(kaynak, cwd), kaynak + "/img/acilis.png");
        QDir().mkpath(kaynak + "/img/acilis_1080.png"); // a folder of that name is no picture
        QCOMPARE(splash::resim_bul(kaynak, cwd), kaynak + "/img/acilis.png");

        const QString resim_klasoru = t.path() + "/baska";
        QDir().mkpath(resim_klasoru);
        // The splash pictures already lying in kaynak and cwd must not be taken for an overlay.
        QCOMPARE(splash::overlay_bul(resim_klasoru, kaynak, cwd), QString());
        dosya(cwd + "/img/calc_overlay.png");
        QCOMPARE(splash::overlay_bul(resim_klasoru, kaynak, cwd), cwd + "/img/calc_overlay.png");
        dosya(kaynak + "/img/calculator.png");
        QCOMPARE(splash::overlay_bul(resim_klasoru, kaynak, cwd), kaynak + "/img/calculator.png");
        dosya(resim_klasoru + "/calc.png");
        QCOMPARE(splash::overlay_bul(resim_klasoru, kaynak, cwd), resim_klasoru + "/calc.png");
    }
};

QTEST_GUILESS_MAIN(TstSplashLogic)
#include "tst_splash_logic.moc"
