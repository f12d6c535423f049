/*
 * Passes the folder and stock file to the shared store, which creates the empty lists.
 */
#include "statement/ekstre_dosyalari.h"
#include "common/depo.h"

namespace ekstre {

void eksik_dosyalari_olustur(const QString& klasor, const QString& stok_dosyasi)
{
    depo::ac(klasor, stok_dosyasi)->bos_listeleri_olustur();
}

} // namespace ekstre
