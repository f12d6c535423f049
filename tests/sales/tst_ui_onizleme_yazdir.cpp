// The print dialog "Fiş Önizleme / Yazdır": the messages of each failure, printing on the printer
// typed or chosen, the preview (desktop viewer, or our own window when there is none), "PDF Kaydet"
// with the time stamps kept. xdg-open and lp are stand-ins on a private PATH that write down their
// arguments; no CUPS server is reachable, so the printer list is empty.
#include "common/pdf_canvas.h"
#include "common/ui/pdf_gosterici.h"
#include "sales/ui/onizleme_yazdir_penceresi.h"
#include "test_support.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TstUiOnizlemeYazdir : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QByteArray m_eski_path;
    ui_hooks::Kaydedici m_kayit;
    // A PDF path shared by the tests. It is written once with a fixed modification time and must
    // stay unchanged, because the save test compares both content and time.
    QString m_pdf;

    QString bin() const { return m_dir.filePath(QStringLiteral("bin")); }
    QString cikti(const QString& program) const { return m_dir.filePath(program + QStringLiteral(".args")); }

    // Writes a shell script that stores its arguments one per line, so an argument with blanks in
    // it stays recognisable as one. The output is renamed into place when complete, and mv has its
    // full path because the private PATH does not contain it.
    void sahte_program(const QString& ad)
    {
        QFile f(bin() + QLatin1Char('/') + ad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral(
                    "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\n/bin/mv '%1.tmp' '%1'\n")
                    .arg(cikti(ad))
                    .toUtf8());
        f.close();
        QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
    }

    // Waits up to 500 × 10 ms, about five seconds, for the program to leave its output. A program
    // that did not start gives "<not run>", so the caller's comparison fails with a readable
    // value.
    QStringList argumanlar(const QString& program)
    {
        QFile f(cikti(program));
        for (int i = 0; i < 500 && !f.exists(); ++i)
            QTest::qWait(10);
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<not run>")};
        const QStringList l = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        f.close();
        // Without this the next call would find the old file at once and report the arguments of
        // the earlier run.
        f.remove();
        return l;
    }

    // Makes PATH offer exactly the named programs. The folder is rebuilt from nothing each time,
    // so a program left out cannot be found, and an empty list gives a PATH without any program.
    // The scripts in bin() survive, as just links are removed.
    void yol(const QStringList& programlar)
    {
        const QString k = m_dir.filePath(QStringLiteral("yol"));
        QDir(k).removeRecursively();
        QDir().mkpath(k);
        for (const QString& p : programlar)
            QFile::link(bin() + QLatin1Char('/') + p, k + QLatin1Char('/') + p);
        qputenv("PATH", k.toUtf8());
    }

    // The first function makes the PDF for viewing and the second the one for printing; an empty
    // second one lets printing fall back on the first. With otomatik the preview opens without a
    // click. The QPointer turns null when the dialog is deleted, so a test can watch that happen.
    QPointer<OnizlemeYazdirPenceresi> ac(onizleme::PdfUretici u, onizleme::PdfUretici y = {}, bool otomatik = false)
    {
        return ac_onizleme_yazdir_penceresi(nullptr, QStringLiteral("SN1"), QStringLiteral("satisfis"), std::move(u),
                                            std::move(y), otomatik);
    }

    // Joins title and text of each request, so one comparison covers number, order and wording of
    // the messages.
    QStringList mesajlar() const
    {
        QStringList l;
        for (const auto& i : m_kayit.istekler)
            l << i.baslik + QStringLiteral(": ") + i.metin;
        return l;
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(bin()));
        for (const char* p : {"xdg-open", "lp"})
            sahte_program(QString::fromLatin1(p));
        m_pdf = m_dir.filePath(QStringLiteral("satisfis_SN1.pdf"));
        QFile f(m_pdf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A header is enough content, since this file is copied or handed over by path and is not
        // drawn by these tests.
        f.write("%PDF-1.4\n% örnek\n");
        // The buffered bytes must reach the file before its time is set; written at close, they
        // would move the modification time to now.
        f.flush();
        QVERIFY(f.setFileTime(QDateTime(QDate(2025, 3, 5), QTime(14, 30, 0)), QFileDevice::FileModificationTime));
        f.close();
        m_eski_path = qgetenv("PATH");
        qputenv("CUPS_SERVER", m_dir.filePath(QStringLiteral("yok.sock")).toUtf8());
        // CUPS also reads per-user settings, including a default printer, from the home folder. An
        // empty one keeps the result independent of the machine.
        qputenv("HOME", m_dir.path().toUtf8());
        test_support::pdf_goruntuleyicisi_kayitli(m_dir.path());
        // Both variables can name a default printer, which would break the expectation that no
        // printer is known.
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
    }

    void init()
    {
        m_kayit = {};
        m_kayit.kur();
        // Both programs are available at the start; a test that needs one to be missing calls
        // yol() again.
        yol({QStringLiteral("xdg-open"), QStringLiteral("lp")});
    }

    void cleanup()
    {
        qputenv("PATH", m_eski_path);
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QTest::qWait(10);
    }

    void dialog_contents()
    {
        // A number made of blanks counts as empty: there is a warning and no dialog. The empty
        // producers play no part, as the check comes first.
        QVERIFY(!ac_onizleme_yazdir_penceresi(nullptr, QStringLiteral("  "), QStringLiteral("satisfis"), {}, {}));
        QCOMPARE(mesajlar(), QStringList{QStringLiteral("Yazdırma: Belge No boş olamaz.")});
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Uyari);

        auto d = ac([this](const QString&, const QString&) { return Sonuclu<QString>::tamam(m_pdf); });
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("Fiş Önizleme / Yazdır"));
        QCOMPARE(d->windowModality(), Qt::ApplicationModal);
        QStringList etiketler;
        for (QLabel* l : d->findChildren<QLabel*>())
            etiketler << test_support::gorunen_metin(l);
        QVERIFY(etiketler.contains(QStringLiteral("Belge No: SN1")));
        QVERIFY(etiketler.contains(QStringLiteral("Tip: Satış Fişi"))); // the kind in words, not its file name
        QVERIFY(etiketler.contains(QStringLiteral("Yazıcı:")));
        // No printer found: the list is empty and a name can be typed.
        QCOMPARE(d->yazici_kutusu()->count(), 0);
        QVERIFY(d->yazici_kutusu()->isEditable());
        QStringList dugmeler;
        for (QPushButton* b : d->findChildren<QPushButton*>())
            dugmeler << test_support::gorunen_metin(b);
        // The comparison covers the full set of buttons and their order, so a new or moved button
        // has to be entered here.
        QCOMPARE(dugmeler, (QStringList{"Önizleme Aç", "Yazdır", "PDF Kaydet", "Kapat"}));
        const QSize boyut = d->size();
        // Asking for 100 more in each direction changes nothing, so the size is fixed.
        d->resize(boyut + QSize(100, 100));
        QCOMPARE(d->size(), boyut);
        QTest::mouseClick(d->kapat_dugmesi(), Qt::LeftButton);
        // Closing also deletes the dialog, but not during the click itself, hence the wait for the
        // pointer to turn null.
        QTRY_VERIFY(!d);
    }

    void failures_data()
    {
        QTest::addColumn<int>("uretici"); // 0 none, 1 fails, 2 no file
        QTest::addColumn<int>("dugme");   // 0 preview, 1 print, 2 save
        QTest::addColumn<QStringList>("beklenen");
        const QString yok = QStringLiteral("PDF oluşturulamadı.");
        // A missing or failing producer gives two messages, first the cause and then the general
        // "no PDF" one. A producer that reports success with a path that does not exist gives just
        // the second.
        QTest::newRow("preview, no producer")
            << 0 << 0 << QStringList{"Önizleme: PDF üretici bağlı değil.", "Önizleme: " + yok};
        QTest::newRow("preview, producer fails")
            << 1 << 0 << QStringList{"Önizleme: PDF hazırlanamadı:\nSatış kaydı bulunamadı.", "Önizleme: " + yok};
        QTest::newRow("preview, no file") << 2 << 0 << QStringList{"Önizleme: " + yok};
        QTest::newRow("print, no producer")
            << 0 << 1 << QStringList{"Yazdırma: PDF üretici bağlı değil.", "Yazdırma: " + yok};
        // Printing has its own wording for a failed producer, different from the preview's, while
        // the reason on the second line is the producer's own text.
        QTest::newRow("print, producer fails")
            << 1 << 1
            << QStringList{"Yazdırma: Yazdırma PDF'i hazırlanamadı:\nSatış kaydı bulunamadı.", "Yazdırma: " + yok};
        QTest::newRow("print, no file") << 2 << 1 << QStringList{"Yazdırma: " + yok};
        QTest::newRow("save, no file") << 2 << 2 << QStringList{"PDF Kaydet: " + yok};
    }
    void failures()
    {
        QFETCH(int, uretici);
        QFETCH(int, dugme);
        QFETCH(QStringList, beklenen);
        // For case 0 the function stays empty, which is what "no producer" means to the dialog.
        onizleme::PdfUretici u;
        if (uretici == 1)
            u = [](const QString&, const QString&) {
                return Sonuclu<QString>::hata(QStringLiteral("Hata"), QStringLiteral("Satış kaydı bulunamadı."));
            };
        else if (uretici == 2)
            u = [this](const QString&, const QString&) {
                // Success with a path at which no file was written: the dialog has to check the
                // file itself and not just the result.
                return Sonuclu<QString>::tamam(m_dir.filePath(QStringLiteral("yok.pdf")));
            };
        // The same function serves both roles, so each button meets the failure under test.
        auto d = ac(u, u);
        QPushButton* b = dugme == 0 ? d->onizleme_dugmesi() : dugme == 1 ? d->yazdir_dugmesi() : d->kaydet_dugmesi();
        QTest::mouseClick(b, Qt::LeftButton);
        // Leaves time for a further message, or for a program started by mistake, to show up
        // before the exact comparison and the check that neither program ran.
        QTest::qWait(120);
        QCOMPARE(mesajlar(), beklenen);
        // With two messages the first is an error and the second a warning. With one, front and
        // back are the same request, and it is a warning.
        QCOMPARE(m_kayit.istekler.front().tur, beklenen.size() == 2 ? ui_hooks::Tur::Hata : ui_hooks::Tur::Uyari);
        QCOMPARE(m_kayit.istekler.back().tur, ui_hooks::Tur::Uyari);
        QVERIFY(d->isVisible()); // the dialog stays open
        QVERIFY(!QFile::exists(cikti(QStringLiteral("xdg-open"))) && !QFile::exists(cikti(QStringLiteral("lp"))));
    }

    // A typed printer name goes without its blanks; without one the default printer; the printing
    // producer is used, or the viewing one when there is none.
    void print_goes_to_the_typed_printer()
    {
        QStringList istenen;
        // Makes a producer that notes its label, the number and the kind at each call. The label
        // is captured by value because the producer outlives this call; the list is captured by
        // reference so that the test sees the entries.
        auto izle = [this, &istenen](const QString& ad) {
            return [this, &istenen, ad](const QString& no, const QString& tur) {
                istenen << ad + QLatin1Char(':') + no + QLatin1Char(':') + tur;
                return Sonuclu<QString>::tamam(m_pdf);
            };
        };
        auto d = ac(izle(QStringLiteral("görüntü")), izle(QStringLiteral("baskı")));
        d->yazici_kutusu()->setEditText(QStringLiteral("  Fiş Yazıcısı 80mm "));
        QTest::mouseClick(d->yazdir_dugmesi(), Qt::LeftButton);
        // The outer blanks are gone and the inner one is kept, with the whole name as a single
        // argument after -d.
        QCOMPARE(argumanlar(QStringLiteral("lp")),
                 (QStringList{"-d", "Fiş Yazıcısı 80mm", "-o", "print-scaling=none", m_pdf}));
        d->yazici_kutusu()->setEditText(QString());
        QTest::mouseClick(d->yazdir_dugmesi(), Qt::LeftButton);
        // An empty name leaves out -d altogether, so lp chooses its default printer.
        QCOMPARE(argumanlar(QStringLiteral("lp")), (QStringList{"-o", "print-scaling=none", m_pdf}));
        // Each click asks the printing producer again; the file from the first click is not
        // reused, and the viewing producer is not called.
        QCOMPARE(istenen, (QStringList{"baskı:SN1:satisfis", "baskı:SN1:satisfis"}));
        QVERIFY(m_kayit.istekler.empty());
        d->close();

        istenen.clear();
        auto d2 = ac(izle(QStringLiteral("görüntü")));
        QTest::mouseClick(d2->yazdir_dugmesi(), Qt::LeftButton);
        // The new dialog has no printer name typed in, so the three arguments are -o, its value
        // and the path.
        QCOMPARE(argumanlar(QStringLiteral("lp")).size(), 3);
        QCOMPARE(istenen, QStringList{"görüntü:SN1:satisfis"});

        // lp disappears while the dialog is open. The program is looked up at each click, so the
        // same button that just worked now reports it missing.
        yol({QStringLiteral("xdg-open")});
        QTest::mouseClick(d2->yazdir_dugmesi(), Qt::LeftButton);
        QTRY_COMPARE(mesajlar(), QStringList{QStringLiteral("Yazdırma: lp bulunamadı (CUPS yazdırma komutu).")});
    }

    void preview_with_and_without_a_viewer()
    {
        auto d = ac([this](const QString&, const QString&) { return Sonuclu<QString>::tamam(m_pdf); });
        QTest::mouseClick(d->onizleme_dugmesi(), Qt::LeftButton);
        // The viewer gets the producer's file directly, as its one argument.
        QCOMPARE(argumanlar(QStringLiteral("xdg-open")), QStringList{m_pdf});

        // Without a desktop viewer our own preview window shows the file.
        yol({});
        QTemporaryDir k;
        // Our own window has to draw the page, so this part needs a real PDF instead of the bare
        // header in m_pdf.
        const QString gercek = k.filePath(QStringLiteral("g.pdf"));
        {
            // The inner block ends the life of the writer before the dialog opens the finished
            // file.
            pdf::Belge b(gercek);
            b.sayfa_ekle(200, 200);
            b.yaz(20, 100, QStringLiteral("Önizleme"));
            QVERIFY(b.bitir().ok());
        }
        // The last argument asks for the preview at opening, so no button is clicked here.
        auto d2 = ac([gercek](const QString&, const QString&) { return Sonuclu<QString>::tamam(gercek); }, {}, true);
        PdfOnizlemePenceresi* p = nullptr;
        // The search is repeated until the timer has fired, and p keeps the window found by the
        // last try.
        QTRY_VERIFY((p = d2->findChild<PdfOnizlemePenceresi*>()) != nullptr); // opened by itself after 150 ms
        QVERIFY(p->isVisible());
        QCOMPARE(p->sayfa_sayisi(), 1);
        QVERIFY(m_kayit.istekler.empty());
    }

    void save_copies_with_time_stamps()
    {
        auto d = ac([this](const QString&, const QString&) { return Sonuclu<QString>::tamam(m_pdf); });
        // Cancelled: nothing.
        QTest::mouseClick(d->kaydet_dugmesi(), Qt::LeftButton);
        // The one request is the file dialog itself; cancelling it adds no message.
        QCOMPARE(m_kayit.istekler.size(), size_t(1));
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Kaydet);
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("PDF Kaydet"));
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("satisfis_SN1.pdf"));
        QCOMPARE(m_kayit.son()->filtre, QStringLiteral("PDF Dosyası (*.pdf)"));

        QTemporaryDir hedef_klasor;
        // The chosen name has no ending, and the checks below expect ".pdf" to be added to it.
        const QString hedef = hedef_klasor.filePath(QStringLiteral("kopya"));
        m_kayit.dosya_cevaplari = {hedef};
        QTest::mouseClick(d->kaydet_dugmesi(), Qt::LeftButton);
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Bilgi);
        QCOMPARE(mesajlar().last(), QStringLiteral("PDF Kaydet: PDF kaydedildi."));
        QCOMPARE(test_support::dosya_oku(hedef + ".pdf"), test_support::dosya_oku(m_pdf));
        // An ordinary copy would carry the current time; the expected one is the time set in
        // initTestCase.
        QCOMPARE(QFileInfo(hedef + ".pdf").lastModified(), QDateTime(QDate(2025, 3, 5), QTime(14, 30, 0)));
        // Hidden files are listed too, so a temporary file left behind by the copy would show.
        QCOMPARE(QDir(hedef_klasor.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kopya.pdf"});

        // Missing folders are not created for the user: saving fails with an error box.
        m_kayit.dosya_cevaplari = {hedef_klasor.filePath(QStringLiteral("yok/klasör/x.pdf"))};
        QTest::mouseClick(d->kaydet_dugmesi(), Qt::LeftButton);
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Hata);
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("PDF Kaydet"));
        // The text is just checked for not being empty, as the reason can vary with the system.
        QVERIFY(!m_kayit.son()->metin.isEmpty());
    }
};

// The dialog and the preview are widgets, so the tests run under a QApplication.
QTEST_MAIN(TstUiOnizlemeYazdir)
#include "tst_ui_onizleme_yazdir.moc"
