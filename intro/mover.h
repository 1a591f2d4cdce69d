#pragma once
// Flies its object along a timed path, out of the hands of physics.
//
//   mover.MoveTo(target, 2.0f, 0.5f, false);      // after 0.5 s, 2 s to target, then held
//   mover.SpreadAround(10.0f, 1.0f, 0.0f, false); // drift to a random nearby point
//   mover.MoverFinished.add(this, &Owner::OnMoverFinished);  // drift velocity
//
// Each request waits out its delay; the first request whose delay ends stops
// everything else on the mover (requests still waiting, a motion, a hold, an
// unfinished spread) and starts its own motion, which sets the rigid body's
// velocity to zero once and from then on places the object every frame. A
// move eases in and out and then holds the object at its target until a
// later request takes over. A spread runs at an even pace to a random point
// of a cube of edge `range` centred where it began, then reports the mean
// velocity of the drift through MoverFinished and lets the object go. A time
// of 0 or less makes the motion a jump.
//
// The object must carry a RigidBody3D.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/sequence.h"

namespace platform {
class RigidBody3D;
}

namespace intro {

class Mover : public platform::Component {
  public:
    Mover() { disableFrameCalls(); }

    // --- Design names: kept as the game's design spells them ---
    // Raised by a spread that ran to its end, with its drift velocity.
    platform::Event<platform::Vec3> MoverFinished;

    // Centres the random offset of a spread.
    const platform::Vec3 halfVector{0.5f, 0.5f, 0.5f};

    void MoveTo(platform::Vec3 target, float time, float delay, bool sphericalLerp);
    void SpreadAround(float range, float time, float delay, bool sphericalLerp);
    // --- end of design names ---

  private:
    // --- Design names: kept as the game's design spells them ---
    platform::Sequence DelayMoveTo(platform::Vec3 target, float time, float delay,
                                   bool sphericalLerp);
    platform::Sequence PerformMoveTo(platform::Vec3 target, float time, bool sphericalLerp);
    platform::Sequence DelaySpreadAround(float range, float time, float delay, bool sphericalLerp);
    platform::Sequence PerformSpreadAround(float range, float time, bool sphericalLerp);
    // --- end of design names ---

    platform::RigidBody3D& body();
    platform::Vec3 position() const;
    void place(platform::Vec3 worldPosition);

    platform::RigidBody3D* body_ = nullptr;
    // The parent's world-to-local matrix, kept until the parent changes.
    const platform::GameObject* placedParent_ = nullptr;
    std::uint64_t placedParentVersion_ = 0;
    platform::Mat4 parentInverse_{1.0f};
    bool parentIsIdentity_ = true;  // a container at the origin, unturned and unscaled
};

}  // namespace intro
