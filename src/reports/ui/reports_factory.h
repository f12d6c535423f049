#pragma once
// The report windows of the main menu process ("borclu", "alacakli", "kartlar", "kasa").
#include <QString>

class QWidget;

void rapor_ac(const QString& hangi, QWidget* ana);
// The start-up reminder "Vadesi Gelen Alacaklar" over `ana`, when secenek.vade_uyar is on, it was not
// put off for today on this PC and something is due today or overdue ("yaslandirma", "vadesi_gecen"
// are the windows of rapor_ac that go with it).
void vade_hatirlatmasi_baslat(QWidget* ana);
