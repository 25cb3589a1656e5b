// The OpenGL ES 3.0 renderer. It owns every GL object of the game: the programs, the GPU
// copies of meshes (uploaded once per mesh and version), the font atlas, the surface textures,
// the sun's shadow map, the target of the world pass and the streamed buffers of instances,
// particles and UI. Each frame the app hands it the world scene and the UI batch
// that the collectors filled from the runtime; it draws, in this order: the shadow casters
// into the shadow map, then into the world target the opaque meshes (instanced batches, near
// to far), the sky into what they left uncovered, see-through meshes and particles; then the UI
// ranges with their scissors and run-time pictures (the UI shapes smooth their own edges, so
// they skip the multisampling; glyphs and icons come from the UI atlas, ui_atlas.h); and last
// the world resolved onto the screen with the UI over it. The world
// target is multisampled where the device offers it and drawn at the quality that holds the
// frame rate (world_resolution.h: a smaller scale, stretched onto the screen, and on the slowest
// devices no multisampling); the UI is always at full resolution, kept drawn in a texture of
// its own where only the tiles that changed are drawn again (ui_tiles.h). A world drawn smaller
// is stretched onto the screen with the UI's texture laid over it in one pass; a world drawn at
// the screen's size gets the tiles that hold any UI copied over it. Where
// the context multisamples by itself, the world is drawn straight to the screen at full size.
// It decides nothing about the game. Made after the GL context and destroyed before it.
#pragma once

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/font_atlas.h"
#include "render/gl_program.h"
#include "render/ui_atlas.h"
#include "render/ui_batch.h"
#include "render/ui_pictures.h"
#include "render/ui_tiles.h"
#include "render/world_resolution.h"
#include "render/world_scene.h"

namespace engine {
class Log;
}

namespace render {

// The passes of a frame, in the order they are drawn, as timed when pass timing is on.
enum class Pass { Plan, Shadow, Opaque, Sky, SeeThrough, Ui, Screen };
inline constexpr int kPassCount = 7;
inline constexpr const char* kPassNames[kPassCount] = {
    "plan", "shadow map", "opaque", "sky", "see-through and particles", "UI", "onto the screen"};

// Seconds spent in each pass over the frames timed: as the clock on the wall runs, and as the
// processor time of every thread of the program (the driver's too), which is steadier when
// other work shares the processor.
struct PassTimes {
    double seconds[kPassCount] = {};
    double processorSeconds[kPassCount] = {};
    int frames = 0;
};

class Renderer {
  public:
    // Compiles the programs and loads the bundled faces from `fontDirectory`; a missing font
    // is logged and text is then left out, the game still runs.
    Renderer(engine::Log& log, const std::string& fontDirectory);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    FontAtlas& fonts() { return fonts_; }

    // Draws one frame into the current framebuffer of `width` x `height` pixels.
    void draw(const WorldScene& world, const UiBatch& ui, int width, int height);
    // Whether the display paces the frames (vsync or a frame-rate cap); on by default. Free-
    // running frames hold the frame rate's goal without the pacing's tolerance.
    void setFramesPaced(bool paced) { resolution_ = WorldResolution(60.0, paced); }
    // A developer's measure: holds the world's quality at `step` of its ladder, -1 lets the
    // frame rate pick it again (world_resolution.h).
    void holdWorldQuality(int step);
    // Counts of the last frame.
    const DrawStats& stats() const { return stats_; }
    // A developer's measure: with it on, the GL is finished after every pass and the time each
    // took is added up (which makes the frame slower: a pipelining driver loses its overlap).
    void setPassTiming(bool on) {
        timingPasses_ = on;
        passTimes_ = {};
    }
    const PassTimes& passTimes() const { return passTimes_; }
    // Frees the GPU copies of meshes that no longer exist (call after a scene change).
    void releaseUnusedMeshes();
    std::size_t cachedMeshes() const { return meshes_.size(); }

    // The current framebuffer as a PNG; false (and a log line) when it cannot be written.
    bool writePng(const std::string& path, int width, int height);

