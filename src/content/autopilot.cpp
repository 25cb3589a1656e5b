// The autopilot and the headless player; see autopilot.h. Distances here are metres along the
// planned route, measured from the train's place when the plan was made, and always locate the
// engine's centre, which is what a junction and the platform check read.
#include "content/autopilot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>
#include <vector>

#include "content/level_data.h"
#include "content/level_scene.h"
#include "engine/material.h"
#include "engine/ui.h"
#include "level/CollisionDetection.h"
#include "level/INGameUIManager.h"
#include "level/NPCTrainDetection.h"
#include "level/NPCcarsDetection.h"
#include "level/TrainSwitchOnOFF.h"
#include "services/ads_sdk/ads_sdk.h"
#include "services/rail/locomotive.h"
#include "services/rail/track_component.h"
#include "services/scene_loader/scene_loader.h"
#include "shell/GameInitializer.h"
#include "shell/keys.h"

namespace content {
namespace {

// A lever's turn set stays shown this long after a press, and a press while it is shown does
// not move the lever again.
constexpr double kLeverSeconds = 4.2;

// One stretch of the route on a single track. A place on it lies at `offset` + distance - `from`
// route metres: a start at 120 with a junction at 400 gives a first leg of 280 m, so the next leg
// has `from` 0 and `offset` 280.
struct Leg {
    rail::TrackIndex track = 0;
    float from = 0.0f, to = 0.0f;  // metres along the track
    float offset = 0.0f;           // route metres at `from`
};

// A junction the route passes and the way it must be set there. The list is built in route order,
// which lets drive() take the first one still ahead as the next.
struct Switch {
    std::size_t junction = 0;
    rail::Branch branch = rail::Branch::Left;
    float at = 0.0f;  // route metres of the junction
};

// Depth-first through the junctions: each track has at most one, at its end.
bool findRoute(const rail::RailNetwork& net, rail::TrackIndex track, float from,
               rail::TrackIndex target, float offset, std::vector<Leg>& legs,
               std::vector<Switch>& switches, std::size_t depth) {
    // Ends the search on looping track: a path with more junctions than the network has tracks
    // must have visited some track twice.
    if (depth > net.trackCount()) return false;
    if (track == target) {
        // The last leg runs to the end of the target track, not just to the platform, so a train
        // that overshoots can still be placed on the route.
        legs.push_back({track, from, net.track(track).length(), offset});
        return true;
    }
    const rail::Junction* junction = net.junctionOn(track);
    // A junction behind the starting point cannot be reached going forward, so this path is a dead
    // end.
    if (!junction || junction->at < from) return false;
    // The subtraction gives an index because `junction` points into the network's own junction
    // array; drive() later uses that index to read and set it.
    const auto index = static_cast<std::size_t>(junction - net.junctions().data());
    const float next = offset + junction->at - from;
    // Left is tried first, so it is taken wherever both branches lead to the target.
    for (rail::Branch branch : {rail::Branch::Left, rail::Branch::Right}) {
        // The leg and its switch go in before the recursion and come out again if it fails, so on
        // success the two lists hold exactly the path found, without remains of abandoned
        // branches.
        legs.push_back({track, from, junction->at, offset});
        switches.push_back({index, branch, next});
        const rail::TrackIndex onto =
            branch == rail::Branch::Left ? junction->left : junction->right;
        if (findRoute(net, onto, 0.0f, target, next, legs, switches, depth + 1)) return true;
        legs.pop_back();
        switches.pop_back();
    }
    return false;
}

// Which level a scene name is, by the names the build list gives level scenes.
std::optional<std::pair<LevelMode, int>> levelOf(std::string_view scene) {
    for (LevelMode mode : {LevelMode::City, LevelMode::Hill})
        for (int i = 0; i < game::kLevelsPerMode; ++i)
            if (levelSceneName(mode, i) == scene) return std::pair{mode, i};
    return std::nullopt;
}

}  // namespace

// What the autopilot knows about one loaded scene. replan() fills the route and the stops; drive()
// then updates the flags frame by frame, and the whole plan is dropped at the next scene load.
struct Autopilot::Plan {
    // A place where the train must be at most `speed` (m/s); a zero speed is a stop.
    struct Stop {
        enum class Kind { Platform, Signal, Slow } kind = Kind::Platform;
        float at = 0.0f;
        float speed = 0.0f;
        float trigger = 0.0f;  // signals: where the engine's nose sets the signal off
        float post = 0.0f;     // signals: the post or crossing, as the log names it
        // A signal moves from triggered to seen dark to cleared, and cleared is final. Waiting is
        // set only once the train stands at the stop, and starts the patience time.
        bool triggered = false, sawDark = false, cleared = false, waiting = false;
        double waitingSince = 0.0;
    };

