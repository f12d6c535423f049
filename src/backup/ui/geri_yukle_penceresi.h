#pragma once
// Restore dialog "Yedekten Geri Yükle": archive summary, confirmation, safety backup, restore, restart.
#include "backup/geri_yukleme.h"
#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class GeriYuklePenceresi : public QDialog
{
    Q_OBJECT
  public:
    // `cocuklari_kapat` ends the main menu's child processes before any file is written; `yeniden_baslat`
    // runs after a successful restore.
    GeriYuklePenceresi(std::function<IslemSonucu()> cocuklari_kapat, std::function<void(QWidget*)> yeniden_baslat,
                       QWidget* parent = nullptr);

    QLineEdit* yol_alani() const { return m_yol; }
    QLabel* tarih_etiketi() const { return m_tarih; }
    QLabel* boyut_etiketi() const { return m_boyut; }
    QLabel* denetim_izi_etiketi() const { return m_denetim_izi; }
    QTableWidget* tablo() const { return m_tablo; }
    QPushButton* gozat_dugmesi() const { return m_gozat; }
    QPushButton* geri_yukle_dugmesi() const { return m_geri_yukle; }
    QCheckBox* stok_secimi() const { return m_stok; } // "Stok kartlarını da geri yükle"
    // Shows the summary of the archive in the path field.
    void ozeti_goster();

  private:
    void gozat();
    void geri_yukle();
    void satirlari_goster();
    QStringList stok_dosyalari() const; // the archive's stock files, by name
    std::function<IslemSonucu()> m_cocuklari_kapat;
    std::function<void(QWidget*)> m_yeniden_baslat;
    QLineEdit* m_yol = nullptr;
    QLabel* m_tarih = nullptr;
    QLabel* m_boyut = nullptr;
    QLabel* m_denetim_izi = nullptr; // whether the archive's trail was cut since the backup
    QTableWidget* m_tablo = nullptr;
    QPushButton* m_gozat = nullptr;
    QPushButton* m_geri_yukle = nullptr;
    QCheckBox* m_stok = nullptr;
    std::vector<yedek::OzetSatiri> m_satirlar;
    QString m_ozet_yolu; // the archive the summary is of
};
