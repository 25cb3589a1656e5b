// The browser build links no SQLite: its app attaches the page's storage itself and gives the
// game no data folder, so a store asked for here is one that cannot be had.
#include "content/game.h"

namespace content {

std::unique_ptr<engine::PrefsBackend> openDurableStore(const std::filesystem::path&, engine::Log&) {
    return std::make_unique<engine::UnavailableBackend>(
        "this build keeps progress in the browser's storage");
}

}  // namespace content
