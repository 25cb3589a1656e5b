// GL state, uploads and the passes of one frame.
#include "render/renderer.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <glm/gtc/type_ptr.hpp>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "engine/log.h"
#include "render/shaders.h"
#include "render/surface_textures.h"

namespace render {
namespace {

// GL ties the pointer to the buffer bound to GL_ARRAY_BUFFER at this moment and stores it in the
// bound vertex array. Both must therefore be bound before the call. Later glBufferData calls on
// the same buffer keep the setup valid.
void attribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

// Attributes 4 to 7 of the lit program: the instance's model matrix, read from `offset`.
void pointInstances(GLuint buffer, std::size_t offset) {
    // Called before each instanced draw, since ES 3.0 has no base instance: a batch starts at its
    // first matrix by moving the pointers. Instance 3 starts at byte 3 * 64 = 192. The mesh's
    // vertex array must be bound, as the pointers are stored there.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // A matrix attribute takes four slots, one per column, each 16 bytes after the last. upload()
    // sets the divisor of these slots, so they advance per instance instead of per vertex.
    for (GLuint column = 0; column < 4; ++column)
        attribute(4 + column, 4, sizeof(glm::mat4), offset + column * sizeof(glm::vec4));
}

// `source` with a #define line for each of `definitions` ("NAME" or "NAME value") after its
// version line.
std::string withDefines(std::string_view source,
                        std::initializer_list<std::string_view> definitions) {
    // GLSL wants the version directive before anything else, so the definitions go in after the
    // first newline. In a source without a newline, npos + 1 wraps to 0 and they would land at the
    // very start.
    const std::size_t line = source.find('\n') + 1;
    std::string out(source.substr(0, line));
    for (std::string_view definition : definitions)
        out.append("#define ").append(definition).append("\n");
    return out.append(source.substr(line));
}

// The sky's grid, as its vertex program is built with it.
constexpr int kSkyColumns = 32, kSkyRows = 18;

// The shadow map covers this many metres either side of its centre, at this many texels
// across: about 12 cm a texel, which the filtered lookup softens into the edges of wheels
// and buildings; a quarter of the texels a finer map would draw every frame.
constexpr float kShadowRadius = 60.0f;
// 120 metres over 1024 texels is 0.117 metres a texel. setLitUniforms hands the same quotient to
// the lit shader as its normal offset, so it follows when either constant changes.
constexpr int kShadowTexels = 1024;

}  // namespace

// Needs a current GL context. The programs are built in the initialiser list; the body then makes
// buffers, vertex arrays, surface textures and the shadow map, and last asks the default
// framebuffer what it offers. The world's own target and the UI texture are made later, when a
// frame first needs them.
Renderer::Renderer(engine::Log& log, const std::string& fontDirectory)
    : log_(log),
      lit_(Program("lit", shaders::kLitVertex, shaders::kLitFragment)),
      litPatterned_(Program("lit with patterns", shaders::kLitVertex,
                            withDefines(shaders::kLitFragment, {"PATTERNS"}))),
      sky_("sky",
           withDefines(shaders::kSkyVertex, {"SKY_COLUMNS " + std::to_string(kSkyColumns),
                                             "SKY_ROWS " + std::to_string(kSkyRows)}),
           shaders::kSkyFragment),
      sun_("sun", shaders::kSunVertex, shaders::kSunFragment),
      depth_("depth", shaders::kDepthVertex, shaders::kDepthFragment),
      particle_("particle", shaders::kParticleVertex, shaders::kParticleFragment),
      ui_("ui", shaders::kUiVertex, shaders::kUiFragment),
      uiCopy_("ui copy", shaders::kUiCopyVertex, shaders::kUiCopyFragment),
      present_("present", shaders::kPresentVertex, shaders::kPresentFragment) {
    // A face that cannot be read is not fatal: it is logged, and glyph() then returns null for it.
    for (auto [face, file] :
         {std::pair{Face::Regular, "DejaVuSans.ttf"}, std::pair{Face::Bold, "DejaVuSans-Bold.ttf"}})
        if (!fonts_.load(face, fontDirectory + "/" + file))
            log_.writef("Renderer: {}; text in this face is not drawn", fonts_.error());

    glGenBuffers(1, &instanceBuffer_);
    // This vertex array gets no attributes. The sky, the sun and the full-screen triangle of
    // present() are drawn with it, without any vertex input.
    glGenVertexArrays(1, &skyVao_);

    // One unit quad for particles, with a per-instance stream beside it.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    // Attribute 0 is the quad's corner, from the fixed buffer. Attributes 1 and 2 come from
    // quadInstances_, so that buffer has to be bound before their pointers are set.
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    attribute(0, 2, 2 * sizeof(float), 0);
    glGenBuffers(1, &quadInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, quadInstances_);
    // Eight floats per particle: position and size in attribute 1, colour in attribute 2.
    // drawParticles writes them in exactly this order; change both together.
    attribute(1, 4, 8 * sizeof(float), 0);
    attribute(2, 4, 8 * sizeof(float), 4 * sizeof(float));
    // A divisor of 1 advances these once per particle, while the corner still advances for each of
    // the six vertices.
    glVertexAttribDivisor(1, 1);
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glGenBuffers(1, &uiVertices_);
    glGenBuffers(1, &uiIndices_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices_);
    // The index buffer binding belongs to the vertex array, so this has to happen while uiVao_ is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices_);
    // The offsets come from UiVertex itself, so reordering its fields is harmless here, but
    // changing a field's number of floats needs the matching count below.
    constexpr GLsizei stride = sizeof(UiVertex);
    attribute(0, 2, stride, offsetof(UiVertex, position));
    attribute(1, 2, stride, offsetof(UiVertex, local));
    attribute(2, 2, stride, offsetof(UiVertex, halfSize));
    attribute(3, 2, stride, offsetof(UiVertex, uv));
    attribute(4, 4, stride, offsetof(UiVertex, color));
    attribute(5, 4, stride, offsetof(UiVertex, color2));
    attribute(6, 4, stride, offsetof(UiVertex, params));
    glGenVertexArrays(1, &uiCopyVao_);
    glBindVertexArray(uiCopyVao_);
    glGenBuffers(1, &uiCopyBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, uiCopyBuffer_);
    attribute(0, 2, sizeof(glm::vec2), 0);
    glBindVertexArray(0);

    glGenTextures(1, &surfaceTextures_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaceTextures_);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kSurfaceTextureSize, kSurfaceTextureSize,
                 kTexturedSurfaces, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Layer n holds surface n + 1, so surface value 0 has no texture of its own. setLitUniforms
    // fills the tile sizes with the same shift.
    for (int layer = 0; layer < kTexturedSurfaces; ++layer) {
        const auto pixels = surfacePixels(static_cast<engine::Surface>(layer + 1));
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, kSurfaceTextureSize,
                        kSurfaceTextureSize, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    // Has to follow the loop, as the smaller levels are computed from the full-size layers. The
    // minifying filter reads those levels, and without them the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);

    // The shadow map: a depth texture compared in the lookup. Each lookup compares one texel
    // (NEAREST): how a device filters comparisons across texels (LINEAR) is its own choice, and
    // some take the nearest anyway (a browser warns of it), so the lit shader blends four
    // comparisons itself and the soft edges are the same on every device and browser.
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowTexels, kShadowTexels, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns 1 where the given depth is less than or equal to the
    // stored one, meaning nothing lies nearer to the sun, and 0 otherwise.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has depth only, so colour writes and reads are both switched off for it.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log_.write("Renderer: no shadow map on this device; the world is drawn without shadows");
        glDeleteFramebuffers(1, &shadowFramebuffer_);
        // Zero is the sign for "no shadows" from here on: draw() then plans no casters,
        // drawShadowMap returns at once and setLitUniforms sets the strength to 0. The texture is
        // kept, so drawMeshes can still bind it.
        shadowFramebuffer_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // Multisampling: the context's own when it has it, else a renderbuffer of up to 4 samples.
    GLint contextSamples = 0, maxSamples = 0;
    // This and the alpha bits below describe the bound framebuffer, so the default one had to be
    // bound again first.
    glGetIntegerv(GL_SAMPLE_BUFFERS, &contextSamples);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    ownTarget_ = contextSamples == 0;
    // Zero samples when the context multisamples by itself or the device allows fewer than two;
    // otherwise at most four. A maximum of 8 gives 4.
    samples_ = !ownTarget_ || maxSamples < 2 ? 0 : std::min(4, static_cast<int>(maxSamples));
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    // Follows the screen's own format, because ES 3.0 resolves a multisampled picture only into a
    // buffer of matching format, and present() may resolve straight to the screen.
    targetFormat_ = alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
}

// The context must still be current here.
Renderer::~Renderer() {
    for (auto& [key, gpu] : meshes_) freeMesh(gpu);
    const GLuint buffers[] = {instanceBuffer_, quadBuffer_, quadInstances_,
                              uiVertices_,     uiIndices_,  uiCopyBuffer_};
    glDeleteBuffers(6, buffers);
    const GLuint arrays[] = {skyVao_, quadVao_, uiVao_, uiCopyVao_};
    glDeleteVertexArrays(4, arrays);
    // Some names may be 0, because the UI texture and the resolve texture are made on demand and
    // the shadow framebuffer may have been given up. GL ignores zeros when deleting.
    const GLuint textures[] = {surfaceTextures_, shadowTexture_, uiTexture_, resolveTexture_};
    glDeleteTextures(4, textures);
    const GLuint framebuffers[] = {shadowFramebuffer_, targetFramebuffer_, resolveFramebuffer_,
                                   uiFramebuffer_};
    glDeleteFramebuffers(4, framebuffers);
    const GLuint renderbuffers[] = {targetColor_, targetDepth_};
    glDeleteRenderbuffers(3, renderbuffers);
}

// Gives the world's own target this size and sample count: renderbuffers for colour and depth to
// draw into, and a single-sample texture of equal size that present() resolves into when the
// picture has to be stretched. It ends with the default framebuffer bound, so draw() binds the
// target afterwards.
void Renderer::resizeTarget(int width, int height, int samples) {
    // Reallocation is costly, so an unchanged request ends here; this is called on each frame that
    // uses the target.
    if (width == targetWidth_ && height == targetHeight_ && samples == targetSamples_) return;
    if (!targetFramebuffer_) {
        glGenFramebuffers(1, &targetFramebuffer_);
        glGenRenderbuffers(1, &targetColor_);
        glGenRenderbuffers(1, &targetDepth_);
        glGenFramebuffers(1, &resolveFramebuffer_);
        glGenTextures(1, &resolveTexture_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, targetColor_);
    // A count of 0 gives plain storage without multisampling, so a target that is only scaled down
    // takes the same path. Colour and depth must have equal sample counts for the framebuffer to
    // be complete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, targetFormat_, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, targetColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log_.writef(
            "Renderer: no {}-sample target on this device; the world is drawn without "
            "multisampling",
            samples);
        samples_ = 0;
        targetWidth_ = targetHeight_ = 0;
        resizeTarget(width, height, 0);
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resolveTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(targetFormat_), width, height, 0,
                 targetFormat_ == GL_RGBA8 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    // Linear, since present() stretches this texture over a larger screen. Clamping keeps the
    // opposite border from bleeding in at the edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTexture_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targetWidth_ = width;
    targetHeight_ = height;
    targetSamples_ = samples;
}

// Feeds the time since the last frame to resolution_ and logs a change of quality. It only updates
// the state; draw() reads scale() and multisample() right after the call.
void Renderer::pickWorldScale(int width, int height) {
    const auto now = std::chrono::steady_clock::now();
    // The first frame has no predecessor, so it reports 0 seconds instead of the time since the
    // clock's epoch.
    const double seconds = lastFrame_ == std::chrono::steady_clock::time_point{}
                               ? 0.0
                               : std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    // A quality just held is logged like one the frame rate picked.
    const bool held = std::exchange(qualityHeld_, false);
    // frame() is evaluated before `held`, so it sees every frame's time even when a step was just
    // held. When the context multisamples by itself there is no target to scale, and resolution_
    // is not fed at all.
    if (!ownTarget_ || (!resolution_.frame(seconds) && !held)) return;
    const float scale = resolution_.scale();
    // Adding 0.5 before the cast rounds the percentage. At scale 0.75 a 1920x1080 screen logs 75 %
    // and 1440x810.
    log_.writef("Renderer: the world is drawn at {} % of the screen, {}x{}{}",
                static_cast<int>(scale * 100.0f + 0.5f), static_cast<int>(width * scale),
                static_cast<int>(height * scale),
                samples_ && !resolution_.multisample() ? ", without multisampling" : "");
}

void Renderer::holdWorldQuality(int step) {
    resolution_.hold(step);
    // pickWorldScale takes this flag back on the next frame with a camera, so a held step is
    // logged once.
    qualityHeld_ = true;
}

// Puts the finished world on the screen, then the UI over it. A world drawn straight to the screen
// needs only the UI. One from the own target is blitted at equal size, or, when smaller, goes
// through the resolve texture and is stretched, in one pass with the UI if that is kept in a
// texture.
void Renderer::present(const UiBatch& ui, int width, int height, bool toTarget, bool cachedUi) {
    if (toTarget) {
        // draw() has called resizeTarget in this frame, so the target's size is that of the
        // picture just drawn.
        const bool scaled = targetWidth_ != width || targetHeight_ != height;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFramebuffer_);
        // A multisampled picture resolves only at its own size; a smaller one is resolved (or,
        // drawn without samples, copied) into a texture that the stretch reads.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scaled ? resolveFramebuffer_ : 0);
        // Source and destination rectangles are identical, which a multisampled read requires;
        // nothing is scaled here, so NEAREST loses nothing.
        glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, targetWidth_, targetHeight_,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (scaled && cachedUi) {
            // One pass writes every pixel of the screen: the world stretched, the UI over it.
            glDisable(GL_BLEND);
            // Blending is off because the pass combines both pictures itself. It is switched on
            // again before returning, as draw() leaves it on for the UI.
            present_.use();
            glUniform1i(present_.uniform("uWorld"), 0);
            glUniform1i(present_.uniform("uUi"), 1);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, uiTexture_);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, resolveTexture_);
            glBindVertexArray(skyVao_);
            // One triangle that covers the whole screen; two would shade the pixels along their
            // shared edge twice.
            glDrawArrays(GL_TRIANGLES, 0, 3);
            // Left bound, the UI's texture would sit on the UI program's picture unit while
            // the next frame draws into it: a loop that WebGL refuses to draw with.
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, 0);
            glActiveTexture(GL_TEXTURE0);
            glEnable(GL_BLEND);
            ++stats_.drawCalls;
            ++stats_.triangles;
            return;
        }
        if (scaled) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
            // Without the UI texture the stretch is a blit: the resolve texture is read through
            // its framebuffer with linear filtering, and the UI is drawn over it below.
            glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, width, height,
                              GL_COLOR_BUFFER_BIT, GL_LINEAR);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
    }
    if (cachedUi)
        copyUiTexture(width, height);
    else
        drawUi(ui, width, height);
}

