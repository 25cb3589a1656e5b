// The two trigger worlds behind Physics. Both run the same step (see physics.h); what differs
// between 3D and 2D (collider and body types, how a body moves, which callback is called) is
// gathered in a small Space description, so the pairing, the enter/stay/exit bookkeeping and
// the delivery are written once.
//
// Pairs are kept as a vector sorted by a key made of the two colliders' serials (the order in
// which they first joined the world), so comparing two steps is one merge and the events come
// out in a stable order. All scratch vectors are members: after the first steps a step
// allocates nothing.
#include "engine/physics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "engine/collider.h"
#include "engine/collider_2d.h"
#include "engine/rigidbody.h"
#include "engine/runtime.h"

namespace engine {
namespace detail {

enum class Contact { enter, stay, exit };

struct Space3 {
    static constexpr int kWorld = 0;  // its index in SceneObject's counts of static colliders
    using ColliderT = Collider;
    using BoundsT = Bounds;
    using BodyT = Rigidbody;
    using Gravity = glm::vec3;

    static void move(Rigidbody& body, float dt, glm::vec3 gravity) {
        if (body.useGravity) body.velocity += gravity * dt;
        Transform& t = body.transform();
        t.setPosition(t.position() + body.velocity * dt);
    }
    static void call(Contact contact, Behaviour& receiver, Collider& other) {
        switch (contact) {
            case Contact::enter:
                receiver.onTriggerEnter(other);
                break;
            case Contact::stay:
                receiver.onTriggerStay(other);
                break;
            case Contact::exit:
                receiver.onTriggerExit(other);
                break;
        }
    }
};

struct Space2 {
    static constexpr int kWorld = 1;
    using ColliderT = Collider2D;
    using BoundsT = Bounds2D;
    using BodyT = Rigidbody2D;
    using Gravity = glm::vec2;

    static void move(Rigidbody2D& body, float dt, glm::vec2 gravity) {
        if (body.useGravity) body.velocity += gravity * dt;
        Transform& t = body.transform();
        t.setPosition(t.position() + glm::vec3(body.velocity * dt, 0.0f));
    }
    static void call(Contact contact, Behaviour& receiver, Collider2D& other) {
        switch (contact) {
            case Contact::enter:
                receiver.onTriggerEnter2D(other);
                break;
            case Contact::stay:
                receiver.onTriggerStay2D(other);
                break;
            case Contact::exit:
                receiver.onTriggerExit2D(other);
                break;
        }
    }
};

namespace {

// The ray's entry into an oriented box: distance and entry normal, or nothing when it misses,
// starts inside, or enters beyond `maxDistance`.
bool enterBox(const OrientedBox& box, glm::vec3 origin, glm::vec3 dir, float maxDistance,
              float& distance, glm::vec3& normal) {
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    glm::vec3 enterNormal(0.0f);
    const glm::vec3 offset = origin - box.center;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(offset, box.axis[i]);
        const float d = glm::dot(dir, box.axis[i]);
        const float h = box.half[i];
        if (std::abs(d) < 1e-12f) {
            if (o < -h || o > h) return false;
            continue;
        }
        float t0 = (-h - o) / d, t1 = (h - o) / d;
        float sign = -1.0f;  // entering through the face on the negative side of the axis
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        if (t0 > tEnter) {
            tEnter = t0;
            enterNormal = box.axis[i] * sign;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return false;
    }
    if (tEnter < 0.0f || tEnter > maxDistance) return false;
    distance = tEnter;
    normal = enterNormal;
    return true;
}

// Whether the ray reaches the axis-aligned box within `maxDistance` (a cheap first test).
bool reachesBounds(const Bounds& b, glm::vec3 origin, glm::vec3 dir, glm::vec3 inverseDir,
                   float maxDistance) {
    float enter = 0.0f, exit = maxDistance;
    for (int k = 0; k < 3; ++k) {
        if (dir[k] == 0.0f) {
            if (origin[k] < b.min[k] || origin[k] > b.max[k]) return false;
            continue;
        }
        const float t0 = (b.min[k] - origin[k]) * inverseDir[k];
        const float t1 = (b.max[k] - origin[k]) * inverseDir[k];
        enter = std::max(enter, std::min(t0, t1));
        exit = std::min(exit, std::max(t0, t1));
    }
    return enter <= exit;
}

// Bounds::intersects without its early exits: of the candidates the sweep finds, few meet, and
// which ones is past guessing, so testing every axis and branching once is cheaper than a
// branch per axis.
template <class BoundsT>
bool meet(const BoundsT& a, const BoundsT& b) {
    bool all = true;
    for (int k = 0; k < a.min.length(); ++k) all &= (a.min[k] <= b.max[k]) & (b.min[k] <= a.max[k]);
    return all;
}

}  // namespace

template <class Space>
class TriggerWorld {
  public:
    using ColliderT = typename Space::ColliderT;
    using BodyT = typename Space::BodyT;
    using BoundsT = typename Space::BoundsT;

