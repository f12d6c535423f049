#pragma once
// The coloured title strip of the frameless Restorix windows: a caption, a close button, and a
// left press anywhere on it moves the window with the window system's own move.
#include <QFrame>
#include <QPoint>

class QLabel;
class QToolButton;

namespace restorix {

class BaslikSeridi : public QFrame
{
    Q_OBJECT
  public:
    BaslikSeridi(const QString& baslik, const QString& kapat_ipucu, QWidget* ebeveyn = nullptr);

  signals:
    void kapat_istendi();

  protected:
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;

  private:
    QLabel* m_baslik = nullptr;
    QToolButton* m_kapat = nullptr;
    bool m_elle_tasima = false; // used where the window system offers no move of its own
    QPoint m_tutma_noktasi;
};

} // namespace restorix
