#pragma once
// Message boxes and file/folder choosers. Windows call these, never QMessageBox directly.
// The program installs the Qt dialogs (common/ui/ui_hooks_qt); tests install a recorder.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;
struct IslemSonucu;

namespace ui_hooks {

enum class Tur { Uyari, Hata, Bilgi, Soru, Kaydet, Ac, Klasor };

struct Istek
{
    Tur tur;
    QString baslik;
    QString metin;                 // message text; for choosers the proposed file or start folder
    QString filtre;                // choosers only
    bool varsayilan_hayir = false; // Soru: "Hayır" is the default button
    QString evet_dugmesi{};        // Soru: captions of its two buttons when not "Evet" / "Hayır"
    QString hayir_dugmesi{};
};

struct Kancalar
{
    std::function<void(QWidget*, const Istek&)> mesaj;    // Uyari, Hata, Bilgi
    std::function<bool(QWidget*, const Istek&)> soru;     // yes/no, true = yes
    std::function<QString(QWidget*, const Istek&)> dosya; // Kaydet, Ac, Klasor; "" = cancelled
};

void kur(const Kancalar& k);
const Kancalar& kancalar();

void uyari(QWidget* p, const QString& baslik, const QString& metin);
void hata(QWidget* p, const QString& baslik, const QString& metin);
void bilgi(QWidget* p, const QString& baslik, const QString& metin);
bool soru(QWidget* p, const QString& baslik, const QString& metin);
// The same question with "Hayır" as the default button (replacing or deleting something).
bool soru_hayir_varsayilan(QWidget* p, const QString& baslik, const QString& metin);
// The question with buttons of their own ("Kurtar" / "Vazgeç"); true for the first.
bool soru_dugmeli(QWidget* p, const QString& baslik, const QString& metin, const QString& evet, const QString& hayir);
// Shows a failed result (warning or error box with its title and text); nothing for a success.
// A kept copy of a damaged file is told in a warning of its own.
void goster(QWidget* p, const IslemSonucu& s);
QString kaydet_dialogu(QWidget* p, const QString& baslik, const QString& onerilen, const QString& filtre);
QString ac_dialogu(QWidget* p, const QString& baslik, const QString& klasor, const QString& filtre);
QString klasor_sec(QWidget* p, const QString& baslik, const QString& klasor);

// Test recorder: remembers every request and answers from queues (defaults: yes, "").
struct Kaydedici
{
    std::vector<Istek> istekler;
    std::vector<bool> soru_cevaplari;
    std::vector<QString> dosya_cevaplari;
    void kur(); // installs itself
    void temizle() { istekler.clear(); }
    const Istek* son() const { return istekler.empty() ? nullptr : &istekler.back(); }
};

} // namespace ui_hooks