    std::string scene;
    engine::Ref<rail::Locomotive> loco;
    engine::Ref<rail::TrackComponent> rails;
    std::vector<Leg> legs;
    std::vector<Switch> switches;
    std::vector<Stop> stops;
    std::vector<std::shared_ptr<engine::Material>> greenLamps;
    float platformWindow = 0.0f;  // metres either side of the platform's middle that still win
    // Start times far in the past, so that the first press on either side is not held back by the
    // lever's display time.
    double lastPress[2] = {-1e9, -1e9};
    bool inside = false, held = false, over = false, lostRoute = false;

    std::optional<float> routeAt(rail::TrackPosition at) const {
        // The centimetre of tolerance keeps rounding at a leg's end from reading as off the route.
        // Where two legs meet, the earlier one answers.
        for (const Leg& leg : legs)
            if (leg.track == at.track && at.distance >= leg.from - 0.01f &&
                at.distance <= leg.to + 0.01f)
                return leg.offset + at.distance - leg.from;
        return std::nullopt;
    }
    // Empty both for a track name the network lacks and for a place on a branch the route does not
    // take, which is how replan() drops signals and markers the train never meets.
    std::optional<float> routeAt(const TrackPlace& place) const {
        const auto track = rails->network.find(place.track);
        if (!track) return std::nullopt;
        return routeAt(rail::TrackPosition{*track, place.at});
    }
    bool greenOn() const {
        // One lit lamp among all those collected is enough: the answer is for the scene, not for a
        // particular signal.
        return std::any_of(greenLamps.begin(), greenLamps.end(),
                           [](const auto& m) { return m->isKeywordEnabled("_EMISSION"); });
    }
};

Autopilot::Autopilot(engine::Runtime& runtime, AutopilotSettings settings)
    : runtime_(runtime), settings_(settings) {}

Autopilot::~Autopilot() = default;

// A finished run no longer counts as driving, although its plan stays until the next load and
// drive() keeps the brake on.
bool Autopilot::driving() const {
    return plan_ && plan_->loco && !plan_->over;
}

bool Autopilot::insidePlatform() const {
    return plan_ && plan_->inside;
}

void Autopilot::onFrame() {
    if (settings_.watchAds)
        if (auto* ads = runtime_.findService<ads_sdk::AdsSdk>(); ads && ads->onScreen())
            ads->watchToEnd();

    // Compares the load count rather than the scene name, so retrying the same level also discards
    // the old plan with its finished run and cleared signals.
    if (runtime_.scenes().loadCount() != seenLoads_) {
        seenLoads_ = runtime_.scenes().loadCount();
        plan_.reset();
        looked_ = false;
    }
    if (!looked_) replan();
    if (plan_ && plan_->loco && plan_->rails) drive(*plan_);
}

void Autopilot::replan() {
    // Once per scene: a scene is built whole in the frame of its load, so a scene without a
    // train now never gets one, and the menu's frames are not spent searching for it.
    looked_ = true;
    engine::SceneObject* engineObject = runtime_.findWithTag("TrainEngine");
    auto* rails = runtime_.findObjectOf<rail::TrackComponent>();
    if (!engineObject || !rails) return;
    engine::Log& log = runtime_.log();
    const std::string& scene = runtime_.scenes().currentName();
    const auto which = levelOf(scene);
    if (!which) {
        log.writef("Autopilot: {} is not a level of the build; not driving", scene);
        return;
    }
    // The scene's objects do not give the route its stops; platform, signals, crossings and slow
    // markers come from the level file, read again here.
    LevelResult loaded = loadLevel(levelFile(which->first, which->second));
    if (const auto* error = std::get_if<LevelError>(&loaded)) {
        log.writef("Autopilot: {}; not driving", error->message);
        return;
    }
    const LevelData& level = std::get<LevelData>(loaded);
    auto plan = std::make_unique<Plan>();
    plan->scene = scene;
    plan->loco = engineObject->get<rail::Locomotive>();
    plan->rails = rails;
    if (!plan->loco) {
        log.write("Autopilot: the train engine has no locomotive; not driving");
        return;
    }
    const rail::RailNetwork& net = rails->network;
    const auto platformTrack = net.find(level.platform.place.track);
    const rail::TrackPosition start = plan->loco->trackPosition();
    if (!platformTrack || !findRoute(net, start.track, start.distance, *platformTrack, 0.0f,
                                     plan->legs, plan->switches, 0)) {
        log.writef("Autopilot: no route from the train to the platform in {}; not driving", scene);
        return;
    }

    using Stop = Plan::Stop;
    // Stops are kept for the engine's centre while posts are met by its nose, half an engine
    // length further on.
    const float half = 0.5f * plan->loco->engineLength;
    TrackPlace middle = level.platform.place;
    // The platform's place is its near end, so half the length is added: a start at 500 m and a
    // length of 120 m give a middle at 560 m.
    middle.at += 0.5f * level.platform.length;
    // The platform must stay the first stop: drive() and the log line below read it with front().
    plan->stops.push_back(Stop{.kind = Stop::Kind::Platform, .at = *plan->routeAt(middle)});
    // Half the slack less a 2 m margin, but at least 1 m: a slack of 20 m gives 8 m either side, a
    // slack of 4 m gives 1 m.
    plan->platformWindow = std::max(1.0f, 0.5f * level.platform.slack - 2.0f);

    auto collect = [&plan](auto* detector) {
        // Detectors may share one lamp material, so a lamp already in the list is not added again.
        if (detector->GreenLight && std::find(plan->greenLamps.begin(), plan->greenLamps.end(),
                                              detector->GreenLight) == plan->greenLamps.end())
            plan->greenLamps.push_back(detector->GreenLight);
    };
    runtime_.forEachObject([&](engine::SceneObject& o) {
        for (auto* d : o.getAll<game::NPCTrainDetection>()) collect(d);
        for (auto* d : o.getAll<game::NPCcarsDetection>()) collect(d);
    });
    // Adds a waiting place for a signal or crossing, or leaves it out when waiting could not work:
    // off the route, no lamp to watch, or a trigger the waiting train would not have reached.
    auto guard = [&](const TrackPlace& post, float triggerAt, const char* what) {
        const auto at = plan->routeAt(post);
        TrackPlace triggerPlace = post;
        triggerPlace.at = triggerAt;
        const auto trigger = plan->routeAt(triggerPlace);
        if (!at || !trigger) return;
        // Without lamps no green could ever be seen, and the train would stand there until its
        // patience ran out.
        if (plan->greenLamps.empty()) {
            log.writef(
                "Autopilot: the {} at {:.0f} m has no lamps in this scene; not waiting for it",
                what, post.at);
            return;
        }
        // With a post at 800 m, an engine 20 m long and a stand-off of 5 m, the centre stops at
        // 785 m and the nose at 795 m.
        const float stopAt = *at - half - settings_.standOff;
        // The nose must pass the trigger before the train stops. In the example above a trigger at
        // 790 m is accepted, while one at 795 m or beyond would leave the train waiting for a
        // signal it had not set off.
        if (stopAt + half <= *trigger) {
            log.writef(
                "Autopilot: the {} at {:.0f} m is set off past where it is waited for; not waiting",
                what, post.at);
            return;
        }
        plan->stops.push_back(
            Stop{.kind = Stop::Kind::Signal, .at = stopAt, .trigger = *trigger, .post = post.at});
    };
    // The setting skips signals only; crossings are still waited for.
    if (!settings_.runRedSignals)
        for (const SignalData& s : level.signals) guard(s.place, s.triggerAt, "signal");
    for (const CrossingData& c : level.crossings) guard(c.place, c.openAt, "crossing");
    for (const TrackPlace& m : level.slowMarkers)
        if (const auto at = plan->routeAt(m))
            plan->stops.push_back(Stop{
                .kind = Stop::Kind::Slow, .at = *at, .speed = settings_.slowKmh / rail::kKmhPerMs});

    log.writef(
        "Autopilot: driving {} \"{}\": {:.0f} m to the platform, {} signals and crossings, {} "
        "junctions",
        scene, level.name, plan->stops.front().at,
        std::count_if(plan->stops.begin(), plan->stops.end(),
                      [](const Stop& s) { return s.kind == Stop::Kind::Signal; }),
        plan->switches.size());
    // The plan is handed over last, so every early return above leaves the autopilot without one
    // and onFrame() does not drive.
    plan_ = std::move(plan);
}

// Settles one throttle and brake setting for this frame. It places the train on the route, updates
// signals and the next junction, takes the lowest speed limit of all the places ahead, and then
// holds, brakes or pulls. The early returns leave the throttle shut and the brake full on.
void Autopilot::drive(Plan& plan) {
    rail::Locomotive& loco = *plan.loco;
    engine::Log& log = runtime_.log();
    const double now = runtime_.clock().time();

    const std::optional<float> here = plan.routeAt(loco.trackPosition());
    if (!here) {
        // The flag only keeps the message from repeating every frame. It does not block driving,
        // so a train found on the route again carries on.
        if (!plan.lostRoute) log.write("Autopilot: the train has left the planned route; braking");
        plan.lostRoute = true;
        loco.throttle = 0.0f;
        loco.brake = 1.0f;
        return;
    }
    const float pos = *here;
    const float v = loco.speed();
    const Plan::Stop& platform = plan.stops.front();
    const bool standing = std::abs(v) < 0.3f;
    const bool atPlatform = std::abs(platform.at - pos) <= plan.platformWindow;
    // Compared with last frame's `held`, so the stop is logged once on arrival and not for as long
    // as the train stands.
    if (atPlatform && standing && !plan.held)
        log.writef("Autopilot: stopped at the platform, {:.1f} m from its middle",
                   pos - platform.at);
    plan.held = atPlatform && standing;
    plan.inside = atPlatform;

    const game::CollisionDetection* outcome = game::CollisionDetection::Instance.get();
    if (outcome && outcome->runOver()) {
        // `over` is still false on the first frame after the run ends, which limits the message to
        // that frame; the full brake is applied again on every later one.
        if (!plan.over && outcome->Win)
            log.writef(
                "Autopilot: the run is won, {:.1f} m from the platform's middle at {:.0f} km/h",
                pos - platform.at, loco.speedKmh());
        if (!plan.over && !outcome->Win) log.write("Autopilot: the run ended in a crash");
        plan.over = true;
        loco.throttle = 0.0f;
        loco.brake = 1.0f;
        return;
    }
    const float nose = pos + 0.5f * loco.engineLength;
    const rail::TrainRatings& ratings = loco.ratings();
    const rail::RailNetwork& net = plan.rails->network;
    const float gradient =
        net.track(loco.trackPosition().track).gradient(loco.trackPosition().distance);
    // Turns the slope into the pull along the track, positive when the line falls. A gradient of
    // -0.02 gives about +0.2 m/s² with gravity at 9.81.
    const float downhill = -rail::kGravity * gradient / std::sqrt(1.0f + gradient * gradient);
    // A falling line takes away from the planned braking, but a climb adds nothing. With a share
    // of 0.6, a service brake of 1.0 and a downhill pull of 0.2, 0.4 m/s² is left. The floor of
    // 0.2 keeps the braking curve from collapsing to zero on steep descents.
    const float planBrake =
        std::max(0.2f, settings_.planBrakeShare * ratings.serviceBrake - std::max(0.0f, downhill));

    // Signals: set off once the nose has passed the trigger; clear once a green lamp has come
    // on after being seen dark since then (the lamps are shared, so a green still glowing from
    // an earlier signal does not count).
    const bool green = plan.greenOn();
    for (auto& stop : plan.stops) {
        if (stop.kind != Plan::Stop::Kind::Signal || stop.cleared) continue;
        if (!stop.triggered && nose >= stop.trigger + 1.0f) stop.triggered = true;
        if (!stop.triggered) continue;
        // Recorded before the green test, so a lamp must be dark in one frame and lit in a later
        // one to clear the signal.
        if (!green) stop.sawDark = true;
        if (green && stop.sawDark) {
            stop.cleared = true;
            if (stop.waiting) log.writef("Autopilot: line clear at {:.0f} m, going on", stop.post);
        } else if (stop.waiting && now - stop.waitingSince > settings_.signalPatience) {
            stop.cleared = true;
            log.writef("Autopilot: the line at {:.0f} m has not cleared in {:.0f} s; going on",
                       stop.post, settings_.signalPatience);
        }
    }

    // The next junction on the route: set it through the turn controls, and stop short of it
    // until it is set.
    std::optional<float> junctionStop;
    // Only the first junction not yet passed is handled, which is why the loop breaks at its end;
    // later ones must wait, since the turn controls are not told which junction is meant.
    for (const Switch& s : plan.switches) {
        if (s.at < pos) continue;
        if (net.junctions()[s.junction].set != s.branch) {
            // The 3 m keep the engine's centre, which the junction reads, short of the points
            // until they are set the right way.
            junctionStop = s.at - 3.0f;
            const int side = s.branch == rail::Branch::Left ? 0 : 1;
            // Each side has its own timer, because a press while the lever is still shown would be
            // lost. The junction is checked again every frame and the press repeated if it is
            // still set wrongly.
            if (now - plan.lastPress[side] > kLeverSeconds) {
                plan.lastPress[side] = now;
                if (auto* turns = runtime_.findObjectOf<game::TrainSwitchOnOFF>()) {
                    log.writef("Autopilot: turning {} at the junction {:.0f} m ahead",
                               side == 0 ? "left" : "right", s.at - pos);
                    side == 0 ? turns->ONLeftTurnCubes() : turns->ONRihgtTurnCubes();
                } else {
                    log.write(
                        "Autopilot: no turn controls in this level; setting the junction by hand");
                    plan.rails->network.setJunction(s.junction, s.branch);
                }
            }
        }
        break;
    }

    // The speed allowed here: the cruise speed, the slow zones, and the braking curve towards
    // each place ahead where the train must be slower.
    float allowed = settings_.cruiseShare * ratings.topSpeed();
    const Plan::Stop* binding = nullptr;
    float bindingAt = 0.0f;
    auto consider = [&](float at, float speed, const Plan::Stop* stop) {
        // The highest speed from which planned braking still reaches `speed` at that place. With
        // 0.5 m/s² and 100 m to a full stop it is the root of 2 * 0.5 * 100, or 10 m/s. A place
        // already behind counts as zero metres away.
        const float limit = std::sqrt(speed * speed + 2.0f * planBrake * std::max(0.0f, at - pos));
        if (limit < allowed) {
            allowed = limit;
            binding = stop;
            bindingAt = at;
        }
    };
    for (const auto& stop : plan.stops) {
        switch (stop.kind) {
            case Plan::Stop::Kind::Platform:
                // The platform is considered even after it has been passed; its limit is then
                // zero, so an overshooting train stops instead of running on.
                consider(stop.at, 0.0f, &stop);
                break;
            case Plan::Stop::Kind::Signal:
                // Once the centre is more than 2 m past the waiting place the signal is dropped,
                // so a train that slid by does not halt beyond it.
                if (!stop.cleared && pos <= stop.at + 2.0f) consider(stop.at, 0.0f, &stop);
                break;
            case Plan::Stop::Kind::Slow:
                // Inside the zone the place moves along with the train, which holds the limit at
                // the slow speed until `slowMetres` after the marker.
                if (pos < stop.at + settings_.slowMetres)
                    consider(std::max(stop.at, pos), stop.speed, &stop);
                break;
        }
    }
    // A junction has no Stop of its own, so `binding` becomes null while `bindingAt` still holds
    // its place.
    if (junctionStop) consider(*junctionStop, 0.0f, nullptr);

    const bool stopping = allowed < 0.4f;
    const float gap = bindingAt - pos;
    // A train standing inside the platform window stays there even if it is short of the middle.
    // Without this it would see a limit above zero and creep on, perhaps 5 m further in an 8 m
    // window.
    const bool hold = standing && ((binding == &platform && (atPlatform || pos > platform.at)) ||
                                   (stopping && gap < 8.0f));
    for (auto& stop : plan.stops) {
        if (stop.kind != Plan::Stop::Kind::Signal || stop.cleared) continue;
        // Only the stop that set the speed limit counts as the one waited at, so other signals
        // further along do not start their patience time.
        const bool waitingHere = hold && binding == &stop;
        if (waitingHere && !stop.waiting) {
            stop.waiting = true;
            stop.waitingSince = now;
            log.writef("Autopilot: waiting at the {:.0f} m signal for a green lamp", stop.post);
        }
    }
    if (hold) {
        loco.throttle = 0.0f;
        loco.brake = 1.0f;
        return;
    }
    // Within 0.2 m/s over the limit the train coasts or pulls gently instead of braking, which
    // keeps it from switching between brake and throttle every frame.
    if (v > allowed + 0.2f) {
        const float towards = binding ? binding->speed : allowed;
        // The deceleration needed to lose the speed over the remaining gap: from 10 m/s to a stop
        // in 50 m is 1 m/s². Counting the gap as at least 1 m avoids dividing by zero or by a
        // negative distance.
        const float need = binding || junctionStop
                               ? (v * v - towards * towards) / (2.0f * std::max(gap, 1.0f))
                               : 0.5f * (v - allowed);
        loco.throttle = 0.0f;
        // The slope adds to what the brake must do and rolling resistance takes some of it away;
        // the extra 0.1 is a margin. A need of 0.5, downhill 0.2, resistance 0.05 and a service
        // brake of 1.3 give 0.65 / 1.3 + 0.1, or 0.6.
        loco.brake =
            std::clamp((need + downhill - ratings.rollingResistance) / ratings.serviceBrake + 0.1f,
                       0.0f, 1.0f);
    } else {
        loco.brake = 0.0f;
        const float uphill = std::max(0.0f, -downhill) + ratings.rollingResistance;
        // The second term balances climb and rolling resistance so that speed holds at the limit;
        // the first adds half throttle for each m/s still missing, so 2 m/s short already means
        // full throttle.
        loco.throttle =
            std::clamp(0.5f * (allowed - v) + uphill / ratings.acceleration, 0.0f, 1.0f);
    }
}

// ---- the headless player ---------------------------------------------------------------------

namespace {

// Plays through the game's own buttons while the installed Autopilot drives the trains. play()
// alternates one frame with one act(), which looks at what is on screen and presses at most one
// button with success, so progress depends on the screens and not on a fixed script.
class Player {
  public:
    Player(engine::Runtime& rt, const AutopilotGameOptions& options) : rt_(rt), options_(options) {}

