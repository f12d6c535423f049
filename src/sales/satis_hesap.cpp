/*
 * Turns typed sales lines into rows, rows into stored JSON records and records back into rows, and
 * adds them up. Text becomes numbers through `sayi_oku`, `net_tutar` makes the line amount from
 * them, and `para_metni` writes the results as money text. A new line goes from `Girdi` through
 * `girdi_denetle` and `satir_olustur` to a `Satir`; `satir_kaydi` then rounds its amount for
 * storage. Totals are taken from those records, so the window's sums and the saved sale follow one
 * path. The functions keep no state between calls, so the only order needed is the caller's: check
 * first, then build.
 */
#include "sales/satis_hesap.h"
#include "common/money.h"
#include "common/text.h"
#include "sales/satis_anahtarlar.h"
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <limits>

namespace satis {
namespace A = anahtar;

namespace {

// A string comes back untrimmed, a number or boolean as its JSON text (20 gives "20"); a missing
// key, null, array or object gives empty text.
QString metin(const Json& j, const char* anahtar)
{
    const auto it = j.find(anahtar);
    if (it == j.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    if (it->is_number() || it->is_boolean())
        return QString::fromStdString(it->dump());
    return {};
}

// The first of the keys that is present and not empty.
const Json* ilk(const Json& j, std::initializer_list<const char*> anahtarlar)
{
    for (const char* a : anahtarlar) {
        const auto it = j.find(a);
        if (it == j.end() || it->is_null())
            continue;
        // A blank string counts as absent, so the next key gets its turn. A numeric 0 counts as
        // present and ends the search.
        if (it->is_string() && QString::fromStdString(it->get<std::string>()).trimmed().isEmpty())
            continue;
        // The pointer leads into `j` itself and holds only while that JSON lives unchanged.
        return &*it;
    }
    return nullptr;
}

QString bosluksuz(QString s)
{
    s.remove(QStringLiteral("TL"));
    s.remove(QStringLiteral("₺"));
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (!c.isSpace())
            out += c;
    return out;
}

// Only the exact text, apart from outer blanks, means that VAT is included; any other status is
// calculated as a price without VAT.
bool dahil_mi(const QString& durum)
{
    return durum.trimmed() == QLatin1String(A::kdv_dahil);
}

QString durum_veya_varsayilan(const QString& d)
{
    return d.trimmed().isEmpty() ? QString::fromUtf8(A::kdv_haric) : d;
}

QString birim_veya_adet(const QString& b)
{
    const QString t = b.trimmed();
    return t.isEmpty() ? QStringLiteral("Adet") : t;
}

// Zero, negative, infinite and NaN quantities all become 1, which keeps the row's quantity above
// 0.
double miktar_oku(double q)
{
    return std::isfinite(q) && q > 0.0 ? q : 1.0;
}

// Width and length in the line editor: whole values as integers, others with a decimal comma so that
// the typed-price reading takes them back unchanged ("1.125" would read as 1125).
QString duzenleme_olcusu(double v)
{
    if (!std::isfinite(v) || money::sifir_mi(v))
        return QStringLiteral("0");
    // The limit of 1e15 keeps the cast to `long long` within range; larger whole values take the
    // text route below.
    if (money::tam_esit(v, std::trunc(v)) && std::fabs(v) < 1e15)
        return QString::number(static_cast<long long>(v));
    return money::kisa_sayi_metni(v).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Reads the price back from the row's money text, so the amount matches the price as shown, with
// its kept decimals. The result is not rounded; callers round it when they store or show it.
double satir_net(const Satir& s)
{
    return net_tutar(sayi_oku(s.fiyat), s.en, s.boy, s.miktar, double(s.kdv), dahil_mi(s.kdv_durumu));
}

} // namespace

QString para_metni(double v, int ondalik)
{
    // Any other count, such as 0 or 7, is treated as 2, so the zero text and the conversion below
    // only meet 2, 3 or 4.
    if (ondalik != 3 && ondalik != 4)
        ondalik = 2;
    if (!std::isfinite(v))
        return QStringLiteral("0,") + QString(ondalik, QLatin1Char('0')) + QStringLiteral(" TL");
    if (ondalik == 2)
        return money::para_metni_yuvarla_cift(v, true);
    // Large enough for any finite double in fixed form: up to 309 digits before the point, plus
    // sign, point and four decimals.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, ondalik);
    if (r.ec != std::errc())
        return QStringLiteral("0,") + QString(ondalik, QLatin1Char('0')) + QStringLiteral(" TL");
    QString s = QString::fromLatin1(buf, int(r.ptr - buf));
    QString isaret;
    // The sign is taken off so that the grouping counts digits only; it is put back in front at
    // the end.
    if (s.startsWith(QLatin1Char('-'))) {
        isaret = QStringLiteral("-");
        s.remove(0, 1);
    }
    const int nokta = s.indexOf(QLatin1Char('.'));
    return isaret + money::ucer_grupla(s.left(nokta)) + QLatin1Char(',') + s.mid(nokta + 1) + QStringLiteral(" TL");
}

// Takes the smallest count whose rounding leaves the value unchanged: 2.5 gives 2, 1.125 gives 3,
// and 1.23456 passes neither test and gives 4.
int sayi_ondaligi(double v)
{
    if (!std::isfinite(v))
        return 2;
    for (int n = 2; n < money::BIRIM_FIYATI_EN_COK_HANE; ++n)
        if (money::tam_esit(money::yuvarla_cift_hane(v, n), v))
            return n;
    return money::BIRIM_FIYATI_EN_COK_HANE;
}

double sayi_oku(const QString& s)
{
    const double v = money::tutar_oku_nokta_binlik(s);
    return std::isfinite(v) ? v : 0.0;
}

// Booleans, null, arrays and objects give 0, as do numbers that are not finite.
double sayi_oku(const Json& v)
{
    if (v.is_number()) {
        const double d = v.get<double>();
        return std::isfinite(d) ? d : 0.0;
    }
    if (v.is_string())
        return sayi_oku(QString::fromStdString(v.get<std::string>()));
    return 0.0;
}

int fiyat_ondalik(const QString& metin0)
{
    const QString s = bosluksuz(metin0);
    if (s.isEmpty())
        return 2;
    // -1 means that no rule has decided yet.
    int n = -1;
    // A leading separator can only start decimals, so ",125" and ".125" both count 3 and never
    // reach the thousands rule below.
    if (s[0] == QLatin1Char(',') || s[0] == QLatin1Char('.')) {
        const QString geri = s.mid(1);
        if (text::yalniz_rakam(geri))
            n = geri.size();
    }
    if (n < 0) {
        if (s.contains(QLatin1Char(','))) {
            // With a comma present the dots are grouping, so only what follows the last comma
            // counts: "1.234,567" gives 3.
            n = s.size() - s.lastIndexOf(QLatin1Char(',')) - 1;
        } else if (s.contains(QLatin1Char('.'))) {
            const int i = s.indexOf(QLatin1Char('.'));
            const QString once = s.left(i), sonra = s.mid(i + 1);
            // A zero before the dot cannot be a thousands group, so "0.125" has three decimals
            // while "1.125" is read as 1125 and gets 2.
            const bool sifir = text::yalniz_rakam(once) && once.count(QLatin1Char('0')) == once.size();
            if (text::yalniz_rakam(once) && !sifir && sonra.size() == 3 && text::yalniz_rakam(sonra))
                return 2; // thousands separator
            if (text::yalniz_rakam(sonra))
                n = sonra.size();
        }
    }
    // A count outside 2 to 4 falls back to 2: "12,5" counts 1 and is shown as "12,50".
    return (n >= 2 && n <= money::BIRIM_FIYATI_EN_COK_HANE) ? n : 2;
}

double secici_fiyat_oku(const QString& metin0)
{
    QString s = metin0;
    s.remove(QStringLiteral("TL"));
    QString t;
    for (QChar c : s)
        if (!c.isSpace())
            t += c;
    // Unlike `sayi_oku`, a lone dot is the decimal point here: "1.234" stays 1.234, while
    // "1.234,5" loses its dot and becomes 1234.5.
    if (t.contains(QLatin1Char(',')) && t.contains(QLatin1Char('.'))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (t.contains(QLatin1Char(','))) {
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return money::duz_sayi_oku(t).value_or(0.0);
}

QString belge_no_metni(long long n)
{
    return QString::asprintf("SN%06lld", n);
}

long long tam(double v)
{
    // The limit lies just under the largest `long long`; casting a value beyond that range would
    // be undefined.
    if (!std::isfinite(v) || std::fabs(v) >= 9.2e18)
        return 0;
    return static_cast<long long>(std::trunc(v));
}

// Differs from the editor's text only at zero, where the list shows nothing and the editor shows
// "0".
QString olcu_metni(double v)
{
    if (!std::isfinite(v) || money::sifir_mi(v))
        return {};
    // Whole values without decimals, others with the Turkish decimal comma (1,5).
    return duzenleme_olcusu(v);
}

// Both sizes must be above 0 to count; with one missing the price is per unit. Example: price 120,
// size 2 x 1.5, quantity 3 gives 1080 gross; with 20% VAT included that is 1080 / 1.2 = 900 net.
double net_tutar(double p, double w, double l, double q, double r, bool kdv_dahil)
{
    // Written as a negation so that NaN also becomes 1.
    if (!(q > 0.0))
        q = 1.0;
    const double brut = (w > 0.0 && l > 0.0) ? p * w * l * q : p * q;
    if (kdv_dahil && r > 0.0)
        return brut / (1.0 + r / 100.0);
    return brut;
}

QString miktar_metni(double q)
{
    return duzenleme_olcusu(miktar_oku(q));
}

std::optional<double> sayi_denetle(const QString& s)
{
    QString t = s;
    t.remove(QStringLiteral("TL")).remove(QChar(0x20BA));
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    if (t.isEmpty())
        return 0.0;
    // `sayi_oku` yields a plain number for whatever it is given, so this pattern is what tells
    // "abc" from a real 0. It demands at least one digit and checks characters only; what dots and
    // commas mean is left to `sayi_oku`.
    static const QRegularExpression bicim(QStringLiteral("^[+-]?[0-9.,]*[0-9][0-9.,]*$"));
    if (!bicim.match(t).hasMatch())
        return std::nullopt;
    const double v = sayi_oku(t);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

QString girdi_denetle(const Girdi& g)
{
    auto oku = [](const QString& metin, const char* alan, double& v) -> QString {
        const auto d = sayi_denetle(metin);
        if (!d)
            return QStringLiteral("%1 geçerli bir sayı değil: %2").arg(QString::fromUtf8(alan), metin.trimmed());
        v = *d;
        return {};
    };
    double p = 0, w = 0, l = 0, q = 1, r = 0;
    // The list is evaluated from left to right and every call fills its number, but only the first
    // warning in field order is returned.
    for (const QString& h : {oku(g.fiyat, "Fiyatı", p), oku(g.en, "En", w), oku(g.boy, "Boy", l),
                             oku(g.miktar, "Miktarı", q), oku(g.kdv, "KDV", r)})
        if (!h.isEmpty())
            return h;
    // An empty quantity also reads as 0 here, so the text has to be looked at: empty means 1, a
    // typed 0 is refused.
    if (!g.miktar.trimmed().isEmpty() && !(q > 0))
        return QStringLiteral("Miktarı sıfırdan büyük olmalıdır.");
    if (w < 0 || l < 0)
        return QStringLiteral("%1 eksi olamaz.").arg(w < 0 ? QStringLiteral("En") : QStringLiteral("Boy"));
    if (r < 0 || r > 100)
        return QStringLiteral("KDV oranı 0 ile 100 arasında olmalıdır.");
    if (!money::tutar_kesin(p))
        return QStringLiteral("Fiyatı çok büyük; kuruşları doğru saklanamaz.");
    const double net = net_tutar(p, w, l, g.miktar.trimmed().isEmpty() ? 1.0 : q, r, dahil_mi(g.kdv_durumu));
    // The amount is checked with VAT added as well, because a net that still fits can grow past
    // the exact range with its tax.
    if (!std::isfinite(net) || !money::tutar_kesin(net) || !money::tutar_kesin(net * (1 + r / 100.0)))
        return QStringLiteral("Satır tutarı çok büyük; kuruşları doğru saklanamaz.");
    return {};
}

QString girdi_tutari(const Girdi& g)
{
    const double q = g.miktar.trimmed().isEmpty() ? 1.0 : sayi_oku(g.miktar);
    const double net =
        net_tutar(sayi_oku(g.fiyat), sayi_oku(g.en), sayi_oku(g.boy), q, sayi_oku(g.kdv), dahil_mi(g.kdv_durumu));
    return para_metni(net); // money: two decimals, whatever the price's
}

Satir satir_olustur(const Girdi& g, bool* ok)
{
    Satir s;
    s.stok_kodu = g.stok_kodu.trimmed();
    s.stok_adi = g.stok_adi.trimmed();
    // `ok` only reports; the row is filled in either case, so the caller must test it before using
    // the row.
    if (ok)
        *ok = !s.stok_kodu.isEmpty() && !s.stok_adi.isEmpty();
    s.birim = birim_veya_adet(g.birim);
    // The decimals come from the typed text, since the number alone no longer tells "12,500" from
    // "12,5".
    const int ondalik = fiyat_ondalik(g.fiyat);
    s.fiyat = para_metni(sayi_oku(g.fiyat), ondalik);
    s.en = sayi_oku(g.en);
    s.boy = sayi_oku(g.boy);
    s.miktar = g.miktar.trimmed().isEmpty() ? 1.0 : miktar_oku(sayi_oku(g.miktar));
    s.kdv = tam(sayi_oku(g.kdv));
    s.kdv_durumu = durum_veya_varsayilan(g.kdv_durumu);
    // Must come last: `satir_net` reads the price, sizes, quantity, rate and VAT status set above.
    s.tutar = para_metni(satir_net(s));
    return s;
}

// Builds a fresh row and carries over only the stock code and the card price. `fiyat_onayli` is
// back to false, so an approval does not outlive an edit.
Satir satir_duzenle(const Satir& eski, const Girdi& g)
{
    Girdi y = g;
    y.stok_kodu = eski.stok_kodu;
    Satir s = satir_olustur(y);
    // Set again because `satir_olustur` trims the code, and the row must keep it exactly as it
    // was.
    s.stok_kodu = eski.stok_kodu;
    s.kart_fiyati = eski.kart_fiyati;
    return s;
}

// Accepts several key names for one value, the first filled one winning. Anything but an object
// gives a default row with quantity 1.
Satir satir_kaydindan(const Json& satir)
{
    Satir s;
    if (!satir.is_object())
        return s;
    const Json* kod = ilk(satir, {A::stok_kodu, A::kod});
    const Json* ad = ilk(satir, {A::stok_adi, A::stokadi, A::ad});
    s.stok_kodu =
        kod ? (kod->is_string() ? QString::fromStdString(kod->get<std::string>()) : QString::fromStdString(kod->dump()))
            : QString();
    s.stok_adi =
        ad ? (ad->is_string() ? QString::fromStdString(ad->get<std::string>()) : QString::fromStdString(ad->dump()))
           : QString();
    s.birim = birim_veya_adet(metin(satir, A::birim));
    const Json* f = ilk(satir, {A::fiyat, A::birim_fiyati, A::birimfiyati, A::birim_fiyat});
    const double p = f ? sayi_oku(*f) : 0.0;
    // A price stored with a third or fourth decimal keeps it, so saving the reopened sale changes
    // nothing.
    const int ondalik = sayi_ondaligi(p);
    s.fiyat = para_metni(p, ondalik);
    const Json* en = ilk(satir, {A::en});
    const Json* boy = ilk(satir, {A::boy});
    s.en = en ? sayi_oku(*en) : 0.0;
    s.boy = boy ? sayi_oku(*boy) : 0.0;
    const Json* q = ilk(satir, {A::miktar, A::adet});
    s.miktar = q ? miktar_oku(sayi_oku(*q)) : 1.0;
    const Json* r = ilk(satir, {A::kdv, A::kdv_orani, A::kdv_oran});
    s.kdv = r ? tam(sayi_oku(*r)) : 0;
    s.kdv_durumu = durum_veya_varsayilan(metin(satir, A::kdv_durumu));
    // Computed anew from the values read above; the stored `tutar` is not consulted.
    s.tutar = para_metni(satir_net(s));
    return s;
}

Girdi stok_satirindan(const Json& kayit)
{
    Girdi g;
    if (!kayit.is_object())
        return g;
    g.stok_kodu = metin(kayit, A::stok_kodu);
    g.stok_adi = metin(kayit, A::stok_adi);
    const QString alt = metin(kayit, A::alt_maddeler);
    if (!alt.trimmed().isEmpty())
        g.stok_adi += QStringLiteral(" - ") + alt;

    const Json* f = ilk(kayit, {A::satis_fiyati, A::fiyat});
    double p = 0.0;
    // Kept beside the number because the decimals are counted on the text when the record names
    // none.
    QString fiyat_metni;
    if (f && f->is_number()) {
        p = sayi_oku(*f);
        fiyat_metni = QString::fromStdString(f->dump());
    } else if (f && f->is_string()) {
        fiyat_metni = QString::fromStdString(f->get<std::string>());
        p = secici_fiyat_oku(fiyat_metni);
    }
    int ondalik = 0;
    const auto d = kayit.find(A::decimals);
    if (d != kayit.end() && d->is_number())
        ondalik = int(tam(d->get<double>()));
    // A missing, non-numeric or zero `decimals` leaves the choice to the price text; any other
    // value wins, but outside 2 to 4 it ends as 2 below.
    if (ondalik == 0)
        ondalik = fiyat_ondalik(fiyat_metni);
    g.fiyat = para_metni(p, ondalik >= 2 && ondalik <= money::BIRIM_FIYATI_EN_COK_HANE ? ondalik : 2);

    g.birim = metin(kayit, A::birim).trimmed().isEmpty() ? QStringLiteral("Adet") : metin(kayit, A::birim);
    g.miktar = QStringLiteral("1");
    // Sizes are cut to whole numbers, and 0 or a missing size leaves the field empty.
    auto olcu = [&](const char* a) {
        const Json* v = ilk(kayit, {a});
        const long long n = v ? tam(sayi_oku(*v)) : 0;
        return n == 0 ? QString() : QString::number(n);
    };
    g.en = olcu(A::en);
    g.boy = olcu(A::boy);
    const Json* r = ilk(kayit, {A::kdv_orani, A::kdv});
    g.kdv = QString::number(r ? tam(sayi_oku(*r)) : 0);
    g.kdv_durumu = durum_veya_varsayilan(metin(kayit, A::kdv_durumu));
    return g;
}

// Writes decimals with a comma so that `satir_duzenle` reads unchanged fields back to the same
// values.
Girdi duzenleme_girdisi(const Satir& s)
{
    Girdi g;
    g.stok_kodu = s.stok_kodu;
    g.stok_adi = s.stok_adi;
    g.birim = s.birim;
    g.fiyat = para_metni(sayi_oku(s.fiyat), fiyat_ondalik(s.fiyat));
    g.fiyat.chop(3); // without " TL"
    g.en = duzenleme_olcusu(s.en);
    g.boy = duzenleme_olcusu(s.boy);
    g.miktar = miktar_metni(s.miktar);
    g.kdv = QString::number(s.kdv);
    g.kdv_durumu = s.kdv_durumu;
    return g;
}

// The product is tested as well as the net: a net of 1e307 is finite, but times a rate of 20 it
// overflows before the division by 100.
bool tutar_hesaplanir(const Satir& s)
{
    const double net = satir_net(s);
    return std::isfinite(net) && std::isfinite(money::yuvarla_cift(net) * double(s.kdv) / 100.0);
}

Json satir_kaydi(const Satir& s)
{
    Json j = Json::object();
    j[A::stok_kodu] = s.stok_kodu.toStdString();
    j[A::stok_adi] = s.stok_adi.toStdString();
    j[A::birim] = birim_veya_adet(s.birim).toStdString();
    j[A::fiyat] = sayi_oku(s.fiyat);
    j[A::en] = std::isfinite(s.en) ? s.en : 0.0;
    j[A::boy] = std::isfinite(s.boy) ? s.boy : 0.0;
    j[A::miktar] = miktar_oku(s.miktar);
    j[A::kdv] = double(s.kdv);
    j[A::kdv_durumu] = durum_veya_varsayilan(s.kdv_durumu).toStdString();
    // The one place where the line amount is rounded for storage; VAT and totals build on this
    // figure.
    j[A::tutar] = money::yuvarla_cift(satir_net(s));
    return j;
}

// Works from the stored, already rounded amount: 33.33 at 20% is 6.666, kept as 6.67. A missing
// amount or rate counts as 0, but `satir` must be an object, as `value` throws on other types.
double satir_kdv(const Json& satir)
{
    const double tutar = sayi_oku(satir.value(A::tutar, Json()));
    const double r = sayi_oku(satir.value(A::kdv, Json()));
    return money::yuvarla_cift(tutar * r / 100.0);
}

// VAT is rounded per line and then added: three lines of 33.33 at 20% give 99.99 + 20.01 = 120.00,
// where 20% of the sum would be 20.00. Anything but an array gives zeros, and entries that are not
// objects are skipped.
Toplamlar toplamlar(const Json& satirlar)
{
    Toplamlar t;
    double miktar = 0.0;
    if (satirlar.is_array()) {
        for (const Json& s : satirlar) {
            if (!s.is_object())
                continue;
            t.toplam += sayi_oku(s.value(A::tutar, Json()));
            t.kdv_tutari += satir_kdv(s);
            miktar += sayi_oku(s.value(A::miktar, Json()));
        }
    }
    t.genel_toplam = money::yuvarla_cift(t.toplam + t.kdv_tutari);
    // Cut only after adding, so two lines of 1.5 count as 3.
    t.adet = tam(miktar);
    return t;
}

bool odenen_toplami_asiyor(double odenen, double genel_toplam)
{
    return money::yuvarla_cift(odenen) > money::yuvarla_cift(genel_toplam);
}

// Goes through the same records and the same filter as the save, so the totals on screen equal the
// stored ones.
Toplamlar toplamlar(const std::vector<Satir>& satirlar)
{
    Json j = Json::array();
    for (const Satir& s : satirlar)
        if (tutar_hesaplanir(s))
            j.push_back(satir_kaydi(s));
    return toplamlar(j);
}

Json satis_kaydi_olustur(const Baslik& b, const std::vector<Satir>& satirlar, const QDateTime& simdi)
{
    Json satir_listesi = Json::array();
    for (const Satir& s : satirlar)
        if (tutar_hesaplanir(s)) // a line whose amount cannot be computed is left out
            satir_listesi.push_back(satir_kaydi(s));
    // Has to run before the list is moved into the record further down, which leaves it unusable
    // for summing.
    const Toplamlar t = toplamlar(satir_listesi);
    const double odenen = sayi_oku(b.odenen);

    QString tarih = b.tarih + QLatin1Char(' ') + b.saat;
    // If either field is blank, both are replaced, so the stored text never joins a typed date
    // with another moment's time.
    if (b.tarih.trimmed().isEmpty() || b.saat.trimmed().isEmpty())
        tarih = simdi.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));

    Json k = Json::object();
    k[A::cari_kodu] = b.cari_kodu.trimmed().toStdString();
    k[A::unvan] = b.unvan.toStdString();
    k[A::musteri_grubu] = b.musteri_grubu.toStdString();
    k[A::tarih] = tarih.toStdString();
    k[A::belge_no] = b.belge_no.trimmed().toStdString();
    k[A::aciklama] = b.aciklama.trimmed().toStdString();
    k[A::odeme_sekli] = b.odeme_sekli.toStdString();
    k[A::satirlar] = std::move(satir_listesi);
    k[A::toplam] = t.toplam;
    k[A::kdv_tutari] = t.kdv_tutari;
    k[A::genel_toplam] = t.genel_toplam;
    k[A::odenen] = odenen;
    // Goes negative when more was paid than the total: 100 against 120 leaves -20.
    k[A::kalan_borc] = money::yuvarla_cift(t.genel_toplam - odenen);
    k[A::islem_tipi] = A::tip_satis;
    k[A::adet] = t.adet;
    // The debit is the full grand total whatever was paid; the paid amount shows only in `odenen`
    // and `kalan_borc`.
    k[A::borc] = money::para_metni_yuvarla_cift(t.genel_toplam, true).toStdString();
    k[A::alacak] = A::sifir_tl;
    return k;
}

} // namespace satis
