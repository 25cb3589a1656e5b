// The slabs behind allocateSmall: a free list and the unused end of the newest slab per kind and
// size.
#include "engine/small_blocks.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_SMALL_BLOCKS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_SMALL_BLOCKS_FROM_HEAP 1
#endif
#endif

namespace engine {
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 512;
constexpr std::size_t kSlab = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    std::byte* next = nullptr;  // the unused part of the newest slab
    std::byte* end = nullptr;
};

struct Slabs {
    std::mutex mutex;
    std::array<std::array<SizeClass, kLargest / kGrain>, 2> classes;  // by kind, then size
    std::vector<std::unique_ptr<std::byte[]>> slabs;
};

// Unused where sanitizers take every block from the heap.
[[maybe_unused]] Slabs& slabs() {
    // Made on first use and never destroyed: blocks may be freed during static destruction.
    static Slabs* all = new Slabs;
    return *all;
}

[[maybe_unused]] std::size_t classOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* allocateSmall(std::size_t size, [[maybe_unused]] BlockKind kind) {
#ifndef ENGINE_SMALL_BLOCKS_FROM_HEAP
    if (size > 0 && size <= kLargest) {
        Slabs& s = slabs();
        std::lock_guard lock(s.mutex);
        SizeClass& c = s.classes[static_cast<std::size_t>(kind)][classOf(size)];
        if (FreeBlock* block = c.free) {
            c.free = block->next;
            return block;
        }
        const std::size_t blockSize = (classOf(size) + 1) * kGrain;
        if (c.next == c.end) {
            s.slabs.push_back(std::make_unique<std::byte[]>(kSlab));
            c.next = s.slabs.back().get();
            c.end = c.next + kSlab / blockSize * blockSize;
        }
        void* block = c.next;
        c.next += blockSize;
        return block;
    }
#endif
    return ::operator new(size);
}

void freeSmall(void* block, [[maybe_unused]] std::size_t size,
               [[maybe_unused]] BlockKind kind) noexcept {
    if (!block) return;
#ifndef ENGINE_SMALL_BLOCKS_FROM_HEAP
    if (size > 0 && size <= kLargest) {
        Slabs& s = slabs();
        std::lock_guard lock(s.mutex);
        SizeClass& c = s.classes[static_cast<std::size_t>(kind)][classOf(size)];
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = c.free;
        c.free = freed;
        return;
    }
#endif
    ::operator delete(block);
}

}  // namespace engine
