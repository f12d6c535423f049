// Cash report logic from a small movement file: the range with its edges, the end-before-start
// rule, the type and payment filters, carried-over sums that no filter touches, sales never
// counted, the three date forms, and the criteria line.
#include "accounts/kasa_hareketi.h"
#include "common/money.h"
#include "common/text.h"
#include "reports/kasa_raporu.h"
#include "test_support.h"
#include <QRandomGenerator>
#include <QtTest>
#include <climits>
#include <cmath>

using namespace rapor;

namespace {
// A data folder holding the fixture `ad` as the store's file `dosya` (one folder a fixture, kept for the run).
QString fixture_klasoru(const char* ad, const char* dosya)
{
    // Made on the first call and removed with its contents when the program ends, so a path
    // returned to one test slot stays valid in the later ones.
    static QTemporaryDir kok;
    // The folder is named after the fixture, giving for example
    // <temp>/kasa.json/cari_hareketler.json. Two fixtures could stand in for the same store file
    // without overwriting each other.
    const QString k = kok.path() + QLatin1Char('/') + QLatin1String(ad);
    // The data rows of rapor() ask for the same fixture again and again; the copy is made the
    // first time and then reused. A test that wrote into this folder would therefore change what
    // the later ones read.
    if (!QFile::exists(k + QLatin1Char('/') + QLatin1String(dosya))) {
        // QFile::copy does not create missing folders, so the fixture's folder has to exist before
        // the copy.
        QDir().mkpath(k);
        QFile::copy(QStringLiteral(MIZANOR_SOURCE_DIR "/tests/reports/veri/") + QLatin1String(ad),
                    k + QLatin1Char('/') + QLatin1String(dosya));
    }
    return k;
}
} // namespace

// Tests of the cash report from date reading up to the finished footer texts. Input comes either
// from the shared fixture, which is only read, or from a GeciciVeri folder that a slot fills for
// itself. Both go through kasa_raporu(), and results are mostly compared as the texts a user sees.
// Qt Test runs the private slots, and a slot whose name ends in _data supplies the rows for the
// slot named without that ending.
class TstKasaRaporu : public QObject
{
    Q_OBJECT
  private slots:
    // The expected number is the date written as the digits yyyyMMddHHmmss, so comparing two
    // numbers compares two moments. LLONG_MIN stands for a text that cannot be read and is smaller
    // than any real moment.
    void an_data()
    {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<qlonglong>("an");
        QTest::newRow("tam") << "31.03.2025 23:59:59" << 20250331235959LL;
        // One-digit fields are padded when the number is built: 1.3.2025 9:5:7 gives 2025 03 01 09
        // 05 07.
        QTest::newRow("tek haneler") << "1.3.2025 9:5:7" << 20250301090507LL;
        // Missing seconds count as 00, and in the next row a missing time counts as midnight.
        QTest::newRow("saat ve dakika") << "05.03.2025 10:00" << 20250305100000LL;
        QTest::newRow("yalnız gün") << "05.03.2025" << 20250305000000LL;
        // The day is checked against the calendar: February has no 31st, so the text is refused
        // rather than moved on to March.
        QTest::newRow("olmayan gün") << "31.02.2025" << LLONG_MIN;
        QTest::newRow("saat 24") << "05.03.2025 24:00:00" << LLONG_MIN;
        // A time needs at least hours and minutes. With the hour alone the whole text is refused;
        // it does not fall back to the day.
        QTest::newRow("yalnız saat") << "05.03.2025 10" << LLONG_MIN;
        QTest::newRow("iki haneli yıl") << "05.03.25" << LLONG_MIN;
        // Anything left over after a complete date and time makes the whole text unreadable.
        QTest::newRow("sonda fazlası") << "05.03.2025 10:00:00 x" << LLONG_MIN;
        QTest::newRow("boş") << "" << LLONG_MIN;
    }
    void an()
    {
        QFETCH(QString, tarih);
        QFETCH(qlonglong, an);
        // A string_view only points at bytes, so the UTF-8 form is kept in a named variable that
        // outlives the call.
        const QByteArray b = tarih.toUtf8();
        QCOMPARE(text::tarih_ani(std::string_view(b.constData(), size_t(b.size()))), static_cast<long long>(an));
    }

