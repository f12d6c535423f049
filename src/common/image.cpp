// Resampling works on premultiplied RGBA as floats, so transparent edges do not bleed colour.
#include "common/image.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace image {

namespace {

constexpr double PI = 3.14159265358979323846;

double sinc(double x)
{
    // sin(x)/x tends to 1 at zero, where the division itself would give NaN.
    if (std::fpclassify(x) == FP_ZERO)
        return 1.0;
    x *= PI;
    return std::sin(x) / x;
}

double lanczos3(double x)
{
    // The wider sinc fades the inner one out, reaching zero at 3, so pixels further away add
    // nothing.
    return std::fabs(x) < 3.0 ? sinc(x) * sinc(x / 3.0) : 0.0;
}

// The weights of one target pixel: `w[j]` belongs to source pixel `bas + j`.
struct Agirliklar
{
    int bas = 0;
    std::vector<double> w;
};

// Contributions of the source pixels to each target pixel along one axis.
std::vector<Agirliklar> agirliklar(int kaynak, int hedef)
{
    std::vector<Agirliklar> sonuc(static_cast<size_t>(hedef));
    // Source pixels per target pixel. Going from 100 to 50 gives 2, so the kernel is stretched
    // twofold and reaches 6 pixels each way; going from 50 to 100 gives 0.5, and the reach stays
    // 3.
    const double olcek = double(kaynak) / hedef;
    const double genislik = std::max(1.0, olcek); // widen the kernel when shrinking
    const double destek = 3.0 * genislik;
    for (int i = 0; i < hedef; ++i) {
        // Pixel centres lie at half positions. From 100 to 50, target 0 is centred on 1.0, so its
        // window -5..7 is cut to 0..7, the end excluded.
        const double merkez = (i + 0.5) * olcek;
        int bas = int(std::floor(merkez - destek));
        int son = int(std::ceil(merkez + destek));
        bas = std::max(bas, 0);
        son = std::min(son, kaynak);
        Agirliklar& a = sonuc[size_t(i)];
        a.bas = bas;
        double toplam = 0;
        for (int j = bas; j < son; ++j) {
            const double w = lanczos3((j + 0.5 - merkez) / genislik);
            a.w.push_back(w);
            toplam += w;
        }
        // Makes the weights add up to 1, also where the border cut some off; otherwise flat areas
        // would change brightness.
        if (std::fpclassify(toplam) != FP_ZERO)
            for (double& w : a.w)
                w /= toplam;
    }
    return sonuc;
}

using Tampon = std::vector<float>; // w * h * 4, premultiplied

Tampon tampona(const QImage& img)
{
    const QImage p = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Widened to size_t before multiplying, so a large image does not overflow int.
    Tampon t(size_t(p.width()) * size_t(p.height()) * 4);
    for (int y = 0; y < p.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(p.constScanLine(y));
        float* d = &t[size_t(y) * size_t(p.width()) * 4];
        for (int x = 0; x < p.width(); ++x) {
            d[4 * x] = float(qRed(s[x]));
            d[4 * x + 1] = float(qGreen(s[x]));
            d[4 * x + 2] = float(qBlue(s[x]));
            d[4 * x + 3] = float(qAlpha(s[x]));
        }
    }
    return t;
}

QImage tampondan(const Tampon& t, int w, int h, QImage::Format bicim)
{
    QImage p(w, h, QImage::Format_ARGB32_Premultiplied);
    // Lanczos has negative weights, so sums can fall below 0 or rise above 255 near sharp edges.
    auto kes = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 255.0f))); };
    for (int y = 0; y < h; ++y) {
        QRgb* d = reinterpret_cast<QRgb*>(p.scanLine(y));
        const float* s = &t[size_t(y) * size_t(w) * 4];
        for (int x = 0; x < w; ++x) {
            const int a = kes(s[4 * x + 3]);
            // A premultiplied colour may not exceed its alpha: with alpha 100, a red that rounds
            // to 103 is stored as 100.
            d[x] = qRgba(std::min(kes(s[4 * x]), a), std::min(kes(s[4 * x + 1]), a), std::min(kes(s[4 * x + 2]), a), a);
        }
    }
    return bicim == QImage::Format_ARGB32_Premultiplied ? p : p.convertToFormat(bicim);
}

