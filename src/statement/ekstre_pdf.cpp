// Statement PDF layout. Everything is laid out twice: once without a document to count the pages,
// then on the document, so that each foot can say "Sayfa N / M".
#include "statement/ekstre_pdf.h"
#include "common/money.h"
#include "common/paths.h"
#include "common/pdf_canvas.h"
#include "common/settings.h"
#include "sales/satis_fisi.h"
#include <QDir>
#include <algorithm>

namespace ekstre {

Baslik baslik_olustur(const Hesap& hesap, const QDate& bas, const QDate& bit, const QDateTime& simdi)
{
    const QString f = QStringLiteral("dd.MM.yyyy");
    return {hesap, simdi.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
            bas.toString(f) + QStringLiteral(" - ") + bit.toString(f)};
}

QString onerilen_ad(const QString& kod, const QDateTime& simdi, const QString& uzanti)
{
    return QStringLiteral("ekstre_") + satis::dosya_adi_parcasi(kod) + QLatin1Char('_') +
           simdi.toString(QStringLiteral("yyyyMMdd_HHmm")) + uzanti;
}

namespace {

using pdf::YaziTipi;

constexpr double SAG = pdf::A4_GENISLIK - 40.0;
constexpr double UST = pdf::A4_YUKSEKLIK - 30.0;
constexpr double ACIKLAMA_X = 468.0;
constexpr double ACIKLAMA_EN = SAG - 10.0 - ACIKLAMA_X; // 77.28
constexpr double STOK_ADI_EN = 110.0;
constexpr double STOK_KODU_EN = 140.0 - 94.0 - 3.0;
constexpr double BELGE_NO_EN = 260.0 - 140.0 - 4.0; // up to "İşlem Tipi"

struct Fontlar
{
    YaziTipi normal, kalin;
};

// Saved PDF: the first pair whose two files load (Arial, Arial from the resource folder, DejaVu
// Sans from there), else the Turkish fall-back. Print file: each face on its own, Arial, then Arial
// from the data root's fonts folder.
Fontlar fontlar(PdfTuru tur)
{
    Fontlar f;
    if (tur == PdfTuru::Yazdirma) {
        const QString k = paths::data_root() + QStringLiteral("/fonts/");
        f.normal = pdf::ilk_yuklenen({QStringLiteral("arial.ttf"), k + QStringLiteral("arial.ttf")}, false);
        f.kalin = pdf::ilk_yuklenen({QStringLiteral("arialbd.ttf"), k + QStringLiteral("arialbd.ttf")}, true);
        return f;
    }
    const QString r = paths::resource_dir() + QStringLiteral("/fonts/");
    const std::pair<QString, QString> ciftler[] = {
        {QStringLiteral("arial.ttf"), QStringLiteral("arialbd.ttf")},
        {r + QStringLiteral("arial.ttf"), r + QStringLiteral("arialbd.ttf")},
        {r + QStringLiteral("DejaVuSans.ttf"), r + QStringLiteral("DejaVuSans-Bold.ttf")},
    };
    auto yukle = [](const QString& ad) {
        return ad.contains(QLatin1Char('/')) ? pdf::dosyadan_yukle(ad) : pdf::sistem_fontu(ad);
    };
    for (const auto& c : ciftler) {
        YaziTipi n = yukle(c.first), b = yukle(c.second);
        if (n.gecerli() && b.gecerli())
            return {n, b};
    }
    return {pdf::turkce_yedek(false), pdf::turkce_yedek(true)};
}

QString tutar(const QString& hucre)
{
    const double v = money::tutar_oku_kati_tl_eki(hucre);
    return money::sifir_mi(v) ? QString() : money::para_metni_yuvarla_cift(v, false);
}

QString bakiye(double v)
{
    return money::para_metni_yuvarla_cift(std::fabs(v), false) + QStringLiteral(" TL") +
           (v >= 0 ? QStringLiteral(" (A)") : QStringLiteral(" (B)"));
}

// One pass of the layout; `b` null only counts pages.
class Dizgi
{
  public:
    Dizgi(pdf::Belge* b, const Fontlar& f, PdfTuru tur, int toplam) : m_b(b), m_f(f), m_tur(tur), m_toplam(toplam) {}

