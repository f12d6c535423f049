#pragma once
// "Kullanıcılar": the users list, add and edit, the roles table (read-only) and "Şifre Değiştir";
// "Denetim İzi": the audit trail with its filters and "Zinciri Doğrula".
#include <QDialog>

class QTableWidget;
class QLineEdit;
class QComboBox;
class QCheckBox;
class QDateEdit;
class QLabel;

class KullanicilarPenceresi : public QDialog
{
    Q_OBJECT
  public:
    explicit KullanicilarPenceresi(const QString& klasor, QWidget* parent = nullptr);
    void yenile();
    void secileni_yukle();
    void kaydet();
    void yeni();
    void sifre_degistir();

    // The controls, for the tests.
    QTableWidget* liste_tablosu() const { return m_liste; }
    QTableWidget* roller_tablosu() const { return m_roller; }
    QLineEdit* ad_alani() const { return m_ad; }
    QLineEdit* ad_soyad_alani() const { return m_ad_soyad; }
    QLineEdit* parola_alani() const { return m_parola; }
    QComboBox* rol_secimi() const { return m_rol; }
    QCheckBox* etkin_kutusu() const { return m_etkin; }

  private:
    QTableWidget* m_liste = nullptr;
    QTableWidget* m_roller = nullptr;
    QLineEdit *m_ad = nullptr, *m_ad_soyad = nullptr, *m_parola = nullptr;
    QComboBox* m_rol = nullptr;
    QCheckBox* m_etkin = nullptr;

    QString m_klasor;
    QString m_duzenlenen; // the user being edited, "" for a new one
};

class DenetimIziPenceresi : public QDialog
{
    Q_OBJECT
  public:
    explicit DenetimIziPenceresi(const QString& klasor, QWidget* parent = nullptr);
    void listele();
    void dogrula();

    // The controls, for the tests.
    QDateEdit* bas_alani() const { return m_bas; }
    QDateEdit* bit_alani() const { return m_bit; }
    QLineEdit* kullanici_alani() const { return m_kullanici; }
    QLineEdit* tur_alani() const { return m_tur; }
    QLineEdit* anahtar_alani() const { return m_anahtar; }
    QTableWidget* tablo() const { return m_tablo; }
    QLabel* durum_etiketi() const { return m_durum; }

  private:
    QDateEdit *m_bas = nullptr, *m_bit = nullptr;
    QLineEdit *m_kullanici = nullptr, *m_tur = nullptr, *m_anahtar = nullptr;
    QTableWidget* m_tablo = nullptr;
    QLabel* m_durum = nullptr;

    QString m_klasor;
};

// Asks the signed-in user for the current and a new password.
void kendi_sifresini_degistir(QWidget* sahip, const QString& klasor);
