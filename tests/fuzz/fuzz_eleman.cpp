// Field access on the raw bytes of an element: for every key of every element, the raw value, its
// text and its number read as the full parse of the element has them.
#include "fuzz_ortak.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boy)
{
    const QByteArray b(reinterpret_cast<const char*>(veri), int(boy));
    const json_file::BuyukListe l = json_file::BuyukListe::bayttan(b);
    for (size_t i = 0; i < l.boyut() && i < 64; ++i) {
        const json_file::Eleman e = l.eleman(i);
        const Json j = e.json();
        FUZZ_DOGRULA(j.is_object());
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            FUZZ_DOGRULA(e.var(k));
            const std::string_view h = e.ham_deger(k);
            const Json d = Json::parse(h.begin(), h.end(), nullptr, false);
            FUZZ_DOGRULA(d == it.value());
            std::string_view tek[1];
            e.alanlar({k}, tek);
            FUZZ_DOGRULA(tek[0] == h);
            bool var = false;
            const std::string m = e.metin(k, &var);
            FUZZ_DOGRULA(var);
            if (it.value().is_string())
                FUZZ_DOGRULA(m == it.value().get<std::string>());
            double sayi = 0;
            FUZZ_DOGRULA(e.sayi(k, sayi) == it.value().is_number());
            if (it.value().is_number_float())
                FUZZ_DOGRULA(sayi == it.value().get<double>() ||
                             (std::isnan(sayi) && std::isnan(it.value().get<double>())));
        }
        FUZZ_DOGRULA(!e.var("\x01yok"));
    }
    return 0;
}
