// The level's cameras as a player meets them. The default view: the chase camera rides behind
// and above the engine, shows the engine below the middle of the picture and aims at the line
// ahead of its nose, at the start and while the train is moving. The four views: the CAM
// button steps through them (chase, cab, free orbit, the circling view), each shown alone;
// every view of every train shows the train (the cab the line ahead, with nothing of the train
// before it), also after the mouse was dragged on
// another view or dragged as far down as it goes; and the circling view fades scenery tagged
// "obstacle" that stands between it and the train.
#include <cmath>
#include <functional>
#include <vector>

#include "engine/camera.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "level_game.h"

namespace level_test {
namespace {

class LevelCameras : public LevelGame {};

TEST_F(LevelCameras, ChaseViewShowsTheEngineLowAndAimsAtTheLineAhead) {
    openLevel(content::LevelMode::City, 0);
    frames(2);
    for (double drive : {0.0, 6.0}) {
        rt.input().setKey(engine::Key::W, drive > 0.0);
        step(drive);
        engine::SceneObject* camera = rt.findWithTag("MainCamera");
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->name, "ChaseCamera");
        const engine::Transform& view = camera->transform();
        const engine::Transform& engine = loco().object().transform();
        const glm::vec3 heading = engine.forward();
        const glm::vec3 toCamera = view.position() - engine.position();
        EXPECT_LT(glm::dot(toCamera, heading), -0.5f * loco().engineLength - 10.0f) << drive;
        EXPECT_GT(toCamera.y, 8.0f) << drive;
        EXPECT_LT(view.inverseTransformPoint(engine.position()).y, 0.0f) << drive;
        // Where the middle of the picture meets the rails.
        const glm::vec3 f = view.forward();
        ASSERT_LT(f.y, 0.0f) << drive;
        const glm::vec3 aim =
            view.position() + f * ((engine.position().y - view.position().y) / f.y);
        EXPECT_GT(glm::dot(aim - engine.position(), heading), 0.5f * loco().engineLength + 10.0f)
            << drive;
    }
}

constexpr const char* kViews[] = {"ChaseCamera", "CabCamera", "OrbitCamera", "AroundCamera"};

class Cameras : public LevelGame {
  protected:
    engine::SceneObject& shownCamera() {
        engine::Camera* main = engine::Camera::main(rt);
        EXPECT_NE(main, nullptr);
        return main->object();
    }
    // A drag with the left button held: `frames` frames of `perFrame` mouse axis units.
    void drag(glm::vec2 perFrame, int count) {
        // Over the open middle of the screen, clear of the HUD's buttons.
        rt.input().moveMouse({0.5f * static_cast<float>(rt.screen().width),
                              0.45f * static_cast<float>(rt.screen().height)});
        rt.input().setMouseButton(0, true);
        for (int i = 0; i < count; ++i) {
            rt.input().addMouseAxes(perFrame);
            frames(1);
        }
        rt.input().setMouseButton(0, false);
        frames(1);
    }
    // The camera stands above the rails under the train, and the train's look point (from the
    // cab: the line 40 m ahead) lies inside its picture.
    void expectTrainInView(const char* view) {
        engine::SceneObject& cam = shownCamera();
        const glm::vec3 eye = cam.transform().position();
        glm::vec3 look = rt.findWithTag("LookPoint")->transform().position();
        const float rails = look.y - 3.0f;
        if (cam.name == "CabCamera")
            look += 40.0f * loco().object().transform().forward() - glm::vec3(0, 3, 0);
        EXPECT_GT(eye.y, rails + 0.5f) << view << ": under the ground";
        const glm::vec3 to = glm::normalize(look - eye);
        const float off = glm::degrees(
            std::acos(glm::clamp(glm::dot(to, cam.transform().forward()), -1.0f, 1.0f)));
        EXPECT_LT(off, 0.5f * cam.get<engine::Camera>()->fieldOfView)
            << view << ": the train is out of the picture";
        if (cam.name == "CabCamera") expectClearCabView(cam);
    }
    // The cab looks the way the train heads, and nothing of the train itself stands before it:
    // rays from the eye through the middle and the edges of the picture meet none of the
    // triangles of the train's own meshes.
    void expectClearCabView(engine::SceneObject& cam) {
        const engine::Transform& view = cam.transform();
        EXPECT_GT(glm::dot(view.forward(), loco().object().transform().forward()), 0.9f)
            << "the cab looks away from the line ahead";
        const float reach = std::tan(glm::radians(0.4f * cam.get<engine::Camera>()->fieldOfView));
        std::vector<glm::vec3> rays;
        for (float x : {-1.0f, 0.0f, 1.0f})
            for (float y : {-1.0f, 0.0f, 1.0f})
                rays.push_back(
                    glm::normalize(view.forward() + reach * (x * view.right() + y * view.up())));
        const glm::vec3 eye = view.position();
        std::size_t blocked = 0;
        const std::function<void(engine::SceneObject&)> visit = [&](engine::SceneObject& o) {
            if (!o.activeInHierarchy()) return;
            if (const auto* r = o.get<engine::MeshRenderer>(); r && r->mesh) {
                const engine::Mesh& m = *r->mesh;
                for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                    const glm::vec3 a =
                        o.transform().transformPoint(m.vertices[m.indices[t]].position);
                    const glm::vec3 b =
                        o.transform().transformPoint(m.vertices[m.indices[t + 1]].position);
                    const glm::vec3 c =
                        o.transform().transformPoint(m.vertices[m.indices[t + 2]].position);
                    for (const glm::vec3& ray : rays) blocked += meets(eye, ray, a, b, c);
                }
            }
            for (std::size_t i = 0; i < o.childCount(); ++i) visit(o.childAt(i));
        };
        visit(*rt.findWithTag("Player"));
        EXPECT_EQ(blocked, 0u) << "the train's own meshes stand in the cab view";
    }
    // Whether the ray from `from` along `dir` meets the triangle a, b, c (either side).
    static bool meets(glm::vec3 from, glm::vec3 dir, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        const glm::vec3 ab = b - a, ac = c - a, p = glm::cross(dir, ac);
        const float det = glm::dot(ab, p);
        if (std::abs(det) < 1e-9f) return false;
        const glm::vec3 s = from - a;
        const float u = glm::dot(s, p) / det;
        if (u < 0.0f || u > 1.0f) return false;
        const glm::vec3 q = glm::cross(s, ab);
        const float v = glm::dot(dir, q) / det;
        return v >= 0.0f && u + v <= 1.0f && glm::dot(ac, q) / det > 0.0f;
    }
};

