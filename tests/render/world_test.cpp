// The world pass as data: batching into draw calls, the camera's view, and what the collector
// reads from a runtime's objects.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/mesh_renderer.h"
#include "engine/particles.h"
#include "engine/runtime.h"
#include "render/world_collector.h"
#include "render/world_scene.h"

namespace {

// Builds small scenes by hand or through an engine runtime and checks the data the world pass
// would draw from, with no drawing done. Hand-made draws go through culling and batch planning,
// whose result is a list of batches plus an order that indexes back into the scene's meshes. The
// collector tests create objects, call collectWorld and read the filled scene. The rest checks
// matrices by projecting known points: the camera's view, the sun's shadow map and the square
// around the sun's disc.
std::shared_ptr<const engine::Mesh> boxMesh() {
    return std::make_shared<const engine::Mesh>(engine::meshes::box());
}

// Writes just the translation column of the model; the rest keeps MeshDraw's defaults. Draws made
// from one shared pointer count as copies of the same mesh.
render::MeshDraw drawOf(std::shared_ptr<const engine::Mesh> mesh, glm::vec4 colour, glm::vec3 at) {
    render::MeshDraw d;
    d.mesh = std::move(mesh);
    d.material.color = colour;
    d.model[3] = glm::vec4(at, 1.0f);
    return d;
}

TEST(Culling, BoundingSphereHoldsEveryVertex) {
    const engine::Mesh box = engine::meshes::box();
    const render::BoundingSphere s = render::boundingSphere(box);
    EXPECT_NEAR(glm::length(s.center), 0.0f, 1e-5f);
    for (const engine::Vertex& v : box.vertices)
        EXPECT_LE(glm::length(v.position - s.center), s.radius + 1e-5f);
    // A mesh without vertices gives a radius of zero rather than a value computed from nothing.
    EXPECT_EQ(render::boundingSphere(engine::Mesh{}).radius, 0.0f);
}

TEST(Culling, OnlyMeshesWhollyOutsideTheViewAreLeftOut) {
    // Camera at the origin looking down -z, 60 degrees wide, clipping from 0.1 to 100.
    const glm::mat4 viewProj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
    const render::BoundingSphere unit{{0, 0, 0}, 1.0f};
    struct Case {
        const char* what;
        glm::vec3 at;
        float scale;
        bool visible;
    };
    // At 10 ahead the view is 10 * tan(30) = 5.77 high from its middle and 5.77 * 16 / 9 = 10.26
    // wide, so a centre at -10.8 lies outside while its sphere of radius 1 still reaches in.
    // Beyond the far plane, scale 30 brings the near side from 120 to 90, inside the 100 limit.
    const Case cases[] = {
        {"ahead", {0, 0, -10}, 1, true},
        {"behind", {0, 0, 10}, 1, false},
        {"far off to the right", {50, 0, -10}, 1, false},
        {"centre just past the left edge", {-10.8f, 0, -10}, 1, true},
        {"beyond the far plane", {0, 0, -120}, 1, false},
        {"beyond the far plane but scaled to reach into view", {0, 0, -120}, 30, true},
        {"around the camera", {0, 0, 0}, 1, true},
    };
    for (const Case& c : cases) {
        // The scale acts on the mesh before it is moved, so it enlarges the sphere without
        // shifting its centre.
        const glm::mat4 model =
            glm::scale(glm::translate(glm::mat4(1.0f), c.at), glm::vec3(c.scale));
        EXPECT_EQ(render::mayBeVisible(viewProj, model, unit), c.visible) << c.what;
    }
}

// The fog leaves less than half a colour step of a mesh beyond its reach, so the camera's
// view ends there; a mesh any part of which comes closer is still drawn.
TEST(Culling, TheViewEndsWhereTheFogHasSwallowedEverything) {
    render::Environment air;
    const float reach = render::fogReach(air);
    // The share of a mesh's own colour left at that distance, falling with the square of distance
    // times density. It reaches 1/512 where that product is the square root of ln 512, about 2.5,
    // so doubling the density halves the reach.
    const float left = std::exp(-std::pow(reach * air.fogDensity, 2.0f));
    EXPECT_NEAR(left, 1.0f / 512.0f, 1e-5f);
    EXPECT_GT(reach, 600.0f);
    EXPECT_LT(reach, 2500.0f);  // short of the cameras' far clip
    const render::BoundingSphere unit{{0, 0, 0}, 1.0f};
    struct Case {
        const char* what;
        float at;
        float scale;
        bool within;
    };
    // The nearest point counts, which is the distance less the scaled radius: reach + 0.5 - 1 is
    // within, reach + 2 - 1 is beyond, and reach + 20 - 30 is within again.
    const Case cases[] = {
        {"near", 100.0f, 1.0f, true},
        {"its near side just within", reach + 0.5f, 1.0f, true},
        {"wholly beyond", reach + 2.0f, 1.0f, false},
        {"beyond, but large enough to reach in", reach + 20.0f, 30.0f, true},
    };
    for (const Case& c : cases) {
        const glm::mat4 model =
            glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, c.at}), glm::vec3(c.scale));
        EXPECT_EQ(render::withinReach(model, unit, {0, 0, 0}, reach), c.within) << c.what;
    }
    air.fogDensity = 0.0f;
    // Without fog nothing is swallowed, so the reach is infinite and distance culls nothing.
    EXPECT_TRUE(std::isinf(render::fogReach(air)));
}

