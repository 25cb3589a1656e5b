// Memory for the small objects a frame walks one after another: components (behaviours among
// them) and routine frames. Blocks come from 64 KB slabs, one run of slabs per kind and size (in
// steps of 16 bytes, up to 512), handed out in order and reused once freed, so objects made one
// after another lie side by side instead of between the other allocations of their scene
// objects: a frame over 100,000 behaviours then streams through memory rather than waiting on
// it for each. Routine frames have slabs of their own: a behaviour and the frame of the routine
// it starts are often of one size, and sharing slabs, each scene built on the blocks the last
// one freed would deal them out alternately and shuffle the order of both.
// Blocks are 16-byte aligned; larger requests go to the global allocator. Safe to call from any
// thread. Slabs are kept for reuse until the process ends. Sanitizer builds use the global
// allocator throughout, so that every freed block is still checked.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

enum class BlockKind : std::uint8_t { Object, RoutineFrame };

void* allocateSmall(std::size_t size, BlockKind kind);
// `size` and `kind` are those given when the block was allocated.
void freeSmall(void* block, std::size_t size, BlockKind kind) noexcept;

}  // namespace engine
