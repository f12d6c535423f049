/*
 * Turns changes into audit entries linked by hash, stores them in pieces, and reads them back for
 * checking and display. Differences between old and new records become Giris values; an Ekleme
 * picks the files involved when it is built, and its planla, run inside json_file::coklu_degistir,
 * gives them their place and hashes through kayit_olustur. Reading goes the other way: depo hands
 * over the stored rows, dogrula recomputes the hashes in order, and suz and alanlar_metni prepare
 * entries for showing. The order of paths from yollar() and the indexes in planla must agree.
 */
#include "common/denetim_izi.h"
#include "common/depo.h"
#include "common/kullanicilar.h"
#include "common/saat.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <openssl/evp.h>

namespace denetim_izi {

namespace A = anahtar;

namespace {

std::string hex(const unsigned char* p, unsigned n)
{
    static const char rakam[] = "0123456789abcdef";
    std::string s(size_t(n) * 2, '0');
    for (unsigned i = 0; i < n; ++i) {
        s[2 * i] = rakam[p[i] >> 4];
        s[2 * i + 1] = rakam[p[i] & 15];
    }
    return s;
}

std::string sha256_hex(const std::string& veri)
{
    unsigned char ozet[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    // A failed digest gives an empty string. dogrula counts an empty `ozet` as broken, so such a
    // result cannot pass for a valid hash.
    if (EVP_Digest(veri.data(), veri.size(), ozet, &n, EVP_sha256(), nullptr) != 1)
        return {};
    return hex(ozet, n);
}

// A missing field and one of another type both read as "", so dogrula can report a damaged entry
// instead of throwing on it.
std::string metin(const Json& k, const char* alan)
{
    const auto it = k.find(alan);
    return it != k.end() && it->is_string() ? it->get<std::string>() : std::string();
}

QString qmetin(const Json& k, const char* alan)
{
    return QString::fromStdString(metin(k, alan));
}

std::string u8(const QString& s)
{
    return json_file::gecerli_utf8(s.toStdString());
}

// Piece 7 becomes denetim_izi-000007.json. The zero padding makes name order equal number order,
// and the six digits must match the six "?" of the pattern in kapali_parcalar.
QString parca_adi(int n)
{
    return QStringLiteral("denetim_izi-%1.json").arg(n, 6, 10, QLatin1Char('0'));
}

// Full pieces of the folder, oldest first.
QStringList kapali_parcalar(const QString& klasor)
{
    QStringList adlar = QDir(klasor).entryList({QStringLiteral("denetim_izi-??????.json")}, QDir::Files, QDir::Name);
    QStringList yollar;
    for (const QString& a : adlar)
        yollar << QDir(klasor).filePath(a);
    return yollar;
}

int parca_no(const QString& yol)
{
    const QString ad = QFileInfo(yol).completeBaseName(); // denetim_izi-000001
    return ad.mid(ad.lastIndexOf(QLatin1Char('-')) + 1).toInt();
}

// True for no bytes at all as well; planla uses it to treat a blank file as an empty trail rather
// than a damaged one.
bool bos_bayt(std::string_view b)
{
    for (char c : b)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            return false;
    return true;
}

// Place in the chain of the newest entry of a piece (false when it holds none).
bool son_halka(const json_file::BuyukListe& l, long long& sira, std::string& ozet)
{
    if (l.durum() != json_file::Durum::Gecerli || l.boyut() == 0)
        return false;
    const json_file::Eleman e = l.eleman(l.boyut() - 1);
    double s = 0;
    // An entry without a numeric `sira` takes its position in this piece instead.
    sira = e.sayi(A::sira, s) ? static_cast<long long>(s) : static_cast<long long>(l.boyut());
    ozet = e.metin(A::ozet);
    return true;
}

} // namespace

// Lists the fields of the old record first, then those found in the new one alone; a side that
// lacks the field is written as null. {a:1, b:2} against {a:1, c:3} gives b: 2 -> null and c: null
// -> 3. Anything that is not an object counts as an empty one, so a null old record yields the
// whole new record as additions.
Json alan_farki(const Json& eski, const Json& yeni)
{
    Json fark = Json::array();
    auto ekle_ = [&](const std::string& k, const Json& e, const Json& y) {
        fark.push_back(Json{{A::alan, k}, {A::eski, e}, {A::yeni, y}});
    };
    // Named because the references below may bind to it and must stay valid until the end.
    const Json bos = Json::object();
    const Json& e = eski.is_object() ? eski : bos;
    const Json& y = yeni.is_object() ? yeni : bos;
    for (auto it = e.begin(); it != e.end(); ++it) {
        const auto j = y.find(it.key());
        if (j == y.end())
            ekle_(it.key(), it.value(), nullptr);
        else if (*j != it.value())
            ekle_(it.key(), it.value(), *j);
    }
    for (auto it = y.begin(); it != y.end(); ++it)
        if (!e.contains(it.key()))
            ekle_(it.key(), nullptr, it.value());
    return fark;
}

Json nesne_farki(const Json& eski, const Json& yeni, bool gruplar)
{
    // Flattens one level, so {"sifre": {"parola": "x"}} becomes "sifre.parola". An empty group
    // keeps its own key; it would otherwise vanish from the comparison.
    auto duz = [gruplar](const Json& n) {
        Json d = Json::object();
        for (auto it = n.begin(); it != n.end(); ++it) {
            if (gruplar && it->is_object() && !it->empty())
                for (auto j = it->begin(); j != it->end(); ++j)
                    d[it.key() + "." + j.key()] = *j;
            else
                d[it.key()] = *it;
        }
        return d;
    };
    Json fark = alan_farki(duz(eski), duz(yeni));
    // Masking comes after the comparison, so a changed password is still noticed while its value
    // stays out. The test runs on the whole dotted key, so a group with such a name masks its
    // fields too.
    for (Json& a : fark) {
        const QString ad = QString::fromStdString(a.value(A::alan, std::string())).toLower();
        if (!ad.contains(QLatin1String("parola")) && !ad.contains(QLatin1String("password")))
            continue;
        // `k` is one of the two arrays named in this list, so comparing pointers is enough. A null
        // is left alone, which still shows that the password was added or removed.
        for (const char* k : {A::eski, A::yeni})
            if (!a[k].is_null())
                a[k] = k == A::eski ? "(gizli)" : "(değiştirildi)";
    }
    return fark;
}

// With old keys A, B and new keys B (changed), C, the result is "degistir" B, "ekle" C, "sil" A.
// Unchanged records produce no entry.
std::vector<Giris> liste_girisleri(const QString& tur, const Json& eski, const Json& yeni,
                                   const std::function<QString(const Json&)>& anahtar)
{
    auto giris = [&](const QString& a, const char* islem) {
        Giris g;
        g.tur = tur;
        g.anahtar = a;
        g.islem = QString::fromLatin1(islem);
        return g;
    };
    // The hash finds old records by key but has no order, so `eski_sira` keeps it for the
    // deletions. The pointers refer into `eski`, which must not change while they are used.
    QHash<QString, const Json*> eskiler;
    QStringList eski_sira;
    if (eski.is_array())
        for (const Json& k : eski) {
            const QString a = anahtar(k);
            if (!eskiler.contains(a)) {
                eskiler.insert(a, &k);
                eski_sira << a;
            }
        }
    std::vector<Giris> v;
    QSet<QString> kalan;
    if (yeni.is_array())
        for (const Json& k : yeni) {
            const QString a = anahtar(k);
            if (kalan.contains(a))
                continue;
            kalan.insert(a);
            const Json* o = eskiler.value(a, nullptr);
            Giris g = giris(a, o ? "degistir" : "ekle");
            g.alanlar = alan_farki(o ? *o : Json(), k);
            // An added record is kept even if it has no fields; a known one needs at least one
            // difference.
            if (!o || !g.alanlar.empty())
                v.push_back(std::move(g));
        }
    for (const QString& a : eski_sira)
        if (!kalan.contains(a)) {
            Giris g = giris(a, "sil");
            g.kayit = *eskiler.value(a);
            v.push_back(std::move(g));
        }
    return v;
}

// Works on a copy without `ozet`, since a hash cannot cover itself. `onceki_ozet` stays in, so the
// link is covered as well. Stored hashes depend on this exact compact text: another dump format
// would make existing entries fail in dogrula.
std::string ozet_hesapla(const Json& kayit)
{
    Json k = kayit;
    if (k.is_object())
        k.erase(A::ozet);
    return sha256_hex(json_file::dump(k, -1));
}

Json kayit_olustur(const Giris& g, long long sira, const std::string& onceki_ozet)
{
    Json k = Json::object();
    k[A::sira] = sira;
    k[A::zaman] = saat::simdi().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
    k[A::kullanici] =
        u8(g.kullanici.trimmed().isEmpty() ? kullanicilar::oturum().kullanici_adi : g.kullanici.trimmed());
    k[A::bilgisayar] = u8(kullanicilar::bilgisayar_adi());
    k[A::tur] = u8(g.tur);
    k[A::anahtar] = u8(g.anahtar);
    k[A::islem] = u8(g.islem);
    k[A::alanlar] = g.alanlar.is_array() ? g.alanlar : Json::array();
    if (!g.neden.trimmed().isEmpty())
        k[A::neden] = u8(g.neden.trimmed());
    if (!g.kayit.is_null())
        k[A::kayit] = g.kayit;
    k[A::onceki_ozet] = onceki_ozet;
    // Must stay the last field set: anything added or altered afterwards would no longer match the
    // hash.
    k[A::ozet] = ozet_hesapla(k);
    return k;
}

// Stops at the first failure, so `bozuk` names the earliest broken place, while `sayi` counts the
// whole list either way. If entry 5 of 8 is removed, the former sixth stands in fifth place with a
// link to the missing hash, and `bozuk` is 5.
Dogrulama dogrula(const std::vector<Json>& kayitlar)
{
    Dogrulama d;
    std::string onceki;
    long long n = 0;
    auto boz = [&](const QString& neden) {
        d.saglam = false;
        d.bozuk = n;
        d.metin = QStringLiteral("Denetim izi %1. kayıtta bozulmuş: %2").arg(n).arg(neden);
    };
    for (const Json& k : kayitlar) {
        ++n;
        if (!k.is_object()) {
            boz(QStringLiteral("kayıt okunamıyor."));
            break;
        }
        const std::string ozet = metin(k, A::ozet);
        if (ozet.empty() || ozet != ozet_hesapla(k)) {
            boz(QStringLiteral("kaydın içeriği özetiyle tutmuyor (kayıt değiştirilmiş)."));
            break;
        }
        // The first entry is compared with "", which is what planla gives to an entry that has
        // nothing before it.
        if (metin(k, A::onceki_ozet) != onceki) {
            boz(QStringLiteral("önceki kayıtla bağı tutmuyor (bir kayıt silinmiş, değiştirilmiş ya da yeri "
                               "değiştirilmiş)."));
            break;
        }
        onceki = ozet;
    }
    d.sayi = static_cast<long long>(kayitlar.size());
    if (d.saglam) {
        d.son_ozet = onceki;
        d.metin = QStringLiteral("Denetim izi sağlam (%1 kayıt).").arg(d.sayi);
    }
    return d;
}

QStringList parca_dosyalari(const QString& klasor)
{
    QStringList l = kapali_parcalar(klasor);
    l << QDir(klasor).filePath(QString::fromUtf8(A::dosya));
    return l;
}

std::vector<Json> tumunu_oku(const QString& klasor)
{
    std::vector<Json> v;
    const IslemSonucu r = depo::ac(klasor)->denetimi_tara([&](const depo::Satir& s) {
        v.push_back(s.kayit());
        return true;
    });
    if (!r.ok())
        v.push_back(nullptr); // a piece that cannot be read breaks the chain here
    return v;
}

Dogrulama zinciri_dogrula(const QString& klasor)
{
    return dogrula(tumunu_oku(klasor));
}

std::string son_ozet(const QString& klasor)
{
    std::string ozet;
    depo::ac(klasor)->denetimi_tara([&](const depo::Satir& s) {
        // Overwritten row by row, so the last row read leaves its hash here; without rows it stays
        // "".
        ozet = s.metin(A::ozet);
        return true;
    });
    return ozet;
}

Ekleme::Ekleme(const QString& klasor, std::vector<Giris> girisler)
    : m_klasor(klasor), m_girisler(std::move(girisler)), m_acik(QDir(klasor).filePath(QString::fromUtf8(A::dosya)))
{
    const QStringList kapali = kapali_parcalar(klasor);
    if (!kapali.isEmpty())
        m_onceki = kapali.last();
    // Whether the open piece is full is decided before the change takes its locks (the list of files
    // is fixed then); a piece another process filled in the meantime just grows past PARCA.
    const json_file::BuyukListe acik = json_file::BuyukListe::oku(m_acik);
    // With 200 entries in the open piece and denetim_izi-000003.json the newest full one, the next
    // name is denetim_izi-000004.json.
    if (acik.boyut() >= size_t(PARCA))
        m_kapali = QDir(klasor).filePath(parca_adi(m_onceki.isEmpty() ? 1 : parca_no(m_onceki) + 1));
    else if (acik.boyut() > 0)
        m_onceki.clear(); // not needed: the chain continues from the open piece
}

// planla finds the files by position: the open piece first, then the new full piece if planned,
// then the newest existing one if needed. A change here needs the same change there.
QStringList Ekleme::yollar() const
{
    QStringList y{m_acik};
    if (!m_kapali.isEmpty())
        y << m_kapali;
    if (!m_onceki.isEmpty())
        y << m_onceki;
    return y;
}

bool Ekleme::planla(std::vector<json_file::IslemDosyasi>& d, size_t ilk, QString* hata)
{
    if (ilk >= d.size())
        return false;
    json_file::IslemDosyasi& acik = d[ilk];
    json_file::IslemDosyasi* kapali = m_kapali.isEmpty() ? nullptr : &d[ilk + 1];
    const json_file::IslemDosyasi* onceki = m_onceki.isEmpty() ? nullptr : &d[ilk + (kapali ? 2 : 1)];
    // Writing a new list over a damaged piece would lose its entries, so the whole change is
    // refused.
    if (acik.mevcut.durum() == json_file::Durum::Bozuk && !bos_bayt(acik.mevcut.bayt())) {
        if (hata)
            *hata = QStringLiteral("Denetim izi dosyası okunamıyor: %1").arg(QDir::toNativeSeparators(m_acik));
        return false;
    }
    long long sira = 0;
    std::string ozet;
    // son_halka leaves its outputs untouched when it returns false. With no earlier entry in
    // either piece, numbering starts at 1 with an empty link.
    if (!son_halka(acik.mevcut, sira, ozet) && onceki)
        son_halka(onceki->mevcut, sira, ozet);
    std::vector<Json> yeni;
    for (const Giris& g : m_girisler) {
        // Entries added together are linked to one another: after 200 come 201 and 202, and 202
        // carries the hash of 201.
        yeni.push_back(kayit_olustur(g, ++sira, ozet));
        ozet = metin(yeni.back(), A::ozet);
    }
    // Checked again on the content the change has read: if the full piece has appeared meanwhile,
    // or the open one is no longer full, nothing is moved and the existing full piece is not
    // overwritten.
    const bool dondur =
        kapali && kapali->mevcut.durum() == json_file::Durum::Yok && acik.mevcut.boyut() >= size_t(PARCA);
    if (dondur || acik.mevcut.durum() != json_file::Durum::Gecerli) {
        if (dondur) {
            // The full piece receives the open one's bytes unchanged, and the open piece restarts
            // with the new entries alone. The chain carries over because the last hash was taken
            // above.
            const std::string_view b = acik.mevcut.bayt();
            kapali->yeni_bayt = QByteArray(b.data(), int(b.size()));
        }
        Json liste = Json::array();
        for (Json& k : yeni)
            liste.push_back(std::move(k));
        acik.yeni_bayt = QByteArray::fromStdString(json_file::dump(liste, 4));
    } else {
        // A readable open piece that is not being closed gets the entries appended at its end.
        json_file::BuyukDegisiklik c;
        c.sona = std::move(yeni);
        acik.degisiklik = std::move(c);
    }
    return true;
}

IslemSonucu ekle(const QString& klasor, const std::vector<Giris>& girisler)
{
    if (girisler.empty())
        return IslemSonucu::tamam();
    Ekleme e(klasor, girisler);
    QString hata;
    QDir().mkpath(klasor);
    const auto s = json_file::coklu_degistir(
        e.yollar(), [&](std::vector<json_file::IslemDosyasi>& d) { return e.planla(d, 0, &hata); });
    // Set by planla when it refuses, so this reason takes precedence over the general write error.
    if (!hata.isEmpty())
        return IslemSonucu::hata(QStringLiteral("Hata"), hata);
    if (!s.ok) {
        IslemSonucu r = IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("Denetim izi yazılamadı:\n") + s.hata);
        r.bozuk_dosya = s.bozuk_dosya;
        return r;
    }
    return IslemSonucu::tamam();
}

// Both dates are inclusive, so equal bounds select one day. Once a bound is set, an entry whose
// time cannot be read drops out. User and kind must match exactly, while the key matches on any
// part, ignoring case.
std::vector<Json> suz(const std::vector<Json>& kayitlar, const Suzgec& s)
{
    std::vector<Json> v;
    const QString kullanici = s.kullanici.trimmed();
    const QString tur = s.tur.trimmed();
    const QString anahtar_ = s.anahtar.trimmed();
    for (const Json& k : kayitlar) {
        if (!k.is_object())
            continue;
        const QDate gun = QDateTime::fromString(qmetin(k, A::zaman), Qt::ISODate).date();
        if (s.bas.isValid() && (!gun.isValid() || gun < s.bas))
            continue;
        if (s.bit.isValid() && (!gun.isValid() || gun > s.bit))
            continue;
        if (!kullanici.isEmpty() && qmetin(k, A::kullanici) != kullanici)
            continue;
        if (!tur.isEmpty() && qmetin(k, A::tur) != tur)
            continue;
        if (!anahtar_.isEmpty() && !qmetin(k, A::anahtar).contains(anahtar_, Qt::CaseInsensitive))
            continue;
        v.push_back(k);
    }
    return v;
}

QString alanlar_metni(const Json& kayit)
{
    QStringList parcalar;
    const auto it = kayit.find(A::alanlar);
    if (it == kayit.end() || !it->is_array())
        return {};
    // Strings appear without quotes, null as a dash and other values as compact JSON, for example
    // "fiyat: 10 → 12".
    auto yaz = [](const Json& j) {
        if (j.is_null())
            return QStringLiteral("—");
        if (j.is_string())
            return QString::fromStdString(j.get<std::string>());
        return QString::fromStdString(json_file::dump(j, -1));
    };
    for (const Json& a : *it)
        if (a.is_object())
            parcalar << QStringLiteral("%1: %2 → %3")
                            .arg(qmetin(a, A::alan), yaz(a.value(A::eski, Json())), yaz(a.value(A::yeni, Json())));
    return parcalar.join(QStringLiteral("; "));
}

} // namespace denetim_izi