void Renderer::freeMesh(GpuMesh& gpu) {
    glDeleteBuffers(1, &gpu.vertices);
    glDeleteBuffers(1, &gpu.indices);
    glDeleteVertexArrays(1, &gpu.vao);
    // Clearing the record sets vao to 0, which upload() and mesh() take to mean that nothing is on
    // the GPU.
    gpu = {};
}

void Renderer::releaseUnusedMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // The cache holds weak owners, so it does not keep a mesh alive. Once the last shared
        // owner is gone, the GL objects can go too.
        if (it->second.owner.expired()) {
            freeMesh(it->second);
            // erase() returns the next entry, so the iterator is only stepped by hand when the
            // entry stays.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Brings a mesh to the GPU, or replaces what the record held. Existing GL names are reused, so a
// mesh whose version changed does not gather new buffers. Bounds, closedness, version and owner
// are refreshed along with the data, as culling and the cache check rely on them.
void Renderer::upload(GpuMesh& gpu, const std::shared_ptr<const engine::Mesh>& source) {
    const engine::Mesh& m = *source;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertices);
        glGenBuffers(1, &gpu.indices);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m.vertices.size() * sizeof(engine::Vertex)),
                 m.vertices.data(), GL_STATIC_DRAW);
    // Attributes 0 to 3 come from the mesh and are fixed here. 4 to 7 get only their divisor here;
    // their pointers are set by pointInstances for each draw.
    constexpr GLsizei stride = sizeof(engine::Vertex);
    attribute(0, 3, stride, offsetof(engine::Vertex, position));
    attribute(1, 3, stride, offsetof(engine::Vertex, normal));
    glEnableVertexAttribArray(2);
    // Colours are stored as four bytes and normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::Vertex, color)));
    attribute(3, 2, stride, offsetof(engine::Vertex, uv));
    // Indices that point past the vertices would read out of bounds on some drivers.
    std::vector<std::uint32_t> indices;
    indices.reserve(m.indices.size());
    for (std::uint32_t i : m.indices)
        if (i < m.vertices.size()) indices.push_back(i);
    indices.resize(indices.size() / 3 * 3);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    for (GLuint column = 0; column < 4; ++column) glVertexAttribDivisor(4 + column, 1);
    // Unbound so that an index buffer bound later by other code does not replace this mesh's own
    // in its vertex array.
    glBindVertexArray(0);
    // Counts the indices that were kept, not those of the source. It can be 0, which the draw
    // loops check before they issue anything.
    gpu.indexCount = static_cast<GLsizei>(indices.size());
    gpu.bounds = boundingSphere(m);
    gpu.closed = isClosed(m);
    gpu.version = m.version;
    gpu.owner = source;
}

