// Printing a slip and a receipt through a private CUPS server with two CUPS-PDF printers: the
// printer list of the print dialog (default first), silent printing on the chosen printer, and the
// Qt print dialog path with copies and pages. The printers are stopped, so each job stays in the
// spool folder, where the test compares it with the PDF.
#include "common/ui/pdf_gosterici.h"
#include "platform/printers.h"
#include "sales/satis_fisi.h"
#include "sales/ui/makbuz_penceresi.h"
#include "sales/ui/onizleme_yazdir_penceresi.h"
#include "test_support.h"
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest>
#include <cups/cups.h>

// The server, its two printers and the data folder are shared by the whole run; only the recorder
// is renewed per test. Jobs pile up in the stopped queues, so each test notes the number of job
// files before printing and looks only at what came after.
class TstUiYazdirmaCups : public QObject
{
    Q_OBJECT
    test_support::OzelCups m_cups;
    std::unique_ptr<test_support::GeciciVeri> m_veri;
    ui_hooks::Kaydedici m_kayit;

    // The job data files that came since `once` (paths), waiting until `adet` are there.
    QStringList yeni_isler(int once, int adet)
    {
        // Polls up to 300 times with 50 ms between, about 15 seconds. On a timeout it returns what
        // it has, so callers must check the size. mid(once) skips the earlier jobs: with once = 1
        // the list starts at the second file.
        QStringList l;
        for (int i = 0; i < 300; ++i) {
            l = m_cups.is_dosyalari().mid(once);
            if (l.size() >= adet)
                break;
            QTest::qWait(50);
        }
        return l;
    }

    QString kuyruk(const QString& yazici)
    {
        // lpstat -o lists jobs as printer name, dash, number, which is why the tests search for
        // "PDF_A-" with the dash.
        return m_cups.arac(QStringLiteral("lpstat"), {QStringLiteral("-o"), yazici});
    }

  private slots:
    void initTestCase()
    {
        QString neden;
        // A skip in initTestCase skips every test, so a machine where the server cannot start does
        // not report failures.
        if (!m_cups.baslat(&neden))
            QSKIP(qPrintable(neden));
        QString cikti;
        for (const char* ad : {"PDF_A", "PDF_B"}) {
            QVERIFY2(m_cups.yazici_ekle(QString::fromLatin1(ad), &cikti), qPrintable(cikti));
            int kod = 0;
            // cupsdisable stops a queue from printing but it still accepts jobs, which is what
            // keeps them in the spool.
            cikti = m_cups.arac(QStringLiteral("cupsdisable"), {QString::fromLatin1(ad)}, &kod);
            QVERIFY2(kod == 0, qPrintable(cikti));
        }
        std::string hata;
        // The default is the printer added second, so finding it first in the list proves the
        // sorting and not the order of adding.
        QVERIFY2(platform::varsayilan_yazici_ata("PDF_B", &hata), hata.c_str());
        m_veri = std::make_unique<test_support::GeciciVeri>();
        // The sale for the slip test; the movement T-00001 below it feeds the receipt test.
        m_veri->yaz_json(
            QStringLiteral("satis_kayitlari.json"),
            Json::array({Json{
                {"cari_kodu", "CARI1"},
                {"unvan", "Deniz Çiçekçilik"},
                {"tarih", "05.03.2025 14:30:00"},
                {"belge_no", "SN000042"},
                {"genel_toplam", 240},
                {"satirlar",
                 Json::array({Json{{"stok_adi", "Kartvizit"}, {"miktar", 2}, {"fiyat", 100}, {"tutar", 200}}})}}}));
        m_veri->yaz_json(QStringLiteral("cari_hareketler.json"), Json::array({Json{{"cari_kodu", "CARI1"},
                                                                                   {"tarih", "07.03.2025 11:20:05"},
                                                                                   {"islem_tipi", "TAHSİLAT"},
                                                                                   {"belge_no", "T-00001"},
                                                                                   {"borc", "0,00 TL"},
                                                                                   {"alacak", "1.250,50 TL"}}}));
    }

    void init()
    {
        m_kayit = {};
        m_kayit.kur();
    }

    // The hook set in the print dialog test refers to a local counter, so it must not outlive that
    // test. cleanup() also runs when a check fails and the test returns early.
    void cleanup() { pdf_gosterici::dialog_kancasi_kur({}); }

