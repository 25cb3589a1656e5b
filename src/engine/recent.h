// A record that keeps only its latest entries: what QA and tests read (log lines, events sent,
// ad requests) without growing over a long session. It holds at least the last `limit` entries
// and at most an eighth more: when it reaches that, the oldest eighth goes in one move, so an
// append costs O(1) amortised (eight moves), the entries stay one contiguous vector for the
// readers, and the memory held barely swings once the record is full.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class Recent {
  public:
    explicit Recent(std::size_t limit) : limit_(limit), slack_(limit / 8 > 0 ? limit / 8 : 1) {}

    void push_back(T value) {
        if (items_.size() >= limit_ + slack_) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(slack_));
            dropped_ += slack_;
        }
        items_.push_back(std::move(value));
    }
    const std::vector<T>& items() const { return items_; }
    T& back() { return items_.back(); }
    // How many older entries have been let go.
    std::size_t dropped() const { return dropped_; }
    void clear() { items_.clear(); }

  private:
    std::size_t limit_, slack_;
    std::vector<T> items_;
    std::size_t dropped_ = 0;
};

}  // namespace engine
