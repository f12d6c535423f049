// Statement workbook and CSV from the report's rows and summary.
#include "statement/ekstre_excel.h"
#include "common/belge_dosyasi.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/xlsx_hucre.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <xlsxwriter.h>

namespace ekstre {

namespace {

QString tl(double v)
{
    return money::para_metni_yuvarla_cift(v, true);
}

// Puts one cell into the grid, adding rows up to `satir` when the table is still shorter, so
// callers may skip rows and the gap stays as empty rows. Columns are not grown: `sutun` has to be
// 0 to 7. The whole cell is overwritten, which resets its number and mark, so those are set after
// this call. The returned reference points into `t.satirlar` and must be used before a later call
// adds rows.
Hucre& koy(Tablo& t, int satir, int sutun, const QString& metin, Bicim b = Bicim::Normal, Tur tur = Tur::Metin)
{
    if (int(t.satirlar.size()) <= satir)
        t.satirlar.resize(size_t(satir) + 1);
    Hucre& h = t.satirlar[size_t(satir)][size_t(sutun)];
    h = {metin, b, tur, 0, {}};
    return h;
}

// An amount cell: the text as the statement writes it, the number exactly as that text reads.
void tutar_koy(Tablo& t, int satir, int sutun, double v, Bicim b = Bicim::Normal)
{
    const QString m = tl(v);
    koy(t, satir, sutun, m, b, Tur::Tutar).sayi = money::tutar_oku_kati(m);
}

} // namespace

// The ageing strip under the summary: its heading, the bucket names and their amounts.
static void yaslandirma_seridi(Tablo& t, int r, const Ozet& oz)
{
    // Without open items or an advance nothing is placed, so the table ends with the summary's
    // last row. Otherwise the strip takes three rows: heading at r, names at r + 1, amounts at r +
    // 2.
    if (!yaslandirma_var(oz))
        return;
    koy(t, r, 2, QStringLiteral("VADE DAĞILIMI"), Bicim::Kalin);
    koy(t, r, 3, vade::tarih_metni(oz.yas_gunu), Bicim::Kalin, Tur::Tarih);
    const std::vector<YasHucresi> s = yaslandirma_hucreleri(oz, true);
    // Pair c fills column c in both rows, which keeps each amount under its name; the bound of 8
    // keeps the strip inside the table's columns.
    for (size_t c = 0; c < s.size() && c < 8; ++c) {
        koy(t, r + 1, int(c), s[c].ad, Bicim::KalinSag);
        tutar_koy(t, r + 2, int(c), vade::kurus_tl(s[c].kurus), Bicim::KalinSag);
    }
}

// Builds the one grid that both the CSV and the workbook are written from, so a cell changed here
// changes in both. It goes top to bottom: company heading, account and criteria, column headings,
// report rows, summary, ageing strip. Cells carry their text together with a type and number,
// since the CSV uses only the text while the workbook writes typed values.
Tablo tablo_olustur(const Baslik& b, const Rapor& rapor)
{
    Tablo t;
    QString unvan;
    const Json u = settings::get_setting(QStringLiteral("sirket.unvan"), Json("FİRMA ADI"));
    // A setting that is not a string leaves `unvan` empty, and one of blanks only becomes empty by
    // trimming; both then take the default title below.
    if (u.is_string())
        unvan = QString::fromStdString(u.get<std::string>()).trimmed();
    if (unvan.isEmpty())
        unvan = QStringLiteral("FİRMA ADI");
    koy(t, 0, 0, unvan, Bicim::Unvan);
    // Row 0, columns 0 to 7: the title spans the full width of the table.
    t.birlesimler.push_back({0, 0, 7});
    const QString adres =
        settings::company_line({QStringLiteral("adres"), QStringLiteral("ilce"), QStringLiteral("il")});
    // Shift of everything below the title. With an address at index 1 the report heading moves
    // from index 2 to 4 and the column headings from 9 to 11; without one no extra gap appears.
    // Each fixed row below must add `o`.
    const int o = adres.isEmpty() ? 0 : 2;
    if (o) {
        koy(t, 1, 1, adres, Bicim::Orta);
        t.birlesimler.push_back({1, 1, 7});
    }
    // Rows below are 1-based in the sheet: row n is index n - 1.
    koy(t, 2 + o, 0, QStringLiteral("Cari Hesap Ekstresi"), Bicim::Kalin);
    koy(t, 2 + o, 4, QStringLiteral("Rapor Tarihi:"), Bicim::Kalin);
    // The report's time stays a text: a date-and-time cell does not fit the column's width there.
    koy(t, 2 + o, 5, b.tarih);
    koy(t, 4 + o, 0, QStringLiteral("Kodu"), Bicim::Kalin);
    koy(t, 4 + o, 1, b.hesap.kod);
    koy(t, 5 + o, 0, QStringLiteral("Grubu"), Bicim::Kalin);
    koy(t, 5 + o, 1, b.hesap.grup);
    koy(t, 6 + o, 0, QStringLiteral("Ünvanı"), Bicim::Kalin);
    koy(t, 6 + o, 1, b.hesap.unvan);
    koy(t, 6 + o, 4, QStringLiteral("RAPOR KRİTERİ:"), Bicim::Kalin);
    koy(t, 6 + o, 5, QStringLiteral("Tarih Aralığı:"), Bicim::Kalin);
    koy(t, 6 + o, 6, b.tarih_araligi);
    // Zero-based index of the column headings. The report rows start right after it, and the
    // column widths are measured from it downwards.
    t.baslik_satiri = 9 + o;
    const char* const basliklar[8] = {"Tarih",       "Saat", "Belge No", "İşlem Tipi",
                                      "Ödeme Şekli", "Borç", "Alacak",   "Açıklama"};
    for (int c = 0; c < 8; ++c)
        koy(t, t.baslik_satiri, c, QString::fromUtf8(basliklar[c]), Bicim::Kalin);

    int r = t.baslik_satiri + 1;
    for (const Satir& s : rapor.satirlar) {
        switch (s.tur) {
        case SatirTuru::Satis:
        case SatirTuru::Tahsilat: {
            const bool satis = s.tur == SatirTuru::Satis;
            // Stands in when the movement has no description of its own. The test uses
            // `s.aciklama`, not the window's description cell, so texts added for the window do
            // not count as a description.
            const QString bos_aciklama = satis ? QStringLiteral("satış") : QStringLiteral("Tahsilat");
            koy(t, r, 0, s.hucre[Tarih], Bicim::Kalin, Tur::Tarih);
            koy(t, r, 1, s.hucre[Saat], Bicim::Kalin, Tur::Saat);
            koy(t, r, 2, s.hucre[BelgeNo], Bicim::Kalin);
            koy(t, r, 3, s.hucre[IslemTipi], Bicim::Kalin);
            koy(t, r, 4, s.hucre[OdemeSekli], Bicim::Kalin);
            // A sale's amount goes to the debit column 5, a collection's to the credit column 6;
            // the other one stays without a cell.
            tutar_koy(t, r, satis ? 5 : 6, s.tutar, Bicim::Kalin);
            koy(t, r, 7, s.aciklama.isEmpty() ? bos_aciklama : s.aciklama, Bicim::Kalin);
            break;
        }
        case SatirTuru::StokBaslik: {
            const char* const h[8] = {"", "Stok Kodu", "Stok Adı", "Miktar", "Kdv", "B.Fiyatı", "Tutar", ""};
            for (int c = 0; c < 8; ++c)
                koy(t, r, c, QString::fromUtf8(h[c]));
            break;
        }
        case SatirTuru::StokSatiri:
            koy(t, r, 0, QString());
            koy(t, r, 1, s.stok_kodu);
            koy(t, r, 2, s.stok_adi);
            koy(t, r, 3, QString::number(s.miktar), Bicim::Normal, Tur::Sayi).sayi = double(s.miktar);
            // A rate of 20 becomes the text "%20"; zero or below leaves the cell empty, and the
            // workbook then writes nothing there.
            koy(t, r, 4, s.kdv > 0 ? QStringLiteral("%") + QString::number(s.kdv) : QString());
            tutar_koy(t, r, 5, s.birim_fiyat);
            break;
        }
        ++r;
    }
    // Two empty rows, then the summary.
    r += 2;
    const Ozet& oz = rapor.ozet;
    // Balances carry their mark as a text beside the number: (A) at 0 or above, (B) below.
    auto isaret = [](double v) { return v < 0 ? QStringLiteral("(B)") : QStringLiteral("(A)"); };
    const struct
    {
        const char* etiket;
        double deger;
        bool isaretli;
    } ozet[] = {
        {"TOPLAM BORÇ:", oz.toplam_borc, false},
        {"TOPLAM ALACAK:", oz.toplam_alacak, false},
        {"MEVCUT BAKİYE:", oz.mevcut, true},
        {"DEVREDEN BAKİYE:", oz.devreden, true},
    };
    for (const auto& s : ozet) {
        koy(t, r, 4, QString::fromUtf8(s.etiket), Bicim::KalinSag);
        // The amount is written without its sign because the mark carries it: a current balance of
        // -1250 becomes 1250 with (B), and exactly 0 gets (A).
        tutar_koy(t, r, 5, std::fabs(s.deger), Bicim::KalinSag);
        if (s.isaretli) {
            // Done after `tutar_koy`, which has already read the number from the unmarked text and
            // would clear a mark set earlier. The mark is kept twice: joined to the text for the
            // CSV, and alone in `isaret` so the workbook can keep the amount numeric.
            Hucre& h = t.satirlar[size_t(r)][5];
            h.isaret = isaret(s.deger);
            h.metin += QLatin1Char(' ') + h.isaret;
        }
        ++r;
    }
    // `r` is already past the last summary row, so r + 1 leaves one empty row before the strip.
    yaslandirma_seridi(t, r + 1, oz);
    return t;
}

// Column widths in characters: the longest text plus one, never under the starting width nor over
// `azami`. In the last column a 25-character description gives 26, a 50-character one is cut to
// 32, and short ones keep 22. Measuring starts at the column headings so that a long company title
// or address does not widen the columns.
std::array<double, 8> sutun_genislikleri(const Tablo& t)
{
    std::array<double, 8> en = {12, 10, 14, 12, 20, 12, 12, 22};
    const std::array<double, 8> azami = {22, 16, 22, 18, 28, 16, 16, 32};
    for (size_t r = size_t(t.baslik_satiri); r < t.satirlar.size(); ++r)
        for (size_t c = 0; c < 8; ++c)
            if (!t.satirlar[r][c].metin.isEmpty())
                en[c] = std::max(en[c], double(t.satirlar[r][c].metin.size() + 1));
    for (size_t c = 0; c < 8; ++c)
        en[c] = std::min(en[c], azami[c]);
    return en;
}

QByteArray csv_baytlari(const Tablo& t)
{
    // The UTF-8 byte order mark lets Excel recognise the encoding; without it Turkish letters can
    // come out garbled.
    QByteArray b("\xEF\xBB\xBF");
    for (const auto& satir : t.satirlar) {
        QStringList hucreler;
        for (int c = 0; c < 8; ++c)
            hucreler << satir[size_t(c)].metin;
        b += belge_dosyasi::csv_satiri(hucreler, QLatin1Char(',')).toUtf8();
    }
    return b;
}

namespace {

// Writes the grid as a workbook to `yol` and returns an empty string on success, else the error
// text. `hedef` is used only in that text, so the user sees the chosen file's name and not the
// temporary one. Removing a partial file is left to the caller.
QString xlsx_yaz(const QString& yol, const QString& hedef, const Tablo& t)
{
    const QByteArray ad = QFile::encodeName(yol);
    lxw_workbook_options secenek{};
    const QByteArray gecici_klasor = QFile::encodeName(QFileInfo(yol).absolutePath());
    // The library's own temporary files go to the folder of the output file. The option holds a
    // bare pointer, so the byte array behind it is a named local that outlives the call below.
    secenek.tmpdir = const_cast<char*>(gecici_klasor.constData());
    lxw_workbook* wb = workbook_new_opt(ad.constData(), &secenek);
    if (!wb)
        return QStringLiteral("Çalışma kitabı oluşturulamadı.");
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Cari Ekstresi");
    lxw_format* kalin = workbook_add_format(wb);
    format_set_bold(kalin);
    lxw_format* unvan = workbook_add_format(wb);
    format_set_bold(unvan);
    format_set_font_size(unvan, 14);
    format_set_align(unvan, LXW_ALIGN_CENTER);
    lxw_format* orta = workbook_add_format(wb);
    format_set_align(orta, LXW_ALIGN_CENTER);
    lxw_format* kalin_sag = workbook_add_format(wb);
    format_set_bold(kalin_sag);
    format_set_align(kalin_sag, LXW_ALIGN_RIGHT);
    auto bicim = [&](Bicim b) -> lxw_format* {
        switch (b) {
        case Bicim::Kalin:
            return kalin;
        case Bicim::Unvan:
            return unvan;
        case Bicim::Orta:
            return orta;
        case Bicim::KalinSag:
            return kalin_sag;
        case Bicim::Normal:
            break;
        }
        // A null format means the workbook's default cell format.
        return nullptr;
    };
    const std::array<double, 8> en = sutun_genislikleri(t);
    for (int c = 0; c < 8; ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), en[size_t(c)], nullptr);
    for (const Birlesim& m : t.birlesimler) {
        const Hucre& h = t.satirlar[size_t(m.satir)][size_t(m.ilk_sutun)];
        // The merge call writes the text of the first cell itself, which is why the cell loop
        // below skips every cell inside a merged range.
        worksheet_merge_range(ws, lxw_row_t(m.satir), lxw_col_t(m.ilk_sutun), lxw_row_t(m.satir),
                              lxw_col_t(m.son_sutun), h.metin.toUtf8().constData(), bicim(h.bicim));
    }
    auto birlesik = [&](size_t r, size_t c) {
        for (const Birlesim& m : t.birlesimler)
            if (size_t(m.satir) == r && c >= size_t(m.ilk_sutun) && c <= size_t(m.son_sutun))
                return true;
        return false;
    };
    xlsx_hucre::Yazici yazici(wb);
    for (size_t r = 0; r < t.satirlar.size(); ++r)
        for (size_t c = 0; c < 8; ++c) {
            const Hucre& h = t.satirlar[r][c];
            if (h.metin.isEmpty() || birlesik(r, c))
                continue;
            const unsigned R = unsigned(r), C = unsigned(c);
            // The typed writer is given only normal or bold, so right alignment from `KalinSag`
            // reaches text cells alone. Title and address cells never get here, being merged.
            const auto g = h.bicim == Bicim::Normal ? xlsx_hucre::Gorunum::Normal : xlsx_hucre::Gorunum::Kalin;
            switch (h.tur) {
            case Tur::Tutar:
                yazici.tutar(ws, R, C, h.sayi, g);
                // The balance's mark goes into the cell to the right, column 6 for the summary,
                // leaving column 5 a number usable in formulas. The grid has no text in that
                // neighbour, so the loop does not overwrite the mark.
                if (!h.isaret.isEmpty() && c + 1 < 8)
                    yazici.metin(ws, R, C + 1, h.isaret, g);
                break;
            case Tur::Sayi:
                yazici.sayi(ws, R, C, h.sayi, g);
                break;
            case Tur::Tarih:
                yazici.tarih_metni(ws, R, C, h.metin, g);
                break;
            case Tur::Saat:
                yazici.saat_metni(ws, R, C, h.metin, g);
                break;
            case Tur::TarihSaat:
                yazici.tarih_saat_metni(ws, R, C, h.metin, g);
                break;
            case Tur::Metin:
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), h.metin.toUtf8().constData(), bicim(h.bicim));
                break;
            }
        }
    // Cleared so that a value left by an earlier call is not reported as the cause of a failed
    // close.
    errno = 0;
    // Closing is what assembles and writes the file, so disk errors show up here. It also frees
    // the workbook, even on failure; `wb` and its formats must not be used afterwards.
    const lxw_error e = workbook_close(wb);
    if (e == LXW_ERROR_CREATING_XLSX_FILE || e == LXW_ERROR_CREATING_TMPFILE) {
        const QString neden = errno ? QString::fromLocal8Bit(std::strerror(errno)) : QString::fromUtf8(lxw_strerror(e));
        return QStringLiteral("%1 oluşturulamadı: %2").arg(QDir::toNativeSeparators(hedef), neden);
    }
    if (e != LXW_NO_ERROR)
        return QStringLiteral("Çalışma kitabı yazılamadı: ") + QString::fromUtf8(lxw_strerror(e));
    return {};
}

} // namespace

