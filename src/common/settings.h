#pragma once
// The settings file ayarlar.json: defaults, merge (stored value always wins, unknown keys stay),
// raw read and write, dotted lookup, company details.
#include "json_file.h"
#include <QString>
#include <QStringList>

namespace settings {

const Json& DEFAULTS();                // groups sirket, sifre, format, yedek, secenek
QString ayarlar_yolu();                // ayarlar.json in the data folder

Json load_ayarlar();                   // as stored; {} when missing, unreadable or null
json_file::Sonuc save_ayarlar(const Json& ayarlar, int indent = 4);
Json merge_defaults(Json stored);      // throws std::runtime_error when a stored group is not an object
Json load_settings();                  // raw read + merge (throws like merge_defaults)
json_file::Sonuc save_settings(const Json& ayarlar);  // creates the data folder, then raw write
Json get_setting(const QString& dotted, const Json& def);
double get_setting_number(const QString& dotted, double def); // the fis.* keys
Json company_info();
QString company_line(const QStringList& keys);

} // namespace settings
