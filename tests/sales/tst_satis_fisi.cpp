// The sales slip read back from the PDF: texts and their order, the amount in words, the balance
// after the sale, number formats, file names, a slip too long for its page, and the failures.
#include "common/money.h"
#include "sales/satis_fisi.h"
#include "sales/satis_hesap.h"
#include "test_support.h"
#include <QtTest>
#include <atomic>
#include <thread>

using namespace satis;
using test_support::PdfKelime;

namespace {

// Builds one stored sale line with 20 % VAT on top of the price. The amount is passed in and never
// worked out from price and quantity, so a caller must give figures that agree, such as 100, 2 and
// 200. Width and height of 0 stand for a line without a size, which then prints no "Ebat" text.
Json satir(const QString& ad, double fiyat, double miktar, double tutar, double en = 0, double boy = 0)
{
    return Json{{"stok_kodu", "S1"},
                {"stok_adi", ad.toStdString()},
                {"birim", "Adet"},
                {"fiyat", fiyat},
                {"en", en},
                {"boy", boy},
                {"miktar", miktar},
                {"kdv", 20},
                {"kdv_durumu", "KDV Hariç"},
                {"tutar", tutar}};
}

// Builds a stored sale whose sub-total and grand total are both `genel`, with zero VAT, whatever
// the lines hold. Many tests pass an empty array of lines, because the total, the amount in words
// and the file name come from the record itself. A test that needs VAT overwrites the keys after
// the call.
Json satis_kaydi(const QString& no, double genel, const Json& satirlar,
                 const QString& kod = QStringLiteral("CARI00001"))
{
    return Json{{"cari_kodu", kod.toStdString()},
                {"unvan", "Ayşe Yılmaz Şişecilik"},
                {"musteri_grubu", "Cari Hesap"},
                {"tarih", "05.03.2025 14:30:00"},
                {"belge_no", no.toStdString()},
                {"aciklama", "Kartvizit işi"},
                {"odeme_sekli", "Nakit"},
                {"satirlar", satirlar},
                {"toplam", genel},
                {"kdv_tutari", 0},
                {"genel_toplam", genel}};
}

// Builds one account movement with its amounts as the stored text, for example "240,00 TL". A
// debit (`borc`) raises the balance and a credit (`alacak`) lowers it, so 240 debit with 300
// credit leaves the customer 60 in credit.
Json hareket(const char* kod, const char* no, const char* tip, const char* borc, const char* alacak)
{
    return Json{{"cari_kodu", kod},  {"unvan", "X"},   {"tarih", "05.03.2025 14:30:00"},
                {"islem_tipi", tip}, {"belge_no", no}, {"borc", borc},
                {"alacak", alacak}};
}

// Joins the words in the order the list gives them, with one blank between. A search for a text of
// several words therefore succeeds only if its words stand next to each other in that list.
QString metinler(const QList<PdfKelime>& k)
{
    QStringList s;
    for (const auto& w : k)
        s << w.metin;
    return s.join(QLatin1Char(' '));
}

} // namespace

// Each private slot is run by QtTest as a test, and a slot ending in `_data` supplies the rows for
// the slot of the same name. `uret` and `pdf_mm` stand in plain private sections, so they are
// helpers and are not run as tests.
class TstSatisFisi : public QObject
{
    Q_OBJECT
    std::unique_ptr<test_support::GeciciVeri> m_veri;

    // Makes the slip through the viewing or the printing resolver and returns its path. The two
    // differ in file name ("_print" at the end) and in the preview offset. `hata` receives the
    // result text on success as well, so it says something about a failure only when the returned
    // path is empty.
    QString uret(const QString& no, bool yazdirma = false, QString* hata = nullptr)
    {
        const Sonuclu<QString> r = yazdirma ? _pdf_print_path_resolver(m_veri->veri(), no, QStringLiteral("satisfis"))
                                            : _pdf_path_resolver(m_veri->veri(), no, QStringLiteral("satisfis"));
        if (hata)
            *hata = r.sonuc.metin;
        return r.deger;
    }

  private slots:
    // QtTest calls this before each test function and before each row of a data-driven one. Every
    // run thus begins with its own data folder, without sales, movements or settings from an
    // earlier test; `failures` counts on there being no sales list at its start.
    void init() { m_veri = std::make_unique<test_support::GeciciVeri>(); }
    // Runs after a failed check too, since QVERIFY and QCOMPARE only return from the test
    // function. The data folder object is therefore destroyed before the next `init` makes
    // another.
    void cleanup() { m_veri.reset(); }

