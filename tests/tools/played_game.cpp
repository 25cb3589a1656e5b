// The played game; see played_game.h.
#include "played_game.h"

#include "content/autopilot.h"
#include "content/game.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "services/event_analytics/event_analytics.h"
#include "services/prefs_sqlite/sqlite_prefs.h"
#include "services/scene_loader/scene_loader.h"

namespace tools_test {
namespace {

// The step passed to each frame() and advance() call here, so game time passes in equal sixtieths
// of a second.
constexpr double kFrame = 1.0 / 60.0;

// Keeps the runtime's UTC clock at `start` plus the game's unscaled time.
class UtcFromGameTime : public engine::Service {
  public:
    UtcFromGameTime(engine::Runtime& rt, std::chrono::system_clock::time_point start)
        : rt_(rt), start_(start) {
        // Sets the clock at once, so what is installed after this service finds the game's date
        // even before the first frame.
        onFrame();
    }
    void onFrame() override {
        // Counted from the start each time rather than added up frame by frame, so the rounding to
        // whole clock ticks does not build up.
        rt_.clock().setUtcNow(start_ +
                              std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                  std::chrono::duration<double>(rt_.clock().unscaledTime())));
    }

  private:
    engine::Runtime& rt_;
    std::chrono::system_clock::time_point start_;
};

}  // namespace

PlayedGame::PlayedGame(std::filesystem::path dataFolder)
    : folder_(std::move(dataFolder)),
      morning_(std::chrono::sys_days(std::chrono::year{2026} / 3 / 2) + std::chrono::hours(9)) {}

PlayedGame::~PlayedGame() = default;

void PlayedGame::launch() {
    // The old runtime goes before the new one is built. The assignment alone would build first,
    // and two games would then hold the same data folder.
    rt_.reset();
    rt_ = std::make_unique<engine::Runtime>();
    rt_->install<UtcFromGameTime>(*rt_, morning_);
    // The running clock has its own copy of the start, so this moves only the next launch: 2 March
    // 09:00, then 3 March 09:00, however long the first was played.
    morning_ += std::chrono::hours(24);
    content::installServices(
        *rt_,
        content::Options{
            .qa = true, .dataFolder = folder_, .durableStore = prefs_sqlite::SqlitePrefs::open});
    content::addScenes(*rt_);
    rt_->install<content::Autopilot>(*rt_);
    rt_->scenes().load(0);
    rt_->frame(static_cast<float>(kFrame));
    // On a phone the analytics dependency check comes back within the first frames; here the
    // frames take no real time, so wait for it as the start-up scene would.
    rt_->service<event_analytics::EventAnalytics>().waitForBackgroundWork();
    // The menu also ends this wait, as the question may not come up. The result is dropped, so
    // launch() returns even when the time runs out.
    until([&] { return tap("AcceptButton") || rt_->scenes().currentName() == "MainScean"; }, 20);
    until([&] { return rt_->scenes().currentName() == "MainScean"; }, 20);
    if (until([&] { return tap("DailyCalendar/Layer/Card/ClaimButton"); }, 5))
        until([&] { return tap("DailyCalendar/Layer/Card/CloseButton"); }, 5);
    tap("Tutorial/SkipButton");
}

// Asks before it advances, so a condition that already holds costs no game time; the last call
// covers the final step. `done` may act, as tap() does, since the first true ends the loop.
bool PlayedGame::until(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
        if (done()) return true;
        rt_->advance(0.1, kFrame);
    }
    return done();
}

bool PlayedGame::tap(std::string_view path) {
    // "DailyCalendar/Layer/Card/ClaimButton" splits into "DailyCalendar" and
    // "Layer/Card/ClaimButton". A path without a slash is all root name, and the size test keeps
    // substr() from throwing past its end.
    const std::string_view rootName = path.substr(0, path.find('/'));
    const std::string_view rest =
        rootName.size() < path.size() ? path.substr(rootName.size() + 1) : "";
    engine::SceneObject* target = nullptr;
    rt_->forEachObject([&](engine::SceneObject& o) {
        if (target || o.name != rootName || !o.activeInHierarchy()) return;
        engine::SceneObject* found = rest.empty() ? &o : o.find(rest);
        if (found && found->activeInHierarchy()) target = found;
    });
    const auto* rect = target ? target->get<engine::UiRect>() : nullptr;
    const auto* button = target ? target->get<engine::Button>() : nullptr;
    // Nothing has been pressed or advanced yet, so a failed tap can be repeated by until().
    if (!rect || !button || !button->interactable) return false;
    engine::Input& input = rt_->input();
    input.moveMouse(rt_->ui().screenCenterOf(*rect));
    input.setMouseButton(0, true);
    // Press and release each get a frame of their own, so that both states are seen.
    rt_->frame(static_cast<float>(kFrame));
    input.setMouseButton(0, false);
    rt_->frame(static_cast<float>(kFrame));
    rt_->advance(0.5, kFrame);
    return true;
}

bool PlayedGame::startOnly(int mode, int level) {
    if (!until(
            [&] {
                return rt_->scenes().currentName() == "MainScean" &&
                       !rt_->service<scene_loader::SceneLoading>().busy();
            },
            20))
        return false;
    // Stored before the load, so the level's scene finds the choice when it starts.
    rt_->prefs().setInt("MoodName", mode);
    rt_->prefs().setInt("LevelNo", level);
    rt_->scenes().load("TimeLineScean");
    return until([&] { return rt_->service<content::Autopilot>().driving(); }, 60);
}

bool PlayedGame::play(int mode, int level, bool crash) {
    return startOnly(mode, level) && driveToOutcome(crash);
}

bool PlayedGame::playAfter(std::string_view button, bool crash) {
    // The tap is tried once, so the panel must already be open.
    return tap(button) && until([&] { return rt_->service<content::Autopilot>().driving(); }, 60) &&
           driveToOutcome(crash);
}

bool PlayedGame::driveToOutcome(bool crash) {
    auto shown = [&](std::string_view name) {
        bool found = false;
        rt_->forEachObject([&](engine::SceneObject& o) {
            found = found || (o.name == name && o.activeInHierarchy());
        });
        return found;
    };
    if (crash) {
        // Rocks on the line, 40 m ahead of the train once it is under way.
        rt_->advance(3.0, kFrame);
        if (engine::SceneObject* train = rt_->findWithTag("TrainEngine")) {
            engine::SceneObject& rocks = rt_->createObject("Rocks");
            rocks.tag = "Hurdel";
            // The box reaches from the object's origin to 3 m above it: centre 1.5, height 3.
            rocks.add<engine::BoxCollider>(engine::BoxColliderDef{
                .center = {0, 1.5f, 0}, .size = {6, 3, 3}, .isTrigger = true});
            rocks.transform().setPosition(train->transform().position() +
                                          train->transform().forward() * 40.0f);
        }
    }
    // The outcome panels open 1.5 s (a crash) and 2.5 s (a win) after the run ends.
    const bool ended = until([&] { return shown("WinPanel") || shown("WaterFall"); }, 600);
    rt_->advance(1.0, kFrame);
    // Either panel ends the wait, but only the wanted one counts: a win when a crash was asked for
    // gives false.
    return ended && shown(crash ? "WaterFall" : "WinPanel");
}

}  // namespace tools_test