    int sayfa() const { return m_sayfa; }

    void calis(const Baslik& bas, const std::vector<Satir>& satirlar, const Ozet& ozet)
    {
        yeni_sayfa();
        basliklar(bas);
        sutun_basliklari();
        for (size_t i = 0; i < satirlar.size(); ++i) {
            // A sale starts on a new page when it and its stock lines do not fit on this one but fit
            // on a fresh page: a stock line at the top of a page would not show which sale it is of.
            if (satirlar[i].tur == SatirTuru::Satis && !m_sayfa_basi) {
                double grup = satir_yuksekligi(satirlar[i]);
                for (size_t j = i + 1; j < satirlar.size() && (satirlar[j].tur == SatirTuru::StokBaslik ||
                                                               satirlar[j].tur == SatirTuru::StokSatiri);
                     ++j)
                    grup += satir_yuksekligi(satirlar[j]);
                if (m_y - grup < ALT_SINIR && grup <= sayfa_satir_alani()) {
                    yeni_sayfa();
                    sutun_basliklari();
                }
            }
            satir(satirlar[i]);
        }
        ozet_blogu(ozet);
    }

  private:
    void yazi(bool kalin, double punto)
    {
        if (m_b)
            m_b->yazi_tipi(kalin ? m_f.kalin : m_f.normal, punto);
    }
    void yaz(double x, double y, const QString& t)
    {
        if (m_b && !t.isEmpty())
            m_b->yaz(x, y, t);
    }
    void sag(double x, double y, const QString& t)
    {
        if (m_b && !t.isEmpty())
            m_b->sag_yaz(x, y, t);
    }
    void orta(double x, double y, const QString& t)
    {
        if (m_b && !t.isEmpty())
            m_b->orta_yaz(x, y, t);
    }

    void yeni_sayfa()
    {
        ++m_sayfa;
        if (m_b) {
            m_b->sayfa_ekle(pdf::A4_GENISLIK, pdf::A4_YUKSEKLIK);
            yazi(false, 8);
            orta(pdf::A4_GENISLIK / 2, 20, QStringLiteral("Sayfa %1 / %2").arg(m_sayfa).arg(m_toplam));
        }
        m_y = UST;
    }

    void basliklar(const Baslik& b)
    {
        const Json unvan = settings::get_setting(QStringLiteral("sirket.unvan"), Json("FİRMA ADI"));
        yazi(true, 14);
        orta(pdf::A4_GENISLIK / 2, m_y,
             unvan.is_string() ? QString::fromStdString(unvan.get<std::string>()) : QString());
        m_y -= 20;
        const QString adres =
            settings::company_line({QStringLiteral("adres"), QStringLiteral("ilce"), QStringLiteral("il")});
        if (!adres.isEmpty()) {
            yazi(false, 10);
            orta(pdf::A4_GENISLIK / 2, m_y, adres);
            m_y -= 14;
        }
        yazi(true, 12);
        yaz(SOL, m_y, QStringLiteral("Cari Hesap Ekstresi"));
        yazi(true, 10);
        sag(SAG, m_y, QStringLiteral("Rapor Tarihi: ") + b.tarih);
        m_y -= 18;
        const std::pair<QString, QString> satirlar[] = {{QStringLiteral("Kodu:"), b.hesap.kod},
                                                        {QStringLiteral("Grubu:"), b.hesap.grup},
                                                        {QStringLiteral("Ünvanı:"), b.hesap.unvan}};
        for (const auto& s : satirlar) {
            yaz(SOL, m_y, s.first);
            yaz(120, m_y, s.second);
            m_y -= 12;
        }
        m_y -= 6;
        yaz(SOL, m_y, QStringLiteral("RAPOR KRİTERİ:"));
        yazi(false, 10);
        yaz(150, m_y, QStringLiteral("Tarih Aralığı: ") + b.tarih_araligi);
        m_y -= 18;
    }

