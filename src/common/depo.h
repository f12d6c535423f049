#pragma once
// The data store: the one way modules read and change the data the program keeps.
//
// Records are nlohmann::ordered_json objects, kept with their keys and key order exactly as stored
// (unknown keys travel along). Errors come back as IslemSonucu, values with it as Deger<T>.
//
// Kinds and keys:
//   ayarlar       the shared settings object (no key)
//   hesap         an account card, keyed by `cari_kodu` (compared exactly)
//   hareket       a movement of an account, keyed by (cari_kodu, belge_no); an account's movements
//                 keep their stored order, new ones go at the front or the end
//   satis         a sale with its lines, keyed by (cari_kodu, belge_no), both trimmed
//   stok_karti    a stock card, keyed by its trimmed `stok_kodu`
//   uretim_tanimlari  the quotes' production definitions (one object, like the settings)
//   teklif        a quote, keyed by its trimmed `teklif_no`; a saved one goes to the front
//   kasa          a cash movement (money into or out of the till, no account), in stored order;
//                 appended at the end
//   sayac         a document-number counter (sales "SN…", collections "T-…", quotes "TK…"); a number is drawn
//                 inside the change that uses it, so two windows never get the same one
//
// Versions: every record read for editing comes with a Surum. A save that passes the version it
// was opened with is refused with CAKISMA_METNI when the stored record is no longer that version
// (changed or removed meanwhile): nothing is written, the other side's change stays. A save
// without a version (a new record, an append) never conflicts. In the file store a version is a
// hash of the record's compact serialisation as read.
//
// Degisiklik: who makes a change and why; it travels with every change (the audit trail reads it).
//
// Change notices: after a change, and when another window or process changes the data, the store
// tells its Dinleyici objects the kind and, where known, the key (empty: any record of that kind).
// The file store learns of other processes' changes from the files' modification times (a file
// watcher); a notice for a record that no longer exists is the listener's to handle (clear or close
// its view of it).
//
// An operation that changes several kinds at once (deleting an account with its movements and
// sales) is one change of the store: all or nothing (the file store: one journalled change of the
// files). A sale saved with its movements and payment is such a change too (sales/satis_kayitlari).
// The file store: depo_dosya.h (today's JSON files, their locks, journal and recovery).
#include "common/sonuc.h"
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Records as the modules name them (the same type as depo::Kayit).
using Json = nlohmann::ordered_json;

namespace depo {

using Kayit = nlohmann::ordered_json;

// Text of a refused save over a record changed since it was read.
inline const QString& CAKISMA_METNI()
{
    static const QString m = QStringLiteral("Bu kayıt siz açtıktan sonra başka bir pencerede değiştirildi. Kaydınız "
                                            "yapılmadı; kaydı yeniden açıp değişikliğinizi tekrar yapın.");
    return m;
}
// The refusal itself ("Uyarı"); `cakisma` tells a refusal of this kind from others.
IslemSonucu cakisma_sonucu();
bool cakisma(const IslemSonucu& r);

// Who changes what and why.
struct Degisiklik
{
    QString kullanici; // empty: the one user of a single-user installation
    QString neden;     // free text ("Satış kaydı", "Kart düzenleme", …)
};

// Version of a record as read; empty: none known (a new record).
struct Surum
{
    QByteArray deger;
    bool bos() const { return deger.isEmpty(); }
    bool operator==(const Surum& o) const { return deger == o.deger; }
    bool operator!=(const Surum& o) const { return deger != o.deger; }
};
// The file store's version of a record: SHA-1 of its compact serialisation.
Surum surum(const Kayit& kayit);

template <class T> struct Deger
{
    IslemSonucu sonuc;
    T deger{};
    bool ok() const { return sonuc.ok(); }
};

// A record with the version it was read at.
struct SurumluKayit
{
    Kayit kayit;
    Surum surum;
};

// Denetim: the audit trail, asked for by a change that records an entry (Islem::denetim_ekle).
enum class Tur { Ayarlar, Hesap, Hareket, Satis, StokKarti, Sayac, Kasa, UretimTanimlari, Teklif, Denetim, Kullanici };

struct Bildirim
{
    Tur tur;
    QString anahtar; // cari_kodu, stok_kodu, …; empty: any record of that kind may have changed
    bool operator==(const Bildirim& o) const { return tur == o.tur && anahtar == o.anahtar; }
};

class Dinleyici
{
  public:
    virtual ~Dinleyici() = default;
    virtual void degisti(const Bildirim& b) = 0;
};

// A movement as a big-list read gives it: fields on demand, without making a record of every one.
class Satir
{
  public:
    virtual ~Satir() = default;
    // A top-level value as text (strings as they are, numbers/booleans as JSON text, else "").
    virtual std::string metin(std::string_view anahtar) const = 0;
    virtual bool sayi(std::string_view anahtar, double& deger) const = 0; // a JSON number
    virtual bool var(std::string_view anahtar) const = 0;                 // the key is there (cheap)
    virtual Kayit kayit() const = 0;                                      // the whole record
    // Several top-level values in one go, each as metin() / sayi() / var() give it. `once`: a key
    // the asked ones come before in the records this program writes (a quote's long `satirlar`):
    // a store may read only up to it. `degerler` holds as many as there are keys.
    struct Alan
    {
        std::string metin;
        bool var = false, sayi = false;
        double deger = 0;
    };
    virtual void alanlar(std::initializer_list<std::string_view> anahtarlar, Alan* degerler,
                         std::string_view once = {}) const;
    // The record's stored JSON text where the store has it at hand (the file store), for a quick
    // first look: a text the bytes do not hold (and no backslash escape could spell) is in no value.
    // Empty: not at hand.
    virtual std::string_view ham() const { return {}; }
    // The same as raw JSON text, without a copy where the store can: `degerler[k]` gets the value of
    // `anahtarlar[k]` as stored (a string with its quotes and escapes), a null view (data() ==
    // nullptr) when the key is missing. The views hold while this object does; ham_metin/ham_sayi
    // read them. By default made from kayit().
    virtual void alanlar(std::initializer_list<std::string_view> anahtarlar, std::string_view* degerler) const;
    // A cheap test before the fields are read: false only when no value of the record can hold the
    // text `parca`. By default from ham() (true when it is not at hand).
    virtual bool icerebilir(std::string_view parca) const;

