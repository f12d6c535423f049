// The receipt window: what it shows, opening from the collections window's "🖨 Makbuz", the files
// it cannot read, "PDF Kaydet" and "🖨 Yazdır" without a printer. The desktop viewer is a stand-in
// on a private PATH; no CUPS server is reachable.
#include "accounts/ui/tahsilat_penceresi.h"
#include "common/ui/pdf_gosterici.h"
#include "sales/ui/makbuz_penceresi.h"
#include "test_support.h"
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The windows are opened for real on the data written by init, while message boxes, file dialogs
// and the print dialog are answered by hooks. A test therefore clicks a button and then reads
// m_kayit to learn what the user would have been shown.
class TstUiMakbuzPenceresi : public QObject
{
    Q_OBJECT
    std::unique_ptr<test_support::GeciciVeri> m_veri;
    // Holds the dialog requests in order, with kind, title, text and filter. File dialogs take
    // their answer from dosya_cevaplari; with no answer prepared they count as cancelled.
    ui_hooks::Kaydedici m_kayit;
    QByteArray m_eski_path;

    MakbuzPenceresi* ac(const QString& no = QStringLiteral("T-00001"))
    {
        MakbuzPenceresi* w = nullptr;
        // QVERIFY leaves the enclosing function with a bare return, which does not compile in one
        // that returns a pointer. The lambda gives it a void function to leave.
        [&] {
            QVERIFY(makbuz_penceresi_ac(nullptr, m_veri->veri(), QStringLiteral("CARI00001"),
                                        QStringLiteral("Perakende"), QStringLiteral("Şükrü Öğüt"),
                                        QStringLiteral("749,50 TL"), no, &w)
                        .ok());
        }();
        return w;
    }

    // A member, so that the folder outlives initTestCase: the viewer registered in it is needed by
    // the later tests.
    QTemporaryDir m_xdg;

  private slots:
    void initTestCase()
    {
        m_eski_path = qgetenv("PATH");
        // The CUPS client library takes its server from this variable. The socket path leads
        // nowhere, so print jobs cannot reach a real printer on the machine running the tests.
        qputenv("CUPS_SERVER", QByteArrayLiteral("/yok/cups.sock"));
        test_support::pdf_goruntuleyicisi_kayitli(m_xdg.path());
    }

    void init()
    {
        m_veri = std::make_unique<test_support::GeciciVeri>();
        // The single collection on file. Tests that ask for another number, such as T-09999 or
        // T/00001, get a window filled with defaults.
        m_veri->yaz_json(QStringLiteral("cari_hareketler.json"), Json::array({Json{{"cari_kodu", "CARI00001"},
                                                                                   {"tarih", "07.03.2025 11:20:05"},
                                                                                   {"islem_tipi", "TAHSİLAT"},
                                                                                   {"odeme_sekli", "Havale"},
                                                                                   {"belge_no", "T-00001"},
                                                                                   {"aciklama", "Mart"},
                                                                                   {"borc", "0,00 TL"},
                                                                                   {"alacak", "1.250,50 TL"}}}));
        m_veri->yaz_json(QStringLiteral("ayarlar.json"), Json{{"sirket",
                                                               {{"unvan", "Öz Matbaa"},
                                                                {"adres", "Atatürk Cad. 5"},
                                                                {"ilce", "Merkez"},
                                                                {"il", "Ankara"},
                                                                {"vergi_dairesi", "Çankaya"}}}});
        // Drops the requests and prepared answers of the previous test, since the tests count
        // requests from zero.
        m_kayit = {};
        m_kayit.kur();
    }

    void cleanup()
    {
        // The save test points PATH at a temporary folder that is gone once it returns, so the
        // saved value has to come back here.
        qputenv("PATH", m_eski_path);
        pdf_gosterici::dialog_kancasi_kur({});
        // Windows opened by ac have no parent that would close them, and one left open could
        // disturb the next test.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        // Lets the events caused by closing run while the data still exists; m_veri goes last.
        QTest::qWait(10);
        m_veri.reset();
    }

