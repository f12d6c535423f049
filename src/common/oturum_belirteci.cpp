/*
 * Passes a signed-in user from a parent process to a child it starts, through a short-lived,
 * single-use JSON file whose path travels in the environment variable ORTAM. In the parent,
 * cocuk_baslat has yaz create the file and sets the variable just around the launch. In the child,
 * devral takes the path, has oku check and delete the file, and opens the session from the user
 * list. Both sides locate the folder with klasor and compare paths through temiz, so the two must
 * keep giving the same results in both processes.
 */
#include "common/oturum_belirteci.h"
#include "common/json_file.h"
#include "common/kullanicilar.h"
#include "common/paths.h"
#include "common/saat.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <openssl/rand.h>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace oturum_belirteci {

namespace {

constexpr char belirtec[] = "belirtec";
constexpr char kullanici_adi[] = "kullanici_adi";
constexpr char veri_klasoru[] = "veri_klasoru";
constexpr char zaman[] = "zaman"; // ms since the epoch

// Two lowercase hex digits per byte: 32 bytes give the 64 characters oku demands. Empty when
// RAND_bytes fails, which yaz turns into an error.
QString rastgele_hex(int bayt)
{
    QByteArray b(bayt, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(b.data()), bayt) != 1)
        return {};
    return QString::fromLatin1(b.toHex());
}

// Paths are compared as plain strings, so both operands must pass through here first. Cleaning is
// textual: "." and ".." are resolved, symbolic links are not.
QString temiz(const QString& yol)
{
    return QDir::cleanPath(QFileInfo(yol).absoluteFilePath());
}

constexpr QFileDevice::Permissions YALNIZ_SAHIBI = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

// Creates the folder on demand and returns an empty string when it cannot be used; yaz and oku
// both stop on that. The owner's execute bit is added because a Unix directory cannot be entered
// without it.
QString klasor()
{
#ifdef Q_OS_WIN
    const QString kok = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
#else
    QString kok = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (kok.isEmpty())
        kok = QDir::tempPath();
#endif
    const QString k = QDir(kok).filePath(QStringLiteral("mizanor-oturum"));
    QDir().mkpath(k);
    QFile::setPermissions(k, YALNIZ_SAHIBI | QFileDevice::ExeOwner);
#ifndef Q_OS_WIN
    // A folder someone else made (or a link) in a shared temporary folder holds no token of ours.
    const QFileInfo fi(k);
    // isDir and ownerId follow a link to its target, so the link itself has to be tested
    // separately.
    if (fi.isSymLink() || !fi.isDir() || fi.ownerId() != uint(getuid()) ||
        (fi.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                             QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther)))
        return {};
#endif
    return k;
}

// On success the result holds the path of the new file; every failure after the file is created
// removes it again.
Sonuclu<QString> yaz(const QString& kullanici_adi_, const QString& veri_klasoru_)
{
    auto basarisiz = [](const QString& neden) { return Sonuclu<QString>::hata(QStringLiteral("Hata"), neden); };
    const QString ad = rastgele_hex(16), deger = rastgele_hex(32);
    if (ad.isEmpty() || deger.isEmpty())
        return basarisiz(QStringLiteral("Rastgele değer üretilemedi."));
    const QString kk = klasor();
    if (kk.isEmpty())
        return basarisiz(QStringLiteral("Oturum klasörü kullanılamıyor."));
    const QDir k(kk);
    // Tokens no child took (a start that failed late) do not pile up.
    for (const QFileInfo& eski : k.entryInfoList({QStringLiteral("oturum-*.json")}, QDir::Files))
        if (eski.lastModified().secsTo(QDateTime::currentDateTime()) > 2 * GECERLIK_SANIYE)
            QFile::remove(eski.absoluteFilePath());
    const QString yol = k.filePath(QStringLiteral("oturum-%1.json").arg(ad));
    Json j = Json::object();
    j[belirtec] = deger.toStdString();
    j[kullanici_adi] = json_file::gecerli_utf8(kullanici_adi_.toStdString());
    j[veri_klasoru] = json_file::gecerli_utf8(temiz(veri_klasoru_).toStdString());
    j[zaman] = saat::simdi().toMSecsSinceEpoch();
    QFile f(yol);
    // A new file only, private before anything is in it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return basarisiz(f.errorString());
    if (!f.setPermissions(YALNIZ_SAHIBI)) {
        f.close();
        f.remove();
        return basarisiz(QStringLiteral("Oturum dosyasının izinleri ayarlanamadı."));
    }
    const std::string b = json_file::dump(j, -1);
    // QFile buffers writes, so a full disk may show only at the flush; both results count.
    const bool ok = f.write(b.data(), qint64(b.size())) == qint64(b.size()) && f.flush();
    f.close();
    if (!ok) {
        f.remove();
        return basarisiz(QStringLiteral("Oturum dosyası yazılamadı."));
    }
    return Sonuclu<QString>::tamam(yol);
}

