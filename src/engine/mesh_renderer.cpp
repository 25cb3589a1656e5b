// The renderer's own material copy.
#include "engine/mesh_renderer.h"

namespace engine {

const std::shared_ptr<Material>& MeshRenderer::material() {
    if (!hasOwnMaterial()) {
        own_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                              : std::make_shared<Material>();
        // Storing the copy here is what makes hasOwnMaterial() true next time; without it every
        // call would copy again.
        sharedMaterial = own_;
    }
    return own_;
}

}  // namespace engine
