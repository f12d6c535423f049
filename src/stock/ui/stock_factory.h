#pragma once
// The stock cards window of the --stok-menu process; on failure nullptr with the failure's text in `hata`.
#include <QString>

class QWidget;

QWidget* stok_penceresi_olustur(QString* hata);
