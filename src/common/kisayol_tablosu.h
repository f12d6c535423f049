#pragma once
// The keyboard shortcuts of a window as data: key, the action's Turkish name, and where the key
// is bound (the whole window or one control). The checks below run over a table without a screen:
// no key twice in a window, and no key a text field of that window needs for itself (copy, paste,
// undo, select all, word moves and deletes).
#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <vector>

namespace kisayol {

struct Tanim
{
    QKeySequence tus;
    QString ad;              // "Kaydet", "Satır Sil", ...
    QString alan;            // "" for the whole window, else the control's name ("Satış Listesi")
    bool metin_alani = true; // the key is heard where a text field can have the focus
};

// The keys a line or text edit handles itself (Qt's standard bindings of this platform, plus the
// Windows ones, so that a table is judged the same everywhere).
const QList<QKeySequence>& standart_metin_tuslari();

// One Turkish sentence per fault in `tablo`; empty when it is sound.
QStringList denetle(const std::vector<Tanim>& tablo);

// "Ctrl+S", "F2", "Ctrl+Enter": the key as the help window shows it.
QString tus_metni(const QKeySequence& tus);

// The Alt mnemonics of a window's captions ("&Kaydet" → 'K'), for the uniqueness check: every
// letter used by two captions, once, with the captions.
QStringList mnemonik_cakismalari(const QStringList& basliklar);

// The key of a caption's mnemonic, upper case ("Ka&ydet" → "Y"; "İ" and "I" are one key, "I"),
// empty when it has none.
QString mnemonik_harfi(const QString& baslik);
// A caption as it reads on the screen: the mnemonic's "&" removed, "&&" shown as "&".
QString mnemoniksiz(const QString& baslik);
// `baslik` with a mnemonic on its first letter whose key is not in `alinan` (the key is added to
// it). A caption that already has one keeps it (and its key is taken); one with no free letter
// is given back as it is.
QString mnemonik_ekle(const QString& baslik, QStringList& alinan);

} // namespace kisayol
