#pragma once
// The due-date windows of the main menu: "Yaşlandırma Raporu", "Vadesi Geçen Alacaklar" with its
// "Vade Farkı" dialog, and the start-up reminder "Vadesi Gelen Alacaklar".
#include "reports/vadesi_gecen.h"
#include "reports/yaslandirma.h"
#include <QAbstractTableModel>
#include <QDialog>
#include <QWidget>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace rapor_ui {
class ArkaIs;

// Rows of texts under changing heads; a row can be marked red (a self-check that failed) and the
// last one bold (totals).
class VadeModeli : public QAbstractTableModel
{
  public:
    explicit VadeModeli(QObject* ust) : QAbstractTableModel(ust) {}
    void ata(const QStringList& basliklar, rapor::Tablo tablo, std::vector<bool> kirmizi, bool son_kalin);
    const rapor::Tablo& tablo() const { return m_tablo; }
    bool kirmizi(int satir) const { return size_t(satir) < m_kirmizi.size() && m_kirmizi[size_t(satir)]; }
    int rowCount(const QModelIndex& ust = QModelIndex()) const override;
    int columnCount(const QModelIndex& ust = QModelIndex()) const override;
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int bolum, Qt::Orientation yon, int rol) const override;

  private:
    QStringList m_basliklar;
    rapor::Tablo m_tablo;
    std::vector<bool> m_kirmizi;
    bool m_son_kalin = false;
};
} // namespace rapor_ui

class YaslandirmaPenceresi : public QWidget
{
  public:
    YaslandirmaPenceresi(const QString& veri_klasoru, QWidget* ana);
    void raporla();
    void yazdir();
    void pdf_kaydet();
    void excel_kaydet();
    void ekstre_ac(int satir);

    void bekle(); // tests
    QDateEdit* rapor_tarihi() const { return m_tarih; }
    QComboBox* esas() const { return m_esas; }
    QComboBox* grup() const { return m_grup; }
    QComboBox* cari_secimi() const { return m_cari; }
    QTableView* tablo() const { return m_tablo; }
    rapor_ui::VadeModeli* model() const { return m_model; }
    QLabel* toplam_etiketi() const { return m_toplam; }

  private:
    rapor::YaslandirmaKriteri kriter() const;
    QString m_klasor;
    QDateEdit* m_tarih;
    QComboBox *m_esas, *m_grup, *m_cari;
    QPushButton* m_raporla;
    QTableView* m_tablo;
    rapor_ui::VadeModeli* m_model;
    QLabel* m_toplam;
    rapor_ui::ArkaIs* m_is;
    rapor::YaslandirmaRaporu m_rapor;
    rapor::YaslandirmaKriteri m_rapor_kriteri;
};

class VadesiGecenPenceresi : public QWidget
{
  public:
    VadesiGecenPenceresi(const QString& veri_klasoru, QWidget* ana);
    void raporla();
    void ekstre();
    void hatirlatma_yazdir();
    void hatirlatma_pdf();
    void vade_farki();

    void bekle(); // tests
    QDateEdit* rapor_tarihi() const { return m_tarih; }
    QLineEdit* en_az_gun() const { return m_gun; }
    QLineEdit* en_az_tutar() const { return m_tutar; }
    QComboBox* cari_secimi() const { return m_cari; }
    QTableView* tablo() const { return m_tablo; }
    rapor_ui::VadeModeli* model() const { return m_model; }
    QLabel* toplam_etiketi() const { return m_toplam; }

  private:
    const rapor::GecikenKalem* secili(const QString& baslik);
    QString m_klasor;
    QDateEdit* m_tarih;
    QLineEdit *m_gun, *m_tutar;
    QComboBox* m_cari;
    QPushButton* m_raporla;
    QTableView* m_tablo;
    rapor_ui::VadeModeli* m_model;
    QLabel* m_toplam;
    rapor_ui::ArkaIs* m_is;
    std::vector<rapor::GecikenKalem> m_kalemler;
    QDate m_gun_degeri;
};

// "Vade Farkı" of one overdue item: the rate (the settings' monthly rate to start with), the
// charge with its VAT lines, "Satış Olarak Kaydet".
class VadeFarkiPenceresi : public QDialog
{
  public:
    VadeFarkiPenceresi(const QString& veri_klasoru, const rapor::GecikenKalem& kalem, QWidget* ust);
    void hesapla();
    void kaydet();
    QLineEdit* oran() const { return m_oran; }
    QLabel* tutar_etiketi() const { return m_tutar; }
    QPushButton* kaydet_dugmesi() const { return m_kaydet; }
    QString kaydedilen_no() const { return m_no; }

  private:
    QString m_klasor;
    rapor::GecikenKalem m_kalem;
    rapor::Json m_satis;
    QLineEdit* m_oran;
    QLabel* m_tutar;
    QPushButton* m_kaydet;
    QString m_no;
};

// "Vadesi Gelen Alacaklar" at start: the count and total, "Listeyi Aç", "Kapat", "Bugün tekrar gösterme".
class VadeHatirlatmaPenceresi : public QDialog
{
  public:
    VadeHatirlatmaPenceresi(const rapor::VadesiGelenler& v, const QString& hafiza_yolu, const QDate& bugun,
                            std::function<void()> listeyi_ac, QWidget* ust);
    QLabel* metin() const { return m_metin; }

  private:
    QLabel* m_metin;
};
