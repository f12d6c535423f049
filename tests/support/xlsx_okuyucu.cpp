/*
 * Unpacks the XML parts of an .xlsx archive with libzip and rebuilds one sheet as a map from cell
 * reference to value, number format and boldness. Shared strings and styles are parsed before the
 * sheet, because its cells point into those two lists by index. A part that cannot be read comes
 * back as empty bytes, so its parser stops at once and the result just lacks that data. The cell
 * methods turn a stored serial number into a date or a time, and the workbook chooses the visible
 * text by the cell's format.
 */
#include "xlsx_okuyucu.h"
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtGlobal>
#include <cmath>
#include <vector>
#include <zip.h>

namespace test_support {

// Empty bytes stand for an archive that does not open, a missing member and an empty member alike;
// callers cannot tell them apart.
QByteArray zip_uyesi_oku(const QString& zip, const char* ad)
{
    int hata = 0;
    zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &hata);
    if (!z)
        return {};
    QByteArray b;
    zip_stat_t st;
    if (zip_stat(z, ad, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, ad, 0)) {
            b.resize(int(st.size));
            zip_fread(f, b.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(z);
    return b;
}

QDate KitapHucresi::tarih() const
{
    // The floor drops the time of day: 46363.5 gives 07.12.2026. Counting from 30.12.1899 matches
    // spreadsheets from 01.03.1900 on, as they also count a 29.02.1900 that never existed.
    return QDate(1899, 12, 30).addDays(qint64(std::floor(deger)));
}

QTime KitapHucresi::saat() const
{
    // Rounds to the nearest second because a fraction is rarely exact: 0.5868055 * 86400 =
    // 50699.995 becomes 50700, which is 14:05. The remainder keeps a fraction that rounds up to
    // 86400 within the day, as 00:00.
    const double kesir = deger - std::floor(deger);
    return QTime(0, 0).addSecs(int(std::lround(kesir * 86400)) % 86400);
}

QString CalismaKitabi::gorunen(const char* sutun, int satir) const
{
    // A cell that is not in the sheet comes back as a default one, which is text, so it reads as
    // an empty string.
    const KitapHucresi h = at(sutun, satir);
    if (!h.sayi)
        return h.metin;
    // Formats are compared literally. In the spreadsheet's pattern "mm" is the month here, while
    // Qt writes the month "MM" and keeps "mm" for minutes.
    if (h.bicim == QLatin1String("dd.mm.yyyy"))
        return h.tarih().toString(QStringLiteral("dd.MM.yyyy"));
    if (h.bicim == QLatin1String("hh:mm"))
        return h.saat().toString(QStringLiteral("HH:mm"));
    if (h.bicim == QLatin1String("dd.mm.yyyy hh:mm"))
        return h.tarih().toString(QStringLiteral("dd.MM.yyyy ")) + h.saat().toString(QStringLiteral("HH:mm"));
    if (h.bicim == QLatin1String("#,##0.00")) {
        const QLocale tr(QLocale::Turkish, QLocale::Turkey);
        return tr.toString(h.deger, 'f', 2);
    }
    // Any other format, dates included, shows the bare number with up to 15 significant digits,
    // which hides binary noise: 0.30000000000000004 reads "0.3".
    return QString::number(h.deger, 'g', 15);
}

CalismaKitabi kitap_oku(const QString& xlsx)
{
    CalismaKitabi k;
    QStringList paylasilan;
    {
        // The position in this list is the index a text cell carries in its v element; this counts
        // on one t element per entry.
        QXmlStreamReader ss(zip_uyesi_oku(xlsx, "xl/sharedStrings.xml"));
        while (!ss.atEnd())
            if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QLatin1String("t"))
                paylasilan << ss.readElementText();
    }
    // Styles: the number format and boldness of each cell style.
    QMap<int, QString> bicimler{{0, QStringLiteral("General")},  {1, QStringLiteral("0")},
                                {2, QStringLiteral("0.00")},     {3, QStringLiteral("#,##0")},
                                {4, QStringLiteral("#,##0.00")}, {14, QStringLiteral("m/d/yyyy")},
                                {20, QStringLiteral("h:mm")},    {49, QStringLiteral("@")}};
    // Indexed by fontId, so each font must add exactly one entry, in file order.
    std::vector<bool> kalin_yazilar;
    std::vector<std::pair<int, int>> stiller; // numFmtId, fontId
    {
        QXmlStreamReader x(zip_uyesi_oku(xlsx, "xl/styles.xml"));
        // The flags limit the reading to the right section: xf also occurs under cellStyleXfs and
        // font under dxfs, and counting those would shift every later index.
        bool fontlarda = false, xflerde = false, fontta_kalin = false;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            const QStringRef ad = x.name();
            if (t == QXmlStreamReader::StartElement) {
                if (ad == QLatin1String("numFmt"))
                    bicimler[x.attributes().value(QLatin1String("numFmtId")).toInt()] =
                        x.attributes().value(QLatin1String("formatCode")).toString();
                else if (ad == QLatin1String("fonts"))
                    fontlarda = true;
                else if (ad == QLatin1String("font") && fontlarda)
                    fontta_kalin = false;
                else if (ad == QLatin1String("b") && fontlarda)
                    fontta_kalin = true;
                else if (ad == QLatin1String("cellXfs"))
                    xflerde = true;
                else if (ad == QLatin1String("xf") && xflerde)
                    stiller.push_back({x.attributes().value(QLatin1String("numFmtId")).toInt(),
                                       x.attributes().value(QLatin1String("fontId")).toInt()});
            } else if (t == QXmlStreamReader::EndElement) {
                // Boldness is stored at the end tag, since the b element that sets it is a child
                // of font.
                if (ad == QLatin1String("font") && fontlarda)
                    kalin_yazilar.push_back(fontta_kalin);
                else if (ad == QLatin1String("fonts"))
                    fontlarda = false;
                else if (ad == QLatin1String("cellXfs"))
                    xflerde = false;
            }
        }
    }
    QXmlStreamReader x(zip_uyesi_oku(xlsx, "xl/worksheets/sheet1.xml"));
    QString ref;
    KitapHucresi h;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            h = KitapHucresi{};
            // A cell without a type is a number. One that has a style but no v element therefore
            // stays a number with value 0.
            h.sayi = x.attributes().value(QLatin1String("t")) != QLatin1String("s") &&
                     x.attributes().value(QLatin1String("t")) != QLatin1String("str") &&
                     x.attributes().value(QLatin1String("t")) != QLatin1String("inlineStr");
            // A missing s attribute converts to 0, the first style. An index beyond the list falls
            // back to format 0 and font 0.
            const int s = x.attributes().value(QLatin1String("s")).toInt();
            const auto stil = s >= 0 && size_t(s) < stiller.size() ? stiller[size_t(s)] : std::pair<int, int>{0, 0};
            h.bicim = bicimler.value(stil.first, QStringLiteral("General"));
            h.kalin =
                stil.second >= 0 && size_t(stil.second) < kalin_yazilar.size() && kalin_yazilar[size_t(stil.second)];
            // Stored before its value is read, so that cells without a value are in the map too.
            k.hucre[ref] = h;
        } else if (x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            // The v element follows its c element, so ref still names the cell it belongs to.
            // Numbers are parsed with "." whatever the locale.
            KitapHucresi& c = k.hucre[ref];
            if (c.sayi)
                c.deger = v.toDouble();
            else
                c.metin = paylasilan.value(v.toInt());
        } else if (x.name() == QLatin1String("mergeCell")) {
            k.birlesik << x.attributes().value(QLatin1String("ref")).toString();
        } else if (x.name() == QLatin1String("col")) {
            // One entry per col element, which may span several columns; the fraction is cut off,
            // so 12.71 gives 12.
            k.genislik << QString::number(int(x.attributes().value(QLatin1String("width")).toDouble()));
        }
    }
    // Takes the first sheet element whose name attribute comes first; without a match the name
    // stays empty.
    QRegularExpression re(QStringLiteral("<sheet name=\"([^\"]*)\""));
    k.sayfa_adi = re.match(QString::fromUtf8(zip_uyesi_oku(xlsx, "xl/workbook.xml"))).captured(1);
    return k;
}

} // namespace test_support
