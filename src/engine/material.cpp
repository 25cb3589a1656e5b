// Material settings by name.
#include "engine/material.h"

#include <algorithm>

namespace engine {
namespace {

// Taking the container type as a parameter lets const and non-const callers share one search, each
// getting its matching iterator. An absent name gives end(), which callers must test before
// dereferencing.
template <class Pairs>
auto findNamed(Pairs& pairs, std::string_view name) {
    return std::find_if(pairs.begin(), pairs.end(),
                        [&](const auto& entry) { return entry.first == name; });
}

}  // namespace

void Material::enableKeyword(std::string_view keyword) {
    // The check keeps each keyword in the list at most once, so enabling twice still needs only
    // one disable.
    if (!isKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::disableKeyword(std::string_view keyword) {
    std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::setFloat(std::string_view property, float value) {
    auto it = findNamed(floats_, property);
    // Overwriting in place keeps names unique, so the first match found is the only one.
    if (it != floats_.end()) {
        it->second = value;
    } else {
        floats_.emplace_back(std::string(property), value);
    }
}

float Material::getFloat(std::string_view property, float fallback) const {
    auto it = findNamed(floats_, property);
    return it != floats_.end() ? it->second : fallback;
}

bool Material::hasFloat(std::string_view property) const {
    // Tells a stored 0 from a property never set, which getFloat() with its default fallback
    // cannot.
    return findNamed(floats_, property) != floats_.end();
}

void Material::setTextureOffset(std::string_view textureName, glm::vec2 offset) {
    auto it = findNamed(offsets_, textureName);
    if (it != offsets_.end()) {
        it->second = offset;
    } else {
        offsets_.emplace_back(std::string(textureName), offset);
    }
}

glm::vec2 Material::getTextureOffset(std::string_view textureName) const {
    auto it = findNamed(offsets_, textureName);
    return it != offsets_.end() ? it->second : glm::vec2(0.0f);
}

}  // namespace engine
