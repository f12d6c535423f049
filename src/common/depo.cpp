// Parts of the data store shared by every implementation.
#include "common/depo.h"
#include "common/depo_dosya.h"
#include "common/json_file.h"
#include "common/paralel.h"
#include "common/text.h"
#include <QCryptographicHash>
#include <QSet>
#include <algorithm>

namespace depo {

IslemSonucu cakisma_sonucu()
{
    return IslemSonucu::uyari(QStringLiteral("Uyarı"), CAKISMA_METNI());
}

// A conflict is known only by its text, so a store must refuse with exactly CAKISMA_METNI() (as
// cakisma_sonucu() does) for callers to tell it from other failures.
bool cakisma(const IslemSonucu& r)
{
    return !r.ok() && r.metin == CAKISMA_METNI();
}

// The version covers the serialised text, so a different key order gives a different version even
// when the values are equal.
Surum surum(const Kayit& kayit)
{
    const std::string s = json_file::dump(kayit, -1);
    // fromRawData does not copy: `s` has to stay alive until the hash is computed. The hex text
    // returned owns its own bytes.
    return {
        QCryptographicHash::hash(QByteArray::fromRawData(s.data(), int(s.size())), QCryptographicHash::Sha1).toHex()};
}

IslemSonucu Islem::satis_ciftini_tara(const QString& kod, const QString& no,
                                      const std::function<bool(const Satir&)>& gor) const
{
    const std::string k = text::anahtar_kirp(kod.toStdString()), n = text::anahtar_kirp(no.toStdString());
    return satislari_tara([&](const Satir& e) {
        // the number first: it rarely matches, so most records cost one field
        if (text::anahtar_kirp(e.metin("belge_no")) != n || text::anahtar_kirp(e.metin("cari_kodu")) != k)
            return true;
        // Without a `gor` the scan still runs to its end, and its result still tells whether the
        // list could be read.
        return !gor || gor(e);
    });
}

IslemSonucu Islem::teklif_satislarini_tara(const QString& teklif_no, const std::function<bool(const Satir&)>& gor) const
{
    const std::string t = text::anahtar_kirp(teklif_no.toStdString());
    return satislari_tara([&](const Satir& e) {
        // metin() gives "" for a missing key, so without the var() test an empty `teklif_no` would
        // match every sale that was not made from a quote.
        if (!e.var("teklif_no") || text::anahtar_kirp(e.metin("teklif_no")) != t)
            return true;
        return !gor || gor(e);
    });
}

IslemSonucu Islem::onekli_hareketleri_tara(const QString& onek, const std::function<bool(const Satir&)>& gor) const
{
    const std::string o = onek.toStdString();
    return hareketleri_tara([&](const Satir& e) {
        // The record's number is trimmed but the prefix is used as given. A number shorter than
        // the prefix does not match, and an empty prefix matches every movement. This is a plain
        // text prefix: "T-12" picks "T-12-1" but also "T-123", which the caller has to tell apart.
        if (text::anahtar_kirp(e.metin("belge_no")).compare(0, o.size(), o) != 0)
            return true;
        return !gor || gor(e);
    });
}

IslemSonucu Depo::ayarlari_yaz(const Degisiklik& d, const Kayit& ayarlar)
{
    return ayarlari_degistir(d, [&](Kayit& a) {
        // The whole object is replaced, not merged: keys missing from `ayarlar` are gone
        // afterwards, and anything that is not an object stores {}.
        a = ayarlar.is_object() ? ayarlar : Kayit::object();
        return true;
    });
}

std::vector<Kayit> Depo::hesap_hareketleri(const QString& kod) const
{
    std::vector<Kayit> v;
    hareketleri_tara(kod, [&](const Satir& s) {
        v.push_back(s.kayit());
        return true;
    });
    return v;
}

void Satir::alanlar(std::initializer_list<std::string_view> anahtarlar, std::string_view* degerler) const
{
    const Kayit k = kayit();
    // Sized before the loop, so no string moves once a view points at it. A second call on the
    // same object overwrites these texts and ends the views of the first.
    m_alan_metinleri.assign(anahtarlar.size(), std::string());
    size_t i = 0;
    for (std::string_view a : anahtarlar) {
        // The null view marks a missing key; a stored null gives the four characters "null"
        // instead.
        degerler[i] = {};
        if (k.is_object()) {
            auto it = k.find(std::string(a));
            if (it != k.end()) {
                m_alan_metinleri[i] = json_file::dump(*it, -1);
                degerler[i] = m_alan_metinleri[i];
            }
        }
        ++i;
    }
}

bool Satir::icerebilir(std::string_view parca) const
{
    // An escape could spell the text another way: only plain bytes rule it out.
    const std::string_view h = ham();
    return h.empty() || parca.empty() || h.find(parca) != std::string_view::npos ||
           h.find('\\') != std::string_view::npos;
}

std::string ham_metin(std::string_view ham_deger)
{
    return json_file::Eleman::metin_degeri(ham_deger);
}

bool ham_sayi(std::string_view ham_deger, double& deger)
{
    return json_file::Eleman::sayi_degeri(ham_deger, deger);
}

size_t parca_sayisi(size_t boyut, size_t en_az)
{
    // The limit itself already counts as large: with `en_az` 100, 99 records make one piece and
    // 100 are split.
    return boyut < en_az ? 1 : paralel::is_sayisi();
}

void yan_yana_tara(const Liste& liste, size_t parcalar,
                   const std::function<void(size_t parca, size_t sira, const Satir& s)>& gor)
{
    const size_t n = liste.boyut();
    // Zero pieces would visit no record at all.
    parcalar = std::max<size_t>(parcalar, 1);
    paralel::yan_yana(parcalar, [&](size_t p) {
        const auto [bas, son] = paralel::aralik(n, parcalar, p);
        liste.tara(bas, son, [&](size_t i, const Satir& s) {
            // Pieces may run at the same time, so `gor` must keep its results apart by `p` or
            // guard what it shares. It returns nothing, so a piece cannot be stopped early.
            gor(p, i, s);
            return true;
        });
    });
}

namespace {

// The default list: the records as compact JSON text in one buffer, scanned as the file store scans
// its files (the memory of the text, not of a parsed tree per record).
ListeOkuma listeye_oku(const std::function<IslemSonucu(const std::function<bool(const Satir&)>&)>& tara)
{
    QByteArray bayt("[");
    ListeOkuma o;
    o.sonuc = tara([&](const Satir& s) {
        const Kayit k = s.kayit();
        // Skipped entries take no position: the list's numbering counts objects only.
        if (!k.is_object())
            return true;
        // Longer than "[" means a record is already in. Testing the buffer rather than a counter
        // keeps commas right when entries are skipped: no records give [], two give
        // [{"a":1},{"b":2}].
        if (bayt.size() > 1)
            bayt.append(',');
        const std::string metin = json_file::dump(k, -1);
        bayt.append(metin.data(), int(metin.size()));
        return true;
    });
    bayt.append(']');
    // After a failed scan the buffer may hold only part of the records, so `deger` stays null and
    // only the error goes back.
    if (o.ok())
        o.deger = dosya_listesi(json_file::BuyukListe::bayttan(bayt));
    return o;
}

} // namespace

ListeOkuma Depo::hareket_listesi() const
{
    return listeye_oku([this](const std::function<bool(const Satir&)>& gor) { return tum_hareketleri_tara(gor); });
}

ListeOkuma Depo::satis_listesi(bool* var) const
{
    return listeye_oku([this, var](const std::function<bool(const Satir&)>& gor) { return satislari_tara(gor, var); });
}

// What a store does not keep yet says so instead of pretending to succeed.
static IslemSonucu desteklenmiyor()
{
    return IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("Bu veri konumu bu işlemi desteklemiyor."));
}

