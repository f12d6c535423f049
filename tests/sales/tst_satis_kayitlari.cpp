// Stored sales: counter, save order and content, replacement and sort, load, cancellation, failures.
#include "common/depo_dosya.h"
#include "sales/satis_hesap.h"
#include "sales/satis_kayitlari.h"
#include "stock/fiyat_hesabi.h"
#include "stock/stok_deposu.h"
#include "test_support.h"
#include <QRandomGenerator>
#include <QtTest>

using namespace satis;

namespace {

// Exercises the sale store through its public calls and checks both what each call returns and the
// bytes it leaves in the data folder. Tests that touch files build their own temporary GeciciVeri
// folder, put files in it, call the store, then read the files back. A sale is spread over a
// movements list, a sales list, a number counter and a marker file, so many checks prove that a
// refused save changed none of them. Failure tests install process-wide hooks in json_file, which
// have to be removed before the next test runs.
const QString HAREKET = QStringLiteral("cari_hareketler.json");
const QString SATIS = QStringLiteral("satis_kayitlari.json");
const QString SAYAC = QStringLiteral("belge_no_counter.txt");
const QString ISARET = QStringLiteral("satis_yapildi.txt");

// Builds an input line the way a form would hand it over, with price, quantity and VAT as text.
// The arguments are decoded as UTF-8 because the default VAT state holds a Turkish letter that a
// Latin-1 conversion would garble.
Girdi girdi(const char* fiyat, const char* miktar, const char* kdv, const char* durum = "KDV Hariç")
{
    Girdi g;
    g.stok_kodu = QStringLiteral("S1");
    g.stok_adi = QStringLiteral("Kartvizit");
    g.fiyat = QString::fromUtf8(fiyat);
    g.miktar = QString::fromUtf8(miktar);
    g.kdv = QString::fromUtf8(kdv);
    g.kdv_durumu = QString::fromUtf8(durum);
    return g;
}

// One line 100 x 2, 20 % excluded: total 240.
Json ornek_satis(const QString& kod, const QString& no, const QString& odenen,
                 const QString& tarih = QStringLiteral("05.03.2025"))
{
    // The header is filled by position and its strings have the same type, so reordering the
    // members of Baslik would still compile here and put values under the wrong keys.
    Baslik b{kod, QStringLiteral("Ayşe Yılmaz"),   QStringLiteral("Nakit"), tarih, QStringLiteral("14:30:00"),
             no,  QStringLiteral("Kartvizit işi"), QStringLiteral("Nakit"), odenen};
    // The null QDateTime carries no clock time; the stored date is made from the header's date and
    // time, which lets the tests compare exact text.
    return satis_kaydi_olustur(b, {satir_olustur(girdi("100", "2", "20"))}, QDateTime());
}

// Makes a movement with a fixed debit of 10,00 TL and no credit. It lacks stok_adi, adet and
// vade_tarihi, which new movements carry, so it also shows that an existing entry is not filled up
// when the list is written again.
Json hareket(const char* kod, const char* no, const char* tip)
{
    return Json{{"cari_kodu", kod},  {"unvan", "X"},           {"tarih", "01.01.2025 10:00:00"},
                {"islem_tipi", tip}, {"odeme_sekli", "Nakit"}, {"belge_no", no},
                {"aciklama", ""},    {"borc", "10,00 TL"},     {"alacak", "0,00 TL"}};
}

// Copies the movements of one type and keeps their file order, so index 0 is the earliest in the
// list. Elements have to be objects, because value() of nlohmann throws on other types.
std::vector<Json> tipli(const Json& liste, const char* tip)
{
    std::vector<Json> out;
    for (const Json& m : liste)
        if (m.value("islem_tipi", "") == tip)
            out.push_back(m);
    return out;
}

} // namespace

// Qt Test runs the private slots in the order they are declared here. A slot named like another
// with _data added fills that test's table, and the test then runs once per row.
class TstSatisKayitlari : public QObject
{
    Q_OBJECT
  private slots:
    void dort_ondalikli_birim_fiyat();
    // Runs after every test and every data row, also when a failed check has left the test early.
    // Without it a hook that makes writes fail would stay installed and break the tests that
    // follow.
    void cleanup() { json_file::test_kancasi_kur({}); }
    void sayac_data();
    void sayac();
    void sayac_okunamaz();
    void sayac_kayitli_numarayi_atlar();
    void numara_kayit_icinde_cekilir();
    void kayit_hareketler_ve_isaret();
    void iki_kez_kaydetme_tek_satis_iki_tahsilat();
    void acilan_surum_degismisse_yazilmaz();
    void tahsilat_numarasi_baska_carinin_numarasini_atlar();
    void harfli_tahsilat_numarasi_odeme_sayilmaz();
    void bos_kod_veya_numara_hicbir_sey_yazmaz_data();
    void bos_kod_veya_numara_hicbir_sey_yazmaz();
    void asiri_buyuk_toplam_yazilmaz();
    void bozuk_dosyaya_yazilmaz_data();
    void bozuk_dosyaya_yazilmaz();
    void bos_hareket_dosyasi_bos_liste_sayilir();
    void yazma_hatasi_bildirilir();
    void yerinde_degistirme_ve_siralama();
    void satis_listesi_referansla_ayni();
    void iki_cari_ayni_numara();
    void yukleme_durumlari();
    void acilan_satisin_degerleri_data();
    void acilan_satisin_degerleri();
    void iptal_tahsilati_birakir();
    void iptal_bos_anahtar();
    void vade_tarihi_data();
    void vade_tarihi();
};

void TstSatisKayitlari::sayac_data()
{
    QTest::addColumn<QByteArray>("icerik"); // "-" = no file
    QTest::addColumn<QString>("ilk");
    QTest::addColumn<QString>("ikinci");
    QTest::addColumn<QByteArray>("sonra");
    // The file holds the next number to give, not the last one given: with no file the draws are 1
    // and 2, and 3 is left behind.
    QTest::newRow("dosya yok") << QByteArray("-") << "SN000001"
                               << "SN000002" << QByteArray("3");
    // Blanks and the line ending around the digits are ignored on reading, and the file is written
    // back as bare digits.
    QTest::newRow("satir sonlu") << QByteArray(" 17\r\n") << "SN000017"
                                 << "SN000018" << QByteArray("19");
    // Six digits are a minimum width. A longer number is neither cut nor padded, so 1234567
    // follows the prefix unchanged.
    QTest::newRow("yedi hane") << QByteArray("1234567") << "SN1234567"
                               << "SN1234568" << QByteArray("1234569");
}

void TstSatisKayitlari::sayac()
{
    QFETCH(QByteArray, icerik);
    QFETCH(QString, ilk);
    QFETCH(QString, ikinci);
    QFETCH(QByteArray, sonra);
    test_support::GeciciVeri v;
    if (icerik != "-")
        v.yaz(SAYAC, icerik);
    // A draw hands out the stored number and stores the one after it. With 17 in the file the two
    // draws give SN000017 and SN000018, and the file ends at 19.
    const depo::Deger<QString> no = belge_no_uret(v.veri());
    QVERIFY(no.ok());
    QCOMPARE(no.deger, ilk);
    QCOMPARE(belge_no_uret(v.veri()).deger, ikinci);
    QCOMPARE(v.oku(SAYAC), sonra);
}

