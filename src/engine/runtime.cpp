// The frame loop and the object lifecycle. Per-frame lists hold behaviours in creation order
// and are never changed while walked: newly created behaviours wait in pendingListing_ until
// the next stage begins, and destroyed ones are skipped (they read dead) until the end of the
// frame, when the lists are compacted and the memory reclaimed.
#include "engine/runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/address.h"
#include "engine/audio.h"
#include "engine/heap_order.h"
#include "engine/physics.h"
#include "engine/tweens.h"
#include "engine/ui.h"

namespace engine {

// A refused address is logged and leaves no other trace; an accepted one is appended to
// app_.openedAddresses. The log shows at most the first 100 characters, so an address of 250
// characters appears as 100 characters, three dots and the number 250.
bool Runtime::openAddress(std::string_view address) {
    if (!isOpenableAddress(address)) {
        constexpr std::size_t kShown = 100;
        log().writef(
            "Opener: not opening \"{}{}\" ({} characters): only http, https and store "
            "addresses of at most {} characters, without spaces, are opened",
            printable(address.substr(0, kShown)), address.size() > kShown ? "..." : "",
            address.size(), kLongestAddress);
        return false;
    }
    app_.openedAddresses.emplace_back(address);
    return true;
}

// The subsystems receive a reference to a runtime that is still being constructed, so their
// constructors may use only members initialised before them. That order is the order of
// declaration in the class, not the order of this list.
Runtime::Runtime()
    : prefs_(log_),
      routines_(clock_),
      scenes_(*this),
      physics_(std::make_unique<Physics>(*this)),
      tweens_(std::make_unique<Tweens>(*this)),
      ui_(std::make_unique<Ui>(*this)),
      audio_(std::make_unique<Audio>(*this)) {}

Runtime::~Runtime() {
    // Everything dies in creation order while the services still exist, then the services go.
    for (auto& o : objects_)
        if (o->alive() && !o->parent()) kill(*o);
    // These lists hold plain pointers to behaviours that objects_ owns, so they are emptied before
    // the owners go.
    pendingCreate_.clear();
    pendingStart_.clear();
    pendingListing_.clear();
    frameList_.clear();
    afterFrameList_.clear();
    physicsList_.clear();
    delayed_.clear();
    objects_.clear();
    deadComponents_.clear();
    services_.clear();
}

// The old tasks are waited for first, because the assignment destroys the object that runs them.
// background_ must not be null here.
void Runtime::setBackground(std::unique_ptr<BackgroundTasks> tasks) {
    background_->waitAll();
    background_ = std::move(tasks);
}

// ---- frame ------------------------------------------------------------------------------

void Runtime::dispatch(const std::vector<Listed>& list) {
    // Callbacks may add behaviours (and so grow frameStates_) but never change the list.
    // The memory a callback reads first, its class's own members right after the Behaviour
    // part, is fetched a few entries ahead: behaviours lie scattered over the heap, and with
    // tens of thousands of them the wait for each would otherwise dominate the frame.
    constexpr std::size_t kAhead = 16;
    const std::size_t count = list.size();
    const Listed* entries = list.data();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count)
            __builtin_prefetch(reinterpret_cast<const char*>(entries[i + kAhead].behaviour) +
                               sizeof(Behaviour));
        const Listed& e = entries[i];
        // The state is looked up by index each time, since a callback may make frameStates_
        // reallocate. A behaviour killed or disabled by an earlier callback of this same walk is
        // skipped without touching its memory.
        if (frameStates_[e.slot] & kRuns) e.call(*e.behaviour);
    }
}

// The component must be a Behaviour with a frame slot: neither the cast nor the index is checked.
// A dead state is final until reclaim(), which finds the entries to drop by kDead; overwriting it
// would leave a list entry pointing at freed memory.
void Runtime::refreshFrameState(Component& component) {
    auto& b = static_cast<Behaviour&>(component);
    std::uint8_t& state = frameStates_[b.frameSlot_];
    if (state & kDead) return;
    const bool runs = b.started_ && b.enabled() && b.owner_->activeInHierarchy_ && b.alive();
    state = runs ? kRuns : 0;
}

