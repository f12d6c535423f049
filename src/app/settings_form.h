#pragma once
// What the "Program Ayarları" dialog shows and what its save does, over plain form values.
#include "common/json_file.h"
#include "common/sonuc.h"
#include <QString>
#include <string>

namespace settings_form {

namespace anahtar {
inline constexpr char sirket[] = "sirket";
inline constexpr char unvan[] = "unvan";
inline constexpr char yetkili[] = "yetkili";
inline constexpr char adres[] = "adres";
inline constexpr char il[] = "il";
inline constexpr char ilce[] = "ilce";
inline constexpr char telefon[] = "telefon";
inline constexpr char ceptelefonu[] = "ceptelefonu";
inline constexpr char faks[] = "faks"; // holds the mobile telephone of the dialog's "Cep Telefonu:"
inline constexpr char eposta[] = "eposta";
inline constexpr char web[] = "web";
inline constexpr char vergi_dairesi[] = "vergi_dairesi";
inline constexpr char vergi_no[] = "vergi_no";
inline constexpr char sifre[] = "sifre";
inline constexpr char acilista_sor[] = "acilista_sor";
inline constexpr char parola[] = "parola";
inline constexpr char ipucu[] = "ipucu";
inline constexpr char format[] = "format";
inline constexpr char para_birim[] = "para_birim";
inline constexpr char ondalik[] = "ondalik";
inline constexpr char binlik_ayrac[] = "binlik_ayrac";
inline constexpr char yedek[] = "yedek";
inline constexpr char otomatik[] = "otomatik";
inline constexpr char enabled[] = "enabled";
inline constexpr char zaman[] = "zaman";
inline constexpr char tetik[] = "tetik";
inline constexpr char dizin[] = "dizin";
inline constexpr char secenek[] = "secenek";
inline constexpr char stok_sifir_uyar[] = "stok_sifir_uyar";
inline constexpr char vade_uyar[] = "vade_uyar";
inline constexpr char icinde_arama[] = "icinde_arama";
inline constexpr char baslangicta_cari[] = "baslangicta_cari";
} // namespace anahtar

// The dialog's values, one member per control. `ondalik` is the number field's text.
struct Form
{
    QString unvan, yetkili, adres, il, ilce, telefon, cep, eposta, web, vergi_dairesi, vergi_no;
    bool acilista_sor = false;
    QString sifre1, sifre2, ipucu;
    QString para_birim;
    QString ondalik;
    bool binlik_ayrac = true;
    bool otomatik = false;
    QString zaman, tetik, dizin;
    bool stok_sifir_uyar = false, vade_uyar = true, icinde_arama = true, baslangicta_cari = true;
};

// The controls' values when the dialog opens, from the settings with defaults. The password
// fields stay empty: the stored password is never shown.
Form formu_doldur(const Json& ayarlar);
// True when a password is stored.
bool parola_var(const Json& ayarlar);

// The refusal of a save ("" when it may go on).
QString reddet_nedeni(const Form& f);
// The settings after a save: `ayarlar` (with defaults) changed by the form. `parola_ozeti` is the
// stored form of the new password ("" keeps the stored one).
Json formu_uygula(Json ayarlar, const Form& f, const std::string& parola_ozeti);

// A save: a refusal or a write failure is an error ("Hata"); a damaged settings file kept before
// the write is in `sonuc.bozuk_kopya`.
struct KayitSonucu
{
    IslemSonucu sonuc;
    Json ayarlar; // what was written
};
// The whole save: refusal check, password hash, then under the file's lock the current file (with
// defaults) changed by the form and written.
KayitSonucu kaydet(const Form& f);
// Removes the stored password and the start-up prompt.
json_file::Sonuc sifreyi_kaldir();

} // namespace settings_form