Kayit Depo::kullanicilar() const
{
    return Kayit::array();
}

IslemSonucu Depo::kullanicilari_degistir(const Degisiklik&, const std::function<bool(Kayit&)>&)
{
    return desteklenmiyor();
}

IslemSonucu Depo::denetimi_tara(const std::function<bool(const Satir&)>&) const
{
    return desteklenmiyor();
}

IslemSonucu Depo::ice_aktar(const Degisiklik&, const QString&)
{
    return desteklenmiyor();
}

// Asks key by key through the virtual calls. The last argument merely permits a store to stop
// reading early, so ignoring it changes no result.
void Satir::alanlar(std::initializer_list<std::string_view> anahtarlar, Alan* degerler, std::string_view) const
{
    for (std::string_view a : anahtarlar) {
        Alan& d = *degerler++;
        d.var = var(a);
        d.metin = d.var ? metin(a) : std::string();
        // `deger` counts only when `sayi` is true; in a reused array it may still hold the number
        // of an earlier record.
        d.sayi = d.var && sayi(a, d.deger);
    }
}

IslemSonucu Depo::stok_kartlarini_degistir(const Degisiklik& d, const std::function<bool(Kayit&)>& degistir)
{
    const Kayit eski = stok_kartlari();
    Kayit yeni = eski;
    if (!degistir(yeni))
        return IslemSonucu::tamam();
    // The code as compared text: a numeric 12 becomes "12", and a missing or null code becomes
    // empty, which the check below refuses.
    auto kod = [](const Kayit& k) {
        const auto it = k.is_object() ? k.find("stok_kodu") : k.end();
        if (!k.is_object() || it == k.end() || it->is_null())
            return QString();
        return QString::fromStdString(it->is_string() ? it->get<std::string>() : json_file::dump(*it, -1)).trimmed();
    };
    // Only what saving card by card can do: each stored card changed in its place (under the
    // version it was read at), new codes after them, every code once.
    if (!yeni.is_array() || yeni.size() < eski.size())
        return desteklenmiyor();
    QSet<QString> kodlar;
    for (size_t i = 0; i < yeni.size(); ++i) {
        const QString k = kod(yeni[i]);
        // The whole list is checked before the first save, so a refused list writes nothing. With
        // A, B stored, the list A, B, C passes; B, A fails at the first position, and A, B, A
        // fails on the repeated code.
        if (!yeni[i].is_object() || k.isEmpty() || kodlar.contains(k) || (i < eski.size() && kod(eski[i]) != k))
            return desteklenmiyor();
        kodlar.insert(k);
    }
    for (size_t i = 0; i < yeni.size(); ++i) {
        // Untouched cards are not saved, so another window's change to one of them causes no
        // conflict here.
        if (i < eski.size() && yeni[i] == eski[i])
            continue;
        // A stored card goes with the version it had in `eski`; a new one has none to compare.
        const IslemSonucu r = stok_karti_kaydet(d, yeni[i], i < eski.size() ? surum(eski[i]) : Surum{});
        // Stops at the first failure; cards saved before it stay saved.
        if (!r.ok())
            return r;
    }
    return IslemSonucu::tamam();
}

