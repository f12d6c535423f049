// The database store over the schema of pg_sema.
#include "common/pg/depo_pg.h"
#include "common/denetim_izi.h"
#include "common/json_file.h"
#include "common/kullanicilar.h"
#include "common/log.h"
#include "common/pg/bagli_bilgisayarlar.h"
#include "common/pg/pg_aktarim.h"
#include "common/pg/pg_baglanti.h"
#include "common/pg/pg_dinleyici.h"
#include "common/pg/pg_sema.h"
#include "common/text.h"
#include "common/veri_dosyalari.h"
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QSet>
#include <QUuid>
#include <libpq-fe.h>
#ifndef _WIN32
#include <sys/socket.h>
#include <unistd.h>
#endif
#include <algorithm>
#include <cstdio>
#include <limits>
#include <unordered_map>

namespace depo {

namespace {

using P = std::vector<pg::Parametre>;
using Secim = std::function<bool(const Satir&)>;

constexpr char cari_kodu[] = "cari_kodu";
constexpr char belge_no[] = "belge_no";
constexpr char stok_kodu[] = "stok_kodu";
// The ASCII blanks text::anahtar_kirp removes, for btrim(); the same expression as the index's.
constexpr char KIRP[] = "E' \\t\\n\\r\\x0b\\x0c'";
// Advisory locks of the kinds: one number per Tur.
constexpr long long KILIT_TABANI = 7596237853790100LL;

// One hook for the whole process, held in a function-local static and empty until test_kancasi_kur
// sets it. Callers test it first, because calling an empty std::function throws.
std::function<bool(const char*, int)>& kanca()
{
    static std::function<bool(const char*, int)> k;
    return k;
}

// Tells the hook which point was reached and which server process serves the connection. The
// hook's answer is dropped here; it counts only at the "commit" point, which calis sets up itself.
void kanca_cagir(const char* nokta, pg::Baglanti& b)
{
    if (kanca())
        kanca()(nokta, b.sunucu_pid());
}

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string u8(const QString& s)
{
    return s.toStdString();
}

// A key's value as text: strings as they are, other values as compact JSON, missing or null "".
std::string alan(const Kayit& k, const char* anahtar)
{
    if (!k.is_object())
        return {};
    const auto it = k.find(anahtar);
    if (it == k.end() || it->is_null())
        return {};
    if (it->is_string())
        return it->get<std::string>();
    return json_file::dump(*it, -1);
}

// Strings only (the sales list's rule).
std::string metin_of(const Kayit& k, const char* anahtar)
{
    if (!k.is_object())
        return {};
    const auto it = k.find(anahtar);
    return it != k.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string kirp(const std::string& s)
{
    return text::anahtar_kirp(s);
}

std::string kirp(const QString& s)
{
    return text::anahtar_kirp(s.toStdString());
}

// A stored date ("dd.MM.yyyy", optionally " HH:mm" or " HH:mm:ss") for the timestamp columns; none
// when the text is no such date.
pg::Parametre tarih_iso(const Kayit& k)
{
    const std::string t = metin_of(k, "tarih");
    // Reads exactly n digits from position i into v and fails at the end of the text or at the
    // first other character, so a one-digit day such as "5.3.2024" does not count as a date.
    auto rakam = [&](size_t i, size_t n, int& v) {
        if (i + n > t.size())
            return false;
        v = 0;
        for (size_t j = i; j < i + n; ++j) {
            if (t[j] < '0' || t[j] > '9')
                return false;
            v = v * 10 + (t[j] - '0');
        }
        return true;
    };
    int g = 0, a = 0, y = 0, s = 0, d = 0, sn = 0;
    // The length is checked before the dots are indexed. "05.03.2024 14:30" gives day 5, month 3
    // and year 2024 here, then hour 14 and minute 30 below, and ends as "2024-03-05 14:30:00".
    if (!rakam(0, 2, g) || t.size() < 10 || t[2] != '.' || !rakam(3, 2, a) || t[5] != '.' || !rakam(6, 4, y))
        return std::nullopt;
    // Digits in the right places are not enough: 31.02.2024 passes the pattern but is no day of
    // the calendar, and the server would refuse it as a timestamp and fail the whole change.
    if (!QDate(y, a, g).isValid())
        return std::nullopt;
    if (t.size() >= 16 && t[10] == ' ' && rakam(11, 2, s) && t[13] == ':' && rakam(14, 2, d)) {
        if (t.size() >= 19 && t[16] == ':')
            rakam(17, 2, sn);
    }
    // An impossible time falls back to midnight instead of losing the date: "05.03.2024 25:10"
    // becomes "2024-03-05 00:00:00".
    if (s > 23 || d > 59 || sn > 59)
        s = d = sn = 0;
    char b[32];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", y, a, g, s, d, sn);
    return std::string(b);
}

std::string sayi_metni(long long n)
{
    return std::to_string(n);
}

// The row's version counter, kept as text in a Surum. It is only compared for equality, so its
// numeric order plays no part.
Surum surum_of(const pg::Sonuc& s, int satir, int sutun)
{
    return Surum{QByteArray::fromStdString(s.metin(satir, sutun))};
}

// Parses without exceptions (the last argument): a text that is not JSON gives a null Kayit.
// Callers therefore test is_object or is_array before they rely on the shape.
Kayit coz(std::string_view metin)
{
    Kayit k = Kayit::parse(metin.begin(), metin.end(), nullptr, false);
    return k.is_discarded() ? Kayit() : k;
}

IslemSonucu disarida()
{
    return IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("Değişiklik bu kayıt türünü kapsamıyor."));
}

// Shows one list element through the Satir interface. It keeps a reference and no copy, so it must
// not outlive the element; tara builds one as a temporary for a single call of the selector, and a
// selector must not keep it.
class ElemanSatiri : public Satir
{
  public:
    explicit ElemanSatiri(const json_file::Eleman& e) : m_e(e) {}
    std::string metin(std::string_view anahtar) const override { return m_e.metin(anahtar); }
    bool sayi(std::string_view anahtar, double& deger) const override { return m_e.sayi(anahtar, deger); }
    bool var(std::string_view anahtar) const override
    {
        if (m_e.ham().find(anahtar) == std::string_view::npos && m_e.ham().find('\\') == std::string_view::npos)
            return false;
        bool v = false;
        (void)m_e.metin(anahtar, &v);
        return v;
    }
    Kayit kayit() const override { return m_e.json(); }
    std::string_view ham() const override { return m_e.ham(); }

