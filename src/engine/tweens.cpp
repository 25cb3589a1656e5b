// The tween step and the easing curves. Running tweens sit in one vector in creation order;
// tweens made since the last step began wait in fresh_ and join at the start of the next step,
// so a callback that makes a tween never moves the records being walked. Ended tweens are only
// marked done while the step runs and are dropped in one pass at its end.
#include "engine/tweens.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/runtime.h"
#include "engine/scene_object.h"

namespace engine {
namespace {

// Progress within this of a pass's end counts as the end, so frame sums hit exact lengths.
constexpr float kEndSlack = 1e-6f;

// Four parabolas that meet at t = 1/2.75, 2/2.75 and 2.5/2.75. The first rises from 0 to 1, and
// the later ones dip to 0.75, 0.9375 and 0.984375 before returning to 1. At t = 0.5 the second
// applies: t becomes about -0.0455 and the result is 0.765625.
float bounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

glm::vec4 asVec4(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
// The vector holds x, y, z, w, but this constructor takes w first; the pair of helpers must agree
// on that order.
glm::quat asQuat(glm::vec4 v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

}  // namespace

// Maps linear progress through a pass to the share of the way from start to end. The back and
// elastic curves leave the range 0 to 1 on purpose, so whatever uses the result must cope with
// overshoot. A value outside the enumerators falls through to linear.
float eased(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.0f;
    constexpr float c4 = 2.0f * pi / 3.0f, c5 = 2.0f * pi / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * (1.0f - t) * (1.0f - t) * (1.0f - t);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            const float u = 1.0f - t;
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InSine:
            return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * pi / 2.0f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(pi * t));
        case Ease::InExpo:
            // The power alone gives about 0.001 at t = 0, so the end is pinned to keep the tween
            // from starting with a small jump; the other exponential and elastic cases pin their
            // ends for the same reason.
            return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            // Rounding may take the difference slightly below zero near the end of the curve, and
            // the max keeps the square root from returning NaN.
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc:
            return t < 0.5f
                       ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
                       : (std::sqrt(std::max(0.0f, 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t))) +
                          1.0f) /
                             2.0f;
        case Ease::InBack:
            // Pulls back before going forward: at t = 0.5 this is about 0.338 - 0.425 = -0.088, a
            // little behind the start.
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t, v = 2.0f * t - 2.0f;
            return t < 0.5f ? u * u * ((c2 + 1.0f) * u - c2) / 2.0f
                            : (v * v * ((c2 + 1.0f) * v + c2) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
            return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
        case Ease::OutElastic:
            if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
            return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        case Ease::InOutElastic:
            if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
            return t < 0.5f
                       ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) /
                             2.0f
                       : std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5) /
                                 2.0f +
                             1.0f;
        case Ease::InBounce:
            // The In form is the Out form with time and value both reversed; InOut below joins a
            // half-size copy of each at t = 0.5.
            return 1.0f - bounceOut(1.0f - t);
        case Ease::OutBounce:
            return bounceOut(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - bounceOut(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + bounceOut(2.0f * t - 1.0f)) / 2.0f;
    }
    return t;
}

// ---- handle -----------------------------------------------------------------------------

Tween& Tween::ease(Ease ease) {
    // The handle keeps an id and looks the record up on every call, because records change place
    // when their vector grows or is compacted. Once the tween has been dropped, the setters here
    // change nothing and still return the handle for chaining.
    if (auto* r = tweens_ ? tweens_->find(id_).record() : nullptr) r->ease = ease;
    return *this;
}

Tween& Tween::loops(int count, Loop mode) {
    assert((count == -1 || count >= 1) && "loops: a pass count of at least 1, or -1 for forever");
    if (auto* r = tweens_ ? tweens_->find(id_).record() : nullptr) {
        r->loops = count;
        r->loopMode = mode;
    }
    return *this;
}

Tween& Tween::unscaled(bool on) {
    if (auto* r = tweens_ ? tweens_->find(id_).record() : nullptr) r->unscaled = on;
    return *this;
}

Tween& Tween::snap(bool on) {
    if (auto* r = tweens_ ? tweens_->find(id_).record() : nullptr) r->snap = on;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (!tweens_) return *this;
    const Tweens::Found f = tweens_->find(id_);
    // Records and hooks are parallel vectors, so the index found for the record also selects its
    // hooks. A second call replaces the earlier callback.
    if (f.list) f.list->hooks[f.index].onComplete = std::move(callback);
    return *this;
}

