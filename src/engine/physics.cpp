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
#include <utility>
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

    static void move(Rigidbody& body, Transform& t, bool root, float dt, glm::vec3 gravity) {
        if (body.useGravity) body.velocity += gravity * dt;
        if (root) {
            t.setLocalPosition(t.localPosition() + body.velocity * dt);
        } else {
            t.setPosition(t.position() + body.velocity * dt);
        }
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

    static void move(Rigidbody2D& body, Transform& t, bool root, float dt, glm::vec2 gravity) {
        if (body.useGravity) body.velocity += gravity * dt;
        if (root) {
            t.setLocalPosition(t.localPosition() + glm::vec3(body.velocity * dt, 0.0f));
        } else {
            t.setPosition(t.position() + glm::vec3(body.velocity * dt, 0.0f));
        }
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

// A vector's component k, by its address: glm's operator[] switches on the index, one more
// branch for every box the sweep makes.
template <class Vec>
float along(const Vec& v, int k) {
    return (&v.x)[k];
}

// A world box as the sweep sees it: its extent along the sweep axis, and the box along the
// other axes (in the order the world keeps them).
template <int N>
struct Extent {
    float lo, hi;
    glm::vec<N - 1, float, glm::defaultp> min, max;
};

// Bounds::intersects without its early exits: of the candidates the sweep finds, few meet, and
// which ones is past guessing, so testing every axis and branching once is cheaper than a
// branch per axis. The comparisons are counted rather than joined with `&`, which a compiler
// turns back into a branch or two.
template <int N>
inline bool meet(const Extent<N>& a, const Extent<N>& b) {
    int holding = int{a.lo <= b.hi} + int{b.lo <= a.hi};
    for (int k = 0; k < N - 1; ++k)
        holding += int{a.min[k] <= b.max[k]} + int{b.min[k] <= a.max[k]};
    return holding == 2 * N;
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
        while (i > 0 && lo < static_[i - 1].box.lo) {
            std::swap(static_[i], static_[i - 1]);
            place(i--);
        }
        while (i + 1 < static_.size() && static_[i + 1].box.lo < lo) {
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
        const std::uint64_t hierarchy = runtime_.hierarchyChanges();
        const bool changed = hierarchy != seenHierarchy_ || generation_ != seenGeneration_;
        if (changed) {
            seenHierarchy_ = hierarchy;
            seenGeneration_ = generation_;
            placeBodies();
        }
        for (const Moved& m : moved_)
            if (!m.body->isKinematic) Space::move(*m.body, *m.transform, m.root, dt, gravity);

        if (sweepStale_ || changed) {
            restartSweep();
        } else {
            // Bodies and parents are as the sweep was built: only the boxes can have moved.
            // The colliders are refreshed in the order they joined, which is about the order
            // they lie in memory, each writing its box into its entry of the sorted array.
            for (std::size_t k = 0; k < movers_.size(); ++k) refreshMover(k);
            // Insertion sort: from one step to the next the order barely changes, so this is
            // a single pass in all but the first step after a change.
            for (std::size_t i = 1; i < moving_.size(); ++i) {
                if (!(moving_[i].box.lo < moving_[i - 1].box.lo)) continue;
                const Entry e = moving_[i];
                std::size_t j = i;
                for (; j > 0 && e.box.lo < moving_[j - 1].box.lo; --j) {
                    moving_[j] = moving_[j - 1];
                    movers_[moving_[j].mover].entry = static_cast<std::uint32_t>(j);
                }
                moving_[j] = e;
                movers_[e.mover].entry = static_cast<std::uint32_t>(j);
            }
        }
        sweep();

        next_.clear();
        for (const auto& [x, y] : meetingMovers_) {
            const Mover& a = movers_[x];
            const Mover& b = movers_[y];
            test(*a.collider, a.body, *b.collider, b.body);
        }
        for (const auto& [x, y] : meetingStatic_) {
            const Mover& a = movers_[x];
            test(*a.collider, a.body, *y, nullptr);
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
    // The candidates: the moving colliders whose boxes meet another's box (by their places in
    // movers_) or a static one's. Apart from the tests, so that the loops over the sorted
    // entries make no calls.
    void sweep() {
        meetingMovers_.clear();
        meetingStatic_.clear();
        const Entry* moving = moving_.data();
        const std::size_t count = moving_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Box& x = moving[i].box;
            for (std::size_t j = i + 1; j < count && moving[j].box.lo <= x.hi; ++j)
                if (meet(x, moving[j].box))
                    meetingMovers_.push_back({moving[i].mover, moving[j].mover});
        }
        if (!static_.empty()) {
            for (std::size_t i = 0; i < count; ++i) {
                const Box& x = moving[i].box;
                // The static colliders whose extent can reach this one: none starts more than
                // the longest extent before it.
                const auto first = std::partition_point(
                    static_.begin(), static_.end(),
                    [&](const Swept& e) { return e.box.lo < x.lo - staticReach_; });
                for (auto it = first; it != static_.end() && it->box.lo <= x.hi; ++it)
                    if (meet(x, it->box)) meetingStatic_.push_back({moving[i].mover, it->collider});
            }
        }
        for (const Swept& e : longStatic_)
            for (std::size_t i = 0; i < count; ++i)
                if (meet(moving[i].box, e.box))
                    meetingStatic_.push_back({moving[i].mover, e.collider});
    }

    // A body as the step moves it: with its transform, and whether that is a root (whose
    // world position is its local one).
    struct Moved {
        BodyT* body;
        Transform* transform;
        bool root;
    };
    void placeBodies() {
        moved_.clear();
        for (BodyT* b : bodies_) {
            Transform& t = b->transform();
            moved_.push_back({b, &t, t.parent() == nullptr});
        }
    }

    // A moving collider as the step refreshes it. While its transform is a root that has only
    // moved since these were made (the same basis version, nothing turned since) and its
    // settings are `center` and `size`, its box is `extents` on either side of
    // centerTerms.at(position), and the step reads nothing else of the collider or of the
    // transform; otherwise it refreshes the collider's own cached box and makes these anew.
    using Vec = typename ColliderT::Vec;
    struct Mover {
        ColliderT* collider;
        const BodyT* body;
        const Transform* root;    // the collider's transform where it has no parent, else null
        std::uint32_t entry = 0;  // its place in moving_
        std::uint64_t basisVersion = ~std::uint64_t{0};
        Vec center{0.0f}, size{0.0f}, extents{0.0f};
        typename ColliderT::CenterTerms centerTerms{};
    };
    void refreshMover(std::size_t k) {
        Mover& m = movers_[k];
        Vec center, size;
        m.collider->localBox(center, size);
        const Transform* t = m.root;
        if (t && !t->turned_ && t->basisVersion_ == m.basisVersion && center == m.center &&
            size == m.size) {
            const Vec at = m.centerTerms.at(Vec(t->localPosition_));
            moving_[m.entry].box = box({at - m.extents, at + m.extents});
            return;
        }
        const ColliderT& c = *m.collider;
        c.refreshBox();
        moving_[m.entry].box = box(c.bounds_);
        if (!t) return;
        m.basisVersion = c.seenBasisVersion_;
        m.center = c.seenCenter_;
        m.size = c.seenSize_;
        m.extents = c.extents_;
        m.centerTerms = ColliderT::centerTerms(t->localToWorld(), c.seenCenter_);
    }

    // The sweep's view of a world box, and of the colliders: a static one beside its
    // collider, a moving one (its box as of this step) beside its place in movers_.
    using Box = Extent<Vec::length()>;
    Box box(const BoundsT& b) const {
        Box e{along(b.min, axis_), along(b.max, axis_), {}, {}};
        for (int k = 0; k < Vec::length() - 1; ++k) {
            e.min[k] = along(b.min, across_[k]);
            e.max[k] = along(b.max, across_[k]);
        }
        return e;
    }
    struct Swept {
        Box box;
        ColliderT* collider;
    };
    Swept swept(ColliderT& c) const { return {box(c.bounds_), &c}; }
    struct Entry {
        Box box;
        std::uint32_t mover;
    };

    // The sweep runs along the axis on which the colliders lie most spread out for their length
    // there (a track along z, a row of zones along x), so that few extents overlap. Rebuilt when
    // colliders join or leave and when bodies or parents change (which may make colliders static or
    // moving); otherwise moving colliders are refreshed at every step and static ones only when
    // their transform moved (moveStatic).
    void restartSweep() {
        sweepStale_ = false;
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
        for (int k = 0, n = 0; k < Vec::length(); ++k)
            if (k != axis_) across_[n++] = k;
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
                moving_.push_back({box(c->bounds_), static_cast<std::uint32_t>(movers_.size())});
                const SceneObject& o = c->object();
                movers_.push_back({c, c->body_, o.parent() ? nullptr : &o.transform()});
            }
        }
        // An object whose colliders are all moving now no longer reports its moves.
        std::erase_if(touched_, [](SceneObject* o) {
            if (o->staticColliders_[0] != 0 || o->staticColliders_[1] != 0) return false;
            o->physicsTouched_ = false;
            return true;
        });
        std::sort(moving_.begin(), moving_.end(),
                  [](const Entry& a, const Entry& b) { return a.box.lo < b.box.lo; });
        for (std::size_t i = 0; i < moving_.size(); ++i)
            movers_[moving_[i].mover].entry = static_cast<std::uint32_t>(i);
        for (std::size_t k = 0; k < movers_.size(); ++k) refreshMover(k);
        // A few very long static boxes (a platform zone, a ground) would widen every window
        // into the sorted array; they are tested against every moving collider instead.
        const auto length = [](const Swept& e) { return e.box.hi - e.box.lo; };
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
        std::sort(static_.begin(), static_.end(),
                  [](const Swept& a, const Swept& b) { return a.box.lo < b.box.lo; });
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

    // Two colliders whose world boxes meet as of this step, with their bodies (null for a
    // static one).
    void test(ColliderT& x, const BodyT* bx, ColliderT& y, const BodyT* by) {
        if (bx == by) return;  // parts of one body do not trigger each other
        if (!x.isTrigger && !y.isTrigger) return;
        // A moving collider's own box may be behind its entry's (see Mover).
        if (bx) x.refreshBox();
        if (by) y.refreshBox();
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
    std::vector<Entry> moving_;
    std::vector<Swept> static_, longStatic_;
    std::vector<Moved> moved_;   // bodies_, as the step moves them
    std::vector<Mover> movers_;  // the moving colliders, in the order they joined
    std::vector<std::pair<std::uint32_t, std::uint32_t>> meetingMovers_;
    std::vector<std::pair<std::uint32_t, ColliderT*>> meetingStatic_;
    std::vector<float> lengths_;
    float staticReach_ = 0.0f;
    int axis_ = 0;
    int across_[BoundsT{}.min.length() - 1] = {};  // the other axes, in order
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
