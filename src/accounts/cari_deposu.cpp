// Account and movement store. Codes compare exactly; the sales window's pairs compare trimmed.
#include "accounts/cari_deposu.h"
#include "common/depo.h"
#include "common/kullanicilar.h"
#include "common/money.h"
#include "common/text.h"
#include "common/yetkiler.h"
#include <QDir>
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
        n = n * 10 + (c.unicode() - '0');
    }
    enbuyuk = std::max(enbuyuk, n);
}

long long _max_cari_no_bul(const QString& klasor)
{
    const std::shared_ptr<depo::Depo> d = depo::ac(klasor);
    long long n = 0;
    for (const Json& h : d->hesaplar())
        kod_say(alan(h, k::cari_kodu), n);
    // Damaged lists count as empty.
    auto say = [&](const depo::Satir& s) {
        kod_say(qs(s.metin(k::cari_kodu)), n);
        return true;
    };
    d->tum_hareketleri_tara(say);
    d->satislari_tara(say);
    return n;
}

QString generate_cari_kodu(const QString& klasor)
{
    return QStringLiteral("CARI") + QStringLiteral("%1").arg(_max_cari_no_bul(klasor) + 1, 5, 10, QLatin1Char('0'));
}

// ---- Saving and deleting accounts ----

IslemSonucu hesap_kaydet(const QString& klasor, const Json& kayit, bool yeni, const depo::Surum& acilan)
{
    const QString kod = alan(kayit, k::cari_kodu).trimmed();
    if (kod.isEmpty() || alan(kayit, k::unvan).trimmed().isEmpty() || alan(kayit, k::musteri_grubu).trimmed().isEmpty())
        return IslemSonucu::uyari(QStringLiteral("Uyarı"), QStringLiteral("Tüm alanlar doldurulmalıdır!"));
    return depo::ac(klasor)->hesap_kaydet({kullanicilar::oturum().kullanici_adi, {}}, kayit, yeni, acilan);
}

IslemSonucu hesap_sil(const QString& klasor, const QString& kod, const std::function<void(int)>& yazmadan_once)
{
    IslemSonucu red = yetki::denetle(kullanicilar::oturum().rol, yetki::Hak::HesapStokSil);
    if (!red.ok())
        return red;
    const std::shared_ptr<depo::Depo> d = depo::ac(klasor);
    // A first look without the locks, so that the question before the write holds no lock. An
    // account not seen there (or a list that does not read) is left to the store, which says why.
    int kalan = 0;
    bool bulundu = false;
    for (const Json& h : d->hesaplar()) {
        if (alan(h, k::cari_kodu) == kod)
            bulundu = true;
        else
            ++kalan;
    }
    if (bulundu && yazmadan_once)
        yazmadan_once(kalan);
    // The account, its movements and its sales go in one change of the store, with the audit entry
    // that keeps the deleted account whole.
    return d->hesap_sil({kullanicilar::oturum().kullanici_adi, {}}, kod);
}

// ---- Movements ----

static depo::Eslesme eslesme(Karsilastirma kar)
{
    return kar == Karsilastirma::Aynen ? depo::Eslesme::Aynen : depo::Eslesme::Kirpilmis;
}

IslemSonucu hareketleri_yaz(const QString& klasor, const std::vector<Json>& kayitlar, Konum konum, Karsilastirma kar)
{
    return depo::ac(klasor)->hareketleri_yaz({kullanicilar::oturum().kullanici_adi, {}}, kayitlar,
                                             konum == Konum::Basa ? depo::Konum::Basa : depo::Konum::Sona,
                                             eslesme(kar));
}

IslemSonucu hareket_sil(const QString& klasor, const QString& kod, const QString& belge_no, Karsilastirma kar,
                        int* silinen)
{
    return depo::ac(klasor)->hareket_sil({kullanicilar::oturum().kullanici_adi, {}}, kod, belge_no, eslesme(kar),
                                         silinen);
}

QString _tahsilat_belge_no_uret(const QString& klasor, const QString& satis_no)
{
    std::unordered_set<std::string> kullanilan;
    depo::ac(klasor)->tum_hareketleri_tara([&](const depo::Satir& s) {
        kullanilan.insert(s.metin(k::belge_no));
        return true;
    });
    const QString taban = QStringLiteral("T-") + satis_no;
    if (!kullanilan.count(taban.toStdString()))
        return taban;
    for (int n = 1;; ++n) {
        const QString aday = taban + QStringLiteral("-%1").arg(n);
        if (!kullanilan.count(aday.toStdString()))
            return aday;
    }
}

double tutar_cari(std::string_view ham)
{
    double d = 0;
    if (depo::ham_sayi(ham, d))
        return std::isfinite(d) ? d : 0.0;
    return money::tutar_oku_gevsek(qs(depo::ham_metin(ham)));
}

QString _tahsilat_belge_no_uret(const depo::Liste& hareketler, const QString& satis_no)
{
    std::unordered_set<std::string> kullanilan;
    hareketler.tara(0, hareketler.boyut(), [&](size_t, const depo::Satir& s) {
        kullanilan.insert(s.metin(k::belge_no));
        return true;
    });
    const QString taban = QStringLiteral("T-") + satis_no;
    if (!kullanilan.count(taban.toStdString()))
        return taban;
    for (int n = 1;; ++n) {
        const QString aday = taban + QStringLiteral("-%1").arg(n);
        if (!kullanilan.count(aday.toStdString()))
            return aday;
    }
}

// The account's movements of a read list, with the raw values of `anahtarlar` after the code.
template <size_t N, class F>
static void hesabin_hareketleri(const depo::Liste& hareketler, const QString& kod,
                                std::initializer_list<std::string_view> anahtarlar, F&& gor)
{
    const std::string k8 = kod.toStdString();
    hareketler.tara(0, hareketler.boyut(), [&](size_t, const depo::Satir& s) {
        if (!s.icerebilir(k8))
            return true;
        std::string_view d[N];
        s.alanlar(anahtarlar, d);
        if (depo::ham_metin(d[0]) == k8)
            gor(d);
        return true;
    });
}

double bakiye_cari(const depo::Liste& hareketler, const QString& kod)
{
    double toplam = 0;
    hesabin_hareketleri<5>(hareketler, kod, {k::cari_kodu, k::borc_raw, k::borc, k::alacak_raw, k::alacak},
                           [&](const std::string_view* d) {
                               toplam += tutar_cari(d[1].data() ? d[1] : d[2]) - tutar_cari(d[3].data() ? d[3] : d[4]);
                           });
    return money::yuvarla_yuzle_yarim_yukari(toplam);
}

static std::optional<double> tahsilat_tutari(std::string_view ham)
{
    double d = 0;
    if (depo::ham_sayi(ham, d))
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    if (!ham.data())
        return 0.0;
    return money::tutar_oku_okunamazsa_bos(qs(depo::ham_metin(ham)));
}

double bakiye_tahsilat(const depo::Liste& hareketler, const QString& kod)
{
    double toplam = 0;
    hesabin_hareketleri<3>(hareketler, kod, {k::cari_kodu, k::borc, k::alacak}, [&](const std::string_view* d) {
        const auto b = tahsilat_tutari(d[1]);
        const auto a = tahsilat_tutari(d[2]);
        if (b && a)
            toplam += *b - *a;
    });
    return money::yuvarla_yuzle_yarim_yukari(toplam);
}

} // namespace cari
