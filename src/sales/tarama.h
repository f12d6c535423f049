#pragma once
// Quick scans of the big lists for the printed documents: pieces side by side, and a byte test
// that sorts out most elements before any field is read.
#include "common/paralel.h"
#include <algorithm>
#include <string_view>
#include <vector>

namespace satis::tarama {

// Runs `is(bas, son)` over [0, n) in pieces side by side; each piece's result in its slot.
template <typename T, typename F> std::vector<T> parcali(size_t n, F is)
{
    const size_t parca = n < 20000 ? 1 : paralel::is_sayisi();
    return paralel::topla<T>(parca, [&](size_t i) {
        const auto [bas, son] = paralel::aralik(n, parca, i);
        return is(bas, son);
    });
}

// Whether `ham` holds `aranan` with ASCII letters compared without case.
inline bool ham_icerir(std::string_view ham, std::string_view aranan, bool harf_duyarsiz)
{
    if (aranan.empty())
        return true;
    if (!harf_duyarsiz)
        return ham.find(aranan) != std::string_view::npos;
    const auto kucuk = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    const char ilk_k = kucuk(aranan[0]);
    const char ilk_b = ilk_k >= 'a' && ilk_k <= 'z' ? char(ilk_k - 'a' + 'A') : ilk_k;
    for (size_t i = 0; i + aranan.size() <= ham.size(); ++i) {
        if (ham[i] != ilk_k && ham[i] != ilk_b)
            continue;
        size_t j = 1;
        while (j < aranan.size() && kucuk(ham[i + j]) == kucuk(aranan[j]))
            ++j;
        if (j == aranan.size())
            return true;
    }
    return false;
}

// A text that a JSON writer stores byte for byte (plain ASCII, nothing it could escape), so that a
// record holding it must hold these bytes.
inline bool duz_ascii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f || c == '"' || c == '\\' ||
            c == '/')
            return false;
    return true;
}

} // namespace satis::tarama
