#pragma once
// Quotes: numbers, the record, the list, saving, states and the step to a sale, all through the
// data store (common/depo.h).
//
// States: "Taslak" (editable; its figures follow the current production definitions) ->
// "Gönderildi" (the figures and the copies of the machine, paper and finishing definitions in each
// line are frozen) -> "Onaylandı" / "Reddedildi". A sent quote past its validity shows "Süresi
// Doldu" and can no longer be approved. A quote that a stored sale names by `teklif_no` shows
// "Satışa Dönüştü (SN…)"; that is read from the sales file, never stored, so cancelling the sale
// gives the quote back its "Onaylandı".
#include "common/depo.h"
#include "common/sonuc.h"
#include "quotes/teklif_maliyet.h"
#include "quotes/teklif_uretim_tanimlari.h"
#include "sales/satis_hesap.h"
#include <QDate>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace teklif {

struct MiktarFiyati
{
    long long miktar = 0;
    Decimal fiyat;       // total without VAT: birim_fiyat × miktar, what the sale bills
    Decimal birim_fiyat; // the costed price / miktar, 4 decimals
};

struct IsSatiri
{
    QString urun_adi;
    std::vector<long long> miktarlar; // one to three
    IsTanimi is;
    Kagit kagit; // copies of the definitions the figures come from
    Makine makine;
    std::vector<MiktarFiyati> fiyatlar; // per quantity, as last computed (frozen once sent)
    bool fiyatsiz = false;
    QString hata; // why the figures cannot be computed ("" when they can)
};

struct StokSatiri
{
    QString stok_kodu, stok_adi, birim;
    Decimal fiyat;
    Decimal miktar = Decimal::from_int(1);
};

struct TeklifSatiri
{
    bool is_satiri = true;
    IsSatiri is;
    StokSatiri stok;
};

struct Teklif
{
    QString teklif_no; // "" until first saved
    QDate tarih;
    int gecerlilik = 15; // days
    QString cari_kodu, unvan, musteri;
    QString not_;
    QString durum = QStringLiteral("Taslak");
    QString gonderim_tarihi;
    Decimal kalip_fiyati; // the plate price the figures use (copied like the definitions)
    std::vector<TeklifSatiri> satirlar;
};

// ---- record ----
Json teklif_kaydi(const Teklif& t);
Teklif teklif_oku(const Json& kayit);

// ---- figures ----
// Recomputes every job line's figures from its copies. `tanimlar` given: a draft first takes the
// current definitions of its machine, paper, finishing items (by name) and plate price; a
// definition deleted since keeps its copy.
void fiyatlari_hesapla(Teklif& t, const UretimTanimlari* tanimlar = nullptr);
// The total of quantity column `sira` (0-2): every stock line plus, for each job line, the price
// of that quantity (its last one when it has fewer).
Decimal toplam(const Teklif& t, int sira = 0);
bool fiyatsiz_var(const Teklif& t);
// How many quantity columns the quote has (the most any job line has; 1 without job lines).
int miktar_sutunu(const Teklif& t);

// A job in words: "5.000 adet A5 broşür, 4+4 renk, 115 gr Kuşe parlak 115, selefonlu".
QString is_tanimi_metni(const IsSatiri& s, long long miktar);
// "A5" / "A4" ... for the standard sizes, else "148 × 210 mm".
QString ebat_metni(const Decimal& en, const Decimal& boy);
// Thousands grouped with "." ("5.000").
QString adet_metni(long long n);

// ---- state ----
// What the list and the form show: "Satışa Dönüştü (SN…)" when `satis_no` is set, "Süresi Doldu"
// for a sent quote whose validity ended before `bugun`, else the stored state.
QString gorunen_durum(const QString& durum, const QDate& tarih, int gecerlilik, const QString& satis_no,
                      const QDate& bugun);
QDate son_gecerlilik(const QDate& tarih, int gecerlilik);

// ---- the file ----
QString teklif_yolu(const QString& klasor);
// "TK" + at least six digits from teklif_no_counter.txt ("1" when missing), skipping numbers that
// a stored quote has; the counter then holds the next. A warning ("Uyarı") and no number on failure.
depo::Deger<QString> teklif_no_uret(const QString& klasor);
QString teklif_no_metni(long long n);

// One row of the list, read by scanning (the lines are never parsed).
struct ListeSatiri
{
    QString teklif_no, tarih, musteri, tutar, durum;
    QDate gun;
};
// Every quote, newest number first, with its state as shown (the sales file read once for the
// converted ones, the clock for expiry).
std::vector<ListeSatiri> liste(const QString& klasor);
// Rows whose number, date, customer or state contains the text (Turkish case folding).
std::vector<ListeSatiri> ara(const std::vector<ListeSatiri>& satirlar, const QString& metin);

std::optional<Teklif> teklif_yukle(const QString& klasor, const QString& teklif_no);
// Saves a draft (a new one gets its number): the figures recomputed with the current definitions.
// Refuses a quote that is no longer a draft ("Bu teklif gönderildi; değiştirilemez. ..."). `t`
// gets the number and the figures.
IslemSonucu teklif_kaydet(const QString& klasor, Teklif& t);
// "Gönderildi", "Onaylandı", "Reddedildi" by the rules above; `t` follows the stored record.
IslemSonucu durum_degistir(const QString& klasor, Teklif& t, const QString& yeni, const QDate& bugun);
// A new draft made from any quote: new number, today's date, the lines and the customer copied,
// the figures recomputed with the current definitions. Saved at once; `yeni` is the copy.
IslemSonucu kopyala(const QString& klasor, const Teklif& kaynak, Teklif& yeni);

// ---- to a sale ----
// The sale of the stored sales that a quote became (first in file order), or empty.
QString satis_no(const QString& klasor, const QString& teklif_no);

struct SatisTaslagi
{
    QString cari_kodu, unvan, grup;
    QString aciklama;
    QString teklif_no;
    std::vector<satis::Satir> satirlar;
    // The account's due date for the sale (today plus its term). The sales window the draft opens
    // in gives the same default by itself, and its save path stores it.
    std::optional<QDate> vade;
};
// The sale a quote becomes at quantity column `sira`: one line per job (its description, unit
// "Adet", the unit price, the VAT rate `kdv`), one per stock line. Refuses, with the message the
// window shows: a quote that is not approved, one already turned into a sale ("Bu teklif zaten SN…
// satışına dönüştürüldü."), one without an account, one with a "Fiyatsız" line.
IslemSonucu satis_taslagi(const QString& klasor, const Teklif& t, int sira, int kdv, SatisTaslagi& taslak);
// The account's due date for a sale on `satis_gunu` (vade::satis_vade_tarihi).
std::optional<QDate> hesap_vadesi(const QString& klasor, const QString& cari_kodu, const QDate& satis_gunu);
// The quote's account set from the accounts file (a prospect gets one before it becomes a sale);
// saved on the record whatever its state.
IslemSonucu cari_ata(const QString& klasor, Teklif& t, const QString& cari_kodu);
// VAT rate of converted sales and of the quote's VAT note: `teklif.kdv_orani` of the settings, 20
// when it is missing or not a whole number from 0 to 100.
int kdv_orani();

} // namespace teklif
