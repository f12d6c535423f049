#pragma once
// "Program Ayarları": six tabs over the settings file.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace settings_form {
struct Form;
struct FisAyarlari;
} // namespace settings_form

class AyarlarPenceresi : public QDialog
{
    Q_OBJECT
  public:
    explicit AyarlarPenceresi(QWidget* parent = nullptr);

    QTabWidget* sekmeler() const { return m_sekmeler; }
    QComboBox* fis_genislik() const { return m_fis_genislik; }
    // Kağıt Yüksekliği, Üst, Sol, Sağ Boşluk, Önizleme, then the three font sizes.
    QDoubleSpinBox* fis_sayisi(int i) const { return m_fis_sayilar[i]; }
    QCheckBox* fis_secimi(int i) const { return m_fis_secimler[i]; } // adres, yazıyla, bakiye, teşekkür
    settings_form::Form form() const;
    void formu_goster(const settings_form::Form& f, bool parola_kayitli);

    void kaydet();         // "Ayarları Kaydet"
    void sifreyi_kaldir(); // "Şifreyi Kaldır"

  private:
    QLineEdit* alan(const QString& etiket, int genislik_harf);
    void dizin_sec();
    QWidget* sirket_sayfasi();
    QWidget* sifre_sayfasi();
    QWidget* yedek_sayfasi();
    QWidget* secenekler_sayfasi();
    QWidget* fis_sayfasi();
    settings_form::FisAyarlari fis_formu() const;
    void fis_goster(const settings_form::FisAyarlari& f);

    QTabWidget* m_sekmeler = nullptr;
    QLineEdit *m_unvan, *m_yetkili, *m_adres, *m_il, *m_ilce, *m_telefon, *m_cep, *m_eposta, *m_web, *m_vergi_dairesi,
        *m_vergi_no;
    QCheckBox* m_acilista_sor;
    QLineEdit *m_sifre1, *m_sifre2, *m_ipucu;
    QCheckBox* m_goster;
    QPushButton* m_kaldir;
    // The stored `format` group, written back unchanged.
    QString m_para_birim, m_ondalik;
    bool m_binlik = true;
    QCheckBox* m_otomatik;
    QComboBox *m_zaman, *m_tetik;
    QLineEdit* m_dizin;
    QCheckBox *m_stok_sifir, *m_vade, *m_icinde_arama, *m_baslangicta_cari;
    QLineEdit *m_varsayilan_vade, *m_vade_farki;
    QComboBox* m_fis_genislik = nullptr;
    QDoubleSpinBox* m_fis_sayilar[8] = {};
    QCheckBox* m_fis_secimler[4] = {};
};

// Shows the dialog owned by `parent`; an open one is brought to the front instead. nullptr when the
// settings could not be read (the user has been told).
AyarlarPenceresi* open_settings(QWidget* parent);
