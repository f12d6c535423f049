// Linked into every test executable: the numeric locale is set as the programs set it, right after
// the application object is made (QTEST_MAIN makes it), whatever LC_ALL the test runs under.
#include "common/sayi_yereli.h"
#include <QCoreApplication>

namespace {
void sayi_yerelini_kur()
{
    sayi_yereli::c_yerelini_kur();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(sayi_yerelini_kur)