// The extension picks the format: ".csv" in any letter case gives the CSV, every other name a
// workbook. The workbook is first completed at a temporary path and only then put in place of
// `yol`, so a failed write does not touch an existing file there. Each failure comes back with the
// same title and leading text, followed by the cause.
IslemSonucu excel_ciktisi_olustur(const QString& yol, const Baslik& baslik, const Rapor& rapor)
{
    const Tablo t = tablo_olustur(baslik, rapor);
    const QString baslik_metni = QStringLiteral("Hata");
    const QString on = QStringLiteral("Excel aktarımı başarısız:\n");
    if (yol.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
        const IslemSonucu y = belge_dosyasi::yaz(yol, csv_baytlari(t));
        if (!y)
            return IslemSonucu::hata(baslik_metni, on + y.metin);
        return IslemSonucu::tamam();
    }
    const QString gecici = belge_dosyasi::gecici_yol(yol);
    const QString hata = xlsx_yaz(gecici, yol, t);
    if (!hata.isEmpty()) {
        QFile::remove(gecici);
        return IslemSonucu::hata(baslik_metni, on + hata);
    }
    const IslemSonucu y = belge_dosyasi::yerine_koy(gecici, yol);
    if (!y)
        return IslemSonucu::hata(baslik_metni, on + y.metin);
    return IslemSonucu::tamam();
}

} // namespace ekstre
