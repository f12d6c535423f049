#pragma once
// Table and list cells that show at most text::LISTE_EN_FAZLA characters of a value: a value written
// by hand with many thousand characters would have every layout and repaint measure the whole text.
// The whole value stays in the cell (TAM_DEGER) for search, selection and saving.
#include <QString>
#include <Qt>

class QAbstractItemView;
class QModelIndex;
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

// A cell whose text the column cuts shows its whole value as a tooltip when the pointer rests on
// it; a cell that fits shows none (an own tooltip of the cell is kept).
void kesik_ipucu_kur(QAbstractItemView* gorunum);
// Whether the cell at `sira` is cut by its column (the test behind the tooltip).
bool kesik_mi(const QAbstractItemView* gorunum, const QModelIndex& sira);

} // namespace uzun_hucre
