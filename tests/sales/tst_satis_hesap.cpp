// Amounts, number reading and the records of a sale, without files.
#include "common/json_file.h"
#include "sales/satis_hesap.h"
#include <QtTest>
#include <cmath>

using namespace satis;

// Follows a sale line from typed text to stored JSON and back, entirely in memory. Girdi holds the
// text of the fields, satir_olustur turns it into a Satir, satir_kaydi and satis_kaydi_olustur
// turn rows into records, and stok_satirindan, satir_kaydindan and duzenleme_girdisi lead back to
// rows or fields. Most tests are tables whose _data slot supplies the rows. This declaration lets
// a Girdi itself be a table column; it must stand at global scope, before the first
// addColumn<Girdi>.
Q_DECLARE_METATYPE(satis::Girdi)

namespace {
// Builds a line from texts as a user would type them. What is not passed stays empty, as does the
// unit, so the rows also exercise the defaults: "Adet" for the unit, "KDV Hariç" for the VAT
// state, and no area factor without both width and height.
Girdi girdi(const QString& fiyat, const QString& miktar, const QString& kdv = QString(),
            const QString& durum = QString(), const QString& en = QString(), const QString& boy = QString())
{
    Girdi g;
    g.stok_kodu = QStringLiteral("S1");
    g.stok_adi = QStringLiteral("Kartvizit");
    g.fiyat = fiyat;
    g.miktar = miktar;
    g.kdv = kdv;
    g.kdv_durumu = durum;
    g.en = en;
    g.boy = boy;
    return g;
}
} // namespace

class TstSatisHesap : public QObject
{
    Q_OBJECT
  private slots:
    void fiyat_ondaligi_data();
    void fiyat_ondaligi();
    void para_metni_kurallari_data();
    void para_metni_kurallari();
    void girdi_tutarlari_data();
    void girdi_tutarlari();
    void satir_tutarlari_data();
    void satir_tutarlari();
    void duz_toplamlar_yuvarlanmaz();
    void kayit_anahtarlari_ve_sayilari();
    void odenen_ve_kalan_data();
    void odenen_ve_kalan();
    void fazla_odeme_siniri_data();
    void fazla_odeme_siniri();
    void bos_tarih_simdiyi_alir();
    void secici_kaydi_data();
    void secici_kaydi();
    void satir_olusturma_bos_kod_ad();
    void duzenleme_ondalik_ve_olcu_korur();
    void kayittan_satir_fiyat_ondaligini_korur();
    void hesaplanamayan_satir_disarida_kalir();
};

void TstSatisHesap::fiyat_ondaligi_data()
{
    // The result is the number of decimals a price is shown with, never below two here: "12" and
    // ",5" both give 2, while "1,2345" gives 4.
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("ondalik");
    QTest::newRow("bos") << "" << 2;
    QTest::newRow("virgul uc hane") << "12,345" << 3;
    // A lone dot before exactly three digits groups thousands, so this is 1500 with no decimals
    // typed. The next row is the exception: after a leading zero the dot can only be a decimal
    // point, so "0.135" has three.
    QTest::newRow("binlik nokta") << "1.500" << 2;
    QTest::newRow("sifir nokta uc hane") << "0.135" << 3;
    QTest::newRow("nokta iki hane") << "135.00" << 2;
    QTest::newRow("bastan virgul tek hane") << ",5" << 2;
    QTest::newRow("bastan virgul uc hane") << ",125" << 3;
    // With both signs present the comma marks the decimals and the dot groups, so the trailing
    // zeros of ",500" count as typed: 3, not 2.
    QTest::newRow("para metni uc hane") << "1.234,500 TL" << 3;
    QTest::newRow("para metni iki hane") << "1.234,50 TL" << 2;
    QTest::newRow("lira isareti") << "₺ 0,125" << 3;
    QTest::newRow("dort hane") << "1,2345" << 4;
    QTest::newRow("tam sayi") << "12" << 2;
    QTest::newRow("iki nokta") << "1.234.567" << 2;
}

void TstSatisHesap::fiyat_ondaligi()
{
    QFETCH(QString, metin);
    QFETCH(int, ondalik);
    QCOMPARE(fiyat_ondalik(metin), ondalik);
}

