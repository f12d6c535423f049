#pragma once
// Windows that a module opens from a module above it: declared here, below both, and defined by
// the module that owns the window. A factory that returns nullptr means the window is not
// available in this build.
#include "common/sonuc.h"
#include <QString>
#include <QStringList>

class QWidget;

// The statement window (opened by the accounts window in its own process, and by --ekstre):
// argument list code, title, group.
QWidget* ekstre_penceresi_olustur(const QStringList& args);
// Whether this build has the statement window; when not, an error with the reason where one is known.
IslemSonucu ekstre_modulu_yuklu();
