// The statement PDF read back as a reader would: texts and their order, the captions' positions,
// page breaks with repeated captions and "Sayfa N / M", Turkish letters, embedded fonts, and a
// failed write that leaves nothing behind.
#include "ekstre_fikstur.h"
#include "statement/ekstre.h"
#include "statement/ekstre_pdf.h"
#include <QDir>
#include <QtTest>

using namespace ekstre;

namespace {

using Kelime = test_support::PdfKelime;

// Matches a whole word exactly, case included, on one page only, and returns the first hit in list
// order, or null when there is none. The pointer leads into the caller's list, so that list must
// outlive it.
const Kelime* bul(const QList<Kelime>& l, const QString& t, int sayfa = 1)
{
    for (const Kelime& k : l)
        if (k.metin == t && k.sayfa == sayfa)
            return &k;
    return nullptr;
}

Baslik baslik()
{
    return baslik_olustur({QStringLiteral("CARI00001"), QStringLiteral("Işık Kırtasiye"), QStringLiteral("Cari Hesap")},
                          QDate(2026, 12, 1), QDate(2026, 12, 31), QDateTime(QDate(2026, 12, 18), QTime(9, 5)));
}

// The fixture goes into v before raporla reads v.veri(). The account comes from baslik(), so the
// rows belong to the account printed in the head, and the ascending order fixes the sequence of
// texts the tests expect.
Rapor fikstur_raporu(const test_support::GeciciVeri& v)
{
    fikstur::yaz(v);
    Kriterler k;
    k.baslangic = QDate(2026, 12, 1);
    k.bitis = QDate(2026, 12, 31);
    k.siralama = Siralama::TarihArtan;
    return raporla(v.veri(), baslik().hesap, k);
}

} // namespace

// The tests that write a PDF do so in a GeciciVeri of their own, read the file back as words with
// page and box, and compare positions in points. A slot ending in _data supplies the rows for the
// slot of the same name, which then runs once per row.
class TstEkstrePdf : public QObject
{
    Q_OBJECT
  private slots:
    void onerilen_ad_temizlenir()
    {
        // The account code comes from data: no path separator reaches the proposed name, nor a length
        // a file system refuses.
        const QDateTime an(QDate(2026, 3, 5), QTime(9, 7));
        // Both slashes and the single backslash (escaped in the literal) become "_", while the
        // dots stay, so "../CARI/1\2" turns into ".._CARI_1_2". The time stamp is padded: 5 March,
        // 9:07 gives 20260305_0907.
        QCOMPARE(ekstre::onerilen_ad(QStringLiteral("../CARI/1\\2"), an, QStringLiteral(".pdf")),
                 QStringLiteral("ekstre_.._CARI_1_2_20260305_0907.pdf"));
        // The limit is on the complete name, with prefix, time stamp and extension, so it is the
        // 300-character code that has to be shortened.
        QVERIFY(ekstre::onerilen_ad(QString(300, QLatin1Char('K')), an, QStringLiteral(".xlsx")).size() < 100);
    }

