/*
 * Turns the text typed for a new stock card into checked values and a result mapping. The dialog
 * calls giris_denetle first, which gives a warning or nothing, and then giris_sonucu, which fills
 * a missing price from the other one and changes the passed struct to match. Both ways of reading
 * the count go through adet_oku, so they share its fallback to 1.
 */
#include "stock/stok_girisi.h"
#include "common/decimal.h"
#include "common/json_file.h"
#include "common/money.h"
#include "stock/stok_anahtarlari.h"
#include <QRandomGenerator>
#include <QRegularExpression>

namespace stok {

QString barkod_olustur()
{
    QString s;
    s.reserve(13);
    for (int i = 0; i < 13; ++i)
        s.append(QChar(QLatin1Char(static_cast<char>('0' + QRandomGenerator::global()->bounded(10)))));
    return s;
}

namespace {
// The count; `pozitif_degil` tells when a readable count was 0 or less.
long long adet_oku(const QString& metin, bool* pozitif_degil)
{
    QString t = metin.trimmed();
    if (t.isEmpty())
        t = QStringLiteral("1");
    // With a point for the comma, "2,7" parses as 2.7 and is cut to 2 below.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<Decimal> d = Decimal::parse(t.toStdString());
    if (!d)
        return 1;
    // Cut towards zero: the integer part of the plain text.
    const QString duz = QString::fromStdString(d->to_string());
    // Text without a point comes back whole, so "12" stays 12. "0.9" leaves "0", which is not
    // positive and ends as 1 with the flag set.
    const QString tam = duz.section(QLatin1Char('.'), 0, 0);
    bool ok = false;
    const long long n = tam.toLongLong(&ok);
    // An integer part too long for long long also ends here; the flag stays unset.
    if (!ok)
        return 1;
    if (n <= 0) {
        if (pozitif_degil)
            *pozitif_degil = true;
        return 1;
    }
    return n;
}
} // namespace

long long giris_adedi(const QString& metin)
{
    return adet_oku(metin, nullptr);
}

QString virgullu_sayi(double v)
{
    QString s = QString::fromStdString(Decimal::from_double(v).to_string());
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString sayi_alani_denetle(const QString& etiket, const QString& metin)
{
    QString t = metin;
    t.remove(QStringLiteral("TL")).remove(QChar(0x20BA));
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    if (t.isEmpty())
        return {};
    static const QRegularExpression bicim(QStringLiteral("^[+-]?[0-9.,]*[0-9][0-9.,]*$"));
    // The pattern asks for at least one digit, so a lone sign or comma is refused before the
    // conversion.
    if (!bicim.match(t).hasMatch())
        return QStringLiteral("%1 geçerli bir sayı değil: %2").arg(etiket, metin.trimmed());
    const double v = money::money_to_decimal(t).to_double();
    if (v < 0)
        return QStringLiteral("%1 eksi olamaz.").arg(etiket);
    if (!money::tutar_kesin(v))
        return QStringLiteral("%1 çok büyük; kuruşları doğru saklanamaz.").arg(etiket);
    return {};
}

QString giris_denetle(const GirisAlanlari& a)
{
    QString h = sayi_alani_denetle(QStringLiteral("Adet"), a.adet);
    // Zero passes the field check, which refuses only values below 0, so the count needs this
    // test. An empty count is let through because it is later read as 1.
    if (h.isEmpty() && !a.adet.trimmed().isEmpty() && !(money::money_to_decimal(a.adet).to_double() > 0))
        h = QStringLiteral("Adet sıfırdan büyük olmalıdır.");
    if (h.isEmpty())
        h = sayi_alani_denetle(QStringLiteral("Fiyatı (birim)"), a.birim_fiyati);
    if (h.isEmpty())
        h = sayi_alani_denetle(QStringLiteral("Satış Fiyatı"), a.satis_fiyati);
    return h;
}

Json giris_sonucu(GirisAlanlari& a)
{
    const Decimal sifir;
    Decimal birim = money::money_to_decimal(a.birim_fiyati);
    Decimal satis = money::money_to_decimal(a.satis_fiyati);
    // A price counts as missing when it is not above 0. A unit price of 12.5 beside a sale price
    // of 0 gives 12.5 for both; two zeros, or two typed prices, stay as they are.
    if (!(sifir < satis) && sifir < birim) {
        satis = birim;
        a.satis_fiyati = money::tl_format(birim);
    } else if (!(sifir < birim) && sifir < satis) {
        birim = satis;
        a.birim_fiyati = money::tl_format(satis);
    }
    bool pozitif_degil = false;
    const QString adet_metni = QString::number(adet_oku(a.adet, &pozitif_degil));
    // The field text changes only for a count of 0 or less; "2,7" stays as typed while the result
    // carries 2.
    if (pozitif_degil)
        a.adet = adet_metni;

    Json r = Json::object();
    r[anahtar::stok_kodu] = json_file::gecerli_utf8(a.kod.trimmed().toStdString());
    r[anahtar::stok_adi] = json_file::gecerli_utf8(a.ad.trimmed().toStdString());
    r[anahtar::birim] = money::normalize_birim(a.birim).toStdString();
    r[anahtar::barkod] = json_file::gecerli_utf8(a.barkod.trimmed().toStdString());
    r[anahtar::fiyati] = birim.to_double();
    r[anahtar::satis_fiyati] = money::tl_format(satis).toStdString();
    Json d = Json::object();
    d["Adet"] = adet_metni.toStdString();
    d["Fiyat"] = money::tl_format(birim).toStdString();
    r[anahtar::fiyat_detaylari] = std::move(d);
    return r;
}

} // namespace stok
