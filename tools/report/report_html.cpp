// The report page: one HTML file with its style inline and every chart an inline SVG, so that
// it opens anywhere, offline, and can be mailed as it is. No scripts, no outside fonts (the
// reader's own sans-serif). Each chart has a table of the same figures beside it. Every text
// that came from an event file is escaped before it reaches the page.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "report/analytics_report.h"

namespace analytics_report {
namespace {

// Wins and fails lend their colours to the coin bars too: coinSection() draws earnings in kWins
// and spending in kFails. These strings go into the SVG and style attributes unescaped, so they
// must stay plain colour values.
constexpr const char* kStarts = "#4c78a8";
constexpr const char* kWins = "#54a24b";
constexpr const char* kFails = "#e45756";
constexpr const char* kUnfinished = "#b8b0ac";
// Indexed by AdFormat, so the order here must follow that enum. A new format needs a colour as
// well: an array with fewer initialisers than kAdFormats still compiles and leaves a null pointer
// at the end.
constexpr const char* kFormatColours[kAdFormats] = {"#4c78a8", "#f58518", "#72b7b2", "#b279a2",
                                                    "#9d755d"};
// Indexed by Mode and written into the page unescaped. Table headers loop over these names while
// table rows loop over Summary::funnel, so both must keep the same order for the columns to line
// up.
constexpr const char* kModeNames[kModes] = {"City", "Hill", "mode not recorded"};
// The chart area is 900 units wide, so 40 sessions get 22.5 units each and a stacked bar of 18. A
// higher limit makes the bars and their slanted labels narrower still.
constexpr std::size_t kSessionsDrawn = 40;

// Works byte by byte in one pass. The ampersands it inserts are not looked at again, and the bytes
// of a multi-byte UTF-8 character are all above the ASCII range, so they pass unchanged. Both
// kinds of quote are replaced, which makes the result fit for attribute values as well as for
// element text.
std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Sums of doubles can miss a whole number by a tiny amount, so anything within a millionth of one
// is written without decimals: 2.9999999 gives "3", while 12.5 stays "12.5". Other values are
// rounded to one decimal.
std::string number(double value) {
    if (std::abs(value - std::round(value)) < 1e-6) return fmt::format("{:.0f}", value);
    return fmt::format("{:.1f}", value);
}

// Writes milliseconds since 1970 as "YYYY-MM-DD HH:MM", dropping the seconds: 90,060,000 gives
// "1970-01-02 01:01".
std::string utcDate(std::int64_t ms) {
    using namespace std::chrono;
    const sys_time<milliseconds> t{milliseconds(ms)};
    // floor rounds towards the past, where a plain cast would round towards zero. A time before
    // 1970 thus gets the right day and a time of day that is not negative: -1 ms is 1969-12-31
    // 23:59.
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss hms{floor<seconds>(t - day)};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       hms.hours().count(), hms.minutes().count());
}

// The step between grid lines for counts up to `most`: a whole 1, 2 or 5 times a power of
// ten, so that about four lines fit.
double gridStep(double most) {
    // At least 1, so that small counts get whole steps and the logarithm below does not see zero.
    // Since the step chosen is never below a quarter of the largest value, four steps are enough
    // to reach it.
    const double rough = std::max(most / 4.0, 1.0);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double step : {1.0, 2.0, 5.0})
        if (step * power >= rough) return step * power;
    // Reached when rough lies above 5 times the power. For 37 the rough step is 9.25 and the power
    // 1; 1, 2 and 5 are all too small, so the step is 10.
    return 10 * power;
}

// One coloured set of bars in columnChart(), with its entry in the legend.
struct Series {
    std::string name;
    std::string colour;
    // Parallel to the chart's categories: columnChart() reads values[c] for each category without
    // a bounds check, so whoever fills a Series must push one value per category, zeros included.
    std::vector<double> values;  // one per category
};

// Entries follow the order of the series, which is also the order of the bars from left to right,
// or from the bottom up when stacked.
std::string legend(const std::vector<Series>& series) {
    std::string out = "<div class=\"legend\">";
    for (const auto& s : series)
        out +=
            fmt::format("<span><i style=\"background:{}\"></i>{}</span>", s.colour, escape(s.name));
    return out + "</div>";
}

