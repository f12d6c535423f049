// Debtor and creditor report logic from a small movement file: sides of zero, rounding, filter,
// stable sort, titles of the first movement; and the side-by-side scan of a large file against a
// plain reading of every element.
#include "common/depo_dosya.h"
#include "common/json_file.h"
#include "common/money.h"
#include "common/paralel.h"
#include "reports/borc_alacak.h"
#include "test_support.h"
#include <QRandomGenerator>
#include <QtTest>

using namespace rapor;

namespace {
// A data folder holding the fixture `ad` as the store's file `dosya` (one folder a fixture, kept for the run).
QString fixture_klasoru(const char* ad, const char* dosya)
{
    // Static, so the folder is made on the first call, shared by all tests and removed when the
    // program ends. Tests must only read from it.
    static QTemporaryDir kok;
    const QString k = kok.path() + QLatin1Char('/') + QLatin1String(ad);
    // Copied once a run; later calls find the file and return the same folder.
    if (!QFile::exists(k + QLatin1Char('/') + QLatin1String(dosya))) {
        QDir().mkpath(k);
        QFile::copy(QStringLiteral(MIZANOR_SOURCE_DIR "/tests/reports/veri/") + QLatin1String(ad),
                    k + QLatin1Char('/') + QLatin1String(dosya));
    }
    return k;
}

// The balances of a movement list as the store lends its fields.
std::vector<BakiyeSatiri> bakiyeler(const json_file::BuyukListe& liste)
{
    // The callback assigns the finished rows to b, so they outlast the call that lends the fields;
    // if it is not called, the result is empty.
    std::vector<BakiyeSatiri> b;
    depo::liste_alanlari(liste, bakiye_alanlari(), [&](const depo::AlanListesi& l) { b = bakiye_satirlari(l); });
    return b;
}

// Keeps the order of the report, so comparing the list checks the sorting as well as the filter.
QStringList kodlar(const BorcAlacakRaporu& r)
{
    QStringList l;
    for (const BorcAlacakSatiri& s : r.satirlar)
        l << s.kod;
    return l;
}
} // namespace

// Checks the report from two sides. Small fixtures with known sums pin down filter, order, titles
// and the total's text; a generated list of 40.000 movements is compared with a simple loop that
// adds up the same amounts one by one. Both paths go through the balance rows, which hold every
// account, while the report keeps only those on the side asked for.
class TstBorcAlacak : public QObject
{
    Q_OBJECT
  private slots:
    void rapor_data()
    {
        QTest::addColumn<bool>("borclu");
        QTest::addColumn<QString>("arama");
        QTest::addColumn<QStringList>("beklenen");
        QTest::addColumn<QString>("toplam");
        // Largest balance first: C1 and CARI00012 with 600,00 each, in file order because they are
        // equal, then C5 with 100,50 and C7 with 10,00, together 1.310,50.
        const QStringList tum_borclu{"C1", "CARI00012", "C5", "C7"};
        QTest::newRow("borçlular, eşitler dosya sırasında")
            << true << "" << tum_borclu << "Borç Tutarları Toplamı: 1.310,50 TL";
        QTest::newRow("alacaklılar, her işlem tipi sayılır")
            << false << "" << QStringList{"C4", "C8"} << "Alacak Tutarları Toplamı: 320,00 TL";
        QTest::newRow("Tümü") << true << "Tümü" << tum_borclu << "Borç Tutarları Toplamı: 1.310,50 TL";
        QTest::newRow("TÜMÜ boşluklu") << true << "  TÜMÜ " << tum_borclu << "Borç Tutarları Toplamı: 1.310,50 TL";
        QTest::newRow("kod eşitliği, harf farkı yok")
            << true << "cari00012" << QStringList{"CARI00012"} << "Borç Tutarları Toplamı: 600,00 TL";
        QTest::newRow("kod yalnız eşitlikle")
            << true << "c1" << QStringList{"C1"} << "Borç Tutarları Toplamı: 600,00 TL";
        QTest::newRow("ünvanda geçen ltd")
            << true << "ltd" << QStringList{"C1", "CARI00012", "C7"} << "Borç Tutarları Toplamı: 1.210,00 TL";
        QTest::newRow("Türkçe küçük harf: ipek bulur İpek")
            << true << "ipek" << QStringList{"C5"} << "Borç Tutarları Toplamı: 100,50 TL";
        QTest::newRow("Türkçe harfsiz büyük yazılmış: IPEK")
            << true << "IPEK" << QStringList{"C5"} << "Borç Tutarları Toplamı: 100,50 TL";
        // "Yeni" stands only in the title of a later movement, and an account keeps the title of
        // its first one, so nothing matches and the total is zero.
        QTest::newRow("sonraki hareketin ünvanı sayılmaz")
            << true << "Yeni" << QStringList{} << "Borç Tutarları Toplamı: 0,00 TL";
    }
    void rapor()
    {
        QFETCH(bool, borclu);
        QFETCH(QString, arama);
        QFETCH(QStringList, beklenen);
        QFETCH(QString, toplam);
        const BorcAlacakRaporu r =
            borc_alacak_raporu(fixture_klasoru("borc_alacak.json", "cari_hareketler.json"),
                               borclu ? BorcAlacakModu::Borclu : BorcAlacakModu::Alacakli, arama);
        QCOMPARE(kodlar(r), beklenen);
        QCOMPARE(r.toplam_metni, toplam);
        // On a Turkish desktop the kuruş stay (a locale-bound reading took "1310.50" for 1310).
        test_support::TurkceSayiYereli tr;
        // Fails here if the Turkish number locale could not be set; otherwise the second reading
        // would prove nothing.
        QVERIFY(tr.var());
        const BorcAlacakRaporu t =
            borc_alacak_raporu(fixture_klasoru("borc_alacak.json", "cari_hareketler.json"),
                               borclu ? BorcAlacakModu::Borclu : BorcAlacakModu::Alacakli, arama);
        QCOMPARE(t.toplam_metni, toplam);
        QCOMPARE(t.tablo(), r.tablo());
    }

