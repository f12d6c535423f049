#include "common/json_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QThread>

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>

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
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace json_file {

namespace {

// A lock older than this belongs to a process that died while holding it.
constexpr int KILIT_BAYAT_MS = 10000;
// How long a change waits for another process to finish its change of the same file.
int kilit_bekleme_ms = 8000;
// Smallest piece of a big list that gets a thread of its own when scanning (reading: eight times
// that). Below a few megabytes starting threads costs more than it saves.
constexpr size_t TARAMA_PARCASI = size_t(2) << 20;
size_t tarama_parcasi = TARAMA_PARCASI;

std::function<bool(Islem)>& kanca()
{
    static std::function<bool(Islem)> k;
    return k;
}

bool izin(Islem i)
{
    const auto& k = kanca();
    return !k || k(i);
}

QString goster(const QString& yol) { return QDir::toNativeSeparators(yol); }

// Index of the lowest byte whose top bit is set in a non-zero mask (little-endian byte order).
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

inline bool bosluk(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

bool hep_bosluk(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return bosluk(c); });
}

size_t bom_boyu(const char* p, size_t n)
{
    return (n >= 3 && uint8_t(p[0]) == 0xEF && uint8_t(p[1]) == 0xBB && uint8_t(p[2]) == 0xBF) ? 3 : 0;
}

enum class Okuma { Yok, Tamam, Hata };

// Reads the whole file into `bayt`, keeping `pay` bytes of spare capacity behind it for the scanner.
Okuma dosya_oku(const QString& yol, std::string& bayt, size_t pay, QString* hata)
{
    bayt.clear();
    QFileInfo fi(yol);
    if (!fi.exists())
        return Okuma::Yok;
    QFile f(yol);
    if (!izin(Islem::Ac) || !f.open(QIODevice::ReadOnly)) {
        if (hata)
            *hata = QStringLiteral("“%1” dosyası okunamadı: %2").arg(goster(yol), f.errorString());
        return Okuma::Hata;
    }
    const qint64 boy = f.size();
    bayt.reserve(size_t(std::max<qint64>(boy, 0)) + pay);
    bayt.resize(size_t(std::max<qint64>(boy, 0)));
    qint64 okunan = 0;
    while (okunan < boy) {
        const qint64 r = f.read(bayt.data() + okunan, boy - okunan);
        if (r < 0) {
            if (hata)
                *hata = QStringLiteral("“%1” dosyası okunamadı: %2").arg(goster(yol), f.errorString());
            bayt.clear();
            return Okuma::Hata;
        }
        if (r == 0)
            break;
        okunan += r;
    }
    bayt.resize(size_t(okunan));
    // A file that grew while we read (not ours: we hold the lock when it matters) is read on.
    char ek[65536];
    for (;;) {
        const qint64 r = f.read(ek, sizeof ek);
        if (r <= 0)
            break;
        bayt.append(ek, size_t(r));
    }
    if (bayt.capacity() < bayt.size() + pay)
        bayt.reserve(bayt.size() + pay);
    return Okuma::Tamam;
}

void klasoru_esitle(const QString& klasor)
{
#ifndef Q_OS_WIN
    // QSaveFile renames but does not sync the folder: without this a power cut can undo the rename.
    // Best effort: some file systems refuse fsync on a folder.
    if (!izin(Islem::Sync))
        return;
    const QByteArray k = QFile::encodeName(klasor);
    const int fd = ::open(k.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(klasor);
#endif
}

// The whole content (the pieces one after another) to a temporary file beside `yol`, flushed and
// synced, then renamed over it.
bool atomik_yaz(const QString& yol, const std::vector<std::string_view>& parcalar, QString& hata)
{
    const QString ad = goster(yol);
    for (int deneme = 0;; ++deneme) {
        QSaveFile f(yol);
        f.setDirectWriteFallback(false);
        if (!izin(Islem::Ac) || !f.open(QIODevice::WriteOnly)) {
            hata = QStringLiteral("“%1” dosyası yazmak için açılamadı: %2").arg(ad, f.errorString());
            return false;
        }
        size_t toplam = 0;
        for (const std::string_view& p : parcalar)
            toplam += p.size();
        bool yazildi = izin(Islem::Yaz);
        // Big contents go out in slices; on Linux the disk starts on each slice while the next one
        // is copied, so the sync below waits for less. The sync stays what makes the file durable.
        constexpr size_t DILIM = size_t(8) << 20;
#ifdef Q_OS_LINUX
        qint64 yazilan = 0, baslatilan = 0;
#endif
        for (size_t k = 0; yazildi && k < parcalar.size(); ++k) {
            std::string_view kalan = parcalar[k];
            while (yazildi && !kalan.empty()) {
                const std::string_view dilim = kalan.substr(0, DILIM);
                yazildi = f.write(dilim.data(), qint64(dilim.size())) == qint64(dilim.size());
                kalan.remove_prefix(dilim.size());
#ifdef Q_OS_LINUX
                yazilan += qint64(dilim.size());
                if (yazildi && yazilan - baslatilan >= qint64(DILIM) && f.handle() >= 0) {
                    (void)::sync_file_range(f.handle(), baslatilan, yazilan - baslatilan, SYNC_FILE_RANGE_WRITE);
                    baslatilan = yazilan;
                }
#endif
            }
        }
        if (!yazildi) {
            hata = QStringLiteral("“%1” dosyasına yazılamadı: %2").arg(ad, f.errorString());
            f.cancelWriting();
            return false;
        }
        if (!izin(Islem::Flush) || !f.flush()) {
            hata = QStringLiteral("“%1” dosyasına yazılamadı: %2").arg(ad, f.errorString());
            f.cancelWriting();
            return false;
        }
        bool esit = izin(Islem::Sync);
        if (esit && f.handle() >= 0) {
#ifdef Q_OS_WIN
            esit = ::_commit(f.handle()) == 0;
#else
            esit = ::fsync(f.handle()) == 0;
#endif
        }
        if (!esit) {
            hata = QStringLiteral("“%1” dosyası diske yazılamadı.").arg(ad);
            f.cancelWriting();
            return false;
        }
        if (!izin(Islem::Yeniden_adlandir)) {
            hata = QStringLiteral("“%1” dosyası yenisiyle değiştirilemedi.").arg(ad);
            f.cancelWriting();
            return false;
        }
#ifndef Q_OS_WIN
        // Replacing a big file frees the old one's blocks and cached pages inside rename(), which
        // takes long. Holding the old file open moves that work to its last close, done aside.
        int eski = -1;
        if (toplam >= (size_t(4) << 20))
            eski = ::open(QFile::encodeName(yol).constData(), O_RDONLY | O_CLOEXEC);
        const bool tamam = f.commit();
        if (eski >= 0) {
            if (tamam)
                std::thread([eski]() { ::close(eski); }).detach();
            else
                ::close(eski);
        }
        if (tamam)
            break;
#else
        if (f.commit())
            break;
#endif
#ifdef Q_OS_WIN
        // A virus scanner or the indexer may hold the old file for a moment: try again a little later.
        if (f.error() == QFileDevice::RenameError && deneme < 5) {
            QThread::msleep(50UL << deneme);
            continue;
        }
#endif
        hata = QStringLiteral("“%1” dosyası yenisiyle değiştirilemedi: %2").arg(ad, f.errorString());
        return false;
    }
    klasoru_esitle(QFileInfo(yol).absolutePath());
    return true;
}

bool atomik_yaz(const QString& yol, const char* veri, size_t boy, QString& hata)
{
    return atomik_yaz(yol, std::vector<std::string_view>{std::string_view(veri, boy)}, hata);
}

bool atomik_yaz(const QString& yol, const std::string& s, QString& hata)
{
    return atomik_yaz(yol, s.data(), s.size(), hata);
}

// Keeps a damaged file beside itself before it is written over. Nothing to keep in an empty file.
bool bozugu_sakla(const QString& yol, std::string_view bayt, Sonuc& s)
{
    if (hep_bosluk(bayt))
        return true;
    const QString taban =
        yol + QStringLiteral(".bozuk-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString ad = taban;
    for (int i = 2; QFileInfo::exists(ad); ++i)
        ad = taban + QLatin1Char('-') + QString::number(i);
    QString hata;
    if (!atomik_yaz(ad, bayt.data(), bayt.size(), hata)) {
        s.ok = false;
        s.hata = QStringLiteral("“%1” dosyası bozuk ve yedeği alınamadığı için üzerine yazılmadı. %2")
                     .arg(goster(yol), hata);
        return false;
    }
    s.bozuk_kopya = ad;
    return true;
}

// Runs `is` while holding the file's inter-process lock.
Sonuc kilit_altinda(const QString& yol, const std::function<void(Sonuc&)>& is)
{
    Sonuc s;
    const QFileInfo fi(yol);
    const QString klasor = fi.absolutePath();
    if (!QFileInfo(klasor).isDir() && !QDir().mkpath(klasor)) {
        s.ok = false;
        s.hata = QStringLiteral("“%1” klasörü oluşturulamadı.").arg(goster(klasor));
        return s;
    }
    QLockFile kilit(yol + QStringLiteral(".lock"));
    kilit.setStaleLockTime(KILIT_BAYAT_MS);
    if (!izin(Islem::Kilit) || !kilit.tryLock(kilit_bekleme_ms)) {
        s.ok = false;
        s.hata = QStringLiteral("“%1” dosyası şu anda başka bir işlem tarafından değiştiriliyor; "
                                "değişiklik kaydedilemedi. Lütfen biraz sonra tekrar deneyin.")
                     .arg(goster(yol));
        return s;
    }
    try {
        is(s);
    } catch (const std::exception& e) {
        s.ok = false;
        s.yazildi = false;
        s.hata = QStringLiteral("“%1” dosyası değiştirilemedi: %2").arg(goster(yol), QString::fromUtf8(e.what()));
    }
    return s;
}

// nlohmann copies, compares and writes a value recursively: a text nested deeper than this would
// overflow the stack later (a 1 MB Windows stack holds a few thousand levels), so it reads as damaged.
constexpr size_t EN_DERIN = 2000;

// True when valid JSON text nests arrays and objects deeper than EN_DERIN (counting the top level).
bool cok_derin(const std::string& bayt)
{
    size_t derinlik = 0;
    bool metinde = false;
    const char* p = bayt.data();
    const size_t n = bayt.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = p[i];
        if (metinde) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                metinde = false;
        } else if (c == '"') {
            metinde = true;
        } else if (c == '[' || c == '{') {
            if (++derinlik > EN_DERIN)
                return true;
        } else if ((c == ']' || c == '}') && derinlik > 0) {
            --derinlik;
        }
    }
    return false;
}

bool gecerli_json(const std::string& bayt)
{
    return Json::accept(bayt.begin(), bayt.end()) && !cok_derin(bayt);
}

Json ayristir(const std::string& bayt)
{
    if (cok_derin(bayt))
        return Json(Json::value_t::discarded);
    return Json::parse(bayt.begin(), bayt.end(), nullptr, false);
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
        const __m128i o = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(k, acan), _mm_cmpeq_epi8(k, kapanan)),
                                       _mm_cmpeq_epi8(v, tirnak));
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

