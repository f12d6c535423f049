#pragma once
// Moving a data set between the data folder's JSON files and the database, both ways.
//
// Files -> database: only into an empty database, as one transaction. Every record goes into its
// table as its JSON text (`kayit`, the element's bytes without the whitespace between tokens) with its
// place in the file (`sira`, from 1) and the indexed columns read from it. Pairs that must be unique
// (account + document number of sales and of movements, account, stock and quote codes, user names)
// are checked first: older files that hold one twice are listed and nothing is imported. The counters
// become the next number after the highest in use (never lower than the file's). Before COMMIT the
// counts and every account's balance are read back from the database and compared with the files';
// a difference rolls everything back.
//
// Database -> files: today's JSON files from one snapshot (REPEATABLE READ), each record's text laid
// out as the data files are (4 spaces, `"key": value`, tokens exactly as stored), so files ->
// database -> files gives the same bytes. The list files are written even when empty ("[]"), so that
// importing the export elsewhere replaces every list; only the users file is left out when there are
// no users (a missing file means the first start's manager, an empty list nobody).
//
// Conventions of the tables shared with the database store: sales keep the trimmed pair and their
// whole record (lines included) in `satis.kayit`, the lines again in `satis_satiri` for the stock
// reports; the production definitions are the `ayarlar` row named "uretim_tanimlari"; counter rows
// are named by sayac_adi() and hold the next number to draw, as the counter files do.
#include "common/depo.h"
#include "common/pg/pg_baglanti.h"
#include "common/sonuc.h"
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace pg {

inline constexpr char AYARLAR_SATIRI[] = "ayarlar";
inline constexpr char URETIM_TANIMLARI_SATIRI[] = "uretim_tanimlari";
// Name of a counter's row in `sayac`.
const char* sayac_adi(depo::Sayac s);

struct AktarimSayisi
{
    QString ad; // "Cari hesaplar", "Cari hareketler", ...
    long long dosyada = 0;
    long long veritabaninda = 0;
};

struct Bakiye
{
    QString cari_kodu;
    double dosyada = 0;       // the files' movements, read as the program reads stored amounts
    double veritabaninda = 0; // the database's borc/alacak columns
};

struct AktarimOzeti
{
    std::vector<AktarimSayisi> sayilar;
    std::vector<Bakiye> bakiyeler; // every account (cards and accounts of movements)
    QStringList ciftler;           // records whose key is there twice (the import stopped)
    qint64 sure_ms = 0;

    int farkli_bakiye_sayisi() const;
    bool tutarli() const; // counts and balances agree
    // The summary for the user (counts, then the balances compared).
    QString metin() const;
};

// Files of `klasor` into the (empty) database of `b`; the schema is brought up to date first.
// `yerine_yaz` (a restore, Depo::ice_aktar): the database need not be empty; the kinds whose files the
// folder holds are replaced in the same transaction, the others are left as they are.
IslemSonucu dosyalardan_aktar(Baglanti& b, const QString& klasor, AktarimOzeti* ozet = nullptr,
                              bool yerine_yaz = false);
// The database of `b` as today's JSON files into `hedef` (made when missing).
IslemSonucu dosyalara_aktar(Baglanti& b, const QString& hedef, AktarimOzeti* ozet = nullptr);

// ---- Record text ----
// JSON text without whitespace between tokens; strings, numbers and literals keep their bytes.
std::string sikistir(std::string_view json);
// JSON text laid out as the data files are: a newline and `seviye`+1 steps of 4 spaces inside every
// non-empty object and array, ": " after keys; empty ones stay "[]" / "{}". Appends to `out`.
void girintile(std::string_view json, int seviye, std::string& out);

} // namespace pg
