/*
 * Draws a quote as an A4 PDF, working down the page: firm heading, quote details beside the
 * customer, the table of lines, totals where they apply, the tax sentence and the note. Cizici
 * carries the current height `y` that the drawing steps share and lower as they go, and starts a
 * new page when a block would pass the bottom margin. Quotes that have no lines or an unpriced
 * line are refused before the document is opened. Prices of job lines are printed as stored,
 * without costing them again.
 */
#include "quotes/teklif_pdf.h"
#include "common/money.h"
#include "common/pdf_canvas.h"
#include "common/settings.h"

namespace teklif {

namespace {

// Heights are measured from the bottom of the page, so writing starts at UST and moves towards ALT
// by subtracting.
constexpr double SOL = 40, SAG = pdf::A4_GENISLIK - 40, ALT = 50;
constexpr double UST = pdf::A4_YUKSEKLIK - 50;
// Columns of the table: description, quantity, unit price, total (right edges of the numbers).
constexpr double S_MIKTAR = 370, S_BIRIM = 465, S_TUTAR = SAG;
// Descriptions start at 40 and wrap by 340. Quantities are right-aligned at 370 and grow
// leftwards, so a wider description column would eat into their room.
constexpr double ACIKLAMA_EN = 300;

// A setting that is not text, or is blank, falls back to a fixed heading, so the top of the page
// is never empty.
QString firma_unvani()
{
    const Json v = settings::get_setting(QStringLiteral("sirket.unvan"), Json(""));
    const QString u = v.is_string() ? QString::fromStdString(v.get<std::string>()).trimmed() : QString();
    return u.isEmpty() ? QStringLiteral("FİRMA ADI") : u;
}

QString para(const Decimal& d, int hane = 2)
{
    return money::para_metni_sabit_hane(d, hane);
}

// Uses as many decimals as the price has, from two to four; a price of 0.0333 cut to 0.03 would no
// longer agree with the total beside it.
QString birim_para(const Decimal& d)
{
    return para(d, fiyat_hanesi(d));
}

// Holds the document by reference, so the document must outlive it. `f` is the regular face and
// `k` the bold one; `y` is where the next text goes, and yeni_sayfa must run once before anything
// is drawn.
struct Cizici
{
    pdf::Belge& b;
    pdf::YaziTipi f, k;
    double y = UST;

