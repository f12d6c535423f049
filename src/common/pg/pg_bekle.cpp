/*
 * Drives libpq's non-blocking connect against a deadline and offers a single timed wait on a
 * connection's socket. baglanti_ac starts the attempt, then alternates between a select in the
 * direction libpq last asked for and PQconnectPoll, until libpq reports an end or the time is up.
 * The caller owns the returned connection, even a failed one, and must PQfinish it.
 */
#include "common/pg/pg_bekle.h"
#include <chrono>
#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/select.h>
#endif

namespace pg {

namespace {

// -1: error, 0: timeout, 1: ready.
int bekle(int soket, bool yazma, int ms)
{
    if (soket < 0)
        return -1;
    fd_set k;
    FD_ZERO(&k);
    FD_SET(soket, &k);
    timeval tv;
    tv.tv_sec = ms / 1000;
    // 2500 ms becomes 2 s and 500000 µs.
    tv.tv_usec = (ms % 1000) * 1000;
    const int n = select(soket + 1, yazma ? nullptr : &k, yazma ? &k : nullptr, nullptr, &tv);
    return n < 0 ? -1 : (n == 0 ? 0 : 1);
}

int zaman_asimi_sn(const std::string& baglanti_metni)
{
    int sn = 10;
    char* hata = nullptr;
    PQconninfoOption* s = PQconninfoParse(baglanti_metni.c_str(), &hata);
    if (hata)
        PQfreemem(hata);
    if (!s)
        return sn;
    for (PQconninfoOption* o = s; o->keyword; ++o)
        if (o->val && std::string(o->keyword) == "connect_timeout") {
            // Only leading digits count: "15s" gives 15, while "0" or "abc" keeps the 10.
            int v = 0;
            for (const char* c = o->val; *c >= '0' && *c <= '9'; ++c)
                v = v * 10 + (*c - '0');
            if (v > 0)
                sn = v;
        }
    PQconninfoFree(s);
    return sn;
}

// The server's notices ("already exists, skipping") are not for the user's terminal.
void sessiz(void*, const char*) {}

} // namespace

PGconn* baglanti_ac(const std::string& baglanti_metni)
{
    PGconn* c = PQconnectStart(baglanti_metni.c_str());
    if (!c)
        return nullptr;
    PQsetErrorVerbosity(c, PQERRORS_VERBOSE);
    PQsetNoticeProcessor(c, sessiz, nullptr);
    if (PQstatus(c) == CONNECTION_BAD)
        return c;
    using saat = std::chrono::steady_clock;
    const auto son = saat::now() + std::chrono::seconds(zaman_asimi_sn(baglanti_metni));
    // libpq wants the first wait to be for writing, as if a poll had just returned this.
    PostgresPollingStatusType durum = PGRES_POLLING_WRITING;
    for (;;) {
        if (durum == PGRES_POLLING_OK || durum == PGRES_POLLING_FAILED)
            break;
        const auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - saat::now()).count();
        if (kalan <= 0) {
            PQfinish(c);
            return nullptr;
        }
        // The socket is fetched anew each round because libpq may switch to another one during the
        // attempt.
        if (bekle(PQsocket(c), durum == PGRES_POLLING_WRITING, static_cast<int>(kalan)) < 0)
            break;
        durum = PQconnectPoll(c);
    }
    PQsetErrorVerbosity(c, PQERRORS_DEFAULT);
    return c;
}

bool okunabilir(PGconn* conn, int ms)
{
    return bekle(PQsocket(conn), false, ms) == 1;
}

} // namespace pg
