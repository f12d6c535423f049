#pragma once
// Exit backup of the main menu's close sequence; false with `hata` set when it failed.
#include <QString>

class QWidget;

bool cikis_yedegi(QWidget* ana, QString* hata);
