#pragma once
// "Veri Konumu": whether this PC keeps its data in the data folder or on a PostgreSQL server, and how
// it reaches the server. The choice is this PC's own (common/baglanti_ayari).
#include "common/baglanti_ayari.h"
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

class VeriKonumuPenceresi : public QDialog
{
    Q_OBJECT
  public:
    explicit VeriKonumuPenceresi(QWidget* parent = nullptr);

    baglanti::Ayar ayar() const;
    void goster(const baglanti::Ayar& a);

    void dene();   // "Bağlantıyı Dene"
    void kaydet(); // "Kaydet"

    QRadioButton* dosyalar() const { return m_dosyalar; }
    QRadioButton* veritabani() const { return m_veritabani; }
    QLineEdit* sunucu() const { return m_sunucu; }
    QSpinBox* port() const { return m_port; }
    QLineEdit* veritabani_adi() const { return m_veritabani_adi; }
    QLineEdit* kullanici() const { return m_kullanici; }
    QLineEdit* sifre() const { return m_sifre; }
    QComboBox* guvenlik() const { return m_guvenlik; }
    QLineEdit* ca_dosyasi() const { return m_ca; }

  private:
    void durumu_guncelle();
    void sunucu_degisti();
    void ca_sec();

    QRadioButton *m_dosyalar, *m_veritabani;
    QWidget* m_sunucu_alani;
    QLineEdit *m_sunucu, *m_veritabani_adi, *m_kullanici, *m_sifre, *m_ca;
    QSpinBox* m_port;
    QComboBox* m_guvenlik;
    QPushButton *m_ca_sec, *m_dene;
    bool m_sifre_kayitli = false;
    bool m_sifre_degisti = false;
};

void veri_konumu_ac(QWidget* parent);
