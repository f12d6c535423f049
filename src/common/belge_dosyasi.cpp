#include "common/belge_dosyasi.h"
#include "common/saat.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>
#include <cerrno>
#include <cstring>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace belge_dosyasi {

static QString benzersiz()
{
    return QUuid::createUuid().toString(QUuid::Id128).left(12);
}

QString gecici_yol(const QString& hedef)
{
    QFileInfo fi(hedef);
    QString uzanti = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    return fi.absolutePath() + QLatin1String("/.") + fi.completeBaseName() + QLatin1Char('.') + benzersiz() +
           QLatin1String(".tmp") + uzanti;
}

static void diske_yaz(const QString& yol)
{
#ifndef _WIN32
    int fd = ::open(QFile::encodeName(yol).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(yol);
#endif
}

QString yazma_nedeni(const QString& hedef, int hata_no, const QString& sistem_metni)
{
    const QString ad = QDir::toNativeSeparators(QFileInfo(hedef).absoluteFilePath());
    const QFileInfo klasor(QFileInfo(hedef).absolutePath());
    if (!klasor.exists())
        return QStringLiteral("Klasör bulunamadı: %1").arg(QDir::toNativeSeparators(klasor.filePath()));
    if (!klasor.isDir())
        return QStringLiteral("Hedef klasör bir klasör değil: %1").arg(QDir::toNativeSeparators(klasor.filePath()));
    switch (hata_no) {
#ifdef ENOSPC
    case ENOSPC:
        return QStringLiteral("Disk dolu: %1").arg(ad);
#endif
#ifdef EROFS
    case EROFS:
        return QStringLiteral("Klasör salt okunur: %1").arg(ad);
#endif
    case EACCES:
#ifdef EPERM
    case EPERM:
#endif
        return QStringLiteral("Bu konuma yazma izni yok: %1").arg(ad);
    default:
        break;
    }
    if (QFileInfo(hedef).isDir())
        return QStringLiteral("Bu adla bir klasör var: %1").arg(ad);
    return QStringLiteral("%1 yazılamadı (%2)").arg(ad, sistem_metni);
}

bool yerine_koy(const QString& gecici, const QString& hedef, QString* hata)
{
    if (!QFileInfo::exists(gecici)) {
        if (hata)
            *hata = QStringLiteral("Geçici dosya oluşturulamadı.");
        return false;
    }
    diske_yaz(gecici);
#ifdef _WIN32
    QFile::remove(hedef + QLatin1String(".eski"));
    bool eski_var = QFileInfo::exists(hedef);
    if (eski_var && !QFile::rename(hedef, hedef + QLatin1String(".eski"))) {
        QFile::remove(gecici);
        if (hata)
            *hata = QStringLiteral("Dosya başka bir programda açık olabilir: %1").arg(QDir::toNativeSeparators(hedef));
        return false;
    }
    if (!QFile::rename(gecici, hedef)) {
        if (eski_var)
            QFile::rename(hedef + QLatin1String(".eski"), hedef);
        QFile::remove(gecici);
        if (hata)
            *hata = QStringLiteral("Dosya yazılamadı: %1").arg(QDir::toNativeSeparators(hedef));
        return false;
    }
    QFile::remove(hedef + QLatin1String(".eski"));
#else
    if (::rename(QFile::encodeName(gecici).constData(), QFile::encodeName(hedef).constData()) != 0) {
        int hata_no = errno;
        QFile::remove(gecici);
        if (hata)
            *hata = yazma_nedeni(hedef, hata_no, QString::fromLocal8Bit(strerror(hata_no)));
        return false;
    }
    diske_yaz(QFileInfo(hedef).absolutePath());
#endif
    return true;
}

bool yaz(const QString& hedef, const QByteArray& bayt, QString* hata)
{
    QString gecici = gecici_yol(hedef);
    QFile f(gecici);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (hata)
            *hata = yazma_nedeni(hedef, errno, f.errorString());
        return false;
    }
    errno = 0;
    bool ok = f.write(bayt) == bayt.size() && f.flush();
    int hata_no = errno;
    QString neden = f.errorString();
    f.close();
    if (!ok) {
        QFile::remove(gecici);
        if (hata)
            *hata = yazma_nedeni(hedef, hata_no, neden);
        return false;
    }
    return yerine_koy(gecici, hedef, hata);
}

QString yazdirma_klasoru()
{
    const QString k = QDir::temp().filePath(QStringLiteral("Mizanor-yazdir"));
    return QDir().mkpath(k) ? k : QDir::tempPath();
}

QString yazdirma_dosyasi(const QString& ad)
{
    QFileInfo fi(ad);
    QString uzanti = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    return QDir(yazdirma_klasoru()).filePath(fi.completeBaseName() + QLatin1Char('_') + benzersiz() + uzanti);
}

int eski_yazdirma_dosyalarini_sil(qint64 yas_saniye)
{
    const QDateTime sinir = saat::simdi().addSecs(-yas_saniye);
    int silinen = 0;
    auto temizle = [&](const QString& klasor, const QRegularExpression& bizim) {
        const QFileInfoList l = QDir(klasor).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo& f : l)
            if (bizim.match(f.fileName()).hasMatch() && f.lastModified() < sinir && QFile::remove(f.filePath()))
                ++silinen;
    };
    // Every file of our own folder; in the temporary folder only the names earlier versions gave.
    const QString klasor = QDir::temp().filePath(QStringLiteral("Mizanor-yazdir"));
    if (QFileInfo(klasor).isDir())
        temizle(klasor, QRegularExpression(QStringLiteral("^.+_[0-9a-f]{12}(\\.[A-Za-z]+)?$")));
    temizle(QDir::tempPath(),
            QRegularExpression(QStringLiteral(
                "^(ekstre_yazdir|borc_alacak_raporu|kasa_raporu|cari_kartlar_listesi)_[0-9a-f]{12}\\.pdf$")));
    return silinen;
}

QString csv_formul_koru(const QString& metin)
{
    if (metin.isEmpty())
        return metin;
    QChar c = metin.at(0);
    bool tehlikeli = c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('@') ||
                     c == QLatin1Char('\t') || c == QLatin1Char('\r');
    return tehlikeli ? QLatin1Char('\'') + metin : metin;
}

} // namespace belge_dosyasi
