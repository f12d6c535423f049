#include "common/sifre_ozeti.h"
#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace sifre {
namespace {

constexpr int HASH_BAYT = 32;
// Parameters accepted when reading a stored salted form (a tampered file must not make the check
// run for hours or read out of bounds).
constexpr long long EN_AZ_ITERASYON = 1000;
constexpr long long EN_FAZLA_ITERASYON = 100000000;

QByteArray pbkdf2(const QByteArray& parola, const QByteArray& tuz, int iterasyon)
{
    QByteArray cikti(HASH_BAYT, '\0');
    if (PKCS5_PBKDF2_HMAC(parola.constData(), parola.size(), reinterpret_cast<const unsigned char*>(tuz.constData()),
                          tuz.size(), iterasyon, EVP_sha256(), HASH_BAYT,
                          reinterpret_cast<unsigned char*>(cikti.data())) != 1)
        return {};
    return cikti;
}

QByteArray sha256(const QByteArray& veri)
{
    QByteArray cikti(SHA256_DIGEST_LENGTH, '\0');
    SHA256(reinterpret_cast<const unsigned char*>(veri.constData()), size_t(veri.size()),
           reinterpret_cast<unsigned char*>(cikti.data()));
    return cikti;
}

bool esit(const QByteArray& a, const QByteArray& b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

// Texts of any length are compared through their digests, so the comparison time does not depend
// on where they differ.
bool metin_esit(const QByteArray& a, const QByteArray& b)
{
    return esit(sha256(a), sha256(b));
}

struct Tuzlu
{
    int iterasyon = 0;
    QByteArray tuz;
    QByteArray hash;
};

bool tuzlu_coz(const std::string& saklanan, Tuzlu& t)
{
    const QStringList p = QString::fromStdString(saklanan).trimmed().split(QLatin1Char('$'));
    if (p.size() != 4 || p[0] != QLatin1String(SEMA))
        return false;
    bool ok = false;
    const long long n = p[1].toLongLong(&ok);
    if (!ok || n < EN_AZ_ITERASYON || n > EN_FAZLA_ITERASYON)
        return false;
    const auto tuz = QByteArray::fromBase64Encoding(p[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(p[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!tuz || !hash || (*tuz).size() < TUZ_BAYT || (*hash).size() != HASH_BAYT)
        return false;
    t.iterasyon = int(n);
    t.tuz = *tuz;
    t.hash = *hash;
    return true;
}

} // namespace

std::string sifre_ozeti(const QString& parola, int iterasyon)
{
    QByteArray tuz(TUZ_BAYT, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(tuz.data()), TUZ_BAYT) != 1)
        return {};
    const QByteArray hash = pbkdf2(parola.toUtf8(), tuz, iterasyon);
    if (hash.isEmpty())
        return {};
    return std::string(SEMA) + '$' + std::to_string(iterasyon) + '$' + tuz.toBase64().toStdString() + '$' +
           hash.toBase64().toStdString();
}

bool tuzlu_bicim_mi(const std::string& saklanan)
{
    Tuzlu t;
    return tuzlu_coz(saklanan, t);
}

Denetim parola_denetle(const std::string& saklanan, const QString& girilen, int iterasyon)
{
    Denetim d;
    const QByteArray ham = QByteArray::fromStdString(saklanan);
    const QByteArray giris = girilen.toUtf8();
    if (QString::fromUtf8(ham).trimmed().isEmpty()) {
        d.kabul = girilen.isEmpty();
        return d;
    }

    Tuzlu t;
    if (tuzlu_coz(saklanan, t)) {
        // Our own form is only ever a hash: typing the stored text itself must not open anything.
        if (esit(pbkdf2(giris, t.tuz, t.iterasyon), t.hash)) {
            d.kabul = true;
            d.bicim = Bicim::Tuzlu;
            // A salted form with fewer rounds than we use now is strengthened like an older form.
            if (t.iterasyon < iterasyon)
                d.yeni_bicim = sifre_ozeti(girilen, iterasyon);
        }
        return d;
    }

    const QByteArray ozet = sha256(giris).toHex(); // 64 lower-case digits
    const QByteArray kucuk = QString::fromUtf8(ham).trimmed().toLower().toUtf8();
    if (metin_esit(ham, giris))
        d.bicim = Bicim::Duz;
    else if (kucuk.size() == 64 && esit(kucuk, ozet))
        d.bicim = Bicim::Sha256;
    else if (kucuk.size() == 71 && kucuk.startsWith("sha256:") && esit(kucuk.mid(7), ozet))
        d.bicim = Bicim::OnekliSha256;
    if (d.bicim != Bicim::Yok) {
        d.kabul = true;
        d.yeni_bicim = sifre_ozeti(girilen, iterasyon);
    }
    return d;
}

} // namespace sifre
