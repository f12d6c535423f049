#pragma once
// Stored sales: the document-number counter, saving a sale with its movements and marker, loading
// and cancelling a stored sale.
//
// A sale is keyed by (cari_kodu, belge_no), both compared trimmed. Saving writes, in this order and
// each under its file's lock: the movement file (every movement of the pair removed, the SATIŞ
// movement appended, then the TAHSİLAT movement of the paid amount with the first free "T-" number),
// the sales file (the record replaces the one with the same key in place, else goes to the front;
// then the list is sorted by the `tarih` text, descending, stable), the marker satis_yapildi.txt.
// Nothing is written over a damaged movement or sales file; every failure comes back with its
// Turkish message.
#include "common/json_file.h"
#include <QString>
#include <optional>

namespace satis {

struct Sonuc
{
    bool ok = true;
    QString baslik;       // message box title when !ok ("Uyarı", "Hata")
    QString mesaj;        // message text when !ok
    QString tahsilat_no;  // belge_no of the TAHSİLAT movement written, empty when none
    bool kaldirildi = false; // iptal_et: a movement or a sale record of the pair was removed
    explicit operator bool() const { return ok; }
};

// generate_belge_no: the next "SN" number from belge_no_counter.txt ("1" when the file is missing),
// skipping numbers that a stored sale already has; the counter then holds the number after it.
// Empty with `hata` set when the counter cannot be read or written (the counter is then unchanged).
QString belge_no_uret(const QString& klasor, QString* hata = nullptr);

// Collection number of the paid part: "T-" + number, or with "-1", "-2", ... the first that no
// movement of `hareketler` has (belge_no compared trimmed).
QString tahsilat_belge_no(const json_file::BuyukListe& hareketler, const QString& belge_no);

// Movements a sale posts (keys in the stored order).
Json satis_hareketi(const Json& kayit);
Json tahsilat_hareketi(const Json& kayit, const QString& tahsilat_no);

// Whether a stored sale of this account has this number.
bool satis_var(const QString& klasor, const QString& cari_kodu, const QString& belge_no);

// kaydi_yaz_cariye_ve_dosyaya: writes the movements, the sale record and the marker. Refuses an
// empty account code ("Uyarı", "Cari kodu boş olamaz.") or document number ("Uyarı",
// "Belge No boş olamaz.") before writing anything.
Sonuc kaydi_yaz_cariye_ve_dosyaya(const QString& klasor, const Json& kayit);

// satis_verisini_yukle: the first record whose trimmed belge_no equals the trimmed number.
enum class Yukleme { Bulundu, DosyaYok, Bulunamadi, Bozuk };
std::optional<Json> satis_verisini_yukle(const QString& klasor, const QString& belge_no, Yukleme* durum = nullptr);

// iptal_et (after the window's confirmation): removes every movement, then every sale record, of
// the pair; each file only when it exists. The TAHSİLAT movements of payments stay. `kaldirildi`
// tells whether anything of the pair was found and removed.
Sonuc iptal_et(const QString& klasor, const QString& cari_kodu, const QString& belge_no);

// The sales-file change of a save, on bytes (the file's content, "" when missing): the new content,
// with every untouched record's bytes kept. Exposed for the reference test and the benchmark.
QByteArray satis_listesine_yaz(const json_file::BuyukListe& liste, const Json& kayit);

} // namespace satis
