/*
 * Checks the user list kept in a data folder: setting it up from one old password, signing in,
 * saving users, locking after wrong passwords, changing a password and a manager's approval. The
 * tests call the functions of K directly and read the list file back through GeciciVeri, so both
 * the returned result and the stored bytes are compared. Each test makes its own GeciciVeri, but
 * the iteration count set through test_iterasyon_kur outlives a single test. It is set once before
 * the first test, and the test that raises it has to put it back.
 */
#include "common/json_file.h"
#include "common/kullanicilar.h"
#include "common/saat.h"
#include "common/sifre_ozeti.h"
#include "common/veri_dosyalari.h"
#include "test_support.h"
#include <QtTest>

using test_support::GeciciVeri;

// Needed so that a std::string can be a column type: addColumn and QFETCH pass values through Qt's
// metatype system.
Q_DECLARE_METATYPE(std::string)

namespace K = kullanicilar;
namespace KA = kullanicilar::anahtar;

namespace {
// The role names as QString, since QCOMPARE needs both sides of the same type and Giris::rol is
// compared with them.
const QString YON = QString::fromUtf8(yetki::YONETICI);
const QString TEZ = QString::fromUtf8(yetki::TEZGAH);
const QString MUH = QString::fromUtf8(yetki::MUHASEBE);
} // namespace

class TstKullanicilar : public QObject
{
    Q_OBJECT

  private slots:
    // Qt Test runs initTestCase before the other slots and their data, so every hash made here
    // uses 1000 iterations unless a test sets another count. PBKDF2 work grows in step with this
    // number.
    void initTestCase() { K::test_iterasyon_kur(1000); }

    // The single program password becomes the user "yonetici", in whatever form it was stored;
    // an older form is replaced by the salted one at the first sign-in.
    void gecis_data()
    {
        QTest::addColumn<std::string>("parola");
        QTest::addColumn<QString>("girilen");
        // Already salted, and with the same 1000 iterations that initTestCase sets.
        QTest::newRow("tuzlu") << sifre::sifre_ozeti(QStringLiteral("Kedi 7"), 1000) << QStringLiteral("Kedi 7");
        // Plain text is the form that must not reach the list file, not even between setup and the
        // first sign-in.
        QTest::newRow("duz metin") << std::string("eski") << QStringLiteral("eski");
        // The unsalted form: a prefix followed by the digest as hex digits in capitals.
        QTest::newRow("sha256") << std::string(
                                       "sha256:2BB80D537B1DA3E38BD30361AA855686BDE0EACD7162FEF6A25FE97BF527A25B")
                                << QStringLiteral("secret");
    }
    void gecis()
    {
        QFETCH(std::string, parola);
        QFETCH(QString, girilen);
        GeciciVeri v;
        // Setup gets the stored form, not the typed password, and must accept all three forms of
        // the table.
        QVERIFY(K::ilk_kurulum(v.veri(), parola).ok());
        const Json l = v.oku_json(QString::fromUtf8(veri_dosyasi::kullanicilar));
        QCOMPARE(l.size(), size_t(1));
        QCOMPARE(l[0][KA::kullanici_adi], "yonetici");
        QCOMPARE(QString::fromStdString(l[0][KA::rol].get<std::string>()), YON);
        QVERIFY(!K::parolasiz_giris(l));
        // This read comes before any sign-in, so for the "duz metin" row setup itself must have
        // replaced the text "eski".
        QVERIFY(!v.oku(QString::fromUtf8(veri_dosyasi::kullanicilar)).contains(girilen.toUtf8())); // no plain text
        // One wrong try stays below the limit shown in kilitlenme, so the right password just
        // after it must still work.
        QVERIFY(!K::giris(v.veri(), QStringLiteral("yonetici"), QStringLiteral("yanlış")).sonuc.ok());
        const K::Giris g = K::giris(v.veri(), QStringLiteral("yonetici"), girilen);
        QVERIFY2(g.sonuc.ok(), qPrintable(g.sonuc.metin));
        QCOMPARE(g.rol, YON);
        const Json sonra = v.oku_json(QString::fromUtf8(veri_dosyasi::kullanicilar));
        // Read again after the sign-in, because that is the step that may rewrite the parola field
        // of an old form.
        QVERIFY(sifre::tuzlu_bicim_mi(sonra[0][KA::parola].get<std::string>()));
        QVERIFY(!v.oku(QString::fromUtf8(veri_dosyasi::kullanicilar)).contains(girilen.toUtf8()));
        // A second start leaves the file alone.
        QVERIFY(K::ilk_kurulum(v.veri(), "baska").ok());
        // The call reports success although it changes nothing: the whole list is compared, so
        // "baska" must not have replaced the password.
        QCOMPARE(v.oku_json(QString::fromUtf8(veri_dosyasi::kullanicilar)), sonra);
    }