// A price of 0,0125 TL per cm² is stored by the stock card as it is, handed on by the picker, kept by
// the line and the stored sale, and a 200 x 100 line costs 250,00 TL (not 200,00 from 0,01).
void TstSatisKayitlari::dort_ondalikli_birim_fiyat()
{
    test_support::GeciciVeri v;
    // The stock card.
    const Json kartlar = stok::kayitlari_olustur({{"CM1", "Branda", "cm2", "0,0125 TL", ""}}, Json::array(), {});
    // The card keeps the price twice, as a plain decimal with a point and as display text with a
    // comma and currency. Both have to hold all four decimals, since rounding either one to two
    // would change the price to 0,01.
    QCOMPARE(kartlar[0]["unit_price_dec"], "0.0125");
    QCOMPARE(kartlar[0]["satis_fiyati"], "0,0125 TL");
    QCOMPARE(kartlar[0]["decimals"], 4);
    // The picker's line record, then the input line and the row.
    stok::SeciciGirdisi sg;
    sg.kod = "CM1";
    sg.ad = "Branda";
    sg.birim = "cm2";
    sg.tablo_fiyati = "0,0125 TL";
    // The picker input only points at the card, so kartlar has to stay alive and unchanged until
    // secici_satir_kaydi has run.
    sg.kayit = &kartlar[0];
    const Json secilen = stok::secici_satir_kaydi(sg);
    QCOMPARE(secilen["satis_fiyati"], "0,0125 TL");
    Girdi g = stok_satirindan(secilen);
    QCOMPARE(g.fiyat, QStringLiteral("0,0125 TL"));
    g.en = QStringLiteral("200");
    g.boy = QStringLiteral("100");
    // The area is 200 x 100 = 20 000 cm², and 20 000 x 0,0125 gives 250,00. Only the amount is
    // rounded to two decimals, never the unit price before the multiplication.
    QCOMPARE(girdi_tutari(g), QStringLiteral("250,00 TL"));
    const Satir s = satir_olustur(g);
    QCOMPARE(s.fiyat, QStringLiteral("0,0125 TL"));
    QCOMPARE(s.tutar, QStringLiteral("250,00 TL"));
    // The line editor leaves it as it is.
    QCOMPARE(satir_duzenle(s, duzenleme_girdisi(s)).fiyat, s.fiyat);

    // Save and load.
    Baslik b{QStringLiteral("CARI00001"),
             QStringLiteral("Ayşe Yılmaz"),
             QStringLiteral("Nakit"),
             QStringLiteral("05.03.2025"),
             QStringLiteral("14:30:00"),
             QStringLiteral("SN000001"),
             QString(),
             QStringLiteral("Nakit"),
             QStringLiteral("0")};
    const Json kayit = satis_kaydi_olustur(b, {s}, QDateTime());
    // In the stored line price and amount are JSON numbers, while the record's borc is formatted
    // text. Loading therefore has to format the price again, and the check after satisi_ac shows
    // that this brings back all four decimals.
    QCOMPARE(kayit["satirlar"][0]["fiyat"].get<double>(), 0.0125);
    QCOMPARE(kayit["satirlar"][0]["tutar"].get<double>(), 250.0);
    QCOMPARE(kayit["toplam"].get<double>(), 250.0);
    QCOMPARE(kayit["borc"], "250,00 TL");
    QVERIFY(kaydi_yaz_cariye_ve_dosyaya(v.veri(), kayit).sonuc.ok());
    const AcilanSatis a = satisi_ac(v.veri(), QStringLiteral("SN000001"), QStringLiteral("CARI00001"));
    QVERIFY(a.sonuc.ok());
    QCOMPARE(a.satis.satirlar.size(), size_t(1));
    QCOMPARE(a.satis.satirlar[0].fiyat, QStringLiteral("0,0125 TL"));
    QCOMPARE(a.satis.satirlar[0].tutar, QStringLiteral("250,00 TL"));
    const Toplamlar t = toplamlar(a.satis.satirlar);
    // The totals are computed again from the loaded lines, not read from the record. The two agree
    // at 250 because this line adds no VAT on top.
    QCOMPARE(t.toplam, 250.0);
    QCOMPARE(t.genel_toplam, 250.0);
}

void TstSatisKayitlari::sayac_okunamaz()
{
    test_support::GeciciVeri v;
    // A counter that is not a number stops the draw. Starting again at 1 would hand out numbers
    // that earlier sales may already carry, so the file is also left as it is for someone to
    // repair.
    v.yaz(SAYAC, "on yedi");
    depo::Deger<QString> no = belge_no_uret(v.veri());
    QVERIFY(!no.ok());
    QCOMPARE(no.deger, QString());
    QCOMPARE(no.sonuc.baslik, QStringLiteral("Uyarı"));
    QVERIFY(no.sonuc.metin.startsWith(QStringLiteral("Belge numarası sayacı okunamadı")));
    QCOMPARE(v.oku(SAYAC), QByteArray("on yedi"));
    // This is the largest signed 64-bit value. It can be read, but the number after it cannot be
    // stored, so the draw is refused instead of wrapping round to a negative counter.
    v.yaz(SAYAC, "9223372036854775807");
    no = belge_no_uret(v.veri());
    QVERIFY(!no.ok());
    QCOMPARE(no.deger, QString());
    QCOMPARE(v.oku(SAYAC), QByteArray("9223372036854775807"));
}

void TstSatisKayitlari::sayac_kayitli_numarayi_atlar()
{
    // A counter behind the stored sales (an older backup restored) must not hand out their numbers.
    test_support::GeciciVeri v;
    v.yaz(SAYAC, "5");
    v.yaz_json(SATIS, Json::array({Json{{"cari_kodu", "A"}, {"belge_no", "SN000005"}},
                                   Json{{"cari_kodu", "B"}, {"belge_no", " SN000006 "}},
                                   Json{{"cari_kodu", "B"}, {"belge_no", "SN000008"}}}));
    // The draw starts at 5, finds SN000005 and SN000006 taken and gives 7. The blanks around the
    // stored SN000006 do not hide it, and it makes no difference that the numbers belong to
    // different accounts.
    QCOMPARE(belge_no_uret(v.veri()).deger, QStringLiteral("SN000007"));
    // The counter moves to one past the number given, not one past its old value. It now stands at
    // 8, which is taken as well, so the next draw gives 9.
    QCOMPARE(v.oku(SAYAC), QByteArray("8"));
    QCOMPARE(belge_no_uret(v.veri()).deger, QStringLiteral("SN000009"));
}

void TstSatisKayitlari::numara_kayit_icinde_cekilir()
{
    // A save that draws its number uses it only when the sale is written.
    test_support::GeciciVeri v;
    v.yaz(SAYAC, "7");
    // The sale has no number of its own. That is accepted only because the last argument of the
    // save asks for one to be drawn; without it an empty number is refused.
    const Json satis = ornek_satis(QStringLiteral("CARI00001"), QString(), QStringLiteral("0"));
    // The empty third argument means that no opened version is compared. The drawn number comes
    // back in belge_no, since the caller's record does not hold it.
    KayitSonucu s = kaydi_yaz_cariye_ve_dosyaya(v.veri(), satis, {}, true);
    QVERIFY2(s.sonuc.ok(), qPrintable(s.sonuc.metin));
    QCOMPARE(s.belge_no, QStringLiteral("SN000007"));
    QCOMPARE(v.oku(SAYAC), QByteArray("8"));
    QVERIFY(satis_var(v.veri(), QStringLiteral("CARI00001"), QStringLiteral("SN000007")));
    // A movements list cut off in the middle makes the save fail. The counter has to stay at 8, or
    // each failed attempt would leave a gap in the document numbers.
    v.yaz(HAREKET, "[{\"cari_kodu\": ");
    s = kaydi_yaz_cariye_ve_dosyaya(v.veri(), satis, {}, true);
    QVERIFY(!s.sonuc.ok());
    QVERIFY(s.sonuc.metin.startsWith(QStringLiteral("Satış kaydedilmedi.")));
    QCOMPARE(v.oku(SAYAC), QByteArray("8"));
    v.yaz(SAYAC, "on yedi");
    v.yaz(HAREKET, "[]");
    // Here the data files are fine and only the counter is unreadable. The save gives up with the
    // counter's own message and does not fall back to SN000001.
    s = kaydi_yaz_cariye_ve_dosyaya(v.veri(), satis, {}, true);
    QVERIFY(s.sonuc.metin.startsWith(QStringLiteral("Belge numarası sayacı okunamadı")));
    QVERIFY(!satis_var(v.veri(), QStringLiteral("CARI00001"), QStringLiteral("SN000001")));
}

