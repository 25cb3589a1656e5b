// Uploading, refreshing and freeing the textures of run-time UI pictures.
#include "render/ui_pictures.h"

#include <GLES3/gl3.h>

namespace render {

// Each of these functions needs a current GL context when it is called, not when this table is
// built.
PictureUploads glPictureUploads() {
    return {
        .create =
            [](const engine::Picture& picture) {
                GLuint texture = 0;
                glGenTextures(1, &texture);
                glBindTexture(GL_TEXTURE_2D, texture);
                // GL's default minifying filter expects mipmaps; with only level 0 uploaded, the
                // texture would be incomplete without this.
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                // Unpack alignment is context state shared with other uploads, so it is set before
                // each transfer; 1 reads the rows as tightly packed.
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width(), picture.height(), 0,
                             GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba().data());
                return static_cast<unsigned>(texture);
            },
        .update =
            [](unsigned texture, const engine::Picture& picture) {
                glBindTexture(GL_TEXTURE_2D, texture);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.width(), picture.height(), GL_RGBA,
                                GL_UNSIGNED_BYTE, picture.rgba().data());
            },
        .destroy =
            [](unsigned texture) {
                const GLuint name = texture;
                glDeleteTextures(1, &name);
            },
    };
}

// Calls the destroy function, so with the GL uploads the context must outlive this object.
PictureTextures::~PictureTextures() {
    for (auto& [key, copy] : copies_) uploads_.destroy(copy.texture);
}

// A hit with an unchanged version calls no upload function, so nothing is bound; callers must bind
// the returned name themselves.
unsigned PictureTextures::texture(const std::shared_ptr<const engine::Picture>& picture) {
    if (!picture) return 0;
    // One lookup both finds and inserts; `fresh` says that the entry is new and has no texture
    // yet.
    auto [it, fresh] = copies_.try_emplace(picture.get());
    Copy& copy = it->second;
    // The address of a picture that died and was replaced: drop the stale copy.
    if (!fresh && copy.owner.lock() != picture) {
        uploads_.destroy(copy.texture);
        copy = {};
        fresh = true;
    }
    // A picture keeps its size for life, so a new version fits the texture it had.
    if (fresh)
        copy.texture = uploads_.create(*picture);
    else if (copy.version != picture->version())
        uploads_.update(copy.texture, *picture);
    copy.version = picture->version();
    // The weak reference does not keep the picture alive, which is what lets releaseUnused()
    // notice its end.
    copy.owner = picture;
    return copy.texture;
}

void PictureTextures::releaseUnused() {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->second.owner.expired()) {
            uploads_.destroy(it->second.texture);
            // Erasing invalidates the iterator, so the loop goes on from the one returned and
            // advances by itself only when nothing was erased.
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace render