// The GPU copy of a mesh, uploaded when it is new or changed. Culling calls this first, so meshes
// are usually uploaded there and the draw loops then find them ready.
const Renderer::GpuMesh& Renderer::mesh(const std::shared_ptr<const engine::Mesh>& source) {
    GpuMesh& gpu = meshes_[source.get()];
    // The address alone does not identify a mesh: a new one may be allocated where a freed one
    // lay, even with the same version. Comparing owners both ways tells whether the two share a
    // control block, and this works although the old owner has expired.
    if (!gpu.vao || gpu.version != source->version || gpu.owner.owner_before(source) ||
        source.owner_before(gpu.owner))
        upload(gpu, source);
    return gpu;
}

// Charges the time since the previous mark to `pass` and sets a new mark. draw() calls this in
// drawing order, so whatever happens between two calls counts for the later one.
void Renderer::endPass(Pass pass) {
    if (!timingPasses_) return;
    // GL only queues commands; waiting for them makes the time belong to the pass that caused it.
    // The wait also slows the frame, so it happens only while timing.
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    passTimes_.seconds[static_cast<int>(pass)] +=
        std::chrono::duration<double>(now - passStart_).count();
    passStart_ = now;
    const std::clock_t processor = std::clock();
    // Times add up over frames, and passTimes_.frames counts them for an average. std::clock
    // measures the process, not the wall clock, so this figure can differ from the one above in
    // either direction.
    passTimes_.processorSeconds[static_cast<int>(pass)] +=
        static_cast<double>(processor - passProcessorStart_) / CLOCKS_PER_SEC;
    passProcessorStart_ = processor;
}

