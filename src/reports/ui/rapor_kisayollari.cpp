/*
 * Gives each report window its keyboard commands and, for three of them, the widget that has focus
 * first. Lists of Kisayol entries are put together from two shared helpers, extended where a
 * window differs, and installed by kisayollari_kur(). The entries call the windows' public methods
 * directly, so those methods must cope with being called while their buttons are disabled.
 */
#include "reports/ui/rapor_kisayollari.h"
#include "common/ui/kisayollar.h"
#include "reports/ui/borc_alacak_penceresi.h"
#include "reports/ui/cari_kartlar_penceresi.h"
#include "reports/ui/kasa_raporu_penceresi.h"
#include "reports/ui/vade_pencereleri.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The account choice of a report: F2 opens its list (what is typed filters it through the
// completer), Ctrl+F and F3 go to it.
std::vector<Kisayol> cari_secimi(QComboBox* k)
{
    return {{QKeySequence(Qt::Key_F2), QStringLiteral("Cari Listesi"), [k] { k->showPopup(); }, k},
            {QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral("Cari Seç"), odakla(k)},
            {QKeySequence(Qt::Key_F3), QStringLiteral("Cari Seç"), odakla(k)}};
}

// A template, since it needs only yazdir() and close() from the window. The refresh is passed in
// because its name differs: listele() for the cards, raporla() elsewhere.
template <class P> std::vector<Kisayol> ortak(P* w, std::function<void()> yenile)
{
    return {{QKeySequence(Qt::Key_F5), QStringLiteral("Raporla"), std::move(yenile)},
            {QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Yazdır"), [w] { w->yazdir(); }},
            {QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"), [w] { w->close(); }}};
}

} // namespace

void kasa_raporu_kisayollari(KasaRaporuPenceresi* w)
{
    kisayollari_kur(w, ortak(w, [w] { w->raporla(); }));
    // Each date, then its calendar button, as they stand in the row.
    QPushButton *takvim1 = nullptr, *takvim2 = nullptr;
    // Both buttons show the same symbol, so they are told apart by accessible name. If a name
    // changes in the constructor, the test below fails and the order stays as created: both dates,
    // then both buttons.
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        if (b->accessibleName() == QStringLiteral("Başlangıç tarihi takvimi"))
            takvim1 = b;
        else if (b->accessibleName() == QStringLiteral("Bitiş tarihi takvimi"))
            takvim2 = b;
    }
    if (takvim1 && takvim2) {
        // Each call puts its second widget right after its first, so the three form a chain and
        // must keep this order.
        QWidget::setTabOrder(w->baslangic(), takvim1);
        QWidget::setTabOrder(takvim1, w->bitis());
        QWidget::setTabOrder(w->bitis(), takvim2);
    }
    w->baslangic()->setFocus(Qt::OtherFocusReason);
}

void borc_alacak_kisayollari(BorcAlacakPenceresi* w)
{
    std::vector<Kisayol> t = ortak(w, [w] { w->raporla(); });
    // The returned list lives until the loop ends, so its entries can be moved out.
    for (Kisayol& k : cari_secimi(w->cari_secimi()))
        t.push_back(std::move(k));
    kisayollari_kur(w, t);
    w->cari_secimi()->setFocus(Qt::OtherFocusReason);
}

void cari_kartlar_kisayollari(CariKartlarPenceresi* w)
{
    // F5 filters the loaded cards again with the current text; it does not re-read them from disk.
    std::vector<Kisayol> t = ortak(w, [w] { w->listele(); });
    for (Kisayol& k : cari_secimi(w->cari_secimi()))
        t.push_back(std::move(k));
    kisayollari_kur(w, t);
    w->cari_secimi()->setFocus(Qt::OtherFocusReason);
}

void yaslandirma_kisayollari(YaslandirmaPenceresi* w)
{
    std::vector<Kisayol> t = ortak(w, [w] { w->raporla(); });
    for (Kisayol& k : cari_secimi(w->cari_secimi()))
        t.push_back(std::move(k));
    kisayollari_kur(w, t);
}

void vadesi_gecen_kisayollari(VadesiGecenPenceresi* w)
{
    // Built without ortak(): this window has no Ctrl+P entry, and F9 opens the statement through
    // ekstre().
    std::vector<Kisayol> t{{QKeySequence(Qt::Key_F5), QStringLiteral("Raporla"), [w] { w->raporla(); }},
                           {QKeySequence(Qt::Key_F9), QStringLiteral("Hesap Ekstresi"), [w] { w->ekstre(); }},
                           {QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"), [w] { w->close(); }}};
    for (Kisayol& k : cari_secimi(w->cari_secimi()))
        t.push_back(std::move(k));
    kisayollari_kur(w, t);
}
