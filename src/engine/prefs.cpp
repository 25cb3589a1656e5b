// Write-through of the preferences store, and what happens while the backend cannot save:
// the values live on in memory, the outage is logged once, every later write tries the
// backend again, and the first write that gets through carries every value over so nothing
// from the outage is lost.
#include "engine/prefs.h"

#include "engine/log.h"

namespace engine {

void Prefs::setInt(std::string_view key, std::int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
    if (!backend_) return;
    bool saved = backend_->write(key, value);
    if (saved && !durable_) {
        for (const auto& [k, v] : values_) saved = saved && backend_->write(k, v);
        if (saved) log_.write("Prefs: saving again; the progress of this run is kept");
    }
    if (!saved) noteFailure();
    durable_ = saved;
}

void Prefs::attach(std::unique_ptr<PrefsBackend> backend) {
    backend_ = std::move(backend);
    durable_ = true;
    if (!backend_) return;
    for (auto& [key, value] : backend_->loadAll()) values_[key] = value;
    if (!backend_->ready()) {
        noteFailure();
        durable_ = false;
    }
}

void Prefs::noteFailure() {
    if (durable_)
        log_.writef("Prefs: cannot save ({}); progress is kept in memory for this run",
                    backend_->lastError());
}

}  // namespace engine
