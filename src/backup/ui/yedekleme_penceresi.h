#pragma once
// Backup dialog "Yedekleme": one archive into a folder the user may choose, remembered in the settings.
#include <QDialog>

class QLineEdit;
class QPushButton;

class YedeklemePenceresi : public QDialog
{
    Q_OBJECT
  public:
    explicit YedeklemePenceresi(QWidget* parent = nullptr);
    QLineEdit* klasor_alani() const { return m_klasor; }
    QPushButton* gozat_dugmesi() const { return m_gozat; }
    QPushButton* yedekle_dugmesi() const { return m_yedekle; }

  private:
    void gozat();
    void yedekle();
    QLineEdit* m_klasor = nullptr;
    QPushButton* m_gozat = nullptr;
    QPushButton* m_yedekle = nullptr;
};