    void satir_icerigi()
    {
        const BorcAlacakRaporu r =
            borc_alacak_raporu(fixture_klasoru("borc_alacak.json", "cari_hareketler.json"), BorcAlacakModu::Borclu, "");
        const Tablo t = r.tablo();
        QCOMPARE(t.at(0), (QStringList{"C1", "Ali Ltd", "600,00 TL"}));
        // Code and title trimmed; "12,00TL" without its blank reads 0.
        QCOMPARE(t.at(2), (QStringList{"C5", "İpek Matbaa", "100,50 TL"}));
        const BorcAlacakRaporu a = borc_alacak_raporu(fixture_klasoru("borc_alacak.json", "cari_hareketler.json"),
                                                      BorcAlacakModu::Alacakli, "");
        QCOMPARE(a.tablo().at(0), (QStringList{"C4", "Veli Kırtasiye", "300,00 TL"}));
        // Sums to zero and half a cent rounded to zero appear on neither side.
        const std::vector<BakiyeSatiri> b = bakiyeler(json_file::BuyukListe::oku(
            fixture_klasoru("borc_alacak.json", "cari_hareketler.json") + "/cari_hareketler.json"));
        // All eight accounts are here, also C2 and C9, which neither report lists; they stand in
        // the order of their first movement.
        QCOMPARE(int(b.size()), 8);
        QCOMPARE(b.at(1).kod, QStringLiteral("C2"));
        QCOMPARE(b.at(1).net, 0.0);
        QCOMPARE(b.back().kod, QStringLiteral("C9"));
        QCOMPARE(b.back().net, 0.0);
    }

    void eksik_ve_bozuk_dosya()
    {
        test_support::GeciciVeri v;
        // The same file is overwritten with each kind of broken content; every one must give an
        // empty report with a zero total, and the name of the content is printed if one does not.
        for (const auto& [ad, bayt] : test_support::bozuk_icerikler()) {
            v.yaz("cari_hareketler.json", bayt);
            const BorcAlacakRaporu r = borc_alacak_raporu(v.veri(), BorcAlacakModu::Borclu, "");
            QVERIFY2(r.satirlar.empty(), qPrintable(ad));
            QCOMPARE(r.toplam_metni, QStringLiteral("Borç Tutarları Toplamı: 0,00 TL"));
        }
        // An untouched folder has no movement file at all; that too gives a zero total.
        const test_support::GeciciVeri bos;
        const BorcAlacakRaporu r = borc_alacak_raporu(bos.veri(), BorcAlacakModu::Alacakli, "");
        QCOMPARE(r.toplam_metni, QStringLiteral("Alacak Tutarları Toplamı: 0,00 TL"));
    }

