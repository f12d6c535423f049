#pragma once
// Money and number text. Each rule has its own function; every window calls the rule it names.
//   F1 fmt_money      double, rounded like "%.2f" (correctly rounded from the binary value)
//   F2 tl_format      exact decimal, 2 decimals or 3 when 2 would change it, half away from zero
//   F3 fmt_fixed      exact decimal, fixed 2 or 3 decimals, half away from zero
//   F4 fmt_ekstre     shortest decimal text of the double, half to even on decimal digits
//   P1 parse_money    strict Turkish stored money text ("1.234,56 TL")
//   P2 money_to_decimal typed amounts of the stock windows
//   P3 parse_price    typed prices of the sales window
//   P4 parse_number   numbers of the slip printing
#include "decimal.h"
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace money {

// Groups an integer digit string by three with ".".
QString group3(const QString& digits);

// Amounts typed by a user stay below this, so that a double still holds their two decimals exactly
// (13 digits before the decimal point).
inline constexpr double EN_BUYUK_TUTAR = 1e13;
inline bool tutar_kesin(double v)
{
    return v > -EN_BUYUK_TUTAR && v < EN_BUYUK_TUTAR;
}

// F1. with_tl: append " TL".
QString fmt_money(double v, bool with_tl = true);
// F1 as the accounts window shows it (without " TL" unless asked): a value that is not a number
// gives its own text ("nan", "inf", "-inf").
QString fmt_money_cari(double v, bool with_tl = false);
// F2. Input: a decimal, or text holding a plain decimal number; unreadable counts 0.
QString tl_format(const Decimal& d);
QString tl_format(const QString& plain);
QString tl_format(double v);
// F3. places 3, otherwise 2. Text input is read with P2 first.
QString fmt_fixed(const Decimal& d, int places);
QString fmt_fixed(const QString& text, int places);
QString fmt_fixed(double v, int places); // through the shortest decimal text of v
// F4. NaN/inf give "0,00 TL".
QString fmt_ekstre(double v);

// P1. Removes "TL" and "₺" anywhere.
double parse_money(const QString& s);
// P1 as the reports and statement PDF read it: removes only " TL" (with its blank) and "₺".
double parse_money_report(const QString& s);
double parse_money_report(const nlohmann::ordered_json& v);
// P1 over a JSON value: strings as above, numbers unchanged, anything else 0.
double parse_money(const nlohmann::ordered_json& v);
// The accounts window's lenient reading of stored amounts (numbers unchanged).
double parse_lenient(const nlohmann::ordered_json& v);
double parse_lenient(const QString& s);
// The collections window's reading: drop ".", "," -> ".", drop " TL"; nullopt when unreadable.
std::optional<double> parse_tahsilat(const QString& s);
// Over a JSON value: numbers unchanged, strings as above, anything else nullopt.
std::optional<double> parse_tahsilat(const nlohmann::ordered_json& v);

// P2.
Decimal money_to_decimal(const QString& s);
Decimal money_to_decimal(const nlohmann::ordered_json& v);
// P3. JSON numbers unchanged; null 0.
double parse_price(const QString& s);
double parse_price(const nlohmann::ordered_json& v);
// P4. Returns `def` when unreadable.
double parse_number(const QString& s, double def = 0.0);
double parse_number(const nlohmann::ordered_json& v, double def = 0.0);

// Stock picker variants: the last separator is the decimal one, every other "." and "," removed.
Decimal picker_parse(const QString& s);
// Three decimals when the text read had three or more digits after its decimal separator, else two;
// ties to even.
QString picker_format(const QString& typed);
// The picker's table cell for a number price: three decimals when the number's shortest text has
// three or more decimal digits, else two; ties to even.
QString picker_format(double v);
// Money text with `places` (3, otherwise 2) decimals, ties to even (the picker's `satis_fiyati`).
QString picker_fmt(const Decimal& d, int places);
// Number of digits after the decimal separator in the picker's reading of `s`.
int picker_decimals(const QString& s);

// Valid unit names "Adet", "cm2", "litre", "kg", "metre", "paket"; anything else "Adet".
QString normalize_birim(const QString& s);

// Settings-driven formatter (group `format`): decimals, grouping, currency word.
QString fmt_settings(double v, int ondalik = 2, bool binlik = true, const QString& para_birim = QStringLiteral("TL"));

} // namespace money
