#pragma once
// Data keys and file names the statement reads: movement and sale records, sale lines with the
// older names a statement still accepts, the account file and the last-account file.
namespace ekstre::anahtar {

// movement and sale record
inline constexpr char cari_kodu[] = "cari_kodu";
inline constexpr char unvan[] = "unvan";
inline constexpr char grup[] = "grup";
inline constexpr char tarih[] = "tarih";
inline constexpr char islem_tipi[] = "islem_tipi";
inline constexpr char odeme_sekli[] = "odeme_sekli";
inline constexpr char belge_no[] = "belge_no";
inline constexpr char aciklama[] = "aciklama";
inline constexpr char borc[] = "borc";
inline constexpr char alacak[] = "alacak";
inline constexpr char tutar[] = "tutar";
inline constexpr char odeme_tutari[] = "odeme_tutari";
inline constexpr char satirlar[] = "satirlar";
inline constexpr char genel_toplam[] = "genel_toplam";
inline constexpr char toplam[] = "toplam";
inline constexpr char toplam_tutar[] = "toplam_tutar";

// sale line
inline constexpr char miktar[] = "miktar";
inline constexpr char adet[] = "adet";
inline constexpr char kdv_orani[] = "kdv_orani";
inline constexpr char kdv[] = "kdv";
inline constexpr char fiyat[] = "fiyat";
inline constexpr char birim_fiyat[] = "birim_fiyat";
inline constexpr char birim_fiyati[] = "birim_fiyati";
inline constexpr char satir_tutari[] = "satir_tutari";
inline constexpr char stok_kodu[] = "stok_kodu";
inline constexpr char kod[] = "kod";
inline constexpr char stok_adi[] = "stok_adi";
inline constexpr char ad[] = "ad";
inline constexpr char en[] = "en";
inline constexpr char boy[] = "boy";

// account record
inline constexpr char musteri_grubu[] = "musteri_grubu";
inline constexpr char eski_cari_kodu[] = "Cari Kodu";
inline constexpr char eski_musteri_grubu[] = "Müşteri Grubu";
inline constexpr char grubu[] = "grubu";

// values
inline constexpr char SATIS[] = "SATIŞ";
inline constexpr char TAHSILAT[] = "TAHSİLAT";

// files
inline constexpr char hesap_dosyasi[] = "cari_hesaplar.json";
inline constexpr char hareket_dosyasi[] = "cari_hareketler.json";
inline constexpr char satis_dosyasi[] = "satis_kayitlari.json";
inline constexpr char tahsilat_dosyasi[] = "tahsilat_kayitlari.json";
inline constexpr char son_cari_dosyasi[] = "son_secilen_cari.json";

} // namespace ekstre::anahtar
