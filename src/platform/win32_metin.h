/*
 * Converts between the UTF-8 strings of the platform interface and the UTF-16 that wide Win32
 * calls take, and builds on that for error texts and command lines. komut_satiri widens each
 * argument and has arguman_ekle append it quoted, while sistem_hatasi narrows the system's
 * message. The functions share no state, so they need no set-up or call order.
 */
#pragma once
// UTF-8 <-> UTF-16 and command-line quoting for the Win32 implementations (Windows builds only).
#ifdef _WIN32
#include <string>
#include <vector>
#include <windows.h>

namespace platform::win32 {

inline std::wstring genis(const std::string& s)
{
    if (s.empty())
        return {};
    // The first call only measures, the second fills. The explicit length keeps a terminator out
    // of the count, and a failed conversion gives an empty string.
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), &w[0], n);
    return w;
}

inline std::string dar(const std::wstring& w)
{
    if (w.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), &s[0], n, nullptr, nullptr);
    return s;
}

// The system's text for an error code, without the trailing line break.
inline std::string sistem_hatasi(DWORD kod)
{
    wchar_t* tampon = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer to its own block in tampon, hence the cast
    // and the LocalFree. IGNORE_INSERTS leaves placeholders such as %1 as text, since no values
    // are supplied.
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, kod, 0, reinterpret_cast<wchar_t*>(&tampon), 0, nullptr);
    std::wstring w = n && tampon ? std::wstring(tampon, n) : std::wstring();
    if (tampon)
        LocalFree(tampon);
    while (!w.empty() && (w.back() == L'\r' || w.back() == L'\n' || w.back() == L' '))
        w.pop_back();
    if (w.empty())
        return "Hata kodu " + std::to_string(kod);
    return dar(w);
}

// One argument quoted so that CommandLineToArgvW and the C runtime give it back unchanged.
inline void arguman_ekle(std::wstring& satir, const std::wstring& a)
{
    if (!satir.empty())
        satir += L' ';
    // An empty argument must take the quoted path and become "", or it would vanish from the line.
    if (!a.empty() && a.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        satir += a;
        return;
    }
    satir += L'"';
    for (std::size_t i = 0;; ++i) {
        // Backslashes are special only before a quote, so each run is counted first. Before a
        // quote in the text it is doubled plus one: a\"b becomes a\\\"b. At the end it is doubled,
        // so the closing quote stays a delimiter. Elsewhere it is copied unchanged.
        std::size_t ters = 0;
        while (i < a.size() && a[i] == L'\\') {
            ++i;
            ++ters;
        }
        if (i == a.size()) {
            satir.append(ters * 2, L'\\');
            break;
        }
        if (a[i] == L'"') {
            satir.append(ters * 2 + 1, L'\\');
            satir += L'"';
        } else {
            satir.append(ters, L'\\');
            satir += a[i];
        }
    }
    satir += L'"';
}

inline std::wstring komut_satiri(const std::wstring& program, const std::vector<std::string>& args)
{
    std::wstring satir;
    arguman_ekle(satir, program);
    for (const std::string& a : args)
        arguman_ekle(satir, genis(a));
    return satir;
}

inline bool dosya_var(const std::wstring& yol)
{
    const DWORD a = GetFileAttributesW(yol.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace platform::win32
#endif
