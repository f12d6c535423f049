/*
 * Writes amounts as Turkish text, with dots between thousands and a comma before the decimals, and
 * reads typed or stored amounts back. The writers make plain text with a decimal point and pass it
 * through plain_to_tr; the readers strip the text, settle which separator is the decimal one and
 * hand the rest to read_double or Decimal::parse. They differ in that middle step: "1.500" is 1500
 * for money_to_decimal, tutar_oku_kati and tutar_oku_nokta_binlik, but 1.5 for tutar_oku_gevsek,
 * sayi_oku_son_ayirac and ondalik_oku_son_ayirac. One reader therefore cannot stand in for
 * another.
 */
#include "common/money.h"
#include "common/text.h"
#include <QStringList>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <string>

// Number texts are produced and read with <charconv>, never with printf/strtod: the process locale
// (set by Qt from the environment) could otherwise turn the decimal point into a comma.

namespace money {

namespace {

const QString TL = QStringLiteral(" TL");

// "%.2f"-style fixed text of a double: correctly rounded from the binary value.
std::string fixed_text(double v, int places)
{
    // The largest double has 309 digits before the point, so 400 characters hold it with its sign,
    // the point and the at most 10 places asked for in this unit.
    std::string buf(400, '\0');
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, places);
    if (r.ec != std::errc())
        return std::string("0");
    buf.resize(static_cast<size_t>(r.ptr - buf.data()));
    return buf;
}

// Plain "-1234.5" text to Turkish grouped form "-1.234,5".
QString plain_to_tr(const std::string& plain, bool grouping = true)
{
    QString s = QString::fromStdString(plain);
    QString sign;
    // The sign is set aside because ucer_grupla counts characters: "-123" has four and would come
    // out as "-.123".
    if (s.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        s.remove(0, 1);
    }
    const int dot = s.indexOf(QLatin1Char('.'));
    QString intpart = dot < 0 ? s : s.left(dot);
    const QString frac = dot < 0 ? QString() : s.mid(dot + 1);
    if (grouping)
        intpart = ucer_grupla(intpart);
    return sign + intpart + (dot < 0 ? QString() : QLatin1Char(',') + frac);
}

// Callers pass a value that has no digits beyond `places`, so the rounding rule is chosen by them
// and not here.
QString decimal_tr(const Decimal& d, int places, bool with_tl = true)
{
    return plain_to_tr(d.to_string(places)) + (with_tl ? TL : QString());
}

// A finite double from a plain number text (sign, digits, optional point, optional exponent),
// surrounding whitespace allowed; nullopt for anything else (also "inf"/"nan").
std::optional<double> read_double(const QString& text)
{
    const std::string s = text.trimmed().toStdString();
    if (s.empty())
        return std::nullopt;
    // from_chars does not take a leading '+'; validate the shape ourselves first.
    size_t i = 0;
    if (s[i] == '+' || s[i] == '-')
        ++i;
    // One digit on either side of the point is enough: "5." and ".5" pass, a lone "." does not.
    bool digit = false;
    size_t j = i;
    for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j)
        digit = true;
    if (j < s.size() && s[j] == '.') {
        ++j;
        for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j)
            digit = true;
    }
    if (!digit)
        return std::nullopt;
    if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
        size_t k = j + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-'))
            ++k;
        size_t kd = k;
        for (; k < s.size() && s[k] >= '0' && s[k] <= '9'; ++k) {
        }
        // An exponent sign without digits, as in "1e" or "1e+", makes the whole text unreadable.
        if (k == kd)
            return std::nullopt;
        j = k;
    }
    // Anything left over refuses the text as a whole: "12abc" is not read as 12.
    if (j != s.size())
        return std::nullopt;
    std::string body = s.substr(i);
    if (body[0] == '.')
        body.insert(0, 1, '0');
    double v = 0;
    auto r = std::from_chars(body.data(), body.data() + body.size(), v);
    // The shape was right, but the value can still be out of range: "1e999" ends here.
    if (r.ec != std::errc() || r.ptr != body.data() + body.size() || !std::isfinite(v))
        return std::nullopt;
    // The sign was cut off before from_chars, so it is put back here.
    return s[0] == '-' ? -v : v;
}

