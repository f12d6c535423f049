// Several processes drawing numbers and saving sales into one data folder at once: no number is
// handed out twice, no movement and no sale is lost. The executable starts copies of itself with
// --child FOLDER ACCOUNT COUNT; each copy saves COUNT sales, each with a payment.
#include "sales/satis_hesap.h"
#include "sales/satis_kayitlari.h"
#include "test_support.h"
#include <QCoreApplication>
#include <QProcess>
#include <QtTest>
#include <set>

using namespace satis;

namespace {

// Puts the number counter and the save path under load from separate processes, which share
// nothing but the data folder. main() decides by the arguments whether this run is a child, which
// saves its sales in cocuk() and exits, or the parent, which runs the test. The parent starts the
// children together, waits for all of them and then compares sales, movements and counter.
constexpr int SURECLER = 5;
// Also the range of the minutes in the sale times, so more than 60 would give invalid times.
constexpr int SATIS_BASINA = 12;

// The result becomes the exit code: 0 when all sales were saved, 2 when drawing a number failed, 3
// when saving failed.
int cocuk(const QString& klasor, const QString& kod, int adet)
{
    for (int i = 0; i < adet; ++i) {
        const depo::Deger<QString> numara = belge_no_uret(klasor);
        if (!numara.ok()) {
            fprintf(stderr, "numara: %s\n", qPrintable(numara.sonuc.metin));
            return 2;
        }
        const QString& no = numara.deger;
        Girdi g;
        g.stok_kodu = QStringLiteral("S");
        g.stok_adi = QStringLiteral("Broşür");
        g.fiyat = QStringLiteral("10");
        g.miktar = QString::number(i + 1);
        // The last value is a payment of 5, which gives the sale its second movement, numbered
        // "T-" plus the document number.
        Baslik b{kod,
                 QStringLiteral("Ünvan ") + kod,
                 QStringLiteral("Nakit"),
                 QStringLiteral("01.02.2025"),
                 QStringLiteral("10:%1:00").arg(i, 2, 10, QLatin1Char('0')),
                 no,
                 QString(),
                 QStringLiteral("Nakit"),
                 QStringLiteral("5")};
        const KayitSonucu s =
            kaydi_yaz_cariye_ve_dosyaya(klasor, satis_kaydi_olustur(b, {satir_olustur(g)}, QDateTime()));
        if (!s.sonuc.ok()) {
            fprintf(stderr, "kayit: %s\n", qPrintable(s.sonuc.metin));
            return 3;
        }
    }
    return 0;
}

} // namespace

class TstSatisEszamanli : public QObject
{
    Q_OBJECT
  private slots:
    void eszamanli_kayitlar_kaybolmaz();
};

void TstSatisEszamanli::eszamanli_kayitlar_kaybolmaz()
{
    test_support::GeciciVeri v;
    std::vector<std::unique_ptr<QProcess>> surecler;
    // All children are started before the first wait, so that their work overlaps.
    for (int i = 0; i < SURECLER; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--child"), v.veri(), QStringLiteral("CARI%1").arg(i, 5, 10, QLatin1Char('0')),
                  QString::number(SATIS_BASINA)});
        surecler.push_back(std::move(p));
    }
    for (auto& p : surecler) {
        QVERIFY(p->waitForFinished(120000));
        // Checked first because an exit code means nothing after a crash.
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }

    const int toplam = SURECLER * SATIS_BASINA;
    const Json satislar = v.oku_json(QStringLiteral("satis_kayitlari.json"));
    const Json hareketler = v.oku_json(QStringLiteral("cari_hareketler.json"));
    QCOMPARE(int(satislar.size()), toplam);
    // One sale and one payment for each of the 60 sales.
    QCOMPARE(int(hareketler.size()), 2 * toplam);

    std::set<std::string> numaralar;
    for (const Json& k : satislar)
        numaralar.insert(k["belge_no"].get<std::string>());
    QCOMPARE(int(numaralar.size()), toplam); // no number twice

    std::set<std::string> satis_hareketleri, tahsilatlar;
    for (const Json& m : hareketler) {
        if (m["islem_tipi"] == "SATIŞ")
            satis_hareketleri.insert(m["belge_no"].get<std::string>());
        else
            tahsilatlar.insert(m["belge_no"].get<std::string>());
    }
    QCOMPARE(satis_hareketleri, numaralar);
    std::set<std::string> beklenen_tahsilatlar;
    for (const std::string& n : numaralar)
        beklenen_tahsilatlar.insert("T-" + n);
    QCOMPARE(tahsilatlar, beklenen_tahsilatlar);
    // Starting from 1, 60 draws leave 61 as the next number, so none was skipped.
    QCOMPARE(v.oku(QStringLiteral("belge_no_counter.txt")), QByteArray::number(toplam + 1));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Must come before the tests, or each child would start children of its own.
    if (const auto kod = test_support::cocuk_olarak_calis(cocuk))
        return *kod;
    TstSatisEszamanli t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_satis_eszamanli.moc"
