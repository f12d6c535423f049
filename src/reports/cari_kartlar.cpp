// Account card list. The accounts are read field by field like the movements (only five fields of
// each account are needed), so a large list shows as quickly as it can be read.
#include "reports/cari_kartlar.h"
#include "accounts/cari_anahtarlar.h"
#include <xlsxwriter.h>

namespace rapor {

namespace k = cari::anahtar;

Tablo cari_kartlari_oku(const QString& klasor)
{
    // The order here must match KartSutunu: each field lands in `d` at its position in this list,
    // and the row is built in that same order, so k::cari_kodu at index 2 becomes KartKod.
    static const std::vector<std::string> alanlar{k::unvan, k::yetkili_kisi, k::cari_kodu, k::telefon, k::cep_telefonu};
    Tablo t;
    (void)depo::ac(klasor)->alanlari_oku(depo::Tur::Hesap, alanlar, [&](const depo::AlanListesi& liste) {
        // Sized before the pieces start, because they run side by side and each assigns only the
        // rows of its own half-open range. No two write the same row, nothing is appended, and row
        // j stays the j-th stored account whichever piece ends first.
        t.resize(liste.boyut());
        const std::vector<Parca> p = parcalar(liste.boyut());
        paralel::yan_yana(p.size(), [&](size_t i) {
            std::string_view d[KART_SUTUN_SAYISI];
            for (size_t j = p[i].first; j < p[i].second; ++j) {
                liste.alanlar(j, d);
                QStringList s;
                s.reserve(KART_SUTUN_SAYISI);
                for (const std::string_view& h : d)
                    s.push_back(ham_metin(h));
                t[j] = std::move(s);
            }
        });
    });
    return t;
}

Tablo cari_kartlari_listele(const Tablo& kartlar, const QString& arama)
{
    if (tumu_mu(arama))
        return kartlar;
    // Both sides of the comparison go through arama_katla, so letter case does not decide a match;
    // the search text is folded once, outside the loop.
    const QString aranan = arama_katla(arama.trimmed());
    Tablo t;
    for (const QStringList& s : kartlar)
        if (arama_katla(s.value(KartKod)).contains(aranan) || arama_katla(s.value(KartUnvan)).contains(aranan))
            t.push_back(s);
    return t;
}

QString kart_sayisi_metni(int adet)
{
    return QStringLiteral("Listelenen Cari Kartı Sayısı: ") + QString::number(adet);
}

IslemSonucu cari_kartlar_pdf(const QString& hedef, const Tablo& tablo, const QString& firma, const QDateTime& an)
{
    const pdf::YaziTipi f = rapor_fontu();
    pdf::Belge b(hedef);
    const double W = pdf::A4_GENISLIK, H = pdf::A4_YUKSEKLIK, R = W - 40;
    // Left edges and text widths in points. Each width ends 10 points before the next column: the
    // title runs from 40 to 210 and the contact starts at 220.
    const double x[KART_SUTUN_SAYISI] = {40, 220, 320, 400, 480};
    const double en[KART_SUTUN_SAYISI] = {170, 90, 70, 70, 70};
    const QString basliklar[KART_SUTUN_SAYISI] = {QStringLiteral("Ünvanı"), QStringLiteral("Yetkili Kişi"),
                                                  QStringLiteral("Cari Kodu"), QStringLiteral("Telefon"),
                                                  QStringLiteral("Cep Telefonu")};
    double y = 0;
    // Starts a page and leaves `y` at its first row. The size 8 font is set last so that the heads
    // keep the font of the page top, and it has to be set again on each page.
    auto bas = [&] {
        b.sayfa_ekle(W, H);
        y = sayfa_basi(b, f, {H - 40, 22, 18, 40, R}, firma, QStringLiteral("CARİ KARTLARI LİSTESİ"), an);
        y -= 14;
        for (int c = 0; c < KART_SUTUN_SAYISI; ++c)
            b.yaz(x[c], y, basliklar[c]);
        y -= 12;
        b.cizgi(40, y, R, y);
        y -= 10;
        b.yazi_tipi(f, 8);
    };
    bas();
    for (const QStringList& s : tablo) {
        // The limit also keeps room for the closing line and count, which have no page check of
        // their own: a last row at 60 puts the line at 48 and the count at 34.
        if (y < 60)
            bas();
        // The size given to kisalt must equal the one set in `bas`, or texts are cut to the wrong
        // width.
        for (int c = 0; c < KART_SUTUN_SAYISI; ++c)
            b.yaz(x[c], y, pdf::kisalt(f, 8, s.value(c), en[c]));
        y -= 12;
    }
    b.cizgi(40, y, R, y);
    y -= 14;
    b.yazi_tipi(f, 10);
    b.sag_yaz(R, y, kart_sayisi_metni(int(tablo.size())));
    return pdf_sonucu(b.bitir());
}

IslemSonucu cari_kartlar_xlsx(const QString& hedef, const Tablo& tablo)
{
    return xlsx_yaz(hedef, [&](lxw_workbook* wb) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Cari Kartlar");
        lxw_format* baslik = workbook_add_format(wb);
        format_set_bold(baslik);
        format_set_align(baslik, LXW_ALIGN_CENTER);
        lxw_format* sayi = workbook_add_format(wb);
        format_set_bold(sayi);
        format_set_align(sayi, LXW_ALIGN_RIGHT);
        const char* basliklar[KART_SUTUN_SAYISI] = {"Ünvanı", "Yetkili Kişi", "Cari Kodu", "Telefon", "Cep Telefonu"};
        for (int c = 0; c < KART_SUTUN_SAYISI; ++c)
            worksheet_write_string(ws, 0, lxw_col_t(c), basliklar[c], baslik);
        // Row 0 holds the heads. After the loop `r` is the first free row, used for the count: 4
        // after three accounts, 1 for an empty table.
        lxw_row_t r = 1;
        for (const QStringList& s : tablo) {
            for (int c = 0; c < KART_SUTUN_SAYISI; ++c)
                xlsx_metin(ws, r, unsigned(c), s.value(c), nullptr);
            ++r;
        }
        // The UTF-8 temporary lives until the end of this statement, long enough for the call to
        // use its pointer.
        worksheet_merge_range(ws, r, 0, r, 4, kart_sayisi_metni(int(tablo.size())).toUtf8().constData(), sayi);
        const double genislik[KART_SUTUN_SAYISI] = {28, 22, 14, 16, 16};
        for (int c = 0; c < KART_SUTUN_SAYISI; ++c)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), genislik[c], nullptr);
    });
}

} // namespace rapor
