/*
 * Reads, caches, searches and rewrites the stock cards, which are JSON records held by a
 * depo::Depo. Reading goes through kayitlari_duzelt(), which makes code and name text, so the
 * lookups and price readers can work on uniform records. oku() shares parsed lists through a map
 * guarded by a mutex, each valid for one version mark of the store. A save runs inside the store's
 * change callback: it cleans the current list, checks that the edited card is still as it was
 * opened, builds the new records with kayitlari_olustur() and then renews the cached copy.
 */
#include "stock/stok_deposu.h"
#include "common/kullanicilar.h"
#include "common/log.h"
#include "common/money.h"
#include "stock/stok_anahtarlari.h"
#include "stock/stok_girisi.h"
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace stok {

namespace {

// Code and name must be text; numbers are turned into their text. False: skip the record.
bool metne_cevir(Json& kayit, const char* anahtar)
{
    auto it = kayit.find(anahtar);
    // A missing key passes too, so a record without a code or name is kept, and metin() reads that
    // field as "".
    if (it == kayit.end() || it->is_string())
        return true;
    if (it->is_number()) {
        *it = json_file::dump(*it, -1);
        return true;
    }
    return false;
}

// Strict reading for machine-written values: text must be plain decimal such as "12.50", and blank
// text counts as no value. Integers are taken apart from other numbers so that they do not pass
// through a double.
std::optional<Decimal> duz_ondalik(const Json& v)
{
    if (v.is_string()) {
        const std::string s = QString::fromStdString(v.get<std::string>()).trimmed().toStdString();
        if (s.empty())
            return std::nullopt;
        return Decimal::parse(s);
    }
    if (v.is_number_integer())
        return Decimal::from_int(v.get<long long>());
    if (v.is_number())
        return Decimal::from_double(v.get<double>());
    return std::nullopt;
}

// A number, or text read as a typed amount.
std::optional<Decimal> sayi_ya_da_metin(const Json& v)
{
    if (v.is_number())
        return duz_ondalik(v);
    // Text takes the typed-amount rules here, unlike duz_ondalik(), because these fields may hold
    // what a user typed. Null, booleans, lists and objects give nullopt.
    if (v.is_string())
        return money::money_to_decimal(QString::fromStdString(v.get<std::string>()));
    return std::nullopt;
}

} // namespace

std::shared_ptr<depo::Depo> depo_ac(const QString& yol)
{
    return depo::ac(QFileInfo(yol).absolutePath(), yol);
}

void dosyayi_hazirla(const QString& yol)
{
    if (yol.isEmpty())
        return;
    const std::shared_ptr<depo::Depo> d = depo_ac(yol);
    // A mark that is not empty means the store already has a list, so nothing needs creating.
    if (!d->stok_kartlari_surumu().bos())
        return;
    // The callback looks at the list again because it may have been filled since the mark was
    // read; returning false then leaves it unwritten.
    const IslemSonucu s =
        d->stok_kartlarini_degistir({kullanicilar::oturum().kullanici_adi, QStringLiteral("Stok dosyası")},
                                    [](Json& liste) { return liste.empty(); });
    if (!s.ok())
        applog::hata(QStringLiteral("Stok dosyası oluşturulamadı: ") + s.metin);
}

// Takes the list by value and moves the kept records out of it. Skipped records close up, so an
// index into the result need not be the position in the file. Anything but an array gives an empty
// array.
Json kayitlari_duzelt(Json liste)
{
    Json out = Json::array();
    if (!liste.is_array())
        return out;
    out.get_ref<Json::array_t&>().reserve(liste.size());
    for (Json& r : liste) {
        if (!r.is_object())
            continue;
        if (!metne_cevir(r, anahtar::stok_kodu) || !metne_cevir(r, anahtar::stok_adi))
            continue;
        out.push_back(std::move(r));
    }
    return out;
}

Json hepsini_yukle(const QString& yol)
{
    return kayitlari_duzelt(depo_ac(yol)->stok_kartlari());
}

namespace {

// One cached reading and the mark it was read under. The list is const and shared, so a caller
// still holding it is not disturbed when the entry is replaced or removed.
struct Saklanan
{
    depo::Surum surum;
    std::shared_ptr<const Json> liste;
};

// Guards g_saklanan. It is held just for the map access, not while the store is read or parsed.
QMutex g_kilit;
QHash<QString, Saklanan> g_saklanan;

// An empty mark removes the entry instead of storing one, which is how callers drop a cached list.
void sakla(const QString& yol, const depo::Surum& surum, std::shared_ptr<const Json> liste)
{
    const QMutexLocker k(&g_kilit);
    if (surum.bos())
        g_saklanan.remove(yol);
    else
        g_saklanan.insert(yol, {surum, std::move(liste)});
}

} // namespace

std::shared_ptr<const Json> oku(const QString& yol)
{
    // What a kept reading is checked against: the store's mark of the list (for the file store the
    // file's size, times and a hash of its bytes; the small file is read again, only its parse is
    // saved).
    const std::shared_ptr<depo::Depo> d = depo_ac(yol);
    // Taken before the list is read, so that it can be compared with the mark afterwards; a change
    // in between makes the two differ and the reading is not cached.
    const depo::Surum s = d->stok_kartlari_surumu();
    {
        const QMutexLocker k(&g_kilit);
        auto it = g_saklanan.constFind(yol);
        if (it != g_saklanan.constEnd() && !s.bos() && it->surum == s)
            return it->liste;
    }
    // Read outside the lock, so two threads may both parse the same list; the later sakla() simply
    // replaces the entry.
    auto liste = std::make_shared<const Json>(kayitlari_duzelt(d->stok_kartlari()));
    // Kept only when the list did not change while it was read.
    sakla(yol, d->stok_kartlari_surumu() == s ? s : depo::Surum{}, liste);
    return liste;
}

QString metin(const Json& kayit, const char* anahtar)
{
    if (!kayit.is_object())
        return QString();
    auto it = kayit.find(anahtar);
    if (it == kayit.end())
        return QString();
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    if (it->is_number())
        return QString::fromStdString(json_file::dump(*it, -1));
    return QString();
}

int kart_indeksi(const Json& liste, const QString& kod, const QString& ad)
{
    if (!liste.is_array())
        return -1;
    // The code is tried over the whole list before the name is looked at, so a code match at index
    // 9 wins over a name match at index 0. Unlike the kinds in tur(), both comparisons are case
    // sensitive.
    const QString k = kod.trimmed();
    if (!k.isEmpty()) {
        for (size_t i = 0; i < liste.size(); ++i)
            if (metin(liste[i], anahtar::stok_kodu).trimmed() == k)
                return static_cast<int>(i);
    }
    const QString a = ad.trimmed();
    if (!a.isEmpty()) {
        for (size_t i = 0; i < liste.size(); ++i)
            if (metin(liste[i], anahtar::stok_adi).trimmed() == a)
                return static_cast<int>(i);
    }
    return -1;
}

const Json* kart_bul(const Json& liste, const QString& kod, const QString& ad)
{
    const int i = kart_indeksi(liste, kod, ad);
    // Points into `liste`, so it holds only as long as that list lives and is not changed.
    return i < 0 ? nullptr : &liste[static_cast<size_t>(i)];
}

QString panel_adi(const Json& kayit)
{
    return stok::panel_adi(metin(kayit, anahtar::stok_adi), metin(kayit, anahtar::fiyat_paneli));
}

std::optional<Decimal> stok_miktari(const Json& kayit)
{
    if (!kayit.is_object())
        return std::nullopt;
    auto it = kayit.find(anahtar::stok_miktari);
    if (it == kayit.end())
        return std::nullopt;
    // Blank text means that no quantity is held. It must be caught here because money_to_decimal()
    // returns a plain Decimal and cannot report "none".
    if (it->is_string() && QString::fromStdString(it->get<std::string>()).trimmed().isEmpty())
        return std::nullopt;
    return sayi_ya_da_metin(*it);
}

std::optional<EksiMiktar> eksiye_duser(const Json& liste, const QString& kod, double alinan)
{
    // The name is passed empty on purpose: a sale must not be matched to another card by name when
    // its code is unknown.
    const Json* k = kart_bul(liste, kod, QString());
    if (!k || kod.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Decimal> stokta = stok_miktari(*k);
    // Infinity and NaN are turned away before the conversion to Decimal.
    if (!stokta || !std::isfinite(alinan))
        return std::nullopt;
    const Decimal a = Decimal::from_double(alinan);
    // Taking exactly what is there is no shortage: with 5 on hand, taking 5 gives nullopt, while
    // taking 7 reports 5 and 7.
    if (!(*stokta < a))
        return std::nullopt;
    return EksiMiktar{metin(*k, anahtar::stok_adi), virgullu_sayi(stokta->to_double()), virgullu_sayi(alinan)};
}

Json fiyat_detaylari(const Json& kayit)
{
    const auto d = kayit.find(anahtar::fiyat_detaylari);
    return d != kayit.end() && d->is_object() ? *d : Json::object();
}

int satir_bul(const std::vector<Satir>& satirlar, const QString& kod)
{
    // An empty code is not refused, unlike in kart_indeksi(): it finds the first row whose code is
    // blank, and satir_yerlestir() then replaces that row.
    const QString k = kod.trimmed();
    for (size_t i = 0; i < satirlar.size(); ++i)
        if (satirlar[i].kod.trimmed() == k)
            return static_cast<int>(i);
    return -1;
}

int satir_yerlestir(std::vector<Satir>& satirlar, const Satir& satir)
{
    int i = satir_bul(satirlar, satir.kod);
    if (i < 0) {
        i = static_cast<int>(satirlar.size());
        satirlar.push_back(satir);
    } else {
        satirlar[static_cast<size_t>(i)] = satir;
    }
    return i;
}

int varsayilan_ondalik(const QString& stok_adi)
{
    // Accepts a panel name as well as a stock name, since tur() knows both; ondalik() and
    // kayitlari_olustur() pass the panel name.
    const Tur t = tur(stok_adi);
    return (t == Tur::Grafik || t == Tur::Film) ? 3 : 2;
}

int ondalik(const Json& kayit)
{
    int d = 0;
    auto it = kayit.find(anahtar::decimals);
    if (it != kayit.end()) {
        if (it->is_number()) {
            const double v = it->get<double>();
            // The range is checked before the cast, as casting a double that does not fit an int
            // is undefined. A fraction is cut, so 2.9 counts as 2.
            if (v >= 0 && v <= 4)
                d = static_cast<int>(v);
        } else if (it->is_string())
            d = QString::fromStdString(it->get<std::string>()).trimmed().toInt();
    }
    // A stored 0 or 1 is not accepted either: a "Film" card with `decimals` 1 gets 3, a plain card
    // gets 2.
    if (d >= 2 && d <= 4)
        return d;
    return varsayilan_ondalik(panel_adi(kayit));
}

Decimal kayitli_fiyat(const Json& kayit)
{
    auto it = kayit.find(anahtar::unit_price_dec);
    // A value that cannot be read does not end the search; the next field is tried.
    if (it != kayit.end())
        if (auto d = duz_ondalik(*it))
            return *d;
    it = kayit.find(anahtar::fiyati);
    if (it != kayit.end())
        if (auto d = sayi_ya_da_metin(*it))
            return *d;
    return Decimal();
}

Decimal sayi_fiyati(const Json& kayit)
{
    // Takes JSON numbers only. A price stored as text is passed over here, though kayitli_fiyat()
    // would read it.
    for (const char* k : {anahtar::unit_price, anahtar::fiyati}) {
        auto it = kayit.find(k);
        if (it != kayit.end() && it->is_number())
            if (auto d = duz_ondalik(*it))
                return *d;
    }
    return Decimal();
}

QString fiyat_hucresi(const Json& kayit)
{
    const QString s = metin(kayit, anahtar::satis_fiyati);
    // A stored price text is shown as it is, without being parsed or reformatted.
    if (!s.trimmed().isEmpty())
        return s;
    try {
        return money::para_metni_sabit_hane(kayitli_fiyat(kayit), ondalik(kayit));
    } catch (const std::exception&) {
        return QStringLiteral("0,00 TL");
    }
}

QString birim(const Json& kayit)
{
    return money::normalize_birim(metin(kayit, anahtar::birim));
}

std::vector<EkMadde> ek_maddeler(const Json& kayit)
{
    std::vector<EkMadde> out;
    auto it = kayit.find(anahtar::ek_maddeler);
    if (it == kayit.end() || !it->is_array())
        return out;
    for (const Json& e : *it) {
        if (!e.is_object())
            continue;
        EkMadde m;
        m.ad = metin(e, anahtar::ad).trimmed();
        if (m.ad.isEmpty())
            continue;
        // "0" stands in just for a missing key. A `fiyat` that is present but null, for instance,
        // comes out of metin() as "".
        m.fiyat = e.contains(anahtar::fiyat) ? metin(e, anahtar::fiyat) : QStringLiteral("0");
        auto s = e.find(anahtar::secili);
        // Just a real boolean true ticks the item; 1 or "true" leaves it unticked.
        m.secili = s != e.end() && s->is_boolean() && s->get<bool>();
        out.push_back(m);
    }
    return out;
}

// Prices are written as text, so an item whose `fiyat` was a number comes back as a string after a
// round trip through ek_maddeler().
Json ek_maddeler_json(const std::vector<EkMadde>& ekler)
{
    Json out = Json::array();
    for (const EkMadde& m : ekler) {
        Json e = Json::object();
        e[anahtar::ad] = json_file::gecerli_utf8(m.ad.toStdString());
        e[anahtar::fiyat] = json_file::gecerli_utf8(m.fiyat.toStdString());
        e[anahtar::secili] = m.secili;
        out.push_back(std::move(e));
    }
    return out;
}

Decimal fiyat_metnini_oku(const QString& metin)
{
    // The store's own money form reads back as the same value; money_to_decimal alone would take
    // "1,505 TL" for 1505.
    static const QRegularExpression kendi(QStringLiteral("^(-?)(\\d{1,3}(?:\\.\\d{3})*),(\\d{2,4}) TL$"));
    const QRegularExpressionMatch m = kendi.match(metin.trimmed());
    if (m.hasMatch()) {
        // Drops the grouping dots and turns the comma into a point: "1.234,50 TL" becomes
        // "1234.50" and "1,505 TL" becomes "1.505". Text without grouping, such as "1234,50 TL",
        // does not match and takes the typed-amount path.
        const QString duz = m.captured(1) + m.captured(2).remove(QLatin1Char('.')) + QLatin1Char('.') + m.captured(3);
        if (auto d = Decimal::parse(duz.toStdString()))
            return *d;
    }
    return money::money_to_decimal(metin);
}

Json kayitlari_olustur(const std::vector<Satir>& satirlar, Json eski, const Duzenlenen& duzenlenen)
{
    // Stored records by trimmed code, in file order; each row takes the next one of its code.
    QHash<QString, std::vector<Json*>> eskiler;
    // The map holds pointers into `eski`, so that array must not grow, shrink or be reassigned
    // while rows are being matched.
    for (Json& r : eski)
        eskiler[metin(r, anahtar::stok_kodu).trimmed()].push_back(&r);
    QHash<QString, size_t> kullanilan;

    Json out = Json::array();
    for (size_t i = 0; i < satirlar.size(); ++i) {
        const Satir& s = satirlar[i];
        const QString kod = s.kod.trimmed();
        if (kod.isEmpty())
            continue;
        Json* onceki = nullptr;
        auto it = eskiler.constFind(kod);
        if (it != eskiler.constEnd()) {
            // Counts the rows seen with this code. With two stored records and three rows of code
            // "A", the rows take record 0, record 1 and none, so the third is built as a new card.
            size_t& n = kullanilan[kod];
            if (n < it->size())
                onceki = (*it)[n];
            ++n;
        }
        // Comes after the counter has moved on, so the deleted row uses up its own record and the
        // next row with that code does not inherit it.
        if (static_cast<int>(i) == duzenlenen.silinen)
            continue;
        const bool duzenlenen_mi = static_cast<int>(i) == duzenlenen.satir;
        QString panel = onceki ? metin(*onceki, anahtar::fiyat_paneli) : QString();
        if (duzenlenen_mi && !duzenlenen.fiyat_paneli.isEmpty())
            panel = duzenlenen.fiyat_paneli;
        // Only a choice that differs from the one the name selects is stored.
        panel = stok::panel_adi(s.ad, panel);
        // Both sides go through varsayilan_panel(), so spelling does not matter: name "film" with
        // panel "Film" is no difference, while "Film" with "Standart" is.
        const bool panel_ayri = varsayilan_panel(panel) != varsayilan_panel(s.ad);
        // The card's count (a fourth decimal never sticks), more when the price has more.
        const int taban = onceki ? std::min(ondalik(*onceki), 3) : varsayilan_ondalik(panel);
        const Decimal fiyat = money::birim_fiyati(fiyat_metnini_oku(s.fiyat));
        const int ond = money::birim_fiyati_hanesi(fiyat, taban);

        // Each record is built from nothing, so a stored key lasts through a save only if it is
        // written or carried over below. A new card field has to be added here too.
        Json r = Json::object();
        r[anahtar::stok_kodu] = json_file::gecerli_utf8(s.kod.toStdString());
        r[anahtar::stok_adi] = json_file::gecerli_utf8(s.ad.toStdString());
        r[anahtar::birim] = money::normalize_birim(s.birim).toStdString();
        r[anahtar::decimals] = ond;
        // The exact text is what kayitli_fiyat() reads first; the two doubles below serve readers
        // that want a number, such as sayi_fiyati().
        r[anahtar::unit_price_dec] = fiyat.to_string(ond);
        r[anahtar::satis_fiyati] = money::para_metni_sabit_hane(fiyat, ond).toStdString();
        r[anahtar::fiyati] = fiyat.to_double();
        r[anahtar::unit_price] = fiyat.to_double();
        r[anahtar::barkod] = json_file::gecerli_utf8(s.barkod.toStdString());

        Json detay = Json::object();
        Json ekler = Json::array();
        if (onceki) {
            auto d = onceki->find(anahtar::fiyat_detaylari);
            // Moving is fine because the counter gives each stored record to one row at most.
            if (d != onceki->end() && d->is_object())
                detay = std::move(*d);
            auto e = onceki->find(anahtar::ek_maddeler);
            if (e != onceki->end() && e->is_array())
                ekler = std::move(*e);
        }
        // The edited card's details replace the stored ones as a whole, with no merging; its
        // extras are replaced just when the window supplied them.
        if (duzenlenen_mi) {
            detay = duzenlenen.detaylar.is_object() ? duzenlenen.detaylar : Json::object();
            if (duzenlenen.ekler)
                ekler = duzenlenen.ekler->is_array() ? *duzenlenen.ekler : Json::array();
        }
        r[anahtar::fiyat_detaylari] = std::move(detay);
        r[anahtar::ek_maddeler] = std::move(ekler);
        if (panel_ayri)
            r[anahtar::fiyat_paneli] = json_file::gecerli_utf8(varsayilan_panel(panel).toStdString());
        // A blank text leaves the key out, so the card stops holding a quantity. Without a typed
        // value the stored one is moved over unchanged, in whatever type it had.
        if (duzenlenen_mi && duzenlenen.stok_miktari) {
            if (!duzenlenen.stok_miktari->trimmed().isEmpty())
                r[anahtar::stok_miktari] = money::money_to_decimal(*duzenlenen.stok_miktari).to_double();
        } else if (onceki) {
            if (auto m = onceki->find(anahtar::stok_miktari); m != onceki->end())
                r[anahtar::stok_miktari] = std::move(*m);
        }
        out.push_back(std::move(r));
    }
    if (duzenlenen.bilinen) {
        // Built from every row, the deleted one included, so the record of a card being deleted is
        // not taken for somebody else's addition and put back.
        QSet<QString> tablodaki;
        for (const Satir& s : satirlar)
            tablodaki.insert(s.kod.trimmed());
        // Records of codes the table never held are not touched above (nothing was moved out).
        for (Json& r : eski) {
            const QString kod = metin(r, anahtar::stok_kodu).trimmed();
            // A code that is in `bilinen` but no longer in the table was removed by this window,
            // so its record is dropped.
            if (!kod.isEmpty() && !tablodaki.contains(kod) && !duzenlenen.bilinen->contains(kod))
                out.push_back(std::move(r));
        }
    }
    return out;
}

IslemSonucu hepsini_kaydet(const QString& yol, const std::vector<Satir>& satirlar, const Duzenlenen& duzenlenen,
                           std::shared_ptr<const Json>* yazilan)
{
    auto yeni = std::make_shared<Json>();
    // The callback can answer only true or false, so these flags carry out why it stopped and
    // whether it built the list.
    bool degismis = false, yazildi = false;
    const std::shared_ptr<depo::Depo> d = depo_ac(yol);
    const IslemSonucu s = d->stok_kartlarini_degistir(
        {kullanicilar::oturum().kullanici_adi, QStringLiteral("Stok kartları")}, [&](Json& liste) {
            Json eski = kayitlari_duzelt(std::move(liste));
            // Checked inside the callback, against the list about to be replaced, rather than
            // against a cached reading that may be older.
            if (!duzenlenen.acilan.bos()) {
                const Json* k = kart_bul(eski, duzenlenen.acilan_kod, QString());
                if (!k || depo::surum(*k) != duzenlenen.acilan) {
                    degismis = true;
                    return false;
                }
            }
            *yeni = kayitlari_olustur(satirlar, std::move(eski), duzenlenen);
            // A copy, because `yeni` is still needed afterwards for the cache and for `yazilan`.
            liste = *yeni;
            yazildi = true;
            return true;
        });
    // Comes before the store's own result is looked at, so that the caller is told about the
    // conflict.
    if (degismis)
        return depo::cakisma_sonucu();
    // The empty mark drops the cached list whatever the outcome, so after a failed save the next
    // oku() reads the store again.
    sakla(yol, {}, nullptr);
    if (s.ok() && yazildi)
        sakla(yol, d->stok_kartlari_surumu(), yeni);
    if (s.ok() && yazilan)
        *yazilan = yeni;
    return s;
}

} // namespace stok
