#include "yardimci.h"
#include "platform/dosya_kilidi.h"
#include "platform/printers.h"
#include "platform/process.h"
#include "platform/win32_metin.h"

#include <windows.h>

#include <cstdlib>

using platform::win32::dar;
using platform::win32::genis;

namespace yardimci {

std::int64_t simdi_ms()
{
    return std::int64_t(GetTickCount64());
}

std::int64_t gecen_ms(std::int64_t bas)
{
    return simdi_ms() - bas;
}

std::string bu_program()
{
    return platform::calisan_program();
}

std::string klasoru(const std::string& yol)
{
    const auto bolu = yol.find_last_of("\\/");
    return bolu == std::string::npos ? std::string() : yol.substr(0, bolu);
}

const std::string& gecici_klasor()
{
    static const std::string k = [] {
        wchar_t t[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH, t);
        std::string yol = dar(t) + "Mizanör Deneme ğüşıöç " + std::to_string(GetCurrentProcessId());
        CreateDirectoryW(genis(yol).c_str(), nullptr);
        return yol;
    }();
    return k;
}

std::string yeni_klasor(const std::string& ad)
{
    const std::string yol = gecici_klasor() + "\\" + ad;
    CreateDirectoryW(genis(yol).c_str(), nullptr);
    return yol;
}

bool dosya_yaz(const std::string& yol, const std::string& icerik)
{
    // Written beside and renamed, so that a reader never sees half a file.
    const std::wstring g = genis(yol + ".yaziliyor");
    HANDLE h = CreateFileW(g.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD n = 0;
    const bool ok = WriteFile(h, icerik.data(), DWORD(icerik.size()), &n, nullptr) && n == icerik.size();
    CloseHandle(h);
    return ok && MoveFileExW(g.c_str(), genis(yol).c_str(), MOVEFILE_REPLACE_EXISTING);
}

bool dosya_oku(const std::string& yol, std::string* icerik)
{
    HANDLE h = CreateFileW(genis(yol).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    std::string s;
    char b[4096];
    DWORD n = 0;
    while (ReadFile(h, b, sizeof b, &n, nullptr) && n > 0)
        s.append(b, n);
    CloseHandle(h);
    if (icerik)
        *icerik = s;
    return true;
}

bool var_mi(const std::string& yol)
{
    return GetFileAttributesW(genis(yol).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void sil(const std::string& yol)
{
    const std::wstring w = genis(yol);
    const DWORD a = GetFileAttributesW(w.c_str());
    if (a == INVALID_FILE_ATTRIBUTES)
        return;
    SetFileAttributesW(w.c_str(), a & ~DWORD(FILE_ATTRIBUTE_READONLY));
    if (!(a & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW(w.c_str());
        return;
    }
    WIN32_FIND_DATAW f;
    HANDLE h = FindFirstFileW((w + L"\\*").c_str(), &f);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring ad = f.cFileName;
            if (ad != L"." && ad != L"..")
                sil(yol + "\\" + dar(ad));
        } while (FindNextFileW(h, &f));
        FindClose(h);
    }
    RemoveDirectoryW(w.c_str());
}

bool dosyayi_bekle(const std::string& yol, int ms, std::string* icerik)
{
    const std::int64_t bas = simdi_ms();
    for (;;) {
        if (dosya_oku(yol, icerik))
            return true;
        if (gecen_ms(bas) > ms)
            return false;
        Sleep(10);
    }
}

std::string liste_yaz(const std::vector<std::string>& l)
{
    std::string s;
    for (const std::string& a : l)
        s += std::to_string(a.size()) + ":" + a + "\n";
    return s;
}

std::vector<std::string> liste_oku(const std::string& s)
{
    std::vector<std::string> l;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto iki = s.find(':', i);
        if (iki == std::string::npos)
            break;
        const std::size_t n = std::strtoul(s.substr(i, iki - i).c_str(), nullptr, 10);
        l.push_back(s.substr(iki + 1, n));
        i = iki + 1 + n + 1;
    }
    return l;
}

std::string sahte_kayit_yolu()
{
    return gecici_klasor() + "\\görüntüleyici kaydı.txt";
}

void sahte_goruntuleyici_koy(const std::string& yol)
{
    // The folders on the way first.
    for (std::size_t i = yol.find('\\', 3); i != std::string::npos; i = yol.find('\\', i + 1))
        CreateDirectoryW(genis(yol.substr(0, i)).c_str(), nullptr);
    CopyFileW(genis(bu_program()).c_str(), genis(yol).c_str(), FALSE);
    SetEnvironmentVariableW(L"MIZANOR_SAHTE_KAYIT", genis(sahte_kayit_yolu()).c_str());
}

std::vector<std::string> sahte_kayit_al(int ms)
{
    std::string s;
    if (!dosyayi_bekle(sahte_kayit_yolu(), ms, &s))
        return {};
    DeleteFileW(genis(sahte_kayit_yolu()).c_str());
    return liste_oku(s);
}

namespace {

std::string dosya_adi(const std::string& yol)
{
    const auto bolu = yol.find_last_of("\\/");
    return bolu == std::string::npos ? yol : yol.substr(bolu + 1);
}

std::string gecerli_klasor()
{
    wchar_t b[MAX_PATH + 1] = {};
    const DWORD n = GetCurrentDirectoryW(MAX_PATH, b);
    return dar(std::wstring(b, n < MAX_PATH ? n : 0));
}

LRESULT CALLBACK pencere_islevi(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(h, m, w, l);
}

int pencere_ac(const std::string& baslik, const std::string& hazir)
{
    WNDCLASSW c{};
    c.lpfnWndProc = pencere_islevi;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = L"MizanorDenemeCocuk";
    RegisterClassW(&c);
    HWND h = CreateWindowExW(0, c.lpszClassName, genis(baslik).c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300,
                             200, nullptr, nullptr, c.hInstance, nullptr);
    dosya_yaz(hazir, h ? std::to_string(reinterpret_cast<std::uintptr_t>(h)) : "0");
    if (!h)
        return 2;
    SetTimer(h, 1, 30000, nullptr);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        if (m.message == WM_TIMER)
            break;
        DispatchMessageW(&m);
    }
    return 0;
}

} // namespace

int cocuk_modu(const std::vector<std::string>& args)
{
    const std::string ad = dosya_adi(bu_program());
    if (ad == "SumatraPDF.exe" || ad == "SumatraPDF-3.5.2-32.exe" || ad == "AcroRd32.exe") {
        wchar_t k[MAX_PATH * 2] = {};
        if (GetEnvironmentVariableW(L"MIZANOR_SAHTE_KAYIT", k, MAX_PATH * 2)) {
            std::vector<std::string> l(args.begin() + (args.empty() ? 0 : 1), args.end());
            l.insert(l.begin(), bu_program());
            dosya_yaz(dar(k), liste_yaz(l));
        }
        return 0;
    }
    if (args.size() < 2)
        return -1;
    const std::string& mod = args[1];
    if (mod == "--arguman-yaz" && args.size() >= 3) {
        std::vector<std::string> l{gecerli_klasor()};
        l.insert(l.end(), args.begin() + 3, args.end());
        return dosya_yaz(args[2], liste_yaz(l)) ? 0 : 2;
    }
    if ((mod == "--kilit-tut" && args.size() == 5) || (mod == "--kilit-tut-cik" && args.size() == 4)) {
        platform::DosyaKilidi k;
        const platform::DosyaHatasi h = k.al(args[2], 10000);
        dosya_yaz(args.back(), std::to_string(int(h)));
        if (h != platform::DosyaHatasi::Yok)
            return 2;
        if (mod == "--kilit-tut-cik")
            ExitProcess(3); // the lock is let go by the system only
        const int ms = std::atoi(args[3].c_str());
        Sleep(ms < 0 ? INFINITE : DWORD(ms));
        return 0;
    }
    if (mod == "--dosya-tut" && args.size() == 5) {
        HANDLE h = CreateFileW(genis(args[2]).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        dosya_yaz(args[4], h == INVALID_HANDLE_VALUE ? "0" : "1");
        Sleep(DWORD(std::atoi(args[3].c_str())));
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
        return 0;
    }
    if (mod == "--pencere-ac" && args.size() == 4)
        return pencere_ac(args[2], args[3]);
    if (mod == "--uyu") {
        Sleep(30000);
        return 0;
    }
    if (mod == "--yazicisiz" && args.size() == 3) {
        // The printers Wine keeps in its registry go; the CUPS server of this process is not there.
        DWORD gereken = 0, adet = 0;
        EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &gereken, &adet);
        std::vector<BYTE> b(gereken ? gereken : 1);
        if (gereken && EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, b.data(), gereken, &gereken, &adet)) {
            const PRINTER_INFO_4W* p = reinterpret_cast<const PRINTER_INFO_4W*>(b.data());
            for (DWORD i = 0; i < adet; ++i) {
                PRINTER_DEFAULTSW v{nullptr, nullptr, PRINTER_ALL_ACCESS};
                HANDLE h = nullptr;
                if (OpenPrinterW(p[i].pPrinterName, &h, &v)) {
                    DeletePrinter(h);
                    ClosePrinter(h);
                }
            }
        }
        std::vector<std::string> l{platform::varsayilan_yazici()};
        for (const std::string& y : platform::yazicilar())
            l.push_back(y);
        return dosya_yaz(args[2], liste_yaz(l)) ? 0 : 2;
    }
    return -1;
}

} // namespace yardimci