    void sutun_basliklari()
    {
        yazi(true, 9);
        yaz(40, m_y, QStringLiteral("Tarih"));
        yaz(94, m_y, QStringLiteral("Saat"));
        yaz(140, m_y, QStringLiteral("Belge No"));
        yaz(260, m_y, QStringLiteral("İşlem Tipi"));
        yaz(310, m_y, QStringLiteral("Ödeme Şekli"));
        sag(m_tur == PdfTuru::Yazdirma ? 414 : 410, m_y, QStringLiteral("Borç"));
        sag(455, m_y, QStringLiteral("Alacak"));
        yaz(ACIKLAMA_X, m_y, QStringLiteral("Açıklama"));
        m_y -= 6;
        if (m_b)
            m_b->cizgi(SOL, m_y, SAG, m_y, 0.8);
        m_y -= 10;
        m_sayfa_basi = true;
    }

    // Room for `yukseklik` more points of rows on this page; otherwise the next page with captions.
    void yer_ac(double yukseklik)
    {
        // A row taller than a whole page is drawn where it starts rather than moved on for ever.
        if (m_y - yukseklik >= ALT_SINIR || m_sayfa_basi)
            return;
        yeni_sayfa();
        sutun_basliklari();
    }

    static bool stok_mu(const Satir& s) { return s.tur == SatirTuru::StokBaslik || s.tur == SatirTuru::StokSatiri; }

    double satir_yuksekligi(const Satir& s) const
    {
        const YaziTipi& f = s.tur == SatirTuru::StokBaslik ? m_f.kalin : m_f.normal;
        if (stok_mu(s))
            return std::max(12.0, 9.0 * pdf::kelime_sar(f, 8, s.hucre[BelgeNo], STOK_ADI_EN).size());
        const int satir = std::max(pdf::kelime_sar(f, 8, s.hucre[Aciklama], ACIKLAMA_EN).size(),
                                   pdf::karakter_sar(f, 8, s.hucre[BelgeNo], BELGE_NO_EN).size());
        return std::max(12.0, 10.0 * satir);
    }

    // The height rows have on a continuation page, below the captions.
    static double sayfa_satir_alani() { return UST - 6 - 10 - ALT_SINIR; }

    // Stock rows: code, name (wrapped), size, quantity, VAT rate under "Borç" and the unit price
    // without VAT under "Alacak", captioned "B.Fiyatı" on the heading row.
    void stok_satiri(const Satir& s)
    {
        const bool baslik = s.tur == SatirTuru::StokBaslik;
        const YaziTipi& f = baslik ? m_f.kalin : m_f.normal;
        const QStringList ad = pdf::kelime_sar(f, 8, s.hucre[BelgeNo], STOK_ADI_EN);
        const double h = std::max(12.0, 9.0 * ad.size());
        yer_ac(h);
        yazi(baslik, 8);
        QString kod = s.hucre[Saat];
        if (!baslik && m_tur == PdfTuru::Yazdirma)
            kod = kod.rightJustified(2, QLatin1Char('0'));
        // The whole code, shortened with "…" only where it would run into the name.
        yaz(94, m_y, pdf::kisalt(f, 8, kod, STOK_KODU_EN));
        for (int i = 0; i < ad.size(); ++i)
            yaz(140, m_y - 9 * i, ad.at(i));
        yaz(260, m_y, s.hucre[IslemTipi]);
        yaz(310, m_y, s.hucre[OdemeSekli]);
        sag(410, m_y, s.hucre[Borc]);
        sag(455, m_y, baslik ? QStringLiteral("B.Fiyatı") : tutar(s.hucre[Alacak]));
        m_y -= h;
        m_sayfa_basi = false;
    }

    void satir(const Satir& s)
    {
        if (stok_mu(s)) {
            stok_satiri(s);
            return;
        }
        const QStringList aciklama = pdf::kelime_sar(m_f.normal, 8, s.hucre[Aciklama], ACIKLAMA_EN);
        // A long document number goes on over lines of its own column instead of running into the
        // next one.
        const QStringList belge = pdf::karakter_sar(m_f.normal, 8, s.hucre[BelgeNo], BELGE_NO_EN);
        const double h = std::max(12.0, 10.0 * std::max(aciklama.size(), belge.size()));
        yer_ac(h);
        yazi(false, 8);
        yaz(40, m_y, s.hucre[Tarih]);
        // A movement stored without a time shows its date in the window's time column; not here.
        const QString& saat = s.hucre[Saat];
        yaz(94, m_y, saat.contains(QLatin1Char(':')) ? saat.left(5) : QString());
        for (int i = 0; i < belge.size(); ++i)
            yaz(140, m_y - 10 * i, belge.at(i));
        yaz(260, m_y, s.hucre[IslemTipi]);
        yaz(310, m_y, s.hucre[OdemeSekli]);
        sag(410, m_y, tutar(s.hucre[Borc]));
        sag(455, m_y, tutar(s.hucre[Alacak]));
        for (int i = 0; i < aciklama.size(); ++i)
            yaz(ACIKLAMA_X, m_y - 10 * i, aciklama.at(i));
        m_y -= h;
        m_sayfa_basi = false;
    }

