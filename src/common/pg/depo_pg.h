#pragma once
// The database store: the data store on a PostgreSQL server (schema: pg_sema.h).
//
// Records keep their JSON text (`kayit`) without the whitespace between tokens, numbers and strings
// as written (the convention of the import, pg_aktarim); an export lays each out as the data files
// do (pg::girintile), so files -> database -> files gives the same bytes. Numbers of a record are
// never made into text through double here: the columns that are summed take them from the JSON
// text (jsonb keeps them as numeric).
//
// Every operation is one transaction. A transaction that writes takes the advisory lock of each kind
// it changes, in one order (Tur's), so two PCs changing the same list wait for each other as two
// windows wait for a file's lock; counters are drawn with UPDATE … RETURNING inside the change that
// uses them. Each change carries an id made here before its first try (`islem_kimligi`): a change
// whose COMMIT went out but whose answer was lost is looked for after reconnecting, so the result says
// whether it was saved; a retried change that is already there is not saved again.
// Versions are the rows' `surum` (a save counter).
//
// Reads may come from several threads: one connection, guarded; a big list is fetched under the
// guard and walked after it. A change's body runs on the connection of that change (reads of the
// store from inside it see the change's state).
//
// Change notices: this store's own changes are told at once (as the file store does); izle() starts
// a listening connection (pg::Dinleyici, in a thread of its own) whose notices from other stores
// reach the listeners in the thread that made this object. After the listening connection was made
// again every kind is announced with an empty key: what changed meanwhile is not replayed.
#include "common/depo.h"
#include "common/json_file.h"
#include <QObject>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace pg {
class Baglanti;
}

namespace depo {

// The stored text of a record (compact) and a list file made of such texts (laid out).
std::string kayit_metni(const Kayit& kayit);
QByteArray liste_dosyasi(const std::vector<std::string>& kayitlar);

// Counter rows' names (sayac.ad).
const char* sayac_adi(Sayac s);

struct OnbellekListe;

class PgDepo : public QObject, public Depo
{
    Q_OBJECT
  public:
    explicit PgDepo(std::string baglanti_metni, QObject* ust = nullptr);
    ~PgDepo() override;

    // Connects (and brings the schema up to date) when not connected; the attempt's message.
    IslemSonucu baglan() const;
    // The server process of the store's connection (0 when none), for tests.
    int sunucu_pid() const;
    // Tests: called at the points "sayac" (a number drawn), "yazildi" (a change's rows written) and
    // "commit" (COMMIT sent, its answer not yet read) with the connection's server process. True at
    // "commit": the answer is lost on the way (the connection breaks before it is read).
    static void test_kancasi_kur(std::function<bool(const char* nokta, int pid)> kanca);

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
    IslemSonucu teklifleri_tara(const std::function<bool(const Satir&)>& gor) const override;

    Kayit stok_kartlari() const override;
    std::optional<SurumluKayit> stok_karti(const QString& kod) const override;
    IslemSonucu stok_karti_kaydet(const Degisiklik& d, const Kayit& kart, const Surum& beklenen) override;
    IslemSonucu stok_kartlarini_degistir(const Degisiklik& d, const std::function<bool(Kayit&)>& degistir) override;

    Deger<long long> sayac_cek(const Degisiklik& d, Sayac s, const std::function<bool(long long)>& dolu) override;

    IslemSonucu islem(const Degisiklik& d, const std::vector<Tur>& turler,
                      const std::function<IslemSonucu(Islem&)>& govde) override;

    Kayit kullanicilar() const override;
    IslemSonucu kullanicilari_degistir(const Degisiklik& d, const std::function<bool(Kayit&)>& degistir) override;

    IslemSonucu denetimi_tara(const std::function<bool(const Satir&)>& gor) const override;

    IslemSonucu disa_aktar(const QString& hedef_klasor) const override;
    // The folder's data files in place of the kinds they hold (pg::dosyalardan_aktar, one
    // transaction), then the import's audit entry ("geri_yukleme") in a change of its own.
    IslemSonucu ice_aktar(const Degisiklik& d, const QString& kaynak_klasor) override;
    // From the server's sessions: every other PC with the program open on this database.
    std::vector<QString> diger_bilgisayarlar() const override;

    IslemSonucu alanlari_oku(Tur tur, const std::vector<std::string>& anahtarlar,
                             const std::function<void(const AlanListesi&)>& isle) const override;

  private:
    using Is = std::function<IslemSonucu(pg::Baglanti&)>;
    // `is` as one transaction (or inside the running one); a writing change gets its id checked and
    // recorded, and after a lost COMMIT answer is looked for.
    IslemSonucu calis(const Is& is, bool yazar, bool seri = false) const;
    // A list read: the stored texts joined, fetched under the guard, walked after it.
    IslemSonucu liste_oku(const std::string& sql, const std::vector<std::optional<std::string>>& p,
                          const std::function<bool(const Satir&)>& gor) const;
    // A whole big list in stored order, read again only when its change counter moved.
    std::shared_ptr<const OnbellekListe> liste_al(const char* tablo, const char* sira, IslemSonucu& r) const;
    IslemSonucu tum_liste(const char* tablo, const char* sira, const std::function<bool(const Satir&)>& gor,
                          bool* var = nullptr) const;
    Kayit liste_kaydi(const std::string& sql, const std::vector<std::optional<std::string>>& p) const;
    IslemSonucu nesne_degistir(const Degisiklik& d, const char* ad, Tur tur,
                               const std::function<bool(Kayit&)>& degistir);
    Kayit nesne(const char* ad) const;
    void duyur(Tur tur, const QString& anahtar);
    void dinle();

    std::string m_metin;
    mutable std::recursive_mutex m_kilit;
    std::unique_ptr<pg::Baglanti> m_b;
    mutable bool m_sema = false;
    mutable int m_derinlik = 0;                  // > 0 inside a transaction of this store
    mutable std::vector<std::string> m_bekleyen; // changes whose COMMIT answer was lost, not yet looked for
    mutable std::atomic<int> m_pid{0};           // our session's server process: its notices are ours
    // The last read of each big list with its change counter (guarded by m_kilit).
    mutable std::map<std::string, std::shared_ptr<const OnbellekListe>> m_onbellek;
    std::thread m_dinleme;
    std::atomic<bool> m_dur{false};
};

} // namespace depo
