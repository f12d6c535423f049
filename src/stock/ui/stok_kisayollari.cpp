/*
 * Gives the stock cards window its keyboard: save, new card, reload, jumps to the list, and an
 * Escape that either closes the window or abandons a card being edited. Which of the two Escape
 * does is settled by one change tracker that the lambdas share. It is refreshed after the buttons
 * and row changes that load the form, so that what remains different counts as the user's typing.
 */
#include "stock/ui/stok_kisayollari.h"
#include "common/kisayol_tablosu.h"
#include "common/ui/kisayollar.h"
#include "stock/ui/fiyat_panelleri.h"
#include "stock/ui/stok_kartlari_penceresi.h"
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <memory>

namespace {

// The card form as the window last filled it (a row chosen, "Stok Ekle", "Düzenle", "Vazgeç"),
// so that Escape tells typing from loading. The window fills some fields after the event that
// loads them, so the form is read once those have run.
void sonra_yenile(StokKartlariPenceresi* w, const std::shared_ptr<DegisiklikIzleyici>& izleyici)
{
    // The zero timer fires on a later turn of the event loop, once the slots of the current signal
    // have run. With w as its context the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, w, [izleyici] { izleyici->yenile(); });
}

} // namespace

// Call it on a window that is already built: fields, panels, buttons and the selection model are
// looked up once, here.
void stok_kartlari_kisayollari(StokKartlariPenceresi* w)
{
    std::vector<QWidget*> alanlar{w->kod(),          w->ad(),           w->fiyat_paneli(), w->birim(),
                                  w->satis_fiyati(), w->stok_miktari(), w->barkod()};
    // An editable combo box has a QLineEdit of its own as a child, and findChildren() is
    // recursive, so those inner editors are skipped along with the fields that cannot be typed
    // into.
    for (QLineEdit* e : w->paneller()->findChildren<QLineEdit*>())
        if (!e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget()))
            alanlar.push_back(e);
    auto izleyici = std::make_shared<DegisiklikIzleyici>(std::move(alanlar));
    // Buttons are recognised by their caption, without the mnemonic mark, and only among the
    // window's direct children. A caption changed in the window must be changed here too, or that
    // button no longer refreshes the tracker.
    for (QPushButton* b : w->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString ad = kisayol::mnemoniksiz(b->text());
        if (ad == QStringLiteral("Stok Ekle") || ad == QStringLiteral("Düzenle") || ad == QStringLiteral("Vazgeç") ||
            ad == QStringLiteral("Sil"))
            QObject::connect(b, &QPushButton::clicked, w, [w, izleyici] { sonra_yenile(w, izleyici); });
    }
    QObject::connect(w->tablo()->selectionModel(), &QItemSelectionModel::selectionChanged, w,
                     [w, izleyici] { sonra_yenile(w, izleyici); });
    // Takes the starting state of the form; without it the first Escape would have nothing up to
    // date to compare with.
    sonra_yenile(w, izleyici);
    kisayollari_kur(w, {
                           {QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Kaydet"), [w] { w->kaydet(); }},
                           {QKeySequence(Qt::CTRL | Qt::Key_N), QStringLiteral("Stok Ekle"), [w] { w->stok_ekle(); }},
                           {QKeySequence(Qt::Key_F5), QStringLiteral("Yenile"), [w] { w->yeniden_yukle(); }},
                           {QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral("Kart Listesi"), odakla(w->tablo())},
                           {QKeySequence(Qt::Key_F3), QStringLiteral("Kart Listesi"), odakla(w->tablo())},
                           // Leaves a card being typed into (asking first), else closes the window.
                           {QKeySequence(Qt::Key_Escape), QStringLiteral("Vazgeç / Kapat"),
                            [w, izleyici] {
                                if (!izleyici->degisti()) {
                                    w->close();
                                    return;
                                }
                                // Answering no leaves the typed card and the window as they are.
                                if (!degisiklikler_atilsin_mi(w))
                                    return;
                                w->vazgec();
                                // vazgec() is called directly, not by a click on its button, so
                                // the handler connected above does not run and the tracker is
                                // refreshed here.
                                izleyici->yenile();
                            }},
                       });
    odakta_tumunu_sec(w->satis_fiyati());
    w->tablo()->setFocus(Qt::OtherFocusReason);
}
