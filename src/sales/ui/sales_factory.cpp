#include "app/ui/pencereler.h"

QWidget* satis_penceresi_olustur(const QStringList&) { return nullptr; }
