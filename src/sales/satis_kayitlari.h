#pragma once
// Stored sales: the document-number counter, saving a sale with its movements and marker, loading
// and cancelling a stored sale.
//
// A sale is keyed by (cari_kodu, belge_no), both compared trimmed. Saving changes, in one change of
// the data store (depo::Depo::islem: all new or all old after any crash), the movements
// (every movement of the pair removed, the SATIŞ movement appended, then the TAHSİLAT movement of
// the paid amount with the first free "T-" number) and the sales (the record replaces the one
// with the same key in place, else goes to the front; then the list is sorted by the `tarih` text,
// descending, stable); then it writes the marker satis_yapildi.txt. Cancelling removes the pair's
// movements and records in one change too. Nothing is written over a damaged movement or sales
// file; every failure comes back with its Turkish message.
#include "common/depo.h"
#include "common/sonuc.h"
#include "sales/satis_hesap.h"
#include <QDate>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace satis {

// A save: its result and the number of the collection it wrote.
struct KayitSonucu
{
    IslemSonucu sonuc;
    QString tahsilat_no; // belge_no of the TAHSİLAT movement written, empty when none
    depo::Surum surum;   // version of the sale record written
    QString belge_no;    // the sale's number as written (drawn by the save when asked)
};
// A cancellation: its result and whether a movement or a sale record of the pair was removed.
struct IptalSonucu
{
    IslemSonucu sonuc;
    bool kaldirildi = false;
};

// generate_belge_no: the next "SN" number from the store's sales counter (1 when it holds none),
// skipping numbers that a stored sale already has; the counter then holds the number after it.
// A warning ("Uyarı") and no number when the counter cannot be read or written (the counter is then
// unchanged).
depo::Deger<QString> belge_no_uret(const QString& klasor);

// Movements a sale posts (keys in the stored order; the SATIŞ movement carries the due date).
Json satis_hareketi(const Json& kayit);
Json tahsilat_hareketi(const Json& kayit, const QString& tahsilat_no);

// The sale's due date (`vade_tarihi`, "dd.MM.yyyy"): kept when given (refused with the message when
// it does not read or lies before the sale's date), else the sale's date plus the account's term
// (vade::satis_vade_tarihi). "" when the record may be saved. The save path calls it; a sale made
// elsewhere (a converted quote) gets its due date by saving through kaydi_yaz_cariye_ve_dosyaya.
QString vade_tarihini_ata(const QString& klasor, Json& kayit);

// Whether a stored sale of this account has this number.
bool satis_var(const QString& klasor, const QString& cari_kodu, const QString& belge_no);
// Who already has a number among the stored sales (both compared trimmed), in one read: this account
// (`bu_hesapta`) and the first other account that has it (`baska_kod`, empty when none).
struct NoKullanimi
{
    bool bu_hesapta = false;
    QString baska_kod;
};
NoKullanimi satis_no_kullanimi(const QString& klasor, const QString& cari_kodu, const QString& belge_no);

// kaydi_yaz_cariye_ve_dosyaya: writes the movements, the sale record and the marker. Refuses an
// empty account code ("Uyarı", "Cari kodu boş olamaz.") or document number ("Uyarı",
// "Belge No boş olamaz.") before writing anything.
// The record's `odenen` is everything paid for the sale: the payments already posted for it (the
// account's TAHSİLAT movements numbered "T-" + number, "-1", "-2", ...) stay and count, and only
// the part above them is posted as a new TAHSİLAT movement; `kalan_borc` is the total less all of it.
// An `odenen` below what is already posted takes nothing back: the record then keeps the posted sum.
// A window saving the stored sale it opened passes the version it opened (`acilan`): a sale changed
// or cancelled since is not overwritten (depo::cakisma_sonucu(), nothing written).
// With `numara_cek` the sale's number is drawn from the counter inside the save's change (as
// belge_no_uret draws it), so a save that fails uses up no number; the record's belge_no is ignored.
// A line priced below its stock card's price needs the right to sell below it: a role that needs a
// manager's approval passes `fiyat_alti_onayli` (approved for this one save), else the save is
// refused ("Bu işlem için yönetici onayı gerekiyor") before anything is written.
KayitSonucu kaydi_yaz_cariye_ve_dosyaya(const QString& klasor, const Json& kayit, const depo::Surum& acilan = {},
                                        bool numara_cek = false, bool fiyat_alti_onayli = false);
// The lines (`satirlar` of a sale record) whose unit price `fiyat` is below the stored price of
// their stock card (the first card with the trimmed code; stok::kayitli_fiyat), as "code name"
// texts. A line without a card, or a card without a price, is not compared. A line that carries
// KART_FIYATI (the card's price for the line's panel choices, from the picker; the window adds it
// for this check, it is never stored) is measured against that instead.
inline constexpr char KART_FIYATI[] = "kart_fiyati";
QStringList kart_fiyati_altindakiler(const QString& klasor, const Json& satirlar);

// satis_verisini_yukle: the first record whose trimmed belge_no equals the trimmed number and, when
// `cari_kodu` is given, whose trimmed account code equals it (numbers are unique per account only).
enum class Yukleme { Bulundu, DosyaYok, Bulunamadi, Bozuk };
std::optional<Json> satis_verisini_yukle(const QString& klasor, const QString& belge_no, Yukleme* durum = nullptr,
                                         const QString& cari_kodu = QString());

// A stored sale as the sales window shows it again: code and number trimmed, the group from
// musteri_grubu (else grup), the payment "Nakit" when empty. A value that is not text is shown as
// its JSON text. `gun` is the stored date (shared date rule; the edited sale keeps it) and `saat`
// the text after it, both empty when the date does not read.
struct SaklananSatis
{
    QString cari_kodu, unvan, grup, belge_no, odeme_sekli, aciklama;
    QDate gun;
    QString saat;
    std::vector<Satir> satirlar;
    double odenen = 0; // what was paid for the sale (`odenen`; not a number: 0)
    QDate vade;        // `vade_tarihi`; invalid when missing or unreadable
    QString teklif_no; // the quote the sale was made from, kept by a new save
};
SaklananSatis saklanan_satis(const Json& kayit);

// The stored sale with this number for the window that reopens it, or the error it shows ("Satış
// dosyası yok: …", a damaged sales file, "Belge bulunamadı: …").
struct AcilanSatis
{
    IslemSonucu sonuc;
    SaklananSatis satis;
    depo::Surum surum; // of the record as read
};
// `cari_kodu`, when given, picks that account's sale (numbers are unique per account only).
AcilanSatis satisi_ac(const QString& klasor, const QString& belge_no, const QString& cari_kodu = QString());

// iptal_et (after the window's confirmation): removes every movement, then every sale record, of
// the pair; each file only when it exists. The TAHSİLAT movements of payments stay. `kaldirildi`
// tells whether anything of the pair was found and removed. The signed-in user needs the right to
// cancel (`onayli`: a manager approved this one cancellation); the audit trail keeps the whole
// sale record and `neden` in the same change.
IptalSonucu iptal_et(const QString& klasor, const QString& cari_kodu, const QString& belge_no,
                     const QString& neden = QString(), bool onayli = false);

// Sales made from quotes: every stored sale's `teklif_no` (trimmed, not empty) with the number of
// the first such sale in file order. One scan; records without the key are not parsed.
QHash<QString, QString> teklif_satislari(const QString& klasor);

} // namespace satis
