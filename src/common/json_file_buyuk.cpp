// Big lists (movements, sales): field access on the raw bytes of an element, reading the file into a
// padded buffer, and the change that keeps the bytes of every element it does not touch.
#include "common/json_file_ic.h"
#include "common/paralel.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <simdjson.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace json_file {

using namespace ic;

namespace {

// Index of the first bracket or quote of p[i, n); n when none.
inline size_t yapi_bul(const char* p, size_t n, size_t sinir, size_t i)
{
#if MIZANOR_SSE2
    // '[' and '{', ']' and '}' differ only in bit 5.
    const __m128i acan = _mm_set1_epi8('{'), kapanan = _mm_set1_epi8('}'), tirnak = _mm_set1_epi8('"'),
                  bit5 = _mm_set1_epi8(0x20);
    while (i + 16 <= sinir && i < n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i k = _mm_or_si128(v, bit5);
        const __m128i o =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(k, acan), _mm_cmpeq_epi8(k, kapanan)), _mm_cmpeq_epi8(v, tirnak));
        const unsigned m = unsigned(_mm_movemask_epi8(o));
        if (m)
            return std::min(n, i + ilk_bit(m));
        i += 16;
    }
#else
    (void)sinir;
#endif
    while (i < n) {
        const char k = p[i];
        if (k == '"' || k == '{' || k == '}' || k == '[' || k == ']')
            break;
        ++i;
    }
    return std::min(i, n);
}

// End (one past the closing quote) of the string starting at p[i] == '"'; npos when unterminated.
// `kacisli` tells whether it holds an escape.
size_t metin_sonu(const char* p, size_t n, size_t sinir, size_t i, bool* kacisli = nullptr)
{
    ++i;
    for (;;) {
        i = metin_ozel(p, n, sinir, i);
        if (i >= n)
            return std::string_view::npos;
        if (p[i] == '"')
            return i + 1;
        if (p[i] == '\\') {
            if (kacisli)
                *kacisli = true;
            i += 2;
        } else
            ++i;
    }
}

// End of the JSON value starting at p[i]; npos when it runs off the end.
size_t deger_sonu(const char* p, size_t n, size_t sinir, size_t i)
{
    if (i >= n)
        return std::string_view::npos;
    const char c = p[i];
    if (c == '"')
        return metin_sonu(p, n, sinir, i);
    if (c == '{' || c == '[') {
        int derinlik = 0;
        for (;;) {
            i = yapi_bul(p, n, sinir, i);
            if (i >= n)
                return std::string_view::npos;
            const char d = p[i];
            if (d == '"') {
                i = metin_sonu(p, n, sinir, i);
                if (i == std::string_view::npos)
                    return i;
                continue;
            }
            if (d == '{' || d == '[')
                ++derinlik;
            else if (--derinlik == 0)
                return i + 1;
            ++i;
        }
    }
    while (i < n && !bosluk(p[i]) && p[i] != ',' && p[i] != ']' && p[i] != '}')
        ++i;
    return i;
}

std::string metni_coz(std::string_view ham) // ham with its quotes
{
    const std::string_view ic = ham.substr(1, ham.size() >= 2 ? ham.size() - 2 : 0);
    if (ic.find('\\') == std::string_view::npos)
        return std::string(ic);
    const Json j = Json::parse(ham.begin(), ham.end(), nullptr, false);
    return j.is_string() ? j.get<std::string>() : std::string();
}

// True when the object text p[0, n) (p[0] == '{') holds no nested container and no escape. In such
// valid text every quote that is followed by a key's first letter opens a string, and that string
// ends at the next quote: a key can be found by its bytes, without walking the structure.
bool duz_nesne(const char* p, size_t n, size_t sinir)
{
    size_t i = 1;
#if MIZANOR_SSE2
    const __m128i ters = _mm_set1_epi8('\\'), acan = _mm_set1_epi8('{'), bit5 = _mm_set1_epi8(0x20);
    while (i + 16 <= sinir && i < n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i o = _mm_or_si128(_mm_cmpeq_epi8(v, ters), _mm_cmpeq_epi8(_mm_or_si128(v, bit5), acan));
        const unsigned m = unsigned(_mm_movemask_epi8(o));
        if (m)
            return i + ilk_bit(m) >= n;
        i += 16;
    }
#else
    (void)sinir;
#endif
    for (; i < n; ++i)
        if (p[i] == '\\' || p[i] == '{' || p[i] == '[')
            return false;
    return true;
}