size_t bosluk_gec(const char* p, size_t n, size_t i) { return bosluk_sonu(p, n, n, i); }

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

// ---- Text ----

std::string gecerli_utf8(std::string_view s)
{
    static const char yerine[] = "\xEF\xBF\xBD";
    std::string r;
    r.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            r += char(c);
            ++i;
            continue;
        }
        size_t uzunluk = 0;
        unsigned char alt = 0x80, ust = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            uzunluk = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            uzunluk = 3;
            if (c == 0xE0)
                alt = 0xA0;
            else if (c == 0xED)
                ust = 0x9F; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            uzunluk = 4;
            if (c == 0xF0)
                alt = 0x90;
            else if (c == 0xF4)
                ust = 0x8F;
        }
        if (uzunluk == 0) {
            r += yerine;
            ++i;
            continue;
        }
        // Maximal valid prefix; an incomplete sequence becomes one replacement character.
        size_t k = 1;
        for (; k < uzunluk && i + k < n; ++k) {
            const unsigned char d = p[i + k];
            const unsigned char a = (k == 1) ? alt : 0x80;
            const unsigned char u = (k == 1) ? ust : 0xBF;
            if (d < a || d > u)
                break;
        }
        if (k == uzunluk) {
            r.append(s.data() + i, uzunluk);
            i += uzunluk;
        } else {
            r += yerine;
            i += k;
        }
    }
    return r;
}

