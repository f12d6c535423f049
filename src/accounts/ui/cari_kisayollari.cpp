/*
 * Wires the keyboard of three accounts windows and decides when Escape must ask before dropping
 * typed text. Each function takes a finished window, records its fields in a change tracker as the
 * baseline, and installs a shortcut table whose Escape entry compares the fields with that
 * baseline. Click handlers move the baseline forward after a save or a mode change. The trackers
 * live in shared pointers captured by the lambdas, so they outlast the function that made them.
 */
#include "accounts/ui/cari_kisayollari.h"
#include "accounts/ui/cari_hesap_penceresi.h"
#include "accounts/ui/kasa_hareketi_penceresi.h"
#include "accounts/ui/tahsilat_penceresi.h"
#include "common/ui/kisayollar.h"
#include <QComboBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <memory>

namespace {

// What Escape needs of the card form: the fields as they were when the window last entered a
// mode (a card shown, "Cari Ekle", "Düzenle", a save), to tell typing from what the window filled.
struct KartFormu
{
    CariHesapPenceresi* w;
    std::shared_ptr<DegisiklikIzleyici> izleyici;
    // Mode at the last baseline; a difference from the window's current mode means the fields were
    // refilled since.
    cari::PencereModu son_mod;

    // Takes a new baseline only if the mode moved. A click that leaves the window in the same mode
    // keeps the old one, so text typed before it still counts as typed.
    void mod_degistiyse()
    {
        if (w->mod() != son_mod) {
            izleyici->yenile();
            son_mod = w->mod();
        }
    }
    // Takes a new baseline whatever the mode, for steps that can refill the fields while staying
    // in it, such as a new card started from a new card.
    void bastan()
    {
        izleyici->yenile();
        son_mod = w->mod();
    }
    // Escape: leaves an edit (asking first when something was typed); closes the window when
    // nothing is being edited.
    void escape()
    {
        // While a card is only shown, differences are ignored, so Escape goes straight to closing.
        const bool yazildi = w->mod() != cari::PencereModu::Goruntule && izleyici->degisti();
        if (yazildi && !degisiklikler_atilsin_mi(w))
            return;
        // An edit with a selected row is left even if nothing was typed, so closing takes a second
        // Escape. A new card closes at once when untouched; otherwise it is emptied first.
        if (w->mod() == cari::PencereModu::Duzenle && w->secili_satir() >= 0)
            w->cari_sec(); // the card as saved
        else if (yazildi)
            w->yeni_cari_ekle(); // an empty new card
        else {
            w->close();
            return;
        }
        // Unconditional because emptying a new card leaves the mode at Yeni, which
        // mod_degistiyse() would take for no change.
        bastan();
    }
};

} // namespace

// Call it after the window has connected its own slots: Qt runs directly connected slots in
// connection order, and the handlers here must see the resulting mode.
void cari_hesap_kisayollari(CariHesapPenceresi* w)
{
    // Index 2 is null and skipped, so 11 line edits join the term and group fields: 13 in all.
    std::vector<QWidget*> alanlar{w->vade_alani(), w->grup_alani()};
    for (int i = 0; i < 12; ++i)
        if (w->alan(i))
            alanlar.push_back(w->alan(i));
    auto form =
        std::make_shared<KartFormu>(KartFormu{w, std::make_shared<DegisiklikIzleyici>(std::move(alanlar)), w->mod()});
    // After the window's own handlers: what they filled in is not typing.
    for (const char* ad : {"Kaydet", "Düzenle", "Vazgeç", "Sil"})
        if (QPushButton* b = w->dugme(QString::fromUtf8(ad)))
            QObject::connect(b, &QPushButton::clicked, w, [form] { form->mod_degistiyse(); });
    if (QPushButton* b = w->dugme(QStringLiteral("Cari Ekle")))
        QObject::connect(b, &QPushButton::clicked, w, [form] { form->bastan(); });
    for (int i = 0; i < 12; ++i)
        if (w->alan(i))
            QObject::connect(w->alan(i), &QLineEdit::returnPressed, w, [form] { form->mod_degistiyse(); });
    // The list needs its model before this point, since setting another model gives the view a new
    // selection model and this connection would stay on the old one.
    QObject::connect(w->liste()->selectionModel(), &QItemSelectionModel::selectionChanged, w,
                     [form] { form->mod_degistiyse(); });
    kisayollari_kur(
        w, {
               {QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral("Ara"), odakla(w->arama_alani())},
               {QKeySequence(Qt::Key_F3), QStringLiteral("Ara"), odakla(w->arama_alani())},
               {QKeySequence(Qt::CTRL | Qt::Key_N), QStringLiteral("Cari Ekle"),
                dugmeye_bas(w, QStringLiteral("Cari Ekle"))},
               {QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Kaydet"), dugmeye_bas(w, QStringLiteral("Kaydet"))},
               {QKeySequence(Qt::Key_F4), QStringLiteral("Satış"), [w] { w->satis(); }},
               {QKeySequence(Qt::Key_F6), QStringLiteral("Tahsilat"), [w] { w->tahsilat(); }},
               {QKeySequence(Qt::Key_F9), QStringLiteral("Hesap Ekstresi"), [w] { w->hesap_ekstresi(); }},
               {QKeySequence(Qt::Key_Escape), QStringLiteral("Vazgeç / Kapat"), [form] { form->escape(); }},
           });
    // A list window starts at its search field.
    w->arama_alani()->setFocus(Qt::OtherFocusReason);
}

void tahsilat_kisayollari(TahsilatPenceresi* w)
{
    auto izleyici = std::make_shared<DegisiklikIzleyici>(std::vector<QWidget*>{
        w->tarih_alani(), w->saat_alani(), w->no_alani(), w->sekil_alani(), w->tutar_alani(), w->aciklama_alani()});
    // What is saved is no longer "typed": from then on only new typing asks.
    QObject::connect(w->kaydet_dugmesi(), &QPushButton::clicked, w, [w, izleyici] {
        // A save that did not succeed keeps the old baseline, so Escape still asks.
        if (w->kaydedildi())
            izleyici->yenile();
    });
    odakta_tumunu_sec(w->tutar_alani());
    kisayollari_kur(w, {
                           {QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Kaydet"),
                            dugmeye_bas(w, QStringLiteral("✔ Kaydet"))},
                           {QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Makbuz"),
                            dugmeye_bas(w, QStringLiteral("🖨 Makbuz"))},
                           {QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"),
                            [w, izleyici] { sorarak_kapat(w, izleyici->degisti()); }},
                       });
}

// "Kapat" is looked up by its visible text, so a changed caption silently loses the tab order set
// here.
void kasa_hareketi_kisayollari(KasaHareketiPenceresi* w)
{
    auto izleyici = std::make_shared<DegisiklikIzleyici>(std::vector<QWidget*>{
        w->tarih_alani(), w->saat_alani(), w->no_alani(), w->odeme_alani(), w->tutar_alani(), w->aciklama_alani()});
    QObject::connect(w->kaydet_dugmesi(), &QPushButton::clicked, w, [izleyici] { izleyici->yenile(); });
    // "Kapat" stands left of "Kaydet".
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Kapat"))
            QWidget::setTabOrder(b, w->kaydet_dugmesi());
    odakta_tumunu_sec(w->tutar_alani());
    // The tracker is queried when Escape is pressed, not when the table is built.
    kisayollari_kur(w, {
                           {QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Kaydet"),
                            dugmeye_bas(w, QStringLiteral("✔ Kaydet"))},
                           {QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"),
                            [w, izleyici] { sorarak_kapat(w, izleyici->degisti()); }},
                       });
}
