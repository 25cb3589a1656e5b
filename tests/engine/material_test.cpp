// Materials and the mesh renderer's own copy of one.
#include "engine/material.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/mesh_renderer.h"
#include "engine/runtime.h"

namespace {

using engine::Material;
using engine::MeshRenderer;

// Checks a material's keywords, floats and texture offsets, and how a mesh renderer moves from a
// shared material to a private copy. Several renderers can point at one Material, so a change to
// it shows in all of them. The first call to material() copies it and puts the copy in that
// renderer's sharedMaterial, after which changes stay local.
TEST(Material, KeywordsFloatsAndOffsetsRoundTrip) {
    Material m;
    EXPECT_FALSE(m.isKeywordEnabled("_EMISSION"));
    m.enableKeyword("_EMISSION");
    // Enabling twice must not store a duplicate: the count stays 1 and a single disable removes
    // the keyword.
    m.enableKeyword("_EMISSION");
    EXPECT_TRUE(m.isKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m.keywords().size(), 1u);
    m.disableKeyword("_EMISSION");
    EXPECT_FALSE(m.isKeywordEnabled("_EMISSION"));

    EXPECT_FALSE(m.hasFloat("_Transparency"));
    // The second argument is what an unset name reads as. After the two sets below, the stored 0.5
    // wins over the same fallback of 1.
    EXPECT_FLOAT_EQ(m.getFloat("_Transparency", 1.0f), 1.0f);
    m.setFloat("_Transparency", 0.25f);
    m.setFloat("_Transparency", 0.5f);
    EXPECT_TRUE(m.hasFloat("_Transparency"));
    EXPECT_FLOAT_EQ(m.getFloat("_Transparency", 1.0f), 0.5f);

    EXPECT_EQ(m.getTextureOffset("_MainTex"), glm::vec2(0.0f));
    m.setTextureOffset("_MainTex", {0.5f, 0.0f});
    // Offsets are kept per texture name, so this one must leave "_MainTex" at (0.5, 0).
    m.setTextureOffset("_DetailTex", {0.0f, 2.0f});
    EXPECT_EQ(m.getTextureOffset("_MainTex"), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(m.getTextureOffset("_DetailTex"), glm::vec2(0.0f, 2.0f));
}

TEST(MeshRenderer, OwnMaterialIsACopyWhileTheSharedOneStaysShared) {
    engine::Runtime rt;
    auto lamp = std::make_shared<Material>(glm::vec4(1, 0, 0, 1));
    lamp->setFloat("_Transparency", 1.0f);
    auto& first = rt.createObject("first").add<MeshRenderer>(nullptr, lamp);
    auto& second = rt.createObject("second").add<MeshRenderer>(nullptr, lamp);

    lamp->enableKeyword("_EMISSION");  // a shared change reaches both
    EXPECT_TRUE(first.sharedMaterial->isKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(second.sharedMaterial->isKeywordEnabled("_EMISSION"));

    // The copy is taken now, after the keyword was enabled on the shared material, so it carries
    // the keyword as well as the colour.
    const std::shared_ptr<Material> own = first.material();
    EXPECT_NE(own, lamp);
    EXPECT_EQ(first.material(), own) << "made once, then kept";
    EXPECT_EQ(first.sharedMaterial, own);
    EXPECT_EQ(own->color, lamp->color);
    EXPECT_TRUE(own->isKeywordEnabled("_EMISSION"));

    own->setFloat("_Transparency", 0.0f);
    EXPECT_FLOAT_EQ(lamp->getFloat("_Transparency"), 1.0f);
    // The second renderer never asked for its own material and still points at the original.
    EXPECT_EQ(second.sharedMaterial, lamp);
}

TEST(MeshRenderer, NewSharedMaterialIsCopiedAgainOnNextUse) {
    engine::Runtime rt;
    auto& r = rt.createObject("r").add<MeshRenderer>();
    // With no material assigned, material() still returns a usable one, plain white.
    const auto fallback = r.material();
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->color, glm::vec4(1.0f));

    auto glass = std::make_shared<Material>(glm::vec4(0, 0, 1, 0.5f));
    // Assigning the field directly ends the renderer's ownership of its earlier copy, so the next
    // material() call copies glass instead of returning the old fallback.
    r.sharedMaterial = glass;
    EXPECT_FALSE(r.hasOwnMaterial());
    EXPECT_NE(r.material(), glass);
    EXPECT_EQ(r.material()->color, glass->color);
}

}  // namespace
