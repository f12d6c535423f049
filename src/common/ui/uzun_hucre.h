#pragma once
// Table and list cells that show at most text::LISTE_EN_FAZLA characters of a value: a value written
// by hand with many thousand characters would have every layout and repaint measure the whole text.
// The whole value stays in the cell (TAM_DEGER) for search, selection and saving.
#include <QString>
#include <Qt>

class QTableWidgetItem;
class QTreeWidgetItem;

namespace uzun_hucre {

inline constexpr int TAM_DEGER = Qt::UserRole + 7;

void yaz(QTableWidgetItem* oge, const QString& deger);
void yaz(QTreeWidgetItem* oge, int sutun, const QString& deger);
QTableWidgetItem* yeni(const QString& deger);
// The whole value of the cell ("" for no cell).
QString oku(const QTableWidgetItem* oge);
QString oku(const QTreeWidgetItem* oge, int sutun);

} // namespace uzun_hucre
