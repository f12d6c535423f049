#pragma once
// The framed picture of the backup and restore dialogs.
#include <QPixmap>
#include <QString>

class QWidget;

namespace yedek_ui {

// The first loadable of floppy.png, disket.png, backup.png in `img_klasoru` (then floppy.png in
// `yedek_klasor` when given); otherwise a floppy disk drawn on a white 120 x 120 area.
QPixmap disket_resmi(const QString& img_klasoru, const QString& yedek_klasor = QString());
QPixmap cizilmis_disket();
// A frame holding the picture, for the left side of the dialogs.
QWidget* resim_cercevesi(const QPixmap& resim, QWidget* ebeveyn);
// Centred horizontally and a third of the way down the screen of `w`.
void ucte_bire_yerlestir(QWidget* w);

} // namespace yedek_ui
