// Particle effects simulated on the CPU in game time (they stand still at time scale 0). A
// ParticleSystem emits from its object's world position into a cone around the object's up
// axis; particles then fly in world space, pulled down by gravity, fading out over their life.
// The renderer draws live particles() as camera-facing billboards.
//
// One play(): `burst` particles at once, then `emissionRate` per second, for `duration`
// seconds; a looping system starts a new cycle (with its burst) every `duration` seconds until
// stop(). stop() ends emission and lets the live particles finish; clear() drops them.
// isPlaying() is true while the system emits or any particle lives. Each frame (its per-frame
// callback) ages and moves the particles, drops the dead ones, then emits. Storage for
// `maxParticles` is taken at the first play, so a running effect allocates nothing per frame.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/behaviour.h"

namespace engine {

struct Particle {
    glm::vec3 position{0.0f};  // world
    glm::vec3 velocity{0.0f};  // world units per second
    glm::vec4 colour{1.0f};    // alpha fades to 0 over the life when fadeOut is set
    float size = 1.0f;         // billboard edge, world units
    float age = 0.0f;          // seconds
    float lifetime = 1.0f;     // seconds
};

// Settings of a particle system, for `add<ParticleSystem>(ParticleSystemDef{.burst = 30})`.
struct ParticleSystemDef {
    int burst = 10;             // particles at the start of each cycle
    float emissionRate = 0.0f;  // particles per second while emitting
    float duration = 1.0f;      // seconds of one cycle
    bool looping = false;
    float lifetime = 1.0f;  // seconds
    float speed = 2.0f;     // world units per second at birth
    float spread = 180.0f;  // half-angle of the emission cone in degrees; 180 all round
    float size = 0.2f;
    glm::vec4 colour{1.0f};
    bool fadeOut = true;
    float gravity = 0.0f;  // multiples of 9.81 m/s², downwards
    int maxParticles = 1000;
    bool playOnCreate = false;
    std::uint32_t seed = 1;  // taken when the system is made; the same seed, the same effect
};

class ParticleSystem : public Behaviour {
  public:
    ParticleSystem() = default;
    explicit ParticleSystem(const ParticleSystemDef& def)
        : settings(def), random_(def.seed ? def.seed : 1) {}

    ParticleSystemDef settings;

    void play();
    void stop() { emitting_ = false; }
    void clear() { particles_.clear(); }
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void onCreate() override;
    void onFrame() override;

  private:
    void emit(int count);
    float random01();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;  // fractional particles owed by the emission rate
    std::uint32_t random_ = 1;
};

}  // namespace engine
