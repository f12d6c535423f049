// Ageing report, overdue list, reminder letter, late-payment charge and the reminder at start, on
// a small data folder: the rows and totals, the filters, the due dates taken from the sale records,
// the PDF and the workbook read back, the charge posted as a sale through the save path, and the
// reminder with the setting on, off and "Bugün tekrar gösterme" on a moved clock.
#include "accounts/vade_verisi.h"
#include "common/saat.h"
#include "reports/vadesi_gecen.h"
#include "reports/yaslandirma.h"
#include "test_support.h"
#include <QtTest>
#include <zip.h>

using namespace rapor;

namespace {

// Checks the ageing and overdue calculations without any window, from the JSON files of a
// temporary folder to the rows, the PDF, the workbook and the posted charge. The sample data is
// read into report or overdue items, which are then filtered, formatted as text tables or written
// out and read back. Raw amounts are whole kuruş, while tables hold Turkish formatted text. Days
// are passed in or come from a fixed clock, so the ages stay the same whenever the tests run. The
// helper here reads one member of a workbook, which is a zip archive, and gives empty bytes if the
// archive or the member can't be opened.
QByteArray zip_uyesi(const QString& yol, const char* ad)
{
    int hata = 0;
    zip_t* z = zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY, &hata);
    QByteArray b;
    if (!z)
        return b;
    zip_stat_t st;
    if (zip_stat(z, ad, 0, &st) == 0) {
        zip_file_t* f = zip_fopen(z, ad, 0);
        if (f) {
            b.resize(int(st.size));
            // Cuts the buffer to the bytes really read, which may be fewer than the size the
            // archive states.
            b.resize(int(zip_fread(f, b.data(), st.size)));
            zip_fclose(f);
        }
    }
    zip_close(z);
    return b;
}

// Amounts are text in the Turkish format, as the movements file holds them. The row gets no due
// date; a caller that needs one adds "vade_tarihi" itself.
Json hareket(const char* kod, const char* unvan, const char* tarih, const char* tip, const char* no, const char* borc,
             const char* alacak)
{
    return Json{{"cari_kodu", kod}, {"unvan", unvan}, {"tarih", tarih}, {"islem_tipi", tip}, {"odeme_sekli", "Nakit"},
                {"belge_no", no},   {"aciklama", ""}, {"borc", borc},   {"alacak", alacak}};
}

// Text in another form than dd.MM.yyyy gives an invalid date, without an error.
QDate g(const char* s)
{
    return QDate::fromString(QString::fromLatin1(s), QStringLiteral("dd.MM.yyyy"));
}

