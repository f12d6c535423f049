// The collection receipt: words, the company lookup chain, the collection movement, and the A5 PDF
// read back with its texts, fonts and file name.
#include "accounts/tahsilat.h"
#include "sales/tahsilat_makbuzu.h"
#include "test_support.h"
#include <QtTest>

using namespace satis;

namespace {

// Builds one movement row of CARI00001 in which just the document number, the credit amount and
// the type vary. The title and group here differ on purpose-made text from the account record in
// receipt_pdf, so a printed receipt shows which of the two it was filled from.
Json tahsilat(const char* no, const char* alacak, const char* tip = "TAHSİLAT")
{
    return Json{{"cari_kodu", "CARI00001"}, {"unvan", "Hareketteki Ünvan"},
                {"grup", "Toptan"},         {"tarih", "07.03.2025 11:20:05"},
                {"islem_tipi", tip},        {"odeme_sekli", "Kredi Kartı"},
                {"belge_no", no},           {"aciklama", "Mart ödemesi"},
                {"borc", "0,00 TL"},        {"alacak", alacak}};
}

} // namespace

// Each test writes the JSON files it needs into m_veri, calls the function under test with
// m_veri->veri() as the data folder, and reads back either the returned value or the PDF. A file
// that a test does not write is part of its case, since several tests check the defaults.
class TstTahsilatMakbuzu : public QObject
{
    Q_OBJECT
    std::unique_ptr<test_support::GeciciVeri> m_veri;

  private slots:
    // Qt Test runs init and cleanup around each data row too, so the settings written by one row
    // of company_lookup do not reach the next.
    void init() { m_veri = std::make_unique<test_support::GeciciVeri>(); }
    void cleanup() { m_veri.reset(); }

    void words_data()
    {
        QTest::addColumn<double>("tutar");
        QTest::addColumn<QString>("beklenen");
        // Exactly zero has its own form: no # marks and no blank before TL.
        QTest::newRow("0") << 0.0 << "SıfırTL";
        QTest::newRow("12") << 12.0 << "#Onİki TL#";
        QTest::newRow("240") << 240.0 << "#İkiYüzKırk TL#";
        // One thousand is "Bin" and not "BirBin"; the empty hundreds and tens add nothing, so 1001
        // is Bin + Bir.
        QTest::newRow("1001") << 1001.0 << "#BinBir TL#";
        QTest::newRow("250.75 keeps its kuruş") << 250.75 << "#İkiYüzElli TL YetmişBeş Kuruş#";
        QTest::newRow("1250.50") << 1250.5 << "#BinİkiYüzElli TL Elli Kuruş#";
        // Below one lira the whole part is still spelled, and the # marks stay, unlike plain zero:
        // 0.40 gives "Sıfır TL" and then "Kırk Kuruş".
        QTest::newRow("0.40") << 0.40 << "#Sıfır TL Kırk Kuruş#";
        // The thousands group is spelled like a number of its own: 12 gives OnİkiBin, and the
        // remaining 500 gives BeşYüz.
        QTest::newRow("12500 beyond the thousands digit") << 12500.0 << "#OnİkiBinBeşYüz TL#";
        // The empty thousands and units groups must leave no word behind, so 3000000 ends right
        // after "Milyon".
        QTest::newRow("3000000") << 3000000.0 << "#ÜçMilyon TL#";
        // The sign becomes the word "Eksi" inside the marks, and the rest is spelled as for 12.
        QTest::newRow("negative") << -12.0 << "#EksiOnİki TL#";
    }
    void words()
    {
        QFETCH(double, tutar);
        QFETCH(QString, beklenen);
        QCOMPARE(sayi_yazi_ile(tutar), beklenen);
    }