// A key that duz_alan_bul can look for by its bytes.
bool duz_aranabilir(std::string_view anahtar)
{
    if (anahtar.empty())
        return false;
    const char c = anahtar.front();
    if (bosluk(c) || c == ':' || c == ',' || c == '}')
        return false;
    for (const char k : anahtar)
        if (k == '"' || k == '\\' || static_cast<unsigned char>(k) < 0x20)
            return false;
    return true;
}

// Raw value of the last top-level key `anahtar` of an object text for which duz_nesne holds.
bool duz_alan_bul(const char* p, size_t n, size_t sinir, std::string_view anahtar, std::string_view& deger)
{
    const size_t L = anahtar.size() + 2; // with its quotes
    bool bulundu = false;
    auto aday = [&](size_t q) {
        if (q + L > n || p[q] != '"' || p[q + L - 1] != '"' || std::memcmp(p + q + 1, anahtar.data(), L - 2) != 0)
            return;
        size_t j = bosluk_sonu(p, n, sinir, q + L);
        if (j >= n || p[j] != ':')
            return; // a string value that reads like the key
        j = bosluk_sonu(p, n, sinir, j + 1);
        const size_t son = deger_sonu(p, n, sinir, j);
        if (son == std::string_view::npos)
            return;
        deger = std::string_view(p + j, son - j);
        bulundu = true;
    };
    size_t i = 0;
#if MIZANOR_SSE2
    // Candidates: the key's first letter right after a position, a quote L - 1 bytes after it.
    const __m128i ilk = _mm_set1_epi8(anahtar.front()), tirnak = _mm_set1_epi8('"');
    while (i + L + 15 <= sinir && i < n) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + L - 1));
        unsigned m = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, ilk), _mm_cmpeq_epi8(b, tirnak))));
        while (m) {
            aday(i + ilk_bit(m));
            m &= m - 1;
        }
        i += 16;
    }
#endif
    for (; i + L <= n; ++i)
        if (p[i + 1] == anahtar.front())
            aday(i);
    return bulundu;
}

// Raw values of the top-level keys `anahtarlar[0, adet)` of the object text `ham` in one pass (the
// last one of each, like a full parse); a key not there leaves its `degerler` entry null. `sinir`
// is how far past ham.data() the buffer may be read.
void alanlari_bul(std::string_view ham, size_t sinir, const std::string_view* anahtarlar, size_t adet,
                  std::string_view* degerler)
{
    for (size_t k = 0; k < adet; ++k)
        degerler[k] = std::string_view();
    const char* p = ham.data();
    const size_t n = ham.size();
    if (n >= 2 && p[0] == '{' && duz_nesne(p, n, sinir) &&
        std::all_of(anahtarlar, anahtarlar + adet, [](std::string_view a) { return duz_aranabilir(a); })) {
        for (size_t k = 0; k < adet; ++k)
            duz_alan_bul(p, n, sinir, anahtarlar[k], degerler[k]);
        return;
    }
    size_t i = bosluk_sonu(p, n, sinir, 0);
    if (i >= n || p[i] != '{')
        return;
    i = bosluk_sonu(p, n, sinir, i + 1);
    while (i < n && p[i] == '"') {
        bool kacisli = false;
        const size_t ks = metin_sonu(p, n, sinir, i, &kacisli);
        if (ks == std::string_view::npos)
            return;
        const std::string_view kham(p + i, ks - i);
        size_t hangi = adet;
        if (!kacisli) {
            const std::string_view kic = kham.substr(1, kham.size() - 2);
            for (size_t k = 0; k < adet; ++k)
                if (anahtarlar[k] == kic) {
                    hangi = k;
                    break;
                }
        } else {
            const std::string cozulmus = metni_coz(kham);
            for (size_t k = 0; k < adet; ++k)
                if (anahtarlar[k] == cozulmus) {
                    hangi = k;
                    break;
                }
        }
        i = bosluk_sonu(p, n, sinir, ks);
        if (i >= n || p[i] != ':')
            return;
        i = bosluk_sonu(p, n, sinir, i + 1);
        const size_t vs = deger_sonu(p, n, sinir, i);
        if (vs == std::string_view::npos)
            return;
        // The same key may be asked twice: every entry gets it.
        for (size_t k = hangi; k < adet; ++k)
            if (k == hangi || anahtarlar[k] == anahtarlar[hangi])
                degerler[k] = std::string_view(p + i, vs - i);
        i = bosluk_sonu(p, n, sinir, vs);
        if (i >= n || p[i] != ',')
            break;
        i = bosluk_sonu(p, n, sinir, i + 1);
    }
}

