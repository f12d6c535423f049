#pragma once
// Collections window "TAHSİLAT İŞLEMİ": a modal dialog of the accounts window. A stored collection
// opens with its own date, time and number and offers its receipt at once; saved unchanged it
// writes nothing.
#include "accounts/tahsilat.h"
#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QVBoxLayout;

// Opens the collection receipt over `ebeveyn`; an error with the reason when it cannot. The printed
// documents module installs it; until then "🖨 Makbuz" reports that the receipt is missing.
using MakbuzAcici = std::function<IslemSonucu(QWidget* ebeveyn, const QString& kod, const QString& grup,
                                              const QString& unvan, const QString& bakiye, const QString& belge_no)>;
void makbuz_acici_kur(MakbuzAcici acici);

class TahsilatPenceresi : public QDialog
{
    Q_OBJECT
  public:
    // An empty `belge_no` opens a new collection; otherwise the stored one with that number.
    TahsilatPenceresi(QWidget* sahip, const QString& klasor, const QString& kod, const QString& grup,
                      const QString& unvan, const QString& belge_no);

    bool duzenleme() const { return !m_acilan_no.isEmpty(); }
    bool kaydedildi() const { return m_kaydedildi; }

    // Controls, for the tests.
    QLineEdit* no_alani() const { return m_no; }
    QLineEdit* tutar_alani() const { return m_tutar; }
    QLineEdit* aciklama_alani() const { return m_aciklama; }
    QComboBox* sekil_alani() const { return m_sekil; }
    QComboBox* kapatilan_alani() const { return m_kapatilan; } // shown when the account has open sales
    QDateEdit* tarih_alani() const { return m_tarih; }
    QTimeEdit* saat_alani() const { return m_saat; }
    QLabel* bakiye_etiketi() const { return m_bakiye; }
    QPushButton* kaydet_dugmesi() const { return m_kaydet; }
    QPushButton* tamam_dugmesi() const { return m_tamam; }
    QPushButton* makbuz_dugmesi() const { return m_makbuz; }
    QPushButton* iptal_dugmesi() const { return m_iptal; }
    QPushButton* yenile_dugmesi() const { return m_yenile; }

    void kaydet_butonuna_bas();
    void iptal_et();
    void makbuz_olustur_ve_yazdir();
    void generate_belge_no();

  private:
    int hesap_bilgilerini_kur(QGridLayout* izgara);
    QLabel* islem_alanlarini_kur(QGridLayout* izgara, int satir);
    void dugmeleri_kur(QVBoxLayout* dikey);
    void acilan_tahsilati_doldur();
    cari::TahsilatDuzenleme alanlar() const; // what the fields hold
    void kaydedildi_goster();

    QString m_klasor, m_kod, m_grup, m_unvan, m_acilan_no;
    bool m_kaydedildi = false;
    bool m_kayitli = false;                   // opened on a stored collection
    QString m_kayitli_tarih;                  // its stored `tarih`
    cari::TahsilatDuzenleme m_acilan_alanlar; // the fields as the window opened
    QLabel* m_bakiye = nullptr;
    QDateEdit* m_tarih = nullptr;
    QTimeEdit* m_saat = nullptr;
    QLineEdit* m_no = nullptr;
    QPushButton* m_yenile = nullptr;
    QComboBox* m_sekil = nullptr;
    QLineEdit* m_tutar = nullptr;
    QLineEdit* m_aciklama = nullptr;
    QComboBox* m_kapatilan = nullptr;
    QPushButton* m_kaydet = nullptr;
    QPushButton* m_tamam = nullptr;
    QPushButton* m_makbuz = nullptr;
    QPushButton* m_iptal = nullptr;
};

// Entry point: builds the dialog over `sahip` and runs it until it is closed.
void tahsilat_penceresi_ac(QWidget* sahip, const QString& klasor, const QString& kod, const QString& grup,
                           const QString& unvan, const QString& belge_no);
