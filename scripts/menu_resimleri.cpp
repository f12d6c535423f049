// Draws the main menu's two later button pictures (128 x 80, shown at 64 x 40) in the flat style of
// the others: yaslandirma.png (a calendar page with bars growing by age) and teklifler.png (an offer
// sheet with a price tag). Run once; the PNGs are committed in resources/img.
//   g++ -std=c++17 -fPIC scripts/menu_resimleri.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/menu_resimleri
//   QT_QPA_PLATFORM=offscreen /tmp/menu_resimleri resources/img
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

static QImage bos()
{
    QImage im(128, 80, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    return im;
}

// Ageing: a calendar page, and beside it bars in the debt colours from fresh to long overdue.
static QImage yaslandirma()
{
    QImage im = bos();
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor kenar(0x55, 0x55, 0x55);
    p.setPen(QPen(kenar, 2.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(18, 12, 50, 58), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2b, 0x5f, 0xbf));
    p.drawRect(QRectF(19.5, 13.5, 47, 12));
    p.setBrush(kenar);
    for (int x : {30, 56})
        p.drawRoundedRect(QRectF(x - 2.5, 6, 5, 12), 2, 2);
    p.setBrush(QColor(0x9a, 0x9a, 0x9a));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            p.drawRect(QRectF(24 + c * 10.5, 32 + r * 11, 7, 7));
    const QColor renk[3] = {QColor(0x2e, 0xa0, 0x4a), QColor(0xf0, 0xb4, 0x1c), QColor(0xd9, 0x28, 0x2f)};
    const int boy[3] = {20, 34, 50};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(renk[i]);
        p.drawRoundedRect(QRectF(76 + i * 15, 72 - boy[i], 11, boy[i]), 2, 2);
    }
    p.setPen(QPen(kenar, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(73, 73), QPointF(120, 73));
    return im;
}

// Quotes: a sheet with lines and a price tag hanging at its corner.
static QImage teklifler()
{
    QImage im = bos();
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor kenar(0x55, 0x55, 0x55);
    QPainterPath k;
    k.moveTo(30, 5);
    k.lineTo(70, 5);
    k.lineTo(84, 19);
    k.lineTo(84, 75);
    k.lineTo(30, 75);
    k.closeSubpath();
    p.setPen(QPen(kenar, 2.5));
    p.setBrush(Qt::white);
    p.drawPath(k);
    QPainterPath kose;
    kose.moveTo(70, 5);
    kose.lineTo(70, 19);
    kose.lineTo(84, 19);
    p.setBrush(QColor(0xe6, 0xe6, 0xe6));
    p.drawPath(kose);
    p.setPen(QPen(QColor(0x9a, 0x9a, 0x9a), 3, Qt::SolidLine, Qt::FlatCap));
    for (int y = 24; y <= 48; y += 8)
        p.drawLine(38, y, 72, y);
    // The tag: a rounded body with a cut point and a hole, tilted over the sheet's lower right.
    p.translate(90, 56);
    p.rotate(-30);
    QPainterPath e;
    e.moveTo(-22, -10);
    e.lineTo(14, -10);
    e.quadTo(18, -10, 18, -6);
    e.lineTo(18, 6);
    e.quadTo(18, 10, 14, 10);
    e.lineTo(-22, 10);
    e.lineTo(-32, 0);
    e.closeSubpath();
    p.setPen(QPen(QColor(0x8b, 0x5a, 0x12), 2.5));
    p.setBrush(QColor(0xf0, 0xb4, 0x1c));
    p.drawPath(e);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(-22, 0), 3.2, 3.2);
    // "₺" in strokes, so that no font is needed.
    p.setPen(QPen(QColor(0x5a, 0x3a, 0x08), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(-4, -7), QPointF(-4, 7));
    p.drawLine(QPointF(-9, -1), QPointF(1, -4));
    p.drawLine(QPointF(-9, 3), QPointF(1, 0));
    QPainterPath yay;
    yay.moveTo(-4, 7);
    yay.quadTo(6, 7, 7, -2);
    p.drawPath(yay);
    return im;
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString dizin = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    return yaslandirma().save(dizin + QStringLiteral("/yaslandirma.png")) &&
                   teklifler().save(dizin + QStringLiteral("/teklifler.png"))
               ? 0
               : 1;
}
