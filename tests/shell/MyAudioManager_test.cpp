// The click sound: ClickButton plays the click clip from the start on its own object's source,
// each click a new play, even when the last one is still sounding.
#include "shell/MyAudioManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio.h"
#include "support/headless_game.h"

namespace {

TEST(MyAudioManager, EachClickPlaysTheClipFromTheStart) {
    support::HeadlessGame game;
    game.store().values()["PrivacyPolicySet"] = 1;
    game.launch();
    game.step(0.5);
    game.finishLoading();
    auto* sound = game.rt().findObjectOf<game::MyAudioManager>();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->_Source);

    sound->ClickButton();
    game.frames(1);
    sound->ClickButton();
    // The menu's music plays too; the clicks are the plays of the click's source.
    std::vector<engine::Audio::Played> played;
    for (const auto& p : game.rt().audio().played())
        if (p.source == "AudioManager") played.push_back(p);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "ButtonClick");
    EXPECT_EQ(played[1].clip, "ButtonClick");
    EXPECT_EQ(sound->_Source->time(), 0.0f);
    EXPECT_TRUE(sound->_Source->isPlaying());
    game.step(0.1);
    EXPECT_FALSE(sound->_Source->isPlaying());  // a click is short
}

}  // namespace
