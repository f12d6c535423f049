#include "geri_yukleme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform_restorix.h"

namespace restorix {

std::optional<QString> program_klasoru(const QString& arac_klasoru)
{
    constexpr int kesilen = 6;
    if (arac_klasoru.size() < kesilen)
        return std::nullopt;
    return arac_klasoru.left(arac_klasoru.size() - kesilen);
}

Yollar yollar(const QString& arac_klasoru)
{
    Yollar y;
    y.arac_klasoru = arac_klasoru;
    const auto klasor = program_klasoru(arac_klasoru);
    if (!klasor)
        return y;
    y.gecerli = true;
    y.program_klasoru = *klasor;
    y.veritabani = *klasor + QLatin1String(VERITABANI_ALT_YOLU);
    y.eski_program = *klasor + QLatin1Char('/') + QLatin1String(ESKI_PROGRAM_ADI);
    return y;
}

bool yedek_yolu_mu(const QString& yol)
{
    return yol.endsWith(QLatin1String("ydk"), Qt::CaseSensitive);
}

QString boyut_metni(qint64 bayt, const QLocale& yerel)
{
    constexpr qint64 megabayt = 1024 * 1024;
    if (bayt < 0)
        bayt = 0;
    // Whole hundredths of a megabyte, rounded half to even, in integers so that ties are exact.
    const qint64 tam = bayt / megabayt;
    const qint64 kalan = (bayt % megabayt) * 100;
    qint64 yuzde = kalan / megabayt;
    const qint64 artan = kalan % megabayt;
    if (2 * artan > megabayt || (2 * artan == megabayt && (yuzde % 2) == 1))
        ++yuzde;
    const qint64 toplam = tam * 100 + yuzde;

    QLocale bicim = yerel;
    bicim.setNumberOptions(bicim.numberOptions() | QLocale::OmitGroupSeparator);
    QString metin = bicim.toString(toplam / 100);
    const int kesir = static_cast<int>(toplam % 100);
    if (kesir != 0) {
        metin += bicim.decimalPoint();
        if (kesir % 10 == 0) {
            metin += bicim.toString(kesir / 10);
        } else {
            if (kesir < 10)
                metin += bicim.zeroDigit();
            metin += bicim.toString(kesir);
        }
    }
    return metin + QStringLiteral(" MB");
}

QString tarih_metni(const QDateTime& zaman, const QLocale& yerel)
{
    QString saat_bicimi = yerel.timeFormat(QLocale::LongFormat);
    // The long time format may carry a time zone ("t"); the file date is shown without one.
    saat_bicimi.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b\\s*")));
    return yerel.toString(zaman.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           yerel.toString(zaman.time(), saat_bicimi.trimmed());
}

DosyaBilgisi dosya_bilgisi(const QString& yol, const QLocale& yerel)
{
    DosyaBilgisi bilgi;
    if (!yedek_yolu_mu(yol))
        return bilgi;
    const QFileInfo dosya(yol);
    if (!dosya.isFile())
        return bilgi;
    bilgi.gecerli = true;
    bilgi.boyut = boyut_metni(dosya.size(), yerel);
    bilgi.tarih = tarih_metni(dosya.lastModified(), yerel);
    return bilgi;
}

bool yedegi_geri_yukle(const QString& yedek, const QString& veritabani)
{
    if (yedek.isEmpty() || veritabani.isEmpty())
        return false;
    if (!QFileInfo(yedek).isFile())
        return false;
    // The backup replaces an existing database only: a missing database file means the program
    // folder is not where the tool expects it, and nothing is written there.
    const QFileInfo hedef_bilgisi(veritabani);
    if (!hedef_bilgisi.isFile())
        return false;
    // A read-only database stays as it is. The write bits are looked at as well, because
    // replacing the file by a rename would otherwise pass over the read-only mark, and an
    // administrator's access check alone would not see it.
    constexpr auto yazma = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!hedef_bilgisi.isWritable() || !(hedef_bilgisi.permissions() & yazma))
        return false;

    QFile kaynak(yedek);
    if (!kaynak.open(QIODevice::ReadOnly))
        return false;
    QSaveFile hedef(veritabani);
    hedef.setDirectWriteFallback(false);
    if (!hedef.open(QIODevice::WriteOnly))
        return false;
    QByteArray parca;
    for (;;) {
        parca = kaynak.read(1 << 20);
        if (parca.isEmpty())
            break;
        if (hedef.write(parca) != parca.size()) {
            hedef.cancelWriting();
            return false;
        }
    }
    if (kaynak.error() != QFileDevice::NoError) {
        hedef.cancelWriting();
        return false;
    }
    if (!hedef.commit())
        return false;
    platform::klasoru_diske_yaz(QDir::toNativeSeparators(hedef_bilgisi.absolutePath()).toStdWString());
    return true;
}

bool eski_programi_baslat(const QString& program, const QStringList& argumanlar)
{
    if (program.isEmpty())
        return false;
    std::vector<std::wstring> liste;
    for (const QString& a : argumanlar)
        liste.push_back(a.toStdWString());
    const QString klasor = QFileInfo(program).absolutePath();
    return platform::simge_durumunda_baslat(QDir::toNativeSeparators(program).toStdWString(), liste,
                                            QDir::toNativeSeparators(klasor).toStdWString());
}

QVector<Surucu> surucu_listesi()
{
    QVector<Surucu> liste;
    for (const auto& s : platform::suruculer())
        liste.push_back({QString::fromStdWString(s.metin), QDir::fromNativeSeparators(QString::fromStdWString(s.kok))});
    return liste;
}

int surucu_sirasi(const QVector<Surucu>& suruculer, const QString& klasor)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity duyarlilik = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity duyarlilik = Qt::CaseSensitive;
#endif
    const QString yol = QDir::fromNativeSeparators(klasor);
    int en_iyi = -1;
    int en_uzun = -1;
    for (int i = 0; i < suruculer.size(); ++i) {
        QString kok = QDir::fromNativeSeparators(suruculer[i].kok);
        if (!kok.endsWith(QLatin1Char('/')))
            kok += QLatin1Char('/');
        const bool icinde = (yol + QLatin1Char('/')).startsWith(kok, duyarlilik);
        if (icinde && kok.size() > en_uzun) {
            en_uzun = kok.size();
            en_iyi = i;
        }
    }
    return en_iyi;
}

bool surucu_okunabilir_mi(const QString& kok)
{
    const QFileInfo bilgi(kok);
    return !kok.isEmpty() && bilgi.isDir() && bilgi.isReadable() && bilgi.isExecutable();
}

TekOrnekKilidi::TekOrnekKilidi(const QString& kilit_yolu) : m_kilit(std::make_unique<QLockFile>(kilit_yolu))
{
    // The lock lasts as long as the program runs; only a lock of a process that ended is stale.
    m_kilit->setStaleLockTime(0);
}

bool TekOrnekKilidi::al()
{
    if (m_kilit->tryLock(0))
        return true;
    // Only another running instance stops the start; a lock that cannot be written does not.
    return m_kilit->error() != QLockFile::LockFailedError;
}

QString TekOrnekKilidi::varsayilan_yol()
{
#ifdef Q_OS_WIN
    QString klasor = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
#else
    QString klasor = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#endif
    if (klasor.isEmpty())
        klasor = QDir::tempPath();
    return klasor + QStringLiteral("/Restorix.lock");
}

} // namespace restorix