// Vertical bars per category: side by side, or stacked into one bar.
std::string columnChart(const std::vector<std::string>& categories,
                        const std::vector<Series>& series, bool stacked) {
    // Sizes are in viewBox units. The style sheet caps the width of a chart at that of its
    // container, so a narrow window scales the whole drawing, text included.
    const double width = 960, height = 300, left = 48, right = 12, top = 16;
    // More than 12 category names would run into each other when level, so they are turned by 40
    // degrees, and the bottom margin grows from 34 to 74 to hold them.
    const bool slanted = categories.size() > 12;
    const double bottom = slanted ? 74 : 34;
    const double plotW = width - left - right, plotH = height - top - bottom;
    // The scale must fit the tallest thing drawn: the highest single value for bars side by side,
    // the highest category total when they are stacked.
    double most = 0;
    for (std::size_t c = 0; c < categories.size(); ++c) {
        double sum = 0;
        for (const auto& s : series) {
            sum += s.values[c];
            most = std::max(most, s.values[c]);
        }
        if (stacked) most = std::max(most, sum);
    }
    const double step = gridStep(most);
    // Rounds the top of the scale up to a whole number of steps: 37 with a step of 10 gives 40. At
    // least one step is kept, because topValue is a divisor below and would be zero when all
    // values are zero.
    const double topValue = std::max(std::ceil(most / step), 1.0) * step;
    std::string svg = fmt::format(
        "<svg class=\"chart\" viewBox=\"0 0 {0} {1}\" width=\"{0}\" height=\"{1}\" "
        "role=\"img\">",
        width, height);
    // The extra half step keeps the top line in even if repeated addition drifts slightly above
    // topValue, and is too small to let another line through.
    for (double g = 0; g <= topValue + step / 2; g += step) {
        // SVG's y grows downwards, so the value is subtracted from 1: zero lands on the bottom
        // edge of the plot and topValue on its top edge.
        const double y = top + plotH * (1 - g / topValue);
        svg += fmt::format(
            "<line x1=\"{}\" x2=\"{}\" y1=\"{:.1f}\" y2=\"{:.1f}\" class=\"grid\"/>"
            "<text x=\"{}\" y=\"{:.1f}\" class=\"axis\" text-anchor=\"end\">{}</text>",
            left, width - right, y, y, left - 6, y + 4, number(g));
    }
    // The cap of 160 stops a chart with few categories from having huge bars; the rest of the
    // width stays empty. Three categories would get 300 units each and get 160. The inner maximum
    // avoids a division by zero without categories.
    const double slot =
        std::min(plotW / static_cast<double>(std::max<std::size_t>(categories.size(), 1)), 160.0);
    const double groupW = slot * 0.8;
    // Side-by-side bars share the group's width, so series must not be empty in that case. With
    // four series and three categories the group is 128 wide and each bar 32.
    const double barW = stacked ? groupW : groupW / static_cast<double>(series.size());
    for (std::size_t c = 0; c < categories.size(); ++c) {
        const double x0 = left + slot * static_cast<double>(c) + slot * 0.1;
        // Sum of the values already stacked in this category. It stays zero for bars side by side,
        // so the same formula for y serves both layouts.
        double base = 0;
        for (std::size_t s = 0; s < series.size(); ++s) {
            const double v = series[s].values[c];
            const double h = plotH * v / topValue;
            const double x = stacked ? x0 : x0 + barW * static_cast<double>(s);
            // Top edge of the bar: up from the bottom of the plot by what lies beneath, then by
            // its own height. With a plot 250 high, a scale up to 8, 2 already stacked and a value
            // of 4, h is 125 and y is 16 + 250 - 62.5 - 125 = 78.5.
            const double y = top + plotH - plotH * base / topValue - h;
            // A zero gets no rectangle. The title element is shown by browsers as a tooltip, which
            // gives the exact figure without a script; one unit is taken off the width to leave a
            // gap between neighbours.
            if (v > 0)
                svg += fmt::format(
                    "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" "
                    "fill=\"{}\"><title>{}: {} {}</title></rect>",
                    x, y, std::max(barW - 1, 1.0), h, series[s].colour, escape(categories[c]),
                    number(v), escape(series[s].name));
            // Narrow bars have no room for a figure above them. With four series, 12 categories
            // give bars of 15 units and are labelled; 13 give about 13.8 and are not. The tooltip
            // still has the value.
            if (!stacked && v > 0 && barW >= 14)
                svg += fmt::format(
                    "<text x=\"{:.1f}\" y=\"{:.1f}\" class=\"value\" "
                    "text-anchor=\"middle\">{}</text>",
                    x + barW / 2, y - 3, number(v));
            if (stacked) base += v;
        }
        const double cx = x0 + groupW / 2, cy = top + plotH + 16;
        if (slanted)
            svg += fmt::format(
                "<text x=\"{0:.1f}\" y=\"{1:.1f}\" class=\"axis\" text-anchor=\"end\" "
                "transform=\"rotate(-40 {0:.1f} {1:.1f})\">{2}</text>",
                cx, cy, escape(categories[c]));
        else
            svg += fmt::format(
                "<text x=\"{:.1f}\" y=\"{:.1f}\" class=\"axis\" text-anchor=\"middle\">{}</text>",
                cx, cy, escape(categories[c]));
    }
    // Drawn after the bars, so that the base line lies over their lower edges.
    svg += fmt::format("<line x1=\"{0}\" x2=\"{1}\" y1=\"{2}\" y2=\"{2}\" class=\"base\"/>", left,
                       width - right, top + plotH);
    return legend(series) + svg + "</svg>";
}

