#pragma once
// Calendar popup "Tarih Seç" of a date field: weeks from Monday, Turkish month names, days after
// today grey and not choosable; a chosen day goes into the field as dd.mm.yyyy.
#include <QDate>
#include <QDialog>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class TarihSec : public QDialog
{
  public:
    TarihSec(QLineEdit* alan, const QDate& bugun = QDate::currentDate());
    QDate gosterilen_ay() const { return m_ay; } // the first of the month shown
    QString baslik_metni() const;
    void onceki_ay();
    void sonraki_ay();
    // The button of a day of the shown month (nullptr outside it).
    QPushButton* gun_dugmesi(int gun) const;
    QStringList gun_basliklari() const;
    // By keyboard: the focus onto a day (the month turns with it; a day after today is not taken).
    void gune_git(const QDate& gun);
    QDate odaktaki_gun() const; // the focused day, else the one the picker opened with

  private:
    void doldur();
    void yerlestir();
    QLineEdit* m_alan;
    QDate m_bugun;
    QDate m_ay;
    QDate m_acilis;
    QLabel* m_baslik;
    QGridLayout* m_izgara;
    std::vector<QPushButton*> m_gunler;
    std::vector<QLabel*> m_basliklar;
};