// One frame: plan and cull, upload the instances, shadow map, opaque meshes, sky, see-through
// meshes, particles, then the UI. The order matters, because each step relies on depth, blend and
// viewport state left by the one before. Without a camera the screen is cleared to the horizon
// colour and only the UI is drawn. The default framebuffer is bound again at the end.
void Renderer::draw(const WorldScene& world, const UiBatch& ui, int width, int height) {
    stats_ = {};
    if (timingPasses_) {
        glFinish();
        passStart_ = std::chrono::steady_clock::now();
        passProcessorStart_ = std::clock();
        ++passTimes_.frames;
    }
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the depth mask and the scissor, so both are put into a known state before
    // anything is cleared. The clear colour is set anew too, since redrawUiTiles changes it.
    glDepthMask(GL_TRUE);
    glClearColor(world.environment.horizon.r, world.environment.horizon.g,
                 world.environment.horizon.b, 1.0f);
    bool toTarget = false;
    if (world.hasCamera) {
        viewProj_ = world.projection * world.view;
        sunViewProj_ = sunViewProj(world, kShadowRadius, kShadowTexels);
        planBatches(world, plan_);
        // Copied before culling, which compacts a plan in place: the camera and the sun each keep
        // a different part of the same batches.
        casters_ = plan_;
        cullBatches(world, plan_, viewProj_, false);
        if (shadowFramebuffer_)
            cullBatches(world, casters_, sunViewProj_, true);
        else
            casters_ = {};
        // One stream of instances: the camera's, then the sun's (the casters index past them).
        const std::size_t seen = plan_.order.size();
        // Example: with 100 instances seen, a caster batch that starts at 3 in its own order
        // starts at 103 in the stream. The shift of `first` below makes its matrices start at byte
        // 103 * 64.
        instances_.resize(seen + casters_.order.size());
        for (std::size_t i = 0; i < seen; ++i) instances_[i] = world.meshes[plan_.order[i]].model;
        for (std::size_t i = 0; i < casters_.order.size(); ++i)
            instances_[seen + i] = world.meshes[casters_.order[i]].model;
        // From here on a caster batch's `first` indexes the stream, no longer casters_.order;
        // drawShadowMap subtracts the camera's count again to find the mesh.
        for (Batch& batch : casters_.batches) batch.first += static_cast<std::uint32_t>(seen);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(instances_.size() * sizeof(glm::mat4)),
                     instances_.data(), GL_STREAM_DRAW);

        glEnable(GL_DEPTH_TEST);
        // LEQUAL instead of LESS, so that the sky, which lies exactly at the cleared depth, still
        // passes.
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        // Uniforms stay with their program, so both lit programs are prepared once here and keep
        // these values through the shadow pass and both mesh passes.
        setLitUniforms(lit_.program, world);
        setLitUniforms(litPatterned_.program, world);
        endPass(Pass::Plan);
        drawShadowMap(world);
        endPass(Pass::Shadow);

        pickWorldScale(width, height);
        const float scale = resolution_.scale();
        // Truncated to whole pixels but at least 1, since storage of size 0 could not be drawn
        // into. A width of 1366 at scale 0.75 gives 1024.
        const int worldWidth = std::max(1, static_cast<int>(width * scale));
        const int worldHeight = std::max(1, static_cast<int>(height * scale));
        const int samples = resolution_.multisample() ? samples_ : 0;
        // The own target is used only for something the screen cannot give: samples or a smaller
        // picture. At full scale without samples the world goes straight to the screen and no copy
        // is needed.
        toTarget = ownTarget_ && (samples || scale < 1.0f);
        if (toTarget) resizeTarget(worldWidth, worldHeight, samples);
        glBindFramebuffer(GL_FRAMEBUFFER, toTarget ? targetFramebuffer_ : 0);
        glViewport(0, 0, toTarget ? worldWidth : width, toTarget ? worldHeight : height);
        // Every pixel is written by a mesh or by the sky behind them, so the colour needs no
        // clearing, only to be declared stale (a tiling GPU then skips loading it).
        const GLenum stale = toTarget ? GL_COLOR_ATTACHMENT0 : GL_COLOR;
        // A framebuffer object names its colour GL_COLOR_ATTACHMENT0, the default framebuffer
        // GL_COLOR; the wrong name is a GL error.
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &stale);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawMeshes(world, false);
        endPass(Pass::Opaque);
        // The sky lies on the far plane and is drawn after the opaque meshes, so the depth test
        // shades only the pixels they left uncovered instead of the whole screen.
        glDisable(GL_CULL_FACE);
        // Runs with blending off; drawSky turns it on for the sun alone and off again.
        drawSky(world);
        endPass(Pass::Sky);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // See-through surfaces are tested against the opaque depth but do not write their own, so
        // they do not hide one another or the particles. The mask is restored below, as the next
        // depth clear needs it.
        glDepthMask(GL_FALSE);
        drawMeshes(world, true);
        glDisable(GL_CULL_FACE);
        drawParticles(world);
        glDepthMask(GL_TRUE);
        endPass(Pass::SeeThrough);
    } else {
        glViewport(0, 0, width, height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The world may have been drawn at a smaller size; the UI always uses the full screen.
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // When this returns false, nothing is cached and present() draws the whole batch directly to
    // the screen instead.
    const bool cachedUi = keepUiTexture(width, height);
    if (cachedUi) {
        // Compares the batch and collects what changed before redrawUiTiles reads it. Both run
        // before present(), because that samples the finished texture.
        uiTiles_.update(ui, width, height);
        redrawUiTiles(ui, width, height);
    }
    endPass(Pass::Ui);
    present(ui, width, height, toTarget, cachedUi);
    glBindVertexArray(0);
    pictures_.releaseUnused();
    endPass(Pass::Screen);
}

// Drops the instances that lie outside the view: a software rasteriser transforms every vertex
// it is given, and a level's track and scenery reach far behind the camera.
void Renderer::cullBatches(const WorldScene& world, BatchPlan& plan, const glm::mat4& viewProj,
                           bool casters) {
    // The camera's view also ends where the fog has swallowed everything.
    const float reach =
        casters ? std::numeric_limits<float>::infinity() : fogReach(world.environment);
    // `kept` is the write position in plan.order. It never passes the read position, so survivors
    // can be moved down in place without a second list.
    std::uint32_t kept = 0;
    for (Batch& batch : plan.batches) {
        const std::uint32_t first = kept;
        if (!casters || !batch.transparent) {
            // Instances of a batch share a mesh, so one lookup serves them all. It is made before
            // the batch's entries can be overwritten.
            const BoundingSphere bounds = mesh(world.meshes[plan.order[batch.first]].mesh).bounds;
            for (std::uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
                const glm::mat4& model = world.meshes[plan.order[i]].model;
                // Instances with a scaled radius above 120 metres, more than the shadow map is
                // wide, cast no shadow. The scale is taken from the model's x axis alone.
                if (casters &&
                    bounds.radius * glm::length(glm::vec3(model[0])) > 2.0f * kShadowRadius)
                    continue;
                if (mayBeVisible(viewProj, model, bounds) &&
                    withinReach(model, bounds, world.cameraPosition, reach))
                    plan.order[kept++] = plan.order[i];
            }
        }
        // Example: batches 0 to 2 and 3 to 4, of which only entries 1 and 4 survive. The order
        // becomes those two, the first batch starts at 0 and the second at 1, each with a count of
        // 1.
        batch.first = first;
        batch.count = kept - first;
    }
    plan.order.resize(kept);
    // Transparent batches in the casters' plan were skipped above, so their count is 0 and they go
    // here together with the fully hidden ones.
    std::erase_if(plan.batches, [](const Batch& b) { return b.count == 0; });
}

// Draws the depth of the casters as seen from the sun, for the lit shader to compare with. The
// instance stream must be uploaded already. It leaves the default framebuffer bound and the
// viewport at the map's size, so draw() sets its own afterwards.
void Renderer::drawShadowMap(const WorldScene& world) {
    if (!shadowFramebuffer_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowTexels, kShadowTexels);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushed back a little, so lit faces do not shadow themselves in speckles.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The first value grows the offset with the slope of a face towards the sun, the second adds a
    // constant step. Raising them detaches shadows from their objects; lowering them brings the
    // speckles back.
    glPolygonOffset(1.5f, 3.0f);
    depth_.use();
    glUniformMatrix4fv(depth_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(sunViewProj_));
    for (const Batch& batch : casters_.batches) {
        // `first` was shifted past the camera's instances in draw(), so their number comes off
        // again before it can index casters_.order.
        const GpuMesh& gpu =
            mesh(world.meshes[casters_.order[batch.first - plan_.order.size()]].mesh);
        if (gpu.indexCount == 0) continue;
        // The sun's view keeps handedness: front faces wind anticlockwise.
        cullFacesOf(gpu, batch, GL_CCW);
        glBindVertexArray(gpu.vao);
        pointInstances(instanceBuffer_, batch.first * sizeof(glm::mat4));
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        ++stats_.drawCalls;
        stats_.triangles += gpu.indexCount / 3 * static_cast<int>(batch.count);
    }
    // cullFacesOf may have left culling on, and the offset would push back the world's own depth
    // as well.
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::drawSky(const WorldScene& world) {
    const Environment& env = world.environment;
    // The sky and sun programs get the inverse, which leads from screen positions back to
    // directions in the world.
    const glm::mat4 inverseViewProj = glm::inverse(viewProj_);
    sky_.use();
    glUniformMatrix4fv(sky_.uniform("uInverseViewProj"), 1, GL_FALSE,
                       glm::value_ptr(inverseViewProj));
    glUniform3fv(sky_.uniform("uSunDirection"), 1, glm::value_ptr(env.sunDirection));
    glUniform3fv(sky_.uniform("uZenith"), 1, glm::value_ptr(env.zenith));
    glUniform3fv(sky_.uniform("uHorizon"), 1, glm::value_ptr(env.horizon));
    glUniform3fv(sky_.uniform("uGroundHaze"), 1, glm::value_ptr(env.groundHaze));
    glBindVertexArray(skyVao_);
    // The sky tests depth but does not write it. Both exits of this function switch writing on
    // again.
    glDepthMask(GL_FALSE);
    constexpr int kSkyCells = kSkyColumns * kSkyRows;
    // Six vertices for each of the 32 * 18 = 576 cells, so 3456 vertices and 1152 triangles. The
    // shader was built with the same grid through withDefines, so the constants must not be
    // changed in one place only.
    glDrawArrays(GL_TRIANGLES, 0, kSkyCells * 6);
    ++stats_.drawCalls;
    stats_.triangles += kSkyCells * 2;

    // The sun's disc, on a square 9 degrees from its centre to each side: beyond 8.7 the disc
    // adds less than half a 255th.
    const auto corners = sunSquare(viewProj_, env.sunDirection, 9.0f);
    // No corners means there is no square to draw, and the sun is left out for this view.
    if (!corners) {
        glDepthMask(GL_TRUE);
        return;
    }
    sun_.use();
    glUniformMatrix4fv(sun_.uniform("uInverseViewProj"), 1, GL_FALSE,
                       glm::value_ptr(inverseViewProj));
    // Normalised here, unlike for the sky program above, which receives the direction as the scene
    // gives it.
    glUniform3fv(sun_.uniform("uSunDirection"), 1,
                 glm::value_ptr(glm::normalize(env.sunDirection)));
    glUniform2fv(sun_.uniform("uCorners"), 4, glm::value_ptr((*corners)[0]));
    glEnable(GL_BLEND);
    // Added to the sky already drawn, without weighting by alpha. The depth test still applies, so
    // meshes in front hide the disc.
    glBlendFunc(GL_ONE, GL_ONE);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
    stats_.triangles += 2;
}

// Looks up the locations once, because drawMeshes sets them for each batch. Members are
// initialised in the order of their declaration, so `program` has to be declared before the
// locations: they read it, not `linked`, which has been moved from.
Renderer::LitProgram::LitProgram(Program linked)
    : program(std::move(linked)),
      color(program.uniform("uColor")),
      emission(program.uniform("uEmission")),
      opacity(program.uniform("uOpacity")),
      textureOffset(program.uniform("uTextureOffset")),
      pattern(program.uniform("uPattern")) {}

void Renderer::setLitUniforms(const Program& lit, const WorldScene& world) {
    const Environment& env = world.environment;
    lit.use();
    glUniformMatrix4fv(lit.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj_));
    glUniform3fv(lit.uniform("uCameraPosition"), 1, glm::value_ptr(world.cameraPosition));
    glUniform3fv(lit.uniform("uSunDirection"), 1, glm::value_ptr(env.sunDirection));
    glUniform3fv(lit.uniform("uSunColor"), 1, glm::value_ptr(env.sunColor));
    glUniform3fv(lit.uniform("uSkyAmbient"), 1, glm::value_ptr(env.skyAmbient));
    glUniform3fv(lit.uniform("uGroundAmbient"), 1, glm::value_ptr(env.groundAmbient));
    glUniform3fv(lit.uniform("uFogColor"), 1, glm::value_ptr(env.horizon));
    glUniform3fv(lit.uniform("uZenith"), 1, glm::value_ptr(env.zenith));
    glUniform3fv(lit.uniform("uGroundHaze"), 1, glm::value_ptr(env.groundHaze));
    // e^-x is 2^-(x log2 e).
    glUniform1f(lit.uniform("uFogFalloff"), env.fogDensity * env.fogDensity * 1.442695f);
    // The same matrix the shadow map is drawn with, so draw() has to compute it before both.
    glUniformMatrix4fv(lit.uniform("uSunViewProj"), 1, GL_FALSE, glm::value_ptr(sunViewProj_));
    // One shadow texel in metres, about 0.117.
    glUniform1f(lit.uniform("uShadowNormalOffset"), 2.0f * kShadowRadius / kShadowTexels);
    glUniform1f(lit.uniform("uShadowStrength"), shadowFramebuffer_ ? 0.72f : 0.0f);
    // Entry i belongs to layer i of the texture array, which holds surface i + 1, as in the
    // constructor.
    float tiles[kTexturedSurfaces];
    for (int i = 0; i < kTexturedSurfaces; ++i)
        tiles[i] = surfaceTileMetres(static_cast<engine::Surface>(i + 1));
    glUniform1fv(lit.uniform("uTileMetres"), kTexturedSurfaces, tiles);
    // Texture units, not texture names: drawMeshes binds the surfaces to unit 1 and the shadow map
    // to unit 2.
    glUniform1i(lit.uniform("uSurfaces"), 1);
    glUniform1i(lit.uniform("uShadowMap"), 2);
}

// Draws either the opaque or the see-through batches of the camera's plan, in plan order. Blending
// and depth writing are set by draw(), and the uniforms shared by all batches by setLitUniforms.
void Renderer::drawMeshes(const WorldScene& world, bool transparent) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaceTextures_);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
    const LitProgram* used = nullptr;
    for (const Batch& batch : plan_.batches) {
        if (batch.transparent != transparent) continue;
        // The batch's first instance stands for all of them: its mesh and material are used for
        // the whole draw, and only the matrices differ.
        const MeshDraw& first = world.meshes[plan_.order[batch.first]];
        const GpuMesh& gpu = mesh(first.mesh);
        if (gpu.indexCount == 0) continue;
        const MaterialState& m = first.material;
        // Only batches with one of these pattern values pay for the longer shader; the rest use
        // the plain program. A value added to the shader's PATTERNS part has to be added here too.
        const LitProgram& u =
            m.pattern == 1 || m.pattern == 2 || m.pattern == 4 ? litPatterned_ : lit_;
        // Switches programs only when the choice changes. `used` starts as null, so the first
        // batch always selects one.
        if (&u != used) {
            u.program.use();
            used = &u;
        }
        glUniform4fv(u.color, 1, glm::value_ptr(m.color));
        glUniform3fv(u.emission, 1, glm::value_ptr(m.emission));
        glUniform1f(u.opacity, std::clamp(m.opacity, 0.0f, 1.0f));
        glUniform2fv(u.textureOffset, 1, glm::value_ptr(m.textureOffset));
        // If a program has no use for a uniform its location is -1, and GL ignores the call, so
        // both variants can share this code.
        glUniform1i(u.pattern, m.pattern);
        // The camera's view mirrors handedness (see world_collector.h): front faces wind clockwise.
        cullFacesOf(gpu, batch, GL_CW);
        glBindVertexArray(gpu.vao);
        pointInstances(instanceBuffer_, batch.first * sizeof(glm::mat4));
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        ++stats_.drawCalls;
        stats_.triangles += gpu.indexCount / 3 * static_cast<int>(batch.count);
    }
}

