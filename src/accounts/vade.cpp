// Due dates, open items, ageing buckets and the late-payment charge. Everything counts in whole
// kuruş, so moving credit between items never loses or makes a kuruş.
#include "accounts/vade.h"
#include "accounts/cari_anahtarlar.h"
#include "accounts/cari_deposu.h"
#include "common/json_file.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/text.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace vade {

namespace k = cari::anahtar;

// An invalid date becomes an empty string, so a missing date shows as blank text.
QString tarih_metni(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Blank text is not an error: it yields `bos` as given, without the range check. Anything else
// must be a whole number from 0 to EN_UZUN_VADE, both ends included; otherwise a warning that
// starts with `alan_adi` comes back.
Sonuclu<int> vade_gunu_oku(const QString& metin, const QString& alan_adi, int bos)
{
    const QString t = metin.trimmed();
    if (t.isEmpty())
        return Sonuclu<int>::tamam(bos);
    bool ok = false;
    const int n = t.toInt(&ok); // digits only: toInt on QString is locale-independent
    if (!ok || n < 0 || n > EN_UZUN_VADE)
        return Sonuclu<int>::uyari(QStringLiteral("Uyarı"),
                                   alan_adi +
                                       QStringLiteral(" 0 ile %1 arasında tam sayı olmalıdır.").arg(EN_UZUN_VADE));
    return Sonuclu<int>::tamam(n);
}

// Reads a percentage from 0 to 100, both ends included. The percent sign may stand anywhere and
// blank text means zero, so "% 2,5" gives 2.5.
Sonuclu<Decimal> oran_oku(const QString& metin, const QString& alan_adi)
{
    QString t = metin.trimmed();
    t.remove(QLatin1Char('%'));
    t = t.trimmed();
    if (t.isEmpty())
        return Sonuclu<Decimal>::tamam(Decimal::from_int(0));
    // Comma and point both serve as the decimal mark, so no thousands mark is possible: "1.234,5"
    // turns into "1.234.5", has two points and is refused.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<Decimal> d = t.count(QLatin1Char('.')) <= 1 ? Decimal::parse(t.toStdString()) : std::nullopt;
    if (!d || d->negative() || Decimal::from_int(100) < *d)
        return Sonuclu<Decimal>::uyari(QStringLiteral("Uyarı"),
                                       alan_adi + QStringLiteral(" 0 ile 100 arasında bir sayı olmalıdır."));
    return Sonuclu<Decimal>::tamam(*d);
}

// Turns a stored JSON value into a day count. Integers, floats without a fraction and text are
// accepted, so 30, 30.0 and "30" all give 30, while 30.5, a value out of range or another JSON
// type gives `varsayilan`. It never reports an error.
static int tam_gun(const Json& v, int varsayilan)
{
    if (v.is_number_integer()) {
        const long long n = v.get<long long>();
        // The range is tested on the wide type first, so the narrowing to int cannot change the
        // value.
        return n >= 0 && n <= EN_UZUN_VADE ? int(n) : varsayilan;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        return d >= 0 && d <= EN_UZUN_VADE && money::tam_esit(d, std::floor(d)) ? int(d) : varsayilan;
    }
    if (v.is_string()) {
        // Blank text gives `varsayilan` here through the `bos` argument. The field name is empty
        // because the warning text is dropped.
        const Sonuclu<int> g = vade_gunu_oku(QString::fromStdString(v.get<std::string>()), QString(), varsayilan);
        if (g)
            return g.deger;
    }
    return varsayilan;
}

// The account's own term wins, and a stored 0 counts as a real term. `varsayilan` applies when the
// record is not an object, lacks the key or holds an unusable value.
int hesap_vade_gunu(const depo::Kayit& hesap, int varsayilan)
{
    if (!hesap.is_object())
        return varsayilan;
    auto it = hesap.find(k::vade_gun);
    return it == hesap.end() ? varsayilan : tam_gun(*it, varsayilan);
}

// Without a usable setting the term is 0 days, which makes a sale due on its own date.
int varsayilan_vade_gunu()
{
    namespace A = settings::anahtar;
    return tam_gun(
        settings::get_setting(
            QStringLiteral("%1.%2").arg(QLatin1String(A::secenek), QLatin1String(A::varsayilan_vade_gun)), Json(0)),
        0);
}

Decimal vade_farki_orani()
{
    namespace A = settings::anahtar;
    const Json v = settings::get_setting(
        QStringLiteral("%1.%2").arg(QLatin1String(A::secenek), QLatin1String(A::vade_farki_orani)), Json(0));
    // A numeric setting is written out as text and read by the same parser as typed input, so both
    // forms pass the same 0 to 100 check.
    if (v.is_number())
        return oran_oku(QString::fromStdString(json_file::dump(v, -1)), QString()).deger;
    if (v.is_string())
        return oran_oku(QString::fromStdString(v.get<std::string>()), QString()).deger;
    return Decimal();
}

// Terms outside 0 to EN_UZUN_VADE are clamped, not refused, so the due date never falls before the
// sale. An invalid sale date gives an invalid due date.
QDate vade_tarihi(const QDate& satis_tarihi, int gun)
{
    return satis_tarihi.isValid() ? satis_tarihi.addDays(std::clamp(gun, 0, EN_UZUN_VADE)) : QDate();
}

// Codes are compared with blanks trimmed on both sides and the first match decides. An unknown
// code gets the general default. The account list is read on each call, so avoid calling this once
// per row.
int hesabin_vade_gunu(const QString& klasor, const QString& cari_kodu)
{
    const int varsayilan = varsayilan_vade_gunu();
    const QString kod = cari_kodu.trimmed();
    for (const Json& h : cari::hesaplari_oku(klasor))
        if (cari::alan(h, k::cari_kodu).trimmed() == kod)
            return hesap_vade_gunu(h, varsayilan);
    return varsayilan;
}

QDate satis_vade_tarihi(const QString& klasor, const QString& cari_kodu, const QDate& satis_tarihi)
{
    return vade_tarihi(satis_tarihi, hesabin_vade_gunu(klasor, cari_kodu));
}

// An empty result means the pair is accepted. A due date equal to the sale date passes, and if
// either date is invalid there is nothing to compare, so that passes too.
QString vade_denetle(const QDate& satis_tarihi, const QDate& vade)
{
    if (satis_tarihi.isValid() && vade.isValid() && vade < satis_tarihi)
        return QStringLiteral("Vade tarihi satış tarihinden önce olamaz.");
    return {};
}

// ---- Reading movements ----

namespace {

bool rakam(char c)
{
    return c >= '0' && c <= '9';
}

// Plain text "-1234.567" (at most one point) to kuruş, half away from zero; false otherwise.
bool duz_kurus(std::string_view s, long long& kurus)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    bool eksi = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        eksi = s.front() == '-';
        s.remove_prefix(1);
    }
    // `tam` collects the digits as if the point were absent. For "-1234.567" it reaches 123456
    // after two decimals, the 7 sets `yuvarla`, and the result is -123457.
    long long tam = 0;
    int basamak = 0, hane = 0;
    bool nokta = false, yuvarla = false, herhangi = false;
    for (char c : s) {
        if (c == '.' && !nokta) {
            nokta = true;
            continue;
        }
        if (!rakam(c))
            return false;
        herhangi = true;
        if (!nokta) {
            // At most 15 whole digits, leading zeros included. With the two decimals that makes 17
            // digits, which fits in a long long.
            if (++basamak > 15)
                return false;
            tam = tam * 10 + (c - '0');
        } else if (hane < 2) {
            tam = tam * 10 + (c - '0');
            ++hane;
        } else if (hane == 2) {
            // Only the third decimal decides the rounding. Later ones are still checked to be
            // digits but change nothing, so 0.0049 gives 0 and 0.005 gives 1.
            yuvarla = c >= '5';
            ++hane;
        }
    }
    // Text without a digit, such as "-" or ".", is refused. On every refusal `kurus` is left
    // untouched, so callers set it to 0 beforehand.
    if (!herhangi)
        return false;
    // Missing decimals are filled with zeros: "12.5" has collected 125 and becomes 1250, and "12"
    // becomes 1200.
    for (; hane < 2; ++hane)
        tam *= 10;
    // Rounding works on the magnitude before the sign is applied, which is what makes halves go
    // away from zero on both sides.
    if (yuvarla)
        ++tam;
    kurus = eksi ? -tam : tam;
    return true;
}

