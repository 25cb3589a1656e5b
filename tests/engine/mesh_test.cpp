// Procedural meshes: shapes that face out, paths swept into strips, parts appended into one
// model. "Faces out" is checked on the geometry itself: each triangle's winding normal,
// cross(b - a, c - a), must agree with its vertex normals and point away from the shape.
#include "engine/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace {

using engine::Mesh;
namespace meshes = engine::meshes;

// Checks generated meshes by their geometry: winding, shading normals, extents and triangle
// counts. faceNormal and centroid read one triangle through the index list, and expectFacing
// compares the two with an outward direction supplied by the test. For closed shapes centred on
// the origin the centroid itself serves as that direction, while flat shapes pass a constant one.
// The helpers index without range checks of their own, so expectFacing validates the indices
// first.
glm::vec3 faceNormal(const Mesh& m, std::size_t triangle) {
    const glm::vec3 a = m.vertices[m.indices[3 * triangle]].position;
    const glm::vec3 b = m.vertices[m.indices[3 * triangle + 1]].position;
    const glm::vec3 c = m.vertices[m.indices[3 * triangle + 2]].position;
    return glm::cross(b - a, c - a);
}

glm::vec3 centroid(const Mesh& m, std::size_t triangle) {
    glm::vec3 sum(0.0f);
    for (int k = 0; k < 3; ++k) sum += m.vertices[m.indices[3 * triangle + k]].position;
    return sum / 3.0f;
}

// Every triangle's winding agrees with `outward(centroid)`.
void expectFacing(const Mesh& m, const std::function<glm::vec3(glm::vec3)>& outward,
                  const char* what) {
    ASSERT_EQ(m.indices.size() % 3, 0u) << what;
    // Has to come before the loop below, which reads vertices through these indices. A failed
    // ASSERT leaves this helper but not the test that called it.
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << what;
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        const glm::vec3 n = faceNormal(m, t);
        // Strictly greater than zero, so a triangle with no area fails too: its cross product is
        // the zero vector.
        ASSERT_GT(glm::dot(n, outward(centroid(m, t))), 0.0f) << what << ", triangle " << t;
        const glm::vec3 shading = m.vertices[m.indices[3 * t]].normal;
        ASSERT_GT(glm::dot(n, shading), 0.0f) << what << ", triangle " << t;
    }
}

void expectExtent(const Mesh& m, glm::vec3 min, glm::vec3 max, const char* what) {
    // Starting values far outside the tested sizes, so the first vertex replaces both. An empty
    // mesh keeps them and fails the comparison below.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(lo[k], min[k], 1e-4f) << what << " axis " << k;
        EXPECT_NEAR(hi[k], max[k], 1e-4f) << what << " axis " << k;
    }
}

TEST(Mesh, BoxHasSixFlatFacesFacingOut) {
    const Mesh box = meshes::box({2, 4, 6});
    // Six faces with four vertices each: corners are not shared, because each face needs its own
    // flat normal. Two triangles per face give the 12 below.
    EXPECT_EQ(box.vertices.size(), 24u);
    EXPECT_EQ(box.triangleCount(), 12u);
    EXPECT_GT(box.version, 0u);
    expectFacing(
        box, [](glm::vec3 p) { return p; }, "box");
    // The size is the full edge length and the box is centred, so 2 by 4 by 6 reaches 1, 2 and 3
    // to either side.
    expectExtent(box, {-1, -2, -3}, {1, 2, 3}, "box");
}

TEST(Mesh, ClosedShapesFaceOutAndFillTheirSize) {
    struct Case {
        const char* what;
        Mesh mesh;
        glm::vec3 half;
        std::size_t triangles;
    };
    // Counts are written as sums of parts. The cylinder has 8 sides of two triangles and two caps
    // of 8, 32 in all; the cone has 8 sides and a base of 8, 16 in all; the sphere has 144 less
    // 24, which is 120.
    const Case cases[] = {
        {"cylinder", meshes::cylinder(1.0f, 3.0f, 8), {1, 1.5f, 1}, 8 * 2 + 8 * 2},
        {"cone", meshes::cone(1.0f, 2.0f, 8), {1, 1, 1}, 8 + 8},
        // The poles' rows of coincident points drop one triangle per segment at each end.
        {"sphere", meshes::sphere(2.0f, 12, 6), {2, 2, 2}, 12 * 6 * 2 - 2 * 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.mesh.triangleCount(), c.triangles) << c.what;
        expectFacing(
            c.mesh, [](glm::vec3 p) { return p; }, c.what);
        glm::vec3 hi(0.0f);
        // Takes the largest absolute coordinate per axis. Reaching the full radius on both x and z
        // needs vertices on those axes, which segment counts of 8 and 12 allow because they divide
        // by four.
        for (const auto& v : c.mesh.vertices) hi = glm::max(hi, glm::abs(v.position));
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(hi[k], c.half[k], 1e-4f) << c.what;
    }
}

