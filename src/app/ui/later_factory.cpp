// Windows that this build does not have yet: the dispatcher and the main menu say so.
#include "app/ui/pencereler.h"
#include "common/ui_hooks.h"

QWidget* ekstre_penceresi_olustur(const QStringList&) { return nullptr; }
bool ekstre_modulu_yuklu(QString*) { return false; }

void rapor_ac(const QString& hangi, QWidget* ana)
{
    QString baslik = QStringLiteral("Rapor");
    if (hangi == QLatin1String("borclu"))
        baslik = QStringLiteral("Borçlu Cariler");
    else if (hangi == QLatin1String("alacakli"))
        baslik = QStringLiteral("Alacaklı Cariler");
    else if (hangi == QLatin1String("kartlar"))
        baslik = QStringLiteral("Cari Kartlar Listesi");
    else if (hangi == QLatin1String("kasa"))
        baslik = QStringLiteral("Kasa Raporu");
    ui_hooks::bilgi(ana, baslik, QStringLiteral("Bu pencere bu sürümde henüz kullanılamıyor."));
}
