// The validating scanner of big lists: one pass that checks the JSON grammar as the full parser reads
// it and notes where each element lies, run in pieces side by side on big files.
#include "common/json_file_ic.h"
#include "common/paralel.h"

#include <simdjson.h>

#include <charconv>
#include <cstdlib>

namespace json_file {

using namespace ic;

namespace ic {
size_t tarama_parcasi = TARAMA_PARCASI;
} // namespace ic

namespace {

// One pass over the text that checks the JSON grammar as nlohmann reads it (UTF-8 is checked apart
// by simdjson's SIMD validator) and notes where each object element of the top-level array lies.
// No tree is built: memory is the list of spans. Containers are tracked on an explicit stack, so
// deep nesting cannot overflow the call stack.
class DogrulayanTarayici
{
  public:
    DogrulayanTarayici(const char* p, size_t n) : m_p(p), m_n(n) {}

    enum class Son { Hata, Bitti, Vardi };

    // The whole text: true when it is one valid array.
    bool tara(size_t i, std::vector<std::pair<size_t, size_t>>& elemanlar)
    {
        i = bas(i);
        if (i == std::string_view::npos)
            return false;
        if (i == BOS_DIZI)
            return true;
        return yuru(i, std::string_view::npos, elemanlar) == Son::Bitti;
    }

    // Start of the first element of the top-level array at or after i; npos when the text does not
    // open an array, BOS_DIZI when it is a valid empty array.
    static constexpr size_t BOS_DIZI = std::string_view::npos - 1;
    size_t bas(size_t i)
    {
        const char* const p = m_p;
        const size_t n = m_n;
        i = bosluk_sonu(p, n, n, i);
        if (i >= n || p[i] != '[')
            return std::string_view::npos;
        i = bosluk(i + 1);
        if (i < n && p[i] == ']')
            return bosluk(i + 1) == n ? BOS_DIZI : std::string_view::npos;
        return i;
    }

    // Goes on from i, where an element of the top-level array is expected. With `dur` set, stops
    // as soon as it gets to or past `dur`: Vardi when it stands there waiting for the next element
    // of the top-level array, Hata otherwise (the work is then done again by someone who knows).
    Son yuru(size_t i, size_t dur, std::vector<std::pair<size_t, size_t>>& elemanlar)
    {
        // The position lives in a local so that it stays in a register through the hot loop.
        constexpr size_t YOK = std::string_view::npos;
        const char* const p = m_p;
        const size_t n = m_n;
        m_yigin.assign(1, '[');
        size_t eleman_bas = 0;
        enum { Deger, Anahtar, Sonra } durum = Deger;
        for (;;) {
            switch (durum) {
            case Deger: {
                i = bosluk(i);
                if (i >= n)
                    return Son::Hata;
                if (i >= dur)
                    return i == dur && m_yigin.size() == 1 ? Son::Vardi : Son::Hata;
                if (m_yigin.size() == 1)
                    eleman_bas = i;
                const char k = p[i];
                if (k == '"') {
                    i = metin(i);
                } else if (k == '{' || k == '[') {
                    if (m_yigin.size() >= EN_DERIN)
                        return Son::Hata; // read as damaged, like the small files
                    m_yigin.push_back(k);
                    i = bosluk(i + 1);
                    if (i < n && p[i] == (k == '{' ? '}' : ']')) {
                        ++i;
                        m_yigin.pop_back();
                        durum = Sonra;
                    } else
                        durum = k == '{' ? Anahtar : Deger;
                    continue;
                } else if (k == 't')
                    i = sabit(i, "true", 4);
                else if (k == 'f')
                    i = sabit(i, "false", 5);
                else if (k == 'n')
                    i = sabit(i, "null", 4);
                else
                    i = sayi(i);
                if (i == YOK)
                    return Son::Hata;
                durum = Sonra;
                continue;
            }
            case Anahtar:
                i = bosluk(i);
                if (i >= n || p[i] != '"')
                    return Son::Hata;
                i = metin(i);
                if (i == YOK)
                    return Son::Hata;
                i = bosluk(i);
                if (i >= n || p[i] != ':')
                    return Son::Hata;
                ++i;
                durum = Deger;
                continue;
            case Sonra: {
                if (m_yigin.size() == 1 && p[eleman_bas] == '{')
                    elemanlar.emplace_back(eleman_bas, i);
                i = bosluk(i);
                if (i >= n)
                    return Son::Hata;
                const char ust = m_yigin.back();
                const char k = p[i];
                if (k == ',') {
                    ++i;
                    durum = ust == '{' ? Anahtar : Deger;
                    continue;
                }
                if (k != (ust == '{' ? '}' : ']'))
                    return Son::Hata;
                ++i;
                m_yigin.pop_back();
                if (m_yigin.empty())
                    return bosluk(i) == n ? Son::Bitti : Son::Hata;
                continue; // still Sonra: the container was a value of its parent
            }
            }
        }
    }