  private:
    const json_file::Eleman& m_e;
};

// The stored texts of a result's column joined into one list.
QByteArray birlestir(const pg::Sonuc& s, int sutun = 0)
{
    // Two brackets, and for each text its length and one comma, so a single reserve is enough:
    // three texts of 10 bytes reserve 35 and use 34. The texts are JSON already, so joining them
    // with commas gives an array without parsing any of them.
    size_t boy = 2;
    for (int i = 0; i < s.satir_sayisi(); ++i)
        boy += s.ham(i, sutun).size() + 1;
    QByteArray b;
    b.reserve(int(boy));
    b += '[';
    for (int i = 0; i < s.satir_sayisi(); ++i) {
        if (i)
            b += ',';
        const std::string_view v = s.ham(i, sutun);
        b.append(v.data(), int(v.size()));
    }
    b += ']';
    return b;
}

// The one text column of a query without parameters joined into one list, through
// COPY … (FORMAT binary): the values come as they are stored, no result table is built on the way
// (a whole list reads in about half the time).
// With `idler`, the query gives (id bigint, kayit) and the ids come in their order.
IslemSonucu kopya_ile_birlestir(pg::Baglanti& b, const std::string& sorgu, QByteArray& liste,
                                std::vector<long long>* idler = nullptr)
{
    PGconn* c = b.ham();
    // Takes every waiting result off the connection before it reads the message: libpq accepts no
    // new command until PQgetResult has returned null, and the connection goes on being used after
    // this error.
    auto hata = [&] {
        while (PGresult* r = c ? PQgetResult(c) : nullptr)
            PQclear(r);
        return IslemSonucu::hata(QString::fromUtf8(pg::BASLIK),
                                 QStringLiteral("Veritabanından okunamadı: %1")
                                     .arg(QString::fromUtf8(c ? PQerrorMessage(c) : "bağlantı yok").trimmed()));
    };
    if (!c)
        return hata();
    // COPY takes no parameters, so the query goes in as text. It must therefore carry no outside
    // value; a query with parameters takes the calistir branch of liste_oku instead.
    PGresult* r = PQexec(c, ("COPY (" + sorgu + ") TO STDOUT (FORMAT binary)").c_str());
    const bool basladi = PQresultStatus(r) == PGRES_COPY_OUT;
    PQclear(r);
    if (!basladi) {
        const pg::Sonuc s = b.calistir("SELECT 1"); // the connection's state for the caller's message
        return s.ok() ? hata() : b.hata_sonucu(s);
    }
    // The binary COPY format writes integers with the high byte first. Each byte passes through
    // uint8_t, since a plain char of 0x80 or more may be negative and would spread its sign bits
    // over the other bytes.
    auto be32 = [](const char* p) {
        return static_cast<int32_t>((uint32_t(uint8_t(p[0])) << 24) | (uint32_t(uint8_t(p[1])) << 16) |
                                    (uint32_t(uint8_t(p[2])) << 8) | uint32_t(uint8_t(p[3])));
    };
    liste = QByteArrayLiteral("[");
    // baslik holds until the stream's header has been passed, ilk until the first text is in the
    // list, and bozuk marks a layout that does not fit. A broken stream is still read to its end,
    // so that the connection is free again afterwards.
    bool baslik = true, ilk = true, bozuk = false;
    char* tampon = nullptr;
    int n = 0;
    while ((n = PQgetCopyData(c, &tampon, 0)) > 0) {
        const char* p = tampon;
        const char* son = tampon + n;
        if (baslik) {
            // signature (11), flags (4), header extension length (4) and the extension
            if (son - p < 19) {
                bozuk = true;
            } else {
                // The extension's length stands at byte 15, behind 11 bytes of signature and 4 of
                // flags. The walk goes on in the same buffer, because the first row may follow the
                // header there.
                p += 19 + std::max(0, be32(p + 15));
                baslik = false;
            }
        }
        if (!bozuk && son - p >= 2) {
            // Every row opens with a 16-bit count of its fields. A count of -1 is the end marker
            // of the format and is let through below without adding anything.
            const int alan = int(int16_t((uint16_t(uint8_t(p[0])) << 8) | uint8_t(p[1])));
            p += 2;
            if (idler && alan == 2 && son - p >= 12 && be32(p) == 8) {
                // The id is a field of length 8, sent as two 32-bit halves with the high one
                // first: halves 1 and 5 make 4294967301. Four bytes of length and eight of value
                // are then skipped, which leaves p at the length of the text field.
                idler->push_back(
                    static_cast<long long>((uint64_t(uint32_t(be32(p + 4))) << 32) | uint64_t(uint32_t(be32(p + 8)))));
                p += 12;
            }
            if (alan == (idler ? 2 : 1) && son - p >= 4) {
                const int32_t boy = be32(p);
                p += 4;
                // A length of -1 stands for NULL: the row adds no text although its id is already
                // in the list. liste_getir compares the two counts for this reason before it uses
                // the ids.
                if (boy >= 0 && son - p >= boy) {
                    if (!ilk)
                        liste += ',';
                    liste.append(p, boy);
                    ilk = false;
                }
            } else if (alan != -1) {
                bozuk = true;
            }
        }
        PQfreemem(tampon);
    }
    PGresult* sonuc = PQgetResult(c);
    // PQgetCopyData gives -1 at the regular end and -2 on an error. Even after -1 the server may
    // still report that the query failed, so the final status is needed too; without it a list cut
    // short would pass as whole.
    const bool ok = n == -1 && PQresultStatus(sonuc) == PGRES_COMMAND_OK && !bozuk;
    PQclear(sonuc);
    if (!ok) {
        const pg::Sonuc s = b.calistir("SELECT 1");
        return s.ok() ? hata() : b.hata_sonucu(s);
    }
    // Runs until null so that the connection is idle again; otherwise the next command on it would
    // be refused.
    while (PGresult* x = PQgetResult(c))
        PQclear(x);
    liste += ']';
    return IslemSonucu::tamam();
}

// Such a list walked as the file store walks its files.
void tara(const json_file::BuyukListe& l, const Secim& gor)
{
    // The walk ends at the first false from gor. An empty gor must not get here, as calling it
    // would throw; the callers check it first or pass a lambda of their own.
    for (size_t i = 0; i < l.boyut(); ++i) {
        const json_file::Eleman e = l.eleman(i);
        if (!gor(ElemanSatiri(e)))
            break;
    }
}

void tara(const QByteArray& liste, const Secim& gor)
{
    tara(json_file::BuyukListe::bayttan(liste), gor);
}

// Rows (id, kayit) a selector is asked about: the ids of those it picks.
IslemSonucu secilenler(pg::Baglanti& b, const std::string& sql, const P& p, const std::vector<Secim>& secimler,
                       std::vector<std::string>& idler)
{
    const pg::Sonuc s = b.calistir(sql, p);
    if (!s.ok())
        return b.hata_sonucu(s);
    // i is the row number that belongs to the element being asked about: birlestir keeps the order
    // of the result, so the fourth element is row 3, whose column 0 holds the id. It must go up
    // for every row, picked or not, and the walk must never stop early.
    int i = 0;
    tara(birlestir(s, 1), [&](const Satir& satir) {
        // The first selector that says yes settles the row, so one call lists an id once even when
        // several selectors would pick it.
        for (const Secim& sec : secimler)
            if (sec && sec(satir)) {
                idler.push_back(s.metin(i, 0));
                break;
            }
        ++i;
        return true;
    });
    return IslemSonucu::tamam();
}

// An array literal of the server, such as {12,15,40}, for id = ANY($1::bigint[]); an empty list
// gives {}, which matches no row. Nothing is quoted, so only numbers may go in, never codes or
// document numbers.
std::string dizi(const std::vector<std::string>& idler)
{
    std::string d = "{";
    for (size_t i = 0; i < idler.size(); ++i) {
        if (i)
            d += ',';
        d += idler[i];
    }
    return d + "}";
}

// Sorting gives one order for all callers: changes that ask for {Satis, Hareket} and {Hareket,
// Satis} queue at the same first lock instead of each holding what the other waits for. The locks
// belong to the transaction and end with it, so there is no unlocking.
IslemSonucu kilitle(pg::Baglanti& b, std::vector<Tur> turler)
{
    std::sort(turler.begin(), turler.end());
    turler.erase(std::unique(turler.begin(), turler.end()), turler.end());
    for (Tur t : turler) {
        // The lock's number is the base plus the number of the Tur. Programs on one database
        // exclude each other only while they agree on that numbering, so reordering the enum would
        // break the mutual exclusion between old and new ones.
        const pg::Sonuc s = b.calistir("SELECT pg_advisory_xact_lock($1)", {sayi_metni(KILIT_TABANI + int(t))});
        if (!s.ok())
            return b.hata_sonucu(s);
    }
    return IslemSonucu::tamam();
}

// Entries of the audit trail, chained on from the newest stored one, in this transaction (the
// trail's lock is taken last, after every kind's).
IslemSonucu denetim_yaz(pg::Baglanti& b, const std::vector<denetim_izi::Giris>& girisler)
{
    if (girisler.empty())
        return IslemSonucu::tamam();
    // Taken before the newest entry is read. Without it two changes could read the same last entry
    // and both chain on from it, giving two entries with one number.
    IslemSonucu r = kilitle(b, {Tur::Denetim});
    if (!r)
        return r;
    pg::Sonuc s = b.calistir("SELECT kayit FROM denetim ORDER BY id DESC LIMIT 1");
    if (!s.ok())
        return b.hata_sonucu(s);
    // An empty trail starts from number 0 and an empty ozet, so its first entry gets number 1.
    long long sira = 0;
    std::string ozet;
    if (s.satir_sayisi() > 0) {
        const Kayit son = coz(s.metin(0, 0));
        if (son.is_object()) {
            const auto it = son.find(denetim_izi::anahtar::sira);
            if (it != son.end() && it->is_number_integer())
                sira = it->get<long long>();
            ozet = metin_of(son, denetim_izi::anahtar::ozet);
        }
    }
    // Each entry is built from the ozet of the one before it, so the entries must be made one
    // after another in their order. After a stored number 41, two entries get 42 and 43, the
    // second built on the ozet of the first.
    for (const denetim_izi::Giris& g : girisler) {
        const Json k = denetim_izi::kayit_olustur(g, ++sira, ozet);
        ozet = metin_of(k, denetim_izi::anahtar::ozet);
        s = b.calistir("INSERT INTO denetim (kullanici, bilgisayar, tur, anahtar, islem, neden, kayit) "
                       "VALUES ($1, $2, $3, $4, $5, $6, $7)",
                       {metin_of(k, denetim_izi::anahtar::kullanici), metin_of(k, denetim_izi::anahtar::bilgisayar),
                        u8(g.tur), u8(g.anahtar), u8(g.islem), metin_of(k, denetim_izi::anahtar::neden),
                        kayit_metni(k)});
        if (!s.ok())
            return b.hata_sonucu(s);
    }
    return IslemSonucu::tamam();
}

// The parts that every entry of a change shares. What was changed (alanlar) or removed (kayit) is
// left for the caller to fill in before denetim_yaz.
denetim_izi::Giris giris(const char* tur, const QString& anahtar, const char* islem, const Degisiklik& d)
{
    denetim_izi::Giris g;
    g.tur = QString::fromUtf8(tur);
    g.anahtar = anahtar;
    g.islem = QString::fromUtf8(islem);
    g.neden = d.neden;
    g.kullanici = d.kullanici;
    return g;
}

// A version given as the file store makes it (the hash of the record as read; the interface's
// own default operations pass such) stands for the stored one too.
bool surum_tutar(const Surum& beklenen, const pg::Sonuc& s, int satir)
{
    // Needs a result with the record in column 0 and the counter in column 1, as "SELECT kayit,
    // surum" gives it. The cheap comparison comes first; the record is parsed and hashed only when
    // the counter does not match.
    if (beklenen == surum_of(s, satir, 1))
        return true;
    return beklenen == surum(coz(s.ham(satir, 0)));
}

// ---- Rows written ----

const char* const HAREKET_EKLE =
    "INSERT INTO hareket (cari_kodu, belge_no, sira, tarih, islem_tipi, odeme_sekli, borc, alacak, kayit) "
    "SELECT $1, $2, $3, $4::timestamp, coalesce(j ->> 'islem_tipi', ''), coalesce(j ->> 'odeme_sekli', ''), "
    "mizanor_sayi(j, 'borc'), mizanor_sayi(j, 'alacak'), $5 FROM (SELECT $5::text::jsonb AS j) x";

// Movements put in at the front (in their order, before every stored one) or at the end.
IslemSonucu hareketleri_ekle(pg::Baglanti& b, const std::vector<Kayit>& kayitlar, Konum konum,
                             std::vector<std::pair<long long, std::string>>* eklenen = nullptr)
{
    if (kayitlar.empty())
        return IslemSonucu::tamam();
    // Reading the lowest or highest number and inserting next to it works only while nobody else
    // inserts. The callers hold the lock of Tur::Hareket for that.
    const pg::Sonuc s = b.calistir(konum == Konum::Basa ? "SELECT coalesce(min(sira), 0) FROM hareket"
                                                        : "SELECT coalesce(max(sira), 0) FROM hareket");
    if (!s.ok())
        return b.hata_sonucu(s);
    long long sira = s.tam(0, 0).value_or(0);
    // At the front, with 5 as the lowest number and three records, the numbers are 2, 3 and 4; at
    // the end, after 9, they start at 10. They may go below zero, since only their order counts.
    sira = konum == Konum::Basa ? sira - static_cast<long long>(kayitlar.size()) : sira + 1;
    for (const Kayit& k : kayitlar) {
        std::string metin = kayit_metni(k);
        const pg::Sonuc e =
            b.calistir(std::string(HAREKET_EKLE) + " RETURNING id",
                       {alan(k, cari_kodu), alan(k, belge_no), sayi_metni(sira++), tarih_iso(k), metin});
        if (!e.ok())
            return b.hata_sonucu(e);
        // The text is moved out only after the insert has used it. The pairs are kept in the order
        // of their sira, which yeni_liste relies on when it puts them into the kept list.
        if (eklenen)
            eklenen->emplace_back(e.tam(0, 0).value_or(-1), std::move(metin));
    }
    return IslemSonucu::tamam();
}

// Removes the movements of the pair; `eski` gets the first one's record.
IslemSonucu cift_sil(pg::Baglanti& b, const std::string& kod, const std::string& no, Eslesme es, long long& n,
                     std::string* eski = nullptr, std::vector<long long>* idler = nullptr,
                     std::vector<std::string>* giden = nullptr)
{
    // Aynen compares the stored codes as they are. Otherwise the blanks at both ends are ignored
    // on either side, so a stored "A1 " is found by "A1". The parameters below must be trimmed in
    // the same case as the columns.
    const std::string sql =
        es == Eslesme::Aynen
            ? std::string("DELETE FROM hareket WHERE cari_kodu = $1 AND belge_no = $2 RETURNING sira, kayit, id")
            : std::string("DELETE FROM hareket WHERE btrim(cari_kodu, ") + KIRP + ") = $1 AND btrim(belge_no, " + KIRP +
                  ") = $2 RETURNING sira, kayit, id";
    const pg::Sonuc s =
        b.calistir(sql, es == Eslesme::Aynen ? P{kod, no} : P{text::anahtar_kirp(kod), text::anahtar_kirp(no)});
    if (!s.ok())
        return b.hata_sonucu(s);
    n = s.satir_sayisi();
    if (idler)
        for (int i = 0; i < n; ++i)
            idler->push_back(s.tam(i, 2).value_or(-1));
    if (giden) {
        // RETURNING promises no order of rows, so the removed records are sorted by their sira
        // before they are handed on; the audit entry then shows them as they stood in the list.
        std::vector<std::pair<long long, std::string>> v;
        for (int i = 0; i < n; ++i)
            v.emplace_back(s.tam(i, 0).value_or(0), s.metin(i, 1));
        std::sort(v.begin(), v.end());
        for (auto& [sira, metin] : v)
            giden->push_back(std::move(metin));
    }
    if (eski && n > 0) {
        // For the same reason the first record is looked for by its lowest sira instead of being
        // taken from row 0.
        int ilk = 0;
        for (int i = 1; i < n; ++i)
            if (s.tam(i, 0).value_or(0) < s.tam(ilk, 0).value_or(0))
                ilk = i;
        *eski = s.metin(ilk, 1);
    }
    return IslemSonucu::tamam();
}

// One row per element of satirlar, numbered from 1 by WITH ORDINALITY. A missing satirlar or one
// that is no array is replaced by an empty array, because jsonb_array_elements fails on other
// values. A miktar or tutar that is not a JSON number becomes NULL instead of failing the cast and
// with it the whole sale.
const char* const SATIS_SATIRLARI =
    "INSERT INTO satis_satiri (satis_id, sira, stok_kodu, miktar, tutar, kayit) "
    "SELECT $1, o::int, coalesce(e ->> 'stok_kodu', ''), "
    "CASE WHEN jsonb_typeof(e -> 'miktar') = 'number' THEN (e ->> 'miktar')::numeric END, "
    "CASE WHEN jsonb_typeof(e -> 'tutar') = 'number' THEN (e ->> 'tutar')::numeric END, e::text "
    "FROM (SELECT $2::text::jsonb AS j) x, jsonb_array_elements(CASE WHEN jsonb_typeof(j -> 'satirlar') = 'array' "
    "THEN j -> 'satirlar' ELSE '[]'::jsonb END) WITH ORDINALITY AS t(e, o)";

// A sale: replaces the one with the trimmed pair, else goes to the front; the list stays in
// descending order of the `tarih` text (equal ones keep theirs), as the sales file does.
IslemSonucu satis_yaz_b(pg::Baglanti& b, const Kayit& kayit, const pg::Parametre& kimlik,
                        std::vector<long long>* yazilan = nullptr)
{
    // The pair is trimmed for the key columns only; the record's text is stored as it was given.
    // Other readers of satis must trim their search values in the same way to find the row.
    const std::string kod = kirp(metin_of(kayit, cari_kodu));
    const std::string no = kirp(metin_of(kayit, belge_no));
    const std::string t = metin_of(kayit, "tarih");
    const std::string metin = kayit_metni(kayit);
    // FOR UPDATE keeps the found row locked until the transaction ends, so the place and the date
    // text read here still hold when the row is updated further down.
    pg::Sonuc s =
        b.calistir("SELECT id, tarih_metni FROM satis WHERE cari_kodu = $1 AND belge_no = $2 FOR UPDATE", {kod, no});
    if (!s.ok())
        return b.hata_sonucu(s);
    const bool var = s.satir_sayisi() > 0;
    const std::string id = var ? s.metin(0, 0) : std::string("0");
    const std::string t0 = var ? s.metin(0, 1) : std::string();
    std::optional<long long> sira;
    // A replaced sale whose date text is unchanged keeps its place: sira stays empty and the
    // coalesce in the UPDATE leaves the stored number alone.
    if (!var || t != t0) {
        // Before the first other sale whose date text is not above it (a moved one whose date went
        // up: not above or equal, since it stood after those equal to it).
        const bool yukari = var && t > t0;
        s = b.calistir(std::string("SELECT sira FROM satis WHERE tarih_metni ") + (yukari ? "<" : "<=") +
                           " $1 AND id <> $2 ORDER BY sira LIMIT 1",
                       {t, id});
        if (!s.ok())
            return b.hata_sonucu(s);
        // No other sale stands at or below the date text, so the sale goes behind the last one; in
        // an empty table it gets 1.
        if (s.satir_sayisi() == 0) {
            s = b.calistir("SELECT coalesce(max(sira), 0) + 1 FROM satis WHERE id <> $1", {id});
            if (!s.ok())
                return b.hata_sonucu(s);
            sira = s.tam(0, 0).value_or(1);
        } else {
            const long long p = s.tam(0, 0).value_or(0);
            // Makes room by moving everything before the found sale down by one: with 1, 2, 3 and
            // p = 3, the first two become 0 and 1, and 2 is free for this sale. The sale itself is
            // left out, as it gets its number below.
            s = b.calistir("UPDATE satis SET sira = sira - 1 WHERE sira < $1 AND id <> $2", {sayi_metni(p), id});
            if (!s.ok())
                return b.hata_sonucu(s);
            sira = p - 1;
        }
    }
    std::string satis_id = id;
    if (var) {
        s = b.calistir(
            "UPDATE satis SET kayit = $2, sira = coalesce($3::bigint, sira), tarih = $4::timestamp, "
            "tarih_metni = $5, genel_toplam = mizanor_sayi($2::text::jsonb, 'genel_toplam'), "
            "odenen = mizanor_sayi($2::text::jsonb, 'odenen'), kalan_borc = mizanor_sayi($2::text::jsonb, "
            "'kalan_borc'), "
            "islem_kimligi = coalesce($6, islem_kimligi), surum = surum + 1 WHERE id = $1",
            {id, metin, sira ? pg::Parametre(sayi_metni(*sira)) : std::nullopt, tarih_iso(kayit), t, kimlik});
        if (!s.ok())
            return b.hata_sonucu(s);
        // The old lines are dropped and written anew from the record below, so lines are never
        // matched one by one. The result is checked together with that of the INSERT branch.
        s = b.calistir("DELETE FROM satis_satiri WHERE satis_id = $1", {id});
    } else {
        s = b.calistir("INSERT INTO satis (cari_kodu, belge_no, sira, tarih, tarih_metni, genel_toplam, odenen, "
                       "kalan_borc, islem_kimligi, kayit) SELECT $1, $2, $3, $4::timestamp, $5, "
                       "mizanor_sayi(j, 'genel_toplam'), mizanor_sayi(j, 'odenen'), mizanor_sayi(j, 'kalan_borc'), "
                       "$6, $7 FROM (SELECT $7::text::jsonb AS j) x RETURNING id",
                       {kod, no, sayi_metni(*sira), tarih_iso(kayit), t, kimlik, metin});
        if (s.ok())
            satis_id = s.metin(0, 0);
    }
    if (!s.ok())
        return b.hata_sonucu(s);
    if (yazilan)
        yazilan->push_back(std::stoll(satis_id));
    s = b.calistir(SATIS_SATIRLARI, {satis_id, metin});
    return s.ok() ? IslemSonucu::tamam() : b.hata_sonucu(s);
}

Deger<long long> sayac_cek_b(pg::Baglanti& b, Sayac sayac, const std::function<bool(long long)>& dolu)
{
    const std::string ad = sayac_adi(sayac);
    // An update that changes nothing reads the value and at the same time locks the row until the
    // transaction ends, so a second connection drawing from the same counter waits instead of
    // getting the same number.
    pg::Sonuc s = b.calistir("UPDATE sayac SET deger = deger WHERE ad = $1 RETURNING deger", {ad});
    if (!s.ok())
        return {b.hata_sonucu(s), 0};
    // A counter without a row starts at 1. A value that is no whole number becomes -1, which
    // Tahsilat turns into 1 and the other two report as an error.
    long long n = s.satir_sayisi() > 0 ? s.tam(0, 0).value_or(-1) : 1;
    if (sayac == Sayac::Tahsilat && n < 0)
        n = 1; // a counter that is not only digits starts again at 1
    // The upper limit leaves a million numbers before the type runs over, room for the search
    // below and for the n + 1 that is stored.
    if (n < 0 || n > std::numeric_limits<long long>::max() - 1'000'000)
        return {IslemSonucu::hata(QStringLiteral("Hata"),
                                  QStringLiteral("%1 numarası sayacı okunamadı: veritabanı (%2)")
                                      .arg(sayac == Sayac::Teklif ? QStringLiteral("Teklif") : QStringLiteral("Belge"),
                                           QString::fromUtf8(ad.c_str()))),
                0};
    n = std::max(1LL, n);
    // Skips the numbers already in use: with the counter at 7 and both 7 and 8 taken, 9 is given
    // out and 10 stored. Without a dolu the counter's value is taken as it is.
    while (dolu && dolu(n))
        ++n;
    // An insert that turns into an update also covers the counter that had no row, for which the
    // UPDATE above found nothing to lock.
    s = b.calistir(
        "INSERT INTO sayac (ad, deger) VALUES ($1, $2) ON CONFLICT (ad) DO UPDATE SET deger = EXCLUDED.deger",
        {ad, sayi_metni(n + 1)});
    if (!s.ok())
        return {b.hata_sonucu(s), 0};
    kanca_cagir("sayac", b);
    return {IslemSonucu::tamam(), n};
}

} // namespace

// A whole list as read with the change counter it was read at; the movements with their row ids, so
// that a change made here can be applied to it.
struct OnbellekListe
{
    // -1 means that no counter is known. Such a list is never taken for current, because the
    // comparisons ask for a value of 0 or more first.
    long long damga = -1;
    json_file::BuyukListe liste;
    // Runs parallel to liste: idler[i] is the row id of element i. Empty for tables read without
    // ids and where the two counts differ; a list in that state can be read but not changed in
    // place.
    std::vector<long long> idler;
};

namespace {

// Gives -1 both for a failed query and for a table without a counter row, and sets r only in the
// first case, so callers look at r before they use the number.
long long damga_oku(pg::Baglanti& b, const char* tablo, IslemSonucu& r)
{
    const pg::Sonuc s = b.calistir("SELECT surum FROM liste_surumu WHERE tablo = $1", {std::string(tablo)});
    if (!s.ok()) {
        r = b.hata_sonucu(s);
        return -1;
    }
    return s.satir_sayisi() > 0 ? s.tam(0, 0).value_or(-1) : -1;
}

// The list of `tablo` as it stands for this transaction: the kept one when its counter still holds,
// else read (and kept when `sakla`).
std::shared_ptr<const OnbellekListe> liste_getir(pg::Baglanti& b, const char* tablo, const char* sira,
                                                 std::map<std::string, std::shared_ptr<const OnbellekListe>>& onbellek,
                                                 bool sakla, IslemSonucu& r)
{
    // The counter is read before the list. If a change lands between the two reads, newer rows
    // carry an older counter and the next call merely reads again; the other way round, old rows
    // would pass as current.
    const long long damga = damga_oku(b, tablo, r);
    if (!r)
        return nullptr;
    const auto it = onbellek.find(tablo);
    // The kept list is lent out as a shared pointer to const. Replacing the entry in the cache
    // later does not disturb someone who is still walking the old list.
    if (damga >= 0 && it != onbellek.end() && it->second && it->second->damga == damga)
        return it->second;
    auto yeni = std::make_shared<OnbellekListe>();
    yeni->damga = damga;
    // Only movements and sales are read with their ids, because only for these does a change made
    // here produce the next list without reading everything again.
    const bool idli = std::string(tablo) == "hareket" || std::string(tablo) == "satis";
    QByteArray bayt;
    r = kopya_ile_birlestir(b,
                            std::string("SELECT ") + (idli ? "id, " : "") + "kayit FROM " + tablo + " ORDER BY " + sira,
                            bayt, idli ? &yeni->idler : nullptr);
    if (!r)
        return nullptr;
    yeni->liste = json_file::BuyukListe::bayttan(bayt);
    if (idli && yeni->idler.size() != yeni->liste.boyut())
        yeni->idler.clear(); // (a record that is no object) not kept as a base for changes
    // Without a counter there would be no way to tell later whether the list still holds, so it is
    // handed out but not kept.
    if (sakla && damga >= 0)
        onbellek[tablo] = yeni;
    return yeni;
}

using Onbellek = std::map<std::string, std::shared_ptr<const OnbellekListe>>;

// The body of a change of several kinds: reads go to the transaction (nothing of the body's own
// changes is written before it returns), changes are kept and written together afterwards.
class PgIslem : public Islem
{
  public:
    PgIslem(pg::Baglanti& b, const std::vector<Tur>& turler, Onbellek* onbellek)
        : m_b(b), m_turler(turler), m_onbellek(onbellek)
    {
    }

