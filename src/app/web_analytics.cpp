// The page's real analytics; see web_analytics.h.
#include "app/web_analytics.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/runtime.h"
#include "services/event_analytics/event_analytics.h"
#include "services/progression_analytics/progression_analytics.h"

namespace {

// Whether the page's configuration names either analytics SDK.
EM_JS(int, page_analytics_configured, (), {
    const c = window.trainConfig;
    return c && (c.firebase || c.gameAnalytics) ? 1 : 0;
});
// Hands one entry (a JSON array) to the page's analytics script, queued until it has loaded.
EM_JS(void, page_analytics_push, (const char* entry), {
    window.trainAnalyticsQueue = window.trainAnalyticsQueue || [];
    window.trainAnalyticsQueue.push(JSON.parse(UTF8ToString(entry)));
});

void push(const nlohmann::json& entry) {
    // The dumped text is a temporary that lasts through the call, and the page parses it into its
    // own object before returning.
    page_analytics_push(entry.dump().c_str());
}

bool accepted(engine::Runtime& rt) {
    return rt.prefs().getInt("PrivacyConsent") == 1;
}

}  // namespace

namespace app {

WebAnalytics::WebAnalytics(engine::Runtime& rt) : rt_(rt) {
    if (!page_analytics_configured()) return;
    auto* events = rt.findService<event_analytics::EventAnalytics>();
    auto* progress = rt.findService<progression_analytics::ProgressionAnalytics>();
    // Both services must be there; with one missing, nothing is forwarded and `active_` stays
    // false, which also stops update().
    if (!events || !progress) return;
    active_ = true;
    consent_ = accepted(rt);
    // Sent before either forwarder is installed, so the page's queue holds the player's answer
    // ahead of the first event.
    push({"consent", consent_});
    events->forwardTo([this](const event_analytics::SentEvent& e) {
        // Read at each event, so a change made by update() takes effect without installing the
        // forwarders again. Events sent without consent are dropped, not kept for later.
        if (!consent_) return;
        if (e.parameter) {
            // The entry's length tells the two forms apart: ["event", name, parameter, value] with
            // a parameter, ["event", name] without.
            push({"event", e.name, e.parameter->name, e.parameter->value});
        } else {
            push({"event", e.name});
        }
    });
    progress->forwardTo([this](const progression_analytics::SentEvent& sent) {
        if (!consent_) return;
        using namespace progression_analytics;
        if (const auto* p = std::get_if<ProgressionEvent>(&sent)) {
            nlohmann::json entry = {"progression", statusName(p->status)};
            // The names are appended flat, so two of them give a four-part entry: the word, the
            // status, then both names.
            for (const std::string& name : p->names) entry.push_back(name);
            push(entry);
        } else if (const auto* r = std::get_if<ResourceEvent>(&sent)) {
            push({"resource", flowName(r->flow), r->currency, r->amount, r->itemType, r->itemId});
        }
    });
    rt.log().write("Web: analytics go to the page's analytics services");
}

void WebAnalytics::update() {
    // Past this check the stored answer is known to differ from `consent_`, so flipping the flag
    // brings it in line. The new state is sent for a withdrawal as well as for an acceptance.
    if (!active_ || accepted(rt_) == consent_) return;
    consent_ = !consent_;
    push({"consent", consent_});
}

}  // namespace app
