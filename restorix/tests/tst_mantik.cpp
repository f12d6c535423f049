// Logic of Restorix: program folder rule, backup test, size and date texts, the restore copy,
// the start of the legacy program.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "geri_yukleme.h"

using namespace restorix;

namespace {

// Creates missing parent folders first. A failed check in here returns only from this helper, so
// the calling test records the failure but runs on.
void yaz(const QString& yol, const QByteArray& icerik)
{
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(icerik), icerik.size());
}

// A file that cannot be opened reads as empty, so polling comparisons can call this before the
// file exists.
QByteArray oku(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A stand-in for the legacy program that notes each start, its folder and its arguments.
QString sahte_program(const QString& klasor)
{
    const QString yol = klasor + QStringLiteral("/Dormeli.exe");
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The script is run by its "#!" line and the executable bit set below, whatever its .exe name
    // says. The braces send the lines of one start through a single append to kayit.txt beside the
    // script.
    f.write("#!/bin/sh\n"
            "{ echo start; echo \"pwd=$(pwd)\"; for a in \"$@\"; do echo \"arg=$a\"; done; } >> \"$(dirname "
            "\"$0\")/kayit.txt\"\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return yol;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// of the same name. Tests that need files work in their own temporary folder, so they do not
// depend on each other.
class TstMantik : public QObject
{
    Q_OBJECT
  private slots:
    void program_klasoru_kurali_data();
    void program_klasoru_kurali();
    void yedek_uzantisi_data();
    void yedek_uzantisi();
    void boyut_metni_data();
    void boyut_metni();
    void tarih_metni_sistem_bicimi();
    void dosya_bilgisi_yalnizca_var_olan_yedek();
    void geri_yukleme_data();
    void geri_yukleme();
    void eski_program_baslatma();
    void surucu_sirasi_data();
    void surucu_sirasi();
};

// The rows pin down that the program folder is the tool's folder without its last six characters,
// whatever they are: "C:/Velkoro/Yedek" loses "/Yedek". The database and the legacy program are
// then found below that folder.
void TstMantik::program_klasoru_kurali_data()
{
    QTest::addColumn<QString>("arac");
    QTest::addColumn<bool>("gecerli");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("veritabani");
    QTest::addColumn<QString>("eski_program");
    QTest::newRow("bes harfli alt klasor") << "C:/Velkoro/Yedek" << true << "C:/Velkoro"
                                           << "C:/Velkoro/Data/Dormeli.ksd"
                                           << "C:/Velkoro/Dormeli.exe";
    QTest::newRow("surucu kokunde") << "C:/Yedek" << true << "C:"
                                    << "C:/Data/Dormeli.ksd"
                                    << "C:/Dormeli.exe";
    // Exactly six characters leave an empty program folder that still counts as valid, which is
    // why validity is a column of its own.
    QTest::newRow("linux kokunde") << "/Yedek" << true << ""
                                   << "/Data/Dormeli.ksd"
                                   << "/Dormeli.exe";
    // Cutting six characters from the 15 of "/opt/velkoro/Ab" leaves the 9 of "/opt/velk": the
    // rule counts characters and does not look for a separator.
    QTest::newRow("kisa alt klasor yine alti karakter") << "/opt/velkoro/Ab" << true << "/opt/velk"
                                                        << "/opt/velk/Data/Dormeli.ksd"
                                                        << "/opt/velk/Dormeli.exe";
    // Five characters are too few to cut six from, so the result is invalid and its derived paths
    // stay empty.
    QTest::newRow("alti karakterden kisa") << "C:/ab" << false << ""
                                           << ""
                                           << "";
    QTest::newRow("bos") << "" << false << ""
                         << ""
                         << "";
}

void TstMantik::program_klasoru_kurali()
{
    QFETCH(QString, arac);
    QFETCH(bool, gecerli);
    QFETCH(QString, program);
    QFETCH(QString, veritabani);
    QFETCH(QString, eski_program);
    QCOMPARE(program_klasoru(arac).has_value(), gecerli);
    const Yollar y = yollar(arac);
    QCOMPARE(y.gecerli, gecerli);
    // The tool's own folder is kept even when the rule fails; the browse window is given it in
    // either case.
    QCOMPARE(y.arac_klasoru, arac);
    QCOMPARE(y.program_klasoru, program);
    QCOMPARE(y.veritabani, veritabani);
    QCOMPARE(y.eski_program, eski_program);
}

// The rows fix the backup test as a comparison of the last three characters with lower-case "ydk".
// No dot is needed, so "eskiydk" and a bare "ydk" pass, while upper or mixed case and a trailing
// space fail.
void TstMantik::yedek_uzantisi_data()
{
    QTest::addColumn<QString>("yol");
    QTest::addColumn<bool>("kabul");
    QTest::newRow("kucuk harf") << "C:\\Yedek\\yedek_01.ydk" << true;
    QTest::newRow("buyuk harf") << "C:\\Yedek\\YEDEK_01.YDK" << false;
    QTest::newRow("karisik harf") << "/yedek/a.Ydk" << false;
    QTest::newRow("noktasiz son uc harf") << "/yedek/eskiydk" << true;
    QTest::newRow("sonda bosluk") << "/yedek/a.ydk " << false;
    QTest::newRow("baska uzanti") << "/yedek/a.zip" << false;
    QTest::newRow("yalniz uzanti") << "ydk" << true;
    QTest::newRow("iki harf") << "dk" << false;
    QTest::newRow("bos") << "" << false;
}

void TstMantik::yedek_uzantisi()
{
    QFETCH(QString, yol);
    QFETCH(bool, kabul);
    QCOMPARE(yedek_yolu_mu(yol), kabul);
}

// Sizes are in units of 1048576 bytes with at most two decimals, and trailing zeros are dropped:
// 1572864 bytes give 1.5, not 1.50.
void TstMantik::boyut_metni_data()
{
    QTest::addColumn<qint64>("bayt");
    QTest::addColumn<QString>("tr");
    QTest::addColumn<QString>("c");
    QTest::newRow("bir bucuk") << qint64(1572864) << "1,5 MB"
                               << "1.5 MB";
    QTest::newRow("sifir") << qint64(0) << "0 MB"
                           << "0 MB";
    QTest::newRow("tam bir") << qint64(1048576) << "1 MB"
                             << "1 MB";
    // 10485 / 1048576 is about 0.009999, which must round up to 0.01 instead of being cut to 0.
    QTest::newRow("yuzdeye yukari") << qint64(10485) << "0,01 MB"
                                    << "0.01 MB";
    QTest::newRow("sifirli yuzde") << qint64(1048576 + 52429) << "1,05 MB"
                                   << "1.05 MB";
    // The next two rows are exact ties, and both go to the even digit: 0.125 becomes 0.12 and
    // 0.375 becomes 0.38. Rounding halves up would give 0.13 for the first.
    QTest::newRow("yarim cifte asagi") << qint64(131072) << "0,12 MB"
                                       << "0.12 MB"; // 0.125
    QTest::newRow("yarim cifte yukari") << qint64(393216) << "0,38 MB"
                                        << "0.38 MB"; // 0.375
    QTest::newRow("buyuk dosya") << qint64(1234567890) << "1177,38 MB"
                                 << "1177.38 MB";
    // The result has four digits in front of the decimal sign, where a locale's usual number
    // format could insert a group separator.
    QTest::newRow("binler ayraci yok") << qint64(5368709120) << "5120 MB"
                                       << "5120 MB";
}

void TstMantik::boyut_metni()
{
    QFETCH(qint64, bayt);
    QFETCH(QString, tr);
    QFETCH(QString, c);
    // The namespace has to be written out, because inside the class the test slot of the same name
    // hides the function. The two locales differ only in the decimal sign they give.
    QCOMPARE(restorix::boyut_metni(bayt, QLocale(QLocale::Turkish, QLocale::Turkey)), tr);
    QCOMPARE(restorix::boyut_metni(bayt, QLocale::c()), c);
}

void TstMantik::tarih_metni_sistem_bicimi()
{
    const QDateTime zaman(QDate(2025, 12, 18), QTime(14, 30, 5));
    QCOMPARE(tarih_metni(zaman, QLocale(QLocale::Turkish, QLocale::Turkey)), QStringLiteral("18.12.2025 14:30:05"));
    // Only month, day and the 12-hour time are checked, so the form of the year and the spacing
    // before the day half stay open.
    const QString abd = tarih_metni(zaman, QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY2(abd.startsWith(QStringLiteral("12/18/")) && abd.contains(QStringLiteral("2:30:05")), qPrintable(abd));
}

void TstMantik::dosya_bilgisi_yalnizca_var_olan_yedek()
{
    QTemporaryDir d;
    const QString yedek = d.filePath(QStringLiteral("yedek.ydk"));
    const QString buyuk = d.filePath(QStringLiteral("YEDEK.YDK"));
    // 1572864 bytes are exactly 1.5 * 1048576, which gives the "1,5 MB" expected below.
    yaz(yedek, QByteArray(1572864, 'x'));
    // Needs a file system that tells upper and lower case apart; elsewhere both names mean one
    // file, and this write would replace the first.
    yaz(buyuk, QByteArray(10, 'x'));
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);

    const DosyaBilgisi var = dosya_bilgisi(yedek, tr);
    QVERIFY(var.gecerli);
    QCOMPARE(var.boyut, QStringLiteral("1,5 MB"));
    QCOMPARE(var.tarih, tarih_metni(QFileInfo(yedek).lastModified(), tr));

    // This file exists, so it is its name alone that gets it rejected.
    QVERIFY(!dosya_bilgisi(buyuk, tr).gecerli);
    QVERIFY(!dosya_bilgisi(d.filePath(QStringLiteral("yok.ydk")), tr).gecerli);
    // A folder may carry a backup name as well; it must not pass as a file.
    QDir(d.path()).mkdir(QStringLiteral("klasor.ydk"));
    QVERIFY(!dosya_bilgisi(d.filePath(QStringLiteral("klasor.ydk")), tr).gecerli);
}

// The `durum` text picks the one thing that geri_yukleme changes before the copy. Only the first
// row expects success.
void TstMantik::geri_yukleme_data()
{
    QTest::addColumn<QString>("durum");
    QTest::addColumn<bool>("basarili");
    QTest::newRow("basarili") << "basarili" << true;
    QTest::newRow("veritabani yok") << "veritabani_yok" << false;
    QTest::newRow("salt okunur veritabani") << "salt_okunur" << false;
    QTest::newRow("yedek silinmis") << "yedek_yok" << false;
    QTest::newRow("Data klasoru yok") << "data_yok" << false;
    QTest::newRow("yedek bir klasor") << "yedek_klasor" << false;
    QTest::newRow("veritabani bir klasor") << "veritabani_klasor" << false;
}

// Each row starts from the same valid backup and database, changes one thing and runs the real
// copy. Success must replace the database completely; failure must leave its folder exactly as it
// was.
void TstMantik::geri_yukleme()
{
    QFETCH(QString, durum);
    QFETCH(bool, basarili);

    QTemporaryDir d;
    // Cutting "/Yedek" from the path leaves the prog folder, so the database lies at
    // prog/Data/Dormeli.ksd inside the temporary folder.
    const Yollar y = yollar(d.filePath(QStringLiteral("prog/Yedek")));
    const QString yedek = d.filePath(QStringLiteral("yedekler/yedek.ydk"));
    // The extra 17 bytes make the length uneven, so a copy that loses the last partial block is
    // noticed. Random bytes also expose blocks that are swapped or repeated.
    QByteArray yeni(3 * 1024 * 1024 + 17, Qt::Uninitialized); // several copy blocks
    for (char& c : yeni)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    const QByteArray eski("eski veritabani");
    yaz(yedek, yeni);
    yaz(y.veritabani, eski);

    // Group read without access for others differs from common defaults, so the check at the end
    // can tell kept rights from newly assigned ones.
    const auto izinler = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    if (durum == QLatin1String("basarili"))
        QFile::setPermissions(y.veritabani, izinler);
    else if (durum == QLatin1String("veritabani_yok"))
        QFile::remove(y.veritabani);
    else if (durum == QLatin1String("salt_okunur"))
        QFile::setPermissions(y.veritabani, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    else if (durum == QLatin1String("yedek_yok"))
        QFile::remove(yedek);
    else if (durum == QLatin1String("data_yok"))
        QDir(QFileInfo(y.veritabani).absolutePath()).removeRecursively();
    else if (durum == QLatin1String("yedek_klasor"))
        QFile::remove(yedek), QDir().mkpath(yedek);
    else if (durum == QLatin1String("veritabani_klasor"))
        QFile::remove(y.veritabani), QDir().mkpath(y.veritabani);

    const QString data = QFileInfo(y.veritabani).absolutePath();
    // Listed after the preparation and before the call, so it shows the state a failed restore
    // must leave. Hidden entries are included so that a temporary file with a leading dot would be
    // seen.
    const QStringList once = QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    QCOMPARE(yedegi_geri_yukle(yedek, y.veritabani), basarili);

    if (basarili) {
        QCOMPARE(oku(y.veritabani), yeni);
        // The database must be the only entry left, so a temporary file that survives a successful
        // copy fails here.
        QCOMPARE(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("Dormeli.ksd")});
        QCOMPARE(oku(yedek), yeni);             // the backup stays
        // Qt reports the current user's rights in separate bits beside the owner's. The mask
        // 0x7077 drops those and keeps owner, group and others, the bits that `izinler` is written
        // in.
        if (durum == QLatin1String("basarili")) // the replaced database keeps its access rights
            QCOMPARE(QFile::permissions(y.veritabani) & 0x7077, izinler);
    } else {
        // Nothing in the database folder changed: no half copy, no temporary file left.
        QCOMPARE(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), once);
        // In the rows where the database is missing or is a folder there is no old content to
        // compare.
        if (QFileInfo(y.veritabani).isFile())
            QCOMPARE(oku(y.veritabani), eski);
        // A failed restore must not create the missing Data folder either.
        if (durum == QLatin1String("data_yok"))
            QVERIFY(!QFileInfo::exists(data));
    }
}

void TstMantik::eski_program_baslatma()
{
    QTemporaryDir d;
    // The space in the folder name checks that the program path and the working folder survive as
    // single values.
    const QString klasor = d.filePath(QStringLiteral("Velkoro Cari"));
    QDir().mkpath(klasor);
    const QString program = sahte_program(klasor);
    QVERIFY(!program.isEmpty());
    const QString kayit = klasor + QStringLiteral("/kayit.txt");

    QVERIFY(eski_programi_baslat(program));
    // The started program runs on its own, so the test polls. The file can exist before all its
    // lines are written, which is why the content is polled too.
    QTRY_VERIFY(QFileInfo::exists(kayit));
    QTRY_COMPARE(QString::fromUtf8(oku(kayit)), QStringLiteral("start\npwd=%1\n").arg(klasor));

    // Arguments reach the program one by one, never through a shell.
    QFile::remove(kayit);
    // The script appends, so the earlier record is deleted first. A shell in between would split
    // "a b", expand $HOME and end the command at the semicolon; the record must show both
    // arguments unchanged.
    QVERIFY(eski_programi_baslat(program, {QStringLiteral("a b"), QStringLiteral("\"$HOME\";x")}));
    QTRY_COMPARE(QString::fromUtf8(oku(kayit)),
                 QStringLiteral("start\npwd=%1\narg=a b\narg=\"$HOME\";x\n").arg(klasor));

    // A missing program and an empty path must both be reported as false, not as a start.
    QVERIFY(!eski_programi_baslat(klasor + QStringLiteral("/yok.exe")));
    QVERIFY(!eski_programi_baslat(QString()));
}

// `sira` is the expected index in the list built by surucu_sirasi: 0 for "/", 1 for /media/usb, 2
// for D:/.
void TstMantik::surucu_sirasi_data()
{
    QTest::addColumn<QString>("klasor");
    QTest::addColumn<int>("sira");
    // This folder lies below both "/" and /media/usb; the more specific root must win, although
    // "/" comes first in the list.
    QTest::newRow("alt birim") << "/media/usb/yedek" << 1;
    QTest::newRow("birimin kendisi") << "/media/usb" << 1;
    // "/media/usbx" only begins with the same characters as /media/usb. It is not inside that
    // volume, so it belongs to "/".
    QTest::newRow("benzer ad") << "/media/usbx" << 0;
    QTest::newRow("kok") << "/home/kullanici" << 0;
    QTest::newRow("surucu harfli") << "D:/Yedek" << 2;
}

void TstMantik::surucu_sirasi()
{
    QFETCH(QString, klasor);
    QFETCH(int, sira);
    // The roots come both with and without a trailing slash, "D:/" and "/media/usb", and the
    // lookup has to handle both forms.
    const QVector<Surucu> liste{{QStringLiteral("/"), QStringLiteral("/")},
                                {QStringLiteral("/media/usb [USB]"), QStringLiteral("/media/usb")},
                                {QStringLiteral("d: [VERI]"), QStringLiteral("D:/")}};
    QCOMPARE(restorix::surucu_sirasi(liste, klasor), sira);
}

// Runs on QCoreApplication, so the tests need no display. The moc output is included below because
// the Q_OBJECT class is defined in a .cpp, not in a header.
QTEST_GUILESS_MAIN(TstMantik)
#include "tst_mantik.moc"