    // In each row the last amount follows from the others: Kasa = Devreden + Giriş - Çıkış, for
    // March 105 + 1.701 - 50 = 1.756. A changed fixture amount has to be carried through all rows
    // it touches, since one row's period is another row's carried-over sum.
    void rapor_data()
    {
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("odeme");
        QTest::addColumn<QStringList>("belgeler");
        QTest::addColumn<QStringList>("alt"); // Devreden, Giriş, Çıkış, Kasa
        // The order matters too: the lists are compared position by position, so these are the
        // March documents in the order of the report.
        const QStringList mart{"T-00006", "K-1", "T-00001", "O-1", "T-00002"};
        const QStringList mart_alt{"105,00 TL", "1.701,00 TL", "50,00 TL", "1.756,00 TL"};
        QTest::newRow("mart, sınırlar dahil") << "01.03.2025"
                                              << "31.03.2025"
                                              << "Tümü"
                                              << "Tümü" << mart << mart_alt;
        QTest::newRow("boşluklu ve tek haneli alanlar") << " 1.3.2025 "
                                                        << "31.3.2025"
                                                        << "TÜMÜ"
                                                        << "tümü" << mart << mart_alt;
        // Moving the start to the 10th moves three March documents into the carried-over sum: 105
        // + 1 (T-00006) - 10 (K-1) + 1.500 (T-00001) = 1.596. The closing Kasa stays at 1.756,
        // because only the split between carried and listed changes.
        QTest::newRow("ayın 10'undan: tahsilat devreder")
            << "10.03.2025"
            << "31.03.2025"
            << "Tümü"
            << "Tümü" << QStringList{"O-1", "T-00002"}
            << QStringList{"1.596,00 TL", "200,00 TL", "40,00 TL", "1.756,00 TL"};
        // An end before the start is replaced by the start, which leaves the single day
        // 01.03.2025. T-00006 is the one document on it.
        QTest::newRow("bitiş başlangıçtan önce")
            << "01.03.2025"
            << "01.02.2025"
            << "Tümü"
            << "Tümü" << QStringList{"T-00006"} << QStringList{"105,00 TL", "1,00 TL", "0,00 TL", "106,00 TL"};
        // The type filter narrows the rows and the period sums but not the carried-over 105. The
        // 50 paid out in March drops out, so Kasa is 1.806 here instead of 1.756.
        QTest::newRow("Tahsilat") << "01.03.2025"
                                  << "31.03.2025"
                                  << "Tahsilat"
                                  << "Tümü" << QStringList{"T-00006", "T-00001", "T-00002"}
                                  << QStringList{"105,00 TL", "1.701,00 TL", "0,00 TL", "1.806,00 TL"};
        // The filter goes by type, not by direction: K-1 is also money going out, but its type is
        // KASA ÇIKIŞI, so O-1 stands alone and 105 - 40 = 65.
        QTest::newRow("Ödeme") << "01.03.2025"
                               << "31.03.2025"
                               << "Ödeme"
                               << "Tümü" << QStringList{"O-1"}
                               << QStringList{"105,00 TL", "0,00 TL", "40,00 TL", "65,00 TL"};
        // Unlike the type, the payment kind also narrows the carried-over sum. The 105 carried
        // into March was paid by card, so it is 0 here and comes back in the card row that
        // follows.
        QTest::newRow("havale: devreden yalnız havale") << "01.03.2025"
                                                        << "31.03.2025"
                                                        << "Tümü"
                                                        << "Banka Havalesi" << QStringList{"T-00002"}
                                                        << QStringList{"0,00 TL", "200,00 TL", "0,00 TL", "200,00 TL"};
        QTest::newRow("kredi kartı: devreden yalnız kart")
            << "01.03.2025"
            << "31.03.2025"
            << "Tümü"
            << "Kredi Kartı" << QStringList{} << QStringList{"105,00 TL", "0,00 TL", "0,00 TL", "105,00 TL"};
        // The criterion is trimmed and compared without regard to case, so "  nakit " finds
        // "Nakit". Sums: 1.500 in, 10 + 40 out, 1.450 left.
        QTest::newRow("nakit, Türkçe küçük harf") << "01.03.2025"
                                                  << "31.03.2025"
                                                  << "Tümü"
                                                  << "  nakit " << QStringList{"K-1", "T-00001", "O-1"}
                                                  << QStringList{"0,00 TL", "1.500,00 TL", "50,00 TL", "1.450,00 TL"};
        QTest::newRow("ödeme şekli Türkçe harfsiz") << ""
                                                    << "31.03.2025"
                                                    << "TAHSILAT"
                                                    << "KREDI KARTI" << QStringList{"T-00005", "T-00004"}
                                                    << QStringList{"0,00 TL", "105,00 TL", "0,00 TL", "105,00 TL"};
        // Without a readable start there is no lower limit and nothing before the period, so
        // Devreden is 0 and Giriş becomes 105 + 1.701 = 1.806. Kasa still ends at 1.756, as in the
        // March rows.
        QTest::newRow("başlangıç okunamaz: tarihsiz de listelenir")
            << ""
            << "31.03.2025"
            << "Tümü"
            << "Tümü" << QStringList{"T-00005", "T-00004", "T-00006", "K-1", "T-00001", "O-1", "T-00002"}
            << QStringList{"0,00 TL", "1.806,00 TL", "50,00 TL", "1.756,00 TL"};
        // The carried-over 1.756 is the closing Kasa of March, and T-00003 adds 50 to it.
        QTest::newRow("bitiş okunamaz: üst sınır yok")
            << "01.04.2025"
            << "abc"
            << "Tümü"
            << "Tümü" << QStringList{"T-00003"} << QStringList{"1.756,00 TL", "50,00 TL", "0,00 TL", "1.806,00 TL"};
    }
    // Runs one row of criteria through kasa_raporu() and compares the document numbers with their
    // order, then the footer. The labels are put in front here so that the data rows hold amounts
    // alone.
    void rapor()
    {
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(QString, tip);
        QFETCH(QString, odeme);
        QFETCH(QStringList, belgeler);
        QFETCH(QStringList, alt);
        const KasaRaporu r = kasa_raporu(fixture_klasoru("kasa.json", "cari_hareketler.json"), {bas, bit, tip, odeme});
        QStringList b;
        for (const QStringList& s : r.tablo)
            b << s.at(KasaBelge);
        QCOMPARE(b, belgeler);
        const KasaAltBilgi a = r.alt_bilgi();
        // The count in the footer is that of the listed rows, after all filters.
        QCOMPARE(a.kayit, QStringLiteral("Kayıt: %1").arg(belgeler.size()));
        QCOMPARE((QStringList{a.devreden, a.giris, a.cikis, a.kasa}),
                 (QStringList{"Devreden: " + alt[0], "Giriş: " + alt[1], "Çıkış: " + alt[2], "Kasa: " + alt[3]}));
    }