long long cift_kurus(double d)
{
    // NaN, infinity and magnitudes above 1e15 count as 0 instead of entering the decimal
    // conversion.
    if (!std::isfinite(d) || std::fabs(d) > 1e15)
        return 0;
    const std::string s = Decimal::from_double(d).rounded(2).to_string(2);
    long long k = 0;
    duz_kurus(s, k);
    return k;
}

// "d.m.yyyy" (one or two digits for day and month) and then the end or a blank: the common form,
// read without a QString; anything else goes to the shared date reader.
QDate gun_metinden(std::string_view s)
{
    if (s.empty())
        return {};
    size_t i = 0;
    // Reads up to `en_cok` digits from position `i` and moves `i` past them; -1 means fewer than
    // `en_az` were found.
    auto sayi = [&](size_t en_az, size_t en_cok) {
        int v = 0;
        size_t n = 0;
        while (i < s.size() && n < en_cok && rakam(s[i])) {
            v = v * 10 + (s[i++] - '0');
            ++n;
        }
        return n >= en_az ? v : -1;
    };
    const int d = sayi(1, 2);
    if (d >= 0 && i < s.size() && s[i] == '.') {
        ++i;
        const int m = sayi(1, 2);
        if (m >= 0 && i < s.size() && s[i] == '.') {
            ++i;
            const int y = sayi(4, 4);
            // A blank after the year ends the date, so "5.3.2024 14:30" gives 5 March 2024 and the
            // time is ignored.
            if (y >= 0 && (i == s.size() || s[i] == ' ' || s[i] == '\t')) {
                const QDate g(y, m, d);
                if (g.isValid())
                    return g;
            }
        }
    }
    // The fallback gets the whole text again, however far the quick path had read. A well-formed
    // but impossible date such as 31.2.2024 also comes here.
    const std::optional<QDate> g = text::gun_oku(QString::fromUtf8(s.data(), int(s.size())));
    return g ? *g : QDate();
}