  private:
    // First non-blank at or after i. Most tokens follow each other directly or after one blank.
    size_t bosluk(size_t i) const
    {
        if (i<m_n&& static_cast<unsigned char>(m_p[i])> ' ')
            return i;
        if (i + 1 < m_n && m_p[i] == ' ' && static_cast<unsigned char>(m_p[i + 1]) > ' ')
            return i + 1;
        return bosluk_sonu(m_p, m_n, m_n, i);
    }

    int hex4(size_t j) const
    {
        if (j + 4 > m_n)
            return -1;
        int v = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char h = m_p[j + k];
            v <<= 4;
            if (h >= '0' && h <= '9')
                v |= h - '0';
            else if (h >= 'a' && h <= 'f')
                v |= h - 'a' + 10;
            else if (h >= 'A' && h <= 'F')
                v |= h - 'A' + 10;
            else
                return -1;
        }
        return v;
    }

    // End of the string whose opening quote is at i; npos when it is not a valid JSON string.
    size_t metin(size_t i) const
    {
        i = metin_ozel(m_p, m_n, m_n, i + 1);
        if (i < m_n && m_p[i] == '"')
            return i + 1; // the usual string: no escapes
        return metin_kacisli(i);
    }

    size_t metin_kacisli(size_t i) const
    {
        constexpr size_t YOK = std::string_view::npos;
        for (;;) {
            if (i >= m_n)
                return YOK;
            const auto k = static_cast<unsigned char>(m_p[i]);
            if (k == '"')
                return i + 1;
            if (k < 0x20)
                return YOK; // control characters must be escaped
            if (k != '\\') {
                i = metin_ozel(m_p, m_n, m_n, i + 1);
                continue;
            }
            const char e = c_at(i + 1);
            if (e == '"' || e == '\\' || e == '/' || e == 'b' || e == 'f' || e == 'n' || e == 'r' || e == 't') {
                i = metin_ozel(m_p, m_n, m_n, i + 2);
                continue;
            }
            if (e != 'u')
                return YOK;
            const int u = hex4(i + 2);
            if (u < 0)
                return YOK;
            i += 6;
            if (u >= 0xDC00 && u <= 0xDFFF)
                return YOK; // a low surrogate alone
            if (u >= 0xD800 && u <= 0xDBFF) {
                if (c_at(i) != '\\' || c_at(i + 1) != 'u')
                    return YOK;
                const int d = hex4(i + 2);
                if (d < 0xDC00 || d > 0xDFFF)
                    return YOK;
                i += 6;
            }
            i = metin_ozel(m_p, m_n, m_n, i);
        }
    }
    char c_at(size_t j) const { return j < m_n ? m_p[j] : '\0'; }

    size_t sabit(size_t i, const char* s, size_t n) const
    {
        if (i + n > m_n || std::memcmp(m_p + i, s, n) != 0)
            return std::string_view::npos;
        return i + n;
    }

    static bool rakam(char k) { return k >= '0' && k <= '9'; }

    size_t sayi(size_t i) const
    {
        constexpr size_t YOK = std::string_view::npos;
        auto c = [&]() { return c_at(i); };
        const size_t bas = i;
        if (c() == '-')
            ++i;
        const size_t tam_bas = i;
        if (c() == '0')
            ++i;
        else if (c() >= '1' && c() <= '9')
            while (rakam(c()))
                ++i;
        else
            return YOK;
        const size_t tam_hane = i - tam_bas;
        if (c() == '.') {
            ++i;
            if (!rakam(c()))
                return YOK;
            while (rakam(c()))
                ++i;
        }
        bool us = false;
        if (c() == 'e' || c() == 'E') {
            us = true;
            ++i;
            if (c() == '+' || c() == '-')
                ++i;
            if (!rakam(c()))
                return YOK;
            while (rakam(c()))
                ++i;
        }
        // The full parser refuses a number that overflows a double (1e400, 0.1e400, -0.9e309); tiny
        // ones become 0 and pass. Out of range is one or the other: the place of the first
        // significant digit, moved by the exponent, tells which.
        if (us || tam_hane > 300) {
            double v;
            const auto r = std::from_chars(m_p + bas, m_p + i, v);
            if (r.ec == std::errc::result_out_of_range) {
                long long us_degeri = 0;
                const char* e = static_cast<const char*>(std::memchr(m_p + bas, 'e', i - bas));
                if (!e)
                    e = static_cast<const char*>(std::memchr(m_p + bas, 'E', i - bas));
                if (e)
                    us_degeri = std::strtoll(std::string(e + 1, m_p + i).c_str(), nullptr, 10);
                long long buyukluk; // decimal exponent of the first significant digit, before `us_degeri`
                if (!(tam_hane == 1 && m_p[tam_bas] == '0')) {
                    buyukluk = static_cast<long long>(tam_hane) - 1;
                } else {
                    buyukluk = -1;
                    for (size_t k = tam_bas + 2; k < i && m_p[k] == '0'; ++k)
                        --buyukluk;
                }
                // Both are far from the limits of long long unless the exponent is: then its sign decides.
                const bool tasar = us_degeri > 0 ? (us_degeri > (1LL << 60) || buyukluk + us_degeri > 0)
                                                 : (us_degeri > -(1LL << 60) && buyukluk + us_degeri > 0);
                if (tasar)
                    return YOK;
            } else if (r.ec != std::errc())
                return YOK;
        }
        return i;
    }

