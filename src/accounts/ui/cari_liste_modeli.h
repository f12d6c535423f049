#pragma once
// The account list of the accounts window as a model: one row per account in file order, the
// columns code, title and group. Views ask for the rows they show, so a screen reader walking a
// list of thousands of accounts is served row by row instead of through one item per cell.
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

class CariListeModeli : public QAbstractTableModel
{
  public:
    // The twelve values of a row, as a QStringList.
    static constexpr int DEGERLER = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces every row (each the twelve values of an account).
    void doldur(std::vector<QStringList> satirlar);
    const QStringList& degerler(int satir) const { return m_satirlar[size_t(satir)]; }

    int rowCount(const QModelIndex& ust = QModelIndex()) const override;
    int columnCount(const QModelIndex& ust = QModelIndex()) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int bolum, Qt::Orientation yon, int rol = Qt::DisplayRole) const override;

  private:
    std::vector<QStringList> m_satirlar;
};
