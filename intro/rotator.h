#pragma once
// Turns its scene object by a slowly wandering angular rate: each frame the
// rate (degrees per second, the same about all three axes) is read from
// Perlin noise at a coordinate that advances by `speed` per second.
//
//   auto& rotator = object.addComponent<intro::Rotator>();
//   rotator.Initialize(0.05f, 8.0f);  // the magnitude becomes 8 on the first frame anyway

#include "platform/core/component.h"

namespace intro {

class Rotator : public platform::Component {
  public:
    // --- Design names: kept as the game's design spells them ---
    // Noise coordinate advance per second of game time. With 0 the rate
    // never changes.
    float speed = 0.0f;
    // The noise coordinate.
    float t = 0.0f;
    // The current angular rate, degrees per second.
    float noise = 0.0f;
    // Scale of the rate; 8 from the first frame on.
    float rotationMagnitude = 0.0f;

    void Initialize(float speed, float rotationMagnitude);
    // --- end of design names ---

  protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace intro
