// Scene objects: the tree, activation and component attachment. Activation changes are
// computed for the whole subtree first, then the runtime runs the enable, disable and
// first-activation creation callbacks in tree order.
#include "engine/scene_object.h"

#include <algorithm>

#include "engine/runtime.h"

namespace engine {

// Keeps the object tree and each object's cached active flag in step, and hands the consequences
// to the runtime. setActive and setParent both change a link or flag, let refreshActive push the
// result down the subtree, and call activate or deactivate only if this object's own hierarchy
// flag flipped. Components enter through attach, which passes them to the runtime's adopt.
SceneObject::SceneObject(Runtime& runtime, std::string objectName)
    : name(std::move(objectName)), runtime_(runtime), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active || !alive()) return;
    activeSelf_ = active;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    // Under an inactive parent, setActive(true) changes only activeSelf_: the hierarchy flag stays
    // false, so no callbacks run.
    if ((active && parentActive) == activeInHierarchy_) return;
    refreshActive(parentActive);
    if (activeInHierarchy_) {
        runtime_.activate(*this);
    } else {
        runtime_.deactivate(*this);
    }
}

void SceneObject::refreshActive(bool parentActive) {
    activeInHierarchy_ = activeSelf_ && parentActive;
    // Components without a slot have no frame state to update.
    for (const auto& c : components_)
        if (c->frameSlot_ != Component::kNoSlot) runtime_.refreshFrameState(*c);
    for (SceneObject* c : children_) c->refreshActive(activeInHierarchy_);
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // The world pose must be read before the parent link changes, since afterwards it would be
    // computed through the new parent.
    const glm::vec3 worldPosition = transform_.position();
    const glm::quat worldRotation = transform_.rotation();
    const glm::vec3 worldScale = transform_.lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    ++runtime_.hierarchyChanges_;
    transform_.moved();
    if (keepWorldPose) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1);
        // World scale 6 under a parent of scale 2 gives local scale 3.
        transform_.setLocalScale(worldScale / parentScale);
    }
    // Still the result under the old parent, until refreshActive overwrites it.
    const bool was = activeInHierarchy_;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (was != activeInHierarchy_) {
        if (activeInHierarchy_) {
            runtime_.activate(*this);
        } else {
            runtime_.deactivate(*this);
        }
    }
}

SceneObject& SceneObject::createChild(std::string childName) {
    return runtime_.createObject(std::move(childName), this);
}

SceneObject* SceneObject::child(std::string_view childName) const {
    for (SceneObject* c : children_)
        if (c->alive() && c->name == childName) return c;
    return nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        // For "a/b" the first pass looks up "a" and leaves "b"; the second finds no slash, looks
        // up "b" and empties the path. A missing name makes it null and ends the loop.
        at = at->child(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path yields null, not this object.
    return const_cast<SceneObject*>(at == this ? nullptr : at);
}

std::size_t SceneObject::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                    siblings.begin());
}

void SceneObject::attach(std::unique_ptr<Component> component, const FrameCalls* calls) {
    // Taken before the move below empties the pointer.
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    runtime_.adopt(c, calls);
}

}  // namespace engine
