#pragma once
// Collections: the counter tahsilat_belge_no.txt, the collection record, saving (replace-by-pair at
// the front, codes and numbers as typed), cancelling (remove-by-pair) and loading an existing
// collection for editing.
#include "common/json_file.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace cari {

// "T-" and five digits.
QString tahsilat_no_metni(long long n);
// Draws the next number under the counter's lock: missing counter counts 1, a counter that is not
// only digits counts 1; writes n+1 back. nullopt on failure (nothing changed).
std::optional<QString> generate_belge_no(const QString& klasor);
// Number a new collection starts with: "T-00001", or, when the counter is already past 1, the next
// number drawn from the counter.
QString yeni_tahsilat_no(const QString& klasor);

// Balance by the collections window's reading (file missing or unreadable: 0).
double hesap_bakiyesi_hesapla(const QString& klasor, const QString& kod);
// "Hesap Bakiyesi:" text: the absolute value with " TL".
QString bakiye_metni(double bakiye);

// The amount field: every "," becomes "." and the text must be a plain decimal number.
std::optional<double> tutar_oku(const QString& alan);

struct TahsilatGirdisi
{
    QString cari_kodu, grup, unvan, odeme_sekli, belge_no, aciklama;
    double tutar = 0;
    QDateTime zaman;       // moment of saving
    double hesap_bakiye = 0;
};
Json tahsilat_kaydi(const TahsilatGirdisi& g);

// True when the account already has a movement with exactly this number.
bool tahsilat_no_kullanilmis(const QString& klasor, const QString& kod, const QString& belge_no);

// Saves: reads the balance fresh into `g.hesap_bakiye`, then replaces the account's movements with
// the same number and puts the record at the front.
json_file::Sonuc tahsilat_kaydet(const QString& klasor, TahsilatGirdisi& g);
// Cancels: drops every movement of the account with the number; a missing file changes nothing.
json_file::Sonuc tahsilat_iptal(const QString& klasor, const QString& kod, const QString& belge_no);

struct TahsilatDuzenleme
{
    std::optional<QDate> tarih;
    QString belge_no, odeme_sekli, tutar, aciklama;
};
// Values of the stored collection with that number, for the edit mode. Only movements of the account
// count (another account may use the same number); the last one in file order wins.
std::optional<TahsilatDuzenleme> tahsilat_duzenleme_yukle(const QString& klasor, const QString& kod,
                                                          const QString& belge_no);

} // namespace cari
