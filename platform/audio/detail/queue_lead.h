#pragma once
// How far ahead of the device the mixer keeps its queue. The queue must
// outlast the longest gap between two top-ups (a long frame), or the device
// runs dry and plays silence; so after a long gap the lead grows to cover one
// as long again, and then shrinks back slowly, so that sound effects are not
// held back longer than they need.

#include <algorithm>

namespace platform::detail {

class QueueLead {
  public:
    // Room kept beyond the longest gap: the device takes its sound in blocks.
    static constexpr double kMargin = 0.02;
    // Seconds of lead given back per second of steady frames.
    static constexpr double kShrinkRate = 0.01;

    QueueLead(double minimum, double maximum) : minimum_(minimum), maximum_(maximum) {}

    // The queue was topped up `seconds` after the top-up before.
    void toppedUpAfter(double seconds) {
        seconds = std::max(0.0, seconds);
        longest_ = std::max(seconds, longest_ - seconds * kShrinkRate);
    }
    [[nodiscard]] double seconds() const {
        return std::clamp(longest_ + kMargin, minimum_, maximum_);
    }

  private:
    double minimum_;
    double maximum_;
    double longest_ = 0.0;
};

}  // namespace platform::detail