Tween& Tween::from(float value) {
    if (!tweens_) return *this;
    const Tweens::Found f = tweens_->find(id_);
    if (Tweens::Record* r = f.record()) {
        assert(r->kind != Tweens::Kind::Position && r->kind != Tweens::Kind::LocalPosition &&
               r->kind != Tweens::Kind::LocalRotation && "from(float) on a vector tween");
        // A uniform scale spreads the number over three axes, while the other single-value kinds
        // keep it in x. setFrom() also writes the start to the target, so the change is visible at
        // once and not at the next step.
        Tweens::setFrom(*r, f.list->hooks[f.index],
                        r->kind == Tweens::Kind::LocalScale ? glm::vec4(glm::vec3(value), 0)
                                                            : glm::vec4(value, 0, 0, 0));
    }
    return *this;
}

Tween& Tween::from(glm::vec3 value) {
    if (!tweens_) return *this;
    const Tweens::Found f = tweens_->find(id_);
    if (Tweens::Record* r = f.record()) {
        const Tweens::Hooks& h = f.list->hooks[f.index];
        switch (r->kind) {
            case Tweens::Kind::Position:
            case Tweens::Kind::LocalPosition:
            case Tweens::Kind::LocalScale:
                Tweens::setFrom(*r, h, glm::vec4(value, 0));
                break;
            case Tweens::Kind::LocalRotation:
                // For a rotation the vector is read as Euler angles in degrees, as in rotate().
                Tweens::setFrom(*r, h, asVec4(euler(value)));
                break;
            default:
                assert(false && "from(vec3) on a single-value tween");
        }
    }
    return *this;
}

Tween& Tween::from(glm::quat value) {
    if (!tweens_) return *this;
    const Tweens::Found f = tweens_->find(id_);
    if (Tweens::Record* r = f.record()) {
        assert(r->kind == Tweens::Kind::LocalRotation &&
               "from(quat) on a tween that does not rotate");
        // Unit length matters here: setFrom() takes the dot product of the two ends as the cosine
        // of the angle between them.
        Tweens::setFrom(*r, f.list->hooks[f.index], asVec4(glm::normalize(value)));
    }
    return *this;
}

bool Tween::running() const {
    const Tweens::Record* r = tweens_ ? tweens_->find(id_).record() : nullptr;
    return r && Tweens::alive(*r);
}

// Ends the tween early, and with `complete` also puts it at its final value and calls its
// callback. The record is only marked, not erased, so a kill from inside a callback leaves the
// indices of a running step as they were. Killing a tween already done has no effect.
void Tween::kill(bool complete) {
    if (!tweens_) return;
    const Tweens::Found f = tweens_->find(id_);
    Tweens::Record* r = f.record();
    if (!r || r->done) return;
    if (complete && Tweens::alive(*r)) {
        Tweens::finish(*f.list, f.index);
    } else {
        r->done = true;
    }
}

// ---- makers -----------------------------------------------------------------------------

Tweens::Tweens(Runtime& runtime) : runtime_(runtime) {}
Tweens::~Tweens() = default;

Tween Tweens::make(Record r, Hooks hooks) {
    // Written as a negated comparison so that NaN is caught along with negative durations;
    // infinity is caught by the second test.
    if (!(r.duration >= 0.0f) || !std::isfinite(r.duration)) {
        const SceneObject* target = r.transform ? &r.transform->object() : nullptr;
        runtime_.log().writef("Tween on \"{}\" given a duration of {} s; it ends at once",
                              target ? target->name : "a value", r.duration);
        r.duration = 0.0f;
    }
    // The step reads this plain pointer from the dense record, while the smart pointer it came
    // from moves into the hooks. The two entries must therefore stay at the same index and be
    // dropped together.
    r.life = hooks.life.get();
    r.id = nextId_++;
    // Writes the starting value right away, so a value tween's setter is called before its handle
    // is returned. With a duration of 0 it is the end value that is written, while the completion
    // callback still waits for the next step.
    setFrom(r, hooks, r.from);
    fresh_.records.push_back(r);
    fresh_.hooks.push_back(std::move(hooks));
    return Tween(this, r.id);
}

