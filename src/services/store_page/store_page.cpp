// The address check and the hand-over to the app. The check is a short allow-list of schemes
// rather than a list of bad characters: what the opener does with an address depends on its
// scheme, so only schemes that mean "show a page" pass.
#include "services/store_page/store_page.h"

#include <array>

namespace store_page {

bool isOpenableAddress(std::string_view address) {
    static constexpr std::array<std::string_view, 4> kSchemes = {"https://", "http://", "market://",
                                                                 "itms-apps://"};
    bool schemeKnown = false;
    for (std::string_view scheme : kSchemes) {
        if (address.starts_with(scheme) && address.size() > scheme.size()) schemeKnown = true;
    }
    if (!schemeKnown) return false;
    for (char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

StorePage::StorePage(engine::Runtime& runtime, Settings settings)
    : runtime_(runtime), settings_(std::move(settings)) {}

bool StorePage::open() {
    return open(settings_.address);
}

bool StorePage::open(std::string_view address) {
    if (!isOpenableAddress(address)) {
        runtime_.log().writef(
            "StorePage: not opening \"{}\": only http, https and store addresses "
            "without spaces are opened",
            address);
        return false;
    }
    runtime_.openAddress(std::string(address));
    return true;
}

}  // namespace store_page
