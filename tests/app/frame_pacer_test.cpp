#include "app/frame_pacer.h"

#include <gtest/gtest.h>

using app::FramePacer;
using namespace std::chrono_literals;

namespace {

// Runs frames that each take `work` before the pacer is asked, starting each
// at the wake time it gave (plus `oversleep`); returns the start times.
std::vector<FramePacer::Clock::time_point> run(FramePacer& pacer, int frames,
                                               FramePacer::Clock::duration work,
                                               FramePacer::Clock::duration oversleep = 0ms) {
    std::vector<FramePacer::Clock::time_point> starts;
    FramePacer::Clock::time_point now{};
    for (int i = 0; i < frames; ++i) {
        starts.push_back(now);
        pacer.frameStarted(now);
        now += work;
        const auto wake = pacer.wakeTime(now);
        if (wake > now) now = wake + oversleep;
    }
    return starts;
}

TEST(FramePacer, ALimitKeepsTheRateWhateverEachSleepOversleeps) {
    FramePacer pacer(FramePacer::Mode::Limit, 60.0);
    const auto starts = run(pacer, 601, 2ms, 80us);
    // 600 periods of 1/60 s: ten seconds, not ten plus 600 oversleeps.
    EXPECT_NEAR(std::chrono::duration<double>(starts.back() - starts.front()).count(), 10.0, 1e-3);
}

TEST(FramePacer, ALateFrameIsNotCaughtUpByRushingTheNextOnes) {
    FramePacer pacer(FramePacer::Mode::Limit, 50.0);  // 20 ms
    FramePacer::Clock::time_point t{};
    pacer.frameStarted(t);
    t += 70ms;  // a stall of three and a half periods
    EXPECT_EQ(pacer.wakeTime(t), t);
    pacer.frameStarted(t);
    t += 1ms;
    EXPECT_EQ(pacer.wakeTime(t), t + 19ms);
}

TEST(FramePacer, BehindVsyncAFrameTheSwapHeldIsNotDelayed) {
    FramePacer pacer(FramePacer::Mode::BehindVsync, 60.0);
    FramePacer::Clock::time_point t{};
    pacer.frameStarted(t);
    t += 16ms;  // the swap waited for the display
    EXPECT_EQ(pacer.wakeTime(t), t);
    pacer.frameStarted(t);
    t += 1ms;  // the swap did not wait: held to the period
    EXPECT_EQ(pacer.wakeTime(t), t + pacer.period() - 1ms);
}

TEST(FramePacer, UnpacedOrWithoutARateNeverWaits) {
    for (FramePacer pacer :
         {FramePacer(FramePacer::Mode::Unpaced, 60.0), FramePacer(FramePacer::Mode::Limit, 0.0)}) {
        const auto starts = run(pacer, 11, 1ms);
        EXPECT_EQ(starts.back() - starts.front(), 10ms);
        EXPECT_EQ(pacer.mode(), FramePacer::Mode::Unpaced);
    }
}

}  // namespace
