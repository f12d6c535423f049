// The desktop's open action on Linux: xdg-open with the target as its one argument (never through
// a shell), started without waiting.
#include "platform/process.h"
#include "platform/shell.h"

namespace platform {

bool ac(const std::string& dosya_veya_adres, std::string* hata)
{
    if (dosya_veya_adres.empty()) {
        if (hata)
            *hata = "Açılacak dosya veya adres boş.";
        return false;
    }
    const std::string program = yolda_bul("xdg-open");
    if (program.empty()) {
        if (hata)
            *hata = "xdg-open bulunamadı.";
        return false;
    }
    // A file name starting with "-" would be read as an option.
    std::string hedef = dosya_veya_adres;
    if (hedef[0] == '-')
        hedef = "./" + hedef;
    std::string h;
    const Surec s = baslat(program, {hedef}, "", &h);
    if (!s.pid) {
        if (hata)
            *hata = h;
        return false;
    }
    if (hata)
        hata->clear();
    return true;
}

} // namespace platform