void TstSatisKayitlari::kayit_hareketler_ve_isaret()
{
    test_support::GeciciVeri v;
    // An entry of another account is put in first, to show that new movements are appended after
    // it and that it is written back unchanged.
    v.yaz_json(HAREKET, Json::array({hareket("CARI00002", "T-00001", "TAHSİLAT")}));
    const QByteArray eski_eleman =
        QByteArray::fromStdString(json_file::dump(hareket("CARI00002", "T-00001", "TAHSİLAT")));
    const KayitSonucu s = kaydi_yaz_cariye_ve_dosyaya(
        v.veri(), ornek_satis(QStringLiteral("CARI00001"), QStringLiteral("SN000042"), QStringLiteral("50")));
    QVERIFY2(s.sonuc.ok(), qPrintable(s.sonuc.metin));
    // The first payment of a sale is numbered "T-" followed by the sale's number; later ones get a
    // suffix.
    QCOMPARE(s.tahsilat_no, QStringLiteral("T-SN000042"));

    const std::string hareketler = v.oku(HAREKET).toStdString();
    // The debit is 100 x 2 plus 20 % = 240,00 and the payment is a separate credit of 50,00. In
    // the sale movement adet is a number, in the collection it is an empty string, and only the
    // sale movement has a due date. Those differences are part of the stored format.
    const std::string beklenen = R"([
    {
        "cari_kodu": "CARI00002",
        "unvan": "X",
        "tarih": "01.01.2025 10:00:00",
        "islem_tipi": "TAHSİLAT",
        "odeme_sekli": "Nakit",
        "belge_no": "T-00001",
        "aciklama": "",
        "borc": "10,00 TL",
        "alacak": "0,00 TL"
    },
    {
        "cari_kodu": "CARI00001",
        "unvan": "Ayşe Yılmaz",
        "tarih": "05.03.2025 14:30:00",
        "stok_adi": "",
        "islem_tipi": "SATIŞ",
        "odeme_sekli": "Nakit",
        "belge_no": "SN000042",
        "aciklama": "Kartvizit işi",
        "borc": "240,00 TL",
        "alacak": "0,00 TL",
        "adet": 2,
        "vade_tarihi": "05.03.2025"
    },
    {
        "cari_kodu": "CARI00001",
        "unvan": "Ayşe Yılmaz",
        "tarih": "05.03.2025 14:30:00",
        "stok_adi": "",
        "islem_tipi": "TAHSİLAT",
        "odeme_sekli": "Nakit",
        "belge_no": "T-SN000042",
        "aciklama": "Satış (SN000042) ödemesi",
        "borc": "0,00 TL",
        "alacak": "50,00 TL",
        "adet": ""
    }
])";
    // The whole text is compared, so key order, the indent of four and the missing final line
    // break are checked too. Adding or moving a key in a movement has to be matched in the
    // expected text.
    QCOMPARE(hareketler, beklenen);

    const Json satislar = v.oku_json(SATIS);
    QCOMPARE(satislar.size(), size_t(1));
    const Json& k = satislar[0];
    // The keys are collected in iteration order, which is the order they are stored in. This makes
    // the order in the file part of what is checked, not just the set of names.
    std::vector<std::string> anahtarlar;
    for (auto it = k.begin(); it != k.end(); ++it)
        anahtarlar.push_back(it.key());
    QCOMPARE(anahtarlar,
             (std::vector<std::string>{"cari_kodu", "unvan", "musteri_grubu", "tarih", "belge_no", "aciklama",
                                       "odeme_sekli", "satirlar", "toplam", "kdv_tutari", "genel_toplam", "odenen",
                                       "kalan_borc", "islem_tipi", "adet", "borc", "alacak", "vade_tarihi"}));
    // Without a term on the account or in the settings the sale is due on its own day.
    QCOMPARE(k["vade_tarihi"], Json("05.03.2025"));
    // Comparing the dumped text tells a floating-point 240.0 from an integer 240, which a numeric
    // comparison would treat as equal. Amounts are stored as doubles, and the quantity below as an
    // integer.
    QCOMPARE(json_file::dump(k["genel_toplam"]), std::string("240.0"));
    QCOMPARE(json_file::dump(k["odenen"]), std::string("50.0"));
    // What remains is the grand total less what was paid: 240 - 50 = 190.
    QCOMPARE(json_file::dump(k["kalan_borc"]), std::string("190.0"));
    QCOMPARE(json_file::dump(k["adet"]), std::string("2"));
    // The marker holds the bare code of the account just sold to, without a line break.
    QCOMPARE(v.oku(ISARET), QByteArray("CARI00001"));
}

void TstSatisKayitlari::acilan_surum_degismisse_yazilmaz()
{
    test_support::GeciciVeri v;
    const QString kod = QStringLiteral("CARI00001"), no = QStringLiteral("SN000042");
    KayitSonucu s = kaydi_yaz_cariye_ve_dosyaya(v.veri(), ornek_satis(kod, no, QStringLiteral("0")));
    QVERIFY(s.sonuc.ok());
    // The version a save reports is the one the sale is then opened at: saving over it is no conflict.
    const AcilanSatis acik = satisi_ac(v.veri(), no, kod);
    QCOMPARE(acik.surum, s.surum);
    // The third argument is the version the sale was opened at. The save goes through only while
    // the stored sale is still at that version.
    s = kaydi_yaz_cariye_ve_dosyaya(v.veri(), ornek_satis(kod, no, QStringLiteral("10")), acik.surum);
    QVERIFY(s.sonuc.ok());
    // Another window saves it meanwhile: the first window's save writes neither file.
    QVERIFY(kaydi_yaz_cariye_ve_dosyaya(v.veri(), ornek_satis(kod, no, QStringLiteral("20"))).sonuc.ok());
    // Taken after the other window's save, so that equality further down means the refused save
    // wrote nothing, rather than that it restored something older.
    const QByteArray hareketler = v.oku(HAREKET), satislar = v.oku(SATIS);
    // acik.surum dates from before the two later saves and no longer matches. The full payment of
    // 240 would have posted a collection, so an unchanged movements file shows that the version is
    // checked before money is booked.
    s = kaydi_yaz_cariye_ve_dosyaya(v.veri(), ornek_satis(kod, no, QStringLiteral("240")), acik.surum);
    QVERIFY(depo::cakisma(s.sonuc));
    QCOMPARE(s.sonuc.metin, depo::CAKISMA_METNI());
    // A refused save reports no collection number, so a caller cannot announce a payment that was
    // never posted.
    QVERIFY(s.tahsilat_no.isEmpty());
    QCOMPARE(v.oku(HAREKET), hareketler);
    QCOMPARE(v.oku(SATIS), satislar);
    // Cancelled meanwhile: not brought back.
    const depo::Surum son = satisi_ac(v.veri(), no, kod).surum;
    QVERIFY(iptal_et(v.veri(), kod, no).sonuc.ok());
    // When a version is passed and the sale is gone, that is a conflict too. Treating it as a new
    // sale would undo the cancellation.
    QVERIFY(depo::cakisma(kaydi_yaz_cariye_ve_dosyaya(v.veri(), ornek_satis(kod, no, QStringLiteral("0")), son).sonuc));
    QVERIFY(!satis_var(v.veri(), kod, no));
}

