// Windows font file names resolve to installed metric-compatible files.
#include "platform/fonts.h"

#include <QFileInfo>
#include <QTest>

// Checks that platform::font_dosyasi turns Windows font file names into paths of files on this
// machine, and gives an empty string for names without a counterpart. Each table function feeds
// the test of the same name without _data, one run per row. The expected files come from the
// Liberation, Carlito and DejaVu families, so these must be installed for the tests to pass.
class TstFonts : public QObject
{
    Q_OBJECT

  private slots:
    void windows_names_resolve_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("dosya"); // expected file name
        QTest::newRow("arial") << "arial.ttf"
                               << "LiberationSans-Regular.ttf";
        QTest::newRow("arial bold") << "arialbd.ttf"
                                    << "LiberationSans-Bold.ttf";
        // Upper and lower case must not matter in the name asked for.
        QTest::newRow("arial, other case") << "Arial.TTF"
                                           << "LiberationSans-Regular.ttf";
        QTest::newRow("calibri") << "calibri.ttf"
                                 << "Carlito-Regular.ttf";
        QTest::newRow("calibri bold") << "calibrib.ttf"
                                      << "Carlito-Bold.ttf";
        QTest::newRow("segoe ui") << "segoeui.ttf"
                                  << "DejaVuSans.ttf";
        QTest::newRow("segoe ui bold") << "segoeuib.ttf"
                                       << "DejaVuSans-Bold.ttf";
        // A name that is already that of an installed file resolves to itself.
        QTest::newRow("dejavu") << "DejaVuSans.ttf"
                                << "DejaVuSans.ttf";
        QTest::newRow("dejavu bold") << "DejaVuSans-Bold.ttf"
                                     << "DejaVuSans-Bold.ttf";
    }

    void windows_names_resolve()
    {
        QFETCH(QString, ad);
        QFETCH(QString, dosya);
        const QString yol = QString::fromStdString(platform::font_dosyasi(ad.toStdString()));
        // Checked before the name, so that a font that is not installed shows up with the name
        // asked for and the path given.
        QVERIFY2(QFileInfo(yol).isFile(), qPrintable(ad + " -> " + yol));
        // Only the file name is compared, because the folder differs between distributions.
        QCOMPARE(QFileInfo(yol).fileName(), dosya);
        QCOMPARE(QString::fromStdString(platform::font_dosyasi(ad.toStdString())), yol); // stable
    }

    void unknown_names_give_nothing_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::newRow("black weight has no counterpart") << "ariblk.ttf";
        QTest::newRow("unknown") << "wingdings.ttf";
        QTest::newRow("empty") << "";
        // A name with folders in it gives nothing, even where such a file exists.
        QTest::newRow("path") << "../../etc/passwd";
    }

    void unknown_names_give_nothing()
    {
        QFETCH(QString, ad);
        QCOMPARE(QString::fromStdString(platform::font_dosyasi(ad.toStdString())), QString());
    }

    void fonts_folder_exists() { QVERIFY(QFileInfo(QString::fromStdString(platform::fonts_klasoru())).isDir()); }
};

QTEST_GUILESS_MAIN(TstFonts)
#include "tst_fonts.moc"
