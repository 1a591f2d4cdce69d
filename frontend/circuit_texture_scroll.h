#pragma once
// Scrolls the texture of the particle effect on the same object along its y
// axis (a moving circuit pattern behind the menu). The offset runs down from
// where the material had it and jumps back to exactly 0 once it reaches −1.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {
class ParticleEffect;
class Material;
}  // namespace platform

namespace frontend {

class CircuitTextureScroll : public platform::Component {
  public:
    // --- Design names: kept as the game's design spells them ---
    // Texture units per second along y.
    float partTextureScrollSpeed = -1.0f;
    // --- end of design names ---

  protected:
    void onStart() override;
    void onLateUpdate() override;

  private:
    // --- Design names: kept as the game's design spells them ---
    platform::ParticleEffect* ps = nullptr;
    platform::Material* particleMaterial = nullptr;
    platform::Vec2 partOffset{0.0f};
    // --- end of design names ---
};

}  // namespace frontend
