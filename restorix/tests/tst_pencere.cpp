// Restore and browse windows: controls, path box, the restore run and the legacy program start.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "baslik_seridi.h"
#include "dizin_gozat_penceresi.h"
#include "geri_yukleme_penceresi.h"
#include "mesaj.h"

using namespace restorix;

namespace {

// One captured message box call. The parent widget is dropped, because the tests check the kind
// and the text.
struct Mesaj
{
    mesaj::Tur tur;
    QString baslik;
    QString metin;
};

// Records the message boxes instead of showing them.
class Kaydedici
{
  public:
    Kaydedici()
    {
        // The handler keeps a pointer to this object, so the recorder must stay where it was built
        // and outlive the code that raises messages. The tests declare it before the window, which
        // is therefore destroyed first.
        mesaj::degistir([this](QWidget*, mesaj::Tur tur, const QString& b, const QString& m) {
            liste.push_back({tur, b, m});
        });
    }
    // The installed handler would otherwise go on pointing at a destroyed recorder when a later
    // test raises a message.
    ~Kaydedici() { mesaj::degistir({}); }
    QVector<Mesaj> liste;
};

// Creates missing parent folders and replaces earlier content. A failed QVERIFY returns from this
// helper alone: the test is marked as failed, but the caller carries on.
void yaz(const QString& yol, const QByteArray& icerik)
{
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(icerik);
}

// A missing file and an empty one both read as an empty array. Callers rely on this for a database
// that does not exist and for a start log that has not been written yet.
QByteArray oku(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program folder with a database, a stand-in legacy program, the tool's folder and a backup.
struct Duzen
{
    // Its destructor deletes the whole tree, so a Duzen has to outlive the windows that work on
    // its paths. The tests declare it first for that reason.
    QTemporaryDir kok;
    Yollar yollar;
    QString yedek;
    QString kayit;

    Duzen()
    {
        // The qualified name is needed: inside the struct, the member yollar hides the function of
        // the same name.
        yollar = restorix::yollar(kok.filePath(QStringLiteral("prog/Yedek")));
        QDir().mkpath(yollar.arac_klasoru);
        // Any later content other than "eski" shows that the database was written to.
        yaz(yollar.veritabani, "eski");
        yedek = kok.filePath(QStringLiteral("yedekler/yedek_2025.ydk"));
        // 1572864 bytes are 1.5 x 1048576, which the window shows as "1,5 MB". The repeated 'y'
        // makes a restored database easy to tell from the old one.
        yaz(yedek, QByteArray(1572864, 'y'));
        // The script appends a line to kayit.txt in its own folder. $# is the number of arguments,
        // so "start 0" records a start without arguments.
        yaz(yollar.eski_program, "#!/bin/sh\necho \"start $#\" >> \"$(dirname \"$0\")/kayit.txt\"\n");
        // A newly written file has no execute right, and without one the script could not be
        // started.
        QFile::setPermissions(yollar.eski_program, QFile::permissions(yollar.eski_program) | QFileDevice::ExeOwner);
        // Must name the same file the script writes beside itself, otherwise the count stays 0.
        kayit = yollar.program_klasoru + QStringLiteral("/kayit.txt");
    }
    // Counts whole lines, newline included. A start with one argument logs "start 1" and is not
    // counted; a log that does not exist yet gives 0.
    int baslatma_sayisi() const { return QString::fromUtf8(oku(kayit)).count(QStringLiteral("start 0\n")); }
};

// Searches all descendants by object name and by type. Base types match too, so the same panel can
// be fetched as QGroupBox or as QWidget. Returns null if nothing fits; many callers use the result
// at once, so the warning is what names the missing control.
template <typename T> T* bul(QWidget* w, const char* ad)
{
    T* c = w->findChild<T*>(QLatin1String(ad));
    if (!c)
        qWarning("control %s not found", ad);
    return c;
}

} // namespace

// Qt Test runs the private slots in declaration order, initTestCase first. A slot ending in _data
// supplies the rows for the slot it is named after, which then runs once per row. Each test builds
// its own temporary folder and window, so no state passes between them.
class TstPencere : public QObject
{
    Q_OBJECT
  private slots:
    // Sizes and dates are compared as text. Without a fixed locale "1,5 MB" would become "1.5 MB"
    // on a machine with other settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void kontroller();
    void konum_kutusu_data();
    void konum_kutusu();
    void hayir_secime_doner();
    void uzun_yol_onayda_tam_gorunur_data();
    void uzun_yol_onayda_tam_gorunur();
    void geri_yukleme_data();
    void geri_yukleme();
    void kopya_suresince_pencere_yanit_verir();
    void kapatinca_eski_program_bir_kez_baslar();
    void gozat_penceresi();
    void erisilemeyen_surucu();
    void erisilemeyen_klasor_data();
    void erisilemeyen_klasor();
    void baslik_seridi_tasir();
    void ekran_goruntusu();
};

void TstPencere::kontroller()
{
    Duzen d;
    GeriYuklemePenceresi w(d.yollar);
    QCOMPARE(w.objectName(), QStringLiteral("frm_geriyukleme"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Yedekten Geri Yükleme | Velkoro Cari Hesap Takip"));
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    // isVisible() is false for children of a hidden window, so the panel checks below need the
    // window on screen.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    auto* secim = bul<QGroupBox>(&w, "pnl_secim");
    auto* onay = bul<QGroupBox>(&w, "pnl_onay");
    auto* ilerleme = bul<QGroupBox>(&w, "pnl_ilerleme");
    QVERIFY(secim && onay && ilerleme);
    QCOMPARE(secim->title(), QStringLiteral("GERI YUKLEME"));
    QCOMPARE(onay->title(), QStringLiteral("GERI YUKLEME"));
    QVERIFY(secim->isVisible());
    QVERIFY(!onay->isVisible());
    QVERIFY(!ilerleme->isVisible());

    auto* konum = bul<QLineEdit>(&w, "txt_konum");
    // Read-only stops typing, not setText(), which is how the other tests fill this box without
    // going through the browse window.
    QVERIFY(konum && konum->isReadOnly());
    QCOMPARE(konum->accessibleName(), QStringLiteral("Yedek Dosyası"));
    QVERIFY(bul<QLabel>(&w, "lbl_filedate") && bul<QLabel>(&w, "lbl_filesize") && bul<QLabel>(&w, "lbl_fileinfo"));
    auto* gozat = bul<QPushButton>(&w, "cmd_gozat");
    QCOMPARE(gozat->text(), QStringLiteral("Gözat"));
    QCOMPARE(gozat->toolTip(), QStringLiteral("Başlık Bul"));
    auto* geri = bul<QPushButton>(&w, "cmd_geriyukle");
    QCOMPARE(geri->text(), QStringLiteral("Geri Yükle"));
    // No backup is chosen yet, so there is nothing to restore.
    QVERIFY(!geri->isEnabled());
    QCOMPARE(bul<QToolButton>(&w, "cmd_kapat")->toolTip(), QStringLiteral("Pencereyi Kapat"));

    QStringList metinler;
    // These labels are looked up by their text instead of an object name, and the text must match
    // to the character.
    for (auto* l : w.findChildren<QLabel*>())
        metinler << l->text();
    for (const char* m : {"Yedek Dosyası", "Dosya Özellikleri", "Yedek Alınan Tarih", "Dosya Boyutu",
                          "Yedek dosyasını geri yüklemek istiyormusunuz.",
                          "Bu işlem programdaki mevcut verilerinizi silecek ve yedek almış oldugunuz dosyadaki tüm "
                          "verileri geri yükleyecektir.",
                          "Geri Yükleme Yapılıyor..", "Lütfen Bekleyiniz.."})
        QVERIFY2(metinler.contains(QString::fromUtf8(m)), m);
    QCOMPARE(bul<QPushButton>(&w, "cmd_evet")->text(), QStringLiteral("Evet"));
    QCOMPARE(bul<QPushButton>(&w, "cmd_hayir")->text(), QStringLiteral("Hayır"));

    auto* bar = bul<QProgressBar>(&w, "ProgressBar1");
    QCOMPARE(bar->value(), 0);
    QCOMPARE(bar->maximum(), 100);
    auto* timer = w.findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 100);
    // The timer stays idle until Evet is clicked; geri_yukleme() checks that it runs from then on.
    QVERIFY(!timer->isActive());
    // Hiding sends no close event, so the window's closing logic, which starts the legacy program,
    // is not triggered here.
    w.hide();
}

void TstPencere::konum_kutusu_data()
{
    QTest::addColumn<QString>("ad");
    QTest::addColumn<bool>("olustur");
    QTest::addColumn<bool>("etkin");
    QTest::addColumn<bool>("ayrinti_kalir"); // size and date of the earlier backup stay shown
    QTest::newRow("yedek") << "yedek.ydk" << true << true << true;
    // The file exists, yet the button must go off: the extension is matched with case, and ".YDK"
    // is not ".ydk".
    QTest::newRow("buyuk harf uzanti") << "YEDEK.YDK" << true << false << true;
    QTest::newRow("baska uzanti") << "yedek.zip" << true << false << true;
    // Right extension but no such file. Unlike the two rows above, this one also empties the size
    // and the date.
    QTest::newRow("var olmayan yedek") << "yok.ydk" << false << false << false;
}

void TstPencere::konum_kutusu()
{
    QFETCH(QString, ad);
    QFETCH(bool, olustur);
    QFETCH(bool, etkin);
    QFETCH(bool, ayrinti_kalir);
    Duzen d;
    // The window shows the path as it was entered, so the expected text needs native separators as
    // well.
    const QString yol = QDir::toNativeSeparators(d.kok.filePath(ad));
    // 2097152 bytes are 2 x 1048576, shown as "2 MB", which cannot be confused with the 1.5 MB of
    // the backup set first.
    if (olustur)
        yaz(yol, QByteArray(2097152, 'z'));
    GeriYuklemePenceresi w(d.yollar);
    auto* konum = bul<QLineEdit>(&w, "txt_konum");
    auto* geri = bul<QPushButton>(&w, "cmd_geriyukle");
    auto* info = bul<QLabel>(&w, "lbl_fileinfo");

    // A valid backup first, so that each row also shows what a change clears.
    konum->setText(QDir::toNativeSeparators(d.yedek));
    QVERIFY(geri->isEnabled());
    QCOMPARE(info->text(), QDir::toNativeSeparators(d.yedek));

    konum->setText(yol);
    QCOMPARE(geri->isEnabled(), etkin);
    // The path label is filled only for an accepted backup; a refused path clears what the earlier
    // one left there.
    QCOMPARE(info->text(), etkin ? yol : QString());
    auto* boyut = bul<QLabel>(&w, "lbl_filesize");
    auto* tarih = bul<QLabel>(&w, "lbl_filedate");
    if (etkin) {
        QCOMPARE(boyut->text(), QStringLiteral("2 MB"));
        QCOMPARE(tarih->text(), tarih_metni(QFileInfo(yol).lastModified(), QLocale()));
    } else {
        // "1,5 MB" is the size of d.yedek, still shown from the first setText(), and not that of
        // the refused file.
        QCOMPARE(boyut->text(), ayrinti_kalir ? QStringLiteral("1,5 MB") : QString());
        QCOMPARE(tarih->text().isEmpty(), !ayrinti_kalir);
    }
}

void TstPencere::hayir_secime_doner()
{
    Duzen d;
    GeriYuklemePenceresi w(d.yollar);
    w.show();
    bul<QLineEdit>(&w, "txt_konum")->setText(d.yedek);
    QTest::mouseClick(bul<QPushButton>(&w, "cmd_geriyukle"), Qt::LeftButton);
    QVERIFY(bul<QWidget>(&w, "pnl_onay")->isVisible());
    QVERIFY(!bul<QWidget>(&w, "pnl_secim")->isVisible());
    QTest::mouseClick(bul<QPushButton>(&w, "cmd_hayir"), Qt::LeftButton);
    QVERIFY(bul<QWidget>(&w, "pnl_secim")->isVisible());
    QVERIFY(!bul<QWidget>(&w, "pnl_onay")->isVisible());
    // Going back to the selection is not closing the window, so the legacy program must not start.
    QCOMPARE(d.baslatma_sayisi(), 0);
    w.hide();
}

void TstPencere::uzun_yol_onayda_tam_gorunur_data()
{
    QTest::addColumn<QString>("klasor");
    QTest::addColumn<int>("klasor_sayisi");
    QTest::addColumn<bool>("tam");
    // One folder of 25 characters plus "_0/" and the file name, enough to need more than one line.
    QTest::newRow("birkac satir") << "Yedekler_2025_Aralık_Sonu" << 1 << true;
    // Each folder name has 64 characters and gains "_0/" to "_5/", so six of them put 6 x 67 = 402
    // characters before the file name.
    QTest::newRow("panelden uzun") << "Muhasebe_Yedekleri_2025_Aralık_Sonu_Matbaa_Dijital_Baskı_Klasörü" << 6 << false;
}

void TstPencere::uzun_yol_onayda_tam_gorunur()
{
    // Long names without spaces: the confirmation shows the path in lines that fit the panel, and
    // of a path longer than the panel the end with the file name.
    QFETCH(QString, klasor);
    QFETCH(int, klasor_sayisi);
    QFETCH(bool, tam);
    Duzen d;
    QString goreli;
    for (int i = 0; i < klasor_sayisi; ++i)
        goreli += klasor + QStringLiteral("_%1/").arg(i);
    const QString dosya_adi = QStringLiteral("Yedek_Çalışma_2025_12_31_Gün_Sonu_Şube_İki.ydk");
    const QString yol = QDir::toNativeSeparators(d.kok.filePath(goreli + dosya_adi));
    yaz(yol, "y");
    GeriYuklemePenceresi w(d.yollar);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    bul<QLineEdit>(&w, "txt_konum")->setText(yol);
    QTest::mouseClick(bul<QPushButton>(&w, "cmd_geriyukle"), Qt::LeftButton);
    auto* info = bul<QLabel>(&w, "lbl_fileinfo");
    QVERIFY(info->isVisible());
    const QStringList satirlar = info->text().split(QLatin1Char('\n'));
    // At least one break must have been made, and the panel has room for five lines at most.
    QVERIFY(satirlar.size() > 1 && satirlar.size() <= 5);
    // Measured with the label's own font, because how many characters fit depends on the font of
    // the machine.
    for (const QString& satir : satirlar)
        QVERIFY2(info->fontMetrics().horizontalAdvance(satir) <= info->contentsRect().width(), qPrintable(satir));
    // Joined with nothing in between: the line breaks may neither swallow nor add characters of
    // the path.
    const QString birlesik = satirlar.join(QString());
    QVERIFY(birlesik.endsWith(dosya_adi));
    // Only a path longer than the panel loses its beginning; the short row stays whole unless the
    // temporary folder's own path is long enough to fill the panel.
    if (birlesik != yol) {
        // Shortening is allowed only once the five lines are used up. The first character is then
        // an ellipsis (U+2026), and what follows it must be an unchanged end of the real path.
        QCOMPARE(satirlar.size(), 5);
        QVERIFY(birlesik.startsWith(QChar(0x2026)));
        QVERIFY(yol.endsWith(birlesik.mid(1)));
    }
    if (!tam)
        QVERIFY(birlesik != yol);
    // The tooltip keeps the full path even where the label had to drop its beginning.
    QCOMPARE(info->toolTip(), yol);
    // The buttons stay below the path, inside the panel.
    auto* evet = bul<QPushButton>(&w, "cmd_evet");
    auto* panel = bul<QWidget>(&w, "pnl_onay");
    QVERIFY(evet->isVisible());
    // geometry() is relative to the parent widget, so these comparisons hold as long as the label
    // and the button sit directly in the panel.
    QVERIFY(panel->rect().contains(evet->geometry()));
    QVERIFY(info->geometry().bottom() < evet->geometry().top());
    w.hide();
}

void TstPencere::geri_yukleme_data()
{
    QTest::addColumn<QString>("durum");
    QTest::addColumn<bool>("basarili");
    QTest::newRow("basarili") << "basarili" << true;
    QTest::newRow("salt okunur veritabani") << "salt_okunur" << false;
    QTest::newRow("yedek kayboldu") << "yedek_yok" << false;
    QTest::newRow("veritabani yok") << "veritabani_yok" << false;
}

void TstPencere::geri_yukleme()
{
    QFETCH(QString, durum);
    QFETCH(bool, basarili);
    Duzen d;
    Kaydedici kayit;
    GeriYuklemePenceresi w(d.yollar);
    QSignalSpy bitti(&w, &GeriYuklemePenceresi::bitti);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    bul<QLineEdit>(&w, "txt_konum")->setText(QDir::toNativeSeparators(d.yedek));
    QTest::mouseClick(bul<QPushButton>(&w, "cmd_geriyukle"), Qt::LeftButton);
    // The damage is done after the confirmation has opened. The selection checks have passed by
    // then, so the failure has to come from the restore run itself.
    if (durum == QLatin1String("salt_okunur"))
        QFile::setPermissions(d.yollar.veritabani, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    else if (durum == QLatin1String("yedek_yok"))
        QFile::remove(d.yedek);
    else if (durum == QLatin1String("veritabani_yok"))
        QFile::remove(d.yollar.veritabani);
    // Read after the removal above, so that the row without a database expects none to be created.
    const bool veritabani_vardi = QFileInfo::exists(d.yollar.veritabani);

    auto* bar = bul<QProgressBar>(&w, "ProgressBar1");
    QList<int> adimlar;
    // Connected before Evet is clicked, so that no step is missed. valueChanged fires only on a
    // real change, so the exact list below also rules out a jump back.
    connect(bar, &QProgressBar::valueChanged, this, [&adimlar](int v) { adimlar << v; });
    QTest::mouseClick(bul<QPushButton>(&w, "cmd_evet"), Qt::LeftButton);
    QVERIFY(bul<QWidget>(&w, "pnl_ilerleme")->isVisible());
    QVERIFY(w.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    // While the restore is running the legacy program must not open the database.
    QCOMPARE(d.baslatma_sayisi(), 0);

    QTRY_COMPARE_WITH_TIMEOUT(bitti.count(), 1, 5000);
    QCOMPARE(adimlar, (QList<int>{20, 40, 60, 80, 100}));
    QCOMPARE(kayit.liste.size(), 1);
    if (basarili) {
        QCOMPARE(kayit.liste[0].tur, mesaj::Tur::Bilgi);
        QCOMPARE(kayit.liste[0].metin, QStringLiteral("Geri Yükleme İşlemi Başarıyla Tamamlandı."));
        QCOMPARE(oku(d.yollar.veritabani), QByteArray(1572864, 'y'));
    } else {
        QCOMPARE(kayit.liste[0].tur, mesaj::Tur::Hata);
        QCOMPARE(kayit.liste[0].metin,
                 QStringLiteral("Geri Yükleme İşlemi Gerçekleştirilemedi.Lütfen Tekrar Deneyiniz."));
        // A failed restore leaves the old content untouched, and does not create a database where
        // there was none.
        QCOMPARE(oku(d.yollar.veritabani), veritabani_vardi ? QByteArray("eski") : QByteArray());
    }
    QVERIFY(!w.isVisible());
    QVERIFY(w.eski_program_baslatildi());

    // The legacy program starts once, and closing the window afterwards does not start it again.
    QTRY_COMPARE(d.baslatma_sayisi(), 1);
    w.close();
    // A wrong second start would run as a separate process and log a little later, so it gets time
    // to show up before the count is checked again.
    QTest::qWait(300);
    QCOMPARE(d.baslatma_sayisi(), 1);
    // Nothing but the database may remain in its folder. Hidden files are listed too, so that a
    // leftover temporary copy with a dot name would be noticed.
    QCOMPARE(QDir(QFileInfo(d.yollar.veritabani).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             veritabani_vardi ? QStringList{QStringLiteral("Dormeli.ksd")} : QStringList());
}

void TstPencere::kopya_suresince_pencere_yanit_verir()
{
    // A slow copy (a backup of gigabytes) holds the copier until the test lets it go.
    Duzen d;
    Kaydedici kayit;
    GeriYuklemePenceresi w(d.yollar);
    // basladi tells the test that the copier has been entered; birak lets the copier go on.
    // Together they hold the run at a known point without relying on timing.
    QSemaphore basladi;
    QSemaphore birak;
    w.kopyalayici_ayarla([&](const QString& yedek, const QString& veritabani) {
        basladi.release();
        // The wait blocks the thread the copier runs on. The limit of 10 seconds lets that thread
        // finish even if the test fails before it releases birak.
        birak.tryAcquire(1, 10000);
        return yedegi_geri_yukle(yedek, veritabani);
    });
    QSignalSpy bitti(&w, &GeriYuklemePenceresi::bitti);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    bul<QLineEdit>(&w, "txt_konum")->setText(QDir::toNativeSeparators(d.yedek));
    QTest::mouseClick(bul<QPushButton>(&w, "cmd_geriyukle"), Qt::LeftButton);
    QTest::mouseClick(bul<QPushButton>(&w, "cmd_evet"), Qt::LeftButton);
    // Nobody acquires this semaphore, so the count of 1 also shows that the copier was entered
    // once.
    QTRY_COMPARE_WITH_TIMEOUT(basladi.available(), 1, 5000);

    // The event loop runs during the copy: the bar is full, no result yet, and closing is refused
    // so that the legacy program does not start on a database being written.
    QTest::qWait(200);
    QVERIFY(kayit.liste.isEmpty());
    QCOMPARE(bitti.count(), 0);
    QCOMPARE(bul<QProgressBar>(&w, "ProgressBar1")->value(), 100);
    // close() returns false when the window ignores the close event.
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QVERIFY(bul<QWidget>(&w, "pnl_ilerleme")->isVisible());
    QCOMPARE(d.baslatma_sayisi(), 0);
    QCOMPARE(oku(d.yollar.veritabani), QByteArray("eski"));

    birak.release();
    QTRY_COMPARE_WITH_TIMEOUT(bitti.count(), 1, 5000);
    QCOMPARE(kayit.liste.size(), 1);
    QCOMPARE(kayit.liste[0].tur, mesaj::Tur::Bilgi);
    QCOMPARE(oku(d.yollar.veritabani), QByteArray(1572864, 'y'));
    QVERIFY(!w.isVisible());
    QTRY_COMPARE(d.baslatma_sayisi(), 1);
}

void TstPencere::kapatinca_eski_program_bir_kez_baslar()
{
    Duzen d;
    Kaydedici kayit;
    GeriYuklemePenceresi w(d.yollar);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(bul<QToolButton>(&w, "cmd_kapat"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QTRY_COMPARE(d.baslatma_sayisi(), 1);
    // Showing the window again must not re-arm the start: it happens once per window, not once per
    // closing.
    w.show();
    w.close();
    QTest::qWait(300);
    QCOMPARE(d.baslatma_sayisi(), 1);
    QVERIFY(kayit.liste.isEmpty());
    QCOMPARE(oku(d.yollar.veritabani), QByteArray("eski"));
}

void TstPencere::gozat_penceresi()
{
    Duzen d;
    // Gives the folder in which the browse window opens exactly one file to list.
    yaz(d.yollar.arac_klasoru + QStringLiteral("/benioku.txt"), "x");
    const QString yedekler = QFileInfo(d.yedek).absolutePath();
    // A file with another extension and a subfolder: the file list has to show the first and leave
    // out the second.
    yaz(yedekler + QStringLiteral("/baska.txt"), "x");
    QDir().mkpath(yedekler + QStringLiteral("/eski"));

    GeriYuklemePenceresi w(d.yollar);
    w.show();
    auto* konum = bul<QLineEdit>(&w, "txt_konum");

    // Cancel comes first, while the path box is still empty. After an accepted choice an unchanged
    // box would look the same as a path taken over again.
    for (const bool tamam : {false, true}) {
        // The click returns while the browse window is open, so that window must be opened without
        // blocking; with exec() the test would hang here.
        QTest::mouseClick(bul<QPushButton>(&w, "cmd_gozat"), Qt::LeftButton);
        auto* g = w.findChild<DizinGozatPenceresi*>(QStringLiteral("frm_dizingozat"));
        QVERIFY(g);
        QVERIFY(QTest::qWaitForWindowExposed(g));
        QCOMPARE(g->windowTitle(), QStringLiteral("Dosyaya Gözat"));
        QVERIFY(g->windowFlags() & Qt::FramelessWindowHint);
        auto* dizin = bul<QLineEdit>(g, "txt_dizin");
        QVERIFY(dizin->isReadOnly());
        QCOMPARE(dizin->text(), QDir::toNativeSeparators(d.yollar.arac_klasoru));
        auto* dir = bul<QListWidget>(g, "Dir1");
        auto* file = bul<QListWidget>(g, "File1");
        QVERIFY(bul<QComboBox>(g, "Drive1"));
        QCOMPARE(file->count(), 1);
        QCOMPARE(file->item(0)->text(), QStringLiteral("benioku.txt"));

        // Up the folder list to "prog", then into "yedekler" is one activation each.
        g->klasoru_ayarla(d.kok.path());
        QListWidgetItem* hedef = nullptr;
        for (int i = 0; i < dir->count(); ++i)
            if (dir->item(i)->text().trimmed() == QLatin1String("yedekler"))
                hedef = dir->item(i);
        QVERIFY(hedef);
        // The signal is emitted directly, because whether one click or two activate an item
        // depends on the platform style.
        emit dir->itemActivated(hedef);
        QCOMPARE(g->klasor(), yedekler);
        QStringList dosyalar;
        for (int i = 0; i < file->count(); ++i)
            dosyalar << file->item(i)->text();
        // The order matters too: the click below takes item 1 to be the backup.
        QCOMPARE(dosyalar, (QStringList{QStringLiteral("baska.txt"), QStringLiteral("yedek_2025.ydk")}));

        // Item views receive mouse events on their viewport, and visualItemRect() is given in its
        // coordinates.
        QTest::mouseClick(file->viewport(), Qt::LeftButton, {}, file->visualItemRect(file->item(1)).center());
        QCOMPARE(dizin->text(), QDir::toNativeSeparators(d.yedek));
        if (tamam) {
            QTest::mouseClick(bul<QPushButton>(g, "cmd_tamam"), Qt::LeftButton);
        } else {
            QTest::mouseClick(bul<QToolButton>(g, "cmd_kapat"), Qt::LeftButton);
        }
        // The closed window may be deleted only when control returns to the event loop, so its
        // removal is polled. It must be gone before the next pass, where findChild() could
        // otherwise return the old one.
        QTRY_VERIFY(!w.findChild<DizinGozatPenceresi*>(QStringLiteral("frm_dizingozat")));
        QCOMPARE(konum->text(), tamam ? QDir::toNativeSeparators(d.yedek) : QString());
        QCOMPARE(bul<QPushButton>(&w, "cmd_geriyukle")->isEnabled(), tamam);
    }
    w.hide();
}

void TstPencere::erisilemeyen_surucu()
{
    QTemporaryDir d;
    const QString birim = d.filePath(QStringLiteral("birim"));
    QDir().mkpath(birim + QStringLiteral("/ic"));
    // A fixed list replaces the drives of the machine. The second entry points to a folder that is
    // not created and stands for a drive without a medium.
    const QVector<Surucu> suruculer{{QStringLiteral("ana"), d.path()},
                                    {QStringLiteral("e: [CD]"), d.filePath(QStringLiteral("takili_degil"))},
                                    {QStringLiteral("f: [USB]"), birim}};
    Kaydedici kayit;
    DizinGozatPenceresi g(d.path(), suruculer);
    g.show();
    auto* drive = bul<QComboBox>(&g, "Drive1");
    QCOMPARE(drive->count(), 3);
    QCOMPARE(drive->currentIndex(), 0);
    const int onceki_satir = bul<QListWidget>(&g, "Dir1")->count();

    // The change is handled inside this call, so the results can be checked at once. One message
    // in total also means that the jump back to entry 0 raises no second one.
    drive->setCurrentIndex(1);
    QCOMPARE(kayit.liste.size(), 1);
    QCOMPARE(kayit.liste[0].tur, mesaj::Tur::Hata);
    QCOMPARE(kayit.liste[0].metin, QStringLiteral("e: [CD] sürücüsüne erişim sağlanamadı."));
    QCOMPARE(drive->currentIndex(), 0);
    QCOMPARE(g.klasor(), d.path());
    QCOMPARE(bul<QListWidget>(&g, "Dir1")->count(), onceki_satir);

    drive->setCurrentIndex(2);
    QCOMPARE(kayit.liste.size(), 1);
    QCOMPARE(g.klasor(), birim);
    auto* dir = bul<QListWidget>(&g, "Dir1");
    // The subfolders come at the end of the list, after the folders leading to the current one.
    QCOMPARE(dir->item(dir->count() - 1)->text().trimmed(), QStringLiteral("ic"));
}

void TstPencere::erisilemeyen_klasor_data()
{
    QTest::addColumn<QString>("durum");
    QTest::newRow("silinmis") << "silinmis";
    QTest::newRow("okuma hakki yok") << "okunamaz";
}

void TstPencere::erisilemeyen_klasor()
{
    QFETCH(QString, durum);
    QTemporaryDir d;
    const QString hedef = d.filePath(QStringLiteral("kapali klasör"));
    QVERIFY(QDir().mkpath(hedef + QStringLiteral("/ic")));
    QVERIFY(QDir().mkpath(d.filePath(QStringLiteral("açık"))));
    yaz(d.filePath(QStringLiteral("yedek.ydk")), "y");
    Kaydedici kayit;
    DizinGozatPenceresi g(d.path(), {{QStringLiteral("ana"), QStringLiteral("/")}});
    g.show();
    auto* dir = bul<QListWidget>(&g, "Dir1");
    auto* file = bul<QListWidget>(&g, "File1");
    QListWidgetItem* oge = nullptr;
    for (int i = 0; i < dir->count(); ++i)
        if (dir->item(i)->text().trimmed() == QStringLiteral("kapali klasör"))
            oge = dir->item(i);
    QVERIFY(oge);

    // The list was filled while the folder was still fine, so the row activated below is out of
    // date.
    if (durum == QLatin1String("silinmis")) {
        QVERIFY(QDir(hedef).removeRecursively());
    } else {
        QFile::setPermissions(hedef, QFileDevice::Permissions());
        // An administrator can read the folder despite the missing rights, and the error could not
        // occur. The rights are put back before skipping.
        if (QFileInfo(hedef).isReadable()) {
            QFile::setPermissions(hedef, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("the administrator reads every folder");
        }
    }
    emit dir->itemActivated(oge);
    QCOMPARE(kayit.liste.size(), 1);
    QCOMPARE(kayit.liste[0].tur, mesaj::Tur::Hata);
    QCOMPARE(kayit.liste[0].metin, QDir::toNativeSeparators(hedef) + QStringLiteral(" klasörüne erişim sağlanamadı."));
    QCOMPARE(g.klasor(), d.path());
    QCOMPARE(file->count(), 1);
    QCOMPARE(file->item(0)->text(), QStringLiteral("yedek.ydk"));
    QStringList klasorler;
    for (int i = 0; i < dir->count(); ++i)
        klasorler << dir->item(i)->text().trimmed();
    QVERIFY(klasorler.contains(QStringLiteral("açık")));
    // The list is read again after the error: a deleted folder disappears, while one that merely
    // cannot be read stays listed.
    QCOMPARE(klasorler.contains(QStringLiteral("kapali klasör")), durum != QLatin1String("silinmis"));
    // Without these rights the temporary folder could not be emptied at the end, as this one
    // contains "ic". For the deleted folder the call has no effect.
    QFile::setPermissions(hedef, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TstPencere::baslik_seridi_tasir()
{
    // Offscreen has no window-system move, so the strip moves the window itself.
    Duzen d;
    GeriYuklemePenceresi w(d.yollar);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.move(100, 100);
    auto* serit = w.findChild<BaslikSeridi*>();
    QVERIFY(serit);
    // Taken after the move, so that the global position belongs to the window at (100, 100).
    const QPoint bas = serit->mapToGlobal(QPoint(40, 10));
    QMouseEvent basis(QEvent::MouseButtonPress, QPoint(40, 10), bas, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(serit, &basis);
    // A move event has no button of its own; the held left button appears only in the button
    // state, as in a real drag.
    QMouseEvent hareket(QEvent::MouseMove, QPoint(90, 40), bas + QPoint(50, 30), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(serit, &hareket);
    QMouseEvent birak(QEvent::MouseButtonRelease, QPoint(90, 40), bas + QPoint(50, 30), Qt::LeftButton, {}, {});
    QApplication::sendEvent(serit, &birak);
    // The pointer travelled by (50, 30), so (100, 100) becomes (150, 130).
    QCOMPARE(w.pos(), QPoint(150, 130));
    w.hide();
}

void TstPencere::ekran_goruntusu()
{
    // RESTORIX_EKRAN=<folder> saves pictures of both windows (for a look under a real X server).
    const QString klasor = qEnvironmentVariable("RESTORIX_EKRAN");
    if (klasor.isEmpty())
        QSKIP("RESTORIX_EKRAN not set");
    Duzen d;
    GeriYuklemePenceresi w(d.yollar);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    bul<QLineEdit>(&w, "txt_konum")->setText(QDir::toNativeSeparators(d.yedek));
    QTest::qWait(100);
    QVERIFY(w.grab().save(klasor + QStringLiteral("/frm_geriyukleme_secim.png")));
    QTest::mouseClick(bul<QPushButton>(&w, "cmd_geriyukle"), Qt::LeftButton);
    QTest::qWait(100);
    QVERIFY(w.grab().save(klasor + QStringLiteral("/frm_geriyukleme_onay.png")));
    // The page is switched directly instead of clicking Evet, so no restore runs and the bar
    // stands still at 60 for the picture.
    w.findChild<QStackedWidget*>()->setCurrentWidget(bul<QWidget>(&w, "pnl_ilerleme"));
    bul<QProgressBar>(&w, "ProgressBar1")->setValue(60);
    QTest::qWait(100);
    QVERIFY(w.grab().save(klasor + QStringLiteral("/frm_geriyukleme_ilerleme.png")));
    // The browse button is on the selection page, which must be showing again before it is
    // clicked.
    w.findChild<QStackedWidget*>()->setCurrentWidget(bul<QWidget>(&w, "pnl_secim"));

    QTest::mouseClick(bul<QPushButton>(&w, "cmd_gozat"), Qt::LeftButton);
    auto* g = w.findChild<DizinGozatPenceresi*>(QStringLiteral("frm_dizingozat"));
    QVERIFY(g);
    QVERIFY(QTest::qWaitForWindowExposed(g));
    QTest::qWait(100);
    QVERIFY(g->grab().save(klasor + QStringLiteral("/frm_dizingozat.png")));
    g->reject();
    w.hide();
}

// Supplies main() with a QApplication. The moc file is included below because a class with
// Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(TstPencere)
#include "tst_pencere.moc"
