#pragma once
// The process log uygulama_hata_loglari.log and the crash-time diagnostics.
#include <QString>

namespace applog {

// Path of the process log (in the data folder).
QString log_yolu();
// Appends one line: "yyyy-MM-dd HH:mm:ss,zzz [LEVEL] message" (LEVEL INFO, WARNING, ERROR).
void yaz(const QString& seviye, const QString& mesaj);
inline void info(const QString& m) { yaz(QStringLiteral("INFO"), m); }
inline void uyari(const QString& m) { yaz(QStringLiteral("WARNING"), m); }
inline void hata(const QString& m) { yaz(QStringLiteral("ERROR"), m); }

// Installs a handler for fatal signals that writes a backtrace of the process to `dosya`.
void fatal_sinyal_yakalayici_kur(const QString& dosya);

} // namespace applog
