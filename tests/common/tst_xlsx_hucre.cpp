// Workbook cells reopened as a spreadsheet reads them: amounts, counts, dates, times and texts with
// their kinds and number formats, and the date and time texts the writers take as dates.
#include "common/xlsx_hucre.h"
#include "test_support.h"
#include "xlsx_okuyucu.h"
#include <QtTest>
#include <xlsxwriter.h>

// Checks the date and time readers on single texts, then writes one cell of each kind with Yazici
// and reads the closed workbook back. What counts is the stored cell: whether it is a number, its
// number format, its weight and the text a reader would see. A text that is no date must still
// arrive, as plain text.
class TstXlsxHucre : public QObject
{
    Q_OBJECT
  private slots:
    void metinler_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<QTime>("saat");
        QTest::newRow("tek haneli gün ve ay") << "7.3.2025" << QDate(2025, 3, 7) << QTime();
        QTest::newRow("iki haneli, boşluklu") << " 07.03.2025 " << QDate(2025, 3, 7) << QTime();
        QTest::newRow("olmayan gün") << "31.02.2025" << QDate() << QTime();
        QTest::newRow("iki haneli yıl") << "7.3.25" << QDate() << QTime();
        QTest::newRow("saat ve dakika") << "9:05" << QDate() << QTime(9, 5);
        QTest::newRow("saniyeli") << "09:05:07" << QDate() << QTime(9, 5, 7);
        QTest::newRow("olmayan saat") << "24:00" << QDate() << QTime();
        QTest::newRow("tek haneli dakika") << "9:5" << QDate() << QTime();
        QTest::newRow("boş") << "" << QDate() << QTime();
    }
    // Each text goes through both readers, so a row also shows that a date is not taken for a time
    // or the reverse. A refusal becomes an invalid QDate or QTime through value_or.
    void metinler()
    {
        QFETCH(QString, metin);
        QFETCH(QDate, tarih);
        QFETCH(QTime, saat);
        QCOMPARE(xlsx_hucre::tarih_metni_oku(metin).value_or(QDate()), tarih);
        QCOMPARE(xlsx_hucre::saat_metni_oku(metin).value_or(QTime()), saat);
    }

    void hucreler_geri_okunur()
    {
        test_support::GeciciVeri v;
        const QString yol = v.kok() + QStringLiteral("/h.xlsx");
        lxw_workbook* wb = workbook_new(QFile::encodeName(yol).constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, "S");
        xlsx_hucre::Yazici y(wb);
        using G = xlsx_hucre::Gorunum;
        // The writer counts rows and columns from 0 and the reader below uses sheet names, so row
        // 0, column 0 is read back as A1.
        y.tutar(ws, 0, 0, 1234567.89);
        y.tutar(ws, 1, 0, -0.5, G::Kalin);
        y.sayi(ws, 2, 0, 12);
        y.tarih_metni(ws, 3, 0, QStringLiteral("7.3.2025"));
        y.saat_metni(ws, 4, 0, QStringLiteral("14:05:00"));
        y.tarih_saat_metni(ws, 5, 0, QStringLiteral("07.03.2025 14:05"));
        y.tarih_metni(ws, 6, 0, QStringLiteral("yok"));
        y.metin(ws, 7, 0, QStringLiteral("(B)"), G::Kalin);
        y.metin(ws, 8, 0, QString(40000, QLatin1Char('x')));
        // The file is written at this call, which also frees wb, so reading starts after it and
        // neither wb nor y may be used again.
        QCOMPARE(workbook_close(wb), LXW_NO_ERROR);

        const test_support::CalismaKitabi k = test_support::kitap_oku(yol);
        QVERIFY(k.at("A", 1).sayi && k.at("A", 2).sayi && k.at("A", 3).sayi);
        QCOMPARE(k.at("A", 1).bicim, QStringLiteral("#,##0.00"));
        // The stored format is the neutral #,##0.00; the Turkish dot and comma come from how
        // gorunen shows the number.
        QCOMPARE(k.gorunen("A", 1), QStringLiteral("1.234.567,89"));
        QCOMPARE(k.at("A", 2).deger, -0.5);
        QVERIFY(k.at("A", 2).kalin && !k.at("A", 1).kalin);
        QCOMPARE(k.at("A", 3).bicim, QStringLiteral("General"));
        QCOMPARE(k.at("A", 3).deger, 12.0);
        QCOMPARE(k.at("A", 4).bicim, QStringLiteral("dd.mm.yyyy"));
        QCOMPARE(k.at("A", 4).tarih(), QDate(2025, 3, 7));
        QCOMPARE(k.at("A", 5).bicim, QStringLiteral("hh:mm"));
        QCOMPARE(k.at("A", 5).saat(), QTime(14, 5));
        QCOMPARE(k.gorunen("A", 6), QStringLiteral("07.03.2025 14:05"));
        QVERIFY(!k.at("A", 7).sayi);
        QCOMPARE(k.gorunen("A", 7), QStringLiteral("yok"));
        QCOMPARE(k.gorunen("A", 8), QStringLiteral("(B)"));
        QVERIFY(k.at("A", 8).kalin);
        // A spreadsheet cell holds at most 32767 characters, so the text of 40000 is expected cut
        // to that length and not lost.
        QCOMPARE(k.gorunen("A", 9).size(), 32767);
    }
};

QTEST_GUILESS_MAIN(TstXlsxHucre)
#include "tst_xlsx_hucre.moc"