// Raw value of the top-level key `anahtar` of the object text `ham` (the last one, like a full parse).
bool alan_bul(std::string_view ham, size_t sinir, std::string_view anahtar, std::string_view& deger)
{
    std::string_view d;
    alanlari_bul(ham, sinir, &anahtar, 1, &d);
    if (!d.data())
        return false;
    deger = d;
    return true;
}

// Indents every line after the first by `girinti` spaces: an element of an array dumped at depth 1.
void girintili_ekle(std::string& cikti, const Json& j, int girinti)
{
    const std::string d = dump(j, girinti);
    if (girinti <= 0) {
        cikti += d;
        return;
    }
    const std::string ek(size_t(girinti), ' ');
    size_t bas = 0;
    for (;;) {
        const size_t nl = d.find('\n', bas);
        if (nl == std::string::npos) {
            cikti.append(d, bas, std::string::npos);
            break;
        }
        cikti.append(d, bas, nl + 1 - bas);
        cikti += ek;
        bas = nl + 1;
    }
}

} // namespace

// ---- Elements of a big list ----

Eleman::Eleman(std::string_view ham, const char* tampon_sonu) : m_ham(ham), m_sonu(tampon_sonu) {}

size_t Eleman::sinir() const
{
    const char* son = m_ham.data() + m_ham.size();
    return m_sonu && m_sonu > son ? size_t(m_sonu - m_ham.data()) : m_ham.size();
}

bool Eleman::var(std::string_view anahtar) const
{
    std::string_view d;
    return alan_bul(m_ham, sinir(), anahtar, d);
}

void Eleman::alanlar(std::initializer_list<std::string_view> anahtarlar, std::string_view* degerler) const
{
    alanlari_bul(m_ham, sinir(), anahtarlar.begin(), anahtarlar.size(), degerler);
}

std::string Eleman::metin_degeri(std::string_view d)
{
    if (d.empty())
        return {};
    switch (d.front()) {
    case '"':
        return metni_coz(d);
    case 'n':
    case '{':
    case '[':
        return {};
    default:
        return std::string(d);
    }
}

bool Eleman::sayi_degeri(std::string_view d, double& deger)
{
    if (d.empty())
        return false;
    if (d.front() != '-' && (d.front() < '0' || d.front() > '9'))
        return false;
    double v = 0;
    const auto r = std::from_chars(d.data(), d.data() + d.size(), v);
    if (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)
        return false;
    deger = v;
    return true;
}

std::string Eleman::metin(std::string_view anahtar, bool* var_mi) const
{
    std::string_view d;
    const bool bulundu = alan_bul(m_ham, sinir(), anahtar, d);
    if (var_mi)
        *var_mi = bulundu;
    return bulundu ? metin_degeri(d) : std::string();
}

bool Eleman::sayi(std::string_view anahtar, double& deger) const
{
    std::string_view d;
    return alan_bul(m_ham, sinir(), anahtar, d) && sayi_degeri(d, deger);
}

std::string_view Eleman::ham_deger(std::string_view anahtar) const
{
    std::string_view d;
    return alan_bul(m_ham, sinir(), anahtar, d) ? d : std::string_view();
}

Json Eleman::json() const
{
    Json j = Json::parse(m_ham.begin(), m_ham.end(), nullptr, false);
    return j.is_object() ? j : Json::object();
}

