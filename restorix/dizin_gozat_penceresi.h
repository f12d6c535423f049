#pragma once
// The browse window frm_dizingozat: drive list, folder list, file list and the chosen path.
#include <QDialog>
#include <QVector>

#include "geri_yukleme.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace restorix {

class BaslikSeridi;

class DizinGozatPenceresi : public QDialog
{
    Q_OBJECT
  public:
    DizinGozatPenceresi(const QString& baslangic_klasoru, QVector<Surucu> suruculer, QWidget* ebeveyn = nullptr);

    QString klasor() const { return m_klasor; }
    void klasoru_ayarla(const QString& klasor);

  signals:
    // "Tamam": the text of txt_dizin, as it stands.
    void secildi(const QString& yol);

  private:
    void surucu_degisti(int sira);
    void klasor_etkinlesti(QListWidgetItem* oge);
    void dosya_secildi(QListWidgetItem* oge);
    void tamam();
    void klasorleri_doldur();
    void dosyalari_doldur();

    QVector<Surucu> m_suruculer;
    QString m_klasor;
    int m_surucu = -1;
    BaslikSeridi* m_serit = nullptr;
    QComboBox* m_drive = nullptr;
    QListWidget* m_dir = nullptr;
    QListWidget* m_file = nullptr;
    QLineEdit* m_txt_dizin = nullptr;
    QPushButton* m_tamam = nullptr;
};

} // namespace restorix
