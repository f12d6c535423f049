/*
 * Supplies the look shared by the backup and restore dialogs: a floppy picture from disk or drawn
 * in code, its frame, blue headings and the window position. The functions keep no state, and the
 * widgets they make belong to the parent passed in.
 */
#include "backup/ui/disket_resmi.h"
#include "common/ui/alan_etiketi.h"

#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace yedek_ui {

QPixmap cizilmis_disket()
{
    QPixmap p(120, 120);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setPen(QColor(QStringLiteral("#7ba0d8")));
    g.setBrush(QColor(QStringLiteral("#e6eef7")));
    // Both corner points belong to a QRect, so this one is 101 pixels wide, not 100.
    g.drawRect(QRect(QPoint(10, 10), QPoint(110, 110)));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(QStringLiteral("#aac3e6")));
    g.drawRect(QRect(QPoint(22, 18), QPoint(60, 44)));
    g.setPen(QColor(QStringLiteral("#7ba0d8")));
    g.setBrush(Qt::white);
    g.drawRect(QRect(QPoint(22, 60), QPoint(98, 100)));
    return p;
}

QPixmap disket_resmi(const QString& img_klasoru, const QString& yedek_klasor)
{
    QStringList adaylar;
    for (const char* ad : {"floppy.png", "disket.png", "backup.png"})
        adaylar << QDir(img_klasoru).filePath(QLatin1String(ad));
    if (!yedek_klasor.isEmpty())
        adaylar << QDir(yedek_klasor).filePath(QStringLiteral("floppy.png"));
    for (const QString& a : adaylar) {
        QPixmap p;
        // A missing or unreadable file just moves on to the next candidate. Pictures are shrunk,
        // never enlarged: 320 x 320 becomes 160 x 160, a height of 100 stays.
        if (p.load(a))
            return p.height() > 160 ? p.scaledToHeight(160, Qt::SmoothTransformation) : p;
    }
    return cizilmis_disket();
}

QWidget* resim_cercevesi(const QPixmap& resim, QWidget* ebeveyn)
{
    auto* c = new QFrame(ebeveyn);
    c->setFrameShape(QFrame::StyledPanel);
    c->setFrameShadow(QFrame::Sunken);
    c->setStyleSheet(QStringLiteral("QFrame { background: white; }"));
    auto* d = new QVBoxLayout(c);
    auto* l = new QLabel(c);
    l->setObjectName(QStringLiteral("disket_resmi"));
    l->setPixmap(resim);
    l->setAlignment(Qt::AlignCenter);
    l->setAccessibleName(QStringLiteral("Disket"));
    d->addWidget(l);
    return c;
}

QLabel* mavi_etiket(const QString& metin, QWidget* ebeveyn, QWidget* alan)
{
    QLabel* l = alan_etiketi(metin, alan, ebeveyn);
    l->setStyleSheet(QStringLiteral("color: #0a63b5; font-weight: bold;"));
    return l;
}

void ucte_bire_yerlestir(QWidget* w)
{
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect e = s->availableGeometry();
    // Uses the size `w` has now, so set the size first. A 630 x 330 window on a free area of 1920
    // x 1040 lands at 645, 236 from its corner.
    w->move(e.x() + (e.width() - w->width()) / 2, e.y() + (e.height() - w->height()) / 3);
}

} // namespace yedek_ui
