// The statement workbook opened again (sheet XML, merged ranges, shared strings, column widths)
// and the CSV bytes; a workbook that cannot be written leaves no file.
#include "ekstre_fikstur.h"
#include "statement/ekstre.h"
#include "statement/ekstre_excel.h"
#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>
#include <zip.h>

using namespace ekstre;

namespace {

QByteArray uye_oku(const QString& xlsx, const char* ad)
{
    int hata = 0;
    zip_t* z = zip_open(QFile::encodeName(xlsx).constData(), ZIP_RDONLY, &hata);
    if (!z)
        return {};
    QByteArray b;
    zip_stat_t st;
    if (zip_stat(z, ad, 0, &st) == 0) {
        zip_file_t* f = zip_fopen(z, ad, 0);
        b.resize(int(st.size));
        if (f) {
            zip_fread(f, b.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(z);
    return b;
}

// The sheet's cells as "A1" -> text, resolving shared strings.
struct Kitap
{
    QMap<QString, QString> hucre;
    QStringList birlesik;
    QStringList genislik;
    QString sayfa_adi;
};

Kitap kitap_oku(const QString& xlsx)
{
    Kitap k;
    QStringList paylasilan;
    QXmlStreamReader ss(uye_oku(xlsx, "xl/sharedStrings.xml"));
    while (!ss.atEnd())
        if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QLatin1String("t"))
            paylasilan << ss.readElementText();
    QXmlStreamReader x(uye_oku(xlsx, "xl/worksheets/sheet1.xml"));
    QString ref;
    bool metin = false;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            metin = x.attributes().value(QLatin1String("t")) == QLatin1String("s");
        } else if (x.name() == QLatin1String("v") && metin) {
            k.hucre[ref] = paylasilan.value(x.readElementText().toInt());
        } else if (x.name() == QLatin1String("mergeCell")) {
            k.birlesik << x.attributes().value(QLatin1String("ref")).toString();
        } else if (x.name() == QLatin1String("col")) {
            k.genislik << QString::number(int(x.attributes().value(QLatin1String("width")).toDouble())); // + padding
        }
    }
    QRegularExpression re(QStringLiteral("<sheet name=\"([^\"]*)\""));
    k.sayfa_adi = re.match(QString::fromUtf8(uye_oku(xlsx, "xl/workbook.xml"))).captured(1);
    return k;
}

const Hesap HESAP{QStringLiteral("CARI00001"), QStringLiteral("+90 Reklam, Baskı"), QStringLiteral("Cari Hesap")};

Rapor rapor(const test_support::GeciciVeri& v)
{
    fikstur::yaz(v);
    Kriterler k;
    k.baslangic = QDate(2026, 12, 1);
    k.bitis = QDate(2026, 12, 31);
    k.siralama = Siralama::TarihArtan;
    return raporla(v.veri(), HESAP, k);
}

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
        const Kitap k = kitap_oku(yol);
        const int o = adres ? 2 : 0;
        auto h = [&](const char* sutun, int satir) {
            return k.hucre.value(QString::fromLatin1(sutun) + QString::number(satir));
        };