  private:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        std::uint64_t version = 0;
        BoundingSphere bounds;
        bool closed = false;  // drawn with the faces turned away from the view skipped
        // A new mesh may take a dead one's address; the weak owner tells them apart.
        std::weak_ptr<const engine::Mesh> owner;
    };
    const GpuMesh& mesh(const std::shared_ptr<const engine::Mesh>& source);
    void upload(GpuMesh& gpu, const std::shared_ptr<const engine::Mesh>& source);
    void freeMesh(GpuMesh& gpu);
    // Keeps the instances of `plan` that `viewProj` may see; with `casters` only opaque meshes
    // smaller than the shadowed area (the ground receives shadows but casts none).
    void cullBatches(const WorldScene& world, BatchPlan& plan, const glm::mat4& viewProj,
                     bool casters);
    void resizeTarget(int width, int height, int samples);
    // Steps the world's quality by the time since the last frame; logs a change.
    void pickWorldScale(int width, int height);
    // Puts the world drawn into the target and the UI onto the screen: the world resolved, and
    // stretched when it was drawn smaller, the UI's texture laid over it in the same pass; with
    // `toTarget` false the world is on the screen already. `cachedUi` says whether the UI is in
    // its texture (keepUiTexture) or is yet to be drawn whole.
    void present(const UiBatch& ui, int width, int height, bool toTarget, bool cachedUi);
    void drawShadowMap(const WorldScene& world);
    void drawSky(const WorldScene& world);
    void drawMeshes(const WorldScene& world, bool transparent);
    void drawParticles(const WorldScene& world);
    // Draws the UI's ranges straight onto the screen, each with its scissor and picture.
    void drawUi(const UiBatch& ui, int width, int height);
    // Sets the UI program's uniforms and streams the batch's vertices.
    void prepareUi(const UiBatch& ui, int width, int height);
    // Makes the UI's texture the screen's size; false when the device cannot draw into one.
    bool keepUiTexture(int width, int height);
    // Draws the quads over the tiles that changed into the UI's texture, after emptying them.
    void redrawUiTiles(const UiBatch& ui, int width, int height);
    // Blends the UI's texture onto the screen over the tiles that hold any UI.
    void copyUiTexture(int width, int height);
    // Binds the picture a range shows, if any, to the UI program's picture unit.
    void bindPicture(const UiRange& range);
    // Culls the back faces of a closed mesh's batch; `frontFace` is the winding of front
    // faces in the pass, which a mirrored batch turns round.
    void cullFacesOf(const GpuMesh& gpu, const Batch& batch, GLenum frontFace);
    // A lit program and where it takes what each material sets, found once.
    struct LitProgram {
        explicit LitProgram(Program linked);
        Program program;
        GLint color, emission, opacity, textureOffset, pattern;
    };
    // Sets the uniforms that stay the same for every mesh of a frame on one lit program.
    void setLitUniforms(const Program& lit, const WorldScene& world);
    // With pass timing on, finishes the GL and books the time since the last mark to `pass`.
    void endPass(Pass pass);

    engine::Log& log_;
    FontAtlas fonts_;
    // The patterns' pixel work is left out of the program that draws every other mesh.
    LitProgram lit_, litPatterned_;
    Program sky_, sun_, depth_, particle_, ui_, uiCopy_, present_;
    UiAtlas atlas_;
    std::unordered_map<const void*, GpuMesh> meshes_;
    BatchPlan plan_, casters_;
    std::vector<glm::mat4> instances_;
    std::vector<float> scratch_;
    GLuint instanceBuffer_ = 0;
    GLuint quadBuffer_ = 0, quadInstances_ = 0, quadVao_ = 0;
    GLuint skyVao_ = 0;
    GLuint uiVao_ = 0, uiVertices_ = 0, uiIndices_ = 0;
    // The UI kept drawn at the screen's size: only the tiles that changed are drawn again.
    UiTiles uiTiles_;
    GLuint uiFramebuffer_ = 0, uiTexture_ = 0, uiCopyVao_ = 0, uiCopyBuffer_ = 0;
    int uiWidth_ = 0, uiHeight_ = 0;
    bool uiTextureFailed_ = false;
    std::vector<glm::vec2> uiCopyVertices_;
    PictureTextures pictures_{glPictureUploads()};
    GLuint surfaceTextures_ = 0;
    GLuint shadowFramebuffer_ = 0, shadowTexture_ = 0;
    // The world target (multisampled when samples_ > 0) and, for one drawn smaller than the
    // screen, the single-sample texture it resolves into before it is stretched.
    GLuint targetFramebuffer_ = 0, targetColor_ = 0, targetDepth_ = 0;
    GLuint resolveFramebuffer_ = 0, resolveTexture_ = 0;
    // The most samples the device offers (0: none), and what the target was made with.
    int samples_ = 0, targetWidth_ = 0, targetHeight_ = 0, targetSamples_ = 0;
    // False where the context multisamples by itself: the world then goes straight to the screen.
    bool ownTarget_ = true;
    WorldResolution resolution_;
    bool qualityHeld_ = false;  // a quality held since the last frame, not yet logged
    std::chrono::steady_clock::time_point lastFrame_{};
    // The colour format of the screen's own buffer: a resolve into it must match it exactly.
    GLenum targetFormat_ = GL_RGBA8;
    DrawStats stats_;
    bool timingPasses_ = false;
    PassTimes passTimes_;
    std::chrono::steady_clock::time_point passStart_{};
    std::clock_t passProcessorStart_ = 0;
    glm::mat4 viewProj_{1.0f}, sunViewProj_{1.0f};
};

}  // namespace render