    TriggerWorld(Runtime& runtime, std::vector<SceneObject*>& touched)
        : touched_(touched), runtime_(runtime) {}

    // A static collider whose transform moved: its box is brought up to date and its entry
    // moved to its place in the sorted array.
    void moveStatic(ColliderT& c) {
        if (!c.inWorld_ || !c.sweepStatic_ || sweepStale_) return;
        c.refresh(generation_);
        if (c.sweepLong_) {
            longStatic_[c.sweepIndex_] = swept(c);
            return;
        }
        std::size_t i = c.sweepIndex_;
        static_[i] = swept(c);
        staticReach_ = std::max(staticReach_, c.bounds_.max[axis_] - c.bounds_.min[axis_]);
        const auto place = [&](std::size_t at) {
            static_[at].collider->sweepIndex_ = static_cast<std::uint32_t>(at);
        };
        const float lo = c.bounds_.min[axis_];
        while (i > 0 && lo < static_[i - 1].lo) {
            std::swap(static_[i], static_[i - 1]);
            place(i--);
        }
        while (i + 1 < static_.size() && static_[i + 1].lo < lo) {
            std::swap(static_[i], static_[i + 1]);
            place(i++);
        }
        place(i);
    }

    void add(ColliderT& c) {
        if (c.inWorld_) return;
        if (c.serial_ == 0) c.serial_ = nextSerial_++;
        c.inWorld_ = true;
        colliders_.push_back(&c);
        sweepStale_ = true;
    }

    void remove(ColliderT& c) {
        if (!c.inWorld_) return;
        c.inWorld_ = false;
        if (c.sweepStatic_) {
            c.sweepStatic_ = false;
            SceneObject& o = c.object();
            if (--o.staticColliders_[Space::kWorld] == 0 &&
                o.staticColliders_[1 - Space::kWorld] == 0 && o.physicsTouched_) {
                o.physicsTouched_ = false;
                std::erase(touched_, &o);
            }
        }
        std::erase(colliders_, &c);
        std::erase_if(pairs_, [&](const Pair& p) { return p.a == &c || p.b == &c; });
        sweepStale_ = true;
    }

    void add(BodyT& b) {
        bodies_.push_back(&b);
        ++generation_;
    }

    void remove(BodyT& b) {
        std::erase(bodies_, &b);
        ++generation_;
    }

    std::uint64_t generation() const { return generation_; }
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t pairCount() const { return pairs_.size(); }

    // The nearest entry of a ray (unit `dir`) into a collider's box; of two at one distance
    // the one that joined first.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance,
                                      bool hitTriggers) const {
        const glm::vec3 inverseDir = 1.0f / dir;  // infinite where dir is 0, handled apart
        std::optional<RaycastHit> best;
        float limit = maxDistance;
        for (ColliderT* c : colliders_) {
            if (c->isTrigger && !hitTriggers) continue;
            c->refresh(generation_);
            if (!reachesBounds(c->bounds_, origin, dir, inverseDir, limit)) continue;
            float distance;
            glm::vec3 normal;
            if (enterBox(c->box_, origin, dir, limit, distance, normal) &&
                (!best || distance < best->distance)) {
                best = RaycastHit{c, origin + dir * distance, normal, distance};
                limit = distance;
            }
        }
        return best;
    }

