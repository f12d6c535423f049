/*
 * Writes whole files by way of a temporary neighbour, manages the files made for printing, and
 * builds CSV lines. yaz fills the path from gecici_yol and hands it to yerine_koy, which flushes
 * it and renames it over the target; yazma_nedeni words the failures. Print files carry a unique
 * part that the clean-up later recognises them by. For CSV, csv_satiri first has csv_hucresi guard
 * the cell against formulas and then quotes it.
 */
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

// The first 12 of the 32 lowercase hex digits of a UUID, without braces or dashes. The patterns in
// eski_yazdirma_dosyalarini_sil expect exactly this form, so length and alphabet must change
// together.
static QString benzersiz()
{
    return QUuid::createUuid().toString(QUuid::Id128).left(12);
}

QString gecici_yol(const QString& hedef)
{
    QFileInfo fi(hedef);
    // Only the last extension is split off: "rapor.v2.pdf" becomes ".rapor.v2.", the unique part
    // and ".tmp.pdf". The leading dot hides the file on Unix while it is being written.
    QString uzanti = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    return fi.absolutePath() + QLatin1String("/.") + fi.completeBaseName() + QLatin1Char('.') + benzersiz() +
           QLatin1String(".tmp") + uzanti;
}

static void diske_yaz(const QString& yol)
{
#ifndef _WIN32
    // Opening read-only is enough for fsync and also works for a folder, which yerine_koy needs. A
    // path that cannot be opened is skipped.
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
    // The folder is looked at before the error number, because a missing folder has a clearer
    // message of its own than the system's text.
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
#ifdef ENAMETOOLONG
    case ENAMETOOLONG:
        return QStringLiteral("Dosya adı çok uzun: %1").arg(ad);
#endif
#ifdef EEXIST
    case EEXIST:
        return QStringLiteral("Bu adla bir dosya zaten var: %1").arg(ad);
#endif
#ifdef EISDIR
    case EISDIR:
        return QStringLiteral("Bu adla bir klasör var: %1").arg(ad);
#endif
    default:
        break;
    }
    // Catches a folder under the target's name when the error number was 0 or one not listed
    // above.
    if (QFileInfo(hedef).isDir())
        return QStringLiteral("Bu adla bir klasör var: %1").arg(ad);
    return QStringLiteral("%1 yazılamadı (%2)").arg(ad, sistem_metni);
}

IslemSonucu yerine_koy(const QString& gecici, const QString& hedef)
{
    auto hata = [](const QString& neden) { return IslemSonucu::hata(QStringLiteral("Hata"), neden); };
    if (!QFileInfo::exists(gecici)) {
        return hata(QStringLiteral("Geçici dosya oluşturulamadı."));
    }
    // The content must reach the disk before the rename; otherwise a power cut could leave the
    // target's name on a file whose data was never written.
    diske_yaz(gecici);
#ifdef _WIN32
    // QFile::rename does not replace an existing file, so the old target is first moved aside to
    // ".eski". A leftover from an earlier run would block that move and is removed here.
    QFile::remove(hedef + QLatin1String(".eski"));
    bool eski_var = QFileInfo::exists(hedef);
    if (eski_var && !QFile::rename(hedef, hedef + QLatin1String(".eski"))) {
        QFile::remove(gecici);
        return hata(QStringLiteral("Dosya başka bir programda açık olabilir: %1").arg(QDir::toNativeSeparators(hedef)));
    }
    if (!QFile::rename(gecici, hedef)) {
        // The old file goes back under its name, so a failed replacement leaves the user with what
        // was there before.
        if (eski_var)
            QFile::rename(hedef + QLatin1String(".eski"), hedef);
        QFile::remove(gecici);
        return hata(QStringLiteral("Dosya yazılamadı: %1").arg(QDir::toNativeSeparators(hedef)));
    }
    QFile::remove(hedef + QLatin1String(".eski"));
#else
    if (::rename(QFile::encodeName(gecici).constData(), QFile::encodeName(hedef).constData()) != 0) {
        // Kept at once, since removing the temporary file may change errno.
        int hata_no = errno;
        QFile::remove(gecici);
        return hata(yazma_nedeni(hedef, hata_no, QString::fromLocal8Bit(strerror(hata_no))));
    }
    // Flushes the folder, because the new name is recorded there and not in the file.
    diske_yaz(QFileInfo(hedef).absolutePath());
#endif
    return IslemSonucu::tamam();
}

IslemSonucu yaz(const QString& hedef, const QByteArray& bayt)
{
    auto hata = [](const QString& neden) { return IslemSonucu::hata(QStringLiteral("Hata"), neden); };
    QString gecici = gecici_yol(hedef);
    QFile f(gecici);
    // Cleared so that an error number from an earlier call is not reported as the cause of this
    // failure.
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return hata(yazma_nedeni(hedef, errno, f.errorString()));
    }
    errno = 0;
    // A short write counts as a failure. The flush hands Qt's buffer to the system, so a full disk
    // shows here, before the target is touched.
    bool ok = f.write(bayt) == bayt.size() && f.flush();
    // The error number and text are taken before close and remove, which may change them.
    int hata_no = errno;
    QString neden = f.errorString();
    f.close();
    if (!ok) {
        QFile::remove(gecici);
        return hata(yazma_nedeni(hedef, hata_no, neden));
    }
    return yerine_koy(gecici, hedef);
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
    // "kasa_raporu.pdf" becomes "kasa_raporu_3f9a0c71b2de.pdf"; the underscore and the 12 digits
    // are what the clean-up matches.
    return QDir(yazdirma_klasoru()).filePath(fi.completeBaseName() + QLatin1Char('_') + benzersiz() + uzanti);
}

