// Building the UI's vertex stream and its clip ranges.
#include "render/ui_batch.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace render {

Shape shapeForSprite(std::string_view spriteName) {
    // Words of the name: split at anything not a letter or digit and where a capital follows
    // a small letter, so "LockImage", "lock_image" and "lock image" read alike.
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < spriteName.size(); ++i) {
        const auto c = static_cast<unsigned char>(spriteName[i]);
        if (!std::isalnum(c)) {
            if (!words.back().empty()) words.emplace_back();
            continue;
        }
        if (std::isupper(c) && i > 0 &&
            std::islower(static_cast<unsigned char>(spriteName[i - 1])) && !words.back().empty())
            words.emplace_back();
        words.back().push_back(static_cast<char>(std::tolower(c)));
    }
    // A word matches a key it starts with ("coins", "locked"); the first key in this order wins.
    static constexpr std::array<std::pair<std::string_view, Shape>, 27> kKeys{{
        {"coin", Shape::Coin},        {"ad", Shape::Ad},
        {"ads", Shape::Ad},           {"video", Shape::Ad},
        {"reward", Shape::Ad},        {"lock", Shape::Lock},
        {"star", Shape::Star},        {"play", Shape::Play},
        {"pause", Shape::Pause},      {"home", Shape::Home},
        {"retry", Shape::Retry},      {"restart", Shape::Retry},
        {"next", Shape::ArrowRight},  {"right", Shape::ArrowRight},
        {"arrow", Shape::ArrowRight}, {"back", Shape::ArrowLeft},
        {"left", Shape::ArrowLeft},   {"close", Shape::Cross},
        {"cross", Shape::Cross},      {"tick", Shape::Check},
        {"check", Shape::Check},      {"sound", Shape::Speaker},
        {"music", Shape::Speaker},    {"gift", Shape::Gift},
        {"hand", Shape::Hand},        {"train", Shape::Train},
        {"circle", Shape::Disc},
    }};
    for (const auto& [key, shape] : kKeys)
        for (const std::string& word : words)
            if (key == "ad" ? word == "ad" : word.starts_with(key)) return shape;
    return Shape::Tile;
}

void UiBatch::clear() {
    vertices_.clear();
    indices_.clear();
    ranges_.clear();
    clip_.reset();
    transform_ = glm::mat3(1.0f);
}

void UiBatch::setClip(std::optional<Box> clip) {
    clip_ = clip;
}

void UiBatch::push(Box box, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color, glm::vec4 color2,
                   glm::vec4 params, std::shared_ptr<const engine::Picture> picture) {
    const bool sameClip =
        !ranges_.empty() && ranges_.back().clip.has_value() == clip_.has_value() &&
        (!clip_ ||
         (ranges_.back().clip->min == clip_->min && ranges_.back().clip->max == clip_->max));
    // Quads that show no picture fit any range; a range takes the first picture put into it.
    const bool samePicture =
        ranges_.empty() || !picture || !ranges_.back().picture || ranges_.back().picture == picture;
    if (!sameClip || !samePicture)
        ranges_.push_back({static_cast<std::uint32_t>(indices_.size()), 0, clip_, nullptr});
    if (picture && !ranges_.back().picture) ranges_.back().picture = std::move(picture);

    const glm::vec2 half = box.size() * 0.5f;
    const glm::vec2 center = box.center();
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& c : corners) {
        const glm::vec2 local = c * half;
        const glm::vec3 p = transform_ * glm::vec3(center + local, 1.0f);
        const glm::vec2 uv{c.x < 0 ? uvMin.x : uvMax.x, c.y < 0 ? uvMin.y : uvMax.y};
        vertices_.push_back({glm::vec2(p), local, half, uv, color, color2, params});
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    ranges_.back().indexCount += 6;
}

void UiBatch::add(const UiQuad& q) {
    push(q.box, glm::vec2(0.0f), glm::vec2(0.0f), q.color, q.color2,
         {q.radius, static_cast<float>(q.shape), q.border, q.flat ? 1.0f : 0.0f});
}

void UiBatch::addPicture(const Box& box, std::shared_ptr<const engine::Picture> picture,
                         glm::vec4 color, float radius) {
    if (!picture) return;
    push(box, glm::vec2(0.0f), glm::vec2(1.0f), color, color,
         {radius, static_cast<float>(Shape::Picture), 0.0f, 0.0f}, std::move(picture));
}

void UiBatch::addText(const TextLayout& layout, glm::vec4 color, glm::vec4 outline,
                      float outlineWidth) {
    // Without an outline the second colour is the text colour made clear, so edges fade out.
    const glm::vec4 second = outlineWidth > 0.0f ? outline : glm::vec4(glm::vec3(color), 0.0f);
    for (const GlyphQuad& g : layout.quads)
        push({g.min, g.max}, g.uvMin, g.uvMax, color, second,
             {0.0f, static_cast<float>(Shape::Glyph), std::clamp(outlineWidth, 0.0f, 0.45f), 0.0f});
}

}  // namespace render