    void parolasiz_yonetici()
    {
        GeciciVeri v;
        // With no list file yet, yukle still gives a list that allows sign-in without a password.
        // okunamayan_liste shows the opposite result for a file that exists but is broken.
        QVERIFY(K::parolasiz_giris(K::yukle(v.veri())));
        QVERIFY(K::giris(v.veri(), QStringLiteral("yonetici"), {}).sonuc.ok()); // before the first start
        QVERIFY(K::ilk_kurulum(v.veri(), "").ok());
        QVERIFY(K::parolasiz_giris(K::yukle(v.veri())));
        QCOMPARE(K::giris(v.veri(), QStringLiteral("yonetici"), {}).rol, YON);
        // A password given to any user ends the sign-in without a prompt.
        QVERIFY(
            K::kaydet(v.veri(), {}, QStringLiteral("ali"), QStringLiteral("Ali"), TEZ, true, QStringLiteral("1")).ok());
        // The manager still has no password here; ali's "1" alone is enough to turn the shortcut
        // off.
        QVERIFY(!K::parolasiz_giris(K::yukle(v.veri())));
    }

    // A users list that cannot be read opens nothing: no sign-in without a password, no sign-in at
    // all, and no save over it (the file stays for "Kurtar").
    void okunamayan_liste()
    {
        GeciciVeri v;
        QVERIFY(K::ilk_kurulum(v.veri(), "").ok());
        // The JSON stops in the middle of an object, so it cannot be parsed even though the
        // manager's name is readable in it.
        const QByteArray bozuk = "[{\"kullanici_adi\": \"yonetici\", ";
        v.yaz(QString::fromUtf8(veri_dosyasi::kullanicilar), bozuk);
        // A broken file still counts as a stored list. Treating it as missing would bring back the
        // open first-start state.
        QVERIFY(K::kayitli(v.veri()));
        QVERIFY(!K::parolasiz_giris(K::yukle(v.veri())));
        const K::Giris g = K::giris(v.veri(), QStringLiteral("yonetici"), {});
        QVERIFY(!g.sonuc.ok());
        // The result names the damaged file by its path, so the caller can tell this failure from
        // a wrong password.
        QCOMPARE(g.sonuc.bozuk_dosya, v.yol(QString::fromUtf8(veri_dosyasi::kullanicilar)));
        QVERIFY(!K::kaydet(v.veri(), {}, QStringLiteral("ali"), QStringLiteral("Ali"), TEZ, true, {}).ok());
        // Compared byte for byte: the refused save must not have touched the file.
        QCOMPARE(v.oku(QString::fromUtf8(veri_dosyasi::kullanicilar)), bozuk);
        // A list that holds nobody lets nobody in either.
        v.yaz(QString::fromUtf8(veri_dosyasi::kullanicilar), "[]");
        QVERIFY(!K::parolasiz_giris(K::yukle(v.veri())));
        QVERIFY(!K::giris(v.veri(), QStringLiteral("yonetici"), {}).sonuc.ok());
    }

