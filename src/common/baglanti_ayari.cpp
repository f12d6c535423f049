/*
 * Keeps this PC's choice between the data folder and a PostgreSQL server, and turns it into a
 * libpq connection string. oku and yaz move an Ayar between memory and the JSON file, with the
 * password going to a separate file; denetle guards both saving and trying a database choice.
 * baglanti_metni builds the string for normal use, where it names the password file, and for
 * baglantiyi_dene, where it carries the typed password. The environment variable is looked at
 * first and, when set, replaces the file's choice.
 */
#include "common/baglanti_ayari.h"
#include "common/json_file.h"
#include "common/paths.h"
#include "common/pg/pg_baglanti.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace baglanti {

namespace {

// These words are what oku compares against, so a change here has to be made there too. An
// unexpected value is written as the strictest mode, which is also what oku assumes for a word it
// does not know.
const char* guvenlik_adi(Guvenlik g)
{
    switch (g) {
    case Guvenlik::Tls:
        return "tls";
    case Guvenlik::Yok:
        return "yok";
    default:
        return "dogrulanmis_tls";
    }
}

// A missing key and a value of another type both give an empty string, so a damaged entry does not
// stop the rest from being read.
std::string metin(const Json& j, const char* k)
{
    const auto it = j.find(k);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// One line of a libpq password file: ':' and '\' escaped.
std::string pgpass_alani(const QString& s)
{
    // Without the backslashes a ':' in a value would end the field early: "::1" becomes "\:\:1".
    std::string r;
    for (char c : s.toStdString()) {
        if (c == ':' || c == '\\')
            r += '\\';
        r += c;
    }
    return r;
}

} // namespace

QString klasor()
{
    QDir d(paths::data_dir_env());
    // QFileInfo treats the last part of the path as a file name, so absolutePath() gives the
    // parent: "/home/u/veri" leads to "/home/u".
    return QFileInfo(d.absolutePath()).absolutePath();
}

Ayar oku(const QString& klasor)
{
    Ayar a;
    const Json j = json_file::oku_nesne(QDir(klasor).filePath(QString::fromUtf8(AYAR_DOSYASI)));
    if (metin(j, "konum") == "veritabani")
        a.konum = Konum::Veritabani;
    a.sunucu = QString::fromStdString(metin(j, "sunucu"));
    // A port that is not an integer or lies outside 1 to 65535 is passed over, and the default
    // 5432 of Ayar stays. The range is tested on the long long, before the narrowing to int.
    if (const auto it = j.find("port"); it != j.end() && it->is_number_integer()) {
        const long long p = it->get<long long>();
        if (p > 0 && p < 65536)
            a.port = static_cast<int>(p);
    }
    a.veritabani = QString::fromStdString(metin(j, "veritabani"));
    a.kullanici = QString::fromStdString(metin(j, "kullanici"));
    const std::string g = metin(j, "guvenlik");
    a.guvenlik = g == "tls" ? Guvenlik::Tls : g == "yok" ? Guvenlik::Yok : Guvenlik::DogrulanmisTls;
    a.ca_dosyasi = QString::fromStdString(metin(j, "ca_dosyasi"));
    return a;
}

IslemSonucu yaz(const Ayar& a, const QString& sifre, bool sifreyi_yaz, const QString& klasor)
{
    // Only a database choice is checked; going back to the data folder can be saved with the
    // server fields empty or half filled.
    if (a.konum == Konum::Veritabani)
        if (IslemSonucu r = denetle(a); !r)
            return r;
    QDir().mkpath(klasor);
    Json j = Json::object();
    j["konum"] = a.konum == Konum::Veritabani ? "veritabani" : "dosyalar";
    j["sunucu"] = json_file::gecerli_utf8(a.sunucu.toStdString());
    j["port"] = a.port;
    j["veritabani"] = json_file::gecerli_utf8(a.veritabani.toStdString());
    j["kullanici"] = json_file::gecerli_utf8(a.kullanici.toStdString());
    j["guvenlik"] = guvenlik_adi(a.guvenlik);
    j["ca_dosyasi"] = json_file::gecerli_utf8(a.ca_dosyasi.toStdString());
    // The choice is written before the password, so when this fails the stored password has not
    // been touched.
    const json_file::Sonuc s = json_file::yaz_json(QDir(klasor).filePath(QString::fromUtf8(AYAR_DOSYASI)), j);
    if (!s.ok)
        return IslemSonucu::hata(QStringLiteral("Hata"), s.hata);
    if (!sifreyi_yaz)
        return IslemSonucu::tamam();
    const QString yol = QDir(klasor).filePath(QString::fromUtf8(SIFRE_DOSYASI));
    // An empty password removes the file rather than storing a line with an empty field.
    if (sifre.isEmpty()) {
        QFile::remove(yol);
        return IslemSonucu::tamam();
    }
    QSaveFile f(yol);
    // Owner-only before the first byte: libpq ignores a password file others can read.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("Şifre dosyası yazılamadı."));
    // The field order is fixed by libpq: host, port, database, user, password. The separating
    // colons are added outside pgpass_alani so that they stay unescaped.
    const std::string satir = pgpass_alani(a.sunucu) + ':' + std::to_string(a.port) + ':' + pgpass_alani(a.veritabani) +
                              ':' + pgpass_alani(a.kullanici) + ':' + pgpass_alani(sifre) + '\n';
    f.write(satir.data(), static_cast<qint64>(satir.size()));
    // The result of write needs no test of its own: QSaveFile remembers a write error and commit
    // then fails, leaving an earlier password file in place.
    if (!f.commit())
        return IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("Şifre dosyası yazılamadı."));
    return IslemSonucu::tamam();
}

