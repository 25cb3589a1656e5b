// Font loading and the signed-distance glyph atlas (stb_truetype).
#include "render/font_atlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>

namespace render {

// Loads up to two faces and builds their glyphs on demand into one shared single-channel image.
// load parses the file and fixes the scale; glyph then serves cached entries or renders a distance
// field, asks place for room, copies the pixels and widens the range of changed rows. Both faces
// share the shelves, so either can fill the atlas for the other. decodeUtf8 stands apart and turns
// text into the code points that glyph and kerning take.
struct FontAtlas::FaceData {
    // info keeps pointers into these bytes, so they must stay unmoved and alive as long as the
    // face.
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    float scale = 1.0f;  // font units to base-size pixels
    float ascent = 0.0f, lineHeight = 0.0f;
    std::unordered_map<char32_t, Glyph> glyphs;
};

FontAtlas::FontAtlas() : pixels_(static_cast<std::size_t>(kWidth) * kHeight, 0) {}

FontAtlas::~FontAtlas() {
    delete faces_[0];
    delete faces_[1];
}

FontAtlas::FaceData* FontAtlas::face(Face f) const {
    return faces_[f == Face::Bold ? 1 : 0];
}

bool FontAtlas::loaded(Face f) const {
    return face(f) != nullptr;
}

bool FontAtlas::load(Face f, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error_ = "font file " + path + " cannot be opened";
        return false;
    }
    // Held locally until every check has passed, so a failed load leaves the earlier face in use.
    auto data = std::make_unique<FaceData>();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    data->file.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.read(reinterpret_cast<char*>(data->file.data()),
            static_cast<std::streamsize>(data->file.size()));
    if (!in) {
        error_ = "font file " + path + " cannot be read";
        return false;
    }
    const int offset = stbtt_GetFontOffsetForIndex(data->file.data(), 0);
    if (data->file.size() < 12 || offset < 0 ||
        !stbtt_InitFont(&data->info, data->file.data(), offset)) {
        error_ = "font file " + path + " is not a TrueType font";
        return false;
    }
    data->scale = stbtt_ScaleForMappingEmToPixels(&data->info, kBaseSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&data->info, &ascent, &descent, &gap);
    data->ascent = ascent * data->scale;
    // descent is negative below the baseline, so subtracting adds it: 800, -200 and a gap of 100
    // give 1100 font units.
    data->lineHeight = (ascent - descent + gap) * data->scale;
    FaceData*& slot = faces_[f == Face::Bold ? 1 : 0];
    // Drops the old face's glyph cache, so pointers that glyph returned for it end here; its atlas
    // space is not reclaimed.
    delete slot;
    slot = data.release();
    return true;
}

// Packs left to right in shelves with a one-pixel gap against bleeding between neighbours; x and y
// are written only on success.
bool FontAtlas::place(int width, int height, int& x, int& y) {
    if (width + 2 > kWidth) return false;
    if (shelfX_ + width + 1 > kWidth) {
        // The next shelf starts below the tallest glyph of this one: a shelf at y 1 with height 30
        // is followed by one at 32.
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + 1 > kHeight) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + 1;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

const Glyph* FontAtlas::glyph(Face f, char32_t codepoint) {
    FaceData* data = face(f);
    if (!data) return nullptr;
    if (auto it = data->glyphs.find(codepoint); it != data->glyphs.end()) return &it->second;

    Glyph g;
    // A code point the font lacks gives index 0, the font's missing-glyph shape, and is cached
    // like others.
    const int index = stbtt_FindGlyphIndex(&data->info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&data->info, index, &advance, &bearing);
    g.advance = advance * data->scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    const unsigned char onEdge = 128;
    // The field is 128 on the outline and falls to 0 at kPadding pixels outside it, using the
    // whole padding.
    const float perPixel = static_cast<float>(onEdge) / kPadding;
    unsigned char* sdf = stbtt_GetGlyphSDF(&data->info, data->scale, index, kPadding, onEdge,
                                           perPixel, &w, &h, &xoff, &yoff);
    // Null for a glyph without an outline, such as a space; it is still cached for its advance.
    if (sdf) {
        int x = 0, y = 0;
        if (!place(w, h, x, y)) {
            stbtt_FreeSDF(sdf, nullptr);
            full_ = true;
            // Nothing is cached on this path, so the same glyph is tried again at the next
            // request.
            return nullptr;
        }
        for (int row = 0; row < h; ++row)
            std::memcpy(&pixels_[static_cast<std::size_t>(y + row) * kWidth + x], sdf + row * w,
                        static_cast<std::size_t>(w));
        stbtt_FreeSDF(sdf, nullptr);
        // stb's rows run downwards from the glyph's top; our quads have y up.
        g.min = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
        // With yoff -20 and h 24 the quad runs from y -4 to 20, so 4 pixels hang below the
        // baseline.
        g.max = {static_cast<float>(xoff + w), static_cast<float>(-yoff)};
        // uvMin takes the lower image row, y + h, to match the quad's bottom edge.
        g.uvMin = {static_cast<float>(x) / kWidth, static_cast<float>(y + h) / kHeight};
        g.uvMax = {static_cast<float>(x + w) / kWidth, static_cast<float>(y) / kHeight};
        g.visible = true;
        // The range is half-open in rows and must cover every change since it was last clean; a
        // clean one starts afresh.
        if (dirty()) {
            dirtyBegin_ = std::min(dirtyBegin_, y);
            dirtyEnd_ = std::max(dirtyEnd_, y + h);
        } else {
            dirtyBegin_ = y;
            dirtyEnd_ = y + h;
        }
    }
    // unordered_map keeps element addresses across rehashing, so earlier returned pointers survive
    // this insert.
    return &data->glyphs.emplace(codepoint, g).first->second;
}

float FontAtlas::kerning(Face f, char32_t left, char32_t right) const {
    FaceData* data = face(f);
    if (!data) return 0.0f;
    return stbtt_GetCodepointKernAdvance(&data->info, static_cast<int>(left),
                                         static_cast<int>(right)) *
           data->scale;
}

float FontAtlas::ascent(Face f) const {
    FaceData* data = face(f);
    // Without a face, fixed shares of the base size keep text layout working.
    return data ? data->ascent : kBaseSize * 0.8f;
}

float FontAtlas::lineHeight(Face f) const {
    FaceData* data = face(f);
    return data ? data->lineHeight : kBaseSize * 1.2f;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        // The lead byte's high bits give the number of continuation bytes; a stray continuation
        // byte gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= n)) {
            out.push_back(0xFFFD);
            // Skips one byte only, so decoding picks up again at the next valid lead byte.
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits. E2 82 AC gives 2, then 0x82, then 0x20AC.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // The smallest value allowed for each length rejects overlong forms: C0 80 decodes to 0,
        // below 0x80.
        static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace render
