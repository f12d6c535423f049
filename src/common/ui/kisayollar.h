#pragma once
// Installs a window's shortcut table: one QShortcut per row, F1 and a "?" button in the window's
// top-right corner for the "Kısayollar" help window drawn from the same table. Each window keeps
// its table beside its code and calls kisayollari_kur() once its controls exist.
#include "common/kisayol_tablosu.h"
#include <QKeySequence>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <vector>

class QDialog;
class QLineEdit;
class QToolButton;
class QWidget;

struct Kisayol
{
    QKeySequence tus;
    QString ad;
    std::function<void()> tetik;
    QWidget* alan = nullptr; // nullptr: the whole window; else only while the focus is in this control
};

// Installs `tablo` on `pencere` (and "Kısayollar" on F1). Calling it again replaces nothing: a
// window has one table.
void kisayollari_kur(QWidget* pencere, const std::vector<Kisayol>& tablo);
// The table installed on `pencere` (F1 included), as the checks of common/kisayol_tablosu read it.
std::vector<kisayol::Tanim> kurulu_kisayollar(const QWidget* pencere);
// The "?" button of the window's corner (nullptr before kisayollari_kur).
QToolButton* kisayol_dugmesi(const QWidget* pencere);
// The help window "Kısayollar" of `pencere`: a two-column list (Tuş, İşlem); Escape closes it.
QDialog* kisayollar_penceresi(QWidget* pencere);

// The captions of a window's buttons, check boxes, labels with a buddy, tabs and menu bar titles
// (for the mnemonic check).
QStringList mnemonik_basliklari(const QWidget* pencere);
// Those captions by what is on the screen at one time: the window's own with those of one page of
// a tab widget (each page a list; one list when the window has no pages).
QList<QStringList> mnemonik_gruplari(const QWidget* pencere);
// Gives each of those captions that has none an Alt mnemonic on its first letter not yet taken in
// the window (nor by an Alt key of the table); each menu's entries and each page of a tab widget
// get their own letters.
// kisayollari_kur() calls it; a window calls it again after it adds buttons.
void mnemonikleri_ata(QWidget* pencere);
// Where Tab goes against the reading order of a shown window: top to bottom, left to right within
// a row, a column to the right after the one before it. One Turkish sentence per backward step
// ("Sekme sırası geri gidiyor: "Kaydet" → "Ünvan""); empty when the order is sound.
QStringList sekme_sirasi_sorunlari(QWidget* pencere);
// The Alt keys of a window as the help window lists them: "Alt+K" and what it does ("Kaydet",
// "Tarih alanı").
QList<QPair<QString, QString>> alt_tuslari(const QWidget* pencere);

// Triggers for a table: press the window's button with this caption (only while it is shown and
// enabled, as a click would), or put the focus into a field (its text selected).
std::function<void()> dugmeye_bas(QWidget* pencere, const QString& metin);
std::function<void()> odakla(QWidget* alan);

// What the user typed into a form since the window opened (or since yenile()): the texts of its
// fields are compared with those kept.
class DegisiklikIzleyici
{
  public:
    explicit DegisiklikIzleyici(std::vector<QWidget*> alanlar);
    bool degisti() const;
    void yenile();

  private:
    QStringList metinler() const;
    std::vector<QWidget*> m_alanlar;
    QStringList m_ilk;
};

// The table of a small form dialog: Escape asks before the typed text is thrown away (every
// editable field of the dialog as it is now counts as untouched), plus the dialog's own rows.
void form_kisayollari(QWidget* dialog, std::vector<Kisayol> tablo = {});
// What such a form shows now counts as untouched: after the window filled it in or saved it.
void form_kaydedildi(QWidget* dialog);

// A money field: its whole text is selected when it gets the focus, so typing replaces it.
void odakta_tumunu_sec(QLineEdit* alan);

// Escape in a form: closes `pencere` at once when nothing was typed; otherwise asks
// "Kaydedilmemiş değişiklikler var. Çıkılsın mı?" with "Hayır" as the default and closes on "Evet".
// True when the window was closed.
bool sorarak_kapat(QWidget* pencere, bool degisiklik_var);
// The same question alone: true on "Evet" (what was typed may be thrown away).
bool degisiklikler_atilsin_mi(QWidget* pencere);
