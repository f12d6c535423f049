// The report documents read back as a reader would: PDFs through poppler-utils (firm title from the
// settings, page breaks and heads, shortening, totals), workbooks reopened as zip archives (sheet
// XML, merges, widths), the cash report's CSV, and failed writes that leave no file.
#include "reports/borc_alacak.h"
#include "reports/cari_kartlar.h"
#include "reports/kasa_raporu.h"
#include "test_support.h"
#include "xlsx_okuyucu.h"
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>
#include <zip.h>

using namespace rapor;
using test_support::GeciciVeri;

namespace {

// Splits the extracted text at the form feeds that end the pages, so the length of the list is the
// page count and s[0] is the first page. The feed after the last page leaves an empty piece, which
// is dropped.
QStringList sayfalar(const QString& pdf)
{
    QStringList s = test_support::pdf_metni(pdf).split(QLatin1Char('\f'));
    if (!s.isEmpty() && s.last().trimmed().isEmpty())
        s.removeLast();
    return s;
}

// Returns one member of a zip archive unpacked. An archive that does not open and a member that is
// not there both give an empty array, so a caller's contains() check fails instead of the test
// crashing.
QByteArray zip_uyesi(const QString& yol, const char* ad)
{
    int hata = 0;
    zip_t* z = zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY, &hata);
    if (!z)
        return {};
    QByteArray b;
    zip_stat_t st;
    // st.size is the unpacked size, which is what the buffer needs; the packed size would be too
    // small.
    if (zip_stat(z, ad, 0, &st) == 0) {
        zip_file_t* f = zip_fopen(z, ad, 0);
        if (f) {
            b.resize(int(st.size));
            // The read fills the buffer first and its result then sets the length, so a short read
            // leaves no padding bytes at the end.
            b.resize(int(zip_fread(f, b.data(), st.size)));
            zip_fclose(f);
        }
    }
    zip_close(z);
    return b;
}

// A word with its left edge x1, right edge x2 and top edge y in points. y is measured from the top
// of the page, so a larger y is further down.
struct Kutu
{
    QString metin;
    double x1, x2, y;
};

// Words of the first page with their boxes (pdftotext -bbox).
QList<Kutu> kutular_(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    // Waits up to a minute. If the tool cannot be started there is no output and the list stays
    // empty; the callers start their positions at -1 or 0 so that this fails their checks.
    p.waitForFinished(60000);
    QList<Kutu> l;
    const QRegularExpression r(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    auto it = r.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto m = it.next();
        // The groups are numbered as the attributes come: 1 xMin, 2 yMin, 3 xMax, 4 the word. That
        // is why they are taken in the order 4, 1, 3, 2.
        l.push_back({m.captured(4), m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble()});
    }
    return l;
}

// One fixed moment handed to the PDF writers, so the printed date does not depend on the clock:
// the head has to read 05.03.2025 14:30.
const QDateTime AN(QDate(2025, 3, 5), QTime(14, 30));

// One cell of a sheet as stored: its type ("n" for numbers and dates, "s" for shared texts), its
// value and the number format of its style ("" for none).
struct Hucre
{
    QString tur, deger, bicim;
};
// Finds a cell in the first sheet's XML and follows its style to the number format. A cell that is
// not there gives three empty texts, which differs from a number cell, whose tur is "n".
Hucre hucre(const QString& xlsx, const QString& ref)
{
    const QString sayfa = QString::fromUtf8(zip_uyesi(xlsx, "xl/worksheets/sheet1.xml"));
    const QString stiller = QString::fromUtf8(zip_uyesi(xlsx, "xl/styles.xml"));
    // The quote right after the reference keeps A1 from matching A11. The value part is optional,
    // so a cell that has only a style is found too, with an empty deger.
    const QRegularExpression c(QStringLiteral("<c r=\"%1\"([^>]*)>(?:<v>([^<]*)</v>)?").arg(ref));
    const auto m = c.match(sayfa);
    if (!m.hasMatch())
        return {};
    Hucre h;
    const QString ozellik = m.captured(1);
    h.tur = QRegularExpression(QStringLiteral("t=\"(\\w+)\"")).match(ozellik).captured(1);
    // The sheet format leaves the type out for numbers, so a missing attribute means "n". For type
    // "s" deger is an index into the shared strings, not the text itself.
    if (h.tur.isEmpty())
        h.tur = QStringLiteral("n");
    h.deger = m.captured(2);
    const QString s = QRegularExpression(QStringLiteral("s=\"(\\d+)\"")).match(ozellik).captured(1);
    if (!s.isEmpty()) {
        // The style's numFmtId among cellXfs, then its format code.
        const QString xfs = stiller.section(QStringLiteral("<cellXfs"), 1).section(QStringLiteral("</cellXfs>"), 0, 0);
        // The cell's s attribute counts the xf entries of cellXfs from zero, but the split leaves
        // the text before the first entry as piece 0. Style 2 is therefore piece 3. The cut to
        // cellXfs comes first because the same file has xf entries in other lists.
        const QStringList xf = xfs.split(QStringLiteral("<xf "));
        const QString id =
            QRegularExpression(QStringLiteral("numFmtId=\"(\\d+)\"")).match(xf.value(s.toInt() + 1)).captured(1);
        // Only custom formats are written out as numFmt elements. A cell with a built-in format
        // finds none here and ends with an empty bicim.
        h.bicim = QRegularExpression(QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\"").arg(id))
                      .match(stiller)
                      .captured(1)
                      .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    }
    return h;
}

