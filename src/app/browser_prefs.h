// The prefs backend of the browser: the page's local storage, one item per key under a prefix
// of the game's own ("train-game/LevelNo" -> "3"), written through on every change, as the
// desktop store is. Storage that is missing or refused (a private window, storage turned off)
// leaves the backend failed from the start: it loads nothing and every write reports false, so
// the engine's prefs log that once and the game runs on from memory; a full storage fails the
// write in the same way. Stored values that are not whole 32-bit numbers are skipped on load.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs.h"

namespace app {

class BrowserPrefs : public engine::PrefsBackend {
  public:
    static constexpr std::string_view kPrefix = "train-game/";

    BrowserPrefs();
    std::vector<std::pair<std::string, std::int32_t>> loadAll() override;
    bool write(std::string_view key, std::int32_t value) override;
    std::string lastError() const override { return error_; }
    // Whether the storage answered when the game started.
    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
    std::string error_;
};

}  // namespace app
