// Materials: what the one lit shader of the renderer needs to draw a surface. A material is
// held by std::shared_ptr and shared by every renderer that uses it, so changing a shared
// material changes all of them (a signal lamp's emission, a sign's scrolling offset); a
// renderer that asks for its own copy (MeshRenderer::material()) changes only itself.
//
// Named settings follow the shader's names: keywords ("_EMISSION" lights the emission colour),
// float properties ("_Transparency") and texture offsets by texture name ("_MainTex"). A
// material holds a handful of each, so they live in small vectors searched in order: reads
// never allocate and a write to a name already present does not either.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Material {
  public:
    Material() = default;
    explicit Material(glm::vec4 baseColor) : color(baseColor) {}

    std::string name;
    glm::vec4 color{1.0f};                // base colour, rgba in [0, 1]
    glm::vec4 emissionColor{0, 0, 0, 1};  // added while "_EMISSION" is enabled
    std::string texture;                  // a procedural texture of the renderer, "" none

    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& keywords() const { return keywords_; }

    void setFloat(std::string_view property, float value);
    // The property's value, or `fallback` if it was never set.
    float getFloat(std::string_view property, float fallback = 0.0f) const;
    bool hasFloat(std::string_view property) const;

    void setTextureOffset(std::string_view textureName, glm::vec2 offset);
    // The offset of that texture; (0, 0) if never set.
    glm::vec2 getTextureOffset(std::string_view textureName) const;

  private:
    std::vector<std::string> keywords_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, glm::vec2>> offsets_;
};

}  // namespace engine
