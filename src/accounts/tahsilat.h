#pragma once
// Collections: the collections counter, the collection record, saving (replace-by-pair at the front,
// codes and numbers as typed), cancelling (remove-by-pair) and loading an existing collection for
// editing. Saving and cancelling are each one change of the data store (depo::Depo::islem): the
// movement and its audit-trail entry ("tahsilat", "CARI belge_no") are written together or not at
// all.
#include "common/depo.h"
#include "common/sonuc.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace cari {

// "T-" and five digits.
QString tahsilat_no_metni(long long n);
// Draws the next free number under the counter's lock: the counter's value (1 when the file is
// missing, empty or not only digits), skipping every number a stored movement of any account already
// has (compared trimmed); writes the number after it back. On failure no number and the error the
// window shows ("Yeni makbuz numarası alınamadı: ..."); nothing changed.
depo::Deger<QString> generate_belge_no(const QString& klasor);
// Number a new collection starts with: drawn as above, so two windows never propose one number and
// a second collection never lands on the first. When the counter cannot be written, the first
// number from the counter's value on that no stored movement has (nothing written).
QString yeni_tahsilat_no(const QString& klasor);

// Balance by the collections window's reading (no movements or unreadable ones: 0).
double hesap_bakiyesi_hesapla(const QString& klasor, const QString& kod);

// What a new collections window opens with, from one reading of the movements: the account's
// balance and a new number (drawn as yeni_tahsilat_no does).
struct TahsilatAcilisi
{
    double bakiye = 0;
    QString no;
};
TahsilatAcilisi tahsilat_acilisi(const QString& klasor, const QString& kod);
// "Hesap Bakiyesi:" text: the absolute value with " TL" and the direction of a balance that is not
// zero: "750,00 TL (Borçlu)" (debits above credits), "250,00 TL (Alacaklı)".
QString bakiye_metni(double bakiye);

// The amount field: a plain decimal number with "," or "." before the decimals, or the form the
// program shows ("1.069,00", "." between groups of three); a trailing "TL" is allowed.
std::optional<double> tutar_oku(const QString& alan);
// The amount field checked for saving: `tutar` set when it reads, is above 0 and small enough for
// its kuruş to stay exact; otherwise the title and text of the message.
struct TutarDenetimi
{
    std::optional<double> tutar;
    QString baslik, metin;
};
TutarDenetimi tahsilat_tutari_denetle(const QString& alan);

struct TahsilatGirdisi
{
    QString cari_kodu, grup, unvan, odeme_sekli, belge_no, aciklama;
    double tutar = 0;
    QDateTime zaman; // the collection's date and time
    // When set, stored as `tarih` as it is instead of `zaman`: a collection saved again with its date
    // untouched keeps the stored text.
    QString tarih_metni;
    double hesap_bakiye = 0;
    QString kapatilan_belge; // the sale it pays ("Kapatılan Satış:"), empty for none
};
depo::Kayit tahsilat_kaydi(const TahsilatGirdisi& g);

// True when the account already has a movement with exactly this number.
bool tahsilat_no_kullanilmis(const QString& klasor, const QString& kod, const QString& belge_no);

// Saves: reads the balance fresh into `g.hesap_bakiye`, then replaces the account's movements with
// the same number and puts the record at the front.
IslemSonucu tahsilat_kaydet(const QString& klasor, TahsilatGirdisi& g);

// What a number holds in the movement file at the moment of saving.
enum class NoDurumu { Serbest, HesaptaVar, BaskaHesaptaVar };
struct TahsilatKaydi
{
    IslemSonucu sonuc;
    bool yazildi = false; // the collection was written (false: stopped by the number checks)
    NoDurumu no = NoDurumu::Serbest;
    QString baska_kod;       // BaskaHesaptaVar: the account that has the number
    double bakiye_sonra = 0; // the account's balance after the save (collections reading)
};
// The window's save, with one read of the movement file under its lock: the balance before
// (`g.hesap_bakiye`) and after, and, for a number the window was not opened with (`yeni_numara`), the
// checks: a number another account has (compared trimmed) stops the save; one this account has stops
// it unless `yerine_gecsin`. A stopped save writes nothing and says why in `no`.
TahsilatKaydi tahsilat_kaydet(const QString& klasor, TahsilatGirdisi& g, bool yeni_numara, bool yerine_gecsin);
// Cancels: drops every movement of the account with the number; no such movement changes nothing.
// `neden`: the reason the user gave (kept in the audit-trail entry); `kaldirildi`: whether a
// movement was removed. The session's role needs the right to cancel a saved collection; a role
// that needs a manager's approval passes `onayli` (approved for this one cancel), else it is refused
// before anything is written.
IslemSonucu tahsilat_iptal(const QString& klasor, const QString& kod, const QString& belge_no,
                           const QString& neden = QString(), bool* kaldirildi = nullptr, bool onayli = false);

struct TahsilatDuzenleme
{
    std::optional<QDate> tarih;
    std::optional<QTime> saat; // when the stored date has a time
    QString belge_no, odeme_sekli, tutar, aciklama;
    QString kapatilan_belge;
    QString tarih_metni; // the stored `tarih` as it is
};
// Whether the window's fields (`alanlar`, its date and time included) still hold the stored
// collection: the same date and time, number, payment kind, description and amount (compared as
// amounts, so "1250.50" and "1250,5" are one). Saving such a collection writes nothing.
bool tahsilat_degismedi(const TahsilatDuzenleme& kayitli, const TahsilatDuzenleme& alanlar);
// Values of the stored collection with that number, for the edit mode. Only movements of the account
// count (another account may use the same number); the last one in file order wins.
std::optional<TahsilatDuzenleme> tahsilat_duzenleme_yukle(const QString& klasor, const QString& kod,
                                                          const QString& belge_no);

} // namespace cari