    AutopilotGameResult play() {
        if (!rt_.findService<Autopilot>()) rt_.install<Autopilot>(rt_);
        rt_.scenes().load(game::build::StartUp);
        // Unscaled time, so the limit still runs out while the game's own clock is paused or
        // slowed.
        const double end = rt_.clock().unscaledTime() + options_.gameSeconds;
        while (!finished_ && result_.wins < options_.wins && rt_.clock().unscaledTime() < end &&
               !rt_.app().quit) {
            frame();
            act();
        }
        result_.lastScene = rt_.scenes().currentName();
        rt_.log().writef(
            "Autopilot: City {} wins and {} crashes, Hill {} wins and {} crashes; last scene {}",
            result_.city.wins, result_.city.losses, result_.hill.wins, result_.hill.losses,
            result_.lastScene);
        return result_;
    }

  private:
    void frame() { rt_.frame(static_cast<float>(options_.frameSeconds)); }

    engine::SceneObject* active(std::string_view name, engine::SceneObject* under = nullptr) const {
        engine::SceneObject* found = nullptr;
        rt_.forEachObject([&](engine::SceneObject& o) {
            // The walk over the objects cannot be stopped early, so once one is found the rest are
            // passed over and the first match wins.
            if (found || o.name != name || !o.activeInHierarchy()) return;
            for (engine::SceneObject* p = &o; p; p = p->parent())
                if (!under || p == under) {
                    found = &o;
                    return;
                }
        });
        return found;
    }

