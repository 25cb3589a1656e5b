// Parsing screenshot scripts.
#include "app/script.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "render/world_resolution.h"

namespace app {
namespace {

// Splits at spaces, tabs and carriage returns, so a script with CRLF line ends parses like one
// with LF. The words are views into `line`, good only while its text lives. A blank line gives an
// empty list.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        // Trailing blanks leave i and j both at the end of the line; the test keeps an empty word
        // out of the list.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word must be a finite number: "2.5" gives 2.5, while "3s", an empty word, "inf" and
// "nan" give nothing.
std::optional<double> number(std::string_view s) {
    double value = 0.0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The line after its first word (a view into `line`), for names with spaces.
std::string_view rest(std::string_view line, std::string_view firstWord) {
    // The pointer difference holds only if `firstWord` is a view into this same `line`, as the
    // results of words() are. For "press Play Button" it is 0 + 5, which leaves "Play Button" once
    // the blanks are trimmed.
    const auto at = static_cast<std::size_t>(firstWord.data() - line.data()) + firstWord.size();
    std::string_view r = line.substr(at);
    while (!r.empty() && (r.front() == ' ' || r.front() == '\t')) r.remove_prefix(1);
    while (!r.empty() && (r.back() == ' ' || r.back() == '\t' || r.back() == '\r'))
        r.remove_suffix(1);
    return r;
}

}  // namespace

// Names are case-sensitive. A capital letter is found by its offset from Key::A ("C" is Key::A +
// 2), which needs the letters of engine::Key to stay consecutive and in order.
std::optional<engine::Key> keyByName(std::string_view name) {
    using engine::Key;
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
    static constexpr std::array<std::pair<std::string_view, Key>, 12> kNames{{
        {"Space", Key::Space},
        {"Escape", Key::Escape},
        {"Enter", Key::Enter},
        {"Up", Key::Up},
        {"Down", Key::Down},
        {"Left", Key::Left},
        {"Right", Key::Right},
        {"LeftAlt", Key::LeftAlt},
        {"LeftCtrl", Key::LeftCtrl},
        {"LeftShift", Key::LeftShift},
        {"Tab", Key::Tab},
        {"Esc", Key::Escape},
    }};
    for (const auto& [n, k] : kNames)
        if (n == name) return k;
    return std::nullopt;
}

// Gives either every command or an error, never both: the first bad line ends the parse. An empty
// source gives neither.
ScriptParse parseScript(std::string_view source) {
    ScriptParse out;
    int lineNumber = 0;
    while (!source.empty()) {
        ++lineNumber;
        const std::size_t end = source.find('\n');
        std::string_view line = source.substr(0, end);
        // The last line may have no newline. Without the npos test, end + 1 would wrap to 0 and
        // the same text would be read forever.
        source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
        // A '#' starts a comment even inside a name: "press Item#2" presses "Item".
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const auto w = words(line);
        if (w.empty()) continue;
        // Drops the commands gathered so far, so no script runs half way. Blank and comment lines
        // are counted too, so the number matches a text editor's.
        auto fail = [&](std::string_view why) {
            out.commands.clear();
            out.error = fmt::format("script line {}: {}", lineNumber, why);
            return out;
        };
        ScriptCommand c;
        const std::string_view verb = w[0];
        if (verb == "wait") {
            // The word count is tested before w[1] is read, and a wrong count ends as nullopt, so
            // one check below covers both mistakes.
            const auto s = w.size() == 2 ? number(w[1]) : std::nullopt;
            if (!s || *s < 0) return fail("wait takes one number of seconds");
            c.kind = ScriptCommand::Kind::Wait;
            c.seconds = *s;
        } else if (verb == "click") {
            const auto x = w.size() == 3 ? number(w[1]) : std::nullopt;
            const auto y = w.size() == 3 ? number(w[2]) : std::nullopt;
            if (!x || !y) return fail("click takes two numbers, x and y on the 1920x1080 canvas");
            c.kind = ScriptCommand::Kind::Click;
            c.point = {static_cast<float>(*x), static_cast<float>(*y)};
        } else if (verb == "press") {
            if (w.size() < 2) return fail("press takes the name of a UI object");
            c.kind = ScriptCommand::Kind::Press;
            // Takes the rest of the line because object names may hold spaces. That leaves no
            // place for a time, hence the fixed limit.
            c.text = std::string(rest(line, verb));
            c.seconds = 3.0;
        } else if (verb == "closead") {
            // With three or more words `s` holds the default 5, so the check below must test the
            // count as well.
            const auto s = w.size() == 2 ? number(w[1]) : std::optional<double>(5.0);
            if (!s || *s <= 0 || w.size() > 2)
                return fail("closead takes an optional number of seconds");
            c.kind = ScriptCommand::Kind::CloseAd;
            c.seconds = *s;
        } else if (verb == "waitfor") {
            // The seconds come last, so the name here is a single word, unlike that of press.
            const auto s = w.size() == 3 ? number(w[2]) : std::nullopt;
            if (!s || *s <= 0)
                return fail("waitfor takes the name of an object and a number of seconds");
            c.kind = ScriptCommand::Kind::WaitFor;
            c.text = std::string(w[1]);
            c.seconds = *s;
        } else if (verb == "load") {
            if (w.size() != 2) return fail("load takes the name of a scene");
            c.kind = ScriptCommand::Kind::Load;
            c.text = std::string(w[1]);
        } else if (verb == "autopilot") {
            if (w.size() != 1) return fail("autopilot takes nothing");
            c.kind = ScriptCommand::Kind::Autopilot;
        } else if (verb == "key") {
            const auto key = w.size() >= 2 ? keyByName(w[1]) : std::nullopt;
            // Zero still holds the key for one frame: the script runner raises it to 1/60 s.
            const auto s = w.size() == 3 ? number(w[2]) : std::optional<double>(0.0);
            if (!key || !s || *s < 0 || w.size() > 3)
                return fail("key takes a key name and an optional number of seconds");
            c.kind = ScriptCommand::Kind::Key;
            c.key = *key;
            c.seconds = *s;
        } else if (verb == "shot") {
            if (w.size() != 2) return fail("shot takes one file name");
            c.kind = ScriptCommand::Kind::Shot;
            c.text = std::string(w[1]);
        } else if (verb == "measure") {
            // A fourth word other than "passes" leaves `s` empty and fails: "measure 5 menu
            // passes" is taken, "measure 5 menu pass" is not.
            const bool passes = w.size() == 4 && w[3] == "passes";
            const auto s = w.size() == 3 || passes ? number(w[1]) : std::nullopt;
            if (!s || *s <= 0)
                return fail("measure takes a number of seconds, a label and optionally \"passes\"");
            c.kind = ScriptCommand::Kind::Measure;
            c.seconds = *s;
            c.text = std::string(w[2]);
            c.passes = passes;
        } else if (verb == "measure-bare") {
            const auto s = w.size() == 2 ? number(w[1]) : std::nullopt;
            // Zero is refused because the runner measures only while time is left, so such a
            // measure would never log a result.
            if (!s || *s <= 0) return fail("measure-bare takes a number of seconds");
            c.kind = ScriptCommand::Kind::MeasureBare;
            c.seconds = *s;
        } else if (verb == "quality") {
            const auto step = w.size() == 2 && w[1] != "auto" ? number(w[1]) : std::nullopt;
            const bool free = w.size() == 2 && w[1] == "auto";
            // Range and wholeness are checked before the cast to int, so "1.5" is an error rather
            // than step 1.
            if (!free && (!step || *step < 0 || *step >= render::WorldResolution::kStepCount ||
                          *step != std::floor(*step)))
                return fail(fmt::format("quality takes a step from 0 to {} or \"auto\"",
                                        render::WorldResolution::kStepCount - 1));
            c.kind = ScriptCommand::Kind::Quality;
            // -1 lies outside the valid steps and stands for "auto".
            c.step = free ? -1 : static_cast<int>(*step);
        } else if (verb == "quit") {
            if (w.size() != 1) return fail("quit takes nothing");
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            return fail(fmt::format("unknown command \"{}\"", verb));
        }
        out.commands.push_back(std::move(c));
    }
    return out;
}

}  // namespace app
