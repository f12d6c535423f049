#pragma once
// The one answer of every window to a change refused over a damaged data file: offer "Kurtar".
#include <QString>

class QWidget;

namespace ui_hooks {

// `yol` is the damaged file a change was refused over ("" when the failure was another). Asks
// whether to recover it; on "Kurtar" keeps the damaged file aside, writes back its readable
// records and says how many and where the original is. True when the file was recovered: the
// caller then makes its change again.
bool bozuk_dosyayi_kurtar(QWidget* p, const QString& yol);

} // namespace ui_hooks
