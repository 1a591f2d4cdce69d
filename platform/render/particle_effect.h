#pragma once
// Particle effects: bursts and looping emitters of small textured quads.
//
// The effect simulates itself in its frame update with the scaled frame time
// (so it stands still while the game is paused). Particles live in world
// space: once emitted they do not follow the object. Each emission sends a
// particle from the object's position in a random direction within
// `spreadDegrees` around `directionDegrees` (measured in the object's XY
// plane, 90 = up), at `startSpeed`.
//
// Playing: with `playOnEnable` (the default) the effect restarts every time
// it becomes active and enabled, so deactivating and activating its object
// fires it again. One play emits `burstCount` particles at once, then
// `emissionRate` particles per second for `duration` seconds; with `looping`
// the play repeats every `duration` seconds until stop().
//
// Random numbers come from the effect's own generator seeded by `randomSeed`
// and the play count, so effects do not disturb the game's random sequence
// and runs repeat exactly.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/drawable.h"
#include "platform/render/image.h"
#include "platform/render/material.h"

namespace platform {

class ParticleEffect : public Drawable {
  public:
    struct Particle {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
        Rgba color;
    };

    ParticleEffect();

    // --- Settings (scene data) ---------------------------------------------
    Rgba startColor;
    float startLifetime = 1.0f;  // seconds, the same for every particle
    float startSpeed = 3.0f;     // world units per second
    float startSize = 0.1f;      // world units across
    Vec3 gravity{0.0f};          // acceleration, world units per second²
    bool fade = true;            // alpha runs down to 0 over each particle's life
    bool shrink = false;         // size runs down to 0 over each particle's life
    int burstCount = 20;         // particles at the start of each play
    float emissionRate = 0.0f;   // particles per second after the burst
    float duration = 1.0f;       // seconds of emission per play (one loop)
    bool looping = false;
    bool playOnEnable = true;
    float directionDegrees = 90.0f;
    float spreadDegrees = 360.0f;
    int maxParticles = 1000;
    int order = 0;  // draw order among sprites and effects
    bool visible = true;
    std::uint32_t randomSeed = 1;

    // The texture drawn for each particle; empty gives a soft round dot. Its
    // placement (texture offset and scale) and blending come from material().
    Image image;
    // The effect's own material (a copy: changing it touches no other effect).
    Material& material() { return material_; }
    [[nodiscard]] const Material& material() const { return material_; }

    // --- Control -------------------------------------------------------------
    // Starts a fresh play: clears running particles; the burst leaves at the
    // next simulation step (the frame update), so settings changed right
    // after play() (or after the object was copied) still apply to it.
    void play();
    // Stops emitting; particles already out live on unless `clear`.
    void stop(bool clear = false);
    [[nodiscard]] bool isPlaying() const { return playing_; }
    // True while emitting or while any particle lives.
    [[nodiscard]] bool isAlive() const { return playing_ || burstPending_ || !particles_.empty(); }
    // Advances the simulation by `seconds` (the frame update does this with
    // the frame time). A pending burst is emitted first, even for 0 seconds.
    void simulate(float seconds);

    [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }
    [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }

  protected:
    void onEnable() override;
    void onUpdate() override;

  private:
    void emit(int count);
    float random01();

    Material material_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool burstPending_ = false;
    float playTime_ = 0.0f;
    float emissionDebt_ = 0.0f;
    std::uint32_t playCount_ = 0;
    std::uint64_t rngState_ = 1;
};

}  // namespace platform