// n rows K001, K002 and so on with amounts falling from 999,00 TL. The three-digit padding lets a
// page be searched for K055 without hitting another row; the names and amounts are not padded.
Tablo borc_tablosu(int n)
{
    Tablo t;
    for (int i = 1; i <= n; ++i)
        t.push_back({QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Ünvan %1").arg(i),
                     QStringLiteral("%1,00 TL").arg(1000 - i)});
    return t;
}

// n equal rows told apart by their document numbers R001, R002 and so on. The amounts are 10,00 TL
// each, so 55 rows come to the 550,00 TL that ALT states.
Tablo kasa_tablosu(int n)
{
    Tablo t;
    for (int i = 1; i <= n; ++i)
        t.push_back({"05.03.2025", "10:00:00", "Giriş (+)", "TAHSİLAT", "Nakit", "C1",
                     QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')), "Tahsilat", "10,00 TL"});
    return t;
}

// A ready-made footer that fits 55 rows: 105 + 550 - 0 = 655. It is also passed with other row
// counts, because the writers print the footer as given and do not add up the rows. The negative
// Havale net checks that the sign survives in PDF, workbook and CSV.
const KasaAltBilgi ALT{"Kayıt: 55",        "Devreden: 105,00 TL",
                       "Giriş: 550,00 TL", "Çıkış: 0,00 TL",
                       "Kasa: 655,00 TL",  {"Nakit: 550,00 TL", "Kredi Kartı: 0,00 TL", "Havale: -5,50 TL"}};

} // namespace

// Writes each kind of report document and reads it back with other tools. The tables are built by
// hand instead of by the report functions, so the number of rows and the widest texts can be set
// exactly for a page or column limit. Slots share only the constants and helpers above, and each
// has its own GeciciVeri folder, so any of them can run alone. The PDF slots that read word
// positions need pdftotext on the path.
class TstRaporBelgeleri : public QObject
{
    Q_OBJECT
  private slots:
    void borc_alacak_pdf_sayfalari()
    {
        GeciciVeri v;
        // firma_unvani() is given no folder and still has to return the title written here, so v
        // must exist and hold this file before it is called.
        v.yaz_json("ayarlar.json", Json{{"sirket", {{"unvan", "  Deneme Matbaa Ltd. "}}}});
        // 118 rows fill one first page of 55, one further page of 60, and leave 3. Further pages
        // hold more because they do not repeat the report head.
        Tablo t = borc_tablosu(118);
        // 73 characters, of which 70 may stay: the 68 letters A and then Ş and İ. Having letters
        // of two UTF-8 bytes right at the cut shows that characters are counted, not bytes.
        const QString uzun = QString(68, QLatin1Char('A')) + QStringLiteral("ŞİXYZ");
        t[0][1] = uzun;
        const QString yol = v.kok() + "/borc.pdf";
        QVERIFY(
            borc_alacak_pdf(yol, BorcAlacakModu::Borclu, t, "Borç Tutarları Toplamı: 99.999,00 TL", firma_unvani(), AN)
                .ok());
        test_support::pdf_kopyasini_birak(yol);
        const QStringList s = sayfalar(yol);
        QCOMPARE(s.size(), 3); // 55 + 60 + 3
        QVERIFY(s[0].contains("Deneme Matbaa Ltd.") && s[0].contains("BORÇLU CARİLER RAPORU"));
        QVERIFY(s[0].contains("Tarih: 05.03.2025 14:30"));
        QVERIFY(s[0].contains("Cari Kodu") && s[0].contains("Ünvanı") && s[0].contains("Borç"));
        // Both sides of the page break are checked, here and on the next page: the last row that
        // fits must be there and the one after it must not.
        QVERIFY(s[0].contains("K055") && !s[0].contains("K056"));
        QVERIFY(s[1].contains("K056") && s[1].contains("K115") && !s[1].contains("K116"));
        // Further pages carry the column heads over their rows, not the report head.
        for (int p = 1; p < 3; ++p) {
            QVERIFY(!s[p].contains("Deneme Matbaa") && !s[p].contains("RAPORU"));
            QVERIFY(s[p].contains("Cari Kodu") && s[p].contains("Ünvanı") && s[p].contains("Borç"));
            // Compares positions in the extracted text: the column heads have to come before the
            // first row of their page.
            QVERIFY(s[p].indexOf("Cari Kodu") < s[p].indexOf(p == 1 ? "K056" : "K116"));
        }
        for (int p = 0; p < 3; ++p)
            QVERIFY2(s[p].contains(QStringLiteral("Sayfa %1 / 3").arg(p + 1)), qPrintable(s[p]));
        QVERIFY(s[2].contains("K118") && s[2].contains("Borç Tutarları Toplamı: 99.999,00 TL"));
        // The title is cut to 70 characters.
        QVERIFY(s[0].contains(uzun.left(70)) && !s[0].contains(uzun.left(71)));
        QVERIFY(!s[0].contains("KORVEN"));
        for (const QString& f : test_support::pdf_fontlari(yol))
            QVERIFY2(f.contains(QLatin1String(" yes yes ")), qPrintable(f));

        // A title of spaces alone counts as not set, and FİRMA ADI is printed in its place. The
        // second report also has no rows and must still give one page with its heads.
        v.yaz_json("ayarlar.json", Json{{"sirket", {{"unvan", "   "}}}});
        const QString bos = v.kok() + "/alacak.pdf";
        QVERIFY(
            borc_alacak_pdf(bos, BorcAlacakModu::Alacakli, {}, "Alacak Tutarları Toplamı: 0,00 TL", firma_unvani(), AN)
                .ok());
        const QString m = test_support::pdf_metni(bos);
        QVERIFY(m.contains("FİRMA ADI") && m.contains("ALACAKLI CARİLER RAPORU") && m.contains("Alacak"));
        QCOMPARE(test_support::pdf_sayfa_sayisi(bos), 1);
    }

    void cari_kartlar_pdf_sayfalari()
    {
        GeciciVeri v;
        Tablo t;
        // One row more than a page holds, so the second page carries a single row and the count
        // line.
        for (int i = 1; i <= 56; ++i)
            t.push_back({QStringLiteral("Firma %1").arg(i), "Yetkili",
                         QStringLiteral("CARI%1").arg(i, 5, 10, QLatin1Char('0')), "0312 000 00 00", "0532 000 0000"});
        // Too wide for its column: the text keeps its beginning and ends in an ellipsis, so the
        // closing words must not be found.
        t[0][0] = QStringLiteral("Çok Uzun Ünvanlı Matbaacılık Reklamcılık ve Ambalaj Sanayi Ticaret Limited Şirketi");
        const QString yol = v.kok() + "/kartlar.pdf";
        QVERIFY(cari_kartlar_pdf(yol, t, "Deneme Ltd.", AN).ok());
        const QStringList s = sayfalar(yol);
        QCOMPARE(s.size(), 2);
        // Here the title and report name are repeated on each page, unlike in the debt report,
        // whose further pages carry the column heads alone.
        for (const QString& sayfa : s) // every page starts with the whole head
            QVERIFY(sayfa.contains("Deneme Ltd.") && sayfa.contains("CARİ KARTLARI LİSTESİ") &&
                    sayfa.contains("Cep Telefonu"));
        QVERIFY(s[0].contains("CARI00055") && !s[0].contains("CARI00056"));
        QVERIFY(s[1].contains("CARI00056") && s[1].contains("Listelenen Cari Kartı Sayısı: 56"));
        QVERIFY(s[0].contains(QStringLiteral("Çok Uzun Ünvanlı")));
        QVERIFY(s[0].contains(QStringLiteral("…")) && !s[0].contains("Limited Şirketi"));
    }

    void kasa_pdf_sayfalari()
    {
        GeciciVeri v;
        Tablo t = kasa_tablosu(55);
        // The first row gets a description that is too long beside a very wide amount, the pair
        // most likely to run into each other.
        t[0][KasaAciklama] =
            QStringLiteral("Çok uzun bir açıklama: broşür, kartvizit, afiş ve katalog baskısının peşinatı");
        t[0][KasaTutar] = QStringLiteral("1.234.567,89 TL");
        const QString yol = v.kok() + "/kasa.pdf";
        QVERIFY(kasa_pdf(yol, t, ALT, "Deneme Ltd.", AN).ok());
        const QStringList s = sayfalar(yol);
        QCOMPARE(s.size(), 2); // 54 rows a page
        for (const QString& sayfa : s)
            QVERIFY(sayfa.contains("Deneme Ltd.") && sayfa.contains("KASA HAREKET RAPORU") &&
                    sayfa.contains("Açıklama") && sayfa.contains("Tutar"));
        QVERIFY(s[0].contains("R054") && !s[0].contains("R055"));
        QVERIFY(s[1].contains("R055"));
        QVERIFY(s[0].contains(QStringLiteral("Çok uzun bir")) && s[0].contains(QStringLiteral("…")) &&
                !s[0].contains("peşinatı"));
        for (const char* alt : {"Devreden: 105,00 TL", "Giriş: 550,00 TL", "Çıkış: 0,00 TL", "Kasa: 655,00 TL",
                                "Nakit: 550,00 TL", "Havale: -5,50 TL"})
            QVERIFY2(s[1].contains(QString::fromUtf8(alt)), alt);
        // The record count is part of ALT but is not printed on the last page with the other
        // totals.
        QVERIFY(!s[1].contains("Kayıt:"));
        // The shortened description ends before the amount of its row begins.
        const QList<Kutu> kutular = kutular_(yol);
        // The starting values make the check fail if a word is not found: without R001 no line
        // matches, and without the amount tutar_basi stays 0.
        double aciklama_sonu = 0, tutar_basi = 0, satir_y = -1;
        for (const Kutu& k : kutular)
            if (k.metin == "R001")
                satir_y = k.y;
        for (const Kutu& k : kutular) {
            // Words of one line may differ a little in their top edge, so half a point is allowed.
            if (std::abs(k.y - satir_y) > 0.5)
                continue;
            // Everything to the right of 400 points that is neither the amount nor its TL belongs
            // to the description; the largest right edge is where the shortened text ends.
            if (k.x1 > 400 && k.metin != "1.234.567,89" && k.metin != "TL")
                aciklama_sonu = std::max(aciklama_sonu, k.x2);
            if (k.metin == "1.234.567,89")
                tutar_basi = k.x1;
        }
        QVERIFY2(aciklama_sonu > 0 && tutar_basi > aciklama_sonu,
                 qPrintable(QString("%1 %2").arg(aciklama_sonu).arg(tutar_basi)));
        // The amounts and the Kasa total stay inside the part of the sheet a printer reaches (a
        // printer leaves some 4 to 6 mm at the edge blank), all ending on one right edge.
        double sag = 0;
        for (const Kutu& k : kutular) {
            // 17 points are 17 / 72 x 25.4 = 6.0 mm, the wider end of the blank edge named above.
            QVERIFY2(k.x2 <= pdf::A4_GENISLIK - 17, qPrintable(QString("%1 ends at %2").arg(k.metin).arg(k.x2)));
            sag = std::max(sag, k.x2);
        }
        // The head "Tutar" has to end within one point of the rightmost word on the page, which
        // shows that head and amounts are aligned to the same edge.
        for (const Kutu& k : kutular)
            if (k.metin == "Tutar")
                QVERIFY(std::abs(k.x2 - sag) < 1);
        // An empty table: heads and totals only.
        const QString bos = v.kok() + "/bos.pdf";
        QVERIFY(kasa_pdf(bos, {}, ALT, "Deneme Ltd.", AN).ok());
        QCOMPARE(test_support::pdf_sayfa_sayisi(bos), 1);
    }

    // The widest texts of each column end before the next column begins and are printed whole.
    void kasa_pdf_sutunlari()
    {
        GeciciVeri v;
        // Real rows with the long values of each column, such as "Banka Havalesi" and "KASA
        // ÇIKIŞI". The description is kept short, since it is the column that may be shortened.
        const Tablo t{{"07.03.2025", "09:30:00", "Çıkış (-)", "KASA ÇIKIŞI", "Banka Havalesi", "CARI00012", "K-00001",
                       "Çay", "30,00 TL"},
                      {"28.12.2025", "23:59:59", "Giriş (+)", "KASA GİRİŞİ", "Kredi Kartı", "CARI99999", "SN000123",
                       "Bozuk para", "1.234,56 TL"}};
        const QString yol = v.kok() + "/kasa_sutunlari.pdf";
        QVERIFY(kasa_pdf(yol, t, ALT, "F", AN).ok());
        test_support::pdf_kopyasini_birak(yol);
        const QList<Kutu> kutular = kutular_(yol);
        for (const QStringList& satir : t) {
            double y = -1;
            // The document number is a single word and differs between the two rows, so it gives
            // the height of the row.
            for (const Kutu& k : kutular)
                if (k.metin == satir.at(KasaBelge))
                    y = k.y;
            QVERIFY(y > 0);
            // The words of the row from left to right: each column's words end before the next begins.
            QList<Kutu> sira;
            for (const Kutu& k : kutular)
                if (std::abs(k.y - y) < 0.5)
                    sira.push_back(k);
            // The words are not promised to come in reading order, and both checks below compare
            // neighbours, so they are sorted by their left edge first.
            std::sort(sira.begin(), sira.end(), [](const Kutu& a, const Kutu& b) { return a.x1 < b.x1; });
            QStringList sozcukler;
            for (const Kutu& k : sira)
                sozcukler << k.metin;
            // A cell may consist of several words, so both sides are joined with spaces before
            // comparing. A shortened, missing or overlapping cell changes the joined text.
            QCOMPARE(sozcukler.join(' '), QStringList(satir.mid(0, KasaTutar)).join(' ') + " " + satir.at(KasaTutar));
            // Neighbouring words need a gap of more than 2 points. This also holds for words
            // inside one cell, so no column limits have to be known here.
            for (int i = 1; i < sira.size(); ++i)
                QVERIFY2(sira[i - 1].x2 + 2 < sira[i].x1, qPrintable(sira[i - 1].metin + " / " + sira[i].metin));
        }
    }

    // The criteria the report was made with stand under the head of the first page; a document
    // number too long for its column is printed whole, over further lines of its row, and the rows
    // after it keep clear of it.
    void kasa_pdf_kriterler_ve_uzun_belge_no()
    {
        GeciciVeri v;
        // 60 rows take two pages even with the lines added by the criteria and the long number, so
        // the second page can show that the criteria are not repeated.
        Tablo t = kasa_tablosu(60);
        const QString uzun = QStringLiteral("T-2025/ŞUBAT-000123456789-EK");
        t[0][KasaBelge] = uzun;
        const QString kriter = QStringLiteral("RAPOR KRİTERLERİ:  Tarih Aralığı 01.03.2025 - 31.03.2025,  İşlem Tipi = "
                                              "Tahsilat,  Ödeme Şekli = Nakit");
        const QString yol = v.kok() + "/kasa_kriter.pdf";
        QVERIFY(kasa_pdf(yol, t, ALT, "Deneme Ltd.", AN, kriter).ok());
        test_support::pdf_kopyasini_birak(yol);
        const QStringList s = sayfalar(yol);
        QCOMPARE(s.size(), 2);
        const QString duzen = test_support::pdf_metni(yol, true);
        // The criteria may wrap, and they hold double spaces. simplified() turns each run of
        // spaces and line breaks into one space on both sides, so only the words and their order
        // count.
        QVERIFY2(duzen.simplified().contains(kriter.simplified()), qPrintable(duzen.left(600)));
        QVERIFY(!s[1].contains(QStringLiteral("RAPOR KRİTERLERİ")));
        // The number's pieces, read in order, give it whole; nothing of it is cut off.
        QVERIFY(!duzen.contains(QStringLiteral("…")));
        QString parcalar;
        const QList<Kutu> kutular = kutular_(yol);
        double satir_y = -1, ilk_y = -1, sonraki_y = -1;
        for (const Kutu& k : kutular) {
            // 359 to 410 points is the strip of the document number column. The pieces are joined
            // in the order they are listed, so a lost or swapped piece makes the result differ
            // from the number.
            if (k.x1 >= 359 && k.x2 <= 410 && uzun.contains(k.metin) && !k.metin.startsWith("R0"))
                parcalar += k.metin;
            if (k.metin == "R002")
                sonraki_y = k.y;
            // The first word that is exactly "Tahsilat" is the description of the first row; in
            // the criteria line the word carries a comma and does not match. Its height is the top
            // line of that row.
            if (k.metin == "Tahsilat" && ilk_y < 0)
                ilk_y = k.y;
        }
        QCOMPARE(parcalar, uzun);
        // Finds the lowest piece that ends the number. The order checked next is: first line of
        // row one, last piece of its number, then row two.
        for (const Kutu& k : kutular)
            if (uzun.endsWith(k.metin) && k.x1 >= 359 && k.x2 <= 410)
                satir_y = std::max(satir_y, k.y);
        QVERIFY2(ilk_y > 0 && satir_y > ilk_y && sonraki_y > satir_y,
                 qPrintable(QString("%1 %2 %3").arg(ilk_y).arg(satir_y).arg(sonraki_y)));
        // Every number's pieces (the words under the column's head) stay inside its column.
        double baslik_y = -1;
        for (const Kutu& k : kutular)
            if (k.metin == "Belge")
                baslik_y = k.y;
        QVERIFY(baslik_y > 0);
        // Words that start under the column's head must end by 406 points, which also covers the
        // ordinary short numbers of the rows below.
        for (const Kutu& k : kutular)
            if (k.y > baslik_y && k.x1 >= 359 && k.x1 < 405)
                QVERIFY2(k.x2 <= 406, qPrintable(k.metin));
    }

    void pdf_yazilamazsa_bildirilir()
    {
        GeciciVeri v;
        // The folders in this path do not exist. The writer must report that and not create them.
        const QString yol = v.kok() + "/olmayan/klasor/rapor.pdf";
        const IslemSonucu s = borc_alacak_pdf(yol, BorcAlacakModu::Borclu, borc_tablosu(3), "x", "F", AN);
        QCOMPARE(s.tur, SonucTuru::Hata);
        QCOMPARE(s.baslik, QStringLiteral("PDF"));
        // The fixed part is 19 characters long with its line break, so a size above 20 means that
        // a reason follows it.
        QVERIFY2(s.metin.startsWith(QStringLiteral("PDF kaydedilemedi:\n")) && s.metin.size() > 20,
                 qPrintable(s.metin));
        QVERIFY(!QFileInfo::exists(yol));
        // A folder under the chosen name stays as it was.
        const QString klasor = v.kok() + "/klasor.pdf";
        // The subfolder keeps the folder from being empty, so a writer that deletes or replaces
        // its target would be noticed.
        QVERIFY(QDir().mkpath(klasor + "/ic"));
        QVERIFY(!kasa_pdf(klasor, kasa_tablosu(2), ALT, "F", AN).ok());
        QVERIFY(QFileInfo(klasor + "/ic").isDir());
        // Hidden files are listed too, so a temporary file left behind by either failed write
        // would be found.
        QCOMPARE(QDir(v.kok()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }

    void borc_alacak_calisma_kitabi()
    {
        GeciciVeri v;
        const QString yol = v.kok() + "/borclu.xlsx";
        Tablo t = borc_tablosu(2);
        // A worksheet cell holds at most 32767 characters. The checks below look for exactly that
        // many and for no longer run.
        t[1][1] = QString(40000, QLatin1Char('x')); // more than a cell holds: cut, not dropped
        QVERIFY(borc_alacak_xlsx(yol, BorcAlacakModu::Borclu, t, "Borç Tutarları Toplamı: 1.997,00 TL").ok());
        QVERIFY(zip_uyesi(yol, "xl/workbook.xml").contains("<sheet name=\"Rapor\""));
        const QByteArray sayfa = zip_uyesi(yol, "xl/worksheets/sheet1.xml");
        // The stored width adds 5 pixels of padding at 7 pixels a digit, rounded down to 1/256. A
        // width of 14 becomes (14 x 7 + 5) / 7 = 14.714, stored as 14.7109375.
        QVERIFY(sayfa.contains("<col min=\"1\" max=\"1\" width=\"14.7109375\""));
        QVERIFY(sayfa.contains("<col min=\"2\" max=\"2\" width=\"54.7109375\""));
        QVERIFY(sayfa.contains("<col min=\"3\" max=\"3\" width=\"16.7109375\""));
        // Row 1 holds the heads, rows 2 and 3 the accounts, row 4 the total: its label in B, its
        // sum in C, and no cell in A.
        QVERIFY(sayfa.contains("<c r=\"B4\"") && sayfa.contains("<c r=\"C4\"") && !sayfa.contains("<c r=\"A4\""));
        const QString dizgiler = QString::fromUtf8(zip_uyesi(yol, "xl/sharedStrings.xml"));
        for (const char* m : {"Cari Kodu", "Ünvanı", "Borç", "K001", "TOPLAM:"})
            QVERIFY2(dizgiler.contains(QString::fromUtf8(m)), m);
        // Amounts are number cells a spreadsheet sums: 999 + 998 is the total below them.
        const test_support::CalismaKitabi k = test_support::kitap_oku(yol);
        // The total row is included, so the sum is a number as well and not the text that was
        // passed in with "TL".
        for (int r = 2; r <= 4; ++r) {
            const test_support::KitapHucresi c = k.at("C", r);
            QVERIFY(c.sayi);
            QCOMPARE(c.bicim, QStringLiteral("#,##0.00"));
        }
        QCOMPARE(k.at("C", 2).deger, 999.0);
        QCOMPARE(k.at("C", 3).deger + k.at("C", 2).deger, k.at("C", 4).deger);
        QVERIFY(k.at("C", 4).kalin);
        QCOMPARE(k.gorunen("C", 4), QStringLiteral("1.997,00"));
        QVERIFY(dizgiler.contains(QString(32767, QLatin1Char('x'))) &&
                !dizgiler.contains(QString(32768, QLatin1Char('x'))));
        const QByteArray bicim = zip_uyesi(yol, "xl/styles.xml");
        QVERIFY(bicim.contains("<b/>") && bicim.contains("horizontal=\"center\""));
    }

    void cari_kartlar_calisma_kitabi()
    {
        GeciciVeri v;
        const QString yol = v.kok() + "/kartlar.xlsx";
        // Two cards fill rows 2 and 3 under the heads, so the count line is row 4, merged over all
        // five columns.
        Tablo t{{"=Firma", "Y", "C1", "1", "2"}, {"Firma 2", "", "C2", "", ""}};
        QVERIFY(cari_kartlar_xlsx(yol, t).ok());
        QVERIFY(zip_uyesi(yol, "xl/workbook.xml").contains("<sheet name=\"Cari Kartlar\""));
        const QByteArray sayfa = zip_uyesi(yol, "xl/worksheets/sheet1.xml");
        QVERIFY(sayfa.contains("<mergeCell ref=\"A4:E4\"/>"));
        int c = 1;
        for (const char* w : {"28.7109375", "22.7109375", "14.7109375", "16.7109375", "16.7109375"}) {
            const QByteArray beklenen =
                QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"%2\"").arg(c++).arg(QLatin1String(w)).toUtf8();
            QVERIFY2(sayfa.contains(beklenen), beklenen.constData());
        }
        const QString dizgiler = QString::fromUtf8(zip_uyesi(yol, "xl/sharedStrings.xml"));
        QVERIFY(dizgiler.contains("Listelenen Cari Kartı Sayısı: 2") && dizgiler.contains("Yetkili Kişi"));
        QVERIFY(zip_uyesi(yol, "xl/styles.xml").contains("horizontal=\"right\""));
    }

    void kasa_calisma_kitabi_ve_csv()
    {
        GeciciVeri v;
        Tablo t = kasa_tablosu(2);
        // Descriptions that start with = and + are what a spreadsheet could take for formulas. The
        // second also holds the CSV's separator and quotes.
        t[0][KasaAciklama] = "=HYPERLINK(\"http://x\")";
        t[1][KasaAciklama] = "+90; \"tırnak\"";
        const QString yol = v.kok() + "/kasa.xlsx";
        // The file name picks the format: .xlsx gives a workbook here, while a .csv ending further
        // down gives the CSV.
        IslemSonucu s = kasa_excel_kaydet(yol, t, ALT);
        QCOMPARE(s.tur, SonucTuru::Tamam);
        QCOMPARE(s.metin, QStringLiteral("Excel dosyası kaydedildi:\n") + yol);
        QVERIFY(zip_uyesi(yol, "xl/workbook.xml").contains("<sheet name=\"Kasa Raporu\""));
        const QByteArray sayfa = zip_uyesi(yol, "xl/worksheets/sheet1.xml");
        QVERIFY(sayfa.contains("<col min=\"8\" max=\"8\" width=\"45.7109375\"") &&
                sayfa.contains("<col min=\"2\" max=\"2\" width=\"9.7109375\""));
        // Rows 1-3, an empty row 4, the totals in rows 5 to 8, the per-kind nets after them.
        QVERIFY(sayfa.contains("<c r=\"I3\"") && !sayfa.contains("<row r=\"4\"") && sayfa.contains("<c r=\"B8\""));
        const QString dizgiler = QString::fromUtf8(zip_uyesi(yol, "xl/sharedStrings.xml"));
        for (const char* m : {"Devreden", "Kasa", "İşlem", "Ödeme", "Nakit", "Havale"})
            QVERIFY2(dizgiler.contains(QString::fromUtf8(m)), m);
        // Dates, times and amounts are cells a spreadsheet can sort and add up.
        const struct
        {
            const char* ref;
            const char* deger;
            const char* bicim;
        } hucreler[] = {
            {"A2", "45721", "dd.mm.yyyy"}, // 05.03.2025
            {"B2", "0.41666666666666669", "hh:mm"},
            {"I2", "10", "#,##0.00"},
            {"B5", "105", "#,##0.00"},
            {"B8", "655", "#,##0.00"},
            {"B9", "550", "#,##0.00"},   // Nakit
            {"B11", "-5.5", "#,##0.00"}, // Havale
        };
        // Dates are stored as day numbers and times as fractions of a day: 05.03.2025 is day
        // 45721, and 10:00 is 10 / 24 = 0.41667. The kind of each cell is checked first, then its
        // value.
        for (const auto& h : hucreler) {
            const Hucre c = hucre(yol, QString::fromLatin1(h.ref));
            QVERIFY2(c.tur == "n" && c.bicim == QString::fromUtf8(h.bicim), h.ref);
            // Compared as numbers, because the same double can be written with a different count
            // of digits.
            QVERIFY2(std::abs(c.deger.toDouble() - QByteArray(h.deger).toDouble()) < 1e-9,
                     qPrintable(QString::fromLatin1(h.ref) + ": " + c.deger));
        }
        QCOMPARE(hucre(yol, "C2").tur, QStringLiteral("s"));
        QCOMPARE(hucre(yol, "A9").tur, QStringLiteral("s"));

        // The ending is recognised in capitals as well.
        for (const char* ad : {"rapor.csv", "RAPOR.CSV"}) {
            const QString csv = v.kok() + "/" + ad;
            s = kasa_excel_kaydet(csv, t, ALT);
            QCOMPARE(s.tur, SonucTuru::Tamam);
            const QByteArray b = test_support::dosya_oku(csv);
            // The three bytes are the UTF-8 byte order mark, by which a spreadsheet recognises the
            // encoding of the Turkish letters. They are skipped before the lines are split.
            QVERIFY(b.startsWith("\xEF\xBB\xBF"));
            const QStringList satirlar = QString::fromUtf8(b.mid(3)).split("\r\n");
            QCOMPARE(satirlar.at(0), QStringLiteral("Tarih;Saat;Hareket;İşlem;Ödeme;Cari;Belge;Açıklama;Tutar"));
            // An apostrophe in front of = makes a spreadsheet keep the field as text. The field
            // also holds quotes, so it is quoted as a whole and each quote inside is doubled.
            QCOMPARE(satirlar.at(1),
                     QStringLiteral("05.03.2025;10:00:00;Giriş "
                                    "(+);TAHSİLAT;Nakit;C1;R001;\"'=HYPERLINK(\"\"http://x\"\")\";\"10,00 TL\""));
            // Takes everything from the eighth field to the end of the line, so the semicolon
            // inside the quoted description does not cut it short.
            QCOMPARE(satirlar.at(2).section(';', 7), QStringLiteral("\"'+90; \"\"tırnak\"\"\";\"10,00 TL\""));
            QCOMPARE(satirlar.at(3), QString());
            // Amounts hold a comma: quoted, so a spreadsheet splitting on "," keeps them whole too.
            QCOMPARE(satirlar.mid(4, 7), (QStringList{"Devreden;\"105,00 TL\"", "Giriş;\"550,00 TL\"",
                                                      "Çıkış;\"0,00 TL\"", "Kasa;\"655,00 TL\"", "Nakit;\"550,00 TL\"",
                                                      "Kredi Kartı;\"0,00 TL\"", "Havale;\"-5,50 TL\""}));
        }
    }

    void calisma_kitabi_yazilamazsa()
    {
        GeciciVeri v;
        const QString yok = v.kok() + "/olmayan/rapor.xlsx";
        // The three writers run while the list is being built, before the first check. With the
        // folder missing the cash report cannot write its CSV either, so it ends as an error like
        // the others.
        for (const IslemSonucu& s : {cari_kartlar_xlsx(yok, {}), borc_alacak_xlsx(yok, BorcAlacakModu::Borclu, {}, "x"),
                                     kasa_excel_kaydet(yok, kasa_tablosu(1), ALT)}) {
            QCOMPARE(s.tur, SonucTuru::Hata);
            QCOMPARE(s.baslik, QStringLiteral("Excel"));
            QVERIFY2(s.metin.startsWith(QStringLiteral("Excel dosyası kaydedilemedi:\n")), qPrintable(s.metin));
        }
        QVERIFY(!QFileInfo::exists(v.kok() + "/olmayan"));
        // The workbook cannot take the chosen name: the cash report still writes its CSV beside it.
        const QString klasor = v.kok() + "/kasa.xlsx";
        QVERIFY(QDir().mkpath(klasor + "/ic"));
        const IslemSonucu s = kasa_excel_kaydet(klasor, kasa_tablosu(1), ALT);
        // A warning and not an error: the workbook failed, but the data was saved under the same
        // name with the ending .csv. The message has to name both the failure and the file that
        // was written.
        QCOMPARE(s.tur, SonucTuru::Uyari);
        QVERIFY2(s.metin.startsWith(QStringLiteral("Excel dosyası kaydedilemedi:\n")), qPrintable(s.metin));
        QVERIFY2(s.metin.endsWith(QStringLiteral("CSV olarak kaydedildi:\n") + v.kok() + "/kasa.csv"),
                 qPrintable(s.metin));
        // The last hex escape ends at the T. A head starting with a letter from A to F would be
        // read as part of the escape, and the literal would have to be split.
        QVERIFY(test_support::dosya_oku(v.kok() + "/kasa.csv").startsWith("\xEF\xBB\xBFTarih;"));
        // The folder kasa.xlsx does not show because only files are listed; kasa.csv must be the
        // single one, with no temporary file beside it.
        QCOMPARE(QDir(v.kok()).entryList(QDir::Files | QDir::Hidden), QStringList{"kasa.csv"});
    }
};

// No QGuiApplication is created, so the PDF and workbook writers are tested as they run without a
// display.
QTEST_GUILESS_MAIN(TstRaporBelgeleri)
#include "tst_rapor_belgeleri.moc"