// C1: the example of the report (600 due 01.05, 400 due 10.07, 250 paid); the first sale's due date
// only in its sale record. C2: 100 with an unreadable date and a 50 advance-free sale. C3: an advance.
// C4: closed. C5 a cash customer, 90 days late.
void ornek_veri(const test_support::GeciciVeri& v)
{
    Json s1 = hareket("C1", "Baskı Ltd", "01.04.2026 10:00:00", "SATIŞ", "SN1", "600,00 TL", "0,00 TL");
    Json s2 = hareket("C1", "Baskı Ltd", "10.06.2026 10:00:00", "SATIŞ", "SN2", "400,00 TL", "0,00 TL");
    s2["vade_tarihi"] = "10.07.2026";
    // "dün" is no date, so these 100 can't be aged: they go to a column of their own and stay out
    // of the overdue list.
    Json bozuk = hareket("C2", "Kırtasiye", "dün", "SATIŞ", "SN3", "100,00 TL", "0,00 TL");
    // Without a due date anywhere the sale is due on its own day: 01.04 to 30.06 is 90 days.
    Json c5 = hareket("C5", "Nakit Müşteri", "01.04.2026 10:00:00", "SATIŞ", "SN5", "1.000,00 TL", "0,00 TL");
    // The rows are not in date order: C1's payment of 15.05 stands after its sale of 10.06. The
    // results still set it against SN1, leaving 600 - 250 = 350. SN9 lies one day after the report
    // date and must not be counted.
    v.yaz_json(
        "cari_hareketler.json",
        Json::array({s1, hareket("C2", "Kırtasiye", "25.06.2026 09:00:00", "SATIŞ", "SN4", "50,00 TL", "0,00 TL"), s2,
                     hareket("C1", "Baskı Ltd", "15.05.2026 12:00:00", "TAHSİLAT", "T-00001", "0,00 TL", "250,00 TL"),
                     bozuk,
                     hareket("C3", "Avans AŞ", "01.06.2026 12:00:00", "TAHSİLAT", "T-00002", "0,00 TL", "75,50 TL"),
                     hareket("C4", "Kapalı", "01.06.2026 12:00:00", "SATIŞ", "SN6", "10,00 TL", "0,00 TL"),
                     hareket("C4", "Kapalı", "01.06.2026 12:00:00", "TAHSİLAT", "T-SN6", "0,00 TL", "10,00 TL"), c5,
                     hareket("C1", "Baskı Ltd", "01.07.2026 12:00:00", "SATIŞ", "SN9", "999,00 TL", "0,00 TL")}));
    // Net amounts by VAT rate are 300 + 100 = 400 at 20 % and 200 at 10 %. The split of the
    // late-payment charge depends on this 2 to 1 ratio.
    v.yaz_json(
        "satis_kayitlari.json",
        Json::parse(R"([{"cari_kodu":"C1","belge_no":"SN1","tarih":"01.04.2026 10:00:00","vade_tarihi":"01.05.2026",
                   "satirlar":[{"stok_kodu":"A","tutar":300.0,"kdv":20},{"stok_kodu":"B","tutar":200.0,"kdv":10},
                               {"stok_kodu":"C","tutar":100.0,"kdv":20}]}])"));
    // C1's card says "Baskı Limited" where its movements say "Baskı Ltd", which shows where a name
    // was taken from. C2, C3 and C4 have no card, so their names come from the movements and they
    // match no named group.
    v.yaz_json("cari_hesaplar.json",
               Json::parse(R"([{"cari_kodu":"C1","unvan":"Baskı Limited","musteri_grubu":"Cari Hesap"},
        {"cari_kodu":"C5","unvan":"Nakit Müşteri","musteri_grubu":"Nakit"}])"));
}

// Account codes in report order. The total row is not among satirlar; tablo() adds it at the end.
QStringList kodlar(const YaslandirmaRaporu& r)
{
    QStringList l;
    for (const YaslandirmaSatiri& s : r.satirlar)
        l << s.kod;
    return l;
}

} // namespace

// Every test that needs data builds its own folder, so one test's saved sale or changed setting
// can't reach another.
class TstYaslandirma : public QObject
{
    Q_OBJECT
  private slots:
    void rapor_satirlari()
    {
        test_support::GeciciVeri v;
        ornek_veri(v);
        const YaslandirmaRaporu r = yaslandirma_raporu(v.veri(), {g("30.06.2026"), vade::Esas::Vade, "", ""});
        QCOMPARE(kodlar(r), (QStringList{"C1", "C2", "C3", "C5"})); // C4 closed; C1's later sale not yet there
        QVERIFY(r.okunamayan_var);
        // The "Tarihi Okunamayan" column is there because of C2's unreadable sale; with readable
        // dates throughout the report has nine headings instead of ten.
        QCOMPARE(r.basliklar(), (QStringList{"Cari Kodu", "Ünvanı", "Vadesi Gelmemiş", "0-30", "31-60", "61-90", "90+",
                                             "Tarihi Okunamayan", "Avans", "Toplam"}));
        const Tablo t = r.tablo();
        QCOMPARE(t[0], (QStringList{"C1", "Baskı Limited", "400,00", "0,00", "350,00", "0,00", "0,00", "0,00", "0,00",
                                    "750,00"}));
        QCOMPARE(t[1],
                 (QStringList{"C2", "Kırtasiye", "0,00", "50,00", "0,00", "0,00", "0,00", "100,00", "0,00", "150,00"}));
        // An advance is shown as a positive amount in its own column but lowers the total, hence
        // -75,50.
        QCOMPARE(t[2],
                 (QStringList{"C3", "Avans AŞ", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "75,50", "-75,50"}));
        QCOMPARE(t[3].mid(5, 2), (QStringList{"1.000,00", "0,00"})); // 90 days late: 61-90, not yet 90+
        // The grand total is 750 + 150 + 1.000 - 75,50 = 1.824,50, with C3's advance taken off.
        QCOMPARE(t.back(), (QStringList{"", "TOPLAM", "400,00", "50,00", "350,00", "1.000,00", "0,00", "100,00",
                                        "75,50", "1.824,50"}));
        for (const YaslandirmaSatiri& s : r.satirlar)
            QVERIFY(s.y.tutarli());

        // Counted from the document date, SN1's remaining 350 is 90 days old and SN2's 400 is 20
        // days old, although SN2 is not yet due. The slices are in kuruş.
        const YaslandirmaRaporu b = yaslandirma_raporu(v.veri(), {g("30.06.2026"), vade::Esas::Belge, "", ""});
        QCOMPARE(b.satirlar[0].y.dilim[vade::Gun61_90], 35000LL); // 90 days after 01.04
        QCOMPARE(b.satirlar[0].y.dilim[vade::Gun0_30], 40000LL);
    }

