// Memory for the small objects a frame walks one after another: components (behaviours among
// them) and routine frames. Blocks come from 64 KB slabs, one run of slabs per size (in steps
// of 16 bytes, up to 512), handed out in order and reused once freed, so objects made one after
// another lie side by side instead of between the other allocations of their scene objects: a
// frame over 100,000 behaviours then streams through memory rather than waiting on it for each.
// Blocks are 16-byte aligned; larger requests go to the global allocator. Safe to call from any
// thread. Slabs are kept for reuse until the process ends. Sanitizer builds use the global
// allocator throughout, so that every freed block is still checked.
#pragma once

#include <cstddef>

namespace engine {

void* allocateSmall(std::size_t size);
// `size` is the size given when the block was allocated.
void freeSmall(void* block, std::size_t size) noexcept;

}  // namespace engine
