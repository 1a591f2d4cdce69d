#include "app/scenes/intro/intro_particles.h"

#include <cmath>
#include <cstdint>

#include "intro/gravity.h"
#include "intro/mover.h"
#include "intro/planetesimal.h"
#include "platform/physics/rigid_body_3d.h"
#include "platform/render/instanced_point.h"

namespace app {

using platform::Rgba;
using platform::Vec3;

namespace {

// Warm white-gold, bright enough to read as lit from within on the night sky.
const Rgba kParticleColor{1.0f, 0.86f, 0.58f, 1.0f};
constexpr float kParticleSize = 0.95f;
constexpr float kParticleDrag = 0.3f;

// A small generator of its own, so the stars do not depend on (or disturb)
// the world's random numbers that the titles draw from.
class StarPlacer {
  public:
    explicit StarPlacer(std::uint32_t seed) : state_(seed) {}
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }

  private:
    std::uint32_t state_;
};

}  // namespace

platform::Template planetesimalTemplate() {
    return {"Planetesimal", [](platform::GameObject& o) {
                auto& body = o.addComponent<platform::RigidBody3D>();
                body.setUseGravity(false);
                body.setDrag(kParticleDrag);
                o.addComponent<intro::Gravity>();
                o.addComponent<intro::Mover>();
                o.addComponent<intro::Planetesimal>();
                o.addComponent<platform::InstancedPoint>(kParticleColor, kParticleSize);
            }};
}

platform::GameObject& addStarShell(platform::World& world, int count) {
    platform::GameObject& shell = world.createObject("StarShell");
    StarPlacer random(20261224u);
    for (int i = 0; i < count; ++i) {
        // Uniform directions: z uniform in -1..1 and an even angle about it.
        const float z = 2.0f * random.next() - 1.0f;
        const float a = 6.2831853f * random.next();
        const float r = 500.0f + 400.0f * random.next();
        const float ring = std::sqrt(1.0f - z * z);
        const Vec3 at = r * Vec3(ring * std::cos(a), ring * std::sin(a), z);
        const float shade = 0.35f + 0.45f * random.next();
        platform::GameObject& star = world.createObject("Star", &shell);
        star.transform().setLocalPosition(at);
        star.addComponent<platform::InstancedPoint>(Rgba{0.75f * shade, 0.82f * shade, shade, 1.0f},
                                                    2.0f + 2.5f * random.next());
    }
    return shell;
}

}  // namespace app
