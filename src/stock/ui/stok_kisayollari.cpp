#include "stock/ui/stok_kisayollari.h"
#include "common/ui/kisayollar.h"
#include "stock/ui/stok_kartlari_penceresi.h"
#include <QLineEdit>
#include <QTableWidget>

void stok_kartlari_kisayollari(StokKartlariPenceresi* w)
{
    kisayollari_kur(w, {
                           {QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Kaydet"), [w] { w->kaydet(); }},
                           {QKeySequence(Qt::CTRL | Qt::Key_N), QStringLiteral("Stok Ekle"), [w] { w->stok_ekle(); }},
                           {QKeySequence(Qt::Key_F5), QStringLiteral("Yenile"), [w] { w->yeniden_yukle(); }},
                           {QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral("Kart Listesi"), odakla(w->tablo())},
                           {QKeySequence(Qt::Key_F3), QStringLiteral("Kart Listesi"), odakla(w->tablo())},
                       });
    odakta_tumunu_sec(w->satis_fiyati());
    w->tablo()->setFocus(Qt::OtherFocusReason);
}
