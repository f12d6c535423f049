// Linux side of Restorix: mounted volumes as the drive list, a detached start of the legacy program.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QString>
#include <QStringList>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

#include "platform_restorix.h"

namespace restorix::platform {

std::vector<Surucu> suruculer()
{
    std::vector<Surucu> liste;
    QStringList gorulen;
    auto birimler = QStorageInfo::mountedVolumes();
    // Sorting by root path gives the list a stable order with "/" first, whatever order the system
    // reports.
    std::sort(birimler.begin(), birimler.end(),
              [](const QStorageInfo& a, const QStorageInfo& b) { return a.rootPath() < b.rootPath(); });
    for (const QStorageInfo& birim : birimler) {
        // Several mounts can share one root path; only the first is listed.
        if (!birim.isValid() || gorulen.contains(birim.rootPath()))
            continue;
        gorulen << birim.rootPath();
        QString metin = birim.rootPath();
        // A volume named USB at /media/usb is shown as "/media/usb [USB]", while `kok` keeps the
        // bare path.
        if (!birim.name().isEmpty())
            metin += QStringLiteral(" [") + birim.name() + QLatin1Char(']');
        liste.push_back({metin.toStdWString(), birim.rootPath().toStdWString()});
    }
    return liste;
}

// The arguments go over as a list, so no shell splits or expands them. The window state is left to
// the started program.
bool simge_durumunda_baslat(const std::wstring& program, const std::vector<std::wstring>& argumanlar,
                            const std::wstring& calisma_klasoru)
{
    QStringList liste;
    for (const auto& a : argumanlar)
        liste << QString::fromStdWString(a);
    return QProcess::startDetached(QString::fromStdWString(program), liste, QString::fromStdWString(calisma_klasoru));
}

void klasoru_diske_yaz(const std::wstring& klasor)
{
    const QByteArray yol = QFile::encodeName(QString::fromStdWString(klasor));
    // O_DIRECTORY refuses anything but a folder, and O_CLOEXEC keeps the descriptor out of started
    // programs. Failure is ignored, as the function reports nothing.
    const int fd = ::open(yol.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace restorix::platform
