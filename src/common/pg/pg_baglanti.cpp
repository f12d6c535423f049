/*
 * Wraps a libpq connection: opens it, runs statements, turns failures into messages for the user
 * and runs whole transactions with retries. Each statement's answer becomes a Sonuc, which owns
 * the libpq result and reduces a failure to an SQLSTATE and a text. The connection remembers the
 * SQLSTATE of the first failed statement, and the transaction loop uses it to choose between
 * commit, retry and giving up. The connection text is kept as well, so that a lost session can be
 * opened again with the same settings.
 */
#include "common/pg/pg_baglanti.h"
#include "common/pg/pg_bekle.h"
#include <charconv>
#include <cstring>
#include <libpq-fe.h>

namespace pg {

namespace {

const QString baslik()
{
    return QString::fromUtf8(BASLIK);
}

bool icerir(const std::string& s, const char* parca)
{
    return s.find(parca) != std::string::npos;
}

// Serialization failure and deadlock: the server has undone the transaction, and running it again
// from the start can succeed.
bool gecici(const std::string& sqlstate)
{
    return sqlstate == "40001" || sqlstate == "40P01";
}

} // namespace

// Both values go into one arg() call, so a "%2" inside the server name would not be taken for a
// placeholder.
QString ulasilamiyor_metni(const std::string& sunucu, const std::string& port)
{
    return QStringLiteral("Veritabanı sunucusuna ulaşılamıyor (%1:%2). Sunucunun açık olduğunu ve bu bilgisayarın "
                          "ağa bağlı olduğunu denetleyin.")
        .arg(QString::fromStdString(sunucu), QString::fromStdString(port));
}

// ---- Sonuc ----

Sonuc::Sonuc(pg_result* r) : m_r(r, PQclear)
{
    // libpq gives no result object when a statement could not be sent; this is reported with the
    // connection failure class 08, so callers need no separate null check.
    if (!r) {
        m_sqlstate = "08006";
        m_hata = "bağlantı yok";
        return;
    }
    const ExecStatusType st = PQresultStatus(r);
    m_ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY;
    if (!m_ok) {
        if (const char* s = PQresultErrorField(r, PG_DIAG_SQLSTATE))
            m_sqlstate = s;
        if (const char* h = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY))
            m_hata = h;
        else if (const char* h2 = PQresultErrorMessage(r))
            m_hata = h2;
        // A connection that broke under the statement gives no SQLSTATE.
        if (m_sqlstate.empty())
            m_sqlstate = "08006";
    }
}

int Sonuc::satir_sayisi() const
{
    return m_r ? PQntuples(m_r.get()) : 0;
}

int Sonuc::sutun_sayisi() const
{
    return m_r ? PQnfields(m_r.get()) : 0;
}

// PQcmdTuples gives the count as text, and an empty text for statements without one: "12" becomes
// 12, "" leaves 0.
long long Sonuc::etkilenen() const
{
    if (!m_r)
        return 0;
    const char* s = PQcmdTuples(m_r.get());
    long long n = 0;
    std::from_chars(s, s + std::strlen(s), n);
    return n;
}

// A place past the last row or column counts as NULL, so the readers built on this need no range
// check of their own for it.
bool Sonuc::bos_mu(int satir, int sutun) const
{
    return !m_r || satir >= satir_sayisi() || sutun >= sutun_sayisi() || PQgetisnull(m_r.get(), satir, sutun);
}

std::optional<std::string> Sonuc::deger(int satir, int sutun) const
{
    if (bos_mu(satir, sutun))
        return std::nullopt;
    return std::string(PQgetvalue(m_r.get(), satir, sutun), static_cast<size_t>(PQgetlength(m_r.get(), satir, sutun)));
}

// Gives the value without copying. The view points into the libpq result and ends with it; NULL
// and an empty text both come back with length 0, so use bos_mu() where the difference matters.
std::string_view Sonuc::ham(int satir, int sutun) const
{
    if (!m_r || satir < 0 || sutun < 0 || satir >= satir_sayisi() || sutun >= sutun_sayisi() ||
        PQgetisnull(m_r.get(), satir, sutun))
        return {};
    return std::string_view(PQgetvalue(m_r.get(), satir, sutun), size_t(PQgetlength(m_r.get(), satir, sutun)));
}

std::string Sonuc::metin(int satir, int sutun) const
{
    return deger(satir, sutun).value_or(std::string());
}

std::optional<Decimal> Sonuc::sayi(int satir, int sutun) const
{
    const auto d = deger(satir, sutun);
    if (!d)
        return std::nullopt;
    return Decimal::parse(*d);
}

