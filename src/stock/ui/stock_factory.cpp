#include "app/ui/pencereler.h"

QWidget* stok_penceresi_olustur(QString* hata)
{
    if (hata)
        *hata = QStringLiteral("Stok ekranı bu sürümde yok.");
    return nullptr;
}
