#pragma once
// Accounts window rules without a screen: the mode table and the title search.
#include <QString>
#include <QStringList>

namespace cari {

enum class PencereModu { Goruntule, Yeni, Duzenle };

struct ModDurumu
{
    bool kod_duzenlenebilir;
    bool alanlar_duzenlenebilir; // title, group and the nine other fields
    bool cari_ekle, kod_uret, duzenle, kaydet;
};
ModDurumu mod_durumu(PencereModu m);

// Index of the first title that contains `metin`, both folded by the Turkish rule (text::tr_katla):
// "istanbul" finds "İstanbul", "ışık" finds "Işık". An empty text matches the first row; -1 when
// nothing matches.
int unvan_ara(const QStringList& unvanlar, const QString& metin);

} // namespace cari
