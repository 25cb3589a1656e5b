// The physics module: a 3D world and a 2D (UI-space) world of box colliders and rigid bodies,
// with trigger callbacks and ray casts. There is no collision response: contacts in this game
// are all triggers.
//
// One step, step(dt), run by the runtime after onPhysicsStep at each 0.02 s step:
//   1. non-kinematic bodies integrate their velocity (and gravity, if they use it);
//   2. moving colliders (those with a rigid body) refresh their world box: one on a root
//      transform that has only moved since (not turned, scaled or reparented, its box's
//      settings the same) keeps its extents and takes its new position straight from the
//      transform, which is left for whoever reads its matrices to bring up to date; any other
//      through the transform's matrices. Static ones only when their transform (or an
//      ancestor's) moved, which the transform reports, or when colliders, bodies or parents
//      changed. So the world reads a static collider's `center` and `size` when it joins the
//      world and when it moves: settings of a static box are meant to be set when it is made
//      (its trigger flag is read at every test);
//   3. sweep and prune: the colliders' extents along one axis (the one they are most spread
//      along for their length there) are kept sorted, and only colliders whose extents overlap
//      there are tested, and of those only pairs with a rigid body ("moving") on at least one
//      side: two static colliders could never report anything. A pair counts when one side is
//      a trigger, the two do not share a body, their axis-aligned boxes meet and their oriented
//      boxes overlap;
//   4. this step's pairs are compared with the last step's: new pairs enter, kept pairs stay,
//      lost pairs exit;
//   5. only then the callbacks run, pair by pair in the order the colliders joined the world,
//      so that game code never changes the world while it is being solved. Each event goes to
//      the behaviours of both colliders' objects and, where a collider sits below the object
//      that holds its rigid body, to the behaviours of that object too; each is handed the
//      other collider. Only started, alive, active and enabled behaviours are called.
// The 2D world runs the same step right after, with the 2D callbacks.
//
// A collider that is disabled, deactivated or destroyed while it overlaps something ends its
// pairs silently: neither side gets an exit (the collider is on its way out, possibly in the
// middle of a scene unload, so handing it to game code is not safe). If it comes back while
// still overlapping, the pair enters again. Events of a pair whose collider leaves during the
// callbacks of a step are dropped for the same reason. A rigid body that leaves, or a trigger
// flag that is cleared, does end its pairs with an exit at the next step: both colliders are
// still there.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Runtime;
class Collider;
class Collider2D;
class Rigidbody;
class Rigidbody2D;
class SceneObject;

namespace detail {
struct Space3;
struct Space2;
template <class Space>
class TriggerWorld;
}  // namespace detail

// The first collider a ray meets.
struct RaycastHit {
    Collider* collider = nullptr;  // valid for the frame of the query
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // of the face the ray entered through
    float distance = 0.0f;   // along the normalised direction
};

class Physics {
  public:
    explicit Physics(Runtime& runtime);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // One fixed step of both worlds: moves bodies, then sends the trigger callbacks of that
    // step (see the top of this file).
    void step(float dt);

    // The first collider hit by the ray from `origin` along `direction` within `maxDistance`
    // (infinite allowed), or none. A ray that starts inside a box does not hit that box; it
    // reports the next surface it enters. A zero direction hits nothing.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      bool hitTriggers = true) const;

    // World units per second squared, for bodies that use gravity.
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    glm::vec2 gravity2D{0.0f, -9.81f};

    // Called by a transform that moved while its object holds static colliders, so that the
    // step refreshes only the static colliders that moved.
    void touch(SceneObject& object);

    // Membership, called by colliders and bodies from onEnable and onDisable.
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    void add(Rigidbody2D& body);
    void remove(Rigidbody2D& body);

    // Changes whenever a body joins or leaves its world; colliders recheck their body then.
    std::uint64_t bodyGeneration() const;
    std::uint64_t bodyGeneration2D() const;
    // How many colliders and pairs each world holds now (for tools and checks).
    std::size_t colliderCount() const;
    std::size_t pairCount() const;
    std::size_t colliderCount2D() const;
    std::size_t pairCount2D() const;

  private:
    std::vector<SceneObject*> touched_;  // objects with static colliders that moved
    std::unique_ptr<detail::TriggerWorld<detail::Space3>> world3_;
    std::unique_ptr<detail::TriggerWorld<detail::Space2>> world2_;
};

}  // namespace engine