    void satirlar_ve_kriterler()
    {
        KasaRaporu r = kasa_raporu(fixture_klasoru("kasa.json", "cari_hareketler.json"),
                                   {"01.03.2025", "31.03.2025", "Tümü", "Tümü"});
        // The formula-like description stays as stored in the table. The protection against
        // spreadsheets running it is added when the CSV is written, not here.
        QCOMPARE(r.tablo.at(2), (QStringList{"05.03.2025", "10:00:00", "Giriş (+)", "TAHSİLAT", "Nakit", "C1",
                                             "T-00001", "=HYPERLINK(\"x\")", "1.500,00 TL"}));
        QCOMPARE(r.tablo.at(3), (QStringList{"10.03.2025", "09:30:00", "Çıkış (-)", "ÖDEME", "Nakit", "C3", "O-1",
                                             "Kağıt alımı", "40,00 TL"}));
        // A date without a time: the day zero-padded, no time.
        QCOMPARE(r.tablo.at(1).mid(0, 4), (QStringList{"03.03.2025", "", "Çıkış (-)", "KASA ÇIKIŞI"}));
        // These are nets of the period alone: Nakit is 1.500 - 50, and Kredi Kartı is 0 although
        // 105 paid by card was carried over. "Diğer" takes T-00006, whose payment kind is none of
        // the three named ones.
        QCOMPARE(r.alt_bilgi().odeme_toplamlari,
                 (QStringList{"Nakit: 1.450,00 TL", "Kredi Kartı: 0,00 TL", "Havale: 200,00 TL", "Diğer: 1,00 TL"}));
        // A filter left at "Tümü" adds nothing to the line, so only the date range is named.
        QCOMPARE(r.kriter_satiri, QStringLiteral("RAPOR KRİTERLERİ:  Tarih Aralığı 01.03.2025 - 31.03.2025"));
        QVERIFY(!r.bitis_degisti);

        r = kasa_raporu(fixture_klasoru("kasa.json", "cari_hareketler.json"),
                        {"1.3.2025", "01.02.2025", "Tahsilat", "Nakit"});
        // The caller can tell from bitis_degisti that the end was replaced, and bitis holds the
        // new text in padded form. The criteria line keeps the start as typed, hence "1.3.2025 -
        // 01.03.2025".
        QVERIFY(r.bitis_degisti);
        QCOMPARE(r.bitis, QStringLiteral("01.03.2025"));
        QCOMPARE(r.kriter_satiri,
                 QStringLiteral("RAPOR KRİTERLERİ:  Tarih Aralığı 1.3.2025 - 01.03.2025,  İşlem Tipi = "
                                "Tahsilat,  Ödeme Şekli = Nakit"));
        QCOMPARE(bos_kriter_satiri(), QStringLiteral("RAPOR KRİTERLERİ: –"));
    }

