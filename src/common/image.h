#pragma once
// Image helpers: Lanczos resize (a = 3, aspect ratio not kept) and Gaussian blur.
#include <QImage>
#include <QSize>

namespace image {

// Resamples `kaynak` to exactly `boyut` with a separable Lanczos-3 filter (ARGB, alpha kept).
// A null image or an empty size gives a null image.
QImage lanczos_olcekle(const QImage& kaynak, QSize boyut);
// Gaussian blur with standard deviation `yaricap` pixels (edges clamped); 0 or less: unchanged.
QImage gauss_bulanik(const QImage& kaynak, double yaricap);

} // namespace image

// Callers may use the names without the namespace.
using image::gauss_bulanik;
using image::lanczos_olcekle;
