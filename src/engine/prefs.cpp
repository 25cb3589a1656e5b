// Write-through of the preferences store.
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
    if (backend_ && !backend_->write(key, value) && !failureLogged_) {
        failureLogged_ = true;
        log_.writef("Prefs: cannot save ({}); progress is kept in memory for this run",
                    backend_->lastError());
    }
}

void Prefs::attach(std::unique_ptr<PrefsBackend> backend) {
    backend_ = std::move(backend);
    failureLogged_ = false;
    if (!backend_) return;
    for (auto& [key, value] : backend_->loadAll()) values_[key] = value;
}

}  // namespace engine
