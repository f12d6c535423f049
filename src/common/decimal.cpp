#include "common/decimal.h"
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

// Invariant: 0 <= m_scale <= MAX_SCALE. Every operation checks for overflow of the 128-bit
// coefficient; where an exact result does not fit, it falls back to the nearest double.

namespace {

constexpr int MAX_SCALE = 36;
using i128 = int128::Tam;

i128 pow10(int n)
{
    i128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

bool mul_ok(i128 a, i128 b, i128& out)
{
    return !int128::carp_tasar(a, b, out);
}
bool add_ok(i128 a, i128 b, i128& out)
{
    return !int128::topla_tasar(a, b, out);
}

// Coefficient scaled up by 10^n, false on overflow.
bool scale_up(i128 c, int n, i128& out)
{
    if (n > 38)
        return c == 0 ? (out = 0, true) : false;
    return mul_ok(c, pow10(n), out);
}

// c / 10^n rounded; half_even picks ties to even, otherwise half away from zero.
i128 scale_down(i128 c, int n, bool half_even)
{
    if (n <= 0)
        return c;
    if (n > 38)
        return 0;
    const i128 p = pow10(n);
    i128 q = c / p;
    i128 r = c % p; // same sign as c
    const i128 ar = r < 0 ? -r : r;
    const i128 twice = ar * 2; // ar < p <= 10^38 so 2*ar fits
    bool up;
    if (twice > p)
        up = true;
    else if (twice < p)
        up = false;
    else
        up = half_even ? (q % 2 != 0) : true;
    if (up)
        q += (c < 0 ? -1 : 1);
    return q;
}

std::string coef_digits(i128 c)
{
    // magnitude digits of c (no sign); the remainder takes c's sign, so the smallest value needs no negation
    std::string s;
    do {
        const int r = static_cast<int>(c % 10);
        s.push_back(static_cast<char>('0' + (r < 0 ? -r : r)));
        c /= 10;
    } while (c != 0);
    return std::string(s.rbegin(), s.rend());
}

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

Decimal Decimal::from_int(long long v)
{
    Decimal d;
    d.m_coef = v;
    return d;
}

std::optional<Decimal> Decimal::parse(const std::string& text)
{
    size_t b = 0, e = text.size();
    while (b < e && is_space(text[b]))
        ++b;
    while (e > b && is_space(text[e - 1]))
        --e;
    size_t i = b;
    bool neg = false;
    if (i < e && (text[i] == '+' || text[i] == '-')) {
        neg = text[i] == '-';
        ++i;
    }
    i128 coef = 0;
    int digits = 0, frac = 0;
    bool any = false, point = false;
    // Digits beyond what the coefficient holds are only accepted after the point, where they are
    // rounded away (a 40-digit fraction is still a readable number).
    int dropped_frac = 0;
    char first_dropped = 0;
    for (; i < e; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            any = true;
            if (coef == 0 && c == '0' && !point) {
                continue; // leading zero of the integer part
            }
            if (digits >= 37 || (point && frac >= MAX_SCALE)) {
                if (!point)
                    return std::nullopt; // integer part too large
                if (dropped_frac == 0)
                    first_dropped = c;
                ++dropped_frac;
                continue;
            }
            coef = coef * 10 + (c - '0');
            if (coef != 0)
                ++digits;
            if (point)
                ++frac;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any)
        return std::nullopt;
    long exp = 0;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool eneg = false;
        if (i < e && (text[i] == '+' || text[i] == '-')) {
            eneg = text[i] == '-';
            ++i;
        }
        if (i >= e)
            return std::nullopt;
        for (; i < e; ++i) {
            const char c = text[i];
            if (c < '0' || c > '9')
                return std::nullopt;
            if (exp < 100000)
                exp = exp * 10 + (c - '0');
        }
        if (eneg)
            exp = -exp;
    }
    if (i != e)
        return std::nullopt;
    if (dropped_frac > 0) {
        // round half away from zero on the first dropped digit
        if (first_dropped >= '5')
            coef += 1;
    }
    long scale = frac - exp;
    Decimal d;
    if (scale < 0) {
        i128 out;
        if (!scale_up(coef, static_cast<int>(-scale), out))
            return std::nullopt;
        coef = out;
        scale = 0;
    } else if (scale > MAX_SCALE) {
        coef = scale_down(coef, static_cast<int>(std::min<long>(scale - MAX_SCALE, 100)), false);
        scale = MAX_SCALE;
    }
    d.m_coef = neg ? -coef : coef;
    d.m_scale = static_cast<int>(scale);
    return d;
}

Decimal Decimal::from_double(double v)
{
    if (!std::isfinite(v))
        return Decimal();
    std::array<char, 64> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    if (r.ec != std::errc())
        return Decimal();
    auto d = parse(std::string(buf.data(), r.ptr));
    return d ? *d : Decimal();
}

Decimal Decimal::rounded(int places) const
{
    if (places < 0)
        places = 0;
    if (places > MAX_SCALE)
        places = MAX_SCALE;
    Decimal d;
    if (places >= m_scale) {
        i128 out;
        if (!scale_up(m_coef, places - m_scale, out))
            return *this;
        d.m_coef = out;
    } else {
        d.m_coef = scale_down(m_coef, m_scale - places, false);
    }
    d.m_scale = places;
    return d;
}

Decimal Decimal::rounded_half_even(int places) const
{
    if (places < 0)
        places = 0;
    if (places > MAX_SCALE)
        places = MAX_SCALE;
    if (places >= m_scale)
        return rounded(places);
    Decimal d;
    d.m_coef = scale_down(m_coef, m_scale - places, true);
    d.m_scale = places;
    return d;
}

double Decimal::to_double() const
{
    const std::string s = to_string();
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

std::string Decimal::to_string(int places) const
{
    if (places >= 0 && places != m_scale) {
        Decimal r = rounded(places);
        if (r.m_scale == places)
            return r.to_string(-1);
        // Could not be padded without overflow: print own digits, then zeros.
        std::string s = to_string(-1);
        if (m_scale == 0 && places > 0)
            s.push_back('.');
        s.append(static_cast<size_t>(places - m_scale), '0');
        return s;
    }
    std::string digits = coef_digits(m_coef);
    if (m_scale > 0) {
        if (static_cast<int>(digits.size()) <= m_scale)
            digits.insert(0, static_cast<size_t>(m_scale - static_cast<int>(digits.size()) + 1), '0');
        digits.insert(digits.size() - static_cast<size_t>(m_scale), 1, '.');
    }
    if (m_coef < 0)
        digits.insert(0, 1, '-');
    return digits;
}

// Brings both coefficients to the larger scale; false when that overflows.
static bool align(i128& ca, i128& cb, int& scale, i128 acoef, int ascale, i128 bcoef, int bscale)
{
    scale = std::max(ascale, bscale);
    return scale_up(acoef, scale - ascale, ca) && scale_up(bcoef, scale - bscale, cb);
}

bool operator==(const Decimal& a, const Decimal& b)
{
    i128 ca, cb;
    int s;
    if (align(ca, cb, s, a.m_coef, a.m_scale, b.m_coef, b.m_scale))
        return ca == cb;
    return false; // one of them is too large to be scaled: they differ in magnitude
}

bool operator<(const Decimal& a, const Decimal& b)
{
    i128 ca, cb;
    int s;
    if (align(ca, cb, s, a.m_coef, a.m_scale, b.m_coef, b.m_scale))
        return ca < cb;
    return a.to_double() < b.to_double();
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    i128 ca, cb, sum;
    int s;
    if (align(ca, cb, s, a.m_coef, a.m_scale, b.m_coef, b.m_scale) && add_ok(ca, cb, sum)) {
        Decimal d;
        d.m_coef = sum;
        d.m_scale = s;
        return d;
    }
    return Decimal::from_double(a.to_double() + b.to_double());
}

Decimal operator-(const Decimal& a, const Decimal& b)
{
    Decimal nb = b;
    if (nb.m_coef == int128::en_kucuk())
        return Decimal::from_double(a.to_double() - b.to_double());
    nb.m_coef = -nb.m_coef;
    return a + nb;
}

Decimal operator*(const Decimal& a, const Decimal& b)
{
    i128 p;
    if (mul_ok(a.m_coef, b.m_coef, p)) {
        Decimal d;
        int s = a.m_scale + b.m_scale;
        if (s > MAX_SCALE) {
            p = scale_down(p, s - MAX_SCALE, false);
            s = MAX_SCALE;
        }
        d.m_coef = p;
        d.m_scale = s;
        return d;
    }
    return Decimal::from_double(a.to_double() * b.to_double());
}

Decimal Decimal::divide(const Decimal& a, const Decimal& b, int places)
{
    if (places < 0)
        places = 0;
    if (places > MAX_SCALE)
        places = MAX_SCALE;
    if (b.m_coef == 0)
        return Decimal().rounded(places);
    // a/b = (ca / cb) * 10^(sb - sa); compute with one extra digit, then round half away.
    const int shift = b.m_scale - a.m_scale + places + 1;
    i128 num = a.m_coef, den = b.m_coef;
    bool ok = true;
    if (shift >= 0)
        ok = scale_up(num, shift, num);
    else
        ok = scale_up(den, -shift, den);
    if (ok && !(num == int128::en_kucuk() && den == -1)) {
        // q is truncated with one digit more than wanted: that digit decides, half away from zero.
        i128 q = num / den;
        i128 last = q % 10;
        if (last < 0)
            last = -last;
        q /= 10;
        if (last >= 5)
            q += ((num < 0) != (den < 0)) ? -1 : 1;
        Decimal d;
        d.m_coef = q;
        d.m_scale = places;
        return d;
    }
    return from_double(a.to_double() / b.to_double()).rounded(places);
}
