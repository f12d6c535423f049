#pragma once
// Money and number text. Each rule has its own function, named by how it rounds or how leniently it
// reads; every window calls the rule its data needs, never a look-alike. Money text is Turkish:
// "." groups thousands, "," separates the decimals, " TL" follows.
#include "decimal.h"
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace money {

// Groups an integer digit string by three with ".".
QString ucer_grupla(const QString& digits);

// Amounts typed by a user stay below this, so that a double still holds their two decimals exactly
// (13 digits before the decimal point).
inline constexpr double EN_BUYUK_TUTAR = 1e13;
inline bool tutar_kesin(double v)
{
    return v > -EN_BUYUK_TUTAR && v < EN_BUYUK_TUTAR;
}

// Exact comparisons of doubles: a stored value against its own rounding, a value that is exactly
// zero. Amounts that may differ by binary noise are compared after one of the rounding rules below.
bool tam_esit(double a, double b);
inline bool sifir_mi(double v)
{
    return tam_esit(v, 0.0);
}

// Two-decimal rounding of doubles; each caller uses the rule its stored values follow.
// The exact binary value to the nearest cent, ties to even: what "%.2f" prints, read back (2.675 is
// 2.67499... and gives 2.67, 0.125 gives 0.12, 1.115 gives 1.11). Never -0: -0.004 gives 0, so no
// "-0.0" is stored. NaN/inf unchanged.
// The sales records' sums (line amounts, VAT, totals, paid, remaining debt) and the reports.
double yuvarla_cift(double v);
// The same rule at `hane` decimals (unit prices keep up to four).
double yuvarla_cift_hane(double v, int hane);
// v × 100 rounded half away from zero, then / 100: the product's own rounding comes first, so
// 2.675 (× 100 = 267.5) gives 2.68, 1.115 gives 1.12, 1.005 (× 100 = 100.49...) gives 1.0 and 0.125
// gives 0.13; never -0. NaN/inf unchanged. The account balances and the slip.
double yuvarla_yuzle_yarim_yukari(double v);

// A double rounded to two decimals as "%.2f" rounds it (correctly rounded from the binary value);
// NaN and infinities give 0. with_tl: append " TL".
QString para_metni_yuvarla_cift(double v, bool with_tl = true);
// The same rounding without " TL" unless asked; a value that is not a number gives its own text
// ("nan", "inf", "-inf"), as the accounts window shows it.
QString para_metni_yuvarla_cift_nan_metinli(double v, bool with_tl = false);
// Exact decimal, two decimals, or three when two would change the value; half away from zero.
// Input: a decimal, or text holding a plain decimal number; unreadable counts 0.
QString tl_format(const Decimal& d);
QString tl_format(const QString& plain);
QString tl_format(double v);
// Exact decimal with a fixed number of decimals (places 3 or 4, otherwise 2), half away from zero.
// Text input is read with money_to_decimal first.
QString para_metni_sabit_hane(const Decimal& d, int places);
QString para_metni_sabit_hane(const QString& text, int places);
QString para_metni_sabit_hane(double v, int places); // through the shortest decimal text of v
// Unit prices keep up to four decimals (0,0125 TL per cm²); line amounts and totals stay in kuruş.
inline constexpr int BIRIM_FIYATI_EN_COK_HANE = 4;
// The price rounded to four decimals, half away from zero.
Decimal birim_fiyati(const Decimal& d);
// The decimals a unit price shows: as many as it has after rounding to four (trailing zeros
// dropped), at least `en_az` (2 to 4).
int birim_fiyati_hanesi(const Decimal& d, int en_az = 2);
// Money text of a unit price with those decimals ("0,0125 TL", "12,50 TL", "0,135 TL").
QString birim_fiyati_metni(const Decimal& d, int en_az = 2);
// The shortest decimal text of the double rounded to two decimals half to even on its decimal
// digits (1.005 gives "1,00 TL", 0.125 gives "0,12 TL"); NaN/inf give "0,00 TL".
QString para_metni_yarimda_cifte(double v);

// Strict reading of stored money text ("1.234,56 TL"): "TL" and "₺" removed anywhere, every "."
// dropped, "," the decimal separator; unreadable 0.
double tutar_oku_kati(const QString& s);
// The same, removing only " TL" (with its blank) and "₺" (as the reports and the statement read).
double tutar_oku_kati_tl_eki(const QString& s);
double tutar_oku_kati_tl_eki(const nlohmann::ordered_json& v);
// Strict reading over a JSON value: strings as above, numbers unchanged, anything else 0.
double tutar_oku_kati(const nlohmann::ordered_json& v);
// Lenient reading: only digits, ",", "." and "-" kept; with both separators the dots go; "," is
// the decimal separator; unreadable 0 (numbers unchanged). The accounts window reads stored amounts so.
double tutar_oku_gevsek(const nlohmann::ordered_json& v);
double tutar_oku_gevsek(const QString& s);
// Drop ".", "," -> ".", drop " TL"; nullopt when unreadable (the collections window's amount).
std::optional<double> tutar_oku_okunamazsa_bos(const QString& s);
// Over a JSON value: numbers unchanged, strings as above, anything else nullopt.
std::optional<double> tutar_oku_okunamazsa_bos(const nlohmann::ordered_json& v);

// Exact decimal of a typed amount (the stock windows' reading).
Decimal money_to_decimal(const QString& s);
Decimal money_to_decimal(const nlohmann::ordered_json& v);
// Typed prices: "TL"/"₺" and blanks removed; with a "," the dots group thousands; several dots
// group thousands; a single dot followed by exactly three digits (not after a lone 0) groups
// thousands, else it is the decimal point. JSON numbers unchanged; null 0.
double tutar_oku_nokta_binlik(const QString& s);
double tutar_oku_nokta_binlik(const nlohmann::ordered_json& v);
// Numbers with either separator: the later of "." and "," is the decimal one (the other removed);
// blanks removed. Returns `def` when unreadable.
double sayi_oku_son_ayirac(const QString& s, double def = 0.0);
double sayi_oku_son_ayirac(const nlohmann::ordered_json& v, double def = 0.0);

// Stock picker variants: the last separator is the decimal one, every other "." and "," removed.
Decimal ondalik_oku_son_ayirac(const QString& s);
// Three decimals when the text read had three or more digits after its decimal separator, else two;
// ties to even.
QString para_metni_girilen_haneyle(const QString& typed);
// The picker's table cell for a number price: three decimals when the number's shortest text has
// three or more decimal digits, else two; ties to even.
QString para_metni_girilen_haneyle(double v);
// Money text with `places` (3 or 4, otherwise 2) decimals, ties to even (the picker's `satis_fiyati`).
QString para_metni_hane_yarimda_cifte(const Decimal& d, int places);
// Number of digits after the decimal separator in the picker's reading of `s`.
int ondalik_hane_sayisi(const QString& s);

// Plain numbers in the C form, whatever the process locale: "-12.5", ".5", "1e3", surrounding blanks
// allowed; nullopt for any other text, "inf"/"nan" and values out of range.
std::optional<double> duz_sayi_oku(const QString& s);
// The shortest "%g"-style text (decimal point) that reads back as the same double.
QString kisa_sayi_metni(double v);

// Valid unit names "Adet", "cm2", "litre", "kg", "metre", "paket"; anything else "Adet".
QString normalize_birim(const QString& s);

// Settings-driven formatter (group `format`): decimals, grouping, currency word.
QString para_metni_ayarlarla(double v, int ondalik = 2, bool binlik = true,
                             const QString& para_birim = QStringLiteral("TL"));

} // namespace money
