#pragma once
// The windows the start sequence shows. Each module implements its own factory; a factory that
// returns nullptr means the window is not available in this build.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class QMenuBar;
class Baslatici;

// accounts module: the accounts window ("Cari Hesap Takip").
QWidget* cari_penceresi_olustur();
// statement module: the statement window, argument list code, title, group.
QWidget* ekstre_penceresi_olustur(const QStringList& args);
// Whether this build has the statement window; when not, `hata` gets the reason where one is known.
bool ekstre_modulu_yuklu(QString* hata);
// sales module: four values (code, title, group, balance text) or "--duzenle", number, "goruntule".
QWidget* satis_penceresi_olustur(const QStringList& args);
// stock module: the stock cards window; on failure nullptr with the failure's text in `hata`.
QWidget* stok_penceresi_olustur(QString* hata);
// main menu window ("Ana Menü"), built hidden.
QWidget* ana_menu_olustur(Baslatici& baslatici);

// program shell
// Shows the splash and calls `bitti` once it has closed (or at once when none can be shown).
void splash_goster(const std::function<void()>& bitti);
// Start-up password prompt: reads the settings and asks only when they require it (sifre.parola not
// empty and sifre.acilista_sor not false). False when the user cancelled; the caller then ends the process.
bool acilis_sifresi_sor(QWidget* ana);
// The screen lock over `ana`.
void ekran_kilitle(QWidget* ana);
// "Ayarlar" and "Program Bilgisi" menus of the main menu; `kapat` runs the close sequence.
void ayarlar_menusu_ekle(QMenuBar* bar, QWidget* ana);
void program_bilgisi_menusu_ekle(QMenuBar* bar, QWidget* ana, const std::function<void()>& kapat);
// The report windows of the main menu process ("borclu", "alacakli", "kartlar", "kasa").
void rapor_ac(const QString& hangi, QWidget* ana);
// Exit backup of the close sequence; false with `hata` set when it failed.
bool cikis_yedegi(QWidget* ana, QString* hata);