void TstSatisHesap::para_metni_kurallari_data()
{
    // Dots group thousands, a comma marks the decimals, and short fractions are padded: 24.69 at
    // three decimals becomes "24,690 TL".
    QTest::addColumn<double>("deger");
    QTest::addColumn<int>("ondalik");
    QTest::addColumn<QString>("metin");
    QTest::newRow("iki hane") << 1234.5 << 2 << "1.234,50 TL";
    QTest::newRow("uc hane") << 24.69 << 3 << "24,690 TL";
    QTest::newRow("uc hane binlik") << 1234567.125 << 3 << "1.234.567,125 TL";
    QTest::newRow("uc hane eksi") << -0.5 << 3 << "-0,500 TL";
    // NaN must come out as a zero amount with the requested decimals, so no "nan" reaches a screen
    // or a record.
    QTest::newRow("sayi degil iki") << std::nan("") << 2 << "0,00 TL";
    QTest::newRow("sayi degil uc") << std::nan("") << 3 << "0,000 TL";
}

void TstSatisHesap::para_metni_kurallari()
{
    QFETCH(double, deger);
    QFETCH(int, ondalik);
    QFETCH(QString, metin);
    QCOMPARE(para_metni(deger, ondalik), metin);
}

void TstSatisHesap::girdi_tutarlari_data()
{
    // The amount is price times quantity, times width and height when both are given, and net of
    // VAT.
    QTest::addColumn<Girdi>("g");
    QTest::addColumn<QString>("tutar");
    // Money shows two decimals beside a price of three (rounded as money rounds).
    QTest::newRow("uc haneli fiyat") << girdi("12,345", "2") << "24,69 TL";
    // 0.125 * 3 = 0.375, shown as 0,38: the product is rounded, not the price, which at 0,13 would
    // have given 0,39.
    QTest::newRow("uc haneli fiyat yuvarlanir") << girdi("0,125", "3") << "0,38 TL";
    // 0.0125 * 3 * 100 * 10 = 37.5. A price cut to two decimals beforehand would give 30,00.
    QTest::newRow("dort haneli fiyat") << girdi("0,0125", "3", "", "", "100", "10") << "37,50 TL";
    QTest::newRow("binlik nokta") << girdi("1.500", "1") << "1.500,00 TL";
    QTest::newRow("bastan virgul") << girdi(",5", "1") << "0,50 TL";
    // 0.02 * 3 * 100 * 50 = 300. The 20 percent VAT is not added, because an empty state means the
    // price excludes it.
    QTest::newRow("en boy") << girdi("0,02", "3", "20", "", "100", "50") << "300,00 TL";
    // Width alone is no area, so it is ignored: 0.02 * 3 = 0.06, neither multiplied by 100 nor
    // zeroed by the missing height.
    QTest::newRow("yalniz en") << girdi("0,02", "3", "", "", "100", "") << "0,06 TL";
    // The price contains the VAT, so it is taken out: 118 / 1.18 = 100.
    QTest::newRow("kdv dahil") << girdi("118", "1", "18", "KDV Dahil") << "100,00 TL";
    // An empty or zero quantity counts as one, so a line with a price does not fall to 0,00. An
    // unreadable price, by contrast, does give zero.
    QTest::newRow("miktar bos") << girdi("10", "") << "10,00 TL";
    QTest::newRow("miktar sifir") << girdi("10", "0") << "10,00 TL";
    QTest::newRow("okunamaz fiyat") << girdi("abc", "2") << "0,00 TL";
}

void TstSatisHesap::girdi_tutarlari()
{
    QFETCH(Girdi, g);
    QFETCH(QString, tutar);
    QCOMPARE(girdi_tutari(g), tutar);
}