    // The default printer first and chosen; "Yazdır" prints silently on the printer chosen in the list.
    void slip_goes_to_the_chosen_printer()
    {
        // QPointer turns null if the window is deleted, so the check below it is meaningful.
        QPointer<OnizlemeYazdirPenceresi> d = ac_yazdir_penceresi(QStringLiteral("SN000042"), nullptr, m_veri->veri());
        QVERIFY(d);
        QCOMPARE(d->yazici_kutusu()->count(), 2);
        QCOMPARE(d->yazici_kutusu()->itemText(0), QStringLiteral("PDF_B"));
        QCOMPARE(d->yazici_kutusu()->currentText(), QStringLiteral("PDF_B"));
        QVERIFY(!d->yazici_kutusu()->isEditable());

        const int once = m_cups.is_dosyalari().size();
        // Index 1 is PDF_A, the printer that is not the default.
        d->yazici_kutusu()->setCurrentIndex(1);
        QTest::mouseClick(d->yazdir_dugmesi(), Qt::LeftButton);
        const QStringList isler = yeni_isler(once, 1);
        QCOMPARE(isler.size(), 1);
        QVERIFY2(m_kayit.istekler.empty(), qPrintable(m_kayit.son() ? m_kayit.son()->metin : QString()));
        const QString pdf = m_veri->kok() + "/Mizanor/Reports/_out/satisfis_SN000042_print.pdf";
        // The spooled file must match the PDF byte for byte.
        QCOMPARE(test_support::dosya_oku(isler[0]), test_support::dosya_oku(pdf));
        QVERIFY2(kuyruk(QStringLiteral("PDF_A")).contains(QStringLiteral("PDF_A-")), qPrintable(kuyruk("PDF_A")));
        // Holds because Qt Test runs slots in the order they are declared: the test that prints on
        // PDF_B comes later.
        QVERIFY(!kuyruk(QStringLiteral("PDF_B")).contains(QStringLiteral("PDF_B-")));
        d->close();
    }

    // The Qt print dialog path: the printer, the copies and the pages chosen there reach CUPS.
    void print_dialog_choice_reaches_the_printer()
    {
        int cagri = 0;
        // Plays the user in the print dialog: it sets the choices on the printer object, and
        // returning true accepts them.
        pdf_gosterici::dialog_kancasi_kur([&](QPrinter& p) {
            ++cagri;
            p.setPrinterName(QStringLiteral("PDF_B"));
            p.setCopyCount(2);
            p.setPrintRange(QPrinter::PageRange);
            p.setFromTo(1, 1);
            return true;
        });
        MakbuzPenceresi* w = nullptr;
        QVERIFY(makbuz_penceresi_ac(nullptr, m_veri->veri(), QStringLiteral("CARI1"), QStringLiteral("GENEL"),
                                    QStringLiteral("Deniz"), QStringLiteral("0,00 TL"), QStringLiteral("T-00001"), &w)
                    .ok());
        QVERIFY(w);
        const int once = m_cups.is_dosyalari().size();
        QTest::mouseClick(w->yazdir_dugmesi(), Qt::LeftButton);
        QCOMPARE(cagri, 1);
        QVERIFY2(m_kayit.istekler.empty(), qPrintable(m_kayit.son() ? m_kayit.son()->metin : QString()));
        const QStringList isler = yeni_isler(once, 1);
        QCOMPARE(isler.size(), 1);
        // The spooled file is the complete PDF; copies and pages travel as job attributes, so they
        // are read from the server below.
        QCOMPARE(test_support::dosya_oku(isler[0]),
                 test_support::dosya_oku(m_veri->yol(QStringLiteral("pdfler/tahsilat_makbuzu_T-00001.pdf"))));
        QVERIFY(kuyruk(QStringLiteral("PDF_B")).contains(QStringLiteral("PDF_B-")));
        // The job's attributes as the server keeps them.
        const int is_no = QFileInfo(isler[0]).fileName().mid(1, 5).toInt();
        // The job number comes from characters 1 to 5 of the data file's name: "d00012-001" gives
        // "00012", so 12.
        ipp_t* istek = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        ippAddString(istek, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                     QStringLiteral("ipp://localhost/jobs/%1").arg(is_no).toUtf8().constData());
        // cupsDoRequest frees the request itself, so only the answer needs ippDelete.
        ipp_t* cevap = cupsDoRequest(CUPS_HTTP_DEFAULT, istek, "/");
        QVERIFY(cevap);
        ipp_attribute_t* kopya = ippFindAttribute(cevap, "copies", IPP_TAG_INTEGER);
        ipp_attribute_t* sayfa = ippFindAttribute(cevap, "page-ranges", IPP_TAG_RANGE);
        int ust = 0;
        // The attributes belong to the answer, so their values are copied before it is deleted.
        // The comparisons come after that, because a failing one returns at once and would leak
        // it. A missing attribute reads as 0 and fails.
        const int alt = sayfa ? ippGetRange(sayfa, 0, &ust) : 0;
        const int kopya_sayisi = kopya ? ippGetInteger(kopya, 0) : 0;
        ippDelete(cevap);
        QCOMPARE(kopya_sayisi, 2);
        QCOMPARE(alt, 1);
        QCOMPARE(ust, 1);
        w->close();

        // Cancelling the dialog prints nothing.
        pdf_gosterici::dialog_kancasi_kur([](QPrinter&) { return false; });
        // Giving up in the dialog still counts as a success, not as an error.
        QVERIFY(
            pdf_gosterici::yazdirma_dialogu(nullptr, m_veri->yol(QStringLiteral("pdfler/tahsilat_makbuzu_T-00001.pdf")))
                .ok());
        // Gives an unwanted job time to appear. The expected once + 1 is the receipt printed
        // earlier in this test.
        QTest::qWait(200);
        QCOMPARE(m_cups.is_dosyalari().size(), once + 1);
    }
};

QTEST_MAIN(TstUiYazdirmaCups)
#include "tst_ui_yazdirma_cups.moc"
