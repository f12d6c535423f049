#pragma once
// The splash: the start picture with its texts, the overlay with its shadow and a progress bar,
// or a small text window when no picture is found.
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>

class SplashPenceresi : public QWidget
{
    Q_OBJECT
  public:
    // `kaynak` and `calisma` are the resource folder and the working folder the pictures are
    // looked up in; `ekran` is the screen size used when no screen is known; `bitti` runs once, after the splash has
    // gone.
    SplashPenceresi(const QString& kaynak, const QString& calisma, QSize ekran, std::function<void()> bitti);

    bool resimli() const { return !m_zemin.isNull(); }
    int ilerleme() const { return m_ilerleme; }
    const QImage& zemin() const { return m_zemin; }
    void baslat(); // shows it and starts the animation (or the 1200 ms text splash)
    void kapat();  // closes it and lets the start go on

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

  private:
    void adim();
    void zemini_ciz(const QImage& resim, QSize ekran, const QString& resim_klasoru, const QString& kaynak,
                    const QString& calisma);

    std::function<void()> m_bitti;
    QImage m_zemin; // picture, status box, overlay and bottom lines, drawn once
    QRect m_bar;
    QPoint m_yukleniyor;
    int m_yazi_boyu = 10;
    int m_ilerleme = 0;
    bool m_bitti_mi = false;
    QTimer m_zamanlayici;
};