    void shows_the_receipt()
    {
        MakbuzPenceresi* w = ac();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Tahsilat Makbuzu"));
        QCOMPARE(w->size(), QSize(620, 390));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->deger(QStringLiteral("firma")), QStringLiteral("Öz Matbaa"));
        QCOMPARE(w->deger(QStringLiteral("adres")), QStringLiteral("Atatürk Cad. 5 Merkez / Ankara"));
        // For the date, time and number lines deger returns the whole text with its label, while
        // for the keys ending in a colon it returns just the value.
        QCOMPARE(w->deger(QStringLiteral("Tarih")), QStringLiteral("Tarih : 07.03.2025"));
        QCOMPARE(w->deger(QStringLiteral("Saat")), QStringLiteral("Saat  : 11:20:05"));
        QCOMPARE(w->deger(QStringLiteral("Makbuz No")), QStringLiteral("Makbuz No: T-00001"));
        QCOMPARE(w->deger(QStringLiteral("Ünvanı :")), QStringLiteral("Şükrü Öğüt"));
        // Title and balance are shown as ac passed them; the amount and payment method below are
        // looked up in the movement file by receipt number.
        QCOMPARE(w->deger(QStringLiteral("Hesap Bakiye :")), QStringLiteral("749,50 TL"));
        QCOMPARE(w->deger(QStringLiteral("Tahsilat Tutarı:")), QStringLiteral("1.250,50 TL"));
        QCOMPARE(w->deger(QStringLiteral("Yalnız:")), QStringLiteral("#BinİkiYüzElli TL Elli Kuruş#"));
        QCOMPARE(w->deger(QStringLiteral("Ödeme Şekli:")), QStringLiteral("Havale"));
        QCOMPARE(test_support::gorunen_metin(w->yazdir_dugmesi()), QStringLiteral("🖨 Yazdır"));

