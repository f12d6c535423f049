#pragma once
// Connection attempts and socket waits shared by the connection and the listener.
#include <libpq-fe.h>
#include <string>

namespace pg {

// Starts and completes a connection without blocking longer than connect_timeout (10 s when the
// string gives none), with the server's refusals written verbosely so that their SQLSTATE shows.
// nullptr when the time ran out (or libpq could not allocate); otherwise check PQstatus.
PGconn* baglanti_ac(const std::string& baglanti_metni);

// Waits until the connection's socket can be read or `ms` passed; false on timeout or error.
bool okunabilir(PGconn* conn, int ms);

} // namespace pg
