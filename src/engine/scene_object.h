// A scene object: name, tag, active flag, a transform, children and components. Objects are
// made by the runtime (Scene::create, SceneObject::createChild, Runtime::instantiate) and owned
// by it; game code holds them through Ref. Activation follows the tree: an object is active in
// the hierarchy when it and all its parents are active, and that flag is kept up to date here
// so the per-frame lists can read it without walking the tree.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {

class Runtime;
namespace detail {
template <class Space>
class TriggerWorld;
}  // namespace detail

class SceneObject : public Object {
  public:
    SceneObject(Runtime& runtime, std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";

    Runtime& runtime() const { return runtime_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    // Moves this object under `parent` (null: a root), keeping its world pose if asked.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    SceneObject& createChild(std::string childName);
    // The direct child of that name, or null.
    SceneObject* child(std::string_view childName) const;
    // A descendant by path of names, "a/b/c", or null.
    SceneObject* find(std::string_view path) const;
    std::size_t childCount() const { return children_.size(); }
    SceneObject& childAt(std::size_t index) const { return *children_.at(index); }
    const std::vector<SceneObject*>& children() const { return children_; }
    // This object's index among its parent's children.
    std::size_t siblingIndex() const;

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component), frameCallsOf<T>());
        return ref;
    }
    template <class T>
    T* get() const {
        for (const auto& c : components_) {
            if (!c->alive()) continue;
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* found = c->alive() ? dynamic_cast<T*>(c.get()) : nullptr)
                out.push_back(found);
        return out;
    }
    // This object first, then its descendants depth-first.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* found = get<T>()) return found;
        for (SceneObject* c : children_)
            if (T* found = c->getInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Runtime;
    friend class Scene;
    friend class Transform;
    friend class Physics;
    template <class Space>
    friend class detail::TriggerWorld;
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* found : getAll<T>()) out.push_back(found);
        for (SceneObject* c : children_) c->collect<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> component, const FrameCalls* calls);
    void refreshActive(bool parentActive);

    Runtime& runtime_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t order_ = 0;
    std::uint32_t scene_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool kept_ = false;
    bool physicsTouched_ = false;
    // What a transform's move reads of its object lies just before it. Static colliders the 3D
    // and the 2D world hold on this object: while any, a move of the transform is reported to
    // the physics (physicsTouched_: reported since the last step).
    std::uint16_t staticColliders_[2] = {0, 0};
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Transform transform_;
};

}  // namespace engine
