// Identity and weak references. Every scene object and every component is an engine::Object;
// a Ref<T> to one reads null from the moment the object is destroyed, even while its memory
// still waits to be reclaimed at the end of the frame. The shared life record is tiny and
// outlives the object for as long as any Ref holds it, so a static instance field that outlives
// its runtime (as in tests, one runtime per case) reads null instead of dangling.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/small_blocks.h"

namespace engine {

// The life record one object shares with every Ref to it.
struct Life {
    bool alive = true;
};

class Object {
  public:
    Object() : life_(std::make_shared<Life>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    bool alive() const { return life_->alive; }

    // Scene objects and components are made one after another and walked in that order, so
    // they come from small-block slabs where they lie side by side (see small_blocks.h).
    static void* operator new(std::size_t size) { return allocateSmall(size, BlockKind::Object); }
    static void operator delete(void* block, std::size_t size) noexcept {
        freeSmall(block, size, BlockKind::Object);
    }
    const std::shared_ptr<Life>& life() const { return life_; }

  protected:
    void markDead() { life_->alive = false; }

  private:
    std::shared_ptr<Life> life_;
};

// A weak reference to an object or component: null once it is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), life_(object ? object->life() : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const {
        T* object = get();
        assert(object && "Ref used after its object was destroyed or before it was set");
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Ref(); }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<Life> life_;
};

}  // namespace engine
