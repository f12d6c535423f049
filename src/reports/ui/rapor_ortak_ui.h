#pragma once
// What the report windows share: the table model with alternating rows, the coloured bands, the
// bring-to-front, save dialogs with a default extension, a background job that the window waits
// for when it goes, and the printing calls (a seam tests replace).
#include "common/sonuc.h"
#include "reports/rapor_ortak.h"
#include <QAbstractTableModel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

class QBoxLayout;
class QComboBox;
class QLabel;
class QTableView;
class QThread;
class QWidget;

namespace rapor_ui {

class RaporModeli : public QAbstractTableModel
{
  public:
    RaporModeli(const QStringList& basliklar, const std::vector<Qt::Alignment>& hizalar, QObject* ust);
    void tablo_ata(rapor::Tablo t);
    const rapor::Tablo& tablo() const { return m_tablo; }
    int rowCount(const QModelIndex& ust = QModelIndex()) const override;
    int columnCount(const QModelIndex& ust = QModelIndex()) const override;
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int bolum, Qt::Orientation yon, int rol) const override;

  private:
    QStringList m_basliklar;
    std::vector<Qt::Alignment> m_hizalar;
    rapor::Tablo m_tablo;
};

// A read-only table with whole-row single selection, the given column widths and a vertical scroll bar.
QTableView* tablo_gorunumu(RaporModeli* model, const std::vector<int>& genislikler, QWidget* ust);
// A band with white bold Calibri text on a colour.
QLabel* bant(const QString& metin, const QString& renk, int punto, QWidget* ust);

// A white window background.
void beyaz_zemin(QWidget* w);
// The editable "Cari Seç:" drop-down with "Tümü" as its only entry, starting empty, at least `en`
// pixels wide, named after `etiket` and set as its buddy.
QComboBox* cari_sec_kutusu(QLabel* etiket, int en, QWidget* ust);
// The orange bottom bar, added to `kok`, with `metin` at its right in white bold Calibri 11: the label.
QLabel* alt_bant(QBoxLayout* kok, const QString& metin, QWidget* ust);

// Raised, focused and held above the other windows for 200 ms.
void one_getir(QWidget* w);

// Save dialog through ui_hooks; `uzanti` (".pdf") is added to a name without one; "" = cancelled.
QString kaydet_sor(QWidget* p, const QString& onerilen, const QString& filtre, const QString& uzanti);

// One job off the window's thread at a time; `bitti` runs on the window's thread afterwards. The
// window waits for a running job when it is destroyed.
class ArkaIs : public QObject
{
  public:
    explicit ArkaIs(QObject* ust);
    ~ArkaIs() override;
    bool calisiyor() const { return m_is != nullptr; }
    // False when a job is still running.
    bool baslat(std::function<void()> is, std::function<void()> bitti);
    void bekle(); // until the running job and its `bitti` are done (tests)

  private:
    QThread* m_is = nullptr;
    std::function<void()> m_bitti;
};

// The printing calls of the report windows: the platform's by default.
struct Yazdirma
{
    std::function<std::vector<std::string>()> yazicilar;
    std::function<std::string()> varsayilan_yazici;
    std::function<bool(const std::string& pdf, const std::string& yazici, std::string* hata)> yazdir;
    std::function<bool(const std::string& pdf, std::string* hata)> goster;
    std::function<bool(const std::string& pdf, std::string* hata)> yazdirma_dialogu;
    // The print dialog of systems whose viewer has none: the chosen printer, false when cancelled.
    std::function<bool(QWidget* p, QString* yazici)> yazici_sec;
    // The account card list's viewer (its own search list where the system's viewer is SumatraPDF).
    std::function<bool(const std::string& pdf, std::string* hata)> kart_listesi_goster;
};
Yazdirma& yazdirma();

// "PDF oluşturuldu:" … for a PDF no viewer could be started for.
QString goruntuleyici_yok_metni(const QString& yol);
// A PDF for printing that could not be made, in the words of "Yazdır": "Rapor yazdırılamıyor: PDF
// oluşturulamadı:" and the reason.
IslemSonucu yazdirma_hatasi(IslemSonucu s);

} // namespace rapor_ui
