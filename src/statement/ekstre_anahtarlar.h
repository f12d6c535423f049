#pragma once
// Data keys the statement reads: the movement and sale keys of their own modules plus the older
// names a statement still accepts.
#include "accounts/cari_anahtarlar.h"
#include "sales/satis_anahtarlar.h"

namespace ekstre::anahtar {

using namespace cari_anahtar;
using satis::anahtar::boy;
using satis::anahtar::en;
using satis::anahtar::fiyat;
using satis::anahtar::genel_toplam;
using satis::anahtar::kdv;
using satis::anahtar::kdv_orani;
using satis::anahtar::miktar;
using satis::anahtar::satirlar;
using satis::anahtar::stok_kodu;
using satis::anahtar::toplam;

// older names
inline constexpr char toplam_tutar[] = "toplam_tutar";
inline constexpr char birim_fiyat[] = "birim_fiyat";
inline constexpr char birim_fiyati[] = "birim_fiyati";
inline constexpr char satir_tutari[] = "satir_tutari";
inline constexpr char kod[] = "kod";
inline constexpr char ad[] = "ad";
inline constexpr char eski_cari_kodu[] = "Cari Kodu";
inline constexpr char eski_musteri_grubu[] = "Müşteri Grubu";
inline constexpr char grubu[] = "grubu";

// files
inline constexpr char hesap_dosyasi[] = "cari_hesaplar.json";
inline constexpr char hareket_dosyasi[] = "cari_hareketler.json";
inline constexpr char satis_dosyasi[] = "satis_kayitlari.json";
inline constexpr char tahsilat_dosyasi[] = "tahsilat_kayitlari.json";
inline constexpr char son_cari_dosyasi[] = "son_secilen_cari.json";

} // namespace ekstre::anahtar