// The text of a raw string value without copying when it has no escapes (`tampon` holds it otherwise).
std::string_view duz_metin(std::string_view ham, std::string& tampon)
{
    // The returned view points either into `ham` or into `tampon`, so it must be used or copied
    // before `tampon` is filled again or the row's text goes away.
    if (ham.size() >= 2 && ham.front() == '"' && ham.find('\\') == std::string_view::npos)
        return ham.substr(1, ham.size() - 2);
    tampon = depo::ham_metin(ham);
    return tampon;
}

// Trimmed ASCII blanks; other blanks through QString.
std::string kirp(std::string s)
{
    auto bosluk = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    // A byte of 0x80 or above at either end may belong to a multi-byte blank such as the no-break
    // space, or just to a letter. QString::trimmed can tell them apart; the byte loop below
    // cannot.
    if (!s.empty() && (static_cast<unsigned char>(s.front()) >= 0x80 || static_cast<unsigned char>(s.back()) >= 0x80))
        return QString::fromStdString(s).trimmed().toStdString();
    size_t b = 0, e = s.size();
    while (b < e && bosluk(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && bosluk(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

} // namespace

// Reads an amount from its raw JSON text. Unquoted values are numbers with a decimal point; quoted
// ones use the Turkish form, where the point groups thousands. So 12.50 is 1250 kuruş, but "12.50"
// is 125000. An absent value or an unquoted one that is not a number gives 0.
long long kurus_oku(std::string_view ham)
{
    if (ham.data() == nullptr || ham.empty())
        return 0;
    if (ham.front() != '"') {
        double d = 0;
        if (!depo::ham_sayi(ham, d))
            return 0;
        // Exponent forms such as 1.5e3 are refused by duz_kurus and take the route through the
        // double, giving 150000.
        long long k = 0;
        // Integers and two-decimal numbers exactly from their text; others through the double.
        return duz_kurus(ham, k) ? k : cift_kurus(d);
    }
    std::string s =
        ham.find('\\') == std::string_view::npos ? std::string(ham.substr(1, ham.size() - 2)) : depo::ham_metin(ham);
    // " TL" (with its blank) and "₺" removed, "." dropped, "," the decimal point.
    std::string t;
    t.reserve(s.size());
    // Example: "1.234,50 TL" becomes "1234.50", which duz_kurus turns into 123450.
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 3, " TL") == 0) {
            i += 2;
            continue;
        }
        if (s.compare(i, 3, "\xE2\x82\xBA") == 0) {
            // The sign takes three bytes in UTF-8: two are skipped here and the third by the
            // loop's own step.
            i += 2;
            continue;
        }
        if (s[i] == '.')
            continue;
        t.push_back(s[i] == ',' ? '.' : s[i]);
    }
    long long kurus = 0;
    if (duz_kurus(t, kurus))
        return kurus;
    // The shared money reader gets `s`, not `t`, because `t` has already lost its points and
    // currency marks.
    return cift_kurus(money::tutar_oku_kati_tl_eki(QString::fromStdString(s)));
}

