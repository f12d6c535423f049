// Windows that this build does not have yet: the dispatcher and the main menu say so.
#include "app/ui/pencereler.h"

// The exit backup comes with the backup module; until then the close sequence has nothing to do here.
bool cikis_yedegi(QWidget*, QString*)
{
    return true;
}
