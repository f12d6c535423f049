// The restore's archive check and summary on any bytes as a .ydk: never a crash, and every target
// it accepts lies inside the data folder, once, as a .json file that is no stock file.
#include "backup/geri_yukleme.h"
#include "fuzz_ortak.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boy)
{
    static QTemporaryDir kok;
    static const QString arsiv = kok.filePath(QStringLiteral("a.ydk"));
    static const QString klasor = kok.filePath(QStringLiteral("veriler"));
    {
        QFile f(arsiv);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(veri), qint64(boy));
    }
    const Sonuclu<std::vector<yedek::Hedef>> denetlenen = yedek::arsivi_denetle(arsiv, klasor);
    const bool ok = denetlenen.ok();
    const QString& hata = denetlenen.sonuc.metin;
    const std::vector<yedek::Hedef>& hedefler = denetlenen.deger;
    if (!ok && hata.isEmpty())
        std::fprintf(stderr, "gerekçesiz ret\n");
    FUZZ_DOGRULA(ok || !hata.isEmpty()); // a refusal always says why
    QSet<QString> gorulen;
    for (const yedek::Hedef& h : hedefler) {
        FUZZ_DOGRULA(h.hedef.startsWith(klasor + QLatin1Char('/')));
        FUZZ_DOGRULA(!h.hedef.contains(QStringLiteral("/../")) && !h.hedef.endsWith(QStringLiteral("/..")));
        FUZZ_DOGRULA(h.hedef.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive));
        FUZZ_DOGRULA(!yedek::atlanacak_mi(h.uye));
        FUZZ_DOGRULA(!gorulen.contains(h.hedef.toLower()));
        gorulen.insert(h.hedef.toLower());
        FUZZ_DOGRULA(h.boyut >= 0 && h.boyut <= yedek::EN_BUYUK_UYE);
    }
    (void)yedek::arsiv_ozeti(arsiv);
    // The check writes nothing into the data folder.
    FUZZ_DOGRULA(QDir(klasor).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    return 0;
}
