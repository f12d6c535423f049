#pragma once
// The stock cards: reading with the readers' defaults, finding a card, and the one write, "save
// all", which rewrites the list from the stock cards window's table as one change of the data store
// (depo::Depo::stok_kartlarini_degistir). Prices are exact decimals. Every function takes the stock
// file (`yol`, the cards window's or MIZANOR_STOK_JSON's): the store of its folder keeps the cards
// in it (stok::depo_ac).
#include "common/decimal.h"
#include "common/depo.h"
#include "common/sonuc.h"
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace stok {

// The store that keeps the stock file `yol` (the store of its folder, see depo::ac).
std::shared_ptr<depo::Depo> depo_ac(const QString& yol);

// Writes an empty list when the file is missing. Failures are logged, never thrown.
void dosyayi_hazirla(const QString& yol);

// Every record in file order. `stok_kodu` and `stok_adi` are made text: a number becomes its text,
// a record whose code or name is of another type (null, boolean, list, object) is skipped.
Json hepsini_yukle(const QString& yol);
Json kayitlari_duzelt(Json liste);
// The same, shared and kept while the store's mark of the list stays the same
// (depo::Depo::stok_kartlari_surumu): the windows read the cards on every selection, and a save
// refreshes the kept copy.
std::shared_ptr<const Json> oku(const QString& yol);

// A value as text: strings as they are, numbers in their JSON text, anything else "".
QString metin(const Json& kayit, const char* anahtar);
// First record whose trimmed code equals `kod`; when `kod` is empty or matches none, the first whose
// trimmed name equals `ad` (when `ad` is not empty); else nullptr.
const Json* kart_bul(const Json& liste, const QString& kod, const QString& ad);
// Index of the same, -1 when none.
int kart_indeksi(const Json& liste, const QString& kod, const QString& ad);

// The name the price rules take for the record's kind: its `fiyat_paneli` choice when that is one,
// else its `stok_adi` (stok::panel_adi).
QString panel_adi(const Json& kayit);
// The quantity on hand of a card that holds one (`stok_miktari`); nullopt when it holds none.
std::optional<Decimal> stok_miktari(const Json& kayit);

// A card that holds a quantity, taken below zero by a sale: its name, the quantity on hand and the
// quantity the sale takes, as the warning shows them.
struct EksiMiktar
{
    QString ad, stokta, alinan;
};
// The first card with the trimmed code `kod` when it holds a quantity and `alinan` is more than it;
// nullopt otherwise (no such card, no quantity held, or enough of it).
std::optional<EksiMiktar> eksiye_duser(const Json& liste, const QString& kod, double alinan);

// The record's `fiyat_detaylari` when it is an object, else an empty object.
Json fiyat_detaylari(const Json& kayit);

// Decimal count of a new card: 3 for "Grafik Çalışma" and "Film", 2 otherwise.
int varsayilan_ondalik(const QString& stok_adi);
// Decimal count of a stored record: its `decimals` when that is 2, 3 or 4, else the kind's default.
int ondalik(const Json& kayit);
// Stored price: `unit_price_dec` read as plain decimal text, else `fiyati`, else 0.
Decimal kayitli_fiyat(const Json& kayit);
// Number price as the picker takes it: `unit_price`, else `fiyati`, else 0.
Decimal sayi_fiyati(const Json& kayit);
// "Fiyatı" cell of the cards window: `satis_fiyati`, or the stored price with the record's decimal
// count; "0,00 TL" when that fails.
QString fiyat_hucresi(const Json& kayit);
// Unit of the cards window: `birim` normalised ("Adet" when missing or unknown).
QString birim(const Json& kayit);
// The extra items of a record: objects with a non-empty trimmed `ad`; `fiyat` "0" when missing,
// `secili` false when missing.
struct EkMadde
{
    QString ad;
    QString fiyat;
    bool secili = false;
};
std::vector<EkMadde> ek_maddeler(const Json& kayit);
Json ek_maddeler_json(const std::vector<EkMadde>& ekler);

// A row's price text read back for saving: money text as this store writes it ("1.234,50 TL",
// "0,135 TL", "0,0125 TL": grouped integer part, a comma, two to four digits, " TL") gives exactly its value;
// anything else is read as a typed amount (money_to_decimal).
Decimal fiyat_metnini_oku(const QString& metin);

// One row of the cards window's table.
struct Satir
{
    QString kod, ad, birim, fiyat, barkod;
};
// Index of the first row whose trimmed code equals `kod`, -1 when none.
int satir_bul(const std::vector<Satir>& satirlar, const QString& kod);
// "Kaydet" of the cards window: the row takes the place of the first row with its (trimmed) code,
// else it goes at the end. Returns its index.
int satir_yerlestir(std::vector<Satir>& satirlar, const Satir& satir);

// The card being edited in the window: its row index, its details from the visible panel, and its
// extras from the window (nullopt: keep the stored ones).
struct Duzenlenen
{
    int satir = -1;
    Json detaylar = Json::object();
    std::optional<Json> ekler;
    // Its "Fiyat Paneli" choice (stored only when it is not the one its name selects); empty: keep
    // the stored one.
    QString fiyat_paneli;
    // Its "Stok Miktarı" as typed: empty, the card holds no quantity; nullopt: keep the stored one.
    std::optional<QString> stok_miktari;
    // A row being deleted: left out, after taking its stored record, so that a later row with the
    // same code keeps its own details.
    int silinen = -1;
    // Codes of the cards the table was filled from (the file as last read or written). A stored
    // card whose code is neither in the table nor among these was added to the file by someone
    // else while the window was open: it is kept, after the table's cards. nullopt: not known.
    std::optional<QSet<QString>> bilinen;
    // The card as the window opened it: the first stored card with the trimmed code `acilan_kod`
    // was at version `acilan` (depo::surum of the record as read). When it is no longer (changed or
    // deleted meanwhile), the save writes nothing and fails with depo::CAKISMA_METNI(). Empty: no
    // check (a new card, a delete).
    QString acilan_kod;
    depo::Surum acilan;
};

// The records the writer emits for `satirlar`, with details and extras of untouched cards taken from
// `eski` (the current content of the file); `fiyat_paneli` and `stok_miktari` are carried over.
// A price keeps up to four decimals: `decimals` is the card's count (2 or 3) or more when the price
// has more. Rows with an empty code are left out. The k-th row with a
// code takes the k-th stored record with that code, so duplicate codes keep their own details.
// `eski` is consumed: the details and extras of untouched cards are moved out of it.
Json kayitlari_olustur(const std::vector<Satir>& satirlar, Json eski, const Duzenlenen& duzenlenen);

// Save all (refused, with nothing written, when the card being edited changed since it was opened:
// see Duzenlenen::acilan). `yazilan` receives the records written (also the table's new price texts).
IslemSonucu hepsini_kaydet(const QString& yol, const std::vector<Satir>& satirlar, const Duzenlenen& duzenlenen,
                           std::shared_ptr<const Json>* yazilan = nullptr);

} // namespace stok
