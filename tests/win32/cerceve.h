#pragma once
// A small test frame for the Windows test program: named cases, table rows inside a case, checks that
// record the row and go on, skips with a reason. No Qt: the program links only the Win32 files of
// the platform layer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace deneme {

struct Durum
{
    std::string ad;
    std::function<void()> govde;
};

// Adds a case; used through DURUM below.
int kaydet(const char* ad, void (*govde)());
const std::vector<Durum>& durumlar();

// The row of a table the checks that follow belong to ("" outside a table).
void satir(const std::string& ad);
void basarisiz(const std::string& ne, const char* dosya, int satir_no);
// Ends the case as skipped, with the reason (what this machine lacks).
[[noreturn]] void atla(const std::string& neden);

inline std::string metin(const std::string& s)
{
    return "\"" + s + "\"";
}
inline std::string metin(const char* s)
{
    return metin(std::string(s));
}
std::string metin(const std::wstring& s);
std::string metin(const std::vector<std::string>& v);
inline std::string metin(bool b)
{
    return b ? "true" : "false";
}
template <typename T> std::string metin(const T& t)
{
    return std::to_string(static_cast<long long>(t));
}

template <typename A, typename B> bool esit(const A& a, const B& b, const char* ifade, const char* dosya, int satir_no)
{
    if (a == b)
        return true;
    basarisiz(std::string(ifade) + "\n        gelen:    " + metin(a) + "\n        beklenen: " + metin(b), dosya,
              satir_no);
    return false;
}

} // namespace deneme

#define DOGRU(x) ((x) ? true : (deneme::basarisiz(#x, __FILE__, __LINE__), false))
#define ESIT(a, b) deneme::esit((a), (b), #a " == " #b, __FILE__, __LINE__)
#define DURUM_BIRLESTIR2(a, b) a##b
#define DURUM_BIRLESTIR(a, b) DURUM_BIRLESTIR2(a, b)
// DURUM(function_name, "what it shows") { body }
#define DURUM(fn, ad)                                                                                                  \
    static void fn();                                                                                                  \
    static const int DURUM_BIRLESTIR(kayit_, fn) = deneme::kaydet(ad, &fn);                                            \
    static void fn()
