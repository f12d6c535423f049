// Account and movement store. Codes compare exactly; the sales window's pairs compare trimmed.
#include "accounts/cari_deposu.h"
#include "common/depo.h"
#include "common/kullanicilar.h"
#include "common/money.h"
#include "common/text.h"
#include "common/yetkiler.h"
#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <unordered_set>

namespace cari {

namespace k = cari::anahtar;

QString dosya_yolu(const QString& klasor, const char* ad)
{
    return QDir(klasor).filePath(QString::fromUtf8(ad));
}

static QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

Json hesaplari_oku(const QString& klasor)
{
    return depo::ac(klasor)->hesaplar();
}

// Strings come back without quotes; any other value goes through json_file::dump, so the number 12
// reads as the text 12. A record that is not an object gives an empty text, as a missing or null
// key does, so callers need no type check of their own.
QString alan(const Json& kayit, const char* anahtar)
{
    if (!kayit.is_object())
        return {};
    auto it = kayit.find(anahtar);
    if (it == kayit.end() || it->is_null())
        return {};
    if (it->is_string())
        return qs(it->get<std::string>());
    return qs(json_file::dump(*it, -1));
}

Json hesap_kaydi(const HesapAlanlari& a)
{
    Json j = Json::object();
    // The trim goes by position, so it relies on HESAP_ANAHTARLARI starting with code, title and
    // group. The code has to be stored trimmed because kodu_tasir compares it exactly; the other
    // nine values keep their outer spaces.
    for (int i = 0; i < 12; ++i) {
        const QString v = i < 3 ? a.deger[i].trimmed() : a.deger[i];
        j[k::HESAP_ANAHTARLARI[i]] = json_file::gecerli_utf8(v.toStdString());
    }
    return j;
}

HesapAlanlari hesap_alanlari(const Json& kayit)
{
    HesapAlanlari a;
    for (int i = 0; i < 12; ++i)
        a.deger[i] = alan(kayit, k::HESAP_ANAHTARLARI[i]);
    return a;
}

// ---- Account codes ----

static void kod_say(const QString& ham, long long& enbuyuk)
{
    // Raises enbuyuk only when the whole text after CARI is ASCII digits: " CARI00042 " counts as
    // 42, while "CARI" alone and "CARI12A" leave it as it was.
    const QString s = text::uni_upper(ham.trimmed());
    if (s.size() <= 4 || !s.startsWith(QLatin1String("CARI")))
        return;
    const QStringView rakamlar = QStringView(s).mid(4);
    // Longer digit runs do not fit a number; such a code is no suggestion base.
    if (rakamlar.size() > 18)
        return;
    long long n = 0;
    for (QChar c : rakamlar) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return;
        // Cannot overflow: at most 18 digits get here, and eighteen nines still fit a long long.
        n = n * 10 + (c.unicode() - '0');
    }
    enbuyuk = std::max(enbuyuk, n);
}

static void buyuk_listeden_say(const QString& yol, long long& enbuyuk)
{
    const json_file::BuyukListe l = json_file::BuyukListe::oku(yol);
    for (size_t i = 0; i < l.boyut(); ++i)
        kod_say(qs(l.eleman(i).metin(k::cari_kodu)), enbuyuk);
}

// Movements and sales count as well as accounts, so a code that only an old movement or sale still
// carries is not suggested again for a new account. The order of the three sources does not
// matter, since kod_say keeps the maximum.
long long _max_cari_no_bul(const QString& klasor)
{
    long long n = 0;
    for (const Json& h : hesaplari_oku(klasor))
        kod_say(alan(h, k::cari_kodu), n);
    buyuk_listeden_say(dosya_yolu(klasor, cari::dosya::hareketler), n);
    buyuk_listeden_say(dosya_yolu(klasor, cari::dosya::satislar), n);
    return n;
}

// Five is a minimum width: with no codes the result is CARI00001, after 41 it is CARI00042, and
// after 99999 it grows to CARI100000. Nothing is reserved here; two callers can get the same
// suggestion until one of them saves.
QString generate_cari_kodu(const QString& klasor)
{
    return QStringLiteral("CARI") + QStringLiteral("%1").arg(_max_cari_no_bul(klasor) + 1, 5, 10, QLatin1Char('0'));
}

// ---- Saving and deleting accounts ----

IslemSonucu hesap_kaydet(const QString& klasor, const Json& kayit, bool yeni, const depo::Surum& acilan)
{
    // The trimmed texts serve this check only. The record goes to the store as it was passed, so a
    // caller that wants trimmed values builds it with hesap_kaydi.
    const QString kod = alan(kayit, k::cari_kodu).trimmed();
    if (kod.isEmpty() || alan(kayit, k::unvan).trimmed().isEmpty() || alan(kayit, k::musteri_grubu).trimmed().isEmpty())
        return IslemSonucu::uyari(QStringLiteral("Uyarı"), QStringLiteral("Tüm alanlar doldurulmalıdır!"));
    return depo::ac(klasor)->hesap_kaydet({kullanicilar::oturum().kullanici_adi, {}}, kayit, yeni, acilan);
}

