#pragma once
// A small wrapper of our own around libpq for the database store.
//
// - A connection is made from a libpq connection string; every fault of the attempt comes back as one
//   Turkish message (server unreachable, password refused, certificate not trusted, …). No message and
//   no log line ever carries the password or the connection string itself.
// - Statements take their values only as parameters ($1, $2, …): a value never becomes SQL text.
//   Results are text; a `numeric` column is read into Decimal exactly, never through double.
// - `islem` runs a function inside BEGIN … COMMIT with bounded lock waits (lock_timeout 5 s); a
//   serialization failure or a deadlock (SQLSTATE 40001 / 40P01) runs it again, at most three times
//   more, before the user is told that the database is busy.
#include "common/decimal.h"
#include "common/sonuc.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace pg {

inline constexpr char MESGUL_METNI[] = "Veritabanı meşgul; işlem yapılamadı, tekrar deneyin.";
inline constexpr char SIFRE_METNI[] = "Veritabanı şifresi kabul edilmedi.";
inline constexpr char SERTIFIKA_METNI[] = "Sunucunun sertifikası doğrulanamadı.";
inline constexpr char BASLIK[] = "Veritabanı";
// Serialization failures and deadlocks: the transaction is run again this many times more.
inline constexpr int YENIDEN_DENEME = 3;

// "Veritabanı sunucusuna ulaşılamıyor (sunucu:port). …"
QString ulasilamiyor_metni(const std::string& sunucu, const std::string& port);

// A parameter: text, or SQL NULL.
using Parametre = std::optional<std::string>;

class Sonuc
{
  public:
    Sonuc() = default;
    explicit Sonuc(pg_result* r);

    bool ok() const { return m_ok; }
    const std::string& sqlstate() const { return m_sqlstate; } // "" when there is none
    const std::string& hata() const { return m_hata; }         // the server's primary message
    int satir_sayisi() const;
    int sutun_sayisi() const;
    long long etkilenen() const; // rows of an INSERT/UPDATE/DELETE
    bool bos_mu(int satir, int sutun) const;
    std::optional<std::string> deger(int satir, int sutun) const; // nullopt: SQL NULL
    std::string metin(int satir, int sutun) const;                // NULL reads ""
    std::string_view ham(int satir, int sutun) const;             // the same without a copy (lives as long as this)
    std::optional<Decimal> sayi(int satir, int sutun) const;      // a numeric/integer column, exactly
    std::optional<long long> tam(int satir, int sutun) const;

  private:
    std::shared_ptr<pg_result> m_r;
    bool m_ok = false;
    std::string m_sqlstate;
    std::string m_hata;
};

// Text of a Decimal for a numeric parameter ("-12.50").
std::string sayi_metni(const Decimal& d);

// Kinds of a failed connection attempt, as libpq reports them.
enum class BaglantiHatasi { Yok, Ulasilamiyor, Sifre, Sertifika, VeritabaniYok, Diger };

class Baglanti
{
  public:
    Baglanti();
    ~Baglanti();
    Baglanti(const Baglanti&) = delete;
    Baglanti& operator=(const Baglanti&) = delete;

    // Connects (and, after a success, sets the session's lock_timeout and time zone).
    IslemSonucu baglan(const std::string& baglanti_metni);
    BaglantiHatasi son_baglanti_hatasi() const { return m_baglanti_hatasi; }
    // Connects again with the same string (after a server restart or a dropped connection).
    IslemSonucu yeniden_baglan();
    void kapat();
    bool bagli() const;
    pg_conn* ham() const { return m_conn; }
    int sunucu_pid() const;

    // One statement; values only as parameters.
    Sonuc calistir(const std::string& sql, const std::vector<Parametre>& parametreler = {});

    // Several statements of constant text (the schema scripts); no values, no parameters.
    Sonuc betik(const std::string& sabit_sql);

    // `is` inside a transaction; an error it returns, or any statement of it that failed (even one it
    // let pass), rolls back. The SQLSTATE of the first statement that failed decides whether the whole
    // is run again.
    IslemSonucu islem(const std::function<IslemSonucu(Baglanti&)>& is, bool serilestirilebilir = false);
    // After islem failed: true when COMMIT was sent but its answer never came, so the change may or
    // may not be saved (the caller looks for it after reconnecting).
    bool commit_belirsiz() const { return m_commit_belirsiz; }
    // Tries of the last islem (1 when it ran once).
    int son_deneme_sayisi() const { return m_deneme; }

    // Tests: called after COMMIT went out and before its answer is read (a session killed there).
    void commit_kancasi_kur(std::function<void()> k) { m_commit_kancasi = std::move(k); }

    // The Turkish result for a failed statement (busy, connection lost, other).
    IslemSonucu hata_sonucu(const Sonuc& s) const;

  private:
    Sonuc commit_gonder();

    pg_conn* m_conn = nullptr;
    std::function<void()> m_commit_kancasi;
    std::string m_metin;
    std::string m_sunucu, m_port;
    BaglantiHatasi m_baglanti_hatasi = BaglantiHatasi::Yok;
    bool m_commit_belirsiz = false;
    int m_deneme = 0;
    std::string m_ilk_hata; // SQLSTATE of the first failed statement since BEGIN
};

// libpq's connection fault in our words (used by the connection and the listener).
IslemSonucu baglanti_hatasi_sonucu(pg_conn* conn, const std::string& sunucu, const std::string& port,
                                   BaglantiHatasi* tur = nullptr);
// Host and port a connection string names, for messages (never any other field of it).
void sunucu_ve_port(const std::string& baglanti_metni, std::string& sunucu, std::string& port);

} // namespace pg
