#pragma once
// Rows of the account movements panel: the account's movements newest first with the sub-lines of
// a sale's stock list, their colours, and the texts of the balance bar.
#include "common/depo.h"
#include <QColor>
#include <QString>
#include <vector>

namespace cari {

enum HareketSutunu { Tarih, IslemTipi, OdemeSekli, BelgeNo, Aciklama, Borc, Alacak, SUTUN_SAYISI };

struct HareketSatiri
{
    QString hucre[SUTUN_SAYISI];
    bool alt_satir = false; // a stock line under a sale
    QColor arka;            // #DCDCDC for the 1st, 3rd, ... row, white otherwise
    QColor yazi;            // #B30000 for a collection, #0000FF otherwise
};

struct HareketGorunumu
{
    enum class Durum { Okundu, Okunamadi };
    Durum durum = Durum::Okundu;
    std::vector<HareketSatiri> satirlar;
    double borc_toplam = 0, alacak_toplam = 0, bakiye = 0;
    // Balance bar; on Okunamadi the window keeps its previous texts.
    QString bakiye_degeri, durum_degeri, durum_etiketi;
};

// The status label of the bar for a balance.
QString durum_etiketi(double bakiye);

// hareketleri_yukle's work over the movements of the data folder's store (none: an empty view with
// the bar's zero texts).
HareketGorunumu hareketleri_yukle(const QString& klasor, const QString& kod);
// The same over a list of movements as read once (the panel keeps it while no change is announced).
HareketGorunumu hareketleri_yukle(const depo::ListeOkuma& liste, const QString& kod);

// What a double-click on a row opens.
enum class SatirEylemi { Yok, Tahsilat, Satis };
SatirEylemi satir_eylemi(const QStringList& degerler);

} // namespace cari