std::string dump(const Json& j, int indent)
{
    try {
        return j.dump(indent < 0 ? -1 : indent, ' ', false, Json::error_handler_t::replace);
    } catch (...) {
        return "null";
    }
}

// ---- Small files ----

Durum durum(const QString& yol)
{
    std::string bayt;
    switch (dosya_oku(yol, bayt, 0, nullptr)) {
    case Okuma::Yok:
        return Durum::Yok;
    case Okuma::Hata:
        return Durum::Bozuk;
    case Okuma::Tamam:
        break;
    }
    return gecerli_json(bayt) ? Durum::Gecerli : Durum::Bozuk;
}

namespace {

Json liste_yap(Json&& j)
{
    Json r = Json::array();
    if (!j.is_array())
        return r;
    for (auto& e : j)
        if (e.is_object())
            r.push_back(std::move(e));
    return r;
}

} // namespace

Json oku_liste(const QString& yol)
{
    std::string bayt;
    if (dosya_oku(yol, bayt, 0, nullptr) != Okuma::Tamam)
        return Json::array();
    return liste_yap(ayristir(bayt));
}

Json oku_nesne(const QString& yol)
{
    std::string bayt;
    if (dosya_oku(yol, bayt, 0, nullptr) != Okuma::Tamam)
        return Json::object();
    Json j = ayristir(bayt);
    return j.is_object() ? j : Json::object();
}

