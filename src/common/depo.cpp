// Parts of the data store shared by every implementation.
#include "common/depo.h"
#include "common/json_file.h"
#include <QCryptographicHash>
#include <QSet>
#include <algorithm>

namespace depo {

IslemSonucu cakisma_sonucu()
{
    return IslemSonucu::uyari(QStringLiteral("Uyarı"), CAKISMA_METNI());
}

bool cakisma(const IslemSonucu& r)
{
    return !r.ok() && r.metin == CAKISMA_METNI();
}

Surum surum(const Kayit& kayit)
{
    const std::string s = json_file::dump(kayit, -1);
    return {
        QCryptographicHash::hash(QByteArray::fromRawData(s.data(), int(s.size())), QCryptographicHash::Sha1).toHex()};
}

IslemSonucu Depo::ayarlari_yaz(const Degisiklik& d, const Kayit& ayarlar)
{
    return ayarlari_degistir(d, [&](Kayit& a) {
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

void Satir::alanlar(std::initializer_list<std::string_view> anahtarlar, Alan* degerler, std::string_view) const
{
    for (std::string_view a : anahtarlar) {
        Alan& d = *degerler++;
        d.var = var(a);
        d.metin = d.var ? metin(a) : std::string();
        d.sayi = d.var && sayi(a, d.deger);
    }
}

IslemSonucu Depo::stok_kartlarini_degistir(const Degisiklik& d, const std::function<bool(Kayit&)>& degistir)
{
    const Kayit eski = stok_kartlari();
    Kayit yeni = eski;
    if (!degistir(yeni))
        return IslemSonucu::tamam();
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
        if (!yeni[i].is_object() || k.isEmpty() || kodlar.contains(k) || (i < eski.size() && kod(eski[i]) != k))
            return desteklenmiyor();
        kodlar.insert(k);
    }
    for (size_t i = 0; i < yeni.size(); ++i) {
        if (i < eski.size() && yeni[i] == eski[i])
            continue;
        const IslemSonucu r = stok_karti_kaydet(d, yeni[i], i < eski.size() ? surum(eski[i]) : Surum{});
        if (!r.ok())
            return r;
    }
    return IslemSonucu::tamam();
}

Surum Depo::stok_kartlari_surumu() const
{
    return surum(stok_kartlari());
}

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
    for (Dinleyici* d : v)
        if (std::find(m_dinleyiciler.begin(), m_dinleyiciler.end(), d) != m_dinleyiciler.end())
            d->degisti(b);
}

} // namespace depo
