// The store page service: opens the developer's page (or any other store address) in the
// platform's store or browser. It never goes through a shell: it hands the address to
// Runtime::openAddress, and the app passes it on to the system opener as one single argument
// (desktop) or opens it in a new tab (web). The opener itself hands on only plain web and store
// addresses (engine/address.h); anything else (another scheme, spaces or control characters, a
// leading '-' that an opener could read as an option, an address past 2,048 characters) is
// refused with a log line, so a wrong setting can never make the opener do something other
// than open a page.
#pragma once

#include <string>
#include <string_view>

#include "engine/runtime.h"

namespace store_page {

struct Settings {
    // The developer's page in the store, opened by open().
    std::string address = "https://play.google.com/store/apps/developer?id=Rail+Yard+Games";
};

class StorePage : public engine::Service {
  public:
    explicit StorePage(engine::Runtime& runtime, Settings settings = {});

    // Opens the developer's page; false (and a log line) when the address setting is refused.
    bool open();
    // Opens another page, such as a game's own review page; false when refused.
    bool open(std::string_view address);

    const Settings& settings() const { return settings_; }

    // ---- QA ----
    // Every address handed to the app, in order.
    const std::vector<std::string>& opened() const { return runtime_.app().openedAddresses; }

  private:
    engine::Runtime& runtime_;
    Settings settings_;
};

}  // namespace store_page
