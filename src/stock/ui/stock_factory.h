#pragma once
// The stock cards window of the --stok-menu process; on failure an error with the failure's text
// (and no window).
#include "common/sonuc.h"
#include <QString>

class QWidget;

Sonuclu<QWidget*> stok_penceresi_olustur();
