// Due dates and open items: bucket edges on both bases, the allocation (bound payments, oldest
// first, advance, payments before any sale, cancelled and edited sales), the kuruş reading, the
// invariant buckets - advance = balance on random movement sets, the charge's rounding and the
// terms and rates refused with the field's name.
#include "accounts/vade.h"
#include "test_support.h"
#include <QRandomGenerator>
#include <QtTest>

using namespace vade;

namespace {

// Text that doesn't match dd.MM.yyyy gives an invalid QDate, not an error. A typo in a row
// therefore becomes a movement without a date, which the allocation still counts.
QDate g(const char* s)
{
    return QDate::fromString(QString::fromLatin1(s), QStringLiteral("dd.MM.yyyy"));
}

// A null due date leaves h.vade invalid, which stands for a sale saved without one. Such a sale is
// still expected in a day bucket, as the 30-day-old SN2 in okunamayan_tarih_dusmez shows. Amounts
// are whole kuruş, so 10000 is 100 TL.
Hareket satis(const char* no, const char* tarih, const char* vade_tarihi, long long kurus)
{
    Hareket h;
    h.tur = Tur::Satis;
    h.belge_no = no;
    h.tarih = g(tarih);
    h.vade = vade_tarihi ? g(vade_tarihi) : QDate();
    h.borc = kurus;
    return h;
}

// A payment can be tied to a sale in two ways: by kapatilan, or by its own number when that is
// "T-" plus the sale's number. A number like "T-9" with no kapatilan matches no sale here and
// leaves the payment free.
Hareket tahsilat(const char* no, const char* tarih, long long kurus, const char* kapatilan = "")
{
    Hareket h;
    h.tur = Tur::Tahsilat;
    h.belge_no = no;
    h.tarih = g(tarih);
    h.kapatilan_belge = kapatilan;
    h.alacak = kurus;
    return h;
}

// "no:kalan" of the open items in their order, then "avans:N".
QStringList ozet(const AcikKalemler& a)
{
    QStringList l;
    for (const Kalem& k : a.kalemler)
        l << QStringLiteral("%1:%2").arg(QString::fromStdString(k.belge_no)).arg(k.kalan);
    // The advance is appended even when it is zero, so each expected list must end with an
    // "avans:" entry.
    l << QStringLiteral("avans:%1").arg(a.avans);
    return l;
}

} // namespace

// Lets QtTest keep the movement vector in a data column and QFETCH it back. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(std::vector<Hareket>)

class TstVade : public QObject
{
    Q_OBJECT
  private slots:
    // The rows sit on both sides of each edge: 30 is still the first bucket and 31 the next. The
    // enum values are cast to int because QtTest checks that the streamed type matches the
    // column's type.
    void dilim_sinirlari_data()
    {
        QTest::addColumn<int>("gecikme");
        QTest::addColumn<int>("dilim");
        QTest::newRow("-1 vadesi gelmemiş") << -1 << int(Gelmemis);
        QTest::newRow("0") << 0 << int(Gun0_30);
        QTest::newRow("30") << 30 << int(Gun0_30);
        QTest::newRow("31") << 31 << int(Gun31_60);
        QTest::newRow("60") << 60 << int(Gun31_60);
        QTest::newRow("61") << 61 << int(Gun61_90);
        QTest::newRow("90") << 90 << int(Gun61_90);
        QTest::newRow("91") << 91 << int(Gun90_Ustu);
    }
    void dilim_sinirlari()
    {
        QFETCH(int, gecikme);
        QFETCH(int, dilim);
        // One sale dated 60 days before its due date; the report day moved so that the chosen base
        // gives the wanted lateness.
        const QDate belge = g("01.01.2026"), vade_gunu = belge.addDays(60);
        const std::vector<Hareket> h{satis("SN1", "01.01.2026", "02.03.2026", 10000)};
        // Guards the fixture: 60 days after 01.01.2026 is 02.03.2026, so the literal in the sale
        // and the computed due date can't drift apart.
        QCOMPARE(vade_gunu, g("02.03.2026"));
        for (Esas esas : {Esas::Vade, Esas::Belge}) {
            const QDate esas_gun = esas == Esas::Vade ? vade_gunu : belge;
            // With lateness 31, the report day is 02.04.2026 on the due-date base and 01.02.2026
            // on the document base. With -1 the document base gives 31.12.2025, before the sale
            // exists.
            const QDate rapor = esas_gun.addDays(gecikme);
            if (rapor < belge)
                continue; // the sale is not yet there on the document base
            const Yaslandirma y = yaslandir(acik_kalemler(h, rapor), rapor, esas);
            // All buckets are compared, not just the expected one, so an amount counted twice or
            // put in a neighbour as well fails here.
            for (int d = 0; d < DILIM_SAYISI; ++d)
                QCOMPARE(y.dilim[d], d == dilim ? 10000LL : 0LL);
            QCOMPARE(y.toplam, 10000LL);
        }
        // The vade:: prefix is needed because the fetched int dilim hides the function of the same
        // name. This call also checks the edge without going through the allocation.
        QCOMPARE(int(vade::dilim(gecikme)), dilim);
    }

