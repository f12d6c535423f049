// The readers of small files (read whole): a file reads as valid exactly when the full parser takes
// it and it is not nested too deep; lists give objects only; nothing a file holds makes them fail.
#include "fuzz_ortak.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boy)
{
    static const QString yol =
        QDir::tempPath() + QStringLiteral("/mizanor-fuzz-%1.json").arg(static_cast<long long>(::getpid()));
    {
        QFile f(yol);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(veri), qint64(boy));
    }
    const std::string_view t(reinterpret_cast<const char*>(veri), boy);
    const bool kabul = Json::accept(t.begin(), t.end()) && !fuzz_cok_derin(t);
    FUZZ_DOGRULA((json_file::durum(yol) == json_file::Durum::Gecerli) == kabul);
    const Json l = json_file::oku_liste(yol);
    FUZZ_DOGRULA(l.is_array());
    for (const Json& e : l)
        FUZZ_DOGRULA(e.is_object());
    FUZZ_DOGRULA(json_file::oku_nesne(yol).is_object());
    (void)json_file::dump(l, 4);
    return 0;
}
