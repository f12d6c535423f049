// Selling below the stock card's price, through the save: each role with or without a manager's
// approval of the save, a line at, above and a kuruş below the card's price, a line without a card.
// A refused save writes nothing; an approved one says so in its audit entry.
#include "common/denetim_izi.h"
#include "common/depo.h"
#include "common/kullanicilar.h"
#include "sales/satis_kayitlari.h"
#include "test_support.h"
#include <QtTest>

namespace K = kullanicilar;

// Saves one sale per data row into a temporary folder of its own and checks both the answer and
// what was left on disk. Qt Test runs kart_fiyati_alti once for each row of kart_fiyati_alti_data;
// the row's role becomes the open session, and that role, the line's price and the approval flag
// decide the outcome. secicinin_fiyati_olcudur opens no session and asks the price check directly.
// The session outlives a single run, so it is reset between runs.
class TstSatisFiyatOnayi : public QObject
{
    Q_OBJECT
  private slots:
    // Runs after each row, even a failed one, so the role of one row cannot decide the card save
    // or the sale of the next.
    void cleanup() { K::oturum_sifirla(); }
    void kart_fiyati_alti_data();
    void kart_fiyati_alti();
    void secicinin_fiyati_olcudur();
};

void TstSatisFiyatOnayi::kart_fiyati_alti_data()
{
    // Rows stream their values in this column order; QFETCH finds them by these names, and the
    // types must match on both sides.
    QTest::addColumn<QString>("rol");
    QTest::addColumn<QString>("stok_kodu");
    QTest::addColumn<QString>("fiyat");
    QTest::addColumn<bool>("onayli");
    QTest::addColumn<QString>("red"); // "" when saved

    const QString onay = QString::fromUtf8(yetki::ONAY_METNI);
    const QString yetkisiz = QStringLiteral("Bu işlem için yetkiniz yok: Kart fiyatının altında satış");
    QTest::newRow("yönetici altında") << yetki::YONETICI << "K1"
                                      << "90" << false << "";
    QTest::newRow("muhasebe altında") << yetki::MUHASEBE << "K1"
                                      << "0,50" << false << "";
    QTest::newRow("tezgâh eşit") << yetki::TEZGAH << "K1"
                                 << "100,125" << false << "";
    QTest::newRow("tezgâh üstünde") << yetki::TEZGAH << "K1"
                                    << "120" << false << "";
    QTest::newRow("tezgâh altında, onaysız") << yetki::TEZGAH << "K1"
                                             << "90" << false << onay;
    // 100.125 - 100.124 is 0.001, less than one kuruş, and still counts as below: the prices are
    // compared with their third decimal.
    QTest::newRow("tezgâh bir kuruşun altı, onaysız") << yetki::TEZGAH << "K1"
                                                      << "100,124" << false << onay;
    // Spaces around the code must not hide the card: " K1 " is measured against K1's price like
    // "K1".
    QTest::newRow("tezgâh kırpılmış kod, onaysız") << yetki::TEZGAH << " K1 "
                                                   << "90" << false << onay;
    QTest::newRow("tezgâh altında, onaylı") << yetki::TEZGAH << "K1"
                                            << "90" << true << "";
    // No card is stored for K9, so there is no price to be below and even 1 is saved without
    // approval.
    QTest::newRow("tezgâh kartsız satır") << yetki::TEZGAH << "K9"
                                          << "1" << false << "";
    // Approval does not replace the permission: this role gets the "no permission" text, not the
    // request for approval.
    QTest::newRow("tasarım altında, onaylı") << yetki::TASARIM << "K1"
                                             << "90" << true << yetkisiz;
}

