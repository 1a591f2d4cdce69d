#include "intro/twin_galaxy_animation.h"

#include <cmath>

#include "intro/animation_manager.h"
#include "intro/math_utility.h"
#include "intro/sequencer.h"

namespace intro {

using platform::Vec3;

void TwinGalaxyAnimation::UpdateFrame(int firstBar, int lastBar, float deltaTime) {
    const int bars = lastBar - firstBar + 1;
    normalizedT_ = t_ / (Sequencer::BarDuration() * static_cast<float>(bars));
    // The pair closes in slowly at first and fast toward the end.
    radius_ = MathUtility::ExponentialInterpolation(55.0f, 0.0f, 2.6f, normalizedT_);
    radialOffset_ = 0.6f;

    const float theta = radian_ + radialOffset_;
    // x and y both follow cos: the ellipse lies in a plane tilted about z by
    // the angle whose tangent is 0.37.
    orbit_ = Vec3(radius_ * std::cos(theta), radius_ * 0.37f * std::cos(theta),
                  -(radius_ * std::sin(theta)));
    offset_ = Vec3(0.0f, 0.0f, 50.0f);
    targets_ = {orbit_ + offset_, -orbit_ + offset_};

    // Negative: the pull rises quickly from nothing.
    force_ = MathUtility::ExponentialInterpolation(0.0f, -220.0f, 0.4f, normalizedT_);
    AnimationManager::SetGravity(force_, targets_);

    rotationSpeed_ = MathUtility::ExponentialInterpolation(0.0029f, 0.0095f, 14.0f, normalizedT_);
    // Recomputed from the time so far, not accumulated.
    radian_ = rotationSpeed_ * 60.0f * t_;
    t_ += deltaTime;
}

}  // namespace intro
