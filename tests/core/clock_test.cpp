// Game time across pauses and stalls: waits and delayed removals that begin
// after a pause still last their full game time, stalls are cut to the cap,
// and fixed steps follow game time exactly.

#include <gtest/gtest.h>

#include "platform/core/world.h"

using namespace platform;

namespace {

class Waiter : public Component {
  public:
    bool done = false;
    Sequence waitFor(double seconds) {
        co_await waitSeconds(seconds);
        done = true;
    }
};

class StepCounter : public Module {
  public:
    int steps = 0;
    void fixedStep(World&, float) override { ++steps; }
};

struct PausedWorld : ::testing::Test {
    World world;
    void SetUp() override { world.clock().setFixedFrameTime(0.1); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.runFrame(0.1);
    }
    // One second of play, then a long pause, then play again.
    void playPauseResume() {
        frames(10);
        world.clock().setTimeScale(0.0f);
        frames(30);
        world.clock().setTimeScale(1.0f);
    }
};

}  // namespace

TEST_F(PausedWorld, AWaitStartedAfterAPauseLastsItsGameTime) {
    auto& waiter = world.createObject("w").addComponent<Waiter>();
    playPauseResume();
    waiter.startSequence(waiter.waitFor(0.5));
    frames(4);
    EXPECT_FALSE(waiter.done);  // 0.4 s of the 0.5
    frames(1);
    EXPECT_TRUE(waiter.done);
}

TEST_F(PausedWorld, AWaitStartedDuringAPauseBeginsCountingWhenPlayResumes) {
    auto& waiter = world.createObject("w").addComponent<Waiter>();
    frames(10);
    world.clock().setTimeScale(0.0f);
    waiter.startSequence(waiter.waitFor(0.3));
    frames(30);
    EXPECT_FALSE(waiter.done);
    world.clock().setTimeScale(1.0f);
    frames(2);
    EXPECT_FALSE(waiter.done);
    frames(1);
    EXPECT_TRUE(waiter.done);
}

TEST_F(PausedWorld, ADelayedRemovalAskedForAfterAPauseLastsItsGameTime) {
    auto& object = world.createObject("doomed");
    ObjectRef ref(object);
    playPauseResume();
    world.remove(object, 0.5f);
    frames(4);
    EXPECT_TRUE(ref);
    frames(1);
    EXPECT_FALSE(ref);
}

TEST(Clock, AStallAdvancesGameTimeByTheCapOnlyAndTheNextFrameByItsOwnSteps) {
    World world;
    auto& counter = world.addModule<StepCounter>();
    world.clock().setFixedStep(0.02f);
    world.clock().setMaxStepsPerFrame(100);

    world.runFrame(0.02);
    ASSERT_EQ(counter.steps, 1);
    world.runFrame(5.0);  // a five-second stall
    EXPECT_DOUBLE_EQ(world.clock().preciseTime(), 0.02 + Clock::kMaxFrameTime);
    EXPECT_EQ(counter.steps, 1 + 5);  // the capped 0.1 s is five steps

    world.runFrame(0.02);
    EXPECT_EQ(counter.steps, 1 + 5 + 1);
}

TEST(Clock, AFrameBeyondTheStepLimitDropsWhatItCannotCatchUp) {
    World world;
    auto& counter = world.addModule<StepCounter>();
    world.clock().setFixedStep(0.01f);
    world.clock().setMaxStepsPerFrame(4);
    world.runFrame(0.1);  // ten steps due, four allowed
    EXPECT_EQ(counter.steps, 4);
    world.runFrame(0.01);  // the six left behind are not caught up now
    EXPECT_EQ(counter.steps, 5);
}

TEST(Clock, SixHundredFramesOfOneStepEachTakeExactlySixHundredSteps) {
    World world;
    auto& counter = world.addModule<StepCounter>();
    world.clock().setFixedStep(1.0f / 60.0f);
    world.clock().setFixedFrameTime(1.0 / 60.0);
    for (int i = 0; i < 600; ++i) world.runFrame(1.0 / 60.0);
    EXPECT_EQ(counter.steps, 600);
    EXPECT_NEAR(world.clock().preciseTime(), 10.0, 1e-9);
}

// The frame after a scene load measures the time the load took; it counts as
// one ordinary frame, whatever the load cost, and the frames after it by
// their own length again.
TEST(Clock, TheFrameAfterASceneLoadCountsAsTheFrameBeforeIt) {
    struct Case {
        double loadFrame;  // real seconds of the frame after the load
        double counted;
    };
    for (const Case c : {Case{0.5, 0.02}, Case{0.05, 0.02}, Case{0.01, 0.01}}) {
        World world;
        auto& counter = world.addModule<StepCounter>();
        world.clock().setFixedStep(0.02f);
        world.scenes().add("Next", [](World&) {});
        world.runFrame(0.02);
        world.loadScene("Next");
        world.runFrame(0.02);  // builds the scene at its end
        ASSERT_EQ(counter.steps, 2);
        world.runFrame(c.loadFrame);
        EXPECT_FLOAT_EQ(world.clock().unscaledDeltaTime(), static_cast<float>(c.counted))
            << c.loadFrame;
        EXPECT_EQ(counter.steps, c.counted >= 0.02 ? 3 : 2) << c.loadFrame;
        world.runFrame(0.04);
        EXPECT_FLOAT_EQ(world.clock().unscaledDeltaTime(), 0.04f) << c.loadFrame;
    }
}