// Leaves culling on or off as the last batch needed it, so callers disable it after their loop.
void Renderer::cullFacesOf(const GpuMesh& gpu, const Batch& batch, GLenum frontFace) {
    // An open mesh, such as a single sheet, can be seen from behind, so both sides are drawn. A
    // closed one hides its back faces anyway, and leaving them out saves work.
    if (!gpu.closed) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A mirrored model turns the winding of its triangles around: where front faces are GL_CW, a
    // mirrored batch uses GL_CCW. Without the swap its front would be culled and its inside shown.
    glFrontFace(batch.mirrored ? (frontFace == GL_CW ? GL_CCW : GL_CW) : frontFace);
}

void Renderer::drawParticles(const WorldScene& world) {
    if (world.particles.empty()) return;
    scratch_.clear();
    // Eight floats a particle, in the layout the constructor gave attributes 1 and 2: position,
    // size, then colour.
    for (const Billboard& b : world.particles)
        scratch_.insert(scratch_.end(), {b.position.x, b.position.y, b.position.z, b.size,
                                         b.color.r, b.color.g, b.color.b, b.color.a});
    const glm::mat4 inverseView = glm::inverse(world.view);
    particle_.use();
    glUniformMatrix4fv(particle_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj_));
    // Columns 0 and 1 of the inverse view are the camera's right and up axes in world space, which
    // lets the shader turn each quad towards the camera.
    glUniform3fv(particle_.uniform("uCameraRight"), 1, glm::value_ptr(glm::vec3(inverseView[0])));
    glUniform3fv(particle_.uniform("uCameraUp"), 1, glm::value_ptr(glm::vec3(inverseView[1])));
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadInstances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                 scratch_.data(), GL_STREAM_DRAW);
    // Six corner vertices for each particle. They are blended in the order of the scene's list, as
    // nothing is sorted here.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(world.particles.size()));
    ++stats_.drawCalls;
    stats_.triangles += 2 * static_cast<int>(world.particles.size());
}

