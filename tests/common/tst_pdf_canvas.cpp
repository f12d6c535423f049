/*
 * Writes small PDF documents through Belge and reads the finished files back, so text, fonts,
 * positions and page count are judged from the output itself. A document grows in order: a page, a
 * font, text and lines, then bitir(), whose result tells whether the file was written. The
 * measuring, wrapping and shortening functions are called directly, without a document. The
 * wrapping tests take their line width from genislik() of a sample word rather than from a figure
 * tied to one font. Files go into a QTemporaryDir, which deletes itself at the end of the test.
 */
#include "common/pdf_canvas.h"
#include "test_support.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace pdf;

// QtTest runs the private slots as tests and pairs kelime_sarma with kelime_sarma_data by name.
// The two font helpers sit in the plain private section so that they are not run as tests.
class TstPdfCanvas : public QObject
{
    Q_OBJECT

  private:
    // The named file need not be installed: as yedek_font_turkce_harfleri_tasir checks,
    // ilk_yuklenen still returns a usable face when none of its names can be loaded.
    YaziTipi normal() const { return ilk_yuklenen({QStringLiteral("arial.ttf")}, false); }
    YaziTipi kalin() const { return ilk_yuklenen({QStringLiteral("arialbd.ttf")}, true); }

  private slots:
    void turkce_metin_gomulu_fontla_yazilir()
    {
        QTemporaryDir d;
        QString yol = d.filePath(QStringLiteral("belge.pdf"));
        Belge b(yol);
        b.sayfa_ekle(A4_GENISLIK, A4_YUKSEKLIK);
        b.yazi_tipi(kalin(), 14);
        b.orta_yaz(A4_GENISLIK / 2, 800, QStringLiteral("ŞİMŞEK İNŞAAT ĞÜÇÖ ığüşöç"));
        b.yazi_tipi(normal(), 10);
        b.yaz(40, 700, QStringLiteral("Sol"));
        b.sag_yaz(555.28, 700, QStringLiteral("Sağ"));
        b.cizgi(40, 690, 555.28, 690, 0.5);
        b.sayfa_ekle(mm(80), mm(120));
        b.yaz(mm(1), mm(110), QStringLiteral("İkinci sayfa"));
        // The file must be finished before it is read back; until then nothing new stands at this
        // path.
        QVERIFY(b.bitir().ok());

        QString metin = test_support::pdf_metni(yol);
        QVERIFY2(metin.contains(QStringLiteral("ŞİMŞEK İNŞAAT ĞÜÇÖ ığüşöç")), qPrintable(metin));
        // Page order shows in the extracted text. If the second page's text is missing, indexOf
        // gives -1 and the comparison fails as well.
        QVERIFY(metin.indexOf(QStringLiteral("Sol")) < metin.indexOf(QStringLiteral("İkinci sayfa")));
        QCOMPARE(test_support::pdf_sayfa_sayisi(yol), 2);
        const QStringList fontlar = test_support::pdf_fontlari(yol);
        // An empty list would let the loop below pass without checking a single font.
        QVERIFY(!fontlar.isEmpty());
        for (const QString& f : fontlar)
            QVERIFY2(f.contains(QLatin1String(" yes yes ")), qPrintable(f)); // embedded and subset
        // nothing but the document is left in the folder
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("belge.pdf")});
    }

    // Pasted or damaged text with a code point cairo does not take as text (a noncharacter, a lone
    // surrogate) still gives a document: the rest of the line is written, the odd one as U+FFFD.
    void caironun_almadigi_harfler_belgeyi_bozmaz()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("belge.pdf"));
        Belge b(yol);
        b.sayfa_ekle(A4_GENISLIK, A4_YUKSEKLIK);
        b.yazi_tipi(normal(), 10);
        const QString tuhaf =
            QStringLiteral("Ünvan ") + QChar(0xFFFF) + QChar(0xFDD0) + QChar(0xD800) + QStringLiteral(" Şahin");
        // Measuring has to cope with the same text as drawing, since a right-aligned line is
        // placed by where it ends.
        QVERIFY(genislik(normal(), 10, tuhaf) > 0);
        b.yaz(40, 700, tuhaf);
        b.sag_yaz(555, 680, tuhaf);
        QVERIFY(b.bitir().ok());
        const QString metin = test_support::pdf_metni(yol);
        QVERIFY2(metin.contains(QStringLiteral("Ünvan")) && metin.contains(QStringLiteral("Şahin")), qPrintable(metin));
    }

    // Heights count upwards from the bottom edge, while pdftotext -bbox counts down from the top.
    // With a page 841.89 points high, y = 811.89 is reported around 30. The accepted box, 18 to
    // 34, leaves 12 points above that baseline and 4 below it for a 10 point font.
    void konumlar_sol_alt_koseden()
    {
        QTemporaryDir d;
        QString yol = d.filePath(QStringLiteral("k.pdf"));
        Belge b(yol);
        b.sayfa_ekle(A4_GENISLIK, A4_YUKSEKLIK);
        b.yazi_tipi(normal(), 10);
        b.yaz(40, 811.89, QStringLiteral("UST"));
        b.sag_yaz(555.28, 40, QStringLiteral("ALT"));
        QVERIFY(b.bitir().ok());
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), yol, QStringLiteral("-")});
        QVERIFY(p.waitForFinished());
        QString bbox = QString::fromUtf8(p.readAllStandardOutput());
        // This pattern captures the left, top and bottom of the first word; the next one captures
        // just the right edge, which is what sag_yaz fixes.
        QRegularExpression ust(
            QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">UST"));
        QRegularExpression alt(
            QStringLiteral("xMin=\"[\\d.]+\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">ALT"));
        auto mu = ust.match(bbox), ma = alt.match(bbox);
        QVERIFY2(mu.hasMatch() && ma.hasMatch(), qPrintable(bbox));
        QCOMPARE(qRound(mu.captured(1).toDouble()), 40);
        // the baseline at 811.89 from the bottom is 30 points below the top edge
        QVERIFY2(mu.captured(2).toDouble() > 18 && mu.captured(3).toDouble() < 34, qPrintable(mu.captured(0)));
        // The x given to sag_yaz is where the text ends, so the word's right edge is compared, not
        // its left.
        QVERIFY(qAbs(ma.captured(1).toDouble() - 555.28) < 0.6);
    }

    void kelime_sarma_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("en_kelime"); // width in units of the width of "aaaa"
        QTest::addColumn<QStringList>("beklenen");
        // Empty text gives one empty line, not an empty list.
        QTest::newRow("boş") << QString() << 1.0 << QStringList{QString()};
        QTest::newRow("sığar") << QStringLiteral(" aaaa ") << 1.0 << QStringList{QStringLiteral("aaaa")};
        QTest::newRow("iki satır") << QStringLiteral("aaaa aaaa") << 1.5
                                   << QStringList{QStringLiteral("aaaa"), QStringLiteral("aaaa")};
        // A word wider than the line keeps its own line whole; cutting inside words is left to
        // karakter_sar.
        QTest::newRow("uzun kelime bölünmez")
            << QStringLiteral("aa aaaaaaaaaaaa aa") << 1.0
            << QStringList{QStringLiteral("aa"), QStringLiteral("aaaaaaaaaaaa"), QStringLiteral("aa")};
    }
    void kelime_sarma()
    {
        QFETCH(QString, metin);
        QFETCH(double, en_kelime);
        QFETCH(QStringList, beklenen);
        // The extra 0.01 keeps a word that exactly fills the line from being pushed out by
        // rounding.
        double en = genislik(normal(), 10, QStringLiteral("aaaa")) * en_kelime + 0.01;
        QCOMPARE(kelime_sar(normal(), 10, metin, en), beklenen);
    }

    void karakter_sarma_uzun_kelimeyi_boler()
    {
        double en = genislik(normal(), 10, QStringLiteral("aaaa")) + 0.01;
        // Four letters fit on a line. The ten-letter word is cut into 4 + 4 + 2, and its last two
        // letters leave room for the next word, which gives "aa b".
        QCOMPARE(karakter_sar(normal(), 10, QStringLiteral("aa aaaaaaaaaa b"), en),
                 (QStringList{QStringLiteral("aa"), QStringLiteral("aaaa"), QStringLiteral("aaaa"),
                              QStringLiteral("aa b")}));
        // not even one letter fits: still one letter a line, nothing lost
        QCOMPARE(karakter_sar(normal(), 10, QStringLiteral("ğüş"), 0.1),
                 (QStringList{QStringLiteral("ğ"), QStringLiteral("ü"), QStringLiteral("ş")}));
    }

    void kisaltma()
    {
        YaziTipi y = normal();
        QString uzun = QStringLiteral("Çok uzun bir cari hesap unvanı olan müşteri");
        QCOMPARE(kisalt(y, 9, QStringLiteral("Kısa"), 100), QStringLiteral("Kısa"));
        QString k = kisalt(y, 9, uzun, 80);
        QVERIFY(k.endsWith(QStringLiteral("…")));
        // The ellipsis is one character, so chopping one off leaves the part that was kept, which
        // must be an unchanged start of the text.
        QVERIFY(uzun.startsWith(k.chopped(1)));
        QVERIFY(genislik(y, 9, k) <= 80);
        // k counts the ellipsis too, so left(k.size()) is one letter longer than the kept part:
        // with 12 letters kept, this measures 13 and the ellipsis.
        QVERIFY(genislik(y, 9, uzun.left(k.size()) + QStringLiteral("…")) > 80); // the longest that fits
    }

    void yedek_font_turkce_harfleri_tasir()
    {
        YaziTipi y = ilk_yuklenen({QStringLiteral("/yok/boyle.ttf"), QStringLiteral("yokfont.ttf")}, false);
        QVERIFY(y.gecerli());
        QVERIFY2(!y.dosya().isEmpty(), "a face with the Turkish letters is installed here");
        QVERIFY(genislik(y, 10, QStringLiteral("ğ")) > 0);
        QVERIFY(turkce_yedek(true).gecerli());
        // Loading one given file has no fallback, unlike ilk_yuklenen above.
        QCOMPARE(dosyadan_yukle(QStringLiteral("/yok/boyle.ttf")).gecerli(), false);
    }

    void yazilamayan_belge_eskisini_korur()
    {
        QTemporaryDir d;
        QString yol = d.filePath(QStringLiteral("eski.pdf"));
        {
            // The inner block closes the file, so its bytes are on disk before Belge is given the
            // same path.
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("eski");
        }
        {
            Belge b(yol);
            b.sayfa_ekle(A4_GENISLIK, A4_YUKSEKLIK);
            b.yaz(40, 40, QStringLiteral("yarım"));
            // never finished: the old file stays, no temporary file is left
        }
        QCOMPARE(test_support::dosya_oku(yol), QByteArray("eski"));
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

        // The folder does not exist. The fault is reported through the result of bitir(), with the
        // reason inside the message.
        Belge b(d.filePath(QStringLiteral("yok/klasor/x.pdf")));
        b.sayfa_ekle(A4_GENISLIK, A4_YUKSEKLIK);
        IslemSonucu s = b.bitir();
        QCOMPARE(s.tur, SonucTuru::Hata);
        QVERIFY2(s.metin.startsWith(QStringLiteral("PDF yazılamadı: ")), qPrintable(s.metin));
        QVERIFY(s.metin.contains(QStringLiteral("Klasör bulunamadı")));
    }
};

// The guiless main creates a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TstPdfCanvas)
#include "tst_pdf_canvas.moc"
