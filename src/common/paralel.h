#pragma once
// The one fan-out: a job cut into pieces runs side by side on a few threads, the calling thread
// among them. One rule sets how many threads: min(hardware threads, 8, pieces); tests pin the
// hardware figure with SabitIsSayisi to see the same pieces on any machine.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace paralel {

constexpr unsigned EN_COK_IS = 8;

// Threads for a job of `parca` pieces (at least 1).
unsigned is_sayisi(size_t parca = EN_COK_IS);

// Piece i of k over [0, n): the bounds [bas, son).
inline std::pair<size_t, size_t> aralik(size_t n, size_t k, size_t i)
{
    return {n * i / k, n * (i + 1) / k};
}

// Test seam: from now on the hardware counts `adet` threads (0: the real count).
void is_sayisini_sabitle(unsigned adet);

class SabitIsSayisi
{
  public:
    explicit SabitIsSayisi(unsigned adet) { is_sayisini_sabitle(adet); }
    ~SabitIsSayisi() { is_sayisini_sabitle(0); }
    SabitIsSayisi(const SabitIsSayisi&) = delete;
    SabitIsSayisi& operator=(const SabitIsSayisi&) = delete;
};

// Runs `is(k)` for every k in [0, adet) and returns when all are done. The pieces are taken in
// order by up to is_sayisi(adet) threads, the calling one included; where no thread can be started
// the others do its share. The first exception a piece throws is thrown here, after all ended.
template <class F> void yan_yana(size_t adet, F&& is)
{
    if (adet == 0)
        return;
    std::atomic<size_t> sira{0};
    std::exception_ptr hata;
    std::mutex hata_kilidi;
    auto calis = [&]() {
        for (size_t k; (k = sira.fetch_add(1)) < adet;) {
            try {
                is(k);
            } catch (...) {
                std::lock_guard<std::mutex> kilit(hata_kilidi);
                if (!hata)
                    hata = std::current_exception();
            }
        }
    };
    std::vector<std::thread> isler;
    const size_t n = is_sayisi(adet);
    for (size_t i = 1; i < n; ++i) {
        try {
            isler.emplace_back(calis);
        } catch (...) {
            break; // no more threads to be had: the others do the rest
        }
    }
    calis();
    for (std::thread& t : isler)
        t.join();
    if (hata)
        std::rethrow_exception(hata);
}

// yan_yana with a result per piece, in piece order.
template <class T, class F> std::vector<T> topla(size_t adet, F&& is)
{
    std::vector<T> sonuc(adet);
    yan_yana(adet, [&](size_t k) { sonuc[k] = is(k); });
    return sonuc;
}

} // namespace paralel
