// Windows side of Restorix: drive list and minimised start of the legacy program.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cwctype>

#include "platform_restorix.h"

namespace restorix::platform {

std::vector<Surucu> suruculer()
{
    std::vector<Surucu> liste;
    wchar_t tampon[512] = {};
    const DWORD uzunluk = GetLogicalDriveStringsW(static_cast<DWORD>(sizeof(tampon) / sizeof(tampon[0])), tampon);
    // Zero means the call failed; a length that reaches the buffer size means the list did not
    // fit. Both give an empty list.
    if (uzunluk == 0 || uzunluk >= sizeof(tampon) / sizeof(tampon[0]))
        return liste;
    // An empty removable drive must not raise the system's "no disk" box.
    const UINT eski_kip = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // The buffer holds the roots one after another, each ended by a null, with an empty string at
    // the end: "C:\", "D:\", "". Length plus one leads to the next root.
    for (const wchar_t* p = tampon; *p; p += wcslen(p) + 1) {
        Surucu s;
        s.kok = p;
        std::wstring metin;
        metin += static_cast<wchar_t>(std::towlower(p[0]));
        metin += L':';
        wchar_t etiket[MAX_PATH + 1] = {};
        const UINT tur = GetDriveTypeW(p);
        if (tur != DRIVE_REMOVABLE && tur != DRIVE_CDROM &&
            GetVolumeInformationW(p, etiket, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0) &&
            etiket[0] != L'\0') {
            metin += L" [";
            metin += etiket;
            metin += L']';
        }
        s.metin = metin;
        liste.push_back(s);
    }
    // The error mode belongs to the whole process, so the former one is put back.
    SetErrorMode(eski_kip);
    return liste;
}

namespace {

// Quotes one argument so that CommandLineToArgvW and the C runtime read it back unchanged.
void arguman_ekle(std::wstring& satir, const std::wstring& arguman)
{
    if (!satir.empty())
        satir += L' ';
    // An empty argument must be quoted, or it would vanish from the command line.
    if (!arguman.empty() && arguman.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        satir += arguman;
        return;
    }
    satir += L'"';
    for (auto it = arguman.begin();; ++it) {
        // Backslashes are counted first because their meaning depends on what follows: they are
        // literal unless a quote comes next.
        std::size_t ters_bolu = 0;
        while (it != arguman.end() && *it == L'\\') {
            ++it;
            ++ters_bolu;
        }
        if (it == arguman.end()) {
            satir.append(ters_bolu * 2, L'\\');
            break;
        }
        if (*it == L'"') {
            // One backslash before a quote becomes three: two stand for the backslash, the third
            // escapes the quote.
            satir.append(ters_bolu * 2 + 1, L'\\');
            satir += L'"';
        } else {
            satir.append(ters_bolu, L'\\');
            satir += *it;
        }
    }
    satir += L'"';
}

} // namespace

bool simge_durumunda_baslat(const std::wstring& program, const std::vector<std::wstring>& argumanlar,
                            const std::wstring& calisma_klasoru)
{
    std::wstring satir;
    // The program comes first because the started process expects its own name as argument zero.
    arguman_ekle(satir, program);
    for (const auto& a : argumanlar)
        arguman_ekle(satir, a);

    STARTUPINFOW si;
    ZeroMemory(&si, sizeof(si));
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWMINIMIZED;
    PROCESS_INFORMATION pi;
    ZeroMemory(&pi, sizeof(pi));

    // CreateProcessW may write into the command line, so it gets a mutable copy with its own
    // terminator.
    std::vector<wchar_t> degistirilebilir(satir.begin(), satir.end());
    degistirilebilir.push_back(L'\0');
    const BOOL tamam = CreateProcessW(program.c_str(), degistirilebilir.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                      calisma_klasoru.empty() ? nullptr : calisma_klasoru.c_str(), &si, &pi);
    if (!tamam)
        return false;
    // Closing the handles does not end the process; keeping them would leak two per start.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

void klasoru_diske_yaz(const std::wstring&)
{
    // NTFS keeps the rename in its journal; there is no folder handle to flush.
}

} // namespace restorix::platform