  private:
    mutable std::vector<std::string> m_alan_metinleri; // the default alanlar's texts
};
// What Satir::alanlar gives, read: a string's text, other values as JSON text ("" for null or a
// missing key); a JSON number.
std::string ham_metin(std::string_view ham_deger);
bool ham_sayi(std::string_view ham_deger, double& deger);

// A big list as read once (one version of it): its records by position in stored order, for a read
// that goes over it in pieces side by side or comes back to single records (a sale by number).
class Liste
{
  public:
    virtual ~Liste() = default;
    virtual size_t boyut() const = 0;
    // The records bas..son-1 in stored order, each told with its position (false stops). Several
    // threads may read at once; (i, i + 1) reads one record.
    virtual void tara(size_t bas, size_t son, const std::function<bool(size_t sira, const Satir& s)>& gor) const = 0;
};
using ListeOkuma = Deger<std::shared_ptr<const Liste>>; // ok: never null
// A read of a list in pieces side by side: one piece below `en_az` records, else one per thread.
// `gor(parca, sira, satir)` sees every record once; a piece's records come in order, on one thread.
size_t parca_sayisi(size_t boyut, size_t en_az);
void yan_yana_tara(const Liste& liste, size_t parcalar,
                   const std::function<void(size_t parca, size_t sira, const Satir& s)>& gor);

// A big list lent to one read, field by field (alanlari_oku): for reads that take a large list
// apart side by side (reports, the slip's balance). Every call may come from several threads at once.
class AlanListesi
{
  public:
    virtual ~AlanListesi() = default;
    virtual size_t boyut() const = 0;
    // Record i's stored JSON text of each key the read asked for, in that order; a null view
    // (data() == nullptr) where the record lacks the key. The views live as long as the list.
    void alanlar(size_t i, std::string_view* degerler) const { alanlar(i, degerler, SIZE_MAX); }
    // The same for the first `ilk` keys only (a cheap look at one field before the others).
    virtual void alanlar(size_t i, std::string_view* degerler, size_t ilk) const = 0;
    // Record i as stored JSON text where the store has it at hand (the file store: its bytes), for a
    // quick byte test before any field is read; a null view where not (the test must let it pass).
    virtual std::string_view ham(size_t i) const = 0;
    virtual Kayit kayit(size_t i) const = 0;
    // What a stored JSON text says: as text (strings unescaped, numbers and booleans in their JSON
    // text, anything else ""), as a number (JSON numbers only).
    static std::string metin_degeri(std::string_view ham);
    static bool sayi_degeri(std::string_view ham, double& deger);
};

enum class Konum { Basa, Sona };
// How (cari_kodu, belge_no) are compared: as stored (collections window) or trimmed (sales).
enum class Eslesme { Aynen, Kirpilmis };

enum class Sayac { Satis, Tahsilat, Teklif };

// One change of several kinds (a sale with its movements, payment and number): what its body reads
// and changes. Reads see the data as it stood when the change began (not the body's own changes
// made so far); changes are kept and made together, all or nothing, when the body returns ok.
// One audit-trail entry a change records; the store adds time, user, PC and the chain, in the same
// change as the data.
struct DenetimKaydi
{
    QString tur, anahtar, islem; // "satis", "CARI00001 SN000007", "ekle" / "degistir" / "iptal" / ...
    Kayit eski, yeni;            // the fields that differ are recorded as old -> new (both null: none)
    QString neden;               // the reason the user gave, where one was asked
    Kayit kayit;                 // the whole record where it is kept (a cancelled sale); null otherwise
};

class Islem
{
  public:
    virtual ~Islem() = default;
    // Every movement / every sale, stored order; a damaged list gives its error (bozuk_dosya set).
    virtual IslemSonucu hareketleri_tara(const std::function<bool(const Satir&)>& gor) const = 0;
    virtual IslemSonucu satislari_tara(const std::function<bool(const Satir&)>& gor) const = 0;
    // Drops the movements `secim` picks; `kod` names their account for the notice (empty: any).
    virtual void hareketleri_cikar(const QString& kod, const std::function<bool(const Satir&)>& secim) = 0;
    // Drops the movements of the pair (cari_kodu, belge_no), compared as `e` says.
    virtual void hareketleri_cikar(const QString& kod, const QString& belge_no, Eslesme e) = 0;
    virtual void hareket_ekle(const Kayit& kayit, Konum konum) = 0; // after the removals, in order
    // A sale: replaces the record with its trimmed (cari_kodu, belge_no) in place, else goes to
    // the front; the list stays in descending order of its `tarih` text (equal ones keep theirs).
    virtual void satis_yaz(const Kayit& kayit) = 0;
    virtual void satislari_cikar(const QString& kod, const std::function<bool(const Satir&)>& secim) = 0;
    // Every cash movement, stored order; one appended at the end.
    virtual IslemSonucu kasa_hareketlerini_tara(const std::function<bool(const Satir&)>& gor) const = 0;
    virtual void kasa_hareketi_ekle(const Kayit& kayit) = 0;
    // Every quote, stored order; removed by `secim`; one put at the front (after the removals).
    virtual IslemSonucu teklifleri_tara(const std::function<bool(const Satir&)>& gor) const = 0;
    virtual void teklifleri_cikar(const std::function<bool(const Satir&)>& secim) = 0;
    virtual void teklif_ekle(const Kayit& kayit) = 0;
    // Draws the counter's value inside this change (see Depo::sayac_cek).
    virtual Deger<long long> sayac_cek(Sayac s, const std::function<bool(long long)>& dolu) = 0;
    // Records an entry of the audit trail with this change (the change must name Tur::Denetim).
    virtual void denetim_ekle(const DenetimKaydi& k) = 0;
    // Narrow reads of a sale's save, stored order, keys compared trimmed (text::anahtar_kirp of the
    // record's value as Satir::metin gives it); a damaged list gives its error. By default made from
    // the scans above; a store with indexes reads only the records asked for.
    // The sales of the pair (kod, no): one in a list this program keeps, more in older files.
    virtual IslemSonucu satis_ciftini_tara(const QString& kod, const QString& no,
                                           const std::function<bool(const Satir&)>& gor) const;
    // The sales that carry the key `teklif_no` with this value (those made from that quote).
    virtual IslemSonucu teklif_satislarini_tara(const QString& teklif_no,
                                                const std::function<bool(const Satir&)>& gor) const;
    // The movements whose `belge_no` begins with `onek` (a sale's payments "T-<no>", "T-<no>-1", …).
    virtual IslemSonucu onekli_hareketleri_tara(const QString& onek,
                                                const std::function<bool(const Satir&)>& gor) const;
};

class Depo
{
  public:
    virtual ~Depo() = default;