    void ornek_rapor()
    {
        // 600 on 01.04 due 01.05, 400 on 10.06 due 10.07, an unbound 250 on 15.05, as of 30.06.2026.
        const std::vector<Hareket> h{satis("SN1", "01.04.2026", "01.05.2026", 60000),
                                     satis("SN2", "10.06.2026", "10.07.2026", 40000),
                                     tahsilat("T-00001", "15.05.2026", 25000)};
        // SN1 is 60 days late on 30.06, the last day of the 31-60 bucket. The free 250 goes to it
        // as the oldest due, leaving 600 - 250 = 350. SN2 is due ten days later and counts as not
        // yet due.
        const Yaslandirma y = yaslandir(acik_kalemler(h, g("30.06.2026")), g("30.06.2026"), Esas::Vade);
        QCOMPARE(y.dilim[Gun31_60], 35000LL);
        QCOMPARE(y.dilim[Gelmemis], 40000LL);
        QCOMPARE(y.toplam, 75000LL);
        QVERIFY(y.tutarli());
        // On the document date both are older: 600 is 90 days, 400 is 20 days.
        const Yaslandirma b = yaslandir(acik_kalemler(h, g("30.06.2026")), g("30.06.2026"), Esas::Belge);
        // The allocation takes no base, so the 250 still sits on SN1 and only the buckets change.
        QCOMPARE(b.dilim[Gun61_90], 35000LL);
        QCOMPARE(b.dilim[Gun0_30], 40000LL);
    }