    // Presses and releases the pointer over a button, as a finger would.
    bool click(std::string_view name, engine::SceneObject* under = nullptr) {
        engine::SceneObject* target = active(name, under);
        const engine::UiRect* rect = target ? target->get<engine::UiRect>() : nullptr;
        const engine::Button* button = target ? target->get<engine::Button>() : nullptr;
        // False means nothing was pressed and no frame was run, so callers can chain a second
        // button as a fallback.
        if (!rect || !button || !button->interactable) return false;
        rt_.log().writef("Autopilot: pressing {}", name);
        engine::Input& input = rt_.input();
        input.moveMouse(rt_.ui().screenCenterOf(*rect));
        input.setMouseButton(0, true);
        // Press and release need a frame each, otherwise the interface would never see the button
        // held down.
        frame();
        input.setMouseButton(0, false);
        frame();
        // act() stays idle for 0.6 s after a press, giving the panels time to change before they
        // are read again.
        calmUntil_ = rt_.clock().unscaledTime() + 0.6;
        return true;
    }

    void act() {
        if (rt_.clock().unscaledTime() < calmUntil_) return;
        if (auto* loading = rt_.findService<scene_loader::SceneLoading>();
            loading && loading->busy())
            return;
        const std::string& scene = rt_.scenes().currentName();
        if (scene == game::scene::MainScean) {
            menu();
        } else if (levelOf(scene)) {
            level();
        } else {
            // A scene that is neither the menu nor a level can only be passed by accepting; where
            // there is no such button, nothing happens and the player waits.
            click("AcceptButton");
        }
    }

