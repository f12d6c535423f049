#pragma once
// Prices of the stock kinds' panels, as plain functions over the panel inputs:
// - the card price rule of the stock cards window (fields read with money_to_decimal, the kuruş
//   mode dividing 1 <= v < 1000 by 1000, extras only for plain cards with a selected row);
// - collecting and loading `fiyat_detaylari` (the cards window's and the picker's loading rules);
// - the picker's line price: the card price rule over the choices shown in the picker (the card's
//   stored choices when it opens), plus the extra items ticked there, and the stock line record it
//   hands to the sales window.
// Prices keep up to four decimals (money::birim_fiyati).
#include "common/decimal.h"
#include "common/depo.h"
#include "stock/stok_deposu.h"
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace stok {

// The inputs of one kind's panel as typed.
struct PanelDegerleri
{
    QHash<QString, QString> alan;  // stored key or item label -> field text
    QSet<QString> secili;          // ticked option boxes, by the same key or label
    bool kurus = false;            // kuruş box of "Grafik Çalışma" / "Film"
    QHash<QString, QString> secim; // choices that do not price ("Dijital Baskı" paper, gloss, grams)
    QString metin(const QString& k) const { return alan.value(k); }
    bool isaretli(const QString& k) const { return secili.contains(k); }
};

// The price and count fields of a kind's panel (stored keys / item labels, in stored order).
QStringList panel_alanlari(const QString& stok_adi);
// The option boxes of a kind's panel that can be ticked (item labels or Dijital options).
QStringList panel_secenekleri(const QString& stok_adi);

// A price text is "priced" unless, trimmed, it is "", "0", "0.0", "0,00" or "0,00 TL".
bool fiyatli_mi(const QString& metin);
// Kuruş mode: 1 <= v < 1000 is divided by 1000; other values are used unchanged.
Decimal kurus_cevir(const Decimal& v);

// The typed count and price fields of the kind's panel checked for saving (see
// sayi_alani_denetle): empty when every field reads, else the warning naming the first that does not.
QString panel_denetle(const QString& stok_adi, const PanelDegerleri& p);

// Card price rule of the stock cards window.
Decimal kart_fiyati(const QString& stok_adi, const PanelDegerleri& p, const std::vector<EkMadde>& ekler,
                    bool satir_secili);
// The same as "Satış Fiyatı" shows it (as many decimals as it has, two to four).
QString kart_fiyati_metni(const QString& stok_adi, const PanelDegerleri& p, const std::vector<EkMadde>& ekler,
                          bool satir_secili);

// The choices of a kind's panel that are stored beside the prices (detay::KagitSecimi, ...).
QStringList panel_secimleri(const QString& stok_adi);

// Panel -> fiyat_detaylari for the kind of `stok_adi`; kinds with option boxes also store the
// ticked ones (detay::Secili, a list of labels) and "Dijital Baskı" its choices.
Json detaylari_topla(const QString& stok_adi, const PanelDegerleri& p);
// fiyat_detaylari -> panel (stock cards window): missing keys leave their field empty, option boxes
// ticked as stored in detay::Secili, or, for details stored without it, exactly when their price is
// priced; kuruş box from KurusModu ("1", "True", "Evet"); stored choices are shown, missing ones
// keep their state.
PanelDegerleri detaylari_yukle(const QString& stok_adi, const Json& detay, const PanelDegerleri& mevcut);

// The picker's panel amount for a card of `stok_adi` (the card price rule without extra items), with
// the names of the ticked options.
struct SeciciTutari
{
    Decimal tutar;
    QStringList secenekler;
};
SeciciTutari secici_panel_tutari(const QString& stok_adi, const PanelDegerleri& p);

// What "Seç" reads: the selected table row, the panel of the row's kind, the extras shown, and the
// stored record with the row's code (nullptr when there is none). `panel_adi`: the name whose kind
// prices the card (stok::panel_adi of the record; empty: the row's name).
struct SeciciGirdisi
{
    QString kod, ad, birim, barkod, tablo_fiyati, panel_adi;
    PanelDegerleri panel;
    std::vector<EkMadde> ekler;
    const Json* kayit = nullptr;
};
// The stock line record.
Json secici_satir_kaydi(const SeciciGirdisi& g);
// Money text with `places` decimals, halves to even (the line record's satis_fiyati).
QString para_metni_cift(const Decimal& d, int places);

} // namespace stok
