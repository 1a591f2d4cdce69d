// The rotator: a turn rate from Perlin noise, sampled at a rate of `speed`.

#include "intro/rotator.h"

#include <gtest/gtest.h>

#include "intro_scene.h"
#include "platform/core/random.h"

using intro::Rotator;
using platform::Quat;

namespace {

class RotatorTest : public intro_test::IntroScene {
  protected:
    Rotator& rotator() { return world->createObject("Turning").addComponent<Rotator>(); }
};

float angleBetween(Quat a, Quat b) {
    // inverse(a) * b is the turn that leads from a to b; its angle comes in radians.
    return glm::degrees(glm::angle(glm::inverse(a) * b));
}

}  // namespace

TEST_F(RotatorTest, WithoutSpeedTheRateNeverChanges) {
    Rotator& r = rotator();
    frames(1);
    const float rate = r.noise;
    EXPECT_EQ(r.rotationMagnitude, 8.0f);
    frames(20);
    // With t held at 0, each frame samples the same point of the noise, so the rate stays
    // constant.
    EXPECT_EQ(r.t, 0.0f);
    EXPECT_EQ(r.noise, rate);
}

TEST_F(RotatorTest, InitializeSetsTheSamplingRateButTheMagnitudeIsEightFromTheFirstFrame) {
    Rotator& r = rotator();
    r.Initialize(0.5f, 100.0f);
    frames(1);
    EXPECT_EQ(r.speed, 0.5f);
    // The 100 given to Initialize has been replaced by 8 by the end of the first frame.
    EXPECT_EQ(r.rotationMagnitude, 8.0f);
    float previousT = r.t;
    EXPECT_FLOAT_EQ(previousT, 0.5f * kFrame);
    Quat before = r.transform().localRotation();
    float turned = 0.0f;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        // This frame's rate was read where t stood before the frame.
        EXPECT_FLOAT_EQ(r.noise, 8.0f * (platform::perlinNoise(0.0f, previousT) - 0.5f));
        EXPECT_FLOAT_EQ(r.t, previousT + 0.5f * static_cast<float>(kFrame));
        previousT = r.t;
        // Noise of 0.75 gives a rate of 2 and 0.25 gives -2, so the turn can reverse; adding up
        // unsigned angles keeps opposite turns from cancelling.
        turned += angleBetween(before, r.transform().localRotation());
        before = r.transform().localRotation();
    }
    EXPECT_GT(turned, 0.0f);
}