    void menu() {
        // Popups first: the daily-reward calendar and the first-run tutorial cover the menu.
        if (engine::SceneObject* calendar = active("DailyCalendar");
            calendar && click("CloseButton", calendar))
            return;
        if (engine::SceneObject* tutorial = active("Tutorial");
            tutorial && click("SkipButton", tutorial))
            return;
        if (active("StartPanel")) {
            click("PlayButton");
        } else if (engine::SceneObject* garage = active("GaragePanel")) {
            // Goes on to the next locomotive while that button can be pressed, and selects the one
            // shown when it cannot.
            if (!click("NextButton", garage)) click("SelectButton", garage);
        } else if (engine::SceneObject* modes = active("ModePanel")) {
            if (mode_ == LevelMode::Hill) {
                // Tries entering the mode, then buying it, then the ad button. After a purchase
                // the next act() finds the panel again and can enter.
                if (!click("HillButton", modes) && !click("BuyModeButton", modes))
                    click("HillModeADButton", modes);
            } else {
                click("CityButton", modes);
            }
        } else if (engine::SceneObject* list =
                       active(mode_ == LevelMode::City ? "CityLevelsPanel" : "HillLevelsPanel")) {
            // Level numbers start at 0, so a new player presses "Level0". If the wanted level
            // cannot be pressed, the list is left and the menu tried again.
            if (!click("Level" + std::to_string(next_), list)) click("BackButton");
        } else if (active("CityLevelsPanel") || active("HillLevelsPanel")) {
            click("BackButton");
        }
    }

