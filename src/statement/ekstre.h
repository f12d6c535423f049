#pragma once
// Statement of one account: the movements of the account (with the sales that only the sales file
// holds), filtered and ordered by the window's criteria, as table rows (each sale followed by its
// stock header and stock lines, collections), and the summary of carried balance, totals and
// current balance. The summary reads credit minus debit: (A) marks a credit balance, (B) a debit.
//
// One report gives every output its figures: the window's table and summary, the PDF, the print
// file and the workbook all come from the same `Rapor`.
#include "accounts/vade.h"
#include "common/depo.h"
#include <QColor>
#include <QDate>
#include <QString>
#include <vector>

namespace ekstre {

struct Hesap
{
    QString kod, unvan, grup;
};

enum class Siralama { IslemSirasi, TarihAzalan, TarihArtan };
QString siralama_metni(Siralama s);
extern const char* const SIRALAMALAR[3]; // the drop-down's texts in Siralama's order
extern const char* const ISLEM_TIPLERI[3];
extern const char* const ODEME_SEKILLERI[4];

struct Kriterler
{
    bool tarih_acik = true;
    QDate baslangic, bitis; // an invalid date opens the range (earliest date to 31.12.9999)
    bool belge_acik = false;
    QString belge_no;
    bool tip_acik = false;
    QString islem_tipi;
    bool odeme_acik = false;
    QString odeme_sekli;
    bool aciklama_acik = false;
    QString aciklama;
    // Oldest first by date and time; the file order only when asked for.
    Siralama siralama = Siralama::TarihArtan;
};

enum class SatirTuru { Satis, StokBaslik, StokSatiri, Tahsilat };
enum Sutun { Tarih, Saat, BelgeNo, IslemTipi, OdemeSekli, Borc, Alacak, Aciklama, SUTUN_SAYISI };

struct Satir
{
    SatirTuru tur = SatirTuru::Satis;
    QString hucre[SUTUN_SAYISI]; // the window's texts (money by the statement window's rule)
    // Figures behind the texts, for the outputs that format them their own way.
    double tutar = 0; // sale: line sum (or the movement's debit); collection: amount
    QString aciklama; // the movement's own description ("" when it had none)
    QString stok_kodu, stok_adi, olcu;
    long long miktar = 0, kdv = 0;
    double birim_fiyat = 0; // stock line: unit price without VAT
    QDate vade;             // sale: its vade_tarihi (invalid when the record has none)
};

struct Ozet
{
    Ozet() = default;
    Ozet(double devreden_, double borc, double alacak, double mevcut_)
        : devreden(devreden_), toplam_borc(borc), toplam_alacak(alacak), mevcut(mevcut_)
    {
    }
    double devreden = 0, toplam_borc = 0, toplam_alacak = 0, mevcut = 0;
    // The ageing of the account's open items as of `yas_gunu` (the range's end, else today), for the
    // strip under the summary; invalid day: none.
    QDate yas_gunu;
    vade::Yaslandirma yas;
};
// "Vade: 01.05.2026", added to a sale row's description when the sale has a due date.
QString vade_eki(const QDate& vade);
// The ageing strip of the outputs, shown when the account has anything open or an advance:
// "VADE DAĞILIMI (30.06.2026 itibarıyla)" and the (name, amount) pairs Vadesi Gelmemiş, 0-30,
// 31-60, 61-90, 90+, [Tarihi Okunamayan], Avans with their amounts; `kisa`: the workbook's short
// names ("Gelmemiş").
bool yaslandirma_var(const Ozet& o);
QString yaslandirma_basligi(const Ozet& o);
struct YasHucresi
{
    QString ad;
    long long kurus = 0;
};
std::vector<YasHucresi> yaslandirma_hucreleri(const Ozet& o, bool kisa);

struct Rapor
{
    std::vector<Satir> satirlar;
    Ozet ozet;
};

// The report over the movements and sales of the data folder's store (a list that cannot be read
// counts as empty), or of two lists as read once.
Rapor raporla(const QString& klasor, const Hesap& hesap, const Kriterler& k);
Rapor raporla(const depo::Depo& depo, const Hesap& hesap, const Kriterler& k);
Rapor raporla(const depo::Liste& hareketler, const depo::Liste& satislar, const Hesap& hesap, const Kriterler& k);

// Summary texts: the carried and current balance without sign with " (A)" at 0 or above and " (B)"
// below; the totals as money text.
QString bakiye_metni(double v);
QString tutar_metni(double v); // the statement window's money text

// Row look: sale and collection rows alternate white and light grey (counting only them), sales
// bold blue, collections bold red; stock rows pale turquoise in black, the header bold.
struct Gorunum
{
    QColor arka, yazi;
    bool kalin = false;
};
std::vector<Gorunum> gorunumler(const std::vector<Satir>& satirlar);

// Date and time columns from a movement's `tarih` (07.03.2025, 09:05; unchanged when not numeric).
QString tarih_sutunu(const QString& tarih);
QString saat_sutunu(const QString& tarih);

// A decimal number with "," or "." as the decimal point; 0 when unreadable (JSON numbers unchanged).
double ondalik_oku(const depo::Kayit& v);
// Description filter: case-insensitive by Turkish letters (I/ı, İ/i).
bool aciklama_icerir(const QString& metin, const QString& aranan);

// The account's group when the caller gave none: the first account card whose code
// (cari_kodu, else "Cari Kodu", trimmed) equals `kod` gives musteri_grubu, else "Müşteri Grubu",
// else grubu.
QString grup_bul(const QString& klasor, const QString& kod);
// The account the window shows: code, title, group from `args` (fewer than three values: from the
// last-account file of `klasor`), then the group looked up when empty.
Hesap hesap_sec(const QString& klasor, const QStringList& args);

} // namespace ekstre
