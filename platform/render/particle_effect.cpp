/*
 * Simulates an effect's particles on the CPU. play() resets the timers, reseeds the generator and
 * leaves a burst pending; simulate() then emits that burst, ages and moves what lives, and pays
 * out the timed emission through emit(). After stop() the particles already out keep moving,
 * because simulate() advances them before it looks at playing_.
 */
#include "platform/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace platform {

ParticleEffect::ParticleEffect() : Drawable(Kind::ParticleEffect) {}

void ParticleEffect::onEnable() {
    if (playOnEnable) play();
}

void ParticleEffect::onUpdate() {
    simulate(world().clock().deltaTime());
}

float ParticleEffect::random01() {
    // SplitMix64: small, fast and the same everywhere.
    std::uint64_t z = (rngState_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The shift leaves 24 bits, as many as a float holds exactly, so no rounding can bring the
    // result up to 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleEffect::play() {
    particles_.clear();
    playing_ = true;
    playTime_ = 0.0f;
    emissionDebt_ = 0.0f;
    ++playCount_;
    rngState_ = (static_cast<std::uint64_t>(randomSeed) << 32) ^ playCount_;
    burstPending_ = true;
}

void ParticleEffect::stop(bool clear) {
    playing_ = false;
    burstPending_ = false;
    if (clear) particles_.clear();
}

void ParticleEffect::emit(int count) {
    const Vec3 origin(transform().drawMatrix()[3]);
    const Quat rotation = transform().rotation();
    const float base = glm::radians(directionDegrees);
    const float spread = glm::radians(std::clamp(spreadDegrees, 0.0f, 360.0f));
    for (int i = 0; i < count; ++i) {
        // Particles over the limit are dropped, not owed: simulate() has already taken them off
        // emissionDebt_.
        if (static_cast<int>(particles_.size()) >= maxParticles) return;
        const float angle = base + (random01() - 0.5f) * spread;
        const float speed = startSpeed * (0.5f + random01());
        Particle p;
        p.position = origin;
        p.velocity = rotation * Vec3(std::cos(angle), std::sin(angle), 0.0f) * speed;
        p.lifetime = startLifetime;
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleEffect::simulate(float seconds) {
    if (burstPending_) {
        burstPending_ = false;
        emit(burstCount);
    }
    if (seconds <= 0.0f) return;
    for (auto& p : particles_) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    if (duration <= 0.0f && !looping) {
        playing_ = false;
        return;
    }
    playTime_ += seconds;
    if (emissionRate > 0.0f) {
        // Only the part of the step inside the duration counts: with duration 1, a step from 0.9
        // to 1.15 emits for 0.1 seconds.
        const float emitting = std::min(seconds, std::max(0.0f, duration - (playTime_ - seconds)));
        emissionDebt_ += emissionRate * (looping ? seconds : emitting);
        // The fraction is carried over: at 10 per second and steps of 0.05 seconds, every second
        // step emits one.
        const int n = static_cast<int>(emissionDebt_);
        emissionDebt_ -= static_cast<float>(n);
        emit(n);
    }
    if (playTime_ >= duration && duration > 0.0f) {
        if (looping) {
            // The remainder counts towards the next loop; a step gives one burst however many
            // loops it spans.
            playTime_ = std::fmod(playTime_, duration);
            emit(burstCount);
        } else {
            playing_ = false;
        }
    }
}

}  // namespace platform
