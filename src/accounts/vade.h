#pragma once
// Due dates and open items of an account, over plain records (no file is read here except by the
// few functions marked so).
//
// A sale is due on its `vade_tarihi` ("dd.MM.yyyy"); a record without one is due on its own date.
// The open items of an account as of a day D (movements dated after D left out): each sale is an
// item of its debit less the payments bound to it (a collection naming it in `kapatilan_belge`, or
// the payment a sale posts for itself, "T-" + its number with an optional "-n"); every other debit
// is an item due on its date; the remaining credit (collections bound to nothing, and what a bound
// one pays beyond its sale) pays the items with the oldest due date first; what is left over is
// the advance ("Avans"). Amounts are whole kuruş, so the items less the advance equal the balance.
#include "common/decimal.h"
#include "common/depo.h"
#include "common/sonuc.h"
#include <QDate>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace vade {

inline constexpr int EN_UZUN_VADE = 3650; // days

// ---- Terms and due dates ----

// "dd.MM.yyyy"; empty for an invalid date.
QString tarih_metni(const QDate& d);
// A typed term: whole days 0..3650 ("" reads as `bos`). Otherwise a warning ("Uyarı") naming the
// field ("Vade (Gün): 0 ile 3650 arasında tam sayı olmalıdır.").
Sonuclu<int> vade_gunu_oku(const QString& metin, const QString& alan_adi, int bos);
// A typed monthly rate in percent, 0..100 (comma or point as decimal separator); the same warning.
Sonuclu<Decimal> oran_oku(const QString& metin, const QString& alan_adi);
// The term of an account record: its `vade_gun` when it reads as whole days 0..3650, else `varsayilan`.
int hesap_vade_gunu(const depo::Kayit& hesap, int varsayilan);
// The settings' "Varsayılan Vade (Gün)" (0 when missing or out of range) and monthly charge rate.
int varsayilan_vade_gunu();
Decimal vade_farki_orani();
// The term of the account with this code (reads the account file and the settings).
int hesabin_vade_gunu(const QString& klasor, const QString& cari_kodu);
// The due date a sale of this account dated `satis_tarihi` gets by default: the date plus the
// account's term (reads the account file and the settings). Invalid date in, invalid date out.
QDate satis_vade_tarihi(const QString& klasor, const QString& cari_kodu, const QDate& satis_tarihi);
// The same for a given term.
QDate vade_tarihi(const QDate& satis_tarihi, int gun);
// Checks a due date against its sale's date: "" when it may be saved.
QString vade_denetle(const QDate& satis_tarihi, const QDate& vade);

// ---- Movements as the computation sees them ----

enum class Tur { Satis, Tahsilat, Diger };

struct Hareket
{
    Tur tur = Tur::Diger;
    QDate tarih;                    // invalid: the date did not read
    QDate vade;                     // `vade_tarihi`, invalid when missing or unreadable
    std::string belge_no;           // trimmed
    std::string kapatilan_belge;    // trimmed; "" when none
    long long borc = 0, alacak = 0; // kuruş
};

// A stored amount in kuruş (money text " TL"/"₺" removed, "." dropped, "," the decimal point;
// JSON numbers as they are), rounded half away from zero; missing or unreadable 0.
long long kurus_oku(std::string_view ham_deger);
// One movement of a big-list read (its islem_tipi, tarih, vade_tarihi, belge_no, kapatilan_belge,
// borc, alacak).
Hareket hareket_oku(const depo::Satir& s);
// The same from those seven raw values, as Satir::alanlar gives them.
Hareket hareket_degerlerden(const std::string_view* degerler);
// The number of the sale a collection pays by its own number: "T-X" or "T-X-n" gives X (both
// forms tried, the caller checks which is a sale); empty when it has not that form.
std::vector<std::string> oz_odeme_satislari(const std::string& belge_no);

// ---- Open items ----

struct Kalem
{
    std::string belge_no;
    QDate tarih, vade; // vade: the record's due date (its date when it has none)
    bool satis = false;
    long long tutar = 0; // what the item was (sale: debit less bound payments)
    long long kalan = 0; // still open, above 0
};

struct AcikKalemler
{
    std::vector<Kalem> kalemler; // open items, oldest due date first (unreadable dates first)
    long long avans = 0;         // credit left over
    long long bakiye = 0;        // debits less credits of the movements counted
};

// The open items as of `gun`. Movements dated after it are left out; a movement whose date does
// not read is counted (as the balance counts it).
AcikKalemler acik_kalemler(const std::vector<Hareket>& hareketler, const QDate& gun);

// ---- Ageing ----

enum class Esas { Vade, Belge }; // "Vade Tarihi" / "Belge Tarihi"
enum Dilim { Gelmemis, Gun0_30, Gun31_60, Gun61_90, Gun90_Ustu, Okunamayan, DILIM_SAYISI };

// Days late as of `gun` on the chosen base; false when the date to count from did not read.
bool gecikme(const Kalem& k, const QDate& gun, Esas esas, int* gun_sayisi);
// Below 0: not due; 0..30, 31..60, 61..90; above 90.
Dilim dilim(int gecikme_gunu);

struct Yaslandirma
{
    long long dilim[DILIM_SAYISI] = {};
    long long avans = 0;
    long long toplam = 0; // the buckets less the advance
    long long bakiye = 0; // the balance as of the day
    bool tutarli() const { return toplam == bakiye; }
};
Yaslandirma yaslandir(const AcikKalemler& a, const QDate& gun, Esas esas);

// ---- Late-payment charge ----

// remaining x rate / 100 x days / 30, half away from zero to the kuruş; 0 when days <= 0.
long long vade_farki(long long kalan_kurus, const Decimal& aylik_oran, int gun);
// `toplam` split over parts in proportion to `agirliklar` (whole kuruş, largest remainders get the
// odd kuruş, so the parts add up to `toplam` exactly); one part of `toplam` when all weights are 0.
std::vector<long long> oransal_bol(long long toplam, const std::vector<long long>& agirliklar);

// Kuruş as money text ("1.234,50 TL").
QString kurus_metni(long long kurus, bool tl = true);
inline double kurus_tl(long long kurus)
{
    return double(kurus) / 100.0;
}

} // namespace vade
