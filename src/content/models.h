// Procedural models: the six trains and everything that stands beside the track, built from the
// engine's mesh builders. The level scene, the garage and the boarding scene share them.
//
// A train is an engine object and, if asked, its wagons; both are new children of the given
// parent, the wagons siblings of the engine (a physics train moves each car's body on its
// own). The engine faces +z with its centre at its object's origin and the rail top at y = 0;
// it carries two door children tagged "TrainLeftDoor" and "TrainRightDoor". Models carry only
// their looks (meshes, the wheels' turner, smoke): colliders, bodies and game components are
// the caller's.
//
// Scenery comes from a ModelKit, which builds each shape once and shares it between every copy
// made through it (a level's ninety trees are a handful of meshes).
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/runtime.h"
#include "engine/tree.h"

namespace content {

inline constexpr int kTrainModelCount = 6;

struct TrainModel {
    engine::SceneObject* engine = nullptr;  // valid during the build that made it
    std::vector<engine::SceneObject*> wagons;
    float engineLength = 14.0f;
    float wagonLength = 12.0f;
    glm::vec3 engineSize{3.0f, 4.2f, 14.0f};  // the engine's body box, for its colliders
    // Where the cab view's eye sits, in the engine's own space: at a driver's eye height and
    // just clear of the front end, so nothing of the engine stands before it.
    glm::vec3 cabEye{0.0f, 3.2f, 7.3f};
};

// The name train `trainIndex` is shown under in the garage ("EXPRESS" ... "STEAM").
const char* trainName(int trainIndex);
// How many wagons train `trainIndex` pulls.
int wagonCount(int trainIndex);
// Builds train `trainIndex` (0..5; others build train 0) under `parent`.
TrainModel buildTrain(engine::SceneObject& parent, int trainIndex, bool withWagons);

enum class VehicleKind { Car, Van, Bus };
enum class ObstacleKind { Rocks, Buffer, Cows, Barrier };

class ModelKit {
  public:
    ModelKit();

    // The shared material of every vertex-coloured model.
    const std::shared_ptr<engine::Material>& material() const { return material_; }

    // Each makes a new child of `parent` at its local origin, standing on y = 0.
    engine::SceneObject& tree(engine::SceneObject& parent, const engine::TreeDef& def);
    engine::SceneObject& building(engine::SceneObject& parent, glm::vec3 size, int style);
    engine::SceneObject& rock(engine::SceneObject& parent, float size);
    engine::SceneObject& hill(engine::SceneObject& parent, float radius, float height);
    engine::SceneObject& diamond(engine::SceneObject& parent);
    // A platform of `length` along +z, its track-side edge at x = 0 and its deck to +x.
    engine::SceneObject& platform(engine::SceneObject& parent, float length);
    engine::SceneObject& stationBuilding(engine::SceneObject& parent);
    engine::SceneObject& bufferStop(engine::SceneObject& parent);
    engine::SceneObject& obstacle(engine::SceneObject& parent, ObstacleKind kind);
    engine::SceneObject& roadVehicle(engine::SceneObject& parent, VehicleKind kind,
                                     glm::vec4 colour);
    // One car of another train (a freight or passenger consist), facing +z.
    engine::SceneObject& otherTrainCar(engine::SceneObject& parent, bool locomotive,
                                       glm::vec4 colour);
    // A sign board whose face uses `face` (its texture offset scrolls).
    engine::SceneObject& signBoard(engine::SceneObject& parent,
                                   std::shared_ptr<engine::Material> face);

    // Rails and sleepers along a centreline sampled every couple of metres.
    std::shared_ptr<const engine::Mesh> railsMesh(const std::vector<glm::vec3>& centreline) const;

  private:
    engine::SceneObject& place(engine::SceneObject& parent, const char* name,
                               const std::shared_ptr<const engine::Mesh>& mesh);
    std::shared_ptr<const engine::Mesh> cached(int key, engine::Mesh (*make)(int variant),
                                               int variant);

    std::shared_ptr<engine::Material> material_;
    std::map<int, std::shared_ptr<const engine::Mesh>> meshes_;
};

}  // namespace content
