#pragma once
// The process log uygulama_hata_loglari.log and the crash-time diagnostics.
#include <QString>

namespace applog {

// Path of the process log: in the process's working folder (the program folder the main menu starts
// the window processes in).
QString log_yolu();
// Sets up the process log once per process: empties the file (`yol`, else log_yolu(), else, when the
// working folder cannot be written, the same name in the data folder) and writes the first line
// "Log sistemi başarıyla yapılandırıldı.". A second call does nothing. False when the file cannot be
// created (the process then keeps no log).
bool kur(const QString& yol = QString());
bool kuruldu();
// Appends one line: "yyyy-MM-dd HH:mm:ss,zzz - LEVEL - message" (LEVEL DEBUG, INFO, ERROR,
// CRITICAL). Warning-level records are not written. Nothing is written before kur().
void yaz(const QString& seviye, const QString& mesaj);
inline void debug(const QString& m)
{
    yaz(QStringLiteral("DEBUG"), m);
}
inline void info(const QString& m)
{
    yaz(QStringLiteral("INFO"), m);
}
inline void uyari(const QString& m)
{
    yaz(QStringLiteral("WARNING"), m);
}
inline void hata(const QString& m)
{
    yaz(QStringLiteral("ERROR"), m);
}
// Forgets the set-up (tests only).
void sifirla_test_icin();

// Installs a handler for fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) that writes the
// signal and a backtrace of the failing thread to `dosya` (emptied now), then lets the process die
// of the same signal. False when the file cannot be created.
bool fatal_sinyal_yakalayici_kur(const QString& dosya);
// Appends a dated backtrace of the calling thread to that file (for periodic dumps); nothing
// when no handler file is open.
void yigin_yaz();

} // namespace applog