bool yerel_sunucu(const QString& sunucu)
{
    const QString s = sunucu.trimmed();
    if (s.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 || s.startsWith(QLatin1Char('/')))
        return true;
    if (s == QLatin1String("::1") || s == QLatin1String("[::1]"))
        return true;
    // 127.0.0.0/8 written as four numbers
    const QStringList p = s.split(QLatin1Char('.'));
    // Exactly four parts are required, so a host name that merely begins with the address, such as
    // "127.0.0.1.example.com" with six parts, does not count as local. The short form "127.1" is
    // refused as well.
    if (p.size() != 4 || p[0] != QLatin1String("127"))
        return false;
    for (const QString& x : p) {
        bool ok = false;
        const int n = x.toInt(&ok);
        if (!ok || n < 0 || n > 255 || x.isEmpty() || x.size() > 3)
            return false;
    }
    return true;
}

IslemSonucu denetle(const Ayar& a)
{
    // The checks run in order and the first failure is returned, so the user sees one message at a
    // time.
    auto uyari = [](const QString& m) { return IslemSonucu::uyari(QStringLiteral("Uyarı"), m); };
    if (a.konum == Konum::Dosyalar)
        return IslemSonucu::tamam();
    if (a.sunucu.trimmed().isEmpty())
        return uyari(QStringLiteral("Sunucu adını veya adresini girin."));
    if (a.port <= 0 || a.port > 65535)
        return uyari(QStringLiteral("Port 1 ile 65535 arasında olmalı."));
    if (a.veritabani.trimmed().isEmpty())
        return uyari(QStringLiteral("Veritabanı adını girin."));
    if (a.kullanici.trimmed().isEmpty())
        return uyari(QStringLiteral("Kullanıcı adını girin."));
    // Relies on yerel_sunucu: any mode other than verified TLS is accepted only for a server on
    // this computer, because otherwise the password and records could cross the network without
    // the server's identity being checked.
    if (a.guvenlik != Guvenlik::DogrulanmisTls && !yerel_sunucu(a.sunucu))
        return uyari(
            QStringLiteral("Başka bir bilgisayardaki sunucuya yalnızca \"Doğrulanmış TLS\" ile bağlanılabilir: "
                           "şifre ve kayıtlar ağda açık gitmemeli."));
    if (a.guvenlik == Guvenlik::DogrulanmisTls) {
        if (a.ca_dosyasi.trimmed().isEmpty())
            return uyari(QStringLiteral("Sunucunun sertifikasını doğrulamak için sertifika (CA) dosyasını seçin."));
        if (!QFileInfo(a.ca_dosyasi).isFile())
            return uyari(QStringLiteral("Sertifika (CA) dosyası bulunamadı:\n%1").arg(a.ca_dosyasi));
    }
    return IslemSonucu::tamam();
}

