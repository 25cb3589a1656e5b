// The UI's geometry for one frame. Everything on screen above the world (panels, buttons,
// icons, text, ad views, the loading screen) becomes quads in one vertex stream, in the order
// they are added (later quads draw over earlier ones). A change of clip rectangle (a scroll
// view's mask) starts a new range, which the renderer draws with that scissor; so does a
// picture made at run time that differs from the one the range already shows (a range binds
// one picture texture beside the font atlas); everything else shares one draw call. Shapes
// are drawn by the UI shader from signed distances, so a quad only says which shape it is. CPU data
// only: tests read the ranges and vertices.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui_widgets.h"
#include "render/text_layout.h"

namespace render {

// What a UI quad draws; the numbers are the shader's kinds.
enum class Shape : int {
    Panel = 0,
    Glyph = 1,
    Picture = 2,  // the range's picture texture, tinted and rounded like a panel
    Coin = 10,
    Lock,
    Star,
    Ad,
    Play,
    Disc,
    Check,
    Cross,
    Pause,
    Home,
    Retry,
    ArrowRight,
    ArrowLeft,
    Speaker,
    Gift,
    Hand,
    Train,
    Tile,
};

// The shape that pictures a sprite name, found by the words in it ("coin_icon" is a coin,
// "LockImage" a lock); names with no known word are a plain tile in the image's colour.
Shape shapeForSprite(std::string_view spriteName);

struct UiVertex {
    glm::vec2 position;  // pixels
    glm::vec2 local;     // pixels from the quad's centre, before any rotation
    glm::vec2 halfSize;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec4 color2;
    glm::vec4 params;  // radius, kind, border, flat flag
};

struct UiQuad {
    Box box;
    Shape shape = Shape::Panel;
    glm::vec4 color{1.0f};
    glm::vec4 color2{1.0f};  // gradient bottom, border or an icon's second colour
    float radius = 0.0f;     // corner radius of panels, pixels
    float border = 0.0f;     // border width of flat panels, pixels
    bool flat = false;       // flat: one colour with a border; otherwise a vertical gradient
};

struct UiRange {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::optional<Box> clip;  // scissor rectangle in pixels; none draws unclipped
    std::shared_ptr<const engine::Picture> picture;  // what its Picture quads show, if any
};

class UiBatch {
  public:
    void clear();
    // Quads added from now on are clipped to `clip` (none: unclipped).
    void setClip(std::optional<Box> clip);
    const std::optional<Box>& clip() const { return clip_; }
    // Maps quad corners (e.g. a rotation about a pivot); identity by default.
    void setTransform(const glm::mat3& transform) { transform_ = transform; }
    void resetTransform() { transform_ = glm::mat3(1.0f); }

    void add(const UiQuad& quad);
    // A quad showing `picture` over `box`, tinted by `color`, with rounded corners.
    void addPicture(const Box& box, std::shared_ptr<const engine::Picture> picture, glm::vec4 color,
                    float radius);
    // Glyph quads of a layout; an outline of `outlineWidth` (0 to 0.5 of the distance range)
    // in `outline` colour when it is above zero.
    void addText(const TextLayout& layout, glm::vec4 color, glm::vec4 outline = glm::vec4(0.0f),
                 float outlineWidth = 0.0f);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<UiRange>& ranges() const { return ranges_; }
    std::size_t quadCount() const { return vertices_.size() / 4; }

  private:
    void push(Box box, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color, glm::vec4 color2,
              glm::vec4 params, std::shared_ptr<const engine::Picture> picture = nullptr);

    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiRange> ranges_;
    std::optional<Box> clip_;
    glm::mat3 transform_{1.0f};
};

}  // namespace render
