/*
 * F5 and Ctrl+P call the same window methods as the "Raporla" and "Yazdır" buttons, so keys and
 * buttons share one path; Escape closes the window.
 */
#include "statement/ui/ekstre_kisayollari.h"
#include "common/ui/kisayollar.h"
#include "statement/ui/ekstre_penceresi.h"

void ekstre_kisayollari(EkstrePenceresi* w)
{
    kisayollari_kur(w, {
                           {QKeySequence(Qt::Key_F5), QStringLiteral("Raporla"), [w] { w->raporla(); }},
                           {QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Yazdır"), [w] { w->yazdir(); }},
                           {QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"), [w] { w->close(); }},
                       });
}
