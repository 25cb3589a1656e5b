// The store page service: what it hands to the app, and what it refuses.
#include "services/store_page/store_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/address.h"

namespace {

// Calling open() with no argument takes the address from the Settings given at install, and the
// app records each opened address in openedAddresses, so the test can compare the exact string.
TEST(StorePage, OpensTheDeveloperPageFromItsSetting) {
    engine::Runtime rt;
    auto& store = rt.install<store_page::StorePage>(
        rt, store_page::Settings{.address = "https://example.com/dev?id=7"});
    EXPECT_TRUE(store.open());
    EXPECT_EQ(rt.app().openedAddresses, (std::vector<std::string>{"https://example.com/dev?id=7"}));
}

// Holds the built-in default to the same rule as any other address, so editing it into something
// the check refuses fails here.
TEST(StorePage, DefaultAddressIsOpenable) {
    EXPECT_TRUE(engine::isOpenableAddress(store_page::Settings{}.address));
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
        {"https://example.com/x", true},    // made 2,048 characters long below
        {"https://example.com/y", false},   // made 2,049 characters long below
    };
    // Each case must agree in three places: the returned value, the app's record and the log. A
    // refusal returns false, records nothing and logs a line.
    for (const Case& c : cases) {
        std::string address = c.address;
        if (address.ends_with("/x")) address.resize(2048, 'x');
        if (address.ends_with("/y")) address.resize(2049, 'y');
        // A new runtime for each case, since a record or log line left by an earlier one would
        // upset the checks below.
        engine::Runtime rt;
        auto& store = rt.install<store_page::StorePage>(rt);
        EXPECT_EQ(store.open(address), c.openable) << c.address;
        EXPECT_EQ(rt.app().openedAddresses.size(), c.openable ? 1u : 0u) << c.address;
        EXPECT_EQ(rt.log().mentions("Opener: not opening"), !c.openable) << c.address;
    }
}

TEST(StorePage, EveryCallerOfTheOpenerGetsTheCheckAndAHugeAddressLogsItsStartOnly) {
    engine::Runtime rt;
    EXPECT_FALSE(rt.openAddress("file:///etc/passwd"));
    EXPECT_FALSE(rt.openAddress("https://example.com/" + std::string(1 << 20, 'a')));
    EXPECT_TRUE(rt.app().openedAddresses.empty());
    ASSERT_EQ(rt.log().lines().size(), 2u);
    EXPECT_LT(rt.log().lines()[1].size(), 300u);
    EXPECT_TRUE(rt.log().mentions("(1048596 characters)"));
}

TEST(StorePage, ARefusedAddressCannotForgeALogLine) {
    engine::Runtime rt;
    EXPECT_FALSE(rt.openAddress("x\nOpener: FORGED LINE\r\x1b[2K"));
    ASSERT_EQ(rt.log().lines().size(), 1u);
    const std::string& line = rt.log().lines()[0];
    EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos) << line;
    // The doubled backslashes match escapes spelled out as text, such as a backslash followed by
    // n, in place of the raw control characters.
    EXPECT_TRUE(rt.log().mentions("\"x\\nOpener: FORGED LINE\\r\\x1b[2K\""));
}

}  // namespace