    void tek_sayfa_metinler_ve_konumlar()
    {
        test_support::GeciciVeri v;
        // The blanks around the street and the absent "ilce" matter: the head must read "Gül Sk.
        // 5, İzmir", trimmed and without an empty part between the commas.
        v.yaz_json(QStringLiteral("ayarlar.json"),
                   Json{{"sirket", {{"unvan", "Öz Çağ Matbaacılık"}, {"adres", " Gül Sk. 5 "}, {"il", "İzmir"}}}});
        const Rapor r = fikstur_raporu(v);
        const QString yol = v.kok() + QStringLiteral("/ekstre.pdf");
        QVERIFY(ekstre_pdf_olustur(yol, baslik(), r.satirlar, r.ozet).ok());
        test_support::pdf_kopyasini_birak(yol);
        QCOMPARE(test_support::pdf_sayfa_sayisi(yol), 1);

        const QString metin = test_support::pdf_metni(yol, true);
        // The order is part of the expectation. "Işık Kırtasiye" stands twice, once in the head
        // and once between T-1 and T-2. The summary figures agree with the rows: debits 180 +
        // 1.000 + 75 = 1.255, credits 250 + 20 = 270, and 500 + 1.255 - 270 = 1.485.
        const QStringList sirali{"Öz Çağ Matbaacılık",
                                 "Gül Sk. 5, İzmir",
                                 "Cari Hesap Ekstresi",
                                 "Rapor Tarihi: 18.12.2026 09:05",
                                 "Kodu:",
                                 "CARI00001",
                                 "Ünvanı:",
                                 "Işık Kırtasiye",
                                 "RAPOR KRİTERİ:",
                                 "Tarih Aralığı: 01.12.2026 - 31.12.2026",
                                 "Ödeme Şekli",
                                 "SN000001",
                                 "180,00",
                                 "Stok Kodu",
                                 "Stok Adı",
                                 "En x Boy",
                                 "Miktar",
                                 "Kdv",
                                 "B.Fiyatı",
                                 "ST001",
                                 "Kuşe Afiş",
                                 "50 x 70",
                                 "%20",
                                 "100,00",
                                 "T-1",
                                 "250,00",
                                 "Işık Kırtasiye",
                                 "T-2",
                                 "SN000002",
                                 "1.000,00",
                                 "416,67",
                                 "SN000003",
                                 "75,00",
                                 "DEVREDEN BAKİYE:",
                                 "500,00 TL (B)",
                                 "TOPLAM BORÇ:",
                                 "1.255,00 TL",
                                 "TOPLAM ALACAK:",
                                 "270,00 TL",
                                 "MEVCUT BAKİYE:",
                                 "1.485,00 TL (B)",
                                 "Sayfa 1 / 1"};
        // Each search starts behind the previous hit. A text that is missing or comes too early
        // therefore gives -1, and a repeated text needs a second occurrence of its own.
        int konum = 0;
        for (const QString& s : sirali) {
            const int i = metin.indexOf(s, konum);
            QVERIFY2(i >= 0, qPrintable(QStringLiteral("sırada yok: ") + s));
            konum = i + s.size();
        }
        // The time column of a movement stored without a time stays empty ("07.12" is no time).
        QVERIFY(!metin.contains(QStringLiteral("07.12 ")));

        // The pointers taken below lead into this list, so it has to stay alive and unchanged to
        // the end of the test. Its y values grow downwards from the top edge of the page.
        const auto k = test_support::pdf_kelimeleri(yol);
        // Height of an A4 page in points; 595.28 further down is its width.
        const double H = 841.89;
        // Captions: the words on the line of "Açıklama".
        const Kelime* ac = bul(k, QStringLiteral("Açıklama"));
        QVERIFY(ac);
        // Looks only at words whose lower edge is within one point of that of "Açıklama". A plain
        // bul would not do for "Tarih", because the head already contains that word in "Tarih
        // Aralığı:".
        auto satirda = [&](const QString& t) -> const Kelime* {
            for (const Kelime& w : k)
                if (w.metin == t && std::abs(w.y2 - ac->y2) < 1)
                    return &w;
            return nullptr;
        };
        // Left edge of a caption, or -1 when it is not on the line. The expected edges run from 40
        // to 468, so -1 misses each of them by far more than 1.5 and the check fails without
        // following a null pointer.
        auto sol = [&](const QString& t) { return satirda(t) ? satirda(t)->x1 : -1; };
        QVERIFY(std::abs(sol(QStringLiteral("Tarih")) - 40) < 1.5);
        QVERIFY(std::abs(sol(QStringLiteral("Saat")) - 94) < 1.5);
        QVERIFY(std::abs(sol(QStringLiteral("Belge")) - 140) < 1.5);
        QVERIFY(std::abs(sol(QStringLiteral("İşlem")) - 260) < 1.5);
        QVERIFY(std::abs(sol(QStringLiteral("Ödeme")) - 310) < 1.5);
        QVERIFY(std::abs(sol(QStringLiteral("Açıklama")) - 468) < 1.5);
        // The money columns are aligned to the right, so the right edge x2 is compared: 410 for
        // debit and 455 for credit. An amount must end at the edge of its caption, however many
        // digits it has.
        QVERIFY(std::abs(satirda(QStringLiteral("Borç"))->x2 - 410) < 1.5);
        QVERIFY(std::abs(satirda(QStringLiteral("Alacak"))->x2 - 455) < 1.5);
        QVERIFY(std::abs(bul(k, QStringLiteral("180,00"))->x2 - 410) < 1.5);
        QVERIFY(std::abs(bul(k, QStringLiteral("250,00"))->x2 - 455) < 1.5);
        // The unit prices stand under their own caption, the rates under "Kdv".
        QVERIFY(std::abs(bul(k, QStringLiteral("B.Fiyatı"))->x2 - 455) < 1.5);
        // Stock lines share the edges of the money columns: the unit price ends at 455 like
        // "Alacak", the rate at 410 like "Borç".
        QVERIFY(std::abs(bul(k, QStringLiteral("100,00"))->x2 - 455) < 1.5);
        QVERIFY(std::abs(bul(k, QStringLiteral("%20"))->x2 - 410) < 1.5);
        // First line 30 points below the top edge (baseline), centred.
        const Kelime* unvan = bul(k, QStringLiteral("Öz"));
        // y2 is the bottom of the word's box, which can lie somewhat below the baseline, hence the
        // wider allowance downwards: 28 to 35 for a baseline at 30.
        QVERIFY(unvan->y2 > 30 - 2 && unvan->y2 < 30 + 5);
        const Kelime* son = bul(k, QStringLiteral("Matbaacılık"));
        // The title is several words, so its middle is taken between the left edge of the first
        // and the right edge of the last, and must fall near 297.64.
        QVERIFY(std::abs((unvan->x1 + son->x2) / 2 - 595.28 / 2) < 1.5);
        const Kelime* sayfa = bul(k, QStringLiteral("Sayfa"));
        QVERIFY(sayfa->y2 > H - 25);

        const QStringList fontlar = test_support::pdf_fontlari(yol);
        // Without this check an empty list would pass, since the loop below would have nothing to
        // test.
        QVERIFY(!fontlar.isEmpty());
        for (const QString& f : fontlar)
            QVERIFY2(f.contains(QLatin1String(" yes ")), qPrintable(f));
    }