    void company_lookup_data()
    {
        QTest::addColumn<QByteArray>("ayarlar");
        QTest::addColumn<QString>("unvan");
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("tel");
        QTest::newRow("no settings") << QByteArray() << "Mizanor"
                                     << "Adres Bilgisi Yok"
                                     << "";
        // The address is joined from three keys: the street, then the district, then " / " and the
        // province.
        QTest::newRow("district and province")
            << QByteArray(
                   R"({"sirket": {"unvan": "Öz Matbaa", "adres": "Atatürk Cad. 5", "ilce": "Merkez", "il": "Ankara", "tel": "0312"}})")
            << "Öz Matbaa"
            << "Atatürk Cad. 5 Merkez / Ankara"
            << "0312";
        // An empty title counts as missing, so the lookup goes on to firma_unvan. The address and
        // telephone, absent from the group, come from the older keys as well.
        QTest::newRow("empty title, older keys")
            << QByteArray(
                   R"({"sirket": {"unvan": ""}, "firma_unvan": "Eski Ad", "firma_adresi": "Eski Adres", "telefon": "0222"})")
            << "Eski Ad"
            << "Eski Adres"
            << "0222";
        // A group of the wrong type must not stop the lookup: the older keys still supply address
        // and telephone. With no firma_unvan here, the title is the same as without settings.
        QTest::newRow("company group not an object")
            << QByteArray(R"({"sirket": "bozuk", "firma_adresi": "Eski Adres", "telefon": "0222"})") << "Mizanor"
            << "Eski Adres"
            << "0222";
        // A title of one blank is a different case from an empty one and ends as "FİRMA ADI". The
        // province stands alone, without the " / " that would otherwise precede it.
        QTest::newRow("province only") << QByteArray(R"({"sirket": {"unvan": " ", "il": "İzmir"}})") << "FİRMA ADI"
                                       << "İzmir"
                                       << "";
    }
    void company_lookup()
    {
        QFETCH(QByteArray, ayarlar);
        QFETCH(QString, unvan);
        QFETCH(QString, adres);
        QFETCH(QString, tel);
        // Empty bytes mean that the file is not created at all; writing them would test an empty
        // file instead of a missing one.
        if (!ayarlar.isEmpty())
            m_veri->yaz(QStringLiteral("ayarlar.json"), ayarlar);
        const FirmaBilgisi f = firma_bilgileri(m_veri->veri());
        QCOMPARE(f.unvan, unvan);
        QCOMPARE(f.adres, adres);
        QCOMPARE(f.telefon, tel);
    }

    void collection_movement()
    {
        // Three of these rows are decoys for T-00001. The first has another type, the second has a
        // blank before its number, and the fourth is a later duplicate. The expected 1.250,50 TL
        // belongs to the third row, so the number is compared without trimming and the first full
        // match wins.
        m_veri->yaz_json(QStringLiteral("cari_hareketler.json"),
                         Json::array({tahsilat("T-00001", "5,00 TL", "SATIŞ"), tahsilat(" T-00001", "6,00 TL"),
                                      tahsilat("T-00001", "1.250,50 TL"), tahsilat("T-00001", "9,00 TL")}));
        Sonuclu<TahsilatHareketi> bulunan = tahsilat_hareketi_bul(m_veri->veri(), QStringLiteral("T-00001"));
        QVERIFY(bulunan.ok());
        TahsilatHareketi h = bulunan.deger;
        QVERIFY(h.bulundu);
        QCOMPARE(h.alacak, QStringLiteral("1.250,50 TL"));
        // The dot groups thousands and the comma starts the decimals, so "1.250,50 TL" reads as
        // 1250.5.
        QCOMPARE(makbuz_tutari(h.alacak), 1250.5);
        QCOMPARE(h.odeme_sekli, QStringLiteral("Kredi Kartı"));
        // An unknown number is not an error: ok() stays true, bulundu tells the cases apart, and
        // the other fields hold values fit to display.
        bulunan = tahsilat_hareketi_bul(m_veri->veri(), QStringLiteral("T-00009"));
        QVERIFY(bulunan.ok());
        h = bulunan.deger;
        QVERIFY(!h.bulundu);
        QCOMPARE(h.alacak, QStringLiteral("0,00 TL"));
        QCOMPARE(h.odeme_sekli, QStringLiteral("Nakit"));
        // Text that is not an amount gives zero instead of a failure.
        QCOMPARE(makbuz_tutari(QStringLiteral("abc")), 0.0);
    }

