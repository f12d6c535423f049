/*
 * Answers ui_hooks requests with Qt's own modal boxes and choosers. One lambda for each kind of
 * request goes into a Kancalar table, which kur installs as a whole; requests made before that do
 * not reach these dialogs.
 */
#include "common/ui/ui_hooks_qt.h"
#include "common/ui/bekleme_gostergesi.h"
#include "common/ui_hooks.h"
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace ui_hooks {

void qt_kancalarini_kur()
{
    Kancalar k;
    k.mesaj = [](QWidget* p, const Istek& i) {
        switch (i.tur) {
        case Tur::Uyari:
            QMessageBox::warning(p, i.baslik, i.metin);
            break;
        case Tur::Hata:
            QMessageBox::critical(p, i.baslik, i.metin);
            break;
        default:
            QMessageBox::information(p, i.baslik, i.metin);
            break;
        }
    };
    k.soru = [](QWidget* p, const Istek& i) {
        // Captions of their own need a box built by hand, since the static question() call further
        // down offers only standard buttons.
        if (!i.evet_dugmesi.isEmpty()) {
            QMessageBox m(QMessageBox::Question, i.baslik, i.metin, QMessageBox::NoButton, p);
            QPushButton* evet = m.addButton(i.evet_dugmesi, QMessageBox::AcceptRole);
            QPushButton* hayir = m.addButton(i.hayir_dugmesi, QMessageBox::RejectRole);
            m.setDefaultButton(evet);
            m.setEscapeButton(hayir);
            m.exec();
            // The clicked button is compared by pointer because exec() returns an opaque value for
            // custom buttons. Esc gives hayir, so it answers false.
            return m.clickedButton() == evet;
        }
        return QMessageBox::question(p, i.baslik, i.metin, QMessageBox::Yes | QMessageBox::No,
                                     i.varsayilan_hayir ? QMessageBox::No : QMessageBox::Yes) == QMessageBox::Yes;
    };
    k.dosya = [](QWidget* p, const Istek& i) {
        switch (i.tur) {
        case Tur::Kaydet:
            return QFileDialog::getSaveFileName(p, i.baslik, i.metin, i.filtre);
        case Tur::Ac:
            return QFileDialog::getOpenFileName(p, i.baslik, i.metin, i.filtre);
        // Klasor lands here. A cancelled chooser returns a null string, which isEmpty() reports as
        // empty.
        default:
            return QFileDialog::getExistingDirectory(p, i.baslik, i.metin);
        }
    };
    kur(k);
    bekleme_gostergesini_kur();
}

} // namespace ui_hooks