    // Tells whether the change named this kind. islem takes the locks of the named kinds before
    // the body runs, so a kind that is not covered must be neither read nor written here; disarida
    // is the answer then.
    bool kapsar(Tur t) const { return std::find(m_turler.begin(), m_turler.end(), t) != m_turler.end(); }

    IslemSonucu hareketleri_tara(const Secim& gor) const override
    {
        return kapsar(Tur::Hareket) ? oku("SELECT kayit FROM hareket ORDER BY sira", gor) : disarida();
    }
    IslemSonucu satislari_tara(const Secim& gor) const override
    {
        if (!kapsar(Tur::Satis))
            return disarida();
        // There is no cache when the change runs inside another one, whose uncommitted rows must
        // not get into it. The sales then come through a cursor like the other kinds.
        if (!m_onbellek)
            return oku("SELECT kayit FROM satis ORDER BY sira", gor);
        IslemSonucu r = IslemSonucu::tamam();
        const auto l = liste_getir(m_b, "satis", "sira", *m_onbellek, true, r);
        if (l && gor)
            tara(l->liste, gor);
        return r;
    }
    IslemSonucu kasa_hareketlerini_tara(const Secim& gor) const override
    {
        return kapsar(Tur::Kasa) ? oku("SELECT kayit FROM kasa_hareketi ORDER BY sira", gor) : disarida();
    }
    IslemSonucu teklifleri_tara(const Secim& gor) const override
    {
        return kapsar(Tur::Teklif) ? oku("SELECT kayit FROM teklif ORDER BY sira", gor) : disarida();
    }
    void hareketleri_cikar(const QString& kod, const Secim& secim) override
    {
        // Only noted down: uygula calls the selector after the body has returned. Whatever the
        // selector captures by reference must therefore live until islem is done, so a local
        // variable of the body will not do.
        h_secimler.push_back({kod, secim});
        hesap(h_hesaplar, kod);
    }
    void hareketleri_cikar(const QString& kod, const QString& no, Eslesme es) override
    {
        h_ciftler.push_back({kod.toStdString(), no.toStdString(), es});
        hesap(h_hesaplar, kod.trimmed());
    }
    void hareket_ekle(const Kayit& k, Konum konum) override
    {
        (konum == Konum::Basa ? h_basa : h_sona).push_back(k);
        hesap(h_hesaplar, qs(alan(k, cari_kodu)).trimmed());
    }
    void satis_yaz(const Kayit& k) override
    {
        // The sale is not written yet, so a later scan in the same body does not show it. A body
        // that needs to know what it has already handed over must remember it itself.
        s_yaz.push_back(k);
        hesap(s_hesaplar, qs(alan(k, cari_kodu)).trimmed());
    }
    void satislari_cikar(const QString& kod, const Secim& secim) override
    {
        s_secimler.push_back({kod, secim});
        hesap(s_hesaplar, kod);
    }
    void kasa_hareketi_ekle(const Kayit& k) override { k_sona.push_back(k); }
    void teklifleri_cikar(const Secim& secim) override { t_secimler.push_back(secim); }
    void teklif_ekle(const Kayit& k) override { t_basa.push_back(k); }
    Deger<long long> sayac_cek(Sayac s, const std::function<bool(long long)>& dolu) override
    {
        if (!kapsar(Tur::Sayac))
            return {disarida(), 0};
        // The one write that does not wait for uygula, since the body gets the number back to put
        // it into its records. It still belongs to the transaction: when the change fails, the
        // counter goes back and the number is free again.
        Deger<long long> r = sayac_cek_b(m_b, s, dolu);
        sayac_degisti = sayac_degisti || r.ok();
        return r;
    }
    void denetim_ekle(const DenetimKaydi& k) override { denetim.push_back(k); }
    // The narrow reads through the indexes; every record the server gives is checked once more
    // here by the default's rule (the server's trim is only the index's first look).
    IslemSonucu satis_ciftini_tara(const QString& kod, const QString& no, const Secim& gor) const override
    {
        if (!kapsar(Tur::Satis))
            return disarida();
        return sorgu_tara("SELECT kayit FROM satis WHERE cari_kodu = $1 AND belge_no = $2 ORDER BY sira",
                          {kirp(kod), kirp(no)}, [&](const Satir& e) {
                              // Returning true passes over a row whose own fields, trimmed here,
                              // do not match, and also covers an empty gor. Only gor itself can
                              // end the walk.
                              return kirp(e.metin(belge_no)) != kirp(no) || kirp(e.metin(cari_kodu)) != kirp(kod) ||
                                     !gor || gor(e);
                          });
    }
    IslemSonucu teklif_satislarini_tara(const QString& teklif_no, const Secim& gor) const override
    {
        if (!kapsar(Tur::Satis))
            return disarida();
        // The number is trimmed once here for the comparison of each record and trimmed again by
        // the server for its search. A record without the key teklif_no is passed over, so an
        // empty number does not pick up every sale that never had a quote.
        const std::string t = kirp(teklif_no);
        return sorgu_tara(
            "SELECT kayit FROM satis WHERE mizanor_kirp(kayit::jsonb ->> 'teklif_no') = mizanor_kirp($1) ORDER BY sira",
            {t},
            [&](const Satir& e) { return !e.var("teklif_no") || kirp(e.metin("teklif_no")) != t || !gor || gor(e); });
    }
    IslemSonucu onekli_hareketleri_tara(const QString& onek, const Secim& gor) const override
    {
        if (!kapsar(Tur::Hareket))
            return disarida();
        const std::string o = u8(onek);
        std::string desen;
        // Escapes the characters that LIKE treats as wildcards, so the prefix is taken literally:
        // A_1% becomes A\_1\%%, in which only the last % stands for the rest of the number.
        for (const char c : o) {
            if (c == '\\' || c == '%' || c == '_')
                desen += '\\';
            desen += c;
        }
        desen += '%';
        return sorgu_tara(
            "SELECT kayit FROM hareket WHERE mizanor_kirp(belge_no) LIKE $1 ESCAPE '\\' ORDER BY sira", {desen},
            [&](const Satir& e) { return kirp(e.metin(belge_no)).compare(0, o.size(), o) != 0 || !gor || gor(e); });
    }