    AutopilotGameResult::Tally& tally() {
        return mode_ == LevelMode::City ? result_.city : result_.hill;
    }

    void level() {
        // The panel stays up for many frames, so `counted_` makes it count once. It is cleared
        // only when a button leading away has been pressed.
        if (active("WinPanel") && !counted_) {
            counted_ = true;
            ++result_.wins;
            ++tally().wins;
            // A crash does not advance `next_`, so the menu would offer the same level again after
            // a loss.
            if (++next_ == game::kLevelsPerMode) {
                // The last level of a mode has no Next: on to the Hill mode from the menu, or done.
                if (mode_ == LevelMode::City) {
                    mode_ = LevelMode::Hill;
                    next_ = 0;
                    home_ = true;
                } else {
                    finished_ = true;
                }
            }
        } else if (active("WaterFall") && !counted_) {
            counted_ = true;
            ++result_.losses;
            ++tally().losses;
        }
        // Nothing is pressed once the last win is in, so play() ends with that level as the last
        // scene.
        if (!counted_ || finished_ || result_.wins >= options_.wins) return;
        // After a win Next is there to press, after a crash Retry; if none can be pressed yet,
        // `counted_` stays set and a later act() tries again.
        if (home_ ? click("WinHomeButton") : click("WinNextButton") || click("LossRetryButton")) {
            counted_ = false;
            home_ = false;
        }
    }

