#include "app/modes.h"
#include <QApplication>

namespace modes {

int calistir(int argc, char** argv)
{
    QApplication app(argc, argv);
    return 0;
}

} // namespace modes
