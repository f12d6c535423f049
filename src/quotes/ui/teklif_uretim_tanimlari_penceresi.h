#pragma once
// "Üretim Tanımları": the production definitions in three tables and the plate price; the rows are
// read and checked by the logic (quotes/teklif_uretim_tanimlari) and saved whole.
#include "quotes/teklif_uretim_tanimlari.h"
#include <QDialog>

class QLineEdit;
class QTabWidget;
class QTableWidget;

class UretimTanimlariPenceresi : public QDialog
{
    Q_OBJECT
  public:
    explicit UretimTanimlariPenceresi(const QString& klasor, QWidget* parent = nullptr);

    bool kaydet();       // "Kaydet": false when a row is refused (warning shown) or the write failed
    void satir_ekle();   // "Satır Ekle" on the shown table
    void satiri_sil();   // "Satırı Sil"
    void stoktan_ekle(); // "Stoktan Ekle": priced papers / finishing items of the stock cards
    QTableWidget* makineler() const { return m_makine; }
    QTableWidget* kagitlar() const { return m_kagit; }
    QTableWidget* mucellitler() const { return m_mucellit; }
    QLineEdit* kalip_fiyati() const { return m_kalip; }
    QTabWidget* sekmeler() const { return m_sekmeler; }

  private:
    void doldur(const teklif::UretimTanimlari& t);
    void satir_yaz(QTableWidget* tablo, int satir, const QStringList& hucreler);
    QStringList hucreler(QTableWidget* tablo, int satir) const;

    QString m_klasor;
    QLineEdit* m_kalip = nullptr;
    QTabWidget* m_sekmeler = nullptr;
    QTableWidget *m_makine = nullptr, *m_kagit = nullptr, *m_mucellit = nullptr;
};
