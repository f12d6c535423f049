/*
 * Turns the typed fields of a quote's job line into a checked line, and stored lines back into
 * text. Going in, is_girdisi_oku passes each text through the small field readers, which return an
 * empty string on success or a warning to show; the first warning ends the reading. The resulting
 * line goes to dokum, which costs each quantity through hesapla, and dokum_tablosu lays those
 * results out as rows of text with one column per quantity. stok_satiri is separate and builds a
 * stock line from a JSON record. Nothing is kept between calls.
 */
#include "quotes/teklif_formu.h"
#include "common/money.h"
#include "common/text.h"
#include "quotes/teklif_anahtarlar.h"
#include <QRegularExpression>

namespace A = teklif::anahtar;

namespace teklif {

namespace {

// Both sides of every name comparison here go through this, so blanks around a typed or stored
// name do not break the match.
QString katla(const QString& s)
{
    return text::tr_katla(s.trimmed());
}

// A positive (or, with sifir_olur, non-negative) number, at most `en_cok`.
QString sayi_alani(const QString& metin, const QString& alan, Decimal& d, bool sifir_olur, long long en_cok,
                   bool bos_olur = false, const Decimal& bos_degeri = Decimal())
{
    // The blank case comes before parsing, so a permitted blank takes its default without meeting
    // the zero or upper limit checks.
    if (metin.trimmed().isEmpty() && bos_olur) {
        d = bos_degeri;
        return {};
    }
    const auto v = sayi_oku(metin);
    if (!v)
        return QStringLiteral("%1 geçerli bir sayı değil: %2").arg(alan, metin.trimmed());
    if (v->negative() || (!sifir_olur && v->is_zero()))
        return sifir_olur ? QStringLiteral("%1 eksi olamaz.").arg(alan)
                          : QStringLiteral("%1 sıfırdan büyük olmalı.").arg(alan);
    // The limit itself is accepted: with en_cok 100, a typed 100 passes and 100.5 is refused.
    if (Decimal::from_int(en_cok) < *v)
        return QStringLiteral("%1 en fazla %2 olabilir.").arg(alan, adet_metni(en_cok));
    // `d` is written only once every check has passed; after a warning it still holds what the
    // caller put there.
    d = *v;
    return {};
}

// Reads through sayi_alani and then insists on a whole number. A permitted blank gives 0 even when
// a typed 0 is refused, which lets callers use 0 for "not typed".
QString tam_alan(const QString& metin, const QString& alan, long long& n, bool sifir_olur, long long en_cok,
                 bool bos_olur = false)
{
    Decimal d;
    QString u = sayi_alani(metin, alan, d, sifir_olur, en_cok, bos_olur);
    if (!u.isEmpty())
        return u;
    // Comparing with the rounded value tests for a fraction: 12.0 equals its rounding and passes,
    // 12.5 does not.
    if (!(d.rounded(0) == d))
        return QStringLiteral("%1 tam sayı olmalı: %2").arg(alan, metin.trimmed());
    n = tamsayi(d);
    return {};
}

// A blank counts as 0 %, and one leading percent sign is accepted, so "%5" and "5" read alike. The
// ceiling of 99 matters beyond the form: hesapla divides by 100 − fire, which therefore stays at 1
// or more.
QString yuzde_alani(const QString& metin, const QString& alan, Decimal& d)
{
    if (metin.trimmed().isEmpty()) {
        d = Decimal();
        return {};
    }
    QString t = metin.trimmed();
    if (t.startsWith(QLatin1Char('%')))
        t.remove(0, 1);
    const auto v = sayi_oku(t);
    if (!v || v->negative() || Decimal::from_int(99) < *v)
        return QStringLiteral("%1 0 ile 99 arasında olmalı.").arg(alan);
    d = *v;
    return {};
}

QString para_hucresi(const Decimal& d)
{
    return money::para_metni_sabit_hane(d, 2);
}

} // namespace

// The reverse of is_girdisi_oku. Names come from the copies held in the line, not from the current
// definitions, so a machine or paper that has since been removed still shows its name.
IsGirdisi is_girdisi(const IsSatiri& s)
{
    IsGirdisi g;
    g.urun_adi = s.urun_adi;
    // Pads to the three boxes of the form: a line with quantities {1000, 5000} fills two and
    // leaves the third blank.
    for (size_t i = 0; i < 3; ++i)
        g.miktarlar[i] = i < s.miktarlar.size() ? QString::number(s.miktarlar[i]) : QString();
    g.en = sayi_metni(s.is.en);
    g.boy = sayi_metni(s.is.boy);
    g.tasma = sayi_metni(s.is.tasma);
    g.kagit = s.kagit.ad;
    g.makine = s.makine.ad;
    g.tabaka_en = sayi_metni(s.is.tabaka_en);
    g.tabaka_boy = sayi_metni(s.is.tabaka_boy);
    // A stored 0 means "work it out", so it is shown as a blank; a literal "0" would be refused
    // when the form is read back.
    g.parca = s.is.parca > 0 ? QString::number(s.is.parca) : QString();
    g.k = s.is.k > 0 ? QString::number(s.is.k) : QString();
    g.renk = QStringLiteral("%1+%2").arg(s.is.on_renk).arg(s.is.arka_renk);
    g.yontem = QString::fromUtf8(s.is.yontem == Yontem::Cevirme ? A::cevirme : A::ayri_kalip);
    g.fire = sayi_metni(s.is.fire);
    g.kar = sayi_metni(s.is.kar);
    for (const MucellitSecimi& m : s.is.mucellit)
        g.mucellit.push_back({m.tanim.ad, QString::number(m.adet)});
    return g;
}

// Builds the line in the local `r` and assigns `s` in the last step, so a warning leaves the
// caller's line untouched. This order also lets `eski` point at the same object as `s`, since its
// last use comes before the assignment.
QString is_girdisi_oku(const IsGirdisi& g, const UretimTanimlari& tanimlar, const IsSatiri* eski, IsSatiri& s)
{
    IsSatiri r;
    r.urun_adi = g.urun_adi.trimmed();
    if (r.urun_adi.isEmpty())
        return QStringLiteral("Ürün Adı boş olamaz.");
    // Blank boxes are skipped and the rest close up in order: "1000", "", "5000" gives {1000,
    // 5000}. The warning still counts by box, so a bad third box is named as the third.
    for (int i = 0; i < 3; ++i) {
        if (g.miktarlar[i].trimmed().isEmpty())
            continue;
        long long q = 0;
        const QString u = tam_alan(g.miktarlar[i], QStringLiteral("%1. Miktar").arg(i + 1), q, false, 100'000'000);
        if (!u.isEmpty())
            return u;
        r.miktarlar.push_back(q);
    }
    if (r.miktarlar.empty())
        return QStringLiteral("En az bir Miktar girilmeli.");
    QString u;
    // The chain stops at the first field that fails, leaving its warning in `u`. A blank bleed
    // becomes 3 mm, while a typed 0 is kept as no bleed.
    if (!(u = sayi_alani(g.en, QStringLiteral("En (mm)"), r.is.en, false, 10000)).isEmpty() ||
        !(u = sayi_alani(g.boy, QStringLiteral("Boy (mm)"), r.is.boy, false, 10000)).isEmpty() ||
        !(u = sayi_alani(g.tasma, QStringLiteral("Taşma Payı (mm)"), r.is.tasma, true, 100, true, Decimal::from_int(3)))
             .isEmpty())
        return u;

    // The loop runs to the end, so when two definitions fold to the same name the later one is
    // taken.
    const Makine* m = nullptr;
    for (const Makine& x : tanimlar.makineler)
        if (katla(x.ad) == katla(g.makine))
            m = &x;
    // A current definition wins over the copy in `eski`, so reading a line again picks up changed
    // machine rates. The old copy serves only when the name has gone from the definitions and the
    // typed name is still the line's own.
    if (m)
        r.makine = *m;
    else if (eski && !g.makine.trimmed().isEmpty() && katla(eski->makine.ad) == katla(g.makine))
        r.makine = eski->makine;
    else
        return g.makine.trimmed().isEmpty() ? QStringLiteral("Makine seçilmeli.")
                                            : QStringLiteral("Makine tanımlı değil: %1").arg(g.makine.trimmed());
    const Kagit* k = nullptr;
    for (const Kagit& x : tanimlar.kagitlar)
        if (katla(x.ad) == katla(g.kagit))
            k = &x;
    // Same precedence as for the machine: the current paper with its present price first, then the
    // line's own copy.
    if (k)
        r.kagit = *k;
    else if (eski && !g.kagit.trimmed().isEmpty() && katla(eski->kagit.ad) == katla(g.kagit))
        r.kagit = eski->kagit;
    else
        return g.kagit.trimmed().isEmpty() ? QStringLiteral("Kağıt seçilmeli.")
                                           : QStringLiteral("Kağıt tanımlı değil: %1").arg(g.kagit.trimmed());

    // An empty press sheet is the machine's largest.
    if (g.tabaka_en.trimmed().isEmpty() && g.tabaka_boy.trimmed().isEmpty()) {
        // The machine has to be resolved before this point, because its size stands in for the
        // sheet. This applies only when both boxes are blank; with one filled in, both go through
        // the number check.
        r.is.tabaka_en = r.makine.en;
        r.is.tabaka_boy = r.makine.boy;
    } else if (!(u = sayi_alani(g.tabaka_en, QStringLiteral("Tabaka En (mm)"), r.is.tabaka_en, false, 10000))
                    .isEmpty() ||
               !(u = sayi_alani(g.tabaka_boy, QStringLiteral("Tabaka Boy (mm)"), r.is.tabaka_boy, false, 10000))
                    .isEmpty()) {
        return u;
    }
    // Blank leaves 0 in both, which hesapla takes as a request to derive the count from the sizes.
    if (!(u = tam_alan(g.parca, QStringLiteral("Parça Sayısı (N)"), r.is.parca, false, 100000, true)).isEmpty() ||
        !(u = tam_alan(g.k, QStringLiteral("Ana Tabakadan (k)"), r.is.k, false, 1000, true)).isEmpty())
        return u;

    // One or two digits on each side, with blanks allowed around them, so " 4 + 0 " reads as 4 and
    // 0. "13+0" fits the pattern and is stopped by the limit of 12 below; "0+0" passes here and is
    // refused by hesapla.
    static const QRegularExpression renk(QStringLiteral("^\\s*(\\d{1,2})\\s*\\+\\s*(\\d{1,2})\\s*$"));
    const auto rm = renk.match(g.renk);
    if (!rm.hasMatch())
        return QStringLiteral("Renk ön+arka olarak yazılmalı (ör. 4+0): %1").arg(g.renk.trimmed());
    r.is.on_renk = rm.captured(1).toLongLong();
    r.is.arka_renk = rm.captured(2).toLongLong();
    if (r.is.on_renk > 12 || r.is.arka_renk > 12)
        return QStringLiteral("Renk sayısı en fazla 12 olabilir.");
    // Only the exact Çevirme text selects that method; any other text, a blank included, gives
    // Ayrı Kalıp.
    r.is.yontem = g.yontem.trimmed() == QString::fromUtf8(A::cevirme) ? Yontem::Cevirme : Yontem::AyriKalip;
    if (!(u = yuzde_alani(g.fire, QStringLiteral("Fire (%)"), r.is.fire)).isEmpty() ||
        !(u = yuzde_alani(g.kar, QStringLiteral("Kâr (%)"), r.is.kar)).isEmpty())
        return u;

    // Rows with a blank or zero count are dropped before the name is looked up, so an unused item
    // whose definition has gone raises no warning.
    for (const auto& [ad, adet_metni_] : g.mucellit) {
        if (adet_metni_.trimmed().isEmpty())
            continue;
        long long adet = 0;
        if (!(u = tam_alan(adet_metni_, ad.trimmed() + QStringLiteral(" adedi"), adet, true, 1000)).isEmpty())
            return u;
        if (adet == 0)
            continue;
        const Mucellit* t = nullptr;
        for (const Mucellit& x : tanimlar.mucellitler)
            if (katla(x.ad) == katla(ad))
                t = &x;
        // The copy in the old line is searched only when the definitions have no such item,
        // keeping a removed finishing item usable on the line that already had it.
        const MucellitSecimi* eski_m = nullptr;
        if (!t && eski)
            for (const MucellitSecimi& x : eski->is.mucellit)
                if (katla(x.tanim.ad) == katla(ad))
                    eski_m = &x;
        if (!t && !eski_m)
            return QStringLiteral("Mücellit tanımlı değil: %1").arg(ad.trimmed());
        r.is.mucellit.push_back({t ? *t : eski_m->tanim, adet});
    }
    // Prices are carried over as stored, even if the quantities or sizes have just changed;
    // nothing is costed in this function.
    if (eski)
        r.fiyatlar = eski->fiyatlar;
    s = std::move(r);
    return {};
}

// Gives one result per quantity, in the line's order, failed ones included.
std::vector<Hesap> dokum(const IsSatiri& s, const Decimal& kalip_fiyati)
{
    std::vector<Hesap> r;
    r.reserve(s.miktarlar.size());
    for (long long q : s.miktarlar) {
        r.push_back(hesapla(s.is, s.makine, s.kagit, kalip_fiyati, q));
        // On failure hesapla returns a fresh result whose quantity is 0. Setting it here lets the
        // panel still head that column with the right number.
        r.back().d.miktar = q;
    }
    return r;
}

// Creates all the rows first, then appends one cell to each row for every quantity, so cell i of a
// row always belongs to heading i.
DokumTablosu dokum_tablosu(const std::vector<Hesap>& hesaplar)
{
    DokumTablosu t;
    static const char* const adlar[] = {"Parça (tabakada)",
                                        "Net Tabaka",
                                        "Ayar Sayısı",
                                        "Baskı Tabakası",
                                        "Ana Tabaka",
                                        "Kalıp",
                                        "Baskı",
                                        "Makine Saati",
                                        "Kağıt",
                                        "Kalıp Tutarı",
                                        "Tıklama",
                                        "Makine",
                                        "Mücellit",
                                        "Maliyet",
                                        "Fiyat",
                                        "Birim Fiyat"};
    // Ties the labels to the values below. The two arrays match by position alone, so a new figure
    // must go into the same place in both.
    constexpr int N = int(sizeof(adlar) / sizeof(adlar[0]));
    for (int i = 0; i < N; ++i)
        t.satirlar.push_back({QString::fromUtf8(adlar[i]), {}});
    for (const Hesap& h : hesaplar) {
        t.basliklar << QStringLiteral("%1 adet").arg(adet_metni(h.d.miktar));
        if (!h.ok()) {
            // The first message is kept, whether it is an error or a missing price.
            if (t.uyari.isEmpty())
                t.uyari = h.hata;
            // A failed quantity still gets an empty cell in each row; without it the later
            // quantities would slide under the wrong heading.
            for (auto& s : t.satirlar)
                s.second << QString();
            continue;
        }
        // A missing price is not a failure: the column is filled as usual and only the flag and
        // the warning are set.
        if (h.fiyatsiz) {
            t.fiyatsiz = true;
            if (t.uyari.isEmpty())
                t.uyari = QStringLiteral("Fiyatsız: ") + h.fiyatsiz_nedeni;
        }
        const Dokum& d = h.d;
        // Hours are cut to two decimals for display. The unit price shows two to four as needed:
        // 1.25 stays 1.25, 0.0333 keeps all four.
        const QString degerler[N] = {adet_metni(d.parca),
                                     adet_metni(d.net),
                                     adet_metni(d.ayar),
                                     adet_metni(d.calisma),
                                     adet_metni(d.ana_tabaka),
                                     adet_metni(d.kalip),
                                     adet_metni(d.baski),
                                     sayi_metni(d.saat.rounded(2)),
                                     para_hucresi(d.kagit_tutari),
                                     para_hucresi(d.kalip_tutari),
                                     para_hucresi(d.tiklama_tutari),
                                     para_hucresi(d.makine_tutari),
                                     para_hucresi(d.mucellit_tutari),
                                     para_hucresi(d.maliyet),
                                     para_hucresi(d.fiyat),
                                     money::para_metni_sabit_hane(d.birim_fiyat, fiyat_hanesi(d.birim_fiyat))};
        for (int i = 0; i < N; ++i)
            t.satirlar[size_t(i)].second << degerler[i];
    }
    return t;
}

StokSatiri stok_satiri(const Json& k)
{
    StokSatiri s;
    // Gives text for any kind of value: missing and null become empty, strings are taken as they
    // are, and the rest is written as JSON, so a number 12.5 becomes "12.5".
    auto m = [&](const char* a) {
        const auto it = k.find(a);
        if (it == k.end() || it->is_null())
            return QString();
        return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
    };
    s.stok_kodu = m("stok_kodu").trimmed();
    s.stok_adi = m("stok_adi").trimmed();
    // Sub-items are joined to the name: "Zarf" with "Beyaz" becomes "Zarf - Beyaz".
    const QString alt = m("alt_maddeler").trimmed();
    if (!alt.isEmpty())
        s.stok_adi += QStringLiteral(" - ") + alt;
    s.birim = m("birim").trimmed();
    if (s.birim.isEmpty())
        s.birim = QStringLiteral("Adet");
    s.fiyat = money::ondalik_oku_son_ayirac(m("satis_fiyati"));
    s.miktar = Decimal::from_int(1);
    return s;
}

} // namespace teklif