    // Writes what the body kept.
    IslemSonucu uygula(const pg::Parametre& kimlik)
    {
        // What the body asked for is checked against the named kinds before uygula writes
        // anything. The error rolls the transaction back, including a counter number already
        // drawn.
        const bool h = !h_secimler.empty() || !h_ciftler.empty() || !h_basa.empty() || !h_sona.empty();
        const bool s = !s_yaz.empty() || !s_secimler.empty();
        if ((h && !kapsar(Tur::Hareket)) || (s && !kapsar(Tur::Satis)) || (!k_sona.empty() && !kapsar(Tur::Kasa)) ||
            ((!t_secimler.empty() || !t_basa.empty()) && !kapsar(Tur::Teklif)))
            return disarida();
        // The written sales are stored before the selectors are asked, so a selector could pick a
        // sale that this very change has just written. The two are therefore not allowed together.
        if (!s_yaz.empty() && !s_secimler.empty())
            return IslemSonucu::hata(QStringLiteral("Hata"),
                                     QStringLiteral("Bir değişiklikte satış hem yazılıp hem silinemez."));
        if (!denetim.empty() && !kapsar(Tur::Denetim))
            return IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("Denetim izi bu değişikliğe eklenemedi."));
        IslemSonucu r = IslemSonucu::tamam();
        if (h) {
            // All selectors are asked before anything is removed or added, so they see the
            // movements as the body saw them and never the ones this change brings in.
            std::vector<std::string> idler;
            for (const auto& [kod, secim] : h_secimler) {
                // A selector is asked about its account's movements (every one when it names none).
                const std::string k = kirp(kod);
                r = k.empty() ? secilenler(m_b, "SELECT id, kayit FROM hareket ORDER BY sira", {}, {secim}, idler)
                              : secilenler(m_b,
                                           std::string("SELECT id, kayit FROM hareket WHERE btrim(cari_kodu, ") + KIRP +
                                               ") = $1 ORDER BY sira",
                                           {k}, {secim}, idler);
                if (!r)
                    return r;
            }
            // The kept list this change starts from, when it still holds: the change is applied to it.
            std::shared_ptr<const OnbellekListe> onceki;
            if (m_onbellek) {
                // Compared before the first write, to learn whether the kept list is the state
                // this change starts from. The counter is read once more after the writes, for the
                // new list.
                const long long damga = damga_oku(m_b, "hareket", r);
                if (!r)
                    return r;
                const auto it = m_onbellek->find("hareket");
                // A list whose ids were dropped cannot serve as a base, since the removed rows are
                // recognised by id.
                if (damga >= 0 && it != m_onbellek->end() && it->second && it->second->damga == damga &&
                    it->second->idler.size() == it->second->liste.boyut())
                    onceki = it->second;
            }
            // Collects every removed id, from the selectors and from the pairs alike. Two
            // selectors for one account may give the same id twice; neither ANY nor the search in
            // yeni_liste minds that.
            std::vector<long long> silinen;
            for (const std::string& id : idler)
                silinen.push_back(std::stoll(id));
            if (!idler.empty()) {
                const pg::Sonuc d = m_b.calistir("DELETE FROM hareket WHERE id = ANY($1::bigint[])", {dizi(idler)});
                if (!d.ok())
                    return m_b.hata_sonucu(d);
            }
            for (const Cift& c : h_ciftler) {
                long long n = 0;
                if (!(r = cift_sil(m_b, c.kod, c.no, c.es, n, nullptr, &silinen)))
                    return r;
            }
            std::vector<std::pair<long long, std::string>> basa, sona;
            // The additions come after all removals, so a body can replace a document by removing
            // its pair and adding it again; in the other order the new movement would go with the
            // old ones.
            if (!(r = hareketleri_ekle(m_b, h_basa, Konum::Basa, &basa)) ||
                !(r = hareketleri_ekle(m_b, h_sona, Konum::Sona, &sona)))
                return r;
            if (onceki) {
                // This is the counter as the transaction leaves it, the value under which the new
                // list may be kept. The list itself waits in h_yeni until islem knows that the
                // change was committed.
                const long long damga = damga_oku(m_b, "hareket", r);
                if (!r)
                    return r;
                h_yeni = yeni_liste(*onceki, silinen, basa, sona, damga);
            }
        }
        std::shared_ptr<const OnbellekListe> s_onceki;
        if (s && m_onbellek) {
            const long long damga = damga_oku(m_b, "satis", r);
            if (!r)
                return r;
            const auto it = m_onbellek->find("satis");
            if (damga >= 0 && it != m_onbellek->end() && it->second && it->second->damga == damga &&
                it->second->idler.size() == it->second->liste.boyut())
                s_onceki = it->second;
        }
        std::vector<long long> s_yazilan;
        pg::Parametre ilk_kimlik = kimlik;
        // The sales go in one after another, each finding its place in a list that already holds
        // the earlier ones; of two with the same pair the later replaces the earlier.
        for (const Kayit& k : s_yaz) {
            if (!(r = satis_yaz_b(m_b, k, ilk_kimlik, &s_yazilan)))
                return r;
            ilk_kimlik.reset(); // unique: on the first sale of the change
        }
        if (!s_secimler.empty()) {
            std::vector<std::string> idler;
            for (const auto& [kod, secim] : s_secimler) {
                const std::string k = kirp(kod);
                r = k.empty() ? secilenler(m_b, "SELECT id, kayit FROM satis ORDER BY sira", {}, {secim}, idler)
                              : secilenler(m_b, "SELECT id, kayit FROM satis WHERE cari_kodu = $1 ORDER BY sira", {k},
                                           {secim}, idler);
                if (!r)
                    return r;
            }
            if (!idler.empty()) {
                const pg::Sonuc d = m_b.calistir("DELETE FROM satis WHERE id = ANY($1::bigint[])", {dizi(idler)});
                if (!d.ok())
                    return m_b.hata_sonucu(d);
            }
        }
        // Runs after both the writes and the removals, because it takes the order of the list from
        // the server as it stands now.
        if (s_onceki && !(r = satislari_yenile(*s_onceki, s_yazilan)))
            return r;
        if (!t_secimler.empty() || !t_basa.empty()) {
            std::vector<std::string> idler;
            if (!t_secimler.empty()) {
                // All selectors go into one pass over the quotes, so a quote is picked once
                // however many of them want it.
                if (!(r = secilenler(m_b, "SELECT teklif_no, kayit FROM teklif ORDER BY sira", {}, t_secimler, idler)))
                    return r;
                if (!idler.empty()) {
                    // Removed one at a time with a parameter each, because the key is a text and
                    // dizi can only carry numbers.
                    for (const std::string& no : idler) {
                        const pg::Sonuc d = m_b.calistir("DELETE FROM teklif WHERE teklif_no = $1", {no});
                        if (!d.ok())
                            return m_b.hata_sonucu(d);
                    }
                }
            }
            if (!t_basa.empty()) {
                const pg::Sonuc m = m_b.calistir("SELECT coalesce(min(sira), 0) FROM teklif");
                if (!m.ok())
                    return m_b.hata_sonucu(m);
                // New quotes go before the stored ones in the order given: with 1 as the lowest
                // number, two quotes get -1 and 0.
                long long sira = m.tam(0, 0).value_or(0) - static_cast<long long>(t_basa.size());
                for (const Kayit& k : t_basa) {
                    const pg::Sonuc e = m_b.calistir("INSERT INTO teklif (teklif_no, sira, cari_kodu, tarih, kayit) "
                                                     "VALUES ($1, $2, $3, $4::timestamp, $5)",
                                                     {kirp(alan(k, "teklif_no")), sayi_metni(sira++),
                                                      kirp(alan(k, cari_kodu)), tarih_iso(k), kayit_metni(k)});
                    if (!e.ok())
                        return m_b.hata_sonucu(e);
                }
            }
            // Set whenever the body asked for quotes to be removed or added, even when the
            // selectors picked none; the notice then only makes readers look again.
            teklif_degisti = true;
        }
        if (!k_sona.empty()) {
            const pg::Sonuc m = m_b.calistir("SELECT coalesce(max(sira), 0) FROM kasa_hareketi");
            if (!m.ok())
                return m_b.hata_sonucu(m);
            // Cash movements are only ever appended here: after a highest number of 9 they get 10,
            // 11 and so on, in the order the body added them.
            long long sira = m.tam(0, 0).value_or(0) + 1;
            for (const Kayit& k : k_sona) {
                const pg::Sonuc e = m_b.calistir(
                    "INSERT INTO kasa_hareketi (belge_no, sira, tarih, tutar, kayit) "
                    "SELECT $1, $2, $3::timestamp, mizanor_sayi(j, 'tutar'), $4 FROM (SELECT $4::text::jsonb AS j) x",
                    {alan(k, belge_no), sayi_metni(sira++), tarih_iso(k), kayit_metni(k)});
                if (!e.ok())
                    return m_b.hata_sonucu(e);
            }
            kasa_degisti = true;
        }
        if (!denetim.empty()) {
            std::vector<denetim_izi::Giris> girisler;
            for (const DenetimKaydi& k : denetim) {
                denetim_izi::Giris g;
                g.tur = k.tur;
                g.anahtar = k.anahtar;
                g.islem = k.islem;
                // The field differences are worked out only when the body gave an old or a new
                // state; an entry with neither carries just its key, reason and record.
                if (!k.eski.is_null() || !k.yeni.is_null())
                    g.alanlar = denetim_izi::alan_farki(k.eski, k.yeni);
                g.neden = k.neden;
                g.kayit = k.kayit;
                g.kullanici = kullanici;
                girisler.push_back(std::move(g));
            }
            if (!(r = denetim_yaz(m_b, girisler)))
                return r;
        }
        satis_yazildi = !s_yaz.empty();
        return IslemSonucu::tamam();
    }

    // The accounts touched, without repeats. islem sends a notice when a list is not empty: with
    // one account the notice names it, with several it goes out with an empty key.
    QStringList h_hesaplar, s_hesaplar;
    bool sayac_degisti = false, kasa_degisti = false, teklif_degisti = false, satis_yazildi = false;
    QString kullanici; // the change's user, for its entries
    // The movements and sales as this change leaves them (from the kept lists), for after its COMMIT.
    std::shared_ptr<const OnbellekListe> h_yeni, s_yeni;

  private:
    static void hesap(QStringList& l, const QString& kod)
    {
        if (!l.contains(kod))
            l << kod;
    }
    // A query's records (one text column) in one go.
    IslemSonucu sorgu_tara(const char* sql, const P& p, const Secim& gor) const
    {
        const pg::Sonuc s = m_b.calistir(sql, p);
        if (!s.ok())
            return m_b.hata_sonucu(s);
        if (gor)
            tara(birlestir(s), gor);
        return IslemSonucu::tamam();
    }
    // Through a cursor, a part at a time: a body that stops early reads little.
    IslemSonucu oku(const char* sql, const Secim& gor) const
    {
        if (!gor)
            return IslemSonucu::tamam();
        // Every scan gets a cursor name of its own, so a body may start one scan from inside the
        // callback of another without the names clashing.
        const std::string ad = "mizanor_tarama_" + std::to_string(++m_imlec);
        pg::Sonuc s = m_b.calistir("DECLARE " + ad + " NO SCROLL CURSOR FOR " + sql);
        if (!s.ok())
            return m_b.hata_sonucu(s);
        constexpr int PARCA = 4000;
        for (bool devam = true; devam;) {
            s = m_b.calistir("FETCH " + std::to_string(PARCA) + " FROM " + ad);
            if (!s.ok())
                return m_b.hata_sonucu(s);
            // The lambda both stores and returns the answer of gor, so a false ends the walk
            // through this part and the fetching of further parts.
            tara(birlestir(s), [&](const Satir& satir) { return devam = gor(satir); });
            // A part that is not full is the last one: 9000 rows come as 4000, 4000 and 1000. With
            // exactly 8000 a third, empty fetch is needed to see the end.
            devam = devam && s.satir_sayisi() == PARCA;
        }
        // Not reached on an error; the cursor then disappears with the transaction, which the
        // error rolls back.
        s = m_b.calistir("CLOSE " + ad);
        return s.ok() ? IslemSonucu::tamam() : m_b.hata_sonucu(s);
    }

    // Puts the new list together without asking the server: the front additions, the old elements
    // that were not removed, then the end ones. This equals the order by sira, because
    // hareketleri_ekle numbers additions below the lowest or above the highest. The old list is
    // left as it is, since a reader may still hold it.
    static std::shared_ptr<const OnbellekListe> yeni_liste(const OnbellekListe& onceki, std::vector<long long> silinen,
                                                           const std::vector<std::pair<long long, std::string>>& basa,
                                                           const std::vector<std::pair<long long, std::string>>& sona,
                                                           long long damga)
    {
        // binary_search below needs the ids in ascending order.
        std::sort(silinen.begin(), silinen.end());
        auto y = std::make_shared<OnbellekListe>();
        y->damga = damga;
        QByteArray b;
        b.reserve(int(onceki.liste.bayt().size() + 4096));
        b += '[';
        bool ilk = true;
        auto ekle = [&](long long id, std::string_view metin) {
            if (!ilk)
                b += ',';
            ilk = false;
            b.append(metin.data(), int(metin.size()));
            y->idler.push_back(id);
        };
        for (const auto& [id, metin] : basa)
            ekle(id, metin);
        for (size_t i = 0; i < onceki.liste.boyut(); ++i)
            if (!std::binary_search(silinen.begin(), silinen.end(), onceki.idler[i]))
                ekle(onceki.idler[i], onceki.liste.eleman(i).ham());
        for (const auto& [id, metin] : sona)
            ekle(id, metin);
        b += ']';
        y->liste = json_file::BuyukListe::bayttan(b);
        // When the counts disagree, the position of an id is no longer certain. Giving null leaves
        // the cache as it was, and the next reader compares the counter and fetches the list
        // again.
        if (y->idler.size() != y->liste.boyut())
            return nullptr;
        return y;
    }

