#pragma once
// "Yeni Stok": the stock entry dialog of "Stok Ekle". Collects code, name, unit, count, unit price,
// sale price and barcode; after OK sonuc() holds the mapping the stock cards window copies into its
// form. It writes no file.
#include "common/depo.h"
#include <QDialog>

class QComboBox;
class QLineEdit;

class StokGirisDialogu : public QDialog
{
    Q_OBJECT
  public:
    explicit StokGirisDialogu(QWidget* ebeveyn = nullptr);
    // Valid after accept(): stok_kodu, stok_adi, birim, barkod, fiyati, satis_fiyati, fiyat_detaylari.
    const Json& sonuc() const { return m_sonuc; }

    QLineEdit* kod() const { return m_kod; }
    QLineEdit* ad() const { return m_ad; }
    QComboBox* birim() const { return m_birim; }
    QLineEdit* adet() const { return m_adet; }
    QLineEdit* birim_fiyati() const { return m_birim_fiyati; }
    QLineEdit* satis_fiyati() const { return m_satis_fiyati; }
    QLineEdit* barkod() const { return m_barkod; }

    void accept() override;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    QLineEdit* m_kod;
    QLineEdit* m_ad;
    QComboBox* m_birim;
    QLineEdit* m_adet;
    QLineEdit* m_birim_fiyati;
    QLineEdit* m_satis_fiyati;
    QLineEdit* m_barkod;
    Json m_sonuc = Json::object();
};
