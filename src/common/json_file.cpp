// The read/change API of the data files: reading small files whole, changing them under their lock,
// writing them whole.
#include "common/json_file_ic.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

namespace json_file {

using namespace ic;

namespace {

// Reads the whole file into `bayt`, keeping `pay` bytes of spare capacity behind it for the scanner.
Okuma dosya_oku(const QString& yol, std::string& bayt, size_t pay, QString* hata)
{
    bayt.clear();
    QFileInfo fi(yol);
    // A folder or a link that leads out of its folder holds no data of ours.
    if (!fi.exists() || !okunabilir_baglanti(yol))
        return Okuma::Yok;
    if (fi.isDir()) {
        if (hata)
            *hata = QStringLiteral("“%1” bir klasör; veri dosyası olarak okunamaz.").arg(goster(yol));
        return Okuma::Hata;
    }
    QFile f(yol);
    errno = 0;
    if (!izin(Islem::Ac) || !f.open(QIODevice::ReadOnly)) {
        if (hata)
            *hata = sistem_nedeni(yol, errno, QStringLiteral("“%1” dosyası okunamadı.").arg(goster(yol)));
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
                *hata = sistem_nedeni(yol, errno, QStringLiteral("“%1” dosyası okunamadı.").arg(goster(yol)));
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

// True when valid JSON text nests arrays and objects deeper than EN_DERIN (counting the top level).
bool cok_derin(const std::string& bayt)
{
    size_t derinlik = 0;
    bool metinde = false;
    const char* p = bayt.data();
    // The parser stops at a NUL byte; so does the count.
    const size_t n = std::min(bayt.size(), bayt.find('\0'));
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
    okumadan_once(yol);
    if (QFileInfo(yol).isDir())
        return Durum::Yok;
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
    okumadan_once(yol);
    std::string bayt;
    if (dosya_oku(yol, bayt, 0, nullptr) != Okuma::Tamam)
        return Json::array();
    return liste_yap(ayristir(bayt));
}

Json oku_nesne(const QString& yol)
{
    okumadan_once(yol);
    std::string bayt;
    if (dosya_oku(yol, bayt, 0, nullptr) != Okuma::Tamam)
        return Json::object();
    Json j = ayristir(bayt);
    return j.is_object() ? j : Json::object();
}

QByteArray oku_bayt(const QString& yol)
{
    okumadan_once(yol);
    if (!okunabilir_baglanti(yol))
        return {};
    QFile f(yol);
    if (!izin(Islem::Ac) || !f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

namespace {

// Shared body of degistir_liste / degistir_nesne.
Sonuc json_degistir(const QString& yol, bool liste, const std::function<bool(Json&)>& degistir, int indent)
{
    std::string bayt; // outlives the change: a damaged content is kept from it
    return kilitli_yaz(yol, [&](Yazilacak& y, Sonuc& s) {
        QString hata;
        const Okuma r = dosya_oku(yol, bayt, 0, &hata);
        if (r == Okuma::Hata)
            return okuma_hatasi(s, hata);
        Json j = liste ? Json::array() : Json::object();
        if (r == Okuma::Tamam) {
            Json p = ayristir(bayt);
            // A wrong top-level type is kept too: its content would be lost otherwise.
            if (liste && p.is_array())
                j = liste_yap(std::move(p));
            else if (!liste && p.is_object())
                j = std::move(p);
            else
                y.bozuk = true;
        }
        if (!degistir(j))
            return false;
        // Writing over a damaged list would lose every record in it; settings keep a copy aside.
        if (liste && y.bozuk && !bos_icerik(bayt))
            return bozuk_reddi(s, yol);
        y.eski = bayt;
        y.hepsi(dump(j, indent));
        return true;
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
    return kilitli_yaz(yol, [&](Yazilacak& y, Sonuc& s) {
        std::string bayt;
        QString hata;
        if (dosya_oku(yol, bayt, 0, &hata) == Okuma::Hata)
            return okuma_hatasi(s, hata);
        QByteArray metin = QByteArray::fromStdString(bayt);
        if (!degistir(metin))
            return false;
        y.hepsi(metin.toStdString());
        return true;
    });
}

Sonuc yaz_json(const QString& yol, const Json& deger, int indent)
{
    std::string bayt;
    return kilitli_yaz(yol, [&](Yazilacak& y, Sonuc& s) {
        QString hata;
        const Okuma r = dosya_oku(yol, bayt, 0, &hata);
        if (r == Okuma::Hata)
            return okuma_hatasi(s, hata);
        y.bozuk = r == Okuma::Tamam && !gecerli_json(bayt);
        y.eski = bayt;
        y.hepsi(dump(deger, indent));
        return true;
    });
}

Sonuc yaz_bayt(const QString& yol, const QByteArray& bayt)
{
    return kilitli_yaz(yol, [&](Yazilacak& y, Sonuc&) {
        y.parcalar.assign(1, std::string_view(bayt.constData(), size_t(bayt.size())));
        return true;
    });
}

} // namespace json_file