namespace {

constexpr size_t PAY = simdjson::SIMDJSON_PADDING;

// Room for `boy` bytes and the scanner's padding, not filled in: the bytes are read straight into
// it. Big ones ask for huge pages, which take far fewer page faults to fill. `kapasite` gets what
// was really reserved.
char* tampon_ayir_ham(size_t boy, size_t& kapasite)
{
    const size_t toplam = boy + PAY;
    kapasite = toplam;
#ifdef Q_OS_LINUX
    constexpr size_t BUYUK_SAYFA = size_t(2) << 20;
    if (toplam >= 4 * BUYUK_SAYFA) {
        const size_t yuvarlak = (toplam + BUYUK_SAYFA - 1) / BUYUK_SAYFA * BUYUK_SAYFA;
        void* p = nullptr;
        if (::posix_memalign(&p, BUYUK_SAYFA, yuvarlak) != 0)
            return nullptr;
        (void)::madvise(p, yuvarlak, MADV_HUGEPAGE);
        kapasite = yuvarlak;
        return static_cast<char*>(p);
    }
#endif
    return static_cast<char*>(std::malloc(toplam));
}

// One big buffer let go of is kept for the next read: its pages are already there, so filling it
// again costs the copy, not the zeroing and faulting in of fresh pages. Small ones go back at once.
constexpr size_t HAVUZ_ALT_SINIRI = size_t(1) << 20;
struct Havuz
{
    std::mutex kilit;
    char* p = nullptr;
    size_t kapasite = 0;
};
Havuz& havuz()
{
    static Havuz h;
    return h;
}

void tampon_birak(char* p, size_t kapasite)
{
    if (p && kapasite >= HAVUZ_ALT_SINIRI) {
        Havuz& h = havuz();
        std::lock_guard<std::mutex> k(h.kilit);
        if (h.kapasite < kapasite) {
            std::swap(h.p, p);
            h.kapasite = kapasite;
        }
    }
    std::free(p);
}

std::shared_ptr<char> tampon_ayir(size_t boy)
{
    const size_t toplam = boy + PAY;
    char* p = nullptr;
    size_t kapasite = 0;
    if (toplam >= HAVUZ_ALT_SINIRI) {
        Havuz& h = havuz();
        std::lock_guard<std::mutex> k(h.kilit);
        // Not much bigger than needed: a small file does not hold on to a big buffer.
        if (h.p && h.kapasite >= toplam && h.kapasite / 2 <= toplam) {
            p = h.p;
            kapasite = h.kapasite;
            h.p = nullptr;
            h.kapasite = 0;
        }
    }
    if (!p)
        p = tampon_ayir_ham(boy, kapasite);
    if (!p)
        return {};
    try {
        return std::shared_ptr<char>(p, [kapasite](char* q) { tampon_birak(q, kapasite); });
    } catch (...) {
        std::free(p);
        return {};
    }
}

// Reads f[bas, bas + boy) into p; how many bytes came (fewer when the file is shorter), -1 on error.
qint64 parca_oku(QFile& f, char* p, qint64 bas, qint64 boy)
{
#ifndef Q_OS_WIN
    const int fd = f.handle();
    qint64 okunan = 0;
    while (okunan < boy) {
        const ssize_t r = ::pread(fd, p + okunan, size_t(boy - okunan), off_t(bas + okunan));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (r == 0)
            break;
        okunan += r;
    }
    return okunan;
#else
    if (!f.seek(bas))
        return -1;
    qint64 okunan = 0;
    while (okunan < boy) {
        const qint64 r = f.read(p + okunan, boy - okunan);
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        okunan += r;
    }
    return okunan;
#endif
}

} // namespace

// ---- What was read of each version of a big list ----

namespace {

// A fast 64-bit hash of the bytes (four lanes of multiply-rotate rounds). It tells two versions of
// a file apart; it guards against no one who picks bytes on purpose, and need not.
constexpr uint64_t K1 = 0x9E3779B185EBCA87ULL, K2 = 0xC2B2AE3D27D4EB4FULL, K3 = 0x165667B19E3779F9ULL;

inline uint64_t dondur(uint64_t x, int r)
{
    return (x << r) | (x >> (64 - r));
}
inline uint64_t tur(uint64_t a, uint64_t w)
{
    return dondur(a + w * K2, 31) * K1;
}
inline uint64_t karistir(uint64_t h)
{
    h ^= h >> 33;
    h *= K2;
    h ^= h >> 29;
    h *= K3;
    return h ^ (h >> 32);
}

uint64_t parca_ozeti(const char* p, size_t n)
{
    uint64_t a = K1 + K2, b = K2, c = 0, d = 0 - K1;
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        uint64_t w[4];
        std::memcpy(w, p + i, 32);
        a = tur(a, w[0]);
        b = tur(b, w[1]);
        c = tur(c, w[2]);
        d = tur(d, w[3]);
    }
    uint64_t h = dondur(a, 1) + dondur(b, 7) + dondur(c, 12) + dondur(d, 18) + n;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = dondur(h ^ tur(0, w), 27) * K1 + K3;
    }
    for (; i < n; ++i)
        h = dondur(h ^ (uint64_t(static_cast<unsigned char>(p[i])) * K3), 11) * K1;
    return karistir(h);
}