// isSpace also covers the no-break space, which pasted amounts can contain between digit groups.
QString remove_blanks(QString s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (!c.isSpace())
            out.append(c);
    return out;
}

// Text that cannot be parsed becomes zero, so a caller cannot tell it from a real 0.
Decimal decimal_or_zero(const QString& s)
{
    auto d = Decimal::parse(s.toStdString());
    return d ? *d : Decimal();
}

QString json_number_text(const nlohmann::ordered_json& v)
{
    // Integers are printed directly, because a double cannot hold all whole numbers above 2^53
    // exactly.
    if (v.is_number_integer())
        return v.is_number_unsigned() ? QString::number(v.get<unsigned long long>())
                                      : QString::number(v.get<long long>());
    const double d = v.get<double>();
    std::array<char, 64> buf{};
    // Without a precision to_chars gives the shortest text that reads back as the same double: 0.1
    // stays "0.1" and does not show its binary remainder.
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), d);
    return QString::fromLatin1(buf.data(), static_cast<int>(r.ptr - buf.data()));
}

} // namespace

// Exact comparison without a tolerance: NaN is not equal to itself, while 0.0 and -0.0 are equal.
bool tam_esit(double a, double b)
{
    return std::equal_to<double>()(a, b);
}

double yuvarla_cift(double v)
{
    return yuvarla_cift_hane(v, 2);
}

// Rounds by printing and reading back, so the exact binary value decides. 2.675 is stored slightly
// below the half and gives 2.67 at two places.
double yuvarla_cift_hane(double v, int hane)
{
    if (!std::isfinite(v))
        return v;
    char b[400];
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, hane);
    // If the text does not fit the buffer, the value is returned unrounded.
    double d = v;
    if (r.ec == std::errc())
        std::from_chars(b, r.ptr, d);
    return sifir_mi(d) ? 0.0 : d; // no "-0"
}

// Scales first and rounds halves away from zero, so it can differ from yuvarla_cift by a cent:
// 2.675 * 100 comes to exactly 267.5 in doubles and gives 2.68, where yuvarla_cift gives 2.67.
double yuvarla_yuzle_yarim_yukari(double v)
{
    const double r = std::round(v * 100.0) / 100.0;
    return sifir_mi(r) ? 0.0 : r; // no "-0"
}

std::optional<double> duz_sayi_oku(const QString& s)
{
    return read_double(s);
}

// Tries 1 to 17 significant digits and takes the first text that reads back as the same double:
// 1234.5 stops at five. Seventeen are enough for any finite double; NaN never equals itself and so
// reaches the last lines.
QString kisa_sayi_metni(double v)
{
    char b[64];
    for (int p = 1; p <= 17; ++p) {
        const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::general, p);
        double geri = 0;
        if (r.ec == std::errc() && std::from_chars(b, r.ptr, geri).ec == std::errc() && tam_esit(geri, v))
            return QString::fromLatin1(b, int(r.ptr - b));
    }
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::general, 17);
    return QString::fromLatin1(b, int(r.ptr - b));
}

// Expects bare digits, without sign or decimals.
QString ucer_grupla(const QString& digits)
{
    const int n = digits.size();
    if (n <= 3)
        return digits;
    QString out;
    out.reserve(n + n / 3);
    // The first group takes what is left over from full threes: "1234567" starts with one digit
    // and gives "1.234.567". For "123456" the remainder is 0, and the head must be 3 or the text
    // would begin with a dot.
    const int head = n % 3 == 0 ? 3 : n % 3;
    out.append(digits.left(head));
    for (int i = head; i < n; i += 3) {
        out.append(QLatin1Char('.'));
        out.append(digits.mid(i, 3));
    }
    return out;
}

// ---- doubles, rounded like "%.2f" ----

QString para_metni_yuvarla_cift(double v, bool with_tl)
{
    if (!std::isfinite(v))
        v = 0.0;
    return plain_to_tr(fixed_text(v, 2)) + (with_tl ? TL : QString());
}

