#pragma once
// The About window "PROGRAM HAKKINDA" and the support dialog "Uzaktan Yardım".
#include <QDialog>
#include <QLabel>
#include <functional>

// A text that reacts to clicks, with a hand cursor and an optional colour while hovered.
class TiklanirEtiket : public QLabel
{
    Q_OBJECT
  public:
    TiklanirEtiket(const QString& metin, const QString& renk, const QString& uzerinde_renk, QWidget* parent = nullptr);
  signals:
    void tiklandi();

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEvent* e) override;
    void leaveEvent(QEvent* e) override;

  private:
    void renk_ver(const QString& renk);
    QString m_renk, m_uzerinde;
    QString m_temel_stil;
};

class HakkindaPenceresi : public QDialog
{
    Q_OBJECT
  public:
    explicit HakkindaPenceresi(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QPixmap m_zemin;
};

class DestekPenceresi : public QDialog
{
    Q_OBJECT
  public:
    explicit DestekPenceresi(QWidget* parent = nullptr);
};

namespace about_ui {
// Opens web and mail addresses; tests put a recorder here. Default: the desktop's open action.
using Acici = std::function<bool(const QString& adres)>;
void acici_kur(Acici a);
bool adres_ac(const QString& adres);
} // namespace about_ui
