/*
 * Tests the screen lock, the start-up password prompt and the rule that decides whether that
 * prompt appears. The tests work in a GeciciVeri folder whose settings file or saved users supply
 * the passwords, open the window over a bare QWidget and drive it with simulated keys and clicks.
 * They then look at the window, its owner, and the stored password or the session. Message boxes
 * are read back from m_kayit, which init() renews before each test so that request counts start at
 * zero. The lock's answers have to be waited for with the event loop running, while the start-up
 * prompt's can be read straight after the key.
 */
#include "app/sifre.h"
#include "app/ui/acilis_parolasi.h"
#include "app/ui/ekran_kilidi.h"
#include "app/ui/pencereler.h"
#include "common/kullanicilar.h"
#include "common/saat.h"
#include "test_support.h"
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QtTest>

namespace {

// Builds the content of `ayarlar.json`. A null `sor` leaves the key "acilista_sor" out altogether,
// which is a different case from storing false: a missing key still means that the password is
// asked for.
Json ayarlar(const std::string& parola, const Json& sor, const std::string& ipucu = "")
{
    Json s = {{"parola", parola}, {"ipucu", ipucu}};
    if (!sor.is_null())
        s["acilista_sor"] = sor;
    return Json{{"sifre", s}};
}

} // namespace

class TstUiLock : public QObject
{
    Q_OBJECT
    ui_hooks::Kaydedici m_kayit;
    std::string m_tuzlu; // salted form of "Kilit 1", computed once (it takes a moment)

  private slots:
    void initTestCase() { m_tuzlu = sifre::sifre_ozeti(QStringLiteral("Kilit 1")); }
    void init()
    {
        // QtTest runs init() before each test function and each data row. The recorder is replaced
        // first and installed afterwards, so requests from an earlier test can't satisfy a later
        // son() or size() check.
        m_kayit = {};
        m_kayit.kur();
    }

