#pragma once
// Data keys and file names of the sales module (sale records, sale lines, the movements a sale
// posts, the stock line record handed over by the stock picker).
#include "common/veri_dosyalari.h"
namespace satis::anahtar {

// files of the data folder
inline constexpr auto& satis_dosyasi = veri_dosyasi::satis_kayitlari;
inline constexpr auto& hareket_dosyasi = veri_dosyasi::cari_hareketler;
inline constexpr auto& sayac_dosyasi = veri_dosyasi::satis_sayaci;

// sale record
inline constexpr char cari_kodu[] = "cari_kodu";
inline constexpr char unvan[] = "unvan";
inline constexpr char musteri_grubu[] = "musteri_grubu";
inline constexpr char grup[] = "grup";
inline constexpr char tarih[] = "tarih";
inline constexpr char belge_no[] = "belge_no";
inline constexpr char aciklama[] = "aciklama";
inline constexpr char odeme_sekli[] = "odeme_sekli";
inline constexpr char satirlar[] = "satirlar";
inline constexpr char toplam[] = "toplam";
inline constexpr char kdv_tutari[] = "kdv_tutari";
inline constexpr char genel_toplam[] = "genel_toplam";
inline constexpr char odenen[] = "odenen";
inline constexpr char kalan_borc[] = "kalan_borc";
inline constexpr char islem_tipi[] = "islem_tipi";
inline constexpr char adet[] = "adet";
inline constexpr char borc[] = "borc";
inline constexpr char alacak[] = "alacak";
inline constexpr char vade_tarihi[] = "vade_tarihi"; // "dd.MM.yyyy"; also on the SATIŞ movement
// the quote a sale was made from (written after the keys above, only by such a sale)
inline constexpr char teklif_no[] = "teklif_no";

// sale line
inline constexpr char stok_kodu[] = "stok_kodu";
inline constexpr char stok_adi[] = "stok_adi";
inline constexpr char birim[] = "birim";
inline constexpr char fiyat[] = "fiyat";
inline constexpr char en[] = "en";
inline constexpr char boy[] = "boy";
inline constexpr char miktar[] = "miktar";
inline constexpr char kdv[] = "kdv";
inline constexpr char kdv_durumu[] = "kdv_durumu";
inline constexpr char tutar[] = "tutar";
// other names of the same line values in older sale records, read after the ones above
inline constexpr char kod[] = "kod";
inline constexpr char stokadi[] = "stokadi";
inline constexpr char ad[] = "ad";
inline constexpr char birim_fiyati[] = "birim_fiyati";
inline constexpr char birimfiyati[] = "birimfiyati";
inline constexpr char birim_fiyat[] = "birim_fiyat";
inline constexpr char kdv_oran[] = "kdv_oran";

// stock line record of the picker (only what the receiver reads)
inline constexpr char alt_maddeler[] = "alt_maddeler";
inline constexpr char satis_fiyati[] = "satis_fiyati";
inline constexpr char decimals[] = "decimals";
inline constexpr char kdv_orani[] = "kdv_orani";

// values
inline constexpr char tip_satis[] = "SATIŞ";
inline constexpr char tip_tahsilat[] = "TAHSİLAT";
inline constexpr char kdv_haric[] = "KDV Hariç";
inline constexpr char kdv_dahil[] = "KDV Dahil";
inline constexpr char sifir_tl[] = "0,00 TL";

} // namespace satis::anahtar
