#pragma once
// Account file cari_hesaplar.json and movement file cari_hareketler.json: the account-code rule,
// saving and cascade-deleting accounts, replace/remove of movements by the pair
// (cari_kodu, belge_no), the paid-part collection number and the two balance readings.
//
// Every function takes the data folder (`klasor`) so tests can point it at a fixture, and reaches its
// data through the folder's store (depo::ac).
#include "accounts/cari_anahtarlar.h"
#include "common/depo.h"
#include "common/depo.h" // the Json type and the stored-text helpers, for the includers
#include "common/sonuc.h"
#include <QString>
#include <functional>
#include <vector>

namespace cari {

QString dosya_yolu(const QString& klasor, const char* ad);

// ---- Accounts ----

// The account list in file order (missing or damaged file: empty).
Json hesaplari_oku(const QString& klasor);
// Value of a key of an account or movement record as text; missing or null gives "".
QString alan(const Json& kayit, const char* anahtar);

// Card values as the window holds them, in the order of the twelve keys.
struct HesapAlanlari
{
    QString deger[12];
};
// Record with all twelve keys in order: code, title and group trimmed, the other nine as typed.
Json hesap_kaydi(const HesapAlanlari& a);
HesapAlanlari hesap_alanlari(const Json& kayit);

// Highest N of the codes "CARI<digits>" (trimmed, upper-cased) in the account, movement and sales
// files; 0 when none.
long long _max_cari_no_bul(const QString& klasor);
// "CARI" + (N+1), zero-padded to at least five digits.
QString generate_cari_kodu(const QString& klasor);

// Saves an account. `yeni`: add, refused when the code exists; otherwise replace the first
// account with the code in its place, or append when there is none. A refusal is a warning, a
// failed write an error; a damaged account file kept before the write is in `bozuk_kopya`. An edit
// passes the version the card was opened at (`acilan`): a card changed or deleted since is not
// overwritten (depo::cakisma_sonucu()).
IslemSonucu hesap_kaydet(const QString& klasor, const Json& kayit, bool yeni, const depo::Surum& acilan = {});

// Cascade delete: drop the account (stop if none), then its movements, then its sales, then
// rewrite the account file. A failure at a step leaves the account file unchanged. A damaged
// movement or sales file stops the delete instead of being replaced. `yazmadan_once` runs just
// before the account file is rewritten, with the number of accounts left.
IslemSonucu hesap_sil(const QString& klasor, const QString& kod,
                      const std::function<void(int kalan)>& yazmadan_once = {});

// ---- Movements ----

enum class Karsilastirma { Aynen, Kirpilmis }; // collections window: as typed; sales window: trimmed
enum class Konum { Basa, Sona };

// Replace-by-pair: removes every movement whose (cari_kodu, belge_no) equals that of any of the new
// records, then puts the records in (at the front or at the end, in their order). One locked change.
IslemSonucu hareketleri_yaz(const QString& klasor, const std::vector<Json>& kayitlar, Konum konum, Karsilastirma k);
inline IslemSonucu hareket_yaz(const QString& klasor, const Json& kayit, Konum konum, Karsilastirma k)
{
    return hareketleri_yaz(klasor, {kayit}, konum, k);
}
// Remove-by-pair: drops every movement of the account with that number. `silinen` gets the count.
IslemSonucu hareket_sil(const QString& klasor, const QString& kod, const QString& belge_no, Karsilastirma k,
                        int* silinen = nullptr);

// Collection number for the paid part of a sale: "T-" + sale number, then "-1", "-2", ... until no
// movement of any account has it.
QString _tahsilat_belge_no_uret(const QString& klasor, const QString& satis_no);

// The same over the movements as the store reads them once (depo::Depo::hareket_listesi), so that a
// window reads the movements once for its number and its balance.
QString _tahsilat_belge_no_uret(const depo::Liste& hareketler, const QString& satis_no);
// Balance (debits minus credits, rounded to two decimals) of one account.
// Accounts window: borc_raw/alacak_raw before borc/alacak, lenient reading.
double bakiye_cari(const depo::Liste& hareketler, const QString& kod);
// Collections window: only borc/alacak; a movement with an unreadable amount counts 0 for both.
double bakiye_tahsilat(const depo::Liste& hareketler, const QString& kod);
// An amount of a movement by the lenient reading, from its raw JSON value (depo::Satir::alanlar):
// a number as it is (0 when not finite), else the money text read leniently; missing or null 0.
double tutar_cari(std::string_view ham_deger);

} // namespace cari
