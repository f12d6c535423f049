#pragma once
// The reads the due-date computations need, in one place: the movements of every account (or of
// one) with their due dates, the titles and groups of the account file. A SATIŞ movement without a
// `vade_tarihi` takes the one of its sale record, when the sales file has one. The computations
// themselves (vade.h) read no file.
#include "accounts/vade.h"
#include <QString>
#include <vector>

namespace vade {

struct HesapHareketleri
{
    QString kod;                     // trimmed
    QString unvan;                   // the account file's title, else that of the account's first movement
    QString grup;                    // musteri_grubu of the account file ("" when the account has no card)
    std::vector<Hareket> hareketler; // in file order
};

// Every account code of the movement file, in the order of its first movement. Missing or damaged
// files read as empty.
// `kartlar` false: without the titles and groups of the account file (the reminder's count).
std::vector<HesapHareketleri> tum_hesap_hareketleri(const QString& klasor, bool kartlar = true);
// The movements of one account (code compared trimmed).
HesapHareketleri hesap_hareketleri(const QString& klasor, const QString& kod);
// The account's sales still open as of the day, oldest due date first (the collections window's
// "Kapatılan Satış:").
std::vector<Kalem> acik_satislar(const QString& klasor, const QString& kod, const QDate& gun);
// "SN000001 – 350,00 TL, vade 01.05.2026"
QString acik_satis_metni(const Kalem& k);

} // namespace vade
