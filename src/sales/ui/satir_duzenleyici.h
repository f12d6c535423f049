/*
 * Declares a dialog that works on copies of one row's texts and reports the result by signal, so
 * the caller decides how the row changes. The control accessors give out pointers that the dialog
 * owns and that end with it.
 */
#pragma once
// "Kayıt Düzenle": the line editor of the sales window. It edits one row's values; "Uygula" (also
// Enter) hands them back, "Vazgeç" closes it.
#include "sales/satis_hesap.h"
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class SatirDuzenleyici : public QDialog
{
    Q_OBJECT
  public:
    SatirDuzenleyici(const satis::Satir& satir, QWidget* parent = nullptr);

    satis::Girdi girdi() const;
    void tutari_hesapla();

    QLineEdit* stok_adi() const { return m_ad; }
    QComboBox* birim() const { return m_birim; }
    QLineEdit* fiyat() const { return m_fiyat; }
    QLineEdit* en() const { return m_en; }
    QLineEdit* boy() const { return m_boy; }
    QLineEdit* miktar() const { return m_miktar; }
    QLineEdit* kdv() const { return m_kdv; }
    QComboBox* kdv_durumu() const { return m_durum; }
    QLineEdit* tutar() const { return m_tutar; }
    QPushButton* uygula_dugmesi() const { return m_uygula; }
    QPushButton* vazgec_dugmesi() const { return m_vazgec; }

  signals:
    // Emitted only after the fields passed `girdi_denetle`, and before the dialog is accepted, so
    // the receiver runs while the dialog still exists.
    void uygulandi(const satis::Girdi& girdi);

  private:
    // The row's code, passed through unchanged into `girdi()`.
    QString m_kod;
    QLabel* m_kod_etiketi = nullptr;
    QLineEdit *m_ad = nullptr, *m_fiyat = nullptr, *m_en = nullptr, *m_boy = nullptr, *m_miktar = nullptr,
              *m_kdv = nullptr, *m_tutar = nullptr;
    QComboBox *m_birim = nullptr, *m_durum = nullptr;
    QPushButton *m_uygula = nullptr, *m_vazgec = nullptr;
};
