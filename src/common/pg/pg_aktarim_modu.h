#pragma once
// The administrators' start modes of the executable, run without windows:
//   Mizanor --veritabanina-aktar [DATA_FOLDER]   the data folder's files into the (empty) database
//   Mizanor --dosyalara-aktar TARGET_FOLDER      the database as today's JSON files
// The database is this PC's choice (MIZANOR_VERITABANI, else baglanti.json). The counts go to the
// standard output, a failure to the error output; the exit code is 0 only when everything was done.
#include "common/baglanti_ayari.h"
#include "common/pg/pg_baglanti.h"
#include <QStringList>
#include <cstdio>
#include <optional>

namespace pg {

inline constexpr char VERITABANINA_AKTAR[] = "--veritabanina-aktar";
inline constexpr char DOSYALARA_AKTAR[] = "--dosyalara-aktar";

// Whether `args` (the program's name first) ask for one of the two modes.
bool aktarim_modu_mu(const QStringList& args);
// Runs the mode; the exit code (2: the command line or the connection choice is wrong).
int aktarim_modunu_calistir(const QStringList& args, std::FILE* cikti = stdout, std::FILE* hata = stderr);

// Connects `b` to the server of the choice `a` (checked first), with `sifre` when one was typed, else
// with the stored password file; the session is named after this PC and `kullanici`.
IslemSonucu secimle_baglan(Baglanti& b, const baglanti::Ayar& a, const std::optional<QString>& sifre,
                           const QString& kullanici);

} // namespace pg
