#pragma once
// Where this PC's data lives: the data folder (the default) or a PostgreSQL server.
//
// The choice is per PC, in `baglanti.json` beside the data folder (not inside it, so never in a
// backup). The password is never in that file: it goes into a libpq password file beside it
// (`baglanti.pgpass`, mode 0600), which the connection string names as `passfile`.
// MIZANOR_VERITABANI (a libpq connection string) overrides the file, for administrators and tests.
#include "common/sonuc.h"
#include <QString>
#include <optional>
#include <string>

namespace baglanti {

inline constexpr char AYAR_DOSYASI[] = "baglanti.json";
inline constexpr char SIFRE_DOSYASI[] = "baglanti.pgpass";
inline constexpr char ORTAM_DEGISKENI[] = "MIZANOR_VERITABANI";

enum class Konum { Dosyalar, Veritabani };
// Verified TLS checks the server's certificate against a CA file and its host name; plain TLS and no
// encryption are for a server on this computer only.
enum class Guvenlik { DogrulanmisTls, Tls, Yok };

struct Ayar
{
    Konum konum = Konum::Dosyalar;
    QString sunucu;
    int port = 5432;
    QString veritabani;
    QString kullanici;
    Guvenlik guvenlik = Guvenlik::DogrulanmisTls;
    QString ca_dosyasi;
};

// The folder beside the data folder that holds the two files (the data folder's parent).
QString klasor();

// The file's choice; the default when it is missing or unreadable.
Ayar oku(const QString& klasor = baglanti::klasor());
// Saves the choice. `sifre` replaces the stored password when `sifreyi_yaz` (an empty one removes it).
IslemSonucu yaz(const Ayar& a, const QString& sifre, bool sifreyi_yaz, const QString& klasor = baglanti::klasor());

// localhost, 127.0.0.0/8, ::1 or a socket folder.
bool yerel_sunucu(const QString& sunucu);
// The entries' checks before a try or a save (empty fields, security for a remote server, CA file).
IslemSonucu denetle(const Ayar& a);

// A libpq connection string for the choice. `sifre_dosyasi` becomes passfile (empty: none); `sifre`,
// when given, goes in directly (only for "Bağlantıyı Dene", never stored).
std::string baglanti_metni(const Ayar& a, const QString& sifre_dosyasi,
                           const std::optional<QString>& sifre = std::nullopt);
// A value quoted for a libpq connection string.
std::string tirnakla(const std::string& deger);

// The connection string the program uses: MIZANOR_VERITABANI when set, else the file's database
// choice with its password file; nullopt: the data folder.
std::optional<std::string> etkin_baglanti_metni(const QString& klasor = baglanti::klasor());

// "Bağlantıyı Dene": connects with the typed password and checks that the server answers.
IslemSonucu baglantiyi_dene(const Ayar& a, const QString& sifre);

} // namespace baglanti
