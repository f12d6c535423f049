#pragma once
// "Bağlı Bilgisayarlar": the PCs and users whose program is connected to the database now, from the
// server's sessions (common/pg/bagli_bilgisayarlar). The window keeps its own connection while open.
#include "common/pg/pg_baglanti.h"
#include <QDialog>
#include <memory>

class QLabel;
class QTableWidget;

class BagliBilgisayarlarPenceresi : public QDialog
{
    Q_OBJECT
  public:
    // `baglanti`: a connection made for this window (it is kept and closed with it).
    explicit BagliBilgisayarlarPenceresi(std::unique_ptr<pg::Baglanti> baglanti, QWidget* parent = nullptr);
    ~BagliBilgisayarlarPenceresi() override;

    void yenile(); // "Yenile"
    QTableWidget* tablo() const { return m_tablo; }
    QLabel* durum() const { return m_durum; }

  private:
    std::unique_ptr<pg::Baglanti> m_b;
    QTableWidget* m_tablo;
    QLabel* m_durum;
};
