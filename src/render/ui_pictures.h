// The GPU copies of the UI's run-time pictures (engine::Picture). The renderer asks for the
// texture of a range's picture while it draws the UI: the first ask uploads it, later asks
// return the same texture and send the pixels again only when the picture's version has moved
// on. Copies are keyed by the picture's address and hold it weakly, so one whose last Image
// has gone is freed by releaseUnused() (called once a frame, after the UI is drawn) and a new
// picture that takes a dead one's address is never shown the old pixels. The GL calls come in
// as three functions, which keeps this bookkeeping testable without a context.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/ui_widgets.h"

namespace render {

struct PictureUploads {
    // Makes a texture holding the picture's pixels; returns its name.
    std::function<unsigned(const engine::Picture&)> create;
    // Sends the picture's pixels again into the texture made for it.
    std::function<void(unsigned, const engine::Picture&)> update;
    std::function<void(unsigned)> destroy;
};

// The OpenGL ES uploads: RGBA8 textures, linear filtering, clamped at the edges.
PictureUploads glPictureUploads();

class PictureTextures {
  public:
    explicit PictureTextures(PictureUploads uploads) : uploads_(std::move(uploads)) {}
    // Frees every copy still held.
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // The texture showing `picture` as it is now (0 for none).
    unsigned texture(const std::shared_ptr<const engine::Picture>& picture);
    // Frees the copies of pictures that no longer exist.
    void releaseUnused();
    std::size_t size() const { return copies_.size(); }

  private:
    struct Copy {
        unsigned texture = 0;
        std::uint64_t version = 0;
        std::weak_ptr<const engine::Picture> owner;
    };
    PictureUploads uploads_;
    std::unordered_map<const engine::Picture*, Copy> copies_;
};

}  // namespace render