// NaN and infinity come back as words, without the TL ending even when it was asked for; the plain
// variant shows them as 0,00.
QString para_metni_yuvarla_cift_nan_metinli(double v, bool with_tl)
{
    if (std::isnan(v))
        return QStringLiteral("nan");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return para_metni_yuvarla_cift(v, with_tl);
}

// ---- tl_format ----

QString tl_format(const Decimal& d)
{
    // A value that two places cannot hold is shown with three: 12.5 gives "12,50 TL", 12.345 gives
    // "12,345 TL" and 12.3456 gives "12,346 TL".
    if (d.rounded(2) != d)
        return decimal_tr(d.rounded(3), 3);
    return decimal_tr(d.rounded(2), 2);
}

QString tl_format(const QString& plain)
{
    return tl_format(decimal_or_zero(plain));
}

QString tl_format(double v)
{
    return tl_format(Decimal::from_double(v));
}

// ---- fixed places ----

QString para_metni_sabit_hane(const Decimal& d, int places)
{
    // Only 3 and 4 are taken as asked; any other number, 0 and 1 included, means two places.
    const int p = places == 3 || places == 4 ? places : 2;
    return decimal_tr(d.rounded(p), p);
}

QString para_metni_sabit_hane(const QString& text, int places)
{
    return para_metni_sabit_hane(money_to_decimal(text), places);
}

QString para_metni_sabit_hane(double v, int places)
{
    return para_metni_sabit_hane(Decimal::from_double(v), places);
}

// ---- unit prices ----

Decimal birim_fiyati(const Decimal& d)
{
    return d.rounded(BIRIM_FIYATI_EN_COK_HANE);
}

int birim_fiyati_hanesi(const Decimal& d, int en_az)
{
    // The text has the full number of places, trailing zeros included, so the loop can walk back
    // from its end; the index is that of the last digit not yet dropped. If the limit were four
    // places, 1.25 would read "1.2500" and two zeros would go, leaving 2.
    const std::string s = birim_fiyati(d).to_string(BIRIM_FIYATI_EN_COK_HANE);
    int hane = BIRIM_FIYATI_EN_COK_HANE;
    while (hane > 0 && s[s.size() - size_t(BIRIM_FIYATI_EN_COK_HANE - hane) - 1] == '0')
        --hane;
    // At least two places are shown even for a whole price, and an en_az above the limit is cut
    // down to it.
    return std::clamp(std::max(hane, en_az), 2, BIRIM_FIYATI_EN_COK_HANE);
}

QString birim_fiyati_metni(const Decimal& d, int en_az)
{
    const int hane = birim_fiyati_hanesi(d, en_az);
    return decimal_tr(birim_fiyati(d), hane);
}

// ---- half to even on the decimal digits ----

QString para_metni_yarimda_cifte(double v)
{
    if (!std::isfinite(v))
        return QStringLiteral("0,00 TL");
    // Beyond the exact decimal's range the value has no fractional digits worth rounding.
    if (std::fabs(v) >= 1e30)
        return para_metni_yuvarla_cift(v, true);
    // A half goes to the even neighbour: 0.125 gives "0,12 TL" and 0.375 gives "0,38 TL".
    return decimal_tr(Decimal::from_double(v).rounded_half_even(2), 2);
}

// ---- strict reading ----

static double kati_okuma_geri_kalan(QString s)
{
    s = s.trimmed();
    if (s.isEmpty())
        return 0.0;
    // Dots are thousands marks here without exception, so "1.234,56" is 1234.56 and "12.50" is
    // 1250. They must go before the comma becomes a point, or the decimal point would be removed
    // with them.
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return read_double(s).value_or(0.0);
}

// Takes "TL" out with or without a space before it; blanks inside the number stay and make it
// unreadable, which gives 0.
double tutar_oku_kati(const QString& s)
{
    QString t = s;
    t.remove(QStringLiteral("TL"));
    t.remove(QStringLiteral("₺"));
    return kati_okuma_geri_kalan(t);
}

