// The statement workbook opened again (cells with their kinds and number formats, merged ranges,
// column widths) and the CSV bytes; a workbook that cannot be written leaves no file.
#include "ekstre_fikstur.h"
#include "statement/ekstre.h"
#include "statement/ekstre_excel.h"
#include "xlsx_okuyucu.h"
#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

using namespace ekstre;

namespace {

// The name begins with "+" and contains a comma, so in CSV it needs both the formula guard and
// quotes, while the workbook must show it unchanged.
const Hesap HESAP{QStringLiteral("CARI00001"), QStringLiteral("+90 Reklam, Baskı"), QStringLiteral("Cari Hesap")};

// Writes the fixture into v and reports on it in ascending order; the row offsets used in the
// tests below depend on that order.
Rapor rapor(const test_support::GeciciVeri& v)
{
    fikstur::yaz(v);
    Kriterler k;
    k.baslangic = QDate(2026, 12, 1);
    k.bitis = QDate(2026, 12, 31);
    k.siralama = Siralama::TarihArtan;
    return raporla(v.veri(), HESAP, k);
}

// The creation time is fixed rather than taken from the clock, so the date cell can be compared
// exactly.
Baslik baslik()
{
    return baslik_olustur(HESAP, QDate(2026, 12, 1), QDate(2026, 12, 31), QDateTime(QDate(2026, 12, 18), QTime(9, 5)));
}

} // namespace

