#pragma once
// A data file that exists but cannot be read: the change is refused, the file kept as it is, and
// the user offered "Kurtar", which keeps the damaged file aside and writes back every whole record
// that can be read from it. The texts of that question and its result.
#include "common/sonuc.h"

#include <QString>

namespace bozuk_dosya {

inline const QString SORU_BASLIGI = QStringLiteral("Bozuk Veri Dosyası");

QString soru_metni(const QString& yol);
// Recovers `yol` (json_file::kurtar): Tamam with the title and text that say how many records
// were saved and where the original is (bozuk_kopya), or Hata with the reason.
IslemSonucu kurtar(const QString& yol);

} // namespace bozuk_dosya