void TstSatisHesap::satir_tutarlari_data()
{
    QTest::addColumn<Girdi>("g");
    QTest::addColumn<double>("tutar");
    QTest::addColumn<double>("kdv");
    QTest::newRow("kdv haric") << girdi("100", "2", "20") << 200.0 << 40.0;
    // 100 * 2 = 200 gross; 200 / 1.2 = 166.67 net and 33.33 VAT. The two rounded parts still add
    // up to 200.
    QTest::newRow("kdv dahil") << girdi("100", "2", "20", "KDV Dahil") << 166.67 << 33.33;
    QTest::newRow("en boy") << girdi("0,02", "3", "0", "", "50", "70") << 210.0 << 0.0;
    // A height of zero acts like a missing one: the amount stays 0.02 * 3 = 0.06 instead of
    // becoming zero.
    QTest::newRow("boy sifir") << girdi("0,02", "3", "0", "", "50", "0") << 0.06 << 0.0;
    // Quantities keep their fraction, 10 * 2.7 = 27, but the VAT rate two rows down does not: 18,9
    // is cut to 18, not rounded to 19.
    QTest::newRow("kesirli miktar kalir") << girdi("10", "2,7", "10") << 27.0 << 2.7;
    QTest::newRow("bir buçuk") << girdi("100", "1,5", "0") << 150.0 << 0.0;
    QTest::newRow("kesirli kdv kesilir") << girdi("100", "1", "18,9") << 100.0 << 18.0;
}

void TstSatisHesap::satir_tutarlari()
{
    QFETCH(Girdi, g);
    QFETCH(double, tutar);
    QFETCH(double, kdv);
    const Satir s = satir_olustur(g);
    const Json j = satir_kaydi(s);
    QCOMPARE(j["tutar"].get<double>(), tutar);
    // The VAT is computed from the stored record, not from the row, so the record alone must carry
    // enough to derive it.
    QCOMPARE(satir_kdv(j), kdv);
    // The row shows what is saved.
    QCOMPARE(sayi_oku(s.tutar), tutar);
}

// The plain total keeps the raw floating-point sum while the grand total is rounded to the kuruş.
void TstSatisHesap::duz_toplamlar_yuvarlanmaz()
{
    std::vector<Satir> satirlar;
    // The order matters: (0.1 + 0.2) + 0.3 gives 0.6000000000000001, whereas 0.3 + 0.2 + 0.1 gives
    // exactly 0.6.
    for (const char* f : {"0,1", "0,2", "0,3"})
        satirlar.push_back(satir_olustur(girdi(QString::fromLatin1(f), "1", "0")));
    const Json k = satis_kaydi_olustur({QStringLiteral("C1"),
                                        {},
                                        {},
                                        QStringLiteral("1.2.2025"),
                                        QStringLiteral("10:00:00"),
                                        QStringLiteral("SN000001"),
                                        {},
                                        QStringLiteral("Nakit"),
                                        {}},
                                       satirlar, QDateTime());
    // The dumped text is compared because QCOMPARE on doubles is approximate and would accept 0.6
    // here too.
    QCOMPARE(json_file::dump(k["toplam"]), std::string("0.6000000000000001"));
    QCOMPARE(json_file::dump(k["genel_toplam"]), std::string("0.6"));
    QCOMPARE(k["borc"].get<std::string>(), std::string("0,60 TL"));
}