    void son_yonetici()
    {
        GeciciVeri v;
        QVERIFY(K::ilk_kurulum(v.veri(), "").ok());
        const QString y = QStringLiteral("yonetici");
        // The second argument of kaydet names the user to change, and {} there adds a new one.
        // This call keeps the role and only clears the active flag; the next keeps the flag and
        // changes the role. Both would leave no active manager.
        const IslemSonucu pasif = K::kaydet(v.veri(), y, y, QStringLiteral("Yönetici"), YON, false, {});
        QCOMPARE(pasif.metin, QStringLiteral("En az bir etkin yönetici kalmalıdır."));
        const IslemSonucu rol = K::kaydet(v.veri(), y, y, QStringLiteral("Yönetici"), MUH, true, {});
        QCOMPARE(rol.metin, QStringLiteral("En az bir etkin yönetici kalmalıdır."));
        QCOMPARE(QString::fromStdString(K::yukle(v.veri())[0][KA::rol].get<std::string>()), YON); // unchanged
        // With a second manager the first may step down.
        QVERIFY(K::kaydet(v.veri(), {}, QStringLiteral("ayşe"), QStringLiteral("Ayşe"), YON, true, {}).ok());
        QVERIFY(K::kaydet(v.veri(), y, y, QStringLiteral("Yönetici"), MUH, true, {}).ok());
        // After the step above ayşe is the only manager left, so the same rule now protects her.
        QCOMPARE(K::kaydet(v.veri(), QStringLiteral("ayşe"), QStringLiteral("ayşe"), {}, YON, false, {}).metin,
                 QStringLiteral("En az bir etkin yönetici kalmalıdır."));
    }

