#pragma once
// "Stok Kartları": the stock cards window, the only writer of the stock cards. Creates, prices,
// edits and deletes cards and keeps their extra items. Reloads the table every time it is shown
// and when the store says the cards changed elsewhere; a card in the form that was changed
// elsewhere while the user typed in it is not overwritten: a bar says so ("Bu kayıt başka bir
// yerde değiştirildi — [Yenile]"), and saving over it is refused.
#include "common/sonuc.h"
#include "stock/stok_deposu.h"
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class FiyatPanelleri;

class StokKartlariPenceresi : public QWidget
{
    Q_OBJECT
  public:
    // `stok_dosyasi` empty: paths::stock_file(). The file is created as an empty list when missing.
    explicit StokKartlariPenceresi(const QString& stok_dosyasi = QString(), QWidget* ebeveyn = nullptr);
    ~StokKartlariPenceresi() override;

    // The entry dialog of "Stok Ekle" (default: StokGirisDialogu, modal); nullopt = cancelled.
    using GirisKaynagi = std::function<std::optional<Json>(QWidget*)>;
    // A single-line text prompt (default: QInputDialog); nullopt = cancelled.
    using MetinSor = std::function<std::optional<QString>(QWidget*, const QString& baslik, const QString& etiket)>;
    void set_giris_kaynagi(GirisKaynagi k) { m_giris = std::move(k); }
    void set_metin_sor(MetinSor s) { m_metin_sor = std::move(s); }

    // The buttons' actions.
    void stok_ekle();
    void kaydet();
    void sil();
    void duzenle();
    void vazgec();
    void barkod_olustur();
    void ek_ekle();
    void ek_sil();
    void ek_kaydet();
    // Table and name list from the file; no row selected afterwards.
    void yeniden_yukle();
    // "Yenile" of the change bar: the table and the form's card as now stored.
    void yenile();
    // The bar over the form ("Bu kayıt başka bir yerde değiştirildi — [Yenile]"), empty when hidden.
    QString degisiklik_cubugu_metni() const;

    QTableWidget* tablo() const { return m_tablo; }
    QLineEdit* kod() const { return m_kod; }
    QComboBox* ad() const { return m_ad; }
    QComboBox* fiyat_paneli() const { return m_panel; }
    QComboBox* birim() const { return m_birim; }
    QLineEdit* satis_fiyati() const { return m_satis; }
    QLineEdit* stok_miktari() const { return m_miktar; }
    QLineEdit* barkod() const { return m_barkod; }
    FiyatPanelleri* paneller() const { return m_paneller; }
    QGroupBox* ek_grubu() const { return m_ek_grup; }
    QTableWidget* ek_tablosu() const { return m_ek_tablo; }
    QCheckBox* ek_kutusu(const QString& ad) const;
    QLineEdit* ek_fiyati(const QString& ad) const;
    bool yukleniyor() const { return m_yukleniyor; }
    int secili_satir() const;

  protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void dugmeleri_kur(QVBoxLayout* kok);
    void formu_kur(QVBoxLayout* kok);
    void ek_maddeleri_kur(QVBoxLayout* kok);
    void tabloyu_kur(QVBoxLayout* kok);
    void baglantilari_kur();
    struct EkOge
    {
        QString ad;
        QCheckBox* kutu;
        QLineEdit* fiyat;
    };
    void secim_degisti();
    void satiri_yukle(int satir);
    void ekleri_yukle(const QString& kod);
    void ad_degisti(const QString& ad);
    void ad_sec(const QString& ad, bool zorla);
    void birim_sec(const QString& birim);
    void kayittan_doldur(const Json& kayit);
    // "Fiyat Paneli" takes the panel that `ad` prices by (a kind name, STANDART or any name) and
    // shows it.
    void panel_sec(const QString& ad);
    // Card price of the chosen name; `gorunen_tur`: of the visible panel's kind (live refresh).
    void fiyati_guncelle(bool gorunen_tur = false);
    void panel_degisti(int tur);
    // True when the form holds the selected row's card, whose extras the window shows.
    bool ekler_formda() const;
    void ek_ogesi_ekle(const QString& ad, const QString& fiyat, bool secili);
    void izgarayi_kur();
    void ek_grubunu_goster(bool secili_var);
    std::vector<stok::EkMadde> izgaradaki_ekler() const;
    std::vector<stok::Satir> satirlar() const;
    void tablo_satiri(int satir, const QString& kod, const QString& ad, const QString& birim, const QString& fiyat,
                      const QString& barkod);
    // After a successful save: rows with an empty code go, the others show the written records.
    void tabloyu_guncelle(const Json& yazilan);
    IslemSonucu hepsini_kaydet(int duzenlenen_satir, bool ekler_pencereden);
    // The store says the cards changed: the table follows; the form's card follows too unless the
    // user changed it since it was loaded (then the bar).
    void kartlar_degisti();
    // The table and the name list from the store, the form and the selected card kept as they are.
    void tabloyu_yenile();
    // What the form holds (to tell whether the user changed the card loaded into it).
    Json form_goruntusu() const;
    void cubugu_goster(const QString& metin, bool yenile_var);

    QString m_yol;
    GirisKaynagi m_giris;
    MetinSor m_metin_sor;
    QLineEdit* m_barkod = nullptr;
    QLineEdit* m_kod = nullptr;
    QComboBox* m_ad = nullptr;
    QComboBox* m_panel = nullptr;
    FiyatPanelleri* m_paneller = nullptr;
    QComboBox* m_birim = nullptr;
    QLineEdit* m_satis = nullptr;
    QLineEdit* m_miktar = nullptr;
    QGroupBox* m_ek_grup = nullptr;
    QWidget* m_ek_icerik = nullptr;
    QGroupBox* m_tikli_grup = nullptr;
    QGridLayout* m_izgara = nullptr;
    QTableWidget* m_ek_tablo = nullptr;
    QTableWidget* m_tablo = nullptr;
    std::vector<EkOge> m_ekler;
    // Codes of the file's cards as last read or written; see stok::Duzenlenen::bilinen.
    QSet<QString> m_bilinen;
    // The card loaded into the form from its row, and its version then (see stok::Duzenlenen).
    QString m_acilan_kod;
    depo::Surum m_acilan;
    bool m_yukleniyor = false;
    bool m_ekleniyor = false; // the form holds a card from "Stok Ekle", not the selected row's
    Json m_form_goruntusu;    // the form as the card was loaded into it
    QWidget* m_cubuk = nullptr;
    QLabel* m_cubuk_metni = nullptr;
    QPushButton* m_yenile = nullptr;
};
