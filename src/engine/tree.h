// The data a procedural tree is built from: trunk and crown sizes and the seed of its shape.
// Content builds a tree's mesh from it and leaves it on the tree's object; it is plain data
// with no callbacks, so a scene full of trees costs nothing per frame.
#pragma once

#include <cstdint>

#include "engine/behaviour.h"

namespace engine {

struct TreeDef {
    float height = 6.0f;  // metres, ground to crown top
    float trunkRadius = 0.25f;
    float crownRadius = 2.0f;
    bool conifer = false;  // a cone crown instead of a round one
    std::uint32_t seed = 1;
};

class Tree final : public Component, public TreeDef {
  public:
    Tree() = default;
    explicit Tree(const TreeDef& def) : TreeDef(def) {}
};

}  // namespace engine