Surum Depo::stok_kartlari_surumu() const
{
    return surum(stok_kartlari());
}

// Null and repeated pointers are ignored, so a listener is told once per notice. The store does
// not own it: it must be taken out with dinleyici_cikar before it is destroyed.
void Depo::dinleyici_ekle(Dinleyici* d)
{
    if (d && std::find(m_dinleyiciler.begin(), m_dinleyiciler.end(), d) == m_dinleyiciler.end())
        m_dinleyiciler.push_back(d);
}

void Depo::dinleyici_cikar(Dinleyici* d)
{
    m_dinleyiciler.erase(std::remove(m_dinleyiciler.begin(), m_dinleyiciler.end(), d), m_dinleyiciler.end());
}

void Depo::bildir(const Bildirim& b)
{
    // A listener may remove itself (or another) while told: walk a copy, skip those gone.
    const std::vector<Dinleyici*> v = m_dinleyiciler;
    // The pointer is looked up before it is used, since a removed listener may already be deleted.
    // One added during the walk first hears the next notice.
    for (Dinleyici* d : v)
        if (std::find(m_dinleyiciler.begin(), m_dinleyiciler.end(), d) != m_dinleyiciler.end())
            d->degisti(b);
}

// ---- Big lists, field by field ----

std::string AlanListesi::metin_degeri(std::string_view ham)
{
    return json_file::Eleman::metin_degeri(ham);
}