QByteArray oku_bayt(const QString& yol)
{
    QFile f(yol);
    if (!izin(Islem::Ac) || !f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

namespace {

// Shared body of degistir_liste / degistir_nesne.
Sonuc json_degistir(const QString& yol, bool liste, const std::function<bool(Json&)>& degistir, int indent)
{
    return kilit_altinda(yol, [&](Sonuc& s) {
        std::string bayt;
        QString hata;
        const Okuma r = dosya_oku(yol, bayt, 0, &hata);
        if (r == Okuma::Hata) {
            s.ok = false;
            s.hata = hata;
            return;
        }
        bool bozuk = false;
        Json j = liste ? Json::array() : Json::object();
        if (r == Okuma::Tamam) {
            Json p = ayristir(bayt);
            // A wrong top-level type is kept too: its content would be lost otherwise.
            if (liste && p.is_array())
                j = liste_yap(std::move(p));
            else if (!liste && p.is_object())
                j = std::move(p);
            else
                bozuk = true;
        }
        if (!degistir(j))
            return;
        if (bozuk && !bozugu_sakla(yol, bayt, s))
            return;
        if (!atomik_yaz(yol, dump(j, indent), hata)) {
            s.ok = false;
            s.hata = hata;
            return;
        }
        s.yazildi = true;
    });
}

} // namespace

Sonuc degistir_liste(const QString& yol, const std::function<bool(Json& liste)>& degistir, int indent)
{
    return json_degistir(yol, true, degistir, indent);
}

Sonuc degistir_nesne(const QString& yol, const std::function<bool(Json& nesne)>& degistir, int indent)
{
    return json_degistir(yol, false, degistir, indent);
}

Sonuc degistir_metin(const QString& yol, const std::function<bool(QByteArray& metin)>& degistir)
{
    return kilit_altinda(yol, [&](Sonuc& s) {
        std::string bayt;
        QString hata;
        if (dosya_oku(yol, bayt, 0, &hata) == Okuma::Hata) {
            s.ok = false;
            s.hata = hata;
            return;
        }
        QByteArray metin = QByteArray::fromStdString(bayt);
        if (!degistir(metin))
            return;
        if (!atomik_yaz(yol, metin.constData(), size_t(metin.size()), hata)) {
            s.ok = false;
            s.hata = hata;
            return;
        }
        s.yazildi = true;
    });
}

Sonuc yaz_json(const QString& yol, const Json& deger, int indent)
{
    return kilit_altinda(yol, [&](Sonuc& s) {
        std::string bayt;
        QString hata;
        const Okuma r = dosya_oku(yol, bayt, 0, &hata);
        if (r == Okuma::Hata) {
            s.ok = false;
            s.hata = hata;
            return;
        }
        if (r == Okuma::Tamam && !gecerli_json(bayt) && !bozugu_sakla(yol, bayt, s))
            return;
        if (!atomik_yaz(yol, dump(deger, indent), hata)) {
            s.ok = false;
            s.hata = hata;
            return;
        }
        s.yazildi = true;
    });
}

Sonuc yaz_bayt(const QString& yol, const QByteArray& bayt)
{
    return kilit_altinda(yol, [&](Sonuc& s) {
        QString hata;
        if (!atomik_yaz(yol, bayt.constData(), size_t(bayt.size()), hata)) {
            s.ok = false;
            s.hata = hata;
            return;
        }
        s.yazildi = true;
    });
}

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

// ---- Scanning a big list ----

void BuyukListe::Birak::operator()(char* p) const { std::free(p); }

struct BuyukListeErisim
{
    static Okuma oku(BuyukListe& l, const QString& yol, QString* hata);
    static void tara(BuyukListe& l);
    static void girinti_bul(BuyukListe& l, size_t dizi_bas);
};

namespace {

constexpr size_t PAY = simdjson::SIMDJSON_PADDING;

// Room for `boy` bytes and the scanner's padding, not filled in: the bytes are read straight into
// it. Big ones ask for huge pages, which take far fewer page faults to fill.
char* tampon_ayir(size_t boy)
{
    const size_t toplam = boy + PAY;
#ifdef Q_OS_LINUX
    constexpr size_t BUYUK_SAYFA = size_t(2) << 20;
    if (toplam >= 4 * BUYUK_SAYFA) {
        const size_t yuvarlak = (toplam + BUYUK_SAYFA - 1) / BUYUK_SAYFA * BUYUK_SAYFA;
        void* p = nullptr;
        if (::posix_memalign(&p, BUYUK_SAYFA, yuvarlak) != 0)
            return nullptr;
        (void)::madvise(p, yuvarlak, MADV_HUGEPAGE);
        return static_cast<char*>(p);
    }
#endif
    return static_cast<char*>(std::malloc(toplam));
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

Okuma BuyukListeErisim::oku(BuyukListe& l, const QString& yol, QString* hata)
{
    l.m_bayt.reset();
    l.m_boy = 0;
    if (!QFileInfo::exists(yol))
        return Okuma::Yok;
    QFile f(yol);
    auto hata_ver = [&]() {
        if (hata)
            *hata = QStringLiteral("“%1” dosyası okunamadı: %2").arg(goster(yol), f.errorString());
        l.m_bayt.reset();
        l.m_boy = 0;
        return Okuma::Hata;
    };
    if (!izin(Islem::Ac) || !f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return hata_ver();
    const qint64 boy = std::max<qint64>(f.size(), 0);
    l.m_bayt.reset(tampon_ayir(size_t(boy)));
    if (!l.m_bayt)
        return hata_ver();
    char* p = l.m_bayt.get();
    qint64 okunan = 0;
#ifndef Q_OS_WIN
    // A big file is copied out of the cache by a few threads at once: the copy and the faulting in
    // of the fresh pages then run side by side.
    const unsigned is_parcacigi = std::min<unsigned>(8, std::max(1u, std::thread::hardware_concurrency()));
    if (boy >= 8 * qint64(tarama_parcasi) && is_parcacigi > 1) {
        const qint64 parca = (boy / is_parcacigi + 4095) / 4096 * 4096;
        std::vector<qint64> gelen(is_parcacigi, 0);
        std::vector<std::thread> isler;
        for (unsigned t = 1; t < is_parcacigi; ++t) {
            const qint64 bas = std::min(boy, qint64(t) * parca), son = std::min(boy, qint64(t + 1) * parca);
            auto is = [&, t, bas, son]() { gelen[t] = parca_oku(f, p + bas, bas, son - bas); };
            try {
                isler.emplace_back(is);
            } catch (...) {
                is(); // no thread to be had: this one does it
            }
        }
        gelen[0] = parca_oku(f, p, 0, std::min(boy, parca));
        for (std::thread& t : isler)
            t.join();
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
            char* yeni = tampon_ayir(size_t(okunan) + ek.size());
            if (!yeni)
                return hata_ver();
            std::memcpy(yeni, p, size_t(okunan));
            std::memcpy(yeni + okunan, ek.data(), ek.size());
            l.m_bayt.reset(yeni);
            p = yeni;
            okunan += qint64(ek.size());
        }
    }
    l.m_boy = size_t(okunan);
    std::memset(p + l.m_boy, 0, PAY);
    return Okuma::Tamam;
}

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
        if (i < m_n && static_cast<unsigned char>(m_p[i]) > ' ')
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
        // nlohmann refuses a number that overflows a double (1e400); tiny ones become 0 and pass.
        if (us || tam_hane > 300) {
            double v;
            const auto r = std::from_chars(m_p + bas, m_p + i, v);
            if (r.ec == std::errc::result_out_of_range) {
                long us_degeri = 0;
                const char* e = static_cast<const char*>(std::memchr(m_p + bas, 'e', i - bas));
                if (!e)
                    e = static_cast<const char*>(std::memchr(m_p + bas, 'E', i - bas));
                if (e)
                    us_degeri = std::strtol(std::string(e + 1, m_p + i).c_str(), nullptr, 10);
                if (long(tam_hane) - 1 + us_degeri > 0 && !(tam_hane == 1 && m_p[tam_bas] == '0'))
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
    std::vector<std::thread> isler;
    for (size_t k = 1; k < adet; ++k) {
        try {
            isler.emplace_back(calis, k);
        } catch (...) {
            calis(k); // no thread to be had: this one does it
        }
    }
    calis(0);
    for (std::thread& t : isler)
        t.join();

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
    const size_t n = l.m_boy;
    const size_t bas = bom_boyu(p, n);
    const unsigned is_sayisi = unsigned(std::min<size_t>({size_t(8), size_t(std::max(1u, std::thread::hardware_concurrency())),
                                                          std::max<size_t>(1, n / tarama_parcasi)}));
    DogrulayanTarayici t(p, n);
    const bool gecerli = is_sayisi > 1 ? parca_parca_tara(p, n, bas, is_sayisi, l.m_elemanlar)
                                       : simdjson::validate_utf8(p + bas, n - bas) && t.tara(bas, l.m_elemanlar);
    if (!gecerli) {
        l.m_elemanlar.clear();
        l.m_elemanlar.shrink_to_fit();
        return;
    }
    l.m_elemanlar.shrink_to_fit();
    l.m_durum = Durum::Gecerli;
    girinti_bul(l, bosluk_gec(p, n, bas));
}

BuyukListe BuyukListe::oku(const QString& yol)
{
    BuyukListe l;
    switch (BuyukListeErisim::oku(l, yol, nullptr)) {
    case Okuma::Yok:
        l.m_durum = Durum::Yok;
        return l;
    case Okuma::Hata:
        l.m_durum = Durum::Bozuk;
        return l;
    case Okuma::Tamam:
        break;
    }
    BuyukListeErisim::tara(l);
    return l;
}

BuyukListe BuyukListe::bayttan(const QByteArray& bayt)
{
    BuyukListe l;
    l.m_boy = size_t(bayt.size());
    l.m_bayt.reset(tampon_ayir(l.m_boy));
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

Sonuc buyuk_degistir(const QString& yol, const std::function<bool(const BuyukListe&, BuyukDegisiklik&)>& planla)
{
    return kilit_altinda(yol, [&](Sonuc& s) {
        BuyukListe l;
        QString hata;
        switch (BuyukListeErisim::oku(l, yol, &hata)) {
        case Okuma::Hata:
            s.ok = false;
            s.hata = hata;
            return;
        case Okuma::Yok:
            break;
        case Okuma::Tamam:
            BuyukListeErisim::tara(l);
            break;
        }
        BuyukDegisiklik d;
        if (!planla(l, d))
            return;

        // The new file as pieces: untouched elements are written straight from the bytes read, a run
        // of neighbours whose separator already reads ",\n<indent>" as one piece.
        const int g = l.girinti();
        const std::string acilis = "[\n" + std::string(size_t(std::max(g, 0)), ' ');
        const std::string ara = ",\n" + std::string(size_t(std::max(g, 0)), ' ');
        const std::string_view ara_v(ara);
        std::vector<std::string> yeniler; // dumps of the new records; reserved so views stay valid
        yeniler.reserve(d.basa.size() + d.sona.size());
        std::vector<std::string_view> parcalar;
        bool ilk = true;
        auto ayirac = [&]() {
            parcalar.emplace_back(ilk ? std::string_view(acilis) : ara_v);
            ilk = false;
        };
        auto yeni_ekle = [&](const Json& j) {
            ayirac();
            yeniler.emplace_back();
            girintili_ekle(yeniler.back(), j, g);
            parcalar.emplace_back(yeniler.back());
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
                parcalar.back() = std::string_view(parcalar.back().data(), size_t(h.data() + h.size() - parcalar.back().data()));
            } else {
                ayirac();
                parcalar.push_back(h);
            }
            son_bitis = h.data() + h.size();
        }
        for (const Json& j : d.sona)
            yeni_ekle(j);
        parcalar.emplace_back(ilk ? "[]" : "\n]");

        if (l.durum() == Durum::Bozuk && !bozugu_sakla(yol, l.bayt(), s))
            return;
        if (!atomik_yaz(yol, parcalar, hata)) {
            s.ok = false;
            s.hata = hata;
            return;
        }
        s.yazildi = true;
    });
}

void test_kancasi_kur(std::function<bool(Islem)> k) { kanca() = std::move(k); }

void test_kilit_bekleme_kur(int ms) { kilit_bekleme_ms = ms; }

void test_tarama_parcasi_kur(size_t bayt) { tarama_parcasi = bayt ? bayt : TARAMA_PARCASI; }

struct Kilit::Ic
{
    explicit Ic(const QString& yol) : kilit(yol + QStringLiteral(".lock")) {}
    QLockFile kilit;
};

Kilit::Kilit(const QString& yol)
{
    const QString klasor = QFileInfo(yol).absolutePath();
    if (!QFileInfo(klasor).isDir() && !QDir().mkpath(klasor)) {
        m_hata = QStringLiteral("“%1” klasörü oluşturulamadı.").arg(goster(klasor));
        return;
    }
    m_ic = std::make_unique<Ic>(yol);
    m_ic->kilit.setStaleLockTime(KILIT_BAYAT_MS);
    if (!izin(Islem::Kilit) || !m_ic->kilit.tryLock(kilit_bekleme_ms)) {
        m_hata = QStringLiteral("“%1” dosyası şu anda başka bir işlem tarafından değiştiriliyor. "
                                "Lütfen biraz sonra tekrar deneyin.")
                     .arg(goster(yol));
        return;
    }
    m_tutuyor = true;
}

Kilit::~Kilit() = default;

bool kilitli_oku(const QString& yol, QByteArray& bayt, QString* hata)
{
    bayt.clear();
    if (!QFileInfo::exists(yol)) {
        if (hata)
            *hata = QStringLiteral("“%1” dosyası bulunamadı.").arg(goster(yol));
        return false;
    }
    Kilit k(yol);
    if (!k.tutuyor()) {
        if (hata)
            *hata = k.hata();
        return false;
    }
    QFile f(yol);
    if (!izin(Islem::Ac) || !f.open(QIODevice::ReadOnly)) {
        if (hata)
            *hata = QStringLiteral("“%1” dosyası okunamadı: %2").arg(goster(yol), f.errorString());
        return false;
    }
    const qint64 boy = f.size();
    bayt.resize(int(std::min<qint64>(boy, std::numeric_limits<int>::max())));
    qint64 okunan = 0;
    while (okunan < bayt.size()) {
        const qint64 r = f.read(bayt.data() + okunan, bayt.size() - okunan);
        if (r <= 0)
            break;
        okunan += r;
    }
    if (okunan != boy || f.error() != QFileDevice::NoError) {
        if (hata)
            *hata = QStringLiteral("“%1” dosyası okunamadı: %2")
                        .arg(goster(yol), f.error() != QFileDevice::NoError ? f.errorString()
                                                                            : QStringLiteral("dosya eksik okundu"));
        bayt.clear();
        return false;
    }
    return true;
}

bool islem_izni(Islem i) { return izin(i); }

} // namespace json_file
