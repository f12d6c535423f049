#pragma once
// The settings file ayarlar.json: defaults, merge (stored value always wins, unknown keys stay),
// raw read and write, dotted lookup, company details.
#include "json_file.h"
#include <QString>
#include <QStringList>

namespace settings {

const Json& DEFAULTS(); // groups sirket, sifre, format, yedek, secenek
QString ayarlar_yolu(); // ayarlar.json in the data folder

Json load_ayarlar(); // as stored; {} when missing, unreadable or null
json_file::Sonuc save_ayarlar(const Json& ayarlar, int indent = 4);
Json merge_defaults(Json stored);                    // throws std::runtime_error when a stored group is not an object
Json load_settings();                                // raw read + merge (throws like merge_defaults)
json_file::Sonuc save_settings(const Json& ayarlar); // creates the data folder, then raw write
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
