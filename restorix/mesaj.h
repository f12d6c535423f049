#pragma once
// Message boxes of Restorix. The windows show every message through here, so that a test can
// put a recorder in place of the dialog.
#include <QString>

#include <functional>

class QWidget;

namespace restorix::mesaj {

enum class Tur { Bilgi, Hata };

using Gosterici = std::function<void(QWidget* ebeveyn, Tur tur, const QString& baslik, const QString& metin)>;

void bilgi(QWidget* ebeveyn, const QString& baslik, const QString& metin);
void hata(QWidget* ebeveyn, const QString& baslik, const QString& metin);

// Replaces the shower (an empty function restores the dialogs) and returns the previous one.
Gosterici degistir(Gosterici yeni);

} // namespace restorix::mesaj