        // No such collection: the defaults and the current date.
        MakbuzPenceresi* w2 = ac(QStringLiteral("T-09999"));
        QCOMPARE(w2->deger(QStringLiteral("Tahsilat Tutarı:")), QStringLiteral("0,00 TL"));
        QCOMPARE(w2->deger(QStringLiteral("Yalnız:")), QStringLiteral("SıfırTL"));
        QCOMPARE(w2->deger(QStringLiteral("Ödeme Şekli:")), QStringLiteral("Nakit"));
        QCOMPARE(w2->deger(QStringLiteral("Tarih")),
                 QStringLiteral("Tarih : ") + QDate::currentDate().toString("dd.MM.yyyy"));
        // A collection that is not on file is no error for the window: it opens without any
        // message.
        QVERIFY(m_kayit.istekler.empty());
    }

    void opens_from_the_collections_window()
    {
        const QString klasor = m_veri->veri();
        // The collections window opens the receipt through this installed function. The lambda
        // keeps its own copy of the folder and leaves out the last argument, so the new window has
        // to be found through its parent.
        makbuz_acici_kur(
            [klasor](QWidget* e, const QString& kod, const QString& grup, const QString& unvan, const QString& bakiye,
                     const QString& no) { return makbuz_penceresi_ac(e, klasor, kod, grup, unvan, bakiye, no); });
        TahsilatPenceresi t(nullptr, klasor, QStringLiteral("CARI00001"), QStringLiteral("Perakende"),
                            QStringLiteral("Şükrü Öğüt"), QStringLiteral("T-00001"));
        t.makbuz_olustur_ve_yazdir();
        // The function is global, so it is removed before the first check: a failing check returns
        // at once and would leave it installed for later tests.
        makbuz_acici_kur({});
        // The collections window passes itself as parent, which makes the receipt window its child
        // and lets findChild reach it.
        MakbuzPenceresi* w = t.findChild<MakbuzPenceresi*>();
        QVERIFY2(w, qPrintable(m_kayit.son() ? m_kayit.son()->metin : QString()));
        QVERIFY(w->isVisible());
        QCOMPARE(w->deger(QStringLiteral("Cari Kodu :")), QStringLiteral("CARI00001"));
        QCOMPARE(w->deger(QStringLiteral("Tahsilat Tutarı:")), QStringLiteral("1.250,50 TL"));
        // Paid without a debt: the balance reads as the business's debt to the customer.
        QCOMPARE(w->deger(QStringLiteral("Hesap Bakiye :")), QStringLiteral("1.250,50 TL (Alacaklı)"));
    }

    void unreadable_files_keep_the_window_closed_data()
    {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("accounts") << "cari_hesaplar.json"
                                  << "Cari bilgileri alınamadı:\n";
        QTest::newRow("movements") << "cari_hareketler.json"
                                   << "Tahsilat bilgisi alınamadı:\n";
    }
    void unreadable_files_keep_the_window_closed()
    {
        QFETCH(QString, dosya);
        QFETCH(QString, beklenen);
        // The file has to go first, because mkpath cannot create a folder under a name that a file
        // already holds. Just removing it would test a missing file, not an unreadable one.
        QFile::remove(m_veri->yol(dosya));
        QVERIFY(QDir().mkpath(m_veri->yol(dosya))); // a folder in its place cannot be read
        MakbuzPenceresi* w = nullptr;
        // The call still reports ok: the user has already been told in a message box, and the null
        // window is what shows that nothing was opened.
        QVERIFY(makbuz_penceresi_ac(nullptr, m_veri->veri(), "C", "G", "U", "0,00 TL", "T-00001", &w).ok());
        QVERIFY(!w);
        QCOMPARE(m_kayit.istekler.size(), size_t(1));
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Makbuz Hatası"));
        // Just the start is compared, as the reason after the line break can depend on the system.
        QVERIFY2(m_kayit.son()->metin.startsWith(beklenen), qPrintable(m_kayit.son()->metin));
    }

    void save_pdf_and_show_the_copy()
    {
        QTemporaryDir bin;
        QFile x(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(x.open(QIODevice::WriteOnly));
        x.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.tmp'; /bin/mv '%1.tmp' '%1'\n")
                    .arg(bin.filePath(QStringLiteral("acilan")))
                    .toUtf8());
        x.close();
        x.setPermissions(x.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", bin.path().toUtf8());

        // No movement has this number, but the slash shows that the suggested file name is cleaned
        // like the stored one.
        MakbuzPenceresi* w = ac(QStringLiteral("T/00001"));
        QTest::mouseClick(w->kaydet_dugmesi(), Qt::LeftButton); // cancelled
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Kaydet);
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("PDF Kaydet"));
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("tahsilat_makbuzu_T_00001.pdf"));
        QCOMPARE(m_kayit.son()->filtre, QStringLiteral("PDF (*.pdf)"));

        QTemporaryDir hedef;
        const QString kopya = hedef.filePath(QStringLiteral("makbuz.pdf"));
        // One prepared answer for the next file dialog: the user picks this path.
        m_kayit.dosya_cevaplari = {kopya};
        QTest::mouseClick(w->kaydet_dugmesi(), Qt::LeftButton);
        // Two save requests and nothing else, so a successful save shows no message.
        QCOMPARE(m_kayit.istekler.size(), size_t(2));
        QCOMPARE(test_support::dosya_oku(kopya),
                 test_support::dosya_oku(m_veri->yol(QStringLiteral("pdfler/tahsilat_makbuzu_T_00001.pdf"))));
        QVERIFY(test_support::dosya_oku(kopya).startsWith("%PDF"));
        QFile acilan(bin.filePath(QStringLiteral("acilan")));
        // The viewer runs as a separate process and may finish after the click has returned.
        QTRY_VERIFY(acilan.exists());
        QVERIFY(acilan.open(QIODevice::ReadOnly));
        // The viewer is given the user's copy, not the file in pdfler.
        QCOMPARE(QString::fromUtf8(acilan.readAll()), kopya);

        // The folder "yok" does not exist and is not created by saving, so the copy fails and an
        // error follows the file request.
        m_kayit.dosya_cevaplari = {hedef.filePath(QStringLiteral("yok/x.pdf"))};
        QTest::mouseClick(w->kaydet_dugmesi(), Qt::LeftButton);
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("PDF"));
        QVERIFY2(m_kayit.son()->metin.startsWith(QStringLiteral("PDF kaydetme hatası: ")),
                 qPrintable(m_kayit.son()->metin));
    }

    void print_reports_a_failed_submission()
    {
        MakbuzPenceresi* w = ac();
        // Stands in for the print dialog: it picks a printer name that does not exist and returns
        // true, as if the user had accepted.
        pdf_gosterici::dialog_kancasi_kur([](QPrinter& p) {
            p.setPrinterName(QStringLiteral("Olmayan"));
            return true;
        });
        QTest::mouseClick(w->yazdir_dugmesi(), Qt::LeftButton);
        QCOMPARE(m_kayit.istekler.size(), size_t(1));
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Yazdırma"));
        // The PDF is made before the job is submitted and remains after the failure.
        QVERIFY(QFileInfo::exists(m_veri->yol(QStringLiteral("pdfler/tahsilat_makbuzu_T-00001.pdf"))));
    }
};

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TstUiMakbuzPenceresi)
#include "tst_ui_makbuz_penceresi.moc"
