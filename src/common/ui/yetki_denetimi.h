#pragma once
// Rights in windows: a control the signed-in user may not use is disabled with a tooltip naming the
// right; one that needs a manager's approval stays usable and asks for it ("Yönetici Onayı").
#include "common/yetkiler.h"
#include <QString>

class QWidget;

namespace yetki_ui {

// Disables `w` with the right's tooltip when the role lacks it; one that needs approval keeps
// working and says so in its tooltip.
void uygula(QWidget* w, yetki::Hak h);

struct Onay
{
    bool verildi = false;
    QString yonetici;
    QString neden;
};
// Asks for a manager's user name and password (and a reason when `neden_sor`), checks them against
// the users of `klasor`, and answers for this one action. Cancelled or wrong: verildi false (a
// wrong password is told and asked again).
Onay yonetici_onayi_al(QWidget* sahip, const QString& klasor, bool neden_sor);

// For an action under right `h`: allowed at once, or after a manager's approval when the role
// needs one. False when refused (the refusal was shown).
bool izin_al(QWidget* sahip, const QString& klasor, yetki::Hak h, bool neden_sor, Onay* onay = nullptr);

} // namespace yetki_ui