std::string tirnakla(const std::string& deger)
{
    // libpq reads a value in single quotes up to the next unescaped quote, so a space inside it
    // does not start a new keyword: a'b becomes 'a\'b'. An empty value still gives a valid pair of
    // quotes.
    std::string r = "'";
    for (char c : deger) {
        if (c == '\'' || c == '\\')
            r += '\\';
        r += c;
    }
    return r + "'";
}

std::string baglanti_metni(const Ayar& a, const QString& sifre_dosyasi, const std::optional<QString>& sifre)
{
    // Each piece ends with a space, as in "port='5432' ", so the pieces can simply be appended;
    // the last space is taken off at the end.
    auto alan = [](const char* k, const QString& v) { return std::string(k) + '=' + tirnakla(v.toStdString()) + ' '; };
    std::string m;
    m += alan("host", a.sunucu.trimmed());
    m += alan("port", QString::number(a.port));
    m += alan("dbname", a.veritabani.trimmed());
    m += alan("user", a.kullanici.trimmed());
    switch (a.guvenlik) {
    case Guvenlik::DogrulanmisTls:
        // verify-full checks both the certificate chain, against the CA file named next, and the
        // host name. "require" below encrypts without checking the host name.
        m += alan("sslmode", QStringLiteral("verify-full"));
        m += alan("sslrootcert", a.ca_dosyasi);
        break;
    case Guvenlik::Tls:
        m += alan("sslmode", QStringLiteral("require"));
        break;
    case Guvenlik::Yok:
        m += alan("sslmode", QStringLiteral("disable"));
        break;
    }
    if (!sifre_dosyasi.isEmpty())
        m += alan("passfile", sifre_dosyasi);
    // libpq prefers a password given here over the one in the password file.
    if (sifre)
        m += alan("password", *sifre);
    m += alan("connect_timeout", QStringLiteral("10"));
    m += alan("application_name", QStringLiteral("Mizanor"));
    // `m` cannot be empty here, since host is appended in every case.
    m.pop_back();
    return m;
}

std::optional<std::string> etkin_baglanti_metni(const QString& klasor)
{
    // A variable holding only spaces counts as unset. Otherwise its text is used as it stands, and
    // the file is not read.
    const QByteArray ortam = qgetenv(ORTAM_DEGISKENI).trimmed();
    if (!ortam.isEmpty())
        return ortam.toStdString();
    const Ayar a = oku(klasor);
    if (a.konum != Konum::Veritabani)
        return std::nullopt;
    return baglanti_metni(a, QDir(klasor).filePath(QString::fromUtf8(SIFRE_DOSYASI)));
}

IslemSonucu baglantiyi_dene(const Ayar& a, const QString& sifre)
{
    Ayar v = a;
    // denetle accepts a data-folder choice without looking at the fields, so the copy is switched
    // to the database to have them checked; the caller's `a` stays unchanged.
    v.konum = Konum::Veritabani;
    if (IslemSonucu r = denetle(v); !r)
        return r;
    pg::Baglanti b;
    // The typed password only: a stale one in the password file must not make the try pass.
    const QString hic = QDir(klasor()).filePath(QStringLiteral("baglanti.pgpass.kullanilmaz"));
    // Naming a password file also keeps libpq from turning to the user's default one, which it
    // would do when the typed password is empty.
    IslemSonucu r = b.baglan(baglanti_metni(v, hic, sifre));
    if (!r)
        return r;
    // A small query shows that the server answers queries, beyond accepting the connection.
    pg::Sonuc s = b.calistir("SELECT 1");
    if (!s.ok())
        return b.hata_sonucu(s);
    return IslemSonucu::tamam();
}

} // namespace baglanti
