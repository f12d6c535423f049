// Font files on Windows: the files of the system's fonts folder (%WINDIR%\Fonts) as they are.
#include "platform/fonts.h"
#include "platform/win32_metin.h"

#include <windows.h>

namespace platform {

std::string fonts_klasoru()
{
    std::wstring w(MAX_PATH, L'\0');
    UINT n = GetWindowsDirectoryW(&w[0], static_cast<UINT>(w.size()));
    if (n >= w.size()) {
        w.resize(n + 1);
        n = GetWindowsDirectoryW(&w[0], static_cast<UINT>(w.size()));
    }
    if (n == 0 || n >= w.size())
        return "C:\\Windows\\Fonts";
    w.resize(n);
    return win32::dar(w) + "\\Fonts";
}

std::string font_dosyasi(const std::string& windows_adi)
{
    if (windows_adi.empty() || windows_adi.find_first_of("\\/:") != std::string::npos)
        return {};
    const std::string yol = fonts_klasoru() + "\\" + windows_adi;
    return win32::dosya_var(win32::genis(yol)) ? yol : std::string();
}

} // namespace platform
