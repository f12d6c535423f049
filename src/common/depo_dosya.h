#pragma once
// The file store: the data folder's JSON files through common/json_file — the same files, keys and
// order, the same locks, journal and recovery as the modules had when they reached the files
// themselves. Small files (settings, accounts, stock) are read whole; the movement and sales files
// are scanned (json_file::BuyukListe), and a change keeps the bytes of every element it does not
// touch. A change of several files (deleting an account) is one json_file::coklu_degistir.
//
// Change notices: a QFileSystemWatcher on the data folder and its files; a file whose modification
// time or size moved without a change of this object is announced with an empty key (the files do
// not say which record changed). Changes made through this object are announced with their key,
// at once. Notices also come as the Qt signal `degisti`.
#include "common/depo.h"
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

class QFileSystemWatcher;
namespace json_file {
class BuyukListe;
}

namespace depo {

// The sales file after a sale record is written (Islem::satis_yaz), on bytes: every untouched
// record keeps its bytes. `liste` is the file as read (an empty list when missing).
QByteArray satis_listesine_yaz(const json_file::BuyukListe& liste, const Kayit& kayit);
// The elements of `liste` lent as alanlari_oku lends a file's (tests and fuzzers feed bytes so).
void liste_alanlari(const json_file::BuyukListe& liste, const std::vector<std::string>& anahtarlar,
                    const std::function<void(const AlanListesi&)>& isle);
// A list read by json_file as the store's Liste (tests and fuzzers build one from bytes).
std::shared_ptr<const Liste> dosya_listesi(json_file::BuyukListe liste);

class DosyaDepo : public QObject, public Depo
{
    Q_OBJECT
  public:
    // `klasor`: the data folder. `stok_yolu`: the stock file when it is not the folder's
    // stok_verileri.json (MIZANOR_STOK_JSON).
    explicit DosyaDepo(const QString& klasor, const QString& stok_yolu = QString(), QObject* ust = nullptr);
    ~DosyaDepo() override;

    const QString& klasor() const { return m_klasor; }
    QString yol(const char* dosya) const;
    QString stok_yolu() const;

    // Watches the files for other processes' changes (off until called: a store made for one
    // operation needs no watcher).
    void izle() override;

    Kayit ayarlar() const override;
    IslemSonucu ayarlari_degistir(const Degisiklik& d, const std::function<bool(Kayit&)>& degistir) override;

    Kayit uretim_tanimlari() const override;
    IslemSonucu uretim_tanimlarini_degistir(const Degisiklik& d, const std::function<bool(Kayit&)>& degistir) override;

    Kayit hesaplar() const override;
    std::optional<SurumluKayit> hesap(const QString& kod) const override;
    IslemSonucu hesap_kaydet(const Degisiklik& d, const Kayit& kayit, bool yeni, const Surum& beklenen) override;
    IslemSonucu hesap_sil(const Degisiklik& d, const QString& kod) override;

    IslemSonucu hareketleri_tara(const QString& kod, const std::function<bool(const Satir&)>& gor) const override;
    IslemSonucu tum_hareketleri_tara(const std::function<bool(const Satir&)>& gor) const override;
    IslemSonucu hareketleri_yaz(const Degisiklik& d, const std::vector<Kayit>& kayitlar, Konum konum,
                                Eslesme e) override;
    IslemSonucu hareket_sil(const Degisiklik& d, const QString& kod, const QString& belge_no, Eslesme e,
                            int* silinen = nullptr) override;

    std::optional<SurumluKayit> satis(const QString& kod, const QString& belge_no) const override;
    IslemSonucu satislari_tara(const std::function<bool(const Satir&)>& gor, bool* var = nullptr) const override;

    IslemSonucu kasa_hareketlerini_tara(const std::function<bool(const Satir&)>& gor) const override;
    IslemSonucu alanlari_oku(Tur tur, const std::vector<std::string>& anahtarlar,
                             const std::function<void(const AlanListesi&)>& isle) const override;

    IslemSonucu teklifleri_tara(const std::function<bool(const Satir&)>& gor) const override;

    Kayit stok_kartlari() const override;
    std::optional<SurumluKayit> stok_karti(const QString& kod) const override;
    IslemSonucu stok_karti_kaydet(const Degisiklik& d, const Kayit& kart, const Surum& beklenen) override;
    IslemSonucu stok_kartlarini_degistir(const Degisiklik& d, const std::function<bool(Kayit&)>& degistir) override;
    Surum stok_kartlari_surumu() const override;

    Deger<long long> sayac_cek(const Degisiklik& d, Sayac s, const std::function<bool(long long)>& dolu) override;

    IslemSonucu islem(const Degisiklik& d, const std::vector<Tur>& turler,
                      const std::function<IslemSonucu(Islem&)>& govde) override;

    IslemSonucu disa_aktar(const QString& hedef_klasor) const override;
    void bos_listeleri_olustur() override;

    ListeOkuma hareket_listesi() const override;
    ListeOkuma satis_listesi(bool* var = nullptr) const override;
    // kullanicilar.json; a stored list that cannot be read or holds nobody comes back as null (not
    // as "none": the first start's manager signs in only where no list is stored at all).
    Kayit kullanicilar() const override;
    IslemSonucu kullanicilari_degistir(const Degisiklik& d, const std::function<bool(Kayit&)>& degistir) override;
    // The trail's pieces (common/denetim_izi), oldest first; a piece that cannot be read stops the
    // scan with its error.
    IslemSonucu denetimi_tara(const std::function<bool(const Satir&)>& gor) const override;
    // Every file of `kaynak_klasor` (at any depth, the journal left out) onto the same name in the
    // data folder, in one journalled change, each copied piece by piece. A trail there replaces
    // the folder's trail as a whole; the import's own entry ("geri_yukleme", the reason of `d`, the
    // files, the trail's newest hash before -> after) goes at its end in the same change. A data
    // set with no trail at all, before and after, is given none.
    IslemSonucu ice_aktar(const Degisiklik& d, const QString& kaynak_klasor) override;

  signals:
    void degisti(int tur, const QString& anahtar); // tur: depo::Tur

  private:
    static IslemSonucu liste_tara(const QString& yol, const std::function<bool(const Satir&)>& gor);
    static ListeOkuma buyuk_liste_oku(const QString& yol);
    void duyur(Tur tur, const QString& anahtar);
    void dosya_degisti(const QString& yol);
    void izlenenleri_guncelle();
    struct Iz
    {
        QDateTime zaman;
        qint64 boy = -1;
    };
    Iz iz(const QString& yol) const;

    QString m_klasor;
    QString m_stok_yolu;
    QFileSystemWatcher* m_izleyici = nullptr;
    QHash<QString, Iz> m_izler; // last known modification time and size of each watched file
};

} // namespace depo