    // The sales list after this change's writes: the order of the ids from the server, the texts of
    // the written ones from it too, every other text from the kept list.
    IslemSonucu satislari_yenile(const OnbellekListe& onceki, std::vector<long long> yazilan)
    {
        // The ids come in the order of writing and are sorted for binary_search. Unlike movements,
        // a sale may land anywhere in the list, so the order is asked from the server and not
        // worked out here.
        std::sort(yazilan.begin(), yazilan.end());
        pg::Sonuc s = m_b.calistir("SELECT id FROM satis ORDER BY sira");
        if (!s.ok())
            return m_b.hata_sonucu(s);
        std::unordered_map<long long, size_t> eski;
        eski.reserve(onceki.idler.size());
        for (size_t i = 0; i < onceki.idler.size(); ++i)
            eski.emplace(onceki.idler[i], i);
        std::vector<long long> sira;
        sira.reserve(size_t(s.satir_sayisi()));
        // Only texts that the kept list cannot supply are fetched: sales it does not know and
        // those written in this change. Of a thousand sales with one written, a single text
        // crosses the network. Removed sales drop out by themselves, as their ids no longer come
        // back.
        std::vector<std::string> eksik;
        for (int i = 0; i < s.satir_sayisi(); ++i) {
            const long long id = s.tam(i, 0).value_or(-1);
            sira.push_back(id);
            if (!eski.count(id) || std::binary_search(yazilan.begin(), yazilan.end(), id))
                eksik.push_back(std::to_string(id));
        }
        pg::Sonuc metinler = m_b.calistir("SELECT id, kayit FROM satis WHERE id = ANY($1::bigint[])", {dizi(eksik)});
        if (!metinler.ok())
            return m_b.hata_sonucu(metinler);
        // The views point into the result metinler, which has to stay alive and unchanged until
        // the list has been put together.
        std::unordered_map<long long, std::string_view> yeni;
        for (int i = 0; i < metinler.satir_sayisi(); ++i)
            yeni.emplace(metinler.tam(i, 0).value_or(-1), metinler.ham(i, 1));
        IslemSonucu r = IslemSonucu::tamam();
        const long long damga = damga_oku(m_b, "satis", r);
        if (!r)
            return r;
        auto y = std::make_shared<OnbellekListe>();
        y->damga = damga;
        y->idler = sira;
        QByteArray b;
        b.reserve(int(onceki.liste.bayt().size() + 4096));
        b += '[';
        for (size_t i = 0; i < sira.size(); ++i) {
            if (i)
                b += ',';
            // A fetched text goes before the kept one, because a replaced sale is present in both.
            // An id that was not fetched must be in eski, since the loop above put every unknown
            // id on the list to fetch; at() depends on that.
            const auto n = yeni.find(sira[i]);
            const std::string_view v = n != yeni.end() ? n->second : onceki.liste.eleman(eski.at(sira[i])).ham();
            b.append(v.data(), int(v.size()));
        }
        b += ']';
        y->liste = json_file::BuyukListe::bayttan(b);
        // On a mismatch s_yeni stays empty and the cache is not renewed; the change itself still
        // succeeds.
        if (y->idler.size() == y->liste.boyut())
            s_yeni = y;
        return IslemSonucu::tamam();
    }

    pg::Baglanti& m_b;
    // Mutable because the scans are const; it only serves to keep the cursor names apart.
    mutable int m_imlec = 0;
    std::vector<Tur> m_turler;
    // Null in a change that runs inside another one. Otherwise it points at the store's cache,
    // which the store's lock protects for as long as this object is used.
    Onbellek* m_onbellek;
    // What the body asked for, kept in order within each kind. uygula works through it kind by
    // kind, so calls for different kinds do not take effect in the order the body made them.
    std::vector<std::pair<QString, Secim>> h_secimler, s_secimler;
    std::vector<Secim> t_secimler;
    std::vector<Kayit> h_basa, h_sona, s_yaz, k_sona, t_basa;
    struct Cift
    {
        std::string kod, no;
        Eslesme es;
    };
    std::vector<Cift> h_ciftler;
    std::vector<DenetimKaydi> denetim;
};

// Tests: the connection's socket is swapped for one that reads only its end, so the answer on its
// way is lost as on a broken network (the server sees the session end).
void baglantiyi_kopar(pg::Baglanti& b)
{
#ifndef _WIN32
    const int soket = PQsocket(b.ham());
    int cift[2];
    // dup2 closes the real socket and puts the new one under the same descriptor number, so libpq
    // goes on using it unaware. The partner end is closed first, which makes the next read find
    // the end of the stream instead of waiting.
    if (soket >= 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, cift) == 0) {
        ::close(cift[1]);
        ::dup2(cift[0], soket);
        ::close(cift[0]);
    }
#else
    (void)b;
#endif
}

} // namespace

// ---- Stored texts ----

std::string kayit_metni(const Kayit& kayit)
{
    return json_file::dump(kayit, -1);
}

QByteArray liste_dosyasi(const std::vector<std::string>& kayitlar)
{
    // An empty list is "[]" on one line. Otherwise every record starts on a line of its own, four
    // blanks in, with a comma after all but the last, and the closing bracket stands alone without
    // a line break after it.
    if (kayitlar.empty())
        return QByteArrayLiteral("[]");
    std::string out = "[\n";
    for (size_t i = 0; i < kayitlar.size(); ++i) {
        out += "    ";
        pg::girintile(kayitlar[i], 1, out);
        out += i + 1 < kayitlar.size() ? ",\n" : "\n";
    }
    out += ']';
    return QByteArray::fromStdString(out);
}

// These names are the keys of the rows in sayac. Changing one would leave the old row behind and
// start that counter at 1 again. Teklif leaves the switch for the last return, so the function
// always gives a name.
const char* sayac_adi(Sayac s)
{
    switch (s) {
    case Sayac::Satis:
        return "satis";
    case Sayac::Tahsilat:
        return "tahsilat";
    case Sayac::Teklif:
        break;
    }
    return "teklif";
}

// ---- The store ----

PgDepo::PgDepo(std::string baglanti_metni, QObject* ust)
    : QObject(ust), m_metin(std::move(baglanti_metni)), m_b(std::make_unique<pg::Baglanti>())
{
}

PgDepo::~PgDepo()
{
    // The listening thread uses this object, so it must have ended before the members are
    // destroyed. It looks at the flag between two waits, so the join lasts at most about one
    // round.
    m_dur = true;
    if (m_dinleme.joinable())
        m_dinleme.join();
}

void PgDepo::test_kancasi_kur(std::function<bool(const char*, int)> k)
{
    kanca() = std::move(k);
}

int PgDepo::sunucu_pid() const
{
    std::lock_guard<std::recursive_mutex> l(m_kilit);
    return m_b->sunucu_pid();
}

IslemSonucu PgDepo::baglan() const
{
    std::lock_guard<std::recursive_mutex> l(m_kilit);
    // Called before each piece of work, so an open connection costs almost nothing: only the list
    // of unsettled changes and the schema flag are looked at.
    if (!m_b->bagli()) {
        IslemSonucu r = m_b->baglan(m_metin);
        if (!r)
            return r;
        // The session names this PC and its user for "Bağlı Bilgisayarlar" and a restore's check.
        (void)pg::uygulama_adini_ayarla(*m_b, ::kullanicilar::bilgisayar_adi(), ::kullanicilar::oturum().kullanici_adi);
    }
    // Changes whose COMMIT answer was lost while the server stayed out of reach: what became of them
    // goes into the log (the user was told it would be checked; notices refresh the windows).
    for (const std::string& k : m_bekleyen) {
        const pg::Sonuc s = m_b->calistir("SELECT 1 FROM islem_kimligi WHERE kimlik = $1", {k});
        if (s.ok())
            applog::uyari(s.satir_sayisi() > 0
                              ? QStringLiteral("Bağlantı kesilirken onaylanan veritabanı işlemi kaydedilmiş.")
                              : QStringLiteral("Bağlantı kesilirken onaylanan veritabanı işlemi kaydedilmemiş."));
    }
    m_bekleyen.clear();
    // The schema is brought up to date once for each store object. The flag is set only on
    // success, so a failed update is tried again at the next call and no work starts on an old
    // schema.
    if (!m_sema) {
        IslemSonucu r = pg::semayi_guncelle(*m_b);
        if (!r)
            return r;
        m_sema = true;
        // Ids of old changes are no longer asked about.
        m_b->calistir("DELETE FROM islem_kimligi WHERE zaman < now() - interval '7 days'");
    }
    return IslemSonucu::tamam();
}

IslemSonucu PgDepo::calis(const Is& is, bool yazar, bool seri) const
{
    // The lock is held for the whole transaction, since one connection can serve only one at a
    // time. It is recursive because a body may call the store again on the same thread; other
    // threads wait.
    std::lock_guard<std::recursive_mutex> l(m_kilit);
    // A call from inside a running body joins the open transaction. It gets no id and no commit of
    // its own, so what it writes stands or falls with the outer change.
    if (m_derinlik > 0)
        return is(*m_b);
    IslemSonucu r = baglan();
    if (!r)
        return r;
    // Stored before the work begins, so that dinle can recognise the notices of this change as the
    // store's own even when they arrive before this function returns.
    m_pid = m_b->sunucu_pid();
    const std::string kimlik = yazar ? QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() : "";
    // The hook is set anew for each piece of work and cleared when there is none, so one left from
    // an earlier test does not stay on the connection. When it answers true, the connection is cut
    // at the commit.
    if (kanca())
        m_b->commit_kancasi_kur([this] {
            if (kanca()("commit", m_b->sunucu_pid()))
                baglantiyi_kopar(*m_b);
        });
    else
        m_b->commit_kancasi_kur(nullptr);
    ++m_derinlik;
    r = m_b->islem(
        [&](pg::Baglanti& b) {
            IslemSonucu s = is(b);
            if (!s || !yazar)
                return s;
            // The id is written in the same transaction as the change, so its row exists exactly
            // when the change was committed. The question after a lost answer rests on this, so
            // the insert must stay inside the transaction.
            const pg::Sonuc k = b.calistir("INSERT INTO islem_kimligi (kimlik) VALUES ($1)", {kimlik});
            if (!k.ok())
                return b.hata_sonucu(k);
            kanca_cagir("yazildi", b);
            return s;
        },
        seri);
    --m_derinlik;
    if (!r && yazar && m_b->commit_belirsiz()) {
        // COMMIT went out and its answer was lost: the change's id says whether it was saved.
        if (m_b->yeniden_baglan()) {
            // Three outcomes: the row is there, and the error turns into success; it is not, and
            // the user is told that nothing was saved and may try again; or the question itself
            // fails, and r keeps its first error.
            const pg::Sonuc s = m_b->calistir("SELECT 1 FROM islem_kimligi WHERE kimlik = $1", {kimlik});
            if (s.ok() && s.satir_sayisi() > 0)
                r = IslemSonucu::tamam();
            else if (s.ok())
                r = IslemSonucu::hata(QString::fromUtf8(pg::BASLIK),
                                      QStringLiteral("Veritabanı bağlantısı işlem onaylanırken kesildi; işlem "
                                                     "kaydedilmedi. Tekrar deneyin."));
        } else {
            m_bekleyen.push_back(kimlik); // looked for at the next connection
        }
        applog::uyari(QStringLiteral("Onay yanıtı alınamayan veritabanı işlemi: %1")
                          .arg(r ? QStringLiteral("kaydedilmiş") : QStringLiteral("kaydedilmemiş veya denetlenemedi")));
    }
    // Read again because reconnecting gives the session another server process, and with the old
    // number dinle would take the store's next notices for someone else's.
    m_pid = m_b->sunucu_pid();
    return r;
}

void PgDepo::duyur(Tur tur, const QString& anahtar)
{
    // Tells the store's own listeners directly. dinle passes over notices from this connection, so
    // a write method that forgot to call this would leave the program's windows on old data.
    bildir({tur, anahtar});
}

std::shared_ptr<const OnbellekListe> PgDepo::liste_al(const char* tablo, const char* sira, IslemSonucu& r) const
{
    std::shared_ptr<const OnbellekListe> l;
    std::lock_guard<std::recursive_mutex> kilit(m_kilit);
    // Inside a change of this store (a body reading the store) the list may hold its own uncommitted
    // rows: read, not kept.
    const bool sakla = m_derinlik == 0;
    r = calis(
        [&](pg::Baglanti& b) {
            IslemSonucu k = IslemSonucu::tamam();
            l = liste_getir(b, tablo, sira, m_onbellek, sakla, k);
            return k;
        },
        false);
    // A list that was read is still not handed out when the transaction around it failed, so
    // callers can rely on r and the pointer agreeing.
    return r ? l : nullptr;
}

IslemSonucu PgDepo::tum_liste(const char* tablo, const char* sira, const std::function<bool(const Satir&)>& gor,
                              bool* var) const
{
    // Fetched under the guard, walked after it (the list lent is never changed).
    IslemSonucu r = IslemSonucu::tamam();
    const std::shared_ptr<const OnbellekListe> l = liste_al(tablo, sira, r);
    // Set even when the read failed, to false then, so the caller never finds an old value in it.
    if (var)
        *var = l && l->liste.boyut() > 0;
    if (r && l && gor)
        tara(l->liste, gor);
    return r;
}