// The hash of a whole file: the hashes of its 1 MiB pieces folded in order, so pieces can be hashed
// side by side and straight from a small buffer as they are read.
constexpr size_t OZET_PARCASI = size_t(1) << 20;

uint64_t parcalari_katla(const std::vector<uint64_t>& ozetler, size_t boy)
{
    uint64_t h = K3 ^ boy;
    for (const uint64_t o : ozetler)
        h = dondur(h ^ o, 29) * K1 + K2;
    return karistir(h);
}

unsigned ozet_is_sayisi(size_t parca)
{
    if (parca < 8)
        return 1;
    return unsigned(std::min<size_t>({size_t(8), size_t(std::max(1u, std::thread::hardware_concurrency())), parca}));
}

// Runs `is(k, yer)` for every piece k of [0, parca), on a few threads when there are many; `yer` is
// a buffer slot of the thread's own, kept over its pieces.
void parcalarda(size_t parca, const std::function<void(size_t, std::unique_ptr<char[]>&)>& is)
{
    const unsigned n = ozet_is_sayisi(parca);
    std::atomic<size_t> siradaki{0};
    auto calis = [&]() {
        std::unique_ptr<char[]> yer;
        for (size_t k; (k = siradaki.fetch_add(1)) < parca;)
            is(k, yer);
    };
    std::vector<std::thread> isler;
    for (unsigned t = 1; t < n; ++t) {
        try {
            isler.emplace_back(calis);
        } catch (...) {
            break; // no thread to be had: this one does the rest
        }
    }
    calis();
    for (std::thread& t : isler)
        t.join();
}

uint64_t bellek_ozeti(const char* p, size_t boy)
{
    const size_t parca = (boy + OZET_PARCASI - 1) / OZET_PARCASI;
    std::vector<uint64_t> ozetler(parca);
    parcalarda(parca, [&](size_t k, std::unique_ptr<char[]>&) {
        const size_t bas = k * OZET_PARCASI;
        ozetler[k] = parca_ozeti(p + bas, std::min(OZET_PARCASI, boy - bas));
    });
    return parcalari_katla(ozetler, boy);
}

// Who a file is, as far as the system tells without reading it.
struct Kimlik
{
    uint64_t aygit = 0, dugum = 0;
    int64_t boy = -1, degisme = 0, durum_degisme = 0; // times in nanoseconds
    uint64_t sayac = 0;
    bool operator==(const Kimlik& o) const
    {
        return aygit == o.aygit && dugum == o.dugum && boy == o.boy && degisme == o.degisme &&
               durum_degisme == o.durum_degisme && sayac == o.sayac;
    }
};