QImage::Format cikis_bicimi(const QImage& img)
{
    // The result is 32-bit whatever format came in; only the presence of an alpha channel is
    // carried over.
    return img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

} // namespace

QImage lanczos_olcekle(const QImage& kaynak, QSize boyut)
{
    // A null image, or a target with a width or height below 1, gives a null image.
    if (kaynak.isNull() || boyut.isEmpty())
        return {};
    const int sw = kaynak.width(), sh = kaynak.height(), tw = boyut.width(), th = boyut.height();
    const Tampon src = tampona(kaynak);
    // Horizontal pass: sw x sh -> tw x sh.
    Tampon ara(size_t(tw) * size_t(sh) * 4, 0.0f);
    // Weights depend on the column alone, so they are worked out once and used for every row.
    const auto yatay = agirliklar(sw, tw);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < tw; ++x) {
            const Agirliklar& a = yatay[size_t(x)];
            float* d = &ara[(size_t(y) * size_t(tw) + size_t(x)) * 4];
            for (size_t j = 0; j < a.w.size(); ++j) {
                const float* s = &src[(size_t(y) * size_t(sw) + size_t(a.bas) + j) * 4];
                const float w = float(a.w[j]);
                for (int c = 0; c < 4; ++c)
                    d[c] += s[c] * w;
            }
        }
    // Vertical pass: tw x sh -> tw x th.
    Tampon hedef(size_t(tw) * size_t(th) * 4, 0.0f);
    // Filtering each axis separately costs the sum of the two window sizes per pixel, not their
    // product. Whole rows are added up here, which keeps memory access sequential.
    const auto dikey = agirliklar(sh, th);
    for (int y = 0; y < th; ++y) {
        const Agirliklar& a = dikey[size_t(y)];
        for (size_t j = 0; j < a.w.size(); ++j) {
            const float w = float(a.w[j]);
            const float* s = &ara[(size_t(a.bas) + j) * size_t(tw) * 4];
            float* d = &hedef[size_t(y) * size_t(tw) * 4];
            for (int i = 0; i < tw * 4; ++i)
                d[i] += s[i] * w;
        }
    }
    return tampondan(hedef, tw, th, cikis_bicimi(kaynak));
}

QImage gauss_bulanik(const QImage& kaynak, double yaricap)
{
    // Written as a negation so that NaN also returns the source untouched, in its own format.
    if (kaynak.isNull() || !(yaricap > 0))
        return kaynak;
    const int w = kaynak.width(), h = kaynak.height();
    // `yaricap` is the standard deviation, not the reach: 1.5 gives r = 5 and 11 weights.
    const int r = std::max(1, int(std::ceil(3.0 * yaricap)));
    std::vector<float> cekirdek(static_cast<size_t>(2 * r + 1));
    double toplam = 0;
    for (int i = -r; i <= r; ++i) {
        const double v = std::exp(-(i * i) / (2.0 * yaricap * yaricap));
        cekirdek[size_t(i + r)] = float(v);
        toplam += v;
    }
    // Dividing by the sum makes up for the cut tails and keeps flat areas at their value.
    for (float& v : cekirdek)
        v = float(v / toplam);

    const Tampon src = tampona(kaynak);
    Tampon ara(src.size(), 0.0f), hedef(src.size(), 0.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float* d = &ara[(size_t(y) * size_t(w) + size_t(x)) * 4];
            for (int i = -r; i <= r; ++i) {
                // Beyond the border the edge pixel is repeated, so every pixel uses the full
                // kernel and the weights need no correction there.
                const int sx = std::clamp(x + i, 0, w - 1);
                const float* s = &src[(size_t(y) * size_t(w) + size_t(sx)) * 4];
                const float k = cekirdek[size_t(i + r)];
                for (int c = 0; c < 4; ++c)
                    d[c] += s[c] * k;
            }
        }
    for (int y = 0; y < h; ++y)
        for (int i = -r; i <= r; ++i) {
            // Rows are clamped like the columns above.
            const int sy = std::clamp(y + i, 0, h - 1);
            const float k = cekirdek[size_t(i + r)];
            const float* s = &ara[size_t(sy) * size_t(w) * 4];
            float* d = &hedef[size_t(y) * size_t(w) * 4];
            for (int j = 0; j < w * 4; ++j)
                d[j] += s[j] * k;
        }
    return tampondan(hedef, w, h, cikis_bicimi(kaynak));
}

} // namespace image
