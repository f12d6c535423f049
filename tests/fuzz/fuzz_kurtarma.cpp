// Recovery of a damaged list: every record it keeps is a whole object of the text, in order and
// apart; a sound list of objects is kept whole.
#include "common/json_file_ic.h"
#include "fuzz_ortak.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boy)
{
    const std::string_view t(reinterpret_cast<const char*>(veri), boy);
    const std::vector<std::string_view> kayitlar = json_file::ic::kurtarilabilen_kayitlar(t);
    const char* son = t.data();
    for (const std::string_view k : kayitlar) {
        FUZZ_DOGRULA(k.data() >= son && k.data() + k.size() <= t.data() + t.size());
        son = k.data() + k.size();
        FUZZ_DOGRULA(Json::parse(k.begin(), k.end(), nullptr, false).is_object());
    }
    const Json tam = Json::parse(t.begin(), t.end(), nullptr, false);
    // A sound list (text without a NUL, where the parser would stop) is kept whole.
    if (tam.is_array() && !fuzz_cok_derin(t) && t.find('\0') == std::string_view::npos) {
        bool hepsi_nesne = true;
        for (const Json& e : tam)
            hepsi_nesne = hepsi_nesne && e.is_object();
        if (hepsi_nesne) {
            FUZZ_DOGRULA(kayitlar.size() == tam.size());
            for (size_t i = 0; i < kayitlar.size(); ++i)
                FUZZ_DOGRULA(Json::parse(kayitlar[i].begin(), kayitlar[i].end()) == tam[i]);
        }
    }
    return 0;
}
