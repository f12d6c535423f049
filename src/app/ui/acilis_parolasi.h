#pragma once
// "Açılış Parolası": the start-up password prompt.
#include <QDialog>

class QLineEdit;

class AcilisParolasi : public QDialog
{
    Q_OBJECT
  public:
    // `klasor`: the data folder whose users sign in; with several users a name field is shown.
    explicit AcilisParolasi(QWidget* parent = nullptr, const QString& klasor = QString());
    QLineEdit* alan() const { return m_alan; }
    QLineEdit* kullanici_alani() const { return m_kullanici; }
    void tamam(); // "Tamam" or Enter

  private:
    QLineEdit* m_alan;
    QLineEdit* m_kullanici;
    QString m_klasor;
};

// True when the settings require the prompt at start (sifre.parola, trimmed, not empty and
// sifre.acilista_sor not the boolean false).
bool acilis_sifresi_gerekli();
