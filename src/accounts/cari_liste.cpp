/*
 * Maps a window mode to six on/off flags, and finds a title's row from typed text; neither
 * function keeps state.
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
    // Reached only by a value outside the three enumerators, which gets the same flags as
    // Goruntule.
    return {false, false, true, true, true, false};
}

int unvan_ara(const QStringList& unvanlar, const QString& metin)
{
    const QString aranan = text::tr_katla(metin);
    for (int i = 0; i < unvanlar.size(); ++i)
        if (text::tr_katla(unvanlar.at(i)).contains(aranan))
            return i;
    return -1;
}

} // namespace cari
