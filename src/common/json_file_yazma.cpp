// Locked atomic write: the inter-process lock of a file, the temporary file renamed over it, the
// kept copy of a damaged file, and the seam every file operation goes through.
#include "common/json_file_ic.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QThread>

#include <thread>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace json_file {
namespace ic {

namespace {

// A lock older than this belongs to a process that died while holding it.
constexpr int KILIT_BAYAT_MS = 10000;
// How long a change waits for another process to finish its change of the same file.
int kilit_bekleme_ms = 8000;

std::function<bool(Islem)>& kanca()
{
    static std::function<bool(Islem)> k;
    return k;
}

} // namespace

bool izin(Islem i)
{
    const auto& k = kanca();
    return !k || k(i);
}

QString goster(const QString& yol)
{
    return QDir::toNativeSeparators(yol);
}

namespace {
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

} // namespace

bool atomik_yaz(const QString& yol, const std::vector<std::string_view>& parcalar, QString& hata)
{
    const QString ad = goster(yol);
    for (int deneme = 0;; ++deneme) {
        QSaveFile f(yol);
        f.setDirectWriteFallback(false);
        if (!izin(Islem::Ac) || !f.open(QIODevice::WriteOnly)) {
            hata = QStringLiteral("“%1” dosyası yazmak için açılamadı: %2").arg(ad, f.errorString());
            return false;
        }
        size_t toplam = 0;
        for (const std::string_view& p : parcalar)
            toplam += p.size();
        bool yazildi = izin(Islem::Yaz);
        // Big contents go out in slices; on Linux the disk starts on each slice while the next one
        // is copied, so the sync below waits for less. The sync stays what makes the file durable.
        constexpr size_t DILIM = size_t(8) << 20;
#ifdef Q_OS_LINUX
        qint64 yazilan = 0, baslatilan = 0;
#endif
        for (size_t k = 0; yazildi && k < parcalar.size(); ++k) {
            std::string_view kalan = parcalar[k];
            while (yazildi && !kalan.empty()) {
                const std::string_view dilim = kalan.substr(0, DILIM);
                yazildi = f.write(dilim.data(), qint64(dilim.size())) == qint64(dilim.size());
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
            hata = QStringLiteral("“%1” dosyasına yazılamadı: %2").arg(ad, f.errorString());
            f.cancelWriting();
            return false;
        }
        if (!izin(Islem::Flush) || !f.flush()) {
            hata = QStringLiteral("“%1” dosyasına yazılamadı: %2").arg(ad, f.errorString());
            f.cancelWriting();
            return false;
        }
        bool esit = izin(Islem::Sync);
        if (esit && f.handle() >= 0) {
#ifdef Q_OS_WIN
            esit = ::_commit(f.handle()) == 0;
#else
            esit = ::fsync(f.handle()) == 0;
#endif
        }
        if (!esit) {
            hata = QStringLiteral("“%1” dosyası diske yazılamadı.").arg(ad);
            f.cancelWriting();
            return false;
        }
        if (!izin(Islem::Yeniden_adlandir)) {
            hata = QStringLiteral("“%1” dosyası yenisiyle değiştirilemedi.").arg(ad);
            f.cancelWriting();
            return false;
        }
#ifndef Q_OS_WIN
        // Replacing a big file frees the old one's blocks and cached pages inside rename(), which
        // takes long. Holding the old file open moves that work to its last close, done aside.
        int eski = -1;
        if (toplam >= (size_t(4) << 20))
            eski = ::open(QFile::encodeName(yol).constData(), O_RDONLY | O_CLOEXEC);
        const bool tamam = f.commit();
        if (eski >= 0) {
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
#endif
#ifdef Q_OS_WIN
        // A virus scanner or the indexer may hold the old file for a moment: try again a little later.
        if (f.error() == QFileDevice::RenameError && deneme < 5) {
            QThread::msleep(50UL << deneme);
            continue;
        }
#endif
        hata = QStringLiteral("“%1” dosyası yenisiyle değiştirilemedi: %2").arg(ad, f.errorString());
        return false;
    }
    klasoru_esitle(QFileInfo(yol).absolutePath());
    return true;
}

bool atomik_yaz(const QString& yol, const char* veri, size_t boy, QString& hata)
{
    return atomik_yaz(yol, std::vector<std::string_view>{std::string_view(veri, boy)}, hata);
}

namespace {

// Keeps a damaged file beside itself before it is written over. Nothing to keep in an empty file.
bool bozugu_sakla(const QString& yol, std::string_view bayt, Sonuc& s)
{
    if (hep_bosluk(bayt))
        return true;
    const QString taban =
        yol + QStringLiteral(".bozuk-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString ad = taban;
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

// Runs `is` while holding the file's inter-process lock.
Sonuc kilit_altinda(const QString& yol, const std::function<void(Sonuc&)>& is)
{
    Sonuc s;
    const QFileInfo fi(yol);
    const QString klasor = fi.absolutePath();
    if (!QFileInfo(klasor).isDir() && !QDir().mkpath(klasor)) {
        s.ok = false;
        s.hata = QStringLiteral("“%1” klasörü oluşturulamadı.").arg(goster(klasor));
        return s;
    }
    QLockFile kilit(yol + QStringLiteral(".lock"));
    kilit.setStaleLockTime(KILIT_BAYAT_MS);
    if (!izin(Islem::Kilit) || !kilit.tryLock(kilit_bekleme_ms)) {
        s.ok = false;
        s.hata = QStringLiteral("“%1” dosyası şu anda başka bir işlem tarafından değiştiriliyor; "
                                "değişiklik kaydedilemedi. Lütfen biraz sonra tekrar deneyin.")
                     .arg(goster(yol));
        return s;
    }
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

Sonuc kilitli_yaz(const QString& yol, const std::function<bool(Yazilacak&, Sonuc&)>& hazirla)
{
    return kilit_altinda(yol, [&](Sonuc& s) {
        Yazilacak y;
        if (!hazirla(y, s) || !s.ok)
            return;
        if (y.bozuk && !bozugu_sakla(yol, y.eski, s))
            return;
        QString hata;
        if (!atomik_yaz(yol, y.parcalar, hata)) {
            s.ok = false;
            s.hata = hata;
            return;
        }
        s.yazildi = true;
    });
}

} // namespace ic

void test_kancasi_kur(std::function<bool(Islem)> k)
{
    ic::kanca() = std::move(k);
}

void test_kilit_bekleme_kur(int ms)
{
    ic::kilit_bekleme_ms = ms;
}

} // namespace json_file
