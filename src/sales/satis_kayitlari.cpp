#include "sales/satis_kayitlari.h"
#include "app/baslatici.h"
#include "common/money.h"
#include "sales/satis_anahtarlar.h"
#include "sales/satis_hesap.h"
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

QString yol(const QString& klasor, const char* ad) { return QDir(klasor).filePath(QString::fromLatin1(ad)); }

bool bosluk(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Blanks removed at both ends; non-ASCII ends go through QString so that every Unicode blank counts.
std::string kirp(const std::string& s)
{
    if (!s.empty() && (static_cast<unsigned char>(s.front()) >= 0x80 || static_cast<unsigned char>(s.back()) >= 0x80))
        return QString::fromStdString(s).trimmed().toStdString();
    size_t b = 0, e = s.size();
    while (b < e && bosluk(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && bosluk(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

std::string kayit_metni(const Json& j, const char* anahtar)
{
    const auto it = j.find(anahtar);
    if (it == j.end() || !it->is_string())
        return {};
    return it->get<std::string>();
}

struct Anahtar
{
    std::string kod, no;
    bool eslesir(const json_file::Eleman& e) const
    {
        // the number first: it rarely matches, so most elements cost one field
        return kirp(e.metin(A::belge_no)) == no && kirp(e.metin(A::cari_kodu)) == kod;
    }
};

Anahtar anahtar_of(const Json& kayit) { return {kirp(kayit_metni(kayit, A::cari_kodu)), kirp(kayit_metni(kayit, A::belge_no))}; }

// An empty (or blank) file holds nothing to lose: it may be replaced.
bool bos_metin(std::string_view s)
{
    for (char c : s)
        if (!bosluk(static_cast<unsigned char>(c)) && c != '\0')
            return false;
    return true;
}

QString bozuk_mesaji(const QString& dosya)
{
    return QStringLiteral("%1 dosyası okunamadı (bozuk). Dosya değiştirilmedi; lütfen yedekten geri yükleyin.")
        .arg(dosya);
}

// Appends `j` serialised as an element of an array indented by `girinti`.
void eleman_ekle(std::string& out, const Json& j, int girinti)
{
    const std::string pad(size_t(girinti), ' ');
    const std::string e = json_file::dump(j, girinti);
    out += pad;
    for (char c : e) {
        out += c;
        if (c == '\n')
            out += pad;
    }
}

// base, else base-1, base-2, ...: the first that `kullanilan` does not hold.
QString ilk_bos_numara(const std::string& taban, const std::unordered_set<std::string>& kullanilan)
{
    if (!kullanilan.count(taban))
        return QString::fromStdString(taban);
    for (long long k = 1;; ++k) {
        const std::string aday = taban + "-" + std::to_string(k);
        if (!kullanilan.count(aday))
            return QString::fromStdString(aday);
    }
}

} // namespace

QString belge_no_uret(const QString& klasor, QString* hata)
{
    // Numbers that stored sales already use (any account): the counter skips them.
    std::unordered_set<std::string> kullanilan;
    {
        const auto liste = json_file::BuyukListe::oku(yol(klasor, A::satis_dosyasi));
        for (size_t i = 0; i < liste.boyut(); ++i) {
            std::string no = kirp(liste.eleman(i).metin(A::belge_no));
            if (no.size() > 2 && no[0] == 'S' && no[1] == 'N')
                kullanilan.insert(std::move(no));
        }
    }
    const QString sayac = yol(klasor, A::sayac_dosyasi);
    QString sonuc;
    QString okuma_hatasi;
    const auto r = json_file::degistir_metin(sayac, [&](QByteArray& metin) {
        if (metin.isEmpty() && !QFile::exists(sayac))
            metin = QByteArrayLiteral("1");
        bool ok = false;
        long long n = QString::fromUtf8(metin).trimmed().toLongLong(&ok);
        // A counter at the top of the range has no next number.
        if (!ok || n > std::numeric_limits<long long>::max() - 1'000'000) {
            okuma_hatasi = QStringLiteral("Belge numarası sayacı okunamadı: %1").arg(sayac);
            return false;
        }
        while (kullanilan.count(belge_no_metni(n).toStdString()))
            ++n;
        sonuc = belge_no_metni(n);
        metin = QByteArray::number(n + 1);
        return true;
    });
    if (!okuma_hatasi.isEmpty() || !r.ok) {
        if (hata)
            *hata = !okuma_hatasi.isEmpty() ? okuma_hatasi
                                            : QStringLiteral("Belge numarası sayacı yazılamadı: %1").arg(r.hata);
        return {};
    }
    return sonuc;
}

QString tahsilat_belge_no(const json_file::BuyukListe& hareketler, const QString& belge_no)
{
    const std::string taban = "T-" + belge_no.trimmed().toStdString();
    std::unordered_set<std::string> kullanilan;
    for (size_t i = 0; i < hareketler.boyut(); ++i) {
        std::string no = kirp(hareketler.eleman(i).metin(A::belge_no));
        if (no.compare(0, taban.size(), taban) == 0)
            kullanilan.insert(std::move(no));
    }
    return ilk_bos_numara(taban, kullanilan);
}

Json satis_hareketi(const Json& kayit)
{
    Json m = Json::object();
    m[A::cari_kodu] = kirp(kayit_metni(kayit, A::cari_kodu));
    m[A::unvan] = kayit_metni(kayit, A::unvan);
    m[A::tarih] = kayit_metni(kayit, A::tarih);
    m[A::stok_adi] = "";
    m[A::islem_tipi] = A::tip_satis;
    m[A::odeme_sekli] = kayit_metni(kayit, A::odeme_sekli);
    m[A::belge_no] = kirp(kayit_metni(kayit, A::belge_no));
    m[A::aciklama] = kayit_metni(kayit, A::aciklama);
    m[A::borc] = kayit_metni(kayit, A::borc);
    m[A::alacak] = A::sifir_tl;
    m[A::adet] = kayit.value(A::adet, Json(0));
    return m;
}

Json tahsilat_hareketi(const Json& kayit, const QString& tahsilat_no)
{
    const double odenen = sayi_oku(kayit.value(A::odenen, Json(0.0)));
    Json m = Json::object();
    m[A::cari_kodu] = kirp(kayit_metni(kayit, A::cari_kodu));
    m[A::unvan] = kayit_metni(kayit, A::unvan);
    m[A::tarih] = kayit_metni(kayit, A::tarih);
    m[A::stok_adi] = "";
    m[A::islem_tipi] = A::tip_tahsilat;
    m[A::odeme_sekli] = kayit_metni(kayit, A::odeme_sekli);
    m[A::belge_no] = tahsilat_no.toStdString();
    m[A::aciklama] = "Satış (" + kirp(kayit_metni(kayit, A::belge_no)) + ") ödemesi";
    m[A::borc] = A::sifir_tl;
    m[A::alacak] = money::para_metni_yuvarla_cift(odenen, true).toStdString();
    m[A::adet] = "";
    return m;
}

bool satis_var(const QString& klasor, const QString& cari_kodu, const QString& belge_no)
{
    const Anahtar a{cari_kodu.trimmed().toStdString(), belge_no.trimmed().toStdString()};
    const auto liste = json_file::BuyukListe::oku(yol(klasor, A::satis_dosyasi));
    for (size_t i = 0; i < liste.boyut(); ++i)
        if (a.eslesir(liste.eleman(i)))
            return true;
    return false;
}

QByteArray satis_listesine_yaz(const json_file::BuyukListe& liste, const Json& kayit)
{
    const Anahtar a = anahtar_of(kayit);
    struct Oge
    {
        long long sira; // element index, -1 for the new record
        std::string tarih;
    };
    std::vector<Oge> ogeler;
    ogeler.reserve(liste.boyut() + 1);
    bool bulundu = false;
    for (size_t i = 0; i < liste.boyut(); ++i) {
        const auto e = liste.eleman(i);
        if (!bulundu && a.eslesir(e)) {
            bulundu = true;
            ogeler.push_back({-1, kayit_metni(kayit, A::tarih)});
        } else {
            ogeler.push_back({static_cast<long long>(i), e.metin(A::tarih)});
        }
    }
    if (!bulundu)
        ogeler.insert(ogeler.begin(), Oge{-1, kayit_metni(kayit, A::tarih)});
    // Descending by the plain text (byte order of UTF-8 is code-point order); equal dates keep
    // their order.
    std::stable_sort(ogeler.begin(), ogeler.end(), [](const Oge& x, const Oge& y) { return x.tarih > y.tarih; });

    const int girinti = liste.boyut() ? liste.girinti() : 4;
    const QByteArray pad(girinti, ' ');
    std::string yeni;
    eleman_ekle(yeni, kayit, girinti);
    QByteArray out;
    out.reserve(int(liste.bayt().size() + yeni.size() + 16));
    out += "[\n";
    for (size_t i = 0; i < ogeler.size(); ++i) {
        if (ogeler[i].sira < 0) {
            out.append(yeni.data(), int(yeni.size()));
        } else {
            const std::string_view ham = liste.eleman(size_t(ogeler[i].sira)).ham();
            out += pad;
            out.append(ham.data(), int(ham.size()));
        }
        out += i + 1 < ogeler.size() ? ",\n" : "\n";
    }
    out += "]";
    return out;
}

Sonuc kaydi_yaz_cariye_ve_dosyaya(const QString& klasor, const Json& kayit0)
{
    Sonuc s;
    auto hata = [&](const QString& baslik, const QString& mesaj) {
        s.ok = false;
        s.baslik = baslik;
        s.mesaj = mesaj;
        return s;
    };
    const Anahtar a = anahtar_of(kayit0);
    if (a.kod.empty())
        return hata(QStringLiteral("Uyarı"), QStringLiteral("Cari kodu boş olamaz."));
    if (a.no.empty())
        return hata(QStringLiteral("Uyarı"), QStringLiteral("Belge No boş olamaz."));
    // Sums too large for a number would be stored as null: refuse instead.
    for (const char* k : {A::toplam, A::kdv_tutari, A::genel_toplam, A::odenen, A::kalan_borc}) {
        const auto it = kayit0.find(k);
        if (it != kayit0.end() && it->is_number_float() && !std::isfinite(it->get<double>()))
            return hata(QStringLiteral("Hata"),
                        QStringLiteral("Satış kaydedilmedi: tutarlar hesaplanamayacak kadar büyük."));
    }

    Json kayit = kayit0;
    kayit[A::cari_kodu] = a.kod;
    kayit[A::belge_no] = a.no;
    const double genel = sayi_oku(kayit.value(A::genel_toplam, Json(0.0)));
    kayit[A::borc] = money::para_metni_yuvarla_cift(genel, true).toStdString();
    kayit[A::alacak] = A::sifir_tl;
    kayit[A::adet] = toplamlar(kayit.value(A::satirlar, Json::array())).adet;
    const double odenen = sayi_oku(kayit.value(A::odenen, Json(0.0)));

    const QString hareket_yolu = yol(klasor, A::hareket_dosyasi);
    const QString satis_yolu = yol(klasor, A::satis_dosyasi);
    // A damaged sales file would stop the save after the movements: refuse before writing anything.
    // The scan is kept: when the file is unchanged at step 5 it is not scanned again.
    const auto satislar_once = json_file::BuyukListe::oku(satis_yolu);
    if (satislar_once.durum() == json_file::Durum::Bozuk && !bos_metin(satislar_once.bayt()))
        return hata(QStringLiteral("Hata"), QStringLiteral("Satış kaydedilmedi.\n") + bozuk_mesaji(satis_yolu));

    bool bozuk = false;
    const auto r1 = json_file::buyuk_degistir(hareket_yolu, [&](const json_file::BuyukListe& liste,
                                                                json_file::BuyukDegisiklik& d) {
        if (liste.durum() == json_file::Durum::Bozuk && !bos_metin(liste.bayt())) {
            bozuk = true;
            return false;
        }
        // One pass: the movements of the pair (dropped) and the numbers the collection must avoid.
        const std::string taban = "T-" + a.no;
        auto eslesenler = std::make_shared<std::unordered_set<const char*>>();
        std::unordered_set<std::string> kullanilan;
        for (size_t i = 0; i < liste.boyut(); ++i) {
            const auto e = liste.eleman(i);
            std::string no = kirp(e.metin(A::belge_no));
            if (no == a.no && kirp(e.metin(A::cari_kodu)) == a.kod)
                eslesenler->insert(e.ham().data());
            else if (no.compare(0, taban.size(), taban) == 0)
                kullanilan.insert(std::move(no));
        }
        d.cikar = [eslesenler](const json_file::Eleman& e) { return eslesenler->count(e.ham().data()) > 0; };
        d.sona.push_back(satis_hareketi(kayit));
        s.tahsilat_no.clear();
        if (odenen > 0.0) {
            s.tahsilat_no = ilk_bos_numara(taban, kullanilan);
            d.sona.push_back(tahsilat_hareketi(kayit, s.tahsilat_no));
        }
        return true;
    });
    if (bozuk)
        return hata(QStringLiteral("Hata"), QStringLiteral("Satış kaydedilmedi.\n") + bozuk_mesaji(hareket_yolu));
    if (!r1.ok) {
        s.tahsilat_no.clear();
        return hata(QStringLiteral("Hata"), QStringLiteral("Satış kaydedilmedi; cari hareketler yazılamadı:\n") + r1.hata);
    }

    bool bozuk2 = false;
    const auto r2 = json_file::degistir_metin(satis_yolu, [&](QByteArray& bayt) {
        const std::string_view onceki = satislar_once.bayt();
        if (satislar_once.durum() == json_file::Durum::Gecerli && size_t(bayt.size()) == onceki.size() &&
            std::memcmp(bayt.constData(), onceki.data(), onceki.size()) == 0) {
            bayt = satis_listesine_yaz(satislar_once, kayit);
            return true;
        }
        const bool bos = bos_metin(std::string(bayt.constData(), size_t(bayt.size())));
        const auto liste = json_file::BuyukListe::bayttan(bos ? QByteArrayLiteral("[]") : bayt);
        if (liste.durum() == json_file::Durum::Bozuk) {
            bozuk2 = true;
            return false;
        }
        bayt = satis_listesine_yaz(liste, kayit);
        return true;
    });
    if (bozuk2 || !r2.ok) {
        const QString neden = bozuk2 ? bozuk_mesaji(satis_yolu) : r2.hata;
        return hata(QStringLiteral("Hata"),
                    QStringLiteral("Cari hareketler yazıldı, ancak satış kaydı yazılamadı:\n") + neden);
    }

    satis_isareti_yaz(klasor, QString::fromStdString(a.kod));
    return s;
}

std::optional<Json> satis_verisini_yukle(const QString& klasor, const QString& belge_no, Yukleme* durum)
{
    Yukleme d = Yukleme::Bulunamadi;
    std::optional<Json> sonuc;
    const QString p = yol(klasor, A::satis_dosyasi);
    if (!QFile::exists(p)) {
        d = Yukleme::DosyaYok;
    } else {
        const auto liste = json_file::BuyukListe::oku(p);
        if (liste.durum() == json_file::Durum::Bozuk) {
            // A blank file holds no sale (not found); anything else unreadable is damaged.
            if (!bos_metin(liste.bayt()))
                d = Yukleme::Bozuk;
        } else {
            const std::string no = belge_no.trimmed().toStdString();
            for (size_t i = 0; i < liste.boyut(); ++i) {
                const auto e = liste.eleman(i);
                if (kirp(e.metin(A::belge_no)) == no) {
                    sonuc = e.json();
                    d = Yukleme::Bulundu;
                    break;
                }
            }
        }
    }
    if (durum)
        *durum = d;
    return sonuc;
}

Sonuc iptal_et(const QString& klasor, const QString& cari_kodu, const QString& belge_no)
{
    Sonuc s;
    const Anahtar a{cari_kodu.trimmed().toStdString(), belge_no.trimmed().toStdString()};
    if (a.kod.empty() || a.no.empty()) {
        s.ok = false;
        s.baslik = QStringLiteral("Uyarı");
        s.mesaj = QStringLiteral("Cari kodu veya belge numarası boş!");
        return s;
    }
    for (const char* ad : {A::hareket_dosyasi, A::satis_dosyasi}) {
        const QString p = yol(klasor, ad);
        if (!QFile::exists(p))
            continue;
        bool bozuk = false;
        const auto r = json_file::buyuk_degistir(p, [&](const json_file::BuyukListe& liste,
                                                        json_file::BuyukDegisiklik& d) {
            // A blank file holds no record to remove; anything else unreadable is not replaced.
            if (liste.durum() == json_file::Durum::Bozuk) {
                bozuk = !bos_metin(liste.bayt());
                return false;
            }
            bool var = false;
            for (size_t i = 0; i < liste.boyut() && !var; ++i)
                var = a.eslesir(liste.eleman(i));
            if (!var)
                return false;
            d.cikar = [a](const json_file::Eleman& e) { return a.eslesir(e); };
            return true;
        });
        if (bozuk || !r.ok) {
            s.ok = false;
            s.baslik = QStringLiteral("Hata");
            s.mesaj = QStringLiteral("İptal işlemi sırasında hata oluştu:\n") + (bozuk ? bozuk_mesaji(p) : r.hata);
            return s;
        }
        if (r.yazildi)
            s.kaldirildi = true;
    }
    return s;
}

} // namespace satis
