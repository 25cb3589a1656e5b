// One running game: clock, scenes, prefs, log, input, the main-thread executor, the engine
// modules (physics, tweens, ui, audio) and the installed services. It is headless: the app
// drives it with frame() and draws what it holds; tests make one per case. No hidden globals.
//
// One frame, frame(seconds), runs in this order:
//   1. tasks posted to the main-thread executor, then each service's onFrame, in install order;
//   2. a pending scene load;
//   3. due onFirstFrame calls; then physics: scaled time is accumulated and each 0.02 s step
//      runs onPhysicsStep everywhere, moves bodies and sends trigger callbacks (no step runs
//      while the time scale is 0);
//   4. due onFirstFrame calls; UI pointer input (clicks); onFrame, in creation order;
//   5. routines whose wait has passed, then delayed calls and delayed destroys that are due;
//   6. tweens, scaled and unscaled;
//   7. onAfterFrame;
//   8. routines waiting for the end of the frame; destroyed objects are reclaimed; per-frame
//      input is cleared.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/background.h"
#include "engine/behaviour.h"
#include "engine/clock.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/prefs.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "engine/scenes.h"

namespace engine {

class Physics;
class Tweens;
class Ui;
class Audio;

// A service the game runs beside (ads SDK, analytics, scene loader, ...).
class Service {
  public:
    virtual ~Service() = default;
    // Called at step 1 of every frame, after the main-thread tasks.
    virtual void onFrame() {}
};

// A function that fills a fresh root object (its name, components and children).
using Prefab = std::function<void(SceneObject& root)>;

// The screen the game is shown on, in pixels.
struct Screen {
    int width = 1920;
    int height = 1080;
};

// Requests that only the app can carry out.
struct AppRequests {
    bool quit = false;
    int targetFrameRate = -1;
    std::vector<std::string> openedAddresses;
};

class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Clock& clock() { return clock_; }
    Scenes& scenes() { return scenes_; }
    Prefs& prefs() { return prefs_; }
    Log& log() { return log_; }
    Input& input() { return input_; }
    MainThread& mainThread() { return mainThread_; }
    // Where services run their background work (see background.h).
    BackgroundTasks& background() { return *background_; }
    void setBackground(std::unique_ptr<BackgroundTasks> tasks);
    RoutineScheduler& routines() { return routines_; }
    Physics& physics() { return *physics_; }
    Tweens& tweens() { return *tweens_; }
    Ui& ui() { return *ui_; }
    Audio& audio() { return *audio_; }
    Screen& screen() { return screen_; }
    AppRequests& app() { return app_; }

    // Quit, open an address (store page), frame-rate hint: answered by the app.
    void requestQuit() { app_.quit = true; }
    // Hands a web or store address to the app's opener; an address that isOpenableAddress()
    // refuses is not handed on (false, and a log line showing its start only).
    bool openAddress(std::string_view address);
    void setTargetFrameRate(int fps) { app_.targetFrameRate = fps; }

    // Whether the player is looking at the game: false while its window has lost the focus or
    // its browser tab is hidden. Set by the app; a running level pauses on the change to false.
    bool focused() const { return focused_; }
    void setFocused(bool focused) { focused_ = focused; }

    // Runs one frame of `seconds` real time.
    void frame(float seconds);
    // Runs frames of `frameSeconds` until `seconds` of real time have passed.
    void advance(double seconds, double frameSeconds = 1.0 / 60.0);

    // Objects. New objects belong to the loaded scene.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    SceneObject& instantiate(const Prefab& prefab, SceneObject* parent = nullptr);
    // Dead at once: no more callbacks, references read null, lookups skip it. Reclaimed at the
    // end of the frame. Children go with it.
    void destroy(SceneObject& object);
    void destroy(SceneObject& object, float delaySeconds);
    void destroy(Component& component);
    // Moves a root object out of its scene; it then lives until the runtime ends.
    void keepAcrossLoads(SceneObject& object);

    // Lookups over live objects active in the hierarchy, in creation order.
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOf() const {
        for (const auto& o : objects_)
            if (o->alive() && o->activeInHierarchy())
                if (T* c = o->get<T>()) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAllObjectsOf() const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            if (o->alive() && o->activeInHierarchy())
                for (T* c : o->getAll<T>()) out.push_back(c);
        return out;
    }
    // Every live object in creation order, active or not (the renderer walks this).
    template <class F>
    void forEachObject(F&& f) const {
        for (const auto& o : objects_)
            if (o->alive()) f(*o);
    }

