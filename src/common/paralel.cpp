/*
 * Caps a job's thread count by machine, limit and pieces.
 */
#include "common/paralel.h"

namespace paralel {

namespace {
std::atomic<unsigned> g_sabit{0};
}

unsigned is_sayisi(size_t parca)
{
    const unsigned sabit = g_sabit.load(std::memory_order_relaxed);
    // hardware_concurrency may return 0 when the count is unknown; max lifts it to 1.
    const unsigned donanim = sabit ? sabit : std::max(1u, std::thread::hardware_concurrency());
    return unsigned(std::max<size_t>(1, std::min<size_t>({size_t(donanim), size_t(EN_COK_IS), parca})));
}

void is_sayisini_sabitle(unsigned adet)
{
    g_sabit.store(adet, std::memory_order_relaxed);
}

} // namespace paralel
