#pragma once
// Production definitions: the machines, the price of one plate, the papers and the finishing items
// the costing uses, read and changed through the data store (common/depo.h).
// The record is an object: kalip_fiyati, makineler, kagitlar, mucellit; numbers are stored as plain
// decimal text with a point, so that no binary rounding touches a rate.
#include "common/depo.h"
#include "common/sonuc.h"
#include "quotes/teklif_maliyet.h"
#include <QStringList>
#include <optional>
#include <vector>

namespace teklif {

struct UretimTanimlari
{
    Decimal kalip_fiyati;
    std::vector<Makine> makineler;
    std::vector<Kagit> kagitlar;
    std::vector<Mucellit> mucellitler;
};

// ---- numbers as the user types them ----
// "1.234,5", "1234.5", "1234,50 TL", "3": a comma is the decimal separator when there is one (the
// dots then group thousands); a lone dot is the decimal point unless it groups thousands
// ("1.000"). Empty or anything else: nullopt.
std::optional<Decimal> sayi_oku(const QString& metin);
// A decimal shown for editing: decimal comma, no grouping, no trailing zeros ("3", "0,35", "148,5").
QString sayi_metni(const Decimal& d);
// Plain decimal text with a point for the data files ("148.5").
std::string kayit_metni(const Decimal& d);
Decimal kayittan(const Json& v); // text or number; anything else 0

// ---- records ----
Json makine_kaydi(const Makine& m);
Makine makine_oku(const Json& j);
Json kagit_kaydi(const Kagit& k);
Kagit kagit_oku(const Json& j);
Json mucellit_kaydi(const Mucellit& m);
Mucellit mucellit_oku(const Json& j);
QString mucellit_turu_metni(MucellitTuru t);
MucellitTuru mucellit_turu(const QString& metin);

Json tanimlar_json(const UretimTanimlari& t);
UretimTanimlari tanimlar_oku(const Json& nesne);

// What the definitions window starts with before anything was saved: the usual finishing items
// (Kesim per sheet, Selefon per sheet side, Bıçak fixed + per 1.000, Delik, Yapıştırma and Cilt per
// piece), all without a price.
UretimTanimlari ilk_tanimlar();

// ---- the file ----
QString tanim_yolu(const QString& klasor);
UretimTanimlari tanimlari_yukle(const QString& klasor);
IslemSonucu tanimlari_kaydet(const QString& klasor, const UretimTanimlari& t);

// ---- the table rows of the definitions window ----
const QStringList& makine_basliklari();   // Ad, Tür, En (mm), Boy (mm), Tutkaç Payı (mm), ...
const QStringList& kagit_basliklari();    // Ad, Gramaj, En (mm), Boy (mm), Fiyat (ana tabaka), Stok Kodu
const QStringList& mucellit_basliklari(); // Ad, Tür, Fiyat, Sabit
QStringList makine_hucreleri(const Makine& m);
QStringList kagit_hucreleri(const Kagit& k);
QStringList mucellit_hucreleri(const Mucellit& m);
// A row of cells read back: empty when every cell reads, else the warning naming the row and field.
QString makine_satirindan(const QStringList& h, int sira, Makine& m);
QString kagit_satirindan(const QStringList& h, int sira, Kagit& k);
QString mucellit_satirindan(const QStringList& h, int sira, Mucellit& m);
// Names must be unique in each list (compared trimmed, by Turkish case folding): the warning, or empty.
QString ad_tekrari(const QStringList& adlar, const QString& liste_adi);

// ---- offers from the stock cards ----
// The priced paper items of the "Kağıt / Karton" cards (label, price, grams read from the label);
// the parent sheet size is left for the user (0).
std::vector<Kagit> stoktan_kagitlar(const Json& stok_listesi);
// The priced finishing items of the "Matbaa Baskısı" cards (Kesim, Matbaa Selefon, Bıçak, Delik,
// Yapıştırma, ...): their kind from the name (selefon per sheet side, bıçak fixed + per 1.000,
// kesim per sheet, the rest per piece).
std::vector<Mucellit> stoktan_mucellitler(const Json& stok_listesi);

} // namespace teklif
