// Draws a mesh with a material at its object's transform. The mesh is shared, immutable data;
// the material is shared too (`sharedMaterial`) until someone asks the renderer for
// material(): that makes the renderer's own copy on first use, puts it in `sharedMaterial`
// and keeps handing it out, so fading one obstacle does not fade every object that shares its
// material. Assigning another shared material later makes material() copy that one instead.
#pragma once

#include <memory>

#include "engine/behaviour.h"
#include "engine/material.h"
#include "engine/mesh.h"

namespace engine {

class MeshRenderer final : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> shape, std::shared_ptr<Material> materialToShare)
        : mesh(std::move(shape)), sharedMaterial(std::move(materialToShare)) {}

    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;  // null: the renderer's default material

    // This renderer's own material, copied from the shared one on first use.
    const std::shared_ptr<Material>& material();
    // Whether material() has made this renderer's own copy and it is still in use.
    bool hasOwnMaterial() const { return own_ && own_ == sharedMaterial; }

  private:
    std::shared_ptr<Material> own_;
};

}  // namespace engine
