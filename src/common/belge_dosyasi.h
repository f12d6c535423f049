#pragma once
// Files written for the user (PDFs, workbooks, CSV): always beside the target first, then renamed
// over it, so a failed or interrupted write never leaves half a file under the chosen name.
#include "common/sonuc.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace belge_dosyasi {

// The Turkish reason why `hedef` could not be written, with its name: the folder is missing or
// read-only, the disk is full, no right to write, else the system's own text (`sistem_metni`).
// `hata_no` is errno right after the failure (0 when unknown).
QString yazma_nedeni(const QString& hedef, int hata_no, const QString& sistem_metni);

// A new temporary path in the target's folder (same file system, so the rename is atomic); the
// extension of the target is kept so tools that look at it still work.
QString gecici_yol(const QString& hedef);
// Flushes `gecici` to disk and renames it over `hedef`; on failure `gecici` is removed, `hedef` is
// unchanged and the outcome's text is the reason in Turkish (title "Hata"; callers put it in their
// own message).
IslemSonucu yerine_koy(const QString& gecici, const QString& hedef);
// The whole file at once, the same way.
IslemSonucu yaz(const QString& hedef, const QByteArray& bayt);

// A print file of its own in the program's folder of the system's temporary folder
// (yazdirma_klasoru): `ad` ("borc_alacak_raporu.pdf") with a unique part before the extension, so a
// second print never replaces a file a viewer still reads.
QString yazdirma_dosyasi(const QString& ad);
// <temp>/Mizanor-yazdir, made when missing; the temporary folder itself when it cannot be made.
QString yazdirma_klasoru();
// Print files do not pile up: ours older than `yas_saniye` (a day by default, measured by
// saat::simdi) are removed, in yazdirma_klasoru and, as earlier versions left them, in the
// temporary folder itself (our names with their unique part only). Gives how many were removed.
int eski_yazdirma_dosyalarini_sil(qint64 yas_saniye = 24 * 60 * 60);

// A CSV cell text that a spreadsheet would take for a formula (it begins with "=", "+", "-", "@", a
// tab or a carriage return; a negative amount is no formula) gets a leading apostrophe.
QString csv_formul_koru(const QString& metin);
// A cell's text as every CSV of the program writes it: guarded at its start as above, and after
// each ";", "," or line break inside it too (where a spreadsheet splitting on the other separator
// would start a cell).
QString csv_hucresi(const QString& metin);
// One CSV line of every CSV the program writes: the cells (csv_hucresi) separated by `ayirac`, each
// quoted when it holds a ";" or a "," (either separator), a quote or a line break; CRLF at the end.
QString csv_satiri(const QStringList& hucreler, QChar ayirac);

} // namespace belge_dosyasi
