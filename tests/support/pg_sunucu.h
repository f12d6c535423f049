#pragma once
// A real PostgreSQL server for the tests of the database store: one per test executable, made on
// first use (initdb into a temporary folder, as the `postgres` system user when the tests run as
// root), listening on a free port of 127.0.0.1 with TLS (a test CA and a server certificate for
// "localhost" made with openssl), stopped when the executable ends. Every test takes a fresh
// database copied from an empty template.
#include <QString>
#include <memory>
#include <string>

namespace test_support {

class PgSunucu
{
  public:
    static constexpr char KULLANICI[] = "mizanor_test";
    static constexpr char SIFRE[] = "Ç0k-gizli:şifre'\\";

    // The executable's server, started on first call; check hazir().
    static PgSunucu& ortak();
    ~PgSunucu();

    bool hazir() const { return m_hazir; }
    const QString& hata() const { return m_hata; }
    int port() const { return m_port; }
    QString ca_dosyasi() const;         // the CA that signed the server's certificate
    QString yabanci_ca_dosyasi() const; // a CA that did not
    // Milliseconds the first start took (initdb, certificates, start, template).
    qint64 kurulum_ms() const { return m_kurulum_ms; }

    // A new empty database owned by KULLANICI; "" on failure.
    std::string yeni_veritabani();
    // libpq strings for KULLANICI (password given) and for the superuser, over TCP without TLS.
    std::string baglanti_metni(const std::string& veritabani) const;
    std::string yonetici_metni(const std::string& veritabani = "postgres") const;

    bool durdur();
    bool baslat();

  private:
    PgSunucu();
    bool kur();
    bool calistir(const QString& program, const QStringList& args, bool sunucu_kullanicisi);

    struct Ic;
    std::unique_ptr<Ic> m_ic;
    bool m_hazir = false;
    QString m_hata;
    int m_port = 0;
    qint64 m_kurulum_ms = 0;
    int m_sayac = 0;
};

} // namespace test_support
