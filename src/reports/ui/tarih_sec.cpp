/*
 * Lets the user pick a day for a text field from a month grid, by mouse or keyboard. The shown
 * month lives in m_ay, always as its first day, and doldur() rebuilds the day buttons from it
 * whenever it changes. Keyboard steps go from odaktaki_gun() to gune_git(), which caps the day at
 * today, turns the month if needed and moves the focus. A click writes the date into the field and
 * accepts the dialog.
 */
#include "reports/ui/tarih_sec.h"
#include "common/text.h"
#include "common/ui/kisayollar.h"
#include "reports/kasa_raporu.h"
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TarihSec::TarihSec(QLineEdit* alan, const QDate& bugun) : QDialog(alan), m_alan(alan), m_bugun(bugun)
{
    // The dialog deletes itself on closing, so it has to be created with new and not used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tarih Seç"));
    setModal(true);
    const std::optional<QDate> d = rapor::tarih_alani(alan->text());
    const QDate acilis = d ? *d : bugun;
    m_ay = QDate(acilis.year(), acilis.month(), 1);
    // A later date in the field opens at today: with today 10.05 and 20.06 in the field, June is
    // built first and the last line of the constructor turns back to May with 10 focused.
    m_acilis = std::min(acilis, bugun);

    auto* kok = new QVBoxLayout(this);
    auto* bas = new QHBoxLayout;
    auto* geri = new QPushButton(QStringLiteral("◀"), this);
    auto* ileri = new QPushButton(QStringLiteral("▶"), this);
    geri->setFixedWidth(32);
    ileri->setFixedWidth(32);
    m_baslik = new QLabel(this);
    m_baslik->setAlignment(Qt::AlignCenter);
    m_baslik->setStyleSheet(QStringLiteral("font-family: Calibri; font-weight: bold; font-size: 11pt;"));
    bas->addWidget(geri);
    bas->addWidget(m_baslik, 1);
    bas->addWidget(ileri);
    bas->addSpacing(18); // room for the "?" of the window's corner
    kok->addLayout(bas);
    m_izgara = new QGridLayout;
    m_izgara->setSpacing(2);
    const char* gunler[7] = {"Pt", "Sa", "Ça", "Pe", "Cu", "Ct", "Pz"};
    for (int c = 0; c < 7; ++c) {
        auto* l = new QLabel(QString::fromUtf8(gunler[c]), this);
        l->setAlignment(Qt::AlignCenter);
        m_izgara->addWidget(l, 0, c);
        m_basliklar.push_back(l);
    }
    kok->addLayout(m_izgara);
    connect(geri, &QPushButton::clicked, this, &TarihSec::onceki_ay);
    connect(ileri, &QPushButton::clicked, this, &TarihSec::sonraki_ay);
    setStyleSheet(QStringLiteral("TarihSec { background: white; }"
                                 "QPushButton#gun { border: none; background: white; padding: 3px; min-width: 26px; }"
                                 "QPushButton#gun:hover { background: #bcd4ff; }"
                                 "QPushButton#gun:disabled { color: #a0a0a0; }"));
    // The buttons must exist before yerlestir(), which takes the window's size from the filled
    // grid.
    doldur();
    yerlestir();
    // Arrows left and right step through the days (the buttons' own keys), Enter takes one.
    kisayollari_kur(this, {
                              {QKeySequence(Qt::Key_Up), QStringLiteral("Bir hafta önce"),
                               [this] { gune_git(odaktaki_gun().addDays(-7)); }},
                              {QKeySequence(Qt::Key_Down), QStringLiteral("Bir hafta sonra"),
                               [this] { gune_git(odaktaki_gun().addDays(7)); }},
                              {QKeySequence(Qt::Key_PageUp), QStringLiteral("Önceki ay"),
                               [this] { gune_git(odaktaki_gun().addMonths(-1)); }},
                              {QKeySequence(Qt::Key_PageDown), QStringLiteral("Sonraki ay"),
                               [this] { gune_git(odaktaki_gun().addMonths(1)); }},
                              {QKeySequence(Qt::Key_Home), QStringLiteral("Bugün"), [this] { gune_git(m_bugun); }},
                              {QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"), [this] { reject(); }},
                          });
    gune_git(m_acilis);
}

// Index 0 is day 1. With the focus elsewhere, such as on an arrow button, steps start from
// m_acilis whichever month is shown.
QDate TarihSec::odaktaki_gun() const
{
    for (size_t i = 0; i < m_gunler.size(); ++i)
        if (m_gunler[i]->hasFocus())
            return QDate(m_ay.year(), m_ay.month(), int(i) + 1);
    return m_acilis;
}

void TarihSec::gune_git(const QDate& istenen)
{
    // With today 10.05, Page Down from 20.04 asks for 20.05 and lands on 10.05. An invalid date
    // sorts before valid ones, so it survives the minimum and is dropped next.
    const QDate gun = std::min(istenen, m_bugun);
    if (!gun.isValid())
        return;
    // Rebuilt only for another month, because doldur() deletes the buttons, the focused one
    // included.
    if (gun.year() != m_ay.year() || gun.month() != m_ay.month()) {
        m_ay = QDate(gun.year(), gun.month(), 1);
        doldur();
    }
    if (QPushButton* b = gun_dugmesi(gun.day()))
        b->setFocus(Qt::OtherFocusReason);
}

QString TarihSec::baslik_metni() const
{
    return m_baslik->text();
}

QStringList TarihSec::gun_basliklari() const
{
    QStringList l;
    for (QLabel* b : m_basliklar)
        l << b->text();
    return l;
}

void TarihSec::onceki_ay()
{
    m_ay = m_ay.addMonths(-1);
    doldur();
}

// Months after today can be opened too; their days are just disabled.
void TarihSec::sonraki_ay()
{
    m_ay = m_ay.addMonths(1);
    doldur();
}

QPushButton* TarihSec::gun_dugmesi(int gun) const
{
    return gun >= 1 && size_t(gun) <= m_gunler.size() ? m_gunler[size_t(gun - 1)] : nullptr;
}

void TarihSec::doldur()
{
    // Deleting a button also takes it out of the grid, which frees its cell for the new month.
    for (QPushButton* b : m_gunler)
        delete b;
    m_gunler.clear();
    m_baslik->setText(text::ay_adi(m_ay.month()) + QLatin1Char(' ') + QString::number(m_ay.year()));
    const int bos = m_ay.dayOfWeek() - 1; // Monday first
    for (int g = 1; g <= m_ay.daysInMonth(); ++g) {
        const QDate gun(m_ay.year(), m_ay.month(), g);
        auto* b = new QPushButton(QStringLiteral("%1").arg(g, 2, 10, QLatin1Char('0')), this);
        b->setObjectName(QStringLiteral("gun"));
        b->setFlat(true);
        b->setEnabled(gun <= m_bugun);
        // `gun` is captured by value, so each button keeps its own date when m_ay moves on.
        connect(b, &QPushButton::clicked, this, [this, gun] {
            m_alan->setText(gun.toString(QStringLiteral("dd.MM.yyyy")));
            accept();
        });
        // For a month that starts on a Thursday `bos` is 3: day 1 goes to row 1, column 3, and day
        // 5 has position 7, so row 2, column 0. Row 0 holds the day names.
        const int konum = bos + g - 1;
        m_izgara->addWidget(b, 1 + konum / 7, konum % 7);
        if (isVisible())
            b->show(); // now, not later by the layout: the keys move the focus among them at once
        m_gunler.push_back(b);
    }
}

void TarihSec::yerlestir()
{
    adjustSize();
    setFixedSize(sizeHint());
    QPoint p = m_alan->mapToGlobal(QPoint(0, m_alan->height()));
    const QScreen* ekran = m_alan->screen() ? m_alan->screen() : QGuiApplication::primaryScreen();
    if (ekran) {
        const QRect alan = ekran->availableGeometry();
        if (p.x() + width() > alan.right())
            p.setX(std::max(alan.left(), alan.right() - width()));
        // No room below puts the popup above the field: a field at y 980 and 25 high, with a popup
        // of 240 and a screen bottom of 1039, gives 980 - 240 = 740.
        if (p.y() + height() > alan.bottom())
            p.setY(m_alan->mapToGlobal(QPoint(0, 0)).y() - height());
    }
    move(p);
}