TEST(Batches, CopiesOfOneMeshAndMaterialAreOneDrawCall) {
    render::WorldScene scene;
    const auto sleeper = boxMesh();
    for (int i = 0; i < 300; ++i)
        scene.meshes.push_back(drawOf(sleeper, {0.4f, 0.3f, 0.2f, 1}, {0, 0, i * 0.6f}));
    render::BatchPlan plan;
    render::planBatches(scene, plan);
    ASSERT_EQ(plan.batches.size(), 1u);
    EXPECT_EQ(plan.batches[0].count, 300u);
}

TEST(Batches, MeshesAndMaterialValuesSplitBatchesSeeThroughOnesComeLastFarToNear) {
    render::WorldScene scene;
    // Equal shapes but separate objects: batches are keyed by the mesh object, not by its
    // contents.
    const auto a = boxMesh(), b = boxMesh();
    scene.meshes = {drawOf(a, {1, 0, 0, 1}, {0, 0, 1}), drawOf(b, {1, 0, 0, 1}, {0, 0, 2}),
                    drawOf(a, {0, 1, 0, 1}, {0, 0, 3}), drawOf(a, {1, 0, 0, 1}, {0, 0, 4}),
                    drawOf(a, {1, 1, 1, 1}, {0, 0, 5}), drawOf(a, {1, 1, 1, 1}, {0, 0, 50})};
    scene.meshes[4].material.opacity = 0.5f;
    scene.meshes[5].material.opacity = 0.2f;
    render::BatchPlan plan;
    render::planBatches(scene, plan);
    // Three opaque batches (red a with draws 0 and 3, red b, green a), then one for each
    // see-through draw.
    ASSERT_EQ(plan.batches.size(), 5u);
    int opaqueDraws = 0;
    for (const auto& batch : plan.batches)
        opaqueDraws += batch.transparent ? 0 : static_cast<int>(batch.count);
    // Adding up the counts shows that no opaque draw was lost or planned twice.
    EXPECT_EQ(opaqueDraws, 4);
    EXPECT_TRUE(plan.batches[3].transparent);
    // A batch's first is a position in the plan's order, and the entry there is the index of the
    // draw in scene.meshes. Blending needs what lies behind to be on screen already, so z = 50
    // goes before z = 5.
    EXPECT_EQ(plan.order[plan.batches[3].first], 5u);  // the farther one first
    EXPECT_EQ(plan.order[plan.batches[4].first], 4u);
}

// Opaque batches run near to far, and so do the copies inside one, wherever they stood in
// the scene: the depth test then rejects hidden pixels before they are shaded.
TEST(Batches, OpaqueWorkRunsNearToFar) {
    render::WorldScene scene;
    scene.cameraPosition = {0, 0, 0};
    const auto rail = boxMesh(), house = boxMesh();
    // Rails stand at 30, 5 and 15 m (draws 1, 2, 4) and houses at 40, 60 and 10 m (draws 0, 3, 5).
    // A batch is placed by its nearest copy, so the rails go first although one of them is farther
    // off than the nearest house. Distance has no direction: the house at +10 counts as 10.
    scene.meshes = {
        drawOf(house, {1, 1, 1, 1}, {0, 0, -40}), drawOf(rail, {1, 1, 1, 1}, {0, 0, -30}),
        drawOf(rail, {1, 1, 1, 1}, {0, 0, -5}),   drawOf(house, {1, 1, 1, 1}, {0, 0, -60}),
        drawOf(rail, {1, 1, 1, 1}, {0, 0, -15}),  drawOf(house, {1, 1, 1, 1}, {0, 0, 10})};
    render::BatchPlan plan;
    render::planBatches(scene, plan);
    ASSERT_EQ(plan.batches.size(), 2u);
    const auto order = [&](const render::Batch& b) {
        return std::vector<std::uint32_t>(plan.order.begin() + b.first,
                                          plan.order.begin() + b.first + b.count);
    };
    EXPECT_EQ(order(plan.batches[0]),
              (std::vector<std::uint32_t>{2, 4, 1}));  // the rails, nearest at 5 m
    EXPECT_EQ(order(plan.batches[1]),
              (std::vector<std::uint32_t>{5, 0, 3}));  // the houses, nearest at 10 m
    // The runs follow one another in batch order: culling compacts them in that order.
    EXPECT_EQ(plan.batches[0].first, 0u);
    // The second run starts where the first one's three copies end.
    EXPECT_EQ(plan.batches[1].first, 3u);
}

