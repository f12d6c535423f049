// Ageing report. The accounts are aged side by side (each account's open items are its own), then
// listed in the order of their first movement.
#include "reports/yaslandirma.h"
#include <QFileInfo>
#include <xlsxwriter.h>

namespace rapor {

using vade::Dilim;

namespace {

// Matched by position with DILIM_BASLIKLARI: tutarlar() walks this list and basliklar() the other,
// so a bucket added or moved in one must change in both, or amounts stand under the wrong head.
// Okunamayan is not here because its column is optional.
const Dilim DILIM_SIRASI[5] = {vade::Gelmemis, vade::Gun0_30, vade::Gun31_60, vade::Gun61_90, vade::Gun90_Ustu};
const char* const DILIM_BASLIKLARI[5] = {"Vadesi Gelmemiş", "0-30", "31-60", "61-90", "90+"};

// The amounts of a row in column order.
std::vector<long long> tutarlar(const vade::Yaslandirma& y, bool okunamayan)
{
    // The order must stay that of basliklar() after its two text columns. Without `okunamayan` a
    // row has 7 amounts, with it 8, so every row of one report must be built with the same flag.
    std::vector<long long> v;
    for (Dilim d : DILIM_SIRASI)
        v.push_back(y.dilim[d]);
    if (okunamayan)
        v.push_back(y.dilim[vade::Okunamayan]);
    v.push_back(y.avans);
    v.push_back(y.toplam);
    return v;
}

bool gruba_uyar(const QString& grup, const QString& secilen)
{
    // Both names are folded before comparing, and the whole group name must match, not a part of
    // it.
    const QString s = secilen.trimmed();
    return tumu_mu(s) || arama_katla(grup) == arama_katla(s);
}

} // namespace

QString esas_metni(vade::Esas esas)
{
    return esas == vade::Esas::Vade ? QStringLiteral("Vade Tarihi") : QStringLiteral("Belge Tarihi");
}

QStringList YaslandirmaRaporu::basliklar() const
{
    QStringList b{QStringLiteral("Cari Kodu"), QStringLiteral("Ünvanı")};
    for (const char* d : DILIM_BASLIKLARI)
        b << QString::fromUtf8(d);
    if (okunamayan_var)
        b << QStringLiteral("Tarihi Okunamayan");
    b << QStringLiteral("Avans") << QStringLiteral("Toplam");
    return b;
}

Tablo YaslandirmaRaporu::tablo() const
{
    Tablo t;
    t.reserve(satirlar.size() + 1);
    auto satir = [&](const QString& kod, const QString& unvan, const vade::Yaslandirma& y) {
        QStringList l{kod, unvan};
        for (long long k : tutarlar(y, okunamayan_var))
            l << vade::kurus_metni(k, false);
        t.push_back(std::move(l));
    };
    for (const YaslandirmaSatiri& s : satirlar)
        satir(s.kod, s.unvan, s.y);
    // The totals row is added even when no account is listed, so the table is never empty. Row i
    // of the table is satirlar[i], except the last one; yaslandirma_pdf() counts on both.
    satir(QString(), QStringLiteral("TOPLAM"), toplam);
    return t;
}

YaslandirmaRaporu yaslandirma_hesapla(const std::vector<vade::HesapHareketleri>& hesaplar,
                                      const YaslandirmaKriteri& kriter)
{
    const bool hepsi = tumu_mu(kriter.arama);
    const QString aranan = arama_katla(kriter.arama.trimmed());
    std::vector<const vade::HesapHareketleri*> secilen;
    for (const vade::HesapHareketleri& h : hesaplar) {
        if (!gruba_uyar(h.grup, kriter.grup))
            continue;
        // A code must match whole, while a title need only contain the text: searching "120"
        // leaves out account 1201 unless its title holds "120".
        if (!hepsi && arama_katla(h.kod) != aranan && !arama_katla(h.unvan).contains(aranan))
            continue;
        // Only pointers are kept, so `hesaplar` must stay unchanged until the rows are copied out
        // below.
        secilen.push_back(&h);
    }
    // One result slot per account is made before the parallel part. Each task writes only the
    // slots of its own index range, so no lock is needed and the order of the accounts is kept
    // whichever task ends first.
    std::vector<vade::Yaslandirma> y(secilen.size());
    const std::vector<Parca> p = parcalar(secilen.size());
    paralel::yan_yana(p.size(), [&](size_t i) {
        for (size_t j = p[i].first; j < p[i].second; ++j)
            y[j] = vade::yaslandir(vade::acik_kalemler(secilen[j]->hareketler, kriter.gun), kriter.gun, kriter.esas);
    });

    YaslandirmaRaporu r;
    for (size_t j = 0; j < secilen.size(); ++j) {
        const vade::Yaslandirma& a = y[j];
        // The balance alone does not decide: 500,00 open against an advance of 500,00 leaves a
        // balance of 0, yet the account must be listed. A balance without any open item also keeps
        // its row.
        bool bos = a.avans == 0 && a.bakiye == 0;
        for (long long d : a.dilim)
            bos = bos && d == 0;
        if (bos)
            continue;
        for (int d = 0; d < vade::DILIM_SAYISI; ++d)
            r.toplam.dilim[d] += a.dilim[d];
        r.toplam.avans += a.avans;
        r.toplam.toplam += a.toplam;
        r.toplam.bakiye += a.bakiye;
        // One listed account with an unreadable date is enough to give the extra column to all
        // rows, the totals included.
        r.okunamayan_var = r.okunamayan_var || a.dilim[vade::Okunamayan] != 0;
        r.satirlar.push_back({secilen[j]->kod, secilen[j]->unvan, secilen[j]->grup, a});
    }
    return r;
}

YaslandirmaRaporu yaslandirma_raporu(const QString& klasor, const YaslandirmaKriteri& kriter)
{
    return yaslandirma_hesapla(vade::tum_hesap_hareketleri(klasor), kriter);
}

QString kriter_satiri(const YaslandirmaKriteri& kriter)
{
    return QStringLiteral("Rapor Tarihi: %1   Esas Alınan Tarih: %2")
        .arg(vade::tarih_metni(kriter.gun), esas_metni(kriter.esas));
}

IslemSonucu yaslandirma_pdf(const QString& hedef, const YaslandirmaRaporu& r, const YaslandirmaKriteri& kriter,
                            const QString& firma, const QDateTime& an)
{
    const pdf::YaziTipi f = rapor_fontu();
    const double W = pdf::A4_GENISLIK, H = pdf::A4_YUKSEKLIK;
    const double sol = 30, sag = W - 30;
    const QStringList basliklar = r.basliklar();
    // All columns but code and title are amounts, 7 or 8 of them. With 8 they narrow from 54 to 48
    // points, taking 384 instead of 378 in all, so the title column keeps nearly its width.
    const int tutar_sayisi = int(basliklar.size()) - 2;
    const double tutar_eni = tutar_sayisi > 7 ? 48 : 54;
    const double unvan_x = sol + 52;
    const double unvan_eni = sag - tutar_sayisi * tutar_eni - unvan_x - 6;
    const Tablo t = r.tablo();

    // Every page carries the head and the column heads; the rows below run from the same height.
    const double ilk_satir = H - 40 - 22 - 18 - 8 - 14 - 18 - 6 - 10;
    // Baselines lie 12 points apart and the last may not fall below 50, which keeps the foot free.
    // With a page height of 842 the first row is at 706, giving 54 + 1 = 55 rows. The 14, 18, 6
    // and 10 in `ilk_satir` are the steps taken down the page below; change them together.
    const int sayfa_basina = int((ilk_satir - 50) / 12) + 1;
    // Rounded up: at 55 rows a page, 56 table rows give (56 + 54) / 55 = 2 pages.
    const int sayfa_sayisi = std::max(1, int((t.size() + size_t(sayfa_basina) - 1) / size_t(sayfa_basina)));

    pdf::Belge b(hedef);
    size_t i = 0;
    for (int sayfa = 1; sayfa <= sayfa_sayisi; ++sayfa) {
        b.sayfa_ekle(W, H);
        double y = sayfa_basi(b, f, {H - 40, 22, 18, sol, sag}, firma, QStringLiteral("YAŞLANDIRMA RAPORU"), an);
        y -= 14;
        b.yazi_tipi(f, 8);
        b.yaz(sol, y, kriter_satiri(kriter));
        y -= 18;
        b.yazi_tipi(f, 7.5);
        b.yaz(sol, y, basliklar.value(0));
        b.yaz(unvan_x, y, basliklar.value(1));
        for (int c = 0; c < tutar_sayisi; ++c) {
            // A head wider than its column goes on two lines, its first word above.
            const QString bas = basliklar.value(c + 2);
            // Columns are placed by their right edge, counted back from the margin: the last ends
            // at `sag`, the first of seven at sag - 6 x 54. The amounts below use the same
            // formula, so heads and figures stay aligned.
            const double x = sag - (tutar_sayisi - 1 - c) * tutar_eni;
            const int bosluk = bas.indexOf(QLatin1Char(' '));
            if (bosluk > 0 && b.genislik(bas) > tutar_eni - 4) {
                b.sag_yaz(x, y + 9, bas.left(bosluk));
                b.sag_yaz(x, y, bas.mid(bosluk + 1));
            } else {
                b.sag_yaz(x, y, bas);
            }
        }
        y -= 6;
        b.cizgi(sol, y, sag, y);
        y -= 10;
        // `n` counts the rows of this page, while `i` goes on through the table from page to page.
        for (int n = 0; n < sayfa_basina && i < t.size(); ++n, ++i) {
            const QStringList& s = t[i];
            const bool toplam_satiri = i + 1 == t.size();
            if (toplam_satiri) {
                b.cizgi(sol, y + 8, sag, y + 8, 0.5);
                y -= 2;
            }
            // The totals test must come first: the last table row has no entry in `satirlar`, and
            // indexing it would read past the end.
            const bool uyumsuz = !toplam_satiri && !r.satirlar[i].y.tutarli();
            if (uyumsuz)
                b.renk(0.8, 0, 0);
            b.yaz(sol, y, pdf::kisalt(f, 7.5, s.value(0), unvan_x - sol - 4));
            b.yaz(unvan_x, y, pdf::kisalt(f, 7.5, s.value(1), unvan_eni));
            for (int c = 0; c < tutar_sayisi; ++c)
                b.sag_yaz(sag - (tutar_sayisi - 1 - c) * tutar_eni, y, s.value(c + 2));
            // The colour holds until it is set again, so without this the rows after an
            // inconsistent one would be red too.
            if (uyumsuz)
                b.renk(0, 0, 0);
            y -= 12;
        }
        b.yazi_tipi(f, 8);
        b.orta_yaz(W / 2, 20, QStringLiteral("Sayfa %1 / %2").arg(sayfa).arg(sayfa_sayisi));
    }
    return pdf_sonucu(b.bitir());
}

IslemSonucu yaslandirma_xlsx(const QString& hedef, const YaslandirmaRaporu& r, const YaslandirmaKriteri& kriter)
{
    return xlsx_yaz(hedef, [&](lxw_workbook* wb) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Yaşlandırma");
        // Formats belong to the workbook and are freed with it; nothing here releases them. A cell
        // takes a single format, so each combination of bold, colour and number format needs one
        // of its own.
        lxw_format* baslik = workbook_add_format(wb);
        format_set_bold(baslik);
        format_set_align(baslik, LXW_ALIGN_CENTER);
        lxw_format* para = workbook_add_format(wb);
        format_set_num_format(para, "#,##0.00");
        lxw_format* kalin_para = workbook_add_format(wb);
        format_set_num_format(kalin_para, "#,##0.00");
        format_set_bold(kalin_para);
        lxw_format* kalin = workbook_add_format(wb);
        format_set_bold(kalin);
        lxw_format* tarih = workbook_add_format(wb);
        format_set_num_format(tarih, "dd.mm.yyyy");
        format_set_align(tarih, LXW_ALIGN_LEFT);
        lxw_format* kirmizi = workbook_add_format(wb);
        format_set_num_format(kirmizi, "#,##0.00");
        format_set_font_color(kirmizi, LXW_COLOR_RED);

        worksheet_write_string(ws, 0, 0, "Rapor Tarihi:", kalin);
        lxw_datetime dt{kriter.gun.year(), kriter.gun.month(), kriter.gun.day(), 0, 0, 0};
        // An invalid report day leaves the cell empty; the zeros it puts in `dt` are not written
        // as a date.
        if (kriter.gun.isValid())
            worksheet_write_datetime(ws, 0, 1, &dt, tarih);
        worksheet_write_string(ws, 0, 2, "Esas Alınan Tarih:", kalin);
        xlsx_metin(ws, 0, 3, esas_metni(kriter.esas), nullptr);

        const QStringList b = r.basliklar();
        for (int c = 0; c < b.size(); ++c)
            xlsx_metin(ws, 2, unsigned(c), b[c], baslik);
        // Rows count from 0: the criteria are in row 0, row 1 stays blank, the heads are in row 2
        // and the accounts start here.
        lxw_row_t satir = 3;
        // Writes one row and moves `satir` on. Amounts come from tutarlar() with the flag that
        // basliklar() also uses, so they fall under their heads, and they are stored as numbers in
        // lira, not as text, so that the sheet can calculate with them.
        auto yaz = [&](const QString& kod, const QString& unvan, const vade::Yaslandirma& y, lxw_format* bicim,
                       lxw_format* metin_bicimi) {
            xlsx_metin(ws, satir, 0, kod, metin_bicimi);
            xlsx_metin(ws, satir, 1, unvan, metin_bicimi);
            lxw_col_t c = 2;
            for (long long k : tutarlar(y, r.okunamayan_var))
                worksheet_write_number(ws, satir, c++, vade::kurus_tl(k), bicim);
            ++satir;
        };
        // Only the amounts of an inconsistent row turn red; its code and title keep the default
        // format.
        for (const YaslandirmaSatiri& s : r.satirlar)
            yaz(s.kod, s.unvan, s.y, s.y.tutarli() ? para : kirmizi, nullptr);
        yaz(QString(), QStringLiteral("TOPLAM"), r.toplam, kalin_para, kalin);
        worksheet_set_column(ws, 0, 0, 14, nullptr);
        worksheet_set_column(ws, 1, 1, 40, nullptr);
        // The last index follows the number of heads: 9 heads make this columns 2 to 8, and 10
        // make it 2 to 9.
        worksheet_set_column(ws, 2, lxw_col_t(b.size() - 1), 16, nullptr);
    });
}

} // namespace rapor