    // A sale saved as the sales window saves it, with mixed VAT rates, a price typed with its VAT,
    // a size in metres and a payment: the block under the lines adds up, read back from the PDF.
    void totals_block_adds_up()
    {
        // Takes every field as the text a user types, with a decimal comma, so that the parsing in
        // `satir_olustur` is covered too. The literals hold Turkish letters in UTF-8, hence
        // `fromUtf8` for each.
        auto girdi = [](const char* ad, const char* birim, const char* fiyat, const char* en, const char* boy,
                        const char* miktar, const char* kdv, const char* durum) {
            Girdi g;
            g.stok_kodu = QStringLiteral("S");
            g.stok_adi = QString::fromUtf8(ad);
            g.birim = QString::fromUtf8(birim);
            g.fiyat = QString::fromUtf8(fiyat);
            g.en = QString::fromUtf8(en);
            g.boy = QString::fromUtf8(boy);
            g.miktar = QString::fromUtf8(miktar);
            g.kdv = QString::fromUtf8(kdv);
            g.kdv_durumu = QString::fromUtf8(durum);
            return g;
        };
        // The three lines net of VAT: 2,5 x 1,2 x 1 at 100 gives 300 with 60 VAT; 3 x 500 with VAT
        // inside is 1500, so 1250 with 250 VAT; 2 x 50 gives 100 with 10 VAT. That makes 1650 net,
        // 310 at 20 %, 10 at 10 % and 1970 in all; 1000 paid leaves 970.
        const std::vector<Satir> satirlar = {
            satir_olustur(girdi("Vinil Afiş", "metre", "100", "2,5", "1,2", "1", "20", "KDV Hariç")),
            satir_olustur(girdi("Etiket", "Adet", "500", "0", "0", "3", "20", "KDV Dahil")),
            satir_olustur(girdi("Kitap", "Adet", "50", "0", "0", "2", "10", "KDV Hariç"))};
        Baslik b;
        b.cari_kodu = QStringLiteral("CARI00001");
        b.unvan = QStringLiteral("Ayşe Yılmaz");
        b.tarih = QStringLiteral("05.03.2025");
        b.saat = QStringLiteral("14:30:00");
        b.belge_no = QStringLiteral("SN000077");
        b.odeme_sekli = QStringLiteral("Nakit");
        b.odenen = QStringLiteral("1.000,00");
        const Json kayit = satis_kaydi_olustur(b, satirlar, QDateTime::currentDateTime());
        m_veri->yaz_json(QStringLiteral("satis_kayitlari.json"), Json::array({kayit}));
        const QString yol = uret(QStringLiteral("SN000077"));
        test_support::pdf_kopyasini_birak(yol);
        // `simplified` turns every run of blanks and line breaks into one blank, so the expected
        // texts can span columns of the slip with a single blank between the values.
        const QString duz = test_support::pdf_metni(yol, true).simplified();
        // Lines net of VAT, unit price and amount alike: 500 with 20 % VAT in it is 416,6667 a piece.
        for (const char* m : {"Vinil Afiş 1 100,00 300,00", "Ebat: 2,5 x 1,2 m", "Etiket 3 416,6667 1.250,00",
                              "Kitap 2 50,00 100,00", "Ara Toplam: 1.650,00", "KDV %10: 10,00", "KDV %20: 310,00",
                              "Toplam: 1.970,00", "Ödenen: 1.000,00", "Kalan: 970,00", "Teşekkür ederiz."})
            QVERIFY2(duz.contains(QString::fromUtf8(m)), qPrintable(QString::fromUtf8(m) + " / " + duz));
        // The VAT rows come in rising order of rate, whatever the order of the lines. The check of
        // `kdvler[1]` further down relies on the same order.
        QVERIFY(duz.indexOf(QStringLiteral("KDV %10")) < duz.indexOf(QStringLiteral("KDV %20")));
        QVERIFY(duz.contains(QStringLiteral("Toplam: 1.970,00 TL"))); // the total at the top, the same

        // The sums as a reader checks them, from the figures printed.
        auto oku = [&](const QString& etiket) {
            const QRegularExpression r(QRegularExpression::escape(etiket) + QStringLiteral(" ([0-9.]+,[0-9]{2})"));
            const auto m = r.match(duz);
            return m.hasMatch() ? money::tutar_oku_kati(m.captured(1)) : -1.0;
        };
        // The total is rebuilt from the payment rows: 970 left plus 1000 paid gives 1970. If the
        // paid row cannot be found the value is -1, and the comparison with the record fails.
        const double ara = oku(QStringLiteral("Ara Toplam:")), k10 = oku(QStringLiteral("KDV %10:")),
                     k20 = oku(QStringLiteral("KDV %20:")),
                     toplam = oku(QStringLiteral("Ödenen:")) >= 0
                                  ? oku(QStringLiteral("Kalan:")) + oku(QStringLiteral("Ödenen:"))
                                  : -1;
        QCOMPARE(ara, 300.0 + 1250.0 + 100.0);
        QCOMPARE(money::yuvarla_cift(ara + k10 + k20), kayit["genel_toplam"].get<double>());
        QCOMPARE(toplam, kayit["genel_toplam"].get<double>());

        // The same from the logic, and the record whose lines do not carry its total.
        const Sonuclu<FisVerisi> okunan = fis_verisi_oku(m_veri->veri(), QStringLiteral("SN000077"));
        QVERIFY(okunan.ok());
        // A copy, so that the edits below change only what `fis_toplamlari` sees and leave the
        // sales file as it is.
        FisVerisi v = okunan.deger;
        const FisToplamlari t = fis_toplamlari(v);
        QCOMPARE(t.kdvler.size(), size_t(2));
        QCOMPARE(t.kdvler[1].tutar, 310.0);
        QVERIFY(t.odeme_var);
        // The first line drops from 300 to 1, so the lines add up to 1351 net and no longer lead
        // to 1970. The breakdown by rate is then given up: the record's sub-total of 1650 is used,
        // with a single VAT row of rate 0 holding the rest, 1970 - 1650 = 320.
        v.satirlar[0].tutar = 1; // an edited line: the record's own figures stand
        const FisToplamlari r = fis_toplamlari(v);
        QCOMPARE(r.ara_toplam, 1650.0);
        QCOMPARE(r.kdvler.size(), size_t(1));
        QCOMPARE(r.kdvler[0].oran, 0.0);
        QCOMPARE(r.kdvler[0].tutar, 320.0);
        // With neither matching lines nor a stored sub-total there is nothing to split the total
        // by, so the sub-total equals the total and no VAT row appears.
        v.ara_toplam.reset();
        const FisToplamlari y = fis_toplamlari(v);
        QCOMPARE(y.ara_toplam, y.toplam);
        QVERIFY(y.kdvler.empty());
    }

    // On a 58 mm roll the columns shrink with the paper: no two texts of a line overprint, the
    // balance and its label stay apart, and everything stays on the paper.
    void narrow_roll_nothing_overprints()
    {
        Json satirlar = Json::array({satir(QStringLiteral("Kuşe Afiş 135 gr"), 1234.5678, 12, 14814.81),
                                     satir(QStringLiteral("Kartvizit"), 0.125, 1000, 125)});
        Json k = satis_kaydi("SN000099", 17926.27, satirlar);
        // The helper stored zero VAT and the same figure for both totals. These two lines split
        // the grand total instead: 14938,81 + 2987,46 = 17926,27.
        k["kdv_tutari"] = 2987.46;
        k["toplam"] = 14938.81;
        m_veri->yaz_json(QStringLiteral("satis_kayitlari.json"), Json::array({k}));
        // This is the account's only movement, so its debit is the printed balance: a long figure
        // that has to fit beside its label on the narrow roll.
        m_veri->yaz_json(QStringLiteral("cari_hareketler.json"),
                         Json::array({hareket("CARI00001", "SN000099", "SATIŞ", "1.234.567,89 TL", "0,00 TL")}));
        for (const char* genislik : {"58", "80"}) {
            // The settings are written again before each drawing, and the width is stored as text
            // here, while other tests store it as a number. Both forms have to be understood.
            m_veri->yaz_json(QStringLiteral("ayarlar.json"),
                             Json{{"fis", {{"kagit_genislik_mm", genislik}}},
                                  {"sirket", {{"unvan", "Öztürk Matbaacılık ve Reklam Hizmetleri Ltd. Şti."}}}});
            const QString yol = uret(QStringLiteral("SN000099"));
            if (QByteArray(genislik) == "58")
                test_support::pdf_kopyasini_birak(yol);
            const auto w = test_support::pdf_kelimeleri(yol);
            QVERIFY(!w.isEmpty());
            QVERIFY(qAbs(w[0].sayfa_en - pdf_mm(QByteArray(genislik).toDouble())) < 0.1);
            for (int i = 0; i < w.size(); ++i) {
                // The right limit keeps 3 mm of the paper free, with half a point of tolerance. On
                // the 58 mm roll that is 164,41 - 8,50 + 0,5 = 156,41 pt.
                QVERIFY2(w[i].x1 >= 0 && w[i].x2 <= w[i].sayfa_en - pdf_mm(3) + 0.5, qPrintable(w[i].metin));
                // Starting at `i + 1` compares each pair of words once and never a word with
                // itself.
                for (int j = i + 1; j < w.size(); ++j) {
                    // Two words count as being on the same line when their boxes share more than 1
                    // pt of height, so the boxes of neighbouring lines may touch. They overprint
                    // when they also share more than 0,2 pt of width: boxes from 10 to 40 and from
                    // 39,9 to 60 pass, while a second one starting at 39,5 fails.
                    const bool ayni_satir = qMin(w[i].y2, w[j].y2) - qMax(w[i].y1, w[j].y1) > 1.0;
                    const bool ust_uste = qMin(w[i].x2, w[j].x2) - qMax(w[i].x1, w[j].x1) > 0.2;
                    QVERIFY2(
                        !(ayni_satir && ust_uste),
                        qPrintable(
                            QStringLiteral("%1 mm: '%2' and '%3' overprint").arg(genislik, w[i].metin, w[j].metin)));
                }
            }
            const QString duz = test_support::pdf_metni(yol, true).simplified();
            QVERIFY2(duz.contains(QStringLiteral("HESAP BAKİYENİZ: 1.234.567,89 TL")), qPrintable(duz));
            QVERIFY(duz.contains(QStringLiteral("1.234,5678")) && duz.contains(QStringLiteral("14.814,81")));
        }
    }

