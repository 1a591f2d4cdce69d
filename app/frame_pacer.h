#pragma once
// Pacing of a windowed main loop to a frame rate, so a player's phone or
// laptop does not draw frames the display never shows.
//
//   app::FramePacer pacer(app::FramePacer::Mode::Limit, 60.0);
//   for (;;) {
//       pacer.frameStarted(now());
//       runFrame(...);
//       sleepUntil(pacer.wakeTime(now()));
//   }
//
// Limit: each frame lasts at least 1/rate seconds from the start of the one
// before. BehindVsync: the buffer swap is expected to wait for the display;
// a frame that still came back in well under a period (vsync not honoured,
// as under many virtual displays) is held to the period instead, while a
// frame the swap already held is not delayed at all. Unpaced: never waits.
// A frame that ran late starts the schedule afresh instead of rushing the
// next ones to catch up.

#include <chrono>

namespace app {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;
    enum class Mode { Unpaced, Limit, BehindVsync };

    FramePacer(Mode mode, double framesPerSecond);

    void frameStarted(Clock::time_point now);
    // When the next frame may start; `now` or earlier means at once.
    [[nodiscard]] Clock::time_point wakeTime(Clock::time_point now) const;

    [[nodiscard]] Mode mode() const { return mode_; }
    [[nodiscard]] Clock::duration period() const { return period_; }

  private:
    Mode mode_;
    Clock::duration period_;
    Clock::time_point start_{};
    bool started_ = false;
};

}  // namespace app