    void receipt_pdf()
    {
        m_veri->yaz_json(QStringLiteral("cari_hareketler.json"), Json::array({tahsilat("T/00001", "1.250,50 TL")}));
        // This record gives the same customer another title and group. The receipt below must show
        // those of the movement row, "Hareketteki Ünvan" and "Toptan".
        m_veri->yaz_json(
            QStringLiteral("cari_hesaplar.json"),
            Json::array({Json{{"cari_kodu", "CARI00001"}, {"unvan", "Şükrü Öğüt"}, {"musteri_grubu", "Perakende"}}}));
        MakbuzGirdisi g;
        g.makbuz_no = QStringLiteral("T/00001");
        g.cari_kodu = QStringLiteral("CARI00001");
        g.tutar = 1250.5;
        g.odeme_sekli = QStringLiteral("Kredi Kartı");
        g.aciklama = QStringLiteral("Mart ödemesi");
        // The sign turns into words: -250 is printed as "250,00 TL (Alacaklı)", without a minus.
        g.bakiye = cari::bakiye_metni(-250); // paid in advance
        g.telefon = QStringLiteral("0312 000 00 00");
        g.vergi_no = QStringLiteral("1234567890");
        const Sonuclu<QString> olusan = tahsilat_makbuzu_olustur(m_veri->veri(), g);
        QVERIFY2(olusan.ok(), qPrintable(olusan.sonuc.metin));
        const QString yol = olusan.deger;
        QVERIFY(!yol.isEmpty());
        test_support::pdf_kopyasini_birak(yol);
        // A slash would act as a folder separator in a path, so the file name has an underscore
        // there. The number printed on the receipt keeps its slash.
        QCOMPARE(QFileInfo(yol).fileName(), QStringLiteral("tahsilat_makbuzu_T_00001.pdf"));
        QCOMPARE(QFileInfo(yol).absolutePath(), QFileInfo(m_veri->yol(QStringLiteral("pdfler"))).absoluteFilePath());
        QCOMPARE(makbuz_dosya_adi(QStringLiteral("T/00001")), QStringLiteral("tahsilat_makbuzu_T_00001.pdf"));
        // A receipt number of 200 letters still gives a name a file system takes.
        const QString uzun = makbuz_dosya_adi(QString(200, QChar(0x015E)));
        // U+015E takes two bytes in UTF-8, so 200 of them would need 400. Cut to 64 letters the
        // name takes 17 + 128 + 4 = 149 bytes, below the usual limit of 255 for one name.
        QVERIFY(uzun.toUtf8().size() < 255);
        QCOMPARE(uzun, QStringLiteral("tahsilat_makbuzu_") + QString(64, QChar(0x015E)) + QStringLiteral(".pdf"));

        // Simplifying turns line breaks and column gaps into single blanks, so a label and its
        // value can be matched as one string.
        const QString duz = test_support::pdf_metni(yol, true).simplified();
        // The expected texts stand in reading order. Date and time are the two halves of the
        // movement's single tarih field, as g sets neither, and the title and address are the
        // fallbacks for a receipt without company details.
        const QStringList sira = {"FİRMA ADI",
                                  "Tahsilat Makbuzu",
                                  "Adres Bilgisi Yok",
                                  "Tarih: 07.03.2025",
                                  "Tel: 0312 000 00 00 V.No: 1234567890",
                                  "Saat: 11:20:05",
                                  "Makbuz No: T/00001",
                                  "Cari Kodu : CARI00001",
                                  "Grubu : Toptan",
                                  "Ünvanı : Hareketteki Ünvan",
                                  "Hesap Bakiye : 250,00 TL (Alacaklı)",
                                  "Tahsilat Tutarı : 1.250,50 TL",
                                  "Yalnız : #BinİkiYüzElli TL Elli Kuruş#",
                                  "Açıklama : Mart ödemesi",
                                  "Ödeme Şekli : Kredi Kartı",
                                  "* Bu belge bilgisayar ortamında hazırlanmıştır. Islak imza gerektirmez."};
        int konum = 0;
        for (const QString& s : sira) {
            const int k = duz.indexOf(s, konum);
            QVERIFY2(k >= 0, qPrintable(QStringLiteral("'%1' not found in order in: %2").arg(s, duz)));
            // The next search starts behind this match, so a text that is present but stands too
            // early on the page fails as well.
            konum = k + s.size();
        }
        const auto kelimeler = test_support::pdf_kelimeleri(yol);
        // A5 is 148 × 210 mm, which at 72 points to the inch is 419.53 × 595.28.
        QVERIFY(qAbs(kelimeler[0].sayfa_en - 419.53) < 0.1 && qAbs(kelimeler[0].sayfa_boy - 595.28) < 0.1);
        for (const auto& w : kelimeler)
            QVERIFY2(w.x2 <= w.sayfa_en && w.y1 >= 0, qPrintable(w.metin));
        // Labels end at x 103, values start at x 108.
        for (const auto& w : kelimeler) {
            if (w.metin == QStringLiteral("CARI00001"))
                QVERIFY(qAbs(w.x1 - 108) < 1);
        }
        for (const QString& f : test_support::pdf_fontlari(yol))
            QVERIFY2(f.contains(QLatin1String(" yes yes ")), qPrintable(f));
    }

