#include "app/ui/pencereler.h"

void splash_goster(const std::function<void()>& bitti) { bitti(); }
bool acilis_sifresi_sor(QWidget*) { return true; }
void ekran_kilitle(QWidget*) {}
void ayarlar_menusu_ekle(QMenuBar*, QWidget*) {}
void program_bilgisi_menusu_ekle(QMenuBar*, QWidget*, const std::function<void()>&) {}
