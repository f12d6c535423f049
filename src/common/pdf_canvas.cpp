// The document canvas: cairo's PDF surface with FreeType faces. Metrics are taken unhinted, so a
// width measured here is the width cairo draws; faces are loaded once per file for the process.
#include "common/pdf_canvas.h"
#include "common/belge_dosyasi.h"
#include "platform/fonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBoundaryFinder>
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <cerrno>
#include <map>
#include <mutex>

namespace pdf {

// A face loaded from a file has all three fields set; the Helvetica fallback has just yuz, and
// turkce_yedek tells the two apart by ft.
struct YuzVerisi
{
    QString dosya;
    FT_Face ft = nullptr;
    cairo_font_face_t* yuz = nullptr;
};

namespace {

// One lock guards the face cache, the Helvetica pair and the calls into the shared FreeType
// library, which must not open faces from two threads at once.
std::mutex& yukleme_kilidi()
{
    static std::mutex m;
    return m;
}

FT_Library ft_kutuphanesi()
{
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0)
            l = nullptr;
        return l;
    }();
    return lib;
}

// Faces live for the process: cairo may keep scaled fonts of them in its caches.
std::map<QString, std::shared_ptr<const YuzVerisi>>& yuz_onbellegi()
{
    static std::map<QString, std::shared_ptr<const YuzVerisi>> m;
    return m;
}

