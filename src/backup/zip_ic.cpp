/*
 * Opens archives through libzip, words its errors in Turkish, and reads the member names straight
 * from the file's bytes. ham_adlar works without libzip: it finds the end record in the file's
 * tail, takes the directory's place, size and count from it (or from its Zip64 counterpart), then
 * walks the directory entry by entry. Each size and signature is checked before the bytes behind
 * it are used, and a mismatch ends the walk with false.
 */
#include "backup/zip_ic.h"

#include <QFile>
#include <cstdint>
#include <cstring>

namespace yedek::zip_ic {

namespace {

// Reads `n` bytes as a little-endian number, starting at the last byte: 34 12 gives 0x12, then
// 0x1234. The uint8_t cast matters because a negative char would set all the higher bits. `n` may
// be 8 at most, and the caller makes sure the bytes exist.
uint64_t le(const char* p, int n)
{
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | uint8_t(p[i]);
    return v;
}

// A central directory larger than this is not one of ours and is not read.
constexpr uint64_t EN_BUYUK_DIZIN = uint64_t(64) << 20;

} // namespace

QString hata_metni(zip_error_t* e)
{
    switch (zip_error_code_zip(e)) {
    case ZIP_ER_CRC:
        return QStringLiteral("CRC değeri tutmuyor");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("sıkıştırılmış veri bozuk");
    case ZIP_ER_EOF:
        return QStringLiteral("dosya beklenenden önce bitiyor");
    case ZIP_ER_INCONS:
        return QStringLiteral("arşiv tutarsız");
    case ZIP_ER_MEMORY:
        return QStringLiteral("bellek yetersiz");
    case ZIP_ER_READ:
        return QStringLiteral("okuma hatası (%1)").arg(QString::fromLocal8Bit(std::strerror(zip_error_code_system(e))));
    case ZIP_ER_WRITE:
        return QStringLiteral("yazma hatası (%1)").arg(QString::fromLocal8Bit(std::strerror(zip_error_code_system(e))));
    default:
        return QString::fromUtf8(zip_error_strerror(e));
    }
}

QString hata_metni(int kod)
{
    zip_error_t e;
    zip_error_init_with_code(&e, kod);
    // The text is copied into `m` before zip_error_fini, since the default branch reads a string
    // that the error object owns.
    const QString m = hata_metni(&e);
    zip_error_fini(&e);
    return m;
}

Sonuclu<Arsiv> ac(const QString& yol)
{
    int kod = 0;
    zip_t* z = zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &kod);
    // From here the handle belongs to Arsiv, which discards it when it goes out of scope.
    if (z)
        return Sonuclu<Arsiv>::tamam(Arsiv(z));
    const QString baslik = QStringLiteral("Hata");
    if (kod == ZIP_ER_NOZIP)
        return Sonuclu<Arsiv>::hata(baslik, QStringLiteral("Dosya bir yedek arşivi değil."));
    if (kod == ZIP_ER_INCONS)
        return Sonuclu<Arsiv>::hata(baslik, QStringLiteral("Yedek arşivi bozuk ya da eksik."));
    return Sonuclu<Arsiv>::hata(baslik, QStringLiteral("Yedek arşivi açılamadı: %1").arg(hata_metni(kod)));
}

bool ham_adlar(const QString& yol, std::vector<QByteArray>& adlar)
{
    adlar.clear();
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 boy = f.size();
    // The end record has 22 fixed bytes and a comment of at most 65535, so it must begin within
    // this tail. A file shorter than 22 bytes cannot hold one.
    const qint64 kuyruk = std::min<qint64>(boy, 22 + 65535);
    if (kuyruk < 22 || !f.seek(boy - kuyruk))
        return false;
    const QByteArray son = f.read(kuyruk);
    if (son.size() != kuyruk)
        return false;
    qint64 eocd = -1;
    // Searches backwards, so the signature nearest the end of the file wins.
    for (qint64 i = son.size() - 22; i >= 0; --i)
        if (std::memcmp(son.constData() + i, "PK\x05\x06", 4) == 0) {
            eocd = i;
            break;
        }
    if (eocd < 0)
        return false;
    const char* e = son.constData() + eocd;
    uint64_t adet = le(e + 10, 2), dizin_boyu = le(e + 12, 4), dizin_yeri = le(e + 16, 4);
    // A field filled with ones means the real value did not fit and stands in the Zip64 record.
    if (adet == 0xFFFF || dizin_boyu == 0xFFFFFFFFu || dizin_yeri == 0xFFFFFFFFu) {
        // Zip64: the locator stands right before the end record.
        const qint64 konum = boy - kuyruk + eocd - 20;
        // `konum` is a position in the file, not in the tail: with 100000 bytes and no comment,
        // 34443 + 65535 - 20 = 99958.
        if (konum < 0 || !f.seek(konum))
            return false;
        const QByteArray bulucu = f.read(20);
        if (bulucu.size() != 20 || std::memcmp(bulucu.constData(), "PK\x06\x07", 4) != 0)
            return false;
        if (!f.seek(qint64(le(bulucu.constData() + 8, 8))))
            return false;
        const QByteArray kayit = f.read(56);
        if (kayit.size() != 56 || std::memcmp(kayit.constData(), "PK\x06\x06", 4) != 0)
            return false;
        adet = le(kayit.constData() + 32, 8);
        dizin_boyu = le(kayit.constData() + 40, 8);
        dizin_yeri = le(kayit.constData() + 48, 8);
    }
    if (dizin_boyu > EN_BUYUK_DIZIN || dizin_yeri > uint64_t(boy) || !f.seek(qint64(dizin_yeri)))
        return false;
    const QByteArray dizin = f.read(qint64(dizin_boyu));
    if (uint64_t(dizin.size()) != dizin_boyu)
        return false;
    size_t i = 0;
    const size_t n = size_t(dizin.size());
    const char* p = dizin.constData();
    // The count comes from the file, so a count that is too high ends at the bounds check, with
    // false; names already read stay in `adlar`.
    while (adlar.size() < adet) {
        if (i + 46 > n || std::memcmp(p + i, "PK\x01\x02", 4) != 0)
            return false;
        const size_t ad_boyu = size_t(le(p + i + 28, 2)), ek = size_t(le(p + i + 30, 2)),
                     yorum = size_t(le(p + i + 32, 2));
        if (i + 46 + ad_boyu > n)
            return false;
        // The length is passed along, so a NUL inside the name does not cut it.
        adlar.emplace_back(p + i + 46, int(ad_boyu));
        i += 46 + ad_boyu + ek + yorum;
    }
    return true;
}

} // namespace yedek::zip_ic
