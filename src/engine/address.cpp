// The opener's address check; see address.h.
#include "engine/address.h"

#include <array>

namespace engine {

bool isOpenableAddress(std::string_view address) {
    if (address.size() > kLongestAddress) return false;
    static constexpr std::array<std::string_view, 4> kSchemes = {"https://", "http://", "market://",
                                                                 "itms-apps://"};
    bool schemeKnown = false;
    for (std::string_view scheme : kSchemes) {
        if (address.starts_with(scheme) && address.size() > scheme.size()) schemeKnown = true;
    }
    if (!schemeKnown) return false;
    for (char c : address) {
        // Where plain char is signed, a UTF-8 byte such as 0xC3 would be negative and count as
        // below 0x20; as unsigned it passes.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

}  // namespace engine