void Runtime::frame(float seconds) {
    clock_.beginFrame(seconds);

    mainThread_.runPending();
    // Walked by index with the size read again each time, so a service added by onFrame neither
    // breaks the walk nor waits for the next frame.
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->onFrame();

    // Scene changes are applied only here, before any list is walked, and the pass that follows
    // starts the new scene's behaviours before their first physics step.
    scenes_.applyPending();

    firstFramePass();
    physicsAccumulator_ += clock_.delta();
    // Whole steps are taken and the rest is carried over: with a step of 0.02 s, a frame of 0.05 s
    // runs two and leaves 0.01. The small tolerance keeps rounding from putting a step off to the
    // next frame; it can leave the remainder just below zero, hence the clamp after the loop.
    while (physicsAccumulator_ >= Clock::kPhysicsStep - 1e-6f) {
        physicsAccumulator_ -= Clock::kPhysicsStep;
        clock_.setInPhysics(true);
        mergePending();
        dispatch(physicsList_);
        physics_->step(Clock::kPhysicsStep);
        clock_.setInPhysics(false);
    }
    if (physicsAccumulator_ < 0.0f) physicsAccumulator_ = 0.0f;

    // Behaviours created during the physics steps get their first-frame call here, so they can
    // already take part in this frame's dispatch. Those created by input handling are listed below
    // but stay idle until a later pass starts them.
    firstFramePass();
    ui_->processInput();
    mergePending();
    dispatch(frameList_);

    routines_.resumeDue();
    runDelayed();

    tweens_->update(clock_.delta(), clock_.unscaledDelta());

    mergePending();
    dispatch(afterFrameList_);

    routines_.resumeEndOfFrame();
    // Memory is freed only after the last stage that can still hold pointers to objects killed
    // during the frame.
    reclaim();
    input_.endFrame();
}

// Runs the nearest whole number of frames, so the time passed can differ from the request: 1.0 s
// in frames of 0.3 s gives 3 frames, or 0.9 s. frameSeconds must be above 0.
void Runtime::advance(double seconds, double frameSeconds) {
    const auto frames = static_cast<long long>(std::llround(seconds / frameSeconds));
    for (long long i = 0; i < frames; ++i) frame(static_cast<float>(frameSeconds));
}

void Runtime::firstFramePass() {
    mergePending();
    if (pendingStart_.empty()) return;
    // A behaviour that is not active and enabled now leaves the list; activation or enabling
    // puts it back (queueStart), so behaviours waiting in hidden panels cost nothing per frame.
    startBatch_.swap(pendingStart_);
    auto byOrder = [](const Behaviour* a, const Behaviour* b) { return a->order_ < b->order_; };
    if (!std::is_sorted(startBatch_.begin(), startBatch_.end(), byOrder))
        std::stable_sort(startBatch_.begin(), startBatch_.end(), byOrder);
    for (Behaviour* b : startBatch_) {
        // A behaviour can be queued twice, for example when it is created, disabled and enabled
        // again before its first pass; the started_ test drops the second entry.
        if (!b->alive() || b->started_ || !b->isActiveAndEnabled()) continue;
        // Set before the callback, so that disabling and enabling the behaviour inside
        // onFirstFrame does not queue it again.
        b->started_ = true;
        if (b->frameSlot_ != Component::kNoSlot) refreshFrameState(*b);
        b->onFirstFrame();
    }
    startBatch_.clear();
    mergePending();
}

// A behaviour not yet created is left out because create() queues it itself.
void Runtime::queueStart(Behaviour& b) {
    if (b.created_ && !b.started_) pendingStart_.push_back(&b);
}

void Runtime::mergePending() {
    if (pendingListing_.empty()) return;
    std::vector<Behaviour*> fresh;
    fresh.swap(pendingListing_);
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const Behaviour* a, const Behaviour* b) { return a->order_ < b->order_; });
    auto merge = [&](std::vector<Listed>& list, void (*FrameCalls::*which)(Behaviour&)) {
        const std::size_t old = list.size();
        // New entries are appended in creation order, then merged only if the first of them is
        // older than the last old one. Orders 3, 8 with new 5, 9 become 3, 5, 8, 9; new 10, 12
        // need no merge. Late arrivals with low orders come from objects that were inactive when
        // built.
        for (Behaviour* b : fresh)
            if (b->alive() && b->calls_->*which)
                list.push_back({b->calls_->*which, b, b->frameSlot_});
        const auto byOrder = [](const Listed& a, const Listed& b) {
            return a.behaviour->order_ < b.behaviour->order_;
        };
        if (old > 0 && list.size() > old && byOrder(list[old], list[old - 1]))
            std::inplace_merge(list.begin(), list.begin() + static_cast<long>(old), list.end(),
                               byOrder);
    };
    merge(frameList_, &FrameCalls::frame);
    merge(afterFrameList_, &FrameCalls::afterFrame);
    merge(physicsList_, &FrameCalls::physicsStep);
}