TEST_F(Cameras, CamButtonStepsThroughTheFourViewsEachShownAlone) {
    openLevel(content::LevelMode::City, 6);
    frames(2);
    EXPECT_EQ(shownCamera().name, "ChaseCamera");
    for (int press = 1; press <= 4; ++press) {
        click("CameraButton");
        const char* expected = kViews[press % 4];
        EXPECT_EQ(shownCamera().name, expected);
        for (const char* view : kViews)
            EXPECT_EQ(shown(view), view == expected) << "press " << press << ": " << view;
    }
}

TEST_F(Cameras, EveryViewShowsTheTrainAfterDragsElsewhereAndDownwards) {
    struct Case {
        content::LevelMode mode;
        int level;
    };
    for (int train = 0; train < 6; ++train) {
        for (const Case c : {Case{content::LevelMode::City, 0}, Case{content::LevelMode::City, 6},
                             Case{content::LevelMode::Hill, 3}}) {
            SCOPED_TRACE(::testing::Message()
                         << content::levelSceneName(c.mode, c.level) << ", train " << train);
            prefs().setInt("Player", train);
            openLevel(c.mode, c.level);
            frames(2);
            loco().setSpeed(8.0f);
            // A drag on the chase view (or the press on a HUD button) is not meant for the orbit.
            drag({0, 60}, 10);
            drag({-40, 0}, 10);
            for (int press = 1; press <= 4; ++press) {
                const char* view = kViews[press % 4];
                click("CameraButton");
                step(2.0);
                expectTrainInView(view);
                drag({0, 60}, 20);  // as far down as the view lets it go
                step(0.5);
                expectTrainInView(view);
            }
        }
    }
}

TEST_F(Cameras, CirclingViewFadesTheObstacleBetweenItAndTheTrain) {
    openLevel(content::LevelMode::City, 6);
    frames(2);
    for (int press = 0; press < 3; ++press) click("CameraButton");
    ASSERT_EQ(shownCamera().name, "AroundCamera");
    step(2.0);  // the glide-in
    engine::SceneObject* blocker = nullptr;
    for (engine::SceneObject* o : rt.findAllWithTag("obstacle"))
        if (!blocker && o->get<engine::MeshRenderer>()) blocker = o;
    ASSERT_NE(blocker, nullptr) << "the level has scenery tagged \"obstacle\"";
    const glm::vec3 eye = shownCamera().transform().position();
    const glm::vec3 look = rt.findWithTag("LookPoint")->transform().position();
    blocker->transform().setPosition(0.5f * (eye + look) - glm::vec3(0, 0.5f, 0));
    blocker->transform().setLocalScale(glm::vec3(1.0f));
    step(2.5);
    const engine::Material& own = *blocker->get<engine::MeshRenderer>()->material();
    EXPECT_LT(own.getFloat("_Transparency", 1.0f), 0.9f);
}

}  // namespace
}  // namespace level_test
