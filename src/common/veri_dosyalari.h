#pragma once
// The names of the files in the data folder, each defined once. Modules refer to them by these names
// (the accounts and sales modules through their own key headers, which alias them).
namespace veri_dosyasi {

inline constexpr char cari_hesaplar[] = "cari_hesaplar.json";
inline constexpr char cari_hareketler[] = "cari_hareketler.json";
inline constexpr char satis_kayitlari[] = "satis_kayitlari.json";
inline constexpr char tahsilat_kayitlari[] = "tahsilat_kayitlari.json";
inline constexpr char son_secilen_cari[] = "son_secilen_cari.json"; // keys cari_kodu, unvan, grup
inline constexpr char stok_verileri[] = "stok_verileri.json";
inline constexpr char stok_verileri_eski[] = "stok verileri.json"; // the older name, read when alone
inline constexpr char ayarlar[] = "ayarlar.json";
inline constexpr char satis_sayaci[] = "belge_no_counter.txt";
inline constexpr char tahsilat_sayaci[] = "tahsilat_belge_no.txt";
inline constexpr char tahsilat_isareti[] = "tahsilat_yapildi.txt";
inline constexpr char satis_isareti[] = "satis_yapildi.txt";
inline constexpr char hata_gunlugu[] = "uygulama_hata_loglari.log";
inline constexpr char teklifler[] = "teklifler.json";
inline constexpr char kasa_hareketleri[] = "kasa_hareketleri.json";
inline constexpr char uretim_tanimlari[] = "uretim_tanimlari.json"; // the quotes' production definitions
inline constexpr char teklif_sayaci[] = "teklif_no_counter.txt";
inline constexpr char kullanicilar[] = "kullanicilar.json"; // the users (common/kullanicilar)

// The files an export of the data store writes, in this order (those that exist).
inline constexpr const char* HEPSI[] = {
    ayarlar,      cari_hesaplar, cari_hareketler, satis_kayitlari,  tahsilat_kayitlari, tahsilat_sayaci,
    satis_sayaci, stok_verileri, teklifler,       kasa_hareketleri, uretim_tanimlari,   teklif_sayaci};

} // namespace veri_dosyasi
