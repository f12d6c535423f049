// The Windows test program of the platform layer: runs every case (or those whose name holds the
// first argument), one line per case, and a summary line last. Exit code 1 when a case failed.
// Started with a child mode (yardimci.cpp) it plays the other process of a case instead.
#include "cerceve.h"
#include "platform/process.h"
#include "yardimci.h"

#include <windows.h>

#include <cstdio>

namespace deneme {
namespace {

struct Atlandi
{
    std::string neden;
};

std::vector<Durum>& kayitlar()
{
    static std::vector<Durum> d;
    return d;
}

std::string g_satir;
std::vector<std::string> g_hatalar;

void yaz(const std::string& s)
{
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fflush(stdout);
}

} // namespace

int kaydet(const char* ad, void (*govde)())
{
    kayitlar().push_back({ad, govde});
    return 0;
}

const std::vector<Durum>& durumlar()
{
    return kayitlar();
}

void satir(const std::string& ad)
{
    g_satir = ad;
}

void basarisiz(const std::string& ne, const char* dosya, int satir_no)
{
    std::string d = dosya;
    const auto bolu = d.find_last_of("/\\");
    if (bolu != std::string::npos)
        d = d.substr(bolu + 1);
    g_hatalar.push_back("    " + d + ":" + std::to_string(satir_no) + (g_satir.empty() ? "" : " [" + g_satir + "]") +
                        ": " + ne);
}

void atla(const std::string& neden)
{
    throw Atlandi{neden};
}

std::string metin(const std::wstring& s)
{
    std::string r = "L\"";
    for (wchar_t c : s) {
        if (c >= 0x20 && c < 0x7f) {
            r += char(c);
        } else {
            char b[12];
            std::snprintf(b, sizeof b, "\\u%04X", unsigned(c));
            r += b;
        }
    }
    return r + "\"";
}

std::string metin(const std::vector<std::string>& v)
{
    std::string r = "{";
    for (std::size_t i = 0; i < v.size(); ++i)
        r += (i ? ", " : "") + metin(v[i]);
    return r + "}";
}

} // namespace deneme

int main(int argc, char** argv)
{
    const std::vector<std::string> args = platform::komut_satiri(argc, argv);
    const int cocuk = yardimci::cocuk_modu(args);
    if (cocuk >= 0)
        return cocuk;
    // A failing call must come back with its error, never stop on a box of the system.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    const std::string suzgec = args.size() > 1 ? args[1] : std::string();
    const std::int64_t bas = yardimci::simdi_ms();
    int gecen = 0, kalan = 0, atlanan = 0;
    for (const deneme::Durum& d : deneme::durumlar()) {
        if (!suzgec.empty() && d.ad.find(suzgec) == std::string::npos)
            continue;
        deneme::g_hatalar.clear();
        deneme::g_satir.clear();
        const std::int64_t b = yardimci::simdi_ms();
        std::string atlama;
        try {
            d.govde();
        } catch (const deneme::Atlandi& a) {
            atlama = a.neden;
        } catch (const std::exception& e) {
            deneme::g_hatalar.push_back(std::string("    exception: ") + e.what());
        }
        const std::string sure = " (" + std::to_string(yardimci::gecen_ms(b)) + " ms)";
        if (!deneme::g_hatalar.empty()) {
            ++kalan;
            std::string s = "FAIL   " + d.ad + sure + "\n";
            for (const std::string& h : deneme::g_hatalar)
                s += h + "\n";
            deneme::yaz(s);
        } else if (!atlama.empty()) {
            ++atlanan;
            deneme::yaz("SKIP   " + d.ad + ": " + atlama + "\n");
        } else {
            ++gecen;
            deneme::yaz("PASS   " + d.ad + sure + "\n");
        }
    }
    yardimci::sil(yardimci::gecici_klasor());
    deneme::yaz("Totals: " + std::to_string(gecen) + " passed, " + std::to_string(kalan) + " failed, " +
                std::to_string(atlanan) + " skipped, " + std::to_string(yardimci::gecen_ms(bas)) + " ms\n");
    return kalan ? 1 : 0;
}