void TstSatisHesap::kayit_anahtarlari_ve_sayilari()
{
    // Code, document number and description carry spaces on purpose; the record must hold them
    // trimmed.
    Baslik b{QStringLiteral(" CARI00001 "), QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Nakit"),
             QStringLiteral("05.03.2025"),  QStringLiteral("14:30:00"),    QStringLiteral(" SN000042 "),
             QStringLiteral(" Broşür "),    QStringLiteral("Kredi Kartı"), QString()};
    // Rows top to bottom: the newest first.
    std::vector<Satir> satirlar{satir_olustur(girdi("100", "2", "20")),
                                satir_olustur(girdi("118", "1", "18", "KDV Dahil"))};
    const Json k = satis_kaydi_olustur(b, satirlar, QDateTime());
    // Compared character by character, so key order, indentation and number form are all fixed:
    // quantities are written as 2.0 while "adet" is the whole number 3, the sum of 2 and 1. The
    // totals are 200 + 100 = 300, VAT 40 + 18 = 58, and 358 together. With nothing paid, the whole
    // 358 remains as debt.
    const std::string beklenen = R"({
    "cari_kodu": "CARI00001",
    "unvan": "Ayşe Yılmaz",
    "musteri_grubu": "Nakit",
    "tarih": "05.03.2025 14:30:00",
    "belge_no": "SN000042",
    "aciklama": "Broşür",
    "odeme_sekli": "Kredi Kartı",
    "satirlar": [
        {
            "stok_kodu": "S1",
            "stok_adi": "Kartvizit",
            "birim": "Adet",
            "fiyat": 100.0,
            "en": 0.0,
            "boy": 0.0,
            "miktar": 2.0,
            "kdv": 20.0,
            "kdv_durumu": "KDV Hariç",
            "tutar": 200.0
        },
        {
            "stok_kodu": "S1",
            "stok_adi": "Kartvizit",
            "birim": "Adet",
            "fiyat": 118.0,
            "en": 0.0,
            "boy": 0.0,
            "miktar": 1.0,
            "kdv": 18.0,
            "kdv_durumu": "KDV Dahil",
            "tutar": 100.0
        }
    ],
    "toplam": 300.0,
    "kdv_tutari": 58.0,
    "genel_toplam": 358.0,
    "odenen": 0.0,
    "kalan_borc": 358.0,
    "islem_tipi": "SATIŞ",
    "adet": 3,
    "borc": "358,00 TL",
    "alacak": "0,00 TL"
})";
    QCOMPARE(json_file::dump(k, 4), beklenen);
}

void TstSatisHesap::odenen_ve_kalan_data()
{
    QTest::addColumn<QString>("odenen");
    QTest::addColumn<double>("kalan");
    QTest::newRow("kismen") << "50" << 190.0;
    // Overpayment is not clamped: 240 - 300 leaves -60 in the record.
    QTest::newRow("fazla") << "300" << -60.0;
    QTest::newRow("bos") << "" << 240.0;
    // The paid field may hold formatted money; the thousands and currency marks must not make it
    // read as zero.
    QTest::newRow("para metni") << "240,00 TL" << 0.0;
}

void TstSatisHesap::odenen_ve_kalan()
{
    QFETCH(QString, odenen);
    QFETCH(double, kalan);
    Baslik b;
    b.cari_kodu = QStringLiteral("C1");
    b.belge_no = QStringLiteral("SN1");
    b.tarih = QStringLiteral("1.1.2025");
    b.saat = QStringLiteral("09:00:00");
    b.odenen = odenen;
    const Json k = satis_kaydi_olustur(b, {satir_olustur(girdi("100", "2", "20"))}, QDateTime());
    // 100 * 2 = 200 plus 20 percent VAT is 240, the amount each row's payment is taken from.
    QCOMPARE(k["genel_toplam"].get<double>(), 240.0);
    QCOMPARE(k["kalan_borc"].get<double>(), kalan);
}

// The question "more than the grand total" at its edge: what is kept to the kuruş decides.
void TstSatisHesap::fazla_odeme_siniri_data()
{
    QTest::addColumn<double>("odenen");
    QTest::addColumn<double>("genel");
    QTest::addColumn<bool>("fazla");
    QTest::newRow("eşit") << 240.0 << 240.0 << false;
    QTest::newRow("eksik") << 239.99 << 240.0 << false;
    // Both sides are compared as kept to the kuruş, so this excess disappears at 240.00, while
    // 240.006 becomes 240.01 and counts.
    QTest::newRow("yarım kuruş fazla") << 240.005 << 240.0 << false;
    QTest::newRow("kuruşa yuvarlanan fazla") << 240.006 << 240.0 << true;
    QTest::newRow("bir kuruş fazla") << 240.01 << 240.0 << true;
    // 0.015 lies slightly under the half in binary (0.01499...), so it is kept as 0.01 and is not
    // more.
    QTest::newRow("küçük tutarda yarım kuruş") << 0.015 << 0.01 << false;
    // 0.025 is 0.02500000000000000139 in binary: kept (and posted) as 0,03 TL, one kuruş more.
    QTest::newRow("ikilik değeri yarımın üstünde") << 0.025 << 0.02 << true;
    // 0.1 + 0.2 is 0.30000000000000004; a direct comparison would see two different amounts where
    // both are 0.30.
    QTest::newRow("0.1 + 0.2 toplamına 0.3") << 0.3 << 0.1 + 0.2 << false;
    // Near 1e13 neighbouring doubles are about 0.002 apart, so one kuruş can still be told apart.
    // A tolerance relative to the amount would swallow it.
    QTest::newRow("en büyük tutarlarda bir kuruş") << 9999999999999.99 << 9999999999999.98 << true;
    QTest::newRow("en büyük tutarlarda eşit") << 9999999999999.98 << 9999999999999.98 << false;
}