    void parola_yoksa_kilit_yok()
    {
        test_support::GeciciVeri v;
        // Three spaces count as no password, so the lock is refused although the value isn't
        // empty.
        v.yaz_json("ayarlar.json", ayarlar("   ", true));
        QWidget ana;
        QVERIFY(!ekrani_kilitle(&ana));
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Bilgi);
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Ekran Kilidi"));
        QCOMPARE(m_kayit.son()->metin,
                 QStringLiteral("Ekran kilidi için önce Program Ayarları > Şifre bölümünden parola tanımlayın."));
        QVERIFY(ana.isEnabled());
        // Settings that don't parse are treated like settings without a password: no lock is
        // opened, so nobody is shut out by a password that can't be read.
        v.yaz("ayarlar.json", "{bozuk");
        QVERIFY(!ekrani_kilitle(&ana));
    }

    // Wrong text and Enter: refused, lock stays. The right text opens on its last key, no Enter.
    void kilit_ac()
    {
        test_support::GeciciVeri v;
        v.yaz_json("ayarlar.json", ayarlar(m_tuzlu, false));
        QWidget ana;
        ana.show();
        // The lock destroys itself once it is opened. QPointer turns null at that moment, which is
        // why `!k` serves below as the sign that the lock is gone.
        QPointer<EkranKilidi> k = ekrani_kilitle(&ana);
        QVERIFY(k);
        QCOMPARE(k->windowTitle(), QStringLiteral("EKRAN KİLİDİ AKTİF | Mizanor Cari Hesap Takip"));
        QVERIFY(k->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(k->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!ana.isEnabled());
        // Qt hands a disabled state down to child widgets. The lock has to accept typing while its
        // owner doesn't, so its own state is checked separately.
        QVERIFY(k->isEnabled());
        QCOMPARE(k->geometry(), QGuiApplication::primaryScreen()->geometry());
        QVERIFY(k->findChild<QLabel*>() != nullptr);
        QCOMPARE(k->alan()->echoMode(), QLineEdit::Password);
        QCOMPARE(k->alan()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, k->alan()), int('*'));

        k->close(); // close requests are ignored
        QVERIFY(k && k->isVisible());

        QTest::keyClicks(k->alan(), QStringLiteral("Kilit"));
        QTest::keyClick(k->alan(), Qt::Key_Return);
        // The verdict arrives some time after Enter, so the event loop must keep running until a
        // request is recorded. A plain check here would run too early.
        QTRY_VERIFY_WITH_TIMEOUT(!m_kayit.istekler.empty(), 20000);
        QCOMPARE(m_kayit.istekler.size(), size_t(1)); // only Enter shows a refusal
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Hata);
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Hatalı Parola"));
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Parola yanlış, tekrar deneyin."));
        QVERIFY(k && k->isVisible());
        QVERIFY(!ana.isEnabled());
        // The refused text stays in the field, selected, so the next key typed overwrites it and
        // the user needn't clear it first.
        QCOMPARE(k->alan()->selectedText(), QStringLiteral("Kilit"));
        // The Enter that dismissed the box went down there; only its release reaches the field.
        QTest::keyRelease(k->alan(), Qt::Key_Return);
        // Waits until no check is running before counting again. A second refusal set off by the
        // lone key release would be recorded by then, and the count would be 2.
        QTRY_VERIFY_WITH_TIMEOUT(!k->denetleniyor(), 20000);
        QCOMPARE(m_kayit.istekler.size(), size_t(1));

        // The spy has to exist before typing starts, because the last character alone can open the
        // lock and the signal would otherwise be missed.
        QSignalSpy acildi(k.data(), &EkranKilidi::acildi);
        QTest::keyClicks(k->alan(), QStringLiteral("Kilit 1")); // replaces the selected text
        QTRY_COMPARE_WITH_TIMEOUT(acildi.count(), 1, 20000);
        // The lock may be deleted later than it emits its signal, hence another wait instead of a
        // direct check.
        QTRY_VERIFY(!k);
        QVERIFY(ana.isEnabled());
        // The prefixes "K", "Ki" and so on up to "Kilit " are wrong passwords too, yet typing them
        // adds no message: the count is still the 1 from the earlier Enter.
        QCOMPARE(m_kayit.istekler.size(), size_t(1));
    }

    // With users: name and password, tried on Enter only; wrong passwords count toward the name's
    // lock-out (the fifth in a row locks it for five minutes, the clock moved); another user may
    // unlock, and the session and the bottom bar become theirs.
    void kullanici_kilidi()
    {
        test_support::GeciciVeri v;
        namespace K = kullanicilar;
        K::test_iterasyon_kur(1000);
        QVERIFY(K::kaydet(v.veri(), QStringLiteral("yonetici"), QStringLiteral("yonetici"), QStringLiteral("Patron"),
                          QString::fromUtf8(yetki::YONETICI), true, QStringLiteral("patron"))
                    .ok());
        QVERIFY(K::kaydet(v.veri(), {}, QStringLiteral("çırak"), QStringLiteral("Çırak Ali"),
                          QString::fromUtf8(yetki::TEZGAH), true, QStringLiteral("123"))
                    .ok());
        // The open session decides which name the lock fills in: "çırak" here, and the manager's
        // after the manager has unlocked.
        K::oturum_ac({QStringLiteral("çırak"), QStringLiteral("Çırak Ali"), QString::fromUtf8(yetki::TEZGAH)});
        // Holds the clock at 10:00 for the rest of this test, so the lock-out can't run out
        // through slow password checks, only through ilerlet().
        saat::SabitSaat saat_(QDateTime(QDate(2027, 1, 2), QTime(10, 0)));
        QWidget ana;
        auto* alt = new QLabel(&ana);
        // The label is reached through this object name under `ana`; the test passes the lock
        // nothing but `ana` itself.
        alt->setObjectName(QStringLiteral("kullanici_etiketi"));
        ana.show();
        QPointer<EkranKilidi> k = ekrani_kilitle(&ana);
        QVERIFY(k && k->kullanici_alani());
        QCOMPARE(k->kullanici_alani()->text(), QStringLiteral("çırak"));
        // Makes one attempt and returns the message shown, or an empty string when there was none,
        // which is the case on success. Its two own failures come back as text as well, so the
        // QCOMPARE at the call prints them. `k` is captured by reference, so the helper also works
        // on the second lock assigned to `k` further down.
        auto dene = [&](const char* ad, const char* parola) -> QString {
            m_kayit.temizle();
            k->kullanici_alani()->setText(QString::fromUtf8(ad));
            k->alan()->clear();
            QTest::keyClicks(k->alan(), QString::fromUtf8(parola)); // no key but Enter tries
            if (k->denetleniyor())
                return QStringLiteral("Enter'dan önce denendi");
            QTest::keyClick(k->alan(), Qt::Key_Return);
            // A successful attempt may delete the lock during the wait, so a null `k` has to count
            // as finished and must be tested before denetleniyor() is called.
            if (!QTest::qWaitFor([&] { return !k || !k->denetleniyor(); }, 20000))
                return QStringLiteral("zaman aşımı");
            return m_kayit.istekler.empty() ? QString() : m_kayit.son()->metin;
        };
        const QString yanlis = QString::fromUtf8(K::HATALI_GIRIS), kilitli = QString::fromUtf8(K::KILITLI);
        // Four failures, i = 0 to 3, still give the ordinary message. The next wrong password is
        // the fifth and already answers with the lock-out text.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(dene("çırak", "12"), yanlis);
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Hatalı Parola"));
        QCOMPARE(dene("çırak", "1234"), kilitli);
        QCOMPARE(dene("çırak", "123"), kilitli); // the right password too, for five minutes
        QVERIFY(k && k->isVisible() && !ana.isEnabled());

        // The manager unlocks: the session is the manager's from now on.
        QCOMPARE(dene("yonetici", "patron"), QString());
        QTRY_VERIFY(!k);
        QVERIFY(ana.isEnabled());
        QCOMPARE(K::oturum().kullanici_adi, QStringLiteral("yonetici"));
        QCOMPARE(alt->text(), QStringLiteral("Kullanıcı: Patron (Yönetici)"));

        // The counter's name is still locked out; five minutes later its password opens the lock.
        k = ekrani_kilitle(&ana);
        QVERIFY(k);
        // The manager's successful login in between didn't clear the count kept for "çırak".
        QCOMPARE(dene("çırak", "123"), kilitli);
        // 5 * 60 + 1 = 301 seconds takes the clock from 10:00:00 to 10:05:01, one second past the
        // end of the lock-out.
        saat::ilerlet(5 * 60 + 1);
        QCOMPARE(dene("çırak", "123"), QString());
        QTRY_VERIFY(!k);
        QCOMPARE(K::oturum().rol, QString::fromUtf8(yetki::TEZGAH));
        QCOMPARE(alt->text(), QStringLiteral("Kullanıcı: Çırak Ali (Tezgâh)"));
    }

    // A plain-text password of an older file opens the lock and is stored salted from then on.
    void eski_duz_parola()
    {
        test_support::GeciciVeri v;
        v.yaz_json("ayarlar.json", ayarlar("eski", false, "ipucu"));
        QWidget ana;
        QPointer<EkranKilidi> k = ekrani_kilitle(&ana);
        QTest::keyClicks(k->alan(), QStringLiteral("eski"));
        QTRY_VERIFY_WITH_TIMEOUT(!k, 20000);
        QVERIFY(ana.isEnabled());
        // The salted form may be written after the lock has closed, so the file is read repeatedly
        // until it shows up.
        QTRY_VERIFY(sifre::tuzlu_bicim_mi(v.oku_json("ayarlar.json")["sifre"]["parola"].get<std::string>()));
        // Searches the raw text with the quotes included, so the old password can't remain as a
        // value anywhere in the file.
        QVERIFY(!v.oku("ayarlar.json").contains("\"eski\""));
        QVERIFY(sifre::check_password(QStringLiteral("eski")));
    }

    void ipucu()
    {
        test_support::GeciciVeri v;
        v.yaz_json("ayarlar.json", ayarlar("a", false));
        QWidget ana;
        QPointer<EkranKilidi> k = ekrani_kilitle(&ana);
        k->ipucu_dugmesi()->click();
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Şifre İpucu"));
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Herhangi bir şifre ipucu tanımlanmamış."));
        // Deleting the lock without a password also enables the owner again; otherwise the main
        // window would stay dead after an abnormal end.
        delete k;
        QVERIFY(ana.isEnabled());

        v.yaz_json("ayarlar.json", ayarlar("a", false, "  Kedimizin adı  "));
        k = ekrani_kilitle(&ana);
        QString gosterilen;
        // The timer must be armed before the click, because click() returns only after the hint
        // window has been closed. The lambda runs inside that nested event loop, reads the label
        // and presses the button, so its references to locals are still valid.
        QTimer::singleShot(50, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("ipucu_penceresi") && w->isVisible()) {
                    gosterilen = w->findChild<QLabel*>()->text();
                    w->findChild<QPushButton*>()->click();
                }
        });
        k->ipucu_dugmesi()->click();
        // The stored hint has two spaces on either side and is shown trimmed.
        QCOMPARE(gosterilen, QStringLiteral("Kedimizin adı"));
        delete k;
    }

    // The prompt is needed when the password isn't blank and "acilista_sor" isn't the JSON value
    // false. Any other value, such as the text "false", the number 0 or a missing key, keeps the
    // prompt on, so a damaged setting doesn't switch it off. A file that can't be parsed holds no
    // usable password and gives false.
    void acilista_sorma_kurali_data()
    {
        QTest::addColumn<QByteArray>("dosya");
        QTest::addColumn<bool>("gerekli");
        QTest::newRow("parola, sor true") << QByteArray(R"({"sifre": {"parola": "x", "acilista_sor": true}})") << true;
        QTest::newRow("parola, sor false")
            << QByteArray(R"({"sifre": {"parola": "x", "acilista_sor": false}})") << false;
        QTest::newRow("parola, sor yok") << QByteArray(R"({"sifre": {"parola": "x"}})") << true;
        QTest::newRow("parola, sor metin")
            << QByteArray(R"({"sifre": {"parola": "x", "acilista_sor": "false"}})") << true;
        QTest::newRow("parola, sor 0") << QByteArray(R"({"sifre": {"parola": "x", "acilista_sor": 0}})") << true;
        QTest::newRow("bosluk parola") << QByteArray(R"({"sifre": {"parola": "  ", "acilista_sor": true}})") << false;
        QTest::newRow("parola yok") << QByteArray(R"({"sifre": {"acilista_sor": true}})") << false;
        QTest::newRow("okunamaz") << QByteArray("{") << false;
    }
    void acilista_sorma_kurali()
    {
        QFETCH(QByteArray, dosya);
        QFETCH(bool, gerekli);
        test_support::GeciciVeri v;
        v.yaz("ayarlar.json", dosya);
        QCOMPARE(acilis_sifresi_gerekli(), gerekli);
    }

    void acilis_istemi()
    {
        test_support::GeciciVeri v;
        // Stores the prefix "sha256:" and the hex digest of the password, a form without salt. The
        // prompt has to accept it and, as the last check shows, replace it with the salted one.
        v.yaz_json(
            "ayarlar.json",
            ayarlar("sha256:" + QCryptographicHash::hash("Açılış", QCryptographicHash::Sha256).toHex().toStdString(),
                    true));
        QWidget ana;
        AcilisParolasi d(&ana);
        QCOMPARE(d.windowTitle(), QStringLiteral("Açılış Parolası"));
        QCOMPARE(d.size(), QSize(290, 160));
        QVERIFY(d.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(d.alan()->echoMode(), QLineEdit::Password);
        QCOMPARE(d.alan()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, d.alan()), int('*'));
        d.show();
        QTest::keyClicks(d.alan(), QStringLiteral("yanlis"));
        QTest::keyClick(d.alan(), Qt::Key_Return);
        // No waiting here: the prompt has judged the password by the time keyClick() returns,
        // unlike the lock.
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Hatalı Parola"));
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Parola yanlış, tekrar deneyin."));
        QVERIFY(d.isVisible());
        QCOMPARE(d.alan()->selectedText(), QStringLiteral("yanlis"));
        // Inserted directly because QTest::keyClicks() converts each character to Latin-1, which
        // has no "ı" or "ş".
        d.alan()->insert(QStringLiteral("Açılış")); // replaces the selected text
        QTest::keyClick(d.alan(), Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(sifre::tuzlu_bicim_mi(v.oku_json("ayarlar.json")["sifre"]["parola"].get<std::string>()));
    }

    // Escape: the prompt answers false and the main window is destroyed.
    void acilis_istemi_iptal()
    {
        test_support::GeciciVeri v;
        v.yaz_json("ayarlar.json", ayarlar("x", Json()));
        // Allocated on the heap because cancelling the prompt destroys this window; a stack object
        // would be destroyed twice.
        QPointer<QWidget> ana = new QWidget;
        ana->show();
        // acilis_sifresi_sor() blocks until the prompt is answered, so Escape has to come from a
        // timer set beforehand.
        QTimer::singleShot(100, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                QTest::keyClick(w, Qt::Key_Escape);
        });
        QVERIFY(!acilis_sifresi_sor(ana));
        QTRY_VERIFY(!ana);

        v.yaz_json("ayarlar.json", ayarlar("x", false));
        QWidget ana2;
        // A true answer without any key pressed: with false stored, the call returns at once and
        // leaves the window alone, which is why a stack object will do.
        QVERIFY(acilis_sifresi_sor(&ana2)); // not asked
    }
};

QTEST_MAIN(TstUiLock)
#include "tst_ui_lock.moc"
