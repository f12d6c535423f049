#include "common/kullanicilar.h"
#include "common/denetim_izi.h"
#include "common/paths.h"
#include "common/saat.h"
#include "common/sifre_ozeti.h"
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <optional>

namespace kullanicilar {

namespace A = anahtar;

namespace {

int g_iterasyon = sifre::ITERASYON;

QString metin(const Json& k, const char* alan)
{
    const auto it = k.find(alan);
    return it != k.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

bool etkin_mi(const Json& k)
{
    const auto it = k.find(A::etkin);
    return it == k.end() || !it->is_boolean() || it->get<bool>();
}

Json varsayilan_liste(const std::string& eski_parola)
{
    Json k = Json::object();
    k[A::kullanici_adi] = VARSAYILAN_YONETICI;
    k[A::ad_soyad] = "Yönetici";
    k[A::rol] = yetki::YONETICI;
    k[A::etkin] = true;
    std::string p = QString::fromStdString(eski_parola).trimmed().isEmpty() ? std::string() : eski_parola;
    // A password kept as plain text is hashed on the way: it never goes into a second file as it is.
    const QString kucuk = QString::fromStdString(p).trimmed().toLower();
    const bool ozet_bicimi = sifre::tuzlu_bicim_mi(p) || kucuk.startsWith(QStringLiteral("sha256:")) ||
                             (kucuk.size() == 64 && QByteArray::fromHex(kucuk.toLatin1()).size() == 32 &&
                              QByteArray::fromHex(kucuk.toLatin1()).toHex() == kucuk.toLatin1());
    if (!p.empty() && !ozet_bicimi) {
        const std::string ozet = sifre::sifre_ozeti(QString::fromStdString(p), g_iterasyon);
        if (!ozet.empty())
            p = ozet;
    }
    k[A::parola] = p;
    return Json::array({k});
}

Json* bul_yaz(Json& liste, const QString& ad)
{
    const QString a = ad_duzelt(ad);
    for (Json& k : liste)
        if (k.is_object() && metin(k, A::kullanici_adi) == a)
            return &k;
    return nullptr;
}

IslemSonucu hata(const QString& metin_)
{
    return IslemSonucu::uyari(QStringLiteral("Kullanıcılar"), metin_);
}

IslemSonucu dosya_hatasi(const json_file::Sonuc& s)
{
    IslemSonucu r = IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("Kullanıcılar kaydedilemedi:\n") + s.hata);
    r.bozuk_kopya = s.bozuk_kopya;
    r.bozuk_dosya = s.bozuk_dosya;
    return r;
}

std::optional<Oturum>& g_oturum()
{
    static std::optional<Oturum> o;
    return o;
}

} // namespace

QString dosya_yolu(const QString& klasor)
{
    return QDir(klasor).filePath(QString::fromUtf8(A::dosya));
}

Json yukle(const QString& klasor, const std::string& eski_parola)
{
    const QString yol = dosya_yolu(klasor);
    if (!QFileInfo::exists(yol))
        return varsayilan_liste(eski_parola);
    return json_file::oku_liste(yol);
}

IslemSonucu ilk_kurulum(const QString& klasor, const std::string& eski_parola)
{
    const QString yol = dosya_yolu(klasor);
    if (QFileInfo::exists(yol))
        return IslemSonucu::tamam();
    QDir().mkpath(klasor);
    const auto s = json_file::degistir_liste(yol, [&](Json& liste) {
        if (!liste.empty() || QFileInfo::exists(yol))
            return false; // another process was first
        liste = varsayilan_liste(eski_parola);
        return true;
    });
    return s.ok ? IslemSonucu::tamam() : dosya_hatasi(s);
}

bool parolasiz_giris(const Json& liste)
{
    for (const Json& k : liste)
        if (k.is_object() && etkin_mi(k) && !metin(k, A::parola).trimmed().isEmpty())
            return false;
    return true;
}

const Json* bul(const Json& liste, const QString& kullanici_adi)
{
    const QString a = ad_duzelt(kullanici_adi);
    for (const Json& k : liste)
        if (k.is_object() && metin(k, A::kullanici_adi) == a)
            return &k;
    return nullptr;
}

IslemSonucu son_yonetici_denetle(const Json& liste)
{
    for (const Json& k : liste)
        if (k.is_object() && etkin_mi(k) && metin(k, A::rol) == QString::fromUtf8(yetki::YONETICI))
            return IslemSonucu::tamam();
    return hata(QString::fromUtf8(SON_YONETICI));
}

QString ad_duzelt(const QString& ad)
{
    return ad.trimmed();
}

Giris giris(const QString& klasor, const QString& kullanici_adi, const QString& parola)
{
    Giris g;
    const QString yol = dosya_yolu(klasor);
    const QString ad = ad_duzelt(kullanici_adi);
    if (!QFileInfo::exists(yol)) {
        // Before the first start wrote the file: only the default manager, without a password.
        const Json liste = varsayilan_liste({});
        if (ad == QString::fromUtf8(VARSAYILAN_YONETICI) && parola.isEmpty()) {
            g.kullanici_adi = ad;
            g.ad_soyad = metin(liste[0], A::ad_soyad);
            g.rol = QString::fromUtf8(yetki::YONETICI);
        } else {
            g.sonuc = hata(QString::fromUtf8(HATALI_GIRIS));
        }
        return g;
    }
    const QDateTime simdi = saat::simdi();
    bool bulundu = false;
    const auto s = json_file::degistir_liste(yol, [&](Json& liste) {
        Json* k = bul_yaz(liste, ad);
        if (!k || !etkin_mi(*k)) {
            g.sonuc = hata(QString::fromUtf8(HATALI_GIRIS));
            return false;
        }
        bulundu = true;
        const QDateTime bitis = QDateTime::fromString(metin(*k, A::kilit_bitis), Qt::ISODate);
        if (bitis.isValid() && simdi < bitis) {
            g.sonuc = hata(QString::fromUtf8(KILITLI));
            return false;
        }
        const int onceki = k->value(A::hatali_deneme, 0);
        const sifre::Denetim d = sifre::parola_denetle(metin(*k, A::parola).toStdString(), parola, g_iterasyon);
        if (!d.kabul) {
            const int n = (bitis.isValid() ? 0 : std::max(0, onceki)) + 1;
            if (n >= EN_FAZLA_DENEME) {
                (*k)[A::hatali_deneme] = 0;
                (*k)[A::kilit_bitis] = simdi.addSecs(KILIT_SANIYE).toString(Qt::ISODate).toStdString();
                g.sonuc = hata(QString::fromUtf8(KILITLI));
            } else {
                (*k)[A::hatali_deneme] = n;
                k->erase(A::kilit_bitis);
                g.sonuc = hata(QString::fromUtf8(HATALI_GIRIS));
            }
            return true;
        }
        g.kullanici_adi = metin(*k, A::kullanici_adi);
        g.ad_soyad = metin(*k, A::ad_soyad);
        g.rol = metin(*k, A::rol);
        bool degisti = false;
        if (k->contains(A::hatali_deneme) || k->contains(A::kilit_bitis)) {
            k->erase(A::hatali_deneme);
            k->erase(A::kilit_bitis);
            degisti = true;
        }
        if (!d.yeni_bicim.empty()) {
            (*k)[A::parola] = d.yeni_bicim;
            degisti = true;
        }
        return degisti;
    });
    if (!s.ok && bulundu && g.sonuc.ok()) {
        // The count or a stronger hash could not be stored: the sign-in itself still holds.
        return g;
    }
    if (!s.ok && !bulundu)
        g.sonuc = dosya_hatasi(s);
    return g;
}

IslemSonucu kaydet(const QString& klasor, const QString& eski_ad, const QString& kullanici_adi, const QString& ad_soyad,
                   const QString& rol, bool etkin, const QString& yeni_parola)
{
    const QString ad = ad_duzelt(kullanici_adi);
    if (ad.isEmpty())
        return hata(QStringLiteral("Kullanıcı adı boş olamaz."));
    if (!yetki::rol_gecerli(rol))
        return hata(QStringLiteral("Geçerli bir rol seçin."));
    std::string ozet;
    if (!yeni_parola.isEmpty()) {
        ozet = sifre::sifre_ozeti(yeni_parola, g_iterasyon);
        if (ozet.empty())
            return IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("Parola kaydedilemedi."));
    }
    const QString yol = dosya_yolu(klasor);
    const Json baslangic = yukle(klasor);
    IslemSonucu r;
    QDir().mkpath(klasor);
    // The user and the audit entry of the change are written together.
    denetim_izi::Ekleme iz(klasor, {});
    QStringList yollar{yol};
    yollar += iz.yollar();
    QString iz_hatasi;
    const auto s = json_file::coklu_degistir(yollar, [&](std::vector<json_file::IslemDosyasi>& d) {
        const json_file::BuyukListe& mevcut = d[0].mevcut;
        Json liste = Json::array();
        if (mevcut.durum() == json_file::Durum::Yok) {
            liste = baslangic;
        } else if (mevcut.durum() == json_file::Durum::Bozuk) {
            r = IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("Kullanıcılar dosyası okunamıyor."));
            r.bozuk_dosya = yol;
            return false;
        } else {
            for (size_t i = 0; i < mevcut.boyut(); ++i)
                liste.push_back(mevcut.eleman(i).json());
        }
        Json* k = eski_ad.isEmpty() ? nullptr : bul_yaz(liste, eski_ad);
        if (!eski_ad.isEmpty() && !k) {
            r = hata(QStringLiteral("Kullanıcı bulunamadı: %1").arg(eski_ad));
            return false;
        }
        const Json* ayni = bul_yaz(liste, ad);
        if (ayni && ayni != k) {
            r = hata(QStringLiteral("Bu kullanıcı adı zaten var."));
            return false;
        }
        const Json eski = k ? gosterilecek(*k) : Json::object();
        Json* hedef = k;
        if (!hedef) {
            liste.push_back(Json::object());
            hedef = &liste.back();
            (*hedef)[A::parola] = "";
        }
        (*hedef)[A::kullanici_adi] = ad.toStdString();
        (*hedef)[A::ad_soyad] = json_file::gecerli_utf8(ad_soyad.trimmed().toStdString());
        (*hedef)[A::rol] = rol.toStdString();
        (*hedef)[A::etkin] = etkin;
        if (!ozet.empty())
            (*hedef)[A::parola] = ozet;
        denetim_izi::Giris g;
        g.tur = QStringLiteral("kullanici");
        g.anahtar = ad;
        g.islem = k ? QStringLiteral("degistir") : QStringLiteral("ekle");
        g.alanlar = denetim_izi::alan_farki(eski, gosterilecek(*hedef)); // never the hash itself
        if (!ozet.empty())
            g.alanlar.push_back(Json{{"alan", A::parola}, {"eski", nullptr}, {"yeni", "(değiştirildi)"}});
        r = son_yonetici_denetle(liste);
        if (!r.ok())
            return false;
        d[0].yeni_bayt = QByteArray::fromStdString(json_file::dump(liste, 4));
        iz.girisleri_kur({g});
        return iz.planla(d, 1, &iz_hatasi);
    });
    if (!iz_hatasi.isEmpty())
        return IslemSonucu::hata(QStringLiteral("Hata"), iz_hatasi);
    if (!s.ok)
        return dosya_hatasi(s);
    return r;
}