void TstSatisKayitlari::iki_kez_kaydetme_tek_satis_iki_tahsilat()
{
    // `odenen` is all that is paid for the sale: saving again posts only what was added, and the
    // record keeps the payments already posted.
    test_support::GeciciVeri v;
    const Json k = ornek_satis(QStringLiteral("CARI00001"), QStringLiteral("SN000042"), QStringLiteral("50"));
    QVERIFY(kaydi_yaz_cariye_ve_dosyaya(v.veri(), k).sonuc.ok());
    // The same 50 is sent again. 50 is already posted, the difference is zero, and so no second
    // collection is made and its number comes back empty.
    KayitSonucu s = kaydi_yaz_cariye_ve_dosyaya(v.veri(), k);
    QVERIFY(s.sonuc.ok());
    QVERIFY(s.tahsilat_no.isEmpty());
    QCOMPARE(tipli(v.oku_json(HAREKET), "TAHSİLAT").size(), size_t(1));
    s = kaydi_yaz_cariye_ve_dosyaya(
        v.veri(), ornek_satis(QStringLiteral("CARI00001"), QStringLiteral("SN000042"), QStringLiteral("90")));
    QVERIFY(s.sonuc.ok());
    // Now 90 is paid in all and 50 is posted, so only 40 is added. The plain "T-" number is in
    // use, so the new payment takes the suffix -1.
    QCOMPARE(s.tahsilat_no, QStringLiteral("T-SN000042-1"));
    const Json h = v.oku_json(HAREKET);
    QCOMPARE(tipli(h, "SATIŞ").size(), size_t(1));
    const auto t = tipli(h, "TAHSİLAT");
    QCOMPARE(t.size(), size_t(2));
    QCOMPARE(t[0]["belge_no"].get<std::string>(), std::string("T-SN000042"));
    QCOMPARE(t[1]["belge_no"].get<std::string>(), std::string("T-SN000042-1"));
    QCOMPARE(t[1]["alacak"].get<std::string>(), std::string("40,00 TL"));
    QCOMPARE(v.oku_json(SATIS).size(), size_t(1));
    QCOMPARE(json_file::dump(v.oku_json(SATIS)[0]["odenen"]), std::string("90.0"));
    // A save without payment (as the edit of an old record that lost its payment) replaces the
    // debit movement, adds no collection and keeps the 90 paid.
    QVERIFY(kaydi_yaz_cariye_ve_dosyaya(v.veri(),
                                        ornek_satis(QStringLiteral("CARI00001"), QStringLiteral("SN000042"), QString()))
                .sonuc.ok());
    // Three movements: the one debit, replaced and not added again, and the two collections from
    // before.
    QCOMPARE(v.oku_json(HAREKET).size(), size_t(3));
    const Json kayit = v.oku_json(SATIS)[0];
    QCOMPARE(json_file::dump(kayit["odenen"]), std::string("90.0"));
    // The remainder follows the payments kept, not the empty field of this save: 240 - 90 = 150.
    QCOMPARE(kayit["kalan_borc"].get<double>(), kayit["genel_toplam"].get<double>() - 90.0);
    // Another account's payments under that number are not this sale's.
    v.yaz_json(HAREKET, Json::array({hareket("BASKA", "T-SN000042", "TAHSİLAT")}));
    QVERIFY(kaydi_yaz_cariye_ve_dosyaya(v.veri(),
                                        ornek_satis(QStringLiteral("CARI00001"), QStringLiteral("SN000042"), QString()))
                .sonuc.ok());
    // The stored record said 90 a moment ago and now says 0. The paid amount is worked out from
    // the collections of this account in the movements list, not carried over from the old sale
    // record.
    QCOMPARE(json_file::dump(v.oku_json(SATIS)[0]["odenen"]), std::string("0.0"));
}

void TstSatisKayitlari::tahsilat_numarasi_baska_carinin_numarasini_atlar()
{
    test_support::GeciciVeri v;
    // Both numbers are held by another account, the second with a leading blank. Payments are
    // counted per account, but collection numbers are unique across all accounts, so the new one
    // has to skip to -2.
    v.yaz_json(HAREKET, Json::array({hareket("BASKA", "T-SN000005", "TAHSİLAT"),
                                     hareket("BASKA", " T-SN000005-1", "TAHSİLAT")}));
    const KayitSonucu s = kaydi_yaz_cariye_ve_dosyaya(
        v.veri(), ornek_satis(QStringLiteral("C1"), QStringLiteral("SN000005"), QStringLiteral("10")));
    QVERIFY(s.sonuc.ok());
    QCOMPARE(s.tahsilat_no, QStringLiteral("T-SN000005-2"));
}

// Earlier payments of a sale are "T-<no>" and "T-<no>-<digits>": a suffix holding letters or other
// digits than 0-9 is another document (its number stays taken); blanks around a number, a no-break
// space among them, do not make it another.
void TstSatisKayitlari::harfli_tahsilat_numarasi_odeme_sayilmaz()
{
    test_support::GeciciVeri v;
    // Turns the default entry into a real payment by clearing the debit of 10,00 and setting the
    // credit, which is the side that counts as paid.
    auto odeme = [](const char* no, const char* tutar) {
        Json h = hareket("C1", no, "TAHSİLAT");
        h["borc"] = "0,00 TL";
        h["alacak"] = tutar;
        return h;
    };
    // Only the plain number (50,00) and the blank-padded -2 (10,00) count as payments. The suffix
    // "1a" has a letter, U+0662 is a digit outside 0-9, and the bare trailing dash has no digits,
    // so 30,00, 7,00 and 3,00 are left out.
    v.yaz_json(HAREKET, Json::array({odeme("T-SN000005", "50,00 TL"), odeme("T-SN000005-1a", "30,00 TL"),
                                     odeme("T-SN000005-\u0662", "7,00 TL"), odeme("T-SN000005-", "3,00 TL"),
                                     odeme(" \u00A0T-SN000005-2 ", "10,00 TL")}));
    const KayitSonucu s = kaydi_yaz_cariye_ve_dosyaya(
        v.veri(), ornek_satis(QStringLiteral("C1"), QStringLiteral("SN000005"), QStringLiteral("100")));
    QVERIFY(s.sonuc.ok());
    // The lowest free suffix is used. -2 is taken, but -1 is not, so the numbering fills the gap
    // instead of going on from the highest.
    QCOMPARE(s.tahsilat_no, QStringLiteral("T-SN000005-1")); // "-1a" is not "-1"
    const Json h = v.oku_json(HAREKET);
    QCOMPARE(h.back()["alacak"].get<std::string>(), std::string("40,00 TL")); // 100 - (50 + 10)
    // The five entries put in above plus the one just posted; the entries that do not count as
    // payments are still kept.
    QCOMPARE(tipli(h, "TAHSİLAT").size(), size_t(6));
    const Json kayit = v.oku_json(SATIS)[0];
    // The record holds the full amount paid, 60 from earlier plus 40 now, which leaves 240 - 100 =
    // 140 open.
    QCOMPARE(json_file::dump(kayit["odenen"]), std::string("100.0"));
    QCOMPARE(json_file::dump(kayit["kalan_borc"]), std::string("140.0"));
}

