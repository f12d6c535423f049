/*
 * Builds the data, report and program paths from environment variables and the executable's place,
 * and fills the data folder from the copies shipped beside the program. The path functions keep no
 * state: the environment is read again at each call, so a changed variable counts from the next
 * one. ensure_appdata_seed sets the order of a start: folders first, then pruning, then unfinished
 * writes, then copying under a lock file. set_child_environment sets the variables that
 * data_dir_env and stock_file_env read back in a child process.
 */
#include "common/paths.h"
#include "common/json_file.h"
#include "common/veri_dosyalari.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <stdexcept>

namespace paths {

static QString env_trim(const char* name)
{
    return qEnvironmentVariable(name).trimmed();
}

QString data_root()
{
    QString base = qEnvironmentVariable("LOCALAPPDATA");
    if (base.isEmpty())
        base = qEnvironmentVariable("APPDATA");
    if (base.isEmpty()) {
#ifdef Q_OS_WIN
        base = QDir::homePath();
#else
        // The per-user application-data folder of the desktop stands in for LOCALAPPDATA.
        base = qEnvironmentVariable("XDG_DATA_HOME");
        if (base.isEmpty())
            base = QDir::homePath() + QStringLiteral("/.local/share");
#endif
    }
    return QDir::cleanPath(base + QStringLiteral("/Mizanor"));
}

QString data_dir()
{
    return data_root() + QStringLiteral("/veriler");
}
QString report_exchange_dir()
{
    return data_root() + QStringLiteral("/Reports/Data");
}
QString report_output_dir()
{
    return data_root() + QStringLiteral("/Reports/_out");
}

QString install_dir()
{
    // applicationDirPath needs an application object; before one exists, the kernel's link to the
    // running executable gives the folder.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

QString resource_dir()
{
    return install_dir() + QStringLiteral("/_internal");
}
QString img_dir()
{
    return resource_dir() + QStringLiteral("/img");
}

QString data_dir_env()
{
    const QString v = env_trim("MIZANOR_VERI_DIR");
    return v.isEmpty() ? data_dir() : v;
}

QString data_file(const QString& ad)
{
    return data_dir() + QLatin1Char('/') + ad;
}

bool gercekten_icinde(const QString& yol, const QString& gercek_kok)
{
    // With an empty root the prefix below would be "/" and every absolute path would count as
    // inside.
    if (gercek_kok.isEmpty())
        return false;
    // canonicalFilePath returns an empty string for a path that does not exist, so the walk climbs
    // first. For /v/a/b/x.json with just /v on disk, k goes from /v/a/b to /v/a to /v. A folder
    // that is its own parent is the top, and the answer is then no.
    QString k = QFileInfo(yol).absolutePath();
    while (!QFileInfo::exists(k)) {
        const QString ust = QFileInfo(k).absolutePath();
        if (ust == k)
            return false;
        k = ust;
    }
    const QString g = QFileInfo(k).canonicalFilePath();
    return g == gercek_kok || g.startsWith(gercek_kok + QLatin1Char('/'));
}

QString stock_file()
{
    const QString yeni = data_file(QLatin1String(veri_dosyasi::stok_verileri));
    const QString eski = data_file(QLatin1String(veri_dosyasi::stok_verileri_eski));
    // The legacy name counts while it stands alone; once the new file exists the old one is
    // ignored, whatever it holds.
    if (!QFileInfo::exists(yeni) && QFileInfo::exists(eski))
        return eski;
    return yeni;
}

QString stock_file_env()
{
    // The sales window and the picker never fall back to the legacy name.
    const QString v = env_trim("MIZANOR_STOK_JSON");
    return v.isEmpty() ? data_file(QLatin1String(veri_dosyasi::stok_verileri)) : v;
}

static void klasor_olustur(const QString& p)
{
    if (!QDir().mkpath(p))
        throw std::runtime_error(
            QStringLiteral("Klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(p)).toStdString());
}

static void uc_klasor()
{
    klasor_olustur(report_exchange_dir());
    klasor_olustur(report_output_dir());
    klasor_olustur(data_dir());
}

void prune_appdata_layout()
{
    const QDir kok(data_root());
    for (const char* ad : {"Rd", "sys", "img"}) {
        const QFileInfo fi(kok.filePath(QLatin1String(ad)));
        // A link is removed itself: following it would empty a folder outside the data root.
        if (fi.isSymLink())
            QFile::remove(fi.absoluteFilePath());
        else if (fi.isDir())
            QDir(fi.absoluteFilePath()).removeRecursively();
    }
    QDir rep(kok.filePath(QStringLiteral("Reports")));
    if (!rep.exists())
        return;
    // Hidden and System bring in dot files and broken links, which a plain listing would leave
    // behind.
    const auto girdiler = rep.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : girdiler) {
        const QString ad = fi.fileName();
        if (ad.compare(QLatin1String("Data"), Qt::CaseInsensitive) == 0 ||
            ad.compare(QLatin1String("_out"), Qt::CaseInsensitive) == 0)
            continue;
        if (fi.isDir() && !fi.isSymLink())
            QDir(fi.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(fi.absoluteFilePath());
    }
}

// Copies every file of `kaynak` that `hedef` lacks, with its timestamps; never touches an existing file.
static void eksikleri_kopyala(const QString& kaynak, const QString& hedef)
{
    klasor_olustur(hedef);
    QDirIterator it(kaynak, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir kdir(kaynak);
    while (it.hasNext()) {
        const QString yol = it.next();
        const QFileInfo fi = it.fileInfo();
        const QString hedef_yol = QDir(hedef).filePath(kdir.relativeFilePath(yol));
        if (fi.isDir()) {
            QDir().mkpath(hedef_yol);
            continue;
        }
        // The user's own file wins over the seed. A seeded file the user deleted comes back at the
        // next run.
        if (QFileInfo::exists(hedef_yol))
            continue;
        QDir().mkpath(QFileInfo(hedef_yol).absolutePath());
        // A file that cannot be copied (access denied) is skipped.
        if (!QFile::copy(yol, hedef_yol))
            continue;
        // The copy takes the seed's read-only mode: make it writable first, or the times cannot be set.
        QFile::setPermissions(hedef_yol, QFile::permissions(hedef_yol) | QFileDevice::WriteOwner);
        QFile kopya(hedef_yol);
        // ReadWrite keeps the copied content; WriteOnly alone would truncate the file before its
        // times are set.
        if (kopya.open(QIODevice::ReadWrite)) {
            kopya.setFileTime(fi.lastModified(), QFileDevice::FileModificationTime);
            kopya.setFileTime(fi.lastRead(), QFileDevice::FileAccessTime);
        }
    }
}

static QString seed_kaynagi(const QString& ad)
{
    const QString kur = install_dir();
    const QString kaynak = resource_dir();
    QStringList adaylar = {kur + QStringLiteral("/") + ad,
                           kur + QStringLiteral("/_internal/") + ad,
                           kur + QStringLiteral("/internal/") + ad,
                           kaynak + QStringLiteral("/") + ad,
                           kaynak + QStringLiteral("/_internal/") + ad,
                           kaynak + QStringLiteral("/internal/") + ad};
    // resource_dir is install_dir/_internal, so the second and fourth candidates are the same path
    // and six become five.
    adaylar.removeDuplicates();
    for (const QString& a : adaylar)
        if (QFileInfo(a).isDir())
            return a;
    return {};
}

void ensure_seed_from_internal()
{
    // Repeated here because this function can be called by itself, and a folder may have no seed
    // to create it.
    uc_klasor();
    const QString veriler = seed_kaynagi(QStringLiteral("veriler"));
    if (!veriler.isEmpty())
        eksikleri_kopyala(veriler, data_dir());
    const QString reports = seed_kaynagi(QStringLiteral("Reports"));
    if (!reports.isEmpty()) {
        if (QFileInfo(reports + QStringLiteral("/Data")).isDir())
            eksikleri_kopyala(reports + QStringLiteral("/Data"), report_exchange_dir());
        if (QFileInfo(reports + QStringLiteral("/_out")).isDir())
            eksikleri_kopyala(reports + QStringLiteral("/_out"), report_output_dir());
    }
}

void ensure_appdata_seed()
{
    uc_klasor();
    prune_appdata_layout();
    // A change of several data files that a crash cut short is finished before anything reads them.
    json_file::bekleyen_islemleri_tamamla(data_dir());
    const QString kilit = data_root() + QStringLiteral("/.seed.lock");
    const QFileInfo kfi(kilit);
    // A lock last changed more than 120 seconds ago is taken as left by a process that ended
    // early; at 90 seconds it still counts.
    if (kfi.exists() && kfi.lastModified().secsTo(QDateTime::currentDateTime()) > 120)
        QFile::remove(kilit);
    // NewOnly fails when the file exists, so of several processes starting together one creates
    // the lock and copies; the others return without waiting for it.
    QFile lock(kilit);
    if (!lock.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return; // another process is seeding
    // Removes the lock when the function is left, also when a folder error is thrown during
    // seeding. It is declared after lock and so destroyed before it, which keeps the reference
    // valid.
    struct Birak
    {
        QFile& f;
        ~Birak()
        {
            f.close();
            f.remove();
        }
    } birak{lock};
    ensure_seed_from_internal();
}

void ensure_default_stock_file()
{
    // stock_file gives the legacy path when just that file exists, so no empty new file is made
    // that would hide the old stock.
    const QString hedef = stock_file();
    if (QFileInfo::exists(hedef))
        return;
    QDir().mkpath(QFileInfo(hedef).absolutePath());
    const QString seed = resource_dir() + QStringLiteral("/veriler/") + QLatin1String(veri_dosyasi::stok_verileri);
    if (QFileInfo(seed).isFile() && QFile::copy(seed, hedef)) {
        QFile::setPermissions(hedef, QFile::permissions(hedef) | QFileDevice::WriteOwner);
        return;
    }
    QFile f(hedef);
    // NewOnly refuses to overwrite a file that appeared since the check above. The content is an
    // empty JSON array.
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        f.write("[]");
}

void set_child_environment()
{
    // Taken from data_dir and not from data_dir_env, so an inherited value is replaced and not
    // passed on.
    qputenv("MIZANOR_VERI_DIR", QDir::toNativeSeparators(data_dir()).toUtf8());
    if (qEnvironmentVariable("MIZANOR_STOK_JSON").isEmpty())
        qputenv("MIZANOR_STOK_JSON",
                QDir::toNativeSeparators(data_file(QLatin1String(veri_dosyasi::stok_verileri))).toUtf8());
    if (qEnvironmentVariable("MIZANOR_IMG_DIR").isEmpty())
        qputenv("MIZANOR_IMG_DIR", QDir::toNativeSeparators(img_dir()).toUtf8());
}

int cleanup_empty_internal_veriler()
{
    const QString kur = install_dir();
    QStringList adaylar = {kur + QStringLiteral("/_internal/veriler"),
                           kur + QStringLiteral("/_internal/_internal/veriler"),
                           resource_dir() + QStringLiteral("/veriler")};
    adaylar.removeDuplicates();
    int silinen = 0;
    for (const QString& a : adaylar) {
        QDir d(a);
        if (!d.exists())
            continue;
        const auto girdiler = d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        bool bos = true;
        // One entry other than desktop.ini, a subfolder included, keeps the folder; a folder with
        // no entries at all counts as empty.
        for (const QFileInfo& fi : girdiler)
            if (!(fi.isFile() && fi.fileName().compare(QLatin1String("desktop.ini"), Qt::CaseInsensitive) == 0))
                bos = false;
        if (bos && d.removeRecursively())
            ++silinen;
    }
    return silinen;
}

} // namespace paths

namespace paths {
void schedule_internal_cleanup(QObject* baglam)
{
    // The later runs catch a folder that could not be deleted yet. They need a running event loop,
    // and those still pending are dropped when baglam is destroyed.
    cleanup_empty_internal_veriler();
    for (int ms : {300, 1200, 2500, 5000, 9000})
        QTimer::singleShot(ms, baglam, [] { cleanup_empty_internal_veriler(); });
}
} // namespace paths