    // Qt Test runs suzgecler() once for each row added here, matching the two by the "_data"
    // suffix.
    void suzgecler_data()
    {
        QTest::addColumn<QString>("grup");
        QTest::addColumn<QString>("arama");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("Tümü") << "Tümü"
                              << "" << QStringList{"C1", "C2", "C3", "C5"};
        // Lower case on purpose: the card says "Nakit", so the group is compared without regard to
        // case.
        QTest::newRow("grup Nakit") << "nakit"
                                    << "" << QStringList{"C5"};
        QTest::newRow("grup Cari Hesap") << "Cari Hesap"
                                         << "" << QStringList{"C1"};
        QTest::newRow("kod eşitliği") << ""
                                      << "c2" << QStringList{"C2"};
        // "Ltd" occurs just in C1's movements; since C1 has a card, its name there is the one
        // searched and nothing is found.
        QTest::newRow("ünvan karttan, hareketinki değil") << ""
                                                          << "ltd" << QStringList{};
        QTest::newRow("ünvan karttan") << ""
                                       << "limited" << QStringList{"C1"};
    }
    void suzgecler()
    {
        QFETCH(QString, grup);
        QFETCH(QString, arama);
        QFETCH(QStringList, beklenen);
        test_support::GeciciVeri v;
        ornek_veri(v);
        QCOMPARE(kodlar(yaslandirma_raporu(v.veri(), {g("30.06.2026"), vade::Esas::Vade, grup, arama})), beklenen);
    }

