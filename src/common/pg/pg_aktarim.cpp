/*
 * Moves the program's records between a folder of JSON files and a PostgreSQL database, in both
 * directions. On the way in, dosyalardan_aktar reads the files into memory, builds one Kopya
 * buffer per table, refuses repeated keys, then sends the buffers by COPY in one transaction and
 * compares row counts and account balances with the files. On the way out, dosyalara_aktar reads
 * the tables from one snapshot, closes it and then writes the files. Beside its columns a record
 * keeps its own compact text in kayit: sikistir makes it and girintile lays it out again, so
 * fields without a column survive the trip. AktarimOzeti carries the counts, balances and
 * duplicates to the caller.
 */
#include "common/pg/pg_aktarim.h"
#include "common/decimal.h"
#include "common/denetim_izi.h"
#include "common/json_file.h"
#include "common/kullanicilar.h"
#include "common/money.h"
#include "common/pg/pg_sema.h"
#include "common/text.h"
#include "common/veri_dosyalari.h"
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <libpq-fe.h>
#include <map>
#include <optional>
#include <unordered_map>

namespace pg {

// These names are the keys of the `sayac` table. The import writes them and the export matches
// rows against them, so changing one orphans the rows already stored under the old name.
const char* sayac_adi(depo::Sayac s)
{
    switch (s) {
    case depo::Sayac::Satis:
        return "satis";
    case depo::Sayac::Tahsilat:
        return "tahsilat";
    case depo::Sayac::Teklif:
        return "teklif";
    }
    // Reached only by a value outside the three cases; the empty name matches none of the counters
    // written here.
    return "";
}

// ---- Record text ----

namespace {

bool bosluk(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// End of the string token starting at j[i] == '"' (one past its closing quote).
size_t dizgi_sonu(std::string_view j, size_t i)
{
    ++i;
    // A backslash takes the character after it along, so an escaped quote does not end the token:
    // in the six characters "a\"b" the scan goes 1, 2, 4, 5 and the result is 6.
    while (i < j.size() && j[i] != '"')
        i += j[i] == '\\' ? 2 : 1;
    // The jump over a backslash at the very end can pass the end of the text, and an unclosed
    // string never finds its quote; the limit keeps the callers' substr inside the text.
    return std::min(i + 1, j.size());
}

// The characters that end a bare token (number, true, false, null) in girintile.
bool ayirac(char c)
{
    return bosluk(c) || c == ',' || c == ':' || c == ']' || c == '}' || c == '[' || c == '{' || c == '"';
}

} // namespace

// Drops the white space between tokens and copies everything else byte for byte, so key order,
// number digits and escapes stay as they were written: { "a b": 1.50 } becomes {"a b":1.50}. It
// does not check that the text is JSON; callers pass text that was read as JSON before.
std::string sikistir(std::string_view j)
{
    std::string out;
    out.reserve(j.size());
    size_t i = 0;
    while (i < j.size()) {
        const char c = j[i];
        if (bosluk(c)) {
            ++i;
        } else if (c == '"') {
            // Strings are copied whole, because blanks inside them are data.
            const size_t e = dizgi_sonu(j, i);
            out.append(j.substr(i, e - i));
            i = e;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Appends `j` to `out` with four blanks per level. `seviye` is the depth at which the value itself
// stands; its first line gets no indent, since the caller has already written it. At level 1,
// {"a":[]} gives the brace, a line with eight blanks and "a": [], then a line with four blanks and
// the closing brace.
void girintile(std::string_view j, int seviye, std::string& out)
{
    int d = seviye;
    auto satir = [&](int k) {
        out += '\n';
        // Unbalanced closing brackets could take the depth below zero, and a negative count turned
        // into size_t would ask for a huge string.
        out.append(size_t(std::max(k, 0)) * 4, ' ');
    };
    size_t i = 0;
    while (i < j.size()) {
        const char c = j[i];
        if (bosluk(c)) {
            ++i;
        } else if (c == '"') {
            const size_t e = dizgi_sonu(j, i);
            out.append(j.substr(i, e - i));
            i = e;
        } else if (c == '{' || c == '[') {
            // Looks past blanks for the closing bracket, so that an empty object or array stays on
            // one line as {} or [].
            size_t k = i + 1;
            while (k < j.size() && bosluk(j[k]))
                ++k;
            const char kapanis = c == '{' ? '}' : ']';
            out += c;
            if (k < j.size() && j[k] == kapanis) {
                out += kapanis;
                i = k + 1;
            } else {
                satir(++d);
                ++i;
            }
        } else if (c == '}' || c == ']') {
            // The depth goes down before the line is started, which puts the closing bracket under
            // the line that opened it.
            satir(--d);
            out += c;
            ++i;
        } else if (c == ',') {
            out += ',';
            satir(d);
            ++i;
        } else if (c == ':') {
            out += ": ";
            ++i;
        } else {
            // The branches above take each character that ayirac knows, so at least one character
            // is consumed here. A separator added to ayirac without a branch of its own would make
            // the outer loop stand still.
            const size_t s = i;
            while (i < j.size() && !ayirac(j[i]))
                ++i;
            out.append(j.substr(s, i - s));
        }
    }
}

namespace {

QString u8(std::string_view s)
{
    // The length is passed because a view need not end in a NUL.
    return QString::fromUtf8(s.data(), int(s.size()));
}

IslemSonucu hata(const QString& metin)
{
    return IslemSonucu::hata(QString::fromUtf8(BASLIK), metin);
}

// Elements of a compact JSON array ("[{...},{...}]"), as views into it.
std::vector<std::string_view> dizi_elemanlari(std::string_view j)
{
    std::vector<std::string_view> v;
    // An absent key gives empty text here, so a sale without lines simply has no elements.
    if (j.size() < 2 || j.front() != '[')
        return v;
    // `d` counts the brackets open inside the current element; commas split only at depth 0. In
    // [{"a":[1,2]},{"b":3}] the comma between 1 and 2 is met at depth 2 and is passed over, which
    // leaves two elements.
    int d = 0;
    size_t bas = 1;
    for (size_t i = 1; i + 1 <= j.size(); ++i) {
        const char c = j[i];
        if (c == '"') {
            // One less than the end of the string, because the loop adds one; brackets and commas
            // inside strings are never looked at.
            i = dizgi_sonu(j, i) - 1;
        } else if (c == '{' || c == '[') {
            ++d;
        } else if ((c == '}' || c == ']') && d > 0) {
            --d;
        } else if (d == 0 && (c == ',' || c == ']')) {
            // Nothing stands between the brackets of [], so no empty element is added.
            if (i > bas)
                v.push_back(j.substr(bas, i - bas));
            bas = i + 1;
            if (c == ']')
                break;
        }
    }
    // The views point into `j`; the caller must keep that text alive and unchanged while it uses
    // them.
    return v;
}

// ---- COPY data ----

class Kopya
{
  public:
    // Adds one field in COPY's text format, where a tab parts the fields, a newline ends the row
    // and a backslash starts an escape. These characters are escaped in the data, so a text that
    // happens to be \N is sent as \\N and is not read as NULL. Callers wrap a std::string in a
    // string_view, since a plain one would fit the optional overload just as well and the call
    // would be ambiguous.
    void alan(std::string_view s)
    {
        ayir();
        for (char c : s) {
            switch (c) {
            case '\\':
                m_veri += "\\\\";
                break;
            case '\t':
                m_veri += "\\t";
                break;
            case '\n':
                m_veri += "\\n";
                break;
            case '\r':
                m_veri += "\\r";
                break;
            default:
                m_veri += c;
            }
        }
    }
    // No value is sent as \N, which COPY reads as NULL; an empty string stays an empty string.
    void alan(const std::optional<std::string>& s)
    {
        if (s) {
            alan(std::string_view(*s));
        } else {
            ayir();
            m_veri += "\\N";
        }
    }
    void alan(long long n) { alan(std::string_view(std::to_string(n))); }
    // Must follow the last field of each row. It also counts the row, and that count is what the
    // import later compares with count(*) in the database.
    void satir_sonu()
    {
        m_veri += '\n';
        m_ilk = true;
        ++m_satir;
    }
    const std::string& veri() const { return m_veri; }
    long long satir() const { return m_satir; }

  private:
    // Puts the tab before a field instead of after it, so a row has no tab at its end, which COPY
    // would take for one more column.
    void ayir()
    {
        if (!m_ilk)
            m_veri += '\t';
        m_ilk = false;
    }
    std::string m_veri;
    // True until the current row has its first field.
    bool m_ilk = true;
    long long m_satir = 0;
};

// COPY `tablo_ve_sutunlar` FROM STDIN with the rows of `k`; the data never becomes SQL text.
IslemSonucu kopyala(Baglanti& b, const char* tablo_ve_sutunlar, const Kopya& k)
{
    // With no rows there is nothing to send, and the connection is left alone.
    if (k.satir() == 0)
        return IslemSonucu::tamam();
    PGconn* c = b.ham();
    // The table and its columns become SQL text, so they must be fixed strings of the program; the
    // column order must be the order in which the fields were added to `k`.
    const std::string sql = std::string("COPY ") + tablo_ve_sutunlar + " FROM STDIN";
    PGresult* r = PQexec(c, sql.c_str());
    if (PQresultStatus(r) != PGRES_COPY_IN)
        return b.hata_sonucu(Sonuc(r));
    PQclear(r);
    const std::string& v = k.veri();
    // PQputCopyData takes its length as an int, so the buffer goes out in pieces of 1 MiB. The
    // pieces need not end at a row: 2.5 MiB go in three calls, the last with half a MiB.
    constexpr size_t PARCA = 1 << 20;
    bool ok = true;
    for (size_t i = 0; i < v.size() && ok; i += PARCA)
        ok = PQputCopyData(c, v.data() + i, int(std::min(PARCA, v.size() - i))) == 1;
    // A message instead of nullptr makes the server fail the COPY, so a half-sent table is not
    // accepted as complete.
    PQputCopyEnd(c, ok ? nullptr : "istemci aktarımı kesti");
    IslemSonucu sonuc = IslemSonucu::tamam();
    // The results must be read until there are no more, or the connection would refuse the next
    // command. The first error is the one kept; the results after it are only cleared.
    while (PGresult* son = PQgetResult(c)) {
        if (PQresultStatus(son) != PGRES_COMMAND_OK && sonuc.ok())
            sonuc = b.hata_sonucu(Sonuc(son));
        else
            PQclear(son);
    }
    // Sending failed but no result reported an error; the error is then made from the connection
    // alone, so that the failure is not lost.
    if (sonuc.ok() && !ok)
        sonuc = b.hata_sonucu(Sonuc(nullptr));
    return sonuc;
}

// ---- Values read from the records ----

// A stored amount exactly: strings by the strict rule of stored money text ("1.234,56 TL": "TL" and
// "₺" removed, every "." dropped, "," the decimal separator), numbers by their JSON text; else 0.
std::string tutar(std::string_view ham)
{
    // A view without data is a key the record does not have; it counts as zero here, while
    // tutar_ya_da_bos keeps it apart as NULL.
    if (ham.data() == nullptr || ham.empty())
        return "0";
    std::string s;
    if (ham.front() == '"') {
        const std::string m = json_file::Eleman::metin_degeri(ham);
        s.reserve(m.size());
        for (size_t i = 0; i < m.size(); ++i) {
            // "TL" is two bytes: one is passed here and one by the loop.
            if (m.compare(i, 2, "TL") == 0) {
                ++i;
                continue;
            }
            // The lira sign is three bytes in UTF-8: two are passed here and one by the loop.
            if (m.compare(i, 3, "\xE2\x82\xBA") == 0) {
                i += 2;
                continue;
            }
            const char c = m[i];
            if (c == '.' || bosluk(c))
                continue;
            // From "1.234,56 TL" the dot, the blank and the sign are gone by now and the comma
            // turns into a point, which leaves 1234.56 for Decimal::parse.
            s += c == ',' ? '.' : c;
        }
    } else {
        s.assign(ham);
    }
    // The decimal reading comes first because it keeps the written digits; a double could change
    // the last ones.
    if (const auto d = Decimal::parse(s))
        return sayi_metni(*d);
    // Only a JSON number that Decimal::parse did not take comes this way. Strings do not, so a
    // text that is no amount ends as 0, and so does a number that is not finite.
    double v = 0;
    if (ham.front() != '"' && json_file::Eleman::sayi_degeri(ham, v) && std::isfinite(v))
        return sayi_metni(Decimal::from_double(v));
    return "0";
}

// For columns where "not given" differs from zero, the quantity and amount of a sale line: an
// absent key or null becomes NULL, while a text that does not read is still "0" by the rule of
// tutar.
std::optional<std::string> tutar_ya_da_bos(std::string_view ham)
{
    if (ham.data() == nullptr || ham.empty() || ham == "null")
        return std::nullopt;
    return tutar(ham);
}

// The amount as the program reads stored amounts (the files' side of the balance check).
double program_tutari(std::string_view ham)
{
    if (ham.data() == nullptr || ham.empty())
        return 0;
    // This side is read as a double by the program's own money reader, while the database sums the
    // text made by tutar. An amount that the two read differently therefore shows up as a balance
    // difference and stops the import.
    if (ham.front() == '"')
        return money::tutar_oku_kati(QString::fromStdString(json_file::Eleman::metin_degeri(ham)));
    double v = 0;
    return json_file::Eleman::sayi_degeri(ham, v) ? v : 0;
}

// The text of a field, or an empty string when the record lacks the key.
std::string metin(std::string_view ham)
{
    return ham.data() == nullptr ? std::string() : json_file::Eleman::metin_degeri(ham);
}

// "dd.mm.yyyy HH:MM:SS" (a date alone too) as a timestamp; NULL when it does not read.
std::optional<std::string> zaman(std::string_view ham)
{
    // Only a JSON string can hold a date; numbers and null give NULL.
    if (ham.data() == nullptr || ham.empty() || ham.front() != '"')
        return std::nullopt;
    const auto t = text::tarih_oku(QString::fromStdString(metin(ham)), true);
    if (!t || !t->isValid())
        return std::nullopt;
    // Year first, so the server cannot mix up day and month: "05.03.2024 14:30:00" is sent as
    // 2024-03-05 14:30:00.
    return t->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// ---- The files as read ----

struct Liste
{
    const char* dosya;
    QString ad;
    json_file::BuyukListe liste;
    bool var = false;
};

// A file that holds a single JSON object: `var` tells that it exists, `kayit` is its compact text,
// filled only after the text proved to be an object.
struct Nesne
{
    bool var = false;
    std::string kayit;
};

// A counter file as found, not to be mixed up with the enum depo::Sayac, which names the kind of
// counter. `var` without `deger` means that the file is there but its content was not usable.
struct Sayac
{
    bool var = false;
    std::optional<long long> deger; // the file's number, when it reads as one
};

// Reads one list file into `l`. A missing file is no error: `var` becomes false and the list stays
// empty, so the import goes on without that kind of record. A damaged file stops the import before
// anything is sent.
IslemSonucu liste_oku(const QString& yol, const QString& ad, json_file::BuyukListe& l, bool& var)
{
    var = QFileInfo::exists(yol);
    if (!var)
        return IslemSonucu::tamam();
    l = json_file::BuyukListe::oku(yol);
    if (l.durum() == json_file::Durum::Bozuk)
        return hata(QStringLiteral("%1 dosyası okunamadı (bozuk): %2\nHiçbir kayıt aktarılmadı.")
                        .arg(ad, QDir::toNativeSeparators(yol)));
    return IslemSonucu::tamam();
}

// Like liste_oku, for a file with one object: missing is accepted, while unreadable, invalid or
// anything other than an object is an error.
IslemSonucu nesne_oku(const QString& yol, const QString& ad, Nesne& n)
{
    n.var = QFileInfo::exists(yol);
    if (!n.var)
        return IslemSonucu::tamam();
    QByteArray b;
    QString neden;
    if (!json_file::oku_tam(yol, b, &neden))
        return hata(neden);
    const std::string s = b.toStdString();
    // accept comes first because parse throws on invalid text; the order of the two tests must
    // stay.
    if (!nlohmann::json::accept(s) || !nlohmann::json::parse(s).is_object())
        return hata(QStringLiteral("%1 dosyası okunamadı (bozuk): %2\nHiçbir kayıt aktarılmadı.")
                        .arg(ad, QDir::toNativeSeparators(yol)));
    // The record is made from the file's own text and not from the parsed value, which would sort
    // the keys and write the numbers anew.
    n.kayit = sikistir(s);
    return IslemSonucu::tamam();
}

// Never fails: a file that cannot be opened, or that holds anything besides one number without a
// sign, gives `var` without `deger`, and the import then starts from 1 or from the numbers in use.
Sayac sayac_oku(const QString& yol)
{
    Sayac s;
    QFile f(yol);
    s.var = f.exists();
    if (!s.var || !f.open(QIODevice::ReadOnly))
        return s;
    const std::string t = f.readAll().trimmed().toStdString();
    long long n = 0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    // The whole text must have been used, so "12a" is refused; a number too big for long long is
    // refused through `ec`.
    if (ec == std::errc() && p == t.data() + t.size() && !t.empty() && t.front() != '-')
        s.deger = n;
    return s;
}

// The number of "PREFIXdigits"; nullopt for anything else.
std::optional<long long> numara(const std::string& no, std::string_view onek)
{
    // At least one digit must follow the prefix: "SN000123" gives 123, "SN" alone gives nothing.
    if (no.size() <= onek.size() || no.compare(0, onek.size(), onek) != 0)
        return std::nullopt;
    long long n = 0;
    const char* b = no.data() + onek.size();
    const char* e = no.data() + no.size();
    // from_chars would accept a minus sign, so "T--5" would read as -5; the digit test keeps such
    // numbers out.
    if (!std::all_of(b, e, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const auto [p, ec] = std::from_chars(b, e, n);
    if (ec != std::errc() || p != e)
        return std::nullopt;
    return n;
}

// Keys that must be unique: counted while the rows are made, listed when one is there twice.
class Tekillik
{
  public:
    explicit Tekillik(QString ad) : m_ad(std::move(ad)) {}
    void ekle(std::string anahtar, const QString& gorunen)
    {
        auto [it, yeni] = m_sayi.try_emplace(std::move(anahtar), 0);
        // A key enters the list when it is met the second time, so it is listed once however often
        // it repeats, in the order in which the repeats were found. The entry also keeps the
        // readable form, since the key itself may hold a control character.
        if (++it->second == 2)
            m_sira.emplace_back(it->first, gorunen);
    }
    void listele(QStringList& out) const
    {
        // The count is looked up only now: a key met three times was listed at its second sight
        // but is reported with 3.
        for (const auto& [a, g] : m_sira)
            out << QStringLiteral("%1: %2 (%3 kez)").arg(m_ad, g).arg(m_sayi.at(a));
    }

  private:
    QString m_ad;
    std::unordered_map<std::string, int> m_sayi;
    std::vector<std::pair<std::string, QString>> m_sira;
};

QString cift_metni(const std::string& kod, const std::string& no)
{
    return QStringLiteral("%1 / %2").arg(u8(kod), u8(no));
}

// Every table the import fills, with what the files hold, in the order of the summary.
struct Tablo
{
    // Used as SQL text, as the key into the import's `dosyada` counts and for the special cases of
    // the final check. A table added to tablolar needs its count in `dosyada` too, or 0 is
    // expected for it.
    const char* tablo;
    QString ad;
};
const std::vector<Tablo>& tablolar()
{
    static const std::vector<Tablo> t = {
        {"hesap", QStringLiteral("Cari hesaplar")},
        {"hareket", QStringLiteral("Cari hareketler")},
        {"satis", QStringLiteral("Satışlar")},
        {"satis_satiri", QStringLiteral("Satış satırları")},
        {"tahsilat", QStringLiteral("Tahsilatlar")},
        {"kasa_hareketi", QStringLiteral("Kasa hareketleri")},
        {"stok_karti", QStringLiteral("Stok kartları")},
        {"teklif", QStringLiteral("Teklifler")},
        {"kullanici", QStringLiteral("Kullanıcılar")},
        {"denetim", QStringLiteral("Denetim izi kayıtları")},
        {"ayarlar", QStringLiteral("Ayarlar ve üretim tanımları")},
        {"sayac", QStringLiteral("Sayaçlar")},
    };
    return t;
}

// Balances per account from the database's columns, rounded as the account balances are.
std::map<std::string, double> veritabani_bakiyeleri(Baglanti& b, bool& ok)
{
    std::map<std::string, double> m;
    const Sonuc s = b.calistir("SELECT cari_kodu, (sum(borc) - sum(alacak))::text FROM hareket GROUP BY cari_kodu");
    // On a failed query `ok` is false and the map is empty; the caller must look at `ok`, because
    // an empty map is also what a database without movements gives.
    ok = s.ok();
    for (int i = 0; ok && i < s.satir_sayisi(); ++i) {
        const std::string t = s.metin(i, 1);
        double v = 0;
        std::from_chars(t.data(), t.data() + t.size(), v);
        // The database adds up the amounts and only the finished sum becomes a double. It is
        // rounded by the function that the import uses for the files' side, so that the two can be
        // compared for equality.
        m[s.metin(i, 0)] = money::yuvarla_yuzle_yarim_yukari(v);
    }
    return m;
}

QString sayi_metni_tr(long long n)
{
    // The sign is set apart so that the grouping sees digits only.
    return n < 0 ? QStringLiteral("-") + money::ucer_grupla(QString::number(-n))
                 : money::ucer_grupla(QString::number(n));
}

} // namespace

int AktarimOzeti::farkli_bakiye_sayisi() const
{
    int n = 0;
    for (const Bakiye& b : bakiyeler)
        if (!money::tam_esit(b.dosyada, b.veritabaninda))
            ++n;
    return n;
}

// True when there are no repeated keys, no differing balances and no differing counts. A summary
// that was never filled also passes, so the answer means something only after the counts and
// balances are in.
bool AktarimOzeti::tutarli() const
{
    if (!ciftler.isEmpty() || farkli_bakiye_sayisi() > 0)
        return false;
    for (const AktarimSayisi& s : sayilar)
        if (s.dosyada != s.veritabaninda)
            return false;
    return true;
}

QString AktarimOzeti::metin() const
{
    QStringList l;
    for (const AktarimSayisi& s : sayilar) {
        // Equal counts give a short line with one number. The export stores the same number on
        // both sides and therefore gets this form.
        if (s.dosyada == s.veritabaninda)
            l << QStringLiteral("%1: %2").arg(s.ad, sayi_metni_tr(s.dosyada));
        else
            l << QStringLiteral("%1: dosyalarda %2, veritabanında %3")
                     .arg(s.ad, sayi_metni_tr(s.dosyada), sayi_metni_tr(s.veritabaninda));
    }
    if (!bakiyeler.empty()) {
        const int farkli = farkli_bakiye_sayisi();
        if (farkli == 0)
            l << QStringLiteral("%1 cari hesabın bakiyesi karşılaştırıldı: hepsi aynı.")
                     .arg(sayi_metni_tr(static_cast<long long>(bakiyeler.size())));
        else {
            l << QStringLiteral("%1 cari hesabın %2 tanesinin bakiyesi farklı:")
                     .arg(sayi_metni_tr(static_cast<long long>(bakiyeler.size())))
                     .arg(farkli);
            int gosterilen = 0;
            for (const Bakiye& b : bakiyeler) {
                if (money::tam_esit(b.dosyada, b.veritabaninda))
                    continue;
                // The first 20 differing accounts are written out; the 21st only adds the "…"
                // line. The line above them still gives the full number.
                if (++gosterilen > 20) {
                    l << QStringLiteral("…");
                    break;
                }
                l << QStringLiteral("%1: dosyalarda %2, veritabanında %3")
                         .arg(b.cari_kodu, money::para_metni_yuvarla_cift(b.dosyada),
                              money::para_metni_yuvarla_cift(b.veritabaninda));
            }
        }
    }
    return l.join(QLatin1Char('\n'));
}

// ---- Files -> database ----

IslemSonucu dosyalardan_aktar(Baglanti& b, const QString& klasor, AktarimOzeti* ozet, bool yerine_yaz)
{
    QElapsedTimer sure;
    sure.start();
    AktarimOzeti yerel;
    // The code below always has a summary to write to, even when the caller wants none; whatever
    // the caller's object held before is cleared.
    AktarimOzeti& oz = ozet ? *ozet : yerel;
    oz = AktarimOzeti();
    if (!QFileInfo(klasor).isDir())
        return hata(QStringLiteral("Veri klasörü bulunamadı: %1").arg(QDir::toNativeSeparators(klasor)));
    const QDir kl(klasor);
    auto yol = [&](const char* ad) { return kl.filePath(QString::fromUtf8(ad)); };

    // Read everything first: the transaction only sends.
    json_file::BuyukListe hesaplar, hareketler, satislar, tahsilatlar, kasa, stok, teklifler, kullanicilar_l;
    bool v = false;
    IslemSonucu r;
    struct Okuma
    {
        const char* dosya;
        const char* ad;
        json_file::BuyukListe* liste;
        const char* tablo;
    };
    QString stok_dosyasi = yol(veri_dosyasi::stok_verileri);
    // The old file name counts only when the new one is absent; if both exist, the old file is
    // ignored.
    if (!QFileInfo::exists(stok_dosyasi) && QFileInfo::exists(yol(veri_dosyasi::stok_verileri_eski)))
        stok_dosyasi = yol(veri_dosyasi::stok_verileri_eski);
    const Okuma okumalar[] = {{veri_dosyasi::cari_hesaplar, "Cari hesaplar", &hesaplar, "hesap"},
                              {veri_dosyasi::cari_hareketler, "Cari hareketler", &hareketler, "hareket"},
                              {veri_dosyasi::satis_kayitlari, "Satışlar", &satislar, "satis"},
                              {veri_dosyasi::tahsilat_kayitlari, "Tahsilatlar", &tahsilatlar, "tahsilat"},
                              {veri_dosyasi::kasa_hareketleri, "Kasa hareketleri", &kasa, "kasa_hareketi"},
                              {veri_dosyasi::stok_verileri, "Stok kartları", &stok, "stok_karti"},
                              {veri_dosyasi::teklifler, "Teklifler", &teklifler, "teklif"},
                              {kullanicilar::anahtar::dosya, "Kullanıcılar", &kullanicilar_l, "kullanici"}};
    // The tables whose files are there (replaced when `yerine_yaz`; the others are left as they are).
    std::vector<std::string> var_olanlar;
    for (const Okuma& o : okumalar) {
        // The stock file may be under its old name, which the table of files does not know, so its
        // path comes from the choice above.
        const QString y = o.liste == &stok ? stok_dosyasi : yol(o.dosya);
        if (!(r = liste_oku(y, QString::fromUtf8(o.ad), *o.liste, v)))
            return r;
        if (v)
            var_olanlar.push_back(o.tablo);
    }
    Nesne ayarlar, uretim;
    if (!(r = nesne_oku(yol(veri_dosyasi::ayarlar), QStringLiteral("Ayarlar"), ayarlar)))
        return r;
    if (!(r = nesne_oku(yol(veri_dosyasi::uretim_tanimlari), QStringLiteral("Üretim tanımları"), uretim)))
        return r;
    // Audit rows have no `sira` column. Their order comes from loading the pieces, and the entries
    // in each, in the order parca_dosyalari gives.
    std::vector<json_file::BuyukListe> denetim_parcalari;
    for (const QString& p : denetim_izi::parca_dosyalari(klasor)) {
        denetim_parcalari.emplace_back();
        if (!(r = liste_oku(p, QStringLiteral("Denetim izi"), denetim_parcalari.back(), v)))
            return r;
    }
    if (!denetim_parcalari.empty())
        var_olanlar.push_back("denetim");
    const auto var_mi = [&](const char* tablo) {
        return std::find(var_olanlar.begin(), var_olanlar.end(), tablo) != var_olanlar.end();
    };
    const Sayac satis_sayaci = sayac_oku(yol(veri_dosyasi::satis_sayaci));
    const Sayac tahsilat_sayaci = sayac_oku(yol(veri_dosyasi::tahsilat_sayaci));
    const Sayac teklif_sayaci = sayac_oku(yol(veri_dosyasi::teklif_sayaci));

    // Rows, unique keys, the numbers in use and the files' balances.
    std::map<std::string, double> dosya_bakiyesi;
    std::optional<long long> en_buyuk_satis, en_buyuk_tahsilat, en_buyuk_teklif;
    // Keeps the larger number; document numbers of another form arrive as nullopt and change
    // nothing.
    auto en_buyuk = [](std::optional<long long>& m, std::optional<long long> n) {
        if (n && (!m || *n > *m))
            m = n;
    };
    std::map<std::string, long long> dosyada;

    Kopya k_hesap;
    Tekillik t_hesap(QStringLiteral("Cari hesaplar"));
    for (size_t i = 0; i < hesaplar.boyut(); ++i) {
        const json_file::Eleman e = hesaplar.eleman(i);
        std::string_view f[3];
        e.alanlar({"cari_kodu", "unvan", "musteri_grubu"}, f);
        const std::string kod = metin(f[0]);
        t_hesap.ekle(kod, u8(kod));
        // An account without movements takes part in the balance check with 0; try_emplace leaves
        // a balance that is already there alone.
        dosya_bakiyesi.try_emplace(kod, 0.0);
        k_hesap.alan(std::string_view(kod));
        // The place in the file, from 1, becomes `sira`; the export sorts by it, so the records
        // come back in the order they had.
        k_hesap.alan(static_cast<long long>(i + 1));
        k_hesap.alan(std::string_view(metin(f[1])));
        k_hesap.alan(std::string_view(metin(f[2])));
        k_hesap.alan(std::string_view(sikistir(e.ham())));
        k_hesap.satir_sonu();
    }

    Kopya k_hareket;
    Tekillik t_hareket(QStringLiteral("Cari hareketler"));
    for (size_t i = 0; i < hareketler.boyut(); ++i) {
        const json_file::Eleman e = hareketler.eleman(i);
        std::string_view f[7];
        e.alanlar({"cari_kodu", "belge_no", "tarih", "islem_tipi", "odeme_sekli", "borc", "alacak"}, f);
        const std::string kod = metin(f[0]), no = metin(f[1]);
        // The trimmed forms serve the duplicate check and the document numbers; the columns below
        // get the texts as they stand in the record.
        const std::string kk = text::anahtar_kirp(kod), kn = text::anahtar_kirp(no);
        // Movements without a document number (entered by hand in older versions) may repeat.
        if (!kn.empty())
            t_hareket.ekle(kk + '\x1f' + kn, cift_metni(kk, kn));
        // Movements are searched for sale and collection numbers as well, so a number that is used
        // only in a movement is not given out again.
        en_buyuk(en_buyuk_satis, numara(kn, "SN"));
        en_buyuk(en_buyuk_tahsilat, numara(kn, "T-"));
        // Debit minus credit, the same sign as the sum in veritabani_bakiyeleri. The key is the
        // untrimmed code because that is what goes into cari_kodu, by which the database groups.
        dosya_bakiyesi[kod] += program_tutari(f[5]) - program_tutari(f[6]);
        k_hareket.alan(std::string_view(kod));
        k_hareket.alan(std::string_view(no));
        k_hareket.alan(static_cast<long long>(i + 1));
        k_hareket.alan(zaman(f[2]));
        k_hareket.alan(std::string_view(metin(f[3])));
        k_hareket.alan(std::string_view(metin(f[4])));
        k_hareket.alan(std::string_view(tutar(f[5])));
        k_hareket.alan(std::string_view(tutar(f[6])));
        k_hareket.alan(std::string_view(sikistir(e.ham())));
        k_hareket.satir_sonu();
    }

    Kopya k_satis, k_satir;
    Tekillik t_satis(QStringLiteral("Satışlar"));
    for (size_t i = 0; i < satislar.boyut(); ++i) {
        const json_file::Eleman e = satislar.eleman(i);
        std::string_view f[6];
        e.alanlar({"cari_kodu", "belge_no", "tarih", "genel_toplam", "odenen", "kalan_borc"}, f);
        const std::string kk = text::anahtar_kirp(metin(f[0])), kn = text::anahtar_kirp(metin(f[1]));
        // The control character between the parts keeps different pairs apart: without it "A1"
        // with "2" and "A" with "12" would both be "A12".
        t_satis.ekle(kk + '\x1f' + kn, cift_metni(kk, kn));
        en_buyuk(en_buyuk_satis, numara(kn, "SN"));
        // The sale's id is given here and not by the database, so that its lines can name it
        // before anything has been sent.
        const long long id = static_cast<long long>(i + 1);
        k_satis.alan(id);
        k_satis.alan(std::string_view(kk));
        k_satis.alan(std::string_view(kn));
        k_satis.alan(id);
        k_satis.alan(zaman(f[2]));
        k_satis.alan(std::string_view(tutar(f[3])));
        k_satis.alan(std::string_view(tutar(f[4])));
        k_satis.alan(std::string_view(tutar(f[5])));
        const std::string kayit = sikistir(e.ham());
        k_satis.alan(std::string_view(kayit));
        k_satis.satir_sonu();
        // Must live until the line loop ends: `satir` and the element made from it are views into
        // this text.
        const std::string satirlar = sikistir(e.ham_deger("satirlar"));
        int s = 0;
        for (std::string_view satir : dizi_elemanlari(satirlar)) {
            // Elements that are not objects get no row. They use up no number either, so the lines
            // of a sale are numbered 1, 2, 3 without gaps.
            if (satir.empty() || satir.front() != '{')
                continue;
            const json_file::Eleman se(satir, satirlar.data() + satirlar.size());
            std::string_view g[3];
            se.alanlar({"stok_kodu", "miktar", "tutar"}, g);
            k_satir.alan(id);
            k_satir.alan(static_cast<long long>(++s));
            k_satir.alan(std::string_view(text::anahtar_kirp(metin(g[0]))));
            k_satir.alan(tutar_ya_da_bos(g[1]));
            k_satir.alan(tutar_ya_da_bos(g[2]));
            k_satir.alan(satir);
            k_satir.satir_sonu();
        }
    }

    // Collections have no duplicate check; several with the same number are loaded as they are.
    Kopya k_tahsilat;
    for (size_t i = 0; i < tahsilatlar.boyut(); ++i) {
        const json_file::Eleman e = tahsilatlar.eleman(i);
        std::string_view f[6];
        e.alanlar({"cari_kodu", "belge_no", "tarih", "tutar", "alacak", "borc"}, f);
        const std::string no = metin(f[1]);
        en_buyuk(en_buyuk_tahsilat, numara(text::anahtar_kirp(no), "T-"));
        k_tahsilat.alan(std::string_view(metin(f[0])));
        k_tahsilat.alan(std::string_view(no));
        k_tahsilat.alan(static_cast<long long>(i + 1));
        k_tahsilat.alan(zaman(f[2]));
        // A record with its own `tutar` uses it. Otherwise the amount is credit minus debit, where
        // an absent side counts as 0: a credit of 500 alone gives 500. The dereference relies on
        // tutar returning text that Decimal::parse can read.
        if (f[3].data())
            k_tahsilat.alan(std::string_view(tutar(f[3])));
        else
            k_tahsilat.alan(std::string_view(sayi_metni(*Decimal::parse(tutar(f[4])) - *Decimal::parse(tutar(f[5])))));
        k_tahsilat.alan(std::string_view(sikistir(e.ham())));
        k_tahsilat.satir_sonu();
    }

    // Till movements feed neither the duplicate check nor the counters; only their rows are made.
    Kopya k_kasa;
    for (size_t i = 0; i < kasa.boyut(); ++i) {
        const json_file::Eleman e = kasa.eleman(i);
        std::string_view f[5];
        e.alanlar({"belge_no", "tarih", "tutar", "alacak", "borc"}, f);
        k_kasa.alan(std::string_view(metin(f[0])));
        k_kasa.alan(static_cast<long long>(i + 1));
        k_kasa.alan(zaman(f[1]));
        // Money into the till is positive.
        if (f[2].data())
            k_kasa.alan(std::string_view(tutar(f[2])));
        else
            k_kasa.alan(std::string_view(sayi_metni(*Decimal::parse(tutar(f[3])) - *Decimal::parse(tutar(f[4])))));
        k_kasa.alan(std::string_view(sikistir(e.ham())));
        k_kasa.satir_sonu();
    }

    Kopya k_stok;
    Tekillik t_stok(QStringLiteral("Stok kartları"));
    for (size_t i = 0; i < stok.boyut(); ++i) {
        const json_file::Eleman e = stok.eleman(i);
        std::string_view f[3];
        e.alanlar({"stok_kodu", "stok_adi", "fiyat_paneli"}, f);
        const std::string kod = text::anahtar_kirp(metin(f[0]));
        t_stok.ekle(kod, u8(kod));
        k_stok.alan(std::string_view(kod));
        k_stok.alan(static_cast<long long>(i + 1));
        k_stok.alan(std::string_view(metin(f[1])));
        // Stays empty, and so becomes NULL, when the card has no panel or the panel is null.
        std::optional<std::string> panel;
        // jsonb refuses a NUL character in a text; such a panel stays in the record only.
        if (f[2].data() && f[2] != "null" && f[2].find("\\u0000") == std::string_view::npos)
            panel = sikistir(f[2]);
        k_stok.alan(panel);
        k_stok.alan(std::string_view(sikistir(e.ham())));
        k_stok.satir_sonu();
    }

    Kopya k_teklif;
    Tekillik t_teklif(QStringLiteral("Teklifler"));
    for (size_t i = 0; i < teklifler.boyut(); ++i) {
        const json_file::Eleman e = teklifler.eleman(i);
        std::string_view f[3];
        e.alanlar({"teklif_no", "cari_kodu", "tarih"}, f);
        const std::string no = text::anahtar_kirp(metin(f[0]));
        t_teklif.ekle(no, u8(no));
        // Offers have a counter of their own, so their "TK" numbers are kept apart from those of
        // sales and collections.
        en_buyuk(en_buyuk_teklif, numara(no, "TK"));
        k_teklif.alan(std::string_view(no));
        k_teklif.alan(static_cast<long long>(i + 1));
        k_teklif.alan(std::string_view(metin(f[1])));
        k_teklif.alan(zaman(f[2]));
        k_teklif.alan(std::string_view(sikistir(e.ham())));
        k_teklif.satir_sonu();
    }

    Kopya k_kullanici;
    Tekillik t_kullanici(QStringLiteral("Kullanıcılar"));
    for (size_t i = 0; i < kullanicilar_l.boyut(); ++i) {
        const json_file::Eleman e = kullanicilar_l.eleman(i);
        const std::string ad = e.metin(kullanicilar::anahtar::kullanici_adi);
        t_kullanici.ekle(ad, u8(ad));
        k_kullanici.alan(std::string_view(ad));
        k_kullanici.alan(static_cast<long long>(i + 1));
        k_kullanici.alan(std::string_view(sikistir(e.ham())));
        k_kullanici.satir_sonu();
    }

    Kopya k_denetim;
    for (const json_file::BuyukListe& p : denetim_parcalari) {
        for (size_t i = 0; i < p.boyut(); ++i) {
            const json_file::Eleman e = p.eleman(i);
            std::string_view f[7];
            e.alanlar({"zaman", "kullanici", "bilgisayar", "tur", "anahtar", "islem", "neden"}, f);
            // An entry whose time does not read is not dropped: it gets a fixed time in the
            // column, while its record keeps the text as written.
            const QDateTime z = QDateTime::fromString(u8(metin(f[0])), Qt::ISODate);
            k_denetim.alan(std::string_view(
                z.isValid() ? z.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString() : "1970-01-01 00:00:00"));
            // Fields 1 to 6 go in the order in which the keys were asked for, which is also the
            // order of the columns in the COPY below; the three places must change together.
            for (int j = 1; j < 7; ++j)
                k_denetim.alan(std::string_view(metin(f[j])));
            k_denetim.alan(std::string_view(sikistir(e.ham())));
            k_denetim.satir_sonu();
        }
    }

    for (const Tekillik* t : {&t_hesap, &t_hareket, &t_satis, &t_stok, &t_teklif, &t_kullanici})
        t->listele(oz.ciftler);
    // The import ends here on any repeated key, before the schema or a table is touched. The
    // message shows 30 entries, so with 42 it ends with a line for 12 more; `oz.ciftler` keeps the
    // full list for the caller.
    if (!oz.ciftler.isEmpty()) {
        QStringList gosterilen = oz.ciftler.mid(0, 30);
        if (oz.ciftler.size() > 30)
            gosterilen << QStringLiteral("… ve %1 kayıt daha").arg(oz.ciftler.size() - 30);
        return hata(QStringLiteral("Dosyalarda aynı anahtarla birden çok kayıt var; veritabanında her biri bir kez "
                                   "bulunabilir. Hiçbir kayıt aktarılmadı. Önce bu kayıtları düzeltin:\n") +
                    gosterilen.join(QLatin1Char('\n')));
    }

    // Counters: the next number after the highest in use, never below the file's.
    Kopya k_sayac;
    // PostgreSQL array text, left open: the closing brace is added where it is used, as in
    // {satis,teklif}. A length over 1 therefore means that a name is already in it and a comma is
    // needed. With no names it becomes {}, which matches no row.
    std::string sayac_adlari = "{";
    std::string adlar = "{"; // of the `ayarlar` rows the folder holds
    if (ayarlar.var)
        adlar += AYARLAR_SATIRI;
    if (uretim.var)
        adlar += std::string(adlar.size() > 1 ? "," : "") + URETIM_TANIMLARI_SATIRI;
    auto sayac = [&](depo::Sayac tur, const Sayac& dosya, const std::optional<long long>& kullanilan) {
        // No file and no number in use: no row is made, and a counter already in the database is
        // left alone.
        if (!dosya.var && !kullanilan)
            return;
        // The starting value is the file's number, or 1 when it is unreadable or below 1. With 10
        // in the file and 14 as the highest number in use the row gets 15; with 20 in the file it
        // stays 20.
        long long n = std::max<long long>(dosya.deger.value_or(1), 1);
        if (kullanilan && *kullanilan + 1 > n)
            n = *kullanilan + 1;
        sayac_adlari += std::string(sayac_adlari.size() > 1 ? "," : "") + sayac_adi(tur);
        k_sayac.alan(std::string_view(sayac_adi(tur)));
        k_sayac.alan(n);
        k_sayac.satir_sonu();
    };
    sayac(depo::Sayac::Satis, satis_sayaci, en_buyuk_satis);
    sayac(depo::Sayac::Tahsilat, tahsilat_sayaci, en_buyuk_tahsilat);
    sayac(depo::Sayac::Teklif, teklif_sayaci, en_buyuk_teklif);

    dosyada["hesap"] = k_hesap.satir();
    dosyada["hareket"] = k_hareket.satir();
    dosyada["satis"] = k_satis.satir();
    dosyada["satis_satiri"] = k_satir.satir();
    dosyada["tahsilat"] = k_tahsilat.satir();
    dosyada["kasa_hareketi"] = k_kasa.satir();
    dosyada["stok_karti"] = k_stok.satir();
    dosyada["teklif"] = k_teklif.satir();
    dosyada["kullanici"] = k_kullanici.satir();
    dosyada["denetim"] = k_denetim.satir();
    dosyada["ayarlar"] = (ayarlar.var ? 1 : 0) + (uretim.var ? 1 : 0);
    dosyada["sayac"] = k_sayac.satir();

    // Runs before the import's own transaction, because the statements below need the current
    // tables.
    if (!(r = semayi_guncelle(b)))
        return r;

    r = b.islem([&](Baglanti& c) {
        // Filled inside the block, so they are cleared at its start; running the block again would
        // otherwise add the same lines twice.
        oz.sayilar.clear();
        oz.bakiyeler.clear();
        // One import at a time; a second one finds the tables filled.
        Sonuc s = c.calistir("SELECT pg_advisory_xact_lock(7596237853790067)");
        if (!s.ok())
            return c.hata_sonucu(s);
        // The lock of the statement before is held until the transaction ends, so no other import
        // can fill the tables between this question and the COPY. The answer is used only when
        // `yerine_yaz` is off.
        s = c.calistir("SELECT EXISTS (SELECT 1 FROM ayarlar) OR EXISTS (SELECT 1 FROM hesap) OR EXISTS (SELECT 1 FROM "
                       "hareket) OR EXISTS (SELECT 1 FROM satis) OR EXISTS (SELECT 1 FROM tahsilat) OR EXISTS (SELECT "
                       "1 FROM kasa_hareketi) OR EXISTS (SELECT 1 FROM stok_karti) OR EXISTS (SELECT 1 FROM sayac) OR "
                       "EXISTS (SELECT 1 FROM kullanici) OR EXISTS (SELECT 1 FROM denetim) OR EXISTS (SELECT 1 FROM "
                       "teklif)");
        if (!s.ok())
            return c.hata_sonucu(s);
        if (yerine_yaz) {
            // The kinds the folder holds go, in this same transaction, before the folder's records come in.
            for (const char* t : {"satis_satiri", "hesap", "hareket", "satis", "tahsilat", "kasa_hareketi",
                                  "stok_karti", "teklif", "kullanici", "denetim"}) {
                // Sale lines have no file of their own and go with the sales. They stand first in
                // the list because they point to sales through satis_id.
                if (!var_mi(std::strcmp(t, "satis_satiri") == 0 ? "satis" : t))
                    continue;
                s = c.calistir(std::string("DELETE FROM ") + t);
                if (!s.ok())
                    return c.hata_sonucu(s);
            }
            // These two tables are cleared by name: a settings row or a counter that the folder
            // does not bring stays as it is.
            s = c.calistir("DELETE FROM ayarlar WHERE ad = ANY($1::text[])", {adlar + "}"});
            if (!s.ok())
                return c.hata_sonucu(s);
            s = c.calistir("DELETE FROM sayac WHERE ad = ANY($1::text[])", {sayac_adlari + "}"});
            if (!s.ok())
                return c.hata_sonucu(s);
        } else if (s.metin(0, 0) == "t")
            return hata(QStringLiteral("Veritabanında kayıtlar var. Dosyalardan aktarım yalnızca boş bir veritabanına "
                                       "yapılır; hiçbir kayıt aktarılmadı."));
        // Goes in by INSERT with parameters, as there are at most two rows; the address of the
        // object tells which name the row gets.
        for (const Nesne* n : {&ayarlar, &uretim}) {
            if (!n->var)
                continue;
            s = c.calistir("INSERT INTO ayarlar (ad, kayit) VALUES ($1, $2)",
                           {std::string(n == &ayarlar ? AYARLAR_SATIRI : URETIM_TANIMLARI_SATIRI), n->kayit});
            if (!s.ok())
                return c.hata_sonucu(s);
        }
        IslemSonucu k;
        // The chain stops at the first COPY that fails, and `k` then holds its error. Sales are
        // sent before their lines, so that the ids the lines name are already there.
        if (!(k = kopyala(c, "hesap (cari_kodu, sira, unvan, musteri_grubu, kayit)", k_hesap)) ||
            !(k = kopyala(c, "hareket (cari_kodu, belge_no, sira, tarih, islem_tipi, odeme_sekli, borc, alacak, kayit)",
                          k_hareket)) ||
            !(k = kopyala(c, "satis (id, cari_kodu, belge_no, sira, tarih, genel_toplam, odenen, kalan_borc, kayit)",
                          k_satis)) ||
            !(k = kopyala(c, "satis_satiri (satis_id, sira, stok_kodu, miktar, tutar, kayit)", k_satir)) ||
            !(k = kopyala(c, "tahsilat (cari_kodu, belge_no, sira, tarih, tutar, kayit)", k_tahsilat)) ||
            !(k = kopyala(c, "kasa_hareketi (belge_no, sira, tarih, tutar, kayit)", k_kasa)) ||
            !(k = kopyala(c, "stok_karti (stok_kodu, sira, stok_adi, fiyat_paneli, kayit)", k_stok)) ||
            !(k = kopyala(c, "teklif (teklif_no, sira, cari_kodu, tarih, kayit)", k_teklif)) ||
            !(k = kopyala(c, "kullanici (kullanici_adi, sira, kayit)", k_kullanici)) ||
            !(k = kopyala(c, "denetim (zaman, kullanici, bilgisayar, tur, anahtar, islem, neden, kayit)", k_denetim)) ||
            !(k = kopyala(c, "sayac (ad, deger)", k_sayac)))
            return k;
        // The sales were given their ids; the next sale made by the store continues after them.
        if (k_satis.satir() > 0) {
            // The ids were 1 to n, so the number of rows is also the highest id: after 250 sales
            // the sequence goes on with 251. The test above keeps 0 out, which a sequence starting
            // at 1 would refuse.
            s = c.calistir("SELECT setval(pg_get_serial_sequence('satis', 'id'), $1)",
                           {std::to_string(k_satis.satir())});
            if (!s.ok())
                return c.hata_sonucu(s);
        }

        // What the database now holds, against the files.
        for (const Tablo& t : tablolar()) {
            // When replacing, these two tables may hold rows that the folder did not bring; only
            // the rows named in the folder are counted.
            const bool adli =
                yerine_yaz && (std::strcmp(t.tablo, "ayarlar") == 0 || std::strcmp(t.tablo, "sayac") == 0);
            s = adli ? c.calistir(std::string("SELECT count(*) FROM ") + t.tablo + " WHERE ad = ANY($1::text[])",
                                  {(std::strcmp(t.tablo, "sayac") == 0 ? sayac_adlari : adlar) + "}"})
                     : c.calistir(std::string("SELECT count(*) FROM ") + t.tablo);
            if (!s.ok())
                return c.hata_sonucu(s);
            // -1 cannot be the number of rows from the files, so a count that does not read never
            // passes for a match.
            const long long vt_sayisi = s.tam(0, 0).value_or(-1);
            const std::string tablo = std::strcmp(t.tablo, "satis_satiri") == 0 ? "satis" : t.tablo;
            // A table whose file was not in the folder was not touched; its own count is put on
            // both sides, so the summary shows it without a difference. Sale lines follow the
            // sales here too.
            const bool dokunulmadi = yerine_yaz && tablo != "ayarlar" && tablo != "sayac" && !var_mi(tablo.c_str());
            oz.sayilar.push_back({t.ad, dokunulmadi ? vt_sayisi : dosyada[t.tablo], vt_sayisi});
        }
        bool ok = false;
        // Read inside the transaction, so the sums already include the rows just loaded.
        const std::map<std::string, double> vt = veritabani_bakiyeleri(c, ok);
        if (!ok)
            return hata(QStringLiteral("Bakiyeler veritabanından okunamadı; hiçbir kayıt aktarılmadı."));
        // Movements kept from before (their file is not in the folder) are not the files' to compare.
        if (yerine_yaz && !var_mi("hareket"))
            return IslemSonucu::tamam();
        // The accounts of both sides together: one known only to the database gets 0 on the files'
        // side, and one without movements in the database gets 0 there. A balance that exists on
        // one side only is thus found.
        std::map<std::string, double> hepsi;
        for (const auto& [kod, bakiye] : dosya_bakiyesi)
            hepsi[kod] = money::yuvarla_yuzle_yarim_yukari(bakiye);
        for (const auto& [kod, bakiye] : vt)
            hepsi.try_emplace(kod, 0.0);
        for (const auto& [kod, bakiye] : hepsi) {
            const auto it = vt.find(kod);
            oz.bakiyeler.push_back({u8(kod), bakiye, it == vt.end() ? 0.0 : it->second});
        }
        // Returning an error from the block, not merely noting the difference, is what makes the
        // import count as failed; the summary with the numbers still reaches the caller.
        if (!oz.tutarli())
            return hata(QStringLiteral("Aktarılan kayıtlar dosyalarla aynı çıkmadı; hiçbir kayıt aktarılmadı.\n") +
                        oz.metin());
        return IslemSonucu::tamam();
    });
    oz.sure_ms = sure.elapsed();
    return r;
}

// ---- Database -> files ----

namespace {

QString dosya_adi(const char* ad)
{
    return QString::fromUtf8(ad);
}

// Lays the records out as a JSON array with one element per row, each indented one level. No rows
// give [], so the file is still a valid list; a NULL record becomes {} and keeps its place.
std::string liste_metni(const Sonuc& s, int sutun)
{
    const int n = s.satir_sayisi();
    if (n == 0)
        return "[]";
    std::string out = "[\n";
    for (int i = 0; i < n; ++i) {
        out += "    ";
        const std::optional<std::string> k = s.deger(i, sutun);
        girintile(k ? std::string_view(*k) : std::string_view("{}"), 1, out);
        // The last element has no comma after it, as JSON requires.
        out += i + 1 < n ? ",\n" : "\n";
    }
    out += ']';
    return out;
}

} // namespace

// Collects the bytes of each file in memory inside one read-only transaction and writes to the
// folder only after that. A query that fails therefore leaves the files in the target as they
// were.
IslemSonucu dosyalara_aktar(Baglanti& b, const QString& hedef, AktarimOzeti* ozet)
{
    QElapsedTimer sure;
    sure.start();
    AktarimOzeti yerel;
    AktarimOzeti& oz = ozet ? *ozet : yerel;
    oz = AktarimOzeti();
    if (!QDir().mkpath(hedef))
        return hata(QStringLiteral("Klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(hedef)));
    // Below 0 the version could not be read, 0 means that no tables of the program are there, and
    // a version above this program's own is refused because its tables may have another shape.
    // Older versions go on.
    const int surum = sema_surumu(b);
    if (surum < 0)
        return hata(QStringLiteral("Veritabanının sürümü okunamadı."));
    if (surum == 0)
        return hata(QStringLiteral("Veritabanında Mizanor verisi yok."));
    if (surum > guncel_sema_surumu())
        return hata(QStringLiteral("Veritabanı bu programdan daha yeni bir sürümle düzenlenmiş (veri sürümü %1, bu "
                                   "program %2). Programı güncelleyin.")
                        .arg(surum)
                        .arg(guncel_sema_surumu()));

    // Every table from one snapshot.
    struct Okuma
    {
        const char* dosya;
        const char* sql;
        QString ad;
    };
    // `sira` restores the order of the file; the second column decides between rows with equal
    // `sira`, so that repeated exports list them alike.
    const Okuma listeler[] = {
        {veri_dosyasi::cari_hesaplar, "SELECT kayit FROM hesap ORDER BY sira, cari_kodu",
         QStringLiteral("Cari hesaplar")},
        {veri_dosyasi::cari_hareketler, "SELECT kayit FROM hareket ORDER BY sira, id",
         QStringLiteral("Cari hareketler")},
        {veri_dosyasi::satis_kayitlari, "SELECT kayit FROM satis ORDER BY sira, id", QStringLiteral("Satışlar")},
        {veri_dosyasi::tahsilat_kayitlari, "SELECT kayit FROM tahsilat ORDER BY sira, id",
         QStringLiteral("Tahsilatlar")},
        {veri_dosyasi::stok_verileri, "SELECT kayit FROM stok_karti ORDER BY sira, stok_kodu",
         QStringLiteral("Stok kartları")},
        {veri_dosyasi::teklifler, "SELECT kayit FROM teklif ORDER BY sira, teklif_no", QStringLiteral("Teklifler")},
        {veri_dosyasi::kasa_hareketleri, "SELECT kayit FROM kasa_hareketi ORDER BY sira, id",
         QStringLiteral("Kasa hareketleri")},
        {kullanicilar::anahtar::dosya, "SELECT kayit FROM kullanici ORDER BY sira, kullanici_adi",
         QStringLiteral("Kullanıcılar")},
    };
    std::vector<std::pair<QString, QByteArray>> dosyalar; // name -> bytes
    // At this level the queries all see the state as of the first one. Otherwise a sale saved
    // between two reads could be in one file while its movement is missing from the other.
    Sonuc s = b.calistir("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    if (!s.ok())
        return b.hata_sonucu(s);
    // Each return between BEGIN and the end of the reading must go through here, or the connection
    // would stay inside the transaction. The error passed in is built before ROLLBACK runs, so it
    // still describes the failed query.
    auto bitir = [&](const IslemSonucu& r) {
        b.calistir(r.ok() ? "COMMIT" : "ROLLBACK");
        return r;
    };
    s = b.calistir("SELECT ad, kayit FROM ayarlar WHERE ad = ANY($1::text[]) ORDER BY ad",
                   {std::string("{") + AYARLAR_SATIRI + "," + URETIM_TANIMLARI_SATIRI + "}"});
    if (!s.ok())
        return bitir(b.hata_sonucu(s));
    for (int i = 0; i < s.satir_sayisi(); ++i) {
        std::string out;
        girintile(s.metin(i, 1), 0, out);
        // The query asks for two names only, so a row that is not the settings is the production
        // definitions. A name added to the query needs its own case here.
        const bool ayar = s.metin(i, 0) == AYARLAR_SATIRI;
        dosyalar.emplace_back(dosya_adi(ayar ? veri_dosyasi::ayarlar : veri_dosyasi::uretim_tanimlari),
                              QByteArray::fromStdString(out));
    }
    // An export has nothing to compare with, so the same count goes on both sides and
    // AktarimOzeti::metin prints it once.
    oz.sayilar.push_back({QStringLiteral("Ayarlar ve üretim tanımları"), s.satir_sayisi(), s.satir_sayisi()});
    for (const Okuma& o : listeler) {
        s = b.calistir(o.sql);
        if (!s.ok())
            return bitir(b.hata_sonucu(s));
        // No users file means the first start's manager; an empty one would let nobody in.
        if (s.satir_sayisi() > 0 || o.dosya != kullanicilar::anahtar::dosya)
            dosyalar.emplace_back(dosya_adi(o.dosya), QByteArray::fromStdString(liste_metni(s, 0)));
        oz.sayilar.push_back({o.ad, s.satir_sayisi(), s.satir_sayisi()});
    }
    // The audit trail in its pieces: full ones of PARCA entries, the open piece the rest.
    s = b.calistir("SELECT kayit FROM denetim ORDER BY id");
    if (!s.ok())
        return bitir(b.hata_sonucu(s));
    const int denetim_sayisi = s.satir_sayisi();
    oz.sayilar.push_back({QStringLiteral("Denetim izi kayıtları"), denetim_sayisi, denetim_sayisi});
    if (denetim_sayisi > 0) {
        // Number of full pieces before the open one. The minus 1 keeps the open piece from being
        // empty: if PARCA were 100, 250 entries would give two full pieces and 50 left, and 200
        // would give one full piece and an open one with 100.
        const int kapali = (denetim_sayisi - 1) / denetim_izi::PARCA;
        for (int p = 0; p <= kapali; ++p) {
            const int bas = p * denetim_izi::PARCA;
            // The end of the piece, exclusive: a full piece takes PARCA entries and the open one
            // runs to the last entry.
            const int son = p < kapali ? bas + denetim_izi::PARCA : denetim_sayisi;
            std::string out = "[\n";
            for (int i = bas; i < son; ++i) {
                out += "    ";
                girintile(s.metin(i, 0), 1, out);
                out += i + 1 < son ? ",\n" : "\n";
            }
            out += ']';
            // Full pieces are numbered from 1 with six digits, so the first is
            // denetim_izi-000001.json and sorting by name keeps them in order; the open piece has
            // a fixed name.
            const QString ad = p < kapali ? QStringLiteral("denetim_izi-%1.json").arg(p + 1, 6, 10, QLatin1Char('0'))
                                          : QString::fromUtf8(denetim_izi::anahtar::dosya);
            dosyalar.emplace_back(ad, QByteArray::fromStdString(out));
        }
    }
    s = b.calistir("SELECT ad, deger FROM sayac");
    if (!s.ok())
        return bitir(b.hata_sonucu(s));
    for (int i = 0; i < s.satir_sayisi(); ++i) {
        const std::string ad = s.metin(i, 0);
        // The counterpart of sayac_adi. A row with another name gets no file, though it is still
        // in the count below.
        const char* dosya = ad == sayac_adi(depo::Sayac::Satis)      ? veri_dosyasi::satis_sayaci
                            : ad == sayac_adi(depo::Sayac::Tahsilat) ? veri_dosyasi::tahsilat_sayaci
                            : ad == sayac_adi(depo::Sayac::Teklif)   ? veri_dosyasi::teklif_sayaci
                                                                     : nullptr;
        if (dosya)
            dosyalar.emplace_back(dosya_adi(dosya), QByteArray::fromStdString(s.metin(i, 1)));
    }
    oz.sayilar.push_back({QStringLiteral("Sayaçlar"), s.satir_sayisi(), s.satir_sayisi()});
    // The data is in memory by now, so the transaction ends before the slower work on the disk
    // begins.
    bitir(IslemSonucu::tamam());

    // Older pieces of an audit trail in the target would join this one's chain.
    const QDir h(hedef);
    QStringList yazilacak;
    for (const auto& d : dosyalar)
        yazilacak << d.first;
    // Pieces that are about to be written again are left for the loop below to replace; only the
    // surplus ones go. The removal comes before the writing, so a file that cannot be deleted
    // stops the export before a new one is written.
    for (const QString& eski : h.entryList({QStringLiteral("denetim_izi-*.json")}, QDir::Files))
        if (!yazilacak.contains(eski) && !QFile::remove(h.filePath(eski)))
            return hata(QStringLiteral("Dosya silinemedi: %1").arg(QDir::toNativeSeparators(h.filePath(eski))));
    // Files are written one after another and the first failure ends the export; those written
    // before it stay in the folder.
    for (const auto& [ad, bayt] : dosyalar) {
        const json_file::Sonuc y = json_file::yaz_bayt(h.filePath(ad), bayt);
        if (!y.ok)
            return hata(QStringLiteral("Dışa aktarılamadı:\n") + y.hata);
    }
    oz.sure_ms = sure.elapsed();
    return IslemSonucu::tamam();
}

} // namespace pg