// Exact, case-sensitive comparison: a stored code with a trailing space does not match the same
// code without it.
static bool kodu_tasir(const json_file::Eleman& e, const std::string& kod)
{
    return e.metin(k::cari_kodu) == kod;
}

// Runs in a fixed order: look for the code, call yazmadan_once, check the role's right, then let
// the store delete. The first look only reports early and counts; the store call receives the
// code, not the positions found here.
IslemSonucu hesap_sil(const QString& klasor, const QString& kod, const std::function<void(int)>& yazmadan_once)
{
    auto hata = [](const QString& metin) { return IslemSonucu::hata(QStringLiteral("Hata"), metin); };
    auto bozuk = [&](const QString& metin, const QString& yol) {
        IslemSonucu r = hata(metin);
        r.bozuk_dosya = yol;
        return r;
    };
    const QString hesap_yolu = dosya_yolu(klasor, cari::dosya::hesaplar);
    const std::string k8 = kod.toStdString();
    const QString bulunamadi = QStringLiteral("Seçili cari kodu '%1' bulunamadı veya silinemedi!").arg(kod);
    const QString hesap_bozuk = QStringLiteral("JSON dosyası okunamadı: Dosya bozuk veya okunamıyor.");
    // A first look without the locks, so that the question before the write holds no lock.
    {
        const json_file::BuyukListe hesaplar = json_file::BuyukListe::oku(hesap_yolu);
        // Has to come before the search result is judged, or a damaged file could be reported as a
        // code that was not found.
        if (hesaplar.durum() == json_file::Durum::Bozuk)
            return bozuk(hesap_bozuk, hesap_yolu);
        int kalan = 0;
        bool bulundu = false;
        // Goes through the whole list instead of stopping at the first hit, because kalan must
        // leave out every record with this code. Five accounts of which two share the code give 3.
        for (size_t i = 0; i < hesaplar.boyut(); ++i) {
            if (kodu_tasir(hesaplar.eleman(i), k8))
                bulundu = true;
            else
                ++kalan;
        }
        if (!bulundu)
            return hata(bulunamadi);
        // The test is needed because calling an empty std::function throws. The callback returns
        // nothing, so it cannot cancel the delete through a result.
        if (yazmadan_once)
            yazmadan_once(kalan);
    }
    // A refusal here leaves the data unchanged although yazmadan_once has already run, so a caller
    // must take the outcome from the returned result and not from the callback.
    IslemSonucu red = yetki::denetle(kullanicilar::oturum().rol, yetki::Hak::HesapStokSil);
    if (!red.ok())
        return red;
    // The account, its movements and its sales go in one change of the store, with the audit entry
    // that keeps the deleted account whole.
    return depo::ac(klasor)->hesap_sil({kullanicilar::oturum().kullanici_adi, {}}, kod);
}

// ---- Movements ----

bool cift_eslesir(const json_file::Eleman& e, const QString& kod, const QString& belge_no, Karsilastirma kar)
{
    // Aynen compares the stored bytes with the UTF-8 form of the arguments, so an outer space
    // makes a difference. The trimmed reading below ignores outer spaces on both sides, but letter
    // case still counts in both.
    if (kar == Karsilastirma::Aynen)
        return e.metin(k::cari_kodu) == kod.toStdString() && e.metin(k::belge_no) == belge_no.toStdString();
    return qs(e.metin(k::cari_kodu)).trimmed() == kod.trimmed() &&
           qs(e.metin(k::belge_no)).trimmed() == belge_no.trimmed();
}

// Turns a store result into the file-style result. yazildi is true only for a success that also
// changed something, and hata stays empty on success even if the store result carries a text.
static json_file::Sonuc dosya_sonucu(const IslemSonucu& r, bool yazildi)
{
    json_file::Sonuc s;
    s.ok = r.ok();
    s.yazildi = r.ok() && yazildi;
    s.hata = r.ok() ? QString() : r.metin;
    s.bozuk_kopya = r.bozuk_kopya;
    s.bozuk_dosya = r.bozuk_dosya;
    return s;
}

static depo::Eslesme eslesme(Karsilastirma kar)
{
    return kar == Karsilastirma::Aynen ? depo::Eslesme::Aynen : depo::Eslesme::Kirpilmis;
}

json_file::Sonuc hareketleri_yaz(const QString& klasor, const std::vector<Json>& kayitlar, Konum konum,
                                 Karsilastirma kar)
{
    const IslemSonucu r =
        depo::ac(klasor)->hareketleri_yaz({kullanicilar::oturum().kullanici_adi, {}}, kayitlar,
                                          konum == Konum::Basa ? depo::Konum::Basa : depo::Konum::Sona, eslesme(kar));
    // A successful replace is reported as written without a count, unlike hareket_sil.
    return dosya_sonucu(r, true);
}

