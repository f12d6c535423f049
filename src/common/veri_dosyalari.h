#pragma once
// Names of the data files in the data folder. Only the data store (common/depo_dosya) opens them;
// the modules' key headers alias these names.

namespace veri_dosyasi {

inline constexpr char ayarlar[] = "ayarlar.json";
inline constexpr char hesaplar[] = "cari_hesaplar.json";
inline constexpr char hareketler[] = "cari_hareketler.json";
inline constexpr char satislar[] = "satis_kayitlari.json";
inline constexpr char tahsilatlar[] = "tahsilat_kayitlari.json";
inline constexpr char tahsilat_sayaci[] = "tahsilat_belge_no.txt";
inline constexpr char satis_sayaci[] = "belge_no_counter.txt";
inline constexpr char stok[] = "stok_verileri.json";
inline constexpr char teklifler[] = "teklifler.json";
inline constexpr char kasa_hareketleri[] = "kasa_hareketleri.json";

// The files an export writes, in this order (those that exist).
inline constexpr const char* HEPSI[] = {ayarlar,         hesaplar,     hareketler, satislar,  tahsilatlar,
                                        tahsilat_sayaci, satis_sayaci, stok,       teklifler, kasa_hareketleri};

} // namespace veri_dosyasi
