#pragma once
// Roles and rights: the one table that says what each role may do. A right a role lacks is either
// refused outright or, for the counter, allowed once with a manager's approval.
#include "common/sonuc.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace yetki {

inline constexpr char YONETICI[] = "Yönetici";
inline constexpr char TEZGAH[] = "Tezgâh";
inline constexpr char MUHASEBE[] = "Muhasebe";
inline constexpr char TASARIM[] = "Tasarım";

enum class Hak {
    Satis,
    Tahsilat,
    FiyatAltiSatis,
    KayitDuzeltIptal, // edit or cancel a saved sale or collection
    HesapStokSil,
    FiyatStokDegistir,
    Raporlar,
    Ekstreler,
    Ayarlar, // settings and production settings
    Kullanicilar,
    Yedekleme,
    GeriYukleme,
    Teklifler,
    StokGoruntule,
};

enum class Karar { Izinli, Yasak, OnayGerekir };

QStringList roller();
bool rol_gecerli(const QString& rol);
const std::vector<Hak>& haklar();
QString hak_adi(Hak h);
Karar karar(const QString& rol, Hak h);
QString karar_metni(Karar k); // "İzinli", "Yok", "Yönetici onayı"

// Tooltip of a control the role may not use: it names the right.
QString yetki_ipucu(Hak h);
// Refuses what the role may not do; `onayli` is a manager's approval given for this one action.
IslemSonucu denetle(const QString& rol, Hak h, bool onayli = false);

inline constexpr char ONAY_BASLIGI[] = "Yönetici Onayı";
inline constexpr char ONAY_METNI[] = "Bu işlem için yönetici onayı gerekiyor";

} // namespace yetki
