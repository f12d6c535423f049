#pragma once
// The splash picture's search, scale and layout. Lengths of the layout are design units: one is
// W / 1000 pixels of the shown picture's width W; every converted value is cut to a whole number.
#include "common/sonuc.h"
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace splash {

QStringList resim_adlari();   // acilis_1080.png, acilis.png, splash_big.png, splash.png, logo.png
QStringList overlay_adlari(); // calc_overlay.png, calc.png, calculator.png

// The first existing picture: folder by folder (img of the resource folder, the resource folder,
// the working folder), name by name. "" when none exists.
QString resim_bul(const QString& kaynak_klasoru, const QString& calisma_klasoru);
// The overlay: the splash picture's folder, img of the resource folder, img of the working folder.
QString overlay_bul(const QString& resim_klasoru, const QString& kaynak_klasoru, const QString& calisma_klasoru);

// 0.5, reduced so that the picture fits into 90 % of the screen's width and height.
double olcek(QSize resim, QSize ekran);
QSize gosterilen_boyut(QSize resim, QSize ekran);
// Top-left corner of a window of `boyut`: centred horizontally, a third of the way down.
QPoint konum(QSize boyut, const QRect& ekran);

int birim(double tasarim, int genislik); // design units to pixels

struct Yerlesim
{
    QRect durum_kutusu;  // "#a74a0a"
    QPoint durum_yazisi; // top-left of "Program Başlatılıyor..."
    int yazi_boyu = 10;  // 12 × W / 1000, at least 10
    int web_boyu = 10;   // 14 × W / 1000, at least 10
    QRect overlay;
    QRect golge;           // the overlay moved 12 right and down
    QRect golge_alani;     // the shadow's transparent area, 24 larger in each direction
    int golge_yaricap = 0; // Gaussian radius
    QRect bar;
    QPoint yukleniyor; // top-left of "Yükleniyor..."
    int sag_kenar = 0; // right edge of the two bottom lines
    int hak_alt = 0;   // bottom of the rights notice line
    int web_alt = 0;   // bottom of the web line
};
Yerlesim yerlesim(QSize gosterilen);

// The picture read as the splash draws on it (ARGB32 premultiplied); null when it cannot be read.
QImage resim_oku(const QString& yol);
// The picture scaled to `boyut` (Lanczos) with the overlay and its shadow drawn in: the part of the
// splash that needs no font. A null overlay, or a failure while drawing it, leaves it out.
QImage zemin_hazirla(const QImage& resim, QSize boyut, const QImage& overlay);

// That part prepared once, by the build, at the sizes the splash is shown in: a PNG in `klasor` per
// picture and size, carrying the SHA-256 of the picture and overlay files it was made from, so that a
// changed or replaced picture is never shown from an old preparation.
QString hazir_klasoru(const QString& kaynak_klasoru); // img/hazir of the resource folder
QString hazir_resim_yolu(const QString& klasor, const QString& resim_yolu, QSize boyut);
// An error says which picture or folder failed.
IslemSonucu hazir_resim_yaz(const QString& klasor, const QString& resim_yolu, const QString& overlay_yolu, QSize boyut);
// Whether a prepared picture made from exactly these files at this size is there (reads its header).
bool hazir_resim_uygun(const QString& klasor, const QString& resim_yolu, const QString& overlay_yolu, QSize boyut);
// The prepared picture when one was made from exactly these files at this size, else a null image.
QImage hazir_resim_oku(const QString& klasor, const QString& resim_yolu, const QString& overlay_yolu, QSize boyut);

inline constexpr int ADIM_MS = 20;
inline constexpr int KAPANIS_MS = 150;
inline constexpr int YAZI_SPLASH_MS = 1200;
int sonraki_ilerleme(int ilerleme); // +3, at most 100
int dolu_genislik(int ilerleme, int bar_genisligi);

} // namespace splash
