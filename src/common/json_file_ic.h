#pragma once
// Internals shared by the parts of the data-file module (json_file*.cpp): the file-operation seam,
// the locked atomic write, and the SIMD primitives of the scanners. Not for other code.
#include "common/json_file.h"
#include "platform/dosya_kilidi.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#if defined(_MSC_VER)
#include <intrin.h>
#endif
// SSE2 is part of every x86-64 CPU; other CPUs take the scalar paths.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define MIZANOR_SSE2 1
#include <emmintrin.h>
#else
#define MIZANOR_SSE2 0
#endif

class QFile;
namespace json_file {

namespace ic {
enum class Okuma { Yok, Tamam, Hata };
} // namespace ic

struct BuyukListeErisim
{
    static ic::Okuma oku(BuyukListe& l, const QString& yol, QString* hata);
    // oku() and tara() together, using what was remembered of this version of the file.
    static ic::Okuma oku_ve_tara(BuyukListe& l, const QString& yol, QString* hata);
    static void tara(BuyukListe& l);
    static void girinti_bul(BuyukListe& l, size_t dizi_bas);
};

namespace ic {

// The seam: what the test hook makes of this operation (Ariza::Yok: it runs).
Ariza ariza(Islem i);
inline bool izin(Islem i)
{
    return ariza(i) == Ariza::Yok;
}
QString goster(const QString& yol);

// Smallest piece of a big list that gets a thread of its own when scanning (reading: eight times
// that). Below a few megabytes starting threads costs more than it saves.
constexpr size_t TARAMA_PARCASI = size_t(2) << 20;
extern size_t tarama_parcasi;

// nlohmann copies, compares and writes a value recursively: a text nested deeper than this would
// overflow the stack later (a 1 MB Windows stack holds a few thousand levels), so it reads as damaged.
constexpr size_t EN_DERIN = 2000;

inline size_t ilk_isaretli_bayt(uint64_t m)
{
#if defined(_MSC_VER)
    unsigned long i;
    _BitScanForward64(&i, m);
    return size_t(i) >> 3;
#else
    return size_t(__builtin_ctzll(m)) >> 3;
#endif
}

// Index of the lowest set bit of a non-zero mask.
inline size_t ilk_bit(unsigned m)
{
#if defined(_MSC_VER)
    unsigned long i;
    _BitScanForward(&i, m);
    return size_t(i);
#else
    return size_t(__builtin_ctz(m));
#endif
}

inline bool bosluk(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

inline bool hep_bosluk(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return bosluk(c); });
}

inline size_t bom_boyu(const char* p, size_t n)
{
    return (n >= 3 && uint8_t(p[0]) == 0xEF && uint8_t(p[1]) == 0xBB && uint8_t(p[2]) == 0xBF) ? 3 : 0;
}

// ---- Raw scanning of validated JSON text ----
//
// The helpers below take the text p[0, n) and `sinir` >= n, how far p may be read: loads of 16 bytes
// may look past n (never past sinir), but nothing at or past n counts.

// Index of the first byte of p[i, n) that is not a blank; n when none.
inline size_t bosluk_sonu(const char* p, size_t n, size_t sinir, size_t i)
{
#if MIZANOR_SSE2
    const __m128i bosluk_ = _mm_set1_epi8(' '), satir = _mm_set1_epi8('\n'), donus = _mm_set1_epi8('\r'),
                  sekme = _mm_set1_epi8('\t');
    while (i + 16 <= sinir && i < n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i b = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, bosluk_), _mm_cmpeq_epi8(v, satir)),
                                       _mm_or_si128(_mm_cmpeq_epi8(v, donus), _mm_cmpeq_epi8(v, sekme)));
        const unsigned m = unsigned(_mm_movemask_epi8(b)) ^ 0xFFFFu;
        if (m)
            return std::min(n, i + ilk_bit(m));
        i += 16;
    }
#else
    (void)sinir;
#endif
    while (i < n && bosluk(p[i]))
        ++i;
    return std::min(i, n);
}

// Index of the first byte of p[i, n) that is '"', '\\' or a control character; n when none.
inline size_t metin_ozel(const char* p, size_t n, size_t sinir, size_t i)
{
#if MIZANOR_SSE2
    const __m128i tirnak = _mm_set1_epi8('"'), ters = _mm_set1_epi8('\\'), kontrol = _mm_set1_epi8(0x1F);
    while (i + 16 <= sinir && i < n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i o = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, tirnak), _mm_cmpeq_epi8(v, ters)),
                                       _mm_cmpeq_epi8(_mm_min_epu8(v, kontrol), v));
        const unsigned m = unsigned(_mm_movemask_epi8(o));
        if (m)
            return std::min(n, i + ilk_bit(m));
        i += 16;
    }
#else
    (void)sinir;
    // Eight bytes at a time; the lowest flagged byte is exact.
    constexpr uint64_t bir = 0x0101010101010101ULL, yuksek = 0x8080808080808080ULL;
    auto sifir_var = [](uint64_t v) { return (v - bir) & ~v & yuksek; };
    while (i + 8 <= n) {
        uint64_t x;
        std::memcpy(&x, p + i, 8);
        const uint64_t o = sifir_var(x ^ (bir * '"')) | sifir_var(x ^ (bir * '\\')) | ((x - bir * 0x20) & ~x & yuksek);
        if (o)
            return i + ilk_isaretli_bayt(o);
        i += 8;
    }
#endif
    while (i < n) {
        const auto k = static_cast<unsigned char>(p[i]);
        if (k == '"' || k == '\\' || k < 0x20)
            break;
        ++i;
    }
    return std::min(i, n);
}