Tween Tweens::make(Kind kind, Transform& target, glm::vec4 to, float seconds) {
    Record r;
    r.kind = kind;
    r.transform = &target;
    r.key = &target.object();
    r.to = to;
    r.duration = seconds;
    // Needs kind and transform set above. The start is thus the target's value when the tween is
    // made, not when it first steps.
    r.from = current(r);
    return make(r, Hooks{target.object().life(), nullptr, nullptr});
}

Tween Tweens::move(Transform& target, glm::vec3 to, float seconds) {
    return make(Kind::Position, target, glm::vec4(to, 0), seconds);
}
Tween Tweens::moveLocal(Transform& target, glm::vec3 to, float seconds) {
    return make(Kind::LocalPosition, target, glm::vec4(to, 0), seconds);
}
// The single-axis kinds hold their value in x whichever axis they drive. Since apply() replaces
// only that axis, an X and a Y tween can run on one transform together.
Tween Tweens::moveLocalX(Transform& target, float to, float seconds) {
    return make(Kind::LocalX, target, glm::vec4(to, 0, 0, 0), seconds);
}
Tween Tweens::moveLocalY(Transform& target, float to, float seconds) {
    return make(Kind::LocalY, target, glm::vec4(to, 0, 0, 0), seconds);
}
Tween Tweens::moveLocalZ(Transform& target, float to, float seconds) {
    return make(Kind::LocalZ, target, glm::vec4(to, 0, 0, 0), seconds);
}
Tween Tweens::scale(Transform& target, float to, float seconds) {
    return make(Kind::LocalScale, target, glm::vec4(glm::vec3(to), 0), seconds);
}
Tween Tweens::scale(Transform& target, glm::vec3 to, float seconds) {
    return make(Kind::LocalScale, target, glm::vec4(to, 0), seconds);
}
Tween Tweens::rotate(Transform& target, glm::quat to, float seconds) {
    return make(Kind::LocalRotation, target, asVec4(glm::normalize(to)), seconds);
}
Tween Tweens::rotate(Transform& target, glm::vec3 eulerDegrees, float seconds) {
    return rotate(target, euler(eulerDegrees), seconds);
}

// With an owner, the tween stops once the owner is no longer alive and can be killed through it.
// With a null owner there is no life to check and kill(target) never matches, so it runs until it
// completes or is killed through its handle.
Tween Tweens::value(std::function<void(float)> setter, float from, float to, float seconds,
                    const Object* owner) {
    assert(setter && "a value tween needs a setter");
    Record r;
    r.kind = Kind::Value;
    r.key = owner;
    r.from = glm::vec4(from, 0, 0, 0);
    r.to = glm::vec4(to, 0, 0, 0);
    r.duration = seconds;
    return make(r, Hooks{owner ? owner->life() : nullptr, std::move(setter), nullptr});
}

// ---- values -----------------------------------------------------------------------------

glm::vec4 Tweens::current(const Record& r) {
    const Transform& t = *r.transform;
    switch (r.kind) {
        case Kind::Position:
            return glm::vec4(t.position(), 0);
        case Kind::LocalPosition:
            return glm::vec4(t.localPosition(), 0);
        case Kind::LocalX:
            return glm::vec4(t.localPosition().x, 0, 0, 0);
        case Kind::LocalY:
            return glm::vec4(t.localPosition().y, 0, 0, 0);
        case Kind::LocalZ:
            return glm::vec4(t.localPosition().z, 0, 0, 0);
        case Kind::LocalScale:
            return glm::vec4(t.localScale(), 0);
        case Kind::LocalRotation:
            return asVec4(t.localRotation());
        case Kind::Value:
            break;
    }
    return glm::vec4(0.0f);
}

void Tweens::setFrom(Record& r, const Hooks& h, glm::vec4 from) {
    r.from = from;
    if (r.kind == Kind::LocalRotation) {
        // The shortest way round: q and -q are the same rotation, so take the end nearer the
        // start. The angle is found once here, so that each step needs only two sines.
        float cosine = glm::dot(r.from, r.to);
        // Flipping the stored end changes the path but not the final rotation.
        if (cosine < 0.0f) {
            r.to = -r.to;
            cosine = -cosine;
        }
        // Ends less than about 3.6 degrees of rotation apart get angle 0, the mark for a straight
        // mix. This avoids dividing by a sine near zero and taking the acos of a cosine rounded
        // above 1.
        r.angle = cosine < 0.9995f ? std::acos(cosine) : 0.0f;
        // A unit vector at right angles to `from`, in the plane of both ends, so that apply() only
        // has to swing between the two. For a quarter turn the angle is 0.785, and p = 0.5 swings
        // half of that, giving a rotation of 45 degrees.
        if (r.angle > 0.0f) r.ortho = (r.to - cosine * r.from) / std::sin(r.angle);
    }
    apply(r, h, r.duration > 0.0f ? 0.0f : 1.0f);
}

