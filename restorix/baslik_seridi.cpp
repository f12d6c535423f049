/*
 * Draws a red caption bar and turns a left press on it into a move of the whole window. The press
 * first asks the window system to do the move; when that is not possible, the three mouse handlers
 * share m_elle_tasima and m_tutma_noktasi to drag the window by hand until release. The close
 * button closes nothing itself: it emits kapat_istendi and leaves the reaction to the owner.
 */
#include "baslik_seridi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QWindow>

namespace restorix {

BaslikSeridi::BaslikSeridi(const QString& baslik, const QString& kapat_ipucu, QWidget* ebeveyn) : QFrame(ebeveyn)
{
    setObjectName(QStringLiteral("baslik_seridi"));
    setFixedHeight(30);
    setAutoFillBackground(true);
    // The selectors match the object name set above, so renaming the strip would drop its colours.
    setStyleSheet(QStringLiteral(
        "#baslik_seridi { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #b3262e, stop:1 #e0646a); }"
        "#baslik_seridi QLabel { color: white; font-weight: bold; }"
        "#baslik_seridi QToolButton { color: white; border: none; font-weight: bold; font-size: 14px; }"
        "#baslik_seridi QToolButton:hover { background: #8c1c22; }"));

    m_baslik = new QLabel(baslik, this);
    m_baslik->setObjectName(QStringLiteral("lbl_baslik"));
    m_kapat = new QToolButton(this);
    m_kapat->setObjectName(QStringLiteral("cmd_kapat"));
    m_kapat->setText(QStringLiteral("✕"));
    m_kapat->setAccessibleName(QStringLiteral("Kapat"));
    if (!kapat_ipucu.isEmpty())
        m_kapat->setToolTip(kapat_ipucu);
    m_kapat->setFixedSize(28, 26);
    m_kapat->setFocusPolicy(Qt::NoFocus);
    m_kapat->setCursor(Qt::ArrowCursor);

    auto* yerlesim = new QHBoxLayout(this);
    yerlesim->setContentsMargins(10, 2, 2, 2);
    yerlesim->addWidget(m_baslik, 1);
    yerlesim->addWidget(m_kapat);
    connect(m_kapat, &QToolButton::clicked, this, &BaslikSeridi::kapat_istendi);
}

void BaslikSeridi::mousePressEvent(QMouseEvent* olay)
{
    if (olay->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(olay);
        return;
    }
    QWidget* pencere = window();
    // windowHandle() is null until the native window exists. After a successful start the window
    // system follows the pointer, so the manual flag stays false.
    if (QWindow* tutamak = pencere->windowHandle(); tutamak && tutamak->startSystemMove()) {
        olay->accept();
        return;
    }
    m_elle_tasima = true;
    // A press at (210, 115) on a window at (200, 100) stores (10, 15); a pointer at (310, 215)
    // then puts the window at (300, 200).
    m_tutma_noktasi = olay->globalPos() - pencere->frameGeometry().topLeft();
    olay->accept();
}

void BaslikSeridi::mouseMoveEvent(QMouseEvent* olay)
{
    if (m_elle_tasima && (olay->buttons() & Qt::LeftButton)) {
        window()->move(olay->globalPos() - m_tutma_noktasi);
        olay->accept();
        return;
    }
    QFrame::mouseMoveEvent(olay);
}

void BaslikSeridi::mouseReleaseEvent(QMouseEvent* olay)
{
    m_elle_tasima = false;
    QFrame::mouseReleaseEvent(olay);
}

} // namespace restorix
