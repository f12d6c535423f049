/*
 * Gives the accounts window its field and button states for each mode, and searches titles by
 * folded substring. unvan_ara takes the first hit of unvan_suz, so the selected row and the
 * visible rows follow one rule.
 */
#include "accounts/cari_liste.h"
#include "common/text.h"

namespace cari {

ModDurumu mod_durumu(PencereModu m)
{
    switch (m) {
    case PencereModu::Goruntule:
        return {false, false, true, true, true, false};
    case PencereModu::Yeni:
        return {true, true, true, true, false, true};
    case PencereModu::Duzenle:
        return {false, true, true, true, false, true};
    }
    // Reached only by a value outside the three enumerators, which gets the viewing flags with
    // editing off.
    return {false, false, true, true, true, false};
}

int unvan_ara(const QStringList& unvanlar, const QString& metin)
{
    const std::vector<bool> e = unvan_suz(unvanlar, metin);
    for (size_t i = 0; i < e.size(); ++i)
        if (e[i])
            return static_cast<int>(i);
    return -1;
}

std::vector<bool> unvan_suz(const QStringList& unvanlar, const QString& metin)
{
    const QString aranan = text::arama_katla(metin);
    std::vector<bool> out;
    out.reserve(static_cast<size_t>(unvanlar.size()));
    for (const QString& u : unvanlar)
        out.push_back(text::arama_katla(u).contains(aranan));
    return out;
}

} // namespace cari
