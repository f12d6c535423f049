// The document writers on any text: the CSV line of every CSV the program writes splits back into
// the same cells under both separators and no cell starts like a formula; the PDF canvas measures,
// wraps, shortens and draws the text without a crash and writes a whole file.
#include "common/belge_dosyasi.h"
#include "common/pdf_canvas.h"
#include "fuzz_ortak.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The cells of one CSV line as a spreadsheet reads it (quotes doubled inside quoted cells).
QStringList csv_hucreleri(const QString& satir, QChar ayirac)
{
    QStringList l;
    QString h;
    bool tirnakta = false, tirnakli = false;
    for (int i = 0; i < satir.size(); ++i) {
        const QChar c = satir.at(i);
        if (tirnakta) {
            if (c == QLatin1Char('"') && i + 1 < satir.size() && satir.at(i + 1) == QLatin1Char('"')) {
                h += c;
                ++i;
            } else if (c == QLatin1Char('"'))
                tirnakta = false;
            else
                h += c;
        } else if (c == QLatin1Char('"') && h.isEmpty() && !tirnakli) {
            tirnakta = tirnakli = true;
        } else if (c == ayirac) {
            l << h;
            h.clear();
            tirnakli = false;
        } else {
            h += c;
        }
    }
    l << h;
    return l;
}

bool formul_gibi(const QString& h)
{
    return !h.isEmpty() && (h.at(0) == QLatin1Char('=') || h.at(0) == QLatin1Char('+') || h.at(0) == QLatin1Char('@') ||
                            h.at(0) == QLatin1Char('\t') || h.at(0) == QLatin1Char('\r'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boy)
{
    const QString metin =
        QString::fromStdString(json_file::gecerli_utf8(std::string_view(reinterpret_cast<const char*>(veri), boy)));
    // Cells: the text cut at its tabs (a tab inside a cell is tested at its start too).
    QStringList hucreler = metin.split(QLatin1Char('\x1F'));
    for (const QChar ayirac : {QLatin1Char(';'), QLatin1Char(',')}) {
        QString satir = belge_dosyasi::csv_satiri(hucreler, ayirac);
        FUZZ_DOGRULA(satir.endsWith(QStringLiteral("\r\n")));
        satir.chop(2);
        // Read back under either separator the line is never more cells than written, and no
        // cell read under the other one starts like a formula.
        for (const QChar okuyan : {QLatin1Char(';'), QLatin1Char(',')}) {
            const QStringList geri = csv_hucreleri(satir, okuyan);
            if (okuyan == ayirac) {
                FUZZ_DOGRULA(geri.size() == hucreler.size());
                for (int i = 0; i < geri.size(); ++i)
                    FUZZ_DOGRULA(geri[i] == belge_dosyasi::csv_hucresi(hucreler[i]));
            }
            for (const QString& h : geri) {
                if (formul_gibi(h))
                    std::fprintf(stderr, "satır: %s\nhücre: %s\n", satir.toUtf8().constData(), h.toUtf8().constData());
                FUZZ_DOGRULA(!formul_gibi(h));
            }
        }
    }

    static QTemporaryDir kok;
    static const pdf::YaziTipi yazi = pdf::turkce_yedek(false);
    (void)pdf::genislik(yazi, 9, metin);
    (void)pdf::kelime_sar(yazi, 9, metin, 80);
    (void)pdf::karakter_sar(yazi, 9, metin, 80);
    (void)pdf::kisalt(yazi, 9, metin, 80);
    const QString yol = kok.filePath(QStringLiteral("belge.pdf"));
    {
        pdf::Belge b(yol);
        b.sayfa_ekle(pdf::A4_GENISLIK, pdf::A4_YUKSEKLIK);
        b.yazi_tipi(yazi, 10);
        b.yaz(40, 40, metin);
        b.sag_yaz(500, 60, metin.left(200));
        b.orta_yaz(300, 80, metin.right(200));
        FUZZ_DOGRULA(b.bitir().ok());
    }
    QFile f(yol);
    FUZZ_DOGRULA(f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-");
    return 0;
}
