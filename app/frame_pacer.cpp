#include "app/frame_pacer.h"

#include <algorithm>

namespace app {

FramePacer::FramePacer(Mode mode, double framesPerSecond)
    : mode_(framesPerSecond > 0.0 ? mode : Mode::Unpaced),
      period_(framesPerSecond > 0.0 ? std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(1.0 / framesPerSecond))
                                    : Clock::duration::zero()) {}

void FramePacer::frameStarted(Clock::time_point now) {
    // On schedule, a limited frame counts from when it was due, so that the
    // little each sleep oversleeps does not add up; one that started a whole
    // period late sets the schedule from its own start.
    const Clock::time_point due = start_ + period_;
    const bool onSchedule = started_ && mode_ == Mode::Limit && now >= due && now - due < period_;
    start_ = onSchedule ? due : now;
    started_ = true;
}

FramePacer::Clock::time_point FramePacer::wakeTime(Clock::time_point now) const {
    if (mode_ == Mode::Unpaced || !started_) return now;
    const Clock::duration took = now - start_;
    // Behind vsync, a swap that waited for the display took most of a period.
    if (mode_ == Mode::BehindVsync && took >= period_ * 3 / 4) return now;
    return std::max(now, start_ + period_);
}

}  // namespace app
