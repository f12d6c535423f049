#pragma once
// The signed-in user handed from a process of the program to a child it starts (a window of its
// own), once: the parent writes a one-time token file — a random name and content, the user's
// name, the data folder and the time — into a private folder of this OS user outside the data
// folder (the runtime folder, else the temporary folder; the folder 0700, the file 0600) and names
// it to the child in MIZANOR_OTURUM for that one start. The child reads the file and removes it
// before it takes the user; a token that is missing, not a private file of that folder, older
// than two minutes, for another data folder or for a user who is not an active user of the folder
// signs nobody in. The child then asks for the password as a start does (the user is never taken
// from an environment variable alone).
#include "common/sonuc.h"
#include "platform/process.h"
#include <QString>
#include <string>
#include <vector>

namespace oturum_belirteci {

inline constexpr char ORTAM[] = "MIZANOR_OTURUM";
inline constexpr int GECERLIK_SANIYE = 120;

// The private folder of the tokens (made when missing); "" when it is not this OS user's own.
QString klasor();

// Writes a token for `kullanici_adi` of the data folder `veri_klasoru`; its path, or an error saying
// why it cannot be written.
Sonuclu<QString> yaz(const QString& kullanici_adi, const QString& veri_klasoru);

// Reads and removes the token at `yol`: the user's name, or an error saying why it is not a valid
// token of the data folder `veri_klasoru`.
Sonuclu<QString> oku(const QString& yol, const QString& veri_klasoru);

// Starts a child of this program (platform::baslat) with a token of the signed-in user; a start
// that fails removes its token. Without a signed-in user the child gets none.
platform::Surec cocuk_baslat(const std::string& program, const std::vector<std::string>& args,
                             const std::string& calisma_klasoru, std::string* hata = nullptr);

// In a child: signs in the user of the token MIZANOR_OTURUM names (and clears the variable, so
// that its own children get tokens of their own). False when there is no valid token.
bool devral();

} // namespace oturum_belirteci
