#include "app/ui/pencereler.h"

QWidget* cari_penceresi_olustur() { return nullptr; }
QWidget* ana_menu_olustur(Baslatici&) { return nullptr; }
