/*
 * Makes C number formatting and parsing use "." as decimal point.
 */
#include "common/sayi_yereli.h"
#include <clocale>

namespace sayi_yereli {

void c_yerelini_kur()
{
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace sayi_yereli
