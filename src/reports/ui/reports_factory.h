#pragma once
// The report windows of the main menu process ("borclu", "alacakli", "kartlar", "kasa").
#include <QString>

class QWidget;

void rapor_ac(const QString& hangi, QWidget* ana);
