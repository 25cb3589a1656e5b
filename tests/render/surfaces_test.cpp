// Surfaces: the vertex alpha that names a part's surface survives building a mesh, and the
// surface pictures tile and leave a part's colour where the model put it.
#include "engine/surfaces.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/mesh.h"
#include "render/surface_textures.h"

namespace {

using engine::Surface;

TEST(Surfaces, APartsSurfaceSurvivesAppendingIntoAModel) {
    for (Surface s : {Surface::Grass, Surface::Brick, Surface::Facade, Surface::Metal,
                      Surface::Lamp, Surface::Glass}) {
        engine::Mesh model;
        engine::meshes::append(model, engine::meshes::box(), glm::mat4(1.0f),
                               engine::onSurface({0.7f, 0.3f, 0.2f}, s));
        ASSERT_FALSE(model.vertices.empty());
        for (const engine::Vertex& v : model.vertices)
            EXPECT_EQ(engine::surfaceFromAlpha(v.color.a), s);
    }
}

TEST(Surfaces, OrdinaryAlphasAndUnknownCodesArePlain) {
    struct Case {
        std::uint8_t alpha;
        Surface surface;
    };
    const Case cases[] = {{0, Surface::Plain},  {1, Surface::Grass},  {11, Surface::Glass},
                          {12, Surface::Plain}, {31, Surface::Plain}, {128, Surface::Plain},
                          {255, Surface::Plain}};
    for (const Case& c : cases)
        EXPECT_EQ(engine::surfaceFromAlpha(c.alpha), c.surface) << int(c.alpha);
}

// Mean absolute difference of the red channel between columns a and b of a picture.
double columnDifference(const std::vector<std::uint8_t>& pixels, int a, int b) {
    constexpr int n = render::kSurfaceTextureSize;
    double sum = 0;
    for (int y = 0; y < n; ++y)
        sum += std::abs(int(pixels[(std::size_t(y) * n + std::size_t(a)) * 4]) -
                        int(pixels[(std::size_t(y) * n + std::size_t(b)) * 4]));
    return sum / n;
}

TEST(Surfaces, PicturesTileAndKeepThePartsColour) {
    constexpr int n = render::kSurfaceTextureSize;
    for (int code = 1; code <= render::kTexturedSurfaces; ++code) {
        const auto surface = static_cast<Surface>(code);
        const auto pixels = render::surfacePixels(surface);
        ASSERT_EQ(pixels.size(), std::size_t(n) * n * 4) << code;
        // Across the picture's edge the change is about that between neighbours inside it.
        double inside = 0;
        for (int x = 0; x + 1 < n; ++x)
            inside = std::max(inside, columnDifference(pixels, x, x + 1));
        EXPECT_LE(columnDifference(pixels, n - 1, 0), 1.25 * inside + 1.0) << code;
        // Texels that multiply the part's colour average close to 0.5 (the colour as given).
        double sum = 0;
        int count = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            if (pixels[i + 3] == 0)
                sum += (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3.0, ++count;
        ASSERT_GT(count, 0) << code;
        EXPECT_NEAR(sum / count / 255.0, 0.5, 0.12) << code;
        EXPECT_GT(render::surfaceTileMetres(surface), 0.5f) << code;
    }
    for (Surface s : {Surface::Plain, Surface::Lamp, Surface::Glass})
        EXPECT_TRUE(render::surfacePixels(s).empty());
}

}  // namespace