// ---- objects and lifecycle --------------------------------------------------------------

SceneObject& Runtime::createObject(std::string name, SceneObject* parent) {
    // Each object has its own allocation, so references to it stay valid while objects_ grows.
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *objects_.back();
    o.order_ = nextOrder_++;
    o.scene_ = sceneId_;
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return o;
}

// The build bracket holds back onCreate until the prefab has set up the whole tree. When builds
// nest, the callbacks wait for the outermost one to end.
SceneObject& Runtime::instantiate(const Prefab& prefab, SceneObject* parent) {
    beginBuild();
    SceneObject& root = createObject("", parent);
    prefab(root);
    endBuild();
    return root;
}

void Runtime::adopt(Component& component, const FrameCalls* calls) {
    component.order_ = nextOrder_++;
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b) return;
    if (calls) {
        b->calls_ = calls;
        if (freeSlots_.empty()) {
            b->frameSlot_ = static_cast<std::uint32_t>(frameStates_.size());
            frameStates_.push_back(0);
        } else {
            b->frameSlot_ = freeSlots_.back();
            freeSlots_.pop_back();
        }
    }
    // During a build creation waits for endBuild(); outside one it happens at once on an active
    // object. On an inactive object nothing is queued, and activate() creates the behaviour later.
    if (building_ > 0) {
        pendingCreate_.push_back(b);
    } else if (component.owner_->activeInHierarchy_) {
        create(*b);
    }
}

void Runtime::endBuild() {
    assert(building_ > 0);
    if (--building_ > 0) return;
    std::vector<Behaviour*> due;
    // The list is taken out first because onCreate may instantiate a prefab, whose own build fills
    // and drains pendingCreate_. The conditions are tested per behaviour, as an earlier callback
    // may have killed, deactivated or already created it.
    due.swap(pendingCreate_);
    for (Behaviour* b : due)
        if (b->alive() && !b->created_ && b->owner_->activeInHierarchy_) create(*b);
}

void Runtime::create(Behaviour& b) {
    // Set before onCreate, so that an activation triggered from inside it does not create the
    // behaviour a second time. Each callback may also destroy the behaviour, hence the repeated
    // alive() tests.
    b.created_ = true;
    b.onCreate();
    if (!b.alive()) return;
    if (b.isActiveAndEnabled()) b.onEnable();
    if (!b.alive()) return;
    if (b.calls_) pendingListing_.push_back(&b);
    pendingStart_.push_back(&b);
}

// Expects activeInHierarchy_ to be up to date already, and does nothing otherwise. The flag is
// tested again for each component, because a callback may switch the object off halfway.
void Runtime::activate(SceneObject& object) {
    if (!object.activeInHierarchy_ || !object.alive()) return;
    // Components may add components; walk by index over what exists now.
    const std::size_t count = object.components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
        if (!b || !b->alive() || !object.activeInHierarchy_) continue;
        if (!b->created_) {
            if (building_ > 0) {
                pendingCreate_.push_back(b);
            } else {
                create(*b);
            }
        } else if (b->enabled()) {
            b->onEnable();
            queueStart(*b);
        }
    }
    // Walks a copy, since callbacks may add or remove children. The pointers stay valid because
    // dead objects are kept until reclaim().
    const std::vector<SceneObject*> children = object.children_;
    for (SceneObject* c : children)
        if (c->activeSelf_) activate(*c);
}

void Runtime::deactivate(SceneObject& object) {
    if (object.activeInHierarchy_ || !object.alive()) return;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
        if (!b || !b->alive()) continue;
        b->stopAllRoutines();
        if (b->created_ && b->enabled()) b->onDisable();
    }
    const std::vector<SceneObject*> children = object.children_;
    for (SceneObject* c : children)
        if (c->activeSelf_) deactivate(*c);
}