    void yeni_sayfa()
    {
        b.sayfa_ekle(pdf::A4_GENISLIK, pdf::A4_YUKSEKLIK);
        y = UST;
    }
    // Only makes sure the space is there, by changing page if needed; the caller still lowers `y`
    // itself.
    void yer_ac(double gerek)
    {
        if (y - gerek < ALT)
            yeni_sayfa();
    }
    void tablo_basi()
    {
        b.yazi_tipi(k, 9);
        b.yaz(SOL, y, QStringLiteral("Açıklama"));
        b.sag_yaz(S_MIKTAR, y, QStringLiteral("Miktar"));
        b.sag_yaz(S_BIRIM, y, QStringLiteral("Birim Fiyat"));
        b.sag_yaz(S_TUTAR, y, QStringLiteral("Tutar"));
        y -= 5;
        b.cizgi(SOL, y, SAG, y, 0.8);
        y -= 12;
    }
    // Keeps a row whole: its height is known before drawing, 11 per wrapped line plus 4, so three
    // lines need 37. If that does not fit, the row moves to a new page under a repeated table
    // head.
    void satir(const QString& aciklama, const QString& miktar, const QString& birim, const QString& tutar)
    {
        const QStringList satirlar = pdf::kelime_sar(f, 9, aciklama, ACIKLAMA_EN);
        const double gerek = satirlar.size() * 11 + 4;
        if (y - gerek < ALT) {
            yeni_sayfa();
            tablo_basi();
        }
        // Has to come after the possible page change, because tablo_basi leaves the bold face
        // selected.
        b.yazi_tipi(f, 9);
        // The figures are written before the description loop lowers `y`, which puts them level
        // with the first line of the description.
        b.sag_yaz(S_MIKTAR, y, miktar);
        b.sag_yaz(S_BIRIM, y, birim);
        b.sag_yaz(S_TUTAR, y, tutar);
        for (const QString& s : satirlar) {
            b.yaz(SOL, y, s);
            y -= 11;
        }
        y -= 4;
    }
};

} // namespace

// A quote without a number yet is offered as Teklif_taslak.pdf.
QString pdf_onerilen_ad(const Teklif& t)
{
    return QStringLiteral("Teklif_%1.pdf").arg(t.teklif_no.isEmpty() ? QStringLiteral("taslak") : t.teklif_no);
}

IslemSonucu teklif_pdf_yaz(const Teklif& t, const QString& hedef, const QDateTime& an, int kdv)
{
    // Both refusals come before the document object is created for `hedef`.
    if (fiyatsiz_var(t))
        return IslemSonucu::uyari(QStringLiteral("Teklif PDF"),
                                  QStringLiteral("Fiyatsız satırı olan teklifin PDF'i oluşturulamaz."));
    if (t.satirlar.empty())
        return IslemSonucu::uyari(QStringLiteral("Teklif PDF"), QStringLiteral("Teklifte satır yok."));

    pdf::Belge b(hedef);
    Cizici c{b, pdf::ilk_yuklenen({QStringLiteral("C:/Windows/Fonts/arial.ttf"), QStringLiteral("arial.ttf")}, false),
             pdf::ilk_yuklenen({QStringLiteral("C:/Windows/Fonts/arialbd.ttf"), QStringLiteral("arialbd.ttf")}, true)};
    c.yeni_sayfa();

    // The page head: firm title, its address and telephone, the document's name, the date line.
    const double orta = pdf::A4_GENISLIK / 2;
    b.yazi_tipi(c.f, 14);
    b.orta_yaz(orta, c.y, firma_unvani());
    c.y -= 14;
    b.yazi_tipi(c.f, 8.5);
    const QString adres =
        settings::company_line({QStringLiteral("adres"), QStringLiteral("ilce"), QStringLiteral("il")});
    const QString iletisim =
        settings::company_line({QStringLiteral("telefon"), QStringLiteral("eposta"), QStringLiteral("web")});
    // A blank line is skipped without using height. A long one is shortened to the width between
    // the margins so that it stays on one line.
    for (const QString& s : {adres, iletisim})
        if (!s.isEmpty()) {
            b.orta_yaz(orta, c.y, pdf::kisalt(c.f, 8.5, s, SAG - SOL));
            c.y -= 11;
        }
    c.y -= 6;
    b.yazi_tipi(c.k, 12);
    b.orta_yaz(orta, c.y, QStringLiteral("TEKLİF"));
    c.y -= 18;
    b.yazi_tipi(c.f, 9);
    b.yaz(SOL, c.y, QStringLiteral("Tarih: ") + an.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    c.y -= 8;
    b.cizgi(SOL, c.y, SAG, c.y);
    c.y -= 18;

    // Number, date, validity at the right; the customer at the left.
    const double bilgi_y = c.y;
    b.yazi_tipi(c.f, 9.5);
    const QDate son = son_gecerlilik(t.tarih, t.gecerlilik);
    const QString bilgiler[3] = {QStringLiteral("Teklif No: ") + t.teklif_no,
                                 QStringLiteral("Teklif Tarihi: ") + t.tarih.toString(QStringLiteral("dd.MM.yyyy")),
                                 QStringLiteral("Geçerlilik: %1 gün (%2 tarihine kadar)")
                                     .arg(t.gecerlilik)
                                     .arg(son.toString(QStringLiteral("dd.MM.yyyy")))};
    for (const QString& s : bilgiler) {
        b.sag_yaz(SAG, c.y, s);
        c.y -= 13;
    }
    // The customer block starts again at the height where the details on the right began, using
    // its own `y` so the two columns descend independently.
    double y = bilgi_y;
    b.yazi_tipi(c.k, 10);
    b.yaz(SOL, y, QStringLiteral("Sayın"));
    y -= 13;
    // The title is preferred; `musteri` is used only when the title is blank.
    const QString musteri = !t.unvan.trimmed().isEmpty() ? t.unvan.trimmed() : t.musteri.trimmed();
    for (const QString& s : pdf::kelime_sar(c.f, 10, musteri, 260)) {
        b.yazi_tipi(c.f, 10);
        b.yaz(SOL, y, s);
        y -= 13;
    }
    // Continues below the longer column. The details always drop 39, while a name wrapped to three
    // lines drops 52 with its heading, so in that case the name decides.
    c.y = std::min(c.y, y) - 14;

    c.tablo_basi();
    for (const TeklifSatiri& s : t.satirlar) {
        // A job line prints one row for each stored quantity price, so a job quoted for three
        // quantities takes three rows.
        if (s.is_satiri) {
            for (const MiktarFiyati& f : s.is.fiyatlar)
                c.satir(is_tanimi_metni(s.is, f.miktar), adet_metni(f.miktar), birim_para(f.birim_fiyat),
                        para(f.fiyat));
        } else {
            // Stock totals are worked out here and rounded to the kuruş: 3 at 0.3333 is 0.9999,
            // printed as 1.00.
            const Decimal tutar = (s.stok.fiyat * s.stok.miktar).rounded(2);
            const QString birim = s.stok.birim.trimmed().isEmpty() ? QStringLiteral("Adet") : s.stok.birim.trimmed();
            c.satir(s.stok.stok_adi, sayi_metni(s.stok.miktar) + QLatin1Char(' ') + birim, birim_para(s.stok.fiyat),
                    para(tutar));
        }
    }
    b.cizgi(SOL, c.y + 6, SAG, c.y + 6, 0.5);
    c.y -= 8;

    // A total only where it means one thing: every job with a single quantity.
    if (miktar_sutunu(t) == 1) {
        // Tax is taken once on the total and rounded before it is added, so the printed lines sum
        // exactly: 1234.56 at 20 % gives 246.91 and 1481.47.
        const Decimal top = toplam(t, 0);
        const Decimal kdv_tutari = Decimal::divide(top * Decimal::from_int(kdv), Decimal::from_int(100), 2);
        // Three rows of 13 plus the gap of 6 make 45, which keeps the total, tax and grand total
        // together on one page.
        c.yer_ac(45);
        b.yazi_tipi(c.f, 9.5);
        const QString satirlar[3][2] = {
            {QStringLiteral("Toplam:"), para(top)},
            {QStringLiteral("KDV (%") + QString::number(kdv) + QStringLiteral("):"), para(kdv_tutari)},
            {QStringLiteral("Genel Toplam:"), para(top + kdv_tutari)}};
        for (const auto& s : satirlar) {
            b.sag_yaz(S_BIRIM, c.y, s[0]);
            b.sag_yaz(S_TUTAR, c.y, s[1]);
            c.y -= 13;
        }
        c.y -= 6;
    }
    c.yer_ac(30);
    b.yazi_tipi(c.f, 9);
    b.yaz(SOL, c.y,
          QStringLiteral("Fiyatlarımıza KDV dahil değildir (KDV oranı %") + QString::number(kdv) +
              QStringLiteral(")."));
    c.y -= 18;
    if (!t.not_.trimmed().isEmpty()) {
        // Reserves enough for the heading and the first line of the note, so "Not:" is not left
        // alone at the foot of a page.
        c.yer_ac(30);
        b.yazi_tipi(c.k, 9);
        b.yaz(SOL, c.y, QStringLiteral("Not:"));
        c.y -= 12;
        b.yazi_tipi(c.f, 9);
        // Line breaks typed in the note are kept, and each paragraph is wrapped to the full width.
        for (const QString& paragraf : t.not_.split(QLatin1Char('\n')))
            for (const QString& s : pdf::kelime_sar(c.f, 9, paragraf, SAG - SOL)) {
                // Space is checked line by line, so a long note can run over several pages; the
                // face is chosen again after each possible page change.
                c.yer_ac(12);
                b.yazi_tipi(c.f, 9);
                b.yaz(SOL, c.y, s);
                c.y -= 11;
            }
    }
    // The outcome of finishing the document is what the caller receives.
    return b.bitir();
}

} // namespace teklif
