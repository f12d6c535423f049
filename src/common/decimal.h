#pragma once
// Exact decimal numbers for the stock windows: a signed 128-bit coefficient and a scale
// (value = coefficient / 10^scale). Enough for any price a shop types; no binary rounding.
#include "common/int128.h"
#include <cstdint>
#include <optional>
#include <string>

class Decimal
{
  public:
    Decimal() = default;
    static Decimal from_int(long long v);
    // Plain decimal text: optional sign, digits, optional "." and digits, optional exponent.
    static std::optional<Decimal> parse(const std::string& s);
    // Shortest round-trip text of the double, read exactly.
    static Decimal from_double(double d);

    // Half away from zero.
    Decimal rounded(int places) const;
    // Ties to even on the decimal digits.
    Decimal rounded_half_even(int places) const;
    int scale() const { return m_scale; }
    bool is_zero() const { return m_coef == 0; }
    bool negative() const { return m_coef < 0; }
    double to_double() const;
    // Plain text with exactly `places` decimals (places >= 0) or its own scale when places < 0.
    std::string to_string(int places = -1) const;

    friend bool operator==(const Decimal& a, const Decimal& b);
    friend bool operator!=(const Decimal& a, const Decimal& b) { return !(a == b); }
    friend bool operator<(const Decimal& a, const Decimal& b);
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Division to `places` decimals, half away from zero.
    static Decimal divide(const Decimal& a, const Decimal& b, int places);

  private:
    int128::Tam m_coef = 0;
    int m_scale = 0;
};