int eski_yazdirma_dosyalarini_sil(qint64 yas_saniye)
{
    // With the default of 86400 seconds the limit is this time yesterday; a file dated exactly at
    // the limit stays.
    const QDateTime sinir = saat::simdi().addSecs(-yas_saniye);
    int silinen = 0;
    auto temizle = [&](const QString& klasor, const QRegularExpression& bizim) {
        const QFileInfoList l = QDir(klasor).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        // The tests run from left to right, so removal is tried only for a file with our kind of
        // name that is old enough. One that cannot be removed is not counted.
        for (const QFileInfo& f : l)
            if (bizim.match(f.fileName()).hasMatch() && f.lastModified() < sinir && QFile::remove(f.filePath()))
                ++silinen;
    };
    // Every file of our own folder; in the temporary folder only the names earlier versions gave.
    const QString klasor = QDir::temp().filePath(QStringLiteral("Mizanor-yazdir"));
    // The path is built here rather than taken from yazdirma_klasoru, which would create the
    // folder and could return the temporary folder itself; this broad pattern would then apply to
    // other programs' files.
    if (QFileInfo(klasor).isDir())
        temizle(klasor, QRegularExpression(QStringLiteral("^.+_[0-9a-f]{12}(\\.[A-Za-z]+)?$")));
    temizle(QDir::tempPath(),
            QRegularExpression(QStringLiteral(
                "^(ekstre_yazdir|borc_alacak_raporu|kasa_raporu|cari_kartlar_listesi)_[0-9a-f]{12}\\.pdf$")));
    return silinen;
}

namespace {

// Whether the text from v[j] on would start a formula in a cell: "=", "+", "@", a tab or a carriage
// return, or a "-" that does not begin an amount ("-1.234,56", "-5 TL"; up to the next separator or
// line break).
bool formul_basi(const QString& v, int j)
{
    // Covers an empty text and a separator that ends the cell.
    if (j >= v.size())
        return false;
    const QChar c = v.at(j);
    if (c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('@') || c == QLatin1Char('\t') ||
        c == QLatin1Char('\r'))
        return true;
    if (c != QLatin1Char('-'))
        return false;
    static const QRegularExpression tutar(QStringLiteral("^-[0-9][0-9.,]*( TL)?$"));
    static const QRegularExpression sinir(QStringLiteral("[;\\n\\r]"));
    // The comma is no boundary here because it may be a decimal sign. In "-5;=A1" the part tested
    // is "-5", an amount, while "-2+3" does not match and counts as a formula.
    int son = v.indexOf(sinir, j + 1);
    if (son < 0)
        son = v.size();
    return !tutar.match(v.mid(j, son - j)).hasMatch();
}

} // namespace

QString csv_formul_koru(const QString& metin)
{
    return formul_basi(metin, 0) ? QLatin1Char('\'') + metin : metin;
}

QString csv_hucresi(const QString& metin)
{
    // The start is guarded first, then the loop looks behind each separator: "a;=b" becomes
    // "a;'=b". The size is read again on each pass because the text grows with every apostrophe.
    QString v = csv_formul_koru(metin);
    // A spreadsheet that splits on the other separator (or that lost track of a quote before) starts
    // a cell after a ";" or "," inside this one, a line after a line break: what follows each of
    // them, past any quotes, is guarded the same way.
    for (int i = 0; i < v.size(); ++i) {
        const QChar c = v.at(i);
        if (c != QLatin1Char(';') && c != QLatin1Char(',') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        int j = i + 1;
        // Quotes are stepped over so that the apostrophe lands directly before the formula sign:
        // x,"=1 becomes x,"'=1.
        while (j < v.size() && v.at(j) == QLatin1Char('"'))
            ++j;
        if (formul_basi(v, j) && !(c == QLatin1Char('\r') && v.at(j) == QLatin1Char('\n')))
            v.insert(j, QLatin1Char('\''));
    }
    return v;
}

QString csv_satiri(const QStringList& hucreler, QChar ayirac)
{
    QStringList l;
    for (const QString& h : hucreler) {
        // The guard has to come before the quoting, since an added opening quote would hide the
        // cell's first character from it.
        QString v = csv_hucresi(h);
        // Quoted when it holds either separator, so a spreadsheet that splits on the other one
        // still sees one cell.
        if (v.contains(QLatin1Char(';')) || v.contains(QLatin1Char(',')) || v.contains(QLatin1Char('"')) ||
            v.contains(QLatin1Char('\n')) || v.contains(QLatin1Char('\r')))
            v = QLatin1Char('"') + v.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        l << v;
    }
    // With a comma as separator, the cells A;B and 5 give "A;B",5 and the line end. An empty list
    // gives the line end alone.
    return l.join(ayirac) + QStringLiteral("\r\n");
}

} // namespace belge_dosyasi