Hareket hareket_oku(const depo::Satir& e)
{
    // The order of these keys is a contract with hareket_degerlerden, which picks the values by
    // position. Change both together.
    std::string_view d[7];
    e.alanlar({k::islem_tipi, k::tarih, k::vade_tarihi, k::belge_no, k::kapatilan_belge, k::borc, k::alacak}, d);
    return hareket_degerlerden(d);
}

// Expects seven raw values in the order used by hareket_oku. One `tampon` serves all the text
// fields, which works because each view is parsed or copied before the next call to duz_metin.
Hareket hareket_degerlerden(const std::string_view* d)
{
    Hareket h;
    std::string tampon;
    const std::string_view tip_ham = duz_metin(d[0], tampon);
    // The usual exact spellings skip the trimming. Only a type that still matches neither constant
    // pays for the Turkish upper-casing below, which accepts other letter cases.
    const std::string tip =
        tip_ham == k::SATIS || tip_ham == k::TAHSILAT ? std::string(tip_ham) : kirp(std::string(tip_ham));
    if (tip == k::SATIS)
        h.tur = Tur::Satis;
    else if (tip == k::TAHSILAT)
        h.tur = Tur::Tahsilat;
    else {
        const QString u = text::tr_upper(QString::fromStdString(tip));
        h.tur = u == QString::fromUtf8(k::SATIS)      ? Tur::Satis
                : u == QString::fromUtf8(k::TAHSILAT) ? Tur::Tahsilat
                                                      : Tur::Diger;
    }
    h.tarih = gun_metinden(duz_metin(d[1], tampon));
    // Without a stored due date `vade` stays invalid, and acik_kalemler then uses the movement's
    // own date.
    if (d[2].data())
        h.vade = gun_metinden(duz_metin(d[2], tampon));
    h.belge_no = kirp(std::string(duz_metin(d[3], tampon)));
    if (d[4].data())
        h.kapatilan_belge = kirp(std::string(duz_metin(d[4], tampon)));
    h.borc = kurus_oku(d[5]);
    h.alacak = kurus_oku(d[6]);
    return h;
}

// Lists the sale numbers that a payment numbered "T-..." may belong to, the likeliest first.
// "T-S-15-2" gives "S-15-2" and then "S-15", since a final group of digits may be a counter;
// "T-15" gives only "15". The caller takes the first one that is a known sale, so the order
// matters.
std::vector<std::string> oz_odeme_satislari(const std::string& belge_no)
{
    std::vector<std::string> v;
    if (belge_no.size() < 3 || belge_no.compare(0, 2, "T-") != 0)
        return v;
    const std::string govde = belge_no.substr(2);
    v.push_back(govde);
    const size_t tire = govde.rfind('-');
    if (tire != std::string::npos && tire > 0 && tire + 1 < govde.size() &&
        std::all_of(govde.begin() + long(tire) + 1, govde.end(), rakam))
        v.push_back(govde.substr(0, tire));
    return v;
}

// ---- Open items ----