// Everything the UI program needs except the indices: font texels, uniforms and vertices. drawUi
// and redrawUiTiles share it and differ in the indices they upload, which refer to these same
// vertices.
void Renderer::prepareUi(const UiBatch& ui, int width, int height) {
    glActiveTexture(GL_TEXTURE0);
    atlas_.uploadFont(fonts_);
    ui_.use();
    glUniform2f(ui_.uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    // Unit 0 is for the shapes and unit 1 for a range's picture, which bindPicture binds there.
    glUniform1i(ui_.uniform("uShapes"), 0);
    glUniform1i(ui_.uniform("uPicture"), 1);
    glUniform2fv(ui_.uniform("uFontScale"), 1, glm::value_ptr(UiAtlas::fontScale()));
    glUniform2fv(ui_.uniform("uIconOrigin"), 1, glm::value_ptr(UiAtlas::iconOrigin()));
    glUniform2fv(ui_.uniform("uIconCell"), 1, glm::value_ptr(UiAtlas::iconCell()));
    glUniform1i(ui_.uniform("uIconColumns"), UiAtlas::kIconColumns);
    glUniform1i(ui_.uniform("uIconCount"), UiAtlas::kIcons);
    glUniform1f(ui_.uniform("uIconExtent"), UiAtlas::kIconExtent);
    glUniform1f(ui_.uniform("uIconRange"), UiAtlas::kIconRange);
    // Left bound on return, so that the index buffer drawUi binds next is recorded in the UI's
    // vertex array.
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.vertices().size() * sizeof(UiVertex)),
                 ui.vertices().data(), GL_STREAM_DRAW);
}

