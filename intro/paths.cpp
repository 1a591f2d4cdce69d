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
    return Path(start, target, false).at(s);
}

Vec3 sphericalPath(Vec3 start, Vec3 target, float s) {
    return Path(start, target, true).at(s);
}

float smoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 3.0f * t * t - 2.0f * t * t * t;
}

Path::Path(Vec3 start, Vec3 target, bool spherical) : start_(start), target_(target) {
    if (!spherical) return;
    startLength_ = glm::length(start);
    targetLength_ = glm::length(target);
    if (startLength_ == 0.0f || targetLength_ == 0.0f) return;
    from_ = start / startLength_;
    const Vec3 to = target / targetLength_;
    const float cosine = std::clamp(glm::dot(from_, to), -1.0f, 1.0f);
    angle_ = std::acos(cosine);
    const float sine = std::sin(angle_);
    // Same direction: the straight line is the arc; opposite: no arc is shorter.
    if (sine < kParallelSine) return;
    // The part of `to` square to `from`, of length sin(angle).
    across_ = (to - from_ * cosine) / sine;
    arc_ = true;
}

Vec3 Path::at(float s) const {
    s = std::clamp(s, 0.0f, 1.0f);
    if (!arc_) return start_ + (target_ - start_) * s;
    if (s == 1.0f) return target_;
    const float turned = s * angle_;
    const Vec3 direction = from_ * std::cos(turned) + across_ * std::sin(turned);
    return direction * (startLength_ + (targetLength_ - startLength_) * s);
}

}  // namespace intro
