// The lifecycle order, recorded into a list and compared as a sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.h"

namespace {

using Calls = std::vector<std::string>;

class Recorder : public engine::Behaviour {
public:
    Recorder(Calls& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    void onCreate() override { calls_.push_back(name_ + ".create"); }
    void onEnable() override { calls_.push_back(name_ + ".enable"); }
    void onDisable() override { calls_.push_back(name_ + ".disable"); }
    void onFirstFrame() override { calls_.push_back(name_ + ".first"); }
    void onFrame() override { calls_.push_back(name_ + ".frame"); }
    void onAfterFrame() override { calls_.push_back(name_ + ".after"); }
    void onDestroy() override { calls_.push_back(name_ + ".destroy"); }

private:
    Calls& calls_;
    std::string name_;
};

TEST(Lifecycle, SceneObjectsAreBuiltThenCreatedInOrder) {
    engine::Runtime rt;
    Calls calls;
    rt.scenes().add("Start", [&](engine::Scene& scene) {
        scene.create("a").add<Recorder>(calls, "a");
        calls.push_back("built a");
        scene.create("b").add<Recorder>(calls, "b");
        calls.push_back("built b");
    });
    rt.scenes().load(0);
    rt.frame(0.01f);
    EXPECT_EQ(calls, (Calls{"built a", "built b", "a.create", "a.enable", "b.create", "b.enable",
                            "a.first", "b.first", "a.frame", "b.frame", "a.after", "b.after"}));
}

}  // namespace