// Writes the value at eased progress p, where 0 is the start and 1 the end. Values outside that
// range carry on past the ends, which the back and elastic curves rely on.
void Tweens::apply(Record& r, const Hooks& h, float p) {
    if (r.kind == Kind::LocalRotation) {
        glm::vec4 q;
        if (r.angle > 0.0f) {
            q = std::cos(p * r.angle) * r.from + std::sin(p * r.angle) * r.ortho;
        } else {
            q = glm::normalize(r.from + (r.to - r.from) * p);  // nearly equal: a straight mix
        }
        r.transform->setLocalRotation(asQuat(q));
        return;
    }
    glm::vec4 v = r.from + (r.to - r.from) * p;
    // Rounds every component to a whole number, the last value included. Rotations have returned
    // above, so snapping does not affect them.
    if (r.snap) v = glm::round(v);
    switch (r.kind) {
        case Kind::Position:
            // The target is a world position converted through the parent at each step, so the
            // path stays fixed in the world even while the parent moves.
            r.transform->setPosition(glm::vec3(v));
            break;
        case Kind::LocalPosition:
            r.transform->setLocalPosition(glm::vec3(v));
            break;
        case Kind::LocalX:
        case Kind::LocalY:
        case Kind::LocalZ: {
            // Read afresh on each call so that the other two axes keep whatever else has written
            // to them since.
            glm::vec3 p = r.transform->localPosition();
            p[r.kind == Kind::LocalX ? 0 : r.kind == Kind::LocalY ? 1 : 2] = v.x;
            r.transform->setLocalPosition(p);
            break;
        }
        case Kind::LocalScale:
            r.transform->setLocalScale(glm::vec3(v));
            break;
        case Kind::Value:
            h.setter(v.x);
            break;
        case Kind::LocalRotation:
            break;
    }
}

// Writes the final value directly, without going through the easing curve, then marks the tween
// done and calls its callback.
void Tweens::finish(List& list, std::size_t index) {
    Record& r = list.records[index];
    // An even number of yoyo passes ends back at the start; anything else ends at the end.
    const bool atStart = r.loopMode == Loop::Yoyo && r.loops > 0 && r.loops % 2 == 0;
    apply(r, list.hooks[index], atStart ? 0.0f : 1.0f);
    // Set before the callback runs, so a callback that kills its own tween finds it done and does
    // not finish it a second time.
    r.done = true;
    if (list.hooks[index].onComplete) {
        // Moved out first: the callback may reach this tween again through its handle.
        auto callback = std::move(list.hooks[index].onComplete);
        callback();
    }
}

// ---- lookup and kill --------------------------------------------------------------------

Tweens::Found Tweens::find(std::uint64_t id) {
    const auto byId = [](const Record& r, std::uint64_t value) { return r.id < value; };
    for (List* list : {&running_, &fresh_}) {
        auto it = std::lower_bound(list->records.begin(), list->records.end(), id, byId);
        if (it != list->records.end() && it->id == id)
            return {list, static_cast<std::size_t>(it - list->records.begin())};
    }
    return {};
}

void Tweens::kill(const Object& target, bool complete) {
    // By index and over the tweens present now: on-complete callbacks may add tweens.
    for (List* list : {&running_, &fresh_}) {
        const std::size_t count = list->records.size();
        for (std::size_t i = 0; i < count; ++i) {
            Record& r = list->records[i];
            if (r.done || r.key != &target) continue;
            if (complete && alive(r)) {
                finish(*list, i);
            } else {
                r.done = true;
            }
        }
    }
}

void Tweens::kill(const Transform& target, bool complete) {
    // Matches by scene object, so this also ends value tweens that name that object as their
    // owner.
    kill(target.object(), complete);
}

bool Tweens::isTweening(const Object& target) const {
    for (const List* list : {&running_, &fresh_})
        for (const Record& r : list->records)
            if (r.key == &target && alive(r)) return true;
    return false;
}