    // ---- Settings ----
    virtual Kayit ayarlar() const = 0; // as stored; {} when there are none
    // Read -> change -> write as one change: `degistir` gets the current settings ({} when none;
    // another writer's keys included) and returns false to write nothing.
    virtual IslemSonucu ayarlari_degistir(const Degisiklik& d, const std::function<bool(Kayit& ayarlar)>& degistir) = 0;
    IslemSonucu ayarlari_yaz(const Degisiklik& d, const Kayit& ayarlar);

    // ---- Production definitions (quotes) ----
    virtual Kayit uretim_tanimlari() const = 0; // as stored; {} when there are none
    // Read -> change -> write as one change, as ayarlari_degistir.
    virtual IslemSonucu uretim_tanimlarini_degistir(const Degisiklik& d,
                                                    const std::function<bool(Kayit& tanimlar)>& degistir) = 0;

    // ---- Accounts ----
    virtual Kayit hesaplar() const = 0; // every card, stored order
    virtual std::optional<SurumluKayit> hesap(const QString& kod) const = 0;
    // `yeni`: add, refused ("Bu cari kodu zaten mevcut!") when the code exists. Otherwise replace
    // the first card with the code in its place (append when none); with a non-empty `beklenen`,
    // only while that card is still at that version (else cakisma_sonucu()).
    virtual IslemSonucu hesap_kaydet(const Degisiklik& d, const Kayit& kayit, bool yeni, const Surum& beklenen) = 0;
    // The card with its movements and sales, as one change.
    virtual IslemSonucu hesap_sil(const Degisiklik& d, const QString& kod) = 0;

