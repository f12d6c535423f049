/*
 * Turns a stock name into its kind and hands out the fixed label lists that go with the kinds.
 * tur() is the base: varsayilan_panel() takes its enum value as an index into tur_adlari(), so the
 * enum order and that list's order are tied together. panel_adi() puts a card's stored choice
 * before its name, and its result can be passed to tur() again. The lists are local statics, built
 * at the first call and returned by reference, so callers share one copy.
 */
#include "stock/stok_anahtarlari.h"
#include "common/text.h"

namespace stok {

// The whole trimmed name must match: " film " is Tur::Film, while "Film 35" is Tur::Duz. The table
// is folded once, at the first call; the argument is folded on each call.
Tur tur(const QString& stok_adi)
{
    // A name typed in other letter case ("KLİŞE", "dijital baskı") is that kind; compared by the
    // Turkish rule, so "DİJİTAL BASKI" is "Dijital Baskı".
    static const std::pair<QString, Tur> TURLER[] = {
        {text::tr_katla(GRAFIK), Tur::Grafik},   {text::tr_katla(FILM), Tur::Film},
        {text::tr_katla(DIJITAL), Tur::Dijital}, {text::tr_katla(KLISE), Tur::Klise},
        {text::tr_katla(MATBAA), Tur::Matbaa},   {text::tr_katla(KAGIT), Tur::Kagit}};
    const QString a = text::tr_katla(stok_adi.trimmed());
    for (const auto& [ad, t] : TURLER)
        if (a == ad)
            return t;
    return Tur::Duz;
}

const QStringList& tur_adlari()
{
    // Must keep the order of the Tur enumerators after Duz, since varsayilan_panel() picks an
    // entry by enum value.
    static const QStringList l = {GRAFIK, FILM, DIJITAL, KLISE, MATBAA, KAGIT};
    return l;
}

const QStringList& panel_adlari()
{
    static const QStringList l = QStringList{STANDART} + tur_adlari();
    return l;
}

QString varsayilan_panel(const QString& stok_adi)
{
    const Tur t = tur(stok_adi);
    // Duz is 0 and has no entry in tur_adlari(), hence the minus one: Dijital is 3 and takes index
    // 2, DIJITAL. Duz is answered first, as it would give index -1.
    return t == Tur::Duz ? STANDART : tur_adlari().value(static_cast<int>(t) - 1);
}

QString panel_adi(const QString& stok_adi, const QString& fiyat_paneli)
{
    const QString p = fiyat_paneli.trimmed();
    // Returns the list's own spelling, whatever letter case was stored. STANDART is among the
    // choices, and tur() reads it as Duz, so a card named "Film" can still be put on the plain
    // panel.
    for (const QString& a : panel_adlari())
        if (text::tr_katla(a) == text::tr_katla(p))
            return a;
    // An empty or unknown choice ends here, and the name comes back untrimmed.
    return stok_adi;
}

const QStringList& birimler()
{
    static const QStringList l = {QStringLiteral("Adet"), QStringLiteral("cm2"),   QStringLiteral("litre"),
                                  QStringLiteral("kg"),   QStringLiteral("metre"), QStringLiteral("paket")};
    return l;
}

const QStringList& klise_kalemleri()
{
    static const QStringList l = {QStringLiteral("1.5mm varak"), QStringLiteral("1.5mm gofre + karşılık"),
                                  QStringLiteral("3mm varak"),   QStringLiteral("3mm gofre + karşılık"),
                                  QStringLiteral("4mm frekans"), QStringLiteral("4mm gofre + karşılık"),
                                  QStringLiteral("5mm frekans"), QStringLiteral("5mm gofre + karşılık"),
                                  QStringLiteral("7mm varak"),   QStringLiteral("Print Klişe"),
                                  QStringLiteral("1.5mm parça"), QStringLiteral("3mm parça"),
                                  QStringLiteral("4mm parça"),   QStringLiteral("5mm parça"),
                                  QStringLiteral("7mm parça"),   QStringLiteral("print klişe parça")};
    return l;
}

const QStringList& kagit_kalemleri()
{
    static const QStringList l = {
        QStringLiteral("Hamur 80-90-110 gr."), QStringLiteral("Kuşe parlak 90"),  QStringLiteral("Kuşe parlak 120"),
        QStringLiteral("Kuşe parlak 150"),     QStringLiteral("Kuşe parlak 170"), QStringLiteral("Kuşe parlak 200"),
        QStringLiteral("Kuşe parlak 250"),     QStringLiteral("Kuşe parlak 300"), QStringLiteral("Kuşe parlak 350"),
        QStringLiteral("Kuşe mat 90"),         QStringLiteral("Kuşe mat 120"),    QStringLiteral("Kuşe mat 150"),
        QStringLiteral("Kuşe mat 170"),        QStringLiteral("Kuşe mat 200"),    QStringLiteral("Kuşe mat 250"),
        QStringLiteral("Kuşe mat 300"),        QStringLiteral("Kuşe mat 350"),    QStringLiteral("Tuale Fantazi 300"),
        QStringLiteral("Tuale Fantazi 350"),   QStringLiteral("Sticker"),         QStringLiteral("PVC")};
    return l;
}

const QStringList& matbaa_kalemleri()
{
    static const QStringList l = {QStringLiteral("Kağıt/Karton"),   QStringLiteral("Traj Fazlası"),
                                  QStringLiteral("Matbaa Selefon"), QStringLiteral("Bıçak"),
                                  QStringLiteral("Delik"),          QStringLiteral("Kesim"),
                                  QStringLiteral("Yapıştırma")};
    return l;
}

const QStringList& dijital_secenekleri()
{
    // The detay keys are char arrays holding UTF-8 Turkish letters, so they are decoded
    // explicitly.
    static const QStringList l = {QString::fromUtf8(detay::TekYon), QString::fromUtf8(detay::OnArka),
                                  QString::fromUtf8(detay::Selefon), QString::fromUtf8(detay::YarimKesim)};
    return l;
}

const QStringList& dijital_fiyatlari()
{
    // Holds the four option boxes plus paper, gloss and grams, so positions differ between the two
    // lists: YarimKesim is index 6 here and 3 in dijital_secenekleri().
    static const QStringList l = {QString::fromUtf8(detay::KagitOzelligi), QString::fromUtf8(detay::TekYon),
                                  QString::fromUtf8(detay::OnArka),        QString::fromUtf8(detay::Selefon),
                                  QString::fromUtf8(detay::ParlakMat),     QString::fromUtf8(detay::Gramaj),
                                  QString::fromUtf8(detay::YarimKesim)};
    return l;
}

} // namespace stok
