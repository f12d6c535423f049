#pragma once
// Costing of a print job: how many finished pieces fit on a press sheet, how many sheets, plates
// and impressions a quantity takes, and what it costs and is sold for. Pure functions over plain
// values: sizes in millimetres, money and rates as exact decimals, every named money figure rounded
// to the kuruş (half away from zero) once, where it is named, and summed exactly.
//
//   N (parts per press sheet) = the better of the two orientations of the finished size with its
//     bleed on both sides, the gripper margin taken off the short side of the sheet (the sheet is
//     gripped on its long edge);
//   net = ⌈Q / N⌉; makereadies = 1, +1 for the back of "Ayrı Kalıp";
//   run = ⌈net / (1 − fire)⌉ + ayar firesi × makereadies; parent sheets = ⌈run / k⌉;
//   plates: "Ayrı Kalıp" front + back, "Çevirme" the larger (N even); passes "Ayrı Kalıp"
//     ⌈front / units⌉ + ⌈back / units⌉, "Çevirme" 2 × ⌈max / units⌉; impressions = run × passes;
//   hours = (first + (makereadies − 1) × next makeready) / 60 + impressions / speed;
//   machine = max(hours × hourly rate, minimum); a digital machine has no plates and charges
//     run × sides × its click price (colour or black by the side's colours);
//   cost = paper + plates + clicks + machine + finishing; price = cost × (1 + kâr); unit = price / Q.
#include "common/decimal.h"
#include <QString>
#include <vector>

namespace teklif {

// The decimals a unit price is shown and carried to a sale with: as many as it has, 2 to 4.
inline int fiyat_hanesi(const Decimal& d)
{
    for (int n = 2; n < 4; ++n)
        if (d.rounded(n) == d)
            return n;
    return 4;
}

enum class MakineTuru { Ofset, Dijital };
enum class Yontem { AyriKalip, Cevirme };

struct Makine
{
    QString ad;
    MakineTuru tur = MakineTuru::Ofset;
    Decimal en, boy; // largest press sheet, mm
    Decimal tutkac;  // gripper margin, mm
    long long renk_unitesi = 4;
    long long hiz = 0; // sheets per hour
    Decimal saatlik_ucret;
    Decimal ilk_ayar_dk, sonraki_ayar_dk;
    long long ayar_firesi = 0; // sheets spoilt per makeready
    Decimal minimum_ucret;
    Decimal tiklama_renkli, tiklama_siyah; // digital: per sheet side
};

struct Kagit
{
    QString ad;
    Decimal gramaj;
    Decimal en, boy; // parent sheet, mm
    Decimal fiyat;   // per parent sheet
    QString stok_kodu;
};

// How a finishing item is charged: per run sheet, per run sheet side (count = sides), per finished
// piece, or a fixed amount plus a price for every started thousand pieces.
enum class MucellitTuru { Tabaka, TabakaYuzu, Adet, SabitArtiBin };
struct Mucellit
{
    QString ad;
    MucellitTuru tur = MucellitTuru::Adet;
    Decimal fiyat;
    Decimal sabit; // SabitArtiBin only
};
struct MucellitSecimi
{
    Mucellit tanim;
    long long adet = 1; // how many times (holes, sides of lamination, ...)
};

// Parts of w × h (bleed `tasma` on every side) on a press sheet of en × boy with the gripper margin
// `tutkac` taken off its short side: the better of the two orientations; 0 when none fits.
long long parca_sayisi(const Decimal& tabaka_en, const Decimal& tabaka_boy, const Decimal& tutkac, const Decimal& w,
                       const Decimal& h, const Decimal& tasma);
// Press sheets cut from one parent sheet (no margins), the better orientation; 0 when none.
long long ana_tabakadan(const Decimal& ana_en, const Decimal& ana_boy, const Decimal& tabaka_en,
                        const Decimal& tabaka_boy);

struct IsTanimi
{
    Decimal en, boy;                      // finished size, mm
    Decimal tasma = Decimal::from_int(3); // bleed, mm
    Decimal tabaka_en, tabaka_boy;        // press sheet, mm
    long long parca = 0;                  // N as typed; 0: the most that fits
    long long k = 0;                      // press sheets per parent sheet; 0: from the sizes
    long long on_renk = 4, arka_renk = 0;
    Yontem yontem = Yontem::AyriKalip;
    Decimal fire; // percent, 0 to 99
    Decimal kar;  // percent, 0 to 99
    std::vector<MucellitSecimi> mucellit;
};

struct Dokum
{
    long long miktar = 0, parca = 0, k = 0;
    long long net = 0, ayar = 0, calisma = 0, ana_tabaka = 0;
    long long kalip = 0, gecis = 0, baski = 0, tiklama = 0;
    Decimal saat; // machine hours, 4 decimals (shown, not charged)
    Decimal kagit_tutari, kalip_tutari, tiklama_tutari, makine_tutari, mucellit_tutari;
    Decimal maliyet, fiyat;
    Decimal birim_fiyat;   // price / Q, 4 decimals (a sale line's price)
    Decimal teklif_tutari; // birim_fiyat × Q to the kuruş: what the quote offers and its sale bills
};

struct Hesap
{
    QString hata;          // why it cannot be computed (Turkish, for a warning); figures then empty
    bool fiyatsiz = false; // the paper or the machine has no price: the figures stand, the line is "Fiyatsız"
    QString fiyatsiz_nedeni;
    Dokum d;
    bool ok() const { return hata.isEmpty(); }
};

// The figures of one quantity. `kalip_fiyati` is the price of one plate.
Hesap hesapla(const IsTanimi& is, const Makine& m, const Kagit& kagit, const Decimal& kalip_fiyati, long long miktar);

// Decimal helpers the form and the store share.
long long tavan_bol(const Decimal& a, const Decimal& b); // ⌈a / b⌉ for a >= 0, b > 0
long long taban_bol(const Decimal& a, const Decimal& b); // ⌊a / b⌋ for a >= 0, b > 0
long long tamsayi(const Decimal& d);                     // the whole part (toward zero)

} // namespace teklif
