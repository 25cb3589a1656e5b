// The store page service: what it hands to the app, and what it refuses.
#include "services/store_page/store_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StorePage, OpensTheDeveloperPageFromItsSetting) {
    engine::Runtime rt;
    auto& store = rt.install<store_page::StorePage>(
        rt, store_page::Settings{.address = "https://example.com/dev?id=7"});
    EXPECT_TRUE(store.open());
    EXPECT_EQ(rt.app().openedAddresses, (std::vector<std::string>{"https://example.com/dev?id=7"}));
}

TEST(StorePage, DefaultAddressIsOpenable) {
    EXPECT_TRUE(store_page::isOpenableAddress(store_page::Settings{}.address));
}

TEST(StorePage, RefusesAddressesAnOpenerCouldMisread) {
    struct Case {
        const char* address;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.com/a", true},
        {"http://example.com", true},
        {"market://details?id=game", true},
        {"itms-apps://apps.example.com/id1", true},
        {"", false},
        {"https://", false},
        {"-a https://example.com", false},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nrm", false},
        {"https://example.com/;ls", true},  // no shell is involved, so ';' is just a character
    };
    for (const Case& c : cases) {
        engine::Runtime rt;
        auto& store = rt.install<store_page::StorePage>(rt);
        EXPECT_EQ(store.open(c.address), c.openable) << c.address;
        EXPECT_EQ(rt.app().openedAddresses.size(), c.openable ? 1u : 0u) << c.address;
        EXPECT_EQ(rt.log().mentions("StorePage: not opening"), !c.openable) << c.address;
    }
}

}  // namespace