    // The rows are built by hand, so the number of pages depends only on the layout and not on the
    // fixture data. Twelve of the 120 rows (10, 20, ... 120) have the long description, which
    // mixes row heights across the page breaks.
    void yuz_yirmi_satir_sayfalara_bolunur()
    {
        test_support::GeciciVeri v;
        std::vector<Satir> satirlar;
        for (int i = 1; i <= 120; ++i) {
            Satir s;
            s.tur = SatirTuru::Tahsilat;
            s.hucre[Tarih] = QStringLiteral("01.12.2026");
            s.hucre[Saat] = QStringLiteral("10:00");
            s.hucre[BelgeNo] = QStringLiteral("T-%1").arg(i);
            s.hucre[IslemTipi] = QStringLiteral("TAHSİLAT");
            s.hucre[Alacak] = QStringLiteral("10,00 TL");
            // Every tenth description wraps over three lines.
            s.hucre[Aciklama] =
                i % 10 == 0 ? QStringLiteral("uzun bir açıklama metni şöyle sürüyor") : QStringLiteral("Ödeme");
            satirlar.push_back(s);
        }
        // 120 rows of 10,00 make 1.200. The summary is passed in beside the rows; the checks below
        // look only at which page its "MEVCUT" lands on.
        Ozet o;
        o.toplam_alacak = 1200;
        o.mevcut = 1200;
        const QString yol = v.kok() + QStringLiteral("/uzun.pdf");
        QVERIFY(ekstre_pdf_olustur(yol, baslik(), satirlar, o).ok());
        const int M = test_support::pdf_sayfa_sayisi(yol);
        // Three pages are the least that include one which is neither first nor last, so the
        // repeated captions are also seen on a page in the middle.
        QVERIFY2(M >= 3, qPrintable(QString::number(M)));

        const auto k = test_support::pdf_kelimeleri(yol);
        QSet<QString> numaralar;
        for (int p = 1; p <= M; ++p) {
            // The match is case sensitive, so "ALACAK:" in the summary cannot be taken for the
            // caption on the last page.
            const Kelime* cap = bul(k, QStringLiteral("Alacak"), p);
            QVERIFY2(cap, qPrintable(QStringLiteral("sayfa %1: başlık yok").arg(p)));
            QVERIFY(bul(k, QStringLiteral("Açıklama"), p));
            QVERIFY(bul(k, QStringLiteral("%1").arg(p), p));
            // Continuation pages start with the captions at the top.
            if (p > 1)
                QVERIFY(cap->y2 < 30 + 5);
            for (const Kelime& w : k) {
                if (w.sayfa != p)
                    continue;
                if (w.metin.startsWith(QLatin1String("T-"))) {
                    // Gathered over all pages. As the rows are numbered T-1 to T-120 without
                    // repeats, 120 distinct entries mean that no row was lost at a page break.
                    numaralar.insert(w.metin);
                    QVERIFY(w.y1 > cap->y2); // below the captions
                }
                // Leaves out the words of the "Sayfa N / M" line, which stands below the row area.
                // toInt gives 0 for anything but a whole number, so page numbers are skipped while
                // "10,00", "10:00" and "T-5" are still checked.
                if (w.metin != QLatin1String("Sayfa") && w.metin != QLatin1String("/") && w.metin.toInt() == 0)
                    QVERIFY2(w.y2 < 841.89 - ALT_SINIR + 3, qPrintable(w.metin)); // nothing below the row area
            }
        }
        QCOMPARE(numaralar.size(), 120);
        const QString metin = test_support::pdf_metni(yol);
        QVERIFY(metin.contains(QStringLiteral("Sayfa 1 / %1").arg(M)));
        // arg replaces every occurrence of the same marker, so one call fills in both numbers of
        // the last page.
        QVERIFY(metin.contains(QStringLiteral("Sayfa %1 / %1").arg(M)));
        // The summary follows the last row: it must be on the final page and not already on the
        // first.
        QVERIFY(bul(k, QStringLiteral("MEVCUT"), M));
        QVERIFY(!bul(k, QStringLiteral("MEVCUT"), 1));
    }