TEST(Mesh, PlaneFacesUpAndQuadFacesBack) {
    // An open sheet has no inside to point away from, so the outward direction is a constant.
    expectFacing(
        meshes::plane({4, 2}), [](glm::vec3) { return glm::vec3(0, 1, 0); }, "plane");
    expectExtent(meshes::plane({4, 2}), {-2, 0, -1}, {2, 0, 1}, "plane");
    expectFacing(
        meshes::quad({1, 3}), [](glm::vec3) { return glm::vec3(0, 0, -1); }, "quad");
}

TEST(Mesh, RibbonFollowsThePathFacingUpAndKeepsItsWidthThroughACorner) {
    const glm::vec3 path[] = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    const Mesh road = meshes::ribbon(path, 2.0f);
    // Each of the three path points gives a left and a right vertex, and each of the two legs
    // gives two triangles.
    EXPECT_EQ(road.vertices.size(), 6u);
    EXPECT_EQ(road.triangleCount(), 4u);
    expectFacing(
        road, [](glm::vec3) { return glm::vec3(0, 1, 0); }, "ribbon");
    // The corner's edge points lie on the mitre, each a width's half from both legs.
    const glm::vec3 left = road.vertices[2].position, right = road.vertices[3].position;
    // The corner is at (0, 0, 10). The left point (-1, 11) is 1 from the line x = 0 and 1 from the
    // line z = 10, half the width of 2, though it lies about 1.41 from the corner itself.
    EXPECT_NEAR(left.x, -1.0f, 1e-4f);
    EXPECT_NEAR(left.z, 11.0f, 1e-4f);
    EXPECT_NEAR(right.x, 1.0f, 1e-4f);
    EXPECT_NEAR(right.z, 9.0f, 1e-4f);
    // The last v is the path length, 10 + 10.
    EXPECT_NEAR(road.vertices.back().uv.y, 20.0f, 1e-4f) << "v runs in world units";
}

TEST(Mesh, ClockwiseOutlineExtrudesIntoATubeFacingOut) {
    const glm::vec3 path[] = {{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 12}};
    // The first point is repeated at the end to close the tube; without it the side between the
    // last and first corners would stay open.
    const glm::vec2 outline[] = {{-0.5f, 0}, {-0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {-0.5f, 0}};
    const Mesh rail = meshes::extrude(path, outline);
    // Four outline edges, two legs left after the repeat is dropped, two triangles per quad: 16,
    // which leaves no room for end caps.
    EXPECT_EQ(rail.triangleCount(), 4u * 2u * 2u) << "the repeated path point is dropped";
    expectFacing(
        rail, [](glm::vec3 p) { return glm::vec3(p.x, p.y - 0.5f, 0); }, "rail");

    // A path whose points all coincide has no direction to sweep along, and gives an empty mesh
    // just as an empty path does.
    const glm::vec3 dot[] = {{1, 1, 1}, {1, 1, 1}};
    EXPECT_TRUE(meshes::extrude(dot, outline).vertices.empty());
    EXPECT_TRUE(meshes::ribbon(std::span<const glm::vec3>(), 1.0f).indices.empty());
}

TEST(Mesh, AppendPlacesAndTintsAPartAndKeepsItFacingOutWhenMirrored) {
    Mesh train = meshes::box({1, 1, 1});
    const auto before = train.version;
    const glm::mat4 place = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 5));
    meshes::append(train, meshes::box({1, 1, 1}), place, {1, 0, 0, 1});

    EXPECT_GT(train.version, before);
    ASSERT_EQ(train.vertices.size(), 48u);
    // A box has 36 indices and 24 vertices, so index 36 is the first of the appended part and must
    // be moved up by the 24 vertices already there.
    EXPECT_EQ(train.indices[36], train.indices[0] + 24);
    EXPECT_EQ(train.vertices[30].color, glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(train.vertices[0].color, glm::u8vec4(255, 255, 255, 255));
    // The second box is centred at z = 5 and ends at 5.5; the first still starts at -0.5.
    expectExtent(train, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 5.5f}, "train");

    Mesh mirrored;
    // A negative scale on one axis reverses the winding, so append has to turn the triangles round
    // to keep them facing out. The outward direction below divides y by 4, the square of the y
    // scale of 2, as normals of a stretched shape lean away from the stretched axis.
    meshes::append(mirrored, meshes::cone(), glm::scale(glm::mat4(1.0f), glm::vec3(-1, 2, 1)));
    expectFacing(
        mirrored, [](glm::vec3 p) { return glm::vec3(p.x, p.y * 0.25f, p.z); }, "mirrored cone");
}

}  // namespace
