#pragma once
// Accounts window rules without a screen: the mode table and the title search.
#include <QString>
#include <QStringList>
#include <vector>

namespace cari {

enum class PencereModu { Goruntule, Yeni, Duzenle };

struct ModDurumu
{
    bool kod_duzenlenebilir;
    bool alanlar_duzenlenebilir; // title, group and the nine other fields
    bool cari_ekle, kod_uret, duzenle, kaydet;
};
ModDurumu mod_durumu(PencereModu m);

// Index of the first title that contains `metin`, both folded by the search rule (text::arama_katla):
// "istanbul" and "ISTANBUL" find "İstanbul", "isik" finds "Işık", "sahin" finds "Şahin". An empty
// text matches the first row; -1 when nothing matches.
int unvan_ara(const QStringList& unvanlar, const QString& metin);
// For each title whether it contains `metin` by the same rule: the rows the list shows while the
// user types (all of them for an empty text).
std::vector<bool> unvan_suz(const QStringList& unvanlar, const QString& metin);

} // namespace cari
