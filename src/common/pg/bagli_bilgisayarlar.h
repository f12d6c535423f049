#pragma once
// Which PCs are connected to the database: each connection of the program names itself in the
// server's sessions (application_name "Mizanor <PC>/<user>"), and pg_stat_activity lists them.
//
// The server keeps only 63 bytes of printable ASCII there, so the PC and user names go in percent-
// encoded (UTF-8 bytes other than letters, digits, "-", "_" and "." as %XX): a name cannot break the
// form, and a Turkish name comes back whole. The value is set with set_config as a parameter, never
// as SQL text.
#include "common/pg/pg_baglanti.h"
#include "common/sonuc.h"
#include <QString>
#include <string>
#include <vector>

namespace pg {

inline constexpr char UYGULAMA_ONEKI[] = "Mizanor ";

// "Mizanor <PC>/<user>", at most 63 bytes (the names shortened, never an escape cut in half).
std::string uygulama_adi(const QString& bilgisayar, const QString& kullanici);
// The PC and user of such a name; false for a session of another program.
bool uygulama_adini_coz(const std::string& ad, QString* bilgisayar, QString* kullanici);
// Names the session of `b` (this PC's name, the signed-in user).
IslemSonucu uygulama_adini_ayarla(Baglanti& b, const QString& bilgisayar, const QString& kullanici);

struct BagliBilgisayar
{
    QString bilgisayar;
    QString kullanici;
    int baglanti_sayisi = 0; // the program's processes and their listening connections
    bool bu_oturum = false;  // one of them is the asking connection
};

// The program's sessions on this database, one row per PC and user, sorted by PC, then user.
IslemSonucu bagli_bilgisayarlar(Baglanti& b, std::vector<BagliBilgisayar>& liste);
// Rows of other PCs than `bilgisayar` (a restore waits until there are none).
std::vector<BagliBilgisayar> diger_bilgisayarlar(const std::vector<BagliBilgisayar>& hepsi, const QString& bilgisayar);

} // namespace pg