    void dagitim_data()
    {
        QTest::addColumn<std::vector<Hareket>>("hareketler");
        QTest::addColumn<QString>("gun");
        QTest::addColumn<QStringList>("beklenen");
        // SN1 is older, but the payment names SN2 and closes it exactly. A closed sale leaves the
        // list instead of showing as zero.
        QTest::newRow("bağlı ödeme kendi satışını kapatır, en eski değil")
            << std::vector<Hareket>{satis("SN1", "01.01.2026", nullptr, 10000),
                                    satis("SN2", "05.01.2026", nullptr, 5000),
                                    tahsilat("T-9", "06.01.2026", 5000, "SN2")}
            << "31.01.2026" << QStringList{"SN1:10000", "avans:0"};
        // Both "T-SN2" and "T-SN2-1" count towards SN2: 10000 - 3000 - 2000 = 5000. The older SN1
        // gets nothing.
        QTest::newRow("satışın kendi ödemesi T-no ve -1 eki")
            << std::vector<Hareket>{satis("SN1", "01.01.2026", nullptr, 10000),
                                    satis("SN2", "02.01.2026", nullptr, 10000), tahsilat("T-SN2", "02.01.2026", 3000),
                                    tahsilat("T-SN2-1", "03.01.2026", 2000)}
            << "31.01.2026" << QStringList{"SN1:10000", "SN2:5000", "avans:0"};
        // Oldest means earliest due date, not document date or input order. SN1 was issued later
        // but is due on 15.01, so it takes 10000 of the 15000 and SN2 gets the remaining 5000.
        QTest::newRow("bağlanmamış ödeme en eski vadeyi öder")
            << std::vector<Hareket>{satis("SN2", "10.01.2026", "20.01.2026", 10000),
                                    satis("SN1", "15.01.2026", "15.01.2026", 10000),
                                    tahsilat("T-1", "16.01.2026", 15000)}
            << "31.01.2026" << QStringList{"SN2:5000", "avans:0"};
        QTest::newRow("fazla ödeme avans olur")
            << std::vector<Hareket>{satis("SN1", "01.01.2026", nullptr, 10000), tahsilat("T-1", "02.01.2026", 12500)}
            << "31.01.2026" << QStringList{"avans:2500"};
        // Of the 13000 bound to SN2, 10000 closes it and 3000 joins the free money, which then
        // pays SN1 down to 7000. Excess becomes an advance only when no open sale is left.
        QTest::newRow("bağlı ödemenin satışı aşan kısmı serbest kalır")
            << std::vector<Hareket>{satis("SN1", "01.01.2026", nullptr, 10000),
                                    satis("SN2", "02.01.2026", nullptr, 10000),
                                    tahsilat("T-1", "03.01.2026", 13000, "SN2")}
            << "31.01.2026" << QStringList{"SN1:7000", "avans:0"};
        // A payment isn't limited to sales that already existed on its date; what matters is that
        // both fall on or before the report day.
        QTest::newRow("satıştan önceki ödeme sonraki satışı öder")
            << std::vector<Hareket>{tahsilat("T-1", "01.01.2026", 4000), satis("SN1", "10.01.2026", nullptr, 10000)}
            << "31.01.2026" << QStringList{"SN1:6000", "avans:0"};
        QTest::newRow("yalnız ödeme: avans")
            << std::vector<Hareket>{tahsilat("T-1", "01.01.2026", 4000)} << "31.01.2026" << QStringList{"avans:4000"};
        // The cancelled sale is simply absent from the movements, so the number "T-SN7" finds
        // nothing to bind to and the money stays as credit.
        QTest::newRow("iptal edilmiş satışın ödemesi avans olur")
            << std::vector<Hareket>{tahsilat("T-SN7", "01.01.2026", 4000)} << "31.01.2026" << QStringList{"avans:4000"};
        // Counting the later movements would close SN1 with the February payment and leave SN2:500
        // open.
        QTest::newRow("rapor gününden sonraki hareketler sayılmaz")
            << std::vector<Hareket>{satis("SN1", "01.01.2026", nullptr, 10000), tahsilat("T-1", "02.02.2026", 10000),
                                    satis("SN2", "03.02.2026", nullptr, 500)}
            << "31.01.2026" << QStringList{"SN1:10000", "avans:0"};
        // An unmatched kapatilan must not lose the payment: the 3000 falls back to the oldest open
        // sale.
        QTest::newRow("bilinmeyen belgeye bağlı ödeme serbesttir")
            << std::vector<Hareket>{satis("SN1", "01.01.2026", nullptr, 10000),
                                    tahsilat("T-1", "02.01.2026", 3000, "SN99")}
            << "31.01.2026" << QStringList{"SN1:7000", "avans:0"};
    }
    void dagitim()
    {
        QFETCH(std::vector<Hareket>, hareketler);
        QFETCH(QString, gun);
        QFETCH(QStringList, beklenen);
        const QDate d = QDate::fromString(gun, QStringLiteral("dd.MM.yyyy"));
        const AcikKalemler a = acik_kalemler(hareketler, d);
        QCOMPARE(ozet(a), beklenen);
        QVERIFY(yaslandir(a, d, Esas::Vade).tutarli());
        // Fully paid sales must have been removed, and no payment may push a remainder below zero.
        for (const Kalem& k : a.kalemler)
            QVERIFY(k.kalan > 0);
    }

    void duzenlenen_satis_yeniden_hesaplanir()
    {
        // The sale saved again with a smaller total after a payment: the bound payment's excess
        // becomes an advance, never a negative remainder.
        std::vector<Hareket> h{satis("SN1", "01.01.2026", nullptr, 10000), tahsilat("T-SN1", "01.01.2026", 8000)};
        // The extra parentheses keep the macro from splitting the braced list at its comma.
        QCOMPARE(ozet(acik_kalemler(h, g("31.01.2026"))), (QStringList{"SN1:2000", "avans:0"}));
        // Changing the total in place stands for the saved edit. Nothing from the first allocation
        // is kept, so the second call works from 5000 against 8000 and leaves 3000 over.
        h[0].borc = 5000;
        QCOMPARE(ozet(acik_kalemler(h, g("31.01.2026"))), (QStringList{"avans:3000"}));
    }

