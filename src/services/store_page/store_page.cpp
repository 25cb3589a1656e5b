// The store page: the settings' address handed to the runtime's opener, which checks it.
#include "services/store_page/store_page.h"

namespace store_page {

StorePage::StorePage(engine::Runtime& runtime, Settings settings)
    : runtime_(runtime), settings_(std::move(settings)) {}

bool StorePage::open() {
    return open(settings_.address);
}

bool StorePage::open(std::string_view address) {
    return runtime_.openAddress(address);
}

}  // namespace store_page
