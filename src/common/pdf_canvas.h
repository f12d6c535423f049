#pragma once
// The document canvas every printed document draws on: cairo PDF pages with FreeType faces.
// Positions are points with the origin at the bottom-left corner of the page (y grows upwards);
// text is placed by its baseline. Fonts are subset and embedded by cairo.
// A document is written to a temporary file beside its target and renamed over it only when
// `bitir` succeeds, so a reader never sees half a file and a failed write leaves the old file.
#include "common/sonuc.h"
#include <QString>
#include <QStringList>
#include <memory>

namespace pdf {

inline constexpr double A4_GENISLIK = 595.28;
inline constexpr double A4_YUKSEKLIK = 841.89;
inline constexpr double A5_GENISLIK = 419.53;
inline constexpr double A5_YUKSEKLIK = 595.28;
inline double mm(double milimetre)
{
    return milimetre * 72.0 / 25.4;
}

struct YuzVerisi; // a loaded face (FreeType face + cairo font face)

// A font face. Cheap to copy; an empty one (gecerli() false) is what a failed load gives.
class YaziTipi
{
  public:
    YaziTipi() = default;
    bool gecerli() const { return bool(m_yuz); }
    QString dosya() const; // the file it was loaded from; "" for the built-in Helvetica fall-back
    const YuzVerisi* yuz() const { return m_yuz.get(); }

  private:
    std::shared_ptr<const YuzVerisi> m_yuz;
    friend YaziTipi dosyadan_yukle(const QString&);
    friend YaziTipi turkce_yedek(bool);
};

// A TrueType/OpenType file; an empty face when it cannot be loaded. Loaded faces are cached per
// path for the process.
YaziTipi dosyadan_yukle(const QString& yol);
// Windows font file name ("arial.ttf", "arialbd.ttf", "calibri.ttf", "segoeui.ttf", "DejaVuSans.ttf"…)
// through platform::font_dosyasi (fontconfig on Linux, the Windows fonts folder there).
YaziTipi sistem_fontu(const QString& windows_adi);
// The last fall-back: an installed face that has the Turkish letters (fontconfig lang=tr, bold when
// asked); only when there is none, Helvetica (cairo's built-in face). Never empty.
YaziTipi turkce_yedek(bool kalin);
// The first of `adaylar` (full paths, or Windows font names without a folder) that loads, else
// turkce_yedek(kalin).
YaziTipi ilk_yuklenen(const QStringList& adaylar, bool kalin);

// Measuring, without a document (the same metrics as drawing).
double genislik(const YaziTipi& yazi, double punto, const QString& metin);
// Word wrap: whole words only; a single word wider than `en` stands alone on its line, unbroken.
// Blanks at both ends are trimmed; an empty text gives one empty line.
QStringList kelime_sar(const YaziTipi& yazi, double punto, const QString& metin, double en);
// Word wrap where a word wider than `en` is broken between characters.
QStringList karakter_sar(const YaziTipi& yazi, double punto, const QString& metin, double en);
// The text when it fits in `en`, else as many leading characters as fit followed by "…".
QString kisalt(const YaziTipi& yazi, double punto, const QString& metin, double en);

struct BelgeVerisi;

class Belge
{
  public:
    explicit Belge(const QString& hedef);
    ~Belge(); // a document that was not finished leaves no file behind (the target is untouched)
    Belge(const Belge&) = delete;
    Belge& operator=(const Belge&) = delete;

    // Starts a new page of the given size in points (the first call starts page 1).
    void sayfa_ekle(double genislik_pt, double yukseklik_pt);
    int sayfa_sayisi() const;
    double sayfa_genisligi() const;
    double sayfa_yuksekligi() const;

    void yazi_tipi(const YaziTipi& yazi, double punto); // face and size for the next texts
    double genislik(const QString& metin) const;        // in the current face and size
    void renk(double r, double g, double b);            // 0..1, for text, lines and fills (default black)

    void yaz(double x, double y, const QString& metin);      // left edge at x
    void sag_yaz(double x, double y, const QString& metin);  // right edge at x
    void orta_yaz(double x, double y, const QString& metin); // centred on x
    void cizgi(double x1, double y1, double x2, double y2, double kalinlik = 1.0);
    // Rectangle with its bottom-left corner at (x, y); filled or outlined.
    void dikdortgen(double x, double y, double en, double boy, bool dolu, double kalinlik = 1.0);

    // Closes the document and renames it over the target. On failure the target is unchanged and
    // the result is an error ("Hata", "PDF yazılamadı: " + reason).
    IslemSonucu bitir();

  private:
    std::unique_ptr<BelgeVerisi> d;
};

} // namespace pdf