// Draws the whole batch into the bound framebuffer, one call per range. Used when the UI cannot be
// kept in a texture.
void Renderer::drawUi(const UiBatch& ui, int width, int height) {
    if (ui.ranges().empty()) return;
    prepareUi(ui, width, height);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(ui.indices().size() * sizeof(std::uint32_t)),
                 ui.indices().data(), GL_STREAM_DRAW);
    for (const UiRange& range : ui.ranges()) {
        if (range.clip) {
            // Rounded outwards, so partly covered pixels are kept: a clip from 10.3 to 20.6
            // becomes 10 to 21, which is 11 pixels. The scissor takes whole pixels with the origin
            // at the bottom left.
            const glm::ivec2 lo = glm::floor(range.clip->min);
            const glm::ivec2 hi = glm::ceil(range.clip->max);
            // An empty clip shows nothing, and a negative size would be a GL error. Skipping is
            // harmless to later ranges, since each one sets or disables the scissor for itself.
            if (hi.x <= lo.x || hi.y <= lo.y) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        bindPicture(range);
        // The offset is in bytes, so the range's first index is multiplied by 4: index 30 starts
        // at byte 120.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(range.firstIndex * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(range.indexCount / 3);
    }
    // The scissor would otherwise also limit later clears and blits.
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::bindPicture(const UiRange& range) {
    // A range without a picture leaves unit 1 as it was.
    if (!range.picture) return;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, pictures_.texture(range.picture));
    // Unit 0 is the active one between steps, and code that binds textures later counts on that.
    glActiveTexture(GL_TEXTURE0);
}