// Here the ending counts only with its space: "100 TL" is 100, but in "100TL" the letters remain
// and the result is 0.
double tutar_oku_kati_tl_eki(const QString& s)
{
    QString t = s;
    t.remove(QStringLiteral(" TL"));
    t.remove(QStringLiteral("₺"));
    return kati_okuma_geri_kalan(t);
}

// A JSON number is returned as stored, without rounding; null, booleans, arrays and objects give
// 0.
double tutar_oku_kati(const nlohmann::ordered_json& v)
{
    if (v.is_number())
        return v.get<double>();
    if (v.is_string())
        return tutar_oku_kati(QString::fromStdString(v.get<std::string>()));
    return 0.0;
}

double tutar_oku_kati_tl_eki(const nlohmann::ordered_json& v)
{
    if (v.is_number())
        return v.get<double>();
    if (v.is_string())
        return tutar_oku_kati_tl_eki(QString::fromStdString(v.get<std::string>()));
    return 0.0;
}

// ---- Accounts window, lenient ----

double tutar_oku_gevsek(const QString& s)
{
    QString t;
    for (QChar c : s)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',') || c == QLatin1Char('.') ||
            c == QLatin1Char('-'))
            t.append(c);
    // Dots are thousands marks only beside a comma. On its own a dot is the decimal point, so
    // "1.234,56" is 1234.56 and "1.500" is 1.5.
    if (t.contains(QLatin1Char(',')) && t.contains(QLatin1Char('.')))
        t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return read_double(t).value_or(0.0);
}

double tutar_oku_gevsek(const nlohmann::ordered_json& v)
{
    if (v.is_number())
        return v.get<double>();
    if (v.is_string())
        return tutar_oku_gevsek(QString::fromStdString(v.get<std::string>()));
    return 0.0;
}

// ---- Collections window ----

std::optional<double> tutar_oku_okunamazsa_bos(const QString& s)
{
    QString t = s;
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t.remove(QStringLiteral(" TL"));
    return read_double(t);
}

std::optional<double> tutar_oku_okunamazsa_bos(const nlohmann::ordered_json& v)
{
    if (v.is_number())
        return v.get<double>();
    if (v.is_string())
        return tutar_oku_okunamazsa_bos(QString::fromStdString(v.get<std::string>()));
    return std::nullopt;
}

// ---- money_to_decimal ----

Decimal money_to_decimal(const QString& s)
{
    QString t = s;
    t.remove(QStringLiteral("₺"));
    t.remove(QStringLiteral("TL"));
    t.remove(QStringLiteral("tl"));
    QString k;
    for (QChar c : t)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',') || c == QLatin1Char('.') ||
            c == QLatin1Char('-') || c == QLatin1Char('+'))
            k.append(c);
    // Text without any digit or separator, or with a lone sign, is zero.
    if (k.isEmpty() || k == QLatin1String("-") || k == QLatin1String("+"))
        return Decimal();
    // The added zero also steers the three-digit rule below: ",125" becomes "0,125" and is read as
    // 0.125; with an empty integer part it would be taken for 125.
    if (k.startsWith(QLatin1Char('.')) || k.startsWith(QLatin1Char(',')))
        k.prepend(QLatin1Char('0'));

    const int lastDot = k.lastIndexOf(QLatin1Char('.'));
    const int lastComma = k.lastIndexOf(QLatin1Char(','));
    // With both separators present the later one is the decimal: "1.234,56" and "1,234.56" both
    // give 1234.56. The other one is removed first, while the two can still be told apart.
    if (lastDot >= 0 && lastComma >= 0) {
        const QChar dec = lastDot > lastComma ? QLatin1Char('.') : QLatin1Char(',');
        const QChar other = dec == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
        k.remove(other);
        k.replace(dec, QLatin1Char('.'));
        return decimal_or_zero(k);
    }
    if (lastDot < 0 && lastComma < 0)
        return decimal_or_zero(k);

    // Only one kind of separator is present, and the digits after its last occurrence decide what
    // it means.
    const QChar sep = lastDot >= 0 ? QLatin1Char('.') : QLatin1Char(',');
    const QStringList pieces = k.split(sep);
    const QString frac = pieces.last();
    QString intpart;
    for (int i = 0; i + 1 < pieces.size(); ++i)
        intpart += pieces[i];

    if (frac.isEmpty())
        return decimal_or_zero(intpart);
    // "-0,135" is as plainly a fraction as "0,135": a zero integer part is never a thousands lead.
    const bool zero_int =
        intpart == QLatin1String("0") || intpart == QLatin1String("-0") || intpart == QLatin1String("+0");
    // Three digits after the last separator make it a thousands mark, for dot and comma alike:
    // "1.234" and "1,234" are 1234, and "1.234.567" is 1234567. Any other length is a fraction:
    // "12,5" is 12.5.
    if (zero_int || frac.size() != 3)
        return decimal_or_zero(intpart + QLatin1Char('.') + frac);
    return decimal_or_zero(intpart + frac);
}

