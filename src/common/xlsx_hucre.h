#pragma once
// Workbook cells a spreadsheet can sum and sort: amounts are number cells with a grouped two-decimal
// format, dates and times are date cells. The format codes are stored in the workbook's neutral form
// ("#,##0.00"), which a Turkish spreadsheet shows as #.##0,00. A text that carries a mark ("(B)")
// stays a text cell beside the number cell. One Yazici per workbook: it makes each format once.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace xlsx_hucre {

inline constexpr char TUTAR_BICIMI[] = "#,##0.00";
inline constexpr char TARIH_BICIMI[] = "dd.mm.yyyy";
inline constexpr char SAAT_BICIMI[] = "hh:mm";
inline constexpr char TARIH_SAAT_BICIMI[] = "dd.mm.yyyy hh:mm";

enum class Gorunum {
    Normal,
    Kalin,
};

class Yazici
{
  public:
    explicit Yazici(lxw_workbook* wb);

    // The value is written as given: the caller hands the amount rounded as its document shows it.
    void tutar(lxw_worksheet* ws, unsigned satir, unsigned sutun, double deger, Gorunum g = Gorunum::Normal);
    // A count (a quantity): a number cell in the general format.
    void sayi(lxw_worksheet* ws, unsigned satir, unsigned sutun, double deger, Gorunum g = Gorunum::Normal);
    void tarih(lxw_worksheet* ws, unsigned satir, unsigned sutun, const QDate& d, Gorunum g = Gorunum::Normal);
    void saat(lxw_worksheet* ws, unsigned satir, unsigned sutun, const QTime& t, Gorunum g = Gorunum::Normal);
    void tarih_saat(lxw_worksheet* ws, unsigned satir, unsigned sutun, const QDateTime& t, Gorunum g = Gorunum::Normal);
    // Text of the data files: a date cell when it reads as d.m.yyyy (one- or two-digit day and month),
    // a time cell when it reads as H:MM or H:MM:SS; otherwise, and for an empty text, the text itself.
    void tarih_metni(lxw_worksheet* ws, unsigned satir, unsigned sutun, const QString& m, Gorunum g = Gorunum::Normal);
    void saat_metni(lxw_worksheet* ws, unsigned satir, unsigned sutun, const QString& m, Gorunum g = Gorunum::Normal);
    // "dd.mm.yyyy hh:mm" (a report's time): a date-and-time cell, else the text.
    void tarih_saat_metni(lxw_worksheet* ws, unsigned satir, unsigned sutun, const QString& m,
                          Gorunum g = Gorunum::Normal);
    // Text, cut to what a cell holds (32767 characters).
    void metin(lxw_worksheet* ws, unsigned satir, unsigned sutun, const QString& m, Gorunum g = Gorunum::Normal);

  private:
    enum Tur { Tutar, Tarih, Saat, TarihSaat, Metin, Sayi, TUR_SAYISI };
    lxw_format* bicim(Tur t, Gorunum g);
    lxw_workbook* m_wb;
    lxw_format* m_bicimler[TUR_SAYISI][2] = {};
};

// Readers of the texts the documents write (d.m.yyyy, H:MM[:SS]); nullopt when the text is not one.
std::optional<QDate> tarih_metni_oku(const QString& m);
std::optional<QTime> saat_metni_oku(const QString& m);

} // namespace xlsx_hucre