    void satis_stok_satirlariyla_ayni_sayfada()
    {
        // Whatever number of rows comes before it, a sale and its stock lines share a page.
        test_support::GeciciVeri v;
        // Stock rows use the same cells as movements: their code goes into Saat and their name
        // into BelgeNo, with the date left empty. This is why the calls below pass "Stok Kodu" as
        // the time and "Stok Adı" as the document number.
        auto satir = [](SatirTuru tur, const QString& tarih, const QString& saat, const QString& belge) {
            Satir s;
            s.tur = tur;
            s.hucre[Tarih] = tarih;
            s.hucre[Saat] = saat;
            s.hucre[BelgeNo] = belge;
            return s;
        };
        // Counts the runs in which the sale landed after page 1. If none did, the checks on shared
        // pages would hold without a page break ever coming near the group.
        int bolunebilen = 0;
        // The group is five rows: the sale, the stock captions and three items. Thirteen starting
        // positions, one row apart, move it step by step across the end of the page.
        for (int once = 50; once <= 62; ++once) {
            std::vector<Satir> satirlar;
            for (int i = 0; i < once; ++i)
                satirlar.push_back(satir(SatirTuru::Tahsilat, QStringLiteral("01.12.2026"), QStringLiteral("10:00"),
                                         QStringLiteral("T-%1").arg(i)));
            satirlar.push_back(satir(SatirTuru::Satis, QStringLiteral("02.12.2026"), QStringLiteral("11:00"),
                                     QStringLiteral("SN000777")));
            satirlar.back().hucre[IslemTipi] = QStringLiteral("SATIŞ");
            satirlar.push_back(
                satir(SatirTuru::StokBaslik, QString(), QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı")));
            for (const char* ad : {"Kalemİki", "Kalemüç", "Kalemdört"})
                satirlar.push_back(
                    satir(SatirTuru::StokSatiri, QString(), QStringLiteral("ST1"), QString::fromUtf8(ad)));
            const QString yol = v.kok() + QStringLiteral("/grup%1.pdf").arg(once);
            QVERIFY(ekstre_pdf_olustur(yol, baslik(), satirlar, Ozet{}).ok());
            const auto k = test_support::pdf_kelimeleri(yol);
            // Pages count from 1, so 0 means that the sale was not found.
            int sayfa = 0;
            for (const Kelime& w : k)
                if (w.metin == QLatin1String("SN000777"))
                    sayfa = w.sayfa;
            QVERIFY(sayfa > 0);
            if (sayfa > 1)
                ++bolunebilen;
            // The search is limited to the sale's page, so an item carried over to the next page
            // comes back as null and fails. The names are single words because bul compares word
            // by word.
            for (const char* ad : {"Kalemİki", "Kalemüç", "Kalemdört"})
                QVERIFY2(bul(k, QString::fromUtf8(ad), sayfa),
                         qPrintable(QStringLiteral("%1 rows before: %2 not on page %3").arg(once).arg(ad).arg(sayfa)));
        }
        QVERIFY(bolunebilen > 0); // some of the cases reach the page's end
    }

    void yazdirma_farklari()
    {
        test_support::GeciciVeri v;
        const Rapor r = fikstur_raporu(v);
        const QString yol = v.kok() + QStringLiteral("/yazdir.pdf");
        // The same report as in the other layout, with the print kind given explicitly. "Borç"
        // ends at 414 here instead of 410; with a tolerance of 1.5 one layout cannot pass for the
        // other.
        QVERIFY(ekstre_pdf_olustur(yol, baslik(), r.satirlar, r.ozet, PdfTuru::Yazdirma).ok());
        const auto k = test_support::pdf_kelimeleri(yol);
        QVERIFY(std::abs(bul(k, QStringLiteral("Borç"))->x2 - 414) < 1.5);
        QVERIFY(bul(k, QStringLiteral("07"))); // stock code 7 padded
        QVERIFY(test_support::pdf_metni(yol).contains(QStringLiteral("1.485,00 TL (B)")));
    }

    void stok_kodu_butun_sigmazsa_kisaltilir_data()
    {
        // The kind is passed as an int and cast back to PdfTuru in the test, so both layouts go
        // through the same checks.
        QTest::addColumn<int>("tur");
        QTest::newRow("kayit") << int(PdfTuru::Kayit);
        QTest::newRow("yazdirma") << int(PdfTuru::Yazdirma);
    }
    void stok_kodu_butun_sigmazsa_kisaltilir()
    {
        // Codes longer than five characters print whole; only a code that would run into the
        // name is cut, and then with "…".
        QFETCH(int, tur);
        test_support::GeciciVeri v;
        std::vector<Satir> satirlar;
        Satir baslik_satiri;
        baslik_satiri.tur = SatirTuru::StokBaslik;
        baslik_satiri.hucre[Saat] = QStringLiteral("Stok Kodu");
        baslik_satiri.hucre[BelgeNo] = QStringLiteral("Stok Adı");
        satirlar.push_back(baslik_satiri);
        // Two codes of eight characters that must survive whole, and one of 22 that is too wide
        // for the space before the name.
        for (const char* kod : {"STK00001", "STK00002", "BASKI-KUSE-350-SELEFON"}) {
            Satir s;
            s.tur = SatirTuru::StokSatiri;
            s.hucre[Saat] = QString::fromLatin1(kod);
            s.hucre[BelgeNo] = QStringLiteral("Kart");
            s.hucre[Alacak] = QStringLiteral("1,00 TL");
            satirlar.push_back(s);
        }
        const QString yol = v.kok() + QStringLiteral("/kod.pdf");
        QVERIFY(ekstre_pdf_olustur(yol, baslik(), satirlar, Ozet{}, PdfTuru(tur)).ok());
        const auto k = test_support::pdf_kelimeleri(yol);
        QVERIFY(bul(k, QStringLiteral("STK00001")) && bul(k, QStringLiteral("STK00002")));
        // The left edge of the first name is the limit that the shortened code has to stay clear
        // of.
        const Kelime* ad = bul(k, QStringLiteral("Kart"));
        bool kisaltilmis = false;
        for (const Kelime& w : k)
            if (w.metin.startsWith(QLatin1String("BASKI"))) {
                // U+2026 is the single character "…", not three dots. The flag starts as false, so
                // a long code missing from the page fails the test as well.
                kisaltilmis = w.metin.endsWith(QChar(0x2026));
                QVERIFY2(w.x2 < ad->x1, qPrintable(w.metin));
            }
        QVERIFY(kisaltilmis);
    }

    void uzun_belge_no_sutununda_kalir_data()
    {
        QTest::addColumn<int>("tur");
        QTest::newRow("kayit") << int(PdfTuru::Kayit);
        QTest::newRow("yazdirma") << int(PdfTuru::Yazdirma);
    }
    void uzun_belge_no_sutununda_kalir()
    {
        // A long document number is wrapped inside its column: every character of it is printed,
        // none reaches "İşlem Tipi", and the row below starts under its last line.
        QFETCH(int, tur);
        test_support::GeciciVeri v;
        const QString uzun = QStringLiteral("T-SN000123-ŞUBE-ANKARA-2026-000045-DÜZELTME");
        std::vector<Satir> satirlar;
        // The second, short row marks where the first one ends: its top edge bounds the search for
        // the wrapped lines.
        for (const QString& no : {uzun, QStringLiteral("T-00002")}) {
            Satir s;
            s.tur = SatirTuru::Tahsilat;
            s.hucre[Tarih] = QStringLiteral("07.12.2026");
            s.hucre[Saat] = QStringLiteral("10:00");
            s.hucre[BelgeNo] = no;
            s.hucre[IslemTipi] = QStringLiteral("TAHSİLAT");
            s.hucre[OdemeSekli] = QStringLiteral("Nakit");
            s.hucre[Alacak] = QStringLiteral("10,00 TL");
            s.hucre[Aciklama] = QStringLiteral("Ödeme");
            satirlar.push_back(s);
        }
        const QString yol = v.kok() + QStringLiteral("/belge.pdf");
        QVERIFY(ekstre_pdf_olustur(yol, baslik(), satirlar, Ozet{}, PdfTuru(tur)).ok());
        const auto k = test_support::pdf_kelimeleri(yol);
        const Kelime* tip = bul(k, QStringLiteral("TAHSİLAT"));
        const Kelime* sonraki = bul(k, QStringLiteral("T-00002"));
        QVERIFY(tip && sonraki);
        QString okunan;
        double alt = 0;
        // Picks the pieces of the long number by place: from just left of the column's start at
        // 140 up to the type, and from the top of its row down to the next. The right limit is
        // looser than the check inside, so a piece that comes too close to the type is reported
        // there, and one that runs further is missing from the joined text.
        for (const Kelime& w : k)
            if (w.x1 >= 135 && w.x2 < tip->x1 + 1 && w.y1 < sonraki->y1 && w.y1 > tip->y1 - 1) {
                okunan += w.metin;
                alt = std::max(alt, w.y2);
                QVERIFY2(w.x2 <= tip->x1 - 2, qPrintable(w.metin));
            }
        // The pieces are joined without a separator, so wrapping may neither drop a character nor
        // add one, such as a hyphen at the break.
        QCOMPARE(okunan, uzun);
        // alt is the lowest edge among the wrapped pieces; the next row may touch it but not begin
        // above it.
        QVERIFY(sonraki->y1 >= alt);
    }

    void buyuk_ozet_etiketlere_binmez_data()
    {
        QTest::addColumn<int>("tur");
        QTest::newRow("kayit") << int(PdfTuru::Kayit);
        QTest::newRow("yazdirma") << int(PdfTuru::Yazdirma);
    }
    void buyuk_ozet_etiketlere_binmez()
    {
        // Balances of millions with their mark: each value starts to the right of its label.
        QFETCH(int, tur);
        test_support::GeciciVeri v;
        const QString yol = v.kok() + QStringLiteral("/buyuk.pdf");
        // In the order of the summary lines: carried balance, debit, credit, current balance. The
        // figures need not add up, since only their width and place are tested. Negative balances
        // are looked up below without a minus sign.
        const Ozet o{-12345678.9, 98765432.1, 1234567.89, -97530864.2};
        QVERIFY(ekstre_pdf_olustur(yol, baslik(), {}, o, PdfTuru(tur)).ok());
        const auto k = test_support::pdf_kelimeleri(yol);
        // Words are split at blanks, so only the last word of each label can be compared.
        // "BAKİYE:" therefore appears twice, and it is the unique value that identifies the line.
        const std::pair<QString, QString> satirlar[] = {{QStringLiteral("BAKİYE:"), QStringLiteral("12.345.678,90")},
                                                        {QStringLiteral("BORÇ:"), QStringLiteral("98.765.432,10")},
                                                        {QStringLiteral("ALACAK:"), QStringLiteral("1.234.567,89")},
                                                        {QStringLiteral("BAKİYE:"), QStringLiteral("97.530.864,20")}};
        for (const auto& s : satirlar) {
            const Kelime* deger = bul(k, s.second);
            QVERIFY2(deger, qPrintable(s.second));
            const Kelime* etiket = nullptr;
            // Finds the label on the same line as the value, within one point, which tells the two
            // "BAKİYE:" lines apart.
            for (const Kelime& w : k)
                if (w.metin == s.first && std::abs(w.y2 - deger->y2) < 1)
                    etiket = &w;
            QVERIFY2(etiket, qPrintable(s.first));
            QVERIFY2(etiket->x2 + 3 < deger->x1, qPrintable(QStringLiteral("%1 ends at %2, %3 starts at %4")
                                                                .arg(s.first)
                                                                .arg(etiket->x2)
                                                                .arg(s.second)
                                                                .arg(deger->x1)));
        }
        // Small figures keep the labels at their place.
        const QString kucuk = v.kok() + QStringLiteral("/kucuk.pdf");
        // The labels may move only for wide values: with 10 and 5 the debit label must end at 375
        // in both layouts.
        QVERIFY(ekstre_pdf_olustur(kucuk, baslik(), {}, Ozet{0, 10, 5, -5}, PdfTuru(tur)).ok());
        // The word list is a temporary that lives until the end of this full expression, so the
        // pointer from bul is still valid when x2 is read.
        QVERIFY(std::abs(bul(test_support::pdf_kelimeleri(kucuk), QStringLiteral("BORÇ:"))->x2 - 375) < 1.5);
    }

    void yazilamayan_dosya()
    {
        test_support::GeciciVeri v;
        // Neither folder of this path exists. The call must report an error with a text and leave
        // no file at the path.
        const QString yol = v.kok() + QStringLiteral("/olmayan/klasor/ekstre.pdf");
        const IslemSonucu s = ekstre_pdf_olustur(yol, baslik(), {}, Ozet{});
        QVERIFY(!s.ok());
        QVERIFY(!s.metin.isEmpty());
        QVERIFY(!QFileInfo::exists(yol));

        // An existing file stays whole when the new one cannot replace it.
        const QString eski = v.kok() + QStringLiteral("/eski.pdf");
        QFile f(eski);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("eski");
        // Closing writes out the buffered bytes and releases the file before it is replaced below.
        f.close();
        // Here the write succeeds: the old content gives way to a document that begins with
        // "%PDF", the signature of the format.
        QVERIFY(ekstre_pdf_olustur(eski, baslik(), {}, Ozet{}).ok());
        QVERIFY(test_support::dosya_oku(eski).startsWith("%PDF"));
        // Hidden files are listed too, so a leftover temporary file whose name begins with a dot
        // would also be noticed.
        QCOMPARE(QDir(v.kok()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tmp")), QStringList());
    }
};

// Starts the tests with a QCoreApplication and no GUI application, so the PDF has to be produced
// without one. The moc file is included below because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TstEkstrePdf)
#include "tst_ekstre_pdf.moc"
