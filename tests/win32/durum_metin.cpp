// UTF-8 <-> UTF-16, the system's error texts and the quoting of command lines.
#include "cerceve.h"
#include "platform/win32_metin.h"

#include <shellapi.h>
#include <windows.h>

using namespace platform::win32;

namespace {

// One text in both encodings. The wide side of the non-ASCII rows is spelled in code points, so a
// source file read in the wrong encoding cannot change both sides alike.
struct MetinSatiri
{
    const char* ad;
    std::string utf8;
    std::wstring utf16;
};

const std::vector<MetinSatiri>& metin_satirlari()
{
    // The row with the zero gives its length, 3, because a plain literal would end at the zero;
    // the conversions must go by length too.
    static const std::vector<MetinSatiri> s = {
        {"empty", "", L""},
        {"ASCII", "Mizanor 2025", L"Mizanor 2025"},
        {"small Turkish letters", "çğıöşü", L"\u00e7\u011f\u0131\u00f6\u015f\u00fc"},
        {"capital Turkish letters", "ÇĞİÖŞÜ", L"\u00c7\u011e\u0130\u00d6\u015e\u00dc"},
        {"circumflex letters", "âîûÂÎÛ", L"\u00e2\u00ee\u00fb\u00c2\u00ce\u00db"},
        {"lira sign and dashes", "₺ – …", L"\u20ba \u2013 \u2026"},
        {"outside the BMP (surrogate pairs)", "😀𝄞", L"\U0001F600\U0001D11E"},
        {"embedded zero", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    return s;
}

} // namespace

DURUM(metin_gidis_donus, "win32_metin: genis/dar round-trip every Turkish letter and characters outside the BMP")
{
    for (const MetinSatiri& s : metin_satirlari()) {
        deneme::satir(s.ad);
        // Each direction is compared on its own, as a round trip alone would pass if both made
        // matching mistakes.
        ESIT(genis(s.utf8), s.utf16);
        ESIT(dar(s.utf16), s.utf8);
        ESIT(dar(genis(s.utf8)), s.utf8);
    }
    deneme::satir("surrogate pair is two UTF-16 units");
    // U+1F600 becomes D83D DE00.
    ESIT(genis("😀").size(), std::size_t(2));
    deneme::satir("invalid UTF-8 becomes U+FFFD, never a crash");
    // The literal is split because a hex escape takes every hex digit that follows: "\xfeb" would
    // be a single escape.
    const std::wstring w = genis("a\xff\xfe"
                                 "b");
    // One replacement character for both bad bytes or one for each is accepted.
    DOGRU(w.size() >= 3 && w.front() == L'a' && w.back() == L'b' && w.find(L'\uFFFD') != std::wstring::npos);
    deneme::satir("lone surrogate");
    DOGRU(!dar(std::wstring(1, wchar_t(0xD800))).empty());
}

DURUM(metin_sistem_hatasi, "win32_metin: sistem_hatasi gives the system's text without a line break, or the code")
{
    struct S
    {
        const char* ad;
        DWORD kod;
    };
    for (const S& s : {S{"file not found", ERROR_FILE_NOT_FOUND}, S{"access denied", ERROR_ACCESS_DENIED},
                       S{"disk full", ERROR_DISK_FULL}}) {
        deneme::satir(s.ad);
        const std::string m = sistem_hatasi(s.kod);
        DOGRU(!m.empty());
        // Windows ends its message texts with a line break, which has to be cut off.
        DOGRU(m.back() != '\n' && m.back() != '\r' && m.back() != ' ');
    }
    deneme::satir("unknown code");
    // Bit 29 marks codes reserved for applications, so the system has no text for this one. The
    // number is expected in decimal: "Hata kodu 536936447".
    ESIT(sistem_hatasi(0x2000FFFF), std::string("Hata kodu ") + std::to_string(0x2000FFFFul));
}

DURUM(metin_komut_satiri,
      "win32_metin: komut_satiri quotes arguments so that CommandLineToArgvW returns them unchanged")
{
    struct S
    {
        const char* ad;
        std::vector<std::string> args;
    };
    const std::vector<S> satirlar = {
        {"plain", {"--satis", "12"}},
        {"blanks", {"C:\\Program Files\\Mizanör\\veriler\\a b.pdf"}},
        {"empty argument", {"", "x", ""}},
        {"quotes", {"\"", "a\"b", "\"tırnaklı\" ad"}},
        {"backslashes before a quote and at the end", {"a\\\"b", "klasör\\", "çift\\\\", "\\\\sunucu\\pay\\"}},
        {"tab and newline", {"a\tb", "satır\nsatır"}},
        {"Turkish letters and outside the BMP", {"Şahin Işık Çağrı", "İĞÜ😀"}},
        {"option-like", {"-print-to", "Fiş Yazıcısı 80mm", "/t"}},
    };
    for (const S& s : satirlar) {
        deneme::satir(s.ad);
        const std::wstring program = L"C:\\Program Files\\Mizanör\\Mizanor.exe";
        const std::wstring satir = komut_satiri(program, s.args);
        int n = 0;
        wchar_t** w = CommandLineToArgvW(satir.c_str(), &n);
        // DOGRU also gives its result, so a failed parse is recorded and the loop moves on without
        // touching the null array.
        if (!DOGRU(w != nullptr))
            continue;
        std::vector<std::string> gelen;
        // Entry 0 is the program, which is parsed by other rules and compared separately below.
        for (int i = 1; i < n; ++i)
            gelen.push_back(dar(w[i]));
        ESIT(dar(w[0]), dar(program));
        // One call frees the array together with its strings, so w[0] has to be read before it;
        // `gelen` holds copies.
        LocalFree(w);
        ESIT(gelen, s.args);
    }
}