// One horizontal bar per row, all in one colour; the value written after the bar.
std::string barList(const std::vector<std::pair<std::string, double>>& rows,
                    const std::string& colour) {
    // Names end left of x = 190 and 80 units are kept free at the right for the figure, which
    // leaves 350 for the longest bar. The other bars are scaled against it.
    const double width = 620, label = 190, row = 28, valueRoom = 80;
    const double height = row * static_cast<double>(rows.size()) + 8;
    double most = 0;
    for (const auto& [name, value] : rows) most = std::max(most, value);
    std::string svg = fmt::format(
        "<svg class=\"chart\" viewBox=\"0 0 {0} {1}\" width=\"{0}\" height=\"{1}\" "
        "role=\"img\">",
        width, height);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [name, value] = rows[i];
        const double y = 4 + row * static_cast<double>(i);
        // Without a positive value there is nothing to scale against, so the width is zero. The
        // rectangle is still drawn at least one unit wide, which keeps a row with a tiny or zero
        // value visible.
        const double w = most > 0 ? (width - label - valueRoom) * value / most : 0;
        svg += fmt::format(
            "<text x=\"{}\" y=\"{:.1f}\" class=\"axis\" text-anchor=\"end\">{}</text>"
            "<rect x=\"{}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{}\" fill=\"{}\"/>"
            "<text x=\"{:.1f}\" y=\"{:.1f}\" class=\"value\">{}</text>",
            label - 8, y + 17, escape(name), label, y + 3, std::max(w, 1.0), row - 8, colour,
            label + w + 6, y + 17, number(value));
    }
    return svg + "</svg>";
}

// The value goes in as it is, so it must already be fit for HTML; renderHtml() passes formatted
// numbers. The caption is escaped here.
std::string tile(const std::string& value, const std::string& caption) {
    return fmt::format("<div class=\"tile\"><b>{}</b><span>{}</span></div>", value,
                       escape(caption));
}

// Every mode's runs together: exact, whatever the mode of each run.
std::map<int, LevelFunnel> allModes(const Summary& summary) {
    std::map<int, LevelFunnel> all;
    for (const auto& levels : summary.funnel)
        for (const auto& [level, f] : levels) {
            // Creates the level with all counts at zero when it is first met, so a level played in
            // just one mode is included too. The map also puts the levels in ascending order for
            // the charts and tables.
            LevelFunnel& a = all[level];
            a.starts += f.starts;
            a.completions += f.completions;
            a.fails += f.fails;
            a.unfinished += f.unfinished;
        }
    return all;
}

// A dash stands for "no share" when nothing was started, which avoids a division by zero.
// Otherwise it is rounded to a whole percent: 2 of 3 gives "67%".
std::string share(int part, int whole) {
    return whole > 0 ? fmt::format("{:.0f}%", 100.0 * part / whole) : "–";
}

std::string funnelChart(const std::map<int, LevelFunnel>& levels) {
    std::vector<std::string> categories;
    // The loop below fills these by position, so the order of the entries and the indexes 0 to 3
    // must change together.
    std::vector<Series> series = {{"Starts", kStarts, {}},
                                  {"Completions", kWins, {}},
                                  {"Fails", kFails, {}},
                                  {"Unfinished", kUnfinished, {}}};
    for (const auto& [level, f] : levels) {
        categories.push_back(fmt::format("Level {}", level));
        series[0].values.push_back(f.starts);
        series[1].values.push_back(f.completions);
        series[2].values.push_back(f.fails);
        series[3].values.push_back(f.unfinished);
    }
    return columnChart(categories, series, false);
}

