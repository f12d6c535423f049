#pragma once
// The windows the start sequence shows. Each module declares and implements its own factory; a
// factory that returns nullptr means the window is not available in this build.
#include "accounts/ui/accounts_factory.h"
#include "backup/ui/yedek_factory.h"
#include "common/ui/pencere_fabrikalari.h"
#include "common/yetkiler.h"
#include "quotes/ui/teklif_factory.h"
#include "reports/ui/rapor_factory.h"
#include "sales/ui/sales_factory.h"
#include "stock/ui/stock_factory.h"
#include <QString>
#include <QStringList>
#include <functional>

class QObject;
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
// The signed-in user on `ana`: the bottom bar names the user, and every menu item or button marked
// with yetki_isareti is disabled with a tooltip naming the right where the role lacks it.
void yetki_isareti(QObject* o, yetki::Hak h);
void oturumu_uygula(QWidget* ana);
// "Kullanıcı Değiştir": signs another user in (cancelled: the current one stays).
void kullanici_degistir(QWidget* ana);
// The screen lock over `ana`.
void ekran_kilitle(QWidget* ana);
// "Ayarlar" and "Program Bilgisi" menus of the main menu; `kapat` runs the close sequence.
void ayarlar_menusu_ekle(QMenuBar* bar, QWidget* ana);
void program_bilgisi_menusu_ekle(QMenuBar* bar, QWidget* ana, const std::function<void()>& kapat);
