// The shell's open action on Windows (ShellExecuteW "open"): files, web addresses, mail links and
// settings pages such as ms-settings:printers.
#include "platform/shell.h"
#include "platform/win32_metin.h"

#include <windows.h>

namespace platform {

bool ac(const std::string& dosya_veya_adres, std::string* hata)
{
    if (dosya_veya_adres.empty()) {
        if (hata)
            *hata = "Açılacak dosya veya adres boş.";
        return false;
    }
    const std::wstring hedef = win32::genis(dosya_veya_adres);
    const HINSTANCE r = ShellExecuteW(nullptr, L"open", hedef.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Values above 32 mean success; the others are error codes.
    const INT_PTR kod = reinterpret_cast<INT_PTR>(r);
    if (kod <= 32) {
        if (hata) {
            const DWORD son = GetLastError();
            *hata = dosya_veya_adres + ": " + win32::sistem_hatasi(son ? son : static_cast<DWORD>(kod));
        }
        return false;
    }
    if (hata)
        hata->clear();
    return true;
}

} // namespace platform
