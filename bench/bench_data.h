#pragma once
// Data sets of the benchmarks: made once by the demo-data generator under build/bench-data/<size>.
#include <QByteArray>
#include <QString>

namespace bench_data {

// Folder holding the data set of size "M" or "L" (generated when missing).
QString klasor(const QString& boyut);
// Reads a whole file into memory: the floor every measurement is compared with.
QByteArray baytlar(const QString& yol);
// A copy of the data set in a fresh folder, for benchmarks that change files.
QString kopya(const QString& boyut);

} // namespace bench_data