    void pdf_ve_calisma_kitabi()
    {
        test_support::GeciciVeri v;
        ornek_veri(v);
        // The same criteria go to the calculation and to the PDF, which prints the report date and
        // the date base in its head.
        const YaslandirmaKriteri k{g("30.06.2026"), vade::Esas::Vade, "", ""};
        const YaslandirmaRaporu r = yaslandirma_raporu(v.veri(), k);
        const QString pdf = v.kok() + "/yas.pdf";
        // The print time is passed in, so the stamp "30.06.2026 09:05" can be checked exactly.
        QVERIFY(yaslandirma_pdf(pdf, r, k, "ÖZ BASKI", QDateTime(g("30.06.2026"), QTime(9, 5))).ok());
        const QString metin = test_support::pdf_metni(pdf, true);
        for (const char* parca :
             {"ÖZ BASKI", "YAŞLANDIRMA RAPORU", "Tarih: 30.06.2026 09:05", "Rapor Tarihi: 30.06.2026", "Vade Tarihi",
              "Gelmemiş", "Okunamayan", "Baskı Limited", "1.824,50", "Sayfa 1 / 1"})
            QVERIFY2(metin.contains(QString::fromUtf8(parca)), parca);

        // Many accounts: every page has the head and its "Sayfa N / M".
        std::vector<vade::HesapHareketleri> cok;
        // Built in memory, without the data folder: 130 accounts with one sale each, from 10,00 to
        // 11,29 TL.
        for (int i = 0; i < 130; ++i) {
            vade::HesapHareketleri h;
            // Padded to three digits: 7 becomes K007, and the last account is K129.
            h.kod = QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0'));
            h.unvan = QStringLiteral("Ünvan %1").arg(i);
            vade::Hareket m;
            m.tur = vade::Tur::Satis;
            m.tarih = g("01.06.2026");
            m.borc = 1000 + i;
            h.hareketler.push_back(m);
            cok.push_back(h);
        }
        const YaslandirmaRaporu rc = yaslandirma_hesapla(cok, k);
        // Written over the first PDF, so the page count and text below belong to the long report.
        QVERIFY(yaslandirma_pdf(pdf, rc, k, "F", QDateTime(g("30.06.2026"), QTime(9, 5))).ok());
        const int n = test_support::pdf_sayfa_sayisi(pdf);
        // The exact number of pages depends on the layout; at least two are needed for the
        // repeated head to mean anything.
        QVERIFY(n >= 2);
        const QString cok_metin = test_support::pdf_metni(pdf);
        // Both %1 marks are filled with n, so with 4 pages this looks for "Sayfa 4 / 4", the last
        // page.
        QVERIFY(cok_metin.contains(QStringLiteral("Sayfa %1 / %1").arg(n)));
        // The title must occur as often as there are pages.
        QCOMPARE(cok_metin.count(QStringLiteral("YAŞLANDIRMA RAPORU")), n);
        QVERIFY(cok_metin.contains(QStringLiteral("K129")));

        const QString xlsx = v.kok() + "/yas.xlsx";
        QVERIFY(yaslandirma_xlsx(xlsx, r, k).ok());
        // The raw sheet XML is searched, so a value written as text such as "750,00" would not
        // pass for a number.
        const QByteArray sayfa = zip_uyesi(xlsx, "xl/worksheets/sheet1.xml");
        QVERIFY(sayfa.contains("<v>750</v>"));   // C1's Toplam as a number
        QVERIFY(sayfa.contains("<v>-75.5</v>")); // C3's advance
        QVERIFY(sayfa.contains("<v>46203</v>")); // 30.06.2026 as a date serial
        QVERIFY(zip_uyesi(xlsx, "xl/styles.xml").contains("#,##0.00"));
        QVERIFY(zip_uyesi(xlsx, "xl/styles.xml").contains("dd.mm.yyyy"));
    }