    const char* const m_p;
    const size_t m_n;
    std::vector<char> m_yigin;
};

} // namespace

void BuyukListeErisim::girinti_bul(BuyukListe& l, size_t dizi_bas)
{
    l.m_girinti = 4;
    if (l.m_elemanlar.empty())
        return;
    const char* p = l.m_bayt.get();
    const size_t ilk = l.m_elemanlar.front().first;
    size_t satir = std::string_view::npos;
    for (size_t i = dizi_bas + 1; i < ilk; ++i)
        if (p[i] == '\n')
            satir = i;
    if (satir == std::string_view::npos)
        return;
    int g = 0;
    for (size_t i = satir + 1; i < ilk; ++i) {
        if (p[i] != ' ')
            return;
        ++g;
    }
    l.m_girinti = g;
}

namespace {

using Araliklar = std::vector<std::pair<size_t, size_t>>;

// Places where the top-level array most likely has an element start: a '{' first on its line
// after a line that ends in ','. A newline is never inside a valid string, so at such a place the
// text is between tokens; whether it is at the top level is only a guess, checked afterwards.
// `girinti`: the spaces before the first element on its line (npos: any).
size_t tahmini_eleman_basi(const char* p, size_t n, size_t i, size_t girinti)
{
    for (;;) {
        const void* s = std::memchr(p + i, '\n', n - i);
        if (!s)
            return n;
        const size_t satir = size_t(static_cast<const char*>(s) - p);
        size_t j = satir + 1;
        while (j < n && (p[j] == ' ' || p[j] == '\t' || p[j] == '\r'))
            ++j;
        size_t k = satir;
        while (k > i && (p[k - 1] == ' ' || p[k - 1] == '\t' || p[k - 1] == '\r'))
            --k;
        if (j < n && p[j] == '{' && k > i && p[k - 1] == ',' &&
            (girinti == std::string_view::npos || j - satir - 1 == girinti))
            return j;
        i = satir + 1;
    }
}

// Scans a big text in pieces side by side. Piece k (k > 0) starts at a guessed element start with
// the state a scan has there when the guess is right (waiting for an element of the top-level
// array) and stops at the next piece's start. The pieces are then checked in order: a piece whose
// scan from the true start stood at the next piece's start in that same state proves the next
// piece's guess, so its result is exactly what one scan from the beginning would have given. From
// the first piece that does not hold, the rest is scanned again in one go. UTF-8 is checked piece
// by piece too: every piece starts at an ASCII byte, so no character is cut.
bool parca_parca_tara(const char* p, size_t n, size_t bas, unsigned is_sayisi, Araliklar& elemanlar)
{
    using Son = DogrulayanTarayici::Son;
    // Nested lists of objects look alike; elements of the top level are indented like the first.
    size_t girinti = std::string_view::npos;
    {
        size_t i = bosluk_gec(p, n, bas);
        if (i < n && p[i] == '[') {
            const size_t ilk = bosluk_gec(p, n, i + 1);
            size_t satir = ilk;
            while (satir > i && p[satir - 1] != '\n')
                --satir;
            if (satir > i)
                girinti = ilk - satir;
        }
    }
    std::vector<size_t> baslar{bas};
    for (unsigned k = 1; k < is_sayisi; ++k) {
        const size_t aday = tahmini_eleman_basi(p, n, std::max(baslar.back() + 1, n / is_sayisi * k), girinti);
        if (aday >= n)
            break;
        baslar.push_back(aday);
    }
    const size_t adet = baslar.size();
    baslar.push_back(n);
    struct Parca
    {
        Araliklar elemanlar;
        Son son = Son::Hata;
        bool utf8 = false;
        bool tamam = false; // ran without throwing
    };
    std::vector<Parca> parcalar(adet);
    auto calis = [&](size_t k) {
        Parca& pc = parcalar[k];
        try {
            pc.utf8 = simdjson::validate_utf8(p + baslar[k], baslar[k + 1] - baslar[k]);
            if (pc.utf8) {
                DogrulayanTarayici t(p, n);
                pc.elemanlar.reserve((baslar[k + 1] - baslar[k]) / 256);
                size_t i = baslar[k];
                if (k == 0)
                    i = t.bas(i);
                const size_t dur = k + 1 < adet ? baslar[k + 1] : std::string_view::npos;
                if (i == std::string_view::npos)
                    pc.son = Son::Hata;
                else if (i == DogrulayanTarayici::BOS_DIZI)
                    pc.son = Son::Bitti;
                else
                    pc.son = t.yuru(i, dur, pc.elemanlar);
            }
            pc.tamam = true;
        } catch (...) {
        }
    };
    paralel::yan_yana(adet, calis);

    for (const Parca& pc : parcalar)
        if (pc.tamam && !pc.utf8)
            return false;
    size_t toplam = 0;
    for (const Parca& pc : parcalar)
        toplam += pc.elemanlar.size();
    elemanlar.clear();
    elemanlar.reserve(toplam);
    for (size_t k = 0; k < adet; ++k) {
        const Parca& pc = parcalar[k];
        const bool son_parca = k + 1 == adet;
        if (pc.tamam && pc.son == (son_parca ? Son::Bitti : Son::Vardi)) {
            elemanlar.insert(elemanlar.end(), pc.elemanlar.begin(), pc.elemanlar.end());
            if (son_parca)
                return true;
            continue;
        }
        // Piece k starts where a scan from the beginning stands waiting for an element (or is the
        // beginning): go on from there to the end.
        for (size_t j = k; j < adet; ++j)
            if (!parcalar[j].tamam && !simdjson::validate_utf8(p + baslar[j], baslar[j + 1] - baslar[j]))
                return false;
        DogrulayanTarayici t(p, n);
        size_t i = baslar[k];
        if (k == 0) {
            i = t.bas(i);
            if (i == std::string_view::npos)
                return false;
            if (i == DogrulayanTarayici::BOS_DIZI)
                return true;
        }
        Araliklar kalan;
        if (t.yuru(i, std::string_view::npos, kalan) != Son::Bitti)
            return false;
        elemanlar.insert(elemanlar.end(), kalan.begin(), kalan.end());
        return true;
    }
    return false;
}

} // namespace

