#include "sales/satis_kayitlari.h"
#include "accounts/son_secilen_cari.h"
#include "accounts/vade.h"
#include "common/denetim_izi.h"
#include "common/kullanicilar.h"
#include "common/money.h"
#include "common/text.h"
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

QString yol(const QString& klasor, const char* ad)
{
    return QDir(klasor).filePath(QString::fromLatin1(ad));
}

bool bosluk(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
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
        return text::anahtar_kirp(e.metin(A::belge_no)) == no && text::anahtar_kirp(e.metin(A::cari_kodu)) == kod;
    }
};

Anahtar anahtar_of(const Json& kayit)
{
    return {text::anahtar_kirp(kayit_metni(kayit, A::cari_kodu)), text::anahtar_kirp(kayit_metni(kayit, A::belge_no))};
}

// An empty (or blank) file holds nothing to lose: it may be replaced. NUL bytes are no blank: a
// file zeroed by a power cut held sales.
bool bos_metin(std::string_view s)
{
    for (char c : s)
        if (!bosluk(static_cast<unsigned char>(c)))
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

// "T-SN000001", "T-SN000001-1", ...: the numbers a sale's payments are posted under.
bool odeme_numarasi(const std::string& no, const std::string& taban)
{
    if (no.size() == taban.size())
        return true;
    if (no.size() < taban.size() + 2 || no[taban.size()] != '-')
        return false;
    return text::yalniz_rakam(std::string_view(no).substr(taban.size() + 1));
}

double alacak_oku(const json_file::Eleman& e)
{
    double d = 0;
    if (e.sayi(A::alacak, d))
        return std::isfinite(d) ? d : 0.0;
    return money::tutar_oku_kati(QString::fromStdString(e.metin(A::alacak)));
}

} // namespace

QString belge_no_uret(const QString& klasor, QString* hata)
{
    // Numbers that stored sales already use (any account): the counter skips them.
    std::unordered_set<std::string> kullanilan;
    {
        const auto liste = json_file::BuyukListe::oku(yol(klasor, A::satis_dosyasi));
        for (size_t i = 0; i < liste.boyut(); ++i) {
            std::string no = text::anahtar_kirp(liste.eleman(i).metin(A::belge_no));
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
        std::string no = text::anahtar_kirp(hareketler.eleman(i).metin(A::belge_no));
        if (no.compare(0, taban.size(), taban) == 0)
            kullanilan.insert(std::move(no));
    }
    return ilk_bos_numara(taban, kullanilan);
}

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
    m[A::adet] = kayit.value(A::adet, Json(0));
    if (kayit.contains(A::vade_tarihi))
        m[A::vade_tarihi] = kayit_metni(kayit, A::vade_tarihi);
    return m;
}

QString vade_tarihini_ata(const QString& klasor, Json& kayit)
{
    const std::optional<QDate> gun = text::gun_oku(QString::fromStdString(kayit_metni(kayit, A::tarih)));
    const QString verilen = QString::fromStdString(kayit_metni(kayit, A::vade_tarihi)).trimmed();
    if (verilen.isEmpty()) {
        if (!gun)
            return {}; // a sale whose date does not read is due on that date, whatever it is
        const QDate v = vade::satis_vade_tarihi(klasor, QString::fromStdString(kayit_metni(kayit, A::cari_kodu)), *gun);
        kayit[A::vade_tarihi] = vade::tarih_metni(v).toStdString();
        return {};
    }
    const std::optional<QDate> v = text::gun_oku(verilen);
    if (!v)
        return QStringLiteral("Vade tarihi okunamadı: ") + verilen;
    const QString red = vade::vade_denetle(gun.value_or(QDate()), *v);
    if (!red.isEmpty())
        return red;
    kayit[A::vade_tarihi] = vade::tarih_metni(*v).toStdString();
    return {};
}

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
    m[A::aciklama] = "Satış (" + text::anahtar_kirp(kayit_metni(kayit, A::belge_no)) + ") ödemesi";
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

