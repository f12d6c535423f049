/*
 * Keeps one LISTEN session going and turns its notifications into Bildirim values. bekle is the
 * loop that does the work: it reconnects through baglan_dene when the session is down, otherwise
 * it drains what libpq holds and waits on the socket. m_conn is set only after LISTEN succeeded,
 * so a true bagli() also means subscribed, while m_sonraki and m_ara carry the retry schedule from
 * one call to the next. The members are changed without a lock.
 */
#include "common/pg/pg_dinleyici.h"
#include "common/log.h"
#include "common/pg/pg_bekle.h"
#include <algorithm>
#include <libpq-fe.h>
#include <thread>

namespace pg {

namespace {
constexpr std::chrono::milliseconds ILK_ARA{100};
constexpr std::chrono::milliseconds EN_UZUN_ARA{5000};
} // namespace

// Splits at the first '|' only: "hesap|A|B" gives tur "hesap" and anahtar "A|B". Without a '|',
// substr takes the whole text as tur.
Bildirim bildirim_coz(const std::string& yuk, int pid)
{
    Bildirim b;
    b.gonderen_pid = pid;
    const auto n = yuk.find('|');
    b.tur = yuk.substr(0, n);
    if (n != std::string::npos)
        b.anahtar = yuk.substr(n + 1);
    return b;
}

Dinleyici::Dinleyici(std::string baglanti_metni, std::string kanal)
    : m_metin(std::move(baglanti_metni)), m_kanal(std::move(kanal))
{
    baglan_dene();
}

Dinleyici::~Dinleyici()
{
    kopar();
}

void Dinleyici::kopar()
{
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
}

bool Dinleyici::bagli() const
{
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

int Dinleyici::sunucu_pid() const
{
    return m_conn ? PQbackendPID(m_conn) : 0;
}

int Dinleyici::soket() const
{
    return bagli() ? PQsocket(m_conn) : -1;
}

bool Dinleyici::yeniden_baglandi_al()
{
    const bool b = m_yeniden_baglandi;
    m_yeniden_baglandi = false;
    return b;
}

bool Dinleyici::baglan_dene()
{
    kopar();
    PGconn* c = baglanti_ac(m_metin);
    bool ok = c && PQstatus(c) == CONNECTION_OK;
    if (ok) {
        // LISTEN takes no parameters, so the channel is quoted as an identifier, which also keeps
        // its letter case.
        char* kanal = PQescapeIdentifier(c, m_kanal.c_str(), m_kanal.size());
        ok = kanal != nullptr;
        if (ok) {
            PGresult* r = PQexec(c, (std::string("LISTEN ") + kanal).c_str());
            ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
            PQfreemem(kanal);
        }
    }
    if (!ok) {
        if (c)
            PQfinish(c);
        // Failures in a row pause 100, 200, 400 … 3200, then 5000 ms.
        m_sonraki = std::chrono::steady_clock::now() + m_ara;
        m_ara = std::min(m_ara * 2, EN_UZUN_ARA);
        return false;
    }
    m_conn = c;
    m_ara = ILK_ARA;
    // m_ilk stays true until the first success, so a first connection that came late does not
    // count as a reconnect.
    if (!m_ilk) {
        m_yeniden_baglandi = true;
        ++m_yeniden;
        applog::info(QStringLiteral("Veritabanı değişiklik bildirimleri yeniden alınıyor."));
    }
    m_ilk = false;
    return true;
}

void Dinleyici::al(std::vector<Bildirim>& v)
{
    while (PGnotify* n = PQnotifies(m_conn)) {
        v.push_back(bildirim_coz(n->extra ? n->extra : "", n->be_pid));
        PQfreemem(n);
    }
}

std::vector<Bildirim> Dinleyici::bekle(int ms)
{
    using saat = std::chrono::steady_clock;
    const auto son = saat::now() + std::chrono::milliseconds(ms);
    std::vector<Bildirim> v;
    for (;;) {
        if (!bagli()) {
            if (saat::now() >= m_sonraki && baglan_dene())
                continue;
            const auto bekleme = std::min(m_sonraki, son) - saat::now();
            if (bekleme > saat::duration::zero())
                std::this_thread::sleep_for(bekleme);
            if (saat::now() >= son)
                return v;
            continue;
        }
        // What has arrived is read first, so that a caller woken by the socket (bekle(0)) gets it.
        if (!PQconsumeInput(m_conn) || PQstatus(m_conn) != CONNECTION_OK) {
            // The session ended (killed, server stopped): try again at once, then with pauses.
            kopar();
            m_sonraki = saat::now();
            continue;
        }
        // Drained before waiting: a notice already in libpq's buffer would not make the socket
        // readable.
        al(v);
        if (!v.empty())
            return v;
        const auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - saat::now()).count();
        if (kalan <= 0)
            return v;
        // The result is not needed: the next round's PQconsumeInput tells new data from a dead
        // session.
        okunabilir(m_conn, static_cast<int>(kalan));
    }
}

} // namespace pg
