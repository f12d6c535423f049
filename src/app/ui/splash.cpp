#include "app/ui/splash.h"
#include "app/splash_logic.h"
#include "common/app_info.h"
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <utility>

namespace {

QFont calibri(int boy, bool kalin)
{
    QFont f(QStringLiteral("Calibri"));
    f.setPointSize(boy);
    f.setBold(kalin);
    return f;
}

} // namespace

SplashPenceresi::SplashPenceresi(const QString& kaynak, const QString& calisma, QSize ekran,
                                 std::function<void()> bitti)
    : QWidget(nullptr), m_bitti(std::move(bitti))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen);
    setWindowModality(Qt::ApplicationModal); // holds the input while it is shown
    setObjectName(QStringLiteral("splash"));
    setWindowTitle(app_info::kimlik().APP_NAME); // not shown (no title bar); names the window for the desktop
    m_zamanlayici.setSingleShot(true);

    QRect alan(QPoint(0, 0), ekran);
    if (QScreen* s = QGuiApplication::primaryScreen())
        alan = s->geometry();
    const QString yol = splash::resim_bul(kaynak, calisma);
    if (!yol.isEmpty()) {
        const QString overlay_yolu = splash::overlay_bul(QFileInfo(yol).absolutePath(), kaynak, calisma);
        m_resim_yolu = yol;
        m_overlay_yolu = overlay_yolu;
        // The picture prepared by the build at this size, when it was made from these very files; the
        // header tells the size without decoding the picture.
        const QSize ham = QImageReader(yol).size();
        const QSize boyut = ham.isValid() ? splash::gosterilen_boyut(ham, alan.size()) : QSize();
        const QString hazir = splash::hazir_klasoru(kaynak);
        if (ham.isValid() && splash::hazir_resim_uygun(hazir, yol, overlay_yolu, boyut)) {
            m_hazirdan = m_resimli = true;
            m_zemin_boyutu = boyut;
            m_hazirlanan = std::async(std::launch::async, [=] {
                QImage z = splash::hazir_resim_oku(hazir, yol, overlay_yolu, boyut);
                if (!z.isNull())
                    yazilari_ciz(z);
                return z;
            });
        } else {
            const QImage resim = splash::resim_oku(yol);
            if (!resim.isNull()) {
                const QImage overlay = overlay_yolu.isEmpty() ? QImage() : splash::resim_oku(overlay_yolu);
                m_zemin = splash::zemin_hazirla(resim, splash::gosterilen_boyut(resim.size(), alan.size()), overlay);
            }
            if (!m_zemin.isNull()) {
                yazilari_ciz(m_zemin);
                m_resimli = true;
                m_zemin_boyutu = m_zemin.size();
            }
        }
    }
    if (m_resimli) {
        const splash::Yerlesim y = splash::yerlesim(m_zemin_boyutu);
        m_bar = y.bar;
        m_yukleniyor = y.yukleniyor;
        m_yazi_boyu = y.yazi_boyu;
        setFixedSize(m_zemin_boyutu);
    } else {
        setFixedSize(360, 160);
    }
    move(splash::konum(size(), alan));
}

SplashPenceresi::~SplashPenceresi()
{
    if (m_hazirlanan.valid())
        m_hazirlanan.wait();
}

void SplashPenceresi::zemini_bekle()
{
    if (!m_hazirlanan.valid())
        return;
    m_zemin = m_hazirlanan.get();
    if (!m_zemin.isNull())
        return;
    // The prepared file could not be read after all: the picture is drawn here, as without one.
    m_hazirdan = false;
    const QImage overlay = m_overlay_yolu.isEmpty() ? QImage() : splash::resim_oku(m_overlay_yolu);
    m_zemin = splash::zemin_hazirla(splash::resim_oku(m_resim_yolu), m_zemin_boyutu, overlay);
    if (!m_zemin.isNull())
        yazilari_ciz(m_zemin);
}

const QImage& SplashPenceresi::zemin()
{
    zemini_bekle();
    return m_zemin;
}