// Makes sure that a texture of the screen's size is there to keep the UI in; false means drawing
// it directly. A refusal by the device is remembered, so it is tried and logged only once.
bool Renderer::keepUiTexture(int width, int height) {
    if (uiTextureFailed_) return false;
    if (width == uiWidth_ && height == uiHeight_) return true;
    if (!uiFramebuffer_) {
        glGenFramebuffers(1, &uiFramebuffer_);
        glGenTextures(1, &uiTexture_);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, uiTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture is copied to the screen pixel by pixel, so no filtering is wanted. Without
    // mipmaps the default minifying filter would leave it incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, uiFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, uiTexture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Unbound, since redrawUiTiles draws into this texture next and it must not be on a unit that
    // the UI program samples.
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!complete) {
        log_.write("Renderer: the UI is drawn whole every frame on this device");
        uiTextureFailed_ = true;
        return false;
    }
    // What the texture held is gone: every tile is drawn again.
    uiTiles_.forget();
    // Stored only after success, as an equal size is what lets the early return above treat the
    // texture as usable.
    uiWidth_ = width;
    uiHeight_ = height;
    return true;
}

// Brings the changed parts of the UI texture up to date; an unchanged UI costs nothing here.
void Renderer::redrawUiTiles(const UiBatch& ui, int width, int height) {
    if (uiTiles_.dirty().empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, uiFramebuffer_);
    // The changed runs are emptied, then only the quads that reach them are drawn, each range's
    // share under its run's scissor. Blended over nothing, the texture holds colours already
    // weighted by their cover, and the cover itself.
    glEnable(GL_SCISSOR_TEST);
    // Transparent black, so that places the UI no longer covers let the world through. The scissor
    // limits each clear to its run, and the untouched tiles keep their content.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    for (const PixelRect& r : uiTiles_.dirty()) {
        glScissor(r.x, r.y, r.width, r.height);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (!uiTiles_.redraws().empty()) prepareUi(ui, width, height);
    // These indices refer to the batch's full vertex list, which prepareUi uploads.
    const std::vector<std::uint32_t>& indices = uiTiles_.redrawIndices();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    for (const UiRedraw& redraw : uiTiles_.redraws()) {
        glScissor(redraw.scissor.x, redraw.scissor.y, redraw.scissor.width, redraw.scissor.height);
        // `range` leads back to the batch's own range, whose picture the redrawn quads need.
        bindPicture(ui.ranges()[redraw.range]);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(redraw.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(redraw.firstIndex * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(redraw.indexCount / 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Lays the kept UI over the picture on the screen, drawing only the rectangles it covers so that
// empty areas cost no blending.
void Renderer::copyUiTexture(int width, int height) {
    uiCopyVertices_.clear();
    for (const PixelRect& r : uiTiles_.covered()) {
        const glm::vec2 lo(r.x, r.y), hi(r.x + r.width, r.y + r.height);
        // Two triangles for each rectangle, six corners in screen pixels.
        uiCopyVertices_.insert(uiCopyVertices_.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
    }
    if (uiCopyVertices_.empty()) return;
    uiCopy_.use();
    glUniform2f(uiCopy_.uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(uiCopy_.uniform("uUi"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, uiTexture_);
    // The colours already contain their alpha, so they are added in full. White at half cover is
    // stored as 0.5 with alpha 0.5; over a world value of 0.2 it gives 0.5 + 0.2 * 0.5 = 0.6. The
    // usual source factor would apply the cover twice.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiCopyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiCopyBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(uiCopyVertices_.size() * sizeof(glm::vec2)),
                 uiCopyVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiCopyVertices_.size()));
    // Taken off the unit again, because the next frame may draw into this texture.
    glBindTexture(GL_TEXTURE_2D, 0);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(uiCopyVertices_.size() / 3);
}

// Saves the lower left width x height pixels of the framebuffer bound for reading, which after
// draw() is the screen. Call it before the buffers are swapped, as the back buffer's content is
// undefined after that.
bool Renderer::writePng(const std::string& path, int width, int height) {
    // The cast makes the product std::size_t from the first factor on, so a large picture does not
    // overflow int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Waits until the GPU has finished all drawing so far, so it is costly within a running frame.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Screenshots are opaque whatever the framebuffer's alpha holds.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // GL rows start at the bottom; PNG rows at the top.
    stbi_flip_vertically_on_write(1);
    // The last argument is the row stride: four bytes a pixel without padding, as read above. The
    // call returns 0 when the file cannot be written, for example because its directory does not
    // exist.
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        log_.writef("Renderer: screenshot {} could not be written", path);
        return false;
    }
    return true;
}

}  // namespace render