    // The rows' one-piece money text against the shared F1 formatter.
    void para_metni_ortak_bicimle_ayni()
    {
        // The seed is fixed so that a failing value comes up again on the next run.
        QRandomGenerator rng(63);
        // Values where two formatters are likely to part: 1.005 and 2.675, which a double holds
        // slightly too small, the exact tie 0.125, -0.004, which rounds to zero and must agree on
        // the sign, 999.995 at the edge of a new digit group, and the not-a-number, infinite,
        // smallest and largest doubles.
        std::vector<double> degerler{
            0.0,     -0.0, -0.004,        1.005,        0.125,    2.675,     999.995, 1e6,
            -1234.5, 1e15, 123456789.126, std::nan(""), HUGE_VAL, -HUGE_VAL, 5e-324,  1.7976931348623157e308};
        // About three in ten values are negative, and the factor runs from 1 to 10^11, so texts
        // with none to several group dots occur.
        for (int i = 0; i < 20000; ++i)
            degerler.push_back((rng.generateDouble() - 0.3) * std::pow(10.0, rng.bounded(12)));
        // Only agreement is tested, not a fixed text: a change to the rounding of one function has
        // to be made in the other as well.
        for (double v : degerler)
            QCOMPARE(para_metni(v), money::para_metni_yuvarla_cift(v));
    }