void Runtime::destroy(SceneObject& object) {
    if (!object.alive()) return;
    // Only the top object is unlinked from its parent; kill() leaves child lists alone because the
    // whole subtree dies together.
    if (object.parent_) std::erase(object.parent_->children_, &object);
    kill(object);
}

void Runtime::destroy(SceneObject& object, float delaySeconds) {
    delayedDestroys_.push_back({clock_.time() + delaySeconds, Ref<SceneObject>(object)});
}

void Runtime::destroy(Component& component) {
    if (!component.alive()) return;
    kill(component);
    auto& list = component.owner_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            // Ownership moves to deadComponents_ instead of ending here, so a component may
            // destroy itself from one of its own methods.
            deadComponents_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

void Runtime::kill(Component& component) {
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        if (b->created_ && b->isActiveAndEnabled()) b->onDisable();
        if (b->created_) b->onDestroy();
        b->subscriptions_.clear();
        routines_.release(*b);
    }
    component.markDead();
    anyDead_ = true;
    if (component.frameSlot_ != Component::kNoSlot) {
        // The slot is not reusable yet: the per-frame lists still refer to it, and a new behaviour
        // taking it now would make the dead entry run.
        frameStates_[component.frameSlot_] = kDead;
        dyingSlots_.push_back(component.frameSlot_);
    }
}

void Runtime::kill(SceneObject& object) {
    if (!object.alive()) return;
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        if (object.components_[i]->alive()) kill(*object.components_[i]);
    object.markDead();
    anyDead_ = true;
    const std::vector<SceneObject*> children = object.children_;
    for (SceneObject* c : children) kill(*c);
}

void Runtime::keepAcrossLoads(SceneObject& object) {
    if (object.parent_) {
        log_.writef("keepAcrossLoads: \"{}\" is not a root object; it stays in its scene",
                    object.name);
        return;
    }
    object.kept_ = true;
}

void Runtime::unloadSceneObjects() {
    const std::size_t count = objects_.size();
    // Objects created by callbacks during the unload lie beyond count and survive it. Only roots
    // are tested, since children share the fate of their root.
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject& o = *objects_[i];
        if (o.alive() && !o.parent_ && !o.kept_) kill(o);
    }
}

void Runtime::reclaim() {
    if (!anyDead_) return;
    anyDead_ = false;
    // The lists must be filtered while the slots still read dead; only then are the slots cleared
    // and handed out again. Pending lists are filtered before the objects are freed, because their
    // test reads the behaviours.
    auto deadListed = [this](const Listed& e) { return (frameStates_[e.slot] & kDead) != 0; };
    std::erase_if(frameList_, deadListed);
    std::erase_if(afterFrameList_, deadListed);
    std::erase_if(physicsList_, deadListed);
    for (std::uint32_t slot : dyingSlots_) frameStates_[slot] = 0;
    freeSlots_.insert(freeSlots_.end(), dyingSlots_.begin(), dyingSlots_.end());
    dyingSlots_.clear();
    auto dead = [](Behaviour* b) { return !b->alive(); };
    std::erase_if(pendingStart_, dead);
    std::erase_if(pendingListing_, dead);
    std::erase_if(pendingCreate_, dead);
    for (auto& o : objects_) {
        if (!o->alive()) continue;
        std::erase_if(o->components_, [this](std::unique_ptr<Component>& c) {
            if (c->alive()) return false;
            deadComponents_.push_back(std::move(c));
            return true;
        });
    }
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return !o->alive(); });
    deadComponents_.clear();
}

// ---- lookups ----------------------------------------------------------------------------

SceneObject* Runtime::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->alive() && o->activeInHierarchy_ && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Runtime::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (o->alive() && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
    return out;
}

// ---- delayed calls ----------------------------------------------------------------------

