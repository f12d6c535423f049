#pragma once
// "Fiş Önizleme / Yazdır": shows, prints or saves a document that two producers make. The dialog
// stays open after each action; "Kapat" closes it.
#include "sales/onizleme_yazdir.h"
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class OnizlemeYazdirPenceresi : public QDialog
{
    Q_OBJECT
  public:
    OnizlemeYazdirPenceresi(QWidget* sahip, const QString& belge_no, const QString& tur, onizleme::PdfUretici uretici,
                            onizleme::PdfUretici yazdirma_uretici);

    void onizleme_ac(); // "Önizleme Aç"
    void yazdir();      // "Yazdır"
    void pdf_kaydet();  // "PDF Kaydet"

    QComboBox* yazici_kutusu() const { return m_yazici; }
    QPushButton* onizleme_dugmesi() const { return m_onizleme; }
    QPushButton* yazdir_dugmesi() const { return m_yazdir; }
    QPushButton* kaydet_dugmesi() const { return m_kaydet; }
    QPushButton* kapat_dugmesi() const { return m_kapat; }

  private:
    QString m_no, m_tur;
    onizleme::PdfUretici m_uretici, m_yazdirma_uretici;
    QComboBox* m_yazici = nullptr;
    QPushButton *m_onizleme = nullptr, *m_yazdir = nullptr, *m_kaydet = nullptr, *m_kapat = nullptr;
};

// ac_onizleme_yazdir_penceresi: opens the dialog and returns at once (nullptr, after the warning
// "Belge No boş olamaz.", for an empty number). With `otomatik` the preview runs by itself 150 ms
// after the dialog opens.
OnizlemeYazdirPenceresi* ac_onizleme_yazdir_penceresi(QWidget* sahip, const QString& belge_no, const QString& tur,
                                                      onizleme::PdfUretici uretici,
                                                      onizleme::PdfUretici yazdirma_uretici, bool otomatik = false);

// ac_yazdir_penceresi: the print dialog of a sales slip ("satisfis"), with its two producers over
// the data folder `veri_klasoru`.
OnizlemeYazdirPenceresi* ac_yazdir_penceresi(const QString& belge_no, QWidget* sahip, const QString& veri_klasoru);