    // A sale whose date can't be read must still be in the total. It goes to its own bucket, so
    // 7000 + 3000 still adds up to the balance of 10000.
    void okunamayan_tarih_dusmez()
    {
        Hareket bozuk = satis("SN1", "01.01.2026", nullptr, 7000);
        bozuk.tarih = QDate();
        const std::vector<Hareket> h{bozuk, satis("SN2", "01.01.2026", nullptr, 3000)};
        const Yaslandirma y = yaslandir(acik_kalemler(h, g("31.01.2026")), g("31.01.2026"), Esas::Vade);
        QCOMPARE(y.dilim[Okunamayan], 7000LL);
        QCOMPARE(y.dilim[Gun0_30], 3000LL);
        QCOMPARE(y.toplam, 10000LL);
        QVERIFY(y.tutarli());
    }

    void rastgele_degismez()
    {
        // Buckets less the advance equal the balance as of the day, on random movement sets.
        QRandomGenerator r(24);
        for (int tur = 0; tur < 400; ++tur) {
            std::vector<Hareket> h;
            // The upper bound is exclusive: 0 to 29 movements, which includes the empty set.
            const int n = r.bounded(0, 30);
            for (int i = 0; i < n; ++i) {
                const QDate t = g("01.01.2026").addDays(r.bounded(0, 200));
                Hareket m;
                const int secim = r.bounded(0, 10);
                // Only SN0 to SN7 are drawn, so sets often hold duplicate sale numbers and
                // payments that hit a real sale, while others point to one that isn't there.
                m.belge_no = ("SN" + std::to_string(r.bounded(0, 8)));
                // Out of ten draws, 0-4 make a sale, 5-8 a payment and 9 another kind of movement.
                if (secim < 5) {
                    m.tur = Tur::Satis;
                    m.borc = r.bounded(0, 200000);
                    if (r.bounded(0, 2))
                        m.vade = t.addDays(r.bounded(0, 90));
                } else if (secim < 9) {
                    m.tur = Tur::Tahsilat;
                    // The amount can be negative, so the invariant is also tested with payments
                    // that raise the balance.
                    m.alacak = r.bounded(-1000, 150000);
                    // One third bind through the number, with or without the "-1" suffix, one
                    // third through kapatilan_belge, and the rest are free.
                    const int bag = r.bounded(0, 3);
                    if (bag == 0)
                        m.belge_no = "T-" + m.belge_no + (r.bounded(0, 2) ? "-1" : "");
                    else if (bag == 1)
                        m.kapatilan_belge = "SN" + std::to_string(r.bounded(0, 8));
                    else
                        m.belge_no = "T-" + std::to_string(i);
                } else {
                    // Other movements may carry a debit and a credit together, and the debit may
                    // be negative; both sides must still reach the balance.
                    m.tur = Tur::Diger;
                    m.borc = r.bounded(-5000, 50000);
                    m.alacak = r.bounded(0, 2) ? r.bounded(0, 5000) : 0;
                }
                // About one movement in twenty has no date, to exercise the unreadable bucket.
                m.tarih = r.bounded(0, 20) == 0 ? QDate() : t;
                h.push_back(m);
            }
            const QDate gun = g("01.01.2026").addDays(r.bounded(0, 220));
            long long bakiye = 0;
            // The expected balance is summed separately from the allocation. Movements on the
            // report day count, and so do undated ones, matching the rule that they are never
            // dropped.
            for (const Hareket& m : h)
                if (!m.tarih.isValid() || m.tarih <= gun)
                    bakiye += m.borc - m.alacak;
            for (Esas esas : {Esas::Vade, Esas::Belge}) {
                const AcikKalemler a = acik_kalemler(h, gun);
                const Yaslandirma y = yaslandir(a, gun, esas);
                QCOMPARE(y.bakiye, bakiye);
                // toplam is net of the advance, so it goes negative when the customer is in
                // credit.
                QCOMPARE(y.toplam, bakiye);
                QVERIFY(a.avans >= 0);
                for (const Kalem& k : a.kalemler)
                    QVERIFY(k.kalan > 0);
                // Never both: credit left over while something is still open.
                QVERIFY(a.avans == 0 || a.kalemler.empty());
            }
        }
    }