bool kimlik_al(const QString& yol, Kimlik& k)
{
#ifndef Q_OS_WIN
    struct stat st;
    if (::stat(QFile::encodeName(yol).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    k.aygit = uint64_t(st.st_dev);
    k.dugum = uint64_t(st.st_ino);
    k.boy = int64_t(st.st_size);
    k.degisme = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    k.durum_degisme = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
#else
    const QFileInfo fi(yol);
    if (!fi.isFile())
        return false;
    k.boy = fi.size();
    k.degisme = fi.lastModified().toMSecsSinceEpoch();
    k.durum_degisme = fi.metadataChangeTime().toMSecsSinceEpoch();
#endif
    k.sayac = surum_oku(yol);
    return true;
}

struct Hatirlanan
{
    Kimlik kimlik;
    uint64_t ozet = 0;
    BuyukListe liste;
    uint64_t kullanim = 0;
};

// At most this many bytes of lists are remembered; the least recently used go first.
constexpr size_t HATIRLANAN_SINIRI = size_t(384) << 20;

struct Hafiza
{
    std::mutex kilit;
    std::map<QString, Hatirlanan> dosyalar;
    size_t toplam = 0;
    uint64_t saat = 0;
    std::atomic<unsigned long long> denetlenen{0}, hatirlanan{0};
};
Hafiza& hafiza()
{
    static Hafiza h;
    return h;
}

// The bytes of `yol` read through a small buffer and hashed; false when they cannot all be read or
// the file turns out not to be the one `k` describes.
#ifdef Q_OS_WIN
#define HAZIR_DON break
#else
#define HAZIR_DON return
#endif
bool dosya_ozeti(const QString& yol, const Kimlik& k, uint64_t& ozet)
{
    QFile f(yol);
    if (!izin(Islem::Ac) || !f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const size_t boy = size_t(k.boy);
    const size_t parca = (boy + OZET_PARCASI - 1) / OZET_PARCASI;
    std::vector<uint64_t> ozetler(parca);
    std::atomic<bool> tamam{true};
#ifdef Q_OS_WIN
    std::unique_ptr<char[]> yer_;
    for (size_t i = 0; i < parca; ++i) {
        std::unique_ptr<char[]>& yer = yer_;
#else
    parcalarda(parca, [&](size_t i, std::unique_ptr<char[]>& yer) {
#endif
        if (!tamam)
            HAZIR_DON;
        const size_t bas = i * OZET_PARCASI, n = std::min(OZET_PARCASI, boy - bas);
        if (!yer)
            yer.reset(new (std::nothrow) char[OZET_PARCASI]);
        if (!yer || parca_oku(f, yer.get(), qint64(bas), qint64(n)) != qint64(n)) {
            tamam = false;
            HAZIR_DON;
        }
        ozetler[i] = parca_ozeti(yer.get(), n);
#ifdef Q_OS_WIN
    }
#else
    });
#endif
    if (!tamam)
        return false;
    Kimlik sonra;
    if (!kimlik_al(yol, sonra) || !(sonra == k))
        return false;
    ozet = parcalari_katla(ozetler, boy);
    return true;
}
#undef HAZIR_DON

} // namespace

Okuma BuyukListeErisim::oku(BuyukListe& l, const QString& yol, QString* hata)
{
    l.m_bayt.reset();
    l.m_boy = 0;
    const QFileInfo fi(yol);
    // A link that leads out of its folder holds no data of ours.
    if (!fi.exists() || !okunabilir_baglanti(yol))
        return Okuma::Yok;
    QFile f(yol);
    auto hata_ver = [&]() {
        const int e = errno;
        if (hata)
            *hata = fi.isDir() ? QStringLiteral("“%1” bir klasör; veri dosyası olarak okunamaz.").arg(goster(yol))
                               : sistem_nedeni(yol, e, QStringLiteral("“%1” dosyası okunamadı.").arg(goster(yol)));
        l.m_bayt.reset();
        l.m_boy = 0;
        return Okuma::Hata;
    };
    errno = 0;
    if (fi.isDir() || !izin(Islem::Ac) || !f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return hata_ver();
    const qint64 boy = std::max<qint64>(f.size(), 0);
    l.m_bayt = tampon_ayir(size_t(boy));
    if (!l.m_bayt)
        return hata_ver();
    char* p = l.m_bayt.get();
    qint64 okunan = 0;
#ifndef Q_OS_WIN
    // A big file is copied out of the cache by a few threads at once: the copy and the faulting in
    // of the fresh pages then run side by side.
    const unsigned is_parcacigi = paralel::is_sayisi();
    if (boy >= 8 * qint64(tarama_parcasi) && is_parcacigi > 1) {
        // Whole pages each, together covering every byte (rounding down first would leave the last
        // few bytes of some sizes unread, and the file would read as cut).
        const qint64 parca = ((boy + is_parcacigi - 1) / is_parcacigi + 4095) / 4096 * 4096;
        std::vector<qint64> gelen(is_parcacigi, 0);
        paralel::yan_yana(is_parcacigi, [&](size_t t) {
            const qint64 bas = std::min(boy, qint64(t) * parca), son = std::min(boy, qint64(t + 1) * parca);
            gelen[t] = parca_oku(f, p + bas, bas, son - bas);
        });
        for (unsigned t = 0; t < is_parcacigi; ++t) {
            const qint64 bas = std::min(boy, qint64(t) * parca), son = std::min(boy, qint64(t + 1) * parca);
            if (gelen[t] < 0)
                return hata_ver();
            okunan += gelen[t];
            if (gelen[t] < son - bas)
                break; // the file got shorter while we read: what came before the gap is the content
        }
    } else
#endif
    {
        okunan = parca_oku(f, p, 0, boy);
        if (okunan < 0)
            return hata_ver();
    }
    // A file that grew while we read (not ours: we hold the lock when it matters) is read on.
    if (okunan == boy) {
        std::string ek;
        char tampon[65536];
        for (;;) {
            const qint64 r = parca_oku(f, tampon, okunan + qint64(ek.size()), qint64(sizeof tampon));
            if (r <= 0)
                break;
            ek.append(tampon, size_t(r));
        }
        if (!ek.empty()) {
            std::shared_ptr<char> yeni = tampon_ayir(size_t(okunan) + ek.size());
            if (!yeni)
                return hata_ver();
            std::memcpy(yeni.get(), p, size_t(okunan));
            std::memcpy(yeni.get() + okunan, ek.data(), ek.size());
            l.m_bayt = std::move(yeni);
            p = l.m_bayt.get();
            okunan += qint64(ek.size());
        }
    }
    l.m_boy = size_t(okunan);
    std::memset(p + l.m_boy, 0, PAY);
    return Okuma::Tamam;
}

Okuma BuyukListeErisim::oku_ve_tara(BuyukListe& l, const QString& yol, QString* hata)
{
    Hafiza& h = hafiza();
    const QString anahtar = QFileInfo(yol).absoluteFilePath();
    Kimlik k;
    const bool kimlik_var = kimlik_al(yol, k) && okunabilir_baglanti(yol);
    if (kimlik_var) {
        bool var = false;
        uint64_t ozet = 0;
        BuyukListe aday;
        {
            std::lock_guard<std::mutex> kilit(h.kilit);
            const auto it = h.dosyalar.find(anahtar);
            if (it != h.dosyalar.end() && it->second.kimlik == k) {
                var = true;
                ozet = it->second.ozet;
                aday = it->second.liste;
                it->second.kullanim = ++h.saat;
            }
        }
        uint64_t simdiki = 0;
        if (var && dosya_ozeti(yol, k, simdiki) && simdiki == ozet) {
            l = std::move(aday);
            ++h.hatirlanan;
            return Okuma::Tamam;
        }
    }
    {
        // The old version goes before the new one is read: its buffer can take the new bytes.
        std::lock_guard<std::mutex> kilit(h.kilit);
        const auto it = h.dosyalar.find(anahtar);
        if (it != h.dosyalar.end()) {
            h.toplam -= it->second.liste.m_boy;
            h.dosyalar.erase(it);
        }
    }
    const Okuma r = oku(l, yol, hata);
    if (r != Okuma::Tamam)
        return r;
    tara(l);
    ++h.denetlenen;
    if (!kimlik_var || size_t(k.boy) != l.m_boy || l.m_boy > HATIRLANAN_SINIRI)
        return r;
    // The identity was taken before the read: when the file changed in between, the next read finds
    // its bytes do not match these and reads it afresh.
    Hatirlanan yeni;
    yeni.kimlik = k;
    yeni.ozet = bellek_ozeti(l.m_bayt.get(), l.m_boy);
    yeni.liste = l;
    std::lock_guard<std::mutex> kilit(h.kilit);
    yeni.kullanim = ++h.saat;
    h.toplam += l.m_boy;
    h.dosyalar[anahtar] = std::move(yeni);
    while (h.toplam > HATIRLANAN_SINIRI && h.dosyalar.size() > 1) {
        auto en_eski = h.dosyalar.begin();
        for (auto it = h.dosyalar.begin(); it != h.dosyalar.end(); ++it)
            if (it->second.kullanim < en_eski->second.kullanim)
                en_eski = it;
        h.toplam -= en_eski->second.liste.m_boy;
        h.dosyalar.erase(en_eski);
    }
    return r;
}

OkumaSayimi okuma_sayimi()
{
    OkumaSayimi s;
    s.denetlenen = hafiza().denetlenen.load();
    s.hatirlanan = hafiza().hatirlanan.load();
    return s;
}

void okunanlari_unut()
{
    Hafiza& h = hafiza();
    std::map<QString, Hatirlanan> eski;
    {
        std::lock_guard<std::mutex> kilit(h.kilit);
        eski.swap(h.dosyalar);
        h.toplam = 0;
    }
}

BuyukListe BuyukListe::oku(const QString& yol)
{
    BuyukListe l;
    okumadan_once(yol);
    if (QFileInfo(yol).isDir())
        return l; // a folder holds no records: missing
    switch (BuyukListeErisim::oku_ve_tara(l, yol, nullptr)) {
    case Okuma::Yok:
        l.m_durum = Durum::Yok;
        return l;
    case Okuma::Hata:
        l.m_durum = Durum::Bozuk;
        return l;
    case Okuma::Tamam:
        break;
    }
    return l;
}

BuyukListe BuyukListe::bayttan(const QByteArray& bayt)
{
    BuyukListe l;
    l.m_boy = size_t(bayt.size());
    l.m_bayt = tampon_ayir(l.m_boy);
    if (!l.m_bayt)
        throw std::bad_alloc();
    std::memcpy(l.m_bayt.get(), bayt.constData(), l.m_boy);
    std::memset(l.m_bayt.get() + l.m_boy, 0, PAY);
    BuyukListeErisim::tara(l);
    return l;
}

Eleman BuyukListe::eleman(size_t i) const
{
    const auto& s = m_elemanlar.at(i);
    return Eleman(std::string_view(m_bayt.get() + s.first, s.second - s.first), m_bayt.get() + m_boy);
}

void ic::parcalari_kur(const BuyukListe& l, const BuyukDegisiklik& d, Yazilacak& y)
{
    // The new file as pieces: untouched elements are written straight from the bytes read, a run
    // of neighbours whose separator already reads ",\n<indent>" as one piece.
    const int g = l.girinti();
    y.acilis = "[\n" + std::string(size_t(std::max(g, 0)), ' ');
    y.ara = ",\n" + std::string(size_t(std::max(g, 0)), ' ');
    const std::string& ara = y.ara;
    const std::string_view ara_v(ara);
    y.yeniler.clear();
    y.yeniler.reserve(d.basa.size() + d.sona.size()); // reserved so views stay valid
    std::vector<std::string_view>& parcalar = y.parcalar;
    parcalar.clear();
    bool ilk = true;
    auto ayirac = [&]() {
        parcalar.emplace_back(ilk ? std::string_view(y.acilis) : ara_v);
        ilk = false;
    };
    auto yeni_ekle = [&](const Json& j) {
        ayirac();
        y.yeniler.emplace_back();
        girintili_ekle(y.yeniler.back(), j, g);
        parcalar.emplace_back(y.yeniler.back());
    };
    for (const Json& j : d.basa)
        yeni_ekle(j);
    const char* son_bitis = nullptr; // end of the last piece taken from the bytes read
    for (size_t i = 0; i < l.boyut(); ++i) {
        const Eleman e = l.eleman(i);
        if (d.cikar && d.cikar(e))
            continue;
        const std::string_view h = e.ham();
        if (son_bitis && size_t(h.data() - son_bitis) == ara.size() &&
            std::memcmp(son_bitis, ara.data(), ara.size()) == 0) {
            // Right after the previous piece, with the very separator we would write: grow it.
            parcalar.back() =
                std::string_view(parcalar.back().data(), size_t(h.data() + h.size() - parcalar.back().data()));
        } else {
            ayirac();
            parcalar.push_back(h);
        }
        son_bitis = h.data() + h.size();
    }
    for (const Json& j : d.sona)
        yeni_ekle(j);
    parcalar.emplace_back(ilk ? "[]" : "\n]");
}

Sonuc buyuk_degistir(const QString& yol, const std::function<bool(const BuyukListe&, BuyukDegisiklik&)>& planla)
{
    BuyukListe l;
    return kilitli_yaz(yol, [&](Yazilacak& y, Sonuc& s) {
        QString hata;
        if (BuyukListeErisim::oku_ve_tara(l, yol, &hata) == Okuma::Hata)
            return okuma_hatasi(s, hata);
        BuyukDegisiklik d;
        if (!planla(l, d))
            return false;
        // Writing over a damaged list would lose every record in it.
        if (l.durum() == Durum::Bozuk && !bos_icerik(l.bayt()))
            return bozuk_reddi(s, yol);
        parcalari_kur(l, d, y);
        return true;
    });
}

} // namespace json_file
