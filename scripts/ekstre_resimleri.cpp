// Draws the statement window's three button pictures (64 x 64, shown at 40 x 40):
// excel_logo.png, pdf_logo.png, yazici_logo.png. Run once; the PNGs are committed in resources/img.
//   g++ -std=c++17 -fPIC scripts/ekstre_resimleri.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/ekstre_resimleri
//   QT_QPA_PLATFORM=offscreen /tmp/ekstre_resimleri resources/img
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

// A new QImage holds uninitialised memory, so without the fill stray pixels would show around the
// drawing. The premultiplied format suits QPainter's blending of smooth edges.
static QImage bos()
{
    QImage im(64, 64, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    return im;
}

// A sheet of paper with a folded corner.
static void kagit(QPainter& p, const QColor& kenar)
{
    QPainterPath k;
    k.moveTo(14, 4);
    k.lineTo(42, 4);
    k.lineTo(54, 16);
    k.lineTo(54, 60);
    k.lineTo(14, 60);
    k.closeSubpath();
    p.setPen(QPen(kenar, 2));
    p.setBrush(Qt::white);
    p.drawPath(k);
    // The fold is left open on purpose: the brush fills the triangle as if closed, while the pen
    // draws just its two inner edges. The slanted edge was already drawn with the sheet.
    QPainterPath kose;
    kose.moveTo(42, 4);
    kose.lineTo(42, 16);
    kose.lineTo(54, 16);
    p.setBrush(QColor(0xe6, 0xe6, 0xe6));
    p.drawPath(kose);
}

static QImage excel()
{
    QImage im = bos();
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    kagit(p, QColor(0x1d, 0x6f, 0x42));
    p.setPen(QPen(QColor(0x1d, 0x6f, 0x42), 1));
    // Five rows (24, 31, 38, 45, 52) and three columns (30, 40, 50) form the cells; the steps must
    // end exactly on 52 and 50, or lines would stick out.
    for (int y = 24; y <= 52; y += 7)
        p.drawLine(30, y, 50, y);
    for (int x = 30; x <= 50; x += 10)
        p.drawLine(x, 24, x, 52);
    // The green tile comes after the sheet, to cover its left part, and before the white cross.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1d, 0x6f, 0x42));
    p.drawRoundedRect(4, 22, 26, 28, 3, 3);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(11, 29, 23, 43);
    p.drawLine(23, 29, 11, 43);
    return im;
}

static QImage pdf_resmi()
{
    QImage im = bos();
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    kagit(p, QColor(0xb3, 0x0b, 0x00));
    p.setPen(QPen(QColor(0xaa, 0xaa, 0xaa), 2));
    // The lines end at x = 38, clear of the fold that starts at 42, and above the red band at y =
    // 32.
    for (int y = 14; y <= 24; y += 5)
        p.drawLine(20, y, 38, y);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd9, 0x1e, 0x18));
    p.drawRoundedRect(6, 32, 52, 22, 3, 3);
    // Qt substitutes another font if this one is missing, which changes the picture. The pixel
    // size keeps the text independent of screen resolution.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(6, 32, 52, 22), Qt::AlignCenter, QStringLiteral("PDF"));
    return im;
}

static QImage yazici()
{
    QImage im = bos();
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    // paper going in
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 2));
    // Drawn from back to front: the body hides the lower edge of this paper, and the printed sheet
    // later covers part of the body.
    p.setBrush(Qt::white);
    p.drawRect(18, 4, 28, 20);
    // body
    p.setBrush(QColor(0x4a, 0x5a, 0x6a));
    p.setPen(QPen(QColor(0x2b, 0x35, 0x3f), 2));
    p.drawRoundedRect(4, 22, 56, 24, 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3c, 0xd0, 0x70));
    p.drawEllipse(QPointF(50, 30), 3, 3);
    // printed sheet coming out
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 2));
    p.setBrush(Qt::white);
    p.drawRect(16, 38, 32, 22);
    p.setPen(QPen(QColor(0x1e, 0x64, 0xc8), 2));
    for (int y = 45; y <= 55; y += 5)
        p.drawLine(21, y, 43, y);
    return im;
}

int main(int argc, char** argv)
{
    // Text drawing needs the application object, so it must exist before pdf_resmi() runs.
    QGuiApplication app(argc, argv);
    const QString klasor = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // The first failed save stops the chain and gives status 1. The folder must exist, as save
    // does not create it.
    bool ok = excel().save(klasor + QStringLiteral("/excel_logo.png")) &&
              pdf_resmi().save(klasor + QStringLiteral("/pdf_logo.png")) &&
              yazici().save(klasor + QStringLiteral("/yazici_logo.png"));
    return ok ? 0 : 1;
}