class TstEkstreExcel : public QObject
{
    Q_OBJECT
  private slots:
    void kitap_hucreleri_data()
    {
        QTest::addColumn<bool>("adres");
        QTest::newRow("adressiz") << false;
        QTest::newRow("adresli: iki satır aşağı") << true;
    }
    void kitap_hucreleri()
    {
        QFETCH(bool, adres);
        test_support::GeciciVeri v;
        Json sirket{{"unvan", "  "}};
        if (adres)
            sirket = Json{{"unvan", "Öz Çağ Matbaacılık"}, {"adres", "Gül Sk. 5"}, {"ilce", ""}, {"il", "İzmir"}};
        v.yaz_json(QStringLiteral("ayarlar.json"), Json{{"sirket", sirket}});
        const QString yol = v.kok() + QStringLiteral("/ekstre.xlsx");
        const IslemSonucu s = excel_ciktisi_olustur(yol, baslik(), rapor(v));
        QVERIFY2(s.ok(), qPrintable(s.metin));
        const test_support::CalismaKitabi k = test_support::kitap_oku(yol);
        const int o = adres ? 2 : 0;
        auto h = [&](const char* sutun, int satir) { return k.gorunen(sutun, satir); };
        // An amount: a number cell with the grouped two-decimal format, the value as shown.
        auto tutar = [&](const char* sutun, int satir, double beklenen) {
            const test_support::KitapHucresi c = k.at(sutun, satir);
            QVERIFY2(c.sayi, qPrintable(QString::fromLatin1(sutun) + QString::number(satir)));
            QCOMPARE(c.bicim, QStringLiteral("#,##0.00"));
            QCOMPARE(c.deger, beklenen);
        };

        QCOMPARE(k.sayfa_adi, QStringLiteral("Cari Ekstresi"));
        QCOMPARE(h("A", 1), adres ? QStringLiteral("Öz Çağ Matbaacılık") : QStringLiteral("FİRMA ADI"));
        QCOMPARE(k.birlesik, adres ? (QStringList{"A1:H1", "B2:H2"}) : QStringList{"A1:H1"});
        if (adres)
            QCOMPARE(h("B", 2), QStringLiteral("Gül Sk. 5, İzmir"));
        QCOMPARE(h("A", 3 + o), QStringLiteral("Cari Hesap Ekstresi"));
        QCOMPARE(h("F", 3 + o), QStringLiteral("18.12.2026 09:05"));
        QCOMPARE(h("B", 5 + o), QStringLiteral("CARI00001"));
        QCOMPARE(h("A", 7 + o), QStringLiteral("Ünvanı"));
        QCOMPARE(h("B", 7 + o), QStringLiteral("+90 Reklam, Baskı")); // a string cell needs no guard
        QCOMPARE(h("G", 7 + o), QStringLiteral("01.12.2026 - 31.12.2026"));
        QCOMPARE(h("H", 10 + o), QStringLiteral("Açıklama"));
        const int r = 11 + o;
        // Oldest first: the sale of 180 with its net unit prices, then the collection of the 6th,
        // the collection of the 7th stored without a time at the start of its day.
        QVERIFY(k.at("A", r).sayi && k.at("A", r).bicim == QStringLiteral("dd.mm.yyyy"));
        QCOMPARE(k.at("A", r).tarih(), QDate(2026, 12, 5));
        QVERIFY(k.at("B", r).sayi && k.at("B", r).bicim == QStringLiteral("hh:mm"));
        QCOMPARE(k.at("B", r).saat(), QTime(10, 0));
        QVERIFY(k.at("A", r).kalin && k.at("F", r).kalin);
        tutar("F", r, 180);
        QCOMPARE(h("H", r), QStringLiteral("satış"));
        QCOMPARE(h("F", r + 1), QStringLiteral("B.Fiyatı"));
        QCOMPARE(h("G", r + 1), QStringLiteral("Tutar"));
        QCOMPARE(h("B", r + 2), QStringLiteral("ST001"));
        QCOMPARE(h("C", r + 2), QStringLiteral("Kuşe Afiş"));
        QVERIFY(k.at("D", r + 3).sayi);
        QCOMPARE(k.at("D", r + 3).deger, 1.0); // "1,0" read with a decimal comma
        QCOMPARE(h("E", r + 2), QStringLiteral("%20"));
        tutar("F", r + 2, 100);
        QVERIFY(!k.hucre.contains(QStringLiteral("G%1").arg(r + 2)));
        tutar("G", r + 4, 250);
        // A time the shared date rule cannot read stays the text it is.
        QCOMPARE(h("A", r + 5), QStringLiteral("07.12.2026"));
        QCOMPARE(k.at("B", r + 5).sayi, false);
        tutar("G", r + 5, 20);
        // The completed sale, dated 7.12.2026 14:05:00: the parsed date and time.
        QCOMPARE(h("A", r + 6), QStringLiteral("07.12.2026"));
        QCOMPARE(h("B", r + 6), QStringLiteral("14:05"));
        tutar("F", r + 6, 1000);
        QCOMPARE(h("F", r + 6), QStringLiteral("1.000,00"));
        // The sale without lines carries its debit; the summary two rows below the last row.
        tutar("F", r + 9, 75);
        const int oz = r + 10 + 3;
        QCOMPARE(h("E", oz), QStringLiteral("TOPLAM BORÇ:"));
        tutar("F", oz, 1255);
        tutar("F", oz + 1, 270);
        QCOMPARE(h("E", oz + 2), QStringLiteral("MEVCUT BAKİYE:"));
        tutar("F", oz + 2, 1485);
        QCOMPARE(h("G", oz + 2), QStringLiteral("(B)"));
        QCOMPARE(h("E", oz + 3), QStringLiteral("DEVREDEN BAKİYE:"));
        tutar("F", oz + 3, 500);
        QCOMPARE(h("G", oz + 3), QStringLiteral("(B)"));
        // Widths: minimum, widened by the texts from the captions down ("1.485,00 TL (B)" in F,
        // "DEVREDEN BAKİYE:" in E within its minimum of 20).
        QCOMPARE(k.genislik, (QStringList{"12", "11", "14", "12", "20", "16", "12", "23"}));
    }

