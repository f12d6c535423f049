// Run by the build: prepares the splash picture of a resource folder (scaled with its overlay and
// shadow drawn in) once for each size it is shown in on the given screens, so that the program's
// start only reads it. The picture and overlay are found as the splash finds them.
//   mizanor_splash_hazirla <resource folder> <output folder> <W>x<H>...
#include "app/splash_logic.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) {
        std::fprintf(stderr, "kullanım: %s <kaynak klasörü> <çıktı klasörü> <G>x<Y>...\n", argv[0]);
        return 2;
    }
    const QString kaynak = a[1];
    const QString cikti = a[2];
    // Only the resource folder counts: a working folder would make the result depend on where the build runs.
    const QString resim = splash::resim_bul(kaynak, QString());
    if (resim.isEmpty()) {
        std::printf("splash: resim yok, hazırlanacak bir şey yok\n");
        return 0;
    }
    const QString overlay = splash::overlay_bul(QFileInfo(resim).absolutePath(), kaynak, kaynak);
    const QSize ham = QImageReader(resim).size();
    QSet<QString> yapilan;
    for (int i = 3; i < a.size(); ++i) {
        const QStringList p = a[i].split(QLatin1Char('x'));
        const QSize ekran = p.size() == 2 ? QSize(p[0].toInt(), p[1].toInt()) : QSize();
        if (ekran.isEmpty()) {
            std::fprintf(stderr, "geçersiz ekran boyutu: %s\n", qPrintable(a[i]));
            return 2;
        }
        const QSize boyut = splash::gosterilen_boyut(ham, ekran);
        const QString ad = splash::hazir_resim_yolu(cikti, resim, boyut);
        if (yapilan.contains(ad))
            continue;
        yapilan.insert(ad);
        const IslemSonucu r = splash::hazir_resim_yaz(cikti, resim, overlay, boyut);
        if (!r.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(r.metin));
            return 1;
        }
    }
    return 0;
}
