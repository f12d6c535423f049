// Statement rows and summary over a fixture folder: completion from sale records, filters, orders,
// sale rows with proportional VAT and net unit prices, the summary and its marks.
#include "ekstre_fikstur.h"
#include "statement/ekstre.h"
#include "statement/ekstre_dosyalari.h"
#include <QtTest>

using namespace ekstre;

namespace {

// The fixture also holds SN000009 of CARI00002, dated inside the tested month, so a report that
// forgot to filter by this code would show an extra row and 9,00 TL too much debit.
const Hesap HESAP{QStringLiteral("CARI00001"), QStringLiteral("Işık Kırtasiye"), QStringLiteral("Cari Hesap")};

// December 2026 leaves the sale of 01.11.2026 before the range, where it counts as the carried
// 500,00. All other criteria keep their defaults, so a case changes only what it is about.
Kriterler aralik()
{
    Kriterler k;
    k.baslangic = QDate(2026, 12, 1);
    k.bitis = QDate(2026, 12, 31);
    return k;
}

// Sale and collection rows as "number" in order.
QStringList hareket_satirlari(const Rapor& r)
{
    QStringList l;
    // Each sale is followed in the report by a heading row and its item rows. Dropping them here
    // lets the filter and order cases compare document numbers alone.
    for (const Satir& s : r.satirlar)
        if (s.tur == SatirTuru::Satis || s.tur == SatirTuru::Tahsilat)
            l << s.hucre[BelgeNo];
    return l;
}

// The order is carried balance, debit, credit, current balance; the expected lists in
// raporlar_data rely on it.
QStringList ozet_metinleri(const Ozet& o)
{
    return {bakiye_metni(o.devreden), tutar_metni(o.toplam_borc), tutar_metni(o.toplam_alacak), bakiye_metni(o.mevcut)};
}

} // namespace

// QTest passes data columns around as meta-type values, so addColumn and QFETCH need the type
// declared. The macro has to stand at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(ekstre::Kriterler)