    // A description of 80 characters must stop at 32 in column H, while the short "T-1" leaves
    // column C at its minimum of 14.
    void sutun_genisligi_siniri()
    {
        Rapor r;
        Satir s;
        s.tur = SatirTuru::Tahsilat;
        // The description column of the export takes its text from this field; the row's own cell
        // for it stays unset here.
        s.aciklama = QString(80, QLatin1Char('x'));
        s.hucre[BelgeNo] = QStringLiteral("T-1");
        r.satirlar.push_back(s);
        const auto en = sutun_genislikleri(tablo_olustur(baslik(), r));
        QCOMPARE(en[7], 32.0);
        QCOMPARE(en[2], 14.0);
    }

    void csv_baytlari()
    {
        test_support::GeciciVeri v;
        v.yaz_json(QStringLiteral("ayarlar.json"), Json{{"sirket", {{"unvan", ""}}}});
        const QString yol = v.kok() + QStringLiteral("/ekstre.CSV");
        QVERIFY(excel_ciktisi_olustur(yol, baslik(), rapor(v)).ok());
        const QByteArray b = test_support::dosya_oku(yol);
        QVERIFY(b.startsWith("\xEF\xBB\xBF"
                             "FİRMA ADI,,,,,,,\r\n"));
        QVERIFY(!b.contains("\r\n\n") && b.count('\n') == b.count("\r\n"));
        const QStringList satirlar = QString::fromUtf8(b.mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(satirlar.at(6), QStringLiteral("Ünvanı,\"'+90 Reklam, Baskı\",,,RAPOR KRİTERİ:,Tarih Aralığı:,"
                                                "01.12.2026 - 31.12.2026,"));
        QCOMPARE(satirlar.at(10), QStringLiteral("05.12.2026,10:00,SN000001,SATIŞ,Kredi Kartı,\"180,00 TL\",,satış"));
        QCOMPARE(satirlar.at(11), QStringLiteral(",Stok Kodu,Stok Adı,Miktar,Kdv,B.Fiyatı,Tutar,"));
        QCOMPARE(satirlar.at(15),
                 QStringLiteral("07.12.2026,07.12.2026,T-2,TAHSİLAT,Nakit,,\"20,00 TL\",\"'=HYPERLINK(\"\"x\"\")\""));
        // The summary, then after an empty row the ageing strip of the range's end.
        QVERIFY(b.contains(",,,,DEVREDEN BAKİYE:,\"500,00 TL (B)\",,\r\n,,,,,,,\r\n,,VADE DAĞILIMI,31.12.2026,"));
        QVERIFY(b.contains("Gelmemiş,0-30,31-60,61-90,90+,Avans,"));
    }

    void yazilamayan_dosya()
    {
        test_support::GeciciVeri v;
        const Rapor r = rapor(v);
        // The parent folder does not exist, so both formats fail on opening the file and must
        // report it in the same way.
        for (const char* ad : {"/yok/ekstre.xlsx", "/yok/ekstre.csv"}) {
            const QString yol = v.kok() + QString::fromLatin1(ad);
            const IslemSonucu s = excel_ciktisi_olustur(yol, baslik(), r);
            QCOMPARE(s.tur, SonucTuru::Hata);
            QCOMPARE(s.baslik, QStringLiteral("Hata"));
            QVERIFY(s.metin.startsWith(QStringLiteral("Excel aktarımı başarısız:\n")));
            // The fixed opening is 26 characters long, so more than 30 means that some reason
            // follows it.
            QVERIFY(s.metin.size() > 30); // with its reason
            QVERIFY(!QFileInfo::exists(yol));
        }
        // A folder in place of the file: the rename fails, nothing half-written stays beside it.
        const QString klasor = v.kok() + QStringLiteral("/ekstre.xlsx");
        // The subfolder makes the target a folder with content, which a finished file cannot
        // replace.
        QDir().mkpath(klasor + QStringLiteral("/icerik"));
        QVERIFY(!excel_ciktisi_olustur(klasor, baslik(), r).ok());
        // Hidden files are listed as well, so a temporary file with a leading dot would be
        // noticed.
        QCOMPARE(QDir(v.kok()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstEkstreExcel)
#include "tst_ekstre_excel.moc"
