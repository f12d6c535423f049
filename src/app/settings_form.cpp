// Save of the settings dialog: refused when a new password and its repeat differ (with the
// prompt asked for, whenever the two fields differ); company fields trimmed, the "Cep Telefonu:"
// field under sirket.faks, a new password only in its salted form, the stored one kept when the
// password fields are empty.
#include "app/settings_form.h"
#include "accounts/vade.h"
#include "app/sifre.h"
#include "common/kullanicilar.h"
#include "common/money.h"
#include "common/paths.h"
#include "common/settings.h"
#include <stdexcept>

namespace settings_form {
namespace {

namespace A = settings::anahtar;

// Gives a setting as text whatever its JSON type: a missing or null member is empty, a string is
// taken as it is, and the number 2 becomes "2".
QString metin(const Json& grup, const char* k)
{
    if (!grup.is_object())
        return {};
    const auto it = grup.find(k);
    if (it == grup.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    // The replace handler puts a substitute character in place of invalid UTF-8, where the default
    // handler would throw.
    return QString::fromStdString(it->dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Reads a flag leniently: a number is true unless it is zero, and a text is true when it is not
// empty, whatever it says. `def` is used for a missing or null member, an array or an object.
bool mantik(const Json& grup, const char* k, bool def)
{
    if (!grup.is_object())
        return def;
    const auto it = grup.find(k);
    if (it == grup.end() || it->is_null())
        return def;
    if (it->is_boolean())
        return it->get<bool>();
    if (it->is_number())
        return !money::sifir_mi(it->get<double>());
    if (it->is_string())
        return !it->get<std::string>().empty();
    return def;
}

// Returns a reference into `ayarlar`, or to a shared empty object when the group is missing or not
// an object. The result must not outlive the settings passed in.
const Json& grup(const Json& ayarlar, const char* ad)
{
    static const Json bos = Json::object();
    const auto it = ayarlar.find(ad);
    return it != ayarlar.end() && it->is_object() ? *it : bos;
}

std::string u8(const QString& s)
{
    return s.toStdString(); // a QString always gives valid UTF-8
}

// The group must already be there: operator[] adds a missing one as null, which then fails the
// object test and throws. A group of the wrong type is thus refused rather than overwritten.
Json& grup_yaz(Json& ayarlar, const char* ad)
{
    Json& g = ayarlar[ad];
    if (!g.is_object())
        throw std::runtime_error(std::string("'") + ad + "' ayar grubu bir nesne değil");
    return g;
}

QString varsayilan_dizin()
{
    return metin(grup(settings::DEFAULTS(), A::yedek), A::dizin);
}

// Accepts 0 to 4 and turns everything else into 2: "3" gives 3, while "7", "2,5" and an empty text
// give 2. Loading and saving both use it, so they agree on the range.
int ondalik_degeri(const QString& s)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 4 ? n : 2;
}

} // namespace

bool parola_var(const Json& ayarlar)
{
    // A stored value of blanks only counts as no password.
    return !metin(grup(ayarlar, A::sifre), A::parola).trimmed().isEmpty();
}

Form formu_doldur(const Json& ayarlar)
{
    Form f;
    const Json& s = grup(ayarlar, A::sirket);
    f.unvan = metin(s, A::unvan);
    f.yetkili = metin(s, A::yetkili);
    f.adres = metin(s, A::adres);
    f.il = metin(s, A::il);
    f.ilce = metin(s, A::ilce);
    f.telefon = metin(s, A::telefon);
    f.cep = metin(s, A::faks);
    f.eposta = metin(s, A::eposta);
    f.web = metin(s, A::web);
    f.vergi_dairesi = metin(s, A::vergi_dairesi);
    f.vergi_no = metin(s, A::vergi_no);

    const Json& p = grup(ayarlar, A::sifre);
    f.acilista_sor = mantik(p, A::acilista_sor, false);
    f.ipucu = metin(p, A::ipucu);

    const Json& fm = grup(ayarlar, A::format);
    f.para_birim = metin(fm, A::para_birim);
    f.ondalik = QString::number(ondalik_degeri(metin(fm, A::ondalik)));
    f.binlik_ayrac = mantik(fm, A::binlik_ayrac, true);

    const Json& y = grup(ayarlar, A::yedek);
    // Either key switches the backup on, and formu_uygula writes both from the same box.
    f.otomatik = mantik(y, A::otomatik, false) || mantik(y, A::enabled, false);
    f.zaman = metin(y, A::zaman);
    f.tetik = metin(y, A::tetik);
    f.dizin = metin(y, A::dizin);
    // The form then shows a real path, and saving it unedited stores that path; formu_uygula uses
    // the default folder only for a field left blank.
    if (f.dizin.trimmed().isEmpty())
        f.dizin = paths::resource_dir() + QStringLiteral("/yedekler");

    const Json& sc = grup(ayarlar, A::secenek);
    f.stok_sifir_uyar = mantik(sc, A::stok_sifir_uyar, false);
    f.vade_uyar = mantik(sc, A::vade_uyar, true);
    f.icinde_arama = mantik(sc, A::icinde_arama, true);
    f.baslangicta_cari = mantik(sc, A::baslangicta_cari, true);
    f.varsayilan_vade_gun = metin(sc, A::varsayilan_vade_gun);
    // The rate is stored as a JSON number, whose text has a point. A stored 2.5 shows as "2,5"; a
    // stored 3.0 becomes "3.0", then "3,0", and loses its last two characters to show as "3".
    f.vade_farki_orani = metin(sc, A::vade_farki_orani).replace(QLatin1Char('.'), QLatin1Char(','));
    if (f.vade_farki_orani.endsWith(QLatin1String(",0")))
        f.vade_farki_orani.chop(2);
    f.fis = fis_ayarlari(ayarlar);
    return f;
}

namespace {

// The fis.* keys and the members they fill, in the page's order.
struct FisSayisi
{
    const char* anahtar;
    // A pointer to member lets one loop read and another write all the sizes, so a new numeric
    // setting needs just a row in the table below.
    double FisAyarlari::*uye;
};
const FisSayisi FIS_SAYILARI[] = {
    {"kagit_genislik_mm", &FisAyarlari::kagit_genislik_mm}, {"kagit_yukseklik_mm", &FisAyarlari::kagit_yukseklik_mm},
    {"ust_bosluk_mm", &FisAyarlari::ust_bosluk_mm},         {"sol_bosluk_mm", &FisAyarlari::sol_bosluk_mm},
    {"sag_bosluk_mm", &FisAyarlari::sag_bosluk_mm},         {"preview_ust_offset_mm", &FisAyarlari::onizleme_ust_mm},
    {"baslik_punto", &FisAyarlari::baslik_punto},           {"yazi_punto", &FisAyarlari::yazi_punto},
    {"toplam_punto", &FisAyarlari::toplam_punto},
};
struct FisSecimi
{
    const char* anahtar;
    bool FisAyarlari::*uye;
};
// Loaded through mantik, so a missing flag keeps the value a new FisAyarlari starts with.
const FisSecimi FIS_SECIMLERI[] = {
    {"adres_goster", &FisAyarlari::adres_goster},
    {"yazi_ile_goster", &FisAyarlari::yazi_ile_goster},
    {"bakiye_goster", &FisAyarlari::bakiye_goster},
    {"tesekkur_goster", &FisAyarlari::tesekkur_goster},
};
constexpr char FIS[] = "fis";

} // namespace

FisAyarlari fis_ayarlari(const Json& ayarlar)
{
    // Starts from the initial values of the struct; a key the settings lack leaves its member as
    // it is.
    FisAyarlari f;
    const Json& g = grup(ayarlar, FIS);
    for (const FisSayisi& s : FIS_SAYILARI) {
        const auto it = g.find(s.anahtar);
        if (it != g.end())
            f.*s.uye = money::sayi_oku_son_ayirac(*it, f.*s.uye); // a number or a number text, as the slip reads it
    }
    for (const FisSecimi& s : FIS_SECIMLERI)
        f.*s.uye = mantik(g, s.anahtar, f.*s.uye);
    return f;
}

void fis_ayarlarini_yaz(Json& ayarlar, const FisAyarlari& f)
{
    // Only a missing or null group is created here. One of another type is left alone, so grup_yaz
    // throws and the save stops.
    if (!ayarlar.contains(FIS) || ayarlar[FIS].is_null())
        ayarlar[FIS] = Json::object(); // no default group: made on the first save
    Json& g = grup_yaz(ayarlar, FIS);
    // The expression reads as f.*(s.uye), the member of `f` that the row points to.
    for (const FisSayisi& s : FIS_SAYILARI)
        g[s.anahtar] = f.*s.uye;
    for (const FisSecimi& s : FIS_SECIMLERI)
        g[s.anahtar] = f.*s.uye;
}

// Returns the first reason to refuse, or an empty text when the form may be saved. The comparison
// is also skipped when the prompt is off and only the repeat field is filled, as no new password
// would be stored then.
QString reddet_nedeni(const Form& f)
{
    // Also without the start-up prompt: a mistyped new password would otherwise be stored
    // unnoticed, and the prompt ticked later would then lock the user out.
    if ((f.acilista_sor || !f.sifre1.isEmpty()) && f.sifre1 != f.sifre2)
        return QStringLiteral("Şifre ve Tekrar aynı olmalı.");
    // An empty term passes as 0; one outside 0 to 3650 is refused with a warning that carries the
    // field's label.
    const Sonuclu<int> gun = vade::vade_gunu_oku(f.varsayilan_vade_gun, QStringLiteral("Varsayılan Vade (Gün):"), 0);
    if (!gun)
        return gun.sonuc.metin;
    const Sonuclu<Decimal> oran = vade::oran_oku(f.vade_farki_orani, QStringLiteral("Aylık Vade Farkı Oranı (%):"));
    if (!oran)
        return oran.sonuc.metin;
    return {};
}

// Works on its own copy of the settings, so a throw from grup_yaz halfway through leaves the
// caller's document unchanged. Members that are not assigned here stay as they were.
Json formu_uygula(Json ayarlar, const Form& f, const std::string& parola_ozeti)
{
    if (!ayarlar.is_object())
        ayarlar = Json::object();
    Json& s = grup_yaz(ayarlar, A::sirket);
    s[A::unvan] = u8(f.unvan.trimmed());
    s[A::yetkili] = u8(f.yetkili.trimmed());
    s[A::adres] = u8(f.adres.trimmed());
    s[A::il] = u8(f.il.trimmed());
    s[A::ilce] = u8(f.ilce.trimmed());
    s[A::telefon] = u8(f.telefon.trimmed());
    s[A::faks] = u8(f.cep.trimmed());
    s[A::eposta] = u8(f.eposta.trimmed());
    s[A::web] = u8(f.web.trimmed());
    s[A::vergi_dairesi] = u8(f.vergi_dairesi.trimmed());
    s[A::vergi_no] = u8(f.vergi_no.trimmed());

    Json& p = grup_yaz(ayarlar, A::sifre);
    p[A::acilista_sor] = f.acilista_sor;
    p[A::ipucu] = u8(f.ipucu);
    // An empty hash means that no new password was typed, and the stored one stays.
    if (!parola_ozeti.empty())
        p[A::parola] = parola_ozeti;

    Json& fm = grup_yaz(ayarlar, A::format);
    fm[A::para_birim] = f.para_birim.isEmpty() ? std::string("TL") : u8(f.para_birim);
    fm[A::ondalik] = ondalik_degeri(f.ondalik);
    fm[A::binlik_ayrac] = f.binlik_ayrac;

    Json& y = grup_yaz(ayarlar, A::yedek);
    // Both keys must change together: formu_doldur takes either as on, so a stale `enabled` would
    // bring back a box the user had cleared.
    y[A::otomatik] = f.otomatik;
    y[A::enabled] = f.otomatik;
    y[A::zaman] = f.zaman.isEmpty() ? std::string("Her Gün") : u8(f.zaman);
    y[A::tetik] = f.tetik.isEmpty() ? std::string("Program Kapanışında") : u8(f.tetik);
    const QString dizin = f.dizin.trimmed();
    y[A::dizin] = u8(dizin.isEmpty() ? varsayilan_dizin() : dizin);

    Json& sc = grup_yaz(ayarlar, A::secenek);
    sc[A::stok_sifir_uyar] = f.stok_sifir_uyar;
    sc[A::vade_uyar] = f.vade_uyar;
    sc[A::icinde_arama] = f.icinde_arama;
    sc[A::baslangicta_cari] = f.baslangicta_cari;
    // The label is empty because the warning is not shown here. kaydet has already refused
    // unreadable values through reddet_nedeni; for any other caller such a value leaves the stored
    // one in place.
    if (const Sonuclu<int> gun = vade::vade_gunu_oku(f.varsayilan_vade_gun, QString(), 0))
        sc[A::varsayilan_vade_gun] = gun.deger;
    if (const Sonuclu<Decimal> oran = vade::oran_oku(f.vade_farki_orani, QString()))
        sc[A::vade_farki_orani] = oran.deger.to_double();
    fis_ayarlarini_yaz(ayarlar, f.fis);
    return ayarlar;
}

// Checks the form, hashes a new password and only then changes the settings file, so a refused
// form never reaches the file.
KayitSonucu kaydet(const Form& f)
{
    KayitSonucu k;
    // Captures the result by reference and returns a copy of it, so each failure can leave with a
    // single statement.
    auto hata = [&k](const QString& metin) {
        k.sonuc = IslemSonucu::hata(QStringLiteral("Hata"), metin);
        return k;
    };
    const QString red = reddet_nedeni(f);
    if (!red.isEmpty())
        return hata(red);
    std::string ozet;
    if (!f.sifre1.isEmpty()) {
        ozet = sifre::sifre_ozeti(f.sifre1);
        // Must stop here, because formu_uygula takes an empty hash as "keep the stored password"
        // and the save would seem to have changed it.
        if (ozet.empty())
            return hata(QStringLiteral("Şifre kaydedilemedi: güvenli rastgele sayı üretilemedi."));
    }
    // The file is read again under its lock, so keys changed by another writer since the dialog
    // opened and keys the dialog does not show are kept.
    QString uygulama_hatasi;
    const IslemSonucu s = settings::ayar_deposu()->ayarlari_degistir(
        {kullanicilar::oturum().kullanici_adi, QStringLiteral("Program Ayarları")}, [&](Json& ayarlar) {
            try {
                // merge_defaults comes first because grup_yaz throws on a missing group, as in a
                // settings file that lacks one of them.
                ayarlar = formu_uygula(settings::merge_defaults(ayarlar), f, ozet);
            } catch (const std::exception& e) {
                // The text is carried out through the captured variable, since the callback itself
                // can only return false.
                uygulama_hatasi = QString::fromUtf8(e.what());
                return false;
            }
            // Copied before the outcome of the write is known, so it counts only together with a
            // successful `sonuc`.
            k.ayarlar = ayarlar;
            return true;
        });
    // Tested before `s`, so that the user sees the actual reason from the callback rather than the
    // general message of a failed write.
    if (!uygulama_hatasi.isEmpty())
        return hata(QStringLiteral("Ayarlar kaydedilemedi:\n") + uygulama_hatasi);
    if (!s.ok())
        return hata(s.metin.isEmpty() ? QStringLiteral("Ayarlar dosyası yazılamadı.") : s.metin);
    k.sonuc.bozuk_kopya = s.bozuk_kopya;
    return k;
}

IslemSonucu sifreyi_kaldir()
{
    return settings::ayar_deposu()->ayarlari_degistir(
        {kullanicilar::oturum().kullanici_adi, QStringLiteral("Şifre kaldırıldı")}, [](Json& ayarlar) {
            // Unlike grup_yaz, a missing or malformed group is replaced by an empty object, so the
            // password can be removed even then.
            Json& p = ayarlar[A::sifre];
            if (!p.is_object())
                p = Json::object();
            // The empty text makes parola_var false. The prompt is switched off with it, so that
            // it is not left on without a password; the hint stays.
            p[A::parola] = "";
            p[A::acilista_sor] = false;
            return true;
        });
}

} // namespace settings_form