void TstSatisHesap::fazla_odeme_siniri()
{
    QFETCH(double, odenen);
    QFETCH(double, genel);
    QFETCH(bool, fazla);
    QCOMPARE(odenen_toplami_asiyor(odenen, genel), fazla);
}

// The missing time is what brings in the clock: the date given is then dropped as well, so the 5th
// becomes the 7th. A date from one source is never joined to a time from the other.
void TstSatisHesap::bos_tarih_simdiyi_alir()
{
    Baslik b;
    b.tarih = QStringLiteral("5.3.2025");
    const QDateTime simdi(QDate(2025, 3, 7), QTime(9, 5, 1));
    QCOMPARE(satis_kaydi_olustur(b, {}, simdi)["tarih"].get<std::string>(), std::string("07.03.2025 09:05:01"));
    b.saat = QStringLiteral("14:00:00");
    // Once a time is present, date and time are joined as typed, without zero padding, and the
    // clock is ignored.
    QCOMPARE(satis_kaydi_olustur(b, {}, simdi)["tarih"].get<std::string>(), std::string("5.3.2025 14:00:00"));
}

void TstSatisHesap::secici_kaydi_data()
{
    QTest::addColumn<QByteArray>("kayit");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("fiyat");
    QTest::addColumn<QString>("birim");
    QTest::addColumn<QString>("en");
    QTest::addColumn<QString>("kdv");
    QTest::addColumn<QString>("durum");
    // Sub-items are appended to the name after " - "; when they are empty, as in the next row, no
    // separator is left behind.
    QTest::newRow("klise alt maddeli")
        << QByteArray(R"({"stok_kodu":"K1","stok_adi":"Klişe","birim":"Adet","miktar":"1","decimals":2,
                         "satis_fiyati":"350,00 TL","alt_maddeler":"3mm varak, Print Klişe"})")
        << "Klişe - 3mm varak, Print Klişe"
        << "350,00 TL"
        << "Adet"
        << ""
        << "0"
        << "KDV Hariç";
    // Three decimals survive although all are zero, and an empty unit becomes "Adet".
    QTest::newRow("kurus modu uc hane") << QByteArray(
                                               R"({"stok_kodu":"G1","stok_adi":"Grafik Çalışma","birim":"","decimals":3,
                         "satis_fiyati":"135,000 TL","alt_maddeler":""})")
                                        << "Grafik Çalışma"
                                        << "135,000 TL"
                                        << "Adet"
                                        << ""
                                        << "0"
                                        << "KDV Hariç";
    QTest::newRow("binlik ve virgul") << QByteArray(
                                             R"({"stok_kodu":"X","stok_adi":"Afiş","satis_fiyati":"1.234,56 TL"})")
                                      << "Afiş"
                                      << "1.234,56 TL"
                                      << "Adet"
                                      << ""
                                      << "0"
                                      << "KDV Hariç";
    // A decimals value of 0 does not cut the price to whole lira: the count is taken from the text
    // "0,125", which gives 3.
    QTest::newRow("ondalik yok, metinden")
        << QByteArray(R"({"stok_kodu":"X","stok_adi":"Etiket","satis_fiyati":"0,125","decimals":0})") << "Etiket"
        << "0,125 TL"
        << "Adet"
        << ""
        << "0"
        << "KDV Hariç";
    // Fallbacks in one record: "fiyat" serves when "satis_fiyati" is absent, "kdv_orani" wins over
    // "kdv" (20, not 8), the width 50.7 is cut to 50, and a zero height becomes an empty field.
    QTest::newRow("satis fiyati yok, fiyat")
        << QByteArray(R"({"stok_kodu":"X","stok_adi":"Zarf","fiyat":12.5,"en":"50.7","boy":0,"kdv_orani":"20",
                         "kdv":8,"kdv_durumu":"KDV Dahil"})")
        << "Zarf"
        << "12,50 TL"
        << "Adet"
        << "50"
        << "20"
        << "KDV Dahil";
    // In a picker record a lone dot is a decimal point, so "1.500" is one and a half. The same
    // text typed as a line's price means 1500, as the amount table above shows, so the two readers
    // must not be swapped.
    QTest::newRow("lone nokta ondalik")
        << QByteArray(R"({"stok_kodu":"X","stok_adi":"Zarf","satis_fiyati":"1.500","kdv":"abc"})") << "Zarf"
        << "1,50 TL"
        << "Adet"
        << ""
        << "0"
        << "KDV Hariç";
}

