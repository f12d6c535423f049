#pragma once
// Restore of a backup archive into the data folder, and the summary shown before it.
//
// The whole archive is checked before anything is written: it opens, every member name is safe
// (no "..", no absolute path, no drive letter, no NUL or control character), no member is a
// symbolic link, no two members land on the same file, no member is both a file and the folder of
// another, none lands on a folder or a link of the data folder, no member is larger, by its
// declared or its real size, than a sane bound, and there is something to restore. Every member is
// parsed as the data file it replaces (JSON; a list of records for the lists, an object for the
// settings) before any file is put in place. Then all targets are replaced as one change of several data
// files (one journalled change of the data store): under their locks every target is written beside itself, and
// only when all are written are they renamed into place through the data folder's journal. On a
// failure before that the data folder is left as it was; after a crash at any moment every restored
// file is old or every one is new once the program starts again. Stock files are restored only when
// asked for (stok_kartlari).
#include "common/sonuc.h"
#include <QString>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using Json = nlohmann::ordered_json;

namespace yedek {

// Bounds of what a restore or the summary reads from one archive.
constexpr qint64 EN_BUYUK_UYE = qint64(1) << 30;    // one member, uncompressed
constexpr qint64 EN_BUYUK_TOPLAM = qint64(4) << 30; // all members written
constexpr int EN_COK_UYE = 10000;

// Members whose file name, in lower case, contains "stok" are skipped unless the stock cards are
// restored too.
bool atlanacak_mi(const QString& uye_adi);
// Whether the stock cards of the data folder are worth nothing to keep: the stock file is missing,
// holds no card, or holds only the cards a new installation starts with (`varsayilan_stok`, the seed
// file; none when empty or missing). A restore then brings the archive's cards back by default.
bool stok_geri_yuklenmeli(const QString& veri_klasoru, const QString& varsayilan_stok);

struct OzetSatiri
{
    QString ad;        // file name, with "  [atlanacak]" when the skip rule applies
    QString kayit;     // record count, or "?"
    bool stok = false; // the skip rule applies (shown without the mark when the stock is restored)
};
struct ArsivOzeti
{
    QString tarih = QStringLiteral("-"); // dd.MM.yyyy HH:mm of the archive file
    QString boyut = QStringLiteral("-"); // "12.3 KB"
    std::vector<OzetSatiri> satirlar;    // sorted by file name
    // Whether the audit trail the archive brings back ends where it ended when the backup was taken
    // (the hash of the archive comment): the short line beside "Denetim İzi:" ("Tam: …", "KESİK: …",
    // "Boş …", "Bilinmiyor …"; "" when the archive cannot be read).
    QString denetim_izi;
};
// The line of ArsivOzeti::denetim_izi. `aciklamada`: the comment names a hash (`beklenen`); `son`:
// the newest entry of the archive's trail (null when it holds none).
QString denetim_izi_satiri(bool aciklamada, const std::string& beklenen, const Json& son);
ArsivOzeti arsiv_ozeti(const QString& arsiv);
// The count of one member's text: array elements; for an object its `records` array, else its
// members; 0 for another value; "?" when it does not parse.
QString kayit_sayisi(const QByteArray& bayt);

// One member the restore writes.
struct Hedef
{
    qint64 indeks = 0;
    QString uye;   // member name as stored
    QString hedef; // absolute target path in the data folder
    qint64 boyut = 0;
};
// Checks the whole archive against the rules above; the targets in archive order, or an error with
// the reason.
Sonuclu<std::vector<Hedef>> arsivi_denetle(const QString& arsiv, const QString& veri_klasoru,
                                           bool stok_kartlari = false);

// Writes the archive's data files into `veri_klasoru`, all or nothing (see above). This is the one
// place that writes restored files.
IslemSonucu dosyalari_geri_yaz(const QString& arsiv, const QString& veri_klasoru, bool stok_kartlari = false);

// The steps of a restore that the caller supplies.
struct GeriYuklemeAdimlari
{
    // The safety backup failed with this text: true goes on with the restore.
    std::function<bool(const QString& hata)> guvenlik_yedegi_hatasi;
    // Ends the windows of other processes that could write the data files; an error (its text the
    // reason) stops the restore before anything is written.
    std::function<IslemSonucu()> cocuklari_kapat;
    // The stock files of the archive are restored as well.
    bool stok_kartlari = false;
};

// Check, safety backup, closing the children, writing. Tamam when every file was written; an error
// titled "Geri Yükle" ("Yükleme başarısız:" and the reason) otherwise; a stop by the user gives
// Tamam with `vazgecildi` set.
IslemSonucu geri_yukle(const QString& arsiv, const GeriYuklemeAdimlari& adimlar, const QString& veri_klasoru,
                       bool* vazgecildi = nullptr);

} // namespace yedek