void TstSatisFiyatOnayi::kart_fiyati_alti()
{
    QFETCH(QString, rol);
    QFETCH(QString, stok_kodu);
    QFETCH(QString, fiyat);
    QFETCH(bool, onayli);
    QFETCH(QString, red);
    test_support::GeciciVeri v;
    const QString klasor = v.veri();
    Json kart = Json::object();
    kart["stok_kodu"] = "K1";
    kart["stok_adi"] = "Kartvizit";
    kart["fiyati"] = 100.125;
    kart["unit_price_dec"] = "100.125";
    // The card is stored before the row's session is opened, so the role under test governs the
    // sale alone.
    QVERIFY(depo::ac(klasor)->stok_karti_kaydet({}, kart, {}).ok());
    K::oturum_ac({QStringLiteral("kullanıcı"), {}, rol});

    satis::Girdi g;
    g.stok_kodu = stok_kodu;
    g.stok_adi = QStringLiteral("Kartvizit");
    g.fiyat = fiyat;
    g.miktar = QStringLiteral("2");
    // The fields are positional: customer code, title, customer group, date, time, document
    // number, description, payment type, paid amount. Date and time are both filled, so the
    // invalid QDateTime given below is not used as the clock.
    const satis::Baslik b{QStringLiteral("C1"),
                          QStringLiteral("Ada"),
                          QStringLiteral("Nakit"),
                          QStringLiteral("02.01.2027"),
                          QStringLiteral("10:00:00"),
                          QStringLiteral("SN000001"),
                          QString(),
                          QStringLiteral("Nakit"),
                          QString()};
    const Json kayit = satis::satis_kaydi_olustur(b, {satis::satir_olustur(g)}, QDateTime());
    const satis::KayitSonucu s = satis::kaydi_yaz_cariye_ve_dosyaya(klasor, kayit, {}, false, onayli);
    if (!red.isEmpty()) {
        // A refusal is a warning carrying the exact text, and neither the sale nor an account
        // movement may exist afterwards; checking one alone would miss a half-written save.
        QCOMPARE(s.sonuc.metin, red);
        QCOMPARE(s.sonuc.tur, SonucTuru::Uyari);
        QVERIFY(!satis::satis_var(klasor, QStringLiteral("C1"), QStringLiteral("SN000001")));
        QVERIFY(depo::ac(klasor)->hesap_hareketleri(QStringLiteral("C1")).empty());
        return;
    }
    QVERIFY2(s.sonuc.ok(), qPrintable(s.sonuc.metin));
    QVERIFY(satis::satis_var(klasor, QStringLiteral("C1"), QStringLiteral("SN000001")));
    // The approval stands in the sale's audit entry.
    QString neden;
    // The folder holds this row's sale only, so the "satis" entry found is its own. An entry
    // without a reason reads as "", which compares equal to the null QString expected below.
    for (const Json& e : denetim_izi::tumunu_oku(klasor))
        if (e.value("tur", "") == "satis")
            neden = QString::fromStdString(e.value("neden", ""));
    // Of the rows that reach this point, only the approved counter sale has a reason; the manager
    // and accounting rows sell at 90 and 0,50 on their own authority and leave it empty.
    const bool alti = rol == QString::fromUtf8(yetki::TEZGAH) && onayli;
    QCOMPARE(neden, alti ? QStringLiteral("Kart fiyatının altında satış, yönetici onayıyla: K1 Kartvizit") : QString());
}

// A printing card priced by its panel at cheaper choices is not below the card's price: the line
// is measured against the price the picker gave for its choices, when it carries one.
void TstSatisFiyatOnayi::secicinin_fiyati_olcudur()
{
    test_support::GeciciVeri v;
    Json kart = Json::object();
    kart["stok_kodu"] = "AF";
    kart["stok_adi"] = "Afiş";
    kart["unit_price_dec"] = "100.125";
    QVERIFY(depo::ac(v.veri())->stok_karti_kaydet({}, kart, {}).ok());
    auto satir = [](double fiyat, const char* secici) {
        Json s = Json::object();
        s["stok_kodu"] = "AF";
        s["stok_adi"] = "Afiş";
        s["fiyat"] = fiyat;
        // The key is left out, not stored empty, when the picker gave no price; such a line is
        // measured against the card's 100.125.
        if (*secici)
            s[satis::KART_FIYATI] = secici;
        return s;
    };
    // 60.0 passes against a picker price of 60.00 although the card says 100.125, and 59.99 does
    // not. Without a picker price, or with an unreadable one, 60.0 counts as below.
    const struct
    {
        double fiyat;
        const char* secici;
        bool alti;
    } durumlar[] = {
        {60.0, "60.00", false}, {59.99, "60.00", true}, {60.0, "", true}, {100.125, "", false}, {60.0, "bozuk", true}};
    for (const auto& d : durumlar)
        QCOMPARE(!satis::kart_fiyati_altindakiler(v.veri(), Json::array({satir(d.fiyat, d.secici)})).isEmpty(), d.alti);
}

// Runs on a QCoreApplication, so no display is needed. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstSatisFiyatOnayi)
#include "tst_satis_fiyat_onayi.moc"
