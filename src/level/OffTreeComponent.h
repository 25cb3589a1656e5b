// OffTreeComponent: once the scene starts, strips the tree components (the data a procedural
// tree was built from) off every active tree of the loaded scene. The trees' objects, meshes
// and renderers stay; only the build data goes, which nothing needs during a run.
#pragma once

#include <vector>

#include "engine/runtime.h"
#include "engine/tree.h"

namespace game {

class OffTreeComponent : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Tree>> Trees;

    void onCreate() override;
};

}  // namespace game
