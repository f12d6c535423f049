#pragma once
// "Açılış Parolası": the start-up password prompt.
#include <QDialog>

class QLineEdit;

class AcilisParolasi : public QDialog
{
    Q_OBJECT
  public:
    explicit AcilisParolasi(QWidget* parent = nullptr);
    QLineEdit* alan() const { return m_alan; }
    void tamam(); // "Tamam" or Enter

  private:
    QLineEdit* m_alan;
};

// True when the settings require the prompt at start (sifre.parola, trimmed, not empty and
// sifre.acilista_sor not the boolean false).
bool acilis_sifresi_gerekli();
