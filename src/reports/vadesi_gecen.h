#pragma once
// "Vadesi Geçen Alacaklar": one row per open item due on the day or before it (by its due date),
// narrowed by minimum days late and minimum amount, latest first; the reminder letter of an
// account's overdue items; the late-payment charge ("Vade Farkı") posted as a sale; and the
// reminder at start ("Vadesi gelen N kalem var, toplam X TL.") with its per-PC "Bugün tekrar
// gösterme" memory, kept outside the data folder.
#include "accounts/vade_verisi.h"
#include "common/depo.h"
#include "common/sonuc.h"
#include "reports/rapor_ortak.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

namespace rapor {

using Json = depo::Kayit;

struct GecikenKalem
{
    QString kod, unvan, grup;
    vade::Kalem kalem;
    int gecikme = 0; // days late (0: due today)
};

struct GecikmeKriteri
{
    QDate gun;
    int en_az_gun = 0;         // "En Az Gecikme (Gün):"
    long long en_az_tutar = 0; // "En Az Tutar:", kuruş
    QString arama;             // "Cari Seç:"
};

// Items due on or before the day, sorted by days late (most first), then code and date; items whose
// due date does not read are not in this list (the ageing report shows them).
std::vector<GecikenKalem> geciken_kalemler(const std::vector<vade::HesapHareketleri>& hesaplar,
                                           const GecikmeKriteri& kriter);
std::vector<GecikenKalem> geciken_kalemler(const QString& klasor, const GecikmeKriteri& kriter);
// Cari, Belge No, Tarih, Vade, Gecikme (Gün), Kalan.
QStringList geciken_basliklari();
Tablo geciken_tablosu(const std::vector<GecikenKalem>& kalemler);
// Typed filters (days; an amount in kuruş): "" reads as 0; otherwise a warning ("Uyarı") naming the
// field.
Sonuclu<int> gun_filtresi_oku(const QString& metin);
Sonuclu<long long> tutar_filtresi_oku(const QString& metin);

// ---- Reminder letter ----

// An A4 letter in the firm's name to the account: its overdue items (Belge No, Tarih, Vade,
// Gecikme, Kalan) and their total. `kalemler` are that account's items.
IslemSonucu hatirlatma_pdf(const QString& hedef, const std::vector<GecikenKalem>& kalemler, const QDate& gun,
                           const QString& firma);
// The items of one account out of a list.
std::vector<GecikenKalem> hesabin_kalemleri(const std::vector<GecikenKalem>& kalemler, const QString& kod);

// ---- Late-payment charge ----

struct VadeFarkiSatiri
{
    int kdv = 0;       // rate in percent
    long long net = 0; // kuruş, VAT excluded
};
struct VadeFarki
{
    long long tutar = 0;                   // remaining x rate / 100 x days / 30, VAT excluded
    std::vector<VadeFarkiSatiri> satirlar; // by the VAT rates of the sale's lines, in proportion
    QString aciklama;                      // "Vade Farkı – SN000042 (45 gün)"
};
// The charge on an item; the VAT rates come from the lines of `satis` (the sale record, or null).
VadeFarki vade_farki_hesapla(const GecikenKalem& k, const Decimal& aylik_oran, const Json& satis);
// The sale record of the charge: one line per VAT rate ("KDV Hariç"), dated `an`, due the same day.
Json vade_farki_satisi(const GecikenKalem& k, const VadeFarki& v, const QString& belge_no, const QDateTime& an);
// Computes and posts the charge through the usual sale save path with the next sale number.
// `belge_no` gets the number used.
IslemSonucu vade_farki_kaydet(const QString& klasor, const GecikenKalem& k, const Decimal& aylik_oran,
                              const QDateTime& an, QString* belge_no = nullptr);

// ---- Reminder at start ----

struct VadesiGelenler
{
    int adet = 0;
    long long toplam = 0; // kuruş
    bool var() const { return adet > 0; }
};
// Items due today or overdue (vade <= gun).
VadesiGelenler vadesi_gelenler(const std::vector<vade::HesapHareketleri>& hesaplar, const QDate& gun);
// "Vadesi gelen 3 kalem var, toplam 1.234,50 TL."
QString hatirlatma_metni(const VadesiGelenler& v);
// The per-PC memory of "Bugün tekrar gösterme": beside the data folder's root, never in it.
QString hatirlatma_hafiza_yolu();
bool bugun_gizli(const QString& hafiza_yolu, const QDate& bugun);
bool bugun_gizle(const QString& hafiza_yolu, const QDate& bugun);
// Whether the reminder is to be asked for at all: the setting secenek.vade_uyar and the memory.
bool hatirlatma_acik(const QString& hafiza_yolu, const QDate& bugun);

} // namespace rapor