std::string funnelSection(const Summary& summary) {
    std::string out = "<section><h2>Level funnel</h2>";
    const auto all = allModes(summary);
    if (all.empty())
        return out + "<p class=\"none\">No level was started or finished.</p></section>";
    out += "<h3>All modes</h3>" + funnelChart(all);
    // A mode without runs gets no chart, but keeps its column in the table below, filled with
    // dashes.
    for (int m = 0; m < kModes; ++m)
        if (!summary.funnel[static_cast<std::size_t>(m)].empty())
            out += fmt::format("<h3>{}</h3>", kModeNames[m]) +
                   funnelChart(summary.funnel[static_cast<std::size_t>(m)]);

    std::string table =
        "<table><tr><th>Level</th><th>Starts</th><th>Completions</th><th>Fails</th>"
        "<th>Unfinished</th><th>Completed</th>";
    for (int m = 0; m < kModes; ++m)
        table += fmt::format("<th>{}<br>starts / wins / fails</th>", kModeNames[m]);
    table += "</tr>";
    for (const auto& [level, f] : all) {
        table += fmt::format(
            "<tr><td>Level {}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td>", level,
            f.starts, f.completions, f.fails, f.unfinished, share(f.completions, f.starts));
        // Goes through the modes in the order of the header cells. Every mode must add exactly one
        // cell, even where it lacks this level, or the later cells would slide under the wrong
        // heading.
        for (const auto& levels : summary.funnel) {
            const auto it = levels.find(level);
            table += it == levels.end() ? std::string("<td>–</td>")
                                        : fmt::format("<td>{} / {} / {}</td>", it->second.starts,
                                                      it->second.completions, it->second.fails);
        }
        table += "</tr>";
    }
    out += table + "</table>";
    // The paragraph is left open so that the sentence about wins without a mode can join it; the
    // return closes it together with the section.
    out +=
        "<p class=\"note\">Levels are numbered as the game stores them (the first level is "
        "Level 0); a completion counts against the level that was played. Only a win reports "
        "its mode: a run that is not won takes the mode of the run it continues (Retry, or "
        "Next after a win, in the same session); where there is none it is counted under "
        "\"mode not recorded\". The completion share is therefore given over all modes only.";
    if (summary.winsWithoutMode > 0)
        out += fmt::format(" {} win(s) had no matching level_complete event.",
                           summary.winsWithoutMode);
    return out + "</p></section>";
}

std::string failSection(const Summary& summary) {
    // A level with its counts over all modes, copied out of the map so that it can be sorted by
    // fails.
    struct Place {
        int level;
        LevelFunnel all;
    };
    std::vector<Place> places;
    for (const auto& [level, f] : allModes(summary))
        if (f.fails > 0) places.push_back({level, f});
    std::string out = "<section><h2>Where players fail</h2>";
    if (places.empty()) return out + "<p class=\"none\">No run was failed.</p></section>";
    // The places arrive in ascending level order and a stable sort keeps that for ties: with four
    // fails each, Level 3 comes before Level 7. Sorting has to come before the cut to 15, which
    // would otherwise keep the lowest levels instead of the worst.
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.all.fails > b.all.fails; });
    if (places.size() > 15) places.resize(15);
    std::vector<std::pair<std::string, double>> rows;
    std::string table = "<table><tr><th>Level</th><th>Fails</th><th>Fails per start</th>";
    for (int m = 0; m < kModes; ++m) table += fmt::format("<th>{}</th>", kModeNames[m]);
    table += "</tr>";
    for (const auto& p : places) {
        rows.emplace_back(fmt::format("Level {}", p.level), p.all.fails);
        table += fmt::format("<tr><td>Level {}</td><td>{}</td><td>{}</td>", p.level, p.all.fails,
                             share(p.all.fails, p.all.starts));
        // Here a mode that lacks the level counts as 0 fails, where the funnel table shows a dash.
        for (const auto& levels : summary.funnel) {
            const auto it = levels.find(p.level);
            table += fmt::format("<td>{}</td>", it == levels.end() ? 0 : it->second.fails);
        }
        table += "</tr>";
    }
    return out +
           "<p>Levels by the number of runs that were lost, over all modes.</p><div "
           "class=\"pair\">" +
           barList(rows, kFails) + table + "</table></div></section>";
}

