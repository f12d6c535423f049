#pragma once
// The splash: the start picture with its texts, the overlay with its shadow and a progress bar,
// or a small text window when no picture is found.
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <future>

class SplashPenceresi : public QWidget
{
    Q_OBJECT
  public:
    // `kaynak` and `calisma` are the resource folder and the working folder the pictures are
    // looked up in; `ekran` is the screen size used when no screen is known; `bitti` runs once, after the splash has
    // gone.
    SplashPenceresi(const QString& kaynak, const QString& calisma, QSize ekran, std::function<void()> bitti);
    ~SplashPenceresi() override;

    bool resimli() const { return m_resimli; }
    int ilerleme() const { return m_ilerleme; }
    const QImage& zemin();                       // picture, status box, overlay and bottom lines
    bool hazirdan() const { return m_hazirdan; } // the picture came prepared from the build
    void baslat();                               // shows it and starts the animation (or the 1200 ms text splash)
    // Runs once from the event loop after the splash has first been drawn: the start builds what it
    // needs later while the splash runs.
    void cizilince(std::function<void()> is) { m_cizilince = std::move(is); }
    void kapat(); // closes it and lets the start go on

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

  private:
    void adim();
    void zemini_bekle();
    static void yazilari_ciz(QImage& zemin);

    std::function<void()> m_bitti;
    std::function<void()> m_cizilince;
    QImage m_zemin; // picture, status box, overlay and bottom lines, drawn once
    // The prepared picture is read and written on while the window is being made; the first drawing
    // waits for it, and draws it from the picture itself should the prepared file fail to read.
    std::future<QImage> m_hazirlanan;
    QString m_resim_yolu, m_overlay_yolu;
    bool m_resimli = false;
    QSize m_zemin_boyutu;
    QRect m_bar;
    QPoint m_yukleniyor;
    int m_yazi_boyu = 10;
    int m_ilerleme = 0;
    bool m_bitti_mi = false;
    bool m_hazirdan = false;
    QTimer m_zamanlayici;
};
