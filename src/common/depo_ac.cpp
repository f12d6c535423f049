// Which store a data folder is reached through.
#include "common/depo.h"
#include "common/depo_dosya.h"

namespace depo {

std::shared_ptr<Depo> ac(const QString& klasor)
{
    return std::make_shared<DosyaDepo>(klasor);
}

} // namespace depo
