// The particle step: age and move, drop the dead, then emit (see particles.h).
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace engine {

constexpr float kGravity = 9.81f;

void ParticleSystem::onCreate() {
    if (settings.playOnCreate) play();
}

void ParticleSystem::play() {
    particles_.reserve(static_cast<std::size_t>(std::max(0, settings.maxParticles)));
    emitting_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    emit(settings.burst);
}

float ParticleSystem::random01() {
    // xorshift32: cheap, and the same seed replays the same effect.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::emit(int count) {
    const auto room =
        static_cast<int>(std::max(0, settings.maxParticles)) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::quat turn = t.rotation();
    const float cosSpread = std::cos(glm::radians(std::clamp(settings.spread, 0.0f, 180.0f)));
    for (int i = 0; i < count; ++i) {
        // Uniform over the spherical cap around +y: cos(theta) uniform in [cos(spread), 1].
        const float cosTheta = 1.0f - random01() * (1.0f - cosSpread);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = random01() * 2.0f * std::numbers::pi_v<float>;
        const glm::vec3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
        Particle p;
        p.position = origin;
        p.velocity = turn * local * settings.speed;
        p.colour = settings.colour;
        p.size = settings.size;
        p.lifetime = settings.lifetime;
        particles_.push_back(p);
    }
}

void ParticleSystem::onFrame() {
    const float dt = runtime().clock().delta();
    if (dt <= 0.0f) return;
    const glm::vec3 fall{0.0f, -kGravity * settings.gravity, 0.0f};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += fall * dt;
        p.position += p.velocity * dt;
        if (settings.fadeOut && p.lifetime > 0.0f)
            p.colour.a = settings.colour.a * std::max(0.0f, 1.0f - p.age / p.lifetime);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting_) return;
    cycleTime_ += dt;
    const float duration = std::max(settings.duration, 1e-3f);
    // Rate emission up to the end of this cycle, then a new cycle or the end of emission.
    emitDebt_ += settings.emissionRate * (std::min(cycleTime_, duration) - (cycleTime_ - dt));
    // A hair of slack, so that a rate times a sum of frame lengths reaches its whole count.
    const int due = static_cast<int>(emitDebt_ + 1e-4f);
    emitDebt_ -= static_cast<float>(due);
    emit(due);
    if (cycleTime_ + 1e-6f < duration) return;
    if (settings.looping) {
        cycleTime_ = std::fmod(cycleTime_, duration);
        emitDebt_ += settings.emissionRate * cycleTime_;
        emit(settings.burst);
    } else {
        emitting_ = false;
    }
}

}  // namespace engine
