// Scenes and the build list. A scene is a name and a builder that makes its objects and sets
// their settings (the scene's content). Scenes are added in build order (the index of each is
// its build position); a load by name or position takes effect at the start of the next frame:
// the old scene's objects are destroyed (kept objects stay), the new ones are built, then
// created in creation order. An unknown name or position is logged and loads nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/environment.h"

namespace engine {

class Runtime;
class SceneObject;

// The scene being built, handed to its builder.
class Scene {
  public:
    Scene(Runtime& runtime, std::string name, int index)
        : runtime_(runtime), name_(std::move(name)), index_(index) {}
    Runtime& runtime() const { return runtime_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }
    // A new root object of this scene.
    SceneObject& create(std::string name);

  private:
    Runtime& runtime_;
    std::string name_;
    int index_;
};

using SceneBuilder = std::function<void(Scene&)>;

class Scenes {
  public:
    explicit Scenes(Runtime& runtime) : runtime_(runtime) {}

    // Appends a scene to the build list; returns its build position.
    int add(std::string name, SceneBuilder builder);
    void load(std::string_view name);
    void load(int index);
    int count() const { return static_cast<int>(entries_.size()); }
    const std::string& nameAt(int index) const { return entries_.at(index).name; }
    int indexOf(std::string_view name) const;
    // The loaded scene ("" and -1 before the first load).
    const std::string& currentName() const { return current_; }
    int currentIndex() const { return currentIndex_; }
    bool loadPending() const { return pending_.has_value(); }
    // How many loads have taken effect; services use it to notice a scene change.
    std::uint64_t loadCount() const { return loads_; }
    // The loaded scene's light and air: the defaults at each load, then what its builder set.
    Environment& environment() { return environment_; }
    const Environment& environment() const { return environment_; }

    // Runs a pending load; called by the runtime at step 2 of a frame.
    void applyPending();

  private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    Runtime& runtime_;
    std::vector<Entry> entries_;
    std::optional<int> pending_;
    std::string current_;
    int currentIndex_ = -1;
    std::uint64_t loads_ = 0;
    Environment environment_;
};

}  // namespace engine