    // The company title wraps inside the 72 mm the printer prints of an 80 mm roll, and stays off
    // the top edge of the printed slip even without a top margin.
    void title_inside_the_printable_width()
    {
        m_veri->yaz_json(QStringLiteral("satis_kayitlari.json"), Json::array({satis_kaydi("SN5", 5, Json::array())}));
        const QString unvan = QStringLiteral("ÖZGÜN İŞÇİ Matbaacılık Reklam Ambalaj Hizmetleri Ltd. Şti.");
        for (double gen : {80.0, 58.0}) {
            // A top margin of -1 asks for less than no margin; the check of `y1` below proves that
            // the title still keeps clear of the top edge.
            m_veri->yaz_json(QStringLiteral("ayarlar.json"),
                             Json{{"sirket", {{"unvan", unvan.toStdString()}}},
                                  {"fis", {{"kagit_genislik_mm", gen}, {"ust_bosluk_mm", -1}}}});
            // The strip on each side that the printer cannot reach, in points. For 80 mm paper it
            // is (80 - 72) / 2 = 4 mm, or 11,34 pt; for 58 mm it is (58 - 48) / 2 = 5 mm, or 14,17
            // pt.
            const double kenar = pdf_mm((gen - fis_yazdirilabilir_mm(gen)) / 2);
            QCOMPARE(fis_yazdirilabilir_mm(80), 72.0);
            QCOMPARE(fis_yazdirilabilir_mm(58), 48.0);
            const QString yol = uret(QStringLiteral("SN5"), true);
            if (money::tam_esit(gen, 80.0))
                test_support::pdf_kopyasini_birak(yol);
            const auto w = test_support::pdf_kelimeleri(yol);
            int unvan_kelimesi = 0;
            for (const auto& k : w) {
                // Picks out the words of the title: parts of its text, at least three characters
                // long and within the top 30 mm. Without the last two conditions, short tokens or
                // words further down the slip could be taken for the title.
                if (!unvan.contains(k.metin) || k.metin.size() < 3 || k.y1 > pdf_mm(30))
                    continue;
                ++unvan_kelimesi;
                QVERIFY2(k.x1 >= kenar - 0.5 && k.x2 <= k.sayfa_en - kenar + 0.5, qPrintable(k.metin));
                QVERIFY2(k.y1 > 0.5, qPrintable(k.metin)); // off the top edge
            }
            // The title has eight words. Asking for at least six shows that the loop really
            // measured the title and did not skip everything.
            QVERIFY(unvan_kelimesi >= 6);
        }
    }

    // The rows cover the irregular spots of Turkish number words: 100 and 1000 are said without
    // "Bir" (YüzBir, Bin), but a million and a milliard keep it. Kuruş are named only when there
    // are some, and an amount below one lira still starts with "Sıfır TL".
    void words_data()
    {
        QTest::addColumn<double>("tutar");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("0") << 0.0 << "Sıfır TL";
        QTest::newRow("0.26") << 0.26 << "Sıfır TL YirmiAltı Kuruş";
        QTest::newRow("1") << 1.0 << "Bir TL";
        QTest::newRow("11") << 11.0 << "OnBir TL";
        QTest::newRow("101") << 101.0 << "YüzBir TL";
        QTest::newRow("240") << 240.0 << "İkiYüzKırk TL";
        QTest::newRow("1000") << 1000.0 << "Bin TL";
        QTest::newRow("1001") << 1001.0 << "BinBir TL";
        QTest::newRow("2000") << 2000.0 << "İkiBin TL";
        QTest::newRow("1234.5") << 1234.5 << "BinİkiYüzOtuzDört TL Elli Kuruş";
        QTest::newRow("1000000") << 1000000.0 << "BirMilyon TL";
        QTest::newRow("2500000.05") << 2500000.05 << "İkiMilyonBeşYüzBin TL Beş Kuruş";
        QTest::newRow("1000000000") << 1000000000.0 << "BirMilyar TL";
        // The largest amount with two decimals below the limit of 1e12; it fills every group of
        // three digits. A double still resolves steps of about 0,0001 at this size, so the 99
        // kuruş come out exactly.
        QTest::newRow("999999999999.99") << 999999999999.99
                                         << "DokuzYüzDoksanDokuzMilyarDokuzYüzDoksanDokuzMilyonDokuzYüzDoksanDokuzBin"
                                            "DokuzYüzDoksanDokuz TL DoksanDokuz Kuruş";
        QTest::newRow("negative") << -240.5 << "EksiİkiYüzKırk TL Elli Kuruş";
        // Rounding to kuruş has to come before the split into lira and kuruş: 4,999 becomes 5,00,
        // which is five lira with no kuruş part.
        QTest::newRow("kuruş rounding to a lira") << 4.999 << "Beş TL";
    }
    void words()
    {
        QFETCH(double, tutar);
        QFETCH(QString, beklenen);
        // An empty result is compared as the text "<yok>", so a refused amount shows up as an
        // ordinary mismatch instead of an access to an empty optional.
        QCOMPARE(_yazi_tr_sade(tutar).value_or(QStringLiteral("<yok>")), beklenen);
    }

    void words_beyond_a_trillion_fail()
    {
        // The limit itself is already refused, and so is a value that is not a number. In both
        // cases the optional comes back empty.
        QVERIFY(!_yazi_tr_sade(1e12));
        QVERIFY(!_yazi_tr_sade(std::nan("")));
        QCOMPARE(fis_yazi_metni(QStringLiteral("İkiYüzKırk TL")), QStringLiteral("#İkiYüzKırk TL#"));
        QCOMPARE(fis_yazi_metni(QStringLiteral("Bir TL Elli Kuruş")), QStringLiteral("#Bir TL Elli Kuruş#"));
        QCOMPARE(fis_yazi_metni(QString()), QStringLiteral("# #"));

        // Here the refusal reaches the caller: when the total cannot be put into words, no slip
        // path is returned and the message says why.
        m_veri->yaz_json(QStringLiteral("satis_kayitlari.json"),
                         Json::array({satis_kaydi("SN1", 2e12, Json::array())}));
        QString hata;
        QVERIFY(uret(QStringLiteral("SN1"), false, &hata).isEmpty());
        QVERIFY2(hata.startsWith(QStringLiteral("Tutar yazıya çevrilemedi")), qPrintable(hata));
    }