NoKullanimi satis_no_kullanimi(const QString& klasor, const QString& cari_kodu, const QString& belge_no)
{
    NoKullanimi n;
    const std::string kod = cari_kodu.trimmed().toStdString(), no = belge_no.trimmed().toStdString();
    const auto liste = json_file::BuyukListe::oku(yol(klasor, A::satis_dosyasi));
    for (size_t i = 0; i < liste.boyut(); ++i) {
        const auto e = liste.eleman(i);
        if (text::anahtar_kirp(e.metin(A::belge_no)) != no)
            continue;
        const std::string k = text::anahtar_kirp(e.metin(A::cari_kodu));
        if (k == kod)
            n.bu_hesapta = true;
        else if (n.baska_kod.isEmpty())
            n.baska_kod = QString::fromStdString(k);
    }
    return n;
}

QHash<QString, QString> teklif_satislari(const QString& klasor)
{
    QHash<QString, QString> r;
    const auto liste = json_file::BuyukListe::oku(yol(klasor, A::satis_dosyasi));
    for (size_t i = 0; i < liste.boyut(); ++i) {
        const json_file::Eleman e = liste.eleman(i);
        if (e.ham().find(A::teklif_no) == std::string_view::npos)
            continue;
        const QString no = QString::fromStdString(text::anahtar_kirp(e.metin(A::teklif_no)));
        if (!no.isEmpty() && !r.contains(no))
            r.insert(no, QString::fromStdString(text::anahtar_kirp(e.metin(A::belge_no))));
    }
    return r;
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

KayitSonucu kaydi_yaz_cariye_ve_dosyaya(const QString& klasor, const Json& kayit0, const depo::Surum& acilan)
{
    KayitSonucu s;
    auto uyari = [&](const QString& mesaj) {
        s.sonuc = IslemSonucu::uyari(QStringLiteral("Uyarı"), mesaj);
        return s;
    };
    auto hata = [&](const QString& mesaj) {
        s.sonuc = IslemSonucu::hata(QStringLiteral("Hata"), mesaj);
        return s;
    };
    const Anahtar a = anahtar_of(kayit0);
    if (a.kod.empty())
        return uyari(QStringLiteral("Cari kodu boş olamaz."));
    if (a.no.empty())
        return uyari(QStringLiteral("Belge No boş olamaz."));
    // Sums too large for a number would be stored as null: refuse instead.
    for (const char* k : {A::toplam, A::kdv_tutari, A::genel_toplam, A::odenen, A::kalan_borc}) {
        const auto it = kayit0.find(k);
        if (it != kayit0.end() && it->is_number_float() && !std::isfinite(it->get<double>()))
            return hata(QStringLiteral("Satış kaydedilmedi: tutarlar hesaplanamayacak kadar büyük."));
    }

    Json kayit = kayit0;
    kayit[A::cari_kodu] = a.kod;
    kayit[A::belge_no] = a.no;
    const QString vade_hatasi = vade_tarihini_ata(klasor, kayit);
    if (!vade_hatasi.isEmpty())
        return uyari(vade_hatasi);
    const double genel = sayi_oku(kayit.value(A::genel_toplam, Json(0.0)));
    kayit[A::borc] = money::para_metni_yuvarla_cift(genel, true).toStdString();
    kayit[A::alacak] = A::sifir_tl;
    kayit[A::adet] = toplamlar(kayit.value(A::satirlar, Json::array())).adet;
    const double odenen = sayi_oku(kayit.value(A::odenen, Json(0.0)));

    const QString hareket_yolu = yol(klasor, A::hareket_dosyasi);
    const QString satis_yolu = yol(klasor, A::satis_dosyasi);
    // Movements and sale record in one change: both new or both old, whatever happens.
    QString bozuk;
    bool degismis = false;
    // The audit entry goes in the same change: a new sale, or the fields an edit changed.
    denetim_izi::Ekleme iz(klasor, {});
    QString iz_hatasi;
    QStringList yollar{hareket_yolu, satis_yolu};
    yollar += iz.yollar();
    const auto r = json_file::coklu_degistir(yollar, [&](std::vector<json_file::IslemDosyasi>& d) {
        const json_file::BuyukListe& hareketler = d[0].mevcut;
        const json_file::BuyukListe& satislar = d[1].mevcut;
        for (const auto* f : {&d[0], &d[1]})
            if (f->mevcut.durum() == json_file::Durum::Bozuk && !bos_metin(f->mevcut.bayt())) {
                bozuk = f->yol;
                return false;
            }
        // The stored sale the window opened must still be as it was (its first record of the pair).
        if (!acilan.bos()) {
            degismis = true;
            for (size_t i = 0; i < satislar.boyut(); ++i) {
                const auto e = satislar.eleman(i);
                if (text::anahtar_kirp(e.metin(A::belge_no)) == a.no &&
                    text::anahtar_kirp(e.metin(A::cari_kodu)) == a.kod) {
                    degismis = depo::surum(e.json()) != acilan;
                    break;
                }
            }
            if (degismis)
                return false;
        }
        // One pass: the movements of the pair (dropped), the numbers the collection must avoid and
        // the payments already posted for this sale (they stay).
        const std::string taban = "T-" + a.no;
        auto eslesenler = std::make_shared<std::unordered_set<const char*>>();
        std::unordered_set<std::string> kullanilan;
        double onceki = 0;
        for (size_t i = 0; i < hareketler.boyut(); ++i) {
            const auto e = hareketler.eleman(i);
            std::string no = text::anahtar_kirp(e.metin(A::belge_no));
            if (no == a.no && text::anahtar_kirp(e.metin(A::cari_kodu)) == a.kod) {
                eslesenler->insert(e.ham().data());
            } else if (no.compare(0, taban.size(), taban) == 0) {
                if (odeme_numarasi(no, taban) && text::anahtar_kirp(e.metin(A::cari_kodu)) == a.kod &&
                    text::tr_upper(QString::fromStdString(text::anahtar_kirp(e.metin(A::islem_tipi)))) ==
                        QString::fromUtf8(A::tip_tahsilat))
                    onceki += alacak_oku(e);
                kullanilan.insert(std::move(no));
            }
        }
        onceki = money::yuvarla_cift(onceki);
        // A paid amount below what is posted cannot take a payment back: those movements stay.
        const double yeni = std::max(0.0, money::yuvarla_cift(odenen - onceki));
        kayit[A::odenen] = money::yuvarla_cift(onceki + yeni);
        kayit[A::kalan_borc] = money::yuvarla_cift(genel - (onceki + yeni));
        json_file::BuyukDegisiklik h;
        h.cikar = [eslesenler](const json_file::Eleman& e) { return eslesenler->count(e.ham().data()) > 0; };
        h.sona.push_back(satis_hareketi(kayit));
        s.tahsilat_no.clear();
        if (yeni > 0.0) {
            s.tahsilat_no = ilk_bos_numara(taban, kullanilan);
            Json yeni_odeme = kayit;
            yeni_odeme[A::odenen] = yeni;
            h.sona.push_back(tahsilat_hareketi(yeni_odeme, s.tahsilat_no));
        }
        d[0].degisiklik = std::move(h);
        d[1].yeni_bayt = satislar.durum() == json_file::Durum::Gecerli
                             ? satis_listesine_yaz(satislar, kayit)
                             : satis_listesine_yaz(json_file::BuyukListe::bayttan(QByteArrayLiteral("[]")), kayit);
        Json eski;
        for (size_t i = 0; i < satislar.boyut() && eski.is_null(); ++i)
            if (a.eslesir(satislar.eleman(i)))
                eski = satislar.eleman(i).json();
        denetim_izi::Giris g;
        g.tur = QStringLiteral("satis");
        g.anahtar = QString::fromStdString(a.kod + " " + a.no);
        g.islem = eski.is_null() ? QStringLiteral("ekle") : QStringLiteral("degistir");
        g.alanlar = denetim_izi::alan_farki(eski, kayit);
        iz.girisleri_kur({g});
        return iz.planla(d, 2, &iz_hatasi);
    });
    if (degismis) {
        s.tahsilat_no.clear();
        s.sonuc = depo::cakisma_sonucu();
        return s;
    }
    if (!iz_hatasi.isEmpty())
        return hata(QStringLiteral("Satış kaydedilmedi:\n") + iz_hatasi);
    if (!bozuk.isEmpty()) {
        s.tahsilat_no.clear();
        hata(QStringLiteral("Satış kaydedilmedi.\n") + bozuk_mesaji(bozuk));
        s.sonuc.bozuk_dosya = bozuk;
        return s;
    }
    if (!r.ok) {
        s.tahsilat_no.clear();
        hata(QStringLiteral("Satış kaydedilmedi:\n") + r.hata);
        s.sonuc.bozuk_dosya = r.bozuk_dosya;
        return s;
    }

    s.surum = depo::surum(kayit);
    satis_isareti_yaz(klasor, QString::fromStdString(a.kod));
    return s;
}

std::optional<Json> satis_verisini_yukle(const QString& klasor, const QString& belge_no, Yukleme* durum,
                                         const QString& cari_kodu)
{
    const std::string kod = cari_kodu.trimmed().toStdString();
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
                if (text::anahtar_kirp(e.metin(A::belge_no)) == no &&
                    (kod.empty() || text::anahtar_kirp(e.metin(A::cari_kodu)) == kod)) {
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

SaklananSatis saklanan_satis(const Json& k)
{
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
    if (const auto gun = text::gun_oku(tarih)) {
        s.gun = *gun;
        s.saat = tarih.section(QLatin1Char(' '), 1).trimmed();
    }
    s.vade = text::gun_oku(metin(A::vade_tarihi)).value_or(QDate());
    const auto it = k.find(A::satirlar);
    if (it != k.end() && it->is_array())
        for (const Json& satir : *it)
            if (satir.is_object())
                s.satirlar.push_back(satir_kaydindan(satir));
    const auto od = k.find(A::odenen);
    if (od != k.end() && od->is_number() && std::isfinite(od->get<double>()))
        s.odenen = od->get<double>();
    return s;
}

AcilanSatis satisi_ac(const QString& klasor, const QString& belge_no, const QString& cari_kodu)
{
    AcilanSatis a;
    Yukleme d = Yukleme::Bulunamadi;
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
    s.sonuc = yetki::denetle(kullanicilar::oturum().rol, yetki::Hak::KayitDuzeltIptal, onayli);
    if (!s.sonuc.ok())
        return s;
    // Movements and sale records of the pair go in one change, with the trail's entry.
    denetim_izi::Giris g;
    g.tur = QStringLiteral("satis");
    g.anahtar = QString::fromStdString(a.kod + " " + a.no);
    g.islem = QStringLiteral("iptal");
    g.neden = neden;
    denetim_izi::Ekleme iz(klasor, {});
    QString bozuk, iz_hatasi;
    QStringList yollar{yol(klasor, A::hareket_dosyasi), yol(klasor, A::satis_dosyasi)};
    yollar += iz.yollar();
    const auto r = json_file::coklu_degistir(yollar, [&](std::vector<json_file::IslemDosyasi>& d) {
        bool degisti = false;
        Json silinen = Json::array();
        for (size_t n = 0; n < 2; ++n) {
            json_file::IslemDosyasi& f = d[n];
            // A blank file holds no record to remove; anything else unreadable is not replaced.
            if (f.mevcut.durum() == json_file::Durum::Bozuk) {
                if (!bos_metin(f.mevcut.bayt())) {
                    bozuk = f.yol;
                    return false;
                }
                continue;
            }
            bool var = false;
            for (size_t i = 0; i < f.mevcut.boyut(); ++i)
                if (a.eslesir(f.mevcut.eleman(i))) {
                    var = true;
                    if (n == 1)
                        silinen.push_back(f.mevcut.eleman(i).json()); // the whole record goes into the entry
                    else
                        break;
                }
            if (!var)
                continue;
            json_file::BuyukDegisiklik c;
            c.cikar = [a](const json_file::Eleman& e) { return a.eslesir(e); };
            f.degisiklik = std::move(c);
            degisti = true;
        }
        if (!degisti)
            return false;
        g.kayit = silinen.size() == 1 ? silinen[0] : silinen;
        iz.girisleri_kur({g});
        return iz.planla(d, 2, &iz_hatasi);
    });
    if (!iz_hatasi.isEmpty()) {
        s.sonuc = IslemSonucu::hata(QStringLiteral("Hata"),
                                    QStringLiteral("İptal işlemi sırasında hata oluştu:\n") + iz_hatasi);
        return s;
    }
    if (!bozuk.isEmpty() || !r.ok) {
        s.sonuc = IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("İptal işlemi sırasında hata oluştu:\n") +
                                                                (!bozuk.isEmpty() ? bozuk_mesaji(bozuk) : r.hata));
        s.sonuc.bozuk_dosya = !bozuk.isEmpty() ? bozuk : r.bozuk_dosya;
        return s;
    }
    s.kaldirildi = r.yazildi;
    return s;
}

} // namespace satis
