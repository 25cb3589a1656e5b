// The menu fixture; see menu_driver.h.
#include "menu_driver.h"

namespace menu_test {

// Brings the headless game to a menu that is ready for input, and turns object paths into taps,
// texts and ad actions for the tests. openMenu stores the consent and tutorial keys before the
// launch, then waitForMenu runs frames until scene, loading screen and ads have settled. watchAd
// and closeAd share one course: wait for an ad, end it, run a few frames for the menu to react,
// then let pending loads finish so the next ad can be shown.
void MenuTest::openMenu(Open open) {
    game.prefs().setInt("PrivacyPolicySet", 1);
    if (open.tutorialPassed) game.prefs().setInt("Tutorial", 1);
    game.launch();
    waitForMenu(open);
}

void MenuTest::reopenMenu(Open open) {
    game.relaunch();
    openMenu(open);
}

void MenuTest::waitForMenu(const Open& open) {
    // The app-open ad shows itself as soon as it has loaded; the player closes it.
    double readyFor = 0.0;
    // Ten seconds of game time are the limit, and the menu has to stay ready for one whole second
    // of them. An ad or loading screen in between sets the count back to zero.
    for (double t = 0; t < 10.0 && readyFor < 1.0; t += support::HeadlessGame::kFrame) {
        game.frames(1);
        // Initialisation runs on a worker thread, in real time; wait for it as a phone would.
        const auto* controller = game.rt().findService<game::GoogleAdMobController>();
        if (controller && !controller->adsStatus()) ads().waitForInitialization();
        if (ads().onScreen()) ads().closeEarly();
        const bool ready = game.scene() == "MainScean" && !game.loading().screen().shown &&
                           controller && controller->adsStatus() && !ads().onScreen();
        readyFor = ready ? readyFor + support::HeadlessGame::kFrame : 0.0;
    }
    ASSERT_EQ(game.scene(), "MainScean");
    ASSERT_TRUE(game::UIManager::Instace);
    ASSERT_GE(readyFor, 1.0) << "the menu and its ads did not come up";
    if (open.closeCalendar && calendarPopup()) tap("DailyCalendar/Layer/Card/CloseButton");
}

engine::SceneObject& MenuTest::at(std::string_view path) {
    const std::size_t slash = path.find('/');
    engine::SceneObject* root = game.object(path.substr(0, slash));
    EXPECT_NE(root, nullptr) << path;
    // A path without a slash names the root itself; otherwise the rest is looked up below that
    // root.
    engine::SceneObject* found =
        root && slash != std::string_view::npos ? root->find(path.substr(slash + 1)) : root;
    EXPECT_NE(found, nullptr) << path;
    return *found;
}

std::string MenuTest::text(std::string_view path) {
    auto* label = at(path).getInChildren<engine::Text>(true);
    EXPECT_NE(label, nullptr) << path;
    return label ? label->text : std::string();
}

void MenuTest::tap(std::string_view path) {
    tap(at(path));
}

void MenuTest::tap(engine::SceneObject& object) {
    game.tap(object);
}

void MenuTest::waitForAd() {
    // Gives the ad 120 frames to appear, then fails with the ad counts and the end of the log.
    for (int i = 0; i < 120 && !ads().onScreen(); ++i) game.frames(1);
    if (ads().onScreen()) return;
    std::string recent;
    const auto& lines = game.log().lines();
    // Starts 12 lines from the end, or at 0 for a shorter log, where the unsigned subtraction
    // would wrap round.
    for (std::size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i)
        recent += "\n  " + lines[i];
    FAIL() << "no ad came on screen (" << ads().requestedUnits(ads_sdk::Format::Rewarded).size()
           << " rewarded requests, " << ads().pendingLoads()
           << " loads pending); the log ends with:" << recent;
}

void MenuTest::loadNextAd() {
    // The controller loads the next rewarded ad once one has closed; the load takes a moment.
    for (int i = 0; i < 120 && ads().pendingLoads() > 0; ++i) game.frames(1);
}

void MenuTest::watchAd() {
    waitForAd();
    ASSERT_TRUE(ads().watchToEnd());
    game.frames(3);
    loadNextAd();
}

void MenuTest::closeAd() {
    waitForAd();
    ASSERT_TRUE(ads().closeEarly());
    game.frames(3);
    loadNextAd();
}

}  // namespace menu_test
