/*
 * Gives the rest of the program one 128-bit type name, Tam, bound at compile time either to the
 * built-in integer or to the two-halves class; defining MIZANOR_TASINABILIR_INT128 selects the
 * class even where the built-in exists. The class is compiled in both cases. Its subtraction rests
 * on negation and addition, and its division and remainder share one long-division routine. The
 * overflow helpers and en_kucuk() have the same shape for both types, so code written against Tam
 * need not know which it got.
 */
#pragma once
// The signed 128-bit integer of the exact decimal. GCC and Clang on 64-bit targets have __int128;
// other compilers (MSVC) get int128::Tasinabilir, two 64-bit halves in two's complement with the
// operations Decimal uses. Both wrap on overflow like the built-in type; carp_tasar / topla_tasar
// say when a product or sum does not fit.
#include <cstdint>

namespace int128 {

class Tasinabilir
{
  public:
    constexpr Tasinabilir() = default;
    // Sign extension: a negative v fills the upper half with ones, so -1 becomes all ones in both
    // halves.
    constexpr Tasinabilir(long long v) : m_lo(static_cast<uint64_t>(v)), m_hi(v < 0 ? ~uint64_t(0) : 0) {}
    constexpr Tasinabilir(int v) : Tasinabilir(static_cast<long long>(v)) {}
    static constexpr Tasinabilir parcalardan(uint64_t hi, uint64_t lo)
    {
        Tasinabilir t;
        t.m_hi = hi;
        t.m_lo = lo;
        return t;
    }
    static constexpr Tasinabilir en_kucuk() { return parcalardan(uint64_t(1) << 63, 0); }
    constexpr uint64_t ust() const { return m_hi; }
    constexpr uint64_t alt() const { return m_lo; }
    constexpr bool eksi() const { return (m_hi >> 63) != 0; }
    // Keeps the low 64 bits only; a value outside the long long range loses its upper half
    // silently.
    explicit constexpr operator long long() const { return static_cast<long long>(m_lo); }
    explicit constexpr operator int() const { return static_cast<int>(static_cast<long long>(m_lo)); }

    friend constexpr Tasinabilir operator+(Tasinabilir a, Tasinabilir b)
    {
        const uint64_t lo = a.m_lo + b.m_lo;
        // The low sum wrapped exactly when it is smaller than an operand: 2^64-1 plus 1 gives 0,
        // which is below 2^64-1, so 1 is carried up.
        return parcalardan(a.m_hi + b.m_hi + (lo < a.m_lo ? 1 : 0), lo);
    }
    friend constexpr Tasinabilir operator-(Tasinabilir a) { return parcalardan(~a.m_hi, ~a.m_lo) + Tasinabilir(1); }
    friend constexpr Tasinabilir operator-(Tasinabilir a, Tasinabilir b) { return a + (-b); }
    friend constexpr Tasinabilir operator*(Tasinabilir a, Tasinabilir b)
    {
        // The low 128 bits of the product; the same for signed and unsigned operands.
        const uint64_t a0 = a.m_lo & 0xffffffffu, a1 = a.m_lo >> 32, b0 = b.m_lo & 0xffffffffu, b1 = b.m_lo >> 32;
        const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        // Three terms below 2^32 cannot overflow 64 bits; what exceeds 32 bits here is the carry
        // added into hi.
        const uint64_t orta = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
        const uint64_t lo = (orta << 32) | (p00 & 0xffffffffu);
        // The product of the two upper halves would start at bit 128, so it is left out.
        const uint64_t hi = p11 + (p01 >> 32) + (p10 >> 32) + (orta >> 32) + a.m_lo * b.m_hi + a.m_hi * b.m_lo;
        return parcalardan(hi, lo);
    }
    // Truncated towards zero, as the built-in division; the remainder takes the dividend's sign.
    friend constexpr Tasinabilir operator/(Tasinabilir a, Tasinabilir b)
    {
        Tasinabilir k, r;
        bol(a, b, k, r);
        return k;
    }
    friend constexpr Tasinabilir operator%(Tasinabilir a, Tasinabilir b)
    {
        Tasinabilir k, r;
        bol(a, b, k, r);
        return r;
    }
    Tasinabilir& operator+=(Tasinabilir b) { return *this = *this + b; }
    Tasinabilir& operator-=(Tasinabilir b) { return *this = *this - b; }
    Tasinabilir& operator*=(Tasinabilir b) { return *this = *this * b; }
    Tasinabilir& operator/=(Tasinabilir b) { return *this = *this / b; }

