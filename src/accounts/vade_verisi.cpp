// The movements are read in pieces side by side (each piece reads its records' fields), then
// grouped by code in stored order. The sales are looked at only when some SATIŞ movement has no
// due date of its own.
#include "accounts/vade_verisi.h"
#include "accounts/cari_anahtarlar.h"
#include "accounts/cari_deposu.h"
#include "common/text.h"
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace vade {

namespace k = cari::anahtar;

namespace {

// Trimmed text of a raw value (ASCII blanks fast, others through QString).
std::string kirpik(std::string_view ham)
{
    // The view points at the raw stored value, so it is turned into plain text before trimming.
    std::string s = depo::ham_metin(ham);
    auto bosluk = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    // A byte of 0x80 or above belongs to a multi-byte UTF-8 character, which may be a blank such
    // as the no-break space that the byte loops below cannot recognise. QString decides in that
    // case; a Turkish letter at either end takes the same path and is kept.
    if (!s.empty() && (static_cast<unsigned char>(s.front()) >= 0x80 || static_cast<unsigned char>(s.back()) >= 0x80))
        return QString::fromStdString(s).trimmed().toStdString();
    size_t b = 0, e = s.size();
    while (b < e && bosluk(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && bosluk(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// One slot per movement, at the movement's index in the list. An empty `kod` marks a slot that the
// later passes of topla skip: a record without a code, or one of another account.
struct Okunan
{
    std::string kod;
    Hareket h;
};

// The NUL between the parts keeps different pairs apart: code "A1" with number "23" and code "A12"
// with number "3" would otherwise both give "A123".
std::string anahtar(const std::string& kod, const std::string& no)
{
    std::string a = kod;
    a.push_back('\0');
    a += no;
    return a;
}

// Due dates of the sale records, by (code, number).
std::unordered_map<std::string, QDate> satis_vadeleri(const depo::Depo& depo)
{
    std::unordered_map<std::string, QDate> v;
    const depo::ListeOkuma liste = depo.satis_listesi();
    // An unreadable sales list gives an empty map, and the movements then keep their invalid due
    // date.
    if (!liste.ok())
        return v;
    liste.deger->tara(0, liste.deger->boyut(), [&](size_t, const depo::Satir& e) {
        if (!e.icerebilir(k::vade_tarihi))
            return true;
        std::string_view d[3];
        e.alanlar({k::cari_kodu, k::belge_no, k::vade_tarihi}, d);
        if (!d[2].data())
            return true;
        const std::optional<QDate> g = text::gun_oku(QString::fromStdString(depo::ham_metin(d[2])));
        // emplace keeps the first entry, so of two sales with the same code and number the earlier
        // one in the list gives the due date.
        if (g)
            v.emplace(anahtar(kirpik(d[0]), kirpik(d[1])), *g);
        return true;
    });
    return v;
}

// Reads the movements into slots, fills in missing due dates of sales, groups the slots by account
// and last lays the card data over the result. A null `tek_kod` asks for every account; a non-null
// one, even empty, asks for just that code.
std::vector<HesapHareketleri> topla(const QString& klasor, const QString& tek_kod, bool kartlar = true)
{
    const std::shared_ptr<depo::Depo> depo = depo::ac(klasor);
    const depo::ListeOkuma okuma = depo->hareket_listesi();
    // Stands in for a list that cannot be read, so the code below needs no separate branch: the
    // size is 0 and the scans visit nothing.
    static const std::shared_ptr<const depo::Liste> bos = [] {
        class Bos : public depo::Liste
        {
          public:
            size_t boyut() const override { return 0; }
            void tara(size_t, size_t, const std::function<bool(size_t, const depo::Satir&)>&) const override {}
        };
        return std::make_shared<Bos>();
    }();
    const depo::Liste& liste = okuma.ok() ? *okuma.deger : *bos; // a list that cannot be read is empty
    const size_t n = liste.boyut();
    const std::string aranan = tek_kod.trimmed().toStdString();
    const bool tek = !tek_kod.isNull();
    // Sized before the scan so that each callback writes only to its own index. The pieces then
    // need no lock, and the stored order survives whichever piece ends first.
    std::vector<Okunan> okunan(n);
    depo::yan_yana_tara(liste, depo::parca_sayisi(n, 20000), [&](size_t, size_t i, const depo::Satir& e) {
        // Only a first sieve over the whole record: the code may also turn up in another field, so
        // the trimmed code is compared exactly further down.
        if (tek && !e.icerebilir(aranan))
            return;
        std::string_view d[8];
        // The code comes first and the other seven follow in the order hareket_degerlerden
        // expects, which is why it is handed `d + 1`. A field added or moved here must be matched
        // there.
        e.alanlar({k::cari_kodu, k::islem_tipi, k::tarih, k::vade_tarihi, k::belge_no, k::kapatilan_belge, k::borc,
                   k::alacak},
                  d);
        Okunan& o = okunan[i];
        o.kod = kirpik(d[0]);
        if (o.kod.empty() || (tek && o.kod != aranan)) {
            o.kod.clear();
            return;
        }
        o.h = hareket_degerlerden(d + 1);
    });

    bool vadesiz_satis = false;
    for (const Okunan& o : okunan)
        if (!o.kod.empty() && o.h.tur == Tur::Satis && !o.h.vade.isValid()) {
            vadesiz_satis = true;
            break;
        }
    if (vadesiz_satis) {
        const auto vadeler = satis_vadeleri(*depo);
        if (!vadeler.empty())
            for (Okunan& o : okunan)
                if (!o.kod.empty() && o.h.tur == Tur::Satis && !o.h.vade.isValid()) {
                    // Both sides of the key are trimmed. Only sales without a valid due date get
                    // here, so a date on the movement itself wins over the one in the sale record.
                    auto it = vadeler.find(anahtar(o.kod, o.h.belge_no));
                    if (it != vadeler.end())
                        o.h.vade = it->second;
                }
    }

    // Accounts in the order of their first movement; each account's list is sized before it is filled.
    std::vector<HesapHareketleri> hesaplar;
    std::unordered_map<std::string, size_t> sira;
    sira.reserve(4096);
    // SIZE_MAX stands for a movement that belongs to no account in the result.
    std::vector<size_t> hangi(n, SIZE_MAX);
    std::vector<size_t> adet;
    for (size_t i = 0; i < n; ++i) {
        Okunan& o = okunan[i];
        if (o.kod.empty())
            continue;
        // The size is taken before the push below, so it is the index the new account will get.
        // Movements with codes A, B, A give `hangi` 0, 1, 0 and `adet` 2, 1.
        auto [it, yeni] = sira.try_emplace(o.kod, hesaplar.size());
        if (yeni) {
            HesapHareketleri h;
            h.kod = QString::fromStdString(o.kod);
            // The title of the account's first movement, until its card gives one.
            liste.tara(i, i + 1, [&](size_t, const depo::Satir& e) {
                h.unvan = QString::fromStdString(e.metin(k::unvan)).trimmed();
                return true;
            });
            hesaplar.push_back(std::move(h));
            adet.push_back(0);
        }
        hangi[i] = it->second;
        ++adet[it->second];
    }
    for (size_t j = 0; j < hesaplar.size(); ++j)
        hesaplar[j].hareketler.reserve(adet[j]);
    // Going through the slots by index keeps each account's movements in file order. The movements
    // are moved out, so `okunan` must not be read after this loop.
    for (size_t i = 0; i < n; ++i)
        if (hangi[i] != SIZE_MAX)
            hesaplar[hangi[i]].hareketler.push_back(std::move(okunan[i].h));
    // A single account without movements still gets an entry, so the caller receives its code and
    // the card loop can add title and group.
    if (tek && hesaplar.empty()) {
        HesapHareketleri h;
        h.kod = QString::fromStdString(aranan);
        hesaplar.push_back(std::move(h));
    }

    // Titles and groups of the account cards.
    if (!kartlar)
        return hesaplar;
    for (const Json& kart : depo->hesaplar()) {
        auto it = sira.find(cari::alan(kart, k::cari_kodu).trimmed().toStdString());
        // An account without movements is not in `sira`, so the single entry made above is found
        // by comparing its code instead.
        HesapHareketleri* h =
            it != sira.end() ? &hesaplar[it->second]
            : (tek && !hesaplar.empty() && cari::alan(kart, k::cari_kodu).trimmed() == hesaplar[0].kod) ? &hesaplar[0]
                                                                                                        : nullptr;
        // A non-null group means a card was already applied, so the first card of a code wins over
        // later duplicates.
        if (!h || !h->grup.isNull())
            continue;
        const QString unvan = cari::alan(kart, k::unvan).trimmed();
        if (!unvan.isEmpty())
            h->unvan = unvan;
        h->grup = cari::alan(kart, k::musteri_grubu).trimmed();
        // Makes the group non-null even when the card has none; otherwise a second card with the
        // same code would be applied as well.
        if (h->grup.isNull())
            h->grup = QStringLiteral("");
    }
    return hesaplar;
}

} // namespace

std::vector<HesapHareketleri> tum_hesap_hareketleri(const QString& klasor, bool kartlar)
{
    return topla(klasor, QString(), kartlar);
}

HesapHareketleri hesap_hareketleri(const QString& klasor, const QString& kod)
{
    // A null code would mean all accounts to topla, so it is turned into an empty one.
    std::vector<HesapHareketleri> v = topla(klasor, kod.isNull() ? QStringLiteral("") : kod);
    return v.empty() ? HesapHareketleri{} : std::move(v[0]);
}

std::vector<Kalem> acik_satislar(const QString& klasor, const QString& kod, const QDate& gun)
{
    std::vector<Kalem> v;
    // The loop keeps the whole temporary AcikKalemler alive through its member, so moving items
    // out of it is fine. Sales without a number are left out, since a collection names its sale by
    // number.
    for (Kalem& k : acik_kalemler(hesap_hareketleri(klasor, kod).hareketler, gun).kalemler)
        if (k.satis && !k.belge_no.empty())
            v.push_back(std::move(k));
    return v;
}

QString acik_satis_metni(const Kalem& k)
{
    return QStringLiteral("%1 – %2, vade %3")
        .arg(QString::fromStdString(k.belge_no), kurus_metni(k.kalan), tarih_metni(k.vade));
}

} // namespace vade