AcikKalemler acik_kalemler(const std::vector<Hareket>& hareketler, const QDate& gun)
{
    // Works in three passes: collect debts as items and all credit in `havuz`, let payments bound
    // to a sale reduce that sale, then spend the remaining credit on the earliest due dates. At
    // the end the sum of `kalan` minus `avans` equals `bakiye`.
    AcikKalemler a;
    std::vector<Kalem> kalemler;
    std::unordered_map<std::string, size_t> satis_sirasi; // first sale with a number
    std::vector<const Hareket*> sayilan;
    sayilan.reserve(hareketler.size());
    long long havuz = 0; // credit free to pay the oldest items

    for (const Hareket& h : hareketler) {
        // Movements after `gun` are left out of the balance as well as the items. If either date
        // is invalid the movement counts.
        if (h.tarih.isValid() && gun.isValid() && h.tarih > gun)
            continue;
        sayilan.push_back(&h);
        a.bakiye += h.borc - h.alacak;
        // A negative amount counts on the other side.
        const long long borc = std::max(h.borc, 0LL) + std::max(-h.alacak, 0LL);
        // Example: a debt of -500 adds nothing to `borc` and 500 to `alacak`, so the difference of
        // the two still equals the row's effect on the balance.
        const long long alacak = std::max(h.alacak, 0LL) + std::max(-h.borc, 0LL);
        // A sale without a debt still becomes an item, so a payment naming it finds its target. It
        // can absorb nothing and drops out at the end because nothing remains open.
        if (borc > 0 || h.tur == Tur::Satis) {
            Kalem k;
            k.belge_no = h.belge_no;
            k.tarih = h.tarih;
            k.vade = h.vade.isValid() ? h.vade : h.tarih;
            k.satis = h.tur == Tur::Satis;
            k.tutar = borc;
            // The index is taken before the push_back, so it is the position the item is about to
            // get. try_emplace keeps the first sale when a number repeats.
            if (k.satis && !h.belge_no.empty())
                satis_sirasi.try_emplace(h.belge_no, kalemler.size());
            kalemler.push_back(std::move(k));
            havuz += alacak;
        } else {
            havuz += alacak;
        }
    }

    // Payments bound to a sale pay it first; what is beyond the sale goes to the free credit.
    for (const Hareket* h : sayilan) {
        const long long alacak = std::max(h->alacak, 0LL) + std::max(-h->borc, 0LL);
        // Credit on a sale row that also has a debt is not bound to any sale; it stays in the free
        // credit. This pass runs after all items exist, so a payment may stand before its sale in
        // the list.
        if (alacak <= 0 || (h->borc > 0 && h->tur == Tur::Satis))
            continue;
        // The size of `kalemler` serves as "no target found".
        size_t hedef = kalemler.size();
        if (!h->kapatilan_belge.empty()) {
            auto it = satis_sirasi.find(h->kapatilan_belge);
            if (it != satis_sirasi.end())
                hedef = it->second;
        }
        // The sale named in `kapatilan_belge` takes precedence. The payment's own number is tried
        // only when that field is empty or names no known sale.
        if (hedef == kalemler.size() && h->tur != Tur::Satis)
            for (const std::string& no : oz_odeme_satislari(h->belge_no)) {
                auto it = satis_sirasi.find(no);
                if (it != satis_sirasi.end()) {
                    hedef = it->second;
                    break;
                }
            }
        if (hedef == kalemler.size())
            continue;
        // The credit is already in `havuz`, so the part used here must be taken out or it would
        // pay twice. With a sale of 10000 and a payment of 12000, 10000 closes the sale and 2000
        // stays free for other items.
        const long long odenen = std::min(alacak, std::max(kalemler[hedef].tutar, 0LL));
        kalemler[hedef].tutar -= odenen;
        havuz -= odenen;
    }

    // Oldest due date first; unreadable dates count as the oldest; equal dates keep their order.
    std::stable_sort(kalemler.begin(), kalemler.end(), [](const Kalem& x, const Kalem& y) {
        // Two invalid dates compare as equal, which keeps the ordering consistent, as
        // std::stable_sort requires.
        if (x.vade.isValid() != y.vade.isValid())
            return !x.vade.isValid();
        return x.vade.isValid() && x.vade < y.vade;
    });
    for (Kalem& k : kalemler) {
        k.kalan = k.tutar;
        const long long odenen = std::min(havuz, k.kalan);
        k.kalan -= odenen;
        havuz -= odenen;
        if (k.kalan > 0)
            a.kalemler.push_back(std::move(k));
    }
    // Credit left after every item is paid is the customer's advance; it can be above zero only
    // when no item remains open.
    a.avans = havuz;
    return a;
}

// ---- Ageing ----

bool gecikme(const Kalem& k, const QDate& gun, Esas esas, int* gun_sayisi)
{
    const QDate esas_tarih = esas == Esas::Vade ? k.vade : k.tarih;
    // On false `*gun_sayisi` is not written. On true it may be negative, meaning that the chosen
    // date is still ahead of `gun`.
    if (!esas_tarih.isValid() || !gun.isValid())
        return false;
    *gun_sayisi = int(esas_tarih.daysTo(gun));
    return true;
}

