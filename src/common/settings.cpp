/*
 * Builds the program's settings from two sources: the JSON kept by the data folder's store and a
 * table of defaults that fills its gaps. Lookups, company details and money text each start from a
 * freshly merged copy, so a saved change shows at the next call. Saving goes straight to the store
 * without merging. The merge has a strict form, which throws on a damaged group, and a lenient
 * one, which replaces that group in the copy.
 */
#include "common/settings.h"
#include "common/app_info.h"
#include "common/kullanicilar.h"
#include "common/money.h"
#include "common/paths.h"
#include "common/veri_dosyalari.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <mutex>
#include <stdexcept>

// Stored values always win over the defaults (an empty text or null included); keys the defaults
// do not know are kept. There is no in-memory copy: every reader reads the file.

namespace settings {

namespace {

namespace A = anahtar;

Json build_defaults()
{
    const app_info::Kimlik k = app_info::kimlik();
    const QString dizin = QDir::toNativeSeparators(paths::resource_dir() + QLatin1Char('/') + k.BACKUP_DIR_NAME);
    Json d = Json::object();
    // A braced list of pairs that each begin with a string becomes a JSON object in nlohmann; one
    // item of another shape would turn the whole group into an array.
    d[A::sirket] = {{A::unvan, k.APP_NAME.toStdString()},
                    {A::yetkili, ""},
                    {A::adres, ""},
                    {A::il, ""},
                    {A::ilce, ""},
                    {A::telefon, ""},
                    {A::ceptelefonu, ""},
                    {A::eposta, ""},
                    {A::web, ""},
                    {A::vergi_dairesi, ""},
                    {A::vergi_no, ""}};
    d[A::sifre] = {{A::acilista_sor, false}, {A::parola, ""}, {A::ipucu, ""}};
    d[A::format] = {{A::para_birim, "TL"}, {A::ondalik, 2}, {A::binlik_ayrac, true}};
    d[A::yedek] = {{A::otomatik, false},
                   {A::enabled, false},
                   {A::zaman, "Her Gün"},
                   {A::tetik, "Program Kapanışında"},
                   {A::dizin, dizin.toStdString()},
                   {A::keep_last, 20}};
    d[A::secenek] = {
        {A::stok_sifir_uyar, false}, {A::vade_uyar, true}, {A::icinde_arama, true}, {A::baslangicta_cari, true}};
    // The literal decides the JSON type: 0 is kept as an integer, 0.0 as a floating-point number.
    d[A::secenek][A::varsayilan_vade_gun] = 0;
    d[A::secenek][A::vade_farki_orani] = 0.0;
    return d;
}

// strict: a stored group that is not an object is an error; otherwise it is read as the defaults
// (for lookups that must not fail on a hand-damaged file).
void merge_into(Json& stored, const Json& defaults, bool strict, const std::string& where)
{
    // Walks the defaults, not the stored keys, so unknown stored keys are never touched. A stored
    // {"format": {"ondalik": 0}} keeps its 0 and gains para_birim "TL" and binlik_ayrac true.
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        const std::string& key = it.key();
        if (it.value().is_object()) {
            auto found = stored.find(key);
            if (found == stored.end()) {
                stored[key] = Json::object();
            } else if (!found->is_object()) {
                if (strict)
                    throw std::runtime_error("ayarlar: '" + where + key + "' bir nesne değil");
                *found = Json::object();
            }
            merge_into(stored[key], it.value(), strict, where + key + ".");
        } else if (!stored.contains(key)) {
            stored[key] = it.value();
        }
    }
}

Json merged(bool strict)
{
    Json stored = ham_ayarlari_oku();
    if (!stored.is_object())
        stored = Json::object();
    merge_into(stored, DEFAULTS(), strict, std::string());
    return stored;
}

QString as_text(const Json& v)
{
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    // Integers come first because is_number() is also true for them. The unsigned branch keeps
    // values too large for a signed 64-bit number.
    if (v.is_number_integer())
        return v.is_number_unsigned() ? QString::number(v.get<unsigned long long>())
                                      : QString::number(v.get<long long>());
    if (v.is_number())
        return QString::fromStdString(v.dump(-1, ' ', false, Json::error_handler_t::replace));
    // Booleans, null, lists and objects give no text, so company_line leaves them out.
    return QString();
}

} // namespace

const Json& DEFAULTS()
{
    // The backup folder default depends on where the executable is, which is known only once the
    // application object exists; until then the table is built afresh on every call.
    if (QCoreApplication::instance()) {
        // Built once, on the first call after the application object exists; the backup folder
        // stays fixed from then on.
        static const Json d = build_defaults();
        return d;
    }
    // One table per thread, so early callers on different threads don't overwrite each other. The
    // returned reference holds the new content after the same thread's next early call.
    thread_local Json early;
    early = build_defaults();
    return early;
}

std::shared_ptr<depo::Depo> ayar_deposu()
{
    return depo::ac(paths::data_dir());
}

QString ayarlar_yolu()
{
    return paths::data_file(QLatin1String(veri_dosyasi::ayarlar));
}

