/*
 * Reads and changes the users list of a data folder and keeps the signed-in user of the process.
 * The list is reached through depo::ac(klasor); a change is a callback that edits the list in
 * place and returns false when it has nothing to store. giris checks a password and keeps the
 * lock-out state; sifre_degistir and yonetici_onayi go through it, so a wrong password counts
 * there too. kaydet first has ilk_kurulum store a list, then applies its rules inside the
 * callback. The session is one static optional that oturum fills on first use and izin judges by.
 */
#include "common/kullanicilar.h"
#include "common/denetim_izi.h"
#include "common/paths.h"
#include "common/saat.h"
#include "common/sifre_ozeti.h"
#include "common/veri_dosyalari.h"
#include <QDir>
#include <QSysInfo>
#include <optional>

namespace kullanicilar {

namespace A = anahtar;

namespace {

int g_iterasyon = sifre::ITERASYON;

// A missing field and one of another type both read as empty text, so a damaged record does not
// throw here; an unreadable parola then counts as no password and an unreadable kilit_bitis as no
// lock.
QString metin(const Json& k, const char* alan)
{
    const auto it = k.find(alan);
    return it != k.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// Only a stored boolean false disables a user: a record without the field, or with a value of
// another type, counts as active.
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
    // A password of blanks only counts as none; any other is kept with its outer blanks, since
    // they are part of what the user types.
    std::string p = QString::fromStdString(eski_parola).trimmed().isEmpty() ? std::string() : eski_parola;
    // A password kept as plain text is hashed on the way: it never goes into a second file as it is.
    const QString kucuk = QString::fromStdString(p).trimmed().toLower();
    // Three stored forms pass through unhashed: the salted one, one with the "sha256:" prefix and
    // a bare 64-digit hex digest. Hashing them again would lock the owner out. fromHex skips
    // characters that are not hex, so the 32-byte length and the round trip to the same text show
    // that all 64 characters are digits.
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

// The writable twin of bul. The pointer leads into `liste` itself and may go stale as soon as a
// record is added or removed. The comparison is exact, so letter case matters.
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

// Declared ahead of its body because degisiklik needs it before g_oturum is defined.
QString g_oturum_adi();

// A change of the list: who makes it (the signed-in user, else the one named) and why.
depo::Degisiklik degisiklik(const QString& ad, const QString& neden)
{
    const QString kim = g_oturum_adi().isEmpty() ? ad : g_oturum_adi();
    return {kim, neden};
}

// An empty optional means that nobody has asked yet; one holding an Oturum with empty fields means
// that the question was settled and no user was found. oturum relies on the difference to read the
// list only once.
std::optional<Oturum>& g_oturum()
{
    static std::optional<Oturum> o;
    return o;
}

QString g_oturum_adi()
{
    return g_oturum() ? g_oturum()->kullanici_adi : QString();
}

} // namespace

QString dosya_yolu(const QString& klasor)
{
    return QDir(klasor).filePath(QString::fromUtf8(veri_dosyasi::kullanicilar));
}

bool kayitli(const QString& klasor)
{
    const Json l = depo::ac(klasor)->kullanicilar();
    return !l.is_array() || !l.empty();
}

// The default list for an empty store exists only in memory here; ilk_kurulum is what writes it.
Json yukle(const QString& klasor, const std::string& eski_parola)
{
    const Json l = depo::ac(klasor)->kullanicilar();
    if (!l.is_array())
        return Json::array(); // stored but unreadable: nobody is on it
    return l.empty() ? varsayilan_liste(eski_parola) : l;
}

IslemSonucu ilk_kurulum(const QString& klasor, const std::string& eski_parola)
{
    // The first list written over none records no entry of its own (the program password moves
    // over); a damaged list is left alone.
    if (kayitli(klasor))
        return IslemSonucu::tamam();
    // On a first start the data folder itself may not exist yet.
    QDir().mkpath(klasor);
    return depo::ac(klasor)->kullanicilari_degistir(
        degisiklik(QString::fromUtf8(VARSAYILAN_YONETICI), QStringLiteral("İlk kurulum")), [&](Json& liste) {
            if (!liste.empty())
                return false; // another process was first
            liste = varsayilan_liste(eski_parola);
            return true;
        });
}

// One active user with a password is enough to require the prompt for everybody. Passwords of
// disabled users do not count, as those users cannot sign in.
bool parolasiz_giris(const Json& liste)
{
    if (!liste.is_array() || liste.empty())
        return false; // nobody to sign in (an unreadable list included)
    for (const Json& k : liste)
        if (k.is_object() && etkin_mi(k) && !metin(k, A::parola).trimmed().isEmpty())
            return false;
    return true;
}

// The result points into `liste`, so the caller must keep the list in a variable for as long as it
// uses the record, as oturum and sifre_degistir do.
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

// The callback reports through `g`, whose sonuc stays ok unless a refusal is put in it; its own
// return value says only whether the record changed, not whether the sign-in succeeded.
Giris giris(const QString& klasor, const QString& kullanici_adi, const QString& parola)
{
    Giris g;
    const QString ad = ad_duzelt(kullanici_adi);
    const auto d = depo::ac(klasor);
    if (!kayitli(klasor)) {
        // Before the first start wrote the list: only the default manager, without a password.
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
    // Taken once, so that the check of a running lock and the end of a new one use the same
    // instant.
    const QDateTime simdi = saat::simdi();
    bool bulundu = false;
    const IslemSonucu s = d->kullanicilari_degistir(
        degisiklik(ad, QStringLiteral("Oturum açılırken parola özeti yenilendi")), [&](Json& liste) {
            Json* k = bul_yaz(liste, ad);
            // An unknown name and a disabled user get the same text as a wrong password, and no
            // attempt is counted for them.
            if (!k || !etkin_mi(*k)) {
                g.sonuc = hata(QString::fromUtf8(HATALI_GIRIS));
                return false;
            }
            bulundu = true;
            // A missing or malformed date gives an invalid QDateTime, which reads as no lock at
            // all.
            const QDateTime bitis = QDateTime::fromString(metin(*k, A::kilit_bitis), Qt::ISODate);
            // While the lock runs even the right password is refused, and the attempt neither
            // counts nor extends the lock.
            if (bitis.isValid() && simdi < bitis) {
                g.sonuc = hata(QString::fromUtf8(KILITLI));
                return false;
            }
            const int onceki = k->value(A::hatali_deneme, 0);
            const sifre::Denetim dn = sifre::parola_denetle(metin(*k, A::parola).toStdString(), parola, g_iterasyon);
            if (!dn.kabul) {
                // With 3 stored, this failure makes 4 and is only counted; with 4 stored it makes
                // 5, which sets the lock 300 seconds ahead and the count back to 0. A valid bitis
                // at this point is a lock that has run out, so counting starts again at 1. The max
                // keeps a negative stored count from granting extra attempts.
                const int n = (bitis.isValid() ? 0 : std::max(0, onceki)) + 1;
                if (n >= EN_FAZLA_DENEME) {
                    (*k)[A::hatali_deneme] = 0;
                    (*k)[A::kilit_bitis] = simdi.addSecs(KILIT_SANIYE).toString(Qt::ISODate).toStdString();
                    g.sonuc = hata(QString::fromUtf8(KILITLI));
                } else {
                    (*k)[A::hatali_deneme] = n;
                    // The expired end has to go: left in the record, it would restart the count at
                    // 1 on each later failure and the fifth would never be reached.
                    k->erase(A::kilit_bitis);
                    g.sonuc = hata(QString::fromUtf8(HATALI_GIRIS));
                }
                return true;
            }
            g.kullanici_adi = metin(*k, A::kullanici_adi);
            g.ad_soyad = metin(*k, A::ad_soyad);
            g.rol = metin(*k, A::rol);
            bool degisti = false;
            // An ordinary sign-in has neither field and needs no new hash, so it returns false and
            // leaves the stored list as it is.
            if (k->contains(A::hatali_deneme) || k->contains(A::kilit_bitis)) {
                k->erase(A::hatali_deneme);
                k->erase(A::kilit_bitis);
                degisti = true;
            }
            if (!dn.yeni_bicim.empty()) {
                (*k)[A::parola] = dn.yeni_bicim;
                degisti = true;
            }
            return degisti;
        });
    if (!s.ok() && bulundu && g.sonuc.ok()) {
        // The count or a stronger hash could not be stored: the sign-in itself still holds.
        return g;
    }
    // When the callback never reached a user, for instance because the store failed before running
    // it, g.sonuc may still be ok by default. The store's error must replace it, or the caller
    // would see a successful sign-in without a name.
    if (!s.ok() && !bulundu)
        g.sonuc = s;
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
    // Hashed before the store is opened for the change, so that a failed hash leaves the list
    // untouched.
    std::string ozet;
    if (!yeni_parola.isEmpty()) {
        ozet = sifre::sifre_ozeti(yeni_parola, g_iterasyon);
        if (ozet.empty())
            return IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("Parola kaydedilemedi."));
    }
    // The default manager is written first (as the first start does), so that the change below
    // is a change of a stored list and records its entry.
    const IslemSonucu ilk = ilk_kurulum(klasor, {});
    if (!ilk.ok())
        return ilk;
    IslemSonucu r;
    // The user and the audit entry of the change are written together (by the store).
    const IslemSonucu s = depo::ac(klasor)->kullanicilari_degistir(degisiklik(ad, QString()), [&](Json& liste) {
        Json* k = eski_ad.isEmpty() ? nullptr : bul_yaz(liste, eski_ad);
        if (!eski_ad.isEmpty() && !k) {
            r = hata(QStringLiteral("Kullanıcı bulunamadı: %1").arg(eski_ad));
            return false;
        }
        // The name must be free or belong to the record being edited: saving without a rename
        // finds the same record, and ayni == k lets it pass.
        const Json* ayni = bul_yaz(liste, ad);
        if (ayni && ayni != k) {
            r = hata(QStringLiteral("Bu kullanıcı adı zaten var."));
            return false;
        }
        Json* hedef = k;
        if (!hedef) {
            liste.push_back(Json::object());
            // Fetched after push_back, because adding a record can move the others in memory.
            hedef = &liste.back();
            (*hedef)[A::parola] = "";
        }
        (*hedef)[A::kullanici_adi] = ad.toStdString();
        (*hedef)[A::ad_soyad] = ad_soyad.trimmed().toStdString(); // QString gives valid UTF-8
        (*hedef)[A::rol] = rol.toStdString();
        (*hedef)[A::etkin] = etkin;
        // Without a new password an edited user keeps the stored hash, and an added one keeps the
        // empty parola set above, which means no password.
        if (!ozet.empty())
            (*hedef)[A::parola] = ozet;
        // Checked on the list as already changed, so disabling, demoting or renaming are all
        // covered by one rule. Taking the role from the only active manager ends here: r holds the
        // refusal and the false result keeps the edit from being stored.
        r = son_yonetici_denetle(liste);
        return r.ok();
    });
    // The store's result comes first, since r may already be ok when the write fails. A message
    // that already says the users could not be saved, or that comes with a damaged file, is passed
    // on as it is; others get that heading.
    if (!s.ok())
        return s.metin.startsWith(QStringLiteral("Kullanıcılar kaydedilemedi")) || !s.bozuk_dosya.isEmpty()
                   ? s
                   : IslemSonucu::hata(QStringLiteral("Hata"),
                                       QStringLiteral("Kullanıcılar kaydedilemedi:\n") + s.metin);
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
    // Read after giris, which may itself have rewritten the record. kaydet overwrites name, role
    // and active flag, so the stored values are handed back to it unchanged.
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

// Zero or a negative number restores the default rounds.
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

// The answer is kept until oturum_ac or oturum_sifirla, so a password set later does not change a
// session already settled. The reference leads into the static optional and must not be held
// across oturum_sifirla.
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
        // If a password is set, or the default manager is missing or disabled, the fields stay
        // empty, and an empty role is what izin then judges.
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

// Gives "?" when the system reports no host name, so the result is never empty.
QString bilgisayar_adi()
{
    const QString ad = QSysInfo::machineHostName();
    return ad.isEmpty() ? QStringLiteral("?") : ad;
}

// Only checks the manager: the session of the signed-in user stays as it was. The role is looked
// at after the password, so a wrong password gets the sign-in message whatever the role.
IslemSonucu yonetici_onayi(const QString& klasor, const QString& kullanici_adi, const QString& parola)
{
    const Giris g = giris(klasor, kullanici_adi, parola);
    if (!g.sonuc.ok())
        return g.sonuc;
    if (g.rol != QString::fromUtf8(yetki::YONETICI))
        return hata(QStringLiteral("Onay yalnızca bir yöneticiden alınabilir."));
    return IslemSonucu::tamam();
}

static QString kullanici_adi_of(const Json& k)
{
    return k.is_object() ? metin(k, A::kullanici_adi).trimmed() : QString();
}

// The audit entries of a change of the users list: one for each user added, changed (shown fields
// or password) or removed, matched by name; a name changed in place is a change of that user. The
// lock-out counters alone record nothing, and a password hash never goes in (only that it changed).
std::vector<denetim_izi::Giris> denetim_girisleri(const Json& eski, const Json& yeni, const QString& neden)
{
    std::vector<denetim_izi::Giris> v;
    auto bul = [](const Json& l, const QString& ad) -> const Json* {
        for (const Json& k : l)
            if (kullanici_adi_of(k) == ad)
                return &k;
        return nullptr;
    };
    auto parola = [](const Json* k) { return k ? metin(*k, A::parola) : QString(); };
    // Marks the old records that found a partner in the new list; those left unmarked at the end
    // were removed.
    std::vector<bool> eslesti(eski.size(), false);
    for (size_t i = 0; i < yeni.size(); ++i) {
        const Json& n = yeni[i];
        const QString ad = kullanici_adi_of(n);
        const Json* o = bul(eski, ad);
        // With old names a, b and new names a, c, the second record finds no c in the old list,
        // and b is gone from the new one, so c is b renamed. Were b still present elsewhere in the
        // new list, c would be an added user.
        if (!o && i < eski.size() && !bul(yeni, kullanici_adi_of(eski[i])))
            o = &eski[i]; // renamed in place
        // Array elements lie side by side in memory, so the distance from the first one is the
        // index; a found `o` also means that `eski` is not empty.
        if (o)
            eslesti[size_t(o - &eski[0])] = true;
        denetim_izi::Giris g;
        g.tur = QStringLiteral("kullanici");
        g.anahtar = ad;
        g.islem = o ? QStringLiteral("degistir") : QStringLiteral("ekle");
        g.neden = neden;
        g.alanlar = denetim_izi::alan_farki(o ? gosterilecek(*o) : Json::object(), gosterilecek(n));
        // gosterilecek has already dropped parola, so its change is added by hand, with fixed text
        // in place of the hash. A hash renewed at sign-in counts as a change too; a new user
        // without a password does not.
        if (parola(o) != parola(&n) && !(o == nullptr && parola(&n).isEmpty()))
            g.alanlar.push_back(Json{{denetim_izi::anahtar::alan, A::parola},
                                     {denetim_izi::anahtar::eski, nullptr},
                                     {denetim_izi::anahtar::yeni, "(değiştirildi)"}});
        // An added user is recorded in any case; a changed one only if a field is left to show,
        // which is what drops entries for the lock-out counters.
        if (!o || !g.alanlar.empty())
            v.push_back(std::move(g));
    }
    for (size_t i = 0; i < eski.size(); ++i)
        if (!eslesti[i]) {
            denetim_izi::Giris g;
            g.tur = QStringLiteral("kullanici");
            g.anahtar = kullanici_adi_of(eski[i]);
            g.islem = QStringLiteral("sil");
            g.neden = neden;
            // A removed user has no new side to compare with, so the entry carries the whole shown
            // record instead of a field list.
            g.kayit = gosterilecek(eski[i]);
            v.push_back(std::move(g));
        }
    return v;
}

} // namespace kullanicilar
