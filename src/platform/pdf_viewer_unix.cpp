// PDF viewing and silent printing on Linux: the desktop's viewer through xdg-open, printing through
// CUPS's lp (unscaled). Both are started without waiting, as the viewer program is elsewhere.
#include "platform/pdf_viewer.h"
#include "platform/process.h"
#include "platform/shell.h"

#include <sys/stat.h>

namespace platform {
namespace {

bool dosya_var(const std::string& yol)
{
    struct stat st
    {
    };
    return stat(yol.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string kirp(const std::string& s)
{
    const auto bas = s.find_first_not_of(" \t\r\n");
    if (bas == std::string::npos)
        return {};
    const auto son = s.find_last_not_of(" \t\r\n");
    return s.substr(bas, son - bas + 1);
}

bool dosyayi_denetle(const std::string& pdf, std::string* hata)
{
    if (dosya_var(pdf))
        return true;
    if (hata)
        *hata = "PDF dosyası bulunamadı: " + pdf;
    return false;
}

} // namespace

bool pdf_goster(const std::string& pdf, std::string* hata)
{
    if (!dosyayi_denetle(pdf, hata))
        return false;
    return ac(pdf, hata);
}

bool pdf_sessiz_yazdir(const std::string& pdf, const std::string& yazici, std::string* hata)
{
    if (!dosyayi_denetle(pdf, hata))
        return false;
    const std::string lp = yolda_bul("lp");
    if (lp.empty()) {
        if (hata)
            *hata = "lp bulunamadı.";
        return false;
    }
    std::vector<std::string> args;
    const std::string ad = kirp(yazici);
    if (!ad.empty()) {
        args.push_back("-d");
        args.push_back(ad);
    }
    args.push_back("-o");
    args.push_back("print-scaling=none");
    args.push_back(pdf[0] == '-' ? "./" + pdf : pdf);
    std::string h;
    if (!baslat(lp, args, "", &h).pid) {
        if (hata)
            *hata = h;
        return false;
    }
    if (hata)
        hata->clear();
    return true;
}

bool pdf_yazdirma_dialogu(const std::string& pdf, std::string* hata)
{
    if (!dosyayi_denetle(pdf, hata))
        return false;
    if (hata)
        *hata = "Bu sistemde PDF yazdırma penceresi sunan bir görüntüleyici yok.";
    return false;
}

bool goruntuleyici_var()
{
    return !yolda_bul("xdg-open").empty();
}

bool yazdirma_dialogu_sunar()
{
    return false;
}

bool sessiz_yazdirma_var()
{
    return !yolda_bul("lp").empty();
}

bool makbuz_yazdir(const std::string& pdf, std::string* hata)
{
    return pdf_yazdirma_dialogu(pdf, hata);
}

std::vector<std::string> makbuz_yazdirma_adaylari()
{
    return {};
}

bool makbuz_kopyasini_goster(const std::string& pdf, std::string* hata)
{
    return pdf_goster(pdf, hata);
}

std::vector<std::string> makbuz_kopya_adaylari()
{
    return {};
}

std::vector<std::string> goruntuleyici_adaylari()
{
    return {};
}

std::string goruntuleyici_bul(const std::vector<std::string>& adaylar)
{
    for (const std::string& a : adaylar)
        if (dosya_var(a))
            return a;
    return yolda_bul("xdg-open");
}

} // namespace platform
