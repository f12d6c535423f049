/*
 * Checks how passwords are stored and compared. sifre_ozeti makes the salted text, parola_denetle
 * compares an entry with a stored text of any supported form, and check_password does the same
 * against ayarlar.json. When check_password accepts an entry for an older form, it also writes the
 * salted form back, so a successful check can change the file. The tests therefore compare the
 * file before and after, and write a new file where they need a known starting point.
 */
#include "app/sifre.h"
#include "test_support.h"
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Gives the SHA-256 of the UTF-8 bytes as 64 lower-case hex digits, the form in which older files
// hold a password. It is computed here with Qt directly, so the expected values do not depend on
// the code under test.
QString hex(const QString& s)
{
    return QString::fromLatin1(QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Puts other keys and groups around the password, including the el_ile group, so that a rewrite
// which drops or moves something is noticed.
Json ayarlar_parola(const std::string& parola)
{
    return Json{{"sirket", {{"unvan", "Baskı Evi"}}},
                {"sifre", {{"acilista_sor", true}, {"parola", parola}, {"ipucu", "kedi"}}},
                {"el_ile", {{"x", 1}}}};
}

} // namespace

// Covers the stored forms first without a file, then the reading and rewriting of the file.
class TstPassword : public QObject
{
    Q_OBJECT

  private slots:
    void yeni_bicim()
    {
        const std::string a = sifre::sifre_ozeti(QStringLiteral("Gizli Şifre 1"));
        const std::string b = sifre::sifre_ozeti(QStringLiteral("Gizli Şifre 1"));
        QVERIFY(a != b); // fresh salt every time
        const QString s = QString::fromStdString(a);
        QVERIFY(!s.contains(QStringLiteral("Gizli")));
        QVERIFY(!s.startsWith(QStringLiteral("sha256:"), Qt::CaseInsensitive));
        // A salted text must not look like one of the older forms, with the sha256: prefix or as
        // 64 bare hex digits, or it would be compared by the wrong rule.
        QVERIFY(!QRegularExpression(QStringLiteral("^[0-9a-fA-F]{64}$")).match(s.trimmed()).hasMatch());
        // The text has four parts joined by '$': the scheme name, the number of rounds, the salt
        // and the result. Base64 does not use '$', so the split is unambiguous.
        const QStringList p = s.split(QLatin1Char('$'));
        QCOMPARE(p.size(), 4);
        QCOMPARE(p[0], QStringLiteral("pbkdf2_sha256"));
        // This is a lower bound, so the number of rounds can be raised without changing the test.
        // The number is part of the stored text.
        QVERIFY(p[1].toInt() >= 600000);
        QCOMPARE(QByteArray::fromBase64(p[2].toLatin1()).size(), 16);
        QCOMPARE(QByteArray::fromBase64(p[3].toLatin1()).size(), 32);
        QVERIFY(sifre::tuzlu_bicim_mi(a));
        QVERIFY(!sifre::tuzlu_bicim_mi("sha256:" + hex(QStringLiteral("x")).toStdString()));
    }

    void bicimler_data()
    {
        QTest::addColumn<QString>("saklanan");
        QTest::addColumn<QString>("girilen");
        QTest::addColumn<bool>("kabul");
        const QString h = hex(QStringLiteral("gizli"));
        const QString tuzlu = QString::fromStdString(sifre::sifre_ozeti(QStringLiteral("gizli")));
        QTest::newRow("duz, ayni") << "gizli"
                                   << "gizli" << true;
        QTest::newRow("duz, buyuk harf") << "gizli"
                                         << "Gizli" << false;
        // A plain password is compared exactly, blanks included: " gizli " opens only with " gizli
        // ". For a hex digest, blanks around it and the case of its digits do not matter.
        QTest::newRow("duz, bosluklu saklanan aynen") << " gizli "
                                                      << " gizli " << true;
        QTest::newRow("duz, bosluklu saklanan kirpilmis") << " gizli "
                                                          << "gizli" << false;
        QTest::newRow("duz, Turkce") << "Çağrı-İş"
                                     << "Çağrı-İş" << true;
        QTest::newRow("sha256 ciplak") << h << "gizli" << true;
        QTest::newRow("sha256 ciplak, buyuk harf, bosluklu") << "  " + h.toUpper() + "\n"
                                                             << "gizli" << true;
        QTest::newRow("sha256 ciplak, yanlis") << h << "gizl" << false;
        QTest::newRow("sha256 Turkce UTF-8") << hex(QStringLiteral("şifreĞ")) << "şifreĞ" << true;
        QTest::newRow("sha256: onekli") << "sha256:" + h << "gizli" << true;
        QTest::newRow("SHA256: onekli, buyuk harf") << "SHA256:" + h.toUpper() << "gizli" << true;
        // The last letter of the entry is a dotless ı, so its UTF-8 bytes and its digest differ
        // from those of "gizli".
        QTest::newRow("sha256: onekli, yanlis") << "sha256:" + h << "gizlı" << false;
        QTest::newRow("ozet metni aynen de kabul (duz bicim)") << h << h << true;
        QTest::newRow("tuzlu") << tuzlu << "gizli" << true;
        QTest::newRow("tuzlu, yanlis") << tuzlu << "gizli " << false;
        // A valid salted text is never compared as plain text, so typing the stored text itself is
        // refused.
        QTest::newRow("tuzlu metnin kendisi acmaz") << tuzlu << tuzlu << false;
        // The scheme name alone is not enough. The remaining parts do not form a valid salted
        // text, so the whole is treated as a plain password.
        QTest::newRow("bilinmeyen bicim, ayni metin") << "pbkdf2_sha256$1$x$y"
                                                      << "pbkdf2_sha256$1$x$y" << true;
        QTest::newRow("bilinmeyen bicim, baska") << "pbkdf2_sha256$1$x$y"
                                                 << "x" << false;
        QTest::newRow("parola yok, bos") << ""
                                         << "" << true;
        QTest::newRow("parola yok, dolu") << ""
                                          << "a" << false;
        // A stored text of blanks counts as no password, so the empty entry is accepted, just as
        // for an empty stored text.
        QTest::newRow("yalniz bosluk parola sayilmaz") << "   "
                                                       << "" << true;
        QTest::newRow("parola var, bos girilen") << "gizli"
                                                 << "" << false;
    }
    void bicimler()
    {
        QFETCH(QString, saklanan);
        QFETCH(QString, girilen);
        QFETCH(bool, kabul);
        QCOMPARE(sifre::parola_denetle(saklanan.toStdString(), girilen).kabul, kabul);
    }

    // check_password reads the file at every call; a file it cannot read holds no password.
    void dosyadan_okur()
    {
        test_support::GeciciVeri v;
        // There is no ayarlar.json yet: the empty entry is accepted and any other text is refused.
        QVERIFY(sifre::check_password(QString()));
        QVERIFY(!sifre::check_password(QStringLiteral("x")));
        v.yaz("ayarlar.json", "{ bozuk");
        QVERIFY(sifre::check_password(QString()));
        QVERIFY(!sifre::check_password(QStringLiteral("x")));
        // When the sifre group is a text and not an object, that text must not be taken for the
        // password.
        v.yaz_json("ayarlar.json", Json{{"sifre", "metin"}});
        QVERIFY(!sifre::check_password(QStringLiteral("metin")));
        // A password written as a JSON number is compared by its digits, so 1234 matches the entry
        // "1234".
        v.yaz_json("ayarlar.json", Json{{"sifre", {{"parola", 1234}}}});
        QVERIFY(sifre::check_password(QStringLiteral("1234")));
        v.yaz_json("ayarlar.json", ayarlar_parola("abc"));
        QVERIFY(sifre::check_password(QStringLiteral("abc")));
        // Replacing the file between two calls shows that no earlier password is remembered: "abc"
        // was right a moment ago and is now refused.
        v.yaz_json("ayarlar.json", ayarlar_parola("xyz"));
        QVERIFY(!sifre::check_password(QStringLiteral("abc")));
    }

    // An older form that has been typed correctly is stored again in the salted form; the rest of
    // the file stays as it was. A wrong password changes nothing.
    void eski_bicim_yenilenir_data()
    {
        QTest::addColumn<QString>("saklanan");
        QTest::newRow("duz") << "Kırtasiye 2024";
        QTest::newRow("sha256 ciplak") << hex(QStringLiteral("Kırtasiye 2024")).toUpper();
        QTest::newRow("sha256: onekli") << "sha256:" + hex(QStringLiteral("Kırtasiye 2024"));
    }
    void eski_bicim_yenilenir()
    {
        QFETCH(QString, saklanan);
        const QString parola = QStringLiteral("Kırtasiye 2024");
        test_support::GeciciVeri v;
        v.yaz_json("ayarlar.json", ayarlar_parola(saklanan.toStdString()));
        const QByteArray once = v.oku("ayarlar.json");

        // The wrong entry comes first, while the file still holds the old form, to show that only
        // a correct one triggers the rewrite.
        QVERIFY(!sifre::check_password(QStringLiteral("yanlis")));
        QCOMPARE(v.oku("ayarlar.json"), once);

        QVERIFY(sifre::check_password(parola));
        const Json j = v.oku_json("ayarlar.json");
        const std::string yeni = j["sifre"]["parola"].get<std::string>();
        QVERIFY(sifre::tuzlu_bicim_mi(yeni));
        const QByteArray sonra = v.oku("ayarlar.json");
        QVERIFY(!sonra.contains(parola.toUtf8()));
        QVERIFY(!sonra.contains(hex(parola).toLatin1()));
        // The salt is random, so the new text cannot be known beforehand. It is taken from the
        // file and put into the expected settings, which leaves the rest to be compared in full,
        // order included.
        Json beklenen = ayarlar_parola(yeni);
        QCOMPARE(QString::fromStdString(j.dump()), QString::fromStdString(beklenen.dump()));
        QVERIFY(sonra.contains("\n    \"sirket\"")); // written like the settings file: 4 spaces

        QVERIFY(sifre::check_password(parola));
        QVERIFY(!sifre::check_password(QStringLiteral("yanlis")));
        QCOMPARE(v.oku_json("ayarlar.json")["sifre"]["parola"].get<std::string>(), yeni); // no second rehash
    }

    // The rehash leaves a password that someone changed in the meantime alone.
    void yenileme_degismis_dosyaya_dokunmaz()
    {
        test_support::GeciciVeri v;
        v.yaz_json("ayarlar.json", ayarlar_parola("yeni_parola"));
        // The first argument is the stored text that the caller has checked, the second its
        // replacement. The file now holds "yeni_parola", so the two do not match, nothing is
        // written and the result is false.
        QVERIFY(!sifre::parolayi_yenile("eski_parola", sifre::sifre_ozeti(QStringLiteral("eski_parola"))));
        QCOMPARE(v.oku_json("ayarlar.json")["sifre"]["parola"].get<std::string>(), std::string("yeni_parola"));
    }
};

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TstPassword)
#include "tst_sifre.moc"
