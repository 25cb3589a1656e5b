// Baking the icon atlas.
#include "render/icon_atlas.h"

#include "render/shaders.h"

namespace render {

// Draws the icons once, on the GPU, into a two-channel texture that lives until the destructor.
// The framebuffer, the vertex array and the bake program exist for that one instanced draw and are
// gone when the constructor returns. It needs a current GL context, and it leaves the viewport,
// the clear colour and the blend, depth and scissor switches changed.
static_assert(IconAtlas::kIcons <= IconAtlas::kColumns * IconAtlas::kRows);

IconAtlas::IconAtlas() {
    // 6 x 128 by 3 x 128 makes 768 by 384 texels.
    constexpr int width = kColumns * kCell, height = kRows * kCell;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, width, height, 0, GL_RG, GL_UNSIGNED_BYTE, nullptr);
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
        glUniform2i(bake.uniform("uIconGrid"), kColumns, kRows);
        glUniform1f(bake.uniform("uIconExtent"), kExtent);
        glUniform1f(bake.uniform("uIconRange"), kRange);
        glViewport(0, 0, width, height);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Six vertices for each icon, without attributes: the vertex shader has only the vertex
        // and instance numbers to work from.
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, kIcons);
    }
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
}

IconAtlas::~IconAtlas() { glDeleteTextures(1, &texture_); }

}  // namespace render