// A mirrored copy winds its faces the other way round, so it may not share a call with the
// others: the renderer turns the winding of front faces round for its batch.
TEST(Batches, AMirroredCopyIsABatchOfItsOwn) {
    render::WorldScene scene;
    const auto bogie = boxMesh();
    scene.meshes = {drawOf(bogie, {1, 1, 1, 1}, {0, 0, 1}), drawOf(bogie, {1, 1, 1, 1}, {0, 0, 2})};
    // A negative scale on one axis flips the winding. Mesh and material still match the other
    // draw, so mirroring is the sole reason to split here.
    scene.meshes[1].model = glm::scale(scene.meshes[1].model, glm::vec3(-1, 1, 1));
    render::BatchPlan plan;
    render::planBatches(scene, plan);
    ASSERT_EQ(plan.batches.size(), 2u);
    EXPECT_FALSE(plan.batches[0].mirrored);
    EXPECT_EQ(plan.order[plan.batches[1].first], 1u);
    EXPECT_TRUE(plan.batches[1].mirrored);
}

TEST(Faces, ClosedSolidsAreToldFromSheets) {
    namespace m = engine::meshes;
    // A path with a bend, so the swept shapes are made of more than one straight piece.
    const glm::vec3 line[] = {{0, 0, 0}, {0, 0, 10}, {3, 0, 20}};
    // The last point repeats the first, which closes the outline around the rail. The extrusion
    // still counts as open in the table below.
    const glm::vec2 railOutline[] = {
        {-0.1f, 0}, {-0.1f, 0.2f}, {0.1f, 0.2f}, {0.1f, 0}, {-0.1f, 0}};
    engine::Mesh train = m::box({3, 4, 20});
    // Parts are appended without being welded together. A mesh of several solids is closed when
    // its parts are, even where they overlap.
    m::append(train, m::cylinder(0.5f, 0.2f, 12), glm::translate(glm::mat4(1.0f), {1.5f, -2, 5}));
    m::append(train, m::sphere(0.4f), glm::scale(glm::mat4(1.0f), {-1, 1, 1}));
    engine::Mesh openBox = m::box();
    // Six indices are two triangles, one face of the box. The edges around the hole are left with
    // a face on one side.
    openBox.indices.resize(openBox.indices.size() - 6);
    engine::Mesh signBoard = m::quad();
    engine::Mesh bothSides = m::quad();
    // Turned half round about y, the second quad covers the first from behind, so each edge has a
    // face on both sides and the sheet counts as closed despite having no volume.
    m::append(bothSides, m::quad(), glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), {0, 1, 0}));
    struct Case {
        const char* what;
        engine::Mesh mesh;
        bool closed;
    };
    const Case cases[] = {
        {"a box", m::box(), true},
        {"a cylinder", m::cylinder(), true},
        {"a cone", m::cone(), true},
        {"a sphere, whose poles have edges of no length", m::sphere(), true},
        {"a train of parts, one of them mirrored", train, true},
        {"an extruded closed outline", m::extrude(line, railOutline), false},
        {"a sheet with faces on both sides", bothSides, true},
        {"a box without one face", openBox, false},
        {"a sign board", signBoard, false},
        {"the ground", m::plane({100, 100}), false},
        {"a road", m::ribbon(line, 6.0f), false},
        {"nothing", engine::Mesh{}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(render::isClosed(c.mesh), c.closed) << c.what;
}

// Words are matched without regard to case, and an empty or unknown name falls back to 0. The
// collector test below relies on "sign" giving 1.
TEST(Textures, NamesPickTheirProceduralPattern) {
    EXPECT_EQ(render::patternForTexture(""), 0);
    EXPECT_EQ(render::patternForTexture("SignBoard"), 1);
    EXPECT_EQ(render::patternForTexture("barrier_stripes"), 2);
    EXPECT_EQ(render::patternForTexture("Grass"), 3);
    EXPECT_EQ(render::patternForTexture("road"), 4);
    EXPECT_EQ(render::patternForTexture("marble"), 0);
}

TEST(View, TheCameraLooksAlongItsForwardWithItsRightToTheRight) {
    // The engine looks along +z with +x to the right, while view space looks down -z. The view
    // matrix therefore flips z as well as moving the eye to the origin: a point 10 ahead lands at
    // z = -10 and keeps its x.
    const glm::mat4 view = render::viewMatrix({0, 2, 0}, glm::quat(1, 0, 0, 0));
    const glm::vec4 ahead = view * glm::vec4(0, 2, 10, 1);
    EXPECT_NEAR(ahead.z, -10.0f, 1e-5f);
    const glm::vec4 right = view * glm::vec4(3, 2, 10, 1);
    EXPECT_NEAR(right.x, 3.0f, 1e-5f);
    const glm::vec4 above = view * glm::vec4(0, 5, 10, 1);
    EXPECT_NEAR(above.y, 3.0f, 1e-5f);
    // Turned to look along +x, world +z is on its left.
    const glm::mat4 turned = render::viewMatrix({0, 0, 0}, engine::euler({0, 90, 0}));
    EXPECT_NEAR((turned * glm::vec4(10, 0, 0, 1)).z, -10.0f, 1e-4f);
    EXPECT_LT((turned * glm::vec4(10, 0, 5, 1)).x, 0.0f);
}

class Collect : public ::testing::Test {
  protected:
    // The scene has to be registered before load(0) can ask for it by index. Its builder makes
    // nothing, so the objects in the world are those a test creates.
    Collect() {
        rt.scenes().add("World", [](engine::Scene&) {});
        rt.scenes().load(0);
        rt.frame(0.016f);
    }
    engine::Runtime rt;
    render::WorldScene world;
};

TEST_F(Collect, NoCameraDrawsNoWorld) {
    rt.createObject("Box").add<engine::MeshRenderer>(boxMesh(),
                                                     std::make_shared<engine::Material>());
    render::collectWorld(rt, world);
    EXPECT_FALSE(world.hasCamera);
    // The renderer exists, yet without a camera no meshes are gathered either.
    EXPECT_TRUE(world.meshes.empty());
}

TEST_F(Collect, TheSceneLightReachesTheFrame) {
    rt.createObject("Camera").add<engine::Camera>();
    rt.scenes().environment().horizon = {0.9f, 0.6f, 0.4f};
    rt.scenes().environment().fogDensity = 0.006f;
    render::collectWorld(rt, world);
    EXPECT_EQ(world.environment.horizon, glm::vec3(0.9f, 0.6f, 0.4f));
    EXPECT_FLOAT_EQ(world.environment.fogDensity, 0.006f);
}

TEST_F(Collect, TheActiveCameraOfHighestDepthIsDrawn) {
    auto& low = rt.createObject("Low");
    low.add<engine::Camera>(engine::CameraDef{.depth = 1});
    low.transform().setLocalPosition({1, 0, 0});
    auto& high = rt.createObject("High");
    high.add<engine::Camera>(engine::CameraDef{.depth = 5});
    high.transform().setLocalPosition({2, 0, 0});
    auto& off = rt.createObject("Off");
    // The greatest depth of the three, but switched off below: activity has to be checked before
    // depths are compared, or this camera would win.
    off.add<engine::Camera>(engine::CameraDef{.depth = 9});
    off.transform().setLocalPosition({3, 0, 0});
    off.setActive(false);
    render::collectWorld(rt, world);
    ASSERT_TRUE(world.hasCamera);
    EXPECT_EQ(world.cameraPosition, glm::vec3(2, 0, 0));
}

TEST_F(Collect, MaterialValuesReachTheDrawAndInactiveRenderersAreLeftOut) {
    rt.createObject("Camera").add<engine::Camera>();
    auto lamp = std::make_shared<engine::Material>(glm::vec4(0.2f, 0.2f, 0.2f, 1));
    // An emission colour alone has no effect; the first collection below still expects black until
    // the keyword is enabled.
    lamp->emissionColor = {1, 0, 0, 1};
    auto& a = rt.createObject("LampOn");
    a.add<engine::MeshRenderer>(boxMesh(), lamp);
    auto& hidden = rt.createObject("Hidden");
    hidden.add<engine::MeshRenderer>(boxMesh(), lamp);
    hidden.setActive(false);
    auto& faded = rt.createObject("Faded");
    auto& fadedRenderer =
        faded.add<engine::MeshRenderer>(boxMesh(), std::make_shared<engine::Material>());
    // The value is taken as opacity, not as its opposite: 0.25 here arrives as an opacity of 0.25.
    fadedRenderer.material()->setFloat("_Transparency", 0.25f);
    fadedRenderer.material()->setTextureOffset("_MainTex", {1.5f, 0});
    fadedRenderer.material()->texture = "sign";

    render::collectWorld(rt, world);
    ASSERT_EQ(world.meshes.size(), 2u);
    EXPECT_EQ(world.meshes[0].material.emission, glm::vec3(0));
    // Changing the shared material after the renderer was made still reaches the next collection.
    // That collection must also start the mesh list afresh, since appending would leave the old
    // black entry at index 0.
    lamp->enableKeyword("_EMISSION");
    render::collectWorld(rt, world);
    EXPECT_EQ(world.meshes[0].material.emission, glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(world.meshes[1].material.opacity, 0.25f);
    EXPECT_EQ(world.meshes[1].material.textureOffset, glm::vec2(1.5f, 0));
    EXPECT_EQ(world.meshes[1].material.pattern, 1);
}

TEST_F(Collect, LiveParticlesBecomeBillboardsOfHalfTheirEdge) {
    rt.createObject("Camera").add<engine::Camera>();
    auto& sparks = rt.createObject("Sparks").add<engine::ParticleSystem>(
        engine::ParticleSystemDef{.burst = 12, .size = 0.4f, .colour = {1, 0.8f, 0.2f, 1}});
    render::collectWorld(rt, world);
    EXPECT_TRUE(world.particles.empty());
    sparks.play();
    // Playing is followed by a frame before the particles are collected, so the burst has been
    // emitted by then.
    rt.frame(0.016f);
    render::collectWorld(rt, world);
    ASSERT_EQ(world.particles.size(), 12u);
    // The billboard's size is measured from its centre: an edge of 0.4 gives 0.2.
    EXPECT_FLOAT_EQ(world.particles[0].size, 0.2f);
}

// A camera 10 m up at `x`, looking along +z and a little down.
render::WorldScene cameraAt(float x) {
    render::WorldScene scene;
    scene.hasCamera = true;
    scene.cameraPosition = {x, 10, 0};
    // The scene holds the eye twice, as a position and inside the view matrix, so both are set
    // from the same value.
    scene.view = render::viewMatrix(scene.cameraPosition, engine::euler({15, 0, 0}));
    return scene;
}

// Takes a world point into the sun's clip space; after the divide, -1 to 1 on x and y spans the
// shadow map.
glm::vec3 onMap(const glm::mat4& sun, glm::vec3 p) {
    const glm::vec4 q = sun * glm::vec4(p, 1.0f);
    return glm::vec3(q) / q.w;
}

TEST(SunView, CoversTheGroundAheadOfTheCameraFromRailsToRooftops) {
    const glm::mat4 sun = render::sunViewProj(cameraAt(0), 60.0f, 2048);
    struct Case {
        const char* what;
        glm::vec3 at;
        bool inside;
    };
    const Case cases[] = {
        {"under the camera", {0, 0, 0}, true},
        {"the line ahead", {0, 0, 40}, true},
        {"a rooftop ahead", {10, 40, 40}, true},
        {"a field far off to the side", {200, 0, 40}, false},
        {"far behind the camera", {0, 0, -150}, false},
    };
    for (const Case& c : cases) {
        const glm::vec3 p = onMap(sun, c.at);
        // Depth is tested along with the two map axes, because a rooftop or rail cut off by the
        // near or far plane would cast or receive no shadow.
        const bool inside = std::abs(p.x) <= 1 && std::abs(p.y) <= 1 && std::abs(p.z) <= 1;
        EXPECT_EQ(inside, c.inside) << c.what;
    }
}

TEST(SunView, ShadowTexelsStayPutWhileTheCameraGlides) {
    // A point of the world falls on the same place within its texel however far the camera has
    // moved, so shadow edges do not crawl.
    const glm::vec3 post{3.3f, 0.0f, 30.7f};
    // Maps -1..1 to 0..2048 texels and keeps the fraction. A coordinate of 0, for example, becomes
    // texel 1024 with fraction 0.
    auto within = [&](float cameraX) {
        const glm::vec3 p = onMap(render::sunViewProj(cameraAt(cameraX), 60.0f, 2048), post);
        const glm::vec2 texel = (glm::vec2(p) * 0.5f + 0.5f) * 2048.0f;
        return texel - glm::floor(texel);
    };
    const glm::vec2 first = within(0.0f);
    // The camera moves by uneven amounts, yet the fraction may differ by no more than 0.02 of a
    // texel. This holds when the map shifts in whole texels; following the camera exactly would
    // break it.
    for (float x : {0.013f, 0.4f, 2.71f}) {
        const glm::vec2 moved = within(x);
        EXPECT_NEAR(moved.x, first.x, 0.02f) << x;
        EXPECT_NEAR(moved.y, first.y, 0.02f) << x;
    }
}

// Whether `p` lies inside the square of `sunSquare`'s corners (0 1 3 2 around its edge).
bool insideSquare(const std::array<glm::vec2, 4>& c, glm::vec2 p) {
    // The corners come in rows, so the last two are swapped to walk around the edge. Taken as 0 1
    // 2 3 the path would cross the square diagonally.
    const glm::vec2 ring[] = {c[0], c[1], c[3], c[2]};
    float sign = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 edge = ring[(i + 1) % 4] - ring[i], to = p - ring[i];
        const float cross = edge.x * to.y - edge.y * to.x;
        // The first cross product that is not zero fixes the winding, so corners in either
        // direction work. A later one of opposite sign puts the point outside, while a point
        // exactly on an edge counts as inside.
        if (sign == 0.0f) sign = cross;
        if (cross * sign < 0.0f) return false;
    }
    return true;
}

TEST(SunDisc, TheSquareHoldsAllOfTheDiscThatShowsWhereverTheSunIsInView) {
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 19.5f / 9.0f, 0.3f, 800.0f);
    const glm::mat4 viewProj = projection * render::viewMatrix({0, 2, 0}, glm::quat(1, 0, 0, 0));
    // Ahead, low on the horizon at the side of a wide screen, and high in the corner.
    for (const glm::vec3 sun :
         {glm::vec3(0, 0.05f, 1), glm::vec3(-1.6f, 0.26f, 1), glm::vec3(0.9f, 0.5f, 1)}) {
        // Asked for with 9.0f, slightly more than the 8.7 degrees of the ring tested below. The
        // sun's direction is passed without being normalised.
        const auto square = render::sunSquare(viewProj, sun, 9.0f);
        ASSERT_TRUE(square) << sun.x;
        // The ring where the disc falls under half a 255th, 8.7 degrees out.
        const glm::vec3 s = glm::normalize(sun);
        // Two unit vectors at right angles to the sun and to each other. The cross product with
        // world up works because none of these suns stands straight overhead.
        const glm::vec3 side = glm::normalize(glm::cross(s, glm::vec3(0, 1, 0)));
        const glm::vec3 up = glm::cross(side, s);
        for (int step = 0; step < 36; ++step) {
            const float a = glm::radians(10.0f * step);
            // With s of length 1, a sideways step of tan(8.7 degrees), about 0.153, tilts the
            // direction by exactly that angle. The 36 steps of 10 degrees go once round the disc.
            const glm::vec3 d = glm::normalize(s + (side * std::cos(a) + up * std::sin(a)) *
                                                       std::tan(glm::radians(8.7f)));
            // A w of 0 makes this a direction, so the camera's position drops out and the sun
            // behaves as infinitely far away.
            const glm::vec4 clip = viewProj * glm::vec4(d, 0.0f);
            EXPECT_TRUE(insideSquare(*square, glm::vec2(clip) / clip.w)) << sun.x << " " << step;
        }
    }
}

TEST(SunDisc, ASunBehindTheCameraHasNoSquare) {
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 800.0f);
    const glm::mat4 viewProj = projection * render::viewMatrix({0, 2, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(render::sunSquare(viewProj, {0, 0.3f, -1}, 9.0f));
    // This sun is under 3 degrees behind the camera's side plane, so part of its disc's
    // surroundings reaches forward of that plane. It still gets no square, as its centre lies
    // behind.
    EXPECT_FALSE(render::sunSquare(viewProj, {1, 0.2f, -0.05f}, 9.0f));
}

}  // namespace
