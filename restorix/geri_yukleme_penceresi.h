#pragma once
// The restore window frm_geriyukleme: selection, confirmation and progress panels.
#include <QPointer>
#include <QWidget>

#include <functional>

#include "geri_yukleme.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QThread;
class QTimer;

namespace restorix {

class BaslikSeridi;
class DizinGozatPenceresi;

class GeriYuklemePenceresi : public QWidget
{
    Q_OBJECT
  public:
    // `suruculer` fills the browse window's drive list (the system's drives when left empty).
    explicit GeriYuklemePenceresi(Yollar yollar, QVector<Surucu> suruculer = {}, QWidget* ebeveyn = nullptr);
    ~GeriYuklemePenceresi() override;

    bool eski_program_baslatildi() const { return m_baslatildi; }

    // The copy of the backup over the database (yedegi_geri_yukle unless replaced). It runs on a
    // thread of its own, so the window keeps painting and answering while a large file is copied.
    using Kopyalayici = std::function<bool(const QString& yedek, const QString& veritabani)>;
    void kopyalayici_ayarla(Kopyalayici k) { m_kopyalayici = std::move(k); }

  signals:
    // The work is done and the legacy program was started: the program ends now.
    void bitti();

  protected:
    void closeEvent(QCloseEvent* olay) override;

  private:
    QWidget* secim_paneli();
    QWidget* onay_paneli();
    QWidget* ilerleme_paneli();
    void konum_degisti(const QString& yol);
    void gozat();
    void geri_yukle_tiklandi();
    void evet();
    void hayir();
    void zamanlayici_adimi();
    void kopya_bitti(bool tamam);
    void eski_programi_bir_kez_baslat();

    Yollar m_yollar;
    QVector<Surucu> m_suruculer;
    bool m_baslatildi = false;
    QPointer<DizinGozatPenceresi> m_gozat;
    Kopyalayici m_kopyalayici;
    QThread* m_kopya = nullptr;

    BaslikSeridi* m_serit = nullptr;
    QStackedWidget* m_paneller = nullptr;
    QWidget* m_secim = nullptr;
    QWidget* m_onay = nullptr;
    QWidget* m_ilerleme = nullptr;
    QLineEdit* m_txt_konum = nullptr;
    QPushButton* m_gozat_dugmesi = nullptr;
    QLabel* m_lbl_filedate = nullptr;
    QLabel* m_lbl_filesize = nullptr;
    QPushButton* m_geri_yukle = nullptr;
    QLabel* m_lbl_fileinfo = nullptr;
    QPushButton* m_evet = nullptr;
    QPushButton* m_hayir = nullptr;
    QProgressBar* m_progress = nullptr;
    QTimer* m_timer = nullptr;
};

} // namespace restorix