inline size_t bosluk_gec(const char* p, size_t n, size_t i)
{
    return bosluk_sonu(p, n, n, i);
}

// ---- Writing ----

// The whole content (the pieces one after another) to a temporary file beside `yol`, flushed and
// synced, then renamed over it.
bool atomik_yaz(const QString& yol, const std::vector<std::string_view>& parcalar, QString& hata);
bool atomik_yaz(const QString& yol, const char* veri, size_t boy, QString& hata);

// What a change writes: the new content as pieces (views into the bytes read or into `tampon`).
// `bozuk`: the content read was damaged; `eski` (its bytes) is kept beside the file first.
struct Yazilacak
{
    std::vector<std::string_view> parcalar;
    std::string tampon;
    std::vector<std::string> yeniler; // dumps of new records of a big-list change
    std::string acilis, ara;          // separators of a big-list change
    bool bozuk = false;
    std::string_view eski;
    void hepsi(std::string s)
    {
        tampon = std::move(s);
        parcalar.assign(1, std::string_view(tampon));
    }
};

// The pieces of a big list after a change: untouched elements straight from the bytes read. The
// views point into `l` and `y`: neither may move while they are used.
void parcalari_kur(const BuyukListe& l, const BuyukDegisiklik& d, Yazilacak& y);

// Writes the pieces to `yol` itself through a temporary file (`yerine` false: the temporary file
// takes the name `yol` but nothing is renamed over another file). Messages name `gorunen`. With
// `kaynak`, its bytes are written (copied slice by slice) before the pieces.
bool atomik_yaz_gecici(const QString& yol, const std::vector<std::string_view>& parcalar, QString& hata,
                       const QString& gorunen, QFile* kaynak = nullptr);

// How long a change waits for another process's lock.
int kilit_bekleme();
// The change counter of a data file (0 when it has none), and writing it on a new file's
// descriptor. Every change of ours writes its new file with the old one's counter plus one.
uint64_t surum_oku(const QString& yol);
void surum_yaz(int tanitici, uint64_t surum);
// The Turkish reason of a failed file operation from the system's error code (errno on Linux),
// naming `yol`; `genel` when the code says nothing more.
QString sistem_nedeni(const QString& yol, int sistem_hatasi, const QString& genel);
// Whether `yol` may be replaced by a new file: not a symbolic link, not a folder or another kind of
// entry, not read-only, in a folder that is a folder. False with the Turkish reason.
bool hedef_yazilabilir(const QString& yol, QString& hata);
// A file that is a symbolic link is read only when it leads to a file inside the folder that holds
// the link; false (read as missing) otherwise.
bool okunabilir_baglanti(const QString& yol);
// The new file `yeni` takes the permissions (and, where the process may, the owner) of `eski`.
void ozellikleri_aktar(const QString& eski, const QString& yeni);
// Raises the limit of open descriptors (soft limit towards the hard one) so `adet` more can be
// held at once; best effort.
void tanitici_siniri(size_t adet);
// A reader about to read `yol`: a change of several files that names it and was left unfinished
// (its writer died, or a rename failed) is finished or rolled back first, so a reader never sees
// half of one. Only outside the file's lock.
void okumadan_once(const QString& yol);
// Takes the lock of `yol`; false with the Turkish reason in `hata`.
bool kilit_al(platform::DosyaKilidi& k, const QString& yol, QString& hata, platform::DosyaHatasi* neden = nullptr);
// The folder is synced after a rename (best effort).
void klasoru_esitle(const QString& klasor);
// Keeps a damaged file beside itself before it is written over (nothing to keep in a blank one).
bool bozugu_sakla(const QString& yol, std::string_view bayt, Sonuc& s);
// Text of a failed write from the seam's fault or the system's error code.
QString yazma_hatasi(const QString& yol, Ariza a, int sistem_hatasi, const QString& genel);

// The journal of changes of several files (json_file_islem.cpp). `dosya_icin`: before a change
// of one file, a journal left by a dead process that names it is finished first.
constexpr const char* GUNLUK_ADI = GUNLUK_DOSYASI;
bool gunluk_dosyayi_iceriyor(const QString& klasor, const QString& yol);
// The folder, `yol`'s own or one above it, whose journal names `yol`; empty when none does.
QString dosyayi_iceren_gunluk(const QString& yol);
bool gunlugu_tamamla(const QString& klasor, QString& hata);

// The whole records that can be read from a damaged list text, in order: every object element
// before a cut, a damaged element in between skipped (kurtar() writes them back).
std::vector<std::string_view> kurtarilabilen_kayitlar(std::string_view metin);

// A blank text holds nothing to lose. NUL bytes are no blank: a file zeroed by a power cut held
// records.
inline bool bos_icerik(std::string_view s)
{
    return hep_bosluk(s);
}

// The message of a change refused because the file exists but cannot be read.
QString bozuk_metni(const QString& yol);
inline bool bozuk_reddi(Sonuc& s, const QString& yol)
{
    s.ok = false;
    s.bozuk_dosya = yol;
    s.hata = bozuk_metni(yol);
    return false;
}

// Every change of one file: under the file's lock, `hazirla` reads the current content and fills
// in the new one (false: nothing to write; an error goes into the result); then the damaged old
// content is kept aside when there is one, the new content written atomically and durably.
Sonuc kilitli_yaz(const QString& yol, const std::function<bool(Yazilacak&, Sonuc&)>& hazirla);

// A failed read as the result of a change.
inline bool okuma_hatasi(Sonuc& s, const QString& hata)
{
    s.ok = false;
    s.hata = hata;
    return false;
}

} // namespace ic
} // namespace json_file
