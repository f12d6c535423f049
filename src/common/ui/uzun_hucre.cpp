#include "common/ui/uzun_hucre.h"
#include "common/text.h"
#include <QTableWidgetItem>
#include <QTreeWidgetItem>

namespace uzun_hucre {

// A short value stores nothing beside the text (most cells of a long list), and a cell reused for
// a short value drops the whole value of the long one it held.
void yaz(QTableWidgetItem* oge, const QString& deger)
{
    oge->setText(text::liste_metni(deger));
    if (text::liste_icin_uzun(deger))
        oge->setData(TAM_DEGER, deger);
    else if (oge->data(TAM_DEGER).isValid())
        oge->setData(TAM_DEGER, QVariant());
}

void yaz(QTreeWidgetItem* oge, int sutun, const QString& deger)
{
    oge->setText(sutun, text::liste_metni(deger));
    if (text::liste_icin_uzun(deger))
        oge->setData(sutun, TAM_DEGER, deger);
    else if (oge->data(sutun, TAM_DEGER).isValid())
        oge->setData(sutun, TAM_DEGER, QVariant());
}

QTableWidgetItem* yeni(const QString& deger)
{
    auto* oge = new QTableWidgetItem;
    yaz(oge, deger);
    return oge;
}

QString oku(const QTableWidgetItem* oge)
{
    if (!oge)
        return QString();
    const QVariant tam = oge->data(TAM_DEGER);
    return tam.isValid() ? tam.toString() : oge->text();
}

QString oku(const QTreeWidgetItem* oge, int sutun)
{
    if (!oge)
        return QString();
    const QVariant tam = oge->data(sutun, TAM_DEGER);
    return tam.isValid() ? tam.toString() : oge->text(sutun);
}

} // namespace uzun_hucre