std::size_t Tweens::count() const {
    std::size_t n = 0;
    for (const List* list : {&running_, &fresh_})
        for (const Record& r : list->records)
            if (alive(r)) ++n;
    return n;
}

// ---- the step ---------------------------------------------------------------------------

void Tweens::update(float scaledDelta, float unscaledDelta) {
    if (!fresh_.records.empty()) {
        // Joining before the walk starts means running_ does not grow during it, so the record and
        // hooks references stay valid while setters and callbacks make new tweens.
        running_.records.insert(running_.records.end(), fresh_.records.begin(),
                                fresh_.records.end());
        running_.hooks.insert(running_.hooks.end(), std::make_move_iterator(fresh_.hooks.begin()),
                              std::make_move_iterator(fresh_.hooks.end()));
        fresh_.records.clear();
        fresh_.hooks.clear();
    }
    bool anyDone = false;
    // The records are dense, but each tween reads its target's life and writes its target,
    // which lie scattered over the heap: those of the tween a few records ahead are fetched
    // while this one runs.
    constexpr std::size_t kAhead = 16;
    const std::size_t count = running_.records.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const Record& ahead = running_.records[i + kAhead];
            if (ahead.life) __builtin_prefetch(ahead.life);
            if (ahead.transform) {  // its locals and dirty flags, at its start
                const char* t = reinterpret_cast<const char*>(ahead.transform);
                __builtin_prefetch(t, 1);
                __builtin_prefetch(t + 63, 1);  // the head may straddle two lines
            }
        }
        Record& r = running_.records[i];
        // Killed since the last step, or by a callback earlier in this one.
        if (r.done) {
            anyDone = true;
            continue;
        }
        // Checked before anything touches the transform, which may have gone with its object. The
        // tween ends with no final value written and no callback.
        if (r.life && !r.life->alive) {
            r.done = anyDone = true;
            continue;
        }
        // Handled before the division by duration below.
        if (r.duration <= 0.0f) {
            finish(running_, i);
            anyDone = true;
            continue;
        }
        r.elapsed += r.unscaled ? unscaledDelta : scaledDelta;
        if (r.elapsed + kEndSlack >= r.duration) {
            // A long frame can cover several passes. With duration 0.5, elapsed 0.4 and a delta of
            // 0.75, the sum of 1.15 holds 2 passes and leaves 0.15, so t is 0.3. When the slack
            // alone completes a pass the remainder is slightly negative, hence the max with 0.
            const float passes = std::floor((r.elapsed + kEndSlack) / r.duration);
            r.elapsed = std::max(0.0f, r.elapsed - passes * r.duration);
            if (r.loops > 0) {
                // Compared as floats because a tiny duration can give more passes than an int
                // holds; the cast below is reached only when the total is under the loop count.
                if (static_cast<float>(r.pass) + passes >= static_cast<float>(r.loops)) {
                    finish(running_, i);
                    anyDone = true;
                    continue;
                }
                r.pass += static_cast<int>(passes);
            } else {
                // An endless tween needs only to know whether its pass is odd, so the count is
                // kept to 0 or 1 and cannot overflow. From pass 1, three more passes give 0.
                r.pass = (r.pass + static_cast<int>(std::fmod(passes, 2.0f))) & 1;
            }
        }
        float t = r.elapsed / r.duration;
        // Odd yoyo passes run backwards: 0.1 into a pass of 0.5 gives t = 0.8. Mirroring before
        // the easing makes the way back retrace the same curve.
        if (r.loopMode == Loop::Yoyo && (r.pass & 1)) t = 1.0f - t;
        apply(r, running_.hooks[i], eased(r.ease, t));
    }
    // A tween killed by a callback after its own turn in the walk may not set the flag; it then
    // stays marked until the next step meets it.
    if (anyDone) compact(running_);
}

// Closes the gaps left by done tweens in one pass, keeping order and moving both vectors alike.
// With four records and the second done, the third moves to index 1, the fourth to 2, and the size
// becomes 3.
void Tweens::compact(List& list) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.records.size(); ++i) {
        if (list.records[i].done) continue;
        // Until the first gap each entry is already in place, and moving a callback onto itself
        // could leave it in an unspecified state.
        if (kept != i) {
            list.records[kept] = list.records[i];
            list.hooks[kept] = std::move(list.hooks[i]);
        }
        ++kept;
    }
    list.records.resize(kept);
    list.hooks.resize(kept);
}

}  // namespace engine