namespace {

// Gives the raw values of chosen keys, element by element. It refers to the list and to the key
// strings without copying them, so both must outlive it; alanlari_oku passes it as a temporary
// while it still holds both, and isle must not keep it.
class ListeAlanlari : public AlanListesi
{
  public:
    ListeAlanlari(const json_file::BuyukListe& l, const std::vector<std::string>& anahtarlar) : m_l(l)
    {
        for (const std::string& a : anahtarlar)
            m_a.emplace_back(a);
    }
    size_t boyut() const override { return m_l.boyut(); }
    using AlanListesi::alanlar;
    void alanlar(size_t i, std::string_view* d, size_t ilk) const override
    {
        const json_file::Eleman e = m_l.eleman(i);
        const std::string_view* a = m_a.data();
        // Up to eight keys are fetched in one call on the element, with a case for each count
        // because the keys are written out as a fixed list; more than eight are looked up one by
        // one. ilk limits the work to the first keys: with 5 keys and ilk 3, only d[0] to d[2] are
        // filled.
        switch (std::min(ilk, m_a.size())) {
        case 0:
            return;
        case 1:
            return e.alanlar({a[0]}, d);
        case 2:
            return e.alanlar({a[0], a[1]}, d);
        case 3:
            return e.alanlar({a[0], a[1], a[2]}, d);
        case 4:
            return e.alanlar({a[0], a[1], a[2], a[3]}, d);
        case 5:
            return e.alanlar({a[0], a[1], a[2], a[3], a[4]}, d);
        case 6:
            return e.alanlar({a[0], a[1], a[2], a[3], a[4], a[5]}, d);
        case 7:
            return e.alanlar({a[0], a[1], a[2], a[3], a[4], a[5], a[6]}, d);
        case 8:
            return e.alanlar({a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]}, d);
        default:
            for (size_t k = 0; k < std::min(ilk, m_a.size()); ++k)
                d[k] = e.ham_deger(a[k]);
        }
    }
    std::string_view ham(size_t i) const override { return m_l.eleman(i).ham(); }
    Kayit kayit(size_t i) const override { return m_l.eleman(i).json(); }

  private:
    const json_file::BuyukListe& m_l;
    std::vector<std::string_view> m_a;
};

} // namespace

IslemSonucu PgDepo::alanlari_oku(Tur tur, const std::vector<std::string>& anahtarlar,
                                 const std::function<void(const AlanListesi&)>& isle) const
{
    // Null marks the kinds that have no kept list to serve here. Accounts are handled on their own
    // just below, and every other kind goes to the general way of the base class.
    const char* tablo = tur == Tur::Hareket ? "hareket"
                        : tur == Tur::Kasa  ? "kasa_hareketi"
                        : tur == Tur::Satis ? "satis"
                                            : nullptr;
    // Accounts are read afresh on each call and do not go through the cache. The list is declared
    // outside the body, because isle walks it after the transaction has ended.
    if (tur == Tur::Hesap) {
        json_file::BuyukListe l;
        const IslemSonucu r = calis(
            [&](pg::Baglanti& b) {
                const pg::Sonuc s = b.calistir("SELECT kayit FROM hesap ORDER BY sira");
                if (!s.ok())
                    return b.hata_sonucu(s);
                l = json_file::BuyukListe::bayttan(birlestir(s));
                return IslemSonucu::tamam();
            },
            false);
        if (r)
            isle(ListeAlanlari(l, anahtarlar));
        return r;
    }
    if (!tablo)
        return Depo::alanlari_oku(tur, anahtarlar, isle);
    IslemSonucu r = IslemSonucu::tamam();
    const std::shared_ptr<const OnbellekListe> l = liste_al(tablo, "sira", r);
    // l keeps its share of the list while isle runs, so a change that replaces the cached list in
    // the meantime does not pull it away.
    if (r && l)
        isle(ListeAlanlari(l->liste, anahtarlar));
    return r;
}

IslemSonucu PgDepo::liste_oku(const std::string& sql, const std::vector<std::optional<std::string>>& p,
                              const std::function<bool(const Satir&)>& gor) const
{
    QByteArray liste;
    const IslemSonucu r = calis(
        [&](pg::Baglanti& b) {
            // Without parameters the faster COPY way can be used; with them an ordinary query is
            // needed. Both leave the same joined list.
            if (p.empty())
                return kopya_ile_birlestir(b, sql, liste);
            const pg::Sonuc s = b.calistir(sql, p);
            if (!s.ok())
                return b.hata_sonucu(s);
            liste = birlestir(s);
            return IslemSonucu::tamam();
        },
        false);
    // The rows are walked after the transaction is over and the lock released, so a slow gor does
    // not hold up other threads, and it may call the store itself.
    if (r && gor)
        tara(liste, gor);
    return r;
}

Kayit PgDepo::liste_kaydi(const std::string& sql, const std::vector<std::optional<std::string>>& p) const
{
    QByteArray liste;
    const IslemSonucu r = calis(
        [&](pg::Baglanti& b) {
            const pg::Sonuc s = b.calistir(sql, p);
            if (!s.ok())
                return b.hata_sonucu(s);
            liste = birlestir(s);
            return IslemSonucu::tamam();
        },
        false);
    // A failed read is only logged. The caller gets the same empty array as for an empty table, so
    // code that must tell the two apart needs one of the functions that return a result.
    if (!r)
        applog::hata(QStringLiteral("Veritabanından okunamadı: %1").arg(r.metin));
    Kayit k = coz(std::string_view(liste.constData(), size_t(liste.size())));
    return k.is_array() ? k : Kayit::array();
}

// ---- Settings and production definitions (rows of `ayarlar`) ----

Kayit PgDepo::nesne(const char* ad) const
{
    std::string metin;
    const IslemSonucu r = calis(
        [&](pg::Baglanti& b) {
            const pg::Sonuc s = b.calistir("SELECT kayit FROM ayarlar WHERE ad = $1", {std::string(ad)});
            if (!s.ok())
                return b.hata_sonucu(s);
            if (s.satir_sayisi() > 0)
                metin = s.metin(0, 0);
            return IslemSonucu::tamam();
        },
        false);
    // As with the lists, a failure goes to the log and gives an empty object, the same as a row
    // that has not been written yet.
    if (!r)
        applog::hata(QStringLiteral("Veritabanından okunamadı: %1").arg(r.metin));
    Kayit k = coz(metin);
    return k.is_object() ? k : Kayit::object();
}

IslemSonucu PgDepo::nesne_degistir(const Degisiklik& d, const char* ad, Tur tur,
                                   const std::function<bool(Kayit&)>& degistir)
{
    bool yazildi = false;
    const IslemSonucu r = calis(
        [&](pg::Baglanti& b) {
            yazildi = false;
            // FOR UPDATE below cannot lock a row that does not exist yet. The lock of the kind
            // also covers the first write, when two programs could otherwise both start from an
            // empty object.
            IslemSonucu k = kilitle(b, {tur});
            if (!k)
                return k;
            pg::Sonuc s = b.calistir("SELECT kayit FROM ayarlar WHERE ad = $1 FOR UPDATE", {std::string(ad)});
            if (!s.ok())
                return b.hata_sonucu(s);
            Kayit eski = s.satir_sayisi() > 0 ? coz(s.metin(0, 0)) : Kayit::object();
            if (!eski.is_object())
                eski = Kayit::object();
            // degistir works on a copy, so the old state is still there for the comparison. When
            // it returns false, nothing is written, no entry is made and no notice goes out.
            Kayit yeni = eski;
            if (!degistir(yeni))
                return IslemSonucu::tamam();
            if (!yeni.is_object())
                yeni = Kayit::object();
            s = b.calistir("INSERT INTO ayarlar (ad, kayit) VALUES ($1, $2) ON CONFLICT (ad) DO UPDATE SET "
                           "kayit = EXCLUDED.kayit, surum = ayarlar.surum + 1",
                           {std::string(ad), kayit_metni(yeni)});
            if (!s.ok())
                return b.hata_sonucu(s);
            const bool ayar = tur == Tur::Ayarlar;
            denetim_izi::Giris g = giris(ayar ? "ayar" : "uretim_tanimlari", QString(), "degistir", d);
            g.alanlar = denetim_izi::nesne_farki(eski, yeni, ayar);
            // An entry is made only when a field really differs. The row itself has been written
            // by then in either case, and the notice follows even without an entry.
            if (!g.alanlar.empty() && !(k = denetim_yaz(b, {g})))
                return k;
            yazildi = true;
            return IslemSonucu::tamam();
        },
        true);
    // The notice waits for the commit: a listener that reads at once would otherwise still get the
    // old value.
    if (r && yazildi)
        duyur(tur, QString());
    return r;
}

Kayit PgDepo::ayarlar() const
{
    return nesne("ayarlar");
}

IslemSonucu PgDepo::ayarlari_degistir(const Degisiklik& d, const std::function<bool(Kayit&)>& degistir)
{
    return nesne_degistir(d, "ayarlar", Tur::Ayarlar, degistir);
}

Kayit PgDepo::uretim_tanimlari() const
{
    return nesne("uretim_tanimlari");
}

IslemSonucu PgDepo::uretim_tanimlarini_degistir(const Degisiklik& d, const std::function<bool(Kayit&)>& degistir)
{
    return nesne_degistir(d, "uretim_tanimlari", Tur::UretimTanimlari, degistir);
}

// ---- Accounts ----

Kayit PgDepo::hesaplar() const
{
    return liste_kaydi("SELECT kayit FROM hesap ORDER BY sira", {});
}

std::optional<SurumluKayit> PgDepo::hesap(const QString& kod) const
{
    std::optional<SurumluKayit> v;
    calis(
        [&](pg::Baglanti& b) {
            // The code is compared as given, without trimming. An account that is not there and a
            // failed query both leave the result empty.
            const pg::Sonuc s = b.calistir("SELECT kayit, surum FROM hesap WHERE cari_kodu = $1", {u8(kod)});
            if (!s.ok())
                return b.hata_sonucu(s);
            if (s.satir_sayisi() > 0)
                v = SurumluKayit{coz(s.metin(0, 0)), surum_of(s, 0, 1)};
            return IslemSonucu::tamam();
        },
        false);
    return v;
}

IslemSonucu PgDepo::hesap_kaydet(const Degisiklik& d, const Kayit& kayit, bool yeni, const Surum& beklenen)
{
    const std::string ham = alan(kayit, cari_kodu);
    const QString kod = qs(ham).trimmed();
    // Refusals leave the transaction through these flags: the body returns success without having
    // written anything, and the message is made afterwards. They are reset at the start of the
    // body, so that a body run again does not carry over an earlier answer.
    bool kod_var = false, degismis = false;
    const IslemSonucu r = calis(
        [&](pg::Baglanti& b) {
            kod_var = degismis = false;
            IslemSonucu k = kilitle(b, {Tur::Hesap});
            if (!k)
                return k;
            pg::Sonuc s = b.calistir("SELECT kayit, surum FROM hesap WHERE cari_kodu = $1 FOR UPDATE", {u8(kod)});
            if (!s.ok())
                return b.hata_sonucu(s);
            const std::string metin = kayit_metni(kayit);
            denetim_izi::Giris g = giris("cari", kod, "ekle", d);
            if (s.satir_sayisi() > 0) {
                // A new card must not overwrite a stored one, so a code in use is refused whatever
                // version was passed.
                if (yeni) {
                    kod_var = true;
                    return IslemSonucu::tamam();
                }
                // The row is locked by now, so nobody can change it between this check and the
                // update. An empty expected version means that the caller does not want the check.
                if (!beklenen.bos() && !surum_tutar(beklenen, s, 0)) {
                    degismis = true;
                    return IslemSonucu::tamam();
                }
                g.islem = QStringLiteral("degistir");
                g.alanlar = denetim_izi::alan_farki(coz(s.metin(0, 0)), kayit);
                s = b.calistir("UPDATE hesap SET cari_kodu = $2, kayit = $3, unvan = $4, musteri_grubu = $5, "
                               "surum = surum + 1 WHERE cari_kodu = $1",
                               {u8(kod), ham, metin, alan(kayit, "unvan"), alan(kayit, "musteri_grubu")});
            } else {
                // Opened from a card that has since been deleted: saving it would bring it back.
                if (!beklenen.bos()) {
                    degismis = true;
                    return IslemSonucu::tamam();
                }
                g.alanlar = denetim_izi::alan_farki(Kayit(), kayit);
                // max without GROUP BY gives one row even for an empty table, so the very first
                // account is inserted too and gets number 1; later ones go to the end of the list.
                s = b.calistir("INSERT INTO hesap (cari_kodu, sira, unvan, musteri_grubu, kayit) "
                               "SELECT $1, coalesce(max(sira), 0) + 1, $2, $3, $4 FROM hesap",
                               {ham, alan(kayit, "unvan"), alan(kayit, "musteri_grubu"), metin});
            }
            if (!s.ok())
                return b.hata_sonucu(s);
            // Saving a card without changes still raises its version but leaves no entry in the
            // audit trail.
            if (g.islem == QLatin1String("degistir") && g.alanlar.empty())
                return IslemSonucu::tamam();
            return denetim_yaz(b, {g});
        },
        true);
    if (!r)
        return r;
    if (kod_var)
        return IslemSonucu::uyari(QStringLiteral("Uyarı"), QStringLiteral("Bu cari kodu zaten mevcut!"));
    if (degismis)
        return cakisma_sonucu();
    duyur(Tur::Hesap, kod);
    return r;
}