void TstSatisKayitlari::bos_kod_veya_numara_hicbir_sey_yazmaz_data()
{
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("mesaj");
    // A number made only of blanks counts as empty, because it is trimmed before the test.
    QTest::newRow("bos numara") << "CARI00001"
                                << "  "
                                << "Belge No boş olamaz.";
    QTest::newRow("bos kod") << ""
                             << "SN000001"
                             << "Cari kodu boş olamaz.";
}

void TstSatisKayitlari::bos_kod_veya_numara_hicbir_sey_yazmaz()
{
    QFETCH(QString, kod);
    QFETCH(QString, no);
    QFETCH(QString, mesaj);
    test_support::GeciciVeri v;
    // Number drawing is not asked for here, so an empty number is an error and not a request for a
    // new one. The payment of 50 would otherwise have created a collection.
    const KayitSonucu s = kaydi_yaz_cariye_ve_dosyaya(v.veri(), ornek_satis(kod, no, QStringLiteral("50")));
    QVERIFY(!s.sonuc.ok());
    QCOMPARE(s.sonuc.baslik, QStringLiteral("Uyarı"));
    QCOMPARE(s.sonuc.metin, mesaj);
    // The folder is still empty, so the keys are checked before the movements, sales or marker
    // file is created.
    QCOMPARE(QDir(v.veri()).entryList(QDir::Files), QStringList());
}

void TstSatisKayitlari::asiri_buyuk_toplam_yazilmaz()
{
    // Two lines each near the top of the number range: each is a number, their sum is not.
    test_support::GeciciVeri v;
    // A double reaches about 1.8e308. One line of 1e308 fits, while two add up to 2e308 and become
    // infinity; VAT is 0 so that a single line stays within range.
    const Satir s = satir_olustur(girdi("1e308", "1", "0"));
    QVERIFY(tutar_hesaplanir(s));
    Baslik b{QStringLiteral("C1"),
             QStringLiteral("U"),
             QStringLiteral("Nakit"),
             QStringLiteral("05.03.2025"),
             QStringLiteral("10:00:00"),
             QStringLiteral("SN000001"),
             QString(),
             QStringLiteral("Nakit"),
             QString()};
    // JSON has no infinity, and nlohmann writes such a value as null. The sale would then be
    // stored without its amounts, so the save is refused before it writes anything.
    const KayitSonucu r = kaydi_yaz_cariye_ve_dosyaya(v.veri(), satis_kaydi_olustur(b, {s, s}, QDateTime()));
    QVERIFY(!r.sonuc.ok());
    QCOMPARE(r.sonuc.baslik, QStringLiteral("Hata"));
    QCOMPARE(r.sonuc.metin, QStringLiteral("Satış kaydedilmedi: tutarlar hesaplanamayacak kadar büyük."));
    QCOMPARE(QDir(v.veri()).entryList(QDir::Files), QStringList());
}

void TstSatisKayitlari::bozuk_dosyaya_yazilmaz_data()
{
    QTest::addColumn<QString>("dosya");
    QTest::addColumn<QByteArray>("icerik");
    // Each kind of damage is tried once in the movements file and once in the sales file, because
    // a save reads both and either one has to stop it.
    for (const auto& [ad, icerik] : test_support::bozuk_icerikler()) {
        if (icerik.trimmed().isEmpty() || ad == QLatin1String("karisik"))
            continue; // blank files hold nothing; a list with odd elements is readable
        QTest::addRow("hareketler %s", qPrintable(ad)) << HAREKET << icerik;
        QTest::addRow("satislar %s", qPrintable(ad)) << SATIS << icerik;
    }
}

void TstSatisKayitlari::bozuk_dosyaya_yazilmaz()
{
    QFETCH(QString, dosya);
    QFETCH(QByteArray, icerik);
    test_support::GeciciVeri v;
    v.yaz(dosya, icerik);
    const KayitSonucu s = kaydi_yaz_cariye_ve_dosyaya(
        v.veri(), ornek_satis(QStringLiteral("C1"), QStringLiteral("SN000001"), QStringLiteral("50")));
    QVERIFY(!s.sonuc.ok());
    QCOMPARE(s.sonuc.baslik, QStringLiteral("Hata"));
    QVERIFY(s.sonuc.metin.startsWith(QStringLiteral("Satış kaydedilmedi.")));
    QVERIFY(s.sonuc.metin.contains(dosya));
    // Nothing written: the damaged file as it was, no other data file, no marker.
    QCOMPARE(v.oku(dosya), icerik);
    // When the sales file is the damaged one, this also shows that no movements file was created:
    // both lists have to be readable before either is written.
    QCOMPARE(QDir(v.veri()).entryList(QDir::Files), QStringList{dosya});
}

void TstSatisKayitlari::bos_hareket_dosyasi_bos_liste_sayilir()
{
    test_support::GeciciVeri v;
    // A file of zero bytes and one of blanks only are both read as an empty list. They hold no
    // data that could be lost, unlike a damaged file, which blocks the save.
    v.yaz(HAREKET, "");
    v.yaz(SATIS, "  \n");
    QVERIFY(
        kaydi_yaz_cariye_ve_dosyaya(v.veri(), ornek_satis(QStringLiteral("C1"), QStringLiteral("SN000001"), QString()))
            .sonuc.ok());
    // Only the debit is there, since a sale saved without a payment posts no collection.
    QCOMPARE(v.oku_json(HAREKET).size(), size_t(1));
    QCOMPARE(v.oku_json(SATIS).size(), size_t(1));
}