class TstEkstre : public QObject
{
    Q_OBJECT
  private slots:
    // One Kriterler object is reused for all cases, so a switch set for one case stays on in the
    // next until k is assigned anew. Keep that in mind when inserting a case.
    void raporlar_data()
    {
        QTest::addColumn<Kriterler>("k");
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QStringList>("ozet");
        // Debit is 180 + 1000 + 75 = 1255, credit 250 + 20 = 270, and the balance 500 + 1255 - 270
        // = 1485 owed. The row filters below must leave these figures alone, so every filtered
        // December case expects this same list.
        const QStringList aralik_ozeti{"500,00 TL (B)", "1.255,00 TL", "270,00 TL", "1.485,00 TL (B)"};
        Kriterler k = aralik();
        // File order is the order of cari_hareketler.json, which is not sorted by date. SN000002
        // exists only in the sales file and so comes after all stored movements.
        k.siralama = Siralama::IslemSirasi;
        QTest::newRow("dosya sırası, tamamlanan satış sonda")
            << k << QStringList{"SN000003", "T-1", "SN000001", "T-2", "SN000002"} << aralik_ozeti;
        // A fresh object drops the file order set above, so this case checks which order applies
        // when none is chosen. T-2 has no time and therefore precedes SN000002 of 14:05 on the
        // same day.
        k = Kriterler{};
        k.baslangic = aralik().baslangic;
        k.bitis = aralik().bitis;
        QTest::newRow("varsayılan: eskiden yeniye, saati okunmayan gününün başında")
            << k << QStringList{"SN000001", "T-1", "T-2", "SN000002", "SN000003"} << aralik_ozeti;
        k.siralama = Siralama::TarihAzalan;
        QTest::newRow("yeniden eskiye") << k << QStringList{"SN000003", "SN000002", "T-2", "T-1", "SN000001"}
                                        << aralik_ozeti;
        k = aralik();
        k.tip_acik = true;
        k.islem_tipi = QStringLiteral("TAHSİLAT");
        QTest::newRow("yalnız tahsilatlar, toplamlar satışlarla") << k << QStringList{"T-1", "T-2"} << aralik_ozeti;
        // The type switch is still on from the case before; only the wanted type changes.
        k.islem_tipi = QStringLiteral("ALIŞ");
        QTest::newRow("ALIŞ hiçbirini tutmaz") << k << QStringList{} << aralik_ozeti;
        k = aralik();
        k.belge_acik = true;
        // The surrounding spaces are ignored and the rest may match anywhere in the number.
        // SN000000 would match too, but lies before the range.
        k.belge_no = QStringLiteral(" SN00 ");
        QTest::newRow("belge no içerir") << k << QStringList{"SN000001", "SN000002", "SN000003"} << aralik_ozeti;
        k = aralik();
        k.odeme_acik = true;
        k.odeme_sekli = QStringLiteral("Kredi Kartı");
        QTest::newRow("ödeme şekli") << k << QStringList{"SN000001"} << aralik_ozeti;
        k = aralik();
        k.aciklama_acik = true;
        k.aciklama = QStringLiteral("IŞIK");
        QTest::newRow("açıklama, Türkçe büyük harf") << k << QStringList{"T-1"} << aralik_ozeti;
        k.aciklama = QStringLiteral("işık"); // i/İ is not ı/I in Turkish
        QTest::newRow("açıklama, i ile ı ayrı") << k << QStringList{} << aralik_ozeti;
        // SN000001 and SN000002 match through the text their rows display, Satış and satış.
        // SN000003 has a description of its own, Kartvizit, and drops out.
        k.aciklama = QStringLiteral("satış");
        QTest::newRow("açıklama, boşsa görünen metin") << k << QStringList{"SN000001", "SN000002"} << aralik_ozeti;
        k = aralik();
        // Without a range nothing is carried: SN000000 becomes an ordinary row and debit grows to
        // 1255 + 500 = 1755. T-3, whose date can't be read, stays out even here; with it credit
        // would be 369.
        k.tarih_acik = false;
        QTest::newRow("tarih aralığı kapalı")
            << k << QStringList{"SN000000", "SN000001", "T-1", "T-2", "SN000002", "SN000003"}
            << QStringList{"0,00 TL (A)", "1.755,00 TL", "270,00 TL", "1.485,00 TL (B)"};
        k = aralik();
        // The end stays at 31.12.2026, so no row fits, yet everything before the start is still
        // carried: 500 + 1255 - 270 = 1485.
        k.baslangic = QDate(2027, 1, 1);
        QTest::newRow("başlangıç bitişten sonra: devreden her şey")
            << k << QStringList{} << QStringList{"1.485,00 TL (B)", "0,00 TL", "0,00 TL", "1.485,00 TL (B)"};
        k = aralik();
        // A null start date gives the same result as switching the range off, not an empty report.
        k.baslangic = QDate();
        QTest::newRow("okunmayan tarih: aralık açık")
            << k << QStringList{"SN000000", "SN000001", "T-1", "T-2", "SN000002", "SN000003"}
            << QStringList{"0,00 TL (A)", "1.755,00 TL", "270,00 TL", "1.485,00 TL (B)"};
    }
    void raporlar()
    {
        QFETCH(Kriterler, k);
        QFETCH(QStringList, satirlar);
        QFETCH(QStringList, ozet);
        test_support::GeciciVeri v;
        fikstur::yaz(v);
        const Rapor r = raporla(v.veri(), HESAP, k);
        QCOMPARE(hareket_satirlari(r), satirlar);
        QCOMPARE(ozet_metinleri(r.ozet), ozet);
    }

