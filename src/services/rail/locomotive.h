// What every train on the rails shares: the driver's controls, the train's ratings, its place
// on the network, its speed and odometer, and the layout of its consist (the engine object,
// then its wagons behind it). SplineLocomotive and PhysicsTrain derive from it and differ only
// in how a car is moved to its place; the HUD, the autopilot and the outcome code hold a
// Locomotive and treat both alike.
//
// At each physics step, in this order: the motion model (train_ratings.h) advances the speed on
// the slope under the engine; the engine's place moves that far along the network (crossing
// junctions as they are set at that moment, stopping dead at a track end that leads nowhere);
// then the engine and each wagon are moved to their places, a wagon's centre lying
// engineLength/2 + wagonGap + wagonLength/2 behind the one in front, measured along the
// track. Cars face along the track's tangent (heading and pitch, no roll). Nothing allocates
// per step.
#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "services/rail/track.h"
#include "services/rail/track_component.h"
#include "services/rail/train_ratings.h"

namespace engine {
class SceneObject;
}

namespace rail {

class Locomotive : public engine::Behaviour, public TrainControls {
  public:
    explicit Locomotive(const TrainRatings& ratings = trainRatings(0)) : ratings_(ratings) {}

    // The consist, settings of the scene. Wagons may be children of the engine object or
    // siblings; either way they are placed in world space.
    float engineLength = 14.0f;
    float wagonLength = 12.0f;
    float wagonGap = 1.0f;
    std::vector<engine::Ref<engine::SceneObject>> wagons;

    const TrainRatings& ratings() const { return ratings_; }
    void setRatings(const TrainRatings& ratings) { ratings_ = ratings; }

    // Puts the engine's centre at `at` on the network of `rails` and the whole consist in
    // place at once. Until then the train stands still wherever the scene put it.
    void placeOn(TrackComponent& rails, TrackPosition at);
    const RailNetwork* network() const;
    TrackPosition trackPosition() const { return at_; }

    // m/s, positive forward along the track; at most the top speed either way.
    float speed() const { return speed_; }
    void setSpeed(float metresPerSecond);
    // The speed readout: km/h, never negative (a train rolling back reads its speed too).
    float speedKmh() const;
    // Odometer: metres travelled in either direction since it was made.
    float distanceTravelled() const { return odometer_; }
    // Metres this train needs to stop from `metresPerSecond` with the brake at `brakeInput`,
    // on the slope under the engine now.
    float brakingDistance(float metresPerSecond, float brakeInput) const;
    // Metres from the engine's centre back to the centre of wagon `index`.
    float wagonOffset(std::size_t index) const;

    void onPhysicsStep() override;

  protected:
    // Moves one car (the engine object or a wagon) to a place on the track during a step.
    virtual void moveCar(engine::SceneObject& car, glm::vec3 position, glm::quat rotation,
                         float dt) = 0;
    // True while the train is held fast: it neither moves along the track nor gains speed
    // (its cars are still put to their places, which then stand still).
    virtual bool held() const { return false; }

  private:
    template <class Move>
    void placeConsist(Move&& move);

    TrainRatings ratings_;
    engine::Ref<TrackComponent> rails_;
    TrackPosition at_;
    float speed_ = 0.0f;
    float odometer_ = 0.0f;
};

}  // namespace rail