    void kurus_okuma_data()
    {
        QTest::addColumn<QByteArray>("ham");
        QTest::addColumn<qlonglong>("kurus");
        // Quoted text is read in Turkish format, with a dot for thousands and a comma for
        // decimals; the unquoted numbers below use the dot as the decimal point.
        QTest::newRow("para metni") << QByteArray("\"1.234,56 TL\"") << 123456LL;
        QTest::newRow("eksi") << QByteArray("\"-5,00 TL\"") << -500LL;
        QTest::newRow("lira işareti") << QByteArray("\"12,5₺\"") << 1250LL;
        // 12.5 kuruş rounds up to 13.
        QTest::newRow("üç hane yukarı") << QByteArray("\"0,125 TL\"") << 13LL;
        QTest::newRow("sayı") << QByteArray("1234.5") << 123450LL;
        // In binary floating point 0.29 * 100 falls just below 29, so truncating would give 28.
        QTest::newRow("sayı 0.29") << QByteArray("0.29") << 29LL;
        QTest::newRow("tam sayı") << QByteArray("250") << 25000LL;
        // Unreadable, empty and null amounts read as zero; the function reports no error to its
        // caller.
        QTest::newRow("okunamayan") << QByteArray("\"abc\"") << 0LL;
        QTest::newRow("boş") << QByteArray("\"\"") << 0LL;
        QTest::newRow("null") << QByteArray("null") << 0LL;
    }
    void kurus_okuma()
    {
        QFETCH(QByteArray, ham);
        QFETCH(qlonglong, kurus);
        QCOMPARE(kurus_oku(std::string_view(ham.constData(), size_t(ham.size()))), kurus);
    }

    void vade_farki_yuvarlama_data()
    {
        QTest::addColumn<qlonglong>("kalan");
        QTest::addColumn<QString>("oran");
        QTest::addColumn<int>("gun");
        QTest::addColumn<qlonglong>("beklenen");
        // The charge is kalan * rate / 100 * days / 30: 100000 * 0.03 * 1 = 3000 kuruş.
        QTest::newRow("1000 TL %3 30 gün") << 100000LL << "3" << 30 << 3000LL;
        // 1500 * 0.01 / 30 is exactly half a kuruş. Rounding half to even would give 0, so this
        // row fixes half-up.
        QTest::newRow("yarım kuruş yukarı: 0,005") << 1500LL << "1" << 1 << 1LL; // 0.5 kuruş -> 1
        QTest::newRow("yarımdan az aşağı") << 1499LL << "1" << 1 << 0LL;         // 0.4997 kuruş
        QTest::newRow("ondalık oran 2,5") << 33333LL << "2,5" << 45 << 1250LL;   // 1249.99 -> 1250
        QTest::newRow("gün 0") << 100000LL << "3" << 0 << 0LL;
        QTest::newRow("oran 0") << 100000LL << "0" << 100 << 0LL;
        // 82300 * 0.015 = 1234.5, an exact half that half-to-even would turn into 1234.
        QTest::newRow("tam yarım 12,345 -> 12,35") << 82300LL << "1,5" << 30 << 1235LL; // 1234.5 kuruş
    }
    void vade_farki_yuvarlama()
    {
        QFETCH(qlonglong, kalan);
        QFETCH(QString, oran);
        QFETCH(int, gun);
        QFETCH(qlonglong, beklenen);
        // The rate goes through the same parser as user input, so the comma decimals in the rows
        // are covered too.
        const Sonuclu<Decimal> o = oran_oku(oran, QStringLiteral("Oran:"));
        QVERIFY(o.ok());
        QCOMPARE(vade_farki(kalan, o.deger, gun), beklenen);
    }

    void oransal_bolme()
    {
        // The shares must add up to the total: three times 33 leaves 1 kuruş, which goes to the
        // first.
        QCOMPARE(oransal_bol(100, {1, 1, 1}), (std::vector<long long>{34, 33, 33}));
        // The exact shares are 667.33 and 333.67. Rounded down they leave 1 kuruş, and it is
        // expected on the second share, which lost the larger fraction.
        QCOMPARE(oransal_bol(1001, {2000, 1000}), (std::vector<long long>{667, 334}));
        // With all weights zero there is no ratio to divide by, so the whole amount goes to the
        // first share.
        QCOMPARE(oransal_bol(500, {0, 0}), (std::vector<long long>{500, 0}));
    }