    void receipt_defaults_and_long_values()
    {
        // No movement file is written and several fields of g stay unset, so this receipt is made
        // from the given company, date and time plus the defaults for group, title and amount.
        MakbuzGirdisi g;
        g.makbuz_no = QStringLiteral("T-9");
        g.cari_kodu = QStringLiteral("CARI7");
        // The run of 300 letters has no blank to break at, so wrapping between words is not
        // enough; the run itself has to be split over lines.
        g.aciklama = QString(40, QLatin1Char('x')) + QStringLiteral(" ") + QString(300, QLatin1Char('y'));
        g.firma_unvan = QStringLiteral("Verilen Firma");
        g.firma_adres = QStringLiteral("Verilen Adres");
        g.tarih = QStringLiteral("01.01.2026");
        g.saat = QStringLiteral("09:00");
        const QString yol = tahsilat_makbuzu_olustur(m_veri->veri(), g).deger;
        QVERIFY(!yol.isEmpty());
        const QString duz = test_support::pdf_metni(yol, true).simplified();
        for (const char* s : {"Verilen Firma", "Verilen Adres", "Grubu : GENEL", "Ünvanı : -", "Tarih: 01.01.2026",
                              "Saat: 09:00", "Tahsilat Tutarı : 0,00 TL", "Yalnız : SıfırTL"})
            QVERIFY2(duz.contains(QString::fromUtf8(s)), qPrintable(QString::fromUtf8(s) + " / " + duz));
        QString butun = test_support::pdf_metni(yol);
        // Removing all white space joins the wrapped pieces again, so the full run of 300 can be
        // found if no letter was lost.
        butun.remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY(butun.contains(QString(300, QLatin1Char('y')))); // a long description is wrapped, not cut
        for (const auto& w : test_support::pdf_kelimeleri(yol))
            QVERIFY2(w.x2 <= w.sayfa_en, qPrintable(w.metin));
    }

    void unwritable_folder_fails_with_a_reason()
    {
        // A plain file takes the name of the output folder, so no PDF can be created below it.
        // Unlike removed permissions, this also works when the tests run as root.
        m_veri->yaz(QStringLiteral("pdfler"), "dosya, klasör değil");
        MakbuzGirdisi g;
        g.makbuz_no = QStringLiteral("T-1");
        const Sonuclu<QString> olusan = tahsilat_makbuzu_olustur(m_veri->veri(), g);
        QVERIFY(!olusan.ok());
        // On failure the path stays empty, which is why the test above can take deger directly and
        // check just that it is not empty.
        QVERIFY(olusan.deger.isEmpty());
        QVERIFY2(olusan.sonuc.metin.startsWith(QStringLiteral("PDF yazılamadı: ")), qPrintable(olusan.sonuc.metin));
    }
};

// A QCoreApplication is enough here: the receipt has to be produced without a GUI application
// object.
QTEST_GUILESS_MAIN(TstTahsilatMakbuzu)
#include "tst_tahsilat_makbuzu.moc"
