// Window ownership on a real X server: a child process (this executable with --child) shows a large
// and a small top-level window and a hidden one; the parent finds them by process, makes its own
// window the owner of the largest, finds windows by title and raises them.
#include "platform/process.h"
#include "platform/window_owner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstring>

namespace {

// Both processes take the titles from these constants, since the child is the same executable.
// They have to stay distinct: the parent tells the windows apart by looking up whole titles.
const QString kBuyukBaslik = QStringLiteral("Cari Hesap Takip — Çocuk İşlem");
const QString kKucukBaslik = QStringLiteral("Küçük Pencere");
const QString kGizliBaslik = QStringLiteral("Gizli Pencere");

// The three widgets are locals, so their windows last as long as app.exec() runs; the parent ends
// this process in cleanupTestCase.
int cocuk(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget buyuk;
    buyuk.setWindowTitle(kBuyukBaslik);
    buyuk.resize(640, 480);
    buyuk.show();
    QWidget kucuk;
    kucuk.setWindowTitle(kKucukBaslik);
    kucuk.resize(200, 150);
    kucuk.show();
    QWidget gizli;
    gizli.setWindowTitle(kGizliBaslik);
    // 900 x 900 is larger than the 640 x 480 window, so en_buyuk would pick this one if unmapped
    // windows were listed as candidates.
    gizli.resize(900, 900);
    gizli.winId(); // exists on the server, never mapped
    return app.exec();
}

} // namespace

// The slots share the one child and Qt Test runs them in declaration order. The candidates test
// has to come before owner_is_set_and_read_back, which leaves the large window owned, so that the
// child then offers one candidate instead of two.
class TstWindowOwnerX11 : public QObject
{
    Q_OBJECT
    platform::Surec m_cocuk;

