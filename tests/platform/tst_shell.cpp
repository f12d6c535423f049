// The desktop's open action, PDF showing and silent printing, printer settings and the CUPS calls
// without a server. The system programs (xdg-open, lp, system-config-printer) are replaced by
// stand-ins on a private PATH that write their arguments down.
#include "platform/pdf_viewer.h"
#include "platform/printers.h"
#include "platform/shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstShell : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // PATH as it was before the tests; initTestCase saves it and cleanup puts it back.
    QByteArray m_eski_path;
    QString m_pdf;

    QString bin() const { return m_dir.filePath(QStringLiteral("bin")); }
    QString cikti(const QString& program) const { return m_dir.filePath(program + QStringLiteral(".args")); }

    // Writes a shell script that records its arguments one per line, so an argument with blanks
    // stays one entry: "fiş 1.pdf" is one line, not two.
    void sahte_program(const QString& ad)
    {
        const QString yol = bin() + QLatin1Char('/') + ad;
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QString out = cikti(ad);
        f.write(QStringLiteral(
                    "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\n/bin/mv '%1.tmp' '%1'\n")
                    .arg(out)
                    .toUtf8());
        f.close();
        // Without the execute bit a lookup on PATH would not take the script for a program.
        QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
    }

    // Waits up to 500 times 10 ms, about 5 seconds, because a started program can still be running
    // when the platform call has returned. A missing record gives "<not run>", while a program run
    // without arguments gives an empty list, so the two cases stay apart.
    QStringList argumanlar(const QString& program)
    {
        QFile f(cikti(program));
        for (int i = 0; i < 500 && !f.exists(); ++i)
            QTest::qWait(10);
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<not run>")};
        // Each argument ends with a newline, so the split leaves an empty last piece, which is
        // skipped.
        const QStringList l = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        f.close();
        // Removed so that the next call waits for a record of its own.
        f.remove();
        return l;
    }

    // Replaces PATH instead of extending it, so the machine's real xdg-open or lp is not found.
    // With false it names the empty folder and lookups by name find nothing.
    void yol_ayarla(bool programlar)
    {
        qputenv("PATH", programlar ? bin().toUtf8() : m_dir.filePath(QStringLiteral("bos")).toUtf8());
    }

    // The desktop's MIME tables: a private data folder whose mimeinfo.cache holds `satir`
    // (no file when empty); the config folders stay empty.
    void mime_tablosu(const QByteArray& satir)
    {
        const QString uyg = m_dir.filePath(QStringLiteral("share/applications"));
        QVERIFY(QDir().mkpath(uyg));
        QFile f(uyg + QStringLiteral("/mimeinfo.cache"));
        if (satir.isEmpty()) {
            // The rows share this folder, so a cache left by an earlier one would otherwise still
            // count.
            f.remove();
        } else {
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The text/plain entry is there in each written table, so a table that merely exists
            // does not pass for a PDF viewer.
            f.write("[MIME Cache]\ntext/plain=mousepad.desktop;\n" + satir + "\n");
        }
        qputenv("XDG_DATA_DIRS", m_dir.filePath(QStringLiteral("share")).toUtf8());
        // The other places for desktop settings point at the empty folder, so an application
        // registered on the machine cannot change the result. cleanup does not reset these
        // variables; a slot that needs a certain table sets it itself.
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("bos")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("bos")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", m_dir.filePath(QStringLiteral("bos")).toUtf8());
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(bin()));
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("bos"))));
        for (const char* p : {"xdg-open", "lp", "system-config-printer"})
            sahte_program(QString::fromLatin1(p));
        m_pdf = m_dir.filePath(QStringLiteral("fiş 1.pdf"));
        QFile f(m_pdf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
        f.close();
        m_eski_path = qgetenv("PATH");
        // No CUPS server is reachable, and the user's own lpoptions stay untouched.
        qputenv("CUPS_SERVER", m_dir.filePath(QStringLiteral("yok.sock")).toUtf8());
        qputenv("HOME", m_dir.path().toUtf8());
        // CUPS takes a default printer from these two variables, which would upset the checks that
        // expect none.
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
    }

    // Qt Test runs this after each slot and each data row, also after a failed one, so every run
    // has to choose its PATH anew.
    void cleanup() { qputenv("PATH", m_eski_path); }

    void open_passes_the_target_as_one_argument_data()
    {
        QTest::addColumn<QString>("hedef");
        QTest::addColumn<QString>("beklenen");
        // A shell would split this at & and ; and run $(id); the text has to arrive unchanged.
        QTest::newRow("web address with shell characters") << "https://ornek.com.tr/a?b=1&c=$(id);x"
                                                           << "https://ornek.com.tr/a?b=1&c=$(id);x";
        QTest::newRow("mail link") << "mailto:destek@ornek.com.tr?subject=Merhaba Dünya"
                                   << "mailto:destek@ornek.com.tr?subject=Merhaba Dünya";
        QTest::newRow("file with blanks and quotes") << "/tmp/a b/\"c\" 'd'.pdf"
                                                     << "/tmp/a b/\"c\" 'd'.pdf";
        // xdg-open would read a leading dash as an option. The "./" prefix still names the same
        // file in the current folder.
        QTest::newRow("name that looks like an option") << "--help"
                                                        << "./--help";
    }

    void open_passes_the_target_as_one_argument()
    {
        QFETCH(QString, hedef);
        QFETCH(QString, beklenen);
        yol_ayarla(true);
        // Filled beforehand, so the empty check shows that success clears an old message.
        std::string hata = "eski";
        QVERIFY(platform::ac(hedef.toStdString(), &hata));
        QVERIFY(hata.empty());
        QCOMPARE(argumanlar(QStringLiteral("xdg-open")), QStringList{beklenen});
    }

    void missing_tools_are_reported()
    {
        yol_ayarla(false);
        std::string hata;
        QVERIFY(!platform::ac("https://ornek.com.tr", &hata));
        QCOMPARE(QString::fromStdString(hata), QStringLiteral("xdg-open bulunamadı."));
        QVERIFY(!platform::goruntuleyici_var());
        QVERIFY(!platform::pdf_goster(m_pdf.toStdString(), &hata));
        QVERIFY(!platform::pdf_sessiz_yazdir(m_pdf.toStdString(), "", &hata));
        QCOMPARE(QString::fromStdString(hata), QStringLiteral("lp bulunamadı (CUPS yazdırma komutu)."));
        QVERIFY(!platform::ac("", &hata));
        QVERIFY(!hata.empty());
    }

    void xdg_open_without_a_pdf_application_is_no_viewer_data()
    {
        QTest::addColumn<QByteArray>("satir");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("no MIME table") << QByteArray() << false;
        QTest::newRow("other types only") << QByteArray("image/png=eog.desktop;") << false;
        // The type is listed but no application follows it, which counts as no viewer.
        QTest::newRow("empty entry") << QByteArray("application/pdf=") << false;
        // Only the cache names this desktop file and none is created, so the entry alone is enough
        // for a yes.
        QTest::newRow("pdf viewer") << QByteArray("application/pdf=org.gnome.Evince.desktop;") << true;
    }

    void xdg_open_without_a_pdf_application_is_no_viewer()
    {
        // xdg-open alone ends with "no method available" and shows nothing: callers then need
        // the preview of their own.
        QFETCH(QByteArray, satir);
        QFETCH(bool, beklenen);
        yol_ayarla(true);
        mime_tablosu(satir);
        QCOMPARE(platform::goruntuleyici_var(), beklenen);
        std::string hata;
        // Showing must agree with the query before it, so that a caller can ask first and rely on
        // the answer.
        QCOMPARE(platform::pdf_goster(m_pdf.toStdString(), &hata), beklenen);
        if (beklenen) {
            QCOMPARE(argumanlar(QStringLiteral("xdg-open")), QStringList{m_pdf});
        } else {
            QCOMPARE(QString::fromStdString(hata),
                     QStringLiteral("Bu sistemde PDF dosyalarını açan bir program kayıtlı değil."));
            // Earlier records were deleted when read, so a file here would mean xdg-open had been
            // started.
            QVERIFY(!QFile::exists(cikti(QStringLiteral("xdg-open"))));
        }
    }

    void pdf_is_shown_with_the_desktop_viewer()
    {
        yol_ayarla(true);
        mime_tablosu("application/pdf=org.gnome.Evince.desktop;");
        QVERIFY(platform::goruntuleyici_var());
        QVERIFY(platform::pdf_goster(m_pdf.toStdString()));
        QCOMPARE(argumanlar(QStringLiteral("xdg-open")), QStringList{m_pdf});
        std::string hata;
        // A registered viewer does not help when the file is missing. hata is still empty at this
        // point, as the calls above were not given it.
        QVERIFY(!platform::pdf_goster(m_dir.filePath(QStringLiteral("yok.pdf")).toStdString(), &hata));
        QVERIFY(!hata.empty());
    }

    void silent_print_goes_unscaled_to_the_printer_data()
    {
        QTest::addColumn<QString>("yazici");
        QTest::addColumn<QStringList>("beklenen"); // before the file
        // Only the outer blanks go; those inside the name stay, and the name remains a single
        // argument after -d.
        QTest::newRow("named, blanks trimmed")
            << "  Fiş Yazıcısı 80mm " << QStringList{"-d", "Fiş Yazıcısı 80mm", "-o", "print-scaling=none"};
        // Without a name there is no -d, which leaves the choice to lp's own default. A name of
        // blanks is trimmed to the same case.
        QTest::newRow("default") << "" << QStringList{"-o", "print-scaling=none"};
        QTest::newRow("blank means default") << "   " << QStringList{"-o", "print-scaling=none"};
    }

    void silent_print_goes_unscaled_to_the_printer()
    {
        QFETCH(QString, yazici);
        QFETCH(QStringList, beklenen);
        yol_ayarla(true);
        QVERIFY(platform::pdf_sessiz_yazdir(m_pdf.toStdString(), yazici.toStdString()));
        // The file comes last, after the options.
        QCOMPARE(argumanlar(QStringLiteral("lp")), beklenen << m_pdf);
    }

    void printer_settings_open_a_tool()
    {
        yol_ayarla(true);
        QVERIFY(platform::yazici_ayarlarini_ac());
        // An empty list means the tool ran without arguments; had it not run, the list would hold
        // "<not run>".
        QCOMPARE(argumanlar(QStringLiteral("system-config-printer")), QStringList());
        // Under another name the tool is no longer found, and the function falls back to opening
        // the local CUPS web page through xdg-open.
        QFile::rename(bin() + "/system-config-printer", bin() + "/scp");
        QVERIFY(platform::yazici_ayarlarini_ac());
        QFile::rename(bin() + "/scp", bin() + "/system-config-printer");
        QCOMPARE(argumanlar(QStringLiteral("xdg-open")), QStringList{QStringLiteral("http://localhost:631/")});
    }

    void printers_without_a_server_fail_cleanly()
    {
        QVERIFY(platform::yazicilar().empty());
        QCOMPARE(platform::varsayilan_yazici(), std::string());
        std::string hata;
        QVERIFY(!platform::varsayilan_yazici_ata("Olmayan Yazıcı", &hata));
        QCOMPARE(QString::fromStdString(hata), QStringLiteral("Yazıcı bulunamadı: Olmayan Yazıcı"));
        // An empty name asks for the default printer, and there is none to be had without a
        // server.
        QVERIFY(!platform::pdf_yazdir(m_pdf.toStdString(), "", &hata));
        QVERIFY(!hata.empty());
        QVERIFY(!platform::pdf_yazdir(m_pdf.toStdString(), "Olmayan", &hata));
        QVERIFY(!hata.empty());
        // File and printer are both missing here, and the message names the file, so the file is
        // checked first.
        QVERIFY(!platform::pdf_yazdir(m_dir.filePath(QStringLiteral("yok.pdf")).toStdString(), "Olmayan", &hata));
        QVERIFY(QString::fromStdString(hata).startsWith(QStringLiteral("PDF dosyası bulunamadı: ")));
        // HOME points into m_dir, so this is where CUPS would save a user's default printer; the
        // refused change must not have written it.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral(".cups/lpoptions"))));
    }
};

// No display is needed: the waiting in argumanlar works with the event loop of QCoreApplication.
QTEST_GUILESS_MAIN(TstShell)
#include "tst_shell.moc"
