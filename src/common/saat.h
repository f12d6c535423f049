#pragma once
// The one clock logic reads the current time from. Tests move it (sabitle / ilerlet) to check
// schedules, counters by date, validity and ageing without waiting; the program never sets it.
#include <QDate>
#include <QDateTime>

namespace saat {

QDateTime simdi();
QDate bugun();

// Test seam: from now on simdi() answers `an` (local time) until birak() is called.
void sabitle(const QDateTime& an);
void ilerlet(qint64 saniye);
void birak();

// Holds a moved clock for the life of a test scope.
class SabitSaat
{
  public:
    explicit SabitSaat(const QDateTime& an) { sabitle(an); }
    ~SabitSaat() { birak(); }
    SabitSaat(const SabitSaat&) = delete;
    SabitSaat& operator=(const SabitSaat&) = delete;
};

} // namespace saat
