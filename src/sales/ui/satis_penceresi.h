#pragma once
// "Satış İşlemi": one sale for one account. Lines come from the stock picker or are typed; the
// window moves values between its controls and the sales logic (sales/satis_hesap,
// sales/satis_kayitlari) and shows their messages.
#include "common/depo.h"
#include "sales/satis_hesap.h"
#include "sales/ui/satir_duzenleyici.h"
#include <QPointer>
#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class SatisPenceresi : public QWidget
{
    Q_OBJECT
  public:
    // `args`: code, title, group, balance text (new sale) or "--duzenle", number, "goruntule".
    // `klasor`: data folder (empty: the folder the children see).
    explicit SatisPenceresi(const QStringList& args, const QString& klasor = QString(), QWidget* parent = nullptr);
    ~SatisPenceresi() override;

    // Actions of the buttons.
    void belge_no_al();                   // "↻"
    void stok_bul();                      // "Bul"
    void stok_secildi(const Json& kayit); // the picker's stock line record
    void ekle();                          // "Ekle"
    void secileni_sil();                  // "Seçileni Sil"
    void secileni_duzenle();              // "Seçileni Düzenle"
    void islemi_kaydet();                 // "İŞLEMİ KAYDET"
    void iptal_et();                      // "İPTAL"
    void yeni_islem();                    // "YENİ İŞLEM"
    void duzenle();                       // "DÜZENLE"
    void yazdir();                        // "YAZDIR"
    void satir_sec(int sira);             // a click on a row (0 = top)
    // A sale prepared elsewhere (a quote turned into a sale): its lines and description; the saved
    // sale keeps `teklif_no`.
    void hazir_satis(const std::vector<satis::Satir>& satirlar, const QString& aciklama, const QString& teklif_no);
    QString teklif_no() const { return m_teklif_no; }

    // State, for the tests and the accounts process.
    const std::vector<satis::Satir>& satirlar() const { return m_satirlar; }
    int secili() const { return m_secili; }
    bool goruntuleme_modunda() const { return m_goruntuleme; }
    bool kayit_sonrasi() const; // the after-save button set is shown
    QString cari_kodu() const { return m_cari_kodu; }
    QDateEdit* vade_alani() const { return m_vade; }
    bool vade_gorunur() const; // "Vade Tarihi:" is shown
    QScrollArea* liste_alani() const { return m_alan; }
    QLabel* hucre(int sira, int sutun) const; // a cell of the line list
    SatirDuzenleyici* duzenleyici() const { return m_duzenleyici; }
    // Lines were added, removed or edited since the sale was opened, saved or started anew.
    bool kaydedilmemis_satir_var() const { return m_kaydedilmemis && !m_satirlar.empty(); }
    QLabel* durum_satiri() const { return m_durum; }

    // The controls, for the tests and the shortcuts.
    QLineEdit* kod_alani() const { return m_kod; }
    QLineEdit* grup_alani() const { return m_grup; }
    QLineEdit* unvan_alani() const { return m_unvan_alani; }
    QDateEdit* tarih_alani() const { return m_tarih; }
    QLineEdit* saat_alani() const { return m_saat; }
    QComboBox* odeme_secimi() const { return m_odeme; }
    QLineEdit* belge_no_alani() const { return m_belge_no; }
    QLineEdit* aciklama_alani() const { return m_aciklama; }
    QPushButton* yenile_dugmesi() const { return m_yenile; }
    QPushButton* bul_dugmesi() const { return m_bul; }
    QPushButton* ekle_dugmesi() const { return m_ekle; }
    QLineEdit* g_kod_alani() const { return m_g_kod; }
    QLineEdit* g_ad_alani() const { return m_g_ad; }
    QLineEdit* g_fiyat_alani() const { return m_g_fiyat; }
    QLineEdit* g_en_alani() const { return m_g_en; }
    QLineEdit* g_boy_alani() const { return m_g_boy; }
    QLineEdit* g_miktar_alani() const { return m_g_miktar; }
    QLineEdit* g_kdv_alani() const { return m_g_kdv; }
    QLineEdit* g_tutar_alani() const { return m_g_tutar; }
    QComboBox* g_birim_secimi() const { return m_g_birim; }
    QComboBox* g_durum_secimi() const { return m_g_durum; }
    QPushButton* sil_dugmesi() const { return m_sil; }
    QPushButton* duzenle_satir_dugmesi() const { return m_duzenle_satir; }
    QCheckBox* tamami_kutusu() const { return m_tamami; }
    QLineEdit* odenen_alani() const { return m_odenen; }
    QLineEdit* toplam_alani() const { return m_toplam; }
    QLineEdit* kdv_toplam_alani() const { return m_kdv_toplam; }
    QLineEdit* genel_toplam_alani() const { return m_genel; }
    QPushButton* kaydet_dugmesi() const { return m_kaydet; }
    QPushButton* iptal_dugmesi() const { return m_iptal; }
    QPushButton* yeni_dugmesi() const { return m_yeni; }
    QPushButton* duzenle_dugmesi() const { return m_duzenle; }
    QPushButton* yazdir_dugmesi() const { return m_yazdir; }
    QPushButton* tamam_dugmesi() const { return m_tamam; }

  protected:
    void showEvent(QShowEvent* e) override;
    // Unsaved lines: asks before the window closes ("Hayır" by default).
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    QLineEdit *m_kod = nullptr, *m_grup = nullptr, *m_unvan_alani = nullptr;
    QDateEdit* m_tarih = nullptr;
    QLineEdit* m_saat = nullptr;
    QComboBox* m_odeme = nullptr;
    QLineEdit *m_belge_no = nullptr, *m_aciklama = nullptr;
    QPushButton *m_yenile = nullptr, *m_bul = nullptr, *m_ekle = nullptr;
    // The code and the card's price for its choices of the card last taken from the picker.
    QString m_secici_kodu, m_secici_fiyati;
    QLineEdit *m_g_kod = nullptr, *m_g_ad = nullptr, *m_g_fiyat = nullptr, *m_g_en = nullptr, *m_g_boy = nullptr,
              *m_g_miktar = nullptr, *m_g_kdv = nullptr, *m_g_tutar = nullptr;
    QComboBox *m_g_birim = nullptr, *m_g_durum = nullptr;
    QPushButton *m_sil = nullptr, *m_duzenle_satir = nullptr;
    QCheckBox* m_tamami = nullptr;
    QLineEdit* m_odenen = nullptr;
    // "Vade Tarihi:" beside the payment, shown while anything stays unpaid; the sale's date plus the
    // account's term until the user (or the stored sale) sets it.
    QWidget* m_vade_kutusu = nullptr;
    QDateEdit* m_vade = nullptr;
    bool m_vade_elle = false;
    int m_vade_gunu = -1; // the account's term, read once for m_vade_kodu
    QString m_vade_kodu;
    void vade_guncelle();
    void vade_ekle(int gun); // "+30", "+60": the sale's date plus `gun`
    QLineEdit *m_toplam = nullptr, *m_kdv_toplam = nullptr, *m_genel = nullptr;
    QPushButton *m_kaydet = nullptr, *m_iptal = nullptr, *m_yeni = nullptr, *m_duzenle = nullptr, *m_yazdir = nullptr,
                *m_tamam = nullptr;

    void arayuzu_kur();
    void cari_alanlarini_kur(QVBoxLayout* dis);
    void islem_alanlarini_kur(QVBoxLayout* dis);
    void stok_secimini_kur(QVBoxLayout* dis);
    void satis_listesini_kur(QVBoxLayout* dis);
    void odeme_ve_toplamlari_kur(QVBoxLayout* dis);
    void dugmeleri_kur(QVBoxLayout* dis);
    void baglantilari_kur();
    satis::Girdi girdi() const;
    void girdi_tutarini_hesapla();
    void girdiyi_temizle();
    void listeyi_ciz();
    void renkleri_ciz();
    void toplamlari_hesapla();
    void odenen_guncelle();
    void dugme_seti(bool kayit_sonrasi);
    void duzenlenebilir(bool evet);
    void satisi_yukle();
    void goruntuleme_moduna_gec();
    void satirlar_degisti();
    // "Stok sıfır uyarısı": a warning when the sale's lines of the card of `s` take its quantity on
    // hand below zero (only for cards that hold one).
    void stok_sifir_uyarisi(const satis::Satir& s);

    QString m_klasor;
    QString m_cari_kodu, m_unvan, m_grup_adi;
    bool m_duzenleme_modu = false; // started with "--duzenle"
    QString m_acilan_no;
    QString m_acilan_kod;    // account of the sale to open, when the caller handed it over
    bool m_yuklendi = false; // the stored sale was loaded and the switch to view mode is still due
    bool m_gosterildi = false;
    bool m_goruntuleme = false;
    // The stored sale this window shows (loaded or saved by it); saving under another key that a
    // stored sale of the account has asks first.
    QString m_sahip_kod, m_sahip_no;
    depo::Surum m_sahip_surum; // version of that stored sale as opened or last saved here
    QString m_teklif_no;       // the quote this sale is made from, "" for others

    std::vector<satis::Satir> m_satirlar;
    int m_secili = -1;
    bool m_kaydedilmemis = false;
    QLabel* m_durum = nullptr;
    QScrollArea* m_alan = nullptr;
    QWidget* m_liste = nullptr;
    QGridLayout* m_liste_izgara = nullptr;
    std::vector<std::vector<QLabel*>> m_hucreler;
    QPointer<SatirDuzenleyici> m_duzenleyici;
};