    void satis_satirlari()
    {
        test_support::GeciciVeri v;
        fikstur::yaz(v);
        Kriterler k = aralik();
        k.siralama = Siralama::TarihArtan;
        const Rapor r = raporla(v.veri(), HESAP, k);
        QStringList gorunen;
        // All cells are joined, empty ones included, so a value that slips into a neighbouring
        // column fails the comparison as well.
        for (const Satir& s : r.satirlar) {
            QStringList h;
            for (const QString& c : s.hucre)
                h << c;
            gorunen << h.join(QLatin1Char('|'));
        }
        // Net unit price is the line's share of the debit without VAT, divided by quantity: 1000 /
        // 1.2 / 2 = 416.67 for ST002. Sizes of 0 x 0 show as an empty cell, and the stored
        // quantity "1,0" as 1.
        const QStringList beklenen{
            // 100 + 50 net at 20 %: the debit 180 spread over the lines, the net prices shown.
            "05.12.2026|10:00|SN000001|SATIŞ|Kredi Kartı|180,00 TL||Satış",
            "|Stok Kodu|Stok Adı|En x Boy|Miktar|Kdv|Birim Fiyat|",
            "|ST001|Kuşe Afiş|50 x 70|1|%20|100,00 TL|",
            "|7|Broşür|12,5 x 40|1|%20|50,00 TL|",
            "06.12.2026|09:05|T-1|TAHSİLAT|Nakit||250,00 TL|Işık Kırtasiye ödemesi",
            // Stored without a time: at the start of its day.
            "07.12.2026|07.12.2026|T-2|TAHSİLAT|Nakit||20,00 TL|=HYPERLINK(\"x\")",
            // Completed from the sales file: no amount on its line, so the total goes by quantity.
            "07.12.2026|14:05|SN000002|SATIŞ|Açık Hesap|1.000,00 TL||satış",
            "|Stok Kodu|Stok Adı|En x Boy|Miktar|Kdv|Birim Fiyat|",
            "|ST002|Dijital Baskı||2|%20|416,67 TL|",
            // A record without lines: the row shows the movement's debit.
            "08.12.2026|12:00|SN000003|SATIŞ|Nakit|75,00 TL||Kartvizit",
            "|Stok Kodu|Stok Adı|En x Boy|Miktar|Kdv|Birim Fiyat|",
        };
        QCOMPARE(gorunen, beklenen);

        // Indexes follow the rows above: 0 is a sale, 1 its heading, 2 and 3 its items, 4 and 5
        // the two collections.
        const std::vector<Gorunum> g = gorunumler(r.satirlar);
        QCOMPARE(g[0].arka, QColor("#ffffff"));
        QCOMPARE(g[0].yazi, QColor("#0b5ed7"));
        QVERIFY(g[0].kalin);
        QCOMPARE(g[1].arka, QColor("#c9f7f5"));
        QVERIFY(g[1].kalin);
        QVERIFY(!g[2].kalin);
        QCOMPARE(g[2].yazi, QColor("#000000"));
        QCOMPARE(g[4].arka, QColor("#f7f7f7"));
        QCOMPARE(g[4].yazi, QColor("#c1121f"));
        QCOMPARE(g[5].arka, QColor("#ffffff")); // third movement row: counting movement rows only
    }

    void satis_kayitlari_bozuk_ya_da_yok()
    {
        test_support::GeciciVeri v;
        v.yaz_json(QStringLiteral("cari_hareketler.json"), fikstur::hareketler());
        // JSON cut off in the middle makes the sales file unreadable. The report must still come
        // from the movements alone: SN000002 disappears and debit falls to 180 + 75 = 255.
        v.yaz(QStringLiteral("satis_kayitlari.json"), "[{\"belge_no\": ");
        const Rapor r = raporla(v.veri(), HESAP, aralik());
        QCOMPARE(hareket_satirlari(r), (QStringList{"SN000001", "T-1", "T-2", "SN000003"}));
        // Without its record the 180,00 sale still shows its debit.
        QCOMPARE(r.satirlar[0].hucre[Borc], QStringLiteral("180,00 TL"));
        QCOMPARE(tutar_metni(r.ozet.toplam_borc), QStringLiteral("255,00 TL"));
    }