void BuyukListeErisim::tara(BuyukListe& l)
{
    l.m_elemanlar.clear();
    l.m_girinti = 4;
    l.m_durum = Durum::Bozuk;
    const char* p = l.m_bayt ? l.m_bayt.get() : "";
    size_t n = l.m_boy;
    const size_t bas = bom_boyu(p, n);
    auto gecerli_mi = [&]() {
        const unsigned is_sayisi = paralel::is_sayisi(std::max<size_t>(1, n / tarama_parcasi));
        DogrulayanTarayici t(p, n);
        return is_sayisi > 1 ? parca_parca_tara(p, n, bas, is_sayisi, l.m_elemanlar)
                             : simdjson::validate_utf8(p + bas, n - bas) && t.tara(bas, l.m_elemanlar);
    };
    bool gecerli = gecerli_mi();
    // The full parser takes a NUL byte for the end of the text (what follows is never read). A NUL
    // stands nowhere in valid JSON, so a text that holds one failed above: it is scanned again up
    // to its first NUL (sound texts pay nothing for this).
    if (!gecerli && n > bas) {
        if (const void* nul = std::memchr(p + bas, 0, n - bas)) {
            n = size_t(static_cast<const char*>(nul) - p);
            l.m_elemanlar.clear();
            gecerli = gecerli_mi();
        }
    }
    if (!gecerli) {
        l.m_elemanlar.clear();
        l.m_elemanlar.shrink_to_fit();
        return;
    }
    l.m_elemanlar.shrink_to_fit();
    l.m_durum = Durum::Gecerli;
    girinti_bul(l, bosluk_gec(p, n, bas));
}

void test_tarama_parcasi_kur(size_t bayt)
{
    tarama_parcasi = bayt ? bayt : TARAMA_PARCASI;
}

} // namespace json_file
