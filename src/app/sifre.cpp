/*
 * Reads and renews the password group of the settings file. Each reader takes the raw settings
 * afresh and checks the type of the values itself, so a missing or wrongly typed entry ends as an
 * empty string or a default answer. A password check runs from the stored text through
 * parola_denetle; a match in an older form hands the salted form to parolayi_yenile, which changes
 * the file only through the settings store.
 */
#include "app/sifre.h"
#include "app/settings_form.h"
#include "common/kullanicilar.h"
#include "common/settings.h"

namespace sifre {
namespace {

namespace A = settings::anahtar;

} // namespace

std::string saklanan_parola()
{
    const Json ayarlar = settings::ham_ayarlari_oku();
    if (!ayarlar.is_object())
        return {};
    const auto grup = ayarlar.find(A::sifre);
    if (grup == ayarlar.end() || !grup->is_object())
        return {};
    const auto p = grup->find(A::parola);
    if (p == grup->end() || p->is_null())
        return {};
    if (p->is_string())
        return p->get<std::string>();
    if (p->is_number())
        return p->dump(-1, ' ', false, Json::error_handler_t::replace); // a number typed in by hand counts as its text
    // A boolean, array or object counts as no password, just as null does.
    return {};
}

QString saklanan_ipucu()
{
    const Json ayarlar = settings::ham_ayarlari_oku();
    const auto g = ayarlar.find(A::sifre);
    if (g == ayarlar.end() || !g->is_object())
        return {};
    const auto i = g->find(A::ipucu);
    return i != g->end() && i->is_string() ? QString::fromStdString(i->get<std::string>()).trimmed() : QString();
}

bool acilista_sorulur()
{
    if (QString::fromStdString(saklanan_parola()).trimmed().isEmpty())
        return false;
    const Json ayarlar = settings::ham_ayarlari_oku();
    const auto grup = ayarlar.find(A::sifre);
    if (grup == ayarlar.end() || !grup->is_object())
        return true;
    const auto sor = grup->find(A::acilista_sor);
    return sor == grup->end() || !sor->is_boolean() || sor->get<bool>();
}

bool parolayi_yenile(const std::string& eski, const std::string& yeni)
{
    if (yeni.empty() || eski == yeni)
        return false;
    // Set inside the callback, so a refusal there gives false whatever ayarlari_degistir reports
    // for it.
    bool degisti = false;
    const IslemSonucu sonuc = settings::ayar_deposu()->ayarlari_degistir(
        {kullanicilar::oturum().kullanici_adi, QStringLiteral("Parola özeti yenilendi")}, [&](Json& ayarlar) {
            auto grup = ayarlar.find(A::sifre);
            if (grup == ayarlar.end() || !grup->is_object())
                return false;
            auto p = grup->find(A::parola);
            if (p == grup->end())
                return false;
            // The same conversion to text as in saklanan_parola: a hand-typed 1234 must compare
            // equal to the "1234" read earlier, or the new form would not replace it.
            const std::string simdiki = p->is_string()   ? p->get<std::string>()
                                        : p->is_number() ? p->dump(-1, ' ', false, Json::error_handler_t::replace)
                                                         : std::string();
            if (simdiki != eski)
                return false; // changed in the meantime: leave it to whoever changed it
            *p = yeni;
            degisti = true;
            return true;
        });
    return sonuc.ok() && degisti;
}

bool check_password(const QString& text)
{
    const std::string saklanan = saklanan_parola();
    const Denetim d = parola_denetle(saklanan, text);
    // The rewrite's result does not touch the answer: a right password is accepted even when the
    // file could not be written.
    if (d.kabul && !d.yeni_bicim.empty())
        parolayi_yenile(saklanan, d.yeni_bicim);
    return d.kabul;
}

} // namespace sifre
