#pragma once
// Password hashes: the salted form this program stores, the check against it and against the
// older forms of earlier settings files.
//
// A password set by this program is stored as
//   pbkdf2_sha256$<iterations>$<salt, base64>$<hash, base64>
// (PBKDF2-HMAC-SHA-256 over the UTF-8 bytes, 16-byte random salt, 32-byte hash). Older settings
// files may hold the password as plain text, as the 64 hex digits of its SHA-256 digest, or as
// "sha256:" and those digits; these are still accepted, and once such a password has been typed
// correctly it is stored again in the salted form.
#include <QString>
#include <string>

namespace sifre {

inline constexpr char SEMA[] = "pbkdf2_sha256";
inline constexpr int ITERASYON = 600000;
inline constexpr int TUZ_BAYT = 16;

enum class Bicim { Yok, Tuzlu, Duz, Sha256, OnekliSha256 };

struct Denetim
{
    bool kabul = false;
    Bicim bicim = Bicim::Yok; // the form that matched
    std::string yeni_bicim;   // salted form to store instead, when an older form matched
};

// The salted form of `parola` with a fresh random salt. Empty only when the random source fails.
std::string sifre_ozeti(const QString& parola, int iterasyon = ITERASYON);
bool tuzlu_bicim_mi(const std::string& saklanan);

// Compares `girilen` with the stored value (no file access; PBKDF2 makes it slow, about a second,
// so windows that check on every key run it off the interface thread). With nothing stored only
// the empty text is accepted. A salted form with fewer rounds than `iterasyon` is rehashed.
Denetim parola_denetle(const std::string& saklanan, const QString& girilen, int iterasyon = ITERASYON);

} // namespace sifre
