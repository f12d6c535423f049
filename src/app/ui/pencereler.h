#pragma once
// The windows the start sequence shows. Each module declares and implements its own factory; a
// factory that returns nullptr means the window is not available in this build.
#include "accounts/ui/accounts_factory.h"
#include "backup/ui/yedek_factory.h"
#include "common/ui/pencere_fabrikalari.h"
#include "quotes/ui/teklif_factory.h"
#include "reports/ui/rapor_factory.h"
#include "sales/ui/sales_factory.h"
#include "stock/ui/stock_factory.h"
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class QMenuBar;
class Baslatici;

// main menu window ("Ana Menü"), built hidden.
QWidget* ana_menu_olustur(Baslatici& baslatici);

// program shell
// Shows the splash and calls `bitti` once it has closed (or at once when none can be shown);
// `cizilince` runs once the splash has first been drawn.
void splash_goster(const std::function<void()>& cizilince, const std::function<void()>& bitti);
// Start-up password prompt: reads the settings and asks only when they require it (sifre.parola not
// empty and sifre.acilista_sor not false). False when the user cancelled; the caller then ends the process.
bool acilis_sifresi_sor(QWidget* ana);
// The screen lock over `ana`.
void ekran_kilitle(QWidget* ana);
// "Ayarlar" and "Program Bilgisi" menus of the main menu; `kapat` runs the close sequence.
void ayarlar_menusu_ekle(QMenuBar* bar, QWidget* ana);
void program_bilgisi_menusu_ekle(QMenuBar* bar, QWidget* ana, const std::function<void()>& kapat);