std::string coinSection(const Summary& summary) {
    double earned = 0, spent = 0;
    for (const auto& [source, amount] : summary.earned) earned += amount;
    for (const auto& [source, amount] : summary.spent) spent += amount;
    std::string out = fmt::format(
        "<section><h2>Coins</h2><p>Earned {}, spent {}, net {}.</p><div class=\"pair\">",
        number(earned), number(spent), number(earned - spent));
    // Both halves are drawn by the same code. The address comparison tells which map is at hand,
    // so the loop has to go over pointers to the summary's own maps, not over copies.
    for (const auto* flow : {&summary.earned, &summary.spent}) {
        const bool isEarned = flow == &summary.earned;
        out += fmt::format("<div><h3>{}</h3>", isEarned ? "Earned, by source" : "Spent, on");
        if (flow->empty()) {
            out += "<p class=\"none\">None.</p></div>";
            continue;
        }
        // The map is ordered by name, so its entries are copied into a vector to put the largest
        // amount first. Equal amounts stay in name order.
        std::vector<std::pair<std::string, double>> rows(flow->begin(), flow->end());
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        out += barList(rows, isEarned ? kWins : kFails) + "</div>";
    }
    return out + "</div></section>";
}

std::string adSection(const Summary& summary) {
    std::string out = "<section><h2>Advertisement impressions per session</h2>";
    // Leaving early also protects the average in the table below, which divides by the number of
    // sessions.
    if (summary.sessions.empty()) return out + "<p class=\"none\">No session.</p></section>";
    // Index of the first session drawn. With 55 sessions it is 15, and the chart shows those
    // labelled #16 to #55.
    const std::size_t first =
        summary.sessions.size() > kSessionsDrawn ? summary.sessions.size() - kSessionsDrawn : 0;
    std::vector<std::string> categories;
    std::vector<Series> series;
    for (int f = 0; f < kAdFormats; ++f) series.push_back({adFormatName(f), kFormatColours[f], {}});
    for (std::size_t i = first; i < summary.sessions.size(); ++i) {
        const Session& s = summary.sessions[i];
        // The label uses the position in the whole list, not Session::number, so it stays unique
        // and does not restart at 1 when older sessions are left out.
        categories.push_back(fmt::format("#{} {}", i + 1, utcDate(s.startMs)));
        for (int f = 0; f < kAdFormats; ++f)
            series[static_cast<std::size_t>(f)].values.push_back(
                s.impressions[static_cast<std::size_t>(f)]);
    }
    if (first > 0)
        out += fmt::format("<p>The latest {} of {} sessions.</p>", kSessionsDrawn,
                           summary.sessions.size());
    out += columnChart(categories, series, true);
    out +=
        "<table><tr><th>Format</th><th>Impressions</th><th>Per session</th>"
        "<th>Most in one session</th></tr>";
    // The table covers all sessions, including those too old for the chart, so its totals can be
    // higher than the bars add up to.
    for (int f = 0; f < kAdFormats; ++f) {
        int total = 0, most = 0;
        for (const Session& s : summary.sessions) {
            total += s.impressions[static_cast<std::size_t>(f)];
            most = std::max(most, s.impressions[static_cast<std::size_t>(f)]);
        }
        out += fmt::format(
            "<tr><td>{}</td><td>{}</td><td>{:.2f}</td><td>{}</td></tr>", adFormatName(f), total,
            static_cast<double>(total) / static_cast<double>(summary.sessions.size()), most);
    }
    return out + "</table></section>";
}

std::string dataSection(const Events& events, const Summary& summary) {
    std::string out =
        "<section><h2>What was read</h2><table><tr><th>File</th><th>Lines</th>"
        "<th>Events</th></tr>";
    for (const auto& f : events.files)
        out += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td></tr>", escape(f.file), f.lines,
                           f.events);
    out += "</table>";
    for (const auto& path : events.unreadable)
        out += fmt::format("<p class=\"bad\">Could not read {}.</p>", escape(path));
    // badLines counts every malformed line, while badExamples holds the first few. The text says
    // "the first N" when some are not listed and ends in a plain colon when the list is complete.
    if (events.badLines > 0) {
        out += fmt::format("<p class=\"bad\">{} malformed line(s) skipped", events.badLines);
        out += events.badLines > events.badExamples.size()
                   ? fmt::format("; the first {}:</p><ul>", events.badExamples.size())
                   : ":</p><ul>";
        for (const auto& bad : events.badExamples)
            out += fmt::format("<li>{} line {}: {}</li>", escape(bad.file), bad.line,
                               escape(bad.reason));
        out += "</ul>";
    } else {
        out += "<p>No malformed lines.</p>";
    }
    out += "<h3>Events by name</h3><table><tr><th>Event</th><th>Count</th></tr>";
    for (const auto& [name, count] : summary.eventCounts)
        out += fmt::format("<tr><td>{}</td><td>{}</td></tr>", escape(name), count);
    return out + "</table></section>";
}