IslemSonucu PgDepo::hesap_sil(const Degisiklik& d, const QString& kod)
{
    bool bulundu = false;
    const IslemSonucu r = calis(
        [&](pg::Baglanti& b) {
            // All three kinds are locked at once and up front, so no movement or sale can be added
            // for the account while it is being removed.
            IslemSonucu k = kilitle(b, {Tur::Hesap, Tur::Hareket, Tur::Satis});
            if (!k)
                return k;
            pg::Sonuc s = b.calistir("DELETE FROM hesap WHERE cari_kodu = $1 RETURNING kayit", {u8(kod)});
            if (!s.ok())
                return b.hata_sonucu(s);
            bulundu = s.satir_sayisi() > 0;
            // Returning an error rolls everything back, so for an unknown code no movements or
            // sales are removed either.
            if (!bulundu)
                return IslemSonucu::hata(QStringLiteral("Hata"),
                                         QStringLiteral("Seçili cari kodu '%1' bulunamadı veya silinemedi!").arg(kod));
            // The entry keeps the whole removed card, while its movements and sales are recorded
            // only by their number: 3 movements appear as hareket_sayisi going from 3 to 0.
            denetim_izi::Giris g = giris("cari", kod, "sil", d);
            g.kayit = coz(s.metin(0, 0));
            s = b.calistir("DELETE FROM hareket WHERE cari_kodu = $1", {u8(kod)});
            if (!s.ok())
                return b.hata_sonucu(s);
            const long long hareket_sayisi = s.etkilenen();
            // Sales are stored under the trimmed code, as satis_yaz_b writes them, so the code is
            // trimmed for this search, unlike the one for the movements above.
            s = b.calistir("DELETE FROM satis WHERE cari_kodu = $1", {kirp(kod)});
            if (!s.ok())
                return b.hata_sonucu(s);
            const long long satis_sayisi = s.etkilenen();
            g.alanlar = Kayit::array({Kayit{{"alan", "hareket_sayisi"}, {"eski", hareket_sayisi}, {"yeni", 0}},
                                      Kayit{{"alan", "satis_sayisi"}, {"eski", satis_sayisi}, {"yeni", 0}}});
            return denetim_yaz(b, {g});
        },
        true);
    if (r) {
        duyur(Tur::Hareket, kod);
        duyur(Tur::Satis, kod);
        duyur(Tur::Hesap, kod);
    }
    return r;
}

// ---- Movements ----

IslemSonucu PgDepo::hareketleri_tara(const QString& kod, const std::function<bool(const Satir&)>& gor) const
{
    return liste_oku("SELECT kayit FROM hareket WHERE cari_kodu = $1 ORDER BY sira", {u8(kod)}, gor);
}

IslemSonucu PgDepo::tum_hareketleri_tara(const std::function<bool(const Satir&)>& gor) const
{
    return tum_liste("hareket", "sira", gor);
}

IslemSonucu PgDepo::hareketleri_yaz(const Degisiklik& d, const std::vector<Kayit>& kayitlar, Konum konum, Eslesme es)
{
    const IslemSonucu r = calis(
        [&](pg::Baglanti& b) {
            IslemSonucu k = kilitle(b, {Tur::Hareket});
            if (!k)
                return k;
            // The entry: the movements written, over those they replace (old -> new for one).
            Kayit eskiler = Kayit::array();
            QStringList anahtarlar;
            // All replaced movements are removed before the first new one goes in. If each were
            // removed and added in turn, two records with the same pair would lose the first one
            // when the second came up.
            for (const Kayit& j : kayitlar) {
                long long n = 0;
                std::vector<std::string> giden;
                if (!(k = cift_sil(b, alan(j, cari_kodu), alan(j, belge_no), es, n, nullptr, nullptr, &giden)))
                    return k;
                for (const std::string& e : giden)
                    eskiler.push_back(coz(e));
                const QString a = qs(alan(j, cari_kodu)).trimmed() + QLatin1Char(' ') + qs(alan(j, belge_no)).trimmed();
                // Several records may belong to one document; its key appears only once in the
                // entry.
                if (!anahtarlar.contains(a))
                    anahtarlar << a;
            }
            if (!(k = hareketleri_ekle(b, kayitlar, konum)))
                return k;
            if (kayitlar.empty())
                return IslemSonucu::tamam();
            denetim_izi::Giris g =
                giris("hareket", anahtarlar.join(QStringLiteral(", ")), eskiler.empty() ? "ekle" : "degistir", d);
            // One record is described by the fields that differ from the first movement it
            // replaced, or from nothing when it is new. With several records there is no clear
            // match between old and new, so both sets are stored whole.
            if (kayitlar.size() == 1)
                g.alanlar = denetim_izi::alan_farki(eskiler.empty() ? Kayit() : eskiler[0], kayitlar[0]);
            else
                g.kayit = Kayit{{"eski", eskiler}, {"yeni", Kayit(kayitlar)}};
            return denetim_yaz(b, {g});
        },
        true);
    // The notice names an account only when a single record was written; otherwise the empty key
    // says that any account may have changed.
    if (r)
        duyur(Tur::Hareket, kayitlar.size() == 1 ? qs(alan(kayitlar.front(), cari_kodu)) : QString());
    return r;
}

IslemSonucu PgDepo::hareket_sil(const Degisiklik& d, const QString& kod, const QString& no, Eslesme es, int* silinen)
{
    long long n = 0;
    const IslemSonucu r = calis(
        [&](pg::Baglanti& b) {
            IslemSonucu k = kilitle(b, {Tur::Hareket});
            if (!k)
                return k;
            std::vector<std::string> giden;
            if (!(k = cift_sil(b, u8(kod), u8(no), es, n, nullptr, nullptr, &giden)))
                return k;
            // Finding nothing is a success with a count of 0; it leaves no entry and, further
            // down, sends no notice.
            if (n == 0)
                return IslemSonucu::tamam();
            denetim_izi::Giris g = giris("hareket", kod.trimmed() + QLatin1Char(' ') + no.trimmed(), "sil", d);
            Kayit liste = Kayit::array();
            for (const std::string& e : giden)
                liste.push_back(coz(e));
            // A single removed movement is stored as an object, several as an array in list order,
            // so a reader of the trail must expect both forms.
            g.kayit = n == 1 ? liste[0] : liste;
            return denetim_yaz(b, {g});
        },
        true);
    // The count is reported only when the change was committed. After a failure the rows are still
    // there, whatever the DELETE had counted.
    if (silinen)
        *silinen = r ? int(n) : 0;
    if (r && n > 0)
        duyur(Tur::Hareket, kod);
    return r;
}

// ---- Sales ----

std::optional<SurumluKayit> PgDepo::satis(const QString& kod, const QString& no) const
{
    std::optional<SurumluKayit> v;
    calis(
        [&](pg::Baglanti& b) {
            // Both parts of the pair are trimmed, because that is how satis_yaz_b stores them in
            // the key columns.
            const pg::Sonuc s = b.calistir("SELECT kayit, surum FROM satis WHERE cari_kodu = $1 AND belge_no = $2",
                                           {kirp(kod), kirp(no)});
            if (!s.ok())
                return b.hata_sonucu(s);
            if (s.satir_sayisi() > 0)
                v = SurumluKayit{coz(s.metin(0, 0)), surum_of(s, 0, 1)};
            return IslemSonucu::tamam();
        },
        false);
    return v;
}

IslemSonucu PgDepo::satislari_tara(const std::function<bool(const Satir&)>& gor, bool* var) const
{
    return tum_liste("satis", "sira", gor, var);
}

// ---- Cash movements, quotes ----

IslemSonucu PgDepo::kasa_hareketlerini_tara(const std::function<bool(const Satir&)>& gor) const
{
    return tum_liste("kasa_hareketi", "sira", gor);
}

IslemSonucu PgDepo::teklifleri_tara(const std::function<bool(const Satir&)>& gor) const
{
    return tum_liste("teklif", "sira", gor);
}

// ---- Stock cards ----

Kayit PgDepo::stok_kartlari() const
{
    return liste_kaydi("SELECT kayit FROM stok_karti ORDER BY sira", {});
}

std::optional<SurumluKayit> PgDepo::stok_karti(const QString& kod) const
{
    std::optional<SurumluKayit> v;
    calis(
        [&](pg::Baglanti& b) {
            const pg::Sonuc s = b.calistir("SELECT kayit, surum FROM stok_karti WHERE stok_kodu = $1", {kirp(kod)});
            if (!s.ok())
                return b.hata_sonucu(s);
            if (s.satir_sayisi() > 0)
                v = SurumluKayit{coz(s.metin(0, 0)), surum_of(s, 0, 1)};
            return IslemSonucu::tamam();
        },
        false);
    return v;
}

IslemSonucu PgDepo::stok_karti_kaydet(const Degisiklik& d, const Kayit& kart, const Surum& beklenen)
{
    const QString kod = qs(alan(kart, stok_kodu)).trimmed();
    bool degismis = false;
    const IslemSonucu r = calis(
        [&](pg::Baglanti& b) {
            degismis = false;
            IslemSonucu k = kilitle(b, {Tur::StokKarti});
            if (!k)
                return k;
            pg::Sonuc s = b.calistir("SELECT kayit, surum FROM stok_karti WHERE stok_kodu = $1 FOR UPDATE", {u8(kod)});
            if (!s.ok())
                return b.hata_sonucu(s);
            const std::string metin = kayit_metni(kart);
            denetim_izi::Giris g = giris("stok", kod, "ekle", d);
            if (s.satir_sayisi() > 0) {
                // Unlike for accounts there is no flag for a new card: with an empty expected
                // version an existing card is simply overwritten.
                if (!beklenen.bos() && !surum_tutar(beklenen, s, 0)) {
                    degismis = true;
                    return IslemSonucu::tamam();
                }
                g.islem = QStringLiteral("degistir");
                g.alanlar = denetim_izi::alan_farki(coz(s.metin(0, 0)), kart);
                // One text fills two columns: kayit keeps it as written, and fiyat_paneli gets it
                // as jsonb. Both must come from the same parameter, or they would drift apart.
                s = b.calistir("UPDATE stok_karti SET kayit = $2, stok_adi = $3, fiyat_paneli = $2::text::jsonb, "
                               "surum = surum + 1 WHERE stok_kodu = $1",
                               {u8(kod), metin, alan(kart, "stok_adi")});
            } else {
                // A version was given but the card is gone, so someone has deleted it since it was
                // opened. It is reported as a conflict instead of being created again.
                if (!beklenen.bos()) {
                    degismis = true;
                    return IslemSonucu::tamam();
                }
                g.alanlar = denetim_izi::alan_farki(Kayit(), kart);
                s = b.calistir("INSERT INTO stok_karti (stok_kodu, sira, stok_adi, fiyat_paneli, kayit) "
                               "SELECT $1, coalesce(max(sira), 0) + 1, $2, $3::text::jsonb, $3 FROM stok_karti",
                               {u8(kod), alan(kart, "stok_adi"), metin});
            }
            if (!s.ok())
                return b.hata_sonucu(s);
            if (g.islem == QLatin1String("degistir") && g.alanlar.empty())
                return IslemSonucu::tamam();
            return denetim_yaz(b, {g});
        },
        true);
    if (!r)
        return r;
    if (degismis)
        return cakisma_sonucu();
    duyur(Tur::StokKarti, kod);
    return r;
}

IslemSonucu PgDepo::stok_kartlarini_degistir(const Degisiklik& d, const std::function<bool(Kayit&)>& degistir)
{
    // The whole list in one change, one audit entry per card added, changed or removed.
    bool yazildi = false;
    const IslemSonucu r = calis(
        [&](pg::Baglanti& b) {
            yazildi = false;
            IslemSonucu k = kilitle(b, {Tur::StokKarti});
            if (!k)
                return k;
            pg::Sonuc s = b.calistir("SELECT kayit FROM stok_karti ORDER BY sira");
            if (!s.ok())
                return b.hata_sonucu(s);
            const QByteArray bayt = birlestir(s);
            Kayit liste = coz(std::string_view(bayt.constData(), size_t(bayt.size())));
            if (!liste.is_array())
                liste = Kayit::array();
            // Kept for the comparison after the write, as degistir works on the list itself. It
            // may add, change, remove and reorder cards, all of which the rewrite below takes
            // over.
            const Kayit eski = liste;
            if (!degistir(liste))
                return IslemSonucu::tamam();
            if (!liste.is_array())
                liste = Kayit::array();
            // The whole list is written anew, with the numbers starting at 1 in the order degistir
            // left. Any error from here on rolls the removal back as well, so the old cards are
            // not lost.
            s = b.calistir("DELETE FROM stok_karti");
            if (!s.ok())
                return b.hata_sonucu(s);
            QSet<QString> kalan;
            long long sira = 0;
            for (const Kayit& kart : liste) {
                const QString kod = qs(alan(kart, stok_kodu)).trimmed();
                // Codes are compared after trimming, so "S1" and "S1 " count as the same card. The
                // check names the code in its message, where a clash of keys on the server would
                // not speak the user's language.
                if (kalan.contains(kod))
                    return IslemSonucu::hata(QStringLiteral("Hata"),
                                             QStringLiteral("Stok kodu '%1' listede iki kez var.").arg(kod));
                kalan.insert(kod);
                const std::string metin = kayit_metni(kart);
                s = b.calistir("INSERT INTO stok_karti (stok_kodu, sira, stok_adi, fiyat_paneli, kayit) "
                               "VALUES ($1, $2, $3, $4::text::jsonb, $4)",
                               {u8(kod), sayi_metni(++sira), alan(kart, "stok_adi"), metin});
                if (!s.ok())
                    return b.hata_sonucu(s);
            }
            // Old and new cards are paired by their trimmed code and not by their place. The
            // entries come without a reason and a user, which the loop below adds.
            std::vector<denetim_izi::Giris> girisler =
                denetim_izi::liste_girisleri(QStringLiteral("stok"), eski, liste,
                                             [](const Kayit& kart) { return qs(alan(kart, stok_kodu)).trimmed(); });
            for (denetim_izi::Giris& g : girisler) {
                g.neden = d.neden;
                g.kullanici = d.kullanici;
            }
            yazildi = true;
            return denetim_yaz(b, girisler);
        },
        true);
    if (r && yazildi)
        duyur(Tur::StokKarti, QString());
    return r;
}

