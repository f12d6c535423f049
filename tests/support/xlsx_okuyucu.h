#pragma once
// A workbook opened again as a spreadsheet reads it: each cell of the first sheet with its kind
// (text or number), its value and the number format its style names ("#,##0.00", "dd.mm.yyyy").
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTime>

namespace test_support {

struct KitapHucresi
{
    bool sayi = false; // a number cell (dates and times are numbers with a date format)
    QString metin;     // text cells
    double deger = 0;  // number cells
    QString bicim;     // the style's number format; "General" when none
    bool kalin = false;

    QDate tarih() const; // number as a spreadsheet date (serial days from 30.12.1899)
    QTime saat() const;  // its fraction of a day
};

struct CalismaKitabi
{
    QMap<QString, KitapHucresi> hucre; // "A1" -> cell
    QStringList birlesik;
    QStringList genislik; // column widths, whole characters
    QString sayfa_adi;

    KitapHucresi at(const char* sutun, int satir) const
    {
        return hucre.value(QString::fromLatin1(sutun) + QString::number(satir));
    }
    // A cell's text as a reader sees it: the text, or the number in its format's Turkish view
    // ("1.234,50", "07.12.2026", "14:05").
    QString gorunen(const char* sutun, int satir) const;
};

CalismaKitabi kitap_oku(const QString& xlsx);
QByteArray zip_uyesi_oku(const QString& zip, const char* ad);

} // namespace test_support
