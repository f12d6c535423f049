#pragma once
// Data keys and file names the statement reads: those of the accounts and sales modules, plus the
// older names of sale lines and account records a statement still accepts.
#include "accounts/cari_anahtarlar.h"
#include "sales/satis_anahtarlar.h"

namespace ekstre::anahtar {

// movement and sale record
using cari::anahtar::aciklama;
using cari::anahtar::alacak;
using cari::anahtar::belge_no;
using cari::anahtar::borc;
using cari::anahtar::cari_kodu;
using cari::anahtar::grup;
using cari::anahtar::islem_tipi;
using cari::anahtar::kapatilan_belge;
using cari::anahtar::odeme_sekli;
using cari::anahtar::odeme_tutari;
using cari::anahtar::tarih;
using cari::anahtar::tutar;
using cari::anahtar::unvan;
using cari::anahtar::vade_tarihi;
using satis::anahtar::genel_toplam;
using satis::anahtar::satirlar;
using satis::anahtar::toplam;
inline constexpr char toplam_tutar[] = "toplam_tutar";

// sale line
using cari::anahtar::adet;
using satis::anahtar::ad;
using satis::anahtar::birim_fiyat;
using satis::anahtar::birim_fiyati;
using satis::anahtar::boy;
using satis::anahtar::en;
using satis::anahtar::fiyat;
using satis::anahtar::kdv;
using satis::anahtar::kdv_orani;
using satis::anahtar::kod;
using satis::anahtar::miktar;
using satis::anahtar::stok_adi;
using satis::anahtar::stok_kodu;
inline constexpr char satir_tutari[] = "satir_tutari";

// account record
using cari::anahtar::musteri_grubu;
inline constexpr char eski_cari_kodu[] = "Cari Kodu";
inline constexpr char eski_musteri_grubu[] = "Müşteri Grubu";
inline constexpr char grubu[] = "grubu";

// values
using cari::anahtar::SATIS;
using cari::anahtar::TAHSILAT;

// files
inline constexpr const auto& hesap_dosyasi = cari::dosya::hesaplar;
inline constexpr const auto& hareket_dosyasi = cari::dosya::hareketler;
inline constexpr const auto& satis_dosyasi = cari::dosya::satislar;
inline constexpr const auto& tahsilat_dosyasi = cari::dosya::tahsilatlar;
inline constexpr const auto& son_cari_dosyasi = cari::dosya::son_secilen;

} // namespace ekstre::anahtar
