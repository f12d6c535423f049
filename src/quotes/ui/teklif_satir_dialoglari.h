#pragma once
// The two line editors of the quote form: a job line with its live "Maliyet Dökümü" (the logic in
// quotes/teklif_formu recomputes the three quantities on every key), and a plain stock line (typed
// or taken with the stock picker).
#include "quotes/teklif_formu.h"
#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

class IsSatiriDialogu : public QDialog
{
    Q_OBJECT
  public:
    // `satir` null: a new line.
    IsSatiriDialogu(const teklif::UretimTanimlari& tanimlar, const Decimal& kalip_fiyati, const teklif::IsSatiri* satir,
                    QWidget* parent = nullptr);

    teklif::IsGirdisi girdi() const;
    void hesapla(); // reads the fields and redraws the breakdown
    bool uygula();  // "Tamam": false (warning shown) when a field is refused
    const teklif::IsSatiri& satir() const { return m_satir; }
    QTableWidget* dokum_tablosu() const { return m_dokum; }
    QLabel* uyari_etiketi() const { return m_uyari; }

    // The controls, for the tests.
    QLineEdit* ad_alani() const { return m_ad; }
    QLineEdit* miktar_alani(int i) const { return m_miktar[i]; }
    QLineEdit* en_alani() const { return m_en; }
    QLineEdit* boy_alani() const { return m_boy; }
    QLineEdit* tasma_alani() const { return m_tasma; }
    QLineEdit* tabaka_en_alani() const { return m_tabaka_en; }
    QLineEdit* tabaka_boy_alani() const { return m_tabaka_boy; }
    QLineEdit* parca_alani() const { return m_parca; }
    QLineEdit* k_alani() const { return m_k; }
    QLineEdit* fire_alani() const { return m_fire; }
    QLineEdit* kar_alani() const { return m_kar; }
    QComboBox* kagit_secimi() const { return m_kagit; }
    QComboBox* makine_secimi() const { return m_makine; }
    QComboBox* renk_secimi() const { return m_renk; }
    QComboBox* yontem_secimi() const { return m_yontem; }
    QTableWidget* mucellit_tablosu() const { return m_mucellit; }

  private:
    QLineEdit *m_ad, *m_miktar[3], *m_en, *m_boy, *m_tasma, *m_tabaka_en, *m_tabaka_boy, *m_parca, *m_k, *m_fire,
        *m_kar;
    QComboBox *m_kagit, *m_makine, *m_renk, *m_yontem;
    QTableWidget* m_mucellit;

    teklif::UretimTanimlari m_tanimlar;
    Decimal m_kalip;
    bool m_eski_var = false;
    teklif::IsSatiri m_eski, m_satir;
    QTableWidget* m_dokum = nullptr;
    QLabel* m_uyari = nullptr;
};

class StokSatiriDialogu : public QDialog
{
    Q_OBJECT
  public:
    StokSatiriDialogu(const teklif::StokSatiri* satir, QWidget* parent = nullptr);
    void stok_bul();                      // "Bul": the stock picker
    void stok_secildi(const Json& kayit); // the picker's stock line record
    bool uygula();                        // "Tamam"
    const teklif::StokSatiri& satir() const { return m_satir; }

    // The controls, for the tests.
    QLineEdit* kod_alani() const { return m_kod; }
    QLineEdit* ad_alani() const { return m_ad; }
    QLineEdit* birim_alani() const { return m_birim; }
    QLineEdit* fiyat_alani() const { return m_fiyat; }
    QLineEdit* miktar_alani() const { return m_miktar; }

  private:
    QLineEdit *m_kod, *m_ad, *m_birim, *m_fiyat, *m_miktar;

    teklif::StokSatiri m_satir;
};
