// The UI's fonts: the bundled regular and bold faces, rasterised with stb_truetype into one
// signed-distance atlas so that a single texture draws text crisply at every size. Glyphs are
// made on first use and packed in shelves: making a distance field is the costliest step of
// start-up, so load() only reads the face and a frame makes just the glyphs it shows. The
// renderer re-uploads the rows that dirtyRows() names when dirty() says they changed. The atlas
// is CPU data only, so layout and packing run in tests without a GL context.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace render {

enum class Face { Regular, Bold };

// One glyph at the atlas' base size, with the baseline at y = 0 and y up.
struct Glyph {
    glm::vec2 min{0.0f}, max{0.0f};      // quad corners in base-size pixels, padding included
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // atlas coordinates (uvMin is the quad's bottom left)
    float advance = 0.0f;                // pen advance in base-size pixels
    bool visible = false;                // false for spaces and glyphs without outline
};

class FontAtlas {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 1024;
    static constexpr float kBaseSize = 40.0f;  // em height the distances are made at, pixels
    static constexpr int kPadding = 5;         // distance field reach beyond the outline, pixels

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads a face from a .ttf file; false with error() set when it is missing or unreadable.
    bool load(Face face, const std::string& path);
    bool loaded(Face face) const;
    const std::string& error() const { return error_; }

    // The glyph of a code point, made now if it is new. Null when the face is not loaded or the
    // atlas is full (the text is drawn without that glyph).
    const Glyph* glyph(Face face, char32_t codepoint);
    // Extra advance between two code points, base-size pixels.
    float kerning(Face face, char32_t left, char32_t right) const;
    // Distance from baseline to the top of the tallest letters and the line pitch, base size.
    float ascent(Face face) const;
    float lineHeight(Face face) const;

    // One byte per texel: the distance field (0.5 on the outline, higher inside).
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    bool dirty() const { return dirtyEnd_ > dirtyBegin_; }
    // The rows [first, second) that changed since the last upload; empty when clean.
    std::pair<int, int> dirtyRows() const { return {dirtyBegin_, dirtyEnd_}; }
    void markUploaded() { dirtyBegin_ = dirtyEnd_ = 0; }
    bool full() const { return full_; }

  private:
    struct FaceData;
    FaceData* face(Face f) const;
    bool place(int width, int height, int& x, int& y);

    std::vector<std::uint8_t> pixels_;
    FaceData* faces_[2] = {nullptr, nullptr};
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    // Starts as the whole atlas so that the first upload also clears the texture.
    int dirtyBegin_ = 0, dirtyEnd_ = kHeight;
    bool full_ = false;
    std::string error_;
};

// Decodes UTF-8; malformed bytes read as U+FFFD so that outside text never breaks layout.
std::u32string decodeUtf8(std::string_view text);

}  // namespace render
