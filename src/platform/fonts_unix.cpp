// Font files by their Windows names, mapped to metric-compatible families: Arial -> Liberation Sans,
// Calibri -> Carlito, Segoe UI -> DejaVu Sans (else Liberation Sans), DejaVu Sans as itself.
// Known Debian locations are tried first, then fontconfig; a fontconfig match only counts when it
// is of the asked family (fontconfig otherwise hands out any substitute).
#include "platform/fonts.h"

#include <algorithm>
#include <cctype>
#include <fontconfig/fontconfig.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <vector>

namespace platform {
namespace {

// Turns a Windows font file name into the path of an installed font file. A lookup lower-cases the
// name and asks a process-wide cache under a mutex; on a miss it walks a fixed table whose rows
// list acceptable faces in order of preference. For each face two folders are probed on disk
// before fontconfig is asked, and a fontconfig match counts only when family, weight class and
// slant class agree. A name outside the table, or one with no face installed, gives an empty
// string, which is cached like a found path.
struct Yuz
{
    const char* aile;
    int kalinlik;      // FC_WEIGHT_*
    int egim;          // FC_SLANT_*
    const char* dosya; // file name in the Debian font folders
};

struct Eslesme
{
    // Must be written in lower case: ara compares it exactly with a name that font_dosyasi has
    // already lower-cased, so a capital letter here would never match.
    const char* windows_adi;
    std::vector<Yuz> yuzler; // in order of preference
};

const std::vector<Eslesme>& eslesmeler()
{
    static const std::vector<Eslesme> e = {
        {"arial.ttf",
         {{"Liberation Sans", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN, "liberation2/LiberationSans-Regular.ttf"}}},
        {"arialbd.ttf", {{"Liberation Sans", FC_WEIGHT_BOLD, FC_SLANT_ROMAN, "liberation2/LiberationSans-Bold.ttf"}}},
        {"ariali.ttf",
         {{"Liberation Sans", FC_WEIGHT_REGULAR, FC_SLANT_ITALIC, "liberation2/LiberationSans-Italic.ttf"}}},
        {"arialbi.ttf",
         {{"Liberation Sans", FC_WEIGHT_BOLD, FC_SLANT_ITALIC, "liberation2/LiberationSans-BoldItalic.ttf"}}},
        {"calibri.ttf", {{"Carlito", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN, "crosextra/Carlito-Regular.ttf"}}},
        {"calibrib.ttf", {{"Carlito", FC_WEIGHT_BOLD, FC_SLANT_ROMAN, "crosextra/Carlito-Bold.ttf"}}},
        {"calibrii.ttf", {{"Carlito", FC_WEIGHT_REGULAR, FC_SLANT_ITALIC, "crosextra/Carlito-Italic.ttf"}}},
        {"calibriz.ttf", {{"Carlito", FC_WEIGHT_BOLD, FC_SLANT_ITALIC, "crosextra/Carlito-BoldItalic.ttf"}}},
        {"segoeui.ttf",
         {{"DejaVu Sans", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN, "dejavu/DejaVuSans.ttf"},
          {"Liberation Sans", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN, "liberation2/LiberationSans-Regular.ttf"}}},
        {"segoeuib.ttf",
         {{"DejaVu Sans", FC_WEIGHT_BOLD, FC_SLANT_ROMAN, "dejavu/DejaVuSans-Bold.ttf"},
          {"Liberation Sans", FC_WEIGHT_BOLD, FC_SLANT_ROMAN, "liberation2/LiberationSans-Bold.ttf"}}},
        {"dejavusans.ttf", {{"DejaVu Sans", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN, "dejavu/DejaVuSans.ttf"}}},
        {"dejavusans-bold.ttf", {{"DejaVu Sans", FC_WEIGHT_BOLD, FC_SLANT_ROMAN, "dejavu/DejaVuSans-Bold.ttf"}}},
    };
    return e;
}

bool dosya_var(const std::string& yol)
{
    struct stat st
    {
    };
    // stat follows symbolic links, so a link to a regular file counts while a folder does not. An
    // empty path fails too, which fontconfig_ile relies on for its no-match case.
    return stat(yol.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string kucuk(std::string s)
{
    // The parameter is unsigned char because tolower is undefined for negative values, which bytes
    // above 127 would be where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string fontconfig_ile(const Yuz& y)
{
    if (!FcInit())
        return {};
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(y.aile));
    FcPatternAddInteger(p, FC_WEIGHT, y.kalinlik);
    FcPatternAddInteger(p, FC_SLANT, y.egim);
    // Both substitution steps must run before FcFontMatch, which expects a pattern with the
    // configuration rules applied and the unset properties filled in.
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult r = FcResultNoMatch;
    FcPattern* m = FcFontMatch(nullptr, p, &r);
    std::string sonuc;
    if (m) {
        FcChar8* aile = nullptr;
        FcChar8* dosya = nullptr;
        int kalinlik = 0, egim = 0;
        // Weight and slant are compared as two classes each, not as exact values: a semi-bold face
        // satisfies a bold request but a medium one does not, and an oblique face satisfies an
        // italic request.
        if (FcPatternGetString(m, FC_FAMILY, 0, &aile) == FcResultMatch &&
            FcPatternGetString(m, FC_FILE, 0, &dosya) == FcResultMatch &&
            kucuk(reinterpret_cast<const char*>(aile)) == kucuk(y.aile) &&
            FcPatternGetInteger(m, FC_WEIGHT, 0, &kalinlik) == FcResultMatch &&
            (kalinlik >= FC_WEIGHT_DEMIBOLD) == (y.kalinlik >= FC_WEIGHT_DEMIBOLD) &&
            FcPatternGetInteger(m, FC_SLANT, 0, &egim) == FcResultMatch &&
            (egim != FC_SLANT_ROMAN) == (y.egim != FC_SLANT_ROMAN)) {
            // The file string belongs to the matched pattern, so it has to be copied before that
            // pattern is destroyed.
            sonuc = reinterpret_cast<const char*>(dosya);
        }
        FcPatternDestroy(m);
    }
    FcPatternDestroy(p);
    return dosya_var(sonuc) ? sonuc : std::string();
}

std::string ara(const std::string& ad)
{
    for (const Eslesme& e : eslesmeler()) {
        if (ad != e.windows_adi)
            continue;
        // All sources for one face are used up before the next face is tried. For segoeui.ttf, a
        // DejaVu Sans found by fontconfig therefore wins over a Liberation Sans lying in the
        // Debian folder.
        for (const Yuz& y : e.yuzler) {
            for (const char* kok : {"/usr/share/fonts/truetype/", "/usr/share/fonts/"}) {
                const std::string yol = std::string(kok) + y.dosya;
                if (dosya_var(yol))
                    return yol;
            }
            const std::string fc = fontconfig_ile(y);
            if (!fc.empty())
                return fc;
        }
    }
    return {};
}

} // namespace

std::string fonts_klasoru()
{
    return "/usr/share/fonts";
}

std::string font_dosyasi(const std::string& windows_adi)
{
    // Windows file names ignore case; answers are kept for the life of the process.
    static std::mutex kilit;
    static std::map<std::string, std::string> onbellek;
    const std::string ad = kucuk(windows_adi);
    // The lock is held through the search as well, so two threads asking for the same new name
    // search once, and fontconfig is entered by one thread at a time from here. Lower-casing needs
    // no shared state and stays outside.
    std::lock_guard<std::mutex> lock(kilit);
    auto it = onbellek.find(ad);
    // Empty answers are stored too, so a font installed later is not noticed until the process
    // restarts.
    if (it == onbellek.end())
        it = onbellek.emplace(ad, ara(ad)).first;
    return it->second;
}

} // namespace platform
