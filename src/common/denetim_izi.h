#pragma once
// The audit trail: one entry per change (time, user, PC, kind, key, action, the fields changed as
// old -> new, the reason, for a cancelled sale the whole record), chained by SHA-256: each entry
// holds the hash of the entry before it (`onceki_ozet`) and its own (`ozet`, over its compact JSON
// without `ozet`). Changing, removing or reordering entries breaks the chain at that entry.
//
// Storage: the trail is kept in pieces of at most PARCA entries, so that adding an entry rewrites
// one small file and never the whole history: the open piece is denetim_izi.json, full pieces are
// denetim_izi-000001.json, denetim_izi-000002.json, ... in order. An entry is added through the
// same change of several files (json_file::coklu_degistir) as the data it records, so both are
// there or neither. The program never removes entries.
#include "common/json_file.h"
#include "common/sonuc.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace denetim_izi {

namespace anahtar {
inline constexpr char dosya[] = "denetim_izi.json";
inline constexpr char sira[] = "sira";
inline constexpr char zaman[] = "zaman"; // yyyy-MM-ddTHH:mm:ss, local
inline constexpr char kullanici[] = "kullanici";
inline constexpr char bilgisayar[] = "bilgisayar";
inline constexpr char tur[] = "tur";
inline constexpr char anahtar[] = "anahtar";
inline constexpr char islem[] = "islem";
inline constexpr char alanlar[] = "alanlar"; // [{alan, eski, yeni}]
inline constexpr char alan[] = "alan";
inline constexpr char eski[] = "eski";
inline constexpr char yeni[] = "yeni";
inline constexpr char neden[] = "neden";
inline constexpr char kayit[] = "kayit";
inline constexpr char onceki_ozet[] = "onceki_ozet";
inline constexpr char ozet[] = "ozet";
} // namespace anahtar

inline constexpr int PARCA = 200;

// What a change records; time, user, PC and the chain are filled in when it is added.
struct Giris
{
    QString tur;     // "cari", "hareket", "satis", "tahsilat", "stok", "ayar", "kullanici", "geri_yukleme", "teklif"
    QString anahtar; // the record's key (account code, document number, user name, ...)
    QString islem;   // "ekle", "degistir", "sil", "iptal", ...
    Json alanlar = Json::array();
    QString neden;
    Json kayit; // the whole record where it is kept (a cancelled sale); null otherwise
    // Who made the change; empty: the signed-in user of this process.
    QString kullanici;
};
// The fields that differ between two records, as [{alan, eski, yeni}] (keys of either).
Json alan_farki(const Json& eski, const Json& yeni);
// The fields of an object record (settings, production definitions) that differ, one level into each
// group ("sifre.parola") when `gruplar`; a password's value never goes in: "(gizli)" -> "(değiştirildi)".
Json nesne_farki(const Json& eski, const Json& yeni, bool gruplar);
// The entries of a keyed list changed from `eski` to `yeni` (every store records them alike): "ekle"
// or "degistir" with the fields that differ, in the new list's order, then "sil" with the whole
// record, in the old list's order. The first record of a key counts; `anahtar` gives a record's key.
std::vector<Giris> liste_girisleri(const QString& tur, const Json& eski, const Json& yeni,
                                   const std::function<QString(const Json&)>& anahtar);

// The entry with its place in the chain (`sira`, counted from 1) and both hashes.
Json kayit_olustur(const Giris& g, long long sira, const std::string& onceki_ozet);
std::string ozet_hesapla(const Json& kayit); // hex SHA-256 of the entry without `ozet`

// ---- Verifying ----
struct Dogrulama
{
    bool saglam = true;
    long long sayi = 0;   // entries read
    long long bozuk = 0;  // first broken entry (1-based), 0 when sound
    QString metin;        // "Denetim izi sağlam (N kayıt)." or "Denetim izi N. kayıtta bozulmuş: ..."
    std::string son_ozet; // hash of the newest entry ("" for an empty trail)
};
// Over entries in order: each entry's hash must match its content, and its link the hash before it.
Dogrulama dogrula(const std::vector<Json>& kayitlar);
Dogrulama zinciri_dogrula(const QString& klasor);

// ---- Files ----
QStringList parca_dosyalari(const QString& klasor); // full pieces, oldest first, then denetim_izi.json
// Read through the data store of `klasor` (depo::Depo::denetimi_tara), oldest first; a part of the
// trail that cannot be read ends the list with a null entry (the chain breaks there).
std::vector<Json> tumunu_oku(const QString& klasor);
std::string son_ozet(const QString& klasor); // for a backup's archive comment ("" for an empty trail)

// Adding entries as part of a change of several files: `yollar()` go into the coklu_degistir call
// (after the change's own files), and `planla` fills in their part of it from the current content.
class Ekleme
{
  public:
    Ekleme(const QString& klasor, std::vector<Giris> girisler);
    QStringList yollar() const;
    // The entries, when they are known only once the change has read its files.
    void girisleri_kur(std::vector<Giris> girisler) { m_girisler = std::move(girisler); }
    // `d` holds the change's files; the trail's begin at `ilk`. False (with `hata`) stops the change.
    bool planla(std::vector<json_file::IslemDosyasi>& d, size_t ilk, QString* hata = nullptr);

  private:
    QString m_klasor;
    std::vector<Giris> m_girisler;
    QString m_acik;   // denetim_izi.json
    QString m_kapali; // the next full piece, written when the open one is full
    QString m_onceki; // the newest full piece (the chain continues from it when the open one is empty)
};

// Adds entries on their own (a change not yet made through a change of several files).
IslemSonucu ekle(const QString& klasor, const std::vector<Giris>& girisler);

// ---- The window's rows ----
struct Suzgec
{
    QDate bas, bit; // invalid: open
    QString kullanici, tur, anahtar;
};
std::vector<Json> suz(const std::vector<Json>& kayitlar, const Suzgec& s);
QString alanlar_metni(const Json& kayit); // "alan: eski → yeni; ..."

} // namespace denetim_izi
