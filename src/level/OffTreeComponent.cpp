// The tree-data strip; see OffTreeComponent.h.
#include "level/OffTreeComponent.h"

namespace game {

void OffTreeComponent::onCreate() {
    Trees.clear();
    for (engine::Tree* tree : runtime().findAllObjectsOf<engine::Tree>()) Trees.emplace_back(tree);
    for (auto& tree : Trees)
        if (tree) runtime().destroy(*tree);
}

}  // namespace game