    // ---- Movements ----
    // One account's movements in stored order, `gor` called for each (false stops).
    virtual IslemSonucu hareketleri_tara(const QString& kod, const std::function<bool(const Satir&)>& gor) const = 0;
    // Every movement of every account, stored order (statement of all, reports).
    virtual IslemSonucu tum_hareketleri_tara(const std::function<bool(const Satir&)>& gor) const = 0;
    std::vector<Kayit> hesap_hareketleri(const QString& kod) const;
    // Replace-by-pair: drops every movement with the (cari_kodu, belge_no) of any of `kayitlar`,
    // then puts them in at the front or the end, in their order. On failure `metin` is the bare
    // reason; the window says what failed.
    virtual IslemSonucu hareketleri_yaz(const Degisiklik& d, const std::vector<Kayit>& kayitlar, Konum konum,
                                        Eslesme e) = 0;
    // Remove-by-pair; `silinen` gets the count.
    virtual IslemSonucu hareket_sil(const Degisiklik& d, const QString& kod, const QString& belge_no, Eslesme e,
                                    int* silinen = nullptr) = 0;
    // Every movement as one read list (the panel, the statement, the due dates: read in pieces side
    // by side). A damaged list gives its error (bozuk_dosya set); none stored: an empty list. By
    // default made from tum_hareketleri_tara.
    virtual ListeOkuma hareket_listesi() const;

    // ---- Sales ----
    virtual std::optional<SurumluKayit> satis(const QString& kod, const QString& belge_no) const = 0;
    // Every sale, stored order (a big-list read). `var`: whether any sales list is stored at all
    // (the file store: the file exists).
    virtual IslemSonucu satislari_tara(const std::function<bool(const Satir&)>& gor, bool* var = nullptr) const = 0;
    // Every sale as one read list, as hareket_listesi (`var` as for satislari_tara).
    virtual ListeOkuma satis_listesi(bool* var = nullptr) const;

    // ---- Cash movements ----
    virtual IslemSonucu kasa_hareketlerini_tara(const std::function<bool(const Satir&)>& gor) const = 0;
    // The records of a big list (Hareket, Kasa, Satis, Hesap; stored order) with the fields `anahtarlar`,
    // lent to `isle` (AlanListesi). A missing list is an empty one; one that is damaged (bozuk_dosya
    // set) or cannot be read gives its error and `isle` is not called.
    virtual IslemSonucu alanlari_oku(Tur tur, const std::vector<std::string>& anahtarlar,
                                     const std::function<void(const AlanListesi&)>& isle) const;

    // ---- Quotes ----
    virtual IslemSonucu teklifleri_tara(const std::function<bool(const Satir&)>& gor) const = 0;

    // ---- Stock cards ----
    virtual Kayit stok_kartlari() const = 0; // stored order
    virtual std::optional<SurumluKayit> stok_karti(const QString& kod) const = 0;
    // Replaces the first card with the trimmed code (appends when none); with a non-empty
    // `beklenen` only while that card is still at that version.
    virtual IslemSonucu stok_karti_kaydet(const Degisiklik& d, const Kayit& kart, const Surum& beklenen) = 0;
    // Read -> change -> write of the whole list as one change (the stock cards window's save):
    // `degistir` gets the cards as stored ([] when none) and returns false to write nothing. The
    // default is built on stok_karti_kaydet, card by card: it can only change cards in place and
    // append new codes (anything else is refused), and is no single change.
    virtual IslemSonucu stok_kartlarini_degistir(const Degisiklik& d,
                                                 const std::function<bool(Kayit& liste)>& degistir);
    // A mark of the stored list, cheap where the store can make it so: equal marks, equal lists.
    // Empty when no list is stored at all (the file store: no file). Default: the list's version.
    virtual Surum stok_kartlari_surumu() const;

