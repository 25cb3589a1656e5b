// The desktop side of the program without a window: screenshot scripts, key and mouse
// mapping, the opener, and sound without a device.
#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/desktop_input.h"
#include "app/script.h"
#include "app/sound.h"
#include "app/system_opener.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace {

using app::ScriptCommand;

// The comment line and the blank line yield no command, so the commands are numbered without them:
// twelve come from the fourteen lines. A trailing "# ..." is cut off as well, which leaves click
// with just its two numbers.
TEST(Script, ParsesEveryCommand) {
    const auto parsed = app::parseScript(
        "# the menu\n"
        "wait 2.5\n"
        "click 960 540   # the middle\n"
        "press Play Button\n"
        "key W 1.5\n"
        "key Escape\n"
        "shot menu.png\n"
        "measure 5 menu\n"
        "measure 3 CityLevel1 passes\n"
        "measure-bare 1.5\n"
        "quality 2\n"
        "quality auto\n"
        "\n"
        "quit\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    // Fatal on purpose: the checks below index the vector, and a shorter one would be read past
    // its end.
    ASSERT_EQ(parsed.commands.size(), 12u);
    EXPECT_EQ(parsed.commands[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_DOUBLE_EQ(parsed.commands[0].seconds, 2.5);
    EXPECT_EQ(parsed.commands[1].point, glm::vec2(960, 540));
    // The name of a button runs to the end of the line, spaces included; it isn't split into words
    // as the arguments of measure are.
    EXPECT_EQ(parsed.commands[2].text, "Play Button");
    EXPECT_EQ(parsed.commands[3].key, engine::Key::W);
    EXPECT_DOUBLE_EQ(parsed.commands[3].seconds, 1.5);
    EXPECT_EQ(parsed.commands[4].key, engine::Key::Escape);
    // A key without a duration is accepted and carries zero seconds, unlike wait, which is refused
    // without its number.
    EXPECT_DOUBLE_EQ(parsed.commands[4].seconds, 0.0);
    EXPECT_EQ(parsed.commands[5].text, "menu.png");
    EXPECT_EQ(parsed.commands[6].kind, ScriptCommand::Kind::Measure);
    EXPECT_FALSE(parsed.commands[6].passes);
    EXPECT_EQ(parsed.commands[7].text, "CityLevel1");
    EXPECT_TRUE(parsed.commands[7].passes);
    EXPECT_EQ(parsed.commands[8].kind, ScriptCommand::Kind::MeasureBare);
    EXPECT_DOUBLE_EQ(parsed.commands[8].seconds, 1.5);
    EXPECT_EQ(parsed.commands[9].kind, ScriptCommand::Kind::Quality);
    EXPECT_EQ(parsed.commands[9].step, 2);
    // "auto" travels as step -1. A script can't write that number itself: "quality -1" is among
    // the refused lines below.
    EXPECT_EQ(parsed.commands[10].step, -1);
    EXPECT_EQ(parsed.commands[11].kind, ScriptCommand::Kind::Quit);
}

TEST(Script, ParsesTheCommandsThatWaitForTheGame) {
    const auto parsed = app::parseScript(
        "press GaragePanel/NextButton\n"
        "closead\n"
        "closead 30\n"
        "waitfor WinPanel 90\n"
        "load CityLevel10\n"
        "autopilot\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 6u);
    EXPECT_EQ(parsed.commands[0].text, "GaragePanel/NextButton");
    EXPECT_GT(parsed.commands[0].seconds, 0.0);  // a press waits a little for its button
    EXPECT_EQ(parsed.commands[1].kind, ScriptCommand::Kind::CloseAd);
    // Without a number closead gets five seconds; the next command shows a written number
    // replacing that default.
    EXPECT_DOUBLE_EQ(parsed.commands[1].seconds, 5.0);
    EXPECT_DOUBLE_EQ(parsed.commands[2].seconds, 30.0);
    EXPECT_EQ(parsed.commands[3].kind, ScriptCommand::Kind::WaitFor);
    EXPECT_EQ(parsed.commands[3].text, "WinPanel");
    EXPECT_DOUBLE_EQ(parsed.commands[3].seconds, 90.0);
    EXPECT_EQ(parsed.commands[4].kind, ScriptCommand::Kind::Load);
    EXPECT_EQ(parsed.commands[4].text, "CityLevel10");
    EXPECT_EQ(parsed.commands[5].kind, ScriptCommand::Kind::Autopilot);
}

TEST(Script, ABadLineIsReportedByNumberAndNothingRuns) {
    // "wait nan" has its own case because NaN compares false with everything, so a plain test for
    // a negative number would let it through. Zero is refused for measure, measure-bare and
    // closead.
    const std::pair<const char*, const char*> cases[] = {
        {"wait\n", "line 1"},
        {"wait 1\nwait -2\n", "line 2"},
        {"click 10\n", "line 1"},
        {"key Banana\n", "line 1"},
        {"shot\n", "line 1"},
        {"measure 0 x\n", "line 1"},
        {"measure 3 x slowly\n", "line 1"},
        {"measure-bare\n", "line 1"},
        {"measure-bare 0\n", "line 1"},
        {"wait 1\n\njump 3\n", "line 3"},
        {"wait nan\n", "line 1"},
        {"closead 0\n", "line 1"},
        {"waitfor WinPanel\n", "line 1"},
        {"load\n", "line 1"},
        {"autopilot now\n", "line 1"},
        {"quality\n", "line 1"},
        {"quality 9\n", "line 1"},
        {"quality -1\n", "line 1"},
        {"quality 1.5\n", "line 1"},
        {"quality best\n", "line 1"},
    };
    for (const auto& [source, where] : cases) {
        const auto parsed = app::parseScript(source);
        EXPECT_TRUE(parsed.commands.empty()) << source;
        EXPECT_NE(parsed.error.find(where), std::string::npos) << source << ": " << parsed.error;
    }
}

// The lookup result converts to bool, and a key the game doesn't use, such as F5, gives an empty
// one. The keypad's Enter maps to the ordinary Enter. Lookup by name is case-sensitive: "T" is
// found and "t" is not.
TEST(Keys, GlfwKeysMapToTheGameKeys) {
    EXPECT_EQ(app::keyFromGlfw(GLFW_KEY_W), engine::Key::W);
    EXPECT_EQ(app::keyFromGlfw(GLFW_KEY_A), engine::Key::A);
    EXPECT_EQ(app::keyFromGlfw(GLFW_KEY_Z), engine::Key::Z);
    EXPECT_EQ(app::keyFromGlfw(GLFW_KEY_SPACE), engine::Key::Space);
    EXPECT_EQ(app::keyFromGlfw(GLFW_KEY_ESCAPE), engine::Key::Escape);
    EXPECT_EQ(app::keyFromGlfw(GLFW_KEY_UP), engine::Key::Up);
    EXPECT_EQ(app::keyFromGlfw(GLFW_KEY_KP_ENTER), engine::Key::Enter);
    EXPECT_FALSE(app::keyFromGlfw(GLFW_KEY_F5));
    EXPECT_EQ(app::keyByName("Space"), engine::Key::Space);
    EXPECT_EQ(app::keyByName("T"), engine::Key::T);
    EXPECT_FALSE(app::keyByName("t"));
}

// The finger remembers the button and position of the previous step and derives the phase from the
// difference, so the order of these calls matters. While the button is up and was already up,
// there is no touch at all.
TEST(MouseFinger, TheLeftButtonIsOneFingerFromPressToRelease) {
    app::MouseFinger finger;
    EXPECT_TRUE(finger.step(false, {5, 5}).empty());
    auto t = finger.step(true, {10, 20});
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(t[0].position, glm::vec2(10, 20));
    t = finger.step(true, {10, 20});
    EXPECT_EQ(t[0].phase, engine::TouchPhase::Stationary);
    t = finger.step(true, {14, 17});
    EXPECT_EQ(t[0].phase, engine::TouchPhase::Moved);
    // The delta is measured from the previous step, not from the press: 14 - 10 = 4 and 17 - 20 =
    // -3.
    EXPECT_EQ(t[0].deltaPosition, glm::vec2(4, -3));
    t = finger.step(false, {14, 17});
    EXPECT_EQ(t[0].phase, engine::TouchPhase::Ended);
    // Ended is reported for one step; the same input again yields nothing.
    EXPECT_TRUE(finger.step(false, {14, 17}).empty());
}

// Both button events arrive before the first apply. If they were merged into the final state, the
// click would be lost, so the release is held back and delivered by the second apply, one frame
// later.
TEST(DesktopInput, AClickWithinOneFrameStillPressesThenReleases) {
    app::DesktopInput desktop;
    engine::Input input;
    desktop.onCursor({100, 50});
    desktop.onButton(0, true);
    desktop.onButton(0, false);
    desktop.apply(input, 720, {1, 1});
    EXPECT_TRUE(input.mousePressed(0));
    EXPECT_TRUE(input.mouseHeld(0));
    // The cursor comes in measured from the top, so its y is flipped with the height: 720 - 50 =
    // 670.
    EXPECT_EQ(input.mousePosition(), glm::vec2(100, 670));  // origin at the bottom left
    input.endFrame();
    desktop.apply(input, 720, {1, 1});
    EXPECT_TRUE(input.mouseReleased(0));
    EXPECT_FALSE(input.mouseHeld(0));
}

// The press is taken between the event and apply, while it's still pending. Its release has to
// disappear too, or the game would see a release for a press it wasn't told about.
TEST(DesktopInput, APressTakenByAnAdNeverReachesTheGame) {
    app::DesktopInput desktop;
    engine::Input input;
    desktop.onButton(0, true);
    ASSERT_TRUE(desktop.pendingLeftPress());
    desktop.swallowLeftPress();
    desktop.apply(input, 720, {1, 1});
    EXPECT_FALSE(input.mousePressed(0));
    EXPECT_TRUE(input.touches().empty());
    desktop.onButton(0, false);
    input.endFrame();
    desktop.apply(input, 720, {1, 1});
    EXPECT_FALSE(input.mouseReleased(0));
}

TEST(DesktopInput, MovementAndScrollFeedTheAxesWithYUp) {
    app::DesktopInput desktop;
    engine::Input input;
    desktop.onCursor({100, 100});
    // This first apply gives the cursor a starting position, so the axes below measure just the
    // move that follows.
    desktop.apply(input, 1080, {1, 1});
    input.endFrame();
    desktop.onCursor({110, 90});
    desktop.onScroll({0, -1});
    desktop.apply(input, 1080, {1, 1});
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 1.0f);
    // The cursor went from y 100 to 90, which is upwards on screen, so the axis is positive: 10
    // pixels at a tenth each give 1.
    EXPECT_FLOAT_EQ(input.axis("Mouse Y"), 1.0f);
    EXPECT_FLOAT_EQ(input.axis("Mouse ScrollWheel"), -1.0f);
}

TEST(DesktopInput, ADragAcrossTheSameShareOfTheWindowGivesTheSameAxisAtAnySize) {
    struct Case {
        int framebufferHeight;
        float pixelsPerUnit;
        float dragUnits;  // in window coordinates
        float axis;
    };
    // A tenth of a unit per pixel at 1080; a third of the height at any size and density.
    for (const Case c :
         {Case{1080, 1, 1, 0.1f}, Case{1080, 1, 360, 36.0f}, Case{720, 1, 240, 36.0f},
          Case{1440, 2, 240, 36.0f}, Case{2160, 1, 720, 36.0f}}) {
        // The drag is converted to pixels, then scaled to a height of 1080. For 1440 at density 2,
        // 240 units are 480 pixels, which scale to 360 and give 36; for 720, 240 pixels also scale
        // to 360.
        SCOPED_TRACE(testing::Message() << c.framebufferHeight << " x" << c.pixelsPerUnit);
        app::DesktopInput desktop;
        engine::Input input;
        desktop.onCursor({0, 0});
        desktop.apply(input, c.framebufferHeight, {c.pixelsPerUnit, c.pixelsPerUnit});
        input.endFrame();
        desktop.onCursor({c.dragUnits, 0});
        desktop.apply(input, c.framebufferHeight, {c.pixelsPerUnit, c.pixelsPerUnit});
        EXPECT_NEAR(input.axis("Mouse X"), c.axis, 1e-4f);
    }
}

// Gives the tests a scratch folder and a log. The test's name is part of the folder's name, so
// tests of this fixture don't share files.
class Opener : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("opener-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left, since an old file could make an
        // existence check pass or fail wrongly.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    engine::Log log;
};

TEST_F(Opener, TheAddressIsOneArgumentAndNoShellSeesIt) {
    // `touch` makes a file named exactly by its argument: a shell would have split this one
    // at the space and run the part after ';'.
    app::SystemOpener opener(log, "touch");
    const std::string address = (folder / "page; touch injected").string();
    ASSERT_TRUE(opener.open(address));
    // The opener runs as a separate process, so the file is certain to exist only once that
    // process has ended.
    opener.waitAll();
    EXPECT_TRUE(std::filesystem::exists(address));
    EXPECT_FALSE(std::filesystem::exists(folder / "injected"));
    // A relative path is looked up in the working directory, which is where a command split off by
    // a shell would have put its file.
    EXPECT_FALSE(std::filesystem::exists("injected"));
}

// A leading dash would make the program read the address as an option. The refusal comes before
// any process is started, so none is left running.
TEST_F(Opener, AnAddressThatReadsAsAnOptionIsRefused) {
    app::SystemOpener opener(log, "touch");
    EXPECT_FALSE(opener.open("--version"));
    EXPECT_FALSE(opener.open(""));
    EXPECT_FALSE(opener.open("-\nOpener: FORGED LINE"));
    EXPECT_EQ(opener.running(), 0u);
    EXPECT_TRUE(log.mentions("refused"));
    // The line break is logged as a backslash and an n, so the address can't start a log line of
    // its own.
    EXPECT_TRUE(log.contains("Opener: refused to open \"-\\nOpener: FORGED LINE\""));
}

TEST_F(Opener, AMissingOpenerIsLoggedNotFatal) {
    app::SystemOpener opener(log, "no-such-opener-program");
    EXPECT_FALSE(opener.open("https://example.org"));
    EXPECT_TRUE(log.mentions("could not be started"));
}

// A finished child still counts as running until it's reaped. The loop polls every 2 ms and gives
// up after 500 tries, about a second, so a child that isn't collected fails the check instead of
// hanging the test.
TEST_F(Opener, FinishedChildrenAreReaped) {
    app::SystemOpener opener(log, "true");
    ASSERT_TRUE(opener.open("https://example.org"));
    for (int i = 0; i < 500 && opener.running() > 0; ++i) {
        opener.reap();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(opener.running(), 0u);
}

TEST(Sound, WithoutAnAudioDeviceTheGamePlaysSilentAfterOneLogLine) {
    // OpenAL Soft opens no device when told to use only a driver that does not exist.
    ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    // The variable has to be set before Sound is constructed, because that is when the device is
    // looked for.
    engine::Runtime rt;
    app::Sound sound(rt.log());
    EXPECT_FALSE(sound.available());
    EXPECT_EQ(rt.log().count("Sound: no audio device; the game plays silent"), 1u);
    const std::vector<float> samples(100, 0.5f);
    const app::Voice voice{.source = &sound, .clip = &samples, .samples = samples};
    sound.play({&voice, 1});
    sound.update(rt);
    // Playing and updating without a device add nothing to the log: the line from construction is
    // still the only one.
    EXPECT_EQ(rt.log().lines().size(), 1u);
}

}  // namespace
