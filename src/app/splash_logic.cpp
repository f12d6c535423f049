/*
 * Finds the splash picture, computes its size and layout, and composes the part that needs no
 * font. The size comes from olcek through gosterilen_boyut, and yerlesim derives the positions
 * from that size, so the same picture and size give the same drawing. hazir_resim_yaz stores the
 * composed picture as a PNG with a key made from the source files; hazir_resim_oku hands it back
 * only while size and key still match. A null image from there means the caller has to compose the
 * picture with zemin_hazirla.
 */
#include "app/splash_logic.h"
#include "common/image.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <openssl/sha.h>

namespace splash {
namespace {

// The folder counts before the name: the last name in the first folder wins over the first name in
// the second. Empty folder names are skipped, since QDir would take them as the working folder.
QString ilk_var_olan(const QStringList& klasorler, const QStringList& adlar)
{
    for (const QString& k : klasorler) {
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

// The files a prepared picture was made from, and the version of the drawing: a preparation with
// another key is not used.
QString hazir_anahtari(const QString& resim_yolu, const QString& overlay_yolu)
{
    // "-" stands for no file and "?" for one that cannot be opened; neither can equal a hash,
    // which has 64 hex digits.
    auto ozet = [](const QString& yol) -> QString {
        if (yol.isEmpty())
            return QStringLiteral("-");
        QFile f(yol);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("?");
        const QByteArray b = f.readAll();
        unsigned char sonuc[SHA256_DIGEST_LENGTH];
        SHA256(reinterpret_cast<const unsigned char*>(b.constData()), size_t(b.size()), sonuc);
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(sonuc), sizeof sonuc).toHex());
    };
    // The leading 1 is the drawing's version. Raise it when zemin_hazirla or the layout draws
    // differently, or pictures prepared before the change would still match.
    return QStringLiteral("1;") + ozet(resim_yolu) + QLatin1Char(';') + ozet(overlay_yolu);
}

const QString ANAHTAR_ADI = QStringLiteral("mizanor-splash");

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
    // A 3000 × 3000 picture on a 1920 × 1080 screen: the width allows 1728 / 3000 = 0.576, the
    // height 972 / 3000 = 0.324, so 0.324 wins over 0.5. A zero width or height skips its limit,
    // which also avoids a division by zero.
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
    // At least one pixel each way: a 1 × 1 picture at 0.5 would be cut to 0, and zemin_hazirla
    // returns a null image for an empty size.
    return {std::max(1, kes(resim.width() * s)), std::max(1, kes(resim.height() * s))};
}

QPoint konum(QSize boyut, const QRect& ekran)
{
    // The screen's own origin is added because a second screen does not start at 0,0. A 1000 × 500
    // window on 1920 × 1080 lands at 460,193.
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
    auto u = [W](double d) { return birim(d, W); };
    Yerlesim y;
    y.durum_kutusu = QRect(u(16), u(12), u(250), u(40));
    // Each length is cut before adding. At W = 970 this x is 15 + 9 = 24, while u(26) would be 25,
    // so merging the terms moves the text by a pixel.
    y.durum_yazisi = QPoint(u(16) + u(10), u(12) + u(6));
    y.yazi_boyu = std::max(10, u(12));
    y.web_boyu = std::max(10, u(14));
    y.overlay = QRect(u(30), u(100), u(280), u(280));
    y.golge = y.overlay.translated(u(12), u(12));
    // The margin is twice the blur radius of 12 units, which leaves the blurred edge room to fade
    // out.
    y.golge_alani = y.golge.adjusted(-u(24), -u(24), u(24), u(24));
    y.golge_yaricap = u(12);
    // The bar starts at 560 units and so ends 20 units before the right edge; its height does not
    // drop below 8 pixels.
    y.bar = QRect(u(1000 - 20 - 420), u(230), u(420), std::max(8, u(18)));
    y.yukleniyor = QPoint(y.bar.left(), y.bar.top() - u(22));
    y.sag_kenar = W - u(40);
    y.hak_alt = H - u(48);
    y.web_alt = H - u(26);
    return y;
}

QImage resim_oku(const QString& yol)
{
    QImageReader r(yol);
    // Orientation data in the file is ignored, so the picture keeps the width and height stored in
    // it. A failed read stays null through the conversion.
    r.setAutoTransform(false);
    return r.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage zemin_hazirla(const QImage& resim, QSize boyut, const QImage& overlay)
{
    if (resim.isNull() || boyut.isEmpty())
        return {};
    // A picture already at the wanted size is used untouched; if the Lanczos filter gives nothing,
    // Qt's smooth scaling takes over.
    QImage zemin = boyut == resim.size() ? resim : image::lanczos_olcekle(resim, boyut);
    if (zemin.isNull())
        zemin = resim.scaled(boyut, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    zemin = zemin.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const Yerlesim y = yerlesim(boyut);
    if (overlay.isNull() || y.overlay.width() <= 0 || y.overlay.height() <= 0)
        return zemin;
    const QImage kucuk = image::lanczos_olcekle(overlay, y.overlay.size());
    QImage golge(y.golge_alani.size(), QImage::Format_ARGB32_Premultiplied);
    golge.fill(Qt::transparent);
    {
        // The painter lives in its own block because it must have finished with the image before
        // the blur reads it.
        QPainter gp(&golge);
        // The layer has its own origin, so the shadow's window position is reduced by the corner
        // of the shadow area.
        gp.fillRect(QRect(y.golge.topLeft() - y.golge_alani.topLeft(), y.golge.size()), QColor(0, 0, 0, 190));
    }
    const QImage bulanik = image::gauss_bulanik(golge, y.golge_yaricap);
    // Overlay and shadow are drawn together or not at all, the shadow first so that the overlay
    // covers it.
    if (!kucuk.isNull() && !bulanik.isNull()) {
        QPainter p(&zemin);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.drawImage(y.golge_alani.topLeft(), bulanik);
        p.drawImage(y.overlay.topLeft(), kucuk);
    }
    return zemin;
}

QString hazir_klasoru(const QString& kaynak_klasoru)
{
    return QDir(kaynak_klasoru).filePath(QStringLiteral("img/hazir"));
}

QString hazir_resim_yolu(const QString& klasor, const QString& resim_yolu, QSize boyut)
{
    // logo.png at 500 × 250 becomes logo-500x250.png. Pictures of the same base name in different
    // folders share this path; the key inside tells them apart.
    return QDir(klasor).filePath(QStringLiteral("%1-%2x%3.png")
                                     .arg(QFileInfo(resim_yolu).completeBaseName())
                                     .arg(boyut.width())
                                     .arg(boyut.height()));
}

IslemSonucu hazir_resim_yaz(const QString& klasor, const QString& resim_yolu, const QString& overlay_yolu, QSize boyut)
{
    auto hatali = [](const QString& metin) { return IslemSonucu::hata(QStringLiteral("Hata"), metin); };
    const QImage resim = resim_oku(resim_yolu);
    if (resim.isNull())
        return hatali(QStringLiteral("Resim okunamadı: ") + resim_yolu);
    if (resim.size() == boyut)
        return IslemSonucu::tamam(); // shown unscaled: nothing to prepare
    const QImage overlay = overlay_yolu.isEmpty() ? QImage() : resim_oku(overlay_yolu);
    QImage zemin = zemin_hazirla(resim, boyut, overlay);
    // An opaque result is stored without alpha: it reads back to the same premultiplied pixels.
    bool opak = true;
    // Both loops stop at the first pixel that is not fully opaque.
    for (int yy = 0; yy < zemin.height() && opak; ++yy) {
        const QRgb* satir = reinterpret_cast<const QRgb*>(zemin.constScanLine(yy));
        for (int x = 0; x < zemin.width() && opak; ++x)
            opak = qAlpha(satir[x]) == 255;
    }
    if (opak)
        zemin = zemin.convertToFormat(QImage::Format_RGB32);
    // The key travels as a text entry of the PNG, where it can be compared without decoding the
    // pixels.
    zemin.setText(ANAHTAR_ADI, hazir_anahtari(resim_yolu, overlay_yolu));
    if (!QDir().mkpath(klasor))
        return hatali(QStringLiteral("Klasör oluşturulamadı: ") + klasor);
    QImageWriter w(hazir_resim_yolu(klasor, resim_yolu, boyut), "png");
    w.setCompression(0); // stored, not deflated: it decodes in a third of the time
    if (!w.write(zemin))
        return hatali(w.errorString());
    return IslemSonucu::tamam();
}

bool hazir_resim_uygun(const QString& klasor, const QString& resim_yolu, const QString& overlay_yolu, QSize boyut)
{
    QImageReader r(hazir_resim_yolu(klasor, resim_yolu, boyut));
    // The key comes last because it reads and hashes both source files; a missing picture or a
    // wrong size is settled before that.
    return r.canRead() && r.size() == boyut && r.text(ANAHTAR_ADI) == hazir_anahtari(resim_yolu, overlay_yolu);
}

QImage hazir_resim_oku(const QString& klasor, const QString& resim_yolu, const QString& overlay_yolu, QSize boyut)
{
    QImageReader r(hazir_resim_yolu(klasor, resim_yolu, boyut));
    r.setAutoTransform(false);
    if (!r.canRead() || r.size() != boyut || r.text(ANAHTAR_ADI) != hazir_anahtari(resim_yolu, overlay_yolu))
        return {};
    // If the pixels fail to decode after the header matched, the result is still a null image.
    QImage zemin = r.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The resolution sets the pixel size of the point-sized texts drawn over the picture: that of a
    // picture scaled in this process (the screen's), not the one of the process that prepared it.
    const QImage yeni(1, 1, QImage::Format_ARGB32_Premultiplied);
    zemin.setDotsPerMeterX(yeni.dotsPerMeterX());
    zemin.setDotsPerMeterY(yeni.dotsPerMeterY());
    return zemin;
}

int sonraki_ilerleme(int ilerleme)
{
    return std::min(100, ilerleme + 3);
}

int dolu_genislik(int ilerleme, int bar_genisligi)
{
    // Multiplied before dividing: 33 % of 403 pixels is 13299 / 100 = 132, whereas 33 / 100 in
    // whole numbers would be 0.
    return bar_genisligi * std::clamp(ilerleme, 0, 100) / 100;
}

} // namespace splash
