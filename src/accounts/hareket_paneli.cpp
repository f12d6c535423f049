// Movement rows: filter by exact account code, stable sort by date newest first (unreadable dates
// last), amounts by the lenient reading, totals and the balance bar.
#include "accounts/hareket_paneli.h"
#include "accounts/cari_deposu.h"
#include "common/money.h"
#include "common/text.h"
#include <QDateTime>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cmath>

namespace cari {

namespace k = cari::anahtar;

QString durum_etiketi(double bakiye)
{
    if (bakiye > 0)
        return QStringLiteral("Cari Hesap Borçludur:");
    if (bakiye < 0)
        return QStringLiteral("Cari Hesap Alacaklıdır:");
    return QStringLiteral("Cari Hesap Kapandı:");
}

// Sort key: the full form with all three time fields; a date alone counts as unreadable (oldest).
static long long siralama_anahtari(const std::string& tarih)
{
    const auto t = text::tarih_oku(QString::fromStdString(tarih), false);
    return t ? QDateTime(t->date(), t->time(), Qt::UTC).toMSecsSinceEpoch() : LLONG_MIN;
}

static QString tutar_hucresi(double v)
{
    return money::sifir_mi(v) ? QString() : money::para_metni_yuvarla_cift(v, false);
}

HareketGorunumu hareketleri_yukle(const json_file::BuyukListe& liste, const QString& kod)
{
    HareketGorunumu g;
    if (liste.durum() == json_file::Durum::Bozuk) {
        g.durum = HareketGorunumu::Durum::Okunamadi;
        return g;
    }
    g.durum = HareketGorunumu::Durum::Okundu;

    // Filtering first and then sorting stably gives the same order as sorting the whole file.
    const std::string k8 = kod.toStdString();
    struct Aday
    {
        long long anahtar;
        size_t sira;
    };
    std::vector<Aday> adaylar;
    for (size_t i = 0; i < liste.boyut(); ++i) {
        const json_file::Eleman e = liste.eleman(i);
        const std::string_view ham = e.ham();
        // Cheap byte test before the field is read; an escaped form needs the real reading.
        if (!k8.empty() && ham.find(k8) == std::string_view::npos && ham.find('\\') == std::string_view::npos)
            continue;
        if (e.metin(k::cari_kodu) != k8)
            continue;
        adaylar.push_back({siralama_anahtari(e.metin(k::tarih)), i});
    }
    std::stable_sort(adaylar.begin(), adaylar.end(),
                     [](const Aday& a, const Aday& b) { return a.anahtar > b.anahtar; });

    const QColor gri(0xDC, 0xDC, 0xDC), beyaz(Qt::white), mavi(0x00, 0x00, 0xFF), kirmizi(0xB3, 0x00, 0x00);
    const QString tahsilat = QString::fromUtf8(k::TAHSILAT);
    auto ekle = [&](HareketSatiri s, const QColor& yazi) {
        s.arka = g.satirlar.size() % 2 == 0 ? gri : beyaz;
        s.yazi = yazi;
        g.satirlar.push_back(std::move(s));
    };
    g.satirlar.reserve(adaylar.size());
    for (const Aday& a : adaylar) {
        const json_file::Eleman e = liste.eleman(a.sira);
        HareketSatiri s;
        const char* anahtarlar[] = {k::tarih, k::islem_tipi, k::odeme_sekli, k::belge_no, k::aciklama};
        for (int c = 0; c < 5; ++c)
            s.hucre[c] = QString::fromStdString(e.metin(anahtarlar[c]));
        double borc = 0, alacak = 0;
        tutarlar_cari(e, borc, alacak);
        s.hucre[Borc] = tutar_hucresi(borc);
        s.hucre[Alacak] = tutar_hucresi(alacak);
        g.borc_toplam += borc;
        g.alacak_toplam += alacak;
        const QString tip = s.hucre[IslemTipi];
        ekle(s, text::tr_upper(tip.trimmed()) == tahsilat ? kirmizi : mavi);

        if (tip == QString::fromUtf8(k::SATIS)) {
            const std::string_view stoklar = e.ham_deger(k::stok_listesi);
            if (stoklar.empty() || stoklar.front() != '[')
                continue;
            const Json j = Json::parse(stoklar.begin(), stoklar.end(), nullptr, false);
            if (!j.is_array())
                continue;
            for (const Json& st : j) {
                HareketSatiri alt;
                alt.alt_satir = true;
                alt.hucre[IslemTipi] = QStringLiteral("🟦 ") + alan(st, k::stok_adi);
                alt.hucre[OdemeSekli] = alan(st, k::adet);
                ekle(alt, mavi);
            }
        }
    }
    g.bakiye = money::yuvarla_yuzle_yarim_yukari(g.borc_toplam - g.alacak_toplam);
    g.bakiye_degeri = money::para_metni_yuvarla_cift(std::fabs(g.bakiye), false);
    g.durum_degeri = g.bakiye_degeri;
    g.durum_etiketi = durum_etiketi(g.bakiye);
    return g;
}

HareketGorunumu hareketleri_yukle(const QString& klasor, const QString& kod)
{
    const QString yol = dosya_yolu(klasor, cari::dosya::hareketler);
    if (!QFileInfo::exists(yol)) {
        HareketGorunumu g;
        // The form the bar has for every account (money text without the currency word).
        g.bakiye_degeri = g.durum_degeri = QStringLiteral("0,00");
        g.durum_etiketi = durum_etiketi(0);
        return g;
    }
    return hareketleri_yukle(json_file::BuyukListe::oku(yol), kod);
}

SatirEylemi satir_eylemi(const QStringList& degerler)
{
    if (degerler.size() < 4)
        return SatirEylemi::Yok;
    if (degerler.at(IslemTipi) == QString::fromUtf8(cari::anahtar::TAHSILAT))
        return SatirEylemi::Tahsilat;
    if (degerler.at(IslemTipi) == QString::fromUtf8(cari::anahtar::SATIS))
        return SatirEylemi::Satis;
    return SatirEylemi::Yok;
}

} // namespace cari
