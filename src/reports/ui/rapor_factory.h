#pragma once
// The report windows of the main menu process. Each opening makes a new window owned by `ana`.
#include <QString>

class QWidget;

// "borclu", "alacakli", "kartlar", "kasa".
void rapor_ac(const QString& hangi, QWidget* ana);
