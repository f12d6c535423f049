// Restorix: copies a backup of the older product line over its database and starts its program.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

#include "geri_yukleme.h"
#include "geri_yukleme_penceresi.h"

int main(int argc, char* argv[])
{
    // A second start ends at once and silently; the lock is held until the process ends.
    restorix::TekOrnekKilidi kilit;
    if (!kilit.al())
        return 0;

    QApplication uygulama(argc, argv);
    // Numbers in the C form whatever the desktop language (QApplication took it from the environment).
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Restorix"));

    QTranslator qt_cevirisi;
    if (qt_cevirisi.load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt_cevirisi);

    restorix::GeriYuklemePenceresi pencere(restorix::yollar(QCoreApplication::applicationDirPath()));
    QObject::connect(&pencere, &restorix::GeriYuklemePenceresi::bitti, &uygulama, &QApplication::quit,
                     Qt::QueuedConnection);
    pencere.show();
    return uygulama.exec();
}
