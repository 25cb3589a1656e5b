// The UI atlas: the font's uploads and the icons' bake.
#include "render/ui_atlas.h"

#include "render/gl_program.h"
#include "render/shaders.h"

namespace render {

// Builds the one texture that glyphs and icons are drawn from. The constructor allocates it and
// renders the icons into the rows below the font area through a temporary framebuffer; uploadFont
// later copies changed font rows into the top part. The constructor needs a current GL context,
// and the two areas never overlap, so font uploads leave the baked icons intact.
static_assert(UiAtlas::kIcons <= UiAtlas::kIconColumns * UiAtlas::kIconRows);
static_assert(UiAtlas::kIconColumns * UiAtlas::kCell <= UiAtlas::kWidth);

UiAtlas::UiAtlas() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, kWidth, kHeight, 0, GL_RG, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    GLuint framebuffer = 0, vao = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    {
        const Program bake("icon bake", shaders::kIconBakeVertex, shaders::kIconBakeFragment);
        bake.use();
        glUniform2i(bake.uniform("uIconGrid"), kIconColumns, kIconRows);
        glUniform1f(bake.uniform("uIconExtent"), kIconExtent);
        glUniform1f(bake.uniform("uIconRange"), kIconRange);
        // Blending would alter the stored distances, and a leftover scissor would cut both the
        // clear and the draw. None of this state is restored, nor are the viewport and clear
        // colour.
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        // Cleared first: no texel is left undefined (the font's rows are sent whole at the first
        // upload anyway).
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Starting at the font's height keeps the icons off the glyph rows; the clear above
        // ignores the viewport and covers both areas.
        glViewport(0, FontAtlas::kHeight, kIconColumns * kCell, kIconRows * kCell);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, kIcons);
    }
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
}

UiAtlas::~UiAtlas() {
    glDeleteTextures(1, &texture_);
}

void UiAtlas::uploadFont(FontAtlas& fonts) {
    // Bound before the early return, so the texture is bound even when there is nothing to send.
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (!fonts.dirty()) return;
    // Only the rows that new glyphs went into: a frame that shows a new word sends a strip.
    const auto [first, end] = fonts.dirtyRows();
    const std::size_t texels = static_cast<std::size_t>(end - first) * FontAtlas::kWidth;
    const std::uint8_t* distances =
        fonts.pixels().data() + static_cast<std::size_t>(first) * FontAtlas::kWidth;
    // The member buffer keeps its capacity between calls, so a strip no larger than an earlier one
    // needs no allocation.
    rows_.resize(texels * 2);
    for (std::size_t i = 0; i < texels; ++i) {
        rows_[2 * i] = distances[i];
        rows_[2 * i + 1] = 0;
    }
    // The rows are packed without padding, while the default alignment of 4 could expect some.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, FontAtlas::kWidth, end - first, GL_RG,
                    GL_UNSIGNED_BYTE, rows_.data());
    fonts.markUploaded();
}

}  // namespace render
