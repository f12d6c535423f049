// The start of the real program on an X server: splash, main window, the start-up password prompt
// when the settings ask for it, then the accounts window. The program runs on an X server of its own
// (a private Xvfb), so that no other test can take the keyboard focus; keys are typed through XTEST.
#include "app/sifre.h"
#include "app/ui/ekran_kilidi.h"
#include "test_support.h"
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <signal.h>

namespace {

using FakeKey = int (*)(Display*, unsigned int, Bool, unsigned long);

// Child processes of `pid` (the accounts window the main menu started).
QList<qint64> cocuklar(qint64 pid)
{
    QList<qint64> l;
    for (const QString& ad : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 p = ad.toLongLong(&ok);
        if (!ok)
            continue;
        QFile f(QStringLiteral("/proc/%1/stat").arg(p));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray s = f.readAll();
        // The second field is the program name in parentheses and may itself hold spaces or ')',
        // so splitting starts after the last ')'. For "12 (a b) S 7 ..." the rest is "S 7 ...":
        // index 0 is the state, index 1 the parent's pid.
        const int kapa = s.lastIndexOf(')');
        const QList<QByteArray> alanlar = s.mid(kapa + 2).split(' ');
        if (alanlar.size() > 1 && alanlar[1].toLongLong() == pid)
            l << p;
    }
    return l;
}

} // namespace

class TstUiStartupX11 : public QObject
{
    Q_OBJECT
    Display* m_ekran = nullptr;
    QProcess m_xvfb;
    QString m_display;
    FakeKey m_tus = nullptr;
    const QString m_parola = QStringLiteral("gizli42");

    // Presses and releases one key given by its X keysym name, such as "Return" or "a". No Shift
    // is held, so a character that needs it would arrive as the key's unshifted one. XFlush sends
    // the requests at once; without it Xlib could keep them in its buffer.
    void bas(const char* keysym)
    {
        const KeyCode k = XKeysymToKeycode(m_ekran, XStringToKeysym(keysym));
        m_tus(m_ekran, k, True, 0);
        m_tus(m_ekran, k, False, 0);
        XFlush(m_ekran);
        QTest::qWait(20);
    }
    // Each character serves as its own keysym name. That holds for the ASCII letters and digits
    // used here, while a space or punctuation has a spelled-out name and would not be found.
    void yaz(const QString& metin)
    {
        for (const QChar c : metin)
            bas(QString(c).toLatin1().constData());
    }

    // A mapped top-level window with that title (_NET_WM_NAME) exists.
    bool gorunur(const QString& baslik)
    {
        const Atom ad = XInternAtom(m_ekran, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(m_ekran, "UTF8_STRING", False);
        Window kok = 0, ust = 0;
        Window* cocuk = nullptr;
        unsigned int n = 0;
        bool bulundu = false;
        // The direct children of the root are searched. No window manager is started on the
        // private server, so the program's windows are not wrapped in frames and carry their
        // titles themselves.
        if (!XQueryTree(m_ekran, DefaultRootWindow(m_ekran), &kok, &ust, &cocuk, &n))
            return false;
        for (unsigned int i = 0; i < n && !bulundu; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(m_ekran, cocuk[i], &a) || a.map_state != IsViewable)
                continue;
            Atom tur = 0;
            int bicim = 0;
            unsigned long adet = 0, kalan = 0;
            unsigned char* veri = nullptr;
            // The length 1024 counts 32-bit units, so up to 4096 bytes of title are read; adet is
            // the number of bytes returned, as UTF8_STRING items are 8 bits wide. A buffer that
            // comes back belongs to the caller and is released with XFree.
            if (XGetWindowProperty(m_ekran, cocuk[i], ad, 0, 1024, False, utf8, &tur, &bicim, &adet, &kalan, &veri) ==
                    Success &&
                veri) {
                bulundu = QString::fromUtf8(reinterpret_cast<const char*>(veri), int(adet)) == baslik;
                XFree(veri);
            }
        }
        if (cocuk)
            XFree(cocuk);
        return bulundu;
    }

