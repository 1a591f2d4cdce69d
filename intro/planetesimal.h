#pragma once
// One particle of the intro: free, when its Gravity pulls it and physics
// moves it, or allocated, when its Mover flies it and gravity is off.
//
// MoveTo and SpreadAround allocate at once, before their delay has run out,
// and hand the request to the mover. After a move the particle stays
// allocated, held at its target; a finished spread (OnMoverFinished) or
// SetFree sets it free again, and a finished spread leaves it drifting at the
// spread's mean velocity.
//
// The object must carry a RigidBody3D, a Gravity and a Mover, all looked up
// when the planetesimal is created. A planetesimal that goes leaves
// Space::planetesimals at once.

#include "intro/gravity.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {
class RigidBody3D;
}

namespace intro {

class Mover;

class Planetesimal : public platform::Component {
  public:
    Planetesimal() { disableFrameCalls(); }

    // --- Design names: kept as the game's design spells them ---
    [[nodiscard]] bool IsAllocated() const { return isAllocated; }

    void MoveTo(platform::Vec3 target, float time, float delay, bool sphericalLerp);
    void SpreadAround(float range, float time, float delay, bool sphericalLerp);
    void SetGravityForce(float gravityForce, platform::Vec3 target);
    void SetGravityForce(Gravity::ForceVectors forceVectors);
    void SetVelocity(platform::Vec3 velocity);
    void SetFree();
    // Its own mover's MoverFinished: free again, drifting at `velocity`.
    void OnMoverFinished(platform::Vec3 velocity);
    // --- end of design names ---

    [[nodiscard]] Gravity& gravityComponent() const { return *gravity; }
    [[nodiscard]] Mover& moverComponent() const { return *mover; }
    platform::RigidBody3D& rigidBody() const { return *body; }

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    // --- Design names: kept as the game's design spells them ---
    void SetAllocation(bool value);

    Gravity* gravity = nullptr;
    Mover* mover = nullptr;
    // --- end of design names ---

    platform::RigidBody3D* body = nullptr;
    bool isAllocated = false;
};

}  // namespace intro
