#pragma once
// Money and number text. Each rule has its own function; every window calls the rule it names.
//   F1 para_metni_yuvarla_cift      double, rounded like "%.2f" (correctly rounded from the binary value)
//   F2 tl_format      exact decimal, 2 decimals or 3 when 2 would change it, half away from zero
//   F3 para_metni_sabit_hane      exact decimal, fixed 2 or 3 decimals, half away from zero
//   F4 para_metni_yarimda_cifte     shortest decimal text of the double, half to even on decimal digits
//   P1 tutar_oku_kati    strict Turkish stored money text ("1.234,56 TL")
//   P2 money_to_decimal typed amounts of the stock windows
//   P3 tutar_oku_nokta_binlik    typed prices of the sales window
//   P4 sayi_oku_son_ayirac   numbers of the slip printing
#include "decimal.h"
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace money {

// Groups an integer digit string by three with ".".
QString ucer_grupla(const QString& digits);

// F1. with_tl: append " TL".
QString para_metni_yuvarla_cift(double v, bool with_tl = true);
// F1 as the accounts window shows it (without " TL" unless asked): a value that is not a number
// gives its own text ("nan", "inf", "-inf").
QString para_metni_yuvarla_cift_nan_metinli(double v, bool with_tl = false);
// F2. Input: a decimal, or text holding a plain decimal number; unreadable counts 0.
QString tl_format(const Decimal& d);
QString tl_format(const QString& plain);
QString tl_format(double v);
// F3. places 3, otherwise 2. Text input is read with P2 first.
QString para_metni_sabit_hane(const Decimal& d, int places);
QString para_metni_sabit_hane(const QString& text, int places);
QString para_metni_sabit_hane(double v, int places); // through the shortest decimal text of v
// F4. NaN/inf give "0,00 TL".
QString para_metni_yarimda_cifte(double v);

// P1. Removes "TL" and "₺" anywhere.
double tutar_oku_kati(const QString& s);
// P1 as the reports and statement PDF read it: removes only " TL" (with its blank) and "₺".
double tutar_oku_kati_tl_eki(const QString& s);
double tutar_oku_kati_tl_eki(const nlohmann::ordered_json& v);
// P1 over a JSON value: strings as above, numbers unchanged, anything else 0.
double tutar_oku_kati(const nlohmann::ordered_json& v);
// The accounts window's lenient reading of stored amounts (numbers unchanged).
double tutar_oku_gevsek(const nlohmann::ordered_json& v);
double tutar_oku_gevsek(const QString& s);
// The collections window's reading: drop ".", "," -> ".", drop " TL"; nullopt when unreadable.
std::optional<double> tutar_oku_okunamazsa_bos(const QString& s);
// Over a JSON value: numbers unchanged, strings as above, anything else nullopt.
std::optional<double> tutar_oku_okunamazsa_bos(const nlohmann::ordered_json& v);

// P2.
Decimal money_to_decimal(const QString& s);
Decimal money_to_decimal(const nlohmann::ordered_json& v);
// P3. JSON numbers unchanged; null 0.
double tutar_oku_nokta_binlik(const QString& s);
double tutar_oku_nokta_binlik(const nlohmann::ordered_json& v);
// P4. Returns `def` when unreadable.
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
// Money text with `places` (3, otherwise 2) decimals, ties to even (the picker's `satis_fiyati`).
QString para_metni_hane_yarimda_cifte(const Decimal& d, int places);
// Number of digits after the decimal separator in the picker's reading of `s`.
int ondalik_hane_sayisi(const QString& s);

// Valid unit names "Adet", "cm2", "litre", "kg", "metre", "paket"; anything else "Adet".
QString normalize_birim(const QString& s);

// Settings-driven formatter (group `format`): decimals, grouping, currency word.
QString para_metni_ayarlarla(double v, int ondalik = 2, bool binlik = true, const QString& para_birim = QStringLiteral("TL"));

} // namespace money