    // Title of the top-level window that holds the X input focus.
    QString odak_basligi()
    {
        // The focus may sit on an inner window without a title, so the loop climbs parent by
        // parent until the parent is the root. No focus, PointerRoot or the root itself gives an
        // empty title.
        Window w = 0;
        int durum = 0;
        XGetInputFocus(m_ekran, &w, &durum);
        const Window kok_pencere = DefaultRootWindow(m_ekran);
        while (w != 0 && w != PointerRoot && w != kok_pencere) {
            Window kok = 0, ust = 0;
            Window* cocuk = nullptr;
            unsigned int n = 0;
            if (!XQueryTree(m_ekran, w, &kok, &ust, &cocuk, &n))
                return {};
            if (cocuk)
                XFree(cocuk);
            if (ust == kok)
                break;
            w = ust;
        }
        if (w == 0 || w == PointerRoot || w == kok_pencere)
            return {};
        const Atom ad = XInternAtom(m_ekran, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(m_ekran, "UTF8_STRING", False);
        Atom tur = 0;
        int bicim = 0;
        unsigned long adet = 0, kalan = 0;
        unsigned char* veri = nullptr;
        QString baslik;
        if (XGetWindowProperty(m_ekran, w, ad, 0, 1024, False, utf8, &tur, &bicim, &adet, &kalan, &veri) == Success &&
            veri) {
            baslik = QString::fromUtf8(reinterpret_cast<const char*>(veri), int(adet));
            XFree(veri);
        }
        return baslik;
    }

    // Waits until the window with that title has the keyboard; keys typed before would be lost.
    bool odak_bekle(const QString& baslik, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (odak_basligi() == baslik)
                return true;
            QTest::qWait(50);
        }
        qWarning("focus is on \"%s\", not on \"%s\"", qPrintable(odak_basligi()), qPrintable(baslik));
        return false;
    }