    // Cash movements of the "Kasa Hareketi" window beside collections dated with one-digit days: the
    // rows in time order, the dates read (not cut), the carried-over cash of the chosen payment kind,
    // the per-kind footer; no account's movement changes.
    void kasa_hareketleri_raporda()
    {
        test_support::GeciciVeri v;
        // The bytes are kept in a variable because they are compared again after the cash
        // movements have been saved.
        const QByteArray hareketler = R"([
    {"cari_kodu": "C1", "tarih": "7.3.2025 09:30:00", "islem_tipi": "TAHSİLAT", "odeme_sekli": "Nakit", "belge_no": "T-1", "aciklama": "", "borc": "0,00 TL", "alacak": "100,00 TL"},
    {"cari_kodu": "C1", "tarih": "1.2.2025 10:00:00", "islem_tipi": "TAHSİLAT", "odeme_sekli": "Nakit", "belge_no": "T-2", "aciklama": "", "borc": "0,00 TL", "alacak": "1.000,00 TL"},
    {"cari_kodu": "C2", "tarih": "2.2.2025 10:00:00", "islem_tipi": "TAHSİLAT", "odeme_sekli": "Kredi Kartı", "belge_no": "T-3", "aciklama": "", "borc": "0,00 TL", "alacak": "500,00 TL"}
])";
        v.yaz("cari_hareketler.json", hareketler);
        struct Hareket
        {
            QDateTime an;
            kasa::Yon yon;
            const char* odeme;
            double tutar;
        };
        // Entered out of time order on purpose: the second movement is from February, older than
        // the first. Numbers follow the order of entry, while the report has to follow the dates.
        const Hareket girilen[] = {
            {QDateTime(QDate(2025, 3, 7), QTime(8, 0)), kasa::Yon::Cikis, "Nakit", 30},
            {QDateTime(QDate(2025, 2, 15), QTime(17, 0)), kasa::Yon::Giris, "Nakit", 50},
            {QDateTime(QDate(2025, 3, 7), QTime(12, 0)), kasa::Yon::Cikis, "Banka Havalesi", 20},
        };
        QStringList numaralar;
        for (const Hareket& h : girilen) {
            kasa::KasaGirdisi g;
            g.tarih = h.an;
            g.yon = h.yon;
            g.odeme_sekli = QString::fromUtf8(h.odeme);
            g.aciklama = QStringLiteral("Çay ocağı");
            g.tutar = h.tutar;
            const kasa::KasaKaydi k = kasa::kasa_hareketi_kaydet(v.veri(), g);
            QVERIFY(k.sonuc.ok());
            numaralar << k.belge_no;
        }
        QCOMPARE(numaralar, (QStringList{"K-00001", "K-00002", "K-00003"}));
        // Byte for byte the same: saving a cash movement must not even reformat the file of
        // account movements.
        QCOMPARE(v.oku("cari_hareketler.json"), hareketler);
        // The direction decides both the type text and the column: Cikis is stored as KASA ÇIKIŞI
        // with the amount in borc and zero in alacak.
        const Json kayit = v.oku_json("kasa_hareketleri.json").at(0);
        QCOMPARE(QString::fromStdString(kayit.at("tarih").get<std::string>()), QStringLiteral("07.03.2025 08:00:00"));
        QCOMPARE(QString::fromStdString(kayit.at("islem_tipi").get<std::string>()), QStringLiteral("KASA ÇIKIŞI"));
        QCOMPARE(QString::fromStdString(kayit.at("borc").get<std::string>()), QStringLiteral("30,00 TL"));
        QCOMPARE(QString::fromStdString(kayit.at("alacak").get<std::string>()), QStringLiteral("0,00 TL"));

        // An end date without a time covers its whole day; otherwise the 12:00 movement would fall
        // outside a range that starts and ends on the 7th.
        KasaRaporu r = kasa_raporu(v.veri(), {"07.03.2025", "07.03.2025", "Tümü", "Tümü"});
        QCOMPARE(r.tablo.size(), size_t(3));
        // Rows of the two files are merged by time: 08:00 cash movement, 09:30 collection, 12:00
        // cash movement. A cash movement belongs to no account, so its account column is empty.
        QCOMPARE(r.tablo.at(0), (QStringList{"07.03.2025", "08:00:00", "Çıkış (-)", "KASA ÇIKIŞI", "Nakit", "",
                                             "K-00001", "Çay ocağı", "30,00 TL"}));
        QCOMPARE(r.tablo.at(1).mid(0, 4), (QStringList{"07.03.2025", "09:30:00", "Giriş (+)", "TAHSİLAT"}));
        QCOMPARE(r.tablo.at(2).at(KasaBelge), QStringLiteral("K-00003"));
        KasaAltBilgi a = r.alt_bilgi();
        // Carried over: 1.000 + 500 from the February collections and 50 from the cash movement of
        // the 15th. On the day itself 100 comes in and 30 + 20 goes out.
        QCOMPARE((QStringList{a.devreden, a.giris, a.cikis, a.kasa}),
                 (QStringList{"Devreden: 1.550,00 TL", "Giriş: 100,00 TL", "Çıkış: 50,00 TL", "Kasa: 1.600,00 TL"}));
        // A kind that only paid out shows a negative net. "Diğer" is left out when no movement
        // falls under it.
        QCOMPARE(a.odeme_toplamlari, (QStringList{"Nakit: 70,00 TL", "Kredi Kartı: 0,00 TL", "Havale: -20,00 TL"}));

        // "Nakit": the carried-over cash is the cash position (no card or transfer money in it).
        r = kasa_raporu(v.veri(), {"07.03.2025", "07.03.2025", "Tümü", "Nakit"});
        a = r.alt_bilgi();
        // The 500 paid by card no longer counts: 1.000 + 50 carried over, then 100 in and 30 out
        // gives 1.120.
        QCOMPARE((QStringList{a.devreden, a.giris, a.cikis, a.kasa}),
                 (QStringList{"Devreden: 1.050,00 TL", "Giriş: 100,00 TL", "Çıkış: 30,00 TL", "Kasa: 1.120,00 TL"}));
        // Only cash withdrawals.
        r = kasa_raporu(v.veri(), {"", "", "Kasa Çıkışı", "Tümü"});
        // With both dates empty there are no limits, so the type alone selects. K-00002 is missing
        // because it was money coming in.
        QStringList b;
        for (const QStringList& s : r.tablo)
            b << s.at(KasaBelge);
        QCOMPARE(b, (QStringList{"K-00001", "K-00003"}));
        // The window's proposal goes on from the file's numbers.
        QCOMPARE(kasa::siradaki_kasa_no(v.veri()), QStringLiteral("K-00004"));
    }

    void kasa_tutari_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("baslik"); // empty: accepted
        QTest::newRow("virgüllü") << "12,50"
                                  << "";
        QTest::newRow("gruplu") << "1.069,00"
                                << "";
        // Zero and negative amounts can be read but make no sense as a movement, so they give a
        // warning; text that is no number gives an error.
        QTest::newRow("sıfır") << "0,00"
                               << "Uyarı";
        QTest::newRow("eksi") << "-5"
                              << "Uyarı";
        QTest::newRow("metin") << "on lira"
                               << "Hata";
    }
    void kasa_tutari()
    {
        QFETCH(QString, alan);
        QFETCH(QString, baslik);
        const kasa::KasaTutari t = kasa::kasa_tutari_denetle(alan);
        QCOMPARE(t.baslik, baslik);
        // An amount is returned exactly when there is no message title, so a caller may test
        // either one.
        QCOMPARE(t.tutar.has_value(), baslik.isEmpty());
    }

    // Kuruş in every sum and row on a Turkish desktop (LC_NUMERIC with a decimal comma).
    void turkce_masaustunde_kurus()
    {
        test_support::GeciciVeri v;
        // cari_kodu and aciklama are left out of these records, and the report has to list them
        // all the same.
        auto h = [](const char* tarih, const char* tip, const char* belge, const char* borc, const char* alacak) {
            return Json{{"tarih", tarih},    {"islem_tipi", tip}, {"odeme_sekli", "Nakit"},
                        {"belge_no", belge}, {"borc", borc},      {"alacak", alacak}};
        };
        v.yaz_json("cari_hareketler.json",
                   Json::array({h("01.02.2025 10:00:00", "TAHSİLAT", "T-1", "0,00 TL", "10,25 TL"),
                                h("05.03.2025 10:00:00", "TAHSİLAT", "T-2", "0,00 TL", "1.310,50 TL"),
                                h("06.03.2025 10:00:00", "ÖDEME", "O-1", "0,99 TL", "0,00 TL")}));
        // Has to stand before kasa_raporu(), which reads the amounts. C number functions follow
        // LC_NUMERIC: with a decimal comma, strtod reads "10.25" as 10 and the kuruş would be
        // lost.
        test_support::TurkceSayiYereli tr;
        QVERIFY(tr.var());
        const KasaRaporu r = kasa_raporu(v.veri(), {"01.03.2025", "31.03.2025", "Tümü", "Tümü"});
        QCOMPARE(int(r.tablo.size()), 2);
        QCOMPARE(r.tablo.at(0).at(KasaTutar), QStringLiteral("1.310,50 TL"));
        const KasaAltBilgi a = r.alt_bilgi();
        // Each amount carries kuruş, so a loss in any of them shows in the total: 10,25 + 1.310,50
        // - 0,99 = 1.319,76.
        QCOMPARE((QStringList{a.devreden, a.giris, a.cikis, a.kasa}),
                 (QStringList{"Devreden: 10,25 TL", "Giriş: 1.310,50 TL", "Çıkış: 0,99 TL", "Kasa: 1.319,76 TL"}));
    }

    // A carried-over sum that is zero up to the binary noise of the additions shows as zero, not "-0,00".
    void devreden_sifir_eksi_degil()
    {
        test_support::GeciciVeri v;
        auto h = [](const char* tip, const char* borc, const char* alacak) {
            return Json{{"tarih", "01.02.2025 10:00:00"},
                        {"islem_tipi", tip},
                        {"odeme_sekli", "Nakit"},
                        {"belge_no", "X"},
                        {"borc", borc},
                        {"alacak", alacak}};
        };
        // Added up as doubles, 0.30 - 0.10 - 0.20 gives about -2.8e-17, not 0. All three records
        // lie before the range, so the remainder lands in the carried-over sum and would keep its
        // minus sign if formatted as it is.
        v.yaz_json("cari_hareketler.json",
                   Json::array({h("TAHSİLAT", "0,00 TL", "0,30 TL"), h("ÖDEME", "0,10 TL", "0,00 TL"),
                                h("ÖDEME", "0,20 TL", "0,00 TL")}));
        const KasaRaporu r = kasa_raporu(v.veri(), {"01.03.2025", "31.03.2025", "Tümü", "Tümü"});
        QCOMPARE(r.alt_bilgi().devreden, QStringLiteral("Devreden: 0,00 TL"));
        QCOMPARE(r.alt_bilgi().kasa, QStringLiteral("Kasa: 0,00 TL"));
    }

    void eksik_ve_bozuk_dosya()
    {
        test_support::GeciciVeri v;
        // A range this wide keeps the dates from hiding anything: a row that was wrongly read from
        // a damaged file would show up in the table.
        const KasaKriteri kr{"01.01.2000", "31.12.2099", "Tümü", "Tümü"};
        for (const auto& [ad, bayt] : test_support::bozuk_icerikler()) {
            v.yaz("cari_hareketler.json", bayt);
            const KasaRaporu r = kasa_raporu(v.veri(), kr);
            // The loop has no Qt data rows, so the name of the content is passed as the message to
            // tell which one failed.
            QVERIFY2(r.tablo.empty(), qPrintable(ad));
            QCOMPARE(r.alt_bilgi().kasa, QStringLiteral("Kasa: 0,00 TL"));
        }
        // A folder without any file is a normal starting state and reports zero, just as
        // unreadable content does.
        const test_support::GeciciVeri bos;
        const KasaRaporu r = kasa_raporu(bos.veri(), kr);
        QCOMPARE(r.alt_bilgi().devreden, QStringLiteral("Devreden: 0,00 TL"));
    }
};

QTEST_GUILESS_MAIN(TstKasaRaporu)
#include "tst_kasa_raporu.moc"