void TstSatisKayitlari::yazma_hatasi_bildirilir()
{
    {
        // The counter draw on a full disk or a read-only folder says so, not "busy".
        test_support::GeciciVeri v;
        for (auto [ariza, metin] : {std::pair{json_file::Ariza::DiskDolu, "disk dolu"},
                                    std::pair{json_file::Ariza::SaltOkunur, "salt okunur"}}) {
            // The fault is raised only at the lock step, the first thing a draw needs from the
            // folder. The init capture makes a copy because a structured binding cannot be
            // captured directly before C++20.
            json_file::test_ariza_kur([ariza = ariza](json_file::Islem i) {
                return i == json_file::Islem::Kilit ? ariza : json_file::Ariza::Yok;
            });
            const depo::Deger<QString> no = belge_no_uret(v.veri());
            // Removed before the checks, because a failing check returns from the test at once,
            // and cleanup() calls only test_kancasi_kur.
            json_file::test_ariza_kur({});
            QVERIFY(!no.ok());
            QVERIFY(no.deger.isEmpty());
            const QString& hata = no.sonuc.metin;
            // The message has to name both the cause and the file, so the user can tell a full
            // disk from a write-protected folder.
            QVERIFY2(hata.contains(QStringLiteral("Veri klasörüne yazılamıyor: ") + QString::fromUtf8(metin)) &&
                         hata.contains(QStringLiteral("belge_no_counter.txt")),
                     qPrintable(hata));
        }
    }
    test_support::GeciciVeri v;
    v.yaz_json(HAREKET, Json::array({hareket("A", "SN1", "SATIŞ")}));
    const QByteArray once = v.oku(HAREKET);
    // A hook that returns false makes that step fail. Here every rename fails, so new content may
    // be prepared but can never take the place of a real file.
    json_file::test_kancasi_kur([](json_file::Islem i) { return i != json_file::Islem::Yeniden_adlandir; });
    const KayitSonucu s = kaydi_yaz_cariye_ve_dosyaya(
        v.veri(), ornek_satis(QStringLiteral("C1"), QStringLiteral("SN000001"), QStringLiteral("5")));
    json_file::test_kancasi_kur({});
    QVERIFY(!s.sonuc.ok());
    QCOMPARE(s.sonuc.baslik, QStringLiteral("Hata"));
    QVERIFY(s.sonuc.metin.startsWith(QStringLiteral("Satış kaydedilmedi:\n")));
    // The movements are byte for byte as before, and neither the sales file nor the marker exists.
    // The marker must not announce a sale that was not stored.
    QCOMPARE(v.oku(HAREKET), once);
    QVERIFY(!QFile::exists(v.yol(SATIS)));
    QVERIFY(!QFile::exists(v.yol(ISARET)));

    // Whichever step of the two files fails (new movements, new sales file, journal, putting them in
    // place), the sale is saved whole or not at all: never the movements without the record.
    for (int sira = 1; sira <= 4; ++sira) {
        // Starts at zero in each round, so the count covers the renames of a single save.
        int kacinci = 0;
        // Counts only renames, because the && stops before the increment for other steps, and
        // fails exactly the one numbered sira. With sira = 3 the first two succeed, the third
        // fails and later ones work again, so undoing a half-finished save is possible. Both
        // variables are captured by reference, so the hook has to be removed before the round
        // ends.
        json_file::test_kancasi_kur(
            [&](json_file::Islem i) { return !(i == json_file::Islem::Yeniden_adlandir && ++kacinci == sira); });
        const KayitSonucu s2 = kaydi_yaz_cariye_ve_dosyaya(
            v.veri(), ornek_satis(QStringLiteral("C1"), QStringLiteral("SN000001"), QString()));
        json_file::test_kancasi_kur({});
        QVERIFY(!s2.sonuc.ok());
        QVERIFY(s2.sonuc.metin.startsWith(QStringLiteral("Satış kaydedilmedi:\n")));
        QCOMPARE(v.oku(HAREKET), once);
        QVERIFY(!QFile::exists(v.yol(SATIS)));
        QVERIFY(!QFile::exists(v.yol(ISARET)));
        // No file with "islem" in its name may remain, so the failed save leaves no trace of its
        // own journal behind.
        QCOMPARE(QDir(v.veri()).entryList(QDir::Files).filter(QStringLiteral("islem")), QStringList());
    }
}

void TstSatisKayitlari::yerinde_degistirme_ve_siralama()
{
    test_support::GeciciVeri v;
    // Untouched records keep their bytes, even in a form nlohmann would not write.
    v.yaz(SATIS, "[\n    {\"cari_kodu\":\"A\",\"belge_no\":\"SN1\",\"tarih\":\"9.1.2025 10:00:00\"},\n"
                 "    {\"cari_kodu\": \"B\", \"belge_no\": \"SN2\"},\n"
                 "    {\"cari_kodu\": \"A\", \"belge_no\": \"SN3\", \"tarih\": \"10.01.2025 10:00:00\"}\n]");
    // Replacing SN3 of A (new date 2.2.2025) and inserting SN4 of A; text order, descending.
    QVERIFY(kaydi_yaz_cariye_ve_dosyaya(v.veri(), ornek_satis(QStringLiteral("A"), QStringLiteral(" SN3 "), QString(),
                                                              QStringLiteral("2.2.2025")))
                .sonuc.ok());
    QVERIFY(kaydi_yaz_cariye_ve_dosyaya(v.veri(), ornek_satis(QStringLiteral("A"), QStringLiteral("SN4"), QString(),
                                                              QStringLiteral("10.01.2025")))
                .sonuc.ok());
    const Json l = v.oku_json(SATIS);
    QStringList sira;
    for (const Json& k : l)
        sira << QString::fromStdString(k["belge_no"].get<std::string>());
    // text order: "9.1..." > "2.2..." > "10.01..." > SN2 without a date
    QCOMPARE(sira, (QStringList{"SN1", "SN3", "SN4", "SN2"}));
    // The unusual spacing of SN1 survives because an untouched record is copied as bytes and not
    // parsed and dumped again.
    QVERIFY(v.oku(SATIS).contains("    {\"cari_kodu\":\"A\",\"belge_no\":\"SN1\",\"tarih\":\"9.1.2025 10:00:00\"},\n"));
    // SN2 has moved from the middle to the end. Its own text is the same, but the comma that
    // followed it is gone, since separators belong to the list and are written anew.
    QVERIFY(v.oku(SATIS).contains("    {\"cari_kodu\": \"B\", \"belge_no\": \"SN2\"}\n]"));
}

void TstSatisKayitlari::satis_listesi_referansla_ayni()
{
    // On random lists the byte-keeping change equals parse, change, sort and dump.
    QRandomGenerator g(20261218);
    // Days with and without a leading zero and an empty date are mixed in, because the list is
    // ordered by the text of the date and not by the calendar.
    const char* const tarihler[] = {"1.2.2025 10:00:00", "01.02.2025 10:00:00", "12.12.2024 09:00:00", "",
                                    "3.3.2025 11:11:11"};
    for (int tur = 0; tur < 60; ++tur) {
        Json liste = Json::array();
        const int n = int(g.bounded(8));
        for (int i = 0; i < n; ++i) {
            Json k = Json::object();
            // Three accounts and five numbers collide often, so the rounds cover replacing,
            // inserting and lists that already hold the same pair twice.
            k["cari_kodu"] = std::string(1, char('A' + g.bounded(3)));
            k["belge_no"] = "SN" + std::to_string(g.bounded(5));
            // About one record in five gets no date at all. For sorting that equals an empty date,
            // so both tie at the end of the list.
            if (g.bounded(5))
                k["tarih"] = tarihler[g.bounded(5)];
            // Eighths are exact in binary, so the amounts come out as the same text on both sides.
            k["toplam"] = double(g.bounded(1000)) / 8.0;
            k["satirlar"] = Json::array({Json{{"stok_adi", "Çağrı"}, {"tutar", 1.5}}});
            liste.push_back(k);
        }
        Json yeni = ornek_satis(QString(QChar('A' + int(g.bounded(3)))), QStringLiteral("SN%1").arg(g.bounded(5)),
                                QString(), QString::fromLatin1(tarihler[g.bounded(4)]).section(QLatin1Char(' '), 0, 0));
        // reference
        Json ref = liste;
        // Only the first record with the same account and number is replaced. A later duplicate
        // stays, and the flag also decides whether the sale has to be inserted.
        bool bulundu = false;
        for (Json& k : ref)
            if (!bulundu && k["cari_kodu"] == yeni["cari_kodu"] && k["belge_no"] == yeni["belge_no"]) {
                k = yeni;
                bulundu = true;
            }
        // A new sale goes to the front before sorting, so among records with the same date text it
        // ends up first.
        if (!bulundu)
            ref.insert(ref.begin(), yeni);
        // The sort has to be stable: with equal dates the earlier order is kept, and an unstable
        // sort could differ from the tested function without either being wrong.
        std::stable_sort(ref.begin(), ref.end(), [](const Json& a, const Json& b) {
            return a.value("tarih", std::string()) > b.value("tarih", std::string());
        });
        const QByteArray bayt = QByteArray::fromStdString(json_file::dump(liste, 4));
        // The function under test works on the raw bytes of the list and places the new record
        // itself, while the reference goes through parsed values.
        const QByteArray sonuc = depo::satis_listesine_yaz(json_file::BuyukListe::bayttan(bayt), yeni);
        QCOMPARE(sonuc.toStdString(), json_file::dump(ref, 4));
    }
}