// olcekli measures and sayfa_ekle draws with this one object; separate options could let
// right-aligned and centred text drift.
const cairo_font_options_t* yazi_secenekleri()
{
    static cairo_font_options_t* o = [] {
        cairo_font_options_t* s = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(s, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(s, CAIRO_HINT_STYLE_NONE);
        return s;
    }();
    return o;
}

// The last resort when no font file can be used. cairo resolves the name itself, so there is no
// path and no FreeType face behind it.
std::shared_ptr<const YuzVerisi> helvetica(bool kalin)
{
    static std::shared_ptr<const YuzVerisi> yuzler[2];
    std::lock_guard<std::mutex> kilit(yukleme_kilidi());
    auto& y = yuzler[kalin ? 1 : 0];
    if (!y) {
        auto v = std::make_shared<YuzVerisi>();
        v->yuz = cairo_toy_font_face_create("Helvetica", CAIRO_FONT_SLANT_NORMAL,
                                            kalin ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        y = v;
    }
    return y;
}

std::shared_ptr<const YuzVerisi> yukle(const QString& yol)
{
    if (yol.isEmpty())
        return nullptr;
    // The absolute path is the key, so a relative and a full spelling of one file share an entry.
    // The lock is held through the load, so two threads asking together open the file once.
    QString anahtar = QFileInfo(yol).absoluteFilePath();
    std::lock_guard<std::mutex> kilit(yukleme_kilidi());
    auto& onbellek = yuz_onbellegi();
    auto it = onbellek.find(anahtar);
    if (it != onbellek.end())
        return it->second;
    std::shared_ptr<const YuzVerisi> sonuc;
    QFileInfo fi(anahtar);
    FT_Library lib = ft_kutuphanesi();
    if (lib && fi.isFile()) {
        FT_Face ft = nullptr;
        if (FT_New_Face(lib, QFile::encodeName(anahtar).constData(), 0, &ft) == 0) {
            // Bitmap-only fonts are turned away: they cannot be drawn at an arbitrary size.
            if (FT_IS_SCALABLE(ft)) {
                auto v = std::make_shared<YuzVerisi>();
                v->dosya = anahtar;
                v->ft = ft;
                // cairo does not take ownership of ft, which has to stay open as long as cairo may
                // use the face.
                v->yuz = cairo_ft_font_face_create_for_ft_face(ft, 0);
                if (cairo_font_face_status(v->yuz) == CAIRO_STATUS_SUCCESS)
                    sonuc = v;
            } else {
                FT_Done_Face(ft);
            }
        }
    }
    onbellek[anahtar] = sonuc; // a file that failed is not tried again
    return sonuc;
}

// A scaled font of the face at `punto`; the caller destroys it.
cairo_scaled_font_t* olcekli(const YuzVerisi* yuz, double punto)
{
    // The font matrix carries the size and the page matrix is the identity, so extents come back
    // in points.
    cairo_matrix_t boyut, ctm;
    cairo_matrix_init_scale(&boyut, punto, punto);
    cairo_matrix_init_identity(&ctm);
    return cairo_scaled_font_create(yuz->yuz, &boyut, &ctm, yazi_secenekleri());
}

// The text as cairo takes it: cairo refuses the whole document (an invalid string puts the surface
// in error) for a code point it does not take as text — a noncharacter (U+FFFE, U+FFFF, U+FDD0 to
// U+FDEF and their copies in every plane) or a lone surrogate, which pasted or damaged text can
// hold. Each such code point is drawn as U+FFFD; NUL ends the text, as it would for cairo.
QByteArray cairo_metni(const QString& metin)
{
    QString t;
    t.reserve(metin.size());
    for (int i = 0; i < metin.size(); ++i) {
        const QChar c = metin.at(i);
        char32_t k = c.unicode();
        // A valid pair is joined into one code point and its second half skipped: D83D DE00
        // becomes U+1F600. A half without its partner falls to the next branch.
        if (c.isHighSurrogate() && i + 1 < metin.size() && metin.at(i + 1).isLowSurrogate()) {
            k = QChar::surrogateToUcs4(c, metin.at(i + 1));
            ++i;
        } else if (c.isSurrogate()) {
            k = 0xFFFD;
        }
        if (k == 0)
            break;
        // The mask drops the lowest bit and the plane, so one test catches the last two code
        // points of each plane: 0x1FFFE and 0x1FFFF both give 0xFFFE.
        if ((k >= 0xFDD0 && k <= 0xFDEF) || (k & 0xFFFE) == 0xFFFE)
            k = 0xFFFD;
        if (QChar::requiresSurrogates(k)) {
            t.append(QChar(QChar::highSurrogate(k)));
            t.append(QChar(QChar::lowSurrogate(k)));
        } else {
            t.append(QChar(static_cast<char16_t>(k)));
        }
    }
    return t.toUtf8();
}

double olc(const YuzVerisi* yuz, double punto, const QString& metin)
{
    if (!yuz || metin.isEmpty())
        return 0.0;
    // Documents measure the same few face and size pairs thousands of times.
    thread_local std::map<std::pair<const YuzVerisi*, double>, cairo_scaled_font_t*> olcekliler;
    // A new key starts as null and is filled on first use. The map belongs to the thread, so no
    // lock is needed, and the face pointer can serve as a key because cached faces are not
    // evicted.
    cairo_scaled_font_t*& sf = olcekliler[{yuz, punto}];
    if (!sf)
        sf = olcekli(yuz, punto);
    cairo_text_extents_t e;
    const QByteArray u = cairo_metni(metin);
    cairo_scaled_font_text_extents(sf, u.constData(), &e);
    // The advance is how far the pen moves, so spaces at the end count; the ink width would leave
    // them out.
    return e.x_advance;
}

// One missing letter rejects the font, so a word is not drawn with gaps in it.
bool turkce_harfleri_var(FcCharSet* cs)
{
    static const FcChar32 harfler[] = {0x11E, 0x11F, 0x130, 0x131, 0x15E, 0x15F, 0xC7, 0xE7, 0xD6, 0xF6, 0xDC, 0xFC};
    for (FcChar32 h : harfler)
        if (!FcCharSetHasChar(cs, h))
            return false;
    return true;
}

QString fontconfig_turkce(bool kalin)
{
    if (!FcInit())
        return {};
    FcPattern* p = FcPatternCreate();
    FcLangSet* ls = FcLangSetCreate();
    FcLangSetAdd(ls, reinterpret_cast<const FcChar8*>("tr"));
    FcPatternAddLangSet(p, FC_LANG, ls);
    FcPatternAddInteger(p, FC_WEIGHT, kalin ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(p, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult r;
    // The list runs from the closest match down, but the pattern is a preference and not a filter.
    // Scalability, letters and weight are therefore tested again for each font, and the first that
    // passes wins.
    FcFontSet* set = FcFontSort(nullptr, p, FcFalse, nullptr, &r);
    QString bulunan;
    if (set) {
        for (int i = 0; i < set->nfont && bulunan.isEmpty(); ++i) {
            FcPattern* f = set->fonts[i];
            FcChar8* dosya = nullptr;
            FcCharSet* cs = nullptr;
            int agirlik = 0;
            FcBool olceklenir = FcFalse;
            if (FcPatternGetString(f, FC_FILE, 0, &dosya) != FcResultMatch ||
                FcPatternGetCharSet(f, FC_CHARSET, 0, &cs) != FcResultMatch)
                continue;
            FcPatternGetBool(f, FC_SCALABLE, 0, &olceklenir);
            FcPatternGetInteger(f, FC_WEIGHT, 0, &agirlik);
            if (!olceklenir || !turkce_harfleri_var(cs))
                continue;
            // Works both ways: a bold request refuses lighter fonts and a regular one refuses
            // demibold and heavier. A font that states no weight keeps 0 and counts as regular.
            if (kalin != (agirlik >= FC_WEIGHT_DEMIBOLD))
                continue;
            // dosya points into the pattern, so the path is copied before the set is destroyed.
            // Collections such as .ttc are passed over; yukle opens face 0 of a file.
            QString yol = QFile::decodeName(reinterpret_cast<const char*>(dosya));
            if (yol.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive) ||
                yol.endsWith(QLatin1String(".otf"), Qt::CaseInsensitive))
                bulunan = yol;
        }
        FcFontSetDestroy(set);
    }
    FcLangSetDestroy(ls);
    FcPatternDestroy(p);
    return bulunan;
}

} // namespace

QString YaziTipi::dosya() const
{
    return m_yuz ? m_yuz->dosya : QString();
}

YaziTipi dosyadan_yukle(const QString& yol)
{
    YaziTipi y;
    y.m_yuz = yukle(yol);
    return y;
}

YaziTipi sistem_fontu(const QString& windows_adi)
{
    std::string yol = platform::font_dosyasi(windows_adi.toStdString());
    if (yol.empty())
        return {};
    return dosyadan_yukle(QString::fromStdString(yol));
}

YaziTipi turkce_yedek(bool kalin)
{
    // The search through the installed fonts runs once per weight, and its answer is kept even
    // when empty. yukle then serves repeated calls from its cache.
    static std::once_flag bir_kez[2];
    static QString yollar[2];
    int i = kalin ? 1 : 0;
    std::call_once(bir_kez[i], [&] { yollar[i] = fontconfig_turkce(kalin); });
    YaziTipi y;
    y.m_yuz = yukle(yollar[i]);
    if (!y.m_yuz && kalin) // a family without a bold face: its regular face still has the letters
        y.m_yuz = turkce_yedek(false).m_yuz;
    // The regular fallback may itself have ended in Helvetica, which has no ft; a bold request
    // then gets the bold Helvetica in its place. The result therefore has a face in each case.
    if (!y.m_yuz || !y.m_yuz->ft)
        y.m_yuz = helvetica(kalin);
    return y;
}

YaziTipi ilk_yuklenen(const QStringList& adaylar, bool kalin)
{
    for (const QString& a : adaylar) {
        // An entry with a slash or backslash is a file path; anything else is a font name for the
        // platform to look up.
        YaziTipi y =
            (a.contains(QLatin1Char('/')) || a.contains(QLatin1Char('\\'))) ? dosyadan_yukle(a) : sistem_fontu(a);
        if (y.gecerli())
            return y;
    }
    return turkce_yedek(kalin);
}

double genislik(const YaziTipi& yazi, double punto, const QString& metin)
{
    return olc(yazi.yuz(), punto, metin);
}

namespace {

QStringList kelimeler(const QString& metin)
{
    // Runs of spaces count as one break, so the original spacing is lost. A tab or line break
    // inside the text does not split and stays in its word.
    return metin.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Grapheme boundaries of `s`, so that a break never splits a letter from its accent.
std::vector<int> sinirlar(const QString& s)
{
    // The offsets are in UTF-16 units, leave out 0 and end with the length: "e", a combining
    // accent and "a" give 2 and 3.
    std::vector<int> b;
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, s);
    for (int p = f.toNextBoundary(); p > 0; p = f.toNextBoundary())
        b.push_back(p);
    return b;
}

// Fills each line greedily: a word joins while the line still fits in en, otherwise the line is
// closed. With kelime_bol a word that is too wide is cut into pieces. Empty text gives one empty
// line, so callers get at least one.
QStringList sar(const YaziTipi& yazi, double punto, const QString& metin, double en, bool kelime_bol)
{
    QStringList satirlar;
    QString satir;
    for (const QString& k : kelimeler(metin)) {
        QString aday = satir.isEmpty() ? k : satir + QLatin1Char(' ') + k;
        if (genislik(yazi, punto, aday) <= en) {
            satir = aday;
            continue;
        }
        if (!satir.isEmpty()) {
            satirlar << satir;
            satir.clear();
        }
        if (!kelime_bol || genislik(yazi, punto, k) <= en) {
            if (genislik(yazi, punto, k) <= en)
                satir = k;
            else
                satirlar << k; // a word wider than the line stands alone
            continue;
        }
        // Break the word between characters: each piece as long as fits, at least one character.
        int bas = 0;
        // i runs on across the pieces, so each starts where the last ended. Five letters 10 wide
        // with en = 25 are cut after 2 and 4; the fifth letter stays in satir.
        std::vector<int> b = sinirlar(k);
        size_t i = 0;
        while (bas < k.size()) {
            int son = -1;
            while (i < b.size() && genislik(yazi, punto, k.mid(bas, b[i] - bas)) <= en)
                son = b[i++];
            // Not even one character fits, so one is taken anyway; without this bas would stand
            // still and the loop would not end.
            if (son < 0)
                son = b[i++];
            QString parca = k.mid(bas, son - bas);
            bas = son;
            // The last piece is kept open in satir so that the next word can follow it on the same
            // line.
            if (bas < k.size())
                satirlar << parca;
            else
                satir = parca;
        }
    }
    if (!satir.isEmpty() || satirlar.isEmpty())
        satirlar << satir;
    return satirlar;
}

} // namespace

QStringList kelime_sar(const YaziTipi& yazi, double punto, const QString& metin, double en)
{
    return sar(yazi, punto, metin, en, false);
}

QStringList karakter_sar(const YaziTipi& yazi, double punto, const QString& metin, double en)
{
    return sar(yazi, punto, metin, en, true);
}

QString kisalt(const YaziTipi& yazi, double punto, const QString& metin, double en)
{
    if (genislik(yazi, punto, metin) <= en)
        return metin;
    const QString uc = QStringLiteral("…");
    std::vector<int> b = sinirlar(metin);
    // The longest prefix (at a letter boundary) that fits with the ellipsis.
    size_t lo = 0, hi = b.size();
    while (lo < hi) {
        // Rounding up keeps orta at 1 or more, so b[orta - 1] is valid, and makes lo = orta
        // progress: with lo = 2 and hi = 3 orta is 3, where rounding down would give 2 again and
        // again.
        size_t orta = (lo + hi + 1) / 2;
        if (genislik(yazi, punto, metin.left(b[orta - 1]) + uc) <= en)
            lo = orta;
        else
            hi = orta - 1;
    }
    // When no letter fits, the ellipsis is returned alone, even if it is wider than en.
    return (lo == 0 ? QString() : metin.left(b[lo - 1])) + uc;
}

// ---- the document ----

struct BelgeVerisi
{
    QString hedef;
    QString gecici;
    QFile dosya;
    // Holds the first write or open error; while it is set yaz_cb refuses further data, and bitir
    // reports it.
    QString yazma_hatasi;
    cairo_surface_t* yuzey = nullptr;
    cairo_t* cr = nullptr;
    int sayfa = 0;
    double en = 0, boy = 0;
    YaziTipi yazi;
    double punto = 10;
    bool bitti = false;

    // cairo calls this for each chunk of the PDF, including from cairo_surface_finish. errno is
    // cleared first so that an older error is not reported as the reason.
    static cairo_status_t yaz_cb(void* kapanis, const unsigned char* veri, unsigned int uzunluk)
    {
        auto* d = static_cast<BelgeVerisi*>(kapanis);
        if (!d->yazma_hatasi.isEmpty())
            return CAIRO_STATUS_WRITE_ERROR;
        errno = 0;
        qint64 n = d->dosya.write(reinterpret_cast<const char*>(veri), uzunluk);
        if (n != qint64(uzunluk)) {
            d->yazma_hatasi = belge_dosyasi::yazma_nedeni(d->hedef, errno, d->dosya.errorString());
            return CAIRO_STATUS_WRITE_ERROR;
        }
        return CAIRO_STATUS_SUCCESS;
    }

    // The surface is finished while the file is still open, because finishing writes the rest of
    // the PDF through yaz_cb. Calling it again does nothing.
    void kapat()
    {
        if (cr) {
            cairo_destroy(cr);
            cr = nullptr;
        }
        if (yuzey) {
            cairo_surface_finish(yuzey);
            cairo_surface_destroy(yuzey);
            yuzey = nullptr;
        }
        if (dosya.isOpen())
            dosya.close();
    }
};

Belge::Belge(const QString& hedef) : d(new BelgeVerisi)
{
    d->hedef = hedef;
    // Output goes to a temporary path, and bitir puts it in the target's place. A failed open
    // throws nothing here; it is recorded and comes out in bitir.
    d->gecici = belge_dosyasi::gecici_yol(hedef);
    d->dosya.setFileName(d->gecici);
    errno = 0;
    if (!d->dosya.open(QIODevice::WriteOnly | QIODevice::Truncate))
        d->yazma_hatasi = belge_dosyasi::yazma_nedeni(hedef, errno, d->dosya.errorString());
    d->yazi = turkce_yedek(false);
}

Belge::~Belge()
{
    // A document dropped without bitir leaves no temporary file behind.
    if (!d->bitti) {
        d->kapat();
        QFile::remove(d->gecici);
    }
}

void Belge::sayfa_ekle(double genislik_pt, double yukseklik_pt)
{
    d->en = genislik_pt;
    d->boy = yukseklik_pt;
    if (!d->yuzey) {
        d->yuzey = cairo_pdf_surface_create_for_stream(&BelgeVerisi::yaz_cb, d.get(), genislik_pt, yukseklik_pt);
        cairo_pdf_surface_set_metadata(d->yuzey, CAIRO_PDF_METADATA_CREATOR, "Mizanor");
        d->cr = cairo_create(d->yuzey);
        cairo_set_font_options(d->cr, yazi_secenekleri());
    } else {
        // show_page must come first: it ends the page already drawn, and the new size then applies
        // to the next one.
        cairo_show_page(d->cr);
        cairo_pdf_surface_set_size(d->yuzey, genislik_pt, yukseklik_pt);
    }
    ++d->sayfa;
    // Each page starts in black, whatever renk set before, while the font and size carry over.
    cairo_set_source_rgb(d->cr, 0, 0, 0);
    yazi_tipi(d->yazi, d->punto);
}

int Belge::sayfa_sayisi() const
{
    return d->sayfa;
}
double Belge::sayfa_genisligi() const
{
    return d->en;
}
double Belge::sayfa_yuksekligi() const
{
    return d->boy;
}

void Belge::yazi_tipi(const YaziTipi& yazi, double punto)
{
    // An unusable font is replaced, so d->yazi can be drawn with. Before the first page the choice
    // is just stored, and sayfa_ekle applies it.
    d->yazi = yazi.gecerli() ? yazi : turkce_yedek(false);
    d->punto = punto;
    if (d->cr) {
        cairo_set_font_face(d->cr, d->yazi.yuz()->yuz);
        cairo_set_font_size(d->cr, punto);
    }
}

double Belge::genislik(const QString& metin) const
{
    return pdf::genislik(d->yazi, d->punto, metin);
}

void Belge::renk(double r, double g, double b)
{
    if (d->cr)
        cairo_set_source_rgb(d->cr, r, g, b);
}

void Belge::yaz(double x, double y, const QString& metin)
{
    if (!d->cr || metin.isEmpty())
        return;
    // Callers count y from the bottom of the page, cairo from the top: on a page 800 high, y = 100
    // becomes 700.
    cairo_move_to(d->cr, x, d->boy - y);
    const QByteArray u = cairo_metni(metin);
    cairo_show_text(d->cr, u.constData());
}

void Belge::sag_yaz(double x, double y, const QString& metin)
{
    // x is the right edge: a text 40 wide at x = 200 starts at 160.
    yaz(x - genislik(metin), y, metin);
}
void Belge::orta_yaz(double x, double y, const QString& metin)
{
    yaz(x - genislik(metin) / 2.0, y, metin);
}

void Belge::cizgi(double x1, double y1, double x2, double y2, double kalinlik)
{
    if (!d->cr)
        return;
    cairo_set_line_width(d->cr, kalinlik);
    cairo_move_to(d->cr, x1, d->boy - y1);
    cairo_line_to(d->cr, x2, d->boy - y2);
    cairo_stroke(d->cr);
}

void Belge::dikdortgen(double x, double y, double en, double boy, bool dolu, double kalinlik)
{
    if (!d->cr)
        return;
    // x and y name the lower left corner, cairo wants the upper left: with page height 800, y =
    // 100 and boy = 50 the top is at 650.
    cairo_rectangle(d->cr, x, d->boy - y - boy, en, boy);
    if (dolu) {
        cairo_fill(d->cr);
    } else {
        cairo_set_line_width(d->cr, kalinlik);
        cairo_stroke(d->cr);
    }
}

IslemSonucu Belge::bitir()
{
    if (d->bitti)
        return IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("PDF yazılamadı: belge zaten kapatıldı."));
    if (!d->yuzey && d->yazma_hatasi.isEmpty())
        sayfa_ekle(A4_GENISLIK, A4_YUKSEKLIK); // a document without pages still gets one empty page
    cairo_status_t durum = d->cr ? cairo_status(d->cr) : CAIRO_STATUS_SUCCESS;
    if (d->yuzey) {
        // Finishing sends the last chunks through yaz_cb, so it has to come before the flush. An
        // error already on the context is kept over the surface's own.
        cairo_surface_finish(d->yuzey);
        if (durum == CAIRO_STATUS_SUCCESS)
            durum = cairo_surface_status(d->yuzey);
    }
    errno = 0;
    // QFile buffers its writes, so a full disk may show up first at this flush.
    bool flush_ok = d->dosya.isOpen() && d->dosya.flush();
    if (d->dosya.isOpen() && !flush_ok && d->yazma_hatasi.isEmpty())
        d->yazma_hatasi = belge_dosyasi::yazma_nedeni(d->hedef, errno, d->dosya.errorString());
    // The file is closed before it is moved into place. Setting bitti makes a second call fail and
    // tells the destructor that nothing is left to clean up.
    d->kapat();
    d->bitti = true;
    QString neden = d->yazma_hatasi;
    // The file error comes first because it names the system's reason; cairo would just report a
    // write error.
    if (neden.isEmpty() && durum != CAIRO_STATUS_SUCCESS)
        neden = QString::fromUtf8(cairo_status_to_string(durum));
    if (neden.isEmpty()) {
        const IslemSonucu y = belge_dosyasi::yerine_koy(d->gecici, d->hedef);
        if (!y)
            neden = y.metin.isEmpty() ? QStringLiteral("dosya yerine konamadı") : y.metin;
    }
    if (!neden.isEmpty()) {
        QFile::remove(d->gecici);
        return IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("PDF yazılamadı: ") + neden);
    }
    return IslemSonucu::tamam();
}

} // namespace pdf