    void vadesi_gecenler()
    {
        test_support::GeciciVeri v;
        ornek_veri(v);
        GecikmeKriteri k;
        k.gun = g("30.06.2026");
        std::vector<GecikenKalem> l = geciken_kalemler(v.veri(), k);
        // The longest delay comes first: 90, 60, then 5 days.
        const Tablo t = geciken_tablosu(l);
        QCOMPARE(t.size(), size_t(3)); // C5 90 days, C1 60 days, C2's SN4 5 days; the unreadable one not
        QCOMPARE(t[0], (QStringList{"C5 - Nakit Müşteri", "SN5", "01.04.2026", "01.04.2026", "90", "1.000,00 TL"}));
        QCOMPARE(t[1], (QStringList{"C1 - Baskı Limited", "SN1", "01.04.2026", "01.05.2026", "60", "350,00 TL"}));
        QCOMPARE(t[2][4], QStringLiteral("5"));
        // One day more than C1's 60 days, so C5 alone is left.
        k.en_az_gun = 61;
        QCOMPARE(geciken_kalemler(v.veri(), k).size(), size_t(1));
        // Set back to 0 so that the amount filter is tested by itself. Of 1.000, 350 and 50, just
        // C5's 1.000 reaches 400.
        k.en_az_gun = 0;
        const Sonuclu<long long> tutar = tutar_filtresi_oku("400");
        QVERIFY(tutar.ok());
        k.en_az_tutar = tutar.deger;
        QCOMPARE(geciken_kalemler(v.veri(), k).size(), size_t(1));
        // A refused filter carries the title and text for the user in its result; the value is
        // used after ok() has been checked.
        const Sonuclu<int> gun = gun_filtresi_oku("-3");
        QVERIFY(!gun.ok());
        QCOMPARE(gun.sonuc.baslik, QStringLiteral("Uyarı"));
        QCOMPARE(gun.sonuc.metin, QStringLiteral("En Az Gecikme (Gün): 0 ile 3650 arasında tam sayı olmalıdır."));
        QCOMPARE(tutar_filtresi_oku("abc").sonuc.metin, QStringLiteral("En Az Tutar: geçerli bir tutar olmalıdır."));
        QCOMPARE(gun_filtresi_oku("").deger, 0);

        // The reminder letter of C1.
        const QString pdf = v.kok() + "/hatirlatma.pdf";
        // Uses the list fetched before the filters were narrowed, cut down to C1's items. SN5
        // belongs to C5 and must not appear in C1's letter.
        QVERIFY(hatirlatma_pdf(pdf, hesabin_kalemleri(l, "C1"), k.gun, "ÖZ BASKI").ok());
        const QString metin = test_support::pdf_metni(pdf, true);
        for (const char* parca : {"ÖZ BASKI", "Sayın Baskı Limited", "ÖDEME HATIRLATMASI", "SN1", "01.05.2026",
                                  "350,00 TL", "Saygılarımızla,"})
            QVERIFY2(metin.contains(QString::fromUtf8(parca)), parca);
        QVERIFY(!metin.contains(QStringLiteral("SN5")));
    }

    void vade_farki_satisi()
    {
        // 350 left on SN1, 60 days late at 3 % a month: 350 x 3 / 100 x 60 / 30 = 21,00, split over
        // the sale's rates 20 % (400 of 600 net) and 10 % (200 of 600): 14,00 and 7,00.
        test_support::GeciciVeri v;
        ornek_veri(v);
        GecikmeKriteri k;
        k.gun = g("30.06.2026");
        const std::vector<GecikenKalem> l = hesabin_kalemleri(geciken_kalemler(v.veri(), k), "C1");
        QCOMPARE(l.size(), size_t(1));
        const Sonuclu<Decimal> okunan = vade::oran_oku("3", "");
        QVERIFY(okunan.ok());
        Decimal oran = okunan.deger;
        const Json satis = v.oku_json("satis_kayitlari.json")[0];
        // Calculates without saving. The 2100 kuruş are shared by net amount: 2100 x 400 / 600 =
        // 1400 and 2100 x 200 / 600 = 700.
        const VadeFarki f = vade_farki_hesapla(l[0], oran, satis);
        QCOMPARE(f.tutar, 2100LL);
        QCOMPARE(f.aciklama, QStringLiteral("Vade Farkı – SN1 (60 gün)"));
        QCOMPARE(f.satirlar.size(), size_t(2));
        QCOMPARE(f.satirlar[0].kdv, 20);
        QCOMPARE(f.satirlar[0].net, 1400LL);
        QCOMPARE(f.satirlar[1].kdv, 10);
        QCOMPARE(f.satirlar[1].net, 700LL);

        // The charge is posted as a sale of this day, and the due date checked below is the same
        // day.
        saat::SabitSaat s(QDateTime(g("30.06.2026"), QTime(11, 0)));
        QString no;
        // Calculates the charge from the item and rate, saves it as a sale and hands back the new
        // document number through the last argument.
        const IslemSonucu r = vade_farki_kaydet(v.veri(), l[0], oran, saat::simdi(), &no);
        QVERIFY2(r.ok(), qPrintable(r.metin));
        QVERIFY(no.startsWith("SN"));
        const Json satislar = v.oku_json("satis_kayitlari.json");
        Json yeni;
        // The new sale is looked up by its number, so its place in the file doesn't matter. If it
        // were absent, yeni would stay empty and the line count below would fail.
        for (const Json& s2 : satislar)
            if (s2["belge_no"] == no.toStdString())
                yeni = s2;
        QCOMPARE(yeni["satirlar"].size(), size_t(2));
        QCOMPARE(yeni["satirlar"][0]["stok_adi"], Json("Vade Farkı – SN1 (60 gün)"));
        QCOMPARE(yeni["genel_toplam"], Json(24.5)); // 14 + 2,80 + 7 + 0,70
        QCOMPARE(yeni["vade_tarihi"], Json("30.06.2026"));
        // Its SATIŞ movement is there, due on its own day: the account's balance grew by 24,50.
        const auto c1 = vade::hesap_hareketleri(v.veri(), "C1");
        long long bakiye = 0;
        // Leaves out SN9 of 01.07. Up to 30.06 the account stood at 600 + 400 - 250 = 750, that is
        // 75000 kuruş, before the charge of 2450.
        for (const vade::Hareket& h : c1.hareketler)
            if (h.tarih <= g("30.06.2026"))
                bakiye += h.borc - h.alacak;
        QCOMPARE(bakiye, 75000LL + 2450LL);

        // Nothing to charge: refused with the reason, nothing written.
        const Sonuclu<Decimal> sifir_oran = vade::oran_oku("0", "");
        QVERIFY(sifir_oran.ok());
        oran = sifir_oran.deger;
        const IslemSonucu sifir = vade_farki_kaydet(v.veri(), l[0], oran, saat::simdi());
        QCOMPARE(sifir.tur, SonucTuru::Uyari);
        QCOMPARE(sifir.metin, QStringLiteral("Hesaplanan vade farkı 0,00 TL; kayıt yapılmadı."));
    }