json_file::Sonuc hareket_sil(const QString& klasor, const QString& kod, const QString& belge_no, Karsilastirma kar,
                             int* silinen)
{
    int n = 0;
    const IslemSonucu r =
        depo::ac(klasor)->hareket_sil({kullanicilar::oturum().kullanici_adi, {}}, kod, belge_no, eslesme(kar), &n);
    // Set on failure too, so the caller's variable does not keep an old value; it is 0 unless the
    // store filled in a count.
    if (silinen)
        *silinen = n;
    // Finding no matching movement can still be a success; it then comes back with ok true and
    // yazildi false.
    return dosya_sonucu(r, n > 0);
}

QString _tahsilat_belge_no_uret(const json_file::BuyukListe& hareketler, const QString& satis_no)
{
    // Numbers of all accounts go into the set, compared exactly. With T-S5 and T-S5-1 taken, sale
    // S5 gets T-S5-2. The search ends because the set is finite, but the number is not reserved
    // until a movement is stored with it.
    std::unordered_set<std::string> kullanilan;
    for (size_t i = 0; i < hareketler.boyut(); ++i)
        kullanilan.insert(hareketler.eleman(i).metin(k::belge_no));
    const QString taban = QStringLiteral("T-") + satis_no;
    if (!kullanilan.count(taban.toStdString()))
        return taban;
    for (int n = 1;; ++n) {
        const QString aday = taban + QStringLiteral("-%1").arg(n);
        if (!kullanilan.count(aday.toStdString()))
            return aday;
    }
}

QString _tahsilat_belge_no_uret(const QString& klasor, const QString& satis_no)
{
    return _tahsilat_belge_no_uret(json_file::BuyukListe::oku(dosya_yolu(klasor, cari::dosya::hareketler)), satis_no);
}

static double lenient(const json_file::Eleman& e, const char* anahtar)
{
    double d = 0;
    // A non-finite number becomes 0, since a single NaN or infinity would spoil the whole sum.
    if (e.sayi(anahtar, d))
        return std::isfinite(d) ? d : 0.0;
    return money::tutar_oku_gevsek(qs(e.metin(anahtar)));
}

void tutarlar_cari(const json_file::Eleman& e, double& borc, double& alacak)
{
    // The raw key is chosen by its presence, not its value: a raw amount that reads as 0 is used
    // and does not fall back to the plain key. Debit and credit choose independently.
    borc = lenient(e, e.var(k::borc_raw) ? k::borc_raw : k::borc);
    alacak = lenient(e, e.var(k::alacak_raw) ? k::alacak_raw : k::alacak);
}

double bakiye_cari(const json_file::BuyukListe& hareketler, const QString& kod)
{
    const std::string k8 = kod.toStdString();
    double toplam = 0;
    for (size_t i = 0; i < hareketler.boyut(); ++i) {
        const json_file::Eleman e = hareketler.eleman(i);
        if (!kodu_tasir(e, k8))
            continue;
        double b = 0, a = 0;
        tutarlar_cari(e, b, a);
        toplam += b - a;
    }
    // Rounded once after the sum, so the rounding of single rows does not add up. Debits of 150
    // and credits of 40 give 110; a positive balance means the account owes.
    return money::yuvarla_yuzle_yarim_yukari(toplam);
}

// Keeps three cases apart: a readable amount, a missing key that counts as 0, and an empty
// optional for an amount that cannot be read. bakiye_tahsilat needs the last one to leave a
// movement out.
static std::optional<double> tahsilat_tutari(const json_file::Eleman& e, const char* anahtar)
{
    double d = 0;
    if (e.sayi(anahtar, d))
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    bool var = false;
    const std::string m = e.metin(anahtar, &var);
    if (!var)
        return 0.0;
    return money::tutar_oku_okunamazsa_bos(qs(m));
}

double bakiye_tahsilat(const json_file::BuyukListe& hareketler, const QString& kod)
{
    const std::string k8 = kod.toStdString();
    double toplam = 0;
    for (size_t i = 0; i < hareketler.boyut(); ++i) {
        const json_file::Eleman e = hareketler.eleman(i);
        if (!kodu_tasir(e, k8))
            continue;
        const auto b = tahsilat_tutari(e, k::borc);
        const auto a = tahsilat_tutari(e, k::alacak);
        // Both sides must be readable: a movement with a debit of 100 and an unreadable credit
        // adds nothing, instead of adding 100.
        if (b && a)
            toplam += *b - *a;
    }
    return money::yuvarla_yuzle_yarim_yukari(toplam);
}

} // namespace cari