bool AlanListesi::sayi_degeri(std::string_view ham, double& deger)
{
    return json_file::Eleman::sayi_degeri(ham, deger);
}

namespace {

// What a store without a quicker way gives: every record read whole, its fields kept as compact JSON.
class KayitAlanlari : public AlanListesi
{
  public:
    explicit KayitAlanlari(const std::vector<std::string>& anahtarlar) : m_anahtarlar(anahtarlar) {}
    void ekle(Kayit kayit)
    {
        // Every record adds one slot per key, missing ones too; alanlar() finds its slots by that
        // fixed width. With 3 keys, field 1 of record 2 is at 2 * 3 + 1 = 7.
        for (const std::string& a : m_anahtarlar) {
            const auto it = kayit.is_object() ? kayit.find(a) : kayit.end();
            const bool var = it != kayit.end();
            m_var.push_back(var);
            m_metin.push_back(var ? json_file::dump(*it, -1) : std::string());
        }
        m_kayitlar.push_back(std::move(kayit));
    }
    size_t boyut() const override { return m_kayitlar.size(); }
    using AlanListesi::alanlar;
    void alanlar(size_t i, std::string_view* degerler, size_t ilk) const override
    {
        const size_t k = m_anahtarlar.size();
        // The two-argument overload passes SIZE_MAX, which the minimum cuts to the number of keys.
        // Entries past `ilk` are left untouched.
        for (size_t j = 0; j < std::min(k, ilk); ++j)
            degerler[j] = m_var[i * k + j] ? std::string_view(m_metin[i * k + j]) : std::string_view();
    }
    std::string_view ham(size_t) const override { return {}; }
    Kayit kayit(size_t i) const override { return m_kayitlar[i]; }

  private:
    // A reference, not a copy: the caller's key list must outlive this object, as the parameter of
    // alanlari_oku does.
    const std::vector<std::string>& m_anahtarlar;
    std::vector<Kayit> m_kayitlar;
    // The views handed out point into these strings, so every ekle() must come before the first
    // alanlar().
    std::vector<std::string> m_metin;
    std::vector<bool> m_var;
};

} // namespace

IslemSonucu Depo::alanlari_oku(Tur tur, const std::vector<std::string>& anahtarlar,
                               const std::function<void(const AlanListesi&)>& isle) const
{
    // Lives only for this call: `isle` must copy whatever it wants to keep.
    KayitAlanlari l(anahtarlar);
    const auto gor = [&](const Satir& s) {
        l.ekle(s.kayit());
        return true;
    };
    IslemSonucu r = IslemSonucu::tamam();
    switch (tur) {
    case Tur::Hareket:
        r = tum_hareketleri_tara(gor);
        break;
    case Tur::Kasa:
        r = kasa_hareketlerini_tara(gor);
        break;
    case Tur::Satis:
        r = satislari_tara(gor);
        break;
    case Tur::Hesap:
        // hesaplar() returns no status, so `r` stays ok here. Entries that are not objects are
        // dropped, while the scans above keep them as records without fields.
        for (const Kayit& h : hesaplar())
            if (h.is_object())
                l.ekle(h);
        break;
    default:
        return desteklenmiyor();
    }
    // Records gathered before the error are thrown away, so `isle` never sees part of a list.
    if (!r.ok())
        return r;
    isle(l);
    return IslemSonucu::tamam();
}

} // namespace depo