// The whole text must be a number that fits: "12" gives 12, but "12.5" gives nothing because
// parsing stops at the point, and so does a value out of range.
std::optional<long long> Sonuc::tam(int satir, int sutun) const
{
    const auto d = deger(satir, sutun);
    if (!d || d->empty())
        return std::nullopt;
    long long n = 0;
    const auto r = std::from_chars(d->data(), d->data() + d->size(), n);
    if (r.ec != std::errc() || r.ptr != d->data() + d->size())
        return std::nullopt;
    return n;
}

std::string sayi_metni(const Decimal& d)
{
    return d.to_string();
}

// ---- connection faults ----

void sunucu_ve_port(const std::string& baglanti_metni, std::string& sunucu, std::string& port)
{
    sunucu.clear();
    port.clear();
    std::string hostaddr;
    char* hata = nullptr;
    PQconninfoOption* secenekler = PQconninfoParse(baglanti_metni.c_str(), &hata);
    // The parser allocates its error text, which has to be released here even though it is not
    // shown. The option list is null in that case and the defaults below apply.
    if (hata)
        PQfreemem(hata);
    if (secenekler) {
        for (PQconninfoOption* o = secenekler; o->keyword; ++o) {
            if (!o->val)
                continue;
            const std::string k = o->keyword;
            if (k == "host")
                sunucu = o->val;
            else if (k == "hostaddr")
                hostaddr = o->val;
            else if (k == "port")
                port = o->val;
        }
        PQconninfoFree(secenekler);
    }
    // The name is preferred over the numeric address for messages. "host=db" alone gives "db" and
    // "5432"; an empty text gives "localhost" and "5432".
    if (sunucu.empty())
        sunucu = hostaddr.empty() ? "localhost" : hostaddr;
    if (port.empty())
        port = "5432";
}

// Sorts a failed connection by searching libpq's message, from the specific to the general, and
// the first match wins. A null `conn` gives an empty message and ends as unreachable. `tur` may be
// null when only the text is wanted.
IslemSonucu baglanti_hatasi_sonucu(pg_conn* conn, const std::string& sunucu, const std::string& port,
                                   BaglantiHatasi* tur)
{
    const std::string m = conn ? PQerrorMessage(conn) : "";
    auto sonuc = [&](BaglantiHatasi t, const QString& metin) {
        if (tur)
            *tur = t;
        return IslemSonucu::hata(baslik(), metin);
    };
    // The server's own refusals carry their SQLSTATE (verbose messages): they say the most.
    if (icerir(m, "28P01:") || (conn && PQconnectionNeedsPassword(conn)))
        return sonuc(BaglantiHatasi::Sifre, QString::fromUtf8(SIFRE_METNI));
    if (icerir(m, "28000:"))
        return sonuc(BaglantiHatasi::Sifre,
                     QString::fromUtf8(SIFRE_METNI) +
                         QStringLiteral(" Sunucu bu kullanıcının bu bilgisayardan bağlanmasına izin vermiyor."));
    if (icerir(m, "3D000:"))
        return sonuc(BaglantiHatasi::VeritabaniYok, QStringLiteral("Sunucuda bu adla bir veritabanı yok."));
    if (icerir(m, "certificate verify failed") || icerir(m, "does not match host name") ||
        icerir(m, "server certificate") || icerir(m, "certificate has expired"))
        return sonuc(BaglantiHatasi::Sertifika, QString::fromUtf8(SERTIFIKA_METNI));
    if (icerir(m, "root certificate file"))
        return sonuc(BaglantiHatasi::Sertifika,
                     QString::fromUtf8(SERTIFIKA_METNI) + QStringLiteral(" Sertifika (CA) dosyası okunamadı."));
    if (icerir(m, "does not support SSL"))
        return sonuc(BaglantiHatasi::Diger,
                     QStringLiteral("Veritabanı sunucusu şifreli bağlantıyı (TLS) desteklemiyor."));
    if (icerir(m, "53300:"))
        return sonuc(BaglantiHatasi::Diger, QStringLiteral("Veritabanı sunucusu yeni bağlantı kabul etmiyor (bağlantı "
                                                           "sınırı dolu). Biraz sonra tekrar deneyin."));
    if (icerir(m, "57P03:"))
        return sonuc(BaglantiHatasi::Ulasilamiyor,
                     ulasilamiyor_metni(sunucu, port) + QStringLiteral(" (Sunucu açılıyor veya kapanıyor.)"));
    // "invalid " is a broad pattern, so it has to stay behind the server's codes and the
    // certificate tests.
    if (icerir(m, "invalid connection option") || icerir(m, "missing \"=\"") || icerir(m, "invalid ") ||
        icerir(m, "unterminated quoted string"))
        return sonuc(BaglantiHatasi::Diger, QStringLiteral("Veritabanı bağlantı bilgileri geçersiz."));
    return sonuc(BaglantiHatasi::Ulasilamiyor, ulasilamiyor_metni(sunucu, port));
}