// Returns the trimmed user name. Checks on the path and file come before the removal, so a refusal
// there leaves the file in place; once it is removed, a refusal over its content still uses the
// token up.
Sonuclu<QString> oku(const QString& yol, const QString& veri_klasoru_)
{
    auto red = [](const QString& n) { return Sonuclu<QString>::hata(QStringLiteral("Hata"), n); };
    if (yol.isEmpty())
        return red(QStringLiteral("oturum dosyası yok"));
    const QFileInfo fi(yol);
    if (!fi.exists() || fi.isSymLink() || !fi.isFile())
        return red(QStringLiteral("oturum dosyası yok"));
    const QString kk = klasor();
    if (kk.isEmpty() || temiz(fi.absolutePath()) != temiz(kk))
        return red(QStringLiteral("oturum dosyası oturum klasöründe değil"));
#ifndef Q_OS_WIN
    if (fi.ownerId() != uint(getuid()))
        return red(QStringLiteral("oturum dosyası bu kullanıcının değil"));
    if (fi.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                            QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther))
        return red(QStringLiteral("oturum dosyası başkalarına açık"));
#endif
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return red(QStringLiteral("oturum dosyası okunamadı"));
    // A record longer than 4096 bytes is cut off, no longer parses as JSON and is refused.
    const QByteArray b = f.read(4096);
    f.close();
    // Used once: a token that cannot be removed is not taken.
    if (!QFile::remove(yol))
        return red(QStringLiteral("oturum dosyası silinemedi"));
    // With exceptions off, malformed text gives a discarded value, which is not an object.
    const Json j = Json::parse(b.constData(), b.constData() + b.size(), nullptr, false);
    if (!j.is_object())
        return red(QStringLiteral("oturum dosyası okunamadı"));
    const std::string d = j.value(belirtec, std::string());
    if (d.size() != 64 || d.find_first_not_of("0123456789abcdef") != std::string::npos)
        return red(QStringLiteral("oturum belirteci geçersiz"));
    const auto t = j.find(zaman);
    const qint64 simdi = saat::simdi().toMSecsSinceEpoch();
    // The time must be an integer, no older than GECERLIK_SANIYE and at most 5000 ms ahead of this
    // clock: 4000 ms ahead passes, 6000 ms is refused.
    if (t == j.end() || !t->is_number_integer() || simdi - t->get<qint64>() > GECERLIK_SANIYE * 1000LL ||
        t->get<qint64>() - simdi > 5000)
        return red(QStringLiteral("oturum belirtecinin süresi geçmiş"));
    if (QString::fromStdString(j.value(veri_klasoru, std::string())) != temiz(veri_klasoru_))
        return red(QStringLiteral("oturum belirteci başka bir veri klasörünün"));
    const QString ad = QString::fromStdString(j.value(kullanici_adi, std::string())).trimmed();
    if (ad.isEmpty())
        return red(QStringLiteral("oturum belirtecinde kullanıcı yok"));
    return Sonuclu<QString>::tamam(ad);
}

// The token is optional: with nobody signed in, or no path from yaz, the child is started without
// one.
platform::Surec cocuk_baslat(const std::string& program, const std::vector<std::string>& args,
                             const std::string& calisma_klasoru, std::string* hata)
{
    const QString ad = kullanicilar::oturum().kullanici_adi;
    const QString yol = ad.isEmpty() ? QString() : yaz(ad, paths::data_dir_env()).deger;
    if (!yol.isEmpty())
        qputenv(ORTAM, QDir::toNativeSeparators(yol).toUtf8());
    const platform::Surec s = platform::baslat(program, args, calisma_klasoru, hata);
    qunsetenv(ORTAM);
    // No child exists to consume the file, so it is removed here.
    if (!s.pid && !yol.isEmpty())
        QFile::remove(yol);
    return s;
}

// Returns false, with no session opened, on any refusal; an unset variable gives an empty path,
// which oku refuses at once.
bool devral()
{
    const QString yol = qEnvironmentVariable(ORTAM);
    // Cleared before anything else, so processes started later do not inherit a spent path.
    qunsetenv(ORTAM);
    const QString klasor_ = paths::data_dir_env();
    const Sonuclu<QString> okunan = oku(QDir::fromNativeSeparators(yol), klasor_);
    if (!okunan.ok())
        return false;
    const QString& ad = okunan.deger;
    // The token carries only the name; full name and role come from the list as it stands now, so
    // a user deleted since the launch is refused.
    const Json liste = kullanicilar::yukle(klasor_);
    const Json* k = kullanicilar::bul(liste, ad);
    if (!k || !k->is_object())
        return false;
    // Only an explicit false blocks the user; a missing or non-boolean field counts as active.
    const auto etkin = k->find(kullanicilar::anahtar::etkin);
    if (etkin != k->end() && etkin->is_boolean() && !etkin->get<bool>())
        return false;
    kullanicilar::oturum_ac({QString::fromStdString(k->value(kullanicilar::anahtar::kullanici_adi, std::string())),
                             QString::fromStdString(k->value(kullanicilar::anahtar::ad_soyad, std::string())),
                             QString::fromStdString(k->value(kullanicilar::anahtar::rol, std::string()))});
    return true;
}

} // namespace oturum_belirteci
