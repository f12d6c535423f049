/*
 * Stores, reloads and cancels sales, and derives the account movements that belong to them. A sale
 * is identified by its trimmed account code and document number, and the scans here compare stored
 * records on those trimmed values. Saving and cancelling first run checks that need no store
 * change, then do their reading and writing inside one depo change, so the movements, the sale
 * record, the audit entry and a drawn number succeed or fail together. Reopening a sale also
 * returns the version of the record read; handing it back to the save is what lets a change made
 * in between be detected. The marker is written after a successful save, outside that change.
 */
#include "sales/satis_kayitlari.h"
#include "accounts/son_secilen_cari.h"
#include "accounts/vade.h"
#include "common/depo.h"
#include "common/kullanicilar.h"
#include "common/money.h"
#include "common/text.h"
#include "common/yetkiler.h"
#include "sales/satis_anahtarlar.h"
#include "sales/satis_hesap.h"
#include "stock/stok_deposu.h"
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_set>

namespace satis {
namespace A = anahtar;

namespace {

// fromLatin1 means `ad` has to be a plain Latin-1 file name; the folder itself may hold any
// characters.
QString yol(const QString& klasor, const char* ad)
{
    return QDir(klasor).filePath(QString::fromLatin1(ad));
}

// A missing key and a value that is not text both come back as "", so callers cannot tell them
// apart. A number stored under the key is not converted.
std::string kayit_metni(const Json& j, const char* anahtar)
{
    const auto it = j.find(anahtar);
    if (it == j.end() || !it->is_string())
        return {};
    return it->get<std::string>();
}

struct Anahtar
{
    // Both parts must be trimmed before matching: eslesir trims the stored side alone, so a key
    // with stray spaces would match nothing.
    std::string kod, no;
    template <class E> bool eslesir(const E& e) const
    {
        // the number first: it rarely matches, so most elements cost one field
        return text::anahtar_kirp(e.metin(A::belge_no)) == no && text::anahtar_kirp(e.metin(A::cari_kodu)) == kod;
    }
};

Anahtar anahtar_of(const Json& kayit)
{
    return {text::anahtar_kirp(kayit_metni(kayit, A::cari_kodu)), text::anahtar_kirp(kayit_metni(kayit, A::belge_no))};
}

QString bozuk_mesaji(const QString& dosya)
{
    return QStringLiteral("%1 dosyası okunamadı (bozuk). Dosya değiştirilmedi; lütfen yedekten geri yükleyin.")
        .arg(dosya);
}

// base, else base-1, base-2, ...: the first that `kullanilan` does not hold.
QString ilk_bos_numara(const std::string& taban, const std::unordered_set<std::string>& kullanilan)
{
    // The set is finite, so the loop below ends. With "T-SN000001" and "T-SN000001-1" taken, k = 1
    // fails and k = 2 gives "T-SN000001-2".
    if (!kullanilan.count(taban))
        return QString::fromStdString(taban);
    for (long long k = 1;; ++k) {
        const std::string aday = taban + "-" + std::to_string(k);
        if (!kullanilan.count(aday))
            return QString::fromStdString(aday);
    }
}

// "T-SN000001", "T-SN000001-1", ...: the numbers a sale's payments are posted under.
bool odeme_numarasi(const std::string& no, const std::string& taban)
{
    // Equal length is accepted without comparing the text, so `no` must already be known to begin
    // with `taban`.
    if (no.size() == taban.size())
        return true;
    // The extra 2 stands for the dash and at least one digit, and it also keeps the index in
    // range. For the 10-character "T-SN000001", "T-SN0000012" is too short at 11, and
    // "T-SN00000123" has a digit where the dash belongs; both are payments of other sales.
    if (no.size() < taban.size() + 2 || no[taban.size()] != '-')
        return false;
    return text::yalniz_rakam(std::string_view(no).substr(taban.size() + 1));
}

template <class E> double alacak_oku(const E& e)
{
    // The amount may be stored as a number or as money text; the number is tried first. An
    // infinite or NaN number counts as 0, because it would otherwise spoil the whole sum of
    // earlier payments.
    double d = 0;
    if (e.sayi(A::alacak, d))
        return std::isfinite(d) ? d : 0.0;
    return money::tutar_oku_kati(QString::fromStdString(e.metin(A::alacak)));
}

} // namespace

// The next "SN" number drawn inside the change `is`, skipping numbers stored sales (any account) use.
static IslemSonucu numara_cek_islemde(depo::Islem& is, QString& no)
{
    // Collected before the draw, because sayac_cek asks for each candidate whether it is taken and
    // a set answers that without another scan.
    std::unordered_set<std::string> kullanilan;
    const IslemSonucu t = is.satislari_tara([&](const depo::Satir& e) {
        std::string n = text::anahtar_kirp(e.metin(A::belge_no));
        // Numbers typed in another form cannot collide with a drawn "SN" number, so they are left
        // out of the set.
        if (n.size() > 2 && n[0] == 'S' && n[1] == 'N')
            kullanilan.insert(std::move(n));
        return true;
    });
    (void)t; // a damaged sales file holds no number to skip; the save itself refuses it
    // The counter is moved through `is`, so the draw belongs to the caller's change and is given
    // up with it when a later step fails.
    const depo::Deger<long long> n = is.sayac_cek(
        depo::Sayac::Satis, [&](long long k) { return kullanilan.count(belge_no_metni(k).toStdString()) > 0; });
    if (!n.ok())
        return n.sonuc;
    no = belge_no_metni(n.deger);
    return IslemSonucu::tamam();
}

// Draws a number in a change of its own, so the number is used up even if no sale is saved with
// it. A save that must not leave gaps passes `numara_cek` instead.
depo::Deger<QString> belge_no_uret(const QString& klasor)
{
    // The numbers stored sales use and the counter, read and drawn in one change.
    depo::Deger<QString> no;
    const IslemSonucu r =
        depo::ac(klasor)->islem({{}, QStringLiteral("Belge numarası")}, {depo::Tur::Satis, depo::Tur::Sayac},
                                [&](depo::Islem& is) { return numara_cek_islemde(is, no.deger); });
    // The unreadable-counter message is recognised by its opening words and passed on as it is;
    // another failure gets the "could not be written" prefix. The text compared here must stay the
    // same as the store's message.
    if (!r.ok())
        return {IslemSonucu::uyari(QStringLiteral("Uyarı"),
                                   r.metin.startsWith(QStringLiteral("Belge numarası sayacı okunamadı"))
                                       ? r.metin
                                       : QStringLiteral("Belge numarası sayacı yazılamadı: %1").arg(r.metin)),
                {}};
    return no;
}

// Takes `borc` and `vade_tarihi` from the record as they stand, so the save has to fill them in
// before calling this. The total `genel_toplam` is not read here.
Json satis_hareketi(const Json& kayit)
{
    Json m = Json::object();
    m[A::cari_kodu] = text::anahtar_kirp(kayit_metni(kayit, A::cari_kodu));
    m[A::unvan] = kayit_metni(kayit, A::unvan);
    m[A::tarih] = kayit_metni(kayit, A::tarih);
    m[A::stok_adi] = "";
    m[A::islem_tipi] = A::tip_satis;
    m[A::odeme_sekli] = kayit_metni(kayit, A::odeme_sekli);
    m[A::belge_no] = text::anahtar_kirp(kayit_metni(kayit, A::belge_no));
    m[A::aciklama] = kayit_metni(kayit, A::aciklama);
    m[A::borc] = kayit_metni(kayit, A::borc);
    m[A::alacak] = A::sifir_tl;
    // Copied with whatever JSON type it has; a record without it gets the number 0.
    m[A::adet] = kayit.value(A::adet, Json(0));
    // Without a due date the key is left out altogether instead of being stored empty.
    if (kayit.contains(A::vade_tarihi))
        m[A::vade_tarihi] = kayit_metni(kayit, A::vade_tarihi);
    return m;
}

QString vade_tarihini_ata(const QString& klasor, Json& kayit)
{
    // The sale's date may be unreadable. That is not refused here: it decides below whether a due
    // date can be worked out.
    const std::optional<QDate> gun = text::gun_oku(QString::fromStdString(kayit_metni(kayit, A::tarih)));
    const QString verilen = QString::fromStdString(kayit_metni(kayit, A::vade_tarihi)).trimmed();
    if (verilen.isEmpty()) {
        if (!gun)
            return {}; // a sale whose date does not read is due on that date, whatever it is
        // The term is looked up by the record's account code, so the save puts the trimmed code
        // into the record before calling this.
        const QDate v = vade::satis_vade_tarihi(klasor, QString::fromStdString(kayit_metni(kayit, A::cari_kodu)), *gun);
        kayit[A::vade_tarihi] = vade::tarih_metni(v).toStdString();
        return {};
    }
    const std::optional<QDate> v = text::gun_oku(verilen);
    if (!v)
        return QStringLiteral("Vade tarihi okunamadı: ") + verilen;
    // When the sale's own date did not read, the check receives an invalid QDate in its place.
    const QString red = vade::vade_denetle(gun.value_or(QDate()), *v);
    if (!red.isEmpty())
        return red;
    // The date is written back in the common format, so the text as typed, with any spaces around
    // it, is not what gets stored.
    kayit[A::vade_tarihi] = vade::tarih_metni(*v).toStdString();
    return {};
}

// `odenen` is taken here as the amount of this one payment. The save therefore passes a copy of
// the record holding just the newly paid part, not the sale's paid total.
Json tahsilat_hareketi(const Json& kayit, const QString& tahsilat_no)
{
    const double odenen = sayi_oku(kayit.value(A::odenen, Json(0.0)));
    Json m = Json::object();
    m[A::cari_kodu] = text::anahtar_kirp(kayit_metni(kayit, A::cari_kodu));
    m[A::unvan] = kayit_metni(kayit, A::unvan);
    m[A::tarih] = kayit_metni(kayit, A::tarih);
    m[A::stok_adi] = "";
    m[A::islem_tipi] = A::tip_tahsilat;
    m[A::odeme_sekli] = kayit_metni(kayit, A::odeme_sekli);
    m[A::belge_no] = tahsilat_no.toStdString();
    // The payment has its own number, so the sale's number is kept in the description, as in
    // "Satış (SN000001) ödemesi".
    m[A::aciklama] = "Satış (" + text::anahtar_kirp(kayit_metni(kayit, A::belge_no)) + ") ödemesi";
    m[A::borc] = A::sifir_tl;
    m[A::alacak] = money::para_metni_yuvarla_cift(odenen, true).toStdString();
    m[A::adet] = "";
    return m;
}

bool satis_var(const QString& klasor, const QString& cari_kodu, const QString& belge_no)
{
    // The scan stops at the first match, which leaves `var` true. Its result is dropped, so false
    // can also mean that the sales could not be read.
    const Anahtar a{cari_kodu.trimmed().toStdString(), belge_no.trimmed().toStdString()};
    bool var = false;
    (void)depo::ac(klasor)->satislari_tara([&](const depo::Satir& e) {
        var = a.eslesir(e);
        return !var;
    });
    return var;
}

NoKullanimi satis_no_kullanimi(const QString& klasor, const QString& cari_kodu, const QString& belge_no)
{
    // The scan does not stop early: this account's own sale may come after another account's sale
    // with the same number, and both answers are wanted.
    NoKullanimi n;
    const std::string kod = cari_kodu.trimmed().toStdString(), no = belge_no.trimmed().toStdString();
    (void)depo::ac(klasor)->satislari_tara([&](const depo::Satir& e) {
        if (text::anahtar_kirp(e.metin(A::belge_no)) != no)
            return true;
        const std::string k = text::anahtar_kirp(e.metin(A::cari_kodu));
        if (k == kod)
            n.bu_hesapta = true;
        else if (n.baska_kod.isEmpty())
            n.baska_kod = QString::fromStdString(k);
        return true;
    });
    return n;
}

QHash<QString, QString> teklif_satislari(const QString& klasor)
{
    QHash<QString, QString> r;
    (void)depo::ac(klasor)->satislari_tara([&](const depo::Satir& e) {
        if (!e.var(A::teklif_no))
            return true; // records without the key are not parsed
        const QString no = QString::fromStdString(text::anahtar_kirp(e.metin(A::teklif_no)));
        // QHash::insert replaces an existing value, so the contains test is what keeps the first
        // sale in file order for a quote.
        if (!no.isEmpty() && !r.contains(no))
            r.insert(no, QString::fromStdString(text::anahtar_kirp(e.metin(A::belge_no))));
        return true;
    });
    return r;
}

QStringList kart_fiyati_altindakiler(const QString& klasor, const Json& satirlar)
{
    QStringList alti;
    if (!satirlar.is_array() || satirlar.empty())
        return alti;
    // Loaded once for all the lines, and not at all when there are none.
    const Json kartlar = depo::ac(klasor)->stok_kartlari();
    for (const Json& s : satirlar) {
        if (!s.is_object())
            continue;
        const QString kod = QString::fromStdString(kayit_metni(s, A::stok_kodu)).trimmed();
        if (kod.isEmpty())
            continue;
        for (const Json& k : kartlar) {
            if (!k.is_object() || QString::fromStdString(k.value("stok_kodu", std::string())).trimmed() != kod)
                continue;
            const auto ref = s.find(KART_FIYATI);
            // A KART_FIYATI text that does not parse falls back to the card's stored price, so a
            // bad value does not switch the comparison off.
            const Decimal kart = ref != s.end() && ref->is_string()
                                     ? Decimal::parse(ref->get<std::string>()).value_or(stok::kayitli_fiyat(k))
                                     : stok::kayitli_fiyat(k);
            const auto f = s.find(A::fiyat);
            const Decimal fiyat = f != s.end() && f->is_number() ? Decimal::from_double(f->get<double>())
                                                                 : money::money_to_decimal(s.value(A::fiyat, Json()));
            // A card price of zero or less means there is no price to compare with. The test is
            // strict: against a card price of 100, a line at 99.99 is listed and one at 100 is
            // not.
            if (!kart.is_zero() && !kart.negative() && fiyat < kart)
                alti << kod + QLatin1Char(' ') + QString::fromStdString(kayit_metni(s, A::stok_adi));
            // The first card with the code settles the line, even when it has no price; later
            // cards with the same code are not looked at.
            break;
        }
    }
    return alti;
}

// Works in three stages: checks that can refuse without opening a change, derived fields filled
// into a copy of the record, then the change itself. What depends on stored data, such as the
// conflict test, earlier payments and the quote's other sale, is read inside the change, so nobody
// can alter it between the check and the write.
KayitSonucu kaydi_yaz_cariye_ve_dosyaya(const QString& klasor, const Json& kayit0, const depo::Surum& acilan,
                                        bool numara_cek, bool fiyat_alti_onayli)
{
    KayitSonucu s;
    // This helper and `hata` both set s.sonuc and return a copy of `s`. That lets a check return
    // them directly, while the failure branch near the end calls `hata` as a plain statement and
    // then adds the damaged file's name.
    auto uyari = [&](const QString& mesaj) {
        s.sonuc = IslemSonucu::uyari(QStringLiteral("Uyarı"), mesaj);
        return s;
    };
    auto hata = [&](const QString& mesaj) {
        s.sonuc = IslemSonucu::hata(QStringLiteral("Hata"), mesaj);
        return s;
    };
    Anahtar a = anahtar_of(kayit0);
    if (a.kod.empty())
        return uyari(QStringLiteral("Cari kodu boş olamaz."));
    // An empty number passes when the number is to be drawn, because the change fills a.no before
    // using it.
    if (a.no.empty() && !numara_cek)
        return uyari(QStringLiteral("Belge No boş olamaz."));
    // Sums too large for a number would be stored as null: refuse instead.
    for (const char* k : {A::toplam, A::kdv_tutari, A::genel_toplam, A::odenen, A::kalan_borc}) {
        const auto it = kayit0.find(k);
        // Integers cannot be infinite, so floating-point values are the ones tested.
        if (it != kayit0.end() && it->is_number_float() && !std::isfinite(it->get<double>()))
            return hata(QStringLiteral("Satış kaydedilmedi: tutarlar hesaplanamayacak kadar büyük."));
    }

    // Below the card's price only with the right, or with a manager's approval of this save.
    QString onay_nedeni;
    // A role that holds the right skips the comparison, and with it the loading of the stock
    // cards.
    if (kullanicilar::izin(yetki::Hak::FiyatAltiSatis) != yetki::Karar::Izinli) {
        const QStringList alti = kart_fiyati_altindakiler(klasor, kayit0.value(A::satirlar, Json::array()));
        if (!alti.isEmpty()) {
            s.sonuc = yetki::denetle(kullanicilar::oturum().rol, yetki::Hak::FiyatAltiSatis, fiyat_alti_onayli);
            if (!s.sonuc.ok())
                return s;
            // Becomes the audit entry's reason, so the trail shows which lines were sold below the
            // card's price under approval.
            onay_nedeni =
                QStringLiteral("Kart fiyatının altında satış, yönetici onayıyla: ") + alti.join(QStringLiteral(", "));
        }
    }

    Json kayit = kayit0;
    kayit[A::cari_kodu] = a.kod;
    const QString vade_hatasi = vade_tarihini_ata(klasor, kayit);
    if (!vade_hatasi.isEmpty())
        return uyari(vade_hatasi);
    // `borc` is derived from the total here, replacing whatever the caller sent, so the movement
    // and the record carry the same debt. `adet` is likewise recounted from the lines.
    const double genel = sayi_oku(kayit.value(A::genel_toplam, Json(0.0)));
    kayit[A::borc] = money::para_metni_yuvarla_cift(genel, true).toStdString();
    kayit[A::alacak] = A::sifir_tl;
    kayit[A::adet] = toplamlar(kayit.value(A::satirlar, Json::array())).adet;
    const double odenen = sayi_oku(kayit.value(A::odenen, Json(0.0)));

    // Movements, sale record (and the number, when drawn here) in one change: all new or all old,
    // whatever happens.
    bool degismis = false, numara_hatasi = false;
    // The change hands back one result, so this text and the two flags above carry out of it the
    // reason for a failure; the branches after it choose the message from them.
    QString tarama_bozuk;
    const auto d = depo::ac(klasor);
    // Names the kinds of data the change works on. The counter joins them just when a number is
    // drawn, so an ordinary edit does not involve it.
    std::vector<depo::Tur> turler{depo::Tur::Hareket, depo::Tur::Satis, depo::Tur::Denetim};
    if (numara_cek)
        turler.push_back(depo::Tur::Sayac);
    const IslemSonucu r = d->islem({{}, QStringLiteral("Satış kaydı")}, turler, [&](depo::Islem& is) {
        if (numara_cek) {
            QString no;
            const IslemSonucu n = numara_cek_islemde(is, no);
            if (!n.ok()) {
                numara_hatasi = true;
                return n;
            }
            // Must come before the scans below: they look up the pair by a.no, and the "T-"
            // numbers are built from it.
            a.no = no.toStdString();
        }
        kayit[A::belge_no] = a.no;
        // The stored sale the window opened must still be as it was (its first record of the pair);
        // the last record of the pair is the one the save replaces (the audit entry's old fields).
        bool acilan_bulundu = false;
        // Stays null when the pair has no stored record, which later makes the audit entry an
        // addition instead of an edit.
        Json eski;
        IslemSonucu ok = is.satis_ciftini_tara(QString::fromStdString(a.kod), QString::fromStdString(a.no),
                                               [&](const depo::Satir& e) {
                                                   eski = e.kayit();
                                                   // With several records of the pair, the version is
                                                   // compared on the first alone, while `eski` goes on
                                                   // to hold the last.
                                                   if (!acilan_bulundu && !acilan.bos())
                                                       degismis = depo::surum(eski) != acilan;
                                                   acilan_bulundu = true;
                                                   return true;
                                               });
        if (!ok.ok()) {
            tarama_bozuk = ok.bozuk_dosya;
            return ok;
        }
        // An opened sale that is no longer stored counts as a conflict too, so a sale cancelled
        // meanwhile is not brought back by saving it.
        if (!acilan.bos() && (degismis || !acilan_bulundu)) {
            degismis = true;
            return depo::cakisma_sonucu();
        }
        // One pass: the movements of the pair (dropped), the numbers the collection must avoid and
        // the payments already posted for this sale (they stay).
        const std::string taban = "T-" + a.no;
        std::unordered_set<std::string> kullanilan;
        double onceki = 0;
        ok = is.onekli_hareketleri_tara(QString::fromStdString(taban), [&](const depo::Satir& e) {
            std::string no = text::anahtar_kirp(e.metin(A::belge_no));
            // A payment counts when its number, account and type all fit. The type is upper-cased
            // by Turkish rules first, so a stored type in lower case is still recognised.
            if (odeme_numarasi(no, taban) && text::anahtar_kirp(e.metin(A::cari_kodu)) == a.kod &&
                text::tr_upper(QString::fromStdString(text::anahtar_kirp(e.metin(A::islem_tipi)))) ==
                    QString::fromUtf8(A::tip_tahsilat))
                onceki += alacak_oku(e);
            // Goes in whatever the account or type, so the new payment's number differs from any
            // the scan met. It must follow the test above, since the move empties `no`.
            kullanilan.insert(std::move(no));
            return true;
        });
        if (!ok.ok()) {
            tarama_bozuk = ok.bozuk_dosya;
            return ok;
        }
        // Rounded to clear the small remainders of adding doubles. With a total of 1200 and 300
        // already posted, `odenen` 500 posts 200 and leaves 700 owing; `odenen` 100 posts nothing,
        // and the record keeps 300 paid and 900 owing.
        onceki = money::yuvarla_cift(onceki);
        // A paid amount below what is posted cannot take a payment back: those movements stay.
        const double yeni = std::max(0.0, money::yuvarla_cift(odenen - onceki));
        kayit[A::odenen] = money::yuvarla_cift(onceki + yeni);
        kayit[A::kalan_borc] = money::yuvarla_cift(genel - (onceki + yeni));
        // Has to come before the append, because the new movement carries the same pair. Payments
        // are posted under "T-" numbers, so this removal does not match them.
        is.hareketleri_cikar(QString::fromStdString(a.kod), QString::fromStdString(a.no), depo::Eslesme::Kirpilmis);
        is.hareket_ekle(satis_hareketi(kayit), depo::Konum::Sona);
        s.tahsilat_no.clear();
        if (yeni > 0.0) {
            s.tahsilat_no = ilk_bos_numara(taban, kullanilan);
            // A copy, so the payment movement gets the new part while the sale record keeps the
            // full paid sum: 200 and 500 in the example above.
            Json yeni_odeme = kayit;
            yeni_odeme[A::odenen] = yeni;
            is.hareket_ekle(tahsilat_hareketi(yeni_odeme, s.tahsilat_no), depo::Konum::Sona);
        }
        // The audit entry goes in the same change: a new sale, or the fields an edit changed. A quote
        // becomes one sale: another sale made from it meanwhile (another window, another PC) refuses
        // this one, checked under the same locks as the save.
        const std::string teklif = text::anahtar_kirp(kayit_metni(kayit, A::teklif_no));
        std::string teklifin_satisi;
        if (!teklif.empty())
            (void)is.teklif_satislarini_tara(QString::fromStdString(teklif), [&](const depo::Satir& e) {
                // The sale being saved does not count against its own quote; otherwise a converted
                // sale could not be edited and saved again.
                if (a.eslesir(e))
                    return true;
                teklifin_satisi = text::anahtar_kirp(e.metin(A::belge_no));
                return false;
            });
        // Movements have already been changed in `is` by this point. Returning a result that is
        // not ok is what gives up the whole change, including a drawn number.
        if (!teklifin_satisi.empty())
            return IslemSonucu::uyari(QStringLiteral("Uyarı"),
                                      QStringLiteral("Bu teklif zaten %1 satışına dönüştürüldü.")
                                          .arg(QString::fromStdString(teklifin_satisi)));
        is.satis_yaz(kayit);
        depo::DenetimKaydi g;
        g.tur = QStringLiteral("satis");
        g.anahtar = QString::fromStdString(a.kod + " " + a.no);
        // An addition when no record of the pair was stored before, otherwise an edit that carries
        // both the old and the new record.
        g.islem = eski.is_null() ? QStringLiteral("ekle") : QStringLiteral("degistir");
        g.eski = eski;
        g.yeni = kayit;
        g.neden = onay_nedeni;
        is.denetim_ekle(g);
        return IslemSonucu::tamam();
    });
    if (!r.ok()) {
        // The change may have chosen a payment number before it failed; no such movement was
        // written, so the caller must not see it.
        s.tahsilat_no.clear();
        // The order matters, from the most specific reason to the least: conflict, damaged file,
        // counter, then the rest. A quote that has already been converted arrives in the last
        // branch, with its refusal text under the general heading.
        if (degismis) {
            s.sonuc = depo::cakisma_sonucu();
        } else if (!tarama_bozuk.isEmpty()) {
            hata(QStringLiteral("Satış kaydedilmedi.\n") + bozuk_mesaji(tarama_bozuk));
            s.sonuc.bozuk_dosya = tarama_bozuk;
        } else if (numara_hatasi) {
            s.sonuc = r;
        } else {
            hata(QStringLiteral("Satış kaydedilmedi:\n") + r.metin);
            s.sonuc.bozuk_dosya = r.bozuk_dosya;
        }
        return s;
    }

    s.belge_no = QString::fromStdString(a.no);
    // Taken from the record as written, so a window that stays open can pass it as `acilan` at its
    // next save.
    s.surum = depo::surum(kayit);
    satis_isareti_yaz(klasor, QString::fromStdString(a.kod));
    return s;
}

std::optional<Json> satis_verisini_yukle(const QString& klasor, const QString& belge_no, Yukleme* durum,
                                         const QString& cari_kodu)
{
    const std::string kod = cari_kodu.trimmed().toStdString();
    const std::string no = belge_no.trimmed().toStdString();
    // Holds unless the scan finds the sale or the file turns out to be absent or damaged.
    Yukleme d = Yukleme::Bulunamadi;
    std::optional<Json> sonuc;
    bool var = false;
    // A blank file holds no sale (not found); anything else unreadable is damaged.
    const IslemSonucu r = depo::ac(klasor)->satislari_tara(
        [&](const depo::Satir& e) {
            // An empty account code matches any account, so the first sale with the number is
            // taken.
            if (text::anahtar_kirp(e.metin(A::belge_no)) != no ||
                (!kod.empty() && text::anahtar_kirp(e.metin(A::cari_kodu)) != kod))
                return true;
            sonuc = e.kayit();
            d = Yukleme::Bulundu;
            return false;
        },
        &var);
    // These replace the status set by the scan but leave `sonuc` alone, so a caller should test
    // the status before using the record, as satisi_ac does.
    if (!var)
        d = Yukleme::DosyaYok;
    else if (!r.ok())
        d = Yukleme::Bozuk;
    if (durum)
        *durum = d;
    return sonuc;
}

SaklananSatis saklanan_satis(const Json& k)
{
    // A number such as 12 becomes "12", while a missing or null value becomes an empty text and
    // not the word "null".
    auto metin = [&](const char* a) {
        const auto it = k.find(a);
        if (it == k.end() || it->is_null())
            return QString();
        return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
    };
    SaklananSatis s;
    s.cari_kodu = metin(A::cari_kodu).trimmed();
    s.unvan = metin(A::unvan);
    s.grup = metin(A::musteri_grubu);
    if (s.grup.isEmpty())
        s.grup = metin(A::grup);
    s.belge_no = metin(A::belge_no).trimmed();
    s.odeme_sekli = metin(A::odeme_sekli);
    if (s.odeme_sekli.isEmpty())
        s.odeme_sekli = QStringLiteral("Nakit");
    s.aciklama = metin(A::aciklama);
    s.teklif_no = metin(A::teklif_no).trimmed();
    const QString tarih = metin(A::tarih).trimmed();
    // Everything after the first space is the time, so a date followed by " 14:30" gives "14:30".
    // An unreadable date leaves both fields empty.
    if (const auto gun = text::gun_oku(tarih)) {
        s.gun = *gun;
        s.saat = tarih.section(QLatin1Char(' '), 1).trimmed();
    }
    s.vade = text::gun_oku(metin(A::vade_tarihi)).value_or(QDate());
    const auto it = k.find(A::satirlar);
    // Entries that are not objects are passed over, so the window may show fewer lines than the
    // array has entries.
    if (it != k.end() && it->is_array())
        for (const Json& satir : *it)
            if (satir.is_object())
                s.satirlar.push_back(satir_kaydindan(satir));
    const auto od = k.find(A::odenen);
    // A paid amount stored as text is not parsed; it leaves the default of 0.
    if (od != k.end() && od->is_number() && std::isfinite(od->get<double>()))
        s.odenen = od->get<double>();
    return s;
}

AcilanSatis satisi_ac(const QString& klasor, const QString& belge_no, const QString& cari_kodu)
{
    AcilanSatis a;
    Yukleme d = Yukleme::Bulunamadi;
    // The status is tested before the record, so a missing or damaged file gets its own message
    // instead of "not found".
    const auto k = satis_verisini_yukle(klasor, belge_no, &d, cari_kodu);
    if (d == Yukleme::DosyaYok)
        a.sonuc = IslemSonucu::hata(QStringLiteral("Bulunamadı"),
                                    QStringLiteral("Satış dosyası yok: ") +
                                        QDir::toNativeSeparators(yol(klasor, A::satis_dosyasi)));
    else if (d == Yukleme::Bozuk)
        a.sonuc = IslemSonucu::hata(QStringLiteral("Hata"),
                                    QStringLiteral("Satış verisi yüklenemedi:\nSatış dosyası okunamadı (bozuk)."));
    else if (!k)
        a.sonuc = IslemSonucu::hata(QStringLiteral("Bulunamadı"), QStringLiteral("Belge bulunamadı: ") + belge_no);
    else {
        a.satis = saklanan_satis(*k);
        // Computed from the same record that fills `satis`, so the version belongs exactly to what
        // the window shows.
        a.surum = depo::surum(*k);
    }
    return a;
}

IptalSonucu iptal_et(const QString& klasor, const QString& cari_kodu, const QString& belge_no, const QString& neden,
                     bool onayli)
{
    IptalSonucu s;
    const Anahtar a{cari_kodu.trimmed().toStdString(), belge_no.trimmed().toStdString()};
    if (a.kod.empty() || a.no.empty()) {
        s.sonuc = IslemSonucu::uyari(QStringLiteral("Uyarı"), QStringLiteral("Cari kodu veya belge numarası boş!"));
        return s;
    }
    // Checked before the change is opened, so a refused user touches no stored data.
    s.sonuc = yetki::denetle(kullanicilar::oturum().rol, yetki::Hak::KayitDuzeltIptal, onayli);
    if (!s.sonuc.ok())
        return s;
    // Movements and sale records of the pair go in one change, with the trail's entry that keeps the
    // cancelled sale whole.
    QString bozuk;
    const QString kod = QString::fromStdString(a.kod);
    const IslemSonucu r = depo::ac(klasor)->islem(
        {kullanicilar::oturum().kullanici_adi, neden}, {depo::Tur::Hareket, depo::Tur::Satis, depo::Tur::Denetim},
        [&](depo::Islem& is) {
            bool hareket_var = false, satis_var = false;
            // Builds a scan callback that stops at the first match and leaves its flag true; the
            // same code serves movements and sales.
            auto ara = [&](bool& var) {
                return [&](const depo::Satir& e) {
                    var = a.eslesir(e);
                    return !var;
                };
            };
            // A blank file holds no record to remove; anything else unreadable is not replaced.
            for (const IslemSonucu& t : {is.hareketleri_tara(ara(hareket_var)), is.satislari_tara(ara(satis_var))})
                if (!t.ok()) {
                    // Both scans have run by the time the loop starts. If both fail, the
                    // movements' failure is the one reported, and nothing has been removed yet.
                    bozuk = t.bozuk_dosya;
                    return t;
                }
            if (hareket_var)
                is.hareketleri_cikar(kod, QString::fromStdString(a.no), depo::Eslesme::Kirpilmis);
            // The records have to be gathered before satislari_cikar takes them out, or the audit
            // entry would have nothing to keep.
            Json silinen = Json::array();
            if (satis_var) {
                (void)is.satislari_tara([&](const depo::Satir& e) {
                    if (a.eslesir(e))
                        silinen.push_back(e.kayit());
                    return true;
                });
                // The account code alone would take in the account's other sales; the predicate
                // narrows the removal to this pair.
                is.satislari_cikar(kod, [a](const depo::Satir& e) { return a.eslesir(e); });
            }
            s.kaldirildi = hareket_var || satis_var;
            if (s.kaldirildi) {
                depo::DenetimKaydi g;
                g.tur = QStringLiteral("satis");
                g.anahtar = QString::fromStdString(a.kod + " " + a.no);
                g.islem = QStringLiteral("iptal");
                g.neden = neden;
                // A single record is kept as the object itself. Several are kept as an array, and
                // the array is empty when the pair had movements but no sale record.
                g.kayit = silinen.size() == 1 ? silinen[0] : silinen;
                is.denetim_ekle(g);
            }
            // Finding nothing is still a success, without an audit entry; `kaldirildi` is what
            // tells the caller.
            return IslemSonucu::tamam();
        });
    if (!r.ok()) {
        // The change may have set this to true before it failed, and in that case nothing was
        // removed.
        s.kaldirildi = false;
        s.sonuc = IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("İptal işlemi sırasında hata oluştu:\n") +
                                                                (!bozuk.isEmpty() ? bozuk_mesaji(bozuk) : r.metin));
        s.sonuc.bozuk_dosya = !bozuk.isEmpty() ? bozuk : r.bozuk_dosya;
        return s;
    }
    return s;
}

} // namespace satis
