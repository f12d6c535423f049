#pragma once
// The program password in the settings file: reading it, the check and the rehash of older forms
// (the hashes themselves are in common/sifre_ozeti).
#include "common/sifre_ozeti.h"
#include <QString>
#include <string>

namespace sifre {

// sifre.parola of the settings file as text ("" when missing or unreadable).
std::string saklanan_parola();
// sifre.ipucu of the settings file, trimmed ("" when missing or not text).
QString saklanan_ipucu();
// True when the settings require the prompt at start (sifre.parola, trimmed, not empty and
// sifre.acilista_sor not the boolean false).
bool acilista_sorulur();
// Replaces sifre.parola by `yeni` in the settings file, but only while it still holds `eski`.
bool parolayi_yenile(const std::string& eski, const std::string& yeni);

// Reads the stored password, checks `text` against it and, when an older form matched, stores the
// salted form at once.
bool check_password(const QString& text);

} // namespace sifre
