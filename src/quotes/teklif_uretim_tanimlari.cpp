/*
 * Converts the machines, papers, finishing items and plate price that quotes are costed with
 * between structs, JSON records and rows of table text. Stored numbers pass through kayittan,
 * which turns unreadable or oversized ones into 0, while typed cells pass through sayi_oku and
 * hucre_sayi, which refuse them with a warning. Saving builds the whole object and merges it into
 * the store's record; loading maps it back. Headings, cells and row readers share column
 * positions, so a column has to move in all of them together. The last part proposes papers and
 * finishing items from priced stock cards.
 */
#include "quotes/teklif_uretim_tanimlari.h"
#include "common/depo.h"
#include "common/json_file.h"
#include "common/text.h"
#include "quotes/teklif_anahtarlar.h"
#include "stock/stok_anahtarlari.h"
#include "stock/stok_deposu.h"
#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace A = teklif::anahtar;

namespace teklif {

namespace {

// A number in the record is accepted too and given as its JSON text, so a code stored as 115 reads
// as "115"; a missing key or another type gives an empty string.
QString json_metin(const Json& j, const char* a)
{
    const auto it = j.find(a);
    if (it == j.end())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    if (it->is_number())
        return QString::fromStdString(it->dump());
    return {};
}

// Held to what the window accepts, so that a hand-edited file cannot make the costing overflow.
long long json_tam(const Json& j, const char* a, long long varsayilan = 0)
{
    // A missing key gives `varsayilan`, but a key holding an unreadable value gives 0, because
    // kayittan turns it into zero. A stored 5000000000 is clamped to 1000000000.
    const auto it = j.find(a);
    if (it == j.end())
        return varsayilan;
    return std::clamp<long long>(tamsayi(kayittan(*it)), 0, 1'000'000'000);
}

} // namespace

// Strips the currency mark and spaces, settles which mark is the decimal one and gives
// Decimal::parse a text with at most one point. A minus sign is let through, so hucre_sayi checks
// for it.
std::optional<Decimal> sayi_oku(const QString& metin)
{
    QString t = metin;
    t.remove(QStringLiteral("TL"));
    t.remove(QStringLiteral("₺"));
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression bicim(QStringLiteral("^[-+]?[0-9.,]*[0-9][0-9.,]*$"));
    if (!bicim.match(t).hasMatch())
        return std::nullopt;
    if (t.count(QLatin1Char(',')) > 1)
        return std::nullopt;
    // With a comma present the dots can only be grouping: "1.234,5" becomes "1234,5" and then
    // "1234.5". The dots have to go first, or the new point would be removed with them.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (t.count(QLatin1Char('.')) > 1) {
        // Several dots and no comma are accepted only as proper groups of three, so "1.234.567" is
        // 1234567 and "1.23.4" is refused.
        static const QRegularExpression binlik(QStringLiteral("^[-+]?[0-9]{1,3}(\\.[0-9]{3})+$"));
        if (!binlik.match(t).hasMatch())
            return std::nullopt;
        t.remove(QLatin1Char('.'));
    } else if (t.contains(QLatin1Char('.'))) {
        // A single dot is grouping only when one to three digits not starting with 0 stand before
        // it and exactly three after: "1.000" is 1000, while "0.350" and "12.5" keep their decimal
        // point.
        static const QRegularExpression binlik(QStringLiteral("^[-+]?[1-9][0-9]{0,2}\\.[0-9]{3}$"));
        if (binlik.match(t).hasMatch())
            t.remove(QLatin1Char('.'));
    }
    if (t.startsWith(QLatin1Char('.')))
        t.prepend(QLatin1Char('0'));
    return Decimal::parse(t.toStdString());
}

// Zeros are cut only when there is a point, so "100" stays whole while "148.50" becomes "148.5"
// and "3.00" becomes "3.", then "3".
std::string kayit_metni(const Decimal& d)
{
    std::string s = d.to_string(-1);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    if (s.empty() || s == "-0")
        s = "0";
    return s;
}

// The comma matters when the text is read again: 1.234 shown with a point would be taken by
// sayi_oku for 1234, whereas "1,234" comes back as 1.234.
QString sayi_metni(const Decimal& d)
{
    return QString::fromStdString(kayit_metni(d)).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Integers, floating point and text each take their own way into Decimal; null, lists, objects and
// unparsable text end as 0. The range and scale rule at the end holds for them all.
Decimal kayittan(const Json& v)
{
    Decimal d;
    if (v.is_number_integer())
        d = v.is_number_unsigned() ? Decimal::from_int(v.get<unsigned long long>() > 1'000'000'000'000ULL
                                                           ? 0
                                                           : static_cast<long long>(v.get<unsigned long long>()))
                                   : Decimal::from_int(v.get<long long>());
    else if (v.is_number())
        d = std::isfinite(v.get<double>()) ? Decimal::from_double(v.get<double>()) : Decimal();
    else if (v.is_string())
        d = Decimal::parse(v.get<std::string>()).value_or(Decimal());
    // Stored sizes, rates and counts stay far below this; anything larger (a hand-edited file) is
    // not a value the costing can use.
    const Decimal sinir = Decimal::from_int(1'000'000'000'000LL);
    // Outside plus or minus 1000000000000 the value becomes 0. Inside it, more than six decimals
    // are rounded to six, so 0.12345678 becomes 0.123457.
    if (sinir < d || d < Decimal() - sinir || d.scale() > 6)
        d = d.scale() > 6 && !(sinir < d || d < Decimal() - sinir) ? d.rounded(6) : Decimal();
    return d;
}

// The text serves both the record and the table cell, and mucellit_turu reads it back, so both
// functions must know the same words.
QString mucellit_turu_metni(MucellitTuru t)
{
    switch (t) {
    case MucellitTuru::Tabaka:
        return QString::fromUtf8(A::m_tabaka);
    case MucellitTuru::TabakaYuzu:
        return QString::fromUtf8(A::m_tabaka_yuzu);
    case MucellitTuru::SabitArtiBin:
        return QString::fromUtf8(A::m_sabit_bin);
    case MucellitTuru::Adet:
        break;
    }
    return QString::fromUtf8(A::m_adet);
}

// Unknown or empty text counts as Adet without a warning; surrounding spaces are forgiven, a
// different letter case is not.
MucellitTuru mucellit_turu(const QString& metin)
{
    const QString t = metin.trimmed();
    if (t == QString::fromUtf8(A::m_tabaka))
        return MucellitTuru::Tabaka;
    if (t == QString::fromUtf8(A::m_tabaka_yuzu))
        return MucellitTuru::TabakaYuzu;
    if (t == QString::fromUtf8(A::m_sabit_bin))
        return MucellitTuru::SabitArtiBin;
    return MucellitTuru::Adet;
}

// Decimals go in as text and counts as JSON integers. makine_oku has to read each key written
// here, or the value is lost at the next load and save.
Json makine_kaydi(const Makine& m)
{
    Json j = Json::object();
    j[A::ad] = json_file::gecerli_utf8(m.ad.toStdString());
    j[A::tur] = m.tur == MakineTuru::Dijital ? A::dijital : A::ofset;
    j[A::en] = kayit_metni(m.en);
    j[A::boy] = kayit_metni(m.boy);
    j[A::tutkac] = kayit_metni(m.tutkac);
    j[A::renk_unitesi] = m.renk_unitesi;
    j[A::hiz] = m.hiz;
    j[A::saatlik_ucret] = kayit_metni(m.saatlik_ucret);
    j[A::ilk_ayar_dk] = kayit_metni(m.ilk_ayar_dk);
    j[A::sonraki_ayar_dk] = kayit_metni(m.sonraki_ayar_dk);
    j[A::ayar_firesi] = m.ayar_firesi;
    j[A::minimum_ucret] = kayit_metni(m.minimum_ucret);
    j[A::tiklama_renkli] = kayit_metni(m.tiklama_renkli);
    j[A::tiklama_siyah] = kayit_metni(m.tiklama_siyah);
    return j;
}

// Anything but an object gives a default Makine, and a type other than the exact digital word is
// read as offset.
Makine makine_oku(const Json& j)
{
    Makine m;
    if (!j.is_object())
        return m;
    m.ad = json_metin(j, A::ad).trimmed();
    m.tur = json_metin(j, A::tur) == QString::fromUtf8(A::dijital) ? MakineTuru::Dijital : MakineTuru::Ofset;
    auto d = [&](const char* a) { return j.contains(a) ? kayittan(j[a]) : Decimal(); };
    m.en = d(A::en);
    m.boy = d(A::boy);
    m.tutkac = d(A::tutkac);
    // A record without this key counts as a machine with four units; the other counts fall back to
    // 0.
    m.renk_unitesi = json_tam(j, A::renk_unitesi, 4);
    m.hiz = json_tam(j, A::hiz);
    m.saatlik_ucret = d(A::saatlik_ucret);
    m.ilk_ayar_dk = d(A::ilk_ayar_dk);
    m.sonraki_ayar_dk = d(A::sonraki_ayar_dk);
    m.ayar_firesi = json_tam(j, A::ayar_firesi);
    m.minimum_ucret = d(A::minimum_ucret);
    m.tiklama_renkli = d(A::tiklama_renkli);
    m.tiklama_siyah = d(A::tiklama_siyah);
    return m;
}

Json kagit_kaydi(const Kagit& k)
{
    Json j = Json::object();
    j[A::ad] = json_file::gecerli_utf8(k.ad.toStdString());
    j[A::gramaj] = kayit_metni(k.gramaj);
    j[A::en] = kayit_metni(k.en);
    j[A::boy] = kayit_metni(k.boy);
    j[A::fiyat] = kayit_metni(k.fiyat);
    j[A::stok_kodu] = json_file::gecerli_utf8(k.stok_kodu.toStdString());
    return j;
}

Kagit kagit_oku(const Json& j)
{
    Kagit k;
    if (!j.is_object())
        return k;
    k.ad = json_metin(j, A::ad).trimmed();
    auto d = [&](const char* a) { return j.contains(a) ? kayittan(j[a]) : Decimal(); };
    k.gramaj = d(A::gramaj);
    k.en = d(A::en);
    k.boy = d(A::boy);
    k.fiyat = d(A::fiyat);
    k.stok_kodu = json_metin(j, A::stok_kodu).trimmed();
    return k;
}

Json mucellit_kaydi(const Mucellit& m)
{
    Json j = Json::object();
    j[A::ad] = json_file::gecerli_utf8(m.ad.toStdString());
    j[A::tur] = mucellit_turu_metni(m.tur).toStdString();
    j[A::fiyat] = kayit_metni(m.fiyat);
    j[A::sabit] = kayit_metni(m.sabit);
    return j;
}

Mucellit mucellit_oku(const Json& j)
{
    Mucellit m;
    if (!j.is_object())
        return m;
    m.ad = json_metin(j, A::ad).trimmed();
    m.tur = mucellit_turu(json_metin(j, A::tur));
    m.fiyat = j.contains(A::fiyat) ? kayittan(j[A::fiyat]) : Decimal();
    m.sabit = j.contains(A::sabit) ? kayittan(j[A::sabit]) : Decimal();
    return m;
}

// Empty lists are written as empty arrays and not left out. tanimlari_kaydet copies key by key, so
// a missing key would leave the old rows in the store after the last one was deleted.
Json tanimlar_json(const UretimTanimlari& t)
{
    Json j = Json::object();
    j[A::kalip_fiyati] = kayit_metni(t.kalip_fiyati);
    j[A::makineler] = Json::array();
    for (const Makine& m : t.makineler)
        j[A::makineler].push_back(makine_kaydi(m));
    j[A::kagitlar] = Json::array();
    for (const Kagit& k : t.kagitlar)
        j[A::kagitlar].push_back(kagit_kaydi(k));
    j[A::mucellitler] = Json::array();
    for (const Mucellit& m : t.mucellitler)
        j[A::mucellitler].push_back(mucellit_kaydi(m));
    return j;
}

// Tolerates a damaged record: a list that is not an array counts as empty, and elements that are
// not objects are dropped, since they would otherwise become nameless rows.
UretimTanimlari tanimlar_oku(const Json& j)
{
    UretimTanimlari t;
    if (!j.is_object())
        return t;
    if (j.contains(A::kalip_fiyati))
        t.kalip_fiyati = kayittan(j[A::kalip_fiyati]);
    auto liste = [&](const char* a) {
        const auto it = j.find(a);
        return it != j.end() && it->is_array() ? *it : Json::array();
    };
    for (const Json& e : liste(A::makineler))
        if (e.is_object())
            t.makineler.push_back(makine_oku(e));
    for (const Json& e : liste(A::kagitlar))
        if (e.is_object())
            t.kagitlar.push_back(kagit_oku(e));
    for (const Json& e : liste(A::mucellitler))
        if (e.is_object())
            t.mucellitler.push_back(mucellit_oku(e));
    return t;
}

UretimTanimlari ilk_tanimlar()
{
    UretimTanimlari t;
    const std::pair<const char*, MucellitTuru> kalemler[] = {
        {"Kesim", MucellitTuru::Tabaka}, {"Selefon", MucellitTuru::TabakaYuzu}, {"Bıçak", MucellitTuru::SabitArtiBin},
        {"Delik", MucellitTuru::Adet},   {"Yapıştırma", MucellitTuru::Adet},    {"Cilt", MucellitTuru::Adet}};
    for (const auto& [ad, tur] : kalemler)
        t.mucellitler.push_back({QString::fromUtf8(ad), tur, {}, {}});
    return t;
}

QString tanim_yolu(const QString& klasor)
{
    return QDir(klasor).filePath(QString::fromLatin1(A::tanim_dosyasi));
}

// A record that is not an object yields empty definitions. ilk_tanimlar is not applied here, so
// that choice stays with the caller.
UretimTanimlari tanimlari_yukle(const QString& klasor)
{
    return tanimlar_oku(depo::ac(klasor)->uretim_tanimlari());
}

// On failure the store's message is wrapped in a sentence for the user and bozuk_dosya is passed
// on, so the caller knows which file is damaged; on success only bozuk_kopya is carried over.
IslemSonucu tanimlari_kaydet(const QString& klasor, const UretimTanimlari& t)
{
    QDir().mkpath(klasor);
    const Json yeni = tanimlar_json(t);
    const IslemSonucu r = depo::ac(klasor)->uretim_tanimlarini_degistir(
        {{}, QStringLiteral("Üretim tanımları")}, [&](depo::Kayit& nesne) {
            // Keys this version does not know stay.
            for (auto it = yeni.begin(); it != yeni.end(); ++it)
                nesne[it.key()] = it.value();
            return true;
        });
    if (!r.ok()) {
        IslemSonucu s =
            IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("Üretim tanımları kaydedilemedi: ") + r.metin);
        s.bozuk_dosya = r.bozuk_dosya;
        return s;
    }
    IslemSonucu s;
    s.bozuk_kopya = r.bozuk_kopya;
    return s;
}

// ---- table rows ----

const QStringList& makine_basliklari()
{
    // The position in this list is the column number used by makine_hucreleri and
    // makine_satirindan, from 0 for "Ad" to 13 for "Tıklama Ücreti (siyah)"; hucre_sayi also takes
    // the field name in its warnings from here.
    static const QStringList b = {QStringLiteral("Ad"),
                                  QStringLiteral("Tür"),
                                  QStringLiteral("En (mm)"),
                                  QStringLiteral("Boy (mm)"),
                                  QStringLiteral("Tutkaç Payı (mm)"),
                                  QStringLiteral("Renk Ünitesi"),
                                  QStringLiteral("Hız (tabaka/saat)"),
                                  QStringLiteral("Saatlik Ücret"),
                                  QStringLiteral("İlk Ayar (dk)"),
                                  QStringLiteral("Sonraki Ayar (dk)"),
                                  QStringLiteral("Ayar Firesi (tabaka)"),
                                  QStringLiteral("Minimum Ücret"),
                                  QStringLiteral("Tıklama Ücreti (renkli)"),
                                  QStringLiteral("Tıklama Ücreti (siyah)")};
    return b;
}

const QStringList& kagit_basliklari()
{
    static const QStringList b = {QStringLiteral("Ad"),
                                  QStringLiteral("Gramaj"),
                                  QStringLiteral("En (mm)"),
                                  QStringLiteral("Boy (mm)"),
                                  QStringLiteral("Fiyat (ana tabaka)"),
                                  QStringLiteral("Stok Kodu")};
    return b;
}

const QStringList& mucellit_basliklari()
{
    static const QStringList b = {QStringLiteral("Ad"), QStringLiteral("Tür"), QStringLiteral("Fiyat"),
                                  QStringLiteral("Sabit")};
    return b;
}

QStringList makine_hucreleri(const Makine& m)
{
    return {m.ad,
            QString::fromUtf8(m.tur == MakineTuru::Dijital ? A::dijital : A::ofset),
            sayi_metni(m.en),
            sayi_metni(m.boy),
            sayi_metni(m.tutkac),
            QString::number(m.renk_unitesi),
            QString::number(m.hiz),
            sayi_metni(m.saatlik_ucret),
            sayi_metni(m.ilk_ayar_dk),
            sayi_metni(m.sonraki_ayar_dk),
            QString::number(m.ayar_firesi),
            sayi_metni(m.minimum_ucret),
            sayi_metni(m.tiklama_renkli),
            sayi_metni(m.tiklama_siyah)};
}

QStringList kagit_hucreleri(const Kagit& k)
{
    return {k.ad, sayi_metni(k.gramaj), sayi_metni(k.en), sayi_metni(k.boy), sayi_metni(k.fiyat), k.stok_kodu};
}

QStringList mucellit_hucreleri(const Mucellit& m)
{
    return {m.ad, mucellit_turu_metni(m.tur), sayi_metni(m.fiyat), sayi_metni(m.sabit)};
}

namespace {

// One cell read as a number >= 0 (empty: 0); false with the warning naming the row and the field.
bool hucre_sayi(const QStringList& h, const QStringList& basliklar, int i, int sira, Decimal& d, QString& uyari,
                bool tam = false)
{
    // value() gives an empty string for a cell the row does not have, so a short row reads as
    // zeros.
    const QString t = h.value(i).trimmed();
    if (t.isEmpty()) {
        d = Decimal();
        return true;
    }
    const auto v = sayi_oku(t);
    const QString alan = basliklar.value(i);
    if (!v || v->negative()) {
        // `sira` counts from 0 and is shown from 1. The field name and the typed text go in
        // through one arg call, which does not search inserted text for further placeholders.
        uyari = QStringLiteral("%1. satır, %2: geçerli bir sayı değil (%3).").arg(sira + 1).arg(alan, t);
        return false;
    }
    if (tam && !(v->rounded(0) == *v)) {
        uyari = QStringLiteral("%1. satır, %2: tam sayı olmalı (%3).").arg(sira + 1).arg(alan, t);
        return false;
    }
    // The limit of 100000000 lies below the bounds of json_tam and kayittan, so a count accepted
    // here is not cut down when the record is loaded again.
    if (Decimal::from_int(100000000) < *v) {
        uyari = QStringLiteral("%1. satır, %2: çok büyük (%3).").arg(sira + 1).arg(alan, t);
        return false;
    }
    d = *v;
    return true;
}

bool ad_var(const QStringList& h, int sira, const QString& liste, QString& uyari)
{
    if (h.value(0).trimmed().isEmpty()) {
        uyari = QStringLiteral("%1 listesinin %2. satırında Ad boş.").arg(liste).arg(sira + 1);
        return false;
    }
    return true;
}

} // namespace

// `m` is reset once the name is accepted and then filled cell by cell, so after a warning it can
// be half filled; use it only when the returned text is empty.
QString makine_satirindan(const QStringList& h, int sira, Makine& m)
{
    QString u;
    const QStringList& b = makine_basliklari();
    if (!ad_var(h, sira, QStringLiteral("Makine"), u))
        return u;
    m = Makine();
    m.ad = h.value(0).trimmed();
    m.tur = h.value(1).trimmed() == QString::fromUtf8(A::dijital) ? MakineTuru::Dijital : MakineTuru::Ofset;
    Decimal renk, hiz, fire;
    // The || chain stops at the first bad cell, so `u` holds that cell's warning and not a later
    // one.
    if (!hucre_sayi(h, b, 2, sira, m.en, u) || !hucre_sayi(h, b, 3, sira, m.boy, u) ||
        !hucre_sayi(h, b, 4, sira, m.tutkac, u) || !hucre_sayi(h, b, 5, sira, renk, u, true) ||
        !hucre_sayi(h, b, 6, sira, hiz, u, true) || !hucre_sayi(h, b, 7, sira, m.saatlik_ucret, u) ||
        !hucre_sayi(h, b, 8, sira, m.ilk_ayar_dk, u) || !hucre_sayi(h, b, 9, sira, m.sonraki_ayar_dk, u) ||
        !hucre_sayi(h, b, 10, sira, fire, u, true) || !hucre_sayi(h, b, 11, sira, m.minimum_ucret, u) ||
        !hucre_sayi(h, b, 12, sira, m.tiklama_renkli, u) || !hucre_sayi(h, b, 13, sira, m.tiklama_siyah, u))
        return u;
    m.renk_unitesi = tamsayi(renk);
    m.hiz = tamsayi(hiz);
    m.ayar_firesi = tamsayi(fire);
    // An empty cell was read as 0 above, so a required field left blank is caught here by its zero
    // value.
    if (m.en.is_zero() || m.boy.is_zero())
        return QStringLiteral("%1. satır (%2): En ve Boy girilmeli.").arg(sira + 1).arg(m.ad);
    if (m.hiz <= 0)
        return QStringLiteral("%1. satır (%2): Hız (tabaka/saat) girilmeli.").arg(sira + 1).arg(m.ad);
    // Colour units are required for offset only; a digital machine may leave the cell empty.
    if (m.tur == MakineTuru::Ofset && m.renk_unitesi <= 0)
        return QStringLiteral("%1. satır (%2): Renk Ünitesi girilmeli.").arg(sira + 1).arg(m.ad);
    return {};
}

// Unlike a machine row, zero sizes are let through: papers offered from stock cards arrive without
// a sheet size.
QString kagit_satirindan(const QStringList& h, int sira, Kagit& k)
{
    QString u;
    const QStringList& b = kagit_basliklari();
    if (!ad_var(h, sira, QStringLiteral("Kağıt"), u))
        return u;
    k = Kagit();
    k.ad = h.value(0).trimmed();
    if (!hucre_sayi(h, b, 1, sira, k.gramaj, u) || !hucre_sayi(h, b, 2, sira, k.en, u) ||
        !hucre_sayi(h, b, 3, sira, k.boy, u) || !hucre_sayi(h, b, 4, sira, k.fiyat, u))
        return u;
    k.stok_kodu = h.value(5).trimmed();
    return {};
}

QString mucellit_satirindan(const QStringList& h, int sira, Mucellit& m)
{
    QString u;
    const QStringList& b = mucellit_basliklari();
    if (!ad_var(h, sira, QStringLiteral("Mücellit"), u))
        return u;
    m = Mucellit();
    m.ad = h.value(0).trimmed();
    m.tur = mucellit_turu(h.value(1));
    if (!hucre_sayi(h, b, 2, sira, m.fiyat, u) || !hucre_sayi(h, b, 3, sira, m.sabit, u))
        return u;
    return {};
}

// Folded names go into a set, and the first one already there ends the search, so "Kesim" and
// "KESİM " clash. Two empty names would clash too.
QString ad_tekrari(const QStringList& adlar, const QString& liste_adi)
{
    QSet<QString> gorulen;
    for (const QString& a : adlar) {
        const QString k = text::tr_katla(a.trimmed());
        if (gorulen.contains(k))
            return QStringLiteral("%1 listesinde \"%2\" adı iki kez var.").arg(liste_adi, a.trimmed());
        gorulen.insert(k);
    }
    return {};
}

// ---- from the stock cards ----

namespace {

bool fiyatli(const QString& t)
{
    const QString s = t.trimmed();
    return !(s.isEmpty() || s == QLatin1String("0") || s == QLatin1String("0.0") || s == QLatin1String("0,00") ||
             s == QLatin1String("0,00 TL"));
}

} // namespace

// Walks the paper cards in list order and takes each priced label once, so with the same label on
// two cards the first priced one supplies both price and stock code.
std::vector<Kagit> stoktan_kagitlar(const Json& stok_listesi)
{
    std::vector<Kagit> r;
    QSet<QString> gorulen;
    static const QRegularExpression sayi(QStringLiteral("(\\d+)"));
    for (const Json& kart : stok_listesi) {
        if (!kart.is_object() || stok::tur(stok::metin(kart, "stok_adi")) != stok::Tur::Kagit)
            continue;
        const Json d = stok::fiyat_detaylari(kart);
        for (const QString& etiket : stok::kagit_kalemleri()) {
            const auto it = d.find(etiket.toStdString());
            if (it == d.end() || !it->is_string() || !fiyatli(QString::fromStdString(it->get<std::string>())))
                continue;
            if (gorulen.contains(etiket))
                continue;
            // Marked only after the price test, so an unpriced entry on an earlier card does not
            // hide a priced one on a later card.
            gorulen.insert(etiket);
            Kagit k;
            k.ad = etiket;
            k.fiyat = stok::fiyat_metnini_oku(QString::fromStdString(it->get<std::string>()));
            k.stok_kodu = stok::metin(kart, "stok_kodu").trimmed();
            // The last number of the label is its grams ("Kuşe parlak 115" -> 115).
            auto m = sayi.globalMatch(etiket);
            // Keeps the last match: a label with two numbers such as "70x100 300" would yield 300.
            // A label without digits leaves the weight at its default.
            QString son;
            while (m.hasNext())
                son = m.next().captured(1);
            if (!son.isEmpty())
                k.gramaj = Decimal::parse(son.toStdString()).value_or(Decimal());
            r.push_back(k);
        }
    }
    return r;
}

// Same walk as stoktan_kagitlar over the printing cards, with the kind worked out from the label.
// Only one of the two amounts is filled.
std::vector<Mucellit> stoktan_mucellitler(const Json& stok_listesi)
{
    std::vector<Mucellit> r;
    QSet<QString> gorulen;
    for (const Json& kart : stok_listesi) {
        if (!kart.is_object() || stok::tur(stok::metin(kart, "stok_adi")) != stok::Tur::Matbaa)
            continue;
        const Json d = stok::fiyat_detaylari(kart);
        for (const QString& etiket : stok::matbaa_kalemleri()) {
            const auto it = d.find(etiket.toStdString());
            if (it == d.end() || !it->is_string() || !fiyatli(QString::fromStdString(it->get<std::string>())))
                continue;
            if (gorulen.contains(etiket))
                continue;
            gorulen.insert(etiket);
            Mucellit m;
            m.ad = etiket;
            // Folded so that the lower-case search words below match however the label is
            // capitalised. The first match decides: a label holding both "selefon" and "kesim"
            // becomes TabakaYuzu.
            const QString k = text::tr_katla(etiket);
            m.tur = k.contains(QStringLiteral("selefon")) ? MucellitTuru::TabakaYuzu
                    : k.contains(QStringLiteral("bıçak")) ? MucellitTuru::SabitArtiBin
                    : k.contains(QStringLiteral("kesim")) ? MucellitTuru::Tabaka
                    : k.contains(QStringLiteral("kağıt")) ? MucellitTuru::Tabaka
                    : k.contains(QStringLiteral("traj"))  ? MucellitTuru::Tabaka
                                                          : MucellitTuru::Adet;
            const Decimal f = stok::fiyat_metnini_oku(QString::fromStdString(it->get<std::string>()));
            if (m.tur == MucellitTuru::SabitArtiBin)
                m.sabit = f; // the card's knife price is the die; the per-thousand part is the user's
            else
                m.fiyat = f;
            r.push_back(m);
        }
    }
    return r;
}

} // namespace teklif
