// The trains as models: six looks a player tells apart, and wheels that turn with the distance
// their car rolls.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/models.h"
#include "content/models_wheels.h"
#include "engine/mesh_renderer.h"
#include "engine/runtime.h"

namespace {

// Builds trains through content::buildTrain and rolls a hand-made car with one wheel, then checks
// the results after runtime frames. The second test sets the car's position itself and lets
// WheelTurner work out the rolled distance and the wheel angle from that movement, so each move
// must be followed by a frame before anything is read.
TEST(TrainModels, EveryTrainHasItsOwnShapeNameAndTurningWheels) {
    engine::Runtime rt;
    std::set<std::size_t> shapes;
    std::set<std::string> names;
    for (int i = 0; i < content::kTrainModelCount; ++i) {
        engine::SceneObject& root = rt.createObject("Train");
        const content::TrainModel model = content::buildTrain(root, i, true);
        // The vertex count stands in for the shape, so trains with equal counts would fail the set
        // size check below even if they looked different.
        shapes.insert(model.engine->get<engine::MeshRenderer>()->mesh->vertices.size());
        names.insert(content::trainName(i));
        ASSERT_EQ(model.wagons.size(), std::size_t(content::wagonCount(i)));
        for (engine::SceneObject* car : {model.engine, model.wagons[0]}) {
            const auto* turner = car->get<content::WheelTurner>();
            ASSERT_NE(turner, nullptr) << i;
            EXPECT_GE(turner->wheels.size(), 4u) << i;
        }
    }
    EXPECT_EQ(shapes.size(), std::size_t(content::kTrainModelCount));
    EXPECT_EQ(names.size(), std::size_t(content::kTrainModelCount));
}

TEST(TrainModels, WheelsTurnByTheDistanceRolledForwardsAndBackAndNotOnAPlacement) {
    engine::Runtime rt;
    engine::SceneObject& car = rt.createObject("Car");
    engine::SceneObject& wheel = car.createChild("Wheelset");
    auto& turner = car.add<content::WheelTurner>();
    turner.wheels.push_back({&wheel, 0.5f});
    car.transform().setRotation(engine::euler({0, 90, 0}));  // heading +x
    rt.frame(0.02f);
    auto angle = [&] {  // degrees about the axle, forwards positive
        const glm::quat q = wheel.transform().localRotation();
        // A turn by a about x is stored as x = sin(a/2), w = cos(a/2), so twice the atan2 gives
        // back the signed angle.
        return glm::degrees(2.0f * std::atan2(q.x, q.w));
    };
    for (int i = 0; i < 10; ++i) {
        car.transform().setLocalPosition(car.transform().localPosition() + glm::vec3(0.05f, 0, 0));
        rt.frame(0.02f);
    }
    EXPECT_NEAR(turner.rolled(), 0.5f, 1e-4f);
    EXPECT_NEAR(angle(), 57.2958f, 0.05f);  // half a metre on a 0.5 m wheel: one radian
    car.transform().setLocalPosition(car.transform().localPosition() - glm::vec3(0.25f, 0, 0));
    rt.frame(0.02f);
    EXPECT_NEAR(turner.rolled(), 0.25f, 1e-4f);
    // The jump is 400 m sideways and also 0.25 m back along the heading, so counting it as rolling
    // would bring the distance to 0.
    car.transform().setLocalPosition({0, 0, 400});
    rt.frame(0.02f);
    EXPECT_NEAR(turner.rolled(), 0.25f, 1e-4f);
}

}  // namespace
