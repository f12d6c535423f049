#pragma once
// Data keys of stok_verileri.json and of the stock line record, and the names of the stock kinds
// with the labels of their price panels.
#include <QString>
#include <QStringList>

namespace stok {

namespace anahtar {
// stock record, in the writer's order
inline constexpr char stok_kodu[] = "stok_kodu";
inline constexpr char stok_adi[] = "stok_adi";
inline constexpr char birim[] = "birim";
inline constexpr char decimals[] = "decimals";
inline constexpr char unit_price_dec[] = "unit_price_dec";
inline constexpr char satis_fiyati[] = "satis_fiyati";
inline constexpr char fiyati[] = "fiyati";
inline constexpr char unit_price[] = "unit_price";
inline constexpr char barkod[] = "barkod";
inline constexpr char fiyat_detaylari[] = "fiyat_detaylari";
inline constexpr char ek_maddeler[] = "ek_maddeler";
// The card's price panel when it is not the one its name selects (a kind name, or STANDART).
inline constexpr char fiyat_paneli[] = "fiyat_paneli";
// The quantity on hand, for cards that hold one (a number, or text read as a typed amount).
inline constexpr char stok_miktari[] = "stok_miktari";
// extra item
inline constexpr char ad[] = "ad";
inline constexpr char fiyat[] = "fiyat";
inline constexpr char secili[] = "secili";
// stock line record
inline constexpr char miktar[] = "miktar";
inline constexpr char kurus_modu[] = "kurus_modu";
inline constexpr char alt_maddeler[] = "alt_maddeler";
} // namespace anahtar

// fiyat_detaylari keys
namespace detay {
inline constexpr char Adet[] = "Adet";
inline constexpr char Fiyat[] = "Fiyat";
inline constexpr char KurusModu[] = "KurusModu";
inline constexpr char RenkAdedi[] = "Renk Adedi";
inline constexpr char Miktar[] = "Miktar";
inline constexpr char KagitOzelligi[] = "Kağıt Özelliği";
inline constexpr char TekYon[] = "Tek Yön";
inline constexpr char OnArka[] = "Ön/Arka";
inline constexpr char Selefon[] = "Selefon";
inline constexpr char ParlakMat[] = "Parlak/Mat";
inline constexpr char Gramaj[] = "Gramaj";
inline constexpr char YarimKesim[] = "Yarım Kesim";
inline constexpr char BaskiKalipAdedi[] = "Baskı Kalıp Adedi";
// The panel's choices beside its prices: the "Dijital Baskı" paper kind, gloss and grams, and the
// list of ticked option boxes (without it, a box is ticked when its price is priced).
inline constexpr char KagitSecimi[] = "Kağıt Özelliği Seçimi";
inline constexpr char ParlakMatSecimi[] = "Parlak/Mat Seçimi";
inline constexpr char GramajGr[] = "Gramaj (gr)";
inline constexpr char Secili[] = "Seçili";
} // namespace detay

// The six kinds with a price panel of their own; every other name is a plain card.
enum class Tur { Duz, Grafik, Film, Dijital, Klise, Matbaa, Kagit };

inline const QString STOK_SEC = QStringLiteral("Stok Seç");
inline const QString GRAFIK = QStringLiteral("Grafik Çalışma");
inline const QString FILM = QStringLiteral("Film");
inline const QString DIJITAL = QStringLiteral("Dijital Baskı");
inline const QString KLISE = QStringLiteral("Klişe");
inline const QString MATBAA = QStringLiteral("Matbaa Baskısı");
inline const QString KAGIT = QStringLiteral("Kağıt / Karton");
// The plain panel (Adet × Fiyat) as a "Fiyat Paneli" choice.
inline const QString STANDART = QStringLiteral("Standart");

// Kind of a stock name (spaces trimmed, compared by Turkish case folding, text::tr_katla).
Tur tur(const QString& stok_adi);
// "Grafik Çalışma", "Film", ..., in the order of the name choice.
const QStringList& tur_adlari();
// The "Fiyat Paneli" choices: STANDART, then the six kind names.
const QStringList& panel_adlari();
// The choice of the panel that `stok_adi` selects (STANDART for any other name).
QString varsayilan_panel(const QString& stok_adi);
// The name whose kind is `fiyat_paneli` when that is one of the choices, else `stok_adi`: what the
// price rules take as the card's kind.
QString panel_adi(const QString& stok_adi, const QString& fiyat_paneli);
// The units of the "Birim" choices.
const QStringList& birimler();

// Item labels of the panels, in their order.
const QStringList& klise_kalemleri();  // 16
const QStringList& kagit_kalemleri();  // 21
const QStringList& matbaa_kalemleri(); // 7 finishing items
// The four option boxes of "Dijital Baskı" that can be ticked, in their order.
const QStringList& dijital_secenekleri();
// The seven price fields of "Dijital Baskı", in column order.
const QStringList& dijital_fiyatlari();

} // namespace stok
