// The validating scanner of big lists, in one pass and in pieces side by side: it accepts exactly
// what the full parser accepts (a top-level array, not nested too deep), finds exactly its object
// elements, and each element's bytes parse to the same object.
#include "fuzz_ortak.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boy)
{
    const QByteArray b(reinterpret_cast<const char*>(veri), int(boy));
    const std::string_view t(b.constData(), size_t(b.size()));
    const Json tam = Json::parse(t.begin(), t.end(), nullptr, false);
    const bool gecerli = !tam.is_discarded() && tam.is_array() && !fuzz_cok_derin(t);
    size_t nesne = 0;
    if (gecerli)
        for (const Json& e : tam)
            nesne += e.is_object();
    for (size_t parca : {size_t(0), size_t(16)}) {
        json_file::test_tarama_parcasi_kur(parca);
        const json_file::BuyukListe l = json_file::BuyukListe::bayttan(b);
        FUZZ_DOGRULA((l.durum() == json_file::Durum::Gecerli) == gecerli);
        if (!gecerli)
            continue;
        FUZZ_DOGRULA(l.boyut() == nesne);
        size_t k = 0;
        for (const Json& e : tam) {
            if (!e.is_object())
                continue;
            FUZZ_DOGRULA(l.eleman(k).json() == e);
            ++k;
        }
    }
    json_file::test_tarama_parcasi_kur(0);
    return 0;
}