    bool bekle(const QString& baslik, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (gorunur(baslik))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    // Screenshots for a person to look at, when MIZANOR_EKRAN_GORUNTUSU names a folder.
    void goruntu(const char* ad)
    {
        const QByteArray klasor = qgetenv("MIZANOR_EKRAN_GORUNTUSU");
        if (klasor.isEmpty())
            return;
        const Window kok = DefaultRootWindow(m_ekran);
        XWindowAttributes a;
        XGetWindowAttributes(m_ekran, kok, &a);
        XImage* x = XGetImage(m_ekran, kok, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
        if (!x)
            return;
        // The QImage merely wraps the pixels of the XImage; XDestroyImage frees them and therefore
        // comes last. Format_RGB32 fits the 32-bit pixels of the 24-bit screen the server was
        // started with.
        QImage(reinterpret_cast<const uchar*>(x->data), a.width, a.height, x->bytes_per_line, QImage::Format_RGB32)
            .copy()
            .save(QString::fromLocal8Bit(klasor) + '/' + ad);
        XDestroyImage(x);
    }

    // Writes settings that ask for the password at start-up, then starts the program. The order
    // matters: the settings must be in place when the program comes up. m_parola is stored as its
    // digest, while the tests type the plain text.
    void baslat(QProcess& p, test_support::GeciciVeri& v)
    {
        v.yaz_json("ayarlar.json", Json{{"sifre", {{"acilista_sor", true}, {"parola", sifre::sifre_ozeti(m_parola)}}}});
        p.setWorkingDirectory(v.kok());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        // A platform forced on the test run, such as offscreen, would otherwise be inherited and
        // keep the program's windows off the private server.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QStringLiteral(MIZANOR_EXE), QStringList());
        QVERIFY(p.waitForStarted(10000));
    }

    // The children are looked up and killed before the parent: once it is dead the kernel gives
    // them a new parent and cocuklar() no longer finds them. Does nothing if the program has
    // already ended.
    void bitir(QProcess& p)
    {
        if (p.state() == QProcess::NotRunning)
            return;
        for (qint64 c : cocuklar(p.processId()))
            ::kill(pid_t(c), SIGKILL);
        p.kill();
        p.waitForFinished(5000);
    }

  private slots:
    // A QSKIP in initTestCase() leaves out every test of the class, so a machine without an X
    // server, Xvfb or libXtst reports a skip and not a failure.
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed");
        // The search starts at a number taken from the process id, so parallel runs mostly begin
        // at different displays: pid 1234 gives 100 + 34, display :134. A number counts as free
        // when neither its socket nor its lock file exists.
        for (int n = 100 + int(QCoreApplication::applicationPid() % 400); n < 1000 && m_display.isEmpty(); ++n)
            if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
                !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                m_display = QStringLiteral(":%1").arg(n);
        m_xvfb.start(xvfb, {m_display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1600x1000x24"),
                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY(m_xvfb.waitForStarted(5000));
        for (int i = 0; i < 100 && !m_ekran; ++i) {
            QTest::qWait(50);
            m_ekran = XOpenDisplay(m_display.toLatin1().constData());
        }
        QVERIFY2(m_ekran, "the private Xvfb did not come up");
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!xtst)
            QSKIP("libXtst (x11-utils) is not installed");
        m_tus = reinterpret_cast<FakeKey>(dlsym(xtst, "XTestFakeKeyEvent"));
        QVERIFY(m_tus);
    }
    // Also runs after a skip or failure in initTestCase(), so m_ekran may still be null. The
    // connection is closed before its server is stopped.
    void cleanupTestCase()
    {
        if (m_ekran)
            XCloseDisplay(m_ekran);
        m_xvfb.terminate();
        m_xvfb.waitForFinished(5000);
    }

    // Splash first, then the main window and the prompt; Escape ends the program and no accounts
    // window is ever opened.
    void iptal_programi_bitirir()
    {
        test_support::GeciciVeri v;
        QProcess p;
        baslat(p, v);
        // The splash: a window of the process while the main window is not shown yet.
        QElapsedTimer t;
        t.start();
        bool splash = false;
        while (t.elapsed() < 15000 && !splash) {
            splash = gorunur(QStringLiteral("Mizanor")) && !gorunur(QStringLiteral("Ana Menü")) &&
                     !gorunur(QStringLiteral("Açılış Parolası"));
            if (!splash)
                QTest::qWait(20);
        }
        QVERIFY(splash);
        QTest::qWait(250);
        goruntu("1_splash.png");
        QVERIFY(!gorunur(QStringLiteral("Açılış Parolası"))); // not before the splash has gone

        QVERIFY(bekle(QStringLiteral("Açılış Parolası"), 20000));
        QVERIFY(gorunur(QStringLiteral("Ana Menü"))); // shown maximised behind the prompt
        QTest::qWait(300);
        goruntu("2_parola.png");
        // On a busy machine the prompt can be shown before it has the keyboard: a key sent then is
        // lost, so Escape is sent again until the program has gone.
        bool bitti = false;
        for (int i = 0; i < 15 && !bitti; ++i) {
            bas("Escape");
            bitti = p.waitForFinished(1000);
        }
        QVERIFY(bitti);
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(!gorunur(QStringLiteral("Cari Hesap Takip")));
        bitir(p);
    }

    // A wrong password keeps the prompt; the right one opens the accounts window.
    void dogru_parola_cariyi_acar()
    {
        test_support::GeciciVeri v;
        QProcess p;
        baslat(p, v);
        QVERIFY(bekle(QStringLiteral("Açılış Parolası"), 20000));
        QVERIFY(odak_bekle(QStringLiteral("Açılış Parolası"), 10000));
        QTest::qWait(300); // the prompt gives its field the focus 50 ms after it opens
        yaz(QStringLiteral("yanlis"));
        bas("Return");
        QVERIFY(bekle(QStringLiteral("Hatalı Parola"), 15000));
        QVERIFY(odak_bekle(QStringLiteral("Hatalı Parola"), 10000));
        bas("Return"); // closes the message box
        QElapsedTimer t;
        t.start();
        while (gorunur(QStringLiteral("Hatalı Parola")) && t.elapsed() < 10000)
            QTest::qWait(50);
        QVERIFY(!gorunur(QStringLiteral("Hatalı Parola")));
        QVERIFY(gorunur(QStringLiteral("Açılış Parolası")));
        QVERIFY(!gorunur(QStringLiteral("Cari Hesap Takip")));
        QVERIFY(odak_bekle(QStringLiteral("Açılış Parolası"), 10000));
        QTest::qWait(300);
        yaz(m_parola); // the field's text is selected: typing replaces it
        bas("Return");
        // The result is kept and checked at the very end: a missing window then still yields the
        // diagnosis, the screenshot and the killing of the processes.
        const bool cari = bekle(QStringLiteral("Cari Hesap Takip"), 30000);
        if (!cari)
            qWarning("no accounts window; password box shown: %d, error shown: %d, focus on \"%s\"",
                     int(gorunur(QStringLiteral("Açılış Parolası"))), int(gorunur(QStringLiteral("Hatalı Parola"))),
                     qPrintable(odak_basligi()));
        QTest::qWait(500);
        goruntu("3_ana_menu_ve_cari.png");
        QVERIFY(p.state() == QProcess::Running);
        bitir(p);
        QVERIFY(cari);
    }

    // The lock window on a real X server (shown by this process over a stand-in main window).
    void kilit_ekrani()
    {
        test_support::GeciciVeri v;
        // The password is stored as plain text here, not as the digest baslat() writes, and must
        // unlock all the same.
        v.yaz_json("ayarlar.json", Json{{"sifre", {{"parola", "eski"}, {"ipucu", "ipucu"}}}});
        QWidget ana;
        ana.setWindowTitle(QStringLiteral("Ana Menü (test)"));
        ana.showMaximized();
        QPointer<EkranKilidi> k = ekrani_kilitle(&ana);
        QVERIFY(QTest::qWaitForWindowExposed(k));
        QTest::qWait(200);
        const QByteArray klasor = qgetenv("MIZANOR_EKRAN_GORUNTUSU");
        if (!klasor.isEmpty())
            k->screen()->grabWindow(0).save(QString::fromLocal8Bit(klasor) + QStringLiteral("/4_kilit.png"));
        QCOMPARE(k->geometry(), k->screen()->geometry());
        QVERIFY(!ana.isEnabled());
        // No Return follows: typing the full password is enough to make the lock window go, which
        // empties k and enables the main window again.
        QTest::keyClicks(k->alan(), QStringLiteral("eski"));
        QTRY_VERIFY_WITH_TIMEOUT(!k, 15000);
        QVERIFY(ana.isEnabled());
    }
};

QTEST_MAIN(TstUiStartupX11)
#include "tst_ui_startup_x11.moc"
