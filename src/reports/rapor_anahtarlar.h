#pragma once
// Data keys and file names the reports read. Every use of a key goes through these constants.

namespace rapor_anahtar {

inline constexpr char cari_kodu[] = "cari_kodu";
inline constexpr char unvan[] = "unvan";
inline constexpr char yetkili_kisi[] = "yetkili_kisi";
inline constexpr char telefon[] = "telefon";
inline constexpr char cep_telefonu[] = "cep_telefonu";
inline constexpr char tarih[] = "tarih";
inline constexpr char islem_tipi[] = "islem_tipi";
inline constexpr char odeme_sekli[] = "odeme_sekli";
inline constexpr char belge_no[] = "belge_no";
inline constexpr char aciklama[] = "aciklama";
inline constexpr char borc[] = "borc";
inline constexpr char alacak[] = "alacak";

} // namespace rapor_anahtar

namespace rapor_dosya {

inline constexpr char hesaplar[] = "cari_hesaplar.json";
inline constexpr char hareketler[] = "cari_hareketler.json";

} // namespace rapor_dosya
