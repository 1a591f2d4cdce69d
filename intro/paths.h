#pragma once
// The curves along which movers fly their objects, in single precision. The
// fraction s is clamped to 0..1.

#include "platform/core/math.h"

namespace intro {

// start + (target - start) * s.
platform::Vec3 linearPath(platform::Vec3 start, platform::Vec3 target, float s);

// Bends around the world origin: the direction turns from start's to
// target's at an even angular rate along the shorter arc while the length
// changes evenly from |start| to |target|. Where no arc is defined (either
// point at the origin, or the two in opposite directions) the path is the
// straight line.
platform::Vec3 sphericalPath(platform::Vec3 start, platform::Vec3 target, float s);

// 3t^2 - 2t^3 for t clamped to 0..1: starts and ends at rest.
float smoothStep(float t);

}  // namespace intro