    engine::Runtime& rt_;
    AutopilotGameOptions options_;
    AutopilotGameResult result_;
    LevelMode mode_ = LevelMode::City;
    int next_ = 0;
    bool counted_ = false;
    bool home_ = false;      // the win panel of the last City level is left by Home
    bool finished_ = false;  // the last Hill level is won
    double calmUntil_ = 0.0;
};

}  // namespace

AutopilotGameResult runAutopilotGame(engine::Runtime& runtime,
                                     const AutopilotGameOptions& options) {
    return Player(runtime, options).play();
}

void playStartUpHeadless(engine::Runtime& rt, int frames) {
    engine::Ref<game::GameInitializer> gate;
    for (int frame = 0; frame < frames && !rt.app().quit; ++frame) {
        rt.frame(1.0f / 60.0f);
        // Looked up after the first frame, and only then; if that frame brings no initializer, the
        // rest just run.
        if (frame == 0) gate = rt.findObjectOf<game::GameInitializer>();
        if (gate && gate->PrivacyPanel && gate->PrivacyPanel->activeSelf() &&
            !rt.prefs().hasKey("PrivacyPolicySet")) {
            rt.log().write("Consent gate shown; answering Accept");
            gate->Accept();
            // Letting go of the gate after Accept keeps a panel that is still visible from being
            // answered a second time.
            gate.reset();
        }
    }
}

}  // namespace content
