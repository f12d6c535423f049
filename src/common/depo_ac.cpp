// Which store a data folder is reached through.
#include "common/baglanti_ayari.h"
#include "common/depo.h"
#include "common/depo_dosya.h"
#include "common/pg/depo_pg.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <map>
#include <mutex>

namespace depo {

std::shared_ptr<Depo> ac(const QString& klasor)
{
    // The choice lies beside the data folder (its parent); MIZANOR_VERITABANI comes first.
    const QString yan = QFileInfo(QFileInfo(klasor).absoluteFilePath()).absolutePath();
    const std::optional<std::string> metin = baglanti::etkin_baglanti_metni(yan);
    if (!metin)
        return std::make_shared<DosyaDepo>(klasor);
    // One database store per process and connection: one connection, one listener, kept for the
    // program's life. Its notices go to the program's main thread.
    static std::mutex kilit;
    static std::map<std::string, std::shared_ptr<PgDepo>> acik;
    std::lock_guard<std::mutex> l(kilit);
    std::shared_ptr<PgDepo>& d = acik[*metin];
    if (!d) {
        d = std::make_shared<PgDepo>(*metin);
        if (QCoreApplication* app = QCoreApplication::instance())
            if (d->thread() != app->thread())
                d->moveToThread(app->thread());
    }
    return d;
}

} // namespace depo
