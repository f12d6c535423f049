#pragma once
// The framed picture and the headings of the backup and restore dialogs.
#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

namespace yedek_ui {

// The first loadable of floppy.png, disket.png, backup.png in `img_klasoru` (then floppy.png in
// `yedek_klasor` when given); otherwise a floppy disk drawn on a white 120 x 120 area.
QPixmap disket_resmi(const QString& img_klasoru, const QString& yedek_klasor = QString());
QPixmap cizilmis_disket();
// A frame holding the picture, for the left side of the dialogs.
QWidget* resim_cercevesi(const QPixmap& resim, QWidget* ebeveyn);
// A blue bold heading ("#0a63b5"); with `alan`, the label of that input (see alan_etiketi).
QLabel* mavi_etiket(const QString& metin, QWidget* ebeveyn, QWidget* alan = nullptr);
// Centred horizontally and a third of the way down the screen of `w`.
void ucte_bire_yerlestir(QWidget* w);

} // namespace yedek_ui