    // ---- Counters ----
    // Draws the counter's value (1 when it holds none), skipping numbers `dolu` says are taken,
    // and stores the next one. A sales or quotes counter that does not read as a number (or is
    // below 0) is refused and kept;
    // a collections counter that is not only digits starts again at 1 (its numbers are skipped).
    virtual Deger<long long> sayac_cek(const Degisiklik& d, Sayac s, const std::function<bool(long long)>& dolu) = 0;

    // ---- Several kinds as one change ----
    // Runs `govde` as one change of the kinds `turler` (Hareket, Satis, Sayac, Kasa, Teklif): an error it returns
    // writes nothing and comes back as it is; a body that changes nothing writes nothing.
    virtual IslemSonucu islem(const Degisiklik& d, const std::vector<Tur>& turler,
                              const std::function<IslemSonucu(Islem&)>& govde) = 0;

    // ---- Users ----
    // The users list as stored ([] when there is none); read -> change -> write as one change, as
    // ayarlari_degistir. The password hashes never leave the records (no log, no message).
    virtual Kayit kullanicilar() const;
    virtual IslemSonucu kullanicilari_degistir(const Degisiklik& d, const std::function<bool(Kayit& liste)>& degistir);
    // A change of the list records, in the same change, one audit entry ("kullanici", the name) for
    // each user added ("ekle"), changed ("degistir": the fields old -> new, a password only as
    // "(değiştirildi)") or removed ("sil"), with the change's reason; the sign-in counters
    // (hatali_deneme, kilit_bitis) alone and the first list written where none was stored record none.
    // A stored list that cannot be read, or that holds nobody, reads as null (not as "none"): the
    // first start's manager signs in without a password only where no list is stored at all.

    // ---- Audit trail ----
    // Every entry, oldest first (the chain's order).
    virtual IslemSonucu denetimi_tara(const std::function<bool(const Satir&)>& gor) const;

    // ---- First start ----
    // Makes the accounts, movements, sales and collections lists and the stock list exist, empty
    // where missing (what the older program's first statement did). Only the file store has files
    // to make.
    virtual void bos_listeleri_olustur() {}

    // ---- Other PCs ----
    // The other PCs (and their users) working on the same data right now, as "PC (user)" texts: a
    // restore waits until there are none. The file store knows of none.
    virtual std::vector<QString> diger_bilgisayarlar() const { return {}; }

    // ---- Import ----
    // Replaces the whole data set with the JSON files of `kaynak_klasor` (a restored backup, a
    // migration) as one change: all of it or nothing. Files missing there are left as they are.
    virtual IslemSonucu ice_aktar(const Degisiklik& d, const QString& kaynak_klasor);
    // The audit trail is one chain: a trail in `kaynak_klasor` replaces the stored one whole, and the
    // import records its own entry ("geri_yukleme", the reason of `d`) at the end of the trail it
    // leaves, in the same change (a data set that has no trail before or after is given none).

    // ---- Export ----
    // The whole data set as today's JSON files into `hedef_klasor` (each file one committed
    // version of it). A backup is this export zipped.
    virtual IslemSonucu disa_aktar(const QString& hedef_klasor) const = 0;

    // ---- Change notices ----
    // Starts telling the listeners of other windows' and processes' changes too (off until called:
    // a store made for one operation needs no watcher).
    virtual void izle() {}
    void dinleyici_ekle(Dinleyici* d);
    void dinleyici_cikar(Dinleyici* d);

  protected:
    void bildir(const Bildirim& b);

  private:
    std::vector<Dinleyici*> m_dinleyiciler;
};

// The store of the data folder `klasor`: the database store when this PC is set to one
// (MIZANOR_VERITABANI, or baglanti.json beside the data folder), else the file store of the folder.
// Modules reach their data through this and never make a store of a kind themselves.
std::shared_ptr<Depo> ac(const QString& klasor);
// The same for a caller that names the stock file itself (MIZANOR_STOK_JSON, an older file name, a
// test's file): the file store of `klasor` keeps its stock cards in `stok_dosyasi` (empty: the
// folder's own); another store has its cards where it keeps them and ignores the name.
std::shared_ptr<Depo> ac(const QString& klasor, const QString& stok_dosyasi);

} // namespace depo
