#pragma once
// Shared by the fuzz targets of the data-file readers: a failed check stops the run with the
// input saved by libFuzzer.
#include "common/json_file.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#define FUZZ_DOGRULA(kosul)                                                                                            \
    do {                                                                                                               \
        if (!(kosul)) {                                                                                                \
            std::fprintf(stderr, "doğrulanamadı: %s (%s:%d)\n", #kosul, __FILE__, __LINE__);                           \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

// Whether the text nests arrays and objects deeper than the data files allow (2000 levels).
inline bool fuzz_cok_derin(std::string_view t)
{
    size_t d = 0;
    bool metinde = false;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '\0')
            break; // the parser's end of text
        if (metinde) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                metinde = false;
        } else if (c == '"')
            metinde = true;
        else if (c == '[' || c == '{') {
            if (++d > 2000)
                return true;
        } else if ((c == ']' || c == '}') && d > 0)
            --d;
    }
    return false;
}