        QCOMPARE(k.sayfa_adi, QStringLiteral("Cari Ekstresi"));
        QCOMPARE(h("A", 1), adres ? QStringLiteral("Öz Çağ Matbaacılık") : QStringLiteral("FİRMA ADI"));
        QCOMPARE(k.birlesik, adres ? (QStringList{"A1:H1", "B2:H2"}) : QStringList{"A1:H1"});
        if (adres)
            QCOMPARE(h("B", 2), QStringLiteral("Gül Sk. 5, İzmir"));
        QCOMPARE(h("A", 3 + o), QStringLiteral("Cari Hesap Ekstresi"));
        QCOMPARE(h("F", 3 + o), QStringLiteral("18.12.2026 09:05"));
        QCOMPARE(h("B", 5 + o), QStringLiteral("CARI00001"));
        QCOMPARE(h("B", 7 + o), QStringLiteral("+90 Reklam, Baskı")); // a string cell needs no guard
        QCOMPARE(h("G", 7 + o), QStringLiteral("01.12.2026 - 31.12.2026"));
        QCOMPARE(h("H", 10 + o), QStringLiteral("Açıklama"));
        const int r = 11 + o;
        // Collection without a time first, then the sale of 180 with its net unit prices.
        QCOMPARE(h("G", r), QStringLiteral("20,00 TL"));
        QCOMPARE(h("A", r + 1), QStringLiteral("05.12.2026"));
        QCOMPARE(h("B", r + 1), QStringLiteral("10:00"));
        QCOMPARE(h("F", r + 1), QStringLiteral("180,00 TL"));
        QCOMPARE(h("H", r + 1), QStringLiteral("satış"));
        QCOMPARE(h("F", r + 2), QStringLiteral("Fiyat"));
        QCOMPARE(h("G", r + 2), QStringLiteral("Tutar"));
        QCOMPARE(h("C", r + 3), QStringLiteral("Kuşe Afiş"));
        QCOMPARE(h("D", r + 4), QStringLiteral("1")); // "1,0" read with a decimal comma
        QCOMPARE(h("E", r + 3), QStringLiteral("%20"));
        QCOMPARE(h("F", r + 3), QStringLiteral("100,00 TL"));
        QCOMPARE(h("G", r + 3), QString());
        // The completed sale, dated 7.12.2026 14:05:00: the parsed date and time.
        QCOMPARE(h("A", r + 6), QStringLiteral("07.12.2026"));
        QCOMPARE(h("B", r + 6), QStringLiteral("14:05"));
        QCOMPARE(h("F", r + 6), QStringLiteral("1.000,00 TL"));
        // The sale without lines carries its debit; the summary two rows below the last row.
        QCOMPARE(h("F", r + 9), QStringLiteral("75,00 TL"));
        const int oz = r + 10 + 3;
        QCOMPARE(h("E", oz), QStringLiteral("TOPLAM BORÇ:"));
        QCOMPARE(h("F", oz), QStringLiteral("1.255,00 TL"));
        QCOMPARE(h("F", oz + 1), QStringLiteral("270,00 TL"));
        QCOMPARE(h("F", oz + 2), QStringLiteral("1.485,00 TL (B)"));
        QCOMPARE(h("E", oz + 3), QStringLiteral("DEVREDEN BAKİYE:"));
        QCOMPARE(h("F", oz + 3), QStringLiteral("500,00 TL"));
        // Widths: minimum, widened by the texts from the captions down ("1.485,00 TL (B)" in F,
        // "DEVREDEN BAKİYE:" in E within its minimum of 20).
        QCOMPARE(k.genislik, (QStringList{"12", "11", "14", "12", "20", "16", "12", "23"}));
    }

    void sutun_genisligi_siniri()
    {
        Rapor r;
        Satir s;
        s.tur = SatirTuru::Tahsilat;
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
        QCOMPARE(satirlar.at(6), QStringLiteral("Unvanı,\"'+90 Reklam, Baskı\",,,RAPOR KRİTERİ:,Tarih Aralığı:,"
                                                "01.12.2026 - 31.12.2026,"));
        QCOMPARE(satirlar.at(10), QStringLiteral(",,,T-2,TAHSİLAT,Nakit,,\"20,00 TL\",\"'=HYPERLINK(\"\"x\"\")\"")
                                      .replace(QStringLiteral(",,,T-2"), QStringLiteral("07.12.2026,07.12.2026,T-2")));
        QCOMPARE(satirlar.at(12), QStringLiteral(",Stok Kodu,Stok Adı,Miktar,Kdv,Fiyat,Tutar,"));
        // The summary, then after an empty row the ageing strip of the range's end.
        QVERIFY(b.contains(",,,,DEVREDEN BAKİYE:,\"500,00 TL\",,\r\n,,,,,,,\r\n,,VADE DAĞILIMI,31.12.2026,"));
        QVERIFY(b.contains("Gelmemiş,0-30,31-60,61-90,90+,Avans,"));
    }

    void yazilamayan_dosya()
    {
        test_support::GeciciVeri v;
        const Rapor r = rapor(v);
        for (const char* ad : {"/yok/ekstre.xlsx", "/yok/ekstre.csv"}) {
            const QString yol = v.kok() + QString::fromLatin1(ad);
            const IslemSonucu s = excel_ciktisi_olustur(yol, baslik(), r);
            QCOMPARE(s.tur, SonucTuru::Hata);
            QCOMPARE(s.baslik, QStringLiteral("Hata"));
            QVERIFY(s.metin.startsWith(QStringLiteral("Excel aktarımı başarısız:\n")));
            QVERIFY(s.metin.size() > 30); // with its reason
            QVERIFY(!QFileInfo::exists(yol));
        }
        // A folder in place of the file: the rename fails, nothing half-written stays beside it.
        const QString klasor = v.kok() + QStringLiteral("/ekstre.xlsx");
        QDir().mkpath(klasor + QStringLiteral("/icerik"));
        QVERIFY(!excel_ciktisi_olustur(klasor, baslik(), r).ok());
        QCOMPARE(QDir(v.kok()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstEkstreExcel)
#include "tst_ekstre_excel.moc"
