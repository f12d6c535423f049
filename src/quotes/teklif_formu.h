#pragma once
// The job line of the quote form as typed: its fields read and checked, the line built from them,
// and the "Maliyet Dökümü" panel (figures by quantity, side by side). The window recomputes the
// panel on every key; nothing here touches a file.
#include "quotes/teklif_deposu.h"
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace teklif {

struct IsGirdisi
{
    QString urun_adi;
    QString miktarlar[3];
    QString en, boy, tasma;
    QString kagit, makine; // names from the definitions
    QString tabaka_en, tabaka_boy;
    QString parca, k;
    QString renk;   // "4+0", "4+4", "1+1" ...
    QString yontem; // "Ayrı Kalıp" / "Çevirme"
    QString fire, kar;
    std::vector<std::pair<QString, QString>> mucellit; // name, count ("" or "0": not used)
};

// The fields of a stored line, for the editor.
IsGirdisi is_girdisi(const IsSatiri& s);
// Reads the typed fields into `s`: empty when every field reads, else the warning naming the field
// (sizes and counts above zero, quantities whole, fire and kâr 0-99 %). The machine, paper and
// finishing items are taken from `tanimlar` by name; one not there any more keeps the copy of
// `eski` (the line as it was), else the field is named as missing.
QString is_girdisi_oku(const IsGirdisi& g, const UretimTanimlari& tanimlar, const IsSatiri* eski, IsSatiri& s);

// The figures of each quantity of a line.
std::vector<Hesap> dokum(const IsSatiri& s, const Decimal& kalip_fiyati);
// The panel: one row per figure, a text per quantity ("" where a quantity cannot be computed).
struct DokumTablosu
{
    QStringList basliklar;                                 // "1.000 adet", ...
    std::vector<std::pair<QString, QStringList>> satirlar; // "Parça (tabakada)", ...
    QString uyari; // the first reason a quantity cannot be computed, or why it is "Fiyatsız"
    bool fiyatsiz = false;
};
DokumTablosu dokum_tablosu(const std::vector<Hesap>& hesaplar);

// A stock line from the picker's stock line record.
StokSatiri stok_satiri(const Json& secici_kaydi);

} // namespace teklif