    // Polls because the child needs time to map its windows. After 15 seconds the last list is
    // returned even if it is short, so the caller's QCOMPARE reports the real count.
    std::vector<platform::AdayPencere> iki_aday_bekle()
    {
        std::vector<platform::AdayPencere> v;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 15000) {
            v = platform::surec_pencereleri(m_cocuk.pid);
            if (v.size() >= 2)
                break;
            QTest::qWait(50);
        }
        return v;
    }

  private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
        std::string hata;
        // main() sees "--child" and runs cocuk() instead of the tests. If the start fails, hata
        // carries the reason into the message of the next check.
        m_cocuk = platform::baslat(platform::calisan_program(), {"--child"}, "", &hata);
        QVERIFY2(m_cocuk.pid > 0, hata.c_str());
        QCOMPARE(iki_aday_bekle().size(), std::size_t(2));
    }

    void cleanupTestCase()
    {
        platform::sonlandir(m_cocuk);
        // Waits at most 200 x 10 ms, about 2 seconds, for the child to be gone.
        for (int i = 0; i < 200 && platform::calisiyor_mu(m_cocuk); ++i)
            QTest::qWait(10);
    }

    void candidates_are_the_visible_unowned_windows_of_the_process()
    {
        const auto v = platform::surec_pencereleri(m_cocuk.pid);
        QCOMPARE(v.size(), std::size_t(2)); // the hidden one is not a candidate
        // The ids found by title serve as a second source against which the list found by process
        // is checked.
        const platform::PencereId buyuk = platform::baslikla_bul(kBuyukBaslik.toStdString());
        const platform::PencereId kucuk = platform::baslikla_bul(kKucukBaslik.toStdString());
        QVERIFY(buyuk != 0);
        QVERIFY(kucuk != 0);
        QVERIFY(buyuk != kucuk);
        QCOMPARE(platform::en_buyuk(v), buyuk);
        for (const auto& a : v) {
            QVERIFY(a.id == buyuk || a.id == kucuk);
            // Both sides must agree: the large window has at least 307200 pixels, and the small
            // one, 200 x 150 = 30000, must stay below that.
            QCOMPARE(a.alan >= 640L * 480L, a.id == buyuk);
        }
        // Holds only while the test process itself has shown no window, which is another reason to
        // run before the owner test.
        QVERIFY(platform::surec_pencereleri(static_cast<std::int64_t>(QCoreApplication::applicationPid())).empty());
    }

    void owner_is_set_and_read_back()
    {
        QWidget sahip;
        sahip.setWindowTitle(QStringLiteral("Ana Menü"));
        sahip.resize(300, 200);
        sahip.show();
        // The owner has to exist on the server before its id is used; sahip_ata refuses an owner
        // that does not exist.
        QVERIFY(QTest::qWaitForWindowExposed(&sahip));
        const auto sahip_id = static_cast<platform::PencereId>(sahip.winId());

        const platform::PencereId buyuk = platform::en_buyuk(platform::surec_pencereleri(m_cocuk.pid));
        QVERIFY(buyuk != 0);
        // An id of 0 stands for "no owner".
        QCOMPARE(platform::sahibi(buyuk), platform::PencereId(0));
        QVERIFY(platform::sahip_ata(buyuk, sahip_id));
        QCOMPARE(platform::sahibi(buyuk), sahip_id);

        // Owned now: only the small window is left as a candidate.
        const auto v = platform::surec_pencereleri(m_cocuk.pid);
        QCOMPARE(v.size(), std::size_t(1));
        QCOMPARE(v[0].id, platform::baslikla_bul(kKucukBaslik.toStdString()));
    }

    void owner_of_missing_windows_fails()
    {
        QVERIFY(!platform::sahip_ata(0, 0));
        QVERIFY(!platform::sahip_ata(0x7ffffff1, 0x7ffffff2)); // ids that do not exist
        const platform::PencereId kucuk = platform::baslikla_bul(kKucukBaslik.toStdString());
        QVERIFY(kucuk != 0);
        // Here only the owner is missing. The call must fail and leave the window as it was, which
        // the next check reads back.
        QVERIFY(!platform::sahip_ata(kucuk, 0x7ffffff2));
        QCOMPARE(platform::sahibi(kucuk), platform::PencereId(0));
        // A window that does not exist reads the same as one without an owner.
        QCOMPARE(platform::sahibi(0x7ffffff1), platform::PencereId(0));
    }

    void find_by_exact_title_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<bool>("bulunur");
        QTest::newRow("exact, non-ASCII") << kBuyukBaslik << true;
        // The title search covers unmapped windows, unlike surec_pencereleri, which leaves this
        // one out.
        QTest::newRow("hidden window is found too") << kGizliBaslik << true;
        QTest::newRow("prefix only") << QStringLiteral("Cari Hesap Takip") << false;
        QTest::newRow("other case") << kKucukBaslik.toUpper() << false;
        QTest::newRow("trailing blank") << kKucukBaslik + QLatin1Char(' ') << false;
        QTest::newRow("no such window") << QStringLiteral("Stok Kartları") << false;
    }

    void find_by_exact_title()
    {
        QFETCH(QString, baslik);
        QFETCH(bool, bulunur);
        QCOMPARE(platform::baslikla_bul(baslik.toStdString()) != 0, bulunur);
    }

    void raise_found_window()
    {
        const platform::PencereId kucuk = platform::baslikla_bul(kKucukBaslik.toStdString());
        QVERIFY(kucuk != 0);
        QVERIFY(platform::one_getir(kucuk));
        QVERIFY(!platform::one_getir(0));
        QVERIFY(!platform::one_getir(0x7ffffff1));
    }

    void without_display_everything_fails()
    {
        // Qt connected when the QApplication was made, so changing DISPLAY affects only
        // connections opened from here on. The results are stored first and checked after DISPLAY
        // is restored, because a failing QVERIFY returns at once and would leave the wrong value
        // in place.
        const QByteArray eski = qgetenv("DISPLAY");
        qputenv("DISPLAY", ":9876"); // no server there
        const platform::PencereId gercek = platform::PencereId(QWidget().winId());
        const bool aday_yok = platform::surec_pencereleri(m_cocuk.pid).empty();
        const bool bulunmaz = platform::baslikla_bul(kKucukBaslik.toStdString()) == 0;
        const bool atanmaz = !platform::sahip_ata(gercek, gercek + 1);
        const bool getirilmez = !platform::one_getir(gercek);
        const bool sahipsiz = platform::sahibi(gercek) == 0;
        qputenv("DISPLAY", eski);
        QVERIFY(aday_yok);
        QVERIFY(bulunmaz);
        QVERIFY(atanmaz);
        QVERIFY(getirilmez);
        QVERIFY(sahipsiz);
    }

    void largest_is_first_of_equal_ones()
    {
        QCOMPARE(platform::en_buyuk({}), platform::PencereId(0));
        // Windows 6 and 7 tie at 300 and the earlier one wins.
        QCOMPARE(platform::en_buyuk({{5, 100}, {6, 300}, {7, 300}, {8, 200}}), platform::PencereId(6));
        // An area of 0 still beats having no candidate, so the result is 9 and not 0.
        QCOMPARE(platform::en_buyuk({{9, 0}}), platform::PencereId(9));
    }
};

int main(int argc, char** argv)
{
    // This check comes before the QApplication below because cocuk() creates its own, and a
    // process may hold only one.
    if (argc >= 2 && std::strcmp(argv[1], "--child") == 0)
        return cocuk(argc, argv);
    QApplication app(argc, argv);
    TstWindowOwnerX11 t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ui_window_owner_x11.moc"
