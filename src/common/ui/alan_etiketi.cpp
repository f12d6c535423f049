/*
 * Creates a label and ties it to its input; without an input it stays a plain label.
 */
#include "common/ui/alan_etiketi.h"
#include <QLabel>

QLabel* alan_etiketi(const QString& metin, QWidget* alan, QWidget* ebeveyn, const QString& erisim_adi)
{
    auto* l = new QLabel(metin, ebeveyn);
    if (alan) {
        l->setBuddy(alan);
        alan->setAccessibleName(erisim_adi.isEmpty() ? metin : erisim_adi);
    }
    return l;
}
