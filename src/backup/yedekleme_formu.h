#pragma once
// What the backup dialog and the restore dialog's chooser do with folders and the settings.
#include "common/sonuc.h"
#include <QString>

namespace yedek {

// The folder the backup dialog shows first: yedek.dizin when it names an existing folder (not one
// named "mizanor_yedek"), else the default backup folder.
QString yedekleme_baslangic_klasoru();
// "Yedekle": into the folder of the field when it is writable, else the default backup folder; the
// folder used is remembered in yedek.dizin. Tamam carries the "Yedekleme" message to show, with the
// archive's path in `arsiv`.
IslemSonucu yedekle(const QString& alan, QString* arsiv = nullptr);
// Sets yedek.dizin alone, under the settings file's lock; every other key stays as stored.
IslemSonucu yedek_dizinini_kaydet(const QString& klasor);
// The restore dialog's chooser starts here: yedek.dizin when it is an existing folder, else the
// default backup folder (created when missing).
QString geri_yukleme_baslangic_klasoru();

} // namespace yedek
