// The preview window of our own: a PDF rendered page by page offscreen, page buttons, zoom, and its
// print button, which offers the print dialog.
#include "common/pdf_canvas.h"
#include "common/ui/pdf_gosterici.h"
#include "test_support.h"
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Drives the preview window on a two-page PDF that initTestCase writes once into a temporary
// directory. The first page has a word and the second a filled square, so the share of dark pixels
// tells which one is shown. init gives each test a fresh recorder in m_kayit. The order of the
// slots matters at both ends: the Poppler check needs a process that has opened no preview, and
// unreadable_file changes PATH for the whole process.
class TstUiPdfGosterici : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_pdf;
    ui_hooks::Kaydedici m_kayit;

    // Share of dark pixels of the page as shown.
    static double koyu_oran(const QLabel* l)
    {
        const QImage r = l->pixmap(Qt::ReturnByValue).toImage();
        if (r.isNull())
            return 0;
        int koyu = 0;
        for (int y = 0; y < r.height(); y += 2)
            for (int x = 0; x < r.width(); x += 2)
                koyu += qGray(r.pixel(x, y)) < 100;
        // Every second pixel is read in both directions, about a quarter of the image, so the
        // divisor is the halved width times the halved height.
        return double(koyu) / ((r.width() / 2) * (r.height() / 2));
    }

  private slots:
    void initTestCase()
    {
        m_pdf = m_dir.filePath(QStringLiteral("iki sayfa.pdf"));
        pdf::Belge b(m_pdf);
        b.sayfa_ekle(pdf::mm(80), pdf::mm(120));
        b.yazi_tipi(pdf::turkce_yedek(true), 28);
        b.yaz(10, 200, QStringLiteral("ŞİMŞEK"));
        b.sayfa_ekle(pdf::mm(80), pdf::mm(120));
        b.dikdortgen(10, 10, 100, 100, true);
        QVERIFY(b.bitir().ok());
    }

    void init()
    {
        m_kayit = {};
        m_kayit.kur();
    }

#ifdef Q_OS_LINUX
    // Poppler is not loaded with the program: its module comes with the first preview.
    void poppler_onizlemeyle_gelir()
    {
        // Looks for the library among the files mapped into this process. Once a preview has
        // loaded it the first check below can fail, so this slot must stay ahead of the others
        // that open one.
        auto yuklu = [] {
            QFile f(QStringLiteral("/proc/self/maps"));
            return f.open(QIODevice::ReadOnly) && f.readAll().contains("libpoppler");
        };
        QVERIFY(!yuklu());
        PdfOnizlemePenceresi p(m_pdf);
        QVERIFY(p.acildi());
        QVERIFY(yuklu());
    }
#endif

    void renders_pages_offscreen()
    {
        PdfOnizlemePenceresi p(m_pdf);
        p.show();
        QVERIFY(p.acildi());
        QCOMPARE(p.sayfa_sayisi(), 2);
        QVERIFY(p.windowTitle().contains(QStringLiteral("iki sayfa.pdf")));
        const QImage ilk = p.goruntu()->pixmap(Qt::ReturnByValue).toImage();
        QVERIFY(!ilk.isNull());
        // 80 mm at 96 dpi, about 302 pixels wide.
        QVERIFY2(qAbs(ilk.width() / ilk.devicePixelRatio() - 302) < 4, qPrintable(QString::number(ilk.width())));
        const double yazi = koyu_oran(p.goruntu());
        // The bounds reject both a blank page and one that is mostly dark, without depending on
        // the exact font drawn.
        QVERIFY2(yazi > 0.002 && yazi < 0.2, qPrintable(QString::number(yazi)));

        const auto dugmeler = p.findChildren<QPushButton*>();
        QPushButton* sonraki = nullptr;
        for (QPushButton* b : dugmeler)
            if (b->accessibleName() == QStringLiteral("Sonraki sayfa"))
                sonraki = b;
        QVERIFY(sonraki && sonraki->isEnabled());
        QTest::mouseClick(sonraki, Qt::LeftButton);
        QCOMPARE(p.sayfa(), 1);
        QVERIFY(!sonraki->isEnabled());
        QVERIFY(koyu_oran(p.goruntu()) > yazi); // the filled square
        // Pages count from 0, so 1 is the last of the two. A number past the end must leave the
        // window there.
        p.sayfaya_git(7);
        QCOMPARE(p.sayfa(), 1);

        p.yakinlastir(2.0);
        QCOMPARE(p.olcek(), 2.0);
        const QImage buyuk = p.goruntu()->pixmap(Qt::ReturnByValue).toImage();
        // ilk is page one and buyuk page two, which can be compared because both pages are 80 by
        // 120 mm. Two pixels are left for rounding.
        QVERIFY(qAbs(buyuk.width() - 2 * ilk.width()) <= 2);
        p.yakinlastir(100);
        QVERIFY(p.olcek() <= 6.0);
    }

    void print_button_offers_the_print_dialog()
    {
        PdfOnizlemePenceresi p(m_pdf);
        int cagri = 0;
        int son_sayfa = 0;
        pdf_gosterici::dialog_kancasi_kur([&](QPrinter& y) {
            ++cagri;
            son_sayfa = y.toPage();
            return false; // cancelled
        });
        QTest::mouseClick(p.yazdir_dugmesi(), Qt::LeftButton);
        // The hook holds references to cagri and son_sayfa, so it is removed before they go out of
        // scope. It also has to happen before the checks, because a failing QCOMPARE returns from
        // the test at once.
        pdf_gosterici::dialog_kancasi_kur({});
        QCOMPARE(cagri, 1);
        QCOMPARE(son_sayfa, 2);
        QVERIFY(m_kayit.istekler.empty());
    }

    void unreadable_file()
    {
        const QString bozuk = m_dir.filePath(QStringLiteral("bozuk.pdf"));
        QFile f(bozuk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("PDF değil");
        f.close();
        PdfOnizlemePenceresi p(bozuk);
        QVERIFY(!p.acildi());
        QVERIFY(!p.yazdir_dugmesi()->isEnabled());
        // Pointing PATH at a directory that this test does not create keeps goster from starting a
        // real viewer. It is not put back, so a test added below would run with it too.
        qputenv("PATH", m_dir.filePath(QStringLiteral("bos")).toUtf8()); // no desktop viewer
        const IslemSonucu s = pdf_gosterici::goster(nullptr, bozuk);
        QCOMPARE(s.tur, SonucTuru::Hata);
        QVERIFY(s.metin.startsWith(QStringLiteral("PDF açılamadı: ")));
        QCOMPARE(pdf_gosterici::goster(nullptr, m_dir.filePath(QStringLiteral("yok.pdf"))).metin,
                 QStringLiteral("PDF oluşturulamadı."));
    }
};

QTEST_MAIN(TstUiPdfGosterici)
#include "tst_ui_pdf_gosterici.moc"
