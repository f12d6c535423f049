// Printers through CUPS: the destinations of the server and the user's lpoptions (instances as
// "printer/instance"), the default destination, setting this user's default as `lpoptions -d` does,
// and submitting a PDF unscaled.
#include "platform/printers.h"
#include "platform/process.h"
#include "platform/shell.h"

#include <algorithm>
#include <cups/cups.h>
#include <sys/stat.h>

namespace platform {
namespace {

// The destination list of CUPS, freed when it goes out of scope.
class Hedefler
{
  public:
    // CUPS allocates the array and stores it in m_d. The count has to be kept with it, since both
    // freeing and searching need the two together.
    Hedefler() { m_n = cupsGetDests2(CUPS_HTTP_DEFAULT, &m_d); }
    ~Hedefler() { cupsFreeDests(m_n, m_d); }
    // A copy would hold the same array and free it a second time.
    Hedefler(const Hedefler&) = delete;
    Hedefler& operator=(const Hedefler&) = delete;

    int adet() const { return m_n; }
    // The array stays owned by this object: pointers from here, bul and varsayilan are valid only
    // while it lives.
    cups_dest_t* dizi() const { return m_d; }
    // Splits at the first slash: "Lab/duplex" looks for printer "Lab" with instance "duplex",
    // while "Lab" or "Lab/" looks for the printer without an instance, which CUPS expects as a
    // null pointer.
    cups_dest_t* bul(const std::string& ad) const
    {
        const auto bolu = ad.find('/');
        const std::string isim = ad.substr(0, bolu);
        const std::string ornek = bolu == std::string::npos ? std::string() : ad.substr(bolu + 1);
        return cupsGetDest(isim.c_str(), ornek.empty() ? nullptr : ornek.c_str(), m_n, m_d);
    }
    // With neither name nor instance given, cupsGetDest returns the destination marked as default,
    // or null when none is.
    cups_dest_t* varsayilan() const { return cupsGetDest(nullptr, nullptr, m_n, m_d); }

  private:
    int m_n = 0;
    cups_dest_t* m_d = nullptr;
};

// Builds the form that bul takes apart again, so a listed name can be handed back to select the
// same destination.
std::string ad_of(const cups_dest_t& d)
{
    std::string ad = d.name ? d.name : "";
    if (d.instance && *d.instance)
        ad += std::string("/") + d.instance;
    return ad;
}

std::string kirp(const std::string& s)
{
    const auto bas = s.find_first_not_of(" \t\r\n");
    if (bas == std::string::npos)
        return {};
    const auto son = s.find_last_not_of(" \t\r\n");
    return s.substr(bas, son - bas + 1);
}

std::string son_hata()
{
    // CUPS keeps only the latest error, so this has to be called right after the failing request,
    // before another CUPS call replaces the text.
    const char* m = cupsLastErrorString();
    return m && *m ? m : "CUPS hatası";
}

} // namespace

std::vector<std::string> yazicilar()
{
    std::vector<std::string> v;
    Hedefler h;
    for (int i = 0; i < h.adet(); ++i)
        v.push_back(ad_of(h.dizi()[i]));
    return v;
}

std::string varsayilan_yazici()
{
    Hedefler h;
    const cups_dest_t* d = h.varsayilan();
    return d ? ad_of(*d) : std::string();
}

bool varsayilan_yazici_ata(const std::string& ad, std::string* hata)
{
    Hedefler h;
    cups_dest_t* secilen = ad.empty() ? nullptr : h.bul(ad);
    if (!secilen) {
        if (hata)
            *hata = "Yazıcı bulunamadı: " + ad;
        return false;
    }
    // All marks are cleared first so that exactly one destination is the default. secilen points
    // into this same array, so the mark set next is part of what gets saved.
    for (int i = 0; i < h.adet(); ++i)
        h.dizi()[i].is_default = 0;
    secilen->is_default = 1;
    // The whole list is passed because the call saves the list it is given, options and instances
    // included, not just the changed entry.
    if (cupsSetDests2(CUPS_HTTP_DEFAULT, h.adet(), h.dizi()) != 0) {
        if (hata)
            *hata = son_hata();
        return false;
    }
    if (hata)
        hata->clear();
    return true;
}

bool pdf_yazdir(const std::string& pdf, const std::string& yazici, std::string* hata)
{
    return pdf_yazdir_secenekli(pdf, yazici, YazdirmaSecenekleri{}, hata);
}

bool pdf_yazdir_secenekli(const std::string& pdf, const std::string& yazici, const YazdirmaSecenekleri& secim,
                          std::string* hata)
{
    struct stat st
    {
    };
    if (stat(pdf.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        if (hata)
            *hata = "PDF dosyası bulunamadı: " + pdf;
        return false;
    }
    Hedefler h;
    const std::string ad = kirp(yazici);
    const cups_dest_t* d = ad.empty() ? h.varsayilan() : h.bul(ad);
    // Only a missing default stops here. A named printer that is not in the list goes on, and the
    // print request to the server decides.
    if (ad.empty() && !d) {
        if (hata)
            *hata = "Varsayılan yazıcı tanımlı değil.";
        return false;
    }
    // The destination's own options (an instance's settings), then no scaling.
    int n = 0;
    cups_option_t* secenekler = nullptr;
    if (d)
        for (int i = 0; i < d->num_options; ++i)
            n = cupsAddOption(d->options[i].name, d->options[i].value, n, &secenekler);
    // cupsAddOption replaces an option of the same name, so adding this after the destination's
    // own options makes it win over a scaling saved there.
    n = cupsAddOption("print-scaling", "none", n, &secenekler);
    // One copy adds no option, and larger counts are capped: 5000 is sent as 999.
    if (secim.kopya > 1)
        n = cupsAddOption("copies", std::to_string(std::min(secim.kopya, 999)).c_str(), n, &secenekler);
    if (!secim.sayfalar.empty()) {
        // Checks characters only, not the order of the ranges: "1-3,5" passes, "1 - 3" fails on
        // its blanks. The options gathered so far must be freed on this early exit.
        if (secim.sayfalar.find_first_not_of("0123456789-,") != std::string::npos) {
            cupsFreeOptions(n, secenekler);
            if (hata)
                *hata = "Geçersiz sayfa aralığı: " + secim.sayfalar;
            return false;
        }
        n = cupsAddOption("page-ranges", secim.sayfalar.c_str(), n, &secenekler);
    }
    // The print call takes a queue name without an instance: "Lab/duplex" prints to "Lab", and the
    // instance's settings travel in the options copied above.
    const std::string kuyruk = d ? d->name : ad.substr(0, ad.find('/'));
    const auto bolu = pdf.find_last_of('/');
    // The job title is the bare file name, so "/tmp/a.pdf" appears as "a.pdf".
    const std::string baslik = bolu == std::string::npos ? pdf : pdf.substr(bolu + 1);
    const int is = cupsPrintFile2(CUPS_HTTP_DEFAULT, kuyruk.c_str(), pdf.c_str(), baslik.c_str(), n, secenekler);
    cupsFreeOptions(n, secenekler);
    // The call returns the job number, and 0 when the job was not accepted.
    if (is <= 0) {
        if (hata)
            *hata = son_hata();
        return false;
    }
    if (hata)
        hata->clear();
    return true;
}

bool yazici_ayarlarini_ac()
{
    const std::string arac = yolda_bul("system-config-printer");
    if (!arac.empty() && baslat(arac, {}, "").pid)
        return true;
    return ac("http://localhost:631/");
}

} // namespace platform
