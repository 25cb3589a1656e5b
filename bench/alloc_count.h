// Counts heap allocations, so a benchmark can show that a hot path allocates nothing. Include it
// in exactly one file of a benchmark program: it replaces the global operator new. A build whose
// sanitizer replaces operator new itself (ThreadSanitizer, clang's sanitizers) configures with
// TRAIN_GAME_COUNT_ALLOCATIONS off (the default there): nothing is replaced, the counts stay 0
// and the program says so once as it starts.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

#ifndef TRAIN_GAME_COUNT_ALLOCATIONS
#define TRAIN_GAME_COUNT_ALLOCATIONS 1
#endif

namespace bench {
inline std::atomic<long long> allocations{0};
}  // namespace bench

#if TRAIN_GAME_COUNT_ALLOCATIONS
// Not inlined, so the compiler sees no malloc/delete or new/free pairs to warn about.
[[gnu::noinline]] void* operator new(std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#else
namespace bench {
inline const bool countingNoticeShown = [] {
    std::fputs(
        "allocations are not counted in this build (TRAIN_GAME_COUNT_ALLOCATIONS=OFF); "
        "its allocation counts read 0\n",
        stderr);
    return true;
}();
}  // namespace bench
#endif
