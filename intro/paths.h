#pragma once
// The curves along which movers fly their objects, in single precision. The
// fraction s is clamped to 0..1.

#include "platform/core/math.h"

namespace intro {

// start + (target - start) * s.
[[nodiscard]] platform::Vec3 linearPath(platform::Vec3 start, platform::Vec3 target, float s);

// Bends around the world origin: the direction turns from start's to
// target's at an even angular rate along the shorter arc while the length
// changes evenly from |start| to |target|. Where no arc is defined (either
// point at the origin, or the two in opposite directions) the path is the
// straight line.
[[nodiscard]] platform::Vec3 sphericalPath(platform::Vec3 start, platform::Vec3 target, float s);

// 3t^2 - 2t^3 for t clamped to 0..1: starts and ends at rest.
[[nodiscard]] float smoothStep(float t);

// One path from start to target, linear or spherical, prepared once so that
// each point along it costs a few multiplications (and one sine and cosine
// on a spherical path).
class Path {
  public:
    Path(platform::Vec3 start, platform::Vec3 target, bool spherical);
    platform::Vec3 at(float s) const;

  private:
    platform::Vec3 start_, target_;
    bool arc_ = false;
    // The arc: start's direction, the direction a quarter turn on toward
    // target's in their plane, the angle between them and the two lengths.
    platform::Vec3 from_{0.0f}, across_{0.0f};
    float angle_ = 0.0f, startLength_ = 0.0f, targetLength_ = 0.0f;
};

}  // namespace intro