    void acilis_hatirlatmasi()
    {
        test_support::GeciciVeri v;
        ornek_veri(v);
        const QString hafiza = v.kok() + "/Mizanor/vade_hatirlatma.json";
        QCOMPARE(hatirlatma_hafiza_yolu(), hafiza); // beside the data folder, not in it
        saat::SabitSaat s(QDateTime(g("30.06.2026"), QTime(8, 0)));
        // Three items are due by this day: 1.000 of SN5, 350 of SN1 and 50 of SN4, together 1.400.
        // The unreadable sale isn't counted.
        const VadesiGelenler vg = vadesi_gelenler(vade::tum_hesap_hareketleri(v.veri()), saat::bugun());
        QCOMPARE(vg.adet, 3);
        QCOMPARE(hatirlatma_metni(vg), QStringLiteral("Vadesi gelen 3 kalem var, toplam 1.400,00 TL."));
        QVERIFY(hatirlatma_acik(hafiza, saat::bugun()));

        // "Bugün tekrar gösterme": hidden for the rest of the day, shown again the next day.
        QVERIFY(bugun_gizle(hafiza, saat::bugun()));
        QVERIFY(!hatirlatma_acik(hafiza, saat::bugun()));
        QVERIFY(!QFile::exists(v.yol("vade_hatirlatma.json")));
        // 24 hours in seconds, which moves the clock to 01.07.2026 08:00.
        saat::ilerlet(24 * 3600);
        QVERIFY(hatirlatma_acik(hafiza, saat::bugun()));

        // The setting off: never.
        v.yaz_json("ayarlar.json", Json::parse(R"({"secenek":{"vade_uyar":false}})"));
        // The line before the setting was changed found the reminder open on this same day, so the
        // setting alone closes it.
        QVERIFY(!hatirlatma_acik(hafiza, saat::bugun()));

        // Nothing due yet on an earlier day.
        QCOMPARE(vadesi_gelenler(vade::tum_hesap_hareketleri(v.veri()), g("01.04.2026")).adet, 1); // C5 due that day
        // An item counts from its due day onwards: SN5 is due on 01.04, so the day before there is
        // nothing.
        QCOMPARE(vadesi_gelenler(vade::tum_hesap_hareketleri(v.veri()), g("31.03.2026")).adet, 0);
    }
};

QTEST_GUILESS_MAIN(TstYaslandirma)
#include "tst_yaslandirma.moc"