// ---- Baglanti ----

Baglanti::Baglanti() = default;

Baglanti::~Baglanti()
{
    kapat();
}

// Clearing the pointer makes a second call harmless; baglan() and the destructor both rely on
// that.
void Baglanti::kapat()
{
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
}

bool Baglanti::bagli() const
{
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

int Baglanti::sunucu_pid() const
{
    return m_conn ? PQbackendPID(m_conn) : 0;
}

// Any earlier connection is closed first. The text is stored before the attempt, so
// yeniden_baglan() can repeat it even after a failure.
IslemSonucu Baglanti::baglan(const std::string& baglanti_metni)
{
    kapat();
    m_metin = baglanti_metni;
    sunucu_ve_port(baglanti_metni, m_sunucu, m_port);
    m_baglanti_hatasi = BaglantiHatasi::Yok;
    PGconn* c = baglanti_ac(baglanti_metni);
    if (!c || PQstatus(c) != CONNECTION_OK) {
        // The message belongs to the connection object, so it is read before PQfinish releases it.
        IslemSonucu r = baglanti_hatasi_sonucu(c, m_sunucu, m_port, &m_baglanti_hatasi);
        if (c)
            PQfinish(c);
        return r;
    }
    m_conn = c;
    // Values travel as text in the forms below whatever the server's defaults are.
    Sonuc s = calistir("SELECT set_config('lock_timeout', '5s', false), set_config('DateStyle', 'ISO, YMD', false), "
                       "set_config('extra_float_digits', '3', false), set_config('client_encoding', 'UTF8', false)");
    if (!s.ok()) {
        kapat();
        m_baglanti_hatasi = BaglantiHatasi::Diger;
        return hata_sonucu(s);
    }
    return IslemSonucu::tamam();
}

IslemSonucu Baglanti::yeniden_baglan()
{
    // A copy, because baglan() takes its text by reference and assigns to m_metin while using it.
    const std::string metin = m_metin;
    return baglan(metin);
}

// Values travel apart from the SQL text, so they need no quoting; an empty optional is sent as SQL
// NULL. The pointers refer to the caller's strings, which must live until the call returns.
Sonuc Baglanti::calistir(const std::string& sql, const std::vector<Parametre>& parametreler)
{
    if (!m_conn)
        return Sonuc(nullptr);
    std::vector<const char*> degerler;
    degerler.reserve(parametreler.size());
    for (const Parametre& p : parametreler)
        degerler.push_back(p ? p->c_str() : nullptr);
    Sonuc s(PQexecParams(m_conn, sql.c_str(), static_cast<int>(degerler.size()), nullptr,
                         degerler.empty() ? nullptr : degerler.data(), nullptr, nullptr, 0));
    // Only the first failure is kept: later statements of an aborted transaction fail with 25P02,
    // which would hide the real cause and prevent a retry.
    if (!s.ok() && m_ilk_hata.empty())
        m_ilk_hata = s.sqlstate();
    return s;
}

// Unlike calistir(), this can run several statements separated by semicolons, but takes no
// parameters. The result is that of the last statement run.
Sonuc Baglanti::betik(const std::string& sabit_sql)
{
    if (!m_conn)
        return Sonuc(nullptr);
    Sonuc s(PQexec(m_conn, sabit_sql.c_str()));
    if (!s.ok() && m_ilk_hata.empty())
        m_ilk_hata = s.sqlstate();
    return s;
}

// With a hook set, COMMIT is sent and its answer read in two steps, so the hook runs while the
// outcome is still unknown.
Sonuc Baglanti::commit_gonder()
{
    if (!m_commit_kancasi || !m_conn)
        return calistir("COMMIT");
    if (!PQsendQuery(m_conn, "COMMIT"))
        return Sonuc(nullptr);
    m_commit_kancasi();
    // The last result is COMMIT's answer; a connection that ended meanwhile gives none.
    PGresult* son = nullptr;
    // libpq accepts the next command only after PQgetResult has returned null, so everything is
    // read and all but the last result freed.
    while (PGresult* r = PQgetResult(m_conn)) {
        if (son)
            PQclear(son);
        son = r;
    }
    return Sonuc(son);
}

IslemSonucu Baglanti::hata_sonucu(const Sonuc& s) const
{
    const std::string& st = s.sqlstate();
    // Lock timeout (55P03) and cancelled statement (57014) get the busy text too, though islem()
    // does not repeat the transaction for them.
    if (gecici(st) || st == "55P03" || st == "57014")
        return IslemSonucu::hata(baslik(), QString::fromUtf8(MESGUL_METNI));
    if (!bagli() || st.rfind("08", 0) == 0 || st.rfind("57P", 0) == 0)
        return IslemSonucu::hata(baslik(),
                                 QStringLiteral("Veritabanı sunucusuyla bağlantı kesildi; işlem kaydedilmedi.") +
                                     QStringLiteral(" ") + ulasilamiyor_metni(m_sunucu, m_port));
    return IslemSonucu::hata(
        baslik(),
        QStringLiteral("Veritabanı işlemi yapılamadı: %1").arg(QString::fromUtf8(s.hata().c_str()).trimmed()));
}

// Runs `is` between BEGIN and COMMIT. It may be called again after a conflict, up to
// YENIDEN_DENEME + 1 times in all, so it must not carry over anything from an earlier attempt. A
// failure it returns without a failed statement rolls back and is handed to the caller unchanged.
IslemSonucu Baglanti::islem(const std::function<IslemSonucu(Baglanti&)>& is, bool serilestirilebilir)
{
    m_commit_belirsiz = false;
    m_deneme = 0;
    const std::string basla =
        serilestirilebilir ? "BEGIN ISOLATION LEVEL SERIALIZABLE" : "BEGIN ISOLATION LEVEL READ COMMITTED";
    bool yeniden_baglandi = false;
    for (;;) {
        ++m_deneme;
        // A connection lost while idle (a server restart, a killed session) is made again once: nothing of
        // this transaction has been sent yet.
        if (!bagli()) {
            if (m_metin.empty())
                return IslemSonucu::hata(baslik(), QStringLiteral("Veritabanına bağlanılmadı."));
            IslemSonucu r = yeniden_baglan();
            if (!r)
                return r;
            yeniden_baglandi = true;
        }
        Sonuc b = calistir(basla);
        if (!b.ok()) {
            // A dead session often shows only when something is sent, so BEGIN may be the first to
            // notice. No work has been done, so the attempt is not counted.
            if (!bagli() && !yeniden_baglandi) {
                yeniden_baglandi = true;
                --m_deneme;
                continue;
            }
            return hata_sonucu(b);
        }
        m_ilk_hata.clear();
        IslemSonucu r = is(*this);
        // The first statement that failed decides: after it the server refuses the rest, and a COMMIT
        // of such a transaction only rolls it back.
        std::string durum = m_ilk_hata;
        // `is` may have overlooked a failed statement and report success; without this the caller
        // would be told that rolled-back work was saved.
        if (r && !durum.empty())
            r = IslemSonucu::hata(baslik(),
                                  QStringLiteral("Veritabanı işlemi yapılamadı; hiçbir değişiklik kaydedilmedi."));
        if (r) {
            Sonuc c = commit_gonder();
            if (c.ok())
                return r;
            // A serializable transaction can fail as late as COMMIT; its 40001 then leads to the
            // retry below like one from a statement.
            durum = c.sqlstate();
            if (!bagli()) {
                // COMMIT went out; whether it took effect is known only to the server.
                m_commit_belirsiz = true;
                return IslemSonucu::hata(baslik(),
                                         QStringLiteral("Veritabanı bağlantısı işlem onaylanırken kesildi; işlemin "
                                                        "kaydedilip kaydedilmediği yeniden bağlanınca denetlenecek."));
            }
            r = hata_sonucu(c);
        } else if (bagli()) {
            calistir("ROLLBACK");
        }
        // With YENIDEN_DENEME at 2, for example, attempts 1 and 2 and 3 may fail and a fourth is
        // made only if the third still satisfies the limit, which it does not.
        if (gecici(durum) && m_deneme <= YENIDEN_DENEME)
            continue;
        if (!bagli() && !durum.empty())
            return IslemSonucu::hata(baslik(), QStringLiteral("Veritabanı sunucusuyla bağlantı kesildi; işlem "
                                                              "kaydedilmedi. ") +
                                                   ulasilamiyor_metni(m_sunucu, m_port));
        if (gecici(durum))
            return IslemSonucu::hata(baslik(), QString::fromUtf8(MESGUL_METNI));
        return r;
    }
}

} // namespace pg
