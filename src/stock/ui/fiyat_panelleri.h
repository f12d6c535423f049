#pragma once
// The price panels of the stock kinds, one widget holding all seven (six kinds and the plain panel);
// exactly one is visible at a time. Used by the stock cards window and, with its two differences
// (the kuruş box "Kuruş (0,xxx)" between the count and "Fiyat:", no plain panel), by the picker.
// The widget only moves text between its fields and stok::PanelDegerleri; prices are computed in
// stock/fiyat_hesabi.
#include "common/depo.h"
#include "stock/fiyat_hesabi.h"
#include "stock/stok_anahtarlari.h"
#include <QHash>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

class FiyatPanelleri : public QWidget
{
    Q_OBJECT
  public:
    enum class Mod { Kartlar, Secici };
    explicit FiyatPanelleri(Mod mod, QWidget* ebeveyn = nullptr);
    ~FiyatPanelleri() override;

    // Shows the panel of the name's kind (the plain panel for other names; none in the picker).
    void goster(const QString& stok_adi);
    // The kind whose panel is visible; nullopt-like Duz with no panel in the picker.
    stok::Tur gorunen() const { return m_gorunen; }
    bool panel_gorunur_mu() const { return m_panel_gorunur; }
    // The height of the tallest panel: reserved by a window whose layout must not move when
    // another panel is shown.
    int en_yuksek_panel() const;

    stok::PanelDegerleri degerler(const QString& stok_adi) const;
    void degerleri_koy(const QString& stok_adi, const stok::PanelDegerleri& p);
    // fiyat_detaylari from the panel of `stok_adi`.
    Json topla(const QString& stok_adi) const;
    // Loading details (the stored prices, choices and ticked boxes), in the cards window and the picker.
    void yukle(const Json& detay, const QString& stok_adi);
    // Empties every count and price field and unticks the option boxes of Dijital Baskı, Klişe,
    // Kağıt / Karton and Matbaa Baskısı; kuruş boxes, choices and the grams field keep their state.
    void temizle();

    // The controls, by kind and stored key or item label (nullptr when there is none).
    QLineEdit* alan(stok::Tur tur, const QString& anahtar) const;
    QCheckBox* kutu(stok::Tur tur, const QString& anahtar) const;
    QCheckBox* kurus_kutusu(stok::Tur tur) const;
    QWidget* secim(stok::Tur tur, const QString& anahtar) const;

  signals:
    // An input of the panel of `tur` changed (field text, option box, kuruş box).
    void degisti(stok::Tur tur);

  private:
    struct Panel
    {
        QWidget* kap = nullptr;
        QHash<QString, QLineEdit*> alanlar;
        QHash<QString, QCheckBox*> kutular;
        QCheckBox* kurus = nullptr;
        QHash<QString, QWidget*> secimler; // stored choices: QComboBox or QLineEdit
    };
    QLineEdit* fiyat_alani(stok::Tur tur, const QString& anahtar, const QString& etiket);
    QCheckBox* secenek(stok::Tur tur, const QString& anahtar, const QString& metin);
    void duz_kur();
    void sayim_kur(stok::Tur tur, const QString& sayim_etiketi, const QString& sayim_anahtari);
    void dijital_kur();
    void matbaa_kur();
    void kalemler_kur(stok::Tur tur, const QStringList& kalemler);
    const Panel* panel(stok::Tur tur) const;

    Mod m_mod;
    QHash<int, Panel> m_paneller;
    stok::Tur m_gorunen = stok::Tur::Duz;
    bool m_panel_gorunur = false;
};