    void metinler_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("saat");
        QTest::newRow("tek haneli") << "7.3.2025 9:05:00"
                                    << "07.03.2025"
                                    << "09:05";
        // With no time part, the time column repeats the date text instead of staying empty.
        QTest::newRow("saatsiz") << "07.03.2025"
                                 << "07.03.2025"
                                 << "07.03.2025";
        QTest::newRow("sonda iki nokta") << "07.03.2025 09:05:"
                                         << "07.03.2025"
                                         << "09:05";
        // Text that is no date is split at the space and passed through unchanged.
        QTest::newRow("sayı değil") << "dün öğlen"
                                    << "dün"
                                    << "öğlen";
    }
    void metinler()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, tarih);
        QFETCH(QString, saat);
        QCOMPARE(tarih_sutunu(girdi), tarih);
        QCOMPARE(saat_sutunu(girdi), saat);
    }

    void ozet_isaretleri()
    {
        // Balances are credit minus debit: a negative one is marked (B) and shown without its
        // sign, while zero counts as (A).
        QCOMPARE(bakiye_metni(0), QStringLiteral("0,00 TL (A)"));
        QCOMPARE(bakiye_metni(-750), QStringLiteral("750,00 TL (B)"));
        QCOMPARE(bakiye_metni(1234.5), QStringLiteral("1.234,50 TL (A)"));
        // The double nearest to 2.675 lies slightly below it, so rounding the raw binary value
        // would give 2,67.
        QCOMPARE(tutar_metni(2.675), QStringLiteral("2,68 TL"));
    }

    void hesap_ve_grup()
    {
        test_support::GeciciVeri v;
        v.yaz_json(QStringLiteral("cari_hesaplar.json"),
                   Json::array({Json{{"Cari Kodu", " C7 "}, {"Müşteri Grubu", "Nakit"}},
                                Json{{"cari_kodu", "C8"}, {"grubu", "Eski Grup"}}}));
        v.yaz(QStringLiteral("son_secilen_cari.json"), R"({"cari_kodu":"C7","unvan":"Yedi","grup":null})");
        // With no account given, the last selected one is used. Its null group is then looked up
        // in the accounts file, where the code is stored with spaces and under the key "Cari
        // Kodu".
        Hesap h = hesap_sec(v.veri(), {});
        QCOMPARE(h.kod, QStringLiteral("C7"));
        QCOMPARE(h.unvan, QStringLiteral("Yedi"));
        QCOMPARE(h.grup, QStringLiteral("Nakit"));
        h = hesap_sec(v.veri(), {QStringLiteral("C8"), QStringLiteral("Sekiz"), QString()});
        QCOMPARE(h.grup, QStringLiteral("Eski Grup"));
        // A group passed by the caller wins over the stored "Eski Grup".
        h = hesap_sec(v.veri(), {QStringLiteral("C8"), QStringLiteral("Sekiz"), QStringLiteral("Cari Hesap")});
        QCOMPARE(h.grup, QStringLiteral("Cari Hesap"));

        // The stock file's path is passed separately from the data folder. Each file created must
        // hold an empty JSON list.
        eksik_dosyalari_olustur(v.veri(), v.yol(QStringLiteral("stok_verileri.json")));
        for (const char* ad :
             {"cari_hareketler.json", "satis_kayitlari.json", "tahsilat_kayitlari.json", "stok_verileri.json"})
            QCOMPARE(v.oku(QString::fromUtf8(ad)), QByteArray("[]"));
        QVERIFY(v.oku(QStringLiteral("cari_hesaplar.json")).contains("C7")); // existing files untouched
    }
};

// No GUI application is started; the QColor values compared above don't need one.
QTEST_GUILESS_MAIN(TstEkstre)
#include "tst_ekstre.moc"