// Upper limits belong to the lower bucket: day 30 is still Gun0_30 and day 31 is Gun31_60. Day 0,
// the date itself, already counts in Gun0_30.
Dilim dilim(int g)
{
    if (g < 0)
        return Gelmemis;
    if (g <= 30)
        return Gun0_30;
    if (g <= 60)
        return Gun31_60;
    if (g <= 90)
        return Gun61_90;
    return Gun90_Ustu;
}

Yaslandirma yaslandir(const AcikKalemler& a, const QDate& gun, Esas esas)
{
    Yaslandirma y;
    for (const Kalem& k : a.kalemler) {
        int g = 0;
        // Items without a usable date go to their own bucket, so the buckets together still hold
        // every open kuruş.
        y.dilim[gecikme(k, gun, esas, &g) ? dilim(g) : Okunamayan] += k.kalan;
    }
    y.avans = a.avans;
    for (long long d : y.dilim)
        y.toplam += d;
    // With the advance taken off, `toplam` matches `bakiye` for a result of acik_kalemler,
    // although the two are computed along different paths.
    y.toplam -= y.avans;
    y.bakiye = a.bakiye;
    return y;
}

// ---- Late-payment charge ----

long long vade_farki(long long kalan_kurus, const Decimal& aylik_oran, int gun)
{
    if (gun <= 0 || kalan_kurus <= 0 || aylik_oran.negative() || aylik_oran.is_zero())
        return 0;
    // Multiplying everything first leaves one division at the end, so no intermediate rounding
    // builds up. Example: 100000 kuruş at 2.5 for 45 days is 11250000, and divided by 3000 gives
    // 3750 kuruş.
    const Decimal pay = Decimal::from_int(kalan_kurus) * aylik_oran * Decimal::from_int(gun);
    const std::string s = Decimal::divide(pay, Decimal::from_int(3000), 0).to_string(0);
    long long k = 0;
    std::from_chars(s.data(), s.data() + s.size(), k);
    return k;
}

// Splits a non-negative `toplam` by weight so that the parts add up to it exactly. Each part is
// rounded down first, then the leftover kuruş go one by one to the largest remainders: 100 over
// weights 1, 1, 1 gives 34, 33, 33. Negative weights count as zero.
std::vector<long long> oransal_bol(long long toplam, const std::vector<long long>& agirliklar)
{
    std::vector<long long> parca(agirliklar.size(), 0);
    if (agirliklar.empty())
        return parca;
    long long w = 0;
    for (long long a : agirliklar)
        w += std::max(a, 0LL);
    // With no positive weight there is no ratio to follow, so the first part takes the whole
    // amount.
    if (w <= 0) {
        parca[0] = toplam;
        return parca;
    }
    std::vector<std::pair<__int128, size_t>> artik;
    long long dagitilan = 0;
    for (size_t i = 0; i < agirliklar.size(); ++i) {
        // The product of two long long values can exceed 64 bits, hence the 128-bit step.
        const __int128 c = __int128(toplam) * std::max(agirliklar[i], 0LL);
        parca[i] = static_cast<long long>(c / w);
        dagitilan += parca[i];
        artik.push_back({c % w, i});
    }
    // The stable sort gives equal remainders to the earlier part, so the same input always splits
    // the same way. Zero weights have remainder 0 and never receive a leftover kuruş.
    std::stable_sort(artik.begin(), artik.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    for (size_t j = 0; dagitilan < toplam && j < artik.size(); ++j, ++dagitilan)
        ++parca[artik[j].second];
    return parca;
}

QString kurus_metni(long long kurus, bool tl)
{
    const bool eksi = kurus < 0;
    // Negating in unsigned arithmetic also works for the smallest long long, whose positive value
    // does not fit the signed type.
    const unsigned long long m = eksi ? 0ULL - static_cast<unsigned long long>(kurus) : kurus;
    // The kuruş part is padded to two digits, and the sign is added separately because -5 has a
    // whole part of 0: the result is "-0,05".
    QString s = money::ucer_grupla(QString::number(m / 100)) + QLatin1Char(',') +
                QStringLiteral("%1").arg(m % 100, 2, 10, QLatin1Char('0'));
    if (eksi)
        s.prepend(QLatin1Char('-'));
    if (tl)
        s += QStringLiteral(" TL");
    return s;
}

} // namespace vade