    friend constexpr bool operator==(Tasinabilir a, Tasinabilir b) { return a.m_hi == b.m_hi && a.m_lo == b.m_lo; }
    friend constexpr bool operator!=(Tasinabilir a, Tasinabilir b) { return !(a == b); }
    friend constexpr bool operator<(Tasinabilir a, Tasinabilir b)
    {
        // The upper halves carry the sign and compare as signed; the lower halves are plain
        // magnitude and compare as unsigned.
        if (a.m_hi != b.m_hi)
            return static_cast<int64_t>(a.m_hi) < static_cast<int64_t>(b.m_hi);
        return a.m_lo < b.m_lo;
    }
    friend constexpr bool operator>(Tasinabilir a, Tasinabilir b) { return b < a; }
    friend constexpr bool operator<=(Tasinabilir a, Tasinabilir b) { return !(b < a); }
    friend constexpr bool operator>=(Tasinabilir a, Tasinabilir b) { return !(a < b); }

  private:
    // Long division of the magnitudes, bit by bit. b == 0 gives 0 (the built-in type would trap;
    // Decimal never divides by zero).
    static constexpr void bol(Tasinabilir a, Tasinabilir b, Tasinabilir& bolum, Tasinabilir& kalan)
    {
        const bool ea = a.eksi(), eb = b.eksi();
        const Tasinabilir ua = ea ? -a : a, ub = eb ? -b : b; // en_kucuk() stays itself: as unsigned it is 2^127
        Tasinabilir q, r;
        if (ub != Tasinabilir(0)) {
            for (int i = 127; i >= 0; --i) {
                // Brings down bit i of the dividend. For 7 / 2 the remainder runs 1, 3, 3; the
                // last two each allow a subtraction, giving quotient 3 and remainder 1.
                r = parcalardan((r.m_hi << 1) | (r.m_lo >> 63),
                                (r.m_lo << 1) | ((i >= 64 ? ua.m_hi >> (i - 64) : ua.m_lo >> i) & 1));
                // The comparison is unsigned because a magnitude of 2^127 would look negative to
                // operator<.
                if (!kucuk_isaretsiz(r, ub)) {
                    r = r - ub;
                    if (i >= 64)
                        q.m_hi |= uint64_t(1) << (i - 64);
                    else
                        q.m_lo |= uint64_t(1) << i;
                }
            }
        }
        // Signs return only here: -7 / 2 gives -3 with remainder -1.
        bolum = ea != eb ? -q : q;
        kalan = ea ? -r : r;
    }
    static constexpr bool kucuk_isaretsiz(Tasinabilir a, Tasinabilir b)
    {
        return a.m_hi != b.m_hi ? a.m_hi < b.m_hi : a.m_lo < b.m_lo;
    }

    // The value is m_hi * 2^64 + m_lo modulo 2^128, with the sign in the top bit of m_hi.
    uint64_t m_lo = 0;
    uint64_t m_hi = 0;
};

inline bool carp_tasar(Tasinabilir a, Tasinabilir b, Tasinabilir& sonuc)
{
    // The wrapped product is stored even when true is returned.
    sonuc = a * b;
    if (a == Tasinabilir(0) || b == Tasinabilir(0))
        return false;
    // Division cannot reveal this case: en_kucuk() * -1 wraps to en_kucuk(), and dividing that by
    // -1 gives en_kucuk() again.
    if ((a == Tasinabilir(-1) && b == Tasinabilir::en_kucuk()) ||
        (b == Tasinabilir(-1) && a == Tasinabilir::en_kucuk()))
        return true;
    // A product that fits divides back exactly. 2^100 * 2^100 wraps to 0, and 0 / b differs from
    // a. The zero test above keeps b nonzero.
    return sonuc / b != a || sonuc % b != Tasinabilir(0);
}
inline bool topla_tasar(Tasinabilir a, Tasinabilir b, Tasinabilir& sonuc)
{
    sonuc = a + b;
    // Only operands of equal sign can overflow, and the sum then has the opposite sign: 2^127-1
    // plus 1 turns negative.
    return a.eksi() == b.eksi() && sonuc.eksi() != a.eksi();
}

#if defined(__SIZEOF_INT128__) && !defined(MIZANOR_TASINABILIR_INT128)
using Tam = __int128;
inline bool carp_tasar(Tam a, Tam b, Tam& sonuc)
{
    return __builtin_mul_overflow(a, b, &sonuc);
}
inline bool topla_tasar(Tam a, Tam b, Tam& sonuc)
{
    return __builtin_add_overflow(a, b, &sonuc);
}
inline constexpr Tam en_kucuk()
{
    // Shifted as unsigned, because 2^127 does not fit the signed type.
    return static_cast<Tam>(static_cast<unsigned __int128>(1) << 127);
}
#else
using Tam = Tasinabilir;
inline constexpr Tam en_kucuk()
{
    return Tasinabilir::en_kucuk();
}
#endif

} // namespace int128