void TstSatisHesap::secici_kaydi()
{
    QFETCH(QByteArray, kayit);
    QFETCH(QString, ad);
    QFETCH(QString, fiyat);
    QFETCH(QString, birim);
    QFETCH(QString, en);
    QFETCH(QString, kdv);
    QFETCH(QString, durum);
    const Girdi g = stok_satirindan(Json::parse(kayit.toStdString()));
    QCOMPARE(g.stok_adi, ad);
    QCOMPARE(g.fiyat, fiyat);
    QCOMPARE(g.birim, birim);
    // No row carries a usable height or a quantity other than one, so these two expectations are
    // the same for the whole table.
    QCOMPARE(g.miktar, QStringLiteral("1"));
    QCOMPARE(g.en, en);
    QCOMPARE(g.boy, QString());
    QCOMPARE(g.kdv, kdv);
    QCOMPARE(g.kdv_durumu, durum);
}

void TstSatisHesap::satir_olusturma_bos_kod_ad()
{
    // Starts as true so that the first call has to clear it; the second call must set it again,
    // not leave the earlier false in place.
    bool ok = true;
    Girdi g = girdi("10", "1");
    // A name of spaces counts as empty and makes the line invalid. A blank unit does not; it falls
    // back to "Adet".
    g.stok_adi = QStringLiteral("   ");
    satir_olustur(g, &ok);
    QVERIFY(!ok);
    g.stok_adi = QStringLiteral(" Ad ");
    g.birim = QStringLiteral(" ");
    const Satir s = satir_olustur(g, &ok);
    QVERIFY(ok);
    QCOMPARE(s.stok_adi, QStringLiteral("Ad"));
    QCOMPARE(s.birim, QStringLiteral("Adet"));
    QCOMPARE(s.kdv_durumu, QStringLiteral("KDV Hariç"));
}

void TstSatisHesap::duzenleme_ondalik_ve_olcu_korur()
{
    // Applying the editor unchanged must not change the row (neither a third price decimal nor a
    // fractional width).
    const Satir s = satir_olustur(girdi("0,125", "4", "20", "", "1,125", "2"));
    QCOMPARE(s.fiyat, QStringLiteral("0,125 TL"));
    QCOMPARE(olcu_metni(s.en), QStringLiteral("1,125"));
    // The editor's texts drop the "TL" but keep each decimal, since they are parsed again when
    // applied; a width shown as "1,13" would change the amount of an untouched row.
    const Girdi e = duzenleme_girdisi(s);
    QCOMPARE(e.fiyat, QStringLiteral("0,125"));
    QCOMPARE(e.en, QStringLiteral("1,125"));
    QCOMPARE(e.boy, QStringLiteral("2"));
    const Satir d = satir_duzenle(s, e);
    QCOMPARE(d.fiyat, s.fiyat);
    QCOMPARE(d.en, 1.125);
    QCOMPARE(d.tutar, s.tutar);
    // Comparing the dumped records covers the fields not checked one by one above.
    QCOMPARE(json_file::dump(satir_kaydi(d)), json_file::dump(satir_kaydi(s)));
    // The editor keeps the stock code even when the edited fields carry another.
    Girdi e2 = e;
    e2.stok_kodu = QStringLiteral("BASKA");
    // Zero quantity is raised to one on edit too, the same rule as for a new line.
    e2.miktar = QStringLiteral("0");
    const Satir d2 = satir_duzenle(s, e2);
    QCOMPARE(d2.stok_kodu, QStringLiteral("S1"));
    QCOMPARE(d2.miktar, 1LL);
}

