#pragma once
// The quote form: account or prospect, number, date, validity, note, the lines, the state buttons,
// the PDF and "Satışa Dönüştür". Values move between the controls and the logic of
// quotes/teklif_deposu; nothing here decides a rule.
#include "quotes/teklif_deposu.h"
#include <QDialog>
#include <QPointer>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

class TeklifFormu : public QDialog
{
    Q_OBJECT
  public:
    // `teklif_no` empty: a new draft.
    TeklifFormu(const QString& klasor, const QString& teklif_no, QWidget* parent = nullptr);

    // Actions of the buttons.
    void is_satiri_ekle();
    void stok_satiri_ekle();
    void satiri_duzenle();
    void satiri_sil();
    bool kaydet();
    void durum_ver(const QString& durum); // "Gönderildi", "Onaylandı", "Reddedildi"
    void satisa_donustur();
    void kopyala();
    void pdf_kaydet();
    void onizle();
    void yazdir();

    const teklif::Teklif& teklif() const { return m_teklif; }
    // Adds or replaces a line as the editors do (for tests and the editors).
    void satir_koy(int sira, const teklif::TeklifSatiri& s);
    // Puts a line back at `sira` (a removed line brought back), the others moving down.
    void satir_araya_koy(int sira, const teklif::TeklifSatiri& s);

    // Choices the user makes in a small list (the quantity of the sale, the account of a prospect):
    // the index chosen, -1 when cancelled. The program asks with a list dialog; tests answer.
    std::function<int(const QString& baslik, const QStringList& secenekler)> secim;
    // The sales window the conversion opened (tests look at it).
    QWidget* son_satis_penceresi() const { return m_satis; }
    QWidget* son_kopya() const { return m_kopya; } // the form "Kopyala" opened

    // The controls, for the tests and the shortcuts.
    QLineEdit* no_alani() const { return m_no; }
    QDateEdit* tarih_alani() const { return m_tarih; }
    QSpinBox* gecerlilik_alani() const { return m_gecerlilik; }
    QComboBox* cari_secimi() const { return m_cari; }
    QLineEdit* musteri_alani() const { return m_musteri; }
    QLabel* durum_etiketi() const { return m_durum; }
    QPlainTextEdit* not_alani() const { return m_not; }
    QTableWidget* satirlar_tablosu() const { return m_satirlar; }
    QPushButton* is_ekle_dugmesi() const { return m_is_ekle; }
    QPushButton* stok_ekle_dugmesi() const { return m_stok_ekle; }
    QPushButton* duzenle_dugmesi() const { return m_duzenle; }
    QPushButton* sil_dugmesi() const { return m_sil; }
    QPushButton* kaydet_dugmesi() const { return m_kaydet; }
    QPushButton* gonder_dugmesi() const { return m_gonder; }
    QPushButton* onayla_dugmesi() const { return m_onayla; }
    QPushButton* reddet_dugmesi() const { return m_reddet; }
    QPushButton* satisa_donustur_dugmesi() const { return m_satis_d; }
    QPushButton* kopyala_dugmesi() const { return m_kopyala; }
    QPushButton* pdf_dugmesi() const { return m_pdf; }
    QPushButton* onizle_dugmesi() const { return m_onizle; }
    QPushButton* yazdir_dugmesi() const { return m_yazdir; }

  signals:
    void degisti(); // saved or its state changed: the list refreshes

  private:
    QLineEdit* m_no = nullptr;
    QDateEdit* m_tarih = nullptr;
    QSpinBox* m_gecerlilik = nullptr;
    QComboBox* m_cari = nullptr;
    QLineEdit* m_musteri = nullptr;
    QLabel* m_durum = nullptr;
    QPlainTextEdit* m_not = nullptr;
    QTableWidget* m_satirlar = nullptr;
    QPushButton *m_is_ekle, *m_stok_ekle, *m_duzenle, *m_sil, *m_kaydet, *m_gonder, *m_onayla, *m_reddet, *m_satis_d,
        *m_kopyala, *m_pdf, *m_onizle, *m_yazdir;

    void alanlari_doldur();
    void alanlardan_al();
    void satirlari_ciz();
    void dugmeleri_ayarla();
    bool pdf_yaz(const QString& hedef);
    QString gecici_pdf() const;

    QString m_klasor;
    teklif::Teklif m_teklif;
    QString m_satis_no; // the sale the quote became, "" when none
    QPointer<QWidget> m_satis, m_kopya;
};