void TstSatisKayitlari::iki_cari_ayni_numara()
{
    test_support::GeciciVeri v;
    QVERIFY(kaydi_yaz_cariye_ve_dosyaya(v.veri(), ornek_satis(QStringLiteral("A"), QStringLiteral("SN000005"),
                                                              QString(), QStringLiteral("01.01.2025")))
                .sonuc.ok());
    QVERIFY(kaydi_yaz_cariye_ve_dosyaya(v.veri(), ornek_satis(QStringLiteral("B"), QStringLiteral("SN000005"),
                                                              QString(), QStringLiteral("02.01.2025")))
                .sonuc.ok());
    QCOMPARE(v.oku_json(SATIS).size(), size_t(2));
    // Account and number together identify a sale, and both are trimmed before the comparison.
    QVERIFY(satis_var(v.veri(), QStringLiteral(" A"), QStringLiteral("SN000005 ")));
    QVERIFY(!satis_var(v.veri(), QStringLiteral("C"), QStringLiteral("SN000005")));
    Yukleme d;
    // Without an account code the number alone is ambiguous. The list is in descending date text,
    // so the sale of 02.01.2025 comes before that of 01.01.2025 and is the one returned.
    const auto k = satis_verisini_yukle(v.veri(), QStringLiteral(" SN000005"), &d);
    QCOMPARE(d, Yukleme::Bulundu);
    QCOMPARE((*k)["cari_kodu"].get<std::string>(), std::string("B")); // the first in file order
}

void TstSatisKayitlari::yukleme_durumlari()
{
    test_support::GeciciVeri v;
    Yukleme d;
    // The result is empty in all the failing cases, so the caller learns the reason only through
    // d. A missing file is kept apart from a missing sale because the user gets a different
    // message for each.
    QVERIFY(!satis_verisini_yukle(v.veri(), QStringLiteral("SN1"), &d));
    QCOMPARE(d, Yukleme::DosyaYok);
    v.yaz(SATIS, "[{\"belge_no\": \"SN2\"}]");
    QVERIFY(!satis_verisini_yukle(v.veri(), QStringLiteral("SN1"), &d));
    QCOMPARE(d, Yukleme::Bulunamadi);
    // A list that cannot be parsed is reported as damaged. Calling it not found would suggest that
    // the sale does not exist.
    v.yaz(SATIS, "[{\"belge_no\": ");
    QVERIFY(!satis_verisini_yukle(v.veri(), QStringLiteral("SN1"), &d));
    QCOMPARE(d, Yukleme::Bozuk);
    // A blank file holds no sale: not found, not damaged.
    v.yaz(SATIS, " \n");
    QVERIFY(!satis_verisini_yukle(v.veri(), QStringLiteral("SN1"), &d));
    QCOMPARE(d, Yukleme::Bulunamadi);
}

void TstSatisKayitlari::acilan_satisin_degerleri_data()
{
    QTest::addColumn<QByteArray>("kayit");
    QTest::addColumn<QString>("grup");
    QTest::addColumn<QString>("odeme");
    QTest::addColumn<QDate>("gun");
    QTest::addColumn<QString>("saat");
    // The fragment is spliced into a record by the test. When both group keys are present,
    // musteri_grubu wins over the older grup; the date may have blanks around it and a day without
    // a leading zero.
    QTest::newRow("tam") << QByteArray(R"("musteri_grubu": "Kurumsal", "grup": "Eski", "odeme_sekli": "Kart",)"
                                       R"( "tarih": " 5.3.2025 14:30:00 ")")
                         << "Kurumsal"
                         << "Kart" << QDate(2025, 3, 5) << "14:30:00";
    // An empty musteri_grubu falls back to grup, and an empty payment type reads as "Nakit". A
    // date without a time is valid and leaves the time empty.
    QTest::newRow("eski grup, bos odeme, yalniz gun")
        << QByteArray(R"("musteri_grubu": "", "grup": "Eski", "odeme_sekli": "", "tarih": "05.03.2025")") << "Eski"
        << "Nakit" << QDate(2025, 3, 5) << "";
    // The time by itself would be readable, but with an impossible date it is dropped as well, so
    // the window never gets a time without a day.
    QTest::newRow("okunmayan tarih") << QByteArray(R"("tarih": "32.13.2025 10:00:00")") << ""
                                     << "Nakit" << QDate() << "";
    QTest::newRow("tarih yok") << QByteArray(R"("tarih": null)") << ""
                               << "Nakit" << QDate() << "";
}

void TstSatisKayitlari::acilan_satisin_degerleri()
{
    QFETCH(QByteArray, kayit);
    QFETCH(QString, grup);
    QFETCH(QString, odeme);
    QFETCH(QDate, gun);
    QFETCH(QString, saat);
    test_support::GeciciVeri v;
    // The record is written as raw text so that it can hold what a save would not produce: padded
    // keys, a number as the title, and a line that is not an object.
    v.yaz(SATIS, "[{\"cari_kodu\": \" C1 \", \"unvan\": 7, \"belge_no\": \" SN9 \", " + kayit +
                     ", \"satirlar\": [{\"stok_kodu\": \"S1\", \"stok_adi\": \"Afiş\"}, 3]}]");
    const AcilanSatis a = satisi_ac(v.veri(), QStringLiteral("SN9"));
    QVERIFY2(a.sonuc.ok(), qPrintable(a.sonuc.metin));
    QCOMPARE(a.satis.cari_kodu, QStringLiteral("C1"));
    QCOMPARE(a.satis.belge_no, QStringLiteral("SN9"));
    QCOMPARE(a.satis.unvan, QStringLiteral("7")); // a value that is not text reads as its JSON text
    QCOMPARE(a.satis.grup, grup);
    QCOMPARE(a.satis.odeme_sekli, odeme);
    QCOMPARE(a.satis.gun, gun);
    QCOMPARE(a.satis.saat, saat);
    QCOMPARE(int(a.satis.satirlar.size()), 1); // elements that are not objects are skipped
    QCOMPARE(a.satis.satirlar[0].stok_adi, QStringLiteral("Afiş"));

    // What the window shows when the sale cannot be opened.
    const AcilanSatis yok = satisi_ac(v.veri(), QStringLiteral("SN1"));
    QCOMPARE(yok.sonuc.tur, SonucTuru::Hata);
    QCOMPARE(yok.sonuc.baslik, QStringLiteral("Bulunamadı"));
    QCOMPARE(yok.sonuc.metin, QStringLiteral("Belge bulunamadı: SN1"));
    v.yaz(SATIS, "[{\"belge_no\": ");
    QCOMPARE(satisi_ac(v.veri(), QStringLiteral("SN9")).sonuc.metin,
             QStringLiteral("Satış verisi yüklenemedi:\nSatış dosyası okunamadı (bozuk)."));
    // With the file removed, the message differs from both earlier ones, so absent, damaged and
    // not found stay distinguishable to the user.
    QFile::remove(v.veri() + QLatin1Char('/') + SATIS);
    QVERIFY(satisi_ac(v.veri(), QStringLiteral("SN9")).sonuc.metin.startsWith(QStringLiteral("Satış dosyası yok: ")));
}

