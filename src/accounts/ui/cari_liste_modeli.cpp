/*
 * Answers Qt views from a stored list of account rows: doldur swaps the whole list inside a model
 * reset, and the const overrides look up sizes, headings and cell values by row, column and role.
 */
#include "accounts/ui/cari_liste_modeli.h"
#include "common/text.h"
#include <QBrush>
#include <QColor>

void CariListeModeli::doldur(std::vector<QStringList> satirlar)
{
    // The reset makes attached views drop their selection and indexes, so a caller has to select
    // the row again afterwards.
    beginResetModel();
    m_satirlar = std::move(satirlar);
    endResetModel();
}

int CariListeModeli::rowCount(const QModelIndex& ust) const
{
    // A table has no child rows: a valid parent is a cell and gets 0.
    return ust.isValid() ? 0 : int(m_satirlar.size());
}

int CariListeModeli::columnCount(const QModelIndex& ust) const
{
    return ust.isValid() ? 0 : 3;
}

QVariant CariListeModeli::data(const QModelIndex& i, int rol) const
{
    if (!i.isValid() || i.row() >= int(m_satirlar.size()))
        return {};
    const QStringList& d = m_satirlar[size_t(i.row())];
    switch (rol) {
    case Qt::DisplayRole:
        // The cell shows a short form; the full value stays in DEGERLER.
        return text::liste_metni(d.value(i.column()));
    case Qt::AccessibleTextRole:
        // value() yields an empty string when the row has no such column.
        return d.value(i.column());
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        return QBrush(i.row() % 2 == 0 ? QColor(0xDC, 0xDC, 0xDC) : QColor(Qt::white));
    case Qt::ForegroundRole:
        return QBrush(QColor(0x00, 0x00, 0xFF));
    case DEGERLER:
        return d;
    default:
        return {};
    }
}

QVariant CariListeModeli::headerData(int bolum, Qt::Orientation yon, int rol) const
{
    if (yon != Qt::Horizontal || rol != Qt::DisplayRole)
        return QAbstractTableModel::headerData(bolum, yon, rol);
    static const char* const BASLIKLAR[] = {"Cari Kodu", "Ünvan", "Müşteri Grubu"};
    return bolum >= 0 && bolum < 3 ? QString::fromUtf8(BASLIKLAR[bolum]) : QString();
}
