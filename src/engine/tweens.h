// Tweens: values animated over time. The module (rt.tweens()) owns every running tween; game
// code makes one with a maker (move, moveLocal, moveLocalX/Y/Z, scale, rotate, value) and
// refines it through the returned Tween handle:
//
//   rt.tweens().scale(item, 1.17f, 0.8f).loops(-1, engine::Loop::Yoyo);
//   rt.tweens().scale(panel, 1.0f, 0.15f).ease(engine::Ease::Linear).unscaled().onComplete(f);
//
// Timing. The runtime calls update() at step 6 of each frame. Tweens run in creation order, so
// when several drive one property the later one wins what is shown. A tween made before the
// tween step of a frame takes its first step in that frame; one made during the step (by an
// on-complete callback) takes its first step in the next frame. Scaled tweens stand still while
// the time scale is 0; unscaled ones run on.
//
// Values. The start value is the property's current value when the tween is made, unless from()
// sets one; from() writes it at once. A zero-length tween writes its end value at once, when it
// is made, and completes (runs on-complete) at the next tween step. Transform tweens work on the
// local values except move(), which sets the world position; UI rects keep their position,
// scale and rotation in their Transform, so these serve UI too. Rotations take the shortest way
// (slerp) and are not snapped; snapping rounds positions, scales and values to whole units.
//
// Loops. loops(n) plays n passes of the tween's duration (-1: forever). Restart jumps back to
// the start for each pass; Yoyo plays every second pass backwards, so loops(2, Yoyo) goes there
// and back and ends where it started.
//
// Ending. kill(target) ends every tween on a target object (a transform's object, or the owner
// given to value()); with complete it first writes the end value and runs on-complete. A tween
// whose target or owner dies ends silently. Callbacks may make and kill tweens. Finished tweens
// are dropped at the end of the step; an idle step allocates nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/object.h"

namespace engine {

class Runtime;
class Transform;
class Tweens;

// Easing curves: f(0) = 0, f(1) = 1. Back and Elastic overshoot on the way.
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress for progress t in [0, 1].
float eased(Ease ease, float t);

enum class Loop : std::uint8_t { Restart, Yoyo };

// A handle to one tween. It reads as finished once the tween has ended; changing a finished
// tween does nothing. A handle must not outlive the runtime that made it.
class Tween {
  public:
    Tween() = default;

    // Default OutQuad.
    Tween& ease(Ease ease);
    // Passes to play in all (-1: forever); see the file overview.
    Tween& loops(int count, Loop mode = Loop::Restart);
    // Runs on unscaled (real) time, so it moves while the game stands still.
    Tween& unscaled(bool on = true);
    // Rounds the written value to whole units.
    Tween& snap(bool on = true);
    // Runs once when the tween plays to its end or is killed with complete.
    Tween& onComplete(std::function<void()> callback);
    // Start values, written at once. A float is a uniform scale or a single value, a vec3 a
    // position, a scale or Euler degrees (rotations), a quaternion a rotation.
    Tween& from(float value);
    Tween& from(glm::vec3 value);
    Tween& from(glm::quat value);

    bool running() const;
    // Ends this tween; with complete, writes its end value and runs on-complete first.
    void kill(bool complete = false);

  private:
    friend class Tweens;
    Tween(Tweens* tweens, std::uint64_t id) : tweens_(tweens), id_(id) {}
    Tweens* tweens_ = nullptr;
    std::uint64_t id_ = 0;
};

class Tweens {
  public:
    explicit Tweens(Runtime& runtime);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // World position.
    Tween move(Transform& target, glm::vec3 to, float seconds);
    Tween moveLocal(Transform& target, glm::vec3 to, float seconds);
    // One axis of the local position.
    Tween moveLocalX(Transform& target, float to, float seconds);
    Tween moveLocalY(Transform& target, float to, float seconds);
    Tween moveLocalZ(Transform& target, float to, float seconds);
    // Local scale; a float scales all three axes alike.
    Tween scale(Transform& target, float to, float seconds);
    Tween scale(Transform& target, glm::vec3 to, float seconds);
    // Local rotation, the shortest way; a vec3 is Euler degrees (see transform.h).
    Tween rotate(Transform& target, glm::quat to, float seconds);
    Tween rotate(Transform& target, glm::vec3 eulerDegrees, float seconds);
    // Any float through a setter, which gets `from` at once. With an owner, the tween ends when
    // the owner dies, and kill(owner) reaches it.
    Tween value(std::function<void(float)> setter, float from, float to, float seconds,
                const Object* owner = nullptr);

    // Ends every tween on that object (see the file overview).
    void kill(const Object& target, bool complete = false);
    void kill(const Transform& target, bool complete = false);
    bool isTweening(const Object& target) const;
    // Tweens that have not ended.
    std::size_t count() const;

    // Advances every tween; called at step 6 of a frame.
    void update(float scaledDelta, float unscaledDelta);

  private:
    friend class Tween;
    enum class Kind : std::uint8_t {
        Position,
        LocalPosition,
        LocalX,
        LocalY,
        LocalZ,
        LocalScale,
        LocalRotation,
        Value
    };
    // What the step reads every frame, kept small so that thousands stream through the cache.
    struct Record {
        std::uint64_t id = 0;
        Kind kind = Kind::Value;
        Ease ease = Ease::OutQuad;
        Loop loopMode = Loop::Restart;
        bool unscaled = false;
        bool snap = false;
        bool done = false;
        int loops = 1;  // passes in all, -1 forever
        int pass = 0;   // passes played; for endless tweens only its parity is kept
        float duration = 0.0f;
        float elapsed = 0.0f;  // within the current pass
        glm::vec4 from{0.0f};  // a quaternion as (x, y, z, w); floats use x
        glm::vec4 to{0.0f};
        // Rotations: the angle from `from` to `to` and the unit quaternion at right angles to
        // `from` in their plane, so that a slerp is cos(p angle) from + sin(p angle) ortho.
        // A zero angle means they are too close for a slerp and a normalised mix is used.
        glm::vec4 ortho{0.0f};
        float angle = 0.0f;
        Transform* transform = nullptr;  // valid while *life reads alive
        const Life* life = nullptr;      // the target's or owner's; null for an ownerless value
        const Object* key = nullptr;     // what kill() matches: the target object or the owner
    };
    // What only some tweens use, beside its record at the same index.
    struct Hooks {
        std::shared_ptr<Life> life;  // keeps Record::life readable after the target is gone
        std::function<void(float)> setter;
        std::function<void()> onComplete;
    };
    struct List {
        std::vector<Record> records;  // creation order, so sorted by id
        std::vector<Hooks> hooks;
    };
    struct Found {
        List* list = nullptr;
        std::size_t index = 0;
        Record* record() const { return list ? &list->records[index] : nullptr; }
    };

    Tween make(Record r, Hooks hooks);
    Tween make(Kind kind, Transform& target, glm::vec4 to, float seconds);
    Found find(std::uint64_t id);
    static bool alive(const Record& r) { return !r.done && (!r.life || r.life->alive); }
    static void setFrom(Record& r, const Hooks& h, glm::vec4 from);
    // Writes the value at eased progress p of a forward pass.
    static void apply(Record& r, const Hooks& h, float p);
    static glm::vec4 current(const Record& r);
    static void finish(List& list, std::size_t index);
    static void compact(List& list);

    Runtime& runtime_;
    // running_ is stepped; fresh_ holds the tweens made since the last step began (ids above
    // running_'s), which join running_ at the start of the next step.
    List running_, fresh_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
