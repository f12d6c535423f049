/*
 * Flushes a file with fsync, through the caller's descriptor or one opened here.
 */
#include "platform/diske_yaz.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool tanitici_diske_yaz(int tanitici)
{
    return tanitici >= 0 && ::fsync(tanitici) == 0;
}

bool dosyayi_diske_yaz(const std::string& yol)
{
    // On Linux, fsync accepts a read-only descriptor.
    const int fd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool tamam = ::fsync(fd) == 0;
    ::close(fd);
    return tamam;
}

} // namespace platform
