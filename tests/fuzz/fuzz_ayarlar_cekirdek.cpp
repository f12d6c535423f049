// The settings reader on any bytes as ayarlar.json: the raw read is an object, the merge with the
// defaults either gives an object or refuses with its exception, the lookups and the backup group
// never crash.
#include "backup/yedek_arsivi.h"
#include "common/settings.h"
#include "fuzz_ortak.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boy)
{
    static QTemporaryDir kok;
    static const bool hazir = [] {
        qputenv("LOCALAPPDATA", QFile::encodeName(kok.path()));
        return QDir().mkpath(kok.filePath(QStringLiteral("Mizanor/veriler")));
    }();
    if (!hazir)
        return 0;
    {
        QFile f(settings::ayarlar_yolu());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(veri), qint64(boy));
    }
    FUZZ_DOGRULA(settings::ham_ayarlari_oku().is_object());
    try {
        FUZZ_DOGRULA(settings::varsayilanlarla_ayarlari_oku().is_object());
    } catch (const std::runtime_error&) {
    }
    // The lookups merge with the defaults too, and refuse a group that is no object the same way.
    try {
        for (const char* a : {"sirket.unvan", "yedek.dizin", "sifre.aktif", "a.b.c", "", "."})
            (void)settings::get_setting(QString::fromLatin1(a), Json());
        FUZZ_DOGRULA(settings::company_info().is_object());
        (void)settings::company_line({QStringLiteral("unvan"), QStringLiteral("adres"), QStringLiteral("telefon")});
    } catch (const std::runtime_error&) {
    }
    (void)yedek::yedek_ayarlari();
    return 0;
}
