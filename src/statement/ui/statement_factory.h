#pragma once
// The statement window's entry points: the accounts window's "Hesap Ekstresi" (code, title, group)
// and the --ekstre process (every value after the mode; fewer than three: the last-account file).
#include "common/sonuc.h"
#include <QString>
#include <QStringList>

class QWidget;

QWidget* ekstre_penceresi_olustur(const QStringList& args);
// This build has the statement window: always Tamam.
IslemSonucu ekstre_modulu_yuklu();
