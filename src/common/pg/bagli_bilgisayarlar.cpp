/*
 * Turns a PC name and a user name into a session label and back, and groups the server's sessions
 * by such labels. uygulama_adini_ayarla stores the label that uygulama_adi builds with kodla;
 * bagli_bilgisayarlar reads the labels back through uygulama_adini_coz and counts the sessions of
 * each pair, and diger_bilgisayarlar filters its rows. Both directions rest on one prefix and on
 * the slash being escaped inside names, so a change to duz or kodla must keep that separator
 * unambiguous.
 */
#include "common/pg/bagli_bilgisayarlar.h"
#include <QByteArray>
#include <algorithm>
#include <map>
#include <utility>

namespace pg {

namespace {

constexpr size_t EN_UZUN = 63; // the server's NAMEDATALEN - 1

bool duz(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

// Percent-encoded, whole UTF-8 characters only, at most `yer` bytes.
std::string kodla(const QString& ad, size_t yer)
{
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (const QChar* p = ad.constBegin(); p != ad.constEnd(); ++p) {
        // One character (a surrogate pair counts as one) and its encoding, added whole or not at all.
        QString karakter(*p);
        if (p->isHighSurrogate() && p + 1 != ad.constEnd())
            karakter += *++p;
        std::string parca;
        for (unsigned char c : karakter.toUtf8()) {
            if (duz(c)) {
                parca += char(c);
            } else {
                parca += '%';
                parca += HEX[c >> 4];
                parca += HEX[c & 15];
            }
        }
        // Stopping before a piece that does not fit keeps the label decodable: "ş" takes 6 bytes
        // (%C5%9F), so with 5 left it is dropped whole.
        if (out.size() + parca.size() > yer)
            break;
        out += parca;
    }
    return out;
}

int hex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QString coz(const std::string& s)
{
    QByteArray b;
    for (size_t i = 0; i < s.size(); ++i) {
        // A "%" without two hex digits behind it is kept as a plain character.
        if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
            b += char(hex(s[i + 1]) * 16 + hex(s[i + 2]));
            i += 2;
        } else {
            b += s[i];
        }
    }
    return QString::fromUtf8(b);
}

} // namespace

std::string uygulama_adi(const QString& bilgisayar, const QString& kullanici)
{
    // The room for both names: 63 bytes less 8 for the prefix (sizeof counts its closing zero too)
    // and 1 for the slash, so 54.
    const size_t yer = EN_UZUN - (sizeof(UYGULAMA_ONEKI) - 1) - 1;
    // The user's name keeps at least a third of the room when the PC's name is long.
    std::string k = kodla(kullanici, yer);
    // Of 54 bytes a 30-byte user name reserves 18, so the PC may take 36 and the user is then cut
    // to what is left; a 10-byte one reserves 10 and leaves 44.
    std::string pc = kodla(bilgisayar, yer - std::min(k.size(), yer / 3));
    if (pc.size() + k.size() > yer)
        k = kodla(kullanici, yer - pc.size());
    return std::string(UYGULAMA_ONEKI) + pc + '/' + k;
}

bool uygulama_adini_coz(const std::string& ad, QString* bilgisayar, QString* kullanici)
{
    const std::string onek(UYGULAMA_ONEKI);
    if (ad.compare(0, onek.size(), onek) != 0)
        return false;
    // The first slash is the separator, since kodla writes one inside a name as %2F.
    const size_t b = ad.find('/', onek.size());
    if (b == std::string::npos)
        return false;
    if (bilgisayar)
        *bilgisayar = coz(ad.substr(onek.size(), b - onek.size()));
    if (kullanici)
        *kullanici = coz(ad.substr(b + 1));
    return true;
}

IslemSonucu uygulama_adini_ayarla(Baglanti& b, const QString& bilgisayar, const QString& kullanici)
{
    const Sonuc s =
        b.calistir("SELECT set_config('application_name', $1, false)", {uygulama_adi(bilgisayar, kullanici)});
    return s.ok() ? IslemSonucu::tamam() : b.hata_sonucu(s);
}

IslemSonucu bagli_bilgisayarlar(Baglanti& b, std::vector<BagliBilgisayar>& liste)
{
    liste.clear();
    const Sonuc s = b.calistir("SELECT application_name, pid = pg_backend_pid() FROM pg_stat_activity "
                               "WHERE datname = current_database() AND starts_with(application_name, $1)",
                               {std::string(UYGULAMA_ONEKI)});
    if (!s.ok())
        return b.hata_sonucu(s);
    // The map merges sessions of one pair, and its key order gives the sorting by PC, then user.
    std::map<std::pair<QString, QString>, BagliBilgisayar> m;
    for (int i = 0; i < s.satir_sayisi(); ++i) {
        QString pc, kullanici;
        if (!uygulama_adini_coz(s.metin(i, 0), &pc, &kullanici))
            continue;
        BagliBilgisayar& r = m[{pc, kullanici}];
        r.bilgisayar = pc;
        r.kullanici = kullanici;
        ++r.baglanti_sayisi;
        r.bu_oturum = r.bu_oturum || s.metin(i, 1) == "t";
    }
    for (auto& [anahtar, r] : m)
        liste.push_back(std::move(r));
    return IslemSonucu::tamam();
}

std::vector<BagliBilgisayar> diger_bilgisayarlar(const std::vector<BagliBilgisayar>& hepsi, const QString& bilgisayar)
{
    std::vector<BagliBilgisayar> v;
    for (const BagliBilgisayar& r : hepsi)
        if (r.bilgisayar != bilgisayar)
            v.push_back(r);
    return v;
}

} // namespace pg
