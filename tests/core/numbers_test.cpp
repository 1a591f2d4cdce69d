/*
 * Checks seeded random values, noise and the frame clock. The random and noise cases sample many
 * points and test ranges. The clock cases run frames and show that a configured frame time
 * replaces the time passed to runFrame, and that time scale affects game time but not unscaled
 * time.
 */
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

using namespace platform;

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        const float x = a.range(0.0f, 100.0f);
        ASSERT_EQ(x, b.range(0.0f, 100.0f));
        ASSERT_GE(x, 0.0f);
        ASSERT_LE(x, 100.0f);
        const int k = a.index(3);
        // Drawn and dropped to keep b in step with a; otherwise the next range comparison would
        // use different positions in the sequence.
        b.index(3);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 3);
        sawLow |= k == 0;
        sawHigh |= k == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range yields 0.
    EXPECT_EQ(a.index(0), 0);
}

TEST(PerlinNoise, StaysInZeroToOneAndIsSmooth) {
    // Both start at the opposite end of the range, so the samples pull them outwards.
    float lo = 1, hi = 0;
    for (float x = -20; x < 20; x += 0.37f) {
        for (float y = -20; y < 20; y += 0.41f) {
            const float v = perlinNoise(x, y);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            EXPECT_NEAR(v, perlinNoise(x + 0.001f, y), 0.01f);
        }
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    // A flat 0.5 would pass the range checks; these two demand a real spread.
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 0.7f);
    EXPECT_FLOAT_EQ(perlinNoise(3, 4), 0.5f);  // zero at lattice points
}

TEST(Clock, FixedFrameTimeTimeScaleAndCaptureRate) {
    World world;
    world.clock().setFixedFrameTime(0.25);
    world.runFrame(0.9);
    EXPECT_EQ(world.clock().frameCount(), 1);
    EXPECT_FLOAT_EQ(world.clock().deltaTime(), 0.25f);
    // A paused frame still counts: frameCount reaches 3 below, while time() stays at 0.25.
    world.clock().setTimeScale(0.0f);
    world.runFrame(0.9);
    EXPECT_FLOAT_EQ(world.clock().deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(world.clock().unscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(world.clock().time(), 0.25f);
    world.clock().setTimeScale(1.0f);
    world.clock().setCaptureFrameRate(50);  // wins over the fixed frame time
    world.runFrame(0.9);
    EXPECT_FLOAT_EQ(world.clock().deltaTime(), 0.02f);
    EXPECT_EQ(world.clock().frameCount(), 3);
}

TEST(Clock, FixedStepsFollowGameTimeWithACap) {
    struct Steps : Module {
        int count = 0;
        void fixedStep(World&, float) override { ++count; }
    };
    World world;
    auto& steps = world.addModule<Steps>();
    world.clock().setFixedFrameTime(1.0 / 60.0);
    for (int i = 0; i < 60; ++i) world.runFrame(0);
    EXPECT_EQ(steps.count, 50);  // one second of 0.02 s steps
    world.clock().setTimeScale(0.0f);
    world.runFrame(0);
    EXPECT_EQ(steps.count, 50);
    world.clock().setTimeScale(1.0f);
    world.clock().setFixedFrameTime(0.1);
    // 0.1 s would call for 5 steps of 0.02 s; the cap allows 3, so 50 becomes 53.
    world.clock().setMaxStepsPerFrame(3);
    world.runFrame(0);
    EXPECT_EQ(steps.count, 53);
}
