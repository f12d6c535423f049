#pragma once
// "Cari Hesap Ekstresi (Detaylı)": the criteria column, the statement table, the summary band and
// the three outputs (workbook, PDF, print). Each window has its own controls and report.
#include "statement/ekstre.h"
#include "statement/ekstre_pdf.h"
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolButton;

class EkstrePenceresi : public QWidget
{
    Q_OBJECT
  public:
    EkstrePenceresi(const QString& klasor, const ekstre::Hesap& hesap, const QString& resim_klasoru,
                    QWidget* parent = nullptr);

    // What "Ms Excel" does with the written file (the desktop's open action by default).
    void dosya_acici_kur(std::function<void(const QString&)> ac) { m_dosya_ac = std::move(ac); }
    // How "Yazdır" hands the print file on (the viewer's print dialog, else the Qt print dialog).
    // Not Tamam when it failed; the window shows its text under "Yazdırma Hatası".
    void yazdirici_kur(std::function<IslemSonucu(QWidget*, const QString&)> y) { m_yazdir = std::move(y); }

    ekstre::Kriterler kriterler() const;
    const ekstre::Rapor& rapor() const { return m_rapor; }

    void raporla();
    void excel_ciktisi();
    // The note over the table ("" when none): the account was deleted elsewhere.
    QString not_metni() const;
    void pdf_ciktisi();
    void yazdir();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    QWidget* sol_sutun(const QString& resim_klasoru);
    QWidget* ozet_bandi();
    void kutu_bagla(QCheckBox* kutu, QWidget* denetim, bool sonradan_duzenlenir);
    bool rapor_olustur(); // runs the report and shows it; false when it failed (already shown)
    void sutunlari_sigdir();
    ekstre::Baslik baslik() const;
    // A shown report is made again when another window or process changes the account's movements
    // or sales; the account deleted elsewhere empties the window with a note.
    void degisiklikleri_dinle();
    void hesap_silindi();

    QString m_klasor;
    ekstre::Hesap m_hesap;
    ekstre::Rapor m_rapor;
    std::function<void(const QString&)> m_dosya_ac;
    std::function<IslemSonucu(QWidget*, const QString&)> m_yazdir;

    QLineEdit* m_kod = nullptr;
    QCheckBox *m_tarih_k = nullptr, *m_belge_k = nullptr, *m_tip_k = nullptr, *m_odeme_k = nullptr,
              *m_aciklama_k = nullptr, *m_siralama_k = nullptr;
    QDateEdit *m_bas = nullptr, *m_bit = nullptr;
    QLineEdit *m_belge = nullptr, *m_aciklama = nullptr;
    QComboBox *m_tip = nullptr, *m_odeme = nullptr, *m_siralama = nullptr;
    QTableWidget* m_tablo = nullptr;
    QLabel *m_devreden = nullptr, *m_borc = nullptr, *m_alacak = nullptr, *m_mevcut = nullptr;
    QLabel* m_not = nullptr;
    QTimer* m_yenileme = nullptr;
    bool m_raporlandi = false; // a report is shown (a change makes it again)
    bool m_kart_vardi = false; // the account had a card when the window opened
};
