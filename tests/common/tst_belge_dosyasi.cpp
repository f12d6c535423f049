/*
 * Checks how documents are written to disk, how print files are named and cleared by age, and how
 * CSV lines are quoted and guarded against formulas. The write tests work in a temporary folder
 * and compare the folder's contents as well as the message, so leftovers are noticed. The clean-up
 * test points TMPDIR at its own folder and moves time with a fixed clock, so it has to put TMPDIR
 * back at the end. The CSV tests run from tables, first for a single cell and then for whole lines
 * under both separators.
 */
#include "common/belge_dosyasi.h"
#include "common/saat.h"
#include "test_support.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstBelgeDosyasi : public QObject
{
    Q_OBJECT

  private slots:
    void yaz_eskisinin_yerine_koyar_ve_artik_birakmaz()
    {
        QTemporaryDir d;
        QString yol = d.filePath(QStringLiteral("rapor.csv"));
        QVERIFY(belge_dosyasi::yaz(yol, "bir").ok());
        QVERIFY(belge_dosyasi::yaz(yol, "iki").ok());
        QCOMPARE(test_support::dosya_oku(yol), QByteArray("iki"));
        // Hidden files are listed too, because a temporary file left by the write could start with
        // a dot and go unnoticed otherwise.
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("rapor.csv")});
    }

    void yazilamayan_hedef_nedeniyle_bildirilir()
    {
        QTemporaryDir d;
        // The parent folder is missing. It is not created on the way, and the message names that
        // folder, not the file.
        IslemSonucu hata = belge_dosyasi::yaz(d.filePath(QStringLiteral("yok/rapor.csv")), "x");
        QCOMPARE(hata.tur, SonucTuru::Hata);
        QCOMPARE(hata.metin,
                 QStringLiteral("Klasör bulunamadı: ") + QDir::toNativeSeparators(d.filePath(QStringLiteral("yok"))));
        // a target that is a folder: the rename fails, the folder stays, no temporary file is left
        QVERIFY(QDir(d.path()).mkdir(QStringLiteral("klasor.pdf")));
        // With something inside, the folder cannot be removed like an empty one, so a write that
        // tried to clear its target first would not get through either.
        QDir(d.filePath(QStringLiteral("klasor.pdf"))).mkdir(QStringLiteral("ic"));
        hata = belge_dosyasi::yaz(d.filePath(QStringLiteral("klasor.pdf")), "x");
        QVERIFY(!hata.ok());
        QCOMPARE(hata.metin, QStringLiteral("Bu adla bir klasör var: ") +
                                 QDir::toNativeSeparators(d.filePath(QStringLiteral("klasor.pdf"))));
        // The filter leaves out folders, so klasor.pdf itself does not appear and an empty list
        // means no stray file.
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // a name longer than the file system takes: said in Turkish, not "(File name too long)"
        const QString uzun = d.filePath(QString(300, QLatin1Char('a')) + QStringLiteral(".pdf"));
        hata = belge_dosyasi::yaz(uzun, "x");
        QVERIFY(!hata.ok());
        QVERIFY2(hata.metin.startsWith(QStringLiteral("Dosya adı çok uzun: ")), qPrintable(hata.metin));
    }

    // Asking twice for the same name must give two paths, so a second print cannot overwrite a
    // file a viewer still has open. The unique part goes between the base name and the extension,
    // which keeps the file type recognisable.
    void yazdirma_dosyalari_ayri()
    {
        QString a = belge_dosyasi::yazdirma_dosyasi(QStringLiteral("kasa_raporu.pdf"));
        QString b = belge_dosyasi::yazdirma_dosyasi(QStringLiteral("kasa_raporu.pdf"));
        QVERIFY(a != b);
        QVERIFY(QFileInfo(a).fileName().startsWith(QStringLiteral("kasa_raporu_")));
        QVERIFY(a.endsWith(QStringLiteral(".pdf")));
        QCOMPARE(QFileInfo(a).absolutePath(), QDir::temp().absoluteFilePath(QStringLiteral("Mizanor-yazdir")));
    }

    void eski_yazdirma_dosyalari_silinir()
    {
        // Only our own print files older than a day go; a fresh one, another program's file and a
        // file of ours without the unique part stay.
        QTemporaryDir tmp;
        const QByteArray eski_tmp = qgetenv("TMPDIR");
        // Qt looks up TMPDIR when the temp path is asked for, so this must come before the first
        // call that builds a print path.
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        const QString klasor = belge_dosyasi::yazdirma_klasoru();
        QCOMPARE(klasor, tmp.path() + QStringLiteral("/Mizanor-yazdir"));
        const QString yeni = belge_dosyasi::yazdirma_dosyasi(QStringLiteral("ekstre_yazdir.pdf"));
        const QString eski = belge_dosyasi::yazdirma_dosyasi(QStringLiteral("teklif.pdf"));
        // Lies directly in the temp folder, outside Mizanor-yazdir, but carries a unique part of
        // twelve hex digits and so counts as ours.
        const QString kok_eski = tmp.path() + QStringLiteral("/kasa_raporu_0123456789ab.pdf");
        // Same beginning as the file above, but "baskasi" is not a hex part, so the name alone
        // must keep it from being deleted.
        const QString yabanci = tmp.path() + QStringLiteral("/kasa_raporu_baskasi.pdf");
        const QString kendi_adsiz = klasor + QStringLiteral("/not.txt");
        for (const QString& y : {yeni, eski, kok_eski, yabanci, kendi_adsiz}) {
            // Opening for writing does not create folders, so this also relies on the print folder
            // having been made by the calls above.
            QFile f(y);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4");
        }
        const QDateTime an = QDateTime::currentDateTime();
        auto zaman = [](const QString& y, const QDateTime& t) {
            QFile f(y);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(t, QFileDevice::FileModificationTime));
        };
        // 25 hours is just past the one-day limit. Two of these four must survive all the same, so
        // age alone cannot decide.
        for (const QString& y : {eski, kok_eski, yabanci, kendi_adsiz})
            zaman(y, an.addSecs(-25 * 3600));
        // 23 hours is just inside the limit, so this file has to outlive the first pass.
        zaman(yeni, an.addSecs(-23 * 3600));
        {
            // The age is measured against this fixed clock, so the result does not depend on how
            // long the test takes.
            saat::SabitSaat s(an);
            QCOMPARE(belge_dosyasi::eski_yazdirma_dosyalarini_sil(), 2);
        }
        QVERIFY(QFileInfo::exists(yeni) && QFileInfo::exists(yabanci) && QFileInfo::exists(kendi_adsiz));
        QVERIFY(!QFileInfo::exists(eski) && !QFileInfo::exists(kok_eski));
        {
            saat::SabitSaat s(an.addSecs(2 * 3600)); // a day after the fresh one
            // The fresh file is now 23 + 2 = 25 hours old and goes. A count of one also shows that
            // the two foreign names are still spared at 27 hours.
            QCOMPARE(belge_dosyasi::eski_yazdirma_dosyalarini_sil(), 1);
        }
        QVERIFY(!QFileInfo::exists(yeni));
        // qgetenv() gives an empty value for a variable that was not set, so that case is restored
        // by unsetting it, not by setting it to empty.
        if (eski_tmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", eski_tmp);
    }

    // A cell that a spreadsheet could read as a formula gets a leading apostrophe. The minus sign
    // is the hard case: -1.250,00 and -5,00 TL are amounts and stay as they are, while -2+3... and
    // -iade are not and get the apostrophe. An equals sign in the middle of a cell is harmless and
    // left alone.
    void csv_formul_koruma_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("düz") << QStringLiteral("Ahmet") << QStringLiteral("Ahmet");
        QTest::newRow("boş") << QString() << QString();
        QTest::newRow("eşittir") << QStringLiteral("=HYPERLINK(\"x\")") << QStringLiteral("'=HYPERLINK(\"x\")");
        QTest::newRow("artı") << QStringLiteral("+90 555") << QStringLiteral("'+90 555");
        QTest::newRow("at") << QStringLiteral("@SUM(A1)") << QStringLiteral("'@SUM(A1)");
        // A leading tab or carriage return is guarded as well, since a spreadsheet may drop it and
        // then see the equals sign behind it.
        QTest::newRow("sekme") << QStringLiteral("\t=1") << QStringLiteral("'\t=1");
        QTest::newRow("eksi tutar") << QStringLiteral("-1.250,00") << QStringLiteral("-1.250,00");
        QTest::newRow("ortada eşittir") << QStringLiteral("a=b") << QStringLiteral("a=b");
        QTest::newRow("eksi formül") << QStringLiteral("-2+3+cmd|' /C calc'!A0")
                                     << QStringLiteral("'-2+3+cmd|' /C calc'!A0");
        QTest::newRow("eksi tutar TL") << QStringLiteral("-5,00 TL") << QStringLiteral("-5,00 TL");
        QTest::newRow("eksi metin") << QStringLiteral("-iade") << QStringLiteral("'-iade");
        QTest::newRow("satır başı") << QStringLiteral("\r=1") << QStringLiteral("'\r=1");
    }
    void csv_formul_koruma()
    {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        QCOMPARE(belge_dosyasi::csv_formul_koru(metin), beklenen);
    }

    // One line under either separator: a cell holding the other one is quoted too, so a spreadsheet
    // that splits on ";" (the Turkish default) or on "," never sees a cell starting with "=".
    void csv_satiri_data()
    {
        QTest::addColumn<QStringList>("hucreler");
        QTest::addColumn<QString>("noktali_virgul");
        QTest::addColumn<QString>("virgul");
        QTest::newRow("düz") << QStringList{"a", "b"} << "a;b\r\n"
                             << "a,b\r\n";
        // A cell after a quoted one is read unquoted by a spreadsheet splitting on the other
        // separator: what follows a separator or a line break inside a cell is guarded too.
        QTest::newRow("noktalı virgül ve formül")
            << QStringList{"1,00", "x;=cmd|' /C calc'!A0"} << "\"1,00\";\"x;'=cmd|' /C calc'!A0\"\r\n"
            << "\"1,00\",\"x;'=cmd|' /C calc'!A0\"\r\n";
        // Both cells contain a comma, so both are quoted even when the separator is a semicolon.
        // Inside them the text after the comma is judged like a new cell: =1+1 and -2+3 each get
        // an apostrophe.
        QTest::newRow("virgül ve formül") << QStringList{"x,=1+1", "a,-2+3"} << "\"x,'=1+1\";\"a,'-2+3\"\r\n"
                                          << "\"x,'=1+1\",\"a,'-2+3\"\r\n";
        // The decimal comma is enough to force quotes under either separator, but the negative
        // amount gets no apostrophe.
        QTest::newRow("tutar") << QStringList{"1.234,56", "-5,00"} << "\"1.234,56\";\"-5,00\"\r\n"
                               << "\"1.234,56\",\"-5,00\"\r\n";
        // A quote is doubled, and a line break stays inside the quoted cell. The text after the
        // break is judged afresh, so @f is guarded while d is not.
        QTest::newRow("tırnak ve satır") << QStringList{"a\"b", "c\nd", "e\n@f"} << "\"a\"\"b\";\"c\nd\";\"e\n'@f\"\r\n"
                                         << "\"a\"\"b\",\"c\nd\",\"e\n'@f\"\r\n";
        // Neither cell holds a separator, quote or line break, so the guard is added without
        // quotes.
        QTest::newRow("başta formül") << QStringList{"=1", "@x"} << "'=1;'@x\r\n"
                                      << "'=1,'@x\r\n";
    }
    void csv_satiri()
    {
        QFETCH(QStringList, hucreler);
        QFETCH(QString, noktali_virgul);
        QFETCH(QString, virgul);
        // The same cells go through both separators, and except for the separator itself the
        // results in the table are identical.
        QCOMPARE(belge_dosyasi::csv_satiri(hucreler, QLatin1Char(';')), noktali_virgul);
        QCOMPARE(belge_dosyasi::csv_satiri(hucreler, QLatin1Char(',')), virgul);
    }
};

// Runs without a GUI application, so the tests need no display.
QTEST_GUILESS_MAIN(TstBelgeDosyasi)
#include "tst_belge_dosyasi.moc"
