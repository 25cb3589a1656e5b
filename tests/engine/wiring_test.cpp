// The creation-time check of a component's references: each reference, pointer or list left
// unset is logged once by name, and nothing is logged for what is set.
#include "engine/wiring.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/ui.h"

namespace {

// One field for each kind of reference that need() accepts, so a single onCreate covers them all.
// The calls are chained in field order, and the expected lines below rely on that order.
struct Wired : engine::Behaviour {
    engine::Ref<engine::SceneObject> Panel;
    engine::Text* Label = nullptr;
    std::shared_ptr<int> Shared;
    std::vector<engine::Ref<engine::SceneObject>> Steps;

    void onCreate() override {
        engine::Wiring(*this, "Wired")
            .need("Panel", Panel)
            .need("Label", Label)
            .need("Shared", Shared)
            .need("Steps", Steps);
    }
};

TEST(Wiring, LogsEachUnsetReferenceByNameAtCreation) {
    struct Case {
        const char* name;
        bool panel, label, shared;
        // No entries at all means an empty list, reported as "Steps". A null entry is reported
        // with its index, so {true, false, true} gives "Steps[1]".
        std::vector<bool> steps;  // one entry per step, false: a step left null
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"all set", true, true, true, {true, true}, {}},
        {"a null reference, pointer and shared pointer",
         false,
         false,
         false,
         {true},
         {"Wired: Panel is not set", "Wired: Label is not set", "Wired: Shared is not set"}},
        {"an empty list", true, true, true, {}, {"Wired: Steps is not set"}},
        {"a null entry", true, true, true, {true, false, true}, {"Wired: Steps[1] is not set"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime rt;
        engine::SceneObject& target = rt.createObject("Target");
        engine::Text& text = target.add<engine::Text>();
        // Holds back onCreate until endBuild. The fields are filled after add<Wired>(), so without
        // this bracket the check would find them all unset, even in the "all set" case.
        rt.beginBuild();
        auto& wired = rt.createObject("Wired").add<Wired>();
        if (c.panel) wired.Panel = &target;
        if (c.label) wired.Label = &text;
        if (c.shared) wired.Shared = std::make_shared<int>(1);
        for (bool set : c.steps) wired.Steps.push_back(set ? &target : nullptr);
        rt.endBuild();
        // Compares the whole log, so a repeated, extra or misordered line fails too. The runtime
        // is new for each case and carries no lines over.
        EXPECT_EQ(rt.log().lines(), c.lines);
    }
}

}  // namespace