// The status box and the bottom lines go over the picture here, with the fonts of this system. None of
// them reaches the overlay's shadow (it begins 88 design units down; the status box ends at 52, its text
// above that), so drawing them after it gives the same pixels as drawing them before.
void SplashPenceresi::yazilari_ciz(QImage& zemin)
{
    const splash::Yerlesim y = splash::yerlesim(zemin.size());
    const int W = zemin.width();
    const int H = zemin.height();

    QPainter p(&zemin);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(y.durum_kutusu, QColor(QStringLiteral("#a74a0a")));
    p.setPen(Qt::white);
    p.setFont(calibri(y.yazi_boyu, true));
    p.drawText(QRect(y.durum_yazisi, QSize(W, H)), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Program Başlatılıyor..."));

    const app_info::Kimlik k = app_info::kimlik();
    if (!k.SPLASH_WEB.trimmed().isEmpty()) {
        p.setPen(QColor(QStringLiteral("#e9f4ff")));
        p.setFont(calibri(y.web_boyu, true));
        p.drawText(QRect(0, 0, y.sag_kenar, y.web_alt), Qt::AlignRight | Qt::AlignBottom,
                   QStringLiteral("Web: ") + k.SPLASH_WEB.trimmed());
    }
    if (!k.SPLASH_COPYRIGHT.trimmed().isEmpty()) {
        p.setPen(Qt::white);
        p.setFont(calibri(y.yazi_boyu, false));
        p.drawText(QRect(0, 0, y.sag_kenar, y.hak_alt), Qt::AlignRight | Qt::AlignBottom, k.SPLASH_COPYRIGHT.trimmed());
    }
}

// Call it once per window: each call connects the timer again, and a timeout would then run its
// slot more than once.
void SplashPenceresi::baslat()
{
    show();
    raise();
    if (!resimli()) {
        connect(&m_zamanlayici, &QTimer::timeout, this, &SplashPenceresi::kapat);
        m_zamanlayici.start(splash::YAZI_SPLASH_MS);
        return;
    }
    connect(&m_zamanlayici, &QTimer::timeout, this, &SplashPenceresi::adim);
    adim(); // the first step runs at once
}

// One step of the bar. The step that reaches 100 only starts the closing wait, so the full bar is
// seen; the call after that wait finds 100 and closes.
void SplashPenceresi::adim()
{
    if (m_bitti_mi)
        return;
    if (m_ilerleme >= 100) {
        kapat();
        return;
    }
    m_ilerleme = splash::sonraki_ilerleme(m_ilerleme);
    // Asks for a repaint of the bar's area alone, as the rest of the picture has not changed.
    update(m_bar);
    // Below 100 the next step follows in 20 ms; at 100 the splash closes 150 ms later.
    m_zamanlayici.start(m_ilerleme < 100 ? splash::ADIM_MS : splash::KAPANIS_MS);
}

void SplashPenceresi::kapat()
{
    if (m_bitti_mi)
        return;
    // Set before anything else, so that a click and a timeout close to each other cannot run the
    // callback twice.
    m_bitti_mi = true;
    m_zamanlayici.stop();
    hide();
    deleteLater();
    // The start goes on from the event loop, not from inside this window's own handlers.
    auto bitti = std::move(m_bitti);
    // The context is qApp rather than this window, which is already due for deletion; a timer tied
    // to it could be dropped and the start would stop there. The lambda therefore holds the
    // callback itself.
    QTimer::singleShot(0, qApp, [bitti] {
        if (bitti)
            bitti();
    });
}

void SplashPenceresi::paintEvent(QPaintEvent*)
{
    if (m_cizilince)
        QTimer::singleShot(0, this, [is = std::exchange(m_cizilince, {})] { is(); });
    QPainter p(this);
    if (!resimli()) {
        p.fillRect(rect(), QColor(QStringLiteral("#eef3fc")));
        p.setPen(Qt::black);
        p.setFont(calibri(22, true));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Ornavi"));
        return;
    }
    zemini_bekle();
    if (m_zemin.isNull()) {
        p.fillRect(rect(), QColor(QStringLiteral("#eef3fc")));
        return;
    }
    p.drawImage(0, 0, m_zemin);
    const int dolu = splash::dolu_genislik(m_ilerleme, m_bar.width());
    if (dolu > 0)
        p.fillRect(QRect(m_bar.topLeft(), QSize(dolu, m_bar.height())), QColor(QStringLiteral("#3cd28c")));
    p.setPen(Qt::white);
    p.setFont(calibri(m_yazi_boyu, false));
    p.drawText(QRect(m_yukleniyor, QSize(width(), m_bar.top() - m_yukleniyor.y() + m_yazi_boyu * 3)),
               Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Yükleniyor..."));
}

void SplashPenceresi::mousePressEvent(QMouseEvent* e)
{
    // A click cuts the picture splash short; the text splash ignores clicks and stays for its full
    // time.
    if (resimli() && e->button() != Qt::NoButton)
        kapat();
}
