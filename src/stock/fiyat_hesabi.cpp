#include "stock/fiyat_hesabi.h"
#include "common/json_file.h"
#include "common/log.h"
#include "common/money.h"
#include "common/text.h"
#include "stock/stok_anahtarlari.h"
#include "stock/stok_girisi.h"

namespace stok {

namespace {

QString K(const char* s)
{
    return QString::fromUtf8(s);
}

Decimal n(const PanelDegerleri& p, const QString& k)
{
    return money::money_to_decimal(p.metin(k));
}
Decimal isaretlilerin_toplami(const PanelDegerleri& p, const QStringList& kalemler)
{
    Decimal t;
    for (const QString& k : kalemler)
        if (p.isaretli(k))
            t = t + n(p, k);
    return t;
}

const Decimal& bin()
{
    static const Decimal d = Decimal::from_int(1000);
    return d;
}

// The details of a stored record as text: strings as they are, numbers in their JSON text.
QString detay_metni(const Json& detay, const QString& k, bool* var = nullptr)
{
    const std::string ks = k.toStdString();
    const bool v = detay.is_object() && detay.contains(ks);
    if (var)
        *var = v;
    return v ? metin(detay, ks.c_str()) : QString();
}

// The box may be stored as a JSON boolean or as text; the text must match in letter case, and
// anything else, or a missing key, means off.
bool kurus_acik_mi(const Json& detay)
{
    if (!detay.is_object())
        return false;
    auto it = detay.find(detay::KurusModu);
    if (it == detay.end())
        return false;
    if (it->is_boolean())
        return it->get<bool>();
    const QString s = metin(detay, detay::KurusModu).trimmed();
    return s == QLatin1String("1") || s == QLatin1String("True") || s == QLatin1String("Evet");
}

QString sayim_alani(Tur t)
{
    return t == Tur::Film ? K(detay::RenkAdedi) : K(detay::Adet);
}

} // namespace

// Klişe and paper panels have no count or unit price, so their item labels are the whole field
// list. The order also decides which unreadable field panel_denetle reports first.
QStringList panel_alanlari(const QString& stok_adi)
{
    switch (tur(stok_adi)) {
    case Tur::Grafik:
        return {K(detay::Adet), K(detay::Fiyat)};
    case Tur::Film:
        return {K(detay::RenkAdedi), K(detay::Fiyat)};
    case Tur::Dijital:
        return QStringList{K(detay::Miktar)} + dijital_fiyatlari();
    case Tur::Klise:
        return klise_kalemleri();
    case Tur::Kagit:
        return kagit_kalemleri();
    case Tur::Matbaa:
        return QStringList{K(detay::BaskiKalipAdedi), K(detay::Fiyat)} + matbaa_kalemleri();
    case Tur::Duz:
        break;
    }
    return {K(detay::Adet), K(detay::Fiyat)};
}

// Each option returned here is also a key in panel_alanlari, so one label finds both the tick and
// the price that belongs to it.
QStringList panel_secenekleri(const QString& stok_adi)
{
    switch (tur(stok_adi)) {
    case Tur::Dijital:
        return dijital_secenekleri();
    case Tur::Klise:
        return klise_kalemleri();
    case Tur::Kagit:
        return kagit_kalemleri();
    case Tur::Matbaa:
        return matbaa_kalemleri();
    default:
        return {};
    }
}

QStringList panel_secimleri(const QString& stok_adi)
{
    if (tur(stok_adi) == Tur::Dijital)
        return {K(detay::KagitSecimi), K(detay::ParlakMatSecimi), K(detay::GramajGr)};
    return {};
}

// Compares spellings and parses nothing, so only the listed texts count as unpriced.
bool fiyatli_mi(const QString& metin)
{
    const QString t = metin.trimmed();
    return !(t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("0.0") || t == QLatin1String("0,00") ||
             t == QLatin1String("0,00 TL"));
}

Decimal kurus_cevir(const Decimal& v)
{
    // Three more decimals than the input keep the quotient exact: 250 becomes 0.250, and 12.5 with
    // scale 1 becomes 0.0125 with scale 4. Values below 1 are taken as already converted, so 0.250
    // is not divided again.
    const Decimal bir = Decimal::from_int(1);
    if (!(v < bir) && v < bin())
        return Decimal::divide(v, bin(), v.scale() + 3);
    return v;
}

// Ticks are not looked at, so an unreadable price beside an unticked box is reported too.
QString panel_denetle(const QString& stok_adi, const PanelDegerleri& p)
{
    for (const QString& k : panel_alanlari(stok_adi)) {
        const QString h = sayi_alani_denetle(k, p.metin(k));
        if (!h.isEmpty())
            return h;
    }
    return {};
}

Decimal kart_fiyati(const QString& stok_adi, const PanelDegerleri& p, const std::vector<EkMadde>& ekler,
                    bool satir_secili)
{
    const Tur t = tur(stok_adi);
    switch (t) {
    case Tur::Grafik:
    case Tur::Film: {
        const Decimal fiyat = n(p, K(detay::Fiyat));
        return n(p, sayim_alani(t)) * (p.kurus ? kurus_cevir(fiyat) : fiyat);
    }
    case Tur::Dijital: {
        Decimal birim = n(p, K(detay::KagitOzelligi)) + n(p, K(detay::ParlakMat)) + n(p, K(detay::Gramaj));
        birim = birim + isaretlilerin_toplami(p, dijital_secenekleri());
        return n(p, K(detay::Miktar)) * birim;
    }
    case Tur::Matbaa:
        return n(p, K(detay::BaskiKalipAdedi)) * n(p, K(detay::Fiyat)) + isaretlilerin_toplami(p, matbaa_kalemleri());
    case Tur::Klise:
        return isaretlilerin_toplami(p, klise_kalemleri());
    case Tur::Kagit:
        return isaretlilerin_toplami(p, kagit_kalemleri());
    case Tur::Duz:
        break;
    }
    Decimal toplam = n(p, K(detay::Adet)) * n(p, K(detay::Fiyat));
    if (satir_secili)
        for (const EkMadde& e : ekler)
            if (e.secili)
                toplam = toplam + money::money_to_decimal(e.fiyat);
    return toplam;
}

QString kart_fiyati_metni(const QString& stok_adi, const PanelDegerleri& p, const std::vector<EkMadde>& ekler,
                          bool satir_secili)
{
    try {
        return money::birim_fiyati_metni(kart_fiyati(stok_adi, p, ekler, satir_secili));
    } catch (const std::exception& e) {
        applog::hata(QStringLiteral("Fiyat güncelleme hatası: ") + QString::fromUtf8(e.what()));
        return QStringLiteral("0,00 TL");
    }
}

Json detaylari_topla(const QString& stok_adi, const PanelDegerleri& p)
{
    Json d = Json::object();
    auto koy = [&](const QString& k, const QString& v) {
        d[json_file::gecerli_utf8(k.toStdString())] = json_file::gecerli_utf8(v.toStdString());
    };
    const Tur t = tur(stok_adi);
    const QStringList alanlar = panel_alanlari(stok_adi);
    for (const QString& k : alanlar) {
        QString v = p.metin(k);
        // Plain cards store "0" for an empty field; other kinds store the empty text, which
        // detaylari_yukle gives back as an empty field.
        if (t == Tur::Duz && v.isEmpty())
            v = QStringLiteral("0");
        koy(k, v);
    }
    if (t == Tur::Grafik || t == Tur::Film)
        koy(K(detay::KurusModu), p.kurus ? QStringLiteral("1") : QStringLiteral("0"));
    // A choice the panel does not hold is left out rather than stored empty, so that loading keeps
    // the current choice instead of clearing it.
    for (const QString& k : panel_secimleri(stok_adi))
        if (p.secim.contains(k))
            koy(k, p.secim.value(k));
    const QStringList secenekler = panel_secenekleri(stok_adi);
    // The list is stored even when nothing is ticked: an empty array tells detaylari_yukle that
    // all boxes are off, while a missing one makes it guess from the prices.
    if (!secenekler.isEmpty()) {
        Json secili = Json::array();
        for (const QString& k : secenekler)
            if (p.isaretli(k))
                secili.push_back(json_file::gecerli_utf8(k.toStdString()));
        d[detay::Secili] = std::move(secili);
    }
    return d;
}

PanelDegerleri detaylari_yukle(const QString& stok_adi, const Json& detay, const PanelDegerleri& mevcut)
{
    PanelDegerleri p = mevcut;
    const Tur t = tur(stok_adi);
    for (const QString& k : panel_alanlari(stok_adi))
        p.alan[k] = detay_metni(detay, k);
    const auto sec = detay.is_object() ? detay.find(detay::Secili) : detay.end();
    // `sec` may be followed only when `detay` is an object and the key was found; a value that is
    // not an array counts as not stored.
    const bool secili_saklanmis = detay.is_object() && sec != detay.end() && sec->is_array();
    QSet<QString> saklanan;
    if (secili_saklanmis)
        for (const Json& e : *sec)
            if (e.is_string())
                saklanan.insert(QString::fromStdString(e.get<std::string>()));
    for (const QString& k : panel_secenekleri(stok_adi)) {
        // Needs the fields loaded above, because the fallback reads the new price text. Without a
        // stored list, an item priced "120" is ticked and one with "0,00" is not; with a list,
        // "120" stays unticked unless its label is in it.
        if (secili_saklanmis ? saklanan.contains(k) : fiyatli_mi(p.metin(k)))
            p.secili.insert(k);
        else
            p.secili.remove(k);
    }
    for (const QString& k : panel_secimleri(stok_adi)) {
        bool var = false;
        const QString v = detay_metni(detay, k, &var);
        if (var)
            p.secim[k] = v;
    }
    if (t == Tur::Grafik || t == Tur::Film)
        p.kurus = kurus_acik_mi(detay);
    return p;
}

SeciciTutari secici_panel_tutari(const QString& stok_adi, const PanelDegerleri& p)
{
    SeciciTutari s;
    s.tutar = kart_fiyati(stok_adi, p, {}, false);
    for (const QString& k : panel_secenekleri(stok_adi))
        if (p.isaretli(k))
            s.secenekler.append(k);
    return s;
}

QString para_metni_cift(const Decimal& d, int places)
{
    return money::para_metni_hane_yarimda_cifte(d, places);
}

Json secici_satir_kaydi(const SeciciGirdisi& g)
{
    const QString panel_ad = g.panel_adi.isEmpty() ? g.ad : g.panel_adi;
    const Tur t = tur(panel_ad);
    SeciciTutari panel;
    try {
        // The picker shows no plain panel: a plain card is priced from its stored Adet and Fiyat.
        const PanelDegerleri p =
            t == Tur::Duz ? detaylari_yukle(panel_ad, g.kayit ? fiyat_detaylari(*g.kayit) : Json::object(), {})
                          : g.panel;
        panel = secici_panel_tutari(panel_ad, p);
    } catch (const std::exception& e) {
        applog::hata(QStringLiteral("Fiyat toplama hatası: ") + QString::fromUtf8(e.what()));
    }
    Decimal toplam = panel.tutar;
    QStringList adlar = panel.secenekler;
    Json ekler = Json::array();
    for (const EkMadde& e : g.ekler) {
        if (!e.secili)
            continue;
        toplam = toplam + money::money_to_decimal(e.fiyat);
        adlar.append(e.ad);
        QString f = e.fiyat.trimmed();
        if (f.isEmpty())
            f = QStringLiteral("0");
        Json m = Json::object();
        m[anahtar::ad] = json_file::gecerli_utf8(e.ad.toStdString());
        m[anahtar::fiyat] = json_file::gecerli_utf8(f.toStdString());
        m[anahtar::secili] = true;
        ekler.push_back(std::move(m));
    }

    Decimal kayitli;
    if (g.kayit) {
        auto it = g.kayit->find(anahtar::fiyati);
        if (it != g.kayit->end() && it->is_number())
            kayitli = Decimal::from_double(it->get<double>());
        else if (it != g.kayit->end() && it->is_string())
            kayitli = money::ondalik_oku_son_ayirac(QString::fromStdString(it->get<std::string>()));
        if (kayitli.is_zero())
            kayitli = money::ondalik_oku_son_ayirac(metin(*g.kayit, anahtar::satis_fiyati));
    }
    const Decimal sifir;
    Decimal fiyat;
    for (const Decimal& aday : {toplam, kayitli, money::ondalik_oku_son_ayirac(g.tablo_fiyati)}) {
        if (sifir < aday) {
            fiyat = aday;
            break;
        }
    }

    const bool kurus = (t == Tur::Grafik || t == Tur::Film) && g.panel.kurus;
    const Decimal mutlak = fiyat.negative() ? sifir - fiyat : fiyat;
    const int ond = money::birim_fiyati_hanesi(fiyat, (kurus || mutlak < Decimal::from_int(1)) ? 3 : 2);
    const QString birim = g.birim.trimmed().isEmpty() ? QStringLiteral("Adet") : g.birim;

    Json r = Json::object();
    r[anahtar::stok_kodu] = json_file::gecerli_utf8(g.kod.toStdString());
    r[anahtar::stok_adi] = json_file::gecerli_utf8(g.ad.toStdString());
    r[anahtar::birim] = json_file::gecerli_utf8(birim.toStdString());
    r[anahtar::miktar] = "1";
    r[anahtar::decimals] = ond;
    r[anahtar::kurus_modu] = kurus;
    r[anahtar::unit_price_dec] = fiyat.to_string(std::max(fiyat.scale(), ond));
    r[anahtar::satis_fiyati] = para_metni_cift(fiyat, ond).toStdString();
    r[anahtar::fiyati] = fiyat.to_double();
    r[anahtar::unit_price] = fiyat.to_double();
    r[anahtar::barkod] = json_file::gecerli_utf8(g.barkod.toStdString());
    r[anahtar::alt_maddeler] = json_file::gecerli_utf8(adlar.join(QStringLiteral(", ")).toStdString());
    r[anahtar::ek_maddeler] = std::move(ekler);
    return r;
}

} // namespace stok