    // Services.
    template <class T, class... Args>
    T& install(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *service;
        serviceIndex_[std::type_index(typeid(T))] = service.get();
        services_.push_back(std::move(service));
        return ref;
    }
    // A component installed like a service: it lives on a root object of its own, made now
    // and kept across loads, and is found by type with findService and service until that
    // object is destroyed. Its onCreate runs here, unless a build is open.
    template <class T>
    T& installComponent(std::string objectName) {
        SceneObject& holder = createObject(std::move(objectName));
        keepAcrossLoads(holder);
        T& component = holder.add<T>();
        componentIndex_[std::type_index(typeid(T))] = Ref<Component>(component);
        return component;
    }
    template <class T>
    T* findService() const {
        if constexpr (std::is_base_of_v<Component, T>) {
            auto it = componentIndex_.find(std::type_index(typeid(T)));
            return it == componentIndex_.end() ? nullptr : static_cast<T*>(it->second.get());
        } else {
            auto it = serviceIndex_.find(std::type_index(typeid(T)));
            return it == serviceIndex_.end() ? nullptr : static_cast<T*>(it->second);
        }
    }
    // The service of type T for a caller that can do without it: when none is installed the
    // first call logs "<what> is not installed: what needs it does nothing without it", once
    // per runtime and type, and every call returns null.
    template <class T>
    T* require(std::string_view what) {
        T* found = findService<T>();
        if (!found && reportedMissing_.insert(std::type_index(typeid(T))).second)
            log_.writef("{} is not installed: what needs it does nothing without it", what);
        return found;
    }
    template <class T>
    T& service() const {
        T* found = findService<T>();
        assert(found && "service not installed on this runtime");
        return *found;
    }

    // Counts the parent changes of existing objects (SceneObject::setParent), so a cache of
    // what lies along a parent chain can tell when a chain changed.
    std::uint64_t hierarchyChanges() const { return hierarchyChanges_; }

    // While a build is open (a scene builder, a prefab), onCreate waits until it closes, so
    // that every object of the build exists and has its settings first.
    void beginBuild() { ++building_; }
    void endBuild();

    // Used by Scenes.
    void unloadSceneObjects();
    // Used by SceneObject when a behaviour's object changes its active state.
    void refreshFrameState(Component& behaviour);
    void setCurrentScene(std::uint32_t id) { sceneId_ = id; }

  private:
    friend class SceneObject;
    friend class Behaviour;
    struct Delayed {
        double due;
        std::uint64_t order;
        std::shared_ptr<Life> life;
        Behaviour* behaviour;  // valid while life is alive
        std::string operation;
        float period;  // 0: once
    };
    struct DelayedDestroy {
        double due;
        Ref<SceneObject> object;
    };

    // One entry of a per-frame list: what to call and where its frame state is, so that the
    // walk reads only this array and the state table, and touches a behaviour only to run it.
    struct Listed {
        void (*call)(Behaviour&);
        Behaviour* behaviour;
        std::uint32_t slot;
    };
    // Bits of a behaviour's frame state.
    enum FrameState : std::uint8_t { kRuns = 1, kDead = 2 };

    void adopt(Component& component, const FrameCalls* calls);
    void activate(SceneObject& object);
    void deactivate(SceneObject& object);
    void create(Behaviour& behaviour);
    void enable(Behaviour& behaviour);
    void disable(Behaviour& behaviour);
    void kill(SceneObject& object);
    void kill(Component& component);
    void mergePending();
    void firstFramePass();
    void queueStart(Behaviour& behaviour);
    void runDelayed();
    void reclaim();
    void schedule(Behaviour& behaviour, std::string_view operation, float delay, float period);
    void cancelDelayed(const Behaviour& behaviour);
    bool hasDelayed(const Behaviour& behaviour, std::string_view operation) const;
    void dispatch(const std::vector<Listed>& list);

    Log log_;
    Clock clock_;
    Prefs prefs_;
    Input input_;
    MainThread mainThread_;
    RoutineScheduler routines_;
    Scenes scenes_;
    Screen screen_;
    AppRequests app_;
    bool focused_ = true;
    // Declared before the services, so that it outlives them: their destructors wait for it.
    std::unique_ptr<BackgroundTasks> background_ = std::make_unique<InlineTasks>();
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Ui> ui_;
    std::unique_ptr<Audio> audio_;

    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    std::vector<std::unique_ptr<Component>> deadComponents_;
    bool anyDead_ = false;
    std::uint64_t nextOrder_ = 1;
    std::uint32_t sceneId_ = 1;
    int building_ = 0;
    float physicsAccumulator_ = 0.0f;
    std::uint64_t hierarchyChanges_ = 0;

    std::vector<Behaviour*> pendingCreate_;   // made during a build, awaiting onCreate
    std::vector<Behaviour*> pendingStart_;    // created, active and enabled, awaiting onFirstFrame
    std::vector<Behaviour*> startBatch_;      // the pending starts being run
    std::vector<Behaviour*> pendingListing_;  // awaiting a place on the per-frame lists
    std::vector<Listed> frameList_, afterFrameList_, physicsList_;
    // Frame states by slot: kRuns while the behaviour has started and is alive, enabled and
    // active in the hierarchy, kept up to date where any of those changes. Slots of behaviours
    // destroyed this frame are freed when the lists drop them.
    std::vector<std::uint8_t> frameStates_;
    std::vector<std::uint32_t> freeSlots_, dyingSlots_;
    std::vector<Delayed> delayed_;  // a min-heap on (due, order)
    std::vector<DelayedDestroy> delayedDestroys_;
    std::uint64_t nextDelayedOrder_ = 0;

    std::vector<std::unique_ptr<Service>> services_;
    std::unordered_map<std::type_index, Service*> serviceIndex_;
    std::unordered_map<std::type_index, Ref<Component>> componentIndex_;
    std::unordered_set<std::type_index> reportedMissing_;
};

}  // namespace engine
