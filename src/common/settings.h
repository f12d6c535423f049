#pragma once
// The shared settings of the data store: defaults, merge (stored value always wins, unknown keys
// stay), raw read and write, dotted lookup, company details.
#include "common/depo.h"
#include "common/sonuc.h"
#include <QString>
#include <QStringList>
#include <memory>

using Json = nlohmann::ordered_json;

namespace settings {

// Keys of ayarlar.json.
namespace anahtar {
inline constexpr char sirket[] = "sirket";
inline constexpr char unvan[] = "unvan";
inline constexpr char yetkili[] = "yetkili";
inline constexpr char adres[] = "adres";
inline constexpr char il[] = "il";
inline constexpr char ilce[] = "ilce";
inline constexpr char telefon[] = "telefon";
inline constexpr char ceptelefonu[] = "ceptelefonu";
inline constexpr char faks[] = "faks"; // holds the mobile telephone of the dialog's "Cep Telefonu:"
inline constexpr char eposta[] = "eposta";
inline constexpr char web[] = "web";
inline constexpr char vergi_dairesi[] = "vergi_dairesi";
inline constexpr char vergi_no[] = "vergi_no";
inline constexpr char tel[] = "tel"; // older files: wins over telefon
inline constexpr char vd[] = "vd";   // older files: vergi_dairesi when that is missing
inline constexpr char vn[] = "vn";   // older files: vergi_no when that is missing
inline constexpr char sifre[] = "sifre";
inline constexpr char acilista_sor[] = "acilista_sor";
inline constexpr char parola[] = "parola";
inline constexpr char ipucu[] = "ipucu";
inline constexpr char format[] = "format";
inline constexpr char para_birim[] = "para_birim";
inline constexpr char ondalik[] = "ondalik";
inline constexpr char binlik_ayrac[] = "binlik_ayrac";
inline constexpr char yedek[] = "yedek";
inline constexpr char otomatik[] = "otomatik";
inline constexpr char enabled[] = "enabled";
inline constexpr char zaman[] = "zaman";
inline constexpr char tetik[] = "tetik";
inline constexpr char dizin[] = "dizin";
inline constexpr char keep_last[] = "keep_last";
inline constexpr char secenek[] = "secenek";
inline constexpr char stok_sifir_uyar[] = "stok_sifir_uyar";
inline constexpr char vade_uyar[] = "vade_uyar";
inline constexpr char icinde_arama[] = "icinde_arama";
inline constexpr char baslangicta_cari[] = "baslangicta_cari";
inline constexpr char varsayilan_vade_gun[] = "varsayilan_vade_gun"; // "Varsayılan Vade (Gün)", whole days
inline constexpr char vade_farki_orani[] = "vade_farki_orani";       // "Aylık Vade Farkı Oranı (%)"
} // namespace anahtar

const Json& DEFAULTS(); // groups sirket, sifre, format, yedek, secenek
// The store the settings live in: that of the data folder.
std::shared_ptr<depo::Depo> ayar_deposu();
QString ayarlar_yolu(); // the file store's settings file in the data folder (tests, fuzzing)

// The settings as stored ({} when missing, unreadable or null) and their raw write.
Json ham_ayarlari_oku();
IslemSonucu ham_ayarlari_yaz(const Json& ayarlar);
Json merge_defaults(Json stored); // throws std::runtime_error when a stored group is not an object
// The stored settings merged over the defaults (throws like merge_defaults).
Json varsayilanlarla_ayarlari_oku();
// Creates the data folder, then writes the settings raw.
IslemSonucu ayarlari_kaydet(const Json& ayarlar);
// Dotted lookup over the merged settings; the caller's default when a step is missing or the value
// reached is not an object. Never throws: a stored group that is not an object reads as the
// defaults here.
Json get_setting(const QString& dotted, const Json& def);
// The fis.* keys: a number, or a number text (read like the slip's numbers); `def` otherwise.
double get_setting_number(const QString& dotted, double def);
// unvan, adres, ilce, il, telefon (tel wins), cep, eposta, web, vergi_dairesi (else vd),
// vergi_no (else vn), from the merged `sirket` group.
Json company_info();
// The given members of company_info(), trimmed, empty ones left out, joined with ", ".
QString company_line(const QStringList& keys);
// Money text by the stored `format` group (decimals, grouping, currency word).
QString ayarli_para_metni(double v);

} // namespace settings
