// Where the data lives, per PC: baglanti.json beside the data folder, the password only in an owner-only
// libpq password file beside it, MIZANOR_VERITABANI above both, the entries' checks, and "Bağlantıyı Dene"
// against a real server with and without TLS.
#include "common/baglanti_ayari.h"
#include "common/pg/pg_baglanti.h"
#include "pg_sunucu.h"
#include "test_support.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using baglanti::Ayar;
using baglanti::Guvenlik;
using baglanti::Konum;
using test_support::GeciciVeri;
using test_support::PgSunucu;

// QTest::addColumn and QFETCH carry column values through QVariant, so the enum must be a known
// metatype before the data tables below can hold it.
Q_DECLARE_METATYPE(Guvenlik)

namespace {

// Ports, CA files and fresh databases are all asked for through this one accessor, so the settings
// built by sunucu_ayari() and the checks made later refer to the same server.
PgSunucu& sunucu()
{
    return PgSunucu::ortak();
}

// Builds settings aimed at the test server, by default over localhost without TLS or a CA. The
// port comes from sunucu(), so even tests that never connect touch the shared server object, and
// their expected texts have to use its port too.
Ayar sunucu_ayari(const std::string& db, const QString& ad = QStringLiteral("localhost"), Guvenlik g = Guvenlik::Yok,
                  const QString& ca = QString())
{
    Ayar a;
    a.konum = Konum::Veritabani;
    a.sunucu = ad;
    a.port = sunucu().port();
    a.veritabani = QString::fromStdString(db);
    a.kullanici = QString::fromLatin1(PgSunucu::KULLANICI);
    a.guvenlik = g;
    a.ca_dosyasi = ca;
    return a;
}

} // namespace

class TstBaglantiAyari : public QObject
{
    Q_OBJECT

  private slots:
    void dosya_veri_klasorunun_yaninda_sifre_ayri();
    void kayitli_ayarla_gercekten_baglanir();
    void ortam_degiskeni_dosyanin_onune_gecer();
    // Qt Test pairs a slot with the one named like it plus "_data": the data slot fills the table
    // first, then the test runs once per row. Renaming one without the other breaks the pair.
    void denetim_data();
    void denetim();
    void baglanti_metni_tirnaklanir();
    void baglantiyi_dene_data();
    void baglantiyi_dene();
};

