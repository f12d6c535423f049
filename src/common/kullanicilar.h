#pragma once
// Users of the program (the data store's users list) and the signed-in user of this process.
//
// A user record: kullanici_adi (the name signed in with, trimmed, never empty), ad_soyad, rol (one
// of yetki::roller()), etkin, parola (the salted hash of common/sifre_ozeti; empty: no password),
// and the lock-out state hatali_deneme / kilit_bitis. At least one active "Yönetici" always
// remains. Five wrong passwords in a row lock the name for five minutes. While no user has a
// password, "yonetici" signs in without a prompt. Password hashes never leave this unit in a
// message or a log.
#include "common/denetim_izi.h"
#include "common/depo.h"
#include "common/sonuc.h"
#include "common/veri_dosyalari.h"
#include "common/yetkiler.h"
#include <QString>
#include <vector>

using Json = nlohmann::ordered_json;

namespace kullanicilar {

namespace anahtar {
inline constexpr auto& dosya = veri_dosyasi::kullanicilar; // the file store's users file
inline constexpr char kullanici_adi[] = "kullanici_adi";
inline constexpr char ad_soyad[] = "ad_soyad";
inline constexpr char rol[] = "rol";
inline constexpr char etkin[] = "etkin";
inline constexpr char parola[] = "parola";
inline constexpr char hatali_deneme[] = "hatali_deneme";
inline constexpr char kilit_bitis[] = "kilit_bitis"; // ISO date and time, local
} // namespace anahtar

inline constexpr char VARSAYILAN_YONETICI[] = "yonetici";
inline constexpr int EN_FAZLA_DENEME = 5;
inline constexpr int KILIT_SANIYE = 5 * 60;

inline constexpr char SON_YONETICI[] = "En az bir etkin yönetici kalmalıdır.";
inline constexpr char KILITLI[] = "Çok fazla hatalı deneme. 5 dakika sonra tekrar deneyin.";
inline constexpr char HATALI_GIRIS[] = "Kullanıcı adı veya parola yanlış.";

// Whether the store of `klasor` keeps a users list (an unreadable one counts: nobody signs in
// without a password on it).
bool kayitli(const QString& klasor);
// The file store's users file (kept for callers that still ask for the file; use kayitli).
QString dosya_yolu(const QString& klasor);

// The users as stored; on a folder without the file, the single user "yonetici" ("Yönetici")
// holding the program password of the settings (`eski_parola`, any stored form) — that is what
// the first start after this change writes (ilk_kurulum).
Json yukle(const QString& klasor, const std::string& eski_parola = {});
// Writes the users file when it does not exist yet, from the program password of the settings.
IslemSonucu ilk_kurulum(const QString& klasor, const std::string& eski_parola);

// True while no active user has a password: "yonetici" then signs in without a prompt. False for
// an empty list (what an unreadable one reads as).
bool parolasiz_giris(const Json& liste);
const Json* bul(const Json& liste, const QString& kullanici_adi);

// Rules over a whole list (no file access).
IslemSonucu son_yonetici_denetle(const Json& liste);
QString ad_duzelt(const QString& ad); // trimmed; inner spaces and letters kept

struct Giris
{
    IslemSonucu sonuc;
    QString kullanici_adi, ad_soyad, rol;
};
// Checks name and password under the file's lock: counts wrong passwords, locks the name after the
// fifth for five minutes (clock: common/saat), clears the count on success, and stores a stronger
// hash when the stored one is of an older form or has fewer rounds than today.
Giris giris(const QString& klasor, const QString& kullanici_adi, const QString& parola);

// Adds (eski_ad empty) or edits a user. `yeni_parola` empty keeps the stored password.
IslemSonucu kaydet(const QString& klasor, const QString& eski_ad, const QString& kullanici_adi, const QString& ad_soyad,
                   const QString& rol, bool etkin, const QString& yeni_parola);
// "Şifre Değiştir" for oneself: the current password first.
IslemSonucu sifre_degistir(const QString& klasor, const QString& kullanici_adi, const QString& eski,
                           const QString& yeni);

// The record as it may be shown or logged: without the password hash and the lock-out state.
Json gosterilecek(const Json& kayit);
// The audit entries of a change of the users list from `eski` to `yeni` (every store records them
// with the change): one per user added, changed (shown fields or password) or removed, matched by
// name; a name changed in place is a change of that user. The lock-out counters alone record
// nothing, and a password hash never goes in (only that it changed).
std::vector<denetim_izi::Giris> denetim_girisleri(const Json& eski, const Json& yeni, const QString& neden);

// Rounds of new hashes (tests lower it; the program uses sifre::ITERASYON).
void test_iterasyon_kur(int iterasyon);
int iterasyon();

// ---- The signed-in user of this process ----
struct Oturum
{
    QString kullanici_adi, ad_soyad, rol;
};
void oturum_ac(const Oturum& o);
// The signed-in user. A process started without a sign-in of its own (a child window) is signed in
// from the one-time token its parent handed it (common/oturum_belirteci) or by the password prompt;
// until then "yonetici" while no password is set, else a user with no rights.
const Oturum& oturum();
// Forgets the session, so that the next oturum() reads the environment again (tests).
void oturum_sifirla();
yetki::Karar izin(yetki::Hak h);
bool izinli(yetki::Hak h); // allowed without approval
QString bilgisayar_adi();

// A manager's approval for one action: name and password of an active "Yönetici".
IslemSonucu yonetici_onayi(const QString& klasor, const QString& kullanici_adi, const QString& parola);

} // namespace kullanicilar
