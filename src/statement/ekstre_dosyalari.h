#pragma once
// The first statement window of a process makes the data files it reads when they are missing (an
// empty list each), as the older program did; the reads themselves go through the data store.
#include <QString>

namespace ekstre {

// Every missing data file the statement reads is created as an empty array.
void eksik_dosyalari_olustur(const QString& klasor, const QString& stok_dosyasi);

} // namespace ekstre