    // A file large enough to be scanned in pieces, with every amount form the reading must get
    // right, against a plain element-by-element reading with the shared money function; the same
    // on one thread as on several.
    void buyuk_dosya_duz_okuma_ile_ayni_data()
    {
        // The column is unsigned, so the rows need the u suffix: QFETCH insists on the exact type.
        QTest::addColumn<unsigned>("is_sayisi");
        QTest::newRow("tek iş parçacığı") << 1u;
        QTest::newRow("üç iş parçacığı") << 3u;
        QTest::newRow("sekiz iş parçacığı") << 8u;
    }
    void buyuk_dosya_duz_okuma_ile_ayni()
    {
        QFETCH(unsigned, is_sayisi);
        // Holds the number of threads for as long as it lives, so it must stand before the scan.
        const paralel::SabitIsSayisi sabit(is_sayisi);
        // A fixed seed gives the same list in every run and for every thread count, so a failure
        // can be repeated.
        QRandomGenerator rng(15);
        // %1 is the lira part with grouping dots, %2 the two kuruş digits: 1.234 and 05 give
        // "1.234,05 TL" in the first form. Some forms are deliberately malformed; what counts is
        // that the scan and the shared function treat them alike.
        const char* bicimler[] = {"%1,%2 TL",    "%1,%2TL", "-%1,%2 TL", "%1.%2",
                                  "  %1,%2 TL ", "₺%1,%2",  "x%1 %2",    "%2 %1 ,"};
        Json liste = Json::array();
        // 40.000 movements over 300 codes are about 133 for each account, spread over the whole
        // file, so sums have to be joined correctly across pieces.
        for (int i = 0; i < 40000; ++i) {
            Json m;
            m["cari_kodu"] = QStringLiteral("C%1").arg(rng.bounded(300)).toStdString();
            // The number makes each title unique, which shows whether the first movement's title
            // was kept; the quotation marks force escapes into the JSON text.
            m["unvan"] = QStringLiteral("Ünvan \"%1\"").arg(i).toStdString();
            auto tutar = [&]() -> Json {
                // About one amount in twenty is a JSON number instead of text, from 0,00 to
                // 999,99.
                if (rng.bounded(20) == 0)
                    return Json(double(rng.bounded(100000)) / 100.0);
                const QString lira = money::ucer_grupla(QString::number(rng.bounded(2000000)));
                // Padded to two digits: 5 becomes "05", since "5" after the comma would mean fifty
                // kuruş.
                const QString kurus = QStringLiteral("%1").arg(rng.bounded(100), 2, 10, QLatin1Char('0'));
                return QString::fromUtf8(bicimler[rng.bounded(8)]).arg(lira, kurus).toStdString();
            };
            m["borc"] = tutar();
            m["alacak"] = tutar();
            liste.push_back(m);
        }
        const QByteArray bayt = QByteArray::fromStdString(json_file::dump(liste));
        const std::vector<BakiyeSatiri> b = bakiyeler(json_file::BuyukListe::bayttan(bayt));

        std::vector<BakiyeSatiri> beklenen;
        // Maps each code to its index in beklenen, so accounts stay in the order of first
        // appearance, the order the scan must also give.
        QHash<QString, int> sira;
        for (const Json& m : liste) {
            const QString kod = QString::fromStdString(m["cari_kodu"].get<std::string>());
            if (!sira.contains(kod)) {
                sira.insert(kod, int(beklenen.size()));
                // The title is set only here, at the first movement. The last field stays 0
                // because the loop below does not compare it.
                beklenen.push_back({kod, QString::fromStdString(m["unvan"].get<std::string>()), 0, 0, 0});
            }
            // Taken after the push_back, which may move the elements and would leave an earlier
            // reference dangling.
            BakiyeSatiri& s = beklenen[size_t(sira.value(kod))];
            s.borc += money::tutar_oku_kati_tl_eki(m["borc"]);
            s.alacak += money::tutar_oku_kati_tl_eki(m["alacak"]);
        }
        // The sizes are compared first, so the loop cannot index past the end of beklenen.
        QCOMPARE(b.size(), beklenen.size());
        for (size_t i = 0; i < b.size(); ++i) {
            QCOMPARE(b[i].kod, beklenen[i].kod);
            QCOMPARE(b[i].unvan, beklenen[i].unvan);
            QCOMPARE(b[i].borc, beklenen[i].borc); // the same sums in the same order: equal to the bit
            QCOMPARE(b[i].alacak, beklenen[i].alacak);
        }
    }
};

// Report logic without widgets, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(TstBorcAlacak)
#include "tst_borc_alacak.moc"
