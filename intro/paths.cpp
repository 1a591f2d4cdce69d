#include "intro/paths.h"

#include <algorithm>
#include <cmath>

namespace intro {

using platform::Vec3;

namespace {

// Below this sine the two directions count as parallel: the arc's plane is
// not defined well enough to follow.
constexpr float kParallelSine = 1e-6f;

}  // namespace

Vec3 linearPath(Vec3 start, Vec3 target, float s) {
    s = std::clamp(s, 0.0f, 1.0f);
    return start + (target - start) * s;
}

Vec3 sphericalPath(Vec3 start, Vec3 target, float s) {
    s = std::clamp(s, 0.0f, 1.0f);
    const float startLength = glm::length(start);
    const float targetLength = glm::length(target);
    if (startLength == 0.0f || targetLength == 0.0f) return linearPath(start, target, s);
    const Vec3 from = start / startLength;
    const Vec3 to = target / targetLength;
    const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    // Same direction: the straight line is the arc; opposite: no arc is shorter.
    if (sine < kParallelSine) return linearPath(start, target, s);
    const Vec3 direction = (std::sin((1.0f - s) * angle) * from + std::sin(s * angle) * to) / sine;
    return direction * (startLength + (targetLength - startLength) * s);
}

float smoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 3.0f * t * t - 2.0f * t * t * t;
}

}  // namespace intro
