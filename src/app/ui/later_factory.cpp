// Windows that this build does not have yet: the dispatcher and the main menu say so.
#include "app/ui/pencereler.h"

QWidget* ekstre_penceresi_olustur(const QStringList&) { return nullptr; }
void rapor_ac(const QString&, QWidget*) {}
bool cikis_yedegi(QWidget*, QString*) { return true; }
