#pragma once
// The sales slip: a narrow PDF for a roll printer, drawn from a stored sale with the account's
// balance after it. Two producers make it, one for viewing and saving (with the top offset of the
// fis.* settings), one for printing (from the top edge). Both read the sale and the settings afresh
// on every call and write beside the target, so a viewer or a printer always reads a whole file.
//
// A slip whose lines do not fit on the page height of the settings grows in length (roll paper) up
// to FIS_AZAMI_BOY_MM; beyond that it goes on over further pages of that length, the line-table
// heading repeated at the top of each. No sold line is ever left out.
#include "common/sonuc.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace satis {

inline constexpr double FIS_AZAMI_BOY_MM = 1000.0;

struct FisSatiri
{
    QString stok_adi, birim;
    double miktar = 0, fiyat = 0, tutar = 0, kdv = 0, en = 0, boy = 0;
    bool kdv_dahil = false; // the price was typed with its VAT ("KDV Dahil"); the amount is without
};

struct FisVerisi
{
    QString belge_no, cari_kodu, musteri, tarih_saat, odeme_sekli, is_adi;
    double genel_toplam = 0;
    std::optional<double> ara_toplam, kdv_tutari; // the record's own `toplam` and `kdv_tutari`
    double odenen = 0;
    std::vector<FisSatiri> satirlar;
    double bakiye = 0; // debits minus credits after the sale
};

// The unit price on the basis of the line's amount (without VAT): a price typed with its VAT is
// divided by (1 + rate / 100), so quantity times price gives the amount shown beside it.
double fis_net_birim_fiyat(const FisSatiri& s);
// The size beside its line: "Ebat: 2,5 x 1,2 m" (the length unit of the line's unit: "cm" for cm2,
// "m" for metre or m2); "" without both sizes.
QString fis_satir_ebati(const FisSatiri& s);

// The block under the line list: Ara Toplam, KDV per rate, Toplam and, when something was paid,
// Ödenen and Kalan. The figures always add up: Ara Toplam + every KDV = Toplam, Toplam − Ödenen =
// Kalan. They come from the lines (VAT of a line: its amount times the rate, to two decimals, as
// the sale stores it) when the lines carry the sale's total; else from the record's own sub-total
// and VAT when those do; else the total stands alone as its own sub-total.
struct FisKdvSatiri
{
    double oran = 0; // 0: a VAT figure without a known rate
    double tutar = 0;
};
struct FisToplamlari
{
    double ara_toplam = 0, toplam = 0, odenen = 0, kalan = 0;
    std::vector<FisKdvSatiri> kdvler; // by rate, ascending
    bool odeme_var = false;
};
FisToplamlari fis_toplamlari(const FisVerisi& v);

// _yazi_tr_sade: lira and kuruş in words ("İkiMilyonBeşYüzBin TL Beş Kuruş"); a negative amount
// gets "Eksi" in front. nullopt for one trillion lira or more and for values that are not numbers.
std::optional<QString> _yazi_tr_sade(double tutar);

// The words as the slip prints them: blanks dropped, one blank on both sides of "TL" and before
// "Kuruş", enclosed in "#" (240: "#İkiYüzKırk TL#").
QString fis_yazi_metni(const QString& kelimeler);

// Reads the first sale with that number (trimmed) from the store of `klasor`. An error otherwise
// ("satis_kayitlari.json bulunamadı." when no sales are stored at all, "Satış kaydı bulunamadı.",
// or why the sales cannot be read).
Sonuclu<FisVerisi> fis_verisi_oku(const QString& klasor, const QString& belge_no);
// Debits minus credits of the account (code compared trimmed, upper case), rounded to 2 decimals,
// over the movements of the store of `klasor`, the ones every other window shows; 0 without any
// or when they cannot be read.
double fis_bakiyesi(const QString& klasor, const QString& cari_kodu);

// Formatting of the slip's numbers.
QString fis_miktar(double v);      // whole values without decimals, others with a decimal comma
QString fis_birim_fiyat(double v); // money text, two to four decimals, as many as the price has
QString fis_ebat(double en, double boy);
QString fis_belge_no_metni(const QString& no); // "SN000042" -> "SN-000042"

// The number as it goes into a file name: "/" and "\" become "_" (so is any other character a file
// name cannot hold, and a name of dots only), at most 64 characters of it.
QString dosya_adi_parcasi(const QString& no);

// Folder of the slips: Reports/_out beside the data folder (made when missing).
QString fis_klasoru(const QString& veri_klasoru);
QString fis_yolu(const QString& veri_klasoru, const QString& belge_no, bool yazdirma);

// The width the roll printer prints of the paper: 72 mm of an 80 mm roll, 48 mm of a 58 mm one
// (8 or 10 mm less), centred; the company title wraps inside it.
double fis_yazdirilabilir_mm(double kagit_mm);

// Draws the slip to `hedef`. `ust_bosluk_mm`: the top offset.
IslemSonucu fis_ciz(const FisVerisi& v, const QString& hedef, double ust_bosluk_mm);

// The two producers of the print dialog: path of the PDF, or the error saying why. Both keep the
// top margin of the settings (fis.ust_bosluk_mm); the viewing slip adds the preview offset.
Sonuclu<QString> _pdf_path_resolver(const QString& veri_klasoru, const QString& belge_no, const QString& tur);
Sonuclu<QString> _pdf_print_path_resolver(const QString& veri_klasoru, const QString& belge_no, const QString& tur);

} // namespace satis
