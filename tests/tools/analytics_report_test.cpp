// The owner's report on event files made by playing the game headless (two launches: wins,
// crashes and their retries in both modes, a Next, a level left unfinished, a daily reward and
// a train bought), checked against what the game's analytics services say they sent; then hand
// made files for the malformed lines and for the rules that give a run its mode and a session
// its end; and the program itself, its page drawn by headless Chromium.
#include "report/analytics_report.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "played_game.h"
#include "services/event_analytics/event_analytics.h"
#include "services/progression_analytics/progression_analytics.h"

namespace analytics_report {
// Lives in the type's own namespace, where GoogleTest finds it by argument lookup; a failed funnel
// comparison then prints named counts.
void PrintTo(const LevelFunnel& f, std::ostream* os) {
    *os << "{starts " << f.starts << ", completions " << f.completions << ", fails " << f.fails
        << ", unfinished " << f.unfinished << "}";
}
}  // namespace analytics_report

namespace {

namespace fs = std::filesystem;
using analytics_report::LevelFunnel;

// Each test process works in a folder of its own under the system's temporary folder, removed
// when the process ends.
fs::path workFolder() {
    // The process id keeps test processes that run at the same time out of each other's files.
    // This only builds the path; freshFolder() creates it.
    return fs::temp_directory_path() / ("tools-test-" + std::to_string(getpid()));
}

// GoogleTest calls TearDown once, after the last test, so folders made by one test stay readable
// for the others until then.
class RemoveWorkFolder : public testing::Environment {
    void TearDown() override { fs::remove_all(workFolder()); }
};
// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// object, so it is not deleted here.
testing::Environment* const removeWorkFolder =
    testing::AddGlobalTestEnvironment(new RemoveWorkFolder);

// Empties a folder left under the same name and creates the parents too. Asking again for a name
// wipes its files, so "played", which several tests read, is requested only once.
fs::path freshFolder(const std::string& name) {
    const fs::path folder = workFolder() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void write(const fs::path& file, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk when the
    // function returns. Existing content is replaced.
    std::ofstream(file, std::ios::binary) << text;
}

std::string read(const fs::path& file) {
    // A file that cannot be opened reads as an empty string, so a search in the result fails
    // rather than throws.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What one launch's services sent, read from their QA surface before the launch ends.
struct Sent {
    // Indexed by advertisement format, in the same order as the impressions of a session in the
    // report.
    std::array<std::size_t, analytics_report::kAdFormats> impressions{};
    double dailyReward = 0;
};

// Reads the running services, so it has to be called before the next launch begins.
Sent sentBy(engine::Runtime& rt) {
    Sent sent;
    auto& events = rt.service<event_analytics::EventAnalytics>();
    // Event names are the format's name plus a fixed ending, such as "banner_ad_impression".
    for (int f = 0; f < analytics_report::kAdFormats; ++f)
        sent.impressions[static_cast<std::size_t>(f)] =
            events.count(std::string(analytics_report::adFormatName(f)) + "_ad_impression");
    for (const auto& r : rt.service<progression_analytics::ProgressionAnalytics>().resourceEvents())
        if (r.itemType == "Daily Reward") sent.dailyReward += r.amount;
    return sent;
}

// The folder holds the event files of both launches, and launches has one entry for each, in
// order, matching the report's sessions by index.
struct Played {
    fs::path folder;
    std::vector<Sent> launches;
    bool bought = false;
};

// Plays once for the whole suite; each step must reach its outcome.
const Played& played() {
    // Initialised by the first test that calls played(), so a step that fails in here is reported
    // under that test. Later calls return the same result without playing again.
    static const Played result = [] {
        Played p;
        p.folder = freshFolder("played");
        tools_test::PlayedGame game(p.folder);
        game.launch();
        // First launch, in the City: level 0 won, Next to level 1 won, Next to level 2 crashed,
        // then its Retry won. That gives level 2 two starts, one completion and one fail.
        EXPECT_TRUE(game.play(0, 0));
        EXPECT_TRUE(game.playAfter("WinNextButton"));
        EXPECT_TRUE(game.playAfter("WinNextButton", /*crash=*/true));
        EXPECT_TRUE(game.playAfter("LossRetryButton"));
        EXPECT_TRUE(game.tap("WinHomeButton"));
        // Four wins and a daily reward pay for the garage's second train (900 coins).
        game.rt().advance(3.0, 1.0 / 60.0);
        // The chain stops at the first tap that fails. The result is only stored here; the funnel
        // and coins test asserts it.
        p.bought = game.tap("Canvas/StartPanel/PlayButton") &&
                   game.tap("Canvas/GaragePanel/NextTrain") &&
                   game.tap("Canvas/GaragePanel/BuyButton");
        // Taken before the next launch() so that these figures belong to the first launch alone.
        p.launches.push_back(sentBy(game.rt()));

        game.launch();
        // Second launch, in Hill mode: level 0 crashes twice and is won on the third run, and the
        // Next crashes on level 1. Level 3 is then started from the menu and left, which is the
        // one unfinished run.
        EXPECT_TRUE(game.play(1, 0, /*crash=*/true));
        EXPECT_TRUE(game.playAfter("LossRetryButton", /*crash=*/true));
        EXPECT_TRUE(game.playAfter("LossRetryButton"));
        EXPECT_TRUE(game.playAfter("WinNextButton", /*crash=*/true));
        EXPECT_TRUE(game.tap("LossHomeButton"));
        EXPECT_TRUE(game.startOnly(0, 3));
        p.launches.push_back(sentBy(game.rt()));
        // The local game object is destroyed on leaving the lambda, so no test reads the folder
        // while that game is still running.
        return p;
    }();
    return result;
}

TEST(AnalyticsReport, PlayedGameGivesItsFunnelCoinsAndImpressions) {
    const Played& p = played();
    const auto events = analytics_report::readEvents({p.folder});
    ASSERT_EQ(events.files.size(), 2u) << "both services wrote their file";
    EXPECT_EQ(events.badLines, 0u);
    const auto summary = analytics_report::summarise(events);

    using analytics_report::City, analytics_report::Hill, analytics_report::NotRecorded;
    // The four numbers are starts, completions, fails and unfinished. In each row the last three
    // add up to the first, as in 3 = 1 + 2 + 0 for Hill level 0.
    const struct {
        analytics_report::Mode mode;
        int level;
        LevelFunnel funnel;
    } cases[] = {
        {City, 0, {1, 1, 0, 0}},        {City, 1, {1, 1, 0, 0}},
        {City, 2, {2, 1, 1, 0}},         // the crash takes the City from its won Retry
        {Hill, 0, {3, 1, 2, 0}},         // two crashes, though "level_failed" names the City
        {Hill, 1, {1, 0, 1, 0}},         // the Next after a Hill win
        {NotRecorded, 3, {1, 0, 0, 1}},  // boarded from the menu, never finished
    };
    // The loop below looks only at the listed rows. Comparing the total number of levels over all
    // modes makes an unexpected extra row fail as well.
    std::size_t levels = 0;
    for (const auto& funnel : summary.funnel) levels += funnel.size();
    EXPECT_EQ(levels, std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", level " << c.level);
        const auto& funnel = summary.funnel[c.mode];
        // Asserted first because at() throws on a missing level.
        ASSERT_TRUE(funnel.contains(c.level));
        EXPECT_EQ(funnel.at(c.level), c.funnel);
    }
    EXPECT_EQ(summary.winsWithoutMode, 0);

    // The four wins are City levels 0, 1 and 2 and Hill level 0, at 300 coins each.
    EXPECT_EQ(summary.earned.at("Level Win Reward"), 4 * 300);
    EXPECT_EQ(summary.earned.at("Daily Reward"),
              p.launches[0].dailyReward + p.launches[1].dailyReward);
    // Keeps the equality above from being met by zeros on both sides.
    EXPECT_GT(p.launches[0].dailyReward, 0);
    ASSERT_TRUE(p.bought);
    // Comparing the whole map also proves that nothing else was spent in either launch.
    EXPECT_EQ(summary.spent, (std::map<std::string, double>{{"Character Purchasing", 900}}));

    ASSERT_EQ(summary.sessions.size(), 2u) << "one session per launch";
    std::size_t impressions = 0;
    for (std::size_t s = 0; s < 2; ++s)
        for (int f = 0; f < analytics_report::kAdFormats; ++f) {
            const auto sent = p.launches[s].impressions[static_cast<std::size_t>(f)];
            EXPECT_EQ(summary.sessions[s].impressions[static_cast<std::size_t>(f)],
                      static_cast<int>(sent))
                << "session " << s + 1 << ", " << analytics_report::adFormatName(f);
            impressions += sent;
        }
    // Without this, a game that showed no advertisement would match a report that counted none.
    EXPECT_GT(impressions, 0u) << "the game showed advertisements";
}

TEST(AnalyticsReport, MalformedLinesAreCountedWithTheirReasonAndSkipped) {
    // Works on copies, because the lines appended below would otherwise spoil the played folder
    // for the other tests.
    const fs::path folder = freshFolder("malformed");
    for (const char* name : {"analytics_events.jsonl", "progression_events.jsonl"})
        fs::copy_file(played().folder / name, folder / name);
    // The baseline must be taken before the faulty lines are appended; the checks at the end
    // compare against it.
    const auto clean = analytics_report::summarise(analytics_report::readEvents({folder}));

    // Each row is paired with the reason the reader must give for it, and the rows are written in
    // this order, so row i is compared with recorded example i.
    const struct {
        const char* line;
        const char* reason;
    } bad[] = {
        {"{\"name\": \"level_complete\", \"session\": 1, \"utc_ms\": 17", "not valid JSON"},
        {"\xff\xfe garbage \x01", "not valid JSON"},
        {"[1, 2, 3]", "not a JSON object"},
        {"{\"session\": 1, \"utc_ms\": 5}", "neither an event \"name\" nor a \"kind\""},
        {"{\"name\": \"banner_ad_impression\", \"utc_ms\": 5}", "no session number"},
        {"{\"name\": \"banner_ad_impression\", \"session\": 1, \"utc_ms\": \"soon\"}",
         "no whole-number \"utc_ms\""},
        {"{\"name\": \"level_failed\", \"session\": 1, \"utc_ms\": 5, \"params\": {\"ID\": 4}}",
         "\"ID\" is not text"},
        {"{\"kind\": \"progression\", \"status\": \"Paused\", \"names\": [\"\", \"Level 1\"], "
         "\"utc_ms\": 5}",
         "progression status is not Start, Complete or Fail"},
        {"{\"kind\": \"progression\", \"status\": \"Start\", \"names\": [\"Level 1\"], \"utc_ms\": "
         "5}",
         "progression \"names\" is not a list of two or three"},
        {"{\"kind\": \"resource\", \"flow\": \"Source\", \"currency\": \"Currency\", \"amount\": "
         "-300, "
         "\"itemType\": \"Rewarded Video\", \"itemId\": \"Coins\", \"utc_ms\": 5}",
         "resource \"amount\" is not a number of zero or more"},
        {"{\"kind\": \"purchase\", \"utc_ms\": 5}", "unknown \"kind\""},
    };
    {
        // Appends after the played events. The leading newline would also end a last line that
        // lacked one. The enclosing block closes the stream, so everything is written before
        // readEvents() opens the file.
        std::ofstream out(folder / "analytics_events.jsonl", std::ios::app | std::ios::binary);
        out << "\n   \n";  // blank lines are no events and no faults
        for (const auto& b : bad) out << b.line << '\n';
        out << "{\"name\": \"banner_ad_impression\"";  // a last line cut short, no newline
    }
    const auto events = analytics_report::readEvents({folder});
    const auto summary = analytics_report::summarise(events);

    // Eleven rows plus the final line that was cut short make 12; the blank lines add nothing.
    ASSERT_EQ(events.badLines, std::size(bad) + 1);
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        EXPECT_EQ(events.badExamples[i].reason, bad[i].reason) << bad[i].line;
        EXPECT_EQ(fs::path(events.badExamples[i].file).filename(), "analytics_events.jsonl");
    }
    // The first two rows are neighbours in the file, so their line numbers differ by one however
    // many events were played before them.
    EXPECT_EQ(events.badExamples[0].line, events.badExamples[1].line - 1);
    EXPECT_EQ(summary.funnel, clean.funnel) << "the good lines count as before";
    EXPECT_EQ(summary.earned, clean.earned);
    ASSERT_EQ(summary.sessions.size(), clean.sessions.size());
    EXPECT_EQ(summary.sessions.back().impressions, clean.sessions.back().impressions);
}

// Hand-made lines, one event each at a given second.
std::string named(int second, const std::string& name, int session = 1,
                  const std::string& id = "") {
    // The name and id go into the JSON as they are, so they must hold no quote or backslash.
    // Second 57 becomes utc_ms 1000000057000, and the long long constants keep the sum out of int
    // range trouble.
    std::string line = "{\"name\": \"" + name + "\", \"session\": " + std::to_string(session) +
                       ", \"utc_ms\": " + std::to_string(1'000'000'000'000LL + second * 1000LL);
    if (!id.empty()) line += ", \"params\": {\"ID\": \"" + id + "\"}";
    return line + "}\n";
}
std::string progression(int second, const std::string& status, int level,
                        const char* third = nullptr) {
    // Unlike named(), these lines carry no session number, so the report has only their time to
    // place them by. A level of 3 with "Win" gives the names "", "Level 3" and "Win"; without a
    // third argument the list has two.
    std::string line =
        "{\"kind\": \"progression\", \"status\": \"" + status + "\", \"names\": [\"\", \"Level " +
        std::to_string(level) + "\"" + (third ? std::string(", \"") + third + "\"" : "") +
        "], \"utc_ms\": " + std::to_string(1'000'000'000'000LL + second * 1000LL) + "}\n";
    return line;
}

TEST(AnalyticsReport, RunsTakeTheModeOnlyOfTheRunTheyContinueInTheirSession) {
    const fs::path folder = freshFolder("modes");
    // Session 1: Hill level 2 won, then level 3 failed (its Next). The game is closed and
    // launched again minutes later (first_open): failing level 3 there is no Next of anything
    // in its session. Level 5 failed, then 36 minutes later level 5 won in the City: a Retry so
    // late is in a new session, so that fail stays without a mode.
    write(folder / "progression_events.jsonl.1",
          progression(0, "Start", 2) + progression(60, "Complete", 3, "Win"));
    // A Complete line names the level after the one won: Start 5 at 2630 s and Complete 6 at 2690
    // s are one won run of level 5. A Fail line names the level that was failed. The late start
    // comes 2200 s after the fail at 430 s.
    write(folder / "progression_events.jsonl",
          progression(70, "Start", 3) + progression(100, "Fail", 3, "Fail") +  //
              progression(310, "Start", 3) + progression(340, "Fail", 3, "Fail") +
              progression(400, "Start", 5) + progression(430, "Fail", 5, "Fail") +
              progression(2630, "Start", 5) + progression(2690, "Complete", 6, "Win"));
    // The fails all say "CityLevelUnlock", even the one expected under Hill below, so that text
    // cannot settle a fail's mode; the neighbouring run in the session does. Both launches before
    // the long gap carry session number 1, which leaves first_open at 300 s as the mark between
    // them.
    write(folder / "analytics_events.jsonl",
          named(0, "first_open") + named(57, "level_complete", 1, "Level 3 HillLevelUnlock") +
              named(58, "mrec_ad_impression") +
              named(102, "level_failed", 1, "Level 3 CityLevelUnlock") + named(300, "first_open") +
              named(305, "banner_ad_impression") +
              named(342, "level_failed", 1, "Level 3 CityLevelUnlock") +
              named(432, "level_failed", 1, "Level 5 CityLevelUnlock") +
              named(2687, "level_complete", 2, "Level 6 CityLevelUnlock") +
              named(2688, "banner_ad_impression", 2) + named(2689, "banner_ad_impression", 2));
    write(folder / "notes.txt", "not an event file\n");

    const auto events = analytics_report::readEvents({folder});
    EXPECT_EQ(events.files.size(), 3u) << "the .jsonl files and the rotated copy, not notes.txt";
    EXPECT_EQ(events.badLines, 0u);
    const auto summary = analytics_report::summarise(events);
    using analytics_report::City, analytics_report::Hill, analytics_report::NotRecorded;
    // Level 3 was failed twice. The fail at 100 s follows the Hill win of level 2 and counts as
    // Hill; the one at 340 s comes after the new launch and stays without a mode.
    EXPECT_EQ(summary.funnel[Hill],
              (std::map<int, LevelFunnel>{{2, {1, 1, 0, 0}}, {3, {1, 0, 1, 0}}}));
    EXPECT_EQ(summary.funnel[NotRecorded],
              (std::map<int, LevelFunnel>{{3, {1, 0, 1, 0}}, {5, {1, 0, 1, 0}}}));
    EXPECT_EQ(summary.funnel[City], (std::map<int, LevelFunnel>{{5, {1, 1, 0, 0}}}));

    // Three sessions from two session numbers: number 1 is split by the first_open at 300 s, and
    // number 2 is the third.
    ASSERT_EQ(summary.sessions.size(), 3u);
    // The first position is the banner and the second the mrec, as the impressions written above
    // show.
    EXPECT_EQ(summary.sessions[0].impressions, (std::array<int, 5>{0, 1, 0, 0, 0}));
    EXPECT_EQ(summary.sessions[1].impressions, (std::array<int, 5>{1, 0, 0, 0, 0}));
    EXPECT_EQ(summary.sessions[2].impressions, (std::array<int, 5>{2, 0, 0, 0, 0}));
}

TEST(AnalyticsReport, PageIsSelfContainedAndEscapesWhatTheFilesSay) {
    const fs::path folder = freshFolder("escape");
    // Markup reaches the page by two routes, the item type of a resource here and the name of an
    // event below, and both must come out escaped.
    write(folder / "progression_events.jsonl",
          "{\"kind\": \"resource\", \"flow\": \"Source\", \"currency\": \"Currency\", \"amount\": "
          "50, "
          "\"itemType\": \"<script>alert(1)</script>\", \"itemId\": \"Coins\", \"utc_ms\": 1}\n");
    write(folder / "analytics_events.jsonl", named(0, "<img src=x onerror=alert(1)>"));
    // The played folder is read too, so that the page has real levels and coins to fill its
    // sections and charts.
    auto events = analytics_report::readEvents({played().folder, folder});
    const std::string page =
        analytics_report::renderHtml(events, analytics_report::summarise(events), "Report");

    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    // None of these may occur anywhere, so the page can have no script of its own, and its inline
    // drawing cannot even name a namespace address. The escaped texts pass because their opening
    // bracket has become "&lt;".
    for (const char* outside : {"<script", "<img", "<link", "@import", "url(", "http:", "https:"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    for (const char* section :
         {"Level funnel", "Where players fail", "Coins", "Advertisement impressions"})
        EXPECT_NE(page.find(section), std::string::npos) << section;
    EXPECT_NE(page.find("<svg"), std::string::npos);
}

// Runs a command; its exit code.
int run(const std::string& command) {
    // std::system gives a wait status, not an exit code. A command ended by a signal has no exit
    // code and yields -1, which matches none of the codes expected here.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AnalyticsReport, ProgramWritesThePageThatChromiumDraws) {
    const fs::path out = freshFolder("program");
    const std::string program = ANALYTICS_REPORT_PROGRAM;
    // The paths reach the shell without quotes, so the program's path and the temporary folder
    // must contain no spaces.
    EXPECT_EQ(run(program + " -o " + (out / "report.html").string() + " " +
                  played().folder.string() + " > " + (out / "stdout.txt").string()),
              0);
    EXPECT_NE(read(out / "stdout.txt").find("0 malformed lines skipped"), std::string::npos)
        << read(out / "stdout.txt");
    // A folder that cannot be read gives exit code 1, yet the page is still written and says so,
    // which the next check reads.
    EXPECT_EQ(run(program + " -o " + (out / "missing.html").string() + " " +
                  (out / "nowhere").string() + " >/dev/null 2>&1"),
              1);
    EXPECT_NE(read(out / "missing.html").find("Could not read"), std::string::npos);
    // An unknown option has a code of its own, 2, apart from the 1 for unreadable input.
    EXPECT_EQ(run(program + " --bogus 2>/dev/null"), 2);

    // Placed after the checks of the program itself, so those still run on a machine without
    // Chromium.
    if (!fs::exists("/usr/bin/chromium")) GTEST_SKIP() << "no Chromium to draw the page";
    // Saved beside the program and not in the work folder, so the picture remains after the tests
    // have cleaned up.
    const fs::path shot = fs::path(program).parent_path() / "screenshots" / "analytics-report.png";
    fs::create_directories(shot.parent_path());
    // An old picture would let the checks below pass even if Chromium drew nothing this time.
    fs::remove(shot);
    // The time limit turns a hanging browser into a failed exit code, and the profile inside the
    // test's folder keeps the run apart from the user's own.
    std::string chromium =
        "timeout 120 /usr/bin/chromium --headless --disable-gpu --no-first-run "
        "--disable-background-networking --disable-component-update --disable-sync "
        "--hide-scrollbars --user-data-dir=" +
        (out / "chromium-profile").string();
    // Chromium refuses to start as root while its sandbox is on.
    if (geteuid() == 0) chromium += " --no-sandbox";
    // The screenshot covers just the window, so the window is made tall enough to take in the
    // charts far down the page.
    chromium += " --window-size=1100,3400 --screenshot=" + shot.string() + " file://" +
                (out / "report.html").string() + " > /dev/null 2>&1";
    ASSERT_EQ(run(chromium), 0);

    int w = 0, h = 0, channels = 0;
    // The final 3 asks for three bytes per pixel whatever the PNG holds, which is what the 3 * i
    // indexing below relies on.
    unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "a PNG at " << shot;
    EXPECT_EQ(w, 1100);
    // The chart colours are on the page: the wins' green and the fails' red bars.
    auto count = [&](int r, int g, int b) {
        int n = 0;
        // Counts pixels within 7 of the colour in each channel, so slight blending still counts:
        // for a red value of 0x54, which is 84, it accepts 77 to 91.
        for (int i = 0; i < w * h; ++i)
            n += std::abs(pixels[3 * i] - r) < 8 && std::abs(pixels[3 * i + 1] - g) < 8 &&
                 std::abs(pixels[3 * i + 2] - b) < 8;
        return n;
    };
    // 2000 pixels are about a block of 40 by 50, so a few stray pixels of the colour are not
    // enough.
    EXPECT_GT(count(0x54, 0xa2, 0x4b), 2000);
    EXPECT_GT(count(0xe4, 0x57, 0x56), 2000);
    stbi_image_free(pixels);
}

}  // namespace