Decimal money_to_decimal(const nlohmann::ordered_json& v)
{
    // A number must not go through the text rules above: the JSON number 1.234 would lose its
    // point and become 1234.
    if (v.is_number())
        return decimal_or_zero(json_number_text(v));
    if (v.is_string())
        return money_to_decimal(QString::fromStdString(v.get<std::string>()));
    return Decimal();
}

// ---- typed prices ----

double tutar_oku_nokta_binlik(const QString& s)
{
    QString t = s;
    t.remove(QStringLiteral("TL"));
    t.remove(QStringLiteral("₺"));
    t = remove_blanks(t);
    if (t.isEmpty())
        return 0.0;
    if (t.startsWith(QLatin1Char(',')) || t.startsWith(QLatin1Char('.')))
        t.prepend(QLatin1Char('0'));
    // A comma settles the question: it is the decimal separator and all dots are thousands marks.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (t.count(QLatin1Char('.')) >= 2) {
        t.remove(QLatin1Char('.'));
    } else if (t.count(QLatin1Char('.')) == 1) {
        const int dot = t.indexOf(QLatin1Char('.'));
        QString before = t.left(dot);
        const QString after = t.mid(dot + 1);
        // A sign does not change what the digits mean: "-1.500" is -1500 as "1.500" is 1500.
        if (before.startsWith(QLatin1Char('-')) || before.startsWith(QLatin1Char('+')))
            before.remove(0, 1);
        // A single dot is a thousands mark only between digits and exactly three digits, with an
        // integer part other than "0": "1.500" is 1500, while "0.500" stays 0.5 and "1.50" stays
        // 1.5.
        if (after.size() == 3 && text::yalniz_rakam(after) && text::yalniz_rakam(before) &&
            before != QLatin1String("0"))
            t.remove(dot, 1);
    }
    return read_double(t).value_or(0.0);
}

double tutar_oku_nokta_binlik(const nlohmann::ordered_json& v)
{
    if (v.is_number())
        return v.get<double>();
    if (v.is_string())
        return tutar_oku_nokta_binlik(QString::fromStdString(v.get<std::string>()));
    return 0.0;
}

// ---- the later separator is the decimal one ----

