#pragma once
// "Kasa Hareketi": records money put into or taken out of the till (kasa_hareketleri.json), opened
// from the main menu. Stays open after a save for the next movement.
#include <QDialog>
#include <QString>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

class KasaHareketiPenceresi : public QDialog
{
  public:
    KasaHareketiPenceresi(const QString& veri_klasoru, QWidget* sahip = nullptr);

    void kaydet();

    // Controls, for the tests.
    QDateEdit* tarih_alani() const { return m_tarih; }
    QTimeEdit* saat_alani() const { return m_saat; }
    QRadioButton* giris_secimi() const { return m_giris; }
    QRadioButton* cikis_secimi() const { return m_cikis; }
    QComboBox* odeme_alani() const { return m_odeme; }
    QLineEdit* tutar_alani() const { return m_tutar; }
    QLineEdit* aciklama_alani() const { return m_aciklama; }
    QLineEdit* no_alani() const { return m_no; }
    QLabel* durum_satiri() const { return m_durum; }
    QPushButton* kaydet_dugmesi() const { return m_kaydet; }

  private:
    QString m_klasor;
    QDateEdit* m_tarih = nullptr;
    QTimeEdit* m_saat = nullptr;
    QRadioButton* m_giris = nullptr;
    QRadioButton* m_cikis = nullptr;
    QComboBox* m_odeme = nullptr;
    QLineEdit* m_tutar = nullptr;
    QLineEdit* m_aciklama = nullptr;
    QLineEdit* m_no = nullptr;
    QLabel* m_durum = nullptr;
    QPushButton* m_kaydet = nullptr;
};
