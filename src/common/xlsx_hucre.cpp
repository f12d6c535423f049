/*
 * Writes typed cells through libxlsxwriter and parses the date and time texts that feed them. The
 * writers that take a date or time as text try the strict parsers first: a text that parses goes
 * on to the matching date or time writer, any other goes unchanged to metin. Each writer asks
 * bicim for its cell format, which is created in the workbook on first use and kept in m_bicimler,
 * so the workbook must outlive the writer's use.
 */
#include "common/xlsx_hucre.h"
#include <QStringList>
#include <xlsxwriter.h>

namespace xlsx_hucre {

namespace {

// Accepts one to four ASCII digits, so the value is at most 9999 and cannot overflow; a sign, a
// space or an empty text gives nullopt.
std::optional<int> tamsayi(const QString& s)
{
    if (s.isEmpty() || s.size() > 4)
        return std::nullopt;
    int v = 0;
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

} // namespace

std::optional<QDate> tarih_metni_oku(const QString& m)
{
    const QStringList p = m.trimmed().split(QLatin1Char('.'));
    if (p.size() != 3 || p[0].size() > 2 || p[1].size() > 2 || p[2].size() != 4)
        return std::nullopt;
    const auto g = tamsayi(p[0]), a = tamsayi(p[1]), y = tamsayi(p[2]);
    if (!g || !a || !y)
        return std::nullopt;
    // QDate takes year, month, day, the reverse of the text: "5.3.2024" becomes (2024, 3, 5).
    // "31.2.2024" passes the digit checks and is refused by isValid.
    const QDate d(*y, *a, *g);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QTime> saat_metni_oku(const QString& m)
{
    const QStringList p = m.trimmed().split(QLatin1Char(':'));
    if (p.size() < 2 || p.size() > 3 || p[0].size() > 2 || p[1].size() != 2 || (p.size() == 3 && p[2].size() != 2))
        return std::nullopt;
    const auto s = tamsayi(p[0]), d = tamsayi(p[1]);
    // Missing seconds must be a filled 0, or the check below would refuse "9:05".
    const auto sn = p.size() == 3 ? tamsayi(p[2]) : std::optional<int>(0);
    if (!s || !d || !sn)
        return std::nullopt;
    const QTime t(*s, *d, *sn);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

Yazici::Yazici(lxw_workbook* wb) : m_wb(wb) {}

lxw_format* Yazici::bicim(Tur t, Gorunum g)
{
    // A reference into the table, so the assignment below also stores the new format for later
    // calls.
    lxw_format*& f = m_bicimler[t][g == Gorunum::Kalin ? 1 : 0];
    if (f)
        return f;
    // A null format means the library's default, which is enough for plain text and plain numbers.
    if ((t == Metin || t == Sayi) && g == Gorunum::Normal)
        return nullptr;
    f = workbook_add_format(m_wb);
    if (g == Gorunum::Kalin)
        format_set_bold(f);
    switch (t) {
    case Tutar:
        format_set_num_format(f, TUTAR_BICIMI);
        break;
    case Tarih:
        format_set_num_format(f, TARIH_BICIMI);
        format_set_align(f, LXW_ALIGN_LEFT);
        break;
    case Saat:
        format_set_num_format(f, SAAT_BICIMI);
        format_set_align(f, LXW_ALIGN_LEFT);
        break;
    case TarihSaat:
        format_set_num_format(f, TARIH_SAAT_BICIMI);
        format_set_align(f, LXW_ALIGN_LEFT);
        break;
    default:
        break;
    }
    return f;
}

void Yazici::tutar(lxw_worksheet* ws, unsigned satir, unsigned sutun, double deger, Gorunum g)
{
    worksheet_write_number(ws, lxw_row_t(satir), lxw_col_t(sutun), deger, bicim(Tutar, g));
}

void Yazici::sayi(lxw_worksheet* ws, unsigned satir, unsigned sutun, double deger, Gorunum g)
{
    worksheet_write_number(ws, lxw_row_t(satir), lxw_col_t(sutun), deger, bicim(Sayi, g));
}

void Yazici::tarih(lxw_worksheet* ws, unsigned satir, unsigned sutun, const QDate& d, Gorunum g)
{
    lxw_datetime z{};
    z.year = d.year();
    z.month = d.month();
    z.day = d.day();
    worksheet_write_datetime(ws, lxw_row_t(satir), lxw_col_t(sutun), &z, bicim(Tarih, g));
}

void Yazici::saat(lxw_worksheet* ws, unsigned satir, unsigned sutun, const QTime& t, Gorunum g)
{
    lxw_datetime z{};
    z.hour = t.hour();
    z.min = t.minute();
    // The seconds stay in the cell's value although SAAT_BICIMI shows only hours and minutes.
    z.sec = t.second();
    worksheet_write_datetime(ws, lxw_row_t(satir), lxw_col_t(sutun), &z, bicim(Saat, g));
}

void Yazici::tarih_saat(lxw_worksheet* ws, unsigned satir, unsigned sutun, const QDateTime& t, Gorunum g)
{
    lxw_datetime z{};
    z.year = t.date().year();
    z.month = t.date().month();
    z.day = t.date().day();
    z.hour = t.time().hour();
    z.min = t.time().minute();
    z.sec = t.time().second();
    worksheet_write_datetime(ws, lxw_row_t(satir), lxw_col_t(sutun), &z, bicim(TarihSaat, g));
}

void Yazici::tarih_saat_metni(lxw_worksheet* ws, unsigned satir, unsigned sutun, const QString& m, Gorunum g)
{
    const QString t = m.trimmed();
    const int bosluk = t.indexOf(QLatin1Char(' '));
    // In "05.03.2024 14:30" the space is at 10, so left(10) is the date and mid(11) the time.
    // Without a space both stay nullopt and the text is written.
    const auto d = bosluk > 0 ? tarih_metni_oku(t.left(bosluk)) : std::nullopt;
    const auto s = bosluk > 0 ? saat_metni_oku(t.mid(bosluk + 1)) : std::nullopt;
    if (d && s)
        tarih_saat(ws, satir, sutun, QDateTime(*d, *s), g);
    else
        metin(ws, satir, sutun, m, g);
}

void Yazici::tarih_metni(lxw_worksheet* ws, unsigned satir, unsigned sutun, const QString& m, Gorunum g)
{
    if (const auto d = tarih_metni_oku(m))
        tarih(ws, satir, sutun, *d, g);
    else
        metin(ws, satir, sutun, m, g);
}

void Yazici::saat_metni(lxw_worksheet* ws, unsigned satir, unsigned sutun, const QString& m, Gorunum g)
{
    if (const auto t = saat_metni_oku(m))
        saat(ws, satir, sutun, *t, g);
    else
        metin(ws, satir, sutun, m, g);
}

void Yazici::metin(lxw_worksheet* ws, unsigned satir, unsigned sutun, const QString& m, Gorunum g)
{
    // An empty text writes no cell at all, even when bold is asked for.
    if (m.isEmpty())
        return;
    QString k = m;
    // The size counts UTF-16 units. A cut inside a surrogate pair would leave a lone half that
    // UTF-8 cannot encode, so that half is dropped too, leaving 32766 units.
    if (k.size() > 32767) {
        k.truncate(32767);
        if (k.at(k.size() - 1).isHighSurrogate())
            k.chop(1);
    }
    worksheet_write_string(ws, lxw_row_t(satir), lxw_col_t(sutun), k.toUtf8().constData(), bicim(Metin, g));
}

} // namespace xlsx_hucre
