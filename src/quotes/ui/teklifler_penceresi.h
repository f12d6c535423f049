/*
 * Declares the list window and the table model behind it. The window keeps all rows read from the
 * folder, and the model holds just those that pass the search. Row numbers in the view refer to
 * the model's rows.
 */
#pragma once
// "Teklifler": the list of quotes with search; opens the quote form.
#include "quotes/teklif_deposu.h"
#include <QAbstractTableModel>
#include <QWidget>

class QLineEdit;
class QTableView;
class TeklifFormu;

class TeklifListesiModeli : public QAbstractTableModel
{
  public:
    using QAbstractTableModel::QAbstractTableModel;
    // Replaces all rows at once and resets the views.
    void ata(std::vector<teklif::ListeSatiri> s);
    const std::vector<teklif::ListeSatiri>& satirlar() const { return m_s; }
    int rowCount(const QModelIndex& p = QModelIndex()) const override;
    int columnCount(const QModelIndex& p = QModelIndex()) const override;
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int b, Qt::Orientation o, int rol) const override;

  private:
    std::vector<teklif::ListeSatiri> m_s;
};

class TekliflerPenceresi : public QWidget
{
    Q_OBJECT
  public:
    explicit TekliflerPenceresi(const QString& klasor = QString(), QWidget* parent = nullptr);

    void yenile();                  // reads the file again
    void ara(const QString& metin); // the search field
    TeklifFormu* yeni_teklif();
    TeklifFormu* ac(const QString& teklif_no);
    // Returns null, after a warning, when no row is current.
    TeklifFormu* secileni_ac();
    QTableView* tablo() const { return m_tablo; }
    TeklifListesiModeli* model() const { return m_model; }
    QLineEdit* arama() const { return m_arama; }

  private:
    QString m_klasor;
    // The unfiltered rows of the last yenile; ara picks from these, so clearing the search
    // restores them without a new read.
    std::vector<teklif::ListeSatiri> m_hepsi;
    QLineEdit* m_arama = nullptr;
    QTableView* m_tablo = nullptr;
    TeklifListesiModeli* m_model = nullptr;
};
