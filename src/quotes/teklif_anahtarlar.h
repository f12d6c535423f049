#pragma once
// Data keys, file names and fixed texts of the quotes module (production definitions, quotes).
#include "common/veri_dosyalari.h"

namespace teklif::anahtar {

// files of the data folder
inline constexpr const auto& tanim_dosyasi = veri_dosyasi::uretim_tanimlari;
inline constexpr const auto& teklif_dosyasi = veri_dosyasi::teklifler;
inline constexpr const auto& sayac_dosyasi = veri_dosyasi::teklif_sayaci;

// production definitions
inline constexpr char kalip_fiyati[] = "kalip_fiyati";
inline constexpr char makineler[] = "makineler";
inline constexpr char kagitlar[] = "kagitlar";
inline constexpr char mucellitler[] = "mucellit";
inline constexpr char ad[] = "ad";
inline constexpr char tur[] = "tur";
inline constexpr char en[] = "en";
inline constexpr char boy[] = "boy";
inline constexpr char tutkac[] = "tutkac";
inline constexpr char renk_unitesi[] = "renk_unitesi";
inline constexpr char hiz[] = "hiz";
inline constexpr char saatlik_ucret[] = "saatlik_ucret";
inline constexpr char ilk_ayar_dk[] = "ilk_ayar_dk";
inline constexpr char sonraki_ayar_dk[] = "sonraki_ayar_dk";
inline constexpr char ayar_firesi[] = "ayar_firesi";
inline constexpr char minimum_ucret[] = "minimum_ucret";
inline constexpr char tiklama_renkli[] = "tiklama_renkli";
inline constexpr char tiklama_siyah[] = "tiklama_siyah";
inline constexpr char gramaj[] = "gramaj";
inline constexpr char fiyat[] = "fiyat";
inline constexpr char sabit[] = "sabit";
inline constexpr char stok_kodu[] = "stok_kodu";

// quote record
inline constexpr char teklif_no[] = "teklif_no";
inline constexpr char tarih[] = "tarih";
inline constexpr char gecerlilik[] = "gecerlilik_gun";
inline constexpr char cari_kodu[] = "cari_kodu";
inline constexpr char unvan[] = "unvan";
inline constexpr char musteri[] = "musteri";
inline constexpr char not_[] = "not";
inline constexpr char durum[] = "durum";
inline constexpr char tutar[] = "tutar";
inline constexpr char satirlar[] = "satirlar";
inline constexpr char gonderim_tarihi[] = "gonderim_tarihi";
// quote line
inline constexpr char satir_turu[] = "tur";
inline constexpr char tur_stok[] = "stok";
inline constexpr char tur_is[] = "is";
inline constexpr char stok_adi[] = "stok_adi";
inline constexpr char birim[] = "birim";
inline constexpr char miktar[] = "miktar";
inline constexpr char urun_adi[] = "urun_adi";
inline constexpr char miktarlar[] = "miktarlar";
inline constexpr char tasma[] = "tasma";
inline constexpr char tabaka_en[] = "tabaka_en";
inline constexpr char tabaka_boy[] = "tabaka_boy";
inline constexpr char parca[] = "parca";
inline constexpr char k[] = "k";
inline constexpr char on_renk[] = "on_renk";
inline constexpr char arka_renk[] = "arka_renk";
inline constexpr char yontem[] = "yontem";
inline constexpr char fire[] = "fire";
inline constexpr char kar[] = "kar";
inline constexpr char kagit[] = "kagit";   // the paper's definition as used (a copy)
inline constexpr char makine[] = "makine"; // the machine's definition as used (a copy)
inline constexpr char adet[] = "adet";
inline constexpr char fiyatlar[] = "fiyatlar"; // per quantity: miktar, fiyat, birim_fiyat
inline constexpr char birim_fiyat[] = "birim_fiyat";

// values
inline constexpr char ofset[] = "Ofset";
inline constexpr char dijital[] = "Dijital";
inline constexpr char ayri_kalip[] = "Ayrı Kalıp";
inline constexpr char cevirme[] = "Çevirme";
inline constexpr char m_tabaka[] = "Tabaka";
inline constexpr char m_tabaka_yuzu[] = "Tabaka Yüzü";
inline constexpr char m_adet[] = "Adet";
inline constexpr char m_sabit_bin[] = "Sabit + 1.000";

inline constexpr char taslak[] = "Taslak";
inline constexpr char gonderildi[] = "Gönderildi";
inline constexpr char onaylandi[] = "Onaylandı";
inline constexpr char reddedildi[] = "Reddedildi";
inline constexpr char suresi_doldu[] = "Süresi Doldu";

} // namespace teklif::anahtar