// The class names here are those written by the functions above, so a rename has to be made in
// both places.
constexpr const char* kStyle = R"(
body{font-family:sans-serif;margin:24px auto;max-width:1000px;color:#222;background:#f7f7f5}
h1{margin-bottom:4px}h2{margin-top:0}h3{margin:12px 0 4px;font-size:15px;color:#555}
section{background:#fff;border:1px solid #ddd;border-radius:8px;padding:16px 20px;margin:16px 0}
.tiles{display:flex;flex-wrap:wrap;gap:12px;margin:16px 0}
.tile{background:#fff;border:1px solid #ddd;border-radius:8px;padding:10px 16px;min-width:110px}
.tile b{display:block;font-size:24px}.tile span{color:#666;font-size:13px}
.chart{max-width:100%;height:auto;display:block}
.chart text{font-size:12px;fill:#444}.chart .value{font-size:11px;fill:#222}
.grid{stroke:#e4e4e4}.base{stroke:#888}
.legend{font-size:13px;margin:4px 0}.legend span{margin-right:14px}
.legend i{display:inline-block;width:12px;height:12px;margin-right:4px;vertical-align:-1px}
table{border-collapse:collapse;font-size:13px;margin-top:8px}
td,th{border-bottom:1px solid #eee;padding:3px 10px;text-align:left}
td{white-space:nowrap}th{vertical-align:bottom}
.pair{display:flex;flex-wrap:wrap;gap:24px;align-items:flex-start}
.note,.none{color:#666;font-size:13px}.bad{color:#b00020}
)";

}  // namespace

std::string renderHtml(const Events& events, const Summary& summary, const std::string& title) {
    int starts = 0, wins = 0, fails = 0, impressions = 0;
    for (const auto& levels : summary.funnel)
        for (const auto& [level, f] : levels) {
            starts += f.starts;
            wins += f.completions;
            fails += f.fails;
        }
    // Counts the impressions of all sessions, so this tile agrees with the totals in the
    // advertisement table and not necessarily with its chart.
    for (const auto& s : summary.sessions)
        for (int n : s.impressions) impressions += n;
    double earned = 0;
    for (const auto& [source, amount] : summary.earned) earned += amount;

    // Start values the wrong way round: the first event replaces both, and without events from
    // stays above to, which is how the page knows to say that none were found.
    std::int64_t from = INT64_MAX, to = INT64_MIN;
    // A generic lambda, because the three lists hold different types that share just the utcMs
    // field. Each list is scanned in full, so the result does not depend on its order.
    auto span = [&](const auto& list) {
        for (const auto& e : list) {
            from = std::min(from, e.utcMs);
            to = std::max(to, e.utcMs);
        }
    };
    span(events.named);
    span(events.progression);
    span(events.resources);

    // The style sheet is passed as an argument and not written into the format string, where fmt
    // would take its braces for placeholders. The escaped title is used twice, for the browser tab
    // and the heading.
    std::string page = fmt::format(
        "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<title>{0}</title><style>{1}</style></head><body><h1>{0}</h1>",
        escape(title), kStyle);
    page += from <= to
                ? fmt::format("<p>Events from {} to {} (UTC).</p>", utcDate(from), utcDate(to))
                : "<p>No events were found.</p>";
    page += "<div class=\"tiles\">" + tile(std::to_string(summary.sessions.size()), "sessions") +
            tile(std::to_string(starts), "level starts") + tile(std::to_string(wins), "wins") +
            tile(std::to_string(fails), "fails") + tile(number(earned), "coins earned") +
            tile(std::to_string(impressions), "ad impressions") +
            tile(std::to_string(events.badLines), "malformed lines") + "</div>";
    // Each function returns a complete section element, even when it has nothing to show, so
    // sections can be moved or left out here without upsetting the others.
    page += funnelSection(summary) + failSection(summary) + coinSection(summary) +
            adSection(summary) + dataSection(events, summary);
    return page + "</body></html>\n";
}

}  // namespace analytics_report