// ---- Counters ----

Deger<long long> PgDepo::sayac_cek(const Degisiklik&, Sayac sayac, const std::function<bool(long long)>& dolu)
{
    Deger<long long> v{IslemSonucu::tamam(), 0};
    const IslemSonucu r = calis(
        [&](pg::Baglanti& b) {
            IslemSonucu k = kilitle(b, {Tur::Sayac});
            if (!k)
                return k;
            // v takes the error as well as the number, and returning its result makes the
            // transaction fail with it. dolu runs inside the transaction, so a store call it makes
            // joins this one.
            v = sayac_cek_b(b, sayac, dolu);
            return v.sonuc;
        },
        true);
    if (!r)
        return {r, 0};
    duyur(Tur::Sayac, QString());
    return v;
}

// ---- Several kinds as one change ----

IslemSonucu PgDepo::islem(const Degisiklik& d, const std::vector<Tur>& turler,
                          const std::function<IslemSonucu(Islem&)>& govde)
{
    std::unique_ptr<PgIslem> son;
    // Taken here and not only in calis, because the cache is renewed after calis has returned.
    // Another thread could otherwise slip in between the commit and the new lists.
    std::lock_guard<std::recursive_mutex> kilit(m_kilit);
    // Inside another change the commit is still to come and may fail, so the cache is neither used
    // nor renewed.
    Onbellek* onbellek = m_derinlik == 0 ? &m_onbellek : nullptr;
    const IslemSonucu r = calis(
        [&](pg::Baglanti& b) {
            // Drops what an earlier run of this body left behind, so that notices and lists come
            // only from the run that was committed.
            son.reset();
            std::vector<Tur> kilitler;
            for (Tur t : turler)
                if (t != Tur::Denetim) // the trail's lock is taken when its entries are written
                    kilitler.push_back(t);
            IslemSonucu k = kilitle(b, kilitler);
            if (!k)
                return k;
            auto is = std::make_unique<PgIslem>(b, turler, onbellek);
            is->kullanici = d.kullanici;
            // The body only reads, collects its changes and draws numbers; uygula writes
            // afterwards. When the body returns an error, nothing it collected is written.
            IslemSonucu g = govde(*is);
            if (!g)
                return g;
            // This id goes onto the first sale that the change writes. It is a different one from
            // the id that calis stores for the question after a lost commit.
            const std::string kimlik = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
            if (!(k = is->uygula(kimlik)))
                return k;
            son = std::move(is);
            return g;
        },
        true);
    if (!r || !son)
        return r;
    // The new lists replace the old ones only now that the commit is known. When there is none,
    // the old list stays and its counter decides at the next read.
    if (onbellek && son->h_yeni)
        m_onbellek["hareket"] = son->h_yeni;
    if (onbellek && son->s_yeni)
        m_onbellek["satis"] = son->s_yeni;
    // One notice per kind that was touched, sent after the cache has been renewed, so a listener
    // that reads at once gets the new list.
    if (!son->h_hesaplar.isEmpty())
        duyur(Tur::Hareket, son->h_hesaplar.size() == 1 ? son->h_hesaplar.front() : QString());
    if (!son->s_hesaplar.isEmpty())
        duyur(Tur::Satis, son->s_hesaplar.size() == 1 ? son->s_hesaplar.front() : QString());
    if (son->sayac_degisti)
        duyur(Tur::Sayac, QString());
    if (son->kasa_degisti)
        duyur(Tur::Kasa, QString());
    if (son->teklif_degisti)
        duyur(Tur::Teklif, QString());
    return r;
}

// ---- Users ----

Kayit PgDepo::kullanicilar() const
{
    return liste_kaydi("SELECT kayit FROM kullanici ORDER BY sira", {});
}

IslemSonucu PgDepo::kullanicilari_degistir(const Degisiklik& d, const std::function<bool(Kayit&)>& degistir)
{
    bool yazildi = false;
    const IslemSonucu r = calis(
        [&](pg::Baglanti& b) {
            yazildi = false;
            IslemSonucu k = kilitle(b, {Tur::Kullanici});
            if (!k)
                return k;
            pg::Sonuc s = b.calistir("SELECT kayit FROM kullanici ORDER BY sira");
            if (!s.ok())
                return b.hata_sonucu(s);
            const QByteArray b_ = birlestir(s);
            Kayit liste = coz(std::string_view(b_.constData(), size_t(b_.size())));
            if (!liste.is_array())
                liste = Kayit::array();
            const Kayit eski = liste;
            if (!degistir(liste))
                return IslemSonucu::tamam();
            if (!liste.is_array())
                liste = Kayit::array();
            // An unchanged list is not written, so neither the trail nor the other programs hear
            // of it.
            if (liste == eski)
                return IslemSonucu::tamam();
            // The first list written where none was stored is no user's change: no entry.
            std::vector<denetim_izi::Giris> girisler;
            if (!eski.empty())
                girisler = ::kullanicilar::denetim_girisleri(eski, liste, d.neden);
            for (denetim_izi::Giris& g : girisler)
                g.kullanici = d.kullanici;
            // The entries are made from the two lists as a whole, before the table is emptied; an
            // error in either step undoes both.
            if (!(k = denetim_yaz(b, girisler)))
                return k;
            s = b.calistir("DELETE FROM kullanici");
            if (!s.ok())
                return b.hata_sonucu(s);
            long long sira = 0;
            if (liste.is_array())
                for (const Kayit& u : liste) {
                    // An element that is no object has no user name to store it under and is left
                    // out; the numbering goes on without a gap.
                    if (!u.is_object())
                        continue;
                    s = b.calistir("INSERT INTO kullanici (kullanici_adi, sira, kayit) VALUES ($1, $2, $3)",
                                   {kirp(alan(u, "kullanici_adi")), sayi_metni(++sira), kayit_metni(u)});
                    if (!s.ok())
                        return b.hata_sonucu(s);
                }
            yazildi = true;
            return IslemSonucu::tamam();
        },
        true);
    // Two notices, because user changes also add to the audit trail and a window that shows the
    // trail has to read it again.
    if (r && yazildi) {
        duyur(Tur::Kullanici, QString());
        duyur(Tur::Denetim, QString());
    }
    return r;
}

// ---- Audit trail ----

IslemSonucu PgDepo::denetimi_tara(const std::function<bool(const Satir&)>& gor) const
{
    return tum_liste("denetim", "id", gor);
}

// ---- Export ----

std::vector<QString> PgDepo::diger_bilgisayarlar() const
{
    std::lock_guard<std::recursive_mutex> l(m_kilit);
    std::vector<QString> v;
    std::vector<pg::BagliBilgisayar> hepsi;
    if (!baglan() || !pg::bagli_bilgisayarlar(*m_b, hepsi))
        return v;
    // Other users on this same PC are not listed, as only the PC's name is compared. A PC with two
    // users appears twice, once for each, as "PC (user)".
    for (const pg::BagliBilgisayar& b : pg::diger_bilgisayarlar(hepsi, ::kullanicilar::bilgisayar_adi()))
        v.push_back(QStringLiteral("%1 (%2)").arg(b.bilgisayar, b.kullanici));
    return v;
}

IslemSonucu PgDepo::ice_aktar(const Degisiklik& d, const QString& kaynak_klasor)
{
    const QDir kaynak(kaynak_klasor);
    if (!kaynak.exists())
        return IslemSonucu::hata(
            QStringLiteral("Hata"),
            QStringLiteral("Aktarılacak klasör bulunamadı: %1").arg(QDir::toNativeSeparators(kaynak_klasor)));
    QStringList dosyalar;
    QDirIterator it(kaynak_klasor, {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
    // Paths relative to the folder are collected for the audit entry, so it does not depend on
    // where the folder stood; sorting gives it a fixed order.
    while (it.hasNext())
        dosyalar << kaynak.relativeFilePath(it.next());
    std::sort(dosyalar.begin(), dosyalar.end());
    // Checked before the database is touched, so a wrongly chosen folder without data files does
    // not start an import.
    if (dosyalar.isEmpty())
        return IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("Aktarılacak veri dosyası yok."));
    {
        std::lock_guard<std::recursive_mutex> l(m_kilit);
        IslemSonucu r = baglan();
        if (!r)
            return r;
        // The import works on the connection directly and not through calis, so it is not part of
        // the change that writes the audit entry below. When it fails, the function ends here
        // without an entry and without notices.
        r = pg::dosyalardan_aktar(*m_b, kaynak_klasor, nullptr, true);
        if (!r)
            return r;
    }
    denetim_izi::Giris g = giris("geri_yukleme", QString(), "geri_yukle", d);
    g.alanlar = Kayit::array();
    g.alanlar.push_back(Kayit{{denetim_izi::anahtar::alan, "dosyalar"},
                              {denetim_izi::anahtar::eski, nullptr},
                              {denetim_izi::anahtar::yeni, dosyalar.join(QStringLiteral(", ")).toStdString()}});
    // Written after the import as a change of its own, so it chains on from whatever entry is the
    // newest by then.
    const IslemSonucu r = calis([&](pg::Baglanti& b) { return denetim_yaz(b, {g}); }, true);
    // The notices go out even if the entry could not be written: the data has been replaced by
    // this point, and every window has to read again.
    for (Tur t : {Tur::Ayarlar, Tur::Hesap, Tur::Hareket, Tur::Satis, Tur::StokKarti, Tur::Sayac, Tur::Kasa,
                  Tur::UretimTanimlari, Tur::Teklif, Tur::Kullanici, Tur::Denetim})
        duyur(t, QString());
    return r;
}

IslemSonucu PgDepo::disa_aktar(const QString& hedef_klasor) const
{
    // One snapshot of every kind, the users and the audit trail included: the same files the
    // migration to files writes, so a backup here restores into either store.
    std::lock_guard<std::recursive_mutex> l(m_kilit);
    // Holding the lock and calling baglan first gives the export a live connection with an
    // up-to-date schema, and keeps other threads off it while the files are written.
    const IslemSonucu r = baglan();
    if (!r)
        return r;
    return pg::dosyalara_aktar(*m_b, hedef_klasor);
}

// ---- Change notices ----

void PgDepo::izle()
{
    // A thread is started only once, so calling this again does no harm.
    if (m_dinleme.joinable())
        return;
    m_dinleme = std::thread([this] { dinle(); });
}

void PgDepo::dinle()
{
    // The listener gets the connection text and not the store's connection. The thread never takes
    // the store's lock, so a long transaction does not hold up the notices and waiting for them
    // does not hold up the work.
    pg::Dinleyici d(m_metin);
    static const std::vector<Tur> hepsi = {Tur::Ayarlar,   Tur::Hesap,   Tur::Hareket,  Tur::Satis,
                                           Tur::StokKarti, Tur::Sayac,   Tur::Kasa,     Tur::UretimTanimlari,
                                           Tur::Teklif,    Tur::Denetim, Tur::Kullanici};
    while (!m_dur) {
        const std::vector<pg::Bildirim> gelen = d.bekle(200);
        std::vector<Bildirim> v;
        // Notices of one round are gathered without repeats: ten changed movements of one account
        // make the windows read once, not ten times.
        auto ekle = [&](Tur t, const QString& a) {
            const Bildirim b{t, a};
            if (std::find(v.begin(), v.end(), b) == v.end())
                v.push_back(b);
        };
        // Notices sent while the connection was down are lost, so after a reconnect every kind is
        // announced as changed, with an empty key.
        if (d.yeniden_baglandi_al())
            for (Tur t : hepsi)
                ekle(t, QString());
        for (const pg::Bildirim& b : gelen) {
            // A sender number of 0 names no process, so such a notice is never taken for the
            // store's own.
            if (b.gonderen_pid != 0 && b.gonderen_pid == m_pid)
                continue; // ours: told when it was made
            const QString a = QString::fromStdString(b.anahtar);
            // The table ayarlar holds two objects of different kinds, and the key of the notice
            // tells them apart. A notice of "tahsilat" is passed on as a change of movements.
            if (b.tur == "ayarlar")
                ekle(b.anahtar == "uretim_tanimlari" ? Tur::UretimTanimlari : Tur::Ayarlar, QString());
            else if (b.tur == "hesap")
                ekle(Tur::Hesap, a);
            else if (b.tur == "hareket" || b.tur == "tahsilat")
                ekle(Tur::Hareket, a);
            else if (b.tur == "satis")
                ekle(Tur::Satis, a);
            else if (b.tur == "stok_karti")
                ekle(Tur::StokKarti, a);
            else if (b.tur == "sayac")
                ekle(Tur::Sayac, QString());
            else if (b.tur == "kasa_hareketi")
                ekle(Tur::Kasa, QString());
            else if (b.tur == "teklif")
                ekle(Tur::Teklif, QString());
            else if (b.tur == "kullanici")
                ekle(Tur::Kullanici, QString());
        }
        // Hands a copy of the notices to the thread this object lives in, so listeners run there
        // and not on the listening thread. With the object as context, Qt drops calls still
        // waiting when it is destroyed.
        if (!v.empty())
            QMetaObject::invokeMethod(
                this,
                [this, v] {
                    for (const Bildirim& b : v)
                        bildir(b);
                },
                Qt::QueuedConnection);
    }
}

} // namespace depo