double sayi_oku_son_ayirac(const QString& s, double def)
{
    QString t = remove_blanks(s);
    if (t.isEmpty())
        return def;
    const int lastDot = t.lastIndexOf(QLatin1Char('.'));
    const int lastComma = t.lastIndexOf(QLatin1Char(','));
    // With both kinds present the later is the decimal one. A single separator of either kind is
    // always decimal, so "1.500" is 1.5; a repeated one, as in "1.234.567", stays unreadable and
    // gives `def`.
    if (lastDot >= 0 && lastComma >= 0) {
        if (lastDot > lastComma) {
            t.remove(QLatin1Char(','));
        } else {
            t.remove(QLatin1Char('.'));
            t.replace(QLatin1Char(','), QLatin1Char('.'));
        }
    } else if (lastComma >= 0) {
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return read_double(t).value_or(def);
}

double sayi_oku_son_ayirac(const nlohmann::ordered_json& v, double def)
{
    if (v.is_number()) {
        const double d = v.get<double>();
        // A non-finite number counts as unreadable here and gives `def`.
        return std::isfinite(d) ? d : def;
    }
    if (v.is_string())
        return sayi_oku_son_ayirac(QString::fromStdString(v.get<std::string>()), def);
    return def;
}

// ---- Stock picker ----

namespace {

// The picker's reading as plain decimal text ("" when it gives 0 without digits).
QString picker_plain(const QString& s)
{
    QString t = s;
    t.remove(QStringLiteral("₺"));
    t.remove(QStringLiteral("TL"));
    t = remove_blanks(t);
    if (t.isEmpty())
        return QString();
    if (t.startsWith(QLatin1Char(',')) || t.startsWith(QLatin1Char('.')))
        t.prepend(QLatin1Char('0'));
    // The last separator of either kind becomes the decimal point and all earlier ones are
    // dropped: "1.234.567" turns into "1234.567". Other characters are dropped as well.
    const int lastSep = std::max(t.lastIndexOf(QLatin1Char('.')), t.lastIndexOf(QLatin1Char(',')));
    QString out;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (i == lastSep)
                out.append(QLatin1Char('.'));
        } else if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('+')) {
            out.append(c);
        }
    }
    if (out.isEmpty() || out == QLatin1String("-") || out == QLatin1String("+"))
        return QString();
    return out;
}

} // namespace

Decimal ondalik_oku_son_ayirac(const QString& s)
{
    const QString p = picker_plain(s);
    return p.isEmpty() ? Decimal() : decimal_or_zero(p);
}

// Counts the places as typed, trailing zeros included: "12,500" has three. Text that
// ondalik_oku_son_ayirac reads as zero for want of a valid number has none.
int ondalik_hane_sayisi(const QString& s)
{
    const QString p = picker_plain(s);
    const int dot = p.indexOf(QLatin1Char('.'));
    if (dot < 0 || !Decimal::parse(p.toStdString()))
        return 0;
    return p.size() - dot - 1;
}

QString para_metni_hane_yarimda_cifte(const Decimal& d, int places)
{
    const int p = places == 3 || places == 4 ? places : 2;
    return decimal_tr(d.rounded_half_even(p), p);
}

// Keeps the precision that was typed, between two and three places: "12,5" gives "12,50 TL",
// "12,500" gives "12,500 TL" and "1,23456" gives "1,235 TL".
QString para_metni_girilen_haneyle(const QString& typed)
{
    return para_metni_hane_yarimda_cifte(ondalik_oku_son_ayirac(typed), ondalik_hane_sayisi(typed) >= 3 ? 3 : 2);
}

QString para_metni_girilen_haneyle(double v)
{
    if (!std::isfinite(v))
        v = 0.0;
    const Decimal d = Decimal::from_double(v);
    return para_metni_hane_yarimda_cifte(d, d.scale() >= 3 ? 3 : 2);
}

// ---- Units ----

QString normalize_birim(const QString& s)
{
    static const QStringList gecerli = {QStringLiteral("Adet"), QStringLiteral("cm2"),   QStringLiteral("litre"),
                                        QStringLiteral("kg"),   QStringLiteral("metre"), QStringLiteral("paket")};
    const QString t = s.trimmed();
    // The match is exact after trimming, letter case included, so "KG" is not "kg" and becomes
    // "Adet", as does any unknown or empty unit.
    return gecerli.contains(t) ? t : QStringLiteral("Adet");
}

// ---- Settings-driven ----

QString para_metni_ayarlarla(double v, int ondalik, bool binlik, const QString& para_birim)
{
    // NaN and infinity are returned before the currency is added, so they stand without it.
    if (std::isnan(v))
        return QStringLiteral("nan");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    // Places outside 0 to 10 are pulled to the nearest end, which also keeps the text within
    // fixed_text's buffer. With 0 places there is no point in the text, so plain_to_tr writes no
    // comma.
    if (ondalik < 0)
        ondalik = 0;
    if (ondalik > 10)
        ondalik = 10;
    QString s = plain_to_tr(fixed_text(v, ondalik), binlik);
    if (!para_birim.isEmpty())
        s += QLatin1Char(' ') + para_birim;
    return s;
}

} // namespace money
