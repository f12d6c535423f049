/*
 * Finds the splash picture and its overlay on disk and computes the scale, position, layout and
 * progress values for showing them. Apart from the file lookups, everything is plain arithmetic on
 * the arguments without shared state. The size from gosterilen_boyut is the basis for the layout,
 * whose lengths all follow from its width.
 */
#include "app/splash_logic.h"
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace splash {
namespace {

// Folder order outranks name order: a logo.png in the first folder wins over an acilis_1080.png in
// the second.
QString ilk_var_olan(const QStringList& klasorler, const QStringList& adlar)
{
    for (const QString& k : klasorler) {
        // QDir treats an empty path as the current directory, so without this the working folder
        // would be searched out of turn.
        if (k.isEmpty())
            continue;
        for (const QString& ad : adlar) {
            const QString yol = QDir(k).filePath(ad);
            if (QFileInfo(yol).isFile())
                return yol;
        }
    }
    return {};
}

// Cut to a whole number; the small allowance keeps 3000 × 0.324 at 972 instead of 971.
int kes(double x)
{
    return int(std::floor(x + 1e-9));
}

} // namespace

QStringList resim_adlari()
{
    return {QStringLiteral("acilis_1080.png"), QStringLiteral("acilis.png"), QStringLiteral("splash_big.png"),
            QStringLiteral("splash.png"), QStringLiteral("logo.png")};
}

QStringList overlay_adlari()
{
    return {QStringLiteral("calc_overlay.png"), QStringLiteral("calc.png"), QStringLiteral("calculator.png")};
}

QString resim_bul(const QString& kaynak_klasoru, const QString& calisma_klasoru)
{
    return ilk_var_olan({QDir(kaynak_klasoru).filePath(QStringLiteral("img")), kaynak_klasoru, calisma_klasoru},
                        resim_adlari());
}

QString overlay_bul(const QString& resim_klasoru, const QString& kaynak_klasoru, const QString& calisma_klasoru)
{
    return ilk_var_olan({resim_klasoru, QDir(kaynak_klasoru).filePath(QStringLiteral("img")),
                         QDir(calisma_klasoru).filePath(QStringLiteral("img"))},
                        overlay_adlari());
}

double olcek(QSize resim, QSize ekran)
{
    // Example: a 3000 x 2000 picture on a 1920 x 1080 screen allows 0.576 by width and 0.486 by
    // height, so 0.486 wins and the shown size is 1458 x 972. A side of zero is skipped, which
    // avoids dividing by it.
    double s = 0.5;
    if (resim.width() > 0 && ekran.width() > 0)
        s = std::min(s, ekran.width() * 0.9 / resim.width());
    if (resim.height() > 0 && ekran.height() > 0)
        s = std::min(s, ekran.height() * 0.9 / resim.height());
    return s;
}

QSize gosterilen_boyut(QSize resim, QSize ekran)
{
    const double s = olcek(resim, ekran);
    return {std::max(1, kes(resim.width() * s)), std::max(1, kes(resim.height() * s))};
}

QPoint konum(QSize boyut, const QRect& ekran)
{
    // The screen's own origin is added so that the result is right on a second monitor. A 1458 x
    // 972 window on a 1920 x 1080 screen at 0,0 lands at 231,36.
    return {ekran.x() + (ekran.width() - boyut.width()) / 2, ekran.y() + (ekran.height() - boyut.height()) / 3};
}

int birim(double tasarim, int genislik)
{
    return kes(tasarim * genislik / 1000.0);
}

Yerlesim yerlesim(QSize g)
{
    const int W = g.width();
    const int H = g.height();
    // Vertical lengths use the width as well, so squares stay square whatever the picture's
    // height.
    auto u = [W](double d) { return birim(d, W); };
    Yerlesim y;
    y.durum_kutusu = QRect(u(16), u(12), u(250), u(40));
    // Each part is cut before adding, which can differ from cutting the sum: at W = 1550, u(16) +
    // u(10) is 24 + 15 = 39, but u(26) is 40.
    y.durum_yazisi = QPoint(u(16) + u(10), u(12) + u(6));
    y.yazi_boyu = std::max(10, u(12));
    y.web_boyu = std::max(10, u(14));
    y.overlay = QRect(u(30), u(100), u(280), u(280));
    y.golge = y.overlay.translated(u(12), u(12));
    // The minus stays outside u because kes rounds down: at W = 1458, -u(24) is -34 while u(-24)
    // would be -35.
    y.golge_alani = y.golge.adjusted(-u(24), -u(24), u(24), u(24));
    y.golge_yaricap = u(12);
    y.bar = QRect(u(1000 - 20 - 420), u(230), u(420), std::max(8, u(18)));
    y.yukleniyor = QPoint(y.bar.left(), y.bar.top() - u(22));
    y.sag_kenar = W - u(40);
    y.hak_alt = H - u(48);
    y.web_alt = H - u(26);
    return y;
}

int sonraki_ilerleme(int ilerleme)
{
    return std::min(100, ilerleme + 3);
}

int dolu_genislik(int ilerleme, int bar_genisligi)
{
    // Multiplying before dividing keeps the fraction until the end: 420 pixels at 33 give 13860 /
    // 100 = 138.
    return bar_genisligi * std::clamp(ilerleme, 0, 100) / 100;
}

} // namespace splash