    void step(float dt, typename Space::Gravity gravity) {
        assert(!delivering_ && "a physics step was started from inside a trigger callback");
        for (BodyT* body : bodies_)
            if (!body->isKinematic) Space::move(*body, dt, gravity);

        const std::uint64_t hierarchy = runtime_.hierarchyChanges();
        if (sweepStale_ || hierarchy != seenHierarchy_ || generation_ != seenGeneration_) {
            seenHierarchy_ = hierarchy;
            seenGeneration_ = generation_;
            restartSweep();
        } else {
            // Bodies and parents are as the sweep was built: only the boxes can have moved.
            // The colliders are refreshed in the order they joined, which is about the order
            // they lie in memory, and their boxes gathered into one small array that the sweep
            // entries then read in their own order. Separate passes: a box copied right after
            // it was written would stall on reading those stores back.
            for (ColliderT* c : movers_) c->refreshBox();
            for (std::size_t k = 0; k < movers_.size(); ++k) moverBounds_[k] = movers_[k]->bounds_;
            for (Swept& e : moving_) {
                e.bounds = moverBounds_[e.mover];
                e.lo = e.bounds.min[axis_];
                e.hi = e.bounds.max[axis_];
            }
            // Insertion sort: from one step to the next the order barely changes, so this is
            // a single pass in all but the first step after a change.
            for (std::size_t i = 1; i < moving_.size(); ++i) {
                if (!(moving_[i].lo < moving_[i - 1].lo)) continue;
                const Swept e = moving_[i];
                std::size_t j = i;
                for (; j > 0 && e.lo < moving_[j - 1].lo; --j) moving_[j] = moving_[j - 1];
                moving_[j] = e;
            }
        }

        next_.clear();
        const std::size_t count = moving_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Swept& x = moving_[i];
            const float lo = x.lo, hi = x.hi;
            for (std::size_t j = i + 1; j < count && moving_[j].lo <= hi; ++j)
                if (meet(x.bounds, moving_[j].bounds)) test(x, moving_[j]);
            // The static colliders whose extent can reach this one: none starts more than the
            // longest extent before it.
            const auto first =
                std::partition_point(static_.begin(), static_.end(),
                                     [&](const Swept& e) { return e.lo < lo - staticReach_; });
            for (auto it = first; it != static_.end() && it->lo <= hi; ++it)
                if (meet(x.bounds, it->bounds)) test(x, *it);
            for (const Swept& e : longStatic_)
                if (meet(x.bounds, e.bounds)) test(x, e);
        }
        std::sort(next_.begin(), next_.end(),
                  [](const Pair& x, const Pair& y) { return x.key < y.key; });

        events_.clear();
        std::size_t o = 0, n = 0;
        while (o < pairs_.size() || n < next_.size()) {
            if (n == next_.size() || (o < pairs_.size() && pairs_[o].key < next_[n].key)) {
                events_.push_back({Contact::exit, pairs_[o++]});
            } else if (o == pairs_.size() || next_[n].key < pairs_[o].key) {
                events_.push_back({Contact::enter, next_[n++]});
            } else {
                events_.push_back({Contact::stay, next_[n++]});
                ++o;
            }
        }
        pairs_.swap(next_);

        delivering_ = true;
        for (std::size_t i = 0; i < events_.size(); ++i) deliver(events_[i]);
        delivering_ = false;
    }

  private:
    struct Pair {
        std::uint64_t key;
        ColliderT* a;  // the one that joined the world first
        ColliderT* b;
    };
    struct Event {
        Contact contact;
        Pair pair;
    };
    // A collider as the sweep sees it: its world box, that box's extent along the sweep axis and
    // its body, beside the collider.
    struct Swept {
        BoundsT bounds;
        float lo, hi;
        ColliderT* collider;
        const BodyT* body;
        std::uint32_t mover;  // a moving collider's place in movers_
    };
    Swept swept(ColliderT& c, std::uint32_t mover = 0) const {
        return {c.bounds_, c.bounds_.min[axis_], c.bounds_.max[axis_], &c, c.body_, mover};
    }

