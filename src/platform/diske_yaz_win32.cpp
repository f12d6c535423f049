// FlushFileBuffers on the system handle behind a C runtime descriptor, or on a file opened for
// writing (it needs write access), so that the reason of a failure is GetLastError's.
#include "platform/diske_yaz.h"
#include "platform/win32_metin.h"

#include <io.h>
#include <windows.h>

namespace platform {

bool tanitici_diske_yaz(int tanitici)
{
    if (tanitici < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(tanitici));
    if (h == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return FlushFileBuffers(h) != 0;
}

bool dosyayi_diske_yaz(const std::string& yol)
{
    const HANDLE h = CreateFileW(win32::genis(yol).c_str(), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const bool tamam = FlushFileBuffers(h) != 0;
    const DWORD e = GetLastError();
    CloseHandle(h);
    SetLastError(tamam ? 0 : e);
    return tamam;
}

} // namespace platform
