#pragma once
// "Kasa Raporu": the cash movements of a date range with their totals. Reports and documents are
// made off the window's thread, so a large movement file leaves the window usable.
#include "reports/kasa_raporu.h"
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace rapor_ui {
class ArkaIs;
class RaporModeli;
} // namespace rapor_ui

class KasaRaporuPenceresi : public QWidget
{
  public:
    KasaRaporuPenceresi(const QString& veri_klasoru, QWidget* ana, const QDate& bugun = QDate::currentDate());

    void raporla();
    void yazdir();
    void pdf_kaydet();
    void excel_kaydet();
    void takvim_ac(QLineEdit* alan);

    bool calisiyor() const;
    void bekle(); // tests: until the running report or document is done
    QLineEdit* baslangic() const { return m_bas; }
    QLineEdit* bitis() const { return m_bit; }
    QComboBox* islem_tipi() const { return m_tip; }
    QComboBox* odeme_sekli() const { return m_odeme; }
    QLabel* kriter_satiri() const { return m_kriter; }
    QTableView* tablo() const { return m_tablo; }
    rapor_ui::RaporModeli* model() const { return m_model; }
    QLabel* alt_etiket(int i) const { return m_alt[i]; }             // Kayıt, Devreden, Giriş, Çıkış, Kasa
    QLabel* odeme_toplami(int i) const { return m_odeme_toplam[i]; } // Nakit, Kredi Kartı, Havale, Diğer
    QString son_pdf() const { return m_son_pdf; }

  private:
    rapor::KasaAltBilgi alt_bilgi() const;
    void dugmeler_acik(bool acik);
    void pdf_yap(const QString& yol, const std::function<void(const IslemSonucu&)>& bitti);
    void yazdirmaya_gonder(const QString& yol);
    QString m_klasor;
    QDate m_bugun;
    QLineEdit* m_bas;
    QLineEdit* m_bit;
    QComboBox* m_tip;
    QComboBox* m_odeme;
    QLabel* m_kriter;
    QTableView* m_tablo;
    rapor_ui::RaporModeli* m_model;
    QLabel* m_alt[5];
    QLabel* m_odeme_toplam[rapor::ODEME_SINIF_SAYISI];
    QList<QPushButton*> m_dugmeler;
    rapor_ui::ArkaIs* m_is;
    QString m_son_pdf;
};
