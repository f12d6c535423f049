/*
 * Answers what a role may do from one constant table with a row for each right and a column for
 * each role. The lookups go through satir, which finds the row by its right; karar then picks the
 * column by the role's name, and denetle turns that decision into a result the caller can show. A
 * right without a row or a role without a column is refused, so a gap in the table denies rather
 * than grants.
 */
#include "common/yetkiler.h"

namespace yetki {

namespace {

struct Satir
{
    Hak hak;
    const char* ad;
    // The table's rows fill these by position, so their order must match its columns.
    Karar yonetici, muhasebe, tezgah, tasarim;
};

constexpr Karar I = Karar::Izinli;
constexpr Karar Y = Karar::Yasak;
constexpr Karar O = Karar::OnayGerekir;

// clang-format off
constexpr Satir TABLO[] = {
    //                                                            Yönetici Muhasebe Tezgâh Tasarım
    {Hak::Satis,             "Satış yapma",                                I, I, I, Y},
    {Hak::Tahsilat,          "Tahsilat alma",                              I, I, I, Y},
    {Hak::FiyatAltiSatis,    "Kart fiyatının altında satış",               I, I, O, Y},
    {Hak::KayitDuzeltIptal,  "Kayıtlı satış veya tahsilatı düzeltme, iptal", I, I, O, Y},
    {Hak::HesapStokSil,      "Cari hesap veya stok kartı silme",           I, I, Y, Y},
    {Hak::FiyatStokDegistir, "Fiyat ve stok kartı değiştirme",             I, I, Y, Y},
    {Hak::Raporlar,          "Raporları görme",                            I, I, Y, Y},
    {Hak::Ekstreler,         "Ekstreleri görme",                           I, I, I, Y},
    {Hak::Ayarlar,           "Ayarlar ve üretim ayarları",                 I, I, Y, Y},
    {Hak::Kullanicilar,      "Kullanıcılar",                               I, Y, Y, Y},
    {Hak::Yedekleme,         "Yedekleme",                                  I, I, Y, Y},
    {Hak::GeriYukleme,       "Geri yükleme",                               I, Y, Y, Y},
    {Hak::Teklifler,         "Teklifler",                                  I, I, Y, I},
    {Hak::StokGoruntule,     "Stok kartlarını görme",                      I, I, Y, I},
};
// clang-format on

const Satir* satir(Hak h)
{
    for (const Satir& s : TABLO)
        if (s.hak == h)
            return &s;
    return nullptr;
}

} // namespace

QStringList roller()
{
    return {QString::fromUtf8(YONETICI), QString::fromUtf8(MUHASEBE), QString::fromUtf8(TEZGAH),
            QString::fromUtf8(TASARIM)};
}

bool rol_gecerli(const QString& rol)
{
    // The match is exact, including case and accents: "yönetici" is not a role.
    return roller().contains(rol);
}

const std::vector<Hak>& haklar()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order is that of the table's rows, not of the enum.
    static const std::vector<Hak> h = [] {
        std::vector<Hak> v;
        for (const Satir& s : TABLO)
            v.push_back(s.hak);
        return v;
    }();
    return h;
}

QString hak_adi(Hak h)
{
    const Satir* s = satir(h);
    return s ? QString::fromUtf8(s->ad) : QString();
}

Karar karar(const QString& rol, Hak h)
{
    const Satir* s = satir(h);
    if (!s)
        return Karar::Yasak;
    if (rol == QString::fromUtf8(YONETICI))
        return s->yonetici;
    if (rol == QString::fromUtf8(MUHASEBE))
        return s->muhasebe;
    if (rol == QString::fromUtf8(TEZGAH))
        return s->tezgah;
    if (rol == QString::fromUtf8(TASARIM))
        return s->tasarim;
    return Karar::Yasak; // an unknown role may do nothing
}

QString karar_metni(Karar k)
{
    // Yasak leaves the switch and shares the final return with a value outside the enum.
    switch (k) {
    case Karar::Izinli:
        return QStringLiteral("İzinli");
    case Karar::OnayGerekir:
        return QStringLiteral("Yönetici onayı");
    case Karar::Yasak:
        break;
    }
    return QStringLiteral("Yok");
}

QString yetki_ipucu(Hak h)
{
    return QStringLiteral("Bu işlem için yetkiniz yok: %1").arg(hak_adi(h));
}

IslemSonucu denetle(const QString& rol, Hak h, bool onayli)
{
    // Approval counts only where the table says OnayGerekir. For the Tezgâh role, FiyatAltiSatis
    // passes with onayli true and otherwise returns the approval notice, while HesapStokSil is
    // refused either way.
    const Karar k = karar(rol, h);
    if (k == Karar::Izinli || (k == Karar::OnayGerekir && onayli))
        return IslemSonucu::tamam();
    if (k == Karar::OnayGerekir)
        return IslemSonucu::uyari(QString::fromUtf8(ONAY_BASLIGI), QString::fromUtf8(ONAY_METNI));
    return IslemSonucu::uyari(QStringLiteral("Yetki Yok"), yetki_ipucu(h));
}

} // namespace yetki