IslemSonucu sifre_degistir(const QString& klasor, const QString& kullanici_adi, const QString& eski,
                           const QString& yeni)
{
    if (yeni.isEmpty())
        return hata(QStringLiteral("Yeni parola boş olamaz."));
    const Giris g = giris(klasor, kullanici_adi, eski);
    if (!g.sonuc.ok())
        return g.sonuc;
    const Json liste = yukle(klasor);
    const Json* k = bul(liste, g.kullanici_adi);
    if (!k)
        return hata(QString::fromUtf8(HATALI_GIRIS));
    return kaydet(klasor, g.kullanici_adi, g.kullanici_adi, metin(*k, A::ad_soyad), metin(*k, A::rol), etkin_mi(*k),
                  yeni);
}

Json gosterilecek(const Json& kayit)
{
    Json k = kayit;
    if (k.is_object()) {
        k.erase(A::parola);
        k.erase(A::hatali_deneme);
        k.erase(A::kilit_bitis);
    }
    return k;
}

void test_iterasyon_kur(int n)
{
    g_iterasyon = n > 0 ? n : sifre::ITERASYON;
}

int iterasyon()
{
    return g_iterasyon;
}

void oturum_ac(const Oturum& o)
{
    g_oturum() = o;
}

const Oturum& oturum()
{
    auto& o = g_oturum();
    if (!o) {
        // Nobody is signed in from the environment: a child takes its user from its session token
        // (common/oturum_belirteci) or from the password prompt.
        const Json liste = yukle(paths::data_dir_env());
        QString ad;
        if (parolasiz_giris(liste))
            ad = QString::fromUtf8(VARSAYILAN_YONETICI);
        Oturum yeni;
        const Json* k = bul(liste, ad);
        if (k && etkin_mi(*k)) {
            yeni.kullanici_adi = metin(*k, A::kullanici_adi);
            yeni.ad_soyad = metin(*k, A::ad_soyad);
            yeni.rol = metin(*k, A::rol);
        }
        o = yeni;
    }
    return *o;
}

void oturum_sifirla()
{
    g_oturum().reset();
}

yetki::Karar izin(yetki::Hak h)
{
    return yetki::karar(oturum().rol, h);
}

bool izinli(yetki::Hak h)
{
    return izin(h) == yetki::Karar::Izinli;
}

QString bilgisayar_adi()
{
    const QString ad = QSysInfo::machineHostName();
    return ad.isEmpty() ? QStringLiteral("?") : ad;
}

IslemSonucu yonetici_onayi(const QString& klasor, const QString& kullanici_adi, const QString& parola)
{
    const Giris g = giris(klasor, kullanici_adi, parola);
    if (!g.sonuc.ok())
        return g.sonuc;
    if (g.rol != QString::fromUtf8(yetki::YONETICI))
        return hata(QStringLiteral("Onay yalnızca bir yöneticiden alınabilir."));
    return IslemSonucu::tamam();
}

} // namespace kullanicilar
