// The ordering of the engine's time-keyed queues (routine waits, delayed calls). They are
// min-heaps kept with the std heap functions, which put the greatest element on top, so the
// comparison is "wakes later": the entry that is due first comes out first, and among entries
// due at the same moment the one queued first (lower `order`) does.
#pragma once

namespace engine::detail {

// `Time` points at the entry's due time; every entry also carries a queue-wide `order`.
template <auto Time>
struct Later {
    template <class Entry>
    bool operator()(const Entry& a, const Entry& b) const {
        return a.*Time != b.*Time ? a.*Time > b.*Time : a.order > b.order;
    }
};

}  // namespace engine::detail
