/*
 * Trims keys, changes and folds letter case by Turkish rules for comparing and searching, and
 * reads and writes dates. The QString date readers pass a moving position through small helpers
 * that stop at the first mismatch; tarih_ani does the same directly on bytes. Its key and that of
 * tarih_anahtari both grow with time but have different scales, so they must not be compared with
 * each other. The functions keep no changing state between calls.
 */
#include "common/text.h"
#include <QRegularExpression>
#include <climits>

namespace text {

std::string anahtar_kirp(std::string_view s)
{
    const auto ascii_bosluk = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && ascii_bosluk(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && ascii_bosluk(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    // Letters beyond ASCII also have such bytes, so a key like "Şeker" takes this slower path too,
    // with nothing to trim.
    if (!s.empty() && (static_cast<unsigned char>(s.front()) >= 0x80 || static_cast<unsigned char>(s.back()) >= 0x80))
        return QString::fromUtf8(s.data(), int(s.size())).trimmed().toStdString(); // blanks beyond ASCII
    return std::string(s);
}

bool yalniz_rakam(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Compares with "0" to "9" rather than using QChar::isDigit, which also accepts the digits of
// other scripts.
bool yalniz_rakam(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Turkish dotted/dotless i first, then Unicode's full mapping for everything else (which also
// expands "ß" to "SS", as the default case does).
QString tr_upper(const QString& s)
{
    QString t = s;
    // Must come before toUpper, which would turn "i" into "I": "izmir" becomes "İZMİR".
    t.replace(QLatin1Char('i'), QChar(0x0130));
    return t.toUpper();
}

QString tr_lower(const QString& s)
{
    QString t = s;
    t.replace(QLatin1Char('I'), QChar(0x0131));
    // Done before toLower, whose full mapping turns "İ" into "i" plus a combining dot. "IŞIK"
    // becomes "ışık".
    t.replace(QChar(0x0130), QLatin1Char('i'));
    return t.toLower();
}

QString tr_katla(const QString& s)
{
    // Composing first joins "I" and a separate combining dot into "İ"; otherwise the next line
    // would make it a dotless "ı" with a stray dot.
    QString t = s.normalized(QString::NormalizationForm_C);
    t.replace(QLatin1Char('I'), QChar(0x0131));
    t.replace(QChar(0x0130), QLatin1Char('i'));
    return t.toCaseFolded();
}

bool tr_iceriyor(const QString& metin, const QString& aranan)
{
    // An empty search text is contained in everything.
    return tr_katla(metin).contains(tr_katla(aranan));
}

QString arama_katla(const QString& s)
{
    // Decomposing splits "ç" into "c" and its cedilla, which the loop drops as a mark. "ı" has no
    // such split and is replaced by hand, so "Çağrı" becomes "cagri" and is found without Turkish
    // letters.
    const QString ayrik = tr_katla(s).normalized(QString::NormalizationForm_D);
    QString k;
    k.reserve(ayrik.size());
    for (const QChar c : ayrik) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        k += c == QChar(0x0131) ? QLatin1Char('i') : c;
    }
    return k;
}

bool arama_iceriyor(const QString& metin, const QString& aranan)
{
    return arama_katla(metin).contains(arama_katla(aranan));
}

std::optional<QDate> yazilan_tarih_oku(const QString& s)
{
    // \2 demands the same separator twice: "5.3.2024" is read, "5.3-2024" is not.
    static const QRegularExpression ayrik(QStringLiteral("^(\\d{1,2})([./-])(\\d{1,2})\\2(\\d{4})$"));
    // The empty second group keeps the numbering equal to the pattern above, so both share the
    // captures below: "05032024" gives day 05, month 03, year 2024.
    static const QRegularExpression bitisik(QStringLiteral("^(\\d{2})()(\\d{2})(\\d{4})$"));
    const QString t = s.trimmed();
    QRegularExpressionMatch m = ayrik.match(t);
    if (!m.hasMatch())
        m = bitisik.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(4).toInt(), m.captured(3).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString uni_upper(const QString& s)
{
    return s.toUpper();
}
QString uni_lower(const QString& s)
{
    return s.toLower();
}

namespace {

bool is_digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads 1..max_digits digits at pos; -1 when there are none.
int read_num(const QString& s, int& pos, int min_digits, int max_digits)
{
    int n = 0, v = 0;
    while (pos < s.size() && n < max_digits && is_digit(s[pos])) {
        v = v * 10 + (s[pos].unicode() - '0');
        ++pos;
        ++n;
    }
    // Too few digits also give -1, so a two-digit year is refused. Digits beyond max_digits stay
    // unread: after "1.1.20245" the "5" is left, and the callers refuse it.
    return n >= min_digits ? v : -1;
}

bool expect(const QString& s, int& pos, QChar c)
{
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// Parses "d.m.yyyy" at pos; leaves pos after it.
std::optional<QDate> read_date(const QString& s, int& pos)
{
    const int d = read_num(s, pos, 1, 2);
    if (d < 0 || !expect(s, pos, QLatin1Char('.')))
        return std::nullopt;
    const int m = read_num(s, pos, 1, 2);
    if (m < 0 || !expect(s, pos, QLatin1Char('.')))
        return std::nullopt;
    const int y = read_num(s, pos, 4, 4);
    if (y < 0)
        return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

// Accepts "5.3.2024 14:07:09" with outer blanks; the seconds are required. A date alone is taken
// only with `tarih_yeter`, and then means midnight.
std::optional<QDateTime> tarih_oku(const QString& input, bool tarih_yeter)
{
    const QString s = input.trimmed();
    int pos = 0;
    auto date = read_date(s, pos);
    if (!date)
        return std::nullopt;
    if (pos == s.size()) {
        if (!tarih_yeter)
            return std::nullopt;
        return QDateTime(*date, QTime(0, 0, 0));
    }
    if (!s[pos].isSpace())
        return std::nullopt;
    while (pos < s.size() && s[pos].isSpace())
        ++pos;
    const int h = read_num(s, pos, 1, 2);
    if (h < 0 || !expect(s, pos, QLatin1Char(':')))
        return std::nullopt;
    const int mi = read_num(s, pos, 1, 2);
    if (mi < 0 || !expect(s, pos, QLatin1Char(':')))
        return std::nullopt;
    const int se = read_num(s, pos, 1, 2);
    if (se < 0 || pos != s.size())
        return std::nullopt;
    const QTime time(h, mi, se);
    if (!time.isValid())
        return std::nullopt;
    return QDateTime(*date, time);
}

std::optional<QDate> gun_oku(const QString& input)
{
    const QString s = input.trimmed();
    int pos = 0;
    auto date = read_date(s, pos);
    if (!date)
        return std::nullopt;
    // Whatever follows a blank is ignored, so a damaged time does not lose the day.
    if (pos != s.size() && !s[pos].isSpace())
        return std::nullopt;
    return date;
}

long long tarih_anahtari(const QString& s)
{
    auto t = tarih_oku(s, true);
    // Lower than the key of every readable date, so unreadable ones come first in ascending order.
    if (!t)
        return LLONG_MIN;
    // Wall-clock reading: a key that does not depend on the time zone or its changes.
    return QDateTime(t->date(), t->time(), Qt::UTC).toMSecsSinceEpoch();
}

namespace {

bool rakam(char c)
{
    return c >= '0' && c <= '9';
}

// One or two digits (at least `en_az`), within [alt, ust].
bool sayi_oku(std::string_view s, size_t& i, int en_az, int en_cok, int alt, int ust, int& deger)
{
    int n = 0, v = 0;
    while (i < s.size() && n < en_cok && rakam(s[i])) {
        v = v * 10 + (s[i] - '0');
        ++i;
        ++n;
    }
    if (n < en_az || v < alt || v > ust)
        return false;
    // Written only on success; a failed read leaves the caller's value alone, though `i` may have
    // moved.
    deger = v;
    return true;
}

bool karakter(std::string_view s, size_t& i, char c)
{
    if (i < s.size() && s[i] == c) {
        ++i;
        return true;
    }
    return false;
}

bool bosluk(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

long long tarih_ani(std::string_view s, bool* saatli)
{
    // Cleared first, so each early return leaves it defined.
    if (saatli)
        *saatli = false;
    size_t i = 0;
    int g = 0, a = 0, y = 0, sa = 0, dk = 0, sn = 0;
    if (!sayi_oku(s, i, 1, 2, 1, 31, g) || !karakter(s, i, '.') || !sayi_oku(s, i, 1, 2, 1, 12, a) ||
        !karakter(s, i, '.') || !sayi_oku(s, i, 4, 4, 0, 9999, y))
        return LLONG_MIN;
    // The ranges above let 31.2 through; the calendar check refuses it.
    if (!QDate::isValid(y, a, g) || y < 1)
        return LLONG_MIN;
    bool saat_var = false;
    if (i < s.size()) {
        if (!bosluk(s[i]))
            return LLONG_MIN;
        // Nothing is trimmed here: a leading blank, or a trailing one with no time after it, makes
        // the text unreadable.
        while (i < s.size() && bosluk(s[i]))
            ++i;
        if (!sayi_oku(s, i, 1, 2, 0, 23, sa) || !karakter(s, i, ':') || !sayi_oku(s, i, 1, 2, 0, 59, dk))
            return LLONG_MIN;
        // Seconds may be left out, but not after a second colon: "14:07" is read, "14:07:" is
        // refused.
        if (karakter(s, i, ':') && !sayi_oku(s, i, 1, 2, 0, 59, sn))
            return LLONG_MIN;
        if (i != s.size())
            return LLONG_MIN;
        saat_var = true;
    }
    if (saatli)
        *saatli = saat_var;
    // Packs the fields as decimal digits: 5.3.2024 14:07:09 gives 20240305140709. The order is
    // right, but differences are not durations. A date alone equals its midnight; only `saatli`
    // tells them apart.
    return ((((y * 100LL + a) * 100 + g) * 100 + sa) * 100 + dk) * 100 + sn;
}

QString tarih_saat_metni(const QDateTime& t)
{
    return t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

const char* const TURKCE_AYLAR[12] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                      "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
const char* const TURKCE_GUNLER[7] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};

QString ay_adi(int ay)
{
    return ay >= 1 && ay <= 12 ? QString::fromUtf8(TURKCE_AYLAR[ay - 1]) : QString();
}
QString gun_adi(int gun)
{
    // Counts from Monday as 1, like QDate::dayOfWeek.
    return gun >= 1 && gun <= 7 ? QString::fromUtf8(TURKCE_GUNLER[gun - 1]) : QString();
}

QString bugun_satiri(const QDate& d)
{
    if (!d.isValid())
        return QStringLiteral("Bugün: ");
    // Gives, for example, "Bugün: 05 Mart 2024 Salı".
    return QStringLiteral("Bugün: %1 %2 %3 %4")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(ay_adi(d.month()))
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(gun_adi(d.dayOfWeek()));
}

} // namespace text