// Walks one setting through its whole life: nothing saved, saved with a password, read back, saved
// again without one, password removed, and back to the data folder. Each step builds on the files
// left by the step before, so the order matters.
void TstBaglantiAyari::dosya_veri_klasorunun_yaninda_sifre_ayri()
{
    // Must exist before any baglanti call: the folder of the settings follows from this temporary
    // data folder, as the next check shows.
    GeciciVeri v;
    const QString kok = QFileInfo(v.veri()).absolutePath();
    QCOMPARE(baglanti::klasor(), kok);
    // Nothing saved: the data folder.
    QCOMPARE(baglanti::oku().konum, Konum::Dosyalar);
    QVERIFY(!baglanti::etkin_baglanti_metni().has_value());

    Ayar a;
    a.konum = Konum::Veritabani;
    a.sunucu = QStringLiteral("127.0.0.1");
    a.port = 6543;
    a.veritabani = QStringLiteral("dükkan");
    a.kullanici = QStringLiteral("kasa:1");
    a.guvenlik = Guvenlik::Tls;
    // Colon and backslash are the two characters the password file format escapes, so this value
    // shows whether both are handled.
    const QString sifre = QStringLiteral("p:a\\ss");
    QVERIFY(baglanti::yaz(a, sifre, true).ok());
    QVERIFY(QFile::exists(kok + QStringLiteral("/baglanti.json")));
    QVERIFY(!QFile::exists(v.yol(QStringLiteral("baglanti.json")))); // never inside the data folder (backups)
    const QByteArray json = test_support::dosya_oku(kok + QStringLiteral("/baglanti.json"));
    // Looks for the part before the backslash only. JSON would write the backslash doubled, so a
    // search for the whole password could miss a leaked one.
    QVERIFY(!json.contains("p:a"));
    const QString pgpass = kok + QStringLiteral("/baglanti.pgpass");
    // Qt also reports the rights of the current user as ReadUser and WriteUser, which say nothing
    // about the file's mode. With those masked off, exactly owner read and write must remain; a
    // group or other bit fails the test.
    QCOMPARE(QFileInfo(pgpass).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // One line in libpq's order host:port:database:user:password. A separator inside a field gets
    // a backslash, so the user kasa:1 becomes kasa\:1, and a backslash is doubled, so p:a\ss
    // becomes p\:a\\ss.
    QCOMPARE(test_support::dosya_oku(pgpass), QByteArray("127.0.0.1:6543:dükkan:kasa\\:1:p\\:a\\\\ss\n"));

    const Ayar okunan = baglanti::oku();
    QCOMPARE(okunan.konum, Konum::Veritabani);
    QCOMPARE(okunan.sunucu, a.sunucu);
    QCOMPARE(okunan.port, 6543);
    QCOMPARE(okunan.veritabani, a.veritabani);
    QCOMPARE(okunan.kullanici, a.kullanici);
    QCOMPARE(okunan.guvenlik, Guvenlik::Tls);
    const auto m = baglanti::etkin_baglanti_metni();
    QVERIFY(m.has_value());
    // The connection text names the password file and leaves the reading to libpq, so the password
    // itself never appears in it.
    QVERIFY(QString::fromStdString(*m).contains(QStringLiteral("passfile='") + pgpass + QLatin1Char('\'')));
    QVERIFY(!QString::fromStdString(*m).contains(sifre));

    // Saved without a new password: the stored one stays; an empty new one removes it.
    QVERIFY(baglanti::yaz(a, QString(), false).ok());
    QVERIFY(QFile::exists(pgpass));
    // The third argument says whether the password argument counts. With false, the null string
    // above left the file alone; with true, the same null string means "no password" and deletes
    // it.
    QVERIFY(baglanti::yaz(a, QString(), true).ok());
    QVERIFY(!QFile::exists(pgpass));
    a.konum = Konum::Dosyalar;
    QVERIFY(baglanti::yaz(a, QString(), false).ok());
    QVERIFY(!baglanti::etkin_baglanti_metni().has_value());
}

// Takes the full path from saving to a live session: yaz() writes both files,
// etkin_baglanti_metni() builds the text from them, and libpq finds the password through passfile.
void TstBaglantiAyari::kayitli_ayarla_gercekten_baglanir()
{
    QVERIFY2(sunucu().hazir(), qPrintable(sunucu().hata()));
    GeciciVeri v;
    const std::string db = sunucu().yeni_veritabani();
    // The password holds ':', '\' and a quote: libpq must read it back from our file.
    QVERIFY(baglanti::yaz(sunucu_ayari(db), QString::fromUtf8(PgSunucu::SIFRE), true).ok());
    pg::Baglanti b;
    const IslemSonucu r = b.baglan(*baglanti::etkin_baglanti_metni());
    QVERIFY2(r.ok(), qPrintable(r.metin));
    // Asking the server for its database name proves that the saved name was used and not some
    // default database.
    QCOMPARE(b.calistir("SELECT current_database()").metin(0, 0), db);
}

void TstBaglantiAyari::ortam_degiskeni_dosyanin_onune_gecer()
{
    GeciciVeri v;
    // A complete saved setting has to be there first; otherwise the variable would win merely
    // because nothing else existed.
    QVERIFY(baglanti::yaz(sunucu_ayari("dosyadaki"), QStringLiteral("x"), true).ok());
    qputenv(baglanti::ORTAM_DEGISKENI, "host=db.example port=5433 dbname=ortam");
    const auto m = baglanti::etkin_baglanti_metni();
    // Cleared before the comparison, because a failing QCOMPARE leaves the function at once and
    // the variable would then override the settings of the tests that follow.
    qunsetenv(baglanti::ORTAM_DEGISKENI);
    QCOMPARE(QString::fromStdString(m.value_or("")), QStringLiteral("host=db.example port=5433 dbname=ortam"));
}

void TstBaglantiAyari::denetim_data()
{
    QTest::addColumn<QString>("sunucu_adi");
    QTest::addColumn<Guvenlik>("guvenlik");
    QTest::addColumn<bool>("ca_var");
    QTest::addColumn<QString>("beklenen"); // "" when accepted
    const QString yalniz = QStringLiteral("Başka bir bilgisayardaki sunucuya yalnızca \"Doğrulanmış TLS\" ile "
                                          "bağlanılabilir: şifre ve kayıtlar ağda açık gitmemeli.");
    const QString ca_sec = QStringLiteral("Sunucunun sertifikasını doğrulamak için sertifika (CA) dosyasını seçin.");
    QTest::newRow("uzak, doğrulanmış") << QStringLiteral("ofis-pc") << Guvenlik::DogrulanmisTls << true << QString();
    // A CA file is given here and the row is still refused: for another computer, TLS without
    // verification is not enough, whatever else is filled in.
    QTest::newRow("uzak, doğrulamasız TLS") << QStringLiteral("192.168.1.20") << Guvenlik::Tls << true << yalniz;
    QTest::newRow("uzak, şifresiz") << QStringLiteral("ofis-pc") << Guvenlik::Yok << false << yalniz;
    QTest::newRow("127.0.0.2 yerel") << QStringLiteral("127.0.0.2") << Guvenlik::Yok << false << QString();
    // Capitals in the name must not turn localhost into a remote server.
    QTest::newRow("localhost, TLS") << QStringLiteral("LOCALHOST") << Guvenlik::Tls << false << QString();
    QTest::newRow("::1") << QStringLiteral("::1") << Guvenlik::Yok << false << QString();
    // Starts like a loopback address but is a host name that may resolve anywhere, so a plain
    // prefix test on "127." would wrongly let it through without TLS.
    QTest::newRow("127 ile başlayan ad") << QStringLiteral("127.evil.example") << Guvenlik::Yok << false << yalniz;
    QTest::newRow("CA seçilmemiş") << QStringLiteral("ofis-pc") << Guvenlik::DogrulanmisTls << false << ca_sec;
    // A single space counts as empty. Verified TLS and a CA are both supplied, so the name is the
    // only thing left to refuse.
    QTest::newRow("sunucu boş") << QStringLiteral(" ") << Guvenlik::DogrulanmisTls << true
                                << QStringLiteral("Sunucu adını veya adresini girin.");
}

void TstBaglantiAyari::denetim()
{
    QFETCH(QString, sunucu_adi);
    QFETCH(Guvenlik, guvenlik);
    QFETCH(bool, ca_var);
    QFETCH(QString, beklenen);
    QTemporaryDir t;
    const QString ca = t.filePath(QStringLiteral("ca.crt"));
    // The CA file only has to exist: it is left empty, and the verified row is still accepted by
    // denetle().
    QFile f(ca);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    Ayar a;
    a.konum = Konum::Veritabani;
    a.sunucu = sunucu_adi;
    a.veritabani = QStringLiteral("mizanor");
    a.kullanici = QStringLiteral("kasa");
    a.guvenlik = guvenlik;
    a.ca_dosyasi = ca_var ? ca : QString();
    const IslemSonucu r = baglanti::denetle(a);
    QCOMPARE(r.metin, beklenen);
    QCOMPARE(r.ok(), beklenen.isEmpty());
    // The file keeps nothing that was refused.
    GeciciVeri v;
    // yaz() must reach the same verdict as denetle(), so a caller that skips the check still
    // cannot save a refused setting.
    QCOMPARE(baglanti::yaz(a, QString(), false).ok(), beklenen.isEmpty());
}

// Checks the exact text, including field order. The database name x' sslmode='disable comes out as
// 'x\' sslmode=\'disable', one quoted value, and the sslmode that counts is the verify-full
// written after it. Quotes and backslashes in the path and password are escaped the same way.
void TstBaglantiAyari::baglanti_metni_tirnaklanir()
{
    // A field cannot add a keyword of its own (sslmode=disable here would turn TLS off).
    Ayar a = sunucu_ayari("x' sslmode='disable", QStringLiteral("ofis-pc"), Guvenlik::DogrulanmisTls,
                          QStringLiteral("/ca dosyası/k\\ök.crt"));
    a.kullanici = QStringLiteral("a b");
    const std::string m = baglanti::baglanti_metni(a, QString(), QStringLiteral("ş'if\\re"));
    QCOMPARE(
        QString::fromStdString(m),
        QStringLiteral("host='ofis-pc' port='%1' dbname='x\\' sslmode=\\'disable' user='a b' sslmode='verify-full' "
                       "sslrootcert='/ca dosyası/k\\\\ök.crt' password='ş\\'if\\\\re' connect_timeout='10' "
                       "application_name='Mizanor'")
            .arg(sunucu().port()));
    std::string s, p;
    // Parses the finished text back, so quoting on one side and reading on the other must agree
    // even with escaped quotes between the fields.
    pg::sunucu_ve_port(m, s, p);
    QCOMPARE(s, std::string("ofis-pc"));
    QCOMPARE(p, std::to_string(sunucu().port()));
}

void TstBaglantiAyari::baglantiyi_dene_data()
{
    QTest::addColumn<QString>("sunucu_adi");
    QTest::addColumn<Guvenlik>("guvenlik");
    QTest::addColumn<int>("ca"); // 0 none, 1 the server's CA, 2 another CA
    QTest::addColumn<bool>("dogru_sifre");
    QTest::addColumn<int>("port"); // 0: the server's
    QTest::addColumn<QString>("beklenen");
    // An unknown CA and a name missing from the certificate are both reported with this one text.
    const QString sertifika = QString::fromUtf8(pg::SERTIFIKA_METNI);
    QTest::newRow("doğrulanmış TLS") << QStringLiteral("localhost") << Guvenlik::DogrulanmisTls << 1 << true << 0
                                     << QString();
    QTest::newRow("TLS") << QStringLiteral("localhost") << Guvenlik::Tls << 0 << true << 0 << QString();
    QTest::newRow("şifresiz, yerel") << QStringLiteral("127.0.0.1") << Guvenlik::Yok << 0 << true << 0 << QString();
    QTest::newRow("tanınmayan sertifika")
        << QStringLiteral("localhost") << Guvenlik::DogrulanmisTls << 2 << true << 0 << sertifika;
    // Same server and right CA as in the first row, but reached by address. The refusal shows that
    // the host name is compared with the certificate, not just the issuer.
    QTest::newRow("ad sertifikada yok") << QStringLiteral("127.0.0.1") << Guvenlik::DogrulanmisTls << 1 << true << 0
                                        << sertifika;
    QTest::newRow("yanlış şifre, TLS") << QStringLiteral("localhost") << Guvenlik::DogrulanmisTls << 1 << false << 0
                                       << QString::fromUtf8(pg::SIFRE_METNI);
    // Port 1 stands for a server that is not running. The message must name the host and port that
    // were tried.
    QTest::newRow("sunucu kapalı") << QStringLiteral("localhost") << Guvenlik::Yok << 0 << true << 1
                                   << pg::ulasilamiyor_metni("localhost", "1");
}

void TstBaglantiAyari::baglantiyi_dene()
{
    QFETCH(QString, sunucu_adi);
    QFETCH(Guvenlik, guvenlik);
    QFETCH(int, ca);
    QFETCH(bool, dogru_sifre);
    QFETCH(int, port);
    QFETCH(QString, beklenen);
    QVERIFY2(sunucu().hazir(), qPrintable(sunucu().hata()));
    GeciciVeri v;
    // Each row gets a database of its own, so no row depends on what another left behind.
    Ayar a = sunucu_ayari(sunucu().yeni_veritabani(), sunucu_adi, guvenlik,
                          ca == 1   ? sunucu().ca_dosyasi()
                          : ca == 2 ? sunucu().yabanci_ca_dosyasi()
                                    : QString());
    if (port)
        a.port = port;
    const QString sifre = dogru_sifre ? QString::fromUtf8(PgSunucu::SIFRE) : QStringLiteral("yanlis-sifre");
    const IslemSonucu r = baglanti::baglantiyi_dene(a, sifre);
    QCOMPARE(r.metin, beklenen);
    QCOMPARE(r.ok(), beklenen.isEmpty());
    // Holds for the wrong password as well as the right one: whatever the server answers, the text
    // shown to the user must not repeat what was typed.
    QVERIFY(!r.metin.contains(sifre));
    // A try writes nothing.
    QVERIFY(!QFile::exists(baglanti::klasor() + QStringLiteral("/baglanti.json")));
    QVERIFY(!QFile::exists(baglanti::klasor() + QStringLiteral("/baglanti.pgpass")));
}

QTEST_GUILESS_MAIN(TstBaglantiAyari)
#include "tst_baglanti_ayari.moc"
