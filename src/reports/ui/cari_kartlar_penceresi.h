#pragma once
// "Cari Kartlar Listesi": the account cards read once when the window opens, narrowed by a search.
#include "reports/cari_kartlar.h"
#include <QWidget>

class QComboBox;
class QLabel;
class QTableView;

namespace rapor_ui {
class RaporModeli;
}

class CariKartlarPenceresi : public QWidget
{
  public:
    CariKartlarPenceresi(const QString& veri_klasoru, QWidget* ana);

    void listele();
    void yazdir(); // shown in the PDF viewer for printing
    void pdf_kaydet();
    void excel_kaydet();

    QComboBox* cari_secimi() const { return m_cari; }
    QTableView* tablo() const { return m_tablo; }
    QLabel* sayi_etiketi() const { return m_sayi; }
    rapor_ui::RaporModeli* model() const { return m_model; }
    QString son_pdf() const { return m_son_pdf; }

    void cift_tiklandi(const QModelIndex& i); // the row's title into "Cari Seç"

  private:
    rapor::Tablo m_kartlar;
    QComboBox* m_cari;
    QTableView* m_tablo;
    QLabel* m_sayi;
    rapor_ui::RaporModeli* m_model;
    QString m_son_pdf;
};