    // vade_mi picks the parser: whole days from 0 to 3650 or a rate from 0 to 100, both ends
    // included. A fraction is refused for days but accepted for rates.
    void vade_ve_oran_sinirlari_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("vade_mi");
        QTest::addColumn<bool>("gecerli");
        QTest::newRow("vade 0") << "0" << true << true;
        QTest::newRow("vade 3650") << "3650" << true << true;
        QTest::newRow("vade 3651") << "3651" << true << false;
        QTest::newRow("vade -1") << "-1" << true << false;
        QTest::newRow("vade 1,5") << "1,5" << true << false;
        QTest::newRow("oran 100") << "100" << false << true;
        QTest::newRow("oran 2,75") << "2,75" << false << true;
        QTest::newRow("oran 100,01") << "100,01" << false << false;
        QTest::newRow("oran -0,5") << "-0,5" << false << false;
        QTest::newRow("oran harf") << "abc" << false << false;
    }
    void vade_ve_oran_sinirlari()
    {
        QFETCH(QString, metin);
        QFETCH(bool, vade_mi);
        QFETCH(bool, gecerli);
        if (vade_mi) {
            const Sonuclu<int> gun = vade_gunu_oku(metin, QStringLiteral("Vade (Gün):"), 0);
            QCOMPARE(gun.ok(), gecerli);
            if (!gecerli) {
                QCOMPARE(gun.sonuc.tur, SonucTuru::Uyari);
                QCOMPARE(gun.sonuc.baslik, QStringLiteral("Uyarı"));
                // The message begins with the label passed in, so the user can see which field was
                // refused.
                QCOMPARE(gun.sonuc.metin, QStringLiteral("Vade (Gün): 0 ile 3650 arasında tam sayı olmalıdır."));
            }
        } else {
            const Sonuclu<Decimal> o = oran_oku(metin, QStringLiteral("Aylık Vade Farkı Oranı (%):"));
            QCOMPARE(o.ok(), gecerli);
            if (!gecerli)
                QCOMPARE(o.sonuc.metin,
                         QStringLiteral("Aylık Vade Farkı Oranı (%): 0 ile 100 arasında bir sayı olmalıdır."));
        }
    }

    void hesabin_vadesi()
    {
        test_support::GeciciVeri v;
        // C1 holds its term as text and C4 as a number, and both must be read. C2 has none, and
        // the 9999 of C3 is above the 3650 limit.
        v.yaz_json(QStringLiteral("cari_hesaplar.json"),
                   Json::parse(R"([{"cari_kodu":"C1","vade_gun":"30"},{"cari_kodu":"C2"},
                                  {"cari_kodu":"C3","vade_gun":"9999"},{"cari_kodu":"C4","vade_gun":45}])"));
        v.yaz_json(QStringLiteral("ayarlar.json"), Json::parse(R"({"secenek":{"varsayilan_vade_gun":10}})"));
        const QDate s = g("31.01.2026");
        // 30 days from 31.01.2026 cross a 28-day February and end on 02.03.
        QCOMPARE(satis_vade_tarihi(v.veri(), QStringLiteral("C1"), s), g("02.03.2026"));
        QCOMPARE(satis_vade_tarihi(v.veri(), QStringLiteral("C2"), s), g("10.02.2026")); // the default
        QCOMPARE(satis_vade_tarihi(v.veri(), QStringLiteral("C3"), s), g("10.02.2026")); // out of range
        QCOMPARE(satis_vade_tarihi(v.veri(), QStringLiteral("C4"), s), g("17.03.2026"));
        // An unknown account code gets the default term of 10 days instead of failing.
        QCOMPARE(satis_vade_tarihi(v.veri(), QStringLiteral("YOK"), s), g("10.02.2026"));
        QCOMPARE(vade_denetle(s, s.addDays(-1)), QStringLiteral("Vade tarihi satış tarihinden önce olamaz."));
        // An empty string means the date is accepted; due on the day of sale is allowed.
        QVERIFY(vade_denetle(s, s).isEmpty());
    }
};

// Runs without a GUI application, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TstVade)
#include "tst_vade.moc"
