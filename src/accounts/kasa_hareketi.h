#pragma once
// Cash movements: money put into or taken out of the till that belongs to no account (change
// money, a purchase paid in cash, the day's cash taken to the bank). Each is one record of the data
// file kasa_hareketleri.json in the data folder, so backups carry it and a restore puts it back; no
// account's balance moves. The cash report lists them beside the collections.
//
// A record has the keys the cash report reads from a movement: `tarih` (dd.mm.yyyy HH:MM:SS),
// `islem_tipi` ("KASA GİRİŞİ" or "KASA ÇIKIŞI"), `odeme_sekli`, `belge_no` ("K-" and five digits),
// `aciklama`, `alacak` (money in, money text) and `borc` (money out), and `kayit_zamani`, the
// moment it was saved.
#include "common/depo.h"
#include "common/sonuc.h"
#include "common/veri_dosyalari.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace kasa {

namespace dosya {
inline constexpr const auto& hareketler = veri_dosyasi::kasa_hareketleri;
} // namespace dosya

namespace anahtar {
inline constexpr char kayit_zamani[] = "kayit_zamani";
// Values of islem_tipi.
inline constexpr char KASA_GIRISI[] = "KASA GİRİŞİ";
inline constexpr char KASA_CIKISI[] = "KASA ÇIKIŞI";
} // namespace anahtar

// The payment kinds the window offers; another typed kind is kept as typed.
QStringList odeme_sekilleri(); // "Nakit", "Kredi Kartı", "Banka Havalesi"

enum class Yon { Giris, Cikis };

struct KasaGirdisi
{
    QDateTime tarih; // the date and time of the movement, as entered
    Yon yon = Yon::Giris;
    QString odeme_sekli, aciklama;
    double tutar = 0;
};

// "K-" and n zero-padded to five digits.
QString kasa_no_metni(long long n);
// The number the next movement gets: one after the highest "K-" number in the file (K-00001 for
// an empty or missing file). The file is its own counter, so a restored backup goes on from its
// numbers and two windows never store one number twice.
QString siradaki_kasa_no(const QString& veri_klasoru);

// The amount field: the collections window's reading; the title and text of the message when it
// does not read, is not above 0, or is too large for its kuruş to stay exact.
struct KasaTutari
{
    std::optional<double> tutar;
    QString baslik, metin;
};
KasaTutari kasa_tutari_denetle(const QString& alan);

Json kasa_kaydi(const KasaGirdisi& g, const QString& belge_no, const QDateTime& kayit_zamani);

struct KasaKaydi
{
    IslemSonucu sonuc;
    QString belge_no; // the number the record was stored under
};
// Appends the record under the file's lock, with the next number drawn in the same change.
KasaKaydi kasa_hareketi_kaydet(const QString& veri_klasoru, const KasaGirdisi& g);

} // namespace kasa
