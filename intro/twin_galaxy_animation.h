#pragma once
// The twin galaxy: for a window of bars the free particles are drawn into two
// swirling clusters. Every frame two attracting points stand opposite each
// other about (0, 0, 50) on an ellipse tilted out of the x-z plane; the pair
// turns about that centre and closes in on it while the pull grows, and both
// points go to every particle's gravity with the current strength.
//
//   // each frame while the clock is in bars 32 to 57:
//   TwinGalaxyAnimation::UpdateFrame(32, 57, world.clock().deltaTime());
//
// Over the window (normalizedT from 0 to 1) the radius falls from 55 to 0,
// slowly at first; the pull rises quickly from 0 to -220; the turn rate stays
// near 0.0029 and rises to 0.0095 only near the end. The state is
// class-wide; resetStaticState() puts it back to its start, as a new visit of
// the intro needs.

#include <vector>

#include "intro/static_state.h"
#include "platform/core/math.h"

namespace intro {

class TwinGalaxyAnimation {
  public:
    TwinGalaxyAnimation() = delete;

    // --- Design names: kept as the game's design spells them ---
    // One step of the formation over the bars firstBar..lastBar (both
    // included), `deltaTime` being this frame's game time.
    static void UpdateFrame(int firstBar, int lastBar, float deltaTime);

    // Seconds accumulated over all calls.
    static float t() { return t_; }
    // Progress through the window: 0 at its start, 1 at its end (and beyond
    // if the calls go on).
    static float normalizedT() { return normalizedT_; }
    // Distance of each attractor from the centre, before the tilt.
    static float radius() { return radius_; }
    static float radialOffset() { return radialOffset_; }
    // Orbit angle in radians, without the offset.
    static float radian() { return radian_; }
    static float rotationSpeed() { return rotationSpeed_; }
    // Offset of the first attractor from the centre.
    static platform::Vec3 orbit() { return orbit_; }
    // The centre of the pair.
    static platform::Vec3 offset() { return offset_; }
    // The two attractors of the latest frame.
    static const std::vector<platform::Vec3>& targets() { return targets_; }
    // Gravity magnitude handed to the particles in the latest frame.
    static float force() { return force_; }
    // --- end of design names ---

  private:
    static constexpr float& t_ = classState.twinGalaxy.t;
    static constexpr float& normalizedT_ = classState.twinGalaxy.normalizedT;
    static constexpr float& radius_ = classState.twinGalaxy.radius;
    static constexpr float& radialOffset_ = classState.twinGalaxy.radialOffset;
    static constexpr float& radian_ = classState.twinGalaxy.radian;
    static constexpr float& rotationSpeed_ = classState.twinGalaxy.rotationSpeed;
    static constexpr platform::Vec3& orbit_ = classState.twinGalaxy.orbit;
    static constexpr platform::Vec3& offset_ = classState.twinGalaxy.offset;
    static constexpr std::vector<platform::Vec3>& targets_ = classState.twinGalaxy.targets;
    static constexpr float& force_ = classState.twinGalaxy.force;
};

}  // namespace intro
