#pragma once
// "Veri Konumu": whether this PC keeps its data in the data folder or on a PostgreSQL server, and how
// it reaches the server. The choice is this PC's own (common/baglanti_ayari).
#include "common/baglanti_ayari.h"
#include "common/pg/pg_baglanti.h"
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

    void dene();                    // "Bağlantıyı Dene"
    void kaydet();                  // "Kaydet"
    void veritabanina_aktar();      // "Dosyalardan Veritabanına Aktar": this PC's data folder
    void dosyalara_aktar();         // "Veritabanından Dosyalara Aktar": into a folder the user picks
    QDialog* bagli_bilgisayarlar(); // "Bağlı Bilgisayarlar" (shown, closes itself); null on failure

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
    bool baglan(pg::Baglanti& b);
    void durumu_guncelle();
    void sunucu_degisti();
    void ca_sec();

    QRadioButton *m_dosyalar, *m_veritabani;
    QWidget* m_sunucu_alani;
    QLineEdit *m_sunucu, *m_veritabani_adi, *m_kullanici, *m_sifre, *m_ca;
    QSpinBox* m_port;
    QComboBox* m_guvenlik;
    QPushButton *m_ca_sec, *m_dene, *m_ice_aktar, *m_disa_aktar, *m_bagli;
    bool m_sifre_kayitli = false;
    bool m_sifre_degisti = false;
};

void veri_konumu_ac(QWidget* parent);
