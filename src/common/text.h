#pragma once
// Turkish text helpers and the one date parser of the data files.
#include <QDateTime>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// Turkish case: i -> İ, ı -> I, I -> ı, İ -> i; other letters by Unicode.
QString tr_upper(const QString& s);
QString tr_lower(const QString& s);
// Turkish case folding, for comparing what a user typed with stored text regardless of letter case:
// "İ"/"i" fold to "i", "I"/"ı" to "ı", every other letter by Unicode case folding; composed first,
// so a dotted capital I typed as "I" + U+0307 folds like "İ". Compare tr_katla(a) with tr_katla(b).
QString tr_katla(const QString& s);
// Whether `metin` contains `aranan` by tr_katla.
bool tr_iceriyor(const QString& metin, const QString& aranan);
// The folding of searches, for text typed with or without Turkish letters: tr_katla, then the
// marks taken off the letters (ş -> s, ç -> c, ğ -> g, ö -> o, ü -> u, â -> a) and ı -> i, so that
// "ISTANBUL", "isik" and "sahin" find "İstanbul", "Işık" and "Şahin".
QString arama_katla(const QString& s);
// Whether `metin` contains `aranan` by arama_katla (an empty `aranan` is in every text).
bool arama_iceriyor(const QString& metin, const QString& aranan);

// Unicode default case with its full mappings ("ß" -> "SS"; i -> I, I -> i).
QString uni_upper(const QString& s);
QString uni_lower(const QString& s);

// A key (account code, document number) with the blanks at both ends removed: every Unicode blank,
// as QString::trimmed takes them (space, \t \n \v \f \r, no-break space U+00A0, U+0085, U+2000..U+200A,
// U+3000, line and paragraph separators). UTF-8 in and out; plain ASCII keys never leave the bytes.
std::string anahtar_kirp(std::string_view utf8);
// Non-empty and only the digits 0-9 (no sign, blank, separator or other script's digits).
bool yalniz_rakam(const QString& s);
bool yalniz_rakam(std::string_view s);

// "d.m.yyyy HH:MM:SS" with one- or two-digit day and month; also the date part alone when
// `tarih_yeter` (time 00:00:00). nullopt when it does not parse.
std::optional<QDateTime> tarih_oku(const QString& s, bool tarih_yeter = false);
std::optional<QDate> gun_oku(const QString& s); // only the date part
// A whole date as typed into a date field: "d.m.yyyy" with one- or two-digit day and month and "."
// "/" or "-" between them, or eight digits "ddmmyyyy"; nullopt when it is not a day of the calendar.
std::optional<QDate> yazilan_tarih_oku(const QString& s);
// Sort key of a movement date: msecs since epoch; unparsable dates sort as the oldest (LLONG_MIN).
long long tarih_anahtari(const QString& s);
// The same rule over the UTF-8 bytes of a stored date, for readers that scan files in place:
// "d.m.yyyy", "d.m.yyyy H:M" or "d.m.yyyy H:M:S" (one or two digits for each part but the year) as the
// number yyyyMMddHHmmss; LLONG_MIN when it fits none. `saatli` tells whether a time was given.
long long tarih_ani(std::string_view s, bool* saatli = nullptr);
QString tarih_saat_metni(const QDateTime& t); // dd.MM.yyyy HH:mm:ss

// What a list or table cell shows of a value: at most LISTE_EN_FAZLA characters, then "…". A
// hand-written value of many thousand characters would make every repaint lay out the whole text;
// the caller keeps the full value for search, selection and saving.
inline constexpr int LISTE_EN_FAZLA = 200;
inline bool liste_icin_uzun(const QString& v)
{
    return v.size() > LISTE_EN_FAZLA;
}
inline QString liste_metni(const QString& v)
{
    return liste_icin_uzun(v) ? v.left(LISTE_EN_FAZLA) + QChar(0x2026) : v;
}

extern const char* const TURKCE_AYLAR[12];
extern const char* const TURKCE_GUNLER[7]; // Monday first
// Month 1..12 and ISO weekday 1 (Monday)..7 as text; "" outside the range.
QString ay_adi(int ay);
QString gun_adi(int gun);
// "Bugün: 05 Mart 2025 Çarşamba"
QString bugun_satiri(const QDate& d);

} // namespace text
