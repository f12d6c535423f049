/*
 * Answers the time from the system clock until a moment is pinned, then from that stored moment.
 * One mutex guards the flag and the moment, so a reader gets a matching pair.
 */
#include "common/saat.h"

#include <QMutex>
#include <QMutexLocker>

namespace saat {
namespace {
QMutex g_kilit;
bool g_sabit = false;
QDateTime g_an;
} // namespace

QDateTime simdi()
{
    QMutexLocker kilit(&g_kilit);
    return g_sabit ? g_an : QDateTime::currentDateTime();
}

QDate bugun()
{
    return simdi().date();
}

void sabitle(const QDateTime& an)
{
    QMutexLocker kilit(&g_kilit);
    g_sabit = true;
    g_an = an;
}

void ilerlet(qint64 saniye)
{
    QMutexLocker kilit(&g_kilit);
    // A running clock is frozen at the real time first, so the step has a base.
    if (!g_sabit) {
        g_an = QDateTime::currentDateTime();
        g_sabit = true;
    }
    g_an = g_an.addSecs(saniye);
}

void birak()
{
    QMutexLocker kilit(&g_kilit);
    g_sabit = false;
    g_an = QDateTime();
}

} // namespace saat
