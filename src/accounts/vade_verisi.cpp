// The movement file is scanned in pieces side by side (each piece reads its elements' fields), then
// grouped by code in file order. The sales file is looked at only when some SATIŞ movement has no
// due date of its own, and scanned only when its bytes hold a due date at all.
#include "accounts/vade_verisi.h"
#include "accounts/cari_anahtarlar.h"
#include "accounts/cari_deposu.h"
#include "common/paralel.h"
#include "common/text.h"
#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace vade {

namespace k = cari::anahtar;

namespace {

template <typename F> void parcali(size_t n, F is)
{
    const size_t parca = n < 20000 ? 1 : paralel::is_sayisi();
    paralel::yan_yana(parca, [&](size_t i) {
        const auto [bas, son] = paralel::aralik(n, parca, i);
        is(bas, son);
    });
}

// Trimmed text of a raw value (ASCII blanks fast, others through QString).
std::string kirpik(std::string_view ham)
{
    std::string s = json_file::Eleman::metin_degeri(ham);
    auto bosluk = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    if (!s.empty() && (static_cast<unsigned char>(s.front()) >= 0x80 || static_cast<unsigned char>(s.back()) >= 0x80))
        return QString::fromStdString(s).trimmed().toStdString();
    size_t b = 0, e = s.size();
    while (b < e && bosluk(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && bosluk(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

struct Okunan
{
    std::string kod;
    std::string_view unvan_ham;
    Hareket h;
};

std::string anahtar(const std::string& kod, const std::string& no)
{
    std::string a = kod;
    a.push_back('\0');
    a += no;
    return a;
}

// Whether the file's bytes hold `aranan`, read in pieces through one small buffer: a file that holds
// no due date at all is not scanned (and no copy of it is made).
bool icerir(const QString& yol, std::string_view aranan)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 parca = 1 << 20;
    QByteArray tampon(int(parca + qint64(aranan.size())), Qt::Uninitialized);
    qint64 eldeki = 0; // bytes kept from the previous piece (the tail a match may start in)
    for (;;) {
        const qint64 n = f.read(tampon.data() + eldeki, parca);
        if (n <= 0)
            return false;
        const std::string_view g(tampon.constData(), size_t(eldeki + n));
        if (g.find(aranan) != std::string_view::npos)
            return true;
        eldeki = std::min<qint64>(qint64(aranan.size()) - 1, qint64(g.size()));
        std::memmove(tampon.data(), g.data() + g.size() - size_t(eldeki), size_t(eldeki));
    }
}

// Due dates of the sale records, by (code, number); empty when the file holds none.
std::unordered_map<std::string, QDate> satis_vadeleri(const QString& klasor)
{
    std::unordered_map<std::string, QDate> v;
    const QString yol = cari::dosya_yolu(klasor, cari::dosya::satislar);
    if (!icerir(yol, k::vade_tarihi))
        return v;
    const auto liste = json_file::BuyukListe::oku(yol);
    for (size_t i = 0; i < liste.boyut(); ++i) {
        const json_file::Eleman e = liste.eleman(i);
        if (e.ham().find(k::vade_tarihi) == std::string_view::npos)
            continue;
        std::string_view d[3];
        e.alanlar({k::cari_kodu, k::belge_no, k::vade_tarihi}, d);
        const std::optional<QDate> g = text::gun_oku(QString::fromStdString(json_file::Eleman::metin_degeri(d[2])));
        if (g)
            v.emplace(anahtar(kirpik(d[0]), kirpik(d[1])), *g);
    }
    return v;
}

std::vector<HesapHareketleri> topla(const QString& klasor, const QString& tek_kod, bool kartlar = true)
{
    const auto liste = json_file::BuyukListe::oku(cari::dosya_yolu(klasor, cari::dosya::hareketler));
    const size_t n = liste.boyut();
    const std::string aranan = tek_kod.trimmed().toStdString();
    const bool tek = !tek_kod.isNull();
    std::vector<Okunan> okunan(n);
    parcali(n, [&](size_t bas, size_t son) {
        for (size_t i = bas; i < son; ++i) {
            const json_file::Eleman e = liste.eleman(i);
            std::string_view d[9];
            e.alanlar({k::cari_kodu, k::unvan, k::islem_tipi, k::tarih, k::vade_tarihi, k::belge_no, k::kapatilan_belge,
                       k::borc, k::alacak},
                      d);
            Okunan& o = okunan[i];
            o.kod = kirpik(d[0]);
            if (o.kod.empty() || (tek && o.kod != aranan)) {
                o.kod.clear();
                continue;
            }
            o.unvan_ham = d[1];
            o.h = hareket_degerlerden(d + 2);
        }
    });

    bool vadesiz_satis = false;
    for (const Okunan& o : okunan)
        if (!o.kod.empty() && o.h.tur == Tur::Satis && !o.h.vade.isValid()) {
            vadesiz_satis = true;
            break;
        }
    if (vadesiz_satis) {
        const auto vadeler = satis_vadeleri(klasor);
        if (!vadeler.empty())
            for (Okunan& o : okunan)
                if (!o.kod.empty() && o.h.tur == Tur::Satis && !o.h.vade.isValid()) {
                    auto it = vadeler.find(anahtar(o.kod, o.h.belge_no));
                    if (it != vadeler.end())
                        o.h.vade = it->second;
                }
    }

    // Accounts in the order of their first movement; each account's list is sized before it is filled.
    std::vector<HesapHareketleri> hesaplar;
    std::unordered_map<std::string, size_t> sira;
    sira.reserve(4096);
    std::vector<size_t> hangi(n, SIZE_MAX);
    std::vector<size_t> adet;
    for (size_t i = 0; i < n; ++i) {
        Okunan& o = okunan[i];
        if (o.kod.empty())
            continue;
        auto [it, yeni] = sira.try_emplace(o.kod, hesaplar.size());
        if (yeni) {
            HesapHareketleri h;
            h.kod = QString::fromStdString(o.kod);
            h.unvan = QString::fromStdString(json_file::Eleman::metin_degeri(o.unvan_ham)).trimmed();
            hesaplar.push_back(std::move(h));
            adet.push_back(0);
        }
        hangi[i] = it->second;
        ++adet[it->second];
    }
    for (size_t j = 0; j < hesaplar.size(); ++j)
        hesaplar[j].hareketler.reserve(adet[j]);
    for (size_t i = 0; i < n; ++i)
        if (hangi[i] != SIZE_MAX)
            hesaplar[hangi[i]].hareketler.push_back(std::move(okunan[i].h));
    if (tek && hesaplar.empty()) {
        HesapHareketleri h;
        h.kod = QString::fromStdString(aranan);
        hesaplar.push_back(std::move(h));
    }

    // Titles and groups of the account cards.
    if (!kartlar)
        return hesaplar;
    for (const Json& kart : cari::hesaplari_oku(klasor)) {
        auto it = sira.find(cari::alan(kart, k::cari_kodu).trimmed().toStdString());
        HesapHareketleri* h =
            it != sira.end() ? &hesaplar[it->second]
            : (tek && !hesaplar.empty() && cari::alan(kart, k::cari_kodu).trimmed() == hesaplar[0].kod) ? &hesaplar[0]
                                                                                                        : nullptr;
        if (!h || !h->grup.isNull())
            continue;
        const QString unvan = cari::alan(kart, k::unvan).trimmed();
        if (!unvan.isEmpty())
            h->unvan = unvan;
        h->grup = cari::alan(kart, k::musteri_grubu).trimmed();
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
    std::vector<HesapHareketleri> v = topla(klasor, kod.isNull() ? QStringLiteral("") : kod);
    return v.empty() ? HesapHareketleri{} : std::move(v[0]);
}

std::vector<Kalem> acik_satislar(const QString& klasor, const QString& kod, const QDate& gun)
{
    std::vector<Kalem> v;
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