    // The sweep runs along the axis on which the colliders lie most spread out for their length
    // there (a track along z, a row of zones along x), so that few extents overlap. Rebuilt when
    // colliders join or leave and when bodies or parents change (which may make colliders static or
    // moving); otherwise moving colliders are refreshed at every step and static ones only when
    // their transform moved (moveStatic).
    void restartSweep() {
        sweepStale_ = false;
        using Vec = typename ColliderT::Vec;
        Vec lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
        Vec total(0.0f);  // of the boxes' sizes
        for (ColliderT* c : colliders_) {
            c->refresh(generation_);
            c->object().staticColliders_[Space::kWorld] = 0;
            lo = glm::min(lo, c->bounds_.center());
            hi = glm::max(hi, c->bounds_.center());
            total += c->bounds_.size();
        }
        const auto spread = [&](int k) { return (hi[k] - lo[k]) / (total[k] + 1e-6f); };
        axis_ = 0;
        for (int k = 1; k < Vec::length(); ++k)
            if (spread(k) > spread(axis_)) axis_ = k;
        moving_.clear();
        static_.clear();
        longStatic_.clear();
        movers_.clear();
        for (ColliderT* c : colliders_) {
            c->sweepStatic_ = c->body_ == nullptr;
            if (c->sweepStatic_) {
                ++c->object().staticColliders_[Space::kWorld];
                static_.push_back(swept(*c));
            } else {
                moving_.push_back(swept(*c, static_cast<std::uint32_t>(movers_.size())));
                movers_.push_back(c);
            }
        }
        moverBounds_.resize(movers_.size());
        // An object whose colliders are all moving now no longer reports its moves.
        std::erase_if(touched_, [](SceneObject* o) {
            if (o->staticColliders_[0] != 0 || o->staticColliders_[1] != 0) return false;
            o->physicsTouched_ = false;
            return true;
        });
        const auto byLow = [this](const Swept& a, const Swept& b) { return a.lo < b.lo; };
        std::sort(moving_.begin(), moving_.end(), byLow);
        // A few very long static boxes (a platform zone, a ground) would widen every window
        // into the sorted array; they are tested against every moving collider instead.
        const auto length = [this](const Swept& e) { return e.hi - e.lo; };
        if (!static_.empty()) {
            lengths_.clear();
            for (const Swept& e : static_) lengths_.push_back(length(e));
            auto middle = lengths_.begin() + static_cast<std::ptrdiff_t>(lengths_.size() / 2);
            std::nth_element(lengths_.begin(), middle, lengths_.end());
            const float longest = 8.0f * *middle;
            auto split = std::stable_partition(static_.begin(), static_.end(), [&](const Swept& e) {
                return !(length(e) > longest);
            });
            longStatic_.assign(split, static_.end());
            static_.erase(split, static_.end());
        }
        std::sort(static_.begin(), static_.end(), byLow);
        staticReach_ = 0.0f;
        for (std::size_t i = 0; i < static_.size(); ++i) {
            static_[i].collider->sweepIndex_ = static_cast<std::uint32_t>(i);
            static_[i].collider->sweepLong_ = false;
            staticReach_ = std::max(staticReach_, length(static_[i]));
        }
        for (std::size_t i = 0; i < longStatic_.size(); ++i) {
            longStatic_[i].collider->sweepIndex_ = static_cast<std::uint32_t>(i);
            longStatic_[i].collider->sweepLong_ = true;
        }
    }

    // Two entries whose world boxes meet (the entries' boxes and bodies are their colliders' as
    // of this step).
    void test(const Swept& sx, const Swept& sy) {
        if (sx.body == sy.body) return;  // parts of one body do not trigger each other
        ColliderT& x = *sx.collider;
        ColliderT& y = *sy.collider;
        if (!x.isTrigger && !y.isTrigger) return;
        if (!overlaps(x.box_, y.box_)) return;
        ColliderT* a = x.serial_ < y.serial_ ? &x : &y;
        ColliderT* b = a == &x ? &y : &x;
        next_.push_back({(std::uint64_t{a->serial_} << 32) | b->serial_, a, b});
    }

    void deliver(const Event& e) {
        ColliderT& a = *e.pair.a;
        ColliderT& b = *e.pair.b;
        // The body objects are read before any callback runs, so a callback that reparents or
        // removes a body cannot redirect the rest of this event.
        SceneObject* bodyOfA = a.body_ ? &a.body_->object() : nullptr;
        SceneObject* bodyOfB = b.body_ ? &b.body_->object() : nullptr;
        deliverTo(e.contact, &a.object(), b, a);
        if (bodyOfA != &a.object()) deliverTo(e.contact, bodyOfA, b, a);
        deliverTo(e.contact, &b.object(), a, b);
        if (bodyOfB != &b.object()) deliverTo(e.contact, bodyOfB, a, b);
    }

