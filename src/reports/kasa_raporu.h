#pragma once
// Cash report: the collections, payments and cash withdrawals of a date range (start day 00:00:00
// to end day 23:59:59), narrowed by type and payment kind, with the cash carried over from before
// the range (every earlier cash movement, whatever the filters), money in and out and the balance.
#include "reports/rapor_ortak.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <string_view>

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
};

struct KasaRaporu
{
    Tablo tablo;
    double devreden = 0, giris = 0, cikis = 0, kasa = 0;
    QString bitis; // the end field's text after the end-before-start rule
    bool bitis_degisti = false;
    QString kriter_satiri; // "RAPOR KRİTERLERİ:  Tarih Aralığı 01.03.2025 - 31.03.2025"
    KasaAltBilgi alt_bilgi() const;
};

// A movement's moment as a number yyyymmddHHMMSS from dd.mm.yyyy HH:MM:SS, dd.mm.yyyy HH:MM or
// dd.mm.yyyy (one or two digits for day, month, hours, minutes, seconds); LLONG_MIN when it fits
// none.
long long kasa_ani(std::string_view tarih);
// A date field: dd.mm.yyyy after trimming, else nothing.
std::optional<QDate> tarih_alani(const QString& metin);
QString bos_kriter_satiri(); // "RAPOR KRİTERLERİ: –"
KasaAltBilgi bos_alt_bilgi();

KasaRaporu kasa_hesapla(const json_file::BuyukListe& hareketler, const KasaKriteri& kriter);
// From the movement file (missing or damaged: no movements).
KasaRaporu kasa_raporu(const QString& hareket_dosyasi, const KasaKriteri& kriter);

IslemSonucu kasa_pdf(const QString& hedef, const Tablo& tablo, const KasaAltBilgi& alt, const QString& firma,
                     const QDateTime& an);
IslemSonucu kasa_xlsx(const QString& hedef, const Tablo& tablo, const KasaAltBilgi& alt);
// Semicolon-separated, UTF-8 with a byte-order mark; a cell a spreadsheet would run as a formula
// gets a leading apostrophe.
QByteArray kasa_csv_baytlari(const Tablo& tablo, const KasaAltBilgi& alt);
// "Ms Excel": a workbook, or CSV for a ".csv" name (any case) or when the workbook cannot be
// written (then beside it, with the extension replaced by ".csv"). The result carries the message
// to show: ok with "Excel" and the saved path, or the failure.
IslemSonucu kasa_excel_kaydet(const QString& secilen, const Tablo& tablo, const KasaAltBilgi& alt);

} // namespace rapor
