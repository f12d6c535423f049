#pragma once
// The stock entry dialog's OK step ("Yeni Stok"): filling the missing one of the two prices from the
// other, the whole count, and the result the stock cards window copies into its form. Also the
// barcode generator of both.
#include "common/depo.h"
#include <QString>

namespace stok {

// 13 random decimal digits (leading zeros allowed, no check digit).
QString barkod_olustur();

struct GirisAlanlari
{
    QString kod, ad, birim, adet, birim_fiyati, satis_fiyati, barkod;
};

// A typed amount or count read strictly: "TL", "₺" and blanks removed, the rest only digits, "." and
// "," with an optional sign (empty text is fine). Empty when it reads, else the warning naming the
// field (`etiket` without its colon); also when it is negative or too large for exact kuruş.
QString sayi_alani_denetle(const QString& etiket, const QString& metin);
// OK's checks: the count (above 0) and the two prices; empty when every field reads.
QString giris_denetle(const GirisAlanlari& alanlar);

// OK: returns the result mapping and updates `alanlar` with what the dialog's fields then show
// (a filled-in price, the count "1" when it was not positive).
Json giris_sonucu(GirisAlanlari& alanlar);

// The count rule: the text (or "1" when empty) with commas made points, read as a number and cut
// towards zero; unreadable, 0 or less gives 1.
long long giris_adedi(const QString& metin);

// The unit price as the "Fiyat" field takes it: a number with a decimal comma (12.5 -> "12,5").
QString virgullu_sayi(double v);

} // namespace stok
