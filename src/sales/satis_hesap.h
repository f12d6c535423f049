#pragma once
// Amounts of the sales window and of the stored sale.
// All arithmetic is binary double; rounding to two decimals rounds the exact binary value to the
// nearest, ties to even (2.675 -> 2.67). Sums of rounded values are plain double sums, never
// rounded again (0.1 + 0.2 + 0.3 stays 0.6000000000000001), except where a rule says so.
// Typed numbers are read with money::tutar_oku_nokta_binlik; money text is two decimals rounded as
// money::para_metni_yuvarla_cift rounds; unit prices keep the three or four decimals they were typed with.
#include "common/json_file.h"
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace satis {

// Money text of this window: 2, 3 or 4 decimals, grouping, " TL"; a value that is not a number gives
// "0," and as many zeros as decimals, " TL".
QString para_metni(double v, int ondalik = 2);
// The decimals a stored price carries: 2, 3 or 4 (more are rounded to four).
int sayi_ondaligi(double v);
// money::tutar_oku_nokta_binlik over a text or a JSON value (numbers unchanged, null 0, other strings read as text).
double sayi_oku(const QString& s);
double sayi_oku(const Json& v);
// How many decimals a price text carries (2, 3 or 4; 2 by default).
int fiyat_ondalik(const QString& s);
// The picker-price rule: "TL" and blanks removed; with "," and "." the dots go and the comma is the
// decimal point; a lone "," is the decimal point; a lone "." stays one. Unreadable: 0.
double secici_fiyat_oku(const QString& s);
// "SN" and at least six digits.
QString belge_no_metni(long long n);
// Width and length as the list shows them: empty when 0, whole values without decimals, else with a
// decimal comma (1,5).
QString olcu_metni(double v);
// A number cut to a whole number (toward zero); NaN and out-of-range values give 0.
long long tam(double v);

// Net line amount (not rounded): gross p*w*l*q when w > 0 and l > 0, else p*q; for "KDV Dahil" with
// r > 0 the gross divided by (1 + r/100). A quantity of 0 or less counts as 1.
double net_tutar(double p, double w, double l, double q, double r, bool kdv_dahil);

// The input line (or the line editor) as typed.
struct Girdi
{
    QString stok_kodu, stok_adi, birim, fiyat, en, boy, miktar, kdv, kdv_durumu;
};

// One row of the line list. The price is money text with its own decimals, the amount with two; the other
// values are kept as numbers so that the save reads exactly what the row holds.
struct Satir
{
    QString stok_kodu, stok_adi, birim;
    QString fiyat;
    double en = 0.0, boy = 0.0;
    double miktar = 1.0; // above 0; a decimal quantity stays decimal (1,5 m)
    long long kdv = 0;
    QString kdv_durumu;
    QString tutar;
    bool fiyat_onayli = false; // a manager approved its price below the card's (for one save)
    // The card's own price for this line's choices as the stock picker gave it (a printing card priced
    // by its panel); empty: the card's stored price is the line's measure. Kept by the window only.
    QString kart_fiyati;
};

// Amount field of the input line: the net of the typed values as money (two decimals; the price keeps
// its own three or four).
QString girdi_tutari(const Girdi& g);
// The quantity as the list and the line editor show it: whole values without decimals, others with a
// decimal comma (1,5).
QString miktar_metni(double q);

// The typed fields checked for "Ekle" and the line editor: empty when every field reads, else the
// warning naming the field. A price, width, length, quantity or VAT rate that is not a number; a
// quantity of 0 or below; a negative width or length; a VAT rate outside 0-100; a price or line
// amount too large for its kuruş to stay exact. Empty fields keep their meaning (price 0, quantity 1).
QString girdi_denetle(const Girdi& g);
// A typed amount (price, paid amount) read strictly: "TL", "₺" and blanks removed, then only digits,
// "." and "," with an optional sign, read by the window's rule; nullopt when it is not a number.
// Empty text reads as 0.
std::optional<double> sayi_denetle(const QString& s);

// "Ekle": the row made of the input line (code and name trimmed, unit "Adet" when empty, quantity as
// typed (1 when empty, 0 or below), rate cut to a whole number, price kept with its decimals);
// its amount is computed from the kept values, so the row equals what is saved. `ok` false when the
// stock code or name is empty.
Satir satir_olustur(const Girdi& g, bool* ok = nullptr);
// "Uygula" of the line editor: the row keeps its stock code and takes the edited values. The price
// keeps the decimals the edited text carries (two to four).
Satir satir_duzenle(const Satir& eski, const Girdi& g);
// A stored sale line back into a row (reopening a sale).
Satir satir_kaydindan(const Json& satir);
// The stock line record of the picker into the input line.
Girdi stok_satirindan(const Json& kayit);
// The editor's fields for a row: whole numbers, "0" when empty.
Girdi duzenleme_girdisi(const Satir& s);

// Whether the row's amount and VAT can be computed (finite numbers). "Ekle" and the line editor refuse
// a row that cannot; the stored sale and the totals leave such a row out.
bool tutar_hesaplanir(const Satir& s);

// Sale line record (keys in the stored order) of a row, with its rounded `tutar`.
Json satir_kaydi(const Satir& s);
// VAT of a stored line: tutar * r / 100 rounded to two decimals.
double satir_kdv(const Json& satir);

struct Toplamlar
{
    double toplam = 0.0;       // plain sum of the rounded line amounts
    double kdv_tutari = 0.0;   // plain sum of the rounded line VATs
    double genel_toplam = 0.0; // toplam + kdv_tutari, rounded
    long long adet = 0;        // sum of the quantities, cut
};
Toplamlar toplamlar(const Json& satirlar);
Toplamlar toplamlar(const std::vector<Satir>& satirlar);
// Whether a paid amount is more than the grand total, both as kept to the kuruş (the rounding of the
// records): half a kuruş over is not more, and the question never shows two equal amounts.
bool odenen_toplami_asiyor(double odenen, double genel_toplam);

// Header fields of the window at the moment of saving.
struct Baslik
{
    QString cari_kodu, unvan, musteri_grubu;
    QString tarih, saat; // texts of the date and time fields
    QString belge_no, aciklama, odeme_sekli;
    QString odenen; // text of "Ödenen Tutar:"
};

// The sale record (keys in the stored order). `satirlar` are the rows from top to bottom; `simdi`
// gives `tarih` when the date or time field is empty.
Json satis_kaydi_olustur(const Baslik& b, const std::vector<Satir>& satirlar, const QDateTime& simdi);

} // namespace satis
