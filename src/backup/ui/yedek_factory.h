#pragma once
// The backup module's windows and the close sequence's exit backup, as the main menu uses them.
#include "common/sonuc.h"
#include <QString>
#include <functional>

class QWidget;

// Exit backup of the close sequence; an error titled "Kapanış Yedeği Hatası" when it failed.
IslemSonucu cikis_yedegi(QWidget* ana);
// "Yedekleme" ▸ "Yedek Oluştur...": the modal backup dialog, a new one on every call.
void open_yedek_olustur_dlg(QWidget* ana);
// "Yedekleme" ▸ "Yedekten Geri Yükle...": brings an open restore dialog to the front, or opens one.
// `cocuklari_kapat` ends the main menu's child processes (an error with the reason when they did not end).
void open_yedekten_geri_yukle_dlg(QWidget* ana, std::function<IslemSonucu()> cocuklari_kapat);
// What happens after a successful restore (default: the program starts again with this process's
// arguments and this process ends). Tests replace it.
void geri_yukleme_sonrasi_kur(std::function<void(QWidget*)> yeniden_baslat);
