// PDF viewing and silent printing on Linux: the desktop's viewer through xdg-open, printing through
// CUPS's lp (unscaled). Both are started without waiting, as the viewer program is elsewhere.
#include "platform/pdf_viewer.h"
#include "platform/process.h"
#include "platform/shell.h"

#include <cstdlib>
#include <fstream>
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

std::vector<std::string> ortam_listesi(const char* ad, const std::string& varsayilan)
{
    const char* d = std::getenv(ad);
    const std::string deger = d && *d ? d : varsayilan;
    std::vector<std::string> l;
    std::string::size_type bas = 0;
    while (bas <= deger.size()) {
        const auto son = deger.find(':', bas);
        const std::string parca = deger.substr(bas, son == std::string::npos ? std::string::npos : son - bas);
        if (!parca.empty())
            l.push_back(parca);
        if (son == std::string::npos)
            break;
        bas = son + 1;
    }
    return l;
}

// True when the file holds a line "application/pdf=" naming at least one application.
bool pdf_satiri_var(const std::string& yol)
{
    std::ifstream f(yol);
    std::string satir;
    const std::string anahtar = "application/pdf=";
    while (std::getline(f, satir)) {
        satir = kirp(satir);
        if (satir.compare(0, anahtar.size(), anahtar) == 0 && !kirp(satir.substr(anahtar.size())).empty() &&
            kirp(satir.substr(anahtar.size())) != ";")
            return true;
    }
    return false;
}

// xdg-open finds a PDF's application in the desktop's MIME tables (mimeapps.list in the config
// folders, mimeapps.list, defaults.list and mimeinfo.cache beside the applications). Without an entry
// it ends with "no method available" and shows nothing, so it does not count as a viewer then.
bool pdf_uygulamasi_kayitli()
{
    const char* ev = std::getenv("HOME");
    const std::string home = ev ? ev : "";
    std::vector<std::string> dosyalar;
    std::vector<std::string> ayar = ortam_listesi("XDG_CONFIG_HOME", home.empty() ? "" : home + "/.config");
    for (const auto& k : ortam_listesi("XDG_CONFIG_DIRS", "/etc/xdg"))
        ayar.push_back(k);
    for (const auto& k : ayar)
        dosyalar.push_back(k + "/mimeapps.list");
    std::vector<std::string> veri = ortam_listesi("XDG_DATA_HOME", home.empty() ? "" : home + "/.local/share");
    for (const auto& k : ortam_listesi("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
        veri.push_back(k);
    for (const auto& k : veri)
        for (const char* ad :
             {"/applications/mimeapps.list", "/applications/defaults.list", "/applications/mimeinfo.cache"})
            dosyalar.push_back(k + ad);
    for (const auto& d : dosyalar)
        if (pdf_satiri_var(d))
            return true;
    return false;
}

} // namespace

bool pdf_goster(const std::string& pdf, std::string* hata)
{
    if (!dosyayi_denetle(pdf, hata))
        return false;
    // xdg-open would start, find nothing for the file and end without a word: the caller is told,
    // so that it can show the file another way or name it to the user.
    if (!yolda_bul("xdg-open").empty() && !pdf_uygulamasi_kayitli()) {
        if (hata)
            *hata = "Bu sistemde PDF dosyalarını açan bir program kayıtlı değil.";
        return false;
    }
    return ac(pdf, hata);
}

bool pdf_sessiz_yazdir(const std::string& pdf, const std::string& yazici, std::string* hata)
{
    if (!dosyayi_denetle(pdf, hata))
        return false;
    const std::string lp = yolda_bul("lp");
    if (lp.empty()) {
        if (hata)
            *hata = sessiz_yazdirma_araci_yok();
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
    return !yolda_bul("xdg-open").empty() && pdf_uygulamasi_kayitli();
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

std::string sessiz_yazdirma_araci_yok()
{
    return "lp bulunamadı (CUPS yazdırma komutu).";
}

std::vector<std::string> ekstre_yazdirma_adaylari()
{
    return {};
}

bool ekstre_yazdirma_dialogu(const std::string& pdf, std::string* hata)
{
    return pdf_yazdirma_dialogu(pdf, hata);
}

std::vector<std::string> kart_listesi_adaylari()
{
    return {};
}

bool kart_listesi_goster(const std::string& pdf, std::string* hata)
{
    return pdf_goster(pdf, hata);
}

std::vector<std::string> kasa_raporu_adaylari()
{
    return {};
}

bool kasa_raporu_yazdir(const std::string& pdf, std::string* hata)
{
    return pdf_yazdirma_dialogu(pdf, hata);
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
