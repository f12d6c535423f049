#pragma once
// Backup archives (.ydk): the export of the data store (depo::Depo::disa_aktar) zipped: every .json
// file of the export at any depth (for the file store every .json of the data folder, as backups
// have always held; the counters' .txt files are not members, a restore never put them back),
// members named relative to the data root with "/", in sorted order, deflated, with their
// modification times. The archive comment names the newest hash of the audit trail it holds.
//
// The members are streamed from the export, compressed a few pieces at a time side by side: no
// member is ever whole in memory. An archive is written beside its final name, read back and
// compared member by member (size, CRC, bytes) with the files exported, and only then renamed into
// place; a failed one is removed. The export is one moment of the data; a file that cannot be read
// fails the backup, and so does one bigger than a restore takes. Archives are never deleted or
// replaced.
#include "common/sonuc.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

namespace yedek {

// The backup group of the settings file, read raw (no defaults).
struct YedekAyarlari
{
    bool etkin = false; // yedek.enabled, else yedek.otomatik
    QString tetik;      // yedek.tetik ("Program Kapanışında" when missing)
    QString zaman;      // yedek.zaman ("Her Gün" when missing)
    QString dizin;      // yedek.dizin, as stored
};
YedekAyarlari yedek_ayarlari();

QString varsayilan_yedek_klasoru(); // BACKUP_DIR_NAME in the install folder
QString son_care_yedek_klasoru();   // yedekler in the data root
QString eski_ortak_yedek_klasoru(); // Mizanor/Yedekler in PROGRAMDATA (C:\ProgramData); never used

// A folder as the user wrote it: trimmed, leading "~" and %VAR% references expanded, cleaned.
QString klasor_metnini_ac(const QString& metin);
// Creates the folder with its parents and writes and removes a probe file.
bool yazilabilir_mi(const QString& klasor);
// The folder of the automatic and the safety backup from yedek.dizin; an error with the reason when
// not even the fallback folder can be made.
Sonuclu<QString> yedek_klasorunu_coz(const QString& dizin);

// The archive name for moment `an` in `klasor`: <prefix>_dd_MM_yyyy.ydk, with _HH_mm_ss when that
// exists, and _2, _3, ... when that exists too.
QString arsiv_adi(const QString& klasor, const QString& onek, const QDateTime& an);
// Moves .ydk files out of *_yedekler sub-folders and renames TORVAL_BASIM_* archives to the prefix.
void eski_yedekleri_duzenle(const QString& klasor, const QString& onek);
// Removes the temporary files of backups killed half-way in `klasor` (their process is gone). Done
// before every backup; call it at start too.
void yarim_kalanlari_sil(const QString& klasor, const QString& onek = QString());
// The archive comment of a backup: the newest hash of the audit trail it holds ("" for an empty
// trail); and the hash a comment names (false for a comment that is not one of ours: an archive
// made before backups carried it).
QByteArray arsiv_aciklamasi(const std::string& son_ozet);
bool aciklamadaki_ozet(const QByteArray& aciklama, std::string& ozet);

struct ArsivSonucu
{
    QString yol;  // the archive written
    QString hata; // why none was written
    QString not_; // what the user should know of an archive written (files read without locks, a
                  // change left unfinished that was rolled back)
    bool ok() const { return hata.isEmpty() && !yol.isEmpty(); }
};

// One archive of `veri_klasoru` (default: the data folder) into `klasor`; `onek` defaults to the
// backup file prefix.
ArsivSonucu make_backup_ydk(const QString& klasor, const QString& onek = QString(),
                            const QString& veri_klasoru = QString());
// Into the folder resolved from the settings, with the backup file prefix; no message.
// `veri_klasoru` as for make_backup_ydk.
ArsivSonucu backup_now(const QString& veri_klasoru = QString());

// Whether the schedule ("Her Gün", "Her Hafta", "Her Ay") asks for a backup at moment `simdi`: not
// while the newest of the prefix's archives in `klasor` is younger than the period.
bool yedek_zamani_mi(const QString& zaman, const QString& klasor, const QString& onek, const QDateTime& simdi);

// The backup of the close sequence: when enabled, with a trigger at close, and due by the
// schedule. Tamam when nothing was due or the archive was written (its path in `yazilan`);
// otherwise an error titled "Kapanış Yedeği Hatası" with the reason.
IslemSonucu backup_if_needed_on_exit(QString* yazilan = nullptr);

// Test seam: called with the temporary archive after it is written and before it is read back.
void test_dogrulama_oncesi_kur(std::function<void(const QString& gecici)> kanca);

} // namespace yedek