// Rebuilds rows from stored records. The price text gets its decimals from the number itself:
// 0.125 needs three, while 12.5 is filled up to two.
void TstSatisHesap::kayittan_satir_fiyat_ondaligini_korur()
{
    const Satir s = satir_kaydindan(Json::parse(R"({"stok_kodu":"A","stok_adi":"B","birim":"","fiyat":0.125,"en":0.0,
        "boy":0.0,"miktar":3.0,"kdv":20.0,"kdv_durumu":"","tutar":0.38})"));
    QCOMPARE(s.fiyat, QStringLiteral("0,125 TL"));
    QCOMPARE(s.birim, QStringLiteral("Adet"));
    QCOMPARE(s.kdv_durumu, QStringLiteral("KDV Hariç"));
    QCOMPARE(s.miktar, 3LL);
    QCOMPARE(s.en, 0.0);
    QCOMPARE(satir_kaydi(s)["fiyat"].get<double>(), 0.125);
    // The alternative key names are read as well: kod, ad, birim_fiyati, adet and kdv_orani. The
    // price may be text with a comma, and a count of 0 becomes 1.
    const Satir t =
        satir_kaydindan(Json::parse(R"({"kod":"A","ad":"B","birim_fiyati":"12,5","adet":0,"kdv_orani":18})"));
    QCOMPARE(t.stok_kodu, QStringLiteral("A"));
    QCOMPARE(t.fiyat, QStringLiteral("12,50 TL"));
    QCOMPARE(t.miktar, 1LL);
    QCOMPARE(t.kdv, 18LL);
}

void TstSatisHesap::hesaplanamayan_satir_disarida_kalir()
{
    // A price near the top of the number range times a quantity is no number: the line must not be
    // stored with a null amount, nor count in the sums.
    const Satir iyi = satir_olustur(girdi("100", "2", "20"));
    // 1e308 * 9 passes the largest double, about 1.8e308, and becomes infinite.
    const Satir asiri = satir_olustur(girdi("1e308", "9", "20"));
    QVERIFY(tutar_hesaplanir(iyi));
    QVERIFY(!tutar_hesaplanir(asiri));
    // Here the price and quantity are fine on their own; the area overflows the product: 1e307 *
    // 1e10 * 1e10.
    QVERIFY(!tutar_hesaplanir(satir_olustur(girdi("1e307", "1", "100", "", "1e10", "1e10"))));
    Baslik b{QStringLiteral("C1"),
             QStringLiteral("U"),
             QStringLiteral("Nakit"),
             QStringLiteral("05.03.2025"),
             QStringLiteral("10:00:00"),
             QStringLiteral("SN000001"),
             QString(),
             QStringLiteral("Nakit"),
             QString()};
    // The overflowing line comes first, so if it were added, the sum would be infinite before the
    // good line is reached. Only 200 plus 40 VAT may remain.
    const Json k = satis_kaydi_olustur(b, {asiri, iyi}, QDateTime());
    QCOMPARE(k["satirlar"].size(), size_t(1));
    QCOMPARE(k["satirlar"][0]["tutar"].get<double>(), 200.0);
    QCOMPARE(k["genel_toplam"].get<double>(), 240.0);
    // The totals taken from rows must skip the same line as the record does, or the screen and the
    // saved sale would disagree.
    QCOMPARE(toplamlar(std::vector<Satir>{asiri, iyi}).genel_toplam, 240.0);
    // The JSON library writes a number that is not finite as null, so the text must not contain
    // that word.
    QVERIFY(json_file::dump(k).find("null") == std::string::npos);
}

QTEST_GUILESS_MAIN(TstSatisHesap)
#include "tst_satis_hesap.moc"
