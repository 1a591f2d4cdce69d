#include "platform/core/clock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

int Clock::advance(double realSeconds) {
    ++frameCount_;
    if (std::exchange(holdNext_, false) && unscaledDelta_ > 0.0f)
        realSeconds = std::min(realSeconds, static_cast<double>(unscaledDelta_));
    // A real frame longer than kMaxFrameTime (a stall) counts as kMaxFrameTime;
    // fixed frame times are taken as they are.
    double frame = std::clamp(realSeconds, 0.0, kMaxFrameTime);
    if (captureFrameRate_ > 0) {
        frame = 1.0 / captureFrameRate_;
    } else if (fixedFrameTime_ > 0.0) {
        frame = fixedFrameTime_;
    }

    unscaledDelta_ = static_cast<float>(frame);
    unscaledTime_ += frame;
    const double scaled = frame * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;
    // An exponential average: steady enough for display, quick to follow a change.
    smoothDelta_ =
        frameCount_ == 1 ? deltaTime_ : smoothDelta_ + 0.2f * (deltaTime_ - smoothDelta_);

    if (fixedStep_ <= 0.0f) return 0;
    stepAccumulator_ += scaled;
    // A tiny tolerance keeps a frame of exactly one step from losing it to rounding.
    const double step = fixedStep_;
    int steps = static_cast<int>(std::floor((stepAccumulator_ + 1e-9) / step));
    if (steps > maxSteps_) {
        steps = maxSteps_;
        stepAccumulator_ = steps * step;  // drop what cannot be caught up
    }
    stepAccumulator_ = std::max(0.0, stepAccumulator_ - steps * step);
    stepFraction_ = static_cast<float>(std::clamp(stepAccumulator_ / step, 0.0, 1.0));
    return steps;
}

}  // namespace platform
