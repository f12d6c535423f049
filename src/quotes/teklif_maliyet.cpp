/*
 * Works out what a quantity of a print job takes and costs, using exact decimals. hesapla first
 * refuses input that cannot be produced, then goes from pieces to press sheets, parent sheets,
 * plates and impressions, and last to money, each step feeding on the ones before. The layout
 * counts and sheet counts rest on taban_bol and tavan_bol, whole-number divisions that correct
 * themselves by exact multiplication. An impossible job comes back with only a message, whereas a
 * missing price just sets a flag beside complete figures.
 */
#include "quotes/teklif_maliyet.h"
#include <algorithm>
#include <charconv>
#include <string>

namespace teklif {

namespace {

Decimal D(long long v)
{
    return Decimal::from_int(v);
}

bool pozitif(const Decimal& d)
{
    return !d.is_zero() && !d.negative();
}

Decimal buyuk(const Decimal& a, const Decimal& b)
{
    return a < b ? b : a;
}

Decimal kucuk(const Decimal& a, const Decimal& b)
{
    return a < b ? a : b;
}

} // namespace

// Reads the digits before the point, so it cuts instead of rounding: 12.75 gives 12 and -3.9 gives
// -3. If the whole part does not fit a long long, from_chars leaves `v` at 0.
long long tamsayi(const Decimal& d)
{
    const std::string s = d.to_string(-1);
    long long v = 0;
    const size_t nokta = s.find('.');
    const std::string tam = s.substr(0, nokta);
    std::from_chars(tam.data(), tam.data() + tam.size(), v);
    return v;
}

// Returns 0 for a negative `a` or a divisor that is not positive, so callers can treat "does not
// fit" and "no size" alike.
long long taban_bol(const Decimal& a, const Decimal& b)
{
    if (!pozitif(b) || a.negative())
        return 0;
    // The rounded quotient is only a first guess, settled by the exact products below. For 7 / 4
    // the guess is 2; 2 × 4 exceeds 7, so it drops to 1, and 2 × 4 still being above 7 ends the
    // second loop.
    long long q = tamsayi(Decimal::divide(a, b, 0));
    while (q > 0 && a < D(q) * b)
        --q;
    while (!(a < D(q + 1) * b))
        ++q;
    return q;
}

long long tavan_bol(const Decimal& a, const Decimal& b)
{
    if (!pozitif(b) || a.negative())
        return 0;
    const long long q = taban_bol(a, b);
    // An exact multiple must not be raised: 8 / 4 stays 2, while 7 / 4 has floor 1 and becomes 2.
    return D(q) * b == a ? q : q + 1;
}

long long parca_sayisi(const Decimal& tabaka_en, const Decimal& tabaka_boy, const Decimal& tutkac, const Decimal& w,
                       const Decimal& h, const Decimal& tasma)
{
    // The sheet is gripped on its long edge: the margin comes off the short side.
    const Decimal W = buyuk(tabaka_en, tabaka_boy);
    // Taking the longer and shorter sides makes the result independent of the order in which the
    // sheet's sides were typed.
    const Decimal H = kucuk(tabaka_en, tabaka_boy) - tutkac;
    const Decimal iki_tasma = tasma + tasma;
    const Decimal pw = w + iki_tasma, ph = h + iki_tasma;
    if (!pozitif(W) || !pozitif(H) || !pozitif(pw) || !pozitif(ph))
        return 0;
    // Both layouts are plain grids with all pieces turned the same way. A 700 × 500 sheet with a
    // 10 gripper leaves 700 × 490; a 210 × 297 piece with 3 bleed takes 216 × 303. Upright gives 3
    // × 1 = 3, turned gives 2 × 2 = 4, so the answer is 4.
    const long long a = taban_bol(W, pw) * taban_bol(H, ph);
    const long long b = taban_bol(W, ph) * taban_bol(H, pw);
    return std::max(a, b);
}

long long ana_tabakadan(const Decimal& ana_en, const Decimal& ana_boy, const Decimal& tabaka_en,
                        const Decimal& tabaka_boy)
{
    if (!pozitif(ana_en) || !pozitif(ana_boy) || !pozitif(tabaka_en) || !pozitif(tabaka_boy))
        return 0;
    // For a 1000 × 700 parent and a 700 × 500 press sheet, the straight cut gives 1 × 1 and the
    // turned one 2 × 1, so 2 is returned.
    const long long a = taban_bol(ana_en, tabaka_en) * taban_bol(ana_boy, tabaka_boy);
    const long long b = taban_bol(ana_en, tabaka_boy) * taban_bol(ana_boy, tabaka_en);
    return std::max(a, b);
}

Hesap hesapla(const IsTanimi& is, const Makine& m, const Kagit& kagit, const Decimal& kalip_fiyati, long long miktar)
{
    Hesap h;
    Dokum& d = h.d;
    // Builds a new result with just the message, so figures already placed in `h` never leave with
    // an error.
    auto hata = [&](const QString& metin) {
        Hesap r;
        r.hata = metin;
        return r;
    };
    if (miktar <= 0)
        return hata(QStringLiteral("Miktar sıfırdan büyük olmalı."));
    if (!pozitif(is.en) || !pozitif(is.boy))
        return hata(QStringLiteral("Ebat (En × Boy) sıfırdan büyük olmalı."));
    if (!pozitif(is.tabaka_en) || !pozitif(is.tabaka_boy))
        return hata(QStringLiteral("Baskı tabakası ebadı sıfırdan büyük olmalı."));
    {
        // The press sheet must go through the machine, either way round.
        const Decimal ta = buyuk(is.tabaka_en, is.tabaka_boy), tk = kucuk(is.tabaka_en, is.tabaka_boy);
        // Long side is compared with long side and short with short. A machine with no size
        // entered skips the check.
        const Decimal ma = buyuk(m.en, m.boy), mk = kucuk(m.en, m.boy);
        if (pozitif(ma) && (ma < ta || mk < tk))
            return hata(QStringLiteral("Baskı tabakası seçilen makineye sığmıyor."));
    }
    // Colour units matter only off the digital path, where they divide the colours into passes.
    // Speed is required for both kinds, because it is a divisor in the hours.
    const bool dijital = m.tur == MakineTuru::Dijital;
    if (!dijital && m.renk_unitesi <= 0)
        return hata(QStringLiteral("Makinenin Renk Ünitesi sıfırdan büyük olmalı."));
    if (m.hiz <= 0)
        return hata(QStringLiteral("Makinenin Hız (tabaka/saat) değeri sıfırdan büyük olmalı."));
    if (is.on_renk <= 0 && is.arka_renk <= 0)
        return hata(QStringLiteral("Renk sayısı girilmeli (ör. 4+0)."));
    // A digital machine ignores the chosen method, so the two-sided and even-count rules below do
    // not apply to it.
    const bool cevirme = !dijital && is.yontem == Yontem::Cevirme;
    if (cevirme && (is.on_renk <= 0 || is.arka_renk <= 0))
        return hata(QStringLiteral("Çevirme yalnız iki yüzlü işlerde seçilebilir."));

    const long long en_cok = parca_sayisi(is.tabaka_en, is.tabaka_boy, m.tutkac, is.en, is.boy, is.tasma);
    if (en_cok <= 0)
        return hata(QStringLiteral("Bu ebat seçilen tabakaya sığmıyor."));
    // A typed count may be below what fits but not above it; 0 takes the full layout.
    if (is.parca > en_cok)
        return hata(QStringLiteral("Bu tabakaya en fazla %1 parça sığar.").arg(en_cok));
    d.parca = is.parca > 0 ? is.parca : en_cok;
    if (cevirme && d.parca % 2 != 0)
        return hata(QStringLiteral("Çevirme için parça sayısı çift olmalı."));
    // A typed `k` is used as given; only a 0 is worked out from the paper and sheet sizes.
    d.k = is.k > 0 ? is.k : ana_tabakadan(kagit.en, kagit.boy, is.tabaka_en, is.tabaka_boy);
    if (d.k <= 0)
        return hata(QStringLiteral("Baskı tabakası seçilen kağıdın ana tabakasından çıkmıyor."));

    d.miktar = miktar;
    // For 1000 pieces at 4 per sheet net is 250. With 5 % fire that is 25000 / 95, raised to 264;
    // two makereadies at 50 spoilt sheets make 364, and two press sheets per parent need 182
    // parents.
    d.net = tavan_bol(D(miktar), D(d.parca));
    const bool arka = is.arka_renk > 0;
    d.ayar = 1 + ((!dijital && !cevirme && arka) ? 1 : 0);
    const Decimal yuz = D(100);
    // ⌈net / (1 − fire/100)⌉ = ⌈net × 100 / (100 − fire)⌉, exactly.
    d.calisma = tavan_bol(D(d.net) * yuz, yuz - is.fire) + m.ayar_firesi * d.ayar;
    d.ana_tabaka = tavan_bol(D(d.calisma), D(d.k));

    const long long yuzler = 1 + (arka ? 1 : 0);
    if (dijital) {
        d.kalip = 0;
        d.gecis = yuzler;
        d.tiklama = d.calisma * yuzler;
        Decimal tik;
        // Each printed side adds its own click price: more than one colour pays the colour rate, a
        // single colour the black one. A 4+1 job therefore costs one of each per sheet.
        for (long long renk : {is.on_renk, is.arka_renk})
            if (renk > 0)
                tik = tik + (renk > 1 ? m.tiklama_renkli : m.tiklama_siyah);
        d.tiklama_tutari = (D(d.calisma) * tik).rounded(2);
        if (!pozitif(tik)) {
            h.fiyatsiz = true;
            h.fiyatsiz_nedeni = QStringLiteral("Makinenin tıklama ücreti yok.");
        }
    } else {
        const long long u = m.renk_unitesi;
        // On a machine with 2 units, a 4+4 Çevirme job takes 4 plates and 2 × 2 = 4 passes; as
        // Ayrı Kalıp it takes 8 plates and 2 + 2 passes.
        if (cevirme) {
            const long long mx = std::max(is.on_renk, is.arka_renk);
            d.kalip = mx;
            d.gecis = 2 * tavan_bol(D(mx), D(u));
        } else {
            // One side may hold a count of 0 or less, since the earlier check needs only one
            // printed side; raising it to 0 stops it from reducing the plate total.
            d.kalip = std::max<long long>(is.on_renk, 0) + std::max<long long>(is.arka_renk, 0);
            d.gecis = tavan_bol(D(std::max<long long>(is.on_renk, 0)), D(u)) +
                      tavan_bol(D(std::max<long long>(is.arka_renk, 0)), D(u));
        }
        d.kalip_tutari = (D(d.kalip) * kalip_fiyati).rounded(2);
    }
    d.baski = d.calisma * d.gecis;

    // hours × rate = (makeready minutes × speed + 60 × impressions) × rate / (60 × speed), one rounding.
    const Decimal ayar_dk = m.ilk_ayar_dk + D(d.ayar - 1) * m.sonraki_ayar_dk;
    // With 45 makeready minutes, speed 6000 and 728 impressions, this is 270000 + 43680 = 313680
    // over 360000, shown as 0.8713 hours. At a rate of 1000 the charge is 871.33; multiplying the
    // rounded hours would give 871.30.
    const Decimal pay = ayar_dk * D(m.hiz) + D(60) * D(d.baski);
    const Decimal payda = D(60) * D(m.hiz);
    d.saat = Decimal::divide(pay, payda, 4);
    Decimal makine = Decimal::divide(pay * m.saatlik_ucret, payda, 2);
    if (makine < m.minimum_ucret)
        makine = m.minimum_ucret.rounded(2);
    d.makine_tutari = makine;
    // Either an hourly rate or a minimum charge is enough to count as priced.
    if (!dijital && !pozitif(m.saatlik_ucret) && !pozitif(m.minimum_ucret)) {
        h.fiyatsiz = true;
        h.fiyatsiz_nedeni = QStringLiteral("Makinenin saatlik ücreti yok.");
    }

    d.kagit_tutari = (D(d.ana_tabaka) * kagit.fiyat).rounded(2);
    // When both the machine and the paper lack a price, the paper's reason replaces the machine's.
    // Costing carries on in either case.
    if (!pozitif(kagit.fiyat)) {
        h.fiyatsiz = true;
        h.fiyatsiz_nedeni = QStringLiteral("Kağıdın fiyatı yok.");
    }

    Decimal mucellit;
    for (const MucellitSecimi& s : is.mucellit) {
        if (s.adet <= 0)
            continue;
        const Mucellit& t = s.tanim;
        Decimal tutar;
        // Sheet-based items are charged on the run including waste, the others on the ordered
        // quantity. In SabitArtiBin the count multiplies the fixed part too: 2500 pieces start 3
        // thousands, so fixed 100 and price 20 give 160 for a count of 1 and 320 for 2.
        switch (t.tur) {
        case MucellitTuru::Tabaka:
        case MucellitTuru::TabakaYuzu:
            tutar = D(d.calisma) * D(s.adet) * t.fiyat;
            break;
        case MucellitTuru::Adet:
            tutar = D(miktar) * D(s.adet) * t.fiyat;
            break;
        case MucellitTuru::SabitArtiBin:
            tutar = D(s.adet) * (t.sabit + D(tavan_bol(D(miktar), D(1000))) * t.fiyat);
            break;
        }
        // Each item is rounded before it is added, so the finishing total is a sum of whole kuruş
        // amounts.
        mucellit = mucellit + tutar.rounded(2);
    }
    d.mucellit_tutari = mucellit;

    d.maliyet = d.kagit_tutari + d.kalip_tutari + d.tiklama_tutari + d.makine_tutari + d.mucellit_tutari;
    d.fiyat = Decimal::divide(d.maliyet * (yuz + is.kar), yuz, 2);
    // Rounding here can move the offered total away from `fiyat`: 1000.00 over 30000 pieces is
    // 0.0333 each, which comes back as 999.00.
    d.birim_fiyat = Decimal::divide(d.fiyat, D(miktar), 4);
    // The sale bills the unit price times the quantity: the quote offers exactly that.
    d.teklif_tutari = (d.birim_fiyat * D(miktar)).rounded(2);
    return h;
}

} // namespace teklif