    // Quantities print without a dot for thousands and without trailing zeros, and 2,000001 is
    // shown as plain 2. Unit prices have the dot and two to four decimals: 1234,5 prints as
    // "1.234,50", and 975,34166... is rounded to "975,3417".
    void numbers_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<QString>("miktar");
        QTest::addColumn<QString>("fiyat");
        QTest::newRow("0.125") << 0.125 << "0,125"
                               << "0,125";
        QTest::newRow("1234.5") << 1234.5 << "1234,5"
                                << "1.234,50";
        QTest::newRow("2.000001") << 2.000001 << "2"
                                  << "2,00";
        QTest::newRow("0.0125") << 0.0125 << "0,0125"
                                << "0,0125";
        QTest::newRow("net of 20 % VAT") << 1170.41 / 1.2 << "975,341666666667"
                                         << "975,3417";
        QTest::newRow("3") << 3.0 << "3"
                           << "3,00";
    }
    void numbers()
    {
        QFETCH(double, v);
        QFETCH(QString, miktar);
        QFETCH(QString, fiyat);
        QCOMPARE(fis_miktar(v), miktar);
        QCOMPARE(fis_birim_fiyat(v), fiyat);
        // A dash goes between the letters and the digits of a plain number such as SN000042. A
        // number that already has a dash, or has another form such as A/7, stays as it is.
        QCOMPARE(fis_belge_no_metni(QStringLiteral("SN000042")), QStringLiteral("SN-000042"));
        QCOMPARE(fis_belge_no_metni(QStringLiteral("SN-42")), QStringLiteral("SN-42"));
        QCOMPARE(fis_belge_no_metni(QStringLiteral("A/7")), QStringLiteral("A/7"));
        QCOMPARE(fis_ebat(50, 70.5), QStringLiteral("Ebat: 50 x 70,5"));
    }

    // A sale of 240,00 TL: every part of the slip, in order, with embedded fonts and Turkish letters.
    void slip_of_a_sale()
    {
        // The lines add up to 200 + 40 = 240 before VAT. At their 20 % that would be 288, not the
        // 240 of the record, so the slip falls back on the record's own figures and shows no VAT
        // row.
        Json satirlar = Json::array({satir(QStringLiteral("Kartvizit Çift Yön"), 100, 2, 200, 9, 5),
                                     satir(QStringLiteral("Broşür"), 0.125, 320, 40, 9, 5)});
        // The sale wanted is second in the list and is stored with blanks around its number, while
        // the request has none. Finding it takes a comparison that ignores those blanks and does
        // not stop at SN000041.
        m_veri->yaz_json(
            QStringLiteral("satis_kayitlari.json"),
            Json::array({satis_kaydi("SN000041", 10, Json::array()), satis_kaydi(" SN000042 ", 240, satirlar)}));
        // The first movement has the account code in small letters with blanks and still counts.
        // The second belongs to another account; had it been added, the balance would read
        // 1.239,00.
        m_veri->yaz_json(QStringLiteral("cari_hareketler.json"),
                         Json::array({hareket(" cari00001 ", "SN000042", "SATIŞ", "240,00 TL", "0,00 TL"),
                                      hareket("CARI00002", "SN9", "SATIŞ", "999,00 TL", "0,00 TL")}));
        m_veri->yaz_json(QStringLiteral("ayarlar.json"), Json{{"sirket",
                                                               {{"unvan", "Öz Güneş Matbaacılık"},
                                                                {"adres", "Atatürk Cad. 5"},
                                                                {"ilce", "Merkez"},
                                                                {"il", "Ankara"}}}});
        const QString yol = uret(QStringLiteral("SN000042"));
        QVERIFY(!yol.isEmpty());
        QCOMPARE(QFileInfo(yol).fileName(), QStringLiteral("satisfis_SN000042.pdf"));
        QCOMPARE(QFileInfo(yol).absolutePath(), QFileInfo(m_veri->kok() + "/Mizanor/Reports/_out").absoluteFilePath());

        test_support::pdf_kopyasini_birak(yol);
        const QString duz = test_support::pdf_metni(yol, true).simplified();
        QStringList sira = {"Öz Güneş Matbaacılık", "Atatürk Cad. 5, Merkez, Ankara", "SN-000042", "05.03.2025",
                            "14:30:00", "MÜŞTERİ ADI", "Ayşe Yılmaz Şişecilik", "İŞİN ADI", "Kartvizit işi",
                            "Toplam: 240,00 TL", "YALNIZ: #İkiYüzKırk TL#", "HESAP BAKİYENİZ: 240,00 TL", "BORÇLU",
                            "Stok Adı Miktarı B.Fiyatı Tutarı", "Kartvizit Çift Yön 2 100,00 200,00", "Ebat: 9 x 5",
                            "Broşür 320 0,125 40,00", "Ebat: 9 x 5",
                            // The record's own sub-total and VAT (none), as its lines do not carry its total.
                            "Ara Toplam: 240,00", "Toplam: 240,00", "Teşekkür ederiz."};
        // Each search starts where the previous text ended, which proves the order. It also makes
        // repeated texts count separately: the second "Ebat: 9 x 5" and the last "Toplam: 240,00"
        // must each be found again, beyond the earlier match.
        int konum = 0;
        for (const QString& s : sira) {
            const int k = duz.indexOf(s, konum);
            QVERIFY2(k >= 0, qPrintable(QStringLiteral("'%1' not found in order in: %2").arg(s, duz)));
            konum = k + s.size();
        }
        QCOMPARE(duz.count(QStringLiteral("Ebat:")), 2); // beside each line it belongs to
        QVERIFY(!duz.contains(QStringLiteral("KDV")) && !duz.contains(QStringLiteral("Ödenen")));
        const QStringList fontlar = test_support::pdf_fontlari(yol);
        QVERIFY(!fontlar.isEmpty());
        for (const QString& f : fontlar)
            QVERIFY2(f.contains(QLatin1String(" yes yes ")), qPrintable(f));

        // 80 mm wide; the text stays inside the page; the viewing slip starts 3 mm lower than the printing one.
        const auto goruntu = test_support::pdf_kelimeleri(yol);
        const QString baski_yolu = uret(QStringLiteral("SN000042"), true);
        QCOMPARE(QFileInfo(baski_yolu).fileName(), QStringLiteral("satisfis_SN000042_print.pdf"));
        const auto baski = test_support::pdf_kelimeleri(baski_yolu);
        QVERIFY(!goruntu.isEmpty() && !baski.isEmpty());
        // Without settings the page is 80 mm by 297 mm, which is 226,77 by 841,89 points.
        QVERIFY(qAbs(goruntu[0].sayfa_en - 226.77) < 0.1);
        QVERIFY(qAbs(goruntu[0].sayfa_boy - 841.89) < 0.1);
        for (const auto& w : goruntu)
            QVERIFY2(w.x1 >= 0 && w.x2 <= w.sayfa_en + 0.5 && w.y1 >= 0 && w.y2 <= w.sayfa_boy, qPrintable(w.metin));
        for (const auto& w : baski)
            QVERIFY2(w.y1 >= 0, qPrintable(w.metin)); // the title is not lost above the top edge
        // Returns the first word that equals the text exactly, or a default-made word if none
        // does. For "Toplam:" and "240,00" that is the total in the upper part of the slip, as the
        // table holds only 200,00 and 40,00 as amounts.
        const auto ilk = [](const QList<PdfKelime>& l, const QString& m) {
            for (const auto& w : l)
                if (w.metin == m)
                    return w;
            return PdfKelime{};
        };
        // The top margin holds for the printed slip too: without a preview offset both start alike.
        const double fark = ilk(goruntu, QStringLiteral("MÜŞTERİ")).y2 - ilk(baski, QStringLiteral("MÜŞTERİ")).y2;
        QVERIFY2(qAbs(fark) < 0.01, qPrintable(QString::number(fark)));
        // The total starts 12 pt after "Toplam:" (1 mm left of where the label starts, as drawn).
        const auto etiket = ilk(goruntu, QStringLiteral("Toplam:")), tutar = ilk(goruntu, QStringLiteral("240,00"));
        QVERIFY(tutar.x1 > etiket.x2 + 5 && tutar.x1 < etiket.x2 + 12);
    }

    // A trade name wider than the 80 mm paper is wrapped and centred, every letter on the page.
    void long_company_title_stays_on_the_page()
    {
        m_veri->yaz_json(QStringLiteral("satis_kayitlari.json"), Json::array({satis_kaydi("SN5", 5, Json::array())}));
        const QString unvan = QStringLiteral("Öztürk Matbaacılık ve Reklam Hizmetleri Ltd. Şti.");
        m_veri->yaz_json(QStringLiteral("ayarlar.json"),
                         Json{{"sirket", {{"unvan", unvan.toStdString()}, {"adres", "Atatürk Cad. No:12"}}}});
        for (bool yazdirma : {false, true}) {
            const QString yol = uret(QStringLiteral("SN5"), yazdirma);
            QVERIFY(!yol.isEmpty());
            // The title may be broken over several lines. Reading it as one text followed directly
            // by the address shows that no letter was lost at a break and that nothing came in
            // between.
            QVERIFY2(test_support::pdf_metni(yol).simplified().startsWith(unvan + QStringLiteral(" Atatürk Cad.")),
                     qPrintable(test_support::pdf_metni(yol)));
            const auto kelimeler = test_support::pdf_kelimeleri(yol);
            double adres_ust = 0;
            for (const auto& w : kelimeler) {
                QVERIFY2(w.x1 >= 0 && w.x2 <= w.sayfa_en, qPrintable(w.metin));
                if (w.metin == QStringLiteral("Atatürk"))
                    adres_ust = w.y1;
            }
            // A second pass is needed because the top of the address is known only after all the
            // words have been seen. Compared in the first loop, the title words that come before
            // it would be measured against 0.
            for (const auto& w : kelimeler)
                if (unvan.contains(w.metin) && w.metin != QStringLiteral("Atatürk"))
                    QVERIFY2(w.y2 <= adres_ust + 0.5, qPrintable(w.metin)); // the title lines stay above the address
            if (yazdirma)
                test_support::pdf_kopyasini_birak(yol);
        }
    }

    // The fis.* settings are read at each drawing; empty or zero means the default.
    void page_settings()
    {
        m_veri->yaz_json(QStringLiteral("satis_kayitlari.json"), Json::array({satis_kaydi("SN3", 5, Json::array())}));
        // Measures the lower edge of the first word on the slip, or gives -1 for a slip without
        // text. Comparing two such values shows how far the whole content moved.
        auto ilk_y = [](const QString& yol) {
            const auto k = test_support::pdf_kelimeleri(yol);
            return k.isEmpty() ? -1.0 : k[0].y2;
        };
        // Both reference heights are taken while there is no settings file, so they reflect the
        // defaults. Measured after the write below, they would no longer serve as a baseline.
        const double varsayilan = ilk_y(uret(QStringLiteral("SN3")));
        const double baski = ilk_y(uret(QStringLiteral("SN3"), true));
        // The width is text and is used, while a height of 0 falls back to 297 mm. With a preview
        // offset of 0 the viewed slip starts as high as the printed one, which is why both are
        // compared with `baski` below.
        m_veri->yaz_json(QStringLiteral("ayarlar.json"), Json{{"fis",
                                                               {{"kagit_genislik_mm", "58"},
                                                                {"kagit_yukseklik_mm", 0},
                                                                {"ust_bosluk_mm", -5},
                                                                {"preview_ust_offset_mm", 0}}}});
        const QString yol = uret(QStringLiteral("SN3"));
        const auto k = test_support::pdf_kelimeleri(yol);
        QVERIFY(qAbs(k[0].sayfa_en - 58 * 72 / 25.4) < 0.1);
        QVERIFY(qAbs(k[0].sayfa_boy - 297 * 72 / 25.4) < 0.1);
        // A negative margin counts as none: 1 mm stays above the title (the default printed slip has 3).
        QVERIFY2(qAbs(ilk_y(yol) - (baski - pdf_mm(2))) < 0.05, qPrintable(QString::number(ilk_y(yol) - baski)));
        QVERIFY2(qAbs(ilk_y(uret(QStringLiteral("SN3"), true)) - (baski - pdf_mm(2))) < 0.05, "printed slip");
        // An empty margin means the default, and the offset is text with a decimal comma. Only the
        // viewed slip's offset thus differs from the defaults, moving it down by 2,5 mm, or 7,09
        // pt.
        m_veri->yaz_json(QStringLiteral("ayarlar.json"),
                         Json{{"fis", {{"ust_bosluk_mm", ""}, {"preview_ust_offset_mm", "2,5"}}}});
        QVERIFY(qAbs(ilk_y(uret(QStringLiteral("SN3"))) - (varsayilan + 2.5 * 72 / 25.4)) < 0.05);
    }

    // The top margin of the settings moves the printed slip as it moves the viewed one.
    void printed_slip_keeps_the_top_margin()
    {
        m_veri->yaz_json(QStringLiteral("satis_kayitlari.json"), Json::array({satis_kaydi("SN3", 5, Json::array())}));
        auto ilk_y = [](const QString& yol) {
            const auto k = test_support::pdf_kelimeleri(yol);
            return k.isEmpty() ? -1.0 : k[0].y2;
        };
        // Taken with the default top margin of 3 mm. A setting of 8 therefore moves the printed
        // slip by 5 mm, and the viewed one by 9 mm because its offset of 4 is added. The printed
        // slip ignores that offset.
        const double uc = ilk_y(uret(QStringLiteral("SN3"), true));
        m_veri->yaz_json(QStringLiteral("ayarlar.json"),
                         Json{{"fis", {{"ust_bosluk_mm", 8}, {"preview_ust_offset_mm", 4}}}});
        QVERIFY(qAbs(ilk_y(uret(QStringLiteral("SN3"), true)) - (uc + pdf_mm(5))) < 0.05);
        QVERIFY(qAbs(ilk_y(uret(QStringLiteral("SN3"))) - (uc + pdf_mm(9))) < 0.05);
    }

    // The sale is always 240, and the credit varies. A balance below zero prints without its sign
    // and is told by the word instead: 240 - 1240 gives "1.000,00 TL ALACAKLI". A credit that
    // cannot be read counts as 0 and does not stop the slip.
    void balance_after_the_sale_data()
    {
        QTest::addColumn<QString>("odenen");
        QTest::addColumn<QString>("bakiye");
        QTest::addColumn<QString>("durum");
        QTest::newRow("unpaid") << "0,00 TL"
                                << "240,00 TL"
                                << "BORÇLU";
        QTest::newRow("paid in full") << "240,00 TL"
                                      << "0,00 TL"
                                      << "KAPANDI";
        QTest::newRow("paid 300") << "300,00 TL"
                                  << "60,00 TL"
                                  << "ALACAKLI";
        QTest::newRow("both separators") << "1.240,00 TL"
                                         << "1.000,00 TL"
                                         << "ALACAKLI";
        QTest::newRow("unreadable amount") << "abc"
                                           << "240,00 TL"
                                           << "BORÇLU";
    }
    void balance_after_the_sale()
    {
        QFETCH(QString, odenen);
        QFETCH(QString, bakiye);
        QFETCH(QString, durum);
        m_veri->yaz_json(QStringLiteral("satis_kayitlari.json"), Json::array({satis_kaydi("SN7", 240, Json::array())}));
        // The sale and its payment are separate movements of the same account. The byte array made
        // by `toUtf8` lives until the end of the whole statement, so its pointer is still valid
        // while `hareket` builds the object.
        m_veri->yaz_json(
            QStringLiteral("cari_hareketler.json"),
            Json::array({hareket("CARI00001", "SN7", "SATIŞ", "240,00 TL", "0,00 TL"),
                         hareket("CARI00001", "T-SN7", "TAHSİLAT", "0,00 TL", odenen.toUtf8().constData())}));
        const QString duz = test_support::pdf_metni(uret(QStringLiteral("SN7")), true).simplified();
        QVERIFY2(duz.contains(QStringLiteral("HESAP BAKİYENİZ: ") + bakiye + QStringLiteral(" ") + durum),
                 qPrintable(duz));
    }

    // Codes typed or pasted with blanks around them belong to the account: vertical tab, form feed,
    // no-break space (also behind an ASCII blank), ideographic space.
    void balance_takes_codes_with_any_blank()
    {
        // The counted rows give 100 + 20 + 3 - 0,5 + 0,25 = 122,75. The last row, with a
        // zero-width space after its code, belongs to another code; counted, it would add 1000.
        m_veri->yaz_json(QStringLiteral("cari_hareketler.json"),
                         Json::array({hareket("CARI00001", "SN1", "SATIŞ", "100,00 TL", "0,00 TL"),
                                      hareket("\vCARI00001\f", "SN2", "SATIŞ", "20,00 TL", "0,00 TL"),
                                      hareket("\u00A0CARI00001\u00A0", "SN3", "SATIŞ", "3,00 TL", "0,00 TL"),
                                      hareket(" \u00A0cari00001\t", "T-1", "TAHSİLAT", "0,00 TL", "0,50 TL"),
                                      hareket("\u3000CARI00001", "SN4", "SATIŞ", "0,25 TL", "0,00 TL"),
                                      hareket("CARI00001\u200B", "SN5", "SATIŞ", "1000,00 TL", "0,00 TL")}));
        QCOMPARE(fis_bakiyesi(m_veri->veri(), QStringLiteral("CARI00001")), 122.75); // U+200B is no blank
    }

    // The balance is that of the store's movements, the ones every other window shows: files of
    // older installations under other names beside them are not read; movements that cannot be
    // read give 0.
    void balance_from_the_stores_movements_only()
    {
        m_veri->yaz_json(QStringLiteral("satis_kayitlari.json"), Json::array({satis_kaydi("SN7", 0, Json::array())}));
        m_veri->yaz_json(QStringLiteral("cari_hareketler.json"),
                         Json::array({hareket("CARI00001", "SN7", "SATIŞ", "240,00 TL", "0,00 TL")}));
        QCOMPARE(fis_bakiyesi(m_veri->veri(), QStringLiteral("CARI00001")), 240.0);
        m_veri->yaz_json(QStringLiteral("cari_hareket.json"),
                         Json::array({hareket("CARI00001", "SN7", "SATIŞ", "5,00 TL", "0,00 TL")}));
        m_veri->yaz(QStringLiteral("cari_hareketleri.json"), "bozuk");
        QCOMPARE(fis_bakiyesi(m_veri->veri(), QStringLiteral("CARI00001")), 240.0);
        // Now the movements file itself is broken. The balance becomes 0 and the slip is still
        // made, unlike with a broken sales list, which stops it (see `failures`).
        m_veri->yaz(QStringLiteral("cari_hareketler.json"), "bozuk");
        QCOMPARE(fis_bakiyesi(m_veri->veri(), QStringLiteral("CARI00001")), 0.0);
        const QString duz = test_support::pdf_metni(uret(QStringLiteral("SN7")), true).simplified();
        QVERIFY2(duz.contains(QStringLiteral("#Sıfır TL#")) && duz.contains(QStringLiteral("0,00 TL KAPANDI")),
                 qPrintable(duz));
    }

    // Big files are scanned in pieces side by side, with a byte test first: the balance still takes
    // every movement of the account however its code is written, and the first sale with the
    // number wins.
    void big_files_scanned_in_pieces()
    {
        Json hareketler = Json::array();
        // Filler of two other accounts at 1,00 each, so a single movement taken by mistake would
        // move the balance by a whole lira.
        for (int i = 0; i < 30000; ++i)
            hareketler.push_back(hareket(i % 2 ? "CARI00002" : "CARI00003", "X", "SATIŞ", "1,00 TL", "0,00 TL"));
        // Three of these four spellings are the account: in upper case the dotless ı becomes I,
        // while İ stays a letter of its own. With the payment put in at position 17000 the balance
        // is 3 x 10 - 1,50 = 28,50, so hits from the middle and the end of the file must both be
        // added up.
        for (const char* kod : {"CARI00001", " cari00001 ", "carı00001", "CARİ00001"})
            hareketler.push_back(hareket(kod, "SN1", "SATIŞ", "10,00 TL", "0,00 TL"));
        hareketler.insert(hareketler.begin() + 17000, hareket("Cari00001", "SN1", "TAHSİLAT", "0,00 TL", "1,50 TL"));
        m_veri->yaz_json(QStringLiteral("cari_hareketler.json"), hareketler);
        // "CARİ" (dotted capital) is another code by the default upper case; "carı" is the same.
        QCOMPARE(fis_bakiyesi(m_veri->veri(), QStringLiteral("cari00001")), 28.5);

        Json satislar = Json::array();
        // The filler numbers run from SN10 to SN30009, so none of them is SN5, though many, such
        // as SN50, contain its bytes.
        for (int i = 0; i < 30000; ++i)
            satislar.push_back(satis_kaydi(QStringLiteral("SN%1").arg(i + 10), 1, Json::array()));
        // Two sales carry the wanted number, far apart in the file. The earlier one must win even
        // if a later piece of the file is finished first, and its number has blanks around it; 55
        // tells it from the 66 of the other.
        satislar[21000] = satis_kaydi(QStringLiteral(" SN5 "), 55, Json::array());
        satislar[29000] = satis_kaydi(QStringLiteral("SN5"), 66, Json::array());
        satislar[4000]["belge_no"] = "SN5X"; // holds the number's bytes, is another number
        m_veri->yaz_json(QStringLiteral("satis_kayitlari.json"), satislar);
        const Sonuclu<FisVerisi> v = fis_verisi_oku(m_veri->veri(), QStringLiteral("SN5"));
        QVERIFY(v.ok());
        QCOMPARE(v.deger.genel_toplam, 55.0);
    }

    // The first line has older key names and numbers kept as text. Its `adet` of "0" is passed
    // over for the `miktar` of "3", which fits the amount: 3 x 1234,5 = 3703,5.
    void line_values_as_stored()
    {
        // Older keys, text numbers and a line with VAT included: the line amount is without VAT.
        Json s1 = {
            {"stokadi", "Afiş"}, {"adet", "0"}, {"miktar", "3"}, {"birim_fiyati", "1.234,5"}, {"tutar", "3703,5"}};
        // The price of 118 has 18 % VAT in it, so the slip must show 118 / 1,18 = 100 as unit
        // price, in keeping with the stored net amount of 100.
        Json s2 = {{"stok_adi", "Etiket"},      {"miktar", 1}, {"fiyat", 118}, {"kdv", 18},
                   {"kdv_durumu", "KDV Dahil"}, {"tutar", 100}};
        Json k = satis_kaydi("SN8", 118, Json::array({s1, s2}));
        // The record now holds two dates, as the helper has already set `tarih` to 05.03.2025
        // 14:30:00. The slip has to take `islem_tarihi` for both the day and the time.
        k["islem_tarihi"] = "06.03.2025 09:15:00";
        m_veri->yaz_json(QStringLiteral("satis_kayitlari.json"), Json::array({k}));
        const QString duz = test_support::pdf_metni(uret(QStringLiteral("SN8")), true).simplified();
        for (const char* s :
             {"Afiş 3 1.234,50 3.703,50", "Etiket 1 100,00 100,00", "Toplam: 118,00 TL", "06.03.2025", "09:15:00"})
            QVERIFY2(duz.contains(QString::fromUtf8(s)), qPrintable(QString::fromUtf8(s) + " / " + duz));
    }

    void negative_total_reads_eksi()
    {
        // The sign is shown in both forms of the total: a minus before the figures and "Eksi"
        // before the words.
        m_veri->yaz_json(QStringLiteral("satis_kayitlari.json"),
                         Json::array({satis_kaydi("SN9", -100, Json::array())}));
        const QString duz = test_support::pdf_metni(uret(QStringLiteral("SN9")), true).simplified();
        QVERIFY2(duz.contains(QStringLiteral("Toplam: -100,00 TL")) && duz.contains(QStringLiteral("#EksiYüz TL#")),
                 qPrintable(duz));
    }

    // Sixty lines do not fit on 297 mm: the slip grows and keeps every line on one page.
    void sixty_lines_grow_the_slip()
    {
        Json satirlar = Json::array();
        // The names are padded to two digits. With "Ürün 1", the search below would also be
        // satisfied by "Ürün 10" and would not notice a lost first line.
        for (int i = 1; i <= 60; ++i)
            satirlar.push_back(satir(QStringLiteral("Ürün %1").arg(i, 2, 10, QLatin1Char('0')), 1, 1, 1));
        m_veri->yaz_json(QStringLiteral("satis_kayitlari.json"), Json::array({satis_kaydi("SN10", 60, satirlar)}));
        const QString yol = uret(QStringLiteral("SN10"));
        QCOMPARE(test_support::pdf_sayfa_sayisi(yol), 1);
        const auto k = test_support::pdf_kelimeleri(yol);
        QVERIFY(k[0].sayfa_boy > pdf_mm(297) + 1);
        const QString m = metinler(k);
        for (int i = 1; i <= 60; ++i)
            QVERIFY2(m.contains(QStringLiteral("Ürün %1").arg(i, 2, 10, QLatin1Char('0'))),
                     qPrintable(QString::number(i)));
        QVERIFY(m.contains(QStringLiteral("Teşekkür")));
        // Finds the lowest text on the page, to show that the page grew far enough to hold the
        // closing words after the last line.
        double en_alt = 0;
        for (const auto& w : k)
            en_alt = std::max(en_alt, w.y2);
        QVERIFY(en_alt < k[0].sayfa_boy);
    }

    // A long amount in words and long stock names stay inside the paper and their column.
    void long_texts_stay_inside_the_slip()
    {
        const QString uzun_ad = QStringLiteral("Çok Uzun Adlı Kuşe Kağıt Baskı Ürünü Şeffaf Laminasyonlu");
        m_veri->yaz_json(QStringLiteral("satis_kayitlari.json"),
                         Json::array({satis_kaydi("SN20", 40982.63, Json::array({satir(uzun_ad, 12, 3, 36)}))}));
        const QString yol = uret(QStringLiteral("SN20"));
        const auto k = test_support::pdf_kelimeleri(yol);
        QVERIFY(!k.isEmpty());
        // The paper's width less 3 mm, plus half a point of tolerance: 226,77 - 8,50 + 0,5 =
        // 218,77 pt on the default roll.
        const double sag = k[0].sayfa_en - pdf_mm(3) + 0.5;
        QString kelimeler;
        // The starting values are extremes, so the first match replaces them: the largest right
        // edge among the name's words and the smallest left edge of the quantity.
        double ad_sagi = 0, miktar_solu = 1e9;
        for (const auto& w : k) {
            QVERIFY2(w.x2 <= sag, qPrintable(w.metin));
            // Collects the pieces of the amount in words, which may be wrapped. The closing
            // "Kuruş#" must be among them, which shows that the text was continued on a further
            // line and not cut off.
            if (w.metin.startsWith(QLatin1Char('#')) || w.metin.endsWith(QStringLiteral("Kuruş#")) ||
                w.metin.contains(QStringLiteral("Altmış")))
                kelimeler += w.metin;
            if (uzun_ad.contains(w.metin) && w.y1 > 0)
                ad_sagi = std::max(ad_sagi, w.x2);
            // Matches the whole word "3", which is the quantity; the price and the amount of this
            // line print with decimals and cannot be taken for it.
            if (w.metin == QStringLiteral("3"))
                miktar_solu = std::min(miktar_solu, w.x1);
        }
        QVERIFY2(kelimeler.contains(QStringLiteral("Kuruş#")), qPrintable(kelimeler));
        QVERIFY2(ad_sagi < miktar_solu, qPrintable(QStringLiteral("%1 %2").arg(ad_sagi).arg(miktar_solu)));
    }

    // Beyond the longest page the lines go on over further pages, each with the table heading.
    void very_long_slip_continues_on_pages()
    {
        Json satirlar = Json::array();
        const QString uzun =
            QStringLiteral("çok uzun bir stok adı ki üç satıra sığmaz, dördüncü satıra taşar ve orada da bitmez");
        // The number comes first in each name, so it stays visible when the rest is shortened. The
        // name is too long for its three lines, and the "…" looked for at the end marks the cut.
        for (int i = 1; i <= 260; ++i)
            satirlar.push_back(satir(QStringLiteral("S%1 ").arg(i) + uzun, 1, 1, 1));
        m_veri->yaz_json(QStringLiteral("satis_kayitlari.json"), Json::array({satis_kaydi("SN11", 260, satirlar)}));
        const QString yol = uret(QStringLiteral("SN11"));
        test_support::pdf_kopyasini_birak(yol);
        const int sayfa = test_support::pdf_sayfa_sayisi(yol);
        QVERIFY2(sayfa >= 3, qPrintable(QString::number(sayfa)));
        const auto k = test_support::pdf_kelimeleri(yol);
        // Both are sets, so a page or a name seen twice counts once. As many heading pages as
        // pages means that each page has its heading, and 260 different names mean that no line
        // was lost at a page break.
        QSet<int> basliklar;
        QSet<QString> adlar;
        for (const auto& w : k) {
            QVERIFY(w.sayfa_boy <= pdf_mm(FIS_AZAMI_BOY_MM) + 0.5);
            QVERIFY2(w.y2 <= w.sayfa_boy - pdf_mm(10), qPrintable(w.metin)); // nothing runs into the bottom
            if (w.metin == QStringLiteral("B.Fiyatı"))
                basliklar << w.sayfa;
            // Takes only words such as "S17": an S with a digit after it. This leaves out "Stok"
            // in the heading and the slip number, and the size test keeps the access to the second
            // character within the word.
            if (w.metin.startsWith(QLatin1Char('S')) && w.metin.size() > 1 && w.metin[1].isDigit())
                adlar << w.metin;
        }
        QCOMPARE(basliklar.size(), sayfa);
        QCOMPARE(adlar.size(), 260);
        QVERIFY(metinler(k).contains(QStringLiteral("…")));
    }

    void number_with_a_slash_stays_in_the_output_folder()
    {
        // The slash becomes an underscore in the file name only; the slip itself still prints A/7.
        // The second number has parent folder steps with backslashes and must also end up in the
        // output folder.
        m_veri->yaz_json(
            QStringLiteral("satis_kayitlari.json"),
            Json::array({satis_kaydi("A/7", 5, Json::array()), satis_kaydi("..\\..\\x", 5, Json::array())}));
        const QString cikti = m_veri->kok() + "/Mizanor/Reports/_out";
        for (bool yazdirma : {false, true}) {
            const QString yol = uret(QStringLiteral("A/7"), yazdirma);
            QCOMPARE(QFileInfo(yol).fileName(),
                     yazdirma ? QStringLiteral("satisfis_A_7_print.pdf") : QStringLiteral("satisfis_A_7.pdf"));
            QCOMPARE(QFileInfo(yol).absolutePath(), QFileInfo(cikti).absoluteFilePath());
            QVERIFY(test_support::pdf_metni(yol).contains(QStringLiteral("A/7")));
            const QString y2 = uret(QStringLiteral("..\\..\\x"), yazdirma);
            QCOMPARE(QFileInfo(y2).absolutePath(), QFileInfo(cikti).absoluteFilePath());
        }
        // Two numbers in two kinds make four files, so none of them overwrote another and no
        // hidden leftover stayed behind.
        QCOMPARE(QDir(cikti).entryList(QDir::Files | QDir::Hidden).size(), 4);
    }

    // Two windows printing the same slip at once: a reader of the file always finds a whole PDF.
    void two_writers_leave_a_whole_file()
    {
        Json satirlar = Json::array();
        for (int i = 0; i < 40; ++i)
            satirlar.push_back(satir(QStringLiteral("Ürün %1").arg(i), 1, 1, 1));
        m_veri->yaz_json(QStringLiteral("satis_kayitlari.json"), Json::array({satis_kaydi("SN12", 40, satirlar)}));
        // The first slip is made before the threads start, so the reader knows the path and has a
        // file to read from the beginning.
        const QString hedef = uret(QStringLiteral("SN12"));
        std::atomic<int> biten{0}, basarisiz{0};
        // Each thread makes the slip six times. Failures are only counted here and checked on the
        // main thread later; the counters are atomic because both threads write them.
        auto yazici = [&] {
            for (int i = 0; i < 6; ++i) {
                if (!_pdf_path_resolver(m_veri->veri(), QStringLiteral("SN12"), QStringLiteral("satisfis")).ok())
                    ++basarisiz;
            }
            ++biten;
        };
        std::thread a(yazici), b(yazici);
        // Plain integers are enough, as only the main thread touches them. An empty read is left
        // out of the count, and each file with a wrong beginning or end adds one to `yarim`.
        int okuma = 0, yarim = 0;
        while (biten < 2) {
            const QByteArray d = test_support::dosya_oku(hedef);
            if (!d.isEmpty()) {
                ++okuma;
                yarim += !(d.startsWith("%PDF") && d.trimmed().endsWith("%%EOF"));
            }
        }
        // Both threads must be joined before the first check: a failing QCOMPARE returns from the
        // function, and destroying a `std::thread` that is still joinable ends the program.
        a.join();
        b.join();
        QCOMPARE(yarim, 0);
        QCOMPARE(basarisiz.load(), 0);
        QVERIFY(okuma > 0);
        // Hidden files are listed too, so a temporary file whose name begins with a dot would also
        // be noticed.
        QCOMPARE(QDir(QFileInfo(hedef).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(hedef).fileName()}); // no temporary file is left
    }

    void failures()
    {
        QString hata;
        QVERIFY(uret(QStringLiteral("SN1"), false, &hata).isEmpty());
        QCOMPARE(hata, QStringLiteral("satis_kayitlari.json bulunamadı."));
        m_veri->yaz_json(QStringLiteral("satis_kayitlari.json"), Json::array({satis_kaydi("SN1", 5, Json::array())}));
        // The list now exists but lacks SN2, which gives a different message from that for an
        // absent list. The printing resolver is used here, and the check below shows that it
        // leaves no file behind.
        QVERIFY(uret(QStringLiteral("SN2"), true, &hata).isEmpty());
        QCOMPARE(hata, QStringLiteral("Satış kaydı bulunamadı."));
        QVERIFY(!QFileInfo::exists(m_veri->kok() + "/Mizanor/Reports/_out/satisfis_SN2_print.pdf"));
        // A sales list that cannot be read says so (it is not a missing sale), and no slip is made.
        const QByteArray saglam = m_veri->oku(QStringLiteral("satis_kayitlari.json"));
        // The list breaks off in the middle, after a complete entry for SN1. The request for SN1
        // must still fail: a sale is not taken from a damaged file even where its own part could
        // be read.
        m_veri->yaz(QStringLiteral("satis_kayitlari.json"), "[{\"belge_no\": \"SN1\"}, {\"bel");
        QVERIFY(uret(QStringLiteral("SN1"), false, &hata).isEmpty());
        QCOMPARE(hata, QStringLiteral("satis_kayitlari.json okunamadı (dosya bozuk)."));
        m_veri->yaz(QStringLiteral("satis_kayitlari.json"), saglam);
        // An existing slip is replaced only by a whole new one.
        const QString yol = uret(QStringLiteral("SN1"));
        QVERIFY(!yol.isEmpty());
        // Blanks around the requested number are ignored as well, not only those in the stored
        // one.
        QVERIFY(!uret(QStringLiteral(" SN1 ")).isEmpty());
    }

  private:
    // Converts millimetres to PDF points, of which there are 72 to an inch of 25,4 mm: 80 mm gives
    // 226,77. Word positions and page sizes in these tests are all in points.
    static double pdf_mm(double v) { return v * 72.0 / 25.4; }
};

// This main function creates a `QCoreApplication` and no GUI application, so the tests need no
// display. The class with `Q_OBJECT` is defined in a .cpp file, so its moc file has to be included
// after it.
QTEST_GUILESS_MAIN(TstSatisFisi)
#include "tst_satis_fisi.moc"
