// Account card list logic from a small account file: the five columns, file order, the search on
// code or title.
#include "reports/cari_kartlar.h"
#include "test_support.h"
#include <QtTest>

using namespace rapor;

namespace {
// A data folder holding the fixture `ad` as the store's file `dosya` (one folder a fixture, kept for the run).
QString fixture_klasoru(const char* ad, const char* dosya)
{
    static QTemporaryDir kok;
    const QString k = kok.path() + QLatin1Char('/') + QLatin1String(ad);
    if (!QFile::exists(k + QLatin1Char('/') + QLatin1String(dosya))) {
        QDir().mkpath(k);
        QFile::copy(QStringLiteral(MIZANOR_SOURCE_DIR "/tests/reports/veri/") + QLatin1String(ad),
                    k + QLatin1Char('/') + QLatin1String(dosya));
    }
    return k;
}
} // namespace

class TstCariKartlar : public QObject
{
    Q_OBJECT
  private slots:
    void okuma()
    {
        const Tablo t = cari_kartlari_oku(fixture_klasoru("hesaplar.json", "cari_hesaplar.json"));
        QCOMPARE(int(t.size()), 4); // the number element is skipped
        QCOMPARE(t.at(0), (QStringList{"Derya Şahin", "", "CARI00001", "0312 000 00 01", "0532 000 0001"}));
        QCOMPARE(t.at(2), (QStringList{"Kod 0001 Ltd", "", "M-5", "", ""})); // missing keys: empty
        QCOMPARE(t.at(3).at(KartKod), QStringLiteral("CARI00020"));
    }

    void listeleme_data()
    {
        QTest::addColumn<QString>("arama");
        QTest::addColumn<QStringList>("kodlar");
        const QStringList hepsi{"CARI00001", "CARI00010", "M-5", "CARI00020"};
        QTest::newRow("boş") << "" << hepsi;
        QTest::newRow("tümü") << "tümü" << hepsi;
        QTest::newRow("TÜMÜ") << " TÜMÜ " << hepsi;
        QTest::newRow("0001 kodda ya da ünvanda") << "0001" << QStringList{"CARI00001", "CARI00010", "M-5"};
        QTest::newRow("ünvanın bir parçası") << "mobilya" << QStringList{"CARI00020"};
        QTest::newRow("Türkçe küçük harf") << "ipek" << QStringList{"CARI00010"};
        QTest::newRow("yetkili kişide aranmaz") << "Işık" << QStringList{};
    }
    void listeleme()
    {
        QFETCH(QString, arama);
        QFETCH(QStringList, kodlar);
        QStringList bulunan;
        for (const QStringList& s :
             cari_kartlari_listele(cari_kartlari_oku(fixture_klasoru("hesaplar.json", "cari_hesaplar.json")), arama))
            bulunan << s.at(KartKod);
        QCOMPARE(bulunan, kodlar);
    }

    void eksik_ve_bozuk_dosya()
    {
        test_support::GeciciVeri v;
        QVERIFY(cari_kartlari_oku(v.veri()).empty());
        for (const auto& [ad, bayt] : test_support::bozuk_icerikler()) {
            v.yaz("cari_hesaplar.json", bayt);
            // A list that holds other values beside its accounts keeps the accounts.
            const size_t beklenen = ad == QLatin1String("karisik") ? 2 : 0;
            QVERIFY2(cari_kartlari_oku(v.veri()).size() == beklenen, qPrintable(ad));
        }
        QCOMPARE(kart_sayisi_metni(0), QStringLiteral("Listelenen Cari Kartı Sayısı: 0"));
    }
};

// No widgets are involved, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TstCariKartlar)
#include "tst_cari_kartlar.moc"
