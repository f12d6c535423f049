#pragma once
// The stock picker "Stok Bul": a non-modal window that lives in the caller's event loop. The user
// selects a card, adjusts its price panel and extra items for one sale, and presses "Seç"; the
// picker then emits stokSecildi() with one stock line record and closes (it deletes itself).
// Closing it without "Seç" emits nothing. It only reads the stock file.
//
// Use (sales window, "Bul"):
//     auto* secici = new StokSecici(this);
//     connect(secici, &StokSecici::stokSecildi, this, &SatisPenceresi::stok_secildi);
//     secici->ac();
//
// The stock line record carries, in this order: stok_kodu, stok_adi, birim ("Adet" when empty),
// miktar ("1"), decimals (2 to 4), kurus_modu (bool), unit_price_dec (plain decimal text, unrounded),
// satis_fiyati (money text with `decimals` places), fiyati and unit_price (numbers, unrounded),
// barkod, alt_maddeler (ticked option and extra names joined by ", "), ek_maddeler (the ticked
// extra items: ad, fiyat, secili true). The price is the whole line's price for quantity 1.
#include "common/depo.h"
#include <QMetaType>
#include <QWidget>
#include <memory>

Q_DECLARE_METATYPE(Json)

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class FiyatPanelleri;

class StokSecici : public QWidget
{
    Q_OBJECT
  public:
    // Reads the stock file and fills the table. `stok_dosyasi` empty: paths::stock_file_env()
    // (MIZANOR_STOK_JSON, else stok_verileri.json of the data folder); the file is created as an
    // empty list when it is missing. `sahip` only places the window above its caller: the picker
    // is always a top-level window of its own.
    explicit StokSecici(QWidget* sahip = nullptr, const QString& stok_dosyasi = QString());
    ~StokSecici() override;

    // Shows the picker non-modally and brings it to the front on the next turn of the event loop.
    void ac();

    // What a user does, for tests and callers that drive the picker.
    bool satir_sec(int satir); // selects a table row (loads the card); false when out of range
    void sec();                // "Seç": builds the record, emits it, closes; no row: nothing
    // Shows only the rows whose code, name or barcode holds `metin` (text::arama_iceriyor); a card the
    // search hides is not the one "Seç" takes. The number of rows shown.
    int suz(const QString& metin);
    // Puts `metin` into the search field (the list follows) and highlights the first card shown, with
    // the focus in the list: the picker as F2 opens it from a typed code.
    int aranmis_ac(const QString& metin);
    QTableWidget* tablo() const { return m_tablo; }
    FiyatPanelleri* paneller() const { return m_paneller; }
    QComboBox* stok_adi() const { return m_ad; }
    QLineEdit* stok_kodu() const { return m_kod; }
    QLineEdit* arama() const { return m_arama; }
    QGroupBox* ek_maddeler_grubu() const { return m_ek_grup; }
    // The "Ek Maddeler" item with this name: its option box and price field (nullptr when none).
    QCheckBox* ek_kutusu(const QString& ad) const;
    QLineEdit* ek_fiyati(const QString& ad) const;

  signals:
    // One stock line record (see above). Sent once, just before the picker closes.
    void stokSecildi(const Json& kayit);

  private:
    struct Ozel;
    void tabloyu_doldur();
    void satiri_yukle(int satir);
    void ad_degisti(const QString& ad);
    // `saklanan_secim`: the items open ticked as stored, else all unticked.
    void ekleri_kur(const Json& kayit, bool saklanan_secim);

    std::unique_ptr<Ozel> d;
    QLineEdit* m_kod = nullptr;
    QLineEdit* m_arama = nullptr;
    QComboBox* m_ad = nullptr;
    FiyatPanelleri* m_paneller = nullptr;
    QGroupBox* m_ek_grup = nullptr;
    QTableWidget* m_tablo = nullptr;
    QPushButton* m_sec = nullptr;
    bool m_yukleniyor = false;
};
