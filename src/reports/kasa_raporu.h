#pragma once
// Cash report: the collections, payments and cash withdrawals of a date range (start day 00:00:00
// to end day 23:59:59), narrowed by type and payment kind, with the cash carried over from before
// the range (every earlier cash movement of the chosen payment kind, whatever the type), money in and
// out, the balance, and the net of the listed rows per payment kind. The movements come from the
// store's movements and its cash movements; the rows are listed oldest first, movements of one
// moment in stored order, the movements before the cash movements.
#include "reports/rapor_ortak.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rapor {

enum KasaSutunu {
    KasaTarih,
    KasaSaat,
    KasaHareket,
    KasaTip,
    KasaOdeme,
    KasaKod,
    KasaBelge,
    KasaAciklama,
    KasaTutar,
    KASA_SUTUN_SAYISI
};

struct KasaKriteri
{
    QString baslangic; // the date fields as typed
    QString bitis;
    QString islem_tipi;  // "Tümü", "Tahsilat", "Ödeme" or typed
    QString odeme_sekli; // "Tümü", "Nakit", … or typed
};

// The footer texts as the window shows them ("Kayıt: 3", "Devreden: 0,00 TL", …).
struct KasaAltBilgi
{
    QString kayit, devreden, giris, cikis, kasa;
    // Net (in minus out) of the listed rows per payment kind: "Nakit: …", "Kredi Kartı: …",
    // "Havale: …", and "Diğer: …" when another kind has moved money.
    QStringList odeme_toplamlari{};
};

// The payment kinds the footer adds up: "Nakit", "Kredi Kartı", "Havale" (any kind naming a
// transfer, "Banka Havalesi" too), and every other kind together.
enum OdemeSinifi { OdemeNakit, OdemeKart, OdemeHavale, OdemeDiger, ODEME_SINIF_SAYISI };
OdemeSinifi odeme_sinifi(const QString& odeme_sekli);

struct KasaRaporu
{
    KasaRaporu() = default;
    KasaRaporu(const KasaRaporu&) = default;
    KasaRaporu(KasaRaporu&&) = default;
    KasaRaporu& operator=(const KasaRaporu&) = default;
    KasaRaporu& operator=(KasaRaporu&&) = default;
    ~KasaRaporu() { tablo_birak(tablo); } // over every year a row per cash movement
    Tablo tablo;
    double devreden = 0, giris = 0, cikis = 0, kasa = 0;
    double odeme_net[ODEME_SINIF_SAYISI] = {};
    QString bitis; // the end field's text after the end-before-start rule
    bool bitis_degisti = false;
    QString kriter_satiri; // "RAPOR KRİTERLERİ:  Tarih Aralığı 01.03.2025 - 31.03.2025"
    KasaAltBilgi alt_bilgi() const;
};

// A date field: dd.mm.yyyy after trimming, else nothing.
std::optional<QDate> tarih_alani(const QString& metin);
QString bos_kriter_satiri(); // "RAPOR KRİTERLERİ: –"
KasaAltBilgi bos_alt_bilgi();

// A row's date is shown as dd.mm.yyyy and its time as HH:MM:SS, read by the data files' date rule
// (text::tarih_ani); a date that does not read is shown as stored, without a time.
// The fields of the movements and the cash movements the report reads, in the order it reads them.
const std::vector<std::string>& kasa_alanlari();
// `hareketler` and `kasa_hareketleri` read with kasa_alanlari().
KasaRaporu kasa_hesapla(const depo::AlanListesi& hareketler, const KasaKriteri& kriter,
                        const depo::AlanListesi* kasa_hareketleri = nullptr);
// From the movements and the cash movements of the store of `klasor` (none, or a damaged list: no
// movements).
KasaRaporu kasa_raporu(const QString& klasor, const KasaKriteri& kriter);

// `kriter`: the criteria line the report was made with, printed under the head of the first page.
// A document number too long for its column goes on over further lines of its row.
IslemSonucu kasa_pdf(const QString& hedef, const Tablo& tablo, const KasaAltBilgi& alt, const QString& firma,
                     const QDateTime& an, const QString& kriter = QString());
IslemSonucu kasa_xlsx(const QString& hedef, const Tablo& tablo, const KasaAltBilgi& alt);
// Semicolon-separated, UTF-8 with a byte-order mark; a cell a spreadsheet would run as a formula
// gets a leading apostrophe.
QByteArray kasa_csv_baytlari(const Tablo& tablo, const KasaAltBilgi& alt);
// "Ms Excel": a workbook, or CSV for a ".csv" name (any case) or when the workbook cannot be
// written (then beside it, with the extension replaced by ".csv"). The result carries the message
// to show: ok with "Excel" and the saved path, or the failure.
IslemSonucu kasa_excel_kaydet(const QString& secilen, const Tablo& tablo, const KasaAltBilgi& alt);

} // namespace rapor
