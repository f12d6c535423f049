#pragma once
// What the "Program Ayarları" dialog shows and what its save does, over plain form values.
#include "common/json_file.h"
#include "common/sonuc.h"
#include <QString>
#include <string>

namespace settings_form {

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
    QString varsayilan_vade_gun, vade_farki_orani; // texts of "Varsayılan Vade (Gün):", "Aylık Vade Farkı Oranı (%):"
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