void TstSatisKayitlari::iptal_tahsilati_birakir()
{
    test_support::GeciciVeri v;
    QVERIFY(kaydi_yaz_cariye_ve_dosyaya(
                v.veri(), ornek_satis(QStringLiteral("A"), QStringLiteral("SN000007"), QStringLiteral("100")))
                .sonuc.ok());
    QVERIFY(
        kaydi_yaz_cariye_ve_dosyaya(v.veri(), ornek_satis(QStringLiteral("B"), QStringLiteral("SN000007"), QString()))
            .sonuc.ok());
    // Set by hand to a known value, to show below that a cancellation does not touch the marker.
    v.yaz(ISARET, "B");
    const IptalSonucu s = iptal_et(v.veri(), QStringLiteral(" A "), QStringLiteral("SN000007"));
    QVERIFY(s.sonuc.ok());
    QVERIFY(s.kaldirildi);
    const Json h = v.oku_json(HAREKET);
    // Of the three movements only A's debit is removed. A's payment stays on the account as a
    // credit of 100, and B's sale with the same number is not affected.
    QCOMPARE(h.size(), size_t(2));
    QCOMPARE(h[0]["belge_no"].get<std::string>(), std::string("T-SN000007"));
    QCOMPARE(h[1]["cari_kodu"].get<std::string>(), std::string("B"));
    const Json l = v.oku_json(SATIS);
    QCOMPARE(l.size(), size_t(1));
    QCOMPARE(l[0]["cari_kodu"].get<std::string>(), std::string("B"));
    QCOMPARE(v.oku(ISARET), QByteArray("B"));
    // Cancelling again is no error, but kaldirildi tells the caller that nothing was there to
    // remove.
    const IptalSonucu tekrar = iptal_et(v.veri(), QStringLiteral("A"), QStringLiteral("SN000007"));
    QVERIFY(tekrar.sonuc.ok());
    QVERIFY(!tekrar.kaldirildi); // nothing of the pair left

    // A damaged file is reported and not replaced.
    v.yaz(SATIS, "[{");
    const IptalSonucu s2 = iptal_et(v.veri(), QStringLiteral("B"), QStringLiteral("SN000007"));
    QVERIFY(!s2.sonuc.ok());
    QCOMPARE(s2.sonuc.baslik, QStringLiteral("Hata"));
    QVERIFY(s2.sonuc.metin.startsWith(QStringLiteral("İptal işlemi sırasında hata oluştu:\n")));
    QCOMPARE(v.oku(SATIS), QByteArray("[{"));
    // The full path of the damaged file is passed on separately, so a caller does not have to pick
    // it out of the message text.
    QCOMPARE(s2.sonuc.bozuk_dosya, v.yol(SATIS));
    // B's debit matches the cancelled sale and could have been removed, yet it stays: if one file
    // cannot be read, the other is not changed either.
    QCOMPARE(v.oku_json(HAREKET).size(), size_t(2)); // nothing of the cancel is written

    // A blank file holds nothing to remove: no error, the file as it was.
    v.yaz(SATIS, " \n");
    QVERIFY(iptal_et(v.veri(), QStringLiteral("B"), QStringLiteral("SN000007")).sonuc.ok());
    QCOMPARE(v.oku(SATIS), QByteArray(" \n"));
    // B's debit is gone although the sales file held no record of it, so only A's collection is
    // left. The movement is removed whether or not there is a matching sale record.
    QCOMPARE(v.oku_json(HAREKET).size(), size_t(1));
}

void TstSatisKayitlari::iptal_bos_anahtar()
{
    test_support::GeciciVeri v;
    // A number of blanks counts as empty. The answer is a warning about the keys, not a file
    // error, although the folder has no data files.
    const IptalSonucu s = iptal_et(v.veri(), QStringLiteral("A"), QStringLiteral(" "));
    QVERIFY(!s.sonuc.ok());
    QCOMPARE(s.sonuc.baslik, QStringLiteral("Uyarı"));
    QCOMPARE(s.sonuc.metin, QStringLiteral("Cari kodu veya belge numarası boş!"));
}

void TstSatisKayitlari::vade_tarihi_data()
{
    QTest::addColumn<QString>("verilen");
    QTest::addColumn<QString>("beklenen"); // stored due date, or the refusal
    QTest::addColumn<bool>("kaydedilir");
    // With no date given, the account's term of 30 days is added to the sale day: 05.03.2025 + 30
    // days = 04.04.2025.
    QTest::newRow("boş: hesabın vadesi") << ""
                                         << "04.04.2025" << true;
    // A given date takes precedence over the account's term and is stored with two-digit day and
    // month.
    QTest::newRow("verilen korunur") << "5.5.2025"
                                     << "05.05.2025" << true;
    // The sale day itself is the earliest date allowed, and it is not mistaken for a missing date
    // that the 30 days should replace.
    QTest::newRow("satış günü") << "05.03.2025"
                                << "05.03.2025" << true;
    QTest::newRow("satıştan önce reddedilir") << "04.03.2025"
                                              << "Vade tarihi satış tarihinden önce olamaz." << false;
    // Text that is not a date is refused and quoted back; it does not silently fall back to the
    // account's term.
    QTest::newRow("okunamayan reddedilir") << "yarın"
                                           << "Vade tarihi okunamadı: yarın" << false;
}

void TstSatisKayitlari::vade_tarihi()
{
    QFETCH(QString, verilen);
    QFETCH(QString, beklenen);
    QFETCH(bool, kaydedilir);
    test_support::GeciciVeri v;
    // The term is stored as text, "30", and has to be read as a number of days.
    v.yaz_json(QStringLiteral("cari_hesaplar.json"), Json::parse(R"([{"cari_kodu":"CARI00001","vade_gun":"30"}])"));
    Json kayit = ornek_satis(QStringLiteral("CARI00001"), QStringLiteral("SN000042"), QStringLiteral("0"));
    // For the empty row the record is left as satis_kaydi_olustur built it, so the save has to
    // find the due date itself.
    if (!verilen.isEmpty())
        kayit["vade_tarihi"] = verilen.toStdString();
    const KayitSonucu s = kaydi_yaz_cariye_ve_dosyaya(v.veri(), kayit);
    QCOMPARE(s.sonuc.ok(), kaydedilir);
    if (!kaydedilir) {
        QCOMPARE(s.sonuc.baslik, QStringLiteral("Uyarı"));
        QCOMPARE(s.sonuc.metin, beklenen);
        // The due date is checked before writing, so a refused sale leaves no sales file.
        QVERIFY(!QFile::exists(v.yol(SATIS)));
        return;
    }
    // The record and its SATIŞ movement carry the same due date.
    QCOMPARE(QString::fromStdString(v.oku_json(SATIS)[0]["vade_tarihi"].get<std::string>()), beklenen);
    QCOMPARE(QString::fromStdString(tipli(v.oku_json(HAREKET), "SATIŞ")[0]["vade_tarihi"].get<std::string>()),
             beklenen);
}

// Runs the tests with a QCoreApplication, so no display is needed. The generated moc file has to
// be included after the class, because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TstSatisKayitlari)
#include "tst_satis_kayitlari.moc"
