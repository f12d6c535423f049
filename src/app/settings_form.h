#pragma once
// What the "Program Ayarları" dialog shows and what its save does, over plain form values.
#include "common/settings.h"
#include "common/sonuc.h"
#include <QString>
#include <string>

namespace settings_form {

// The "Fiş" page: the fis.* keys the sales slip reads. Missing keys show these defaults; the save
// writes every one of them.
struct FisAyarlari
{
    double kagit_genislik_mm = 80;   // fis.kagit_genislik_mm: 58 or 80 (another stored width is kept)
    double kagit_yukseklik_mm = 297; // fis.kagit_yukseklik_mm
    double ust_bosluk_mm = 3;        // fis.ust_bosluk_mm
    double sol_bosluk_mm = 4;        // fis.sol_bosluk_mm
    double sag_bosluk_mm = 4;        // fis.sag_bosluk_mm
    double onizleme_ust_mm = 0;      // fis.preview_ust_offset_mm
    double baslik_punto = 12;        // fis.baslik_punto: the firm title
    double yazi_punto = 9;           // fis.yazi_punto: the lines and their heads
    double toplam_punto = 16;        // fis.toplam_punto: the total
    bool adres_goster = true;        // fis.adres_goster: the firm address under the title
    bool yazi_ile_goster = true;     // fis.yazi_ile_goster: "YALNIZ:" and the total in words
    bool bakiye_goster = true;       // fis.bakiye_goster: "HESAP BAKİYENİZ:"
    bool tesekkur_goster = true;     // fis.tesekkur_goster: "Teşekkür ederiz."
};
FisAyarlari fis_ayarlari(const Json& ayarlar);
void fis_ayarlarini_yaz(Json& ayarlar, const FisAyarlari& f);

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
    FisAyarlari fis;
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
IslemSonucu sifreyi_kaldir();

} // namespace settings_form