    // Calls the behaviours of `receiver` with `other`, for as long as both colliders of the
    // pair are still in the world.
    void deliverTo(Contact contact, SceneObject* receiver, ColliderT& other, ColliderT& self) {
        if (!receiver || !receiver->alive()) return;
        receivers_.clear();
        for (const auto& component : receiver->components())
            if (Behaviour* b = component->asBehaviour()) receivers_.push_back(b);
        for (Behaviour* b : receivers_) {
            if (!self.inWorld_ || !other.inWorld_) return;
            if (b->alive() && b->started() && b->isActiveAndEnabled())
                Space::call(contact, *b, other);
        }
    }

    std::vector<SceneObject*>& touched_;  // Physics's list of moved objects
    std::vector<ColliderT*> colliders_;   // in the order they joined
    std::vector<BodyT*> bodies_;
    Runtime& runtime_;
    // Moving colliders and the static ones (but the very long), each sorted by the low end of
    // their extent along the sweep axis; no static extent there is longer than staticReach_.
    std::vector<Swept> moving_, static_, longStatic_;
    // The moving colliders in the order they joined, and their boxes as of this step.
    std::vector<ColliderT*> movers_;
    std::vector<BoundsT> moverBounds_;
    std::vector<float> lengths_;
    float staticReach_ = 0.0f;
    int axis_ = 0;
    bool sweepStale_ = true;
    std::uint64_t seenHierarchy_ = 0, seenGeneration_ = 0;
    std::vector<Pair> pairs_, next_;
    std::vector<Event> events_;
    std::vector<Behaviour*> receivers_;
    std::uint32_t nextSerial_ = 1;
    std::uint64_t generation_ = 0;
    bool delivering_ = false;
};

}  // namespace detail

Physics::Physics(Runtime& runtime)
    : world3_(std::make_unique<detail::TriggerWorld<detail::Space3>>(runtime, touched_)),
      world2_(std::make_unique<detail::TriggerWorld<detail::Space2>>(runtime, touched_)) {}

Physics::~Physics() = default;

void Physics::touch(SceneObject& object) {
    if (object.physicsTouched_) return;
    object.physicsTouched_ = true;
    touched_.push_back(&object);
}

void Physics::step(float dt) {
    for (SceneObject* object : touched_) {
        object->physicsTouched_ = false;
        for (const auto& component : object->components()) {
            if (auto* c = dynamic_cast<Collider*>(component.get())) {
                world3_->moveStatic(*c);
            } else if (auto* c2 = dynamic_cast<Collider2D*>(component.get())) {
                world2_->moveStatic(*c2);
            }
        }
    }
    touched_.clear();
    world3_->step(dt, gravity);
    world2_->step(dt, gravity2D);
}

std::optional<RaycastHit> Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           bool hitTriggers) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance >= 0.0f)) return std::nullopt;
    return world3_->raycast(origin, direction / length, maxDistance, hitTriggers);
}

void Physics::add(Collider& collider) {
    world3_->add(collider);
}
void Physics::remove(Collider& collider) {
    world3_->remove(collider);
}
void Physics::add(Rigidbody& body) {
    world3_->add(body);
}
void Physics::remove(Rigidbody& body) {
    world3_->remove(body);
}
void Physics::add(Collider2D& collider) {
    world2_->add(collider);
}
void Physics::remove(Collider2D& collider) {
    world2_->remove(collider);
}
void Physics::add(Rigidbody2D& body) {
    world2_->add(body);
}
void Physics::remove(Rigidbody2D& body) {
    world2_->remove(body);
}

std::uint64_t Physics::bodyGeneration() const {
    return world3_->generation();
}
std::uint64_t Physics::bodyGeneration2D() const {
    return world2_->generation();
}
std::size_t Physics::colliderCount() const {
    return world3_->colliderCount();
}
std::size_t Physics::pairCount() const {
    return world3_->pairCount();
}
std::size_t Physics::colliderCount2D() const {
    return world2_->colliderCount();
}
std::size_t Physics::pairCount2D() const {
    return world2_->pairCount();
}

}  // namespace engine