    void adlar_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("bosluklu") << QStringLiteral("Ali Veli Kaya") << true;
        QTest::newRow("turkce") << QStringLiteral("Çığır Şükrü Öğün İı") << true;
        // U+011F takes two bytes in UTF-8, so this name is 400 bytes long and must come back
        // uncut.
        QTest::newRow("200 karakter") << QString(200, QChar(0x11F)) << true;
        QTest::newRow("bos") << QString() << false;
        QTest::newRow("yalniz bosluk") << QStringLiteral("   ") << false;
    }
    void adlar()
    {
        QFETCH(QString, ad);
        QFETCH(bool, kabul);
        GeciciVeri v;
        // The password holds a blank in the middle, which must survive saving and signing in.
        const IslemSonucu r = K::kaydet(v.veri(), {}, ad, QStringLiteral("Ad"), TEZ, true, QStringLiteral("pa rola"));
        QCOMPARE(r.ok(), kabul);
        if (!kabul) {
            QCOMPARE(r.metin, QStringLiteral("Kullanıcı adı boş olamaz."));
            return;
        }
        const K::Giris g = K::giris(v.veri(), ad, QStringLiteral("pa rola"));
        QVERIFY2(g.sonuc.ok(), qPrintable(g.sonuc.metin));
        QCOMPARE(g.kullanici_adi, ad);
        // A taken name is refused even when the display name and the password differ from the
        // first save.
        QCOMPARE(K::kaydet(v.veri(), {}, ad, QStringLiteral("İkinci"), TEZ, true, {}).metin,
                 QStringLiteral("Bu kullanıcı adı zaten var."));
    }

    void kilitlenme()
    {
        GeciciVeri v;
        // The clock stands still from here and moves only through saat::ilerlet, so the five
        // minutes are exact and need no waiting.
        saat::SabitSaat s(QDateTime(QDate(2026, 12, 18), QTime(14, 0)));
        QVERIFY(
            K::kaydet(v.veri(), {}, QStringLiteral("ali"), QStringLiteral("Ali"), TEZ, true, QStringLiteral("doğru"))
                .ok());
        for (int i = 0; i < 4; ++i)
            QCOMPARE(K::giris(v.veri(), QStringLiteral("ali"), QStringLiteral("x")).sonuc.metin,
                     QStringLiteral("Kullanıcı adı veya parola yanlış."));
        // Four wrong and one right clears the count.
        QVERIFY(K::giris(v.veri(), QStringLiteral("ali"), QStringLiteral("doğru")).sonuc.ok());
        for (int i = 0; i < 4; ++i)
            QVERIFY(!K::giris(v.veri(), QStringLiteral("ali"), QStringLiteral("x")).sonuc.ok());
        const QString kilit = QStringLiteral("Çok fazla hatalı deneme. 5 dakika sonra tekrar deneyin.");
        // The fifth wrong password in a row already gets the lock message itself, not the sixth.
        QCOMPARE(K::giris(v.veri(), QStringLiteral("ali"), QStringLiteral("x")).sonuc.metin, kilit);
        // Locked: even the right password is refused until five minutes have passed.
        QCOMPARE(K::giris(v.veri(), QStringLiteral("ali"), QStringLiteral("doğru")).sonuc.metin, kilit);
        // 4 * 60 + 59 is 299 seconds, one short of the 300 of the lock. The try at 299 seconds
        // must not prolong it, as one more second is enough to open it.
        saat::ilerlet(4 * 60 + 59);
        QCOMPARE(K::giris(v.veri(), QStringLiteral("ali"), QStringLiteral("doğru")).sonuc.metin, kilit);
        saat::ilerlet(1);
        QVERIFY(K::giris(v.veri(), QStringLiteral("ali"), QStringLiteral("doğru")).sonuc.ok());
        // Another name is not touched by ali's lock.
        QVERIFY(K::giris(v.veri(), QStringLiteral("yonetici"), {}).sonuc.ok());
        // After the lock the count starts afresh: one wrong password does not lock again.
        QCOMPARE(K::giris(v.veri(), QStringLiteral("ali"), QStringLiteral("x")).sonuc.metin,
                 QStringLiteral("Kullanıcı adı veya parola yanlış."));
    }

    void yeniden_ozet_ve_sifre_degistir()
    {
        GeciciVeri v;
        QVERIFY(K::kaydet(v.veri(), {}, QStringLiteral("ali"), {}, TEZ, true, QStringLiteral("bir")).ok());
        K::test_iterasyon_kur(2000); // the program's count rose
        QVERIFY(K::giris(v.veri(), QStringLiteral("ali"), QStringLiteral("bir")).sonuc.ok());
        // ali is at index 1: the first save into an empty folder also puts the manager in the
        // list, at index 0.
        const std::string p = K::yukle(v.veri())[1][KA::parola].get<std::string>();
        // rfind with start position 0 tests for a prefix. The count is the second field, so 2000
        // shows that the sign-in hashed the password again.
        QVERIFY2(p.rfind("pbkdf2_sha256$2000$", 0) == 0, p.c_str());
        QVERIFY(
            !K::sifre_degistir(v.veri(), QStringLiteral("ali"), QStringLiteral("yanlış"), QStringLiteral("iki")).ok());
        QVERIFY(K::sifre_degistir(v.veri(), QStringLiteral("ali"), QStringLiteral("bir"), QStringLiteral("iki")).ok());
        QVERIFY(!K::giris(v.veri(), QStringLiteral("ali"), QStringLiteral("bir")).sonuc.ok());
        QVERIFY(K::giris(v.veri(), QStringLiteral("ali"), QStringLiteral("iki")).sonuc.ok());
        // Put back for the tests that run after this one.
        K::test_iterasyon_kur(1000);
        // What may be shown or logged holds no hash.
        const Json g = K::gosterilecek(K::yukle(v.veri())[1]);
        QVERIFY(!g.contains(KA::parola));
    }

    void yonetici_onayi()
    {
        GeciciVeri v;
        QVERIFY(K::kaydet(v.veri(), {}, QStringLiteral("ali"), {}, TEZ, true, QStringLiteral("a")).ok());
        // Changes the manager that came into the list with ali's save, giving the password "y".
        QVERIFY(K::kaydet(v.veri(), QStringLiteral("yonetici"), QStringLiteral("yonetici"), {}, YON, true,
                          QStringLiteral("y"))
                    .ok());
        QVERIFY(K::yonetici_onayi(v.veri(), QStringLiteral("yonetici"), QStringLiteral("y")).ok());
        // "a" is a valid password, but ali's, so it must not approve in the manager's name.
        QVERIFY(!K::yonetici_onayi(v.veri(), QStringLiteral("yonetici"), QStringLiteral("a")).ok());
        QCOMPARE(K::yonetici_onayi(v.veri(), QStringLiteral("ali"), QStringLiteral("a")).metin,
                 QStringLiteral("Onay yalnızca bir yöneticiden alınabilir."));
        // An inactive user signs in nowhere.
        QVERIFY(K::kaydet(v.veri(), QStringLiteral("ali"), QStringLiteral("ali"), {}, TEZ, false, {}).ok());
        QVERIFY(!K::giris(v.veri(), QStringLiteral("ali"), QStringLiteral("a")).sonuc.ok());
    }
};

// Runs the slots under QCoreApplication, without a GUI. The .moc file is included below because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TstKullanicilar)
#include "tst_kullanicilar.moc"
