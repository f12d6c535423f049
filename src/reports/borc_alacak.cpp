// Debtor and creditor report. The movement file is scanned in pieces side by side; each piece
// reads its elements' code, title and amounts, and the balances are then summed in file order, so
// the sums are the same as in one pass.
#include "reports/borc_alacak.h"
#include "accounts/cari_anahtarlar.h"
#include "common/money.h"
#include "common/text.h"
#include "common/xlsx_hucre.h"
#include <algorithm>
#include <string>
#include <unordered_map>
#include <xlsxwriter.h>

namespace rapor {

namespace k = cari::anahtar;

QString rapor_adi(BorcAlacakModu mod)
{
    return mod == BorcAlacakModu::Borclu ? QStringLiteral("BORÇLU CARİLER RAPORU")
                                         : QStringLiteral("ALACAKLI CARİLER RAPORU");
}
// Heads the amount column in both the PDF and the sheet, so the two outputs agree.
QString tutar_basligi(BorcAlacakModu mod)
{
    return mod == BorcAlacakModu::Borclu ? QStringLiteral("Borç") : QStringLiteral("Alacak");
}
// borc_alacak_xlsx takes the total out of the finished text with iki_nokta_sonrasi, so the label
// and that call must be kept in step.
QString toplam_etiketi(BorcAlacakModu mod)
{
    return mod == BorcAlacakModu::Borclu ? QStringLiteral("Borç Tutarları Toplamı: ")
                                         : QStringLiteral("Alacak Tutarları Toplamı: ");
}
QString dosya_kok_adi(BorcAlacakModu mod)
{
    return mod == BorcAlacakModu::Borclu ? QStringLiteral("borclu_cariler") : QStringLiteral("alacakli_cariler");
}

// The order code, title, amount is fixed: the PDF and the sheet pick the cells by position.
// Amounts become text here, and both outputs start from that text.
Tablo BorcAlacakRaporu::tablo() const
{
    Tablo t;
    t.reserve(satirlar.size());
    for (const BorcAlacakSatiri& s : satirlar)
        t.push_back({s.kod, s.unvan, money::para_metni_yuvarla_cift(s.tutar)});
    return t;
}

namespace {

// What one movement contributes. The title stays a raw view into text owned elsewhere, so an
// Okunan must not outlive the list it was read from.
struct Okunan
{
    std::string kod; // trimmed; empty: skipped
    std::string_view unvan_ham;
    double borc = 0;
    double alacak = 0;
};

// The code with its blanks trimmed (the one key rule); escaped codes go the general way.
std::string kod_metni(std::string_view ham)
{
    // A missing or empty field gives an empty code, and bakiye_satirlari leaves such a movement
    // out.
    if (ham.data() == nullptr || ham.empty())
        return {};
    std::string_view ic;
    std::string cozulmus;
    // The quick path for a quoted text without a backslash: there is nothing to decode, so cutting
    // the quotes is enough. "120" in quotes, five characters, gives the three in the middle.
    if (ham.size() >= 2 && ham.front() == '"' && ham.find('\\') == std::string_view::npos) {
        ic = ham.substr(1, ham.size() - 2);
    } else {
        cozulmus = ham_metin(ham).trimmed().toStdString();
        return cozulmus;
    }
    return text::anahtar_kirp(ic);
}

} // namespace

// The order is a contract with bakiye_satirlari, which takes d[0] to d[3] as code, title, debit
// and credit.
const std::vector<std::string>& bakiye_alanlari()
{
    static const std::vector<std::string> a{k::cari_kodu, k::unvan, k::borc, k::alacak};
    return a;
}

// Turns movements into one balance per code. The rows stand in the order in which their codes
// first appear, and the title is that of the first movement.
std::vector<BakiyeSatiri> bakiye_satirlari(const depo::AlanListesi& liste)
{
    const size_t n = liste.boyut();
    std::vector<Okunan> okunan(n);
    const std::vector<Parca> p = parcalar(n);
    // Each piece writes only to the slots of its own range, and okunan has its full size
    // beforehand, so the workers need no lock.
    paralel::yan_yana(p.size(), [&](size_t i) {
        std::string_view d[4];
        for (size_t j = p[i].first; j < p[i].second; ++j) {
            liste.alanlar(j, d);
            Okunan& o = okunan[j];
            o.kod = kod_metni(d[0]);
            if (o.kod.empty())
                continue;
            o.unvan_ham = d[1];
            o.borc = ham_tutar(d[2]);
            o.alacak = ham_tutar(d[3]);
        }
    });

    std::vector<BakiyeSatiri> satirlar;
    std::unordered_map<std::string, size_t> sira;
    sira.reserve(4096);
    // This pass stays in one thread: adding doubles in another order could change the last digits
    // of a sum.
    for (Okunan& o : okunan) {
        if (o.kod.empty())
            continue;
        // The value offered is the index the next row would get. For a known code try_emplace
        // keeps the old index and leaves the map as it is.
        auto [it, yeni] = sira.try_emplace(std::move(o.kod), satirlar.size());
        if (yeni) {
            BakiyeSatiri s;
            s.kod = QString::fromStdString(it->first);
            // Titles are decoded only here, once per code instead of once per movement.
            s.unvan = ham_metin(o.unvan_ham).trimmed();
            satirlar.push_back(std::move(s));
        }
        BakiyeSatiri& s = satirlar[it->second];
        s.borc += o.borc;
        s.alacak += o.alacak;
    }
    // Rounded once, after all movements are summed, so rounding errors do not add up. The sign
    // picks the side: debit 100 and credit 40 give 60, a debtor.
    for (BakiyeSatiri& s : satirlar)
        s.net = money::yuvarla_cift(s.borc - s.alacak);
    return satirlar;
}

// Picks one side of the balances, filters it by the search and sorts it. A balance of exactly zero
// belongs to neither side.
BorcAlacakRaporu borc_alacak_hesapla(const std::vector<BakiyeSatiri>& bakiyeler, BorcAlacakModu mod,
                                     const QString& arama)
{
    BorcAlacakRaporu r;
    const bool hepsi = tumu_mu(arama);
    const QString aranan = arama_katla(arama.trimmed());
    for (const BakiyeSatiri& b : bakiyeler) {
        const bool tarafinda = mod == BorcAlacakModu::Borclu ? b.net > 0 : b.net < 0;
        if (!tarafinda)
            continue;
        // The code must match as a whole, while the title need only contain the search text; both
        // are compared in folded form.
        if (!hepsi && arama_katla(b.kod) != aranan && !arama_katla(b.unvan).contains(aranan))
            continue;
        // Creditors have a negative net, so the sign is turned: -250 is listed as 250.
        r.satirlar.push_back({b.kod, b.unvan, mod == BorcAlacakModu::Borclu ? b.net : -b.net});
    }
    // Largest amount first; the stable sort keeps equal amounts in the order of the balances.
    std::stable_sort(r.satirlar.begin(), r.satirlar.end(),
                     [](const BorcAlacakSatiri& a, const BorcAlacakSatiri& b) { return a.tutar > b.tutar; });
    for (const BorcAlacakSatiri& s : r.satirlar)
        r.toplam += s.tutar;
    r.toplam_metni = toplam_etiketi(mod) + money::para_metni_yuvarla_cift(r.toplam);
    return r;
}

BorcAlacakRaporu borc_alacak_raporu(const QString& klasor, BorcAlacakModu mod, const QString& arama)
{
    // Filled inside the callback while the list is at hand. The balance rows own their texts, so
    // they can be used afterwards.
    std::vector<BakiyeSatiri> bakiyeler;
    // A damaged list gives an empty report, as a missing one does.
    (void)depo::ac(klasor)->alanlari_oku(depo::Tur::Hareket, bakiye_alanlari(),
                                         [&](const depo::AlanListesi& l) { bakiyeler = bakiye_satirlari(l); });
    return borc_alacak_hesapla(bakiyeler, mod, arama);
}

// Draws the rows downward from the top, 12 points apart, with y as the baseline of the next row.
IslemSonucu borc_alacak_pdf(const QString& hedef, BorcAlacakModu mod, const Tablo& tablo, const QString& toplam_metni,
                            const QString& firma, const QDateTime& an)
{
    const pdf::YaziTipi f = rapor_fontu();
    pdf::Belge b(hedef);
    const double W = pdf::A4_GENISLIK, H = pdf::A4_YUKSEKLIK;
    const SayfaBasi bas{H - 40, 22, 18, 40, W - 40};
    // Rows start under the report head on the first page and under the column heads alone on the
    // others; a page takes rows down to 60. Counted first, so that each foot says "Sayfa N / M".
    const double ilk_satir = bas.ust - bas.ad_arasi - bas.tarih_arasi - 8 - 14 - 12 - 10;
    const double devam_satiri = H - 40 - 12 - 10;
    // This dry run must use the same step and the same limit of 60 as the drawing loop, and start
    // heights that match it; otherwise the page total in the foot would be wrong.
    int toplam_sayfa = 1;
    double y = ilk_satir;
    for (size_t i = 0; i < tablo.size(); ++i, y -= 12)
        if (y < 60) {
            ++toplam_sayfa;
            y = devam_satiri;
        }
    int sayfa = 0;
    auto sayfa_ac = [&] {
        b.sayfa_ekle(W, H);
        ++sayfa;
        b.yazi_tipi(f, 8);
        b.orta_yaz(W / 2, 20, QStringLiteral("Sayfa %1 / %2").arg(sayfa).arg(toplam_sayfa));
    };
    // Returns the height of the first row under the heads: 12 down to the line and 10 more, the
    // same 22 that devam_satiri takes off.
    auto sutun_basliklari = [&](double ust) {
        b.yazi_tipi(f, 9);
        b.yaz(40, ust, QStringLiteral("Cari Kodu"));
        b.yaz(120, ust, QStringLiteral("Ünvanı"));
        b.sag_yaz(W - 40, ust, tutar_basligi(mod));
        b.cizgi(40, ust - 12, W - 40, ust - 12);
        return ust - 22;
    };
    sayfa_ac();
    y = sayfa_basi(b, f, bas, firma, rapor_adi(mod), an);
    y = sutun_basliklari(y - 14);
    for (const QStringList& s : tablo) {
        if (y < 60) {
            sayfa_ac();
            y = sutun_basliklari(H - 40);
        }
        b.yaz(40, y, s.value(0));
        // Long titles are cut to 70 characters to limit how far they run towards the amount
        // column.
        b.yaz(120, y, s.value(1).left(70));
        b.sag_yaz(W - 40, y, s.value(2));
        y -= 12;
    }
    // No page check is needed here: the last row stands at 60 or higher, so the line is at 42 or
    // above and the total at 28 or above, over the foot at 20.
    y -= 6;
    b.cizgi(40, y, W - 40, y);
    y -= 14;
    b.yazi_tipi(f, 10);
    b.sag_yaz(W - 40, y, toplam_metni);
    return pdf_sonucu(b.bitir());
}

IslemSonucu borc_alacak_xlsx(const QString& hedef, BorcAlacakModu mod, const Tablo& tablo, const QString& toplam_metni)
{
    return xlsx_yaz(hedef, [&](lxw_workbook* wb) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Rapor");
        lxw_format* baslik = workbook_add_format(wb);
        format_set_bold(baslik);
        format_set_align(baslik, LXW_ALIGN_CENTER);
        lxw_format* kalin = workbook_add_format(wb);
        format_set_bold(kalin);
        const QString basliklar[3] = {QStringLiteral("Cari Kodu"), QStringLiteral("Ünvanı"), tutar_basligi(mod)};
        for (int c = 0; c < 3; ++c)
            worksheet_write_string(ws, 0, lxw_col_t(c), basliklar[c].toUtf8().constData(), baslik);
        // The amounts as numbers, read back from the texts the report shows.
        xlsx_hucre::Yazici yazici(wb);
        // Row 0 holds the heads. After the loop r is the first free row, so the total follows the
        // last entry, or stands in row 1 when the table is empty.
        lxw_row_t r = 1;
        for (const QStringList& s : tablo) {
            for (int c = 0; c < 2; ++c)
                xlsx_metin(ws, r, unsigned(c), s.value(c), nullptr);
            yazici.tutar(ws, r, 2, money::tutar_oku_kati(s.value(2)));
            ++r;
        }
        worksheet_write_string(ws, r, 1, "TOPLAM:", kalin);
        // The total is read from the report text and not summed again, so the sheet shows the same
        // figure as the report.
        yazici.tutar(ws, r, 2, money::tutar_oku_kati(iki_nokta_sonrasi(toplam_metni)), xlsx_hucre::Gorunum::Kalin);
        worksheet_set_column(ws, 0, 0, 14, nullptr);
        worksheet_set_column(ws, 1, 1, 54, nullptr);
        worksheet_set_column(ws, 2, 2, 16, nullptr);
    });
}

} // namespace rapor
