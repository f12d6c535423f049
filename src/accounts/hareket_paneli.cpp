// Movement rows: filter by exact account code, stable sort by date newest first (unreadable dates
// last), amounts by the lenient reading, totals and the balance bar.
#include "accounts/hareket_paneli.h"
#include "accounts/cari_deposu.h"
#include "common/money.h"
#include "common/text.h"
#include <QDateTime>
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
    // Reading the time as UTC keeps daylight-saving jumps out of the order. LLONG_MIN puts
    // unreadable dates last, because the sort is descending.
    const auto t = text::tarih_oku(QString::fromStdString(tarih), false);
    return t ? QDateTime(t->date(), t->time(), Qt::UTC).toMSecsSinceEpoch() : LLONG_MIN;
}

static QString tutar_hucresi(double v)
{
    // A zero amount leaves the cell blank, so a row normally shows a text only on its debit or
    // credit side.
    return money::sifir_mi(v) ? QString() : money::para_metni_yuvarla_cift(v, false);
}

HareketGorunumu hareketleri_yukle(const depo::ListeOkuma& okuma, const QString& kod)
{
    HareketGorunumu g;
    // Returns before any row or text is built; the caller has to look at durum, since the zero
    // totals here do not mean a closed account.
    if (!okuma.ok() || !okuma.deger) {
        g.durum = HareketGorunumu::Durum::Okunamadi;
        return g;
    }
    const depo::Liste& liste = *okuma.deger;
    g.durum = HareketGorunumu::Durum::Okundu;

    // Filtering first and then sorting stably gives the same order as sorting the whole file. The
    // list is filtered in pieces side by side; a piece keeps its rows in stored order.
    const std::string k8 = kod.toStdString();
    struct Aday
    {
        long long anahtar;
        // Position in the stored list, by which the second pass finds the record again.
        size_t sira;
    };
    const size_t parca = depo::parca_sayisi(liste.boyut(), 4096);
    std::vector<std::vector<Aday>> parcalar(parca);
    depo::yan_yana_tara(liste, parca, [&](size_t p, size_t i, const depo::Satir& s) {
        // Only a quick rejection: the code may also occur in another field, so the exact
        // comparison of cari_kodu below decides.
        if (!s.icerebilir(k8))
            return;
        std::string_view d[2];
        s.alanlar({k::cari_kodu, k::tarih}, d);
        if (depo::ham_metin(d[0]) != k8)
            return;
        // Each piece appends to its own vector, so the parallel scan needs no lock here.
        parcalar[p].push_back({siralama_anahtari(depo::ham_metin(d[1])), i});
    });
    std::vector<Aday> adaylar;
    // Joining in piece order restores the stored order, which the stable sort then keeps for
    // movements with equal dates.
    for (auto& p : parcalar)
        adaylar.insert(adaylar.end(), p.begin(), p.end());
    std::stable_sort(adaylar.begin(), adaylar.end(),
                     [](const Aday& a, const Aday& b) { return a.anahtar > b.anahtar; });

    const QColor gri(0xDC, 0xDC, 0xDC), beyaz(Qt::white), mavi(0x00, 0x00, 0xFF), kirmizi(0xB3, 0x00, 0x00);
    const QString tahsilat = QString::fromUtf8(k::TAHSILAT);
    const QString satis = QString::fromUtf8(k::SATIS);
    auto ekle = [&](HareketSatiri s, const QColor& yazi) {
        // The shade follows the count of rows already added, stock lines included, so the stripes
        // go on through a sale's sub-lines.
        s.arka = g.satirlar.size() % 2 == 0 ? gri : beyaz;
        s.yazi = yazi;
        g.satirlar.push_back(std::move(s));
    };
    g.satirlar.reserve(adaylar.size());
    for (const Aday& a : adaylar) {
        // Reads just this one record, now in display order; the first pass fetched only code and
        // date, so rows of other accounts are not unpacked in full.
        liste.tara(a.sira, a.sira + 1, [&](size_t, const depo::Satir& e) {
            std::string_view d[10];
            e.alanlar({k::tarih, k::islem_tipi, k::odeme_sekli, k::belge_no, k::aciklama, k::borc_raw, k::borc,
                       k::alacak_raw, k::alacak, k::stok_listesi},
                      d);
            HareketSatiri s;
            for (int c = 0; c < 5; ++c)
                s.hucre[c] = QString::fromStdString(depo::ham_metin(d[c]));
            // A view without a data pointer marks a missing key, so the plain amount is used only
            // when the raw key is absent, not when it is 0.
            double borc = tutar_cari(d[5].data() ? d[5] : d[6]);
            double alacak = tutar_cari(d[7].data() ? d[7] : d[8]);
            s.hucre[Borc] = tutar_hucresi(borc);
            s.hucre[Alacak] = tutar_hucresi(alacak);
            g.borc_toplam += borc;
            g.alacak_toplam += alacak;
            const QString tip = s.hucre[IslemTipi];
            ekle(s, text::tr_upper(tip.trimmed()) == tahsilat ? kirmizi : mavi);

            const std::string_view stoklar = d[9];
            // The sale type must match exactly, while the collection colour above ignores outer
            // spaces and letter case.
            if (tip != satis || stoklar.empty() || stoklar.front() != '[')
                return true;
            // With exceptions turned off, a broken stock list gives a discarded value; the array
            // test then skips the sub-lines and the sale's own row stays.
            const Json j = Json::parse(stoklar.begin(), stoklar.end(), nullptr, false);
            if (!j.is_array())
                return true;
            for (const Json& st : j) {
                HareketSatiri alt;
                alt.alt_satir = true;
                alt.hucre[IslemTipi] = QStringLiteral("🟦 ") + alan(st, k::stok_adi);
                alt.hucre[OdemeSekli] = alan(st, k::adet);
                ekle(alt, mavi);
            }
            return true;
        });
    }
    // The totals are summed unrounded and rounded here once. Debits of 100 and credits of 125 give
    // -25: the bar shows the amount without its sign, and the label says the account is in credit.
    g.bakiye = money::yuvarla_yuzle_yarim_yukari(g.borc_toplam - g.alacak_toplam);
    g.bakiye_degeri = money::para_metni_yuvarla_cift(std::fabs(g.bakiye), false);
    g.durum_degeri = g.bakiye_degeri;
    g.durum_etiketi = durum_etiketi(g.bakiye);
    return g;
}

HareketGorunumu hareketleri_yukle(const QString& klasor, const QString& kod)
{
    return hareketleri_yukle(depo::ac(klasor)->hareket_listesi(), kod);
}

// The type is compared exactly, so a stock line, whose type cell starts with a marker, opens
// nothing. Four cells are the least that reach up to the document number.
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
