#pragma once
// Data keys and file names of the account and movement files, the collection counter and the
// collection file. Every use of a key goes through these constants.
#include "common/veri_dosyalari.h"

namespace cari::anahtar {

// Account record, in the order the accounts window writes them.
inline constexpr char cari_kodu[] = "cari_kodu";
inline constexpr char unvan[] = "unvan";
inline constexpr char musteri_grubu[] = "musteri_grubu";
inline constexpr char yetkili_kisi[] = "yetkili_kisi";
inline constexpr char telefon[] = "telefon";
inline constexpr char cep_telefonu[] = "cep_telefonu";
inline constexpr char e_posta[] = "e_posta";
inline constexpr char web_site[] = "web_site";
inline constexpr char vergi_dairesi[] = "vergi_dairesi";
inline constexpr char vergi_no[] = "vergi_no";
inline constexpr char adres[] = "adres";
inline constexpr char aciklama[] = "aciklama";

inline constexpr const char* HESAP_ANAHTARLARI[12] = {cari_kodu,     unvan,        musteri_grubu, yetkili_kisi,
                                                      telefon,       cep_telefonu, e_posta,       web_site,
                                                      vergi_dairesi, vergi_no,     adres,         aciklama};

// Movement record (cari_kodu, unvan and aciklama as above).
inline constexpr char grup[] = "grup";
inline constexpr char tarih[] = "tarih";
inline constexpr char islem_tipi[] = "islem_tipi";
inline constexpr char odeme_sekli[] = "odeme_sekli";
inline constexpr char belge_no[] = "belge_no";
inline constexpr char borc[] = "borc";
inline constexpr char alacak[] = "alacak";
inline constexpr char stok_adi[] = "stok_adi";
inline constexpr char adet[] = "adet";
inline constexpr char hesap_bakiye[] = "hesap_bakiye";
// Read from older files, never written.
inline constexpr char borc_raw[] = "borc_raw";
inline constexpr char alacak_raw[] = "alacak_raw";
inline constexpr char stok_listesi[] = "stok_listesi";
inline constexpr char tutar[] = "tutar";
inline constexpr char odeme_tutari[] = "odeme_tutari";

// Due dates: the account's term in whole days (empty: the settings' default), the due date of a
// sale ("dd.MM.yyyy", copied from the sale record onto its SATIŞ movement) and the sale a
// collection pays. Extra keys: older files without them keep loading.
inline constexpr char vade_gun[] = "vade_gun";
inline constexpr char vade_tarihi[] = "vade_tarihi";
inline constexpr char kapatilan_belge[] = "kapatilan_belge";

// Values of islem_tipi.
inline constexpr char SATIS[] = "SATIŞ";
inline constexpr char TAHSILAT[] = "TAHSİLAT";

} // namespace cari::anahtar

namespace cari::dosya {

inline constexpr auto& hesaplar = veri_dosyasi::cari_hesaplar;
inline constexpr auto& hareketler = veri_dosyasi::cari_hareketler;
inline constexpr auto& satislar = veri_dosyasi::satis_kayitlari;
inline constexpr auto& tahsilatlar = veri_dosyasi::tahsilat_kayitlari;
inline constexpr auto& tahsilat_sayaci = veri_dosyasi::tahsilat_sayaci;
inline constexpr auto& tahsilat_isareti = veri_dosyasi::tahsilat_isareti;
inline constexpr auto& son_secilen = veri_dosyasi::son_secilen_cari;
inline constexpr auto& satis_isareti = veri_dosyasi::satis_isareti;

} // namespace cari::dosya
