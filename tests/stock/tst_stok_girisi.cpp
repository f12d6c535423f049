// The entry dialog's OK step and the barcode generator.
#include "stock/stok_girisi.h"
#include "test_support.h"
#include <QRegularExpression>
#include <QtTest>

// Checks the two steps behind the entry dialog's OK button, and the helpers for barcodes and comma
// numbers. giris_denetle returns a message for input it refuses, or an empty text; giris_sonucu
// turns the fields into a stock record and fills a blank price field from the other one in the
// same struct. giris_sonucu does not refuse input, so its rows include values that the first step
// rejects, such as abc, and expect a fallback. The tests share no state.
class TstStokGirisi : public QObject
{
    Q_OBJECT
  private slots:
    // What OK refuses before the dialog closes (the dialog then stays open with a warning).
    void denetim_data()
    {
        QTest::addColumn<QString>("adet");
        QTest::addColumn<QString>("birim_fiyati");
        QTest::addColumn<QString>("satis_fiyati");
        QTest::addColumn<QString>("mesaj");
        // Prices may carry grouping, a TL suffix or a ₺ sign in front, and the quantity may have
        // decimals.
        QTest::newRow("hepsi doğru") << "2,5"
                                     << "1.230,00 TL"
                                     << "₺ 50"
                                     << "";
        // Blank fields are accepted here; the rows of tamam show what they turn into.
        QTest::newRow("boşlar") << ""
                                << ""
                                << ""
                                << "";
        QTest::newRow("adet harf") << "abc"
                                   << ""
                                   << ""
                                   << "Adet geçerli bir sayı değil: abc";
        QTest::newRow("adet sıfır") << "0"
                                    << ""
                                    << ""
                                    << "Adet sıfırdan büyük olmalıdır.";
        // A negative quantity gets its own message, not the one for zero.
        QTest::newRow("adet eksi") << "-3"
                                   << ""
                                   << ""
                                   << "Adet eksi olamaz.";
        QTest::newRow("birim harf") << "1"
                                    << "on lira"
                                    << ""
                                    << "Fiyatı (birim) geçerli bir sayı değil: on lira";
        QTest::newRow("satış harf") << "1"
                                    << ""
                                    << "12a"
                                    << "Satış Fiyatı geçerli bir sayı değil: 12a";
        // Twenty digits form a valid number, but the record holds fiyati as a double, which keeps
        // about 15 to 17 significant digits, so the kuruş would be lost.
        QTest::newRow("satış yirmi hane") << "1"
                                          << ""
                                          << "12345678901234567890"
                                          << "Satış Fiyatı çok büyük; kuruşları doğru saklanamaz.";
    }
    void denetim()
    {
        QFETCH(QString, adet);
        QFETCH(QString, birim_fiyati);
        QFETCH(QString, satis_fiyati);
        QFETCH(QString, mesaj);
        QCOMPARE(stok::giris_denetle({"S01", "Kalem", "Adet", adet, birim_fiyati, satis_fiyati, ""}), mesaj);
    }

