// BrakePointMarker: shows on the track where the player's train would come to rest if the
// player held the brake from now on: the locomotive's braking distance at its speed with the
// full service brake (what the brake button and Space apply), over the grades of the way
// ahead, along the route as the junctions are set (rail/stopping_point.h). The marker spans the
// engine's length there (its Plate, a unit long, is stretched to it and the Nose and Tail bars
// stand at its ends) and is coloured, through its one Material, when the whole engine would stand
// on the platform (the same window as the HUD's "At platform"), in InsideColour, and in
// OutsideColour otherwise. It is hidden while the train stands or rolls back, when the brakes could
// not stop it on the way ahead, once the run is over, and for good when the player turned the
// marker off ("BrakeMarker", shell/DrivingAids.h). Runs after the frame's physics and driving, in
// onAfterFrame, so it shows the speed the frame ended with.
#pragma once

#include <memory>
#include <optional>

#include "engine/material.h"
#include "engine/runtime.h"
#include "services/rail/track.h"

namespace game {

class TrainDriver;

class BrakePointMarker : public engine::Behaviour {
  public:
    engine::Ref<TrainDriver> Driver;  // the train driven and the platform
    engine::Ref<engine::SceneObject> Marker, Plate, Nose, Tail;
    std::shared_ptr<engine::Material> Material;  // drawn with by all three parts
    glm::vec4 InsideColour{0.2f, 1.0f, 0.4f, 1.0f}, OutsideColour{1.0f, 0.3f, 0.15f, 1.0f};
    float MinimumSpeed = 0.5f;  // m/s: slower than this, the train is as good as stopped
    float Lift = 0.2f;          // metres above the track's centreline: on the railheads

    // Where the engine's centre would stop; none while the marker would not show.
    std::optional<rail::TrackPosition> stopPoint() const;
    bool stopsInsidePlatform(rail::TrackPosition stop) const;
    bool enabledByPlayer() const { return enabled_; }

    void onCreate() override;
    void onAfterFrame() override;

  private:
    void fitToEngine(float length);
    bool enabled_ = true;
    float fittedLength_ = 0.0f;
};

}  // namespace game
