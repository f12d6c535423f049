// Locked atomic write: the inter-process lock of a file, the temporary file renamed over it, the
// kept copy of a damaged file, and the seam every file operation goes through.
#include "common/json_file_ic.h"
#include "common/saat.h"
#include "platform/diske_yaz.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <charconv>
#include <cstdint>
#include <limits>
#include <thread>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif
#include <unistd.h>
#endif

namespace json_file {
namespace ic {

namespace {

// How long a change waits for another process to finish its change of the same file. The biggest
// movement file (tens of megabytes) takes a few seconds to write and sync on a slow disk, and
// several writers may be queued before us.
constexpr int KILIT_BEKLEME_MS = 60000;
// A variable rather than the constant itself, so that test_kilit_bekleme_kur can shorten the wait;
// kilit_al reads it each time it takes a lock.
int kilit_bekleme_ms = KILIT_BEKLEME_MS;

// The slot for the fault hook. A static inside the function is built on first use, so it does not
// depend on the order in which globals are initialised. An empty function means that no fault is
// simulated.
std::function<Ariza(Islem)>& kanca()
{
    static std::function<Ariza(Islem)> k;
    return k;
}

// The slot for the wait hook, which kilit_al calls with the milliseconds reported while it waits
// and then with -1 once the wait is over.
std::function<void(int)>& bekleme()
{
    static std::function<void(int)> k;
    return k;
}

} // namespace

// Callers ask this just before the real operation and skip that operation when the answer is not
// Yok, so a simulated fault takes the same error path as a real one.
Ariza ariza(Islem i)
{
    const auto& k = kanca();
    return k ? k(i) : Ariza::Yok;
}

// For messages alone: the result has native separators and is not meant to go back into file
// calls.
QString goster(const QString& yol)
{
    return QDir::toNativeSeparators(yol);
}

int kilit_bekleme()
{
    return kilit_bekleme_ms;
}

// A simulated fault names its cause directly; with Yok the platform is asked, from the folder of
// the file and the system error. Disk full and read-only replace the caller's text, while every
// other cause, Ariza::Hata included, falls through to `genel`.
QString yazma_hatasi(const QString& yol, Ariza a, int sistem_hatasi, const QString& genel)
{
    platform::DosyaHatasi h = platform::DosyaHatasi::Diger;
    if (a == Ariza::DiskDolu)
        h = platform::DosyaHatasi::DiskDolu;
    else if (a == Ariza::SaltOkunur)
        h = platform::DosyaHatasi::SaltOkunur;
    else if (a == Ariza::Yok)
        h = platform::yazma_nedeni(QFile::encodeName(QFileInfo(yol).absolutePath()).toStdString(), sistem_hatasi);
    if (h == platform::DosyaHatasi::DiskDolu)
        return QStringLiteral("Veri klasörüne yazılamıyor: disk dolu. “%1” dosyası kaydedilemedi.").arg(goster(yol));
    if (h == platform::DosyaHatasi::SaltOkunur)
        return QStringLiteral("Veri klasörüne yazılamıyor: salt okunur. “%1” dosyası kaydedilemedi.").arg(goster(yol));
    return genel;
}

QString bozuk_metni(const QString& yol)
{
    return QStringLiteral("“%1” dosyası okunamıyor (bozuk). Değişiklik kaydedilmedi; dosya olduğu gibi "
                          "bırakıldı.")
        .arg(goster(yol));
}

// Runs after the rename, when the new content is already in place, so a failure here is swallowed
// rather than reported as a failed save.
void klasoru_esitle(const QString& klasor)
{
#ifndef Q_OS_WIN
    // QSaveFile renames but does not sync the folder: without this a power cut can undo the rename.
    // Best effort: some file systems refuse fsync on a folder.
    if (!izin(Islem::Sync))
        return;
    const QByteArray k = QFile::encodeName(klasor);
    const int fd = ::open(k.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(klasor);
#endif
}

// The change counter is an extended attribute of the data file itself: written on the new file
// before it is synced and renamed into place, it comes and goes with the content, and leaves
// nothing beside the file. Where the file system keeps no such attributes it reads as 0, and the
// rest of a file's identity and the hash of its bytes tell its versions apart.
constexpr char SURUM_OZNITELIGI[] = "user.mizanor.surum";

// Gives 0 for a missing file, a missing attribute or text that is not a number, because from_chars
// leaves `v` untouched when it cannot convert.
uint64_t surum_oku(const QString& yol)
{
    uint64_t v = 0;
#ifdef Q_OS_LINUX
    // The largest 64-bit value has 20 digits, so 24 bytes hold it. The attribute is stored without
    // a terminating zero, which is why parsing stops at b + n.
    char b[24];
    const ssize_t n = ::getxattr(QFile::encodeName(yol).constData(), SURUM_OZNITELIGI, b, sizeof b);
    if (n > 0)
        std::from_chars(b, b + n, v);
#else
    (void)yol;
#endif
    return v;
}

// Works on the open descriptor because the new file does not have its final name yet. A failure is
// ignored: surum_oku then reads 0 and the save itself still counts.
void surum_yaz(int tanitici, uint64_t surum)
{
#ifdef Q_OS_LINUX
    char b[24];
    const auto r = std::to_chars(b, b + sizeof b, surum);
    (void)::fsetxattr(tanitici, SURUM_OZNITELIGI, b, size_t(r.ptr - b), 0);
#else
    (void)tanitici;
    (void)surum;
#endif
}

// Replaces `yol` with the bytes of `kaynak`, if given, followed by the pieces. `gorunen` is the
// name used in messages and the file whose change counter is carried on. The order is write,
// flush, counter, sync, rename, folder sync; any failure up to the rename returns false with
// `hata` set and leaves the old file as it was.
bool atomik_yaz_gecici(const QString& yol, const std::vector<std::string_view>& parcalar, QString& hata,
                       const QString& gorunen, QFile* kaynak)
{
    const QString ad = goster(gorunen);
    // Only the Windows branch at the end repeats this loop; elsewhere the first pass either breaks
    // out or returns.
    for (int deneme = 0;; ++deneme) {
        QSaveFile f(yol);
        // With the fallback on, QSaveFile would write straight into the existing file when it
        // cannot create a temporary one, and a crash halfway would then destroy the old content.
        f.setDirectWriteFallback(false);
        const Ariza ac = ariza(Islem::Ac);
        if (ac != Ariza::Yok || !f.open(QIODevice::WriteOnly)) {
            const int e = platform::son_sistem_hatasi();
            hata = yazma_hatasi(gorunen, ac, e,
                                sistem_nedeni(yol, e, QStringLiteral("“%1” dosyası yazmak için açılamadı.").arg(ad)));
            return false;
        }
        // Needed later to decide whether the old file is held open across the rename. The clamp
        // keeps a negative size from turning into a huge unsigned one.
        size_t toplam = kaynak ? size_t(std::max<qint64>(0, kaynak->size())) : 0;
        for (const std::string_view& p : parcalar)
            toplam += p.size();
        const Ariza yaz = ariza(Islem::Yaz);
        // A simulated fault starts this as false, which skips both copy loops below and leads
        // straight to the error branch.
        bool yazildi = yaz == Ariza::Yok;
        if (yaz == Ariza::KisaYazma && !parcalar.empty()) // the disk takes half, then no more
            (void)f.write(parcalar.front().data(), qint64(parcalar.front().size() / 2));
        // Big contents go out in slices; on Linux the disk starts on each slice while the next one
        // is copied, so the sync below waits for less. The sync stays what makes the file durable.
        constexpr size_t DILIM = size_t(8) << 20;
#ifdef Q_OS_LINUX
        qint64 yazilan = 0, baslatilan = 0;
#endif
        // The system error is copied right after each failing call, since later calls may
        // overwrite it before the message is built.
        int e = 0;
        // A source file is copied slice by slice: it never sits in memory whole.
        std::string okunan;
        // Rewinding matters for a source that was already read, and for a retry, which has to copy
        // it again from the start into a new temporary file.
        if (kaynak && yazildi && !kaynak->seek(0)) {
            yazildi = false;
            e = platform::son_sistem_hatasi();
        }
        while (kaynak && yazildi) {
            okunan.resize(DILIM);
            const qint64 n = kaynak->read(okunan.data(), qint64(okunan.size()));
            // Zero is the end of the source and counts as success; a negative value is a read
            // error and fails the whole write.
            if (n <= 0) {
                yazildi = n == 0;
                if (!yazildi)
                    e = platform::son_sistem_hatasi();
                break;
            }
            yazildi = f.write(okunan.data(), n) == n;
            if (!yazildi)
                e = platform::son_sistem_hatasi();
        }
        for (size_t k = 0; yazildi && k < parcalar.size(); ++k) {
            std::string_view kalan = parcalar[k];
            while (yazildi && !kalan.empty()) {
                // A piece of 20 MiB goes out as slices of 8, 8 and 4 MiB; substr cuts the last one
                // to what is left.
                const std::string_view dilim = kalan.substr(0, DILIM);
                yazildi = f.write(dilim.data(), qint64(dilim.size())) == qint64(dilim.size());
                if (!yazildi)
                    e = platform::son_sistem_hatasi();
                kalan.remove_prefix(dilim.size());
#ifdef Q_OS_LINUX
                yazilan += qint64(dilim.size());
                if (yazildi && yazilan - baslatilan >= qint64(DILIM) && f.handle() >= 0) {
                    (void)::sync_file_range(f.handle(), baslatilan, yazilan - baslatilan, SYNC_FILE_RANGE_WRITE);
                    baslatilan = yazilan;
                }
#endif
            }
        }
        if (!yazildi) {
            const QString genel = yaz == Ariza::KisaYazma
                                      ? QStringLiteral("“%1” dosyasına yazılamadı: yazma yarıda kaldı. Dosyanın "
                                                       "önceki hali korundu.")
                                            .arg(ad)
                                      : sistem_nedeni(gorunen, e, QStringLiteral("“%1” dosyasına yazılamadı.").arg(ad));
            hata = yazma_hatasi(gorunen, yaz == Ariza::KisaYazma ? Ariza::Hata : yaz, e, genel);
            f.cancelWriting();
            return false;
        }
        // The flush hands the bytes still buffered in QSaveFile to the system. The sync below
        // works on the descriptor and would miss them otherwise.
        const Ariza fl = ariza(Islem::Flush);
        if (fl != Ariza::Yok || !f.flush()) {
            e = platform::son_sistem_hatasi();
            hata = yazma_hatasi(gorunen, fl, e,
                                sistem_nedeni(gorunen, e, QStringLiteral("“%1” dosyasına yazılamadı.").arg(ad)));
            f.cancelWriting();
            return false;
        }
        // The count comes from the file being replaced: 41 there becomes 42 here, and a file that
        // does not exist yet reads 0 and starts at 1.
        if (f.handle() >= 0)
            surum_yaz(f.handle(), surum_oku(gorunen) + 1);
        // The sync has to succeed before the rename. Otherwise a power cut could keep the new name
        // but lose the data behind it, with the old content already gone.
        const Ariza sy = ariza(Islem::Sync);
        bool esit = sy == Ariza::Yok;
        if (esit && f.handle() >= 0) {
            esit = platform::tanitici_diske_yaz(f.handle());
            e = platform::son_sistem_hatasi();
        }
        if (!esit) {
            hata = yazma_hatasi(gorunen, sy, e, QStringLiteral("“%1” dosyası diske yazılamadı.").arg(ad));
            f.cancelWriting();
            return false;
        }
        const Ariza ad_ = ariza(Islem::Yeniden_adlandir);
        if (ad_ != Ariza::Yok) {
            hata = yazma_hatasi(gorunen, ad_, 0, QStringLiteral("“%1” dosyası yenisiyle değiştirilemedi.").arg(ad));
            f.cancelWriting();
            return false;
        }
#ifndef Q_OS_WIN
        // Replacing a big file frees the old one's blocks and cached pages inside rename(), which
        // takes long. Holding the old file open moves that work to its last close, done aside.
        int eski = -1;
        // The size tested is that of the new content, not of the old file. From 4 MiB up the old
        // file is opened here, before commit() takes its name away; if the open fails, the rename
        // simply does the freeing itself.
        if (toplam >= (size_t(4) << 20))
            eski = ::open(QFile::encodeName(yol).constData(), O_RDONLY | O_CLOEXEC);
        const bool tamam = f.commit();
        // Read before the close below, which could replace the error left by commit().
        e = platform::son_sistem_hatasi();
        if (eski >= 0) {
            // After a successful rename this close may be the last one and slow, so a detached
            // thread does it. After a failed one the file still has its name, closing frees
            // nothing, and it is done on the spot.
            if (tamam)
                std::thread([eski]() { ::close(eski); }).detach();
            else
                ::close(eski);
        }
        if (tamam)
            break;
#else
        if (f.commit())
            break;
        e = platform::son_sistem_hatasi();
#endif
#ifdef Q_OS_WIN
        // A virus scanner or the indexer may hold the old file for a moment: try again a little later.
        if (f.error() == QFileDevice::RenameError && deneme < 5) {
            // The waits are 50, 100, 200, 400 and 800 ms, about 1.5 seconds in total, so there are
            // at most six attempts. Each one writes the whole content again into a new QSaveFile.
            QThread::msleep(50UL << deneme);
            continue;
        }
#endif
        hata =
            yazma_hatasi(gorunen, Ariza::Yok, e,
                         sistem_nedeni(gorunen, e, QStringLiteral("“%1” dosyası yenisiyle değiştirilemedi.").arg(ad)));
        return false;
    }
    // Reached only through the breaks after a successful commit.
    klasoru_esitle(QFileInfo(yol).absolutePath());
    return true;
}

bool atomik_yaz(const QString& yol, const std::vector<std::string_view>& parcalar, QString& hata)
{
    return atomik_yaz_gecici(yol, parcalar, hata, yol);
}

bool atomik_yaz(const QString& yol, const char* veri, size_t boy, QString& hata)
{
    return atomik_yaz(yol, std::vector<std::string_view>{std::string_view(veri, boy)}, hata);
}

// Returns true when the caller may go on to overwrite: either the damaged file held nothing but
// blanks, or its bytes are now in a copy named in s.bozuk_kopya. On false `s` already carries the
// error.
bool bozugu_sakla(const QString& yol, std::string_view bayt, Sonuc& s)
{
    if (hep_bosluk(bayt))
        return true;
    const QString taban = yol + QStringLiteral(".bozuk-") + saat::simdi().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString ad = taban;
    // A second copy within the same second gets "-2" at the end, the next "-3", so an earlier copy
    // is not replaced.
    for (int i = 2; QFileInfo::exists(ad); ++i)
        ad = taban + QLatin1Char('-') + QString::number(i);
    QString hata;
    if (!atomik_yaz(ad, bayt.data(), bayt.size(), hata)) {
        s.ok = false;
        s.hata = QStringLiteral("“%1” dosyası bozuk ve yedeği alınamadığı için üzerine yazılmadı. %2")
                     .arg(goster(yol), hata);
        return false;
    }
    s.bozuk_kopya = ad;
    return true;
}

// Puts a system error code into a sentence for the user. Codes not listed, 0 among them, give
// `genel`, as does every code on Windows.
QString sistem_nedeni(const QString& yol, int e, const QString& genel)
{
    const QString ad = goster(yol);
#ifndef Q_OS_WIN
    switch (e) {
    case EISDIR:
        return QStringLiteral("“%1” bir klasör; dosya olarak açılamaz.").arg(ad);
    case EACCES:
    case EPERM:
        return QStringLiteral("“%1” dosyasına erişim izni yok.").arg(ad);
    case EEXIST:
        return QStringLiteral("“%1” adında bir dosya zaten var.").arg(ad);
    case ENAMETOOLONG:
        return QStringLiteral("“%1” dosyasının adı çok uzun.").arg(ad);
    case ENOENT:
        return QStringLiteral("“%1” dosyası ya da klasörü bulunamadı.").arg(ad);
    case ENOTDIR:
        return QStringLiteral("“%1” dosyasının yolundaki bir ad klasör değil.").arg(ad);
    case ELOOP:
        return QStringLiteral("“%1” bir bağlantı (symlink); izlenmez.").arg(ad);
    case EROFS:
        return QStringLiteral("“%1” salt okunur bir diskte.").arg(ad);
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Disk dolu; “%1” yazılamadı.").arg(ad);
    case EIO:
        return QStringLiteral("“%1” okunurken ya da yazılırken disk hatası oluştu.").arg(ad);
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("“%1” şu anda kullanımda.").arg(ad);
    default:
        break;
    }
#else
    Q_UNUSED(e);
#endif
    return genel;
}

bool hedef_yazilabilir(const QString& yol, QString& hata)
{
    const QFileInfo fi(yol);
    const QString ad = goster(yol);
    // Tested before exists(), which follows links: a link whose target is gone would otherwise
    // look like a missing file and pass as writable.
    if (fi.isSymLink()) {
        hata = QStringLiteral("“%1” bir bağlantı (symlink); veri klasörünün dışına yazılmaz. Değişiklik kaydedilmedi.")
                   .arg(ad);
        return false;
    }
    // A file that does not exist yet is fine, even if its folder is missing too, since kilit_al
    // creates the folder. Only a parent that exists and is not a folder is refused.
    if (!fi.exists()) {
        const QFileInfo ust(fi.absolutePath());
        if (ust.exists() && !ust.isDir()) {
            hata = QStringLiteral("“%1” bir klasör değil; içine “%2” yazılamaz. Değişiklik kaydedilmedi.")
                       .arg(goster(ust.filePath()), ad);
            return false;
        }
        return true;
    }
    if (fi.isDir()) {
        hata = QStringLiteral("“%1” bir klasör; veri dosyası olarak yazılamaz. Değişiklik kaydedilmedi.").arg(ad);
        return false;
    }
    if (!fi.isFile()) {
        hata = QStringLiteral("“%1” düz bir dosya değil; üzerine yazılmaz. Değişiklik kaydedilmedi.").arg(ad);
        return false;
    }
    // No write right for anyone, or none for us: read-only, whatever the process may do anyway.
    const QFile::Permissions yazma = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // A rename needs write rights on the folder, not on the file it replaces, so without this test
    // a read-only file would be overwritten without complaint.
    if (!(fi.permissions() & yazma) || !fi.isWritable()) {
        hata = QStringLiteral("“%1” dosyası salt okunur; değişiklik kaydedilmedi.").arg(ad);
        return false;
    }
    return true;
}

// An ordinary file passes. A link passes only if its target exists and resolves to a place below
// the link's own folder.
bool okunabilir_baglanti(const QString& yol)
{
    const QFileInfo fi(yol);
    if (!fi.isSymLink())
        return true;
    const QString hedef = fi.canonicalFilePath();
    const QString klasor = QFileInfo(fi.absolutePath()).canonicalFilePath();
    // The added slash makes the match end at a whole folder name: "/veri" must not accept
    // "/veri2/a.json". A broken link has an empty canonical path and is refused.
    return !hedef.isEmpty() && !klasor.isEmpty() && hedef.startsWith(klasor + QLatin1Char('/'));
}

void ozellikleri_aktar(const QString& eski, const QString& yeni)
{
    QFile::setPermissions(yeni, QFile::permissions(eski));
#ifndef Q_OS_WIN
    struct stat st;
    // The "!" uses the result, because gcc warns about an ignored chown even behind a cast to
    // void. A refusal is accepted: the file then keeps the owner it has.
    if (::stat(QFile::encodeName(eski).constData(), &st) == 0)
        (void)!::chown(QFile::encodeName(yeni).constData(), st.st_uid, st.st_gid); // where the process may
#endif
}

// Raises the soft limit on open files, never past the hard limit, and does not lower it. For 1000
// files 1256 are needed: a soft limit of 1024 becomes 1256 if the hard one is 4096, but 1100 if
// the hard one is 1100. The caller is not told when the result falls short.
void tanitici_siniri(size_t adet)
{
#ifndef Q_OS_WIN
    struct rlimit r;
    if (::getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_cur == RLIM_INFINITY)
        return;
    const rlim_t gereken = rlim_t(adet) + 256; // what the process keeps open besides
    if (r.rlim_cur >= gereken)
        return;
    r.rlim_cur = r.rlim_max == RLIM_INFINITY ? gereken : std::min<rlim_t>(r.rlim_max, gereken);
    (void)::setrlimit(RLIMIT_NOFILE, &r);
#else
    Q_UNUSED(adet);
#endif
}

// Locks "<yol>.lock" beside the data file, not the data file itself, which is replaced by a rename
// on every save. The lock belongs to `k`, so the caller must keep that object for as long as it
// needs the lock. On failure `hata` holds a text for the user.
bool kilit_al(platform::DosyaKilidi& k, const QString& yol, QString& hata, platform::DosyaHatasi* neden)
{
    if (neden)
        *neden = platform::DosyaHatasi::Yok;
    const QString klasor = QFileInfo(yol).absolutePath();
    // The lock file lives in the same folder, so the folder must exist before the lock can be
    // taken.
    if (!QFileInfo(klasor).isDir() && !QDir().mkpath(klasor)) {
        hata = yazma_hatasi(yol, Ariza::Yok, platform::son_sistem_hatasi(),
                            QStringLiteral("“%1” klasörü oluşturulamadı.").arg(goster(klasor)));
        return false;
    }
    const QString mesgul = QStringLiteral("“%1” dosyası şu anda başka bir işlem tarafından değiştiriliyor; "
                                          "değişiklik kaydedilemedi. Lütfen biraz sonra tekrar deneyin.")
                               .arg(goster(yol));
    // Here a plain simulated Hata stands for a lock held by someone else and gives the busy
    // message.
    const Ariza a = ariza(Islem::Kilit);
    if (a != Ariza::Yok) {
        hata = a == Ariza::Hata ? mesgul : yazma_hatasi(yol, a, 0, mesgul);
        if (neden)
            *neden = a == Ariza::DiskDolu     ? platform::DosyaHatasi::DiskDolu
                     : a == Ariza::SaltOkunur ? platform::DosyaHatasi::SaltOkunur
                                              : platform::DosyaHatasi::Mesgul;
        return false;
    }
    const auto& b = bekleme();
    bool bekledi = false;
    const platform::DosyaHatasi r =
        k.al(QFile::encodeName(yol + QStringLiteral(".lock")).toStdString(), kilit_bekleme_ms, [&](int ms) {
            bekledi = true;
            if (b)
                b(ms);
        });
    // Sent once after a wait, whether or not the lock was obtained, so that a listener can take
    // down its waiting notice; a lock obtained at once sends nothing.
    if (bekledi && b)
        b(-1);
    if (neden)
        *neden = r;
    switch (r) {
    case platform::DosyaHatasi::Yok:
        return true;
    case platform::DosyaHatasi::Mesgul:
        hata = mesgul;
        return false;
    case platform::DosyaHatasi::DiskDolu:
        hata = yazma_hatasi(yol, Ariza::DiskDolu, 0, mesgul);
        return false;
    case platform::DosyaHatasi::SaltOkunur:
        hata = yazma_hatasi(yol, Ariza::SaltOkunur, 0, mesgul);
        return false;
    case platform::DosyaHatasi::Diger:
        break;
    }
    const int e = platform::son_sistem_hatasi();
    const QString kilit = yol + QStringLiteral(".lock");
    // Looks at what stands in the lock file's place to tell the user what to remove. The link test
    // comes first because isDir() follows links and would report a link to a folder as a folder.
    const QFileInfo kfi(kilit);
    if (kfi.isSymLink())
        hata = QStringLiteral("“%1” dosyasının kilidi alınamadı: kilit dosyası “%2” bir bağlantı (symlink); "
                              "izlenmez. Bu bağlantıyı silip tekrar deneyin.")
                   .arg(goster(yol), goster(kilit));
    else if (kfi.isDir())
        hata = QStringLiteral("“%1” dosyasının kilidi alınamadı: kilit dosyası “%2” yerinde bir klasör var. Bu "
                              "klasörü silip tekrar deneyin.")
                   .arg(goster(yol), goster(kilit));
    else if (kfi.exists() && !kfi.isFile())
        hata = QStringLiteral("“%1” dosyasının kilidi alınamadı: kilit dosyası “%2” düz bir dosya değil.")
                   .arg(goster(yol), goster(kilit));
    else
        hata = QStringLiteral("“%1” dosyasının kilidi alınamadı. %2")
                   .arg(goster(yol), sistem_nedeni(kilit, e, QString()))
                   .trimmed();
    return false;
}

namespace {

// Runs `is` while holding the file's inter-process lock. A journal that a dead process left for a
// change of several files including this one is finished first.
Sonuc kilit_altinda(const QString& yol, const std::function<void(Sonuc&)>& is)
{
    Sonuc s;
    platform::DosyaKilidi kilit;
    // Finishing a journal happens with the lock released, so afterwards the lock is taken and the
    // journal looked for again. If a journal still turns up on the fourth pass (deneme 3), the
    // change is given up.
    for (int deneme = 0;; ++deneme) {
        QString hata;
        if (!kilit_al(kilit, yol, hata)) {
            s.ok = false;
            s.hata = hata;
            return s;
        }
        // Its writer held this file's lock while the journal existed: holding it, we know the
        // writer is gone.
        const QString klasor = dosyayi_iceren_gunluk(yol);
        if (klasor.isEmpty())
            break;
        kilit.birak();
        if (!gunlugu_tamamla(klasor, hata) || deneme >= 3) {
            s.ok = false;
            s.hata = hata.isEmpty()
                         ? QStringLiteral("“%1” dosyasının yarım kalmış değişikliği tamamlanamadı.").arg(goster(yol))
                         : hata;
            return s;
        }
    }
    // An exception derived from std::exception becomes a failed result, so callers have a single
    // error path; the lock is a local object and ends with this function either way.
    try {
        is(s);
    } catch (const std::exception& e) {
        s.ok = false;
        s.yazildi = false;
        s.hata = QStringLiteral("“%1” dosyası değiştirilemedi: %2").arg(goster(yol), QString::fromUtf8(e.what()));
    }
    return s;
}

} // namespace

// `hazirla` runs under the lock, so what it reads cannot be changed by another writer that takes
// the same lock before the write below. If it returns false or clears s.ok, nothing is written and
// `s` goes back as it left it. The pieces it fills in are views: the memory behind them must
// outlive its return.
Sonuc kilitli_yaz(const QString& yol, const std::function<bool(Yazilacak&, Sonuc&)>& hazirla)
{
    return kilit_altinda(yol, [&](Sonuc& s) {
        Yazilacak y;
        if (!hazirla(y, s) || !s.ok)
            return;
        QString hata;
        if (!hedef_yazilabilir(yol, hata)) {
            s.ok = false;
            s.hata = hata;
            return;
        }
        // The damaged bytes are copied aside before the write that would destroy them; if the copy
        // fails, the file stays untouched.
        if (y.bozuk && !bozugu_sakla(yol, y.eski, s))
            return;
        if (!atomik_yaz(yol, y.parcalar, hata)) {
            s.ok = false;
            s.hata = hata;
            return;
        }
        s.yazildi = true;
    });
}

} // namespace ic

struct Kilit::Ic
{
    platform::DosyaKilidi kilit;
};

// Failing to get the lock does not throw. The caller has to check tutuyor() before relying on it,
// as kilitli_oku does, and finds the reason in hata().
Kilit::Kilit(const QString& yol) : m_ic(std::make_unique<Ic>())
{
    m_tutuyor = ic::kilit_al(m_ic->kilit, yol, m_hata);
}

// Defined here, where Ic is complete, because unique_ptr needs the full type to delete it.
Kilit::~Kilit() = default;

// All or nothing: on failure `bayt` is empty and the reason goes to `hata` if that is not null. It
// takes no lock itself; kilitli_oku adds one.
bool oku_tam(const QString& yol, QByteArray& bayt, QString* hata)
{
    bayt.clear();
    auto hata_ver = [&](const QString& h) {
        if (hata)
            *hata = h;
        bayt.clear();
        return false;
    };
    const QFileInfo fi(yol);
    if (!fi.exists())
        return hata_ver(QStringLiteral("“%1” dosyası bulunamadı.").arg(ic::goster(yol)));
    if (fi.isDir())
        return hata_ver(QStringLiteral("“%1” bir klasör; veri dosyası olarak okunamaz.").arg(ic::goster(yol)));
    QFile f(yol);
    // Cleared so that an open refused by the hook does not report a stale error; 0 leads
    // sistem_nedeni to the general text.
    errno = 0;
    if (!ic::izin(Islem::Ac) || !f.open(QIODevice::ReadOnly))
        return hata_ver(ic::sistem_nedeni(yol, errno, QStringLiteral("“%1” dosyası okunamadı.").arg(ic::goster(yol))));
    const qint64 boy = f.size();
    // The buffer is capped at the largest int. A bigger file then fails the length check below
    // instead of being returned cut short.
    bayt.resize(int(std::min<qint64>(boy, std::numeric_limits<int>::max())));
    qint64 okunan = 0;
    // One read may return fewer bytes than asked for, so it goes on until the buffer is full, the
    // file ends early or an error occurs.
    while (okunan < bayt.size()) {
        const qint64 r = f.read(bayt.data() + okunan, bayt.size() - okunan);
        if (r <= 0)
            break;
        okunan += r;
    }
    if (okunan != boy || f.error() != QFileDevice::NoError)
        return hata_ver(
            f.error() != QFileDevice::NoError
                ? ic::sistem_nedeni(yol, errno, QStringLiteral("“%1” dosyası okunamadı.").arg(ic::goster(yol)))
                : QStringLiteral("“%1” dosyası okunamadı: dosya eksik okundu.").arg(ic::goster(yol)));
    return true;
}

bool kilitli_oku(const QString& yol, QByteArray& bayt, QString* hata)
{
    bayt.clear();
    // Checked before locking, since taking the lock would create a missing folder just to read a
    // file that is not there. oku_tam checks again under the lock.
    if (!QFileInfo::exists(yol)) {
        if (hata)
            *hata = QStringLiteral("“%1” dosyası bulunamadı.").arg(ic::goster(yol));
        return false;
    }
    Kilit k(yol);
    if (!k.tutuyor()) {
        if (hata)
            *hata = k.hata();
        return false;
    }
    return oku_tam(yol, bayt, hata);
}

bool islem_izni(Islem i)
{
    return ic::izin(i);
}

void test_kancasi_kur(std::function<bool(Islem)> k)
{
    // Wrapping an empty function would throw at the first file operation, so an empty argument
    // removes the hook instead. Otherwise true lets an operation through and false becomes
    // Ariza::Hata. test_ariza_kur fills the same slot, so the last one set wins.
    if (!k) {
        ic::kanca() = {};
        return;
    }
    ic::kanca() = [k = std::move(k)](Islem i) { return k(i) ? Ariza::Yok : Ariza::Hata; };
}

void test_ariza_kur(std::function<Ariza(Islem)> k)
{
    ic::kanca() = std::move(k);
}

void test_kilit_bekleme_kur(int ms)
{
    ic::kilit_bekleme_ms = ms;
}

void bekleme_kancasi_kur(std::function<void(int)> k)
{
    ic::bekleme() = std::move(k);
}

} // namespace json_file
