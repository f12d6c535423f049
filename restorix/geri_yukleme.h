#pragma once
// Logic of Restorix: where the legacy program lives, which paths count as backups, the file
// details the restore window shows, the copy over the database and the start of the legacy program.
#include <QDateTime>
#include <QLocale>
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

namespace restorix {

inline constexpr char VERITABANI_ALT_YOLU[] = "/Data/Dormeli.ksd";
inline constexpr char ESKI_PROGRAM_ADI[] = "Dormeli.exe";

// The tool's folder with its last six characters cut off (the tool sits in a five-letter
// sub-folder of the program folder). Nothing else is added or removed, so the result may be
// empty ("/Yedek" → "") or a bare drive ("C:/Yedek" → "C:"); the paths below still come out right.
// A folder shorter than six characters has no program folder.
std::optional<QString> program_klasoru(const QString& arac_klasoru);

struct Yollar
{
    QString arac_klasoru;    // folder that holds Restorix
    bool gecerli = false;    // false when the tool folder is too short for the rule
    QString program_klasoru; // legacy program folder
    QString veritabani;      // <program folder>/Data/Dormeli.ksd
    QString eski_program;    // <program folder>/Dormeli.exe
};
Yollar yollar(const QString& arac_klasoru);

// A path is a backup only when its last three characters are exactly "ydk" (case-sensitive).
bool yedek_yolu_mu(const QString& yol);

// Bytes / 1024 / 1024, rounded half to even to two decimals, without trailing zeros and without
// group separators, in the number format of `yerel`, followed by " MB" (1572864 → "1,5 MB" in tr).
QString boyut_metni(qint64 bayt, const QLocale& yerel);

// Date and time in the short date and long time format of `yerel`, without a time zone name.
QString tarih_metni(const QDateTime& zaman, const QLocale& yerel);

struct DosyaBilgisi
{
    bool gecerli = false; // the path is a backup path and names an existing file
    QString boyut;
    QString tarih;
};
DosyaBilgisi dosya_bilgisi(const QString& yol, const QLocale& yerel);

// Copies the backup over the database file. The copy goes to a temporary file in the database's
// folder and is renamed over the database only when complete, so a failure or an interruption
// leaves the old database untouched. Fails when the backup is missing, the database folder or
// file is missing, or the database file is read-only or cannot be replaced.
bool yedegi_geri_yukle(const QString& yedek, const QString& veritabani);

// Starts the legacy program minimised with focus in its own folder; the result is only informative.
bool eski_programi_baslat(const QString& program, const QStringList& argumanlar = {});

struct Surucu
{
    QString metin;
    QString kok;
};
QVector<Surucu> surucu_listesi();
// Index of the drive whose root holds `klasor` (the longest matching root), or -1.
int surucu_sirasi(const QVector<Surucu>& suruculer, const QString& klasor);
// A drive can be entered when its root is an existing, readable folder whose entries can be listed.
bool surucu_okunabilir_mi(const QString& kok);

// One Restorix per user at a time: a lock file in the user's runtime (Linux) or temporary
// (Windows) folder. A lock left by a process that no longer runs is taken over.
class TekOrnekKilidi
{
  public:
    explicit TekOrnekKilidi(const QString& kilit_yolu = varsayilan_yol());
    bool al();
    static QString varsayilan_yol();

  private:
    std::unique_ptr<QLockFile> m_kilit;
};

} // namespace restorix