Json ham_ayarlari_oku()
{
    Json j = ayar_deposu()->ayarlar();
    return j.is_object() ? j : Json::object();
}

IslemSonucu ham_ayarlari_yaz(const Json& ayarlar)
{
    // Stored settings that are not an object (damaged, or a list) are kept aside by the store first.
    return ayar_deposu()->ayarlari_yaz({kullanicilar::oturum().kullanici_adi, QStringLiteral("Ayarlar")}, ayarlar);
}

// Works on its own copy of the argument. A whole value that is not an object becomes the plain
// defaults; only a damaged group inside an object throws.
Json merge_defaults(Json stored)
{
    if (!stored.is_object())
        stored = Json::object();
    merge_into(stored, DEFAULTS(), true, std::string());
    return stored;
}

Json varsayilanlarla_ayarlari_oku()
{
    return merged(true);
}

IslemSonucu ayarlari_kaydet(const Json& ayarlar)
{
    // mkpath also succeeds when the folder is already there. On failure the store is not opened
    // and the user gets the path in the message.
    const QString dir = paths::data_dir();
    if (!QDir().mkpath(dir))
        return IslemSonucu::hata(QStringLiteral("Hata"),
                                 QStringLiteral("Veri klasörü oluşturulamadı: %1").arg(QDir::toNativeSeparators(dir)));
    return ham_ayarlari_yaz(ayarlar);
}

// Follows "format.ondalik" one key at a time through the merged copy. Since the defaults are
// merged first, `def` counts only for keys they lack too: with nothing stored, "format.ondalik"
// gives 2 whatever `def` is. A stored null is returned as null, and a list can't be stepped into.
Json get_setting(const QString& dotted, const Json& def)
{
    // `cur` points into this copy, so it must live until the result has been copied out.
    const Json all = merged(false);
    const Json* cur = &all;
    for (const QString& part : dotted.split(QLatin1Char('.'))) {
        if (!cur->is_object())
            return def;
        auto it = cur->find(part.toStdString());
        if (it == cur->end())
            return def;
        cur = &*it;
    }
    return *cur;
}

double get_setting_number(const QString& dotted, double def)
{
    return money::sayi_oku_son_ayirac(get_setting(dotted, Json(nullptr)), def);
}

Json company_info()
{
    const Json all = merged(false);
    const Json& s = all.at(A::sirket); // always an object after the merge
    // Presence decides, not content: a stored `tel` wins over `telefon`, even when it is empty. A
    // null `first` means there is no preferred key.
    auto pick = [&](const char* first, const char* second) -> Json {
        if (first && s.contains(first))
            return s[first];
        if (s.contains(second))
            return s[second];
        return Json("");
    };
    Json info = Json::object();
    info["unvan"] = pick(nullptr, A::unvan);
    info["adres"] = pick(nullptr, A::adres);
    info["ilce"] = pick(nullptr, A::ilce);
    info["il"] = pick(nullptr, A::il);
    info["telefon"] = pick(A::tel, A::telefon);
    info["cep"] = pick(nullptr, A::ceptelefonu);
    info["eposta"] = pick(nullptr, A::eposta);
    info["web"] = pick(nullptr, A::web);
    info["vergi_dairesi"] = pick(A::vergi_dairesi, A::vd);
    info["vergi_no"] = pick(A::vergi_no, A::vn);
    return info;
}

// The names are those of company_info(), so the mobile number is "cep" and not "ceptelefonu";
// unknown names are skipped. The parts follow the order of `keys`.
QString company_line(const QStringList& keys)
{
    const Json info = company_info();
    QStringList parts;
    for (const QString& k : keys) {
        auto it = info.find(k.toStdString());
        if (it == info.end())
            continue;
        const QString t = as_text(*it).trimmed();
        if (!t.isEmpty())
            parts << t;
    }
    return parts.join(QStringLiteral(", "));
}

QString ayarli_para_metni(double v)
{
    const Json f = get_setting(QString::fromLatin1(A::format), Json::object());
    const Json sec = f.is_object() ? f : Json::object();
    // Each part of the format falls back by itself when its stored type is wrong: two decimals,
    // grouping on, "TL".
    int ondalik = 2;
    if (sec.contains(A::ondalik) && sec[A::ondalik].is_number()) {
        const double o = sec[A::ondalik].get<double>();
        // The range is checked before the cast, since converting a double that does not fit an int
        // is undefined. A fraction is cut, so 2.9 gives 2; 11 or -1 leaves 2.
        if (o >= 0 && o <= 10)
            ondalik = static_cast<int>(o);
    }
    const bool binlik =
        !(sec.contains(A::binlik_ayrac) && sec[A::binlik_ayrac].is_boolean()) || sec[A::binlik_ayrac].get<bool>();
    QString birim = QStringLiteral("TL");
    if (sec.contains(A::para_birim) && sec[A::para_birim].is_string())
        birim = QString::fromStdString(sec[A::para_birim].get<std::string>());
    return money::para_metni_ayarlarla(v, ondalik, binlik, birim);
}

} // namespace settings