    void ozet_blogu(const Ozet& o)
    {
        // The block stays whole: the line, then four lines 14 points apart.
        if (m_y - 4 - 14 - 3 * 14 < ALT_SINIR) {
            yeni_sayfa();
            sutun_basliklari();
        }
        m_y -= 4;
        if (m_b)
            m_b->cizgi(SOL, m_y, SAG, m_y, 0.8);
        m_y -= 14;
        yazi(true, 9);
        const std::pair<QString, QString> satirlar[] = {
            {QStringLiteral("DEVREDEN BAKİYE:"), bakiye(o.devreden)},
            {QStringLiteral("TOPLAM BORÇ:"),
             money::para_metni_yuvarla_cift(o.toplam_borc, false) + QStringLiteral(" TL")},
            {QStringLiteral("TOPLAM ALACAK:"),
             money::para_metni_yuvarla_cift(o.toplam_alacak, false) + QStringLiteral(" TL")},
            {QStringLiteral("MEVCUT BAKİYE:"), bakiye(o.mevcut)},
        };
        // Labels end at 375 while the widest value fits before them; a value of millions with its
        // (A)/(B) mark moves the four labels left together instead of running into them.
        double en_genis = 0;
        for (const auto& s : satirlar)
            en_genis = std::max(en_genis, pdf::genislik(m_f.kalin, 9, s.second));
        const double etiket_sag = std::min(375.0, 455.0 - en_genis - 6.0);
        for (const auto& s : satirlar) {
            sag(etiket_sag, m_y, s.first);
            sag(455, m_y, s.second);
            m_y -= 14;
        }
        yaslandirma_seridi(o);
    }

    // The ageing of the open items as of the statement's end, under the summary and kept whole.
    void yaslandirma_seridi(const Ozet& o)
    {
        if (!yaslandirma_var(o))
            return;
        const std::vector<YasHucresi> s = yaslandirma_hucreleri(o, false);
        if (m_y - 6 - 12 - 12 < ALT_SINIR) {
            yeni_sayfa();
            sutun_basliklari();
        }
        m_y -= 6;
        yazi(true, 8);
        yaz(SOL, m_y, yaslandirma_basligi(o));
        m_y -= 12;
        const double en = (SAG - SOL) / double(s.size());
        for (size_t i = 0; i < s.size(); ++i)
            sag(SOL + en * double(i + 1), m_y, s[i].ad);
        m_y -= 12;
        yazi(false, 8);
        for (size_t i = 0; i < s.size(); ++i)
            sag(SOL + en * double(i + 1), m_y, vade::kurus_metni(s[i].kurus));
        m_y -= 12;
    }

    pdf::Belge* m_b;
    const Fontlar& m_f;
    PdfTuru m_tur;
    int m_toplam;
    int m_sayfa = 0;
    double m_y = UST;
    bool m_sayfa_basi = false;
};

} // namespace

IslemSonucu ekstre_pdf_olustur(const QString& yol, const Baslik& baslik, const std::vector<Satir>& satirlar,
                               const Ozet& ozet, PdfTuru tur)
{
    const Fontlar f = fontlar(tur);
    // The dry run measures with the same faces, so both passes break at the same rows.
    Dizgi sayim(nullptr, f, tur, 0);
    sayim.calis(baslik, satirlar, ozet);
    pdf::Belge belge(yol);
    Dizgi dizgi(&belge, f, tur, sayim.sayfa());
    dizgi.calis(baslik, satirlar, ozet);
    return belge.bitir();
}

} // namespace ekstre