    // A row gives the three typed texts, then what the same fields show after the call, then the
    // values in the record. The middle group is needed because giris_sonucu writes into the struct
    // it is given.
    void tamam_data()
    {
        QTest::addColumn<QString>("adet");
        QTest::addColumn<QString>("birim_fiyati");
        QTest::addColumn<QString>("satis_fiyati");
        QTest::addColumn<QString>("adet_alani"); // what the fields show afterwards
        QTest::addColumn<QString>("birim_alani");
        QTest::addColumn<QString>("satis_alani");
        QTest::addColumn<QString>("adet_sonucu");
        QTest::addColumn<double>("fiyati");
        QTest::addColumn<QString>("satis_sonucu");
        QTest::newRow("birim fiyat 1.230,00") << "1"
                                              << "1.230,00"
                                              << ""
                                              << "1"
                                              << "1.230,00"
                                              << "1.230,00 TL"
                                              << "1" << 1230.0 << "1.230,00 TL";
        // The blank unit price is filled with the formatted sale price, while the typed "50" stays
        // as typed.
        QTest::newRow("yalnız satış 50") << "1"
                                         << ""
                                         << "50"
                                         << "1"
                                         << "50,00 TL"
                                         << "50"
                                         << "1" << 50.0 << "50,00 TL";
        // With both given, neither is overwritten: fiyati comes from the unit price 10 and the
        // sale text from 25. The quantity 3 multiplies neither.
        QTest::newRow("ikisi de dolu") << "3"
                                       << "10"
                                       << "25"
                                       << "3"
                                       << "10"
                                       << "25"
                                       << "3" << 10.0 << "25,00 TL";
        // The record holds a whole quantity: 2,5 becomes 2, while the field still shows 2,5.
        QTest::newRow("adet 2,5") << "2,5"
                                  << ""
                                  << ""
                                  << "2,5"
                                  << ""
                                  << ""
                                  << "2" << 0.0 << "0,00 TL";
        // In the quantity the dot starts decimals, so "1.000" is 1, whereas the dot in the price
        // "1.230,00" groups thousands.
        QTest::newRow("adet 1.000") << "1.000"
                                    << ""
                                    << ""
                                    << "1.000"
                                    << ""
                                    << ""
                                    << "1" << 0.0 << "0,00 TL";
        // Unreadable text becomes 1 in the record and the field is left as it is.
        QTest::newRow("adet abc") << "abc"
                                  << ""
                                  << ""
                                  << "abc"
                                  << ""
                                  << ""
                                  << "1" << 0.0 << "0,00 TL";
        // Here the quantity field itself is rewritten, to "1", and not just the value in the
        // record.
        QTest::newRow("adet -3") << "-3"
                                 << ""
                                 << ""
                                 << "1"
                                 << ""
                                 << ""
                                 << "1" << 0.0 << "0,00 TL";
        QTest::newRow("adet boş") << ""
                                  << ""
                                  << ""
                                  << ""
                                  << ""
                                  << ""
                                  << "1" << 0.0 << "0,00 TL";
        // The third decimal survives in the sale text; two decimals would show 0,14.
        QTest::newRow("birim 0,135") << "1"
                                     << "0,135"
                                     << ""
                                     << "1"
                                     << "0,135"
                                     << "0,135 TL"
                                     << "1" << 0.135 << "0,135 TL";
    }
    void tamam()
    {
        QFETCH(QString, adet);
        QFETCH(QString, birim_fiyati);
        QFETCH(QString, satis_fiyati);
        // The struct is not const because the call below changes it. The padded code, name and
        // barcode come back trimmed, and "Kutu" is stored as "Adet".
        stok::GirisAlanlari a{" S01 ", " Kalem ", "Kutu", adet, birim_fiyati, satis_fiyati, " 42 "};
        const Json r = stok::giris_sonucu(a);
        QTEST(a.adet, "adet_alani");
        QTEST(a.birim_fiyati, "birim_alani");
        QTEST(a.satis_fiyati, "satis_alani");
        QTEST(QString::fromStdString(r["fiyat_detaylari"]["Adet"].get<std::string>()), "adet_sonucu");
        QTEST(r["fiyati"].get<double>(), "fiyati");
        QTEST(QString::fromStdString(r["satis_fiyati"].get<std::string>()), "satis_sonucu");
        QCOMPARE(r["stok_kodu"].get<std::string>(), std::string("S01"));
        QCOMPARE(r["stok_adi"].get<std::string>(), std::string("Kalem"));
        QCOMPARE(r["birim"].get<std::string>(), std::string("Adet"));
        QCOMPARE(r["barkod"].get<std::string>(), std::string("42"));
    }

    void bos_form()
    {
        stok::GirisAlanlari a{"", "", "Adet", "1", "", "", ""};
        // An empty code and name pass through; the blank prices still give "0,00 TL" in both the
        // sale text and the details.
        const Json r = stok::giris_sonucu(a);
        QCOMPARE(QString::fromStdString(json_file::dump(r, -1)),
                 QString(R"({"stok_kodu":"","stok_adi":"","birim":"Adet","barkod":"","fiyati":0.0,)"
                         R"("satis_fiyati":"0,00 TL","fiyat_detaylari":{"Adet":"1","Fiyat":"0,00 TL"}})"));
    }

    void barkod()
    {
        const QRegularExpression r(QStringLiteral("^[0-9]{13}$"));
        QSet<QString> gorulen;
        for (int i = 0; i < 50; ++i) {
            const QString b = stok::barkod_olustur();
            QVERIFY2(r.match(b).hasMatch(), qPrintable(b));
            gorulen.insert(b);
        }
        // The set drops repeats, so at least 46 of the 50 codes must differ. A few chance repeats
        // are tolerated, while a generator that returns a constant fails.
        QVERIFY(gorulen.size() > 45);
        QCOMPARE(stok::virgullu_sayi(12.5), QString("12,5"));
        // A whole number gets neither decimals nor grouping.
        QCOMPARE(stok::virgullu_sayi(1230.0), QString("1230"));
    }
};

QTEST_GUILESS_MAIN(TstStokGirisi)
#include "tst_stok_girisi.moc"
