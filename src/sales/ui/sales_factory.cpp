#include "sales/ui/sales_factory.h"
#include "common/log.h"
#include "common/paths.h"
#include "common/veri_dosyalari.h"
#include "sales/ui/satis_penceresi.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

namespace {

// The stock file of this process (MIZANOR_STOK_JSON, else the data folder's) is made to exist: the
// shipped default copied there, or an empty list.
void stok_dosyasini_hazirla()
{
    const QString hedef = paths::stock_file_env();
    if (hedef.isEmpty() || QFileInfo::exists(hedef))
        return;
    QDir().mkpath(QFileInfo(hedef).absolutePath());
    const QString seed =
        paths::resource_dir() + QStringLiteral("/veriler/") + QLatin1String(veri_dosyasi::stok_verileri);
    if (QFileInfo(seed).isFile() && QFile::copy(seed, hedef)) {
        QFile::setPermissions(hedef, QFile::permissions(hedef) | QFileDevice::WriteOwner);
        return;
    }
    // Only where no file has appeared meanwhile: another process's stock is never overwritten.
    QFile f(hedef);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write("[]") != 2 || !f.flush())
        applog::uyari(QStringLiteral("Stok dosyası oluşturulamadı: ") + f.errorString());
}

} // namespace

QWidget* satis_penceresi_olustur(const QStringList& args)
{
    try {
        QDir().mkpath(paths::data_dir_env());
        // The slips go to Reports/_out beside the data folder.
        QDir ust(paths::data_dir_env());
        ust.cdUp();
        QDir().mkpath(ust.filePath(QStringLiteral("Reports/Data")));
        QDir().mkpath(ust.filePath(QStringLiteral("Reports/_out")));
        stok_dosyasini_hazirla();
    } catch (const std::exception& e) {
        applog::uyari(QStringLiteral("Stok dosyası hazırlanamadı: ") + QString::fromUtf8(e.what()));
    }
    auto* w = new SatisPenceresi(args);
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
}

QWidget* satis_penceresi_dolu_olustur(const QStringList& args, const std::vector<satis::Satir>& satirlar,
                                      const QString& aciklama, const QString& teklif_no)
{
    QWidget* w = satis_penceresi_olustur(args);
    if (auto* s = qobject_cast<SatisPenceresi*>(w))
        s->hazir_satis(satirlar, aciklama, teklif_no);
    return w;
}
