// Argument-carrying events. Handlers run in the order they were added. A handler may add or
// remove handlers (itself included) while the event is being raised: removals take effect at
// once, additions from the next raise. A Subscription ends its connection when it goes away;
// behaviours keep theirs through Behaviour::subscribe, which ends them the moment the behaviour
// is destroyed, so an event never reaches a dead component.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct Connection {
    std::uint64_t id = 0;
};

namespace detail {
struct EventCore {
    virtual ~EventCore() = default;
    virtual void remove(std::uint64_t id) = 0;
};
}  // namespace detail

// Ends one connection when it is destroyed or reset.
class Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> core, Connection connection)
        : core_(std::move(core)), connection_(connection) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            core_ = std::move(other.core_);
            connection_ = other.connection_;
            other.connection_ = {};
        }
        return *this;
    }
    ~Subscription() { reset(); }
    void reset() {
        if (auto core = core_.lock()) core->remove(connection_.id);
        core_.reset();
        connection_ = {};
    }

  private:
    std::weak_ptr<detail::EventCore> core_;
    Connection connection_;
};

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Connection add(Handler handler) {
        Connection c{++core_->nextId};
        core_->slots.push_back({c.id, std::move(handler)});
        return c;
    }
    void remove(Connection connection) { core_->remove(connection.id); }
    // A connection that ends when the returned Subscription goes away.
    Subscription subscribe(Handler handler) { return Subscription(core_, add(std::move(handler))); }

    void raise(Args... args) {
        auto core = core_;  // a handler may destroy the event's owner
        const std::size_t count = core->slots.size();
        ++core->raising;
        for (std::size_t i = 0; i < count; ++i) {
            if (core->slots[i].id == 0) continue;
            Handler handler = core->slots[i].fn;  // the slot may be removed while it runs
            handler(args...);
        }
        if (--core->raising == 0) core->compact();
    }

    std::size_t handlerCount() const {
        std::size_t n = 0;
        for (const auto& slot : core_->slots) n += slot.id != 0;
        return n;
    }

  private:
    struct Slot {
        std::uint64_t id;
        Handler fn;
    };
    struct Core : detail::EventCore {
        std::vector<Slot> slots;
        std::uint64_t nextId = 0;
        int raising = 0;
        void remove(std::uint64_t id) override {
            for (auto& slot : slots) {
                if (slot.id == id) {
                    slot.id = 0;
                    if (raising == 0) compact();
                    return;
                }
            }
        }
        void compact() {
            std::erase_if(slots, [](const Slot& slot) { return slot.id == 0; });
        }
    };
    std::shared_ptr<Core> core_;
};

}  // namespace engine
