#pragma once
// "Borç/Alacak Raporu" in its debtor or creditor mode, and its print preview.
#include "reports/borc_alacak.h"
#include <QDialog>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace rapor_ui {
class ArkaIs;
class RaporModeli;
} // namespace rapor_ui

class BorcAlacakPenceresi : public QWidget
{
  public:
    // `veri_klasoru`: the data folder the movement file is read from.
    BorcAlacakPenceresi(rapor::BorcAlacakModu mod, const QString& veri_klasoru, QWidget* ana);

    void raporla(); // re-reads the file off the window's thread
    void yazdir();  // the preview
    void pdf_kaydet();
    void excel_kaydet();

    bool hesaplaniyor() const;
    void hesabi_bekle(); // tests
    QComboBox* cari_secimi() const { return m_cari; }
    QTableView* tablo() const { return m_tablo; }
    QLabel* toplam_etiketi() const { return m_toplam; }
    rapor_ui::RaporModeli* model() const { return m_model; }
    QDialog* onizleme() const { return m_onizleme; }

  private:
    void satir_secildi();
    rapor::BorcAlacakModu m_mod;
    QString m_klasor;
    QComboBox* m_cari;
    QPushButton* m_raporla;
    QTableView* m_tablo;
    QLabel* m_toplam;
    rapor_ui::RaporModeli* m_model;
    rapor_ui::ArkaIs* m_is;
    QPointer<QDialog> m_onizleme; // cleared by Qt when the preview goes, also while this window is destroyed
};

// Modal preview "BORÇLU CARİLER – Önizleme" with the printer list; "YAZDIR" prints the report on
// the chosen printer and shows it in the PDF viewer only when no printer can be reached.
class BorcAlacakOnizleme : public QDialog
{
  public:
    BorcAlacakOnizleme(rapor::BorcAlacakModu mod, const rapor::Tablo& tablo, const QString& toplam_metni, QWidget* ust);
    void yazdir();
    QComboBox* yazici_secimi() const { return m_yazici; }
    QString son_pdf() const { return m_son_pdf; }

  private:
    rapor::BorcAlacakModu m_mod;
    rapor::Tablo m_tablo;
    QString m_toplam_metni;
    QComboBox* m_yazici;
    QString m_son_pdf;
};
