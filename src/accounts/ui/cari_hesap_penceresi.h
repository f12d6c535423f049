#pragma once
// Accounts window "Cari Hesap Takip": account list with search, the account card, and the
// movements panel below.
#include "accounts/cari_liste.h"
#include "common/depo.h"
#include <QHash>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

class HareketPaneli;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class CariListeModeli;
class QTableView;
class QVBoxLayout;

class CariHesapPenceresi : public QWidget
{
    Q_OBJECT
  public:
    // `klasor`: the data folder; `son_cari_klasoru`: where son_secilen_cari.json goes.
    CariHesapPenceresi(const QString& klasor, const QString& son_cari_klasoru, QWidget* parent = nullptr);

    void cari_sec();
    void ara(bool dugmeden);
    void yeni_cari_ekle();
    void kod_uret();
    void kaydet();
    void duzenle();
    void sil();
    void vazgec();
    void satis();
    void tahsilat();
    void hesap_ekstresi();

    // Another window or process changed the account cards: the list is read again; the card shown
    // follows, a card being edited keeps what was typed and shows the bar, a deleted one is cleared.
    void kartlar_degisti();
    void yenile();
    // The bar over the card ("Bu kayıt başka bir yerde değiştirildi — [Yenile]"), empty when hidden.
    QString degisiklik_cubugu_metni() const;

    cari::PencereModu mod() const { return m_mod; }
    QString aktif_kod() const { return m_aktif_kod; }
    // The account list: a view over a model (rows in file order, the values in CariListeModeli::DEGERLER).
    QTableView* liste() const { return m_liste; }
    CariListeModeli* liste_modeli() const { return m_model; }
    // Selects row `satir` of the list as a click does (-1: nothing), the selected row (-1: none).
    void satir_sec(int satir);
    int secili_satir() const;
    HareketPaneli* panel() const { return m_panel; }
    QLineEdit* arama_alani() const { return m_arama; }
    QLineEdit* alan(int i) const { return m_alanlar[i]; } // 0..11 in key order, 2 (group) is null
    QLineEdit* vade_alani() const { return m_vade_gun; }
    QComboBox* grup_alani() const { return m_grup; }
    QPushButton* dugme(const QString& metin) const;

    // Test seam: what "Satış" starts; the process id, or an error with the reason.
    using SatisBaslatici = Sonuclu<std::int64_t> (*)(const QStringList& args);
    void set_satis_baslatici(SatisBaslatici b) { m_satis_baslatici = b; }

  private:
    QPushButton* arama_ve_listeyi_kur(QHBoxLayout* ust);
    void kart_dugmelerini_kur(QGroupBox* kart, QVBoxLayout* kart_duzen);
    std::array<QWidget*, 12> kart_alanlarini_kur(QGroupBox* kart, QVBoxLayout* kart_duzen);
    std::array<QPushButton*, 3> alt_dugmeleri_kur(QGroupBox* kart, QVBoxLayout* kart_duzen);
    void sekme_sirasini_kur(QWidget* ara_dugme, const std::array<QWidget*, 12>& g,
                            const std::array<QPushButton*, 3>& alt);
    void listeyi_doldur();
    void modu_ayarla(cari::PencereModu m);
    void alanlari_bosalt();
    QStringList secili_degerler(bool* secili) const;
    // The selected account's values in `d`; false after the warning (`secimsiz`: no row selected)
    // or the error (`eksik`: fewer than three values) has been shown.
    bool secili_cari(const QString& secimsiz, const QString& eksik, QStringList* d);
    void satiri_sec(const QString& kod);

    QString m_klasor, m_son_klasor;
    // Whether the statement window could be loaded when this window was built, and why not.
    bool m_ekstre_yuklu = false;
    QString m_ekstre_hatasi;
    QString m_aktif_kod, m_aktif_unvan, m_aktif_grup;
    // Version of each card as the list was filled (first card of a code), and of the card shown.
    QHash<QString, depo::Surum> m_surumler;
    depo::Surum m_aktif_surum;
    QWidget* m_cubuk = nullptr;
    QLabel* m_cubuk_metni = nullptr;
    QPushButton* m_yenile = nullptr;
    cari::PencereModu m_mod = cari::PencereModu::Yeni;
    QLineEdit* m_arama = nullptr;
    QTableView* m_liste = nullptr;
    CariListeModeli* m_model = nullptr;
    QLineEdit* m_alanlar[12] = {};
    QLineEdit* m_vade_gun = nullptr; // "Vade (Gün):" (vade_gun; empty: the settings' default term)
    QComboBox* m_grup = nullptr;
    QPushButton *m_cari_ekle = nullptr, *m_kaydet = nullptr, *m_duzenle = nullptr, *m_sil = nullptr,
                *m_vazgec = nullptr, *m_kod_uret = nullptr;
    HareketPaneli* m_panel = nullptr;
    SatisBaslatici m_satis_baslatici = nullptr;
};