void Runtime::schedule(Behaviour& b, std::string_view operation, float delay, float period) {
    if (!b.operation(operation, false)) {
        log_.writef("Delayed call to unknown operation \"{}\"", operation);
        assert(false && "delayed call to an operation the behaviour does not offer");
        return;
    }
    // The entry keeps the life record beside the pointer, so runDelayed() can tell that the
    // behaviour died without reading its memory.
    delayed_.push_back(
        {clock_.time() + delay, nextDelayedOrder_++, b.life(), &b, std::string(operation), period});
    std::push_heap(delayed_.begin(), delayed_.end(), detail::Later<&Delayed::due>{});
}

void Runtime::runDelayed() {
    const double now = clock_.time() + Clock::kEpsilon;
    if (!delayed_.empty() && delayed_.front().due <= now) {
        // Due calls leave the heap before any of them runs, so a call scheduled with no delay by
        // an operation waits for the next frame, and a repeating call runs at most once per frame.
        std::vector<Delayed> due;
        while (!delayed_.empty() && delayed_.front().due <= now) {
            std::pop_heap(delayed_.begin(), delayed_.end(), detail::Later<&Delayed::due>{});
            due.push_back(std::move(delayed_.back()));
            delayed_.pop_back();
        }
        for (auto& call : due) {
            if (!call.life->alive) continue;
            call.behaviour->operation(call.operation, true);
            if (call.period > 0.0f && call.life->alive) {
                // The period is added to the due time, not to the current time, so lateness does
                // not build up: a call due at 1.00 with period 0.25 that runs at 1.01 is next due
                // at 1.25.
                call.due += call.period;
                call.order = nextDelayedOrder_++;
                delayed_.push_back(std::move(call));
                std::push_heap(delayed_.begin(), delayed_.end(), detail::Later<&Delayed::due>{});
            }
        }
    }
    if (!delayedDestroys_.empty()) {
        std::vector<Ref<SceneObject>> due;
        std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
            if (d.due > now) return false;
            due.push_back(d.object);
            return true;
        });
        for (auto& object : due)
            if (object) destroy(*object);
    }
}

void Runtime::cancelDelayed(const Behaviour& b) {
    std::erase_if(delayed_, [&](const Delayed& d) { return d.behaviour == &b; });
    // Erasing from the middle breaks the heap order, so it is rebuilt.
    std::make_heap(delayed_.begin(), delayed_.end(), detail::Later<&Delayed::due>{});
}

bool Runtime::hasDelayed(const Behaviour& b, std::string_view operation) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
        // Entries of a dead behaviour stay until they come due, and a new behaviour may get the
        // same address, so the pointer alone is not enough.
        return d.behaviour == &b && d.life->alive && d.operation == operation;
    });
}

// ---- scenes -----------------------------------------------------------------------------

SceneObject& Scene::create(std::string name) {
    return runtime_.createObject(std::move(name));
}

int Scenes::add(std::string name, SceneBuilder builder) {
    entries_.push_back({std::move(name), std::move(builder)});
    return count() - 1;
}

int Scenes::indexOf(std::string_view name) const {
    for (int i = 0; i < count(); ++i)
        if (entries_[i].name == name) return i;
    return -1;
}

void Scenes::load(std::string_view name) {
    const int index = indexOf(name);
    if (index < 0) {
        runtime_.log().writef("Scene \"{}\" is not in the build list; nothing loaded", name);
        return;
    }
    // Only a request: applyPending() acts on it in a later frame stage. The last valid request
    // wins, and an unknown name leaves an earlier one standing.
    pending_ = index;
}

void Scenes::load(int index) {
    if (index < 0 || index >= count()) {
        runtime_.log().writef("No scene at build position {}; nothing loaded", index);
        return;
    }
    pending_ = index;
}

void Scenes::applyPending() {
    if (!pending_) return;
    const int index = *pending_;
    // Cleared before the builder runs, so a load requested while this scene is being built is kept
    // for the next frame.
    pending_.reset();
    runtime_.unloadSceneObjects();
    // The number grows with each load, so loading the same scene again still gives its objects a
    // different number from those of the previous load.
    runtime_.setCurrentScene(static_cast<std::uint32_t>(loads_ + 2));
    current_ = entries_[index].name;
    currentIndex_ = index;
    ++loads_;
    environment_ = {};
    Scene scene(runtime_, current_, index);
    runtime_.beginBuild();
    entries_[index].builder(scene);
    runtime_.endBuild();
}

}  // namespace engine
