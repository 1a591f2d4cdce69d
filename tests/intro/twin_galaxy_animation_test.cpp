// The twin galaxy's curves and attractors, called directly as the
// choreography calls it, with the bar duration of a started beat clock.

#include "intro/twin_galaxy_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "intro/sequencer.h"
#include "intro_scene.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

using intro::TwinGalaxyAnimation;
using platform::Vec3;

namespace {

// TwinGalaxyAnimation keeps its state in statics and is called without an object. The sequencer is
// here for its bar duration alone, from which the length of the animation window follows; the
// track it plays is silent.
class TwinGalaxyTest : public intro_test::IntroScene {
  protected:
    void SetUp() override {
        IntroScene::SetUp();
        {
            platform::World::BuildScope scope(*world);
            platform::GameObject& o = world->createObject("Sequencer");
            o.addComponent<platform::AudioSource>(platform::AudioClip::procedural(
                "intro", 601.6, 8000, [](std::int64_t, std::span<float> out) {
                    for (float& s : out) s = 0.0f;
                }));
            o.addComponent<intro::Sequencer>();
        }
        frames(1);  // the clock's first frame sets the bar duration
    }
    // Bars 32 to 57, both included, are 26 bars of 3.117 s, about 81 s.
    static float window() { return 26.0f * intro::Sequencer::BarDuration(); }
    // Brings the accumulated time to `seconds` and steps once there.
    static void stepAt(float seconds) {
        // UpdateFrame computes its curves from the time before the step and adds the step
        // afterwards. The first call therefore brings t to `seconds`, and the second, with a step
        // of 0, evaluates the curves there.
        TwinGalaxyAnimation::UpdateFrame(32, 57, seconds - TwinGalaxyAnimation::t());
        TwinGalaxyAnimation::UpdateFrame(32, 57, 0.0f);
    }
};

void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(TwinGalaxyTest, FirstCallPlacesThePairAtFullRadiusWithoutPull) {
    auto& p = listed({10.0f, 0.0f, 0.0f});
    TwinGalaxyAnimation::UpdateFrame(32, 57, 0.1f);
    // Still 0 although 0.1 s was passed in: this call used t = 0 and added the step at its end.
    EXPECT_EQ(TwinGalaxyAnimation::normalizedT(), 0.0f);
    EXPECT_EQ(TwinGalaxyAnimation::radius(), 55.0f);
    EXPECT_EQ(TwinGalaxyAnimation::force(), 0.0f);
    EXPECT_FLOAT_EQ(TwinGalaxyAnimation::rotationSpeed(), 0.0029f);
    EXPECT_EQ(TwinGalaxyAnimation::radian(), 0.0f);
    EXPECT_FLOAT_EQ(TwinGalaxyAnimation::t(), 0.1f);
    ASSERT_EQ(TwinGalaxyAnimation::targets().size(), 2u);
    // The two points mirror each other about (0, 0, 50): x and y change sign, and the z values add
    // up to 100.
    expectNear(TwinGalaxyAnimation::targets()[0], {45.393f, 16.796f, 18.945f}, 1e-3f);
    expectNear(TwinGalaxyAnimation::targets()[1], {-45.393f, -16.796f, 81.055f}, 1e-3f);
    // The particle gets both points with the (zero) force.
    const auto& list = p.gravityComponent().forceVectorList();
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].forceMagnitude, 0.0f);
    // The particle's list keeps the order of targets(), so index 1 must match index 1.
    EXPECT_EQ((*list)[1].target, TwinGalaxyAnimation::targets()[1]);
}

// One row of expected curve values at a fraction of the window; 0.5 is about 40.5 s.
struct WindowPoint {
    const char* name;
    float normalizedT, radius, force, rotationSpeed;
};

// Deriving from the fixture starts the beat clock before each row, so window() has a length.
class TwinGalaxyWindow : public TwinGalaxyTest,
                         public ::testing::WithParamInterface<WindowPoint> {};

TEST_P(TwinGalaxyWindow, CurvesAlongTheWindow) {
    const WindowPoint& w = GetParam();
    stepAt(w.normalizedT * window());
    EXPECT_NEAR(TwinGalaxyAnimation::normalizedT(), w.normalizedT, 1e-5f);
    EXPECT_NEAR(TwinGalaxyAnimation::radius(), w.radius, 0.01f);
    EXPECT_NEAR(TwinGalaxyAnimation::force(), w.force, 0.01f);
    // The rates are a few thousandths near the start, so the tolerance has to be far smaller than
    // for the other curves.
    EXPECT_NEAR(TwinGalaxyAnimation::rotationSpeed(), w.rotationSpeed, 5e-7f);
}

// The radius shrinks from 55 to 0 over the window, so at 1.0 both points meet at the centre, while
// the pull grows more negative.
INSTANTIATE_TEST_SUITE_P(
    Window, TwinGalaxyWindow,
    ::testing::Values(WindowPoint{"Half", 0.5f, 45.93f, -166.73f, 0.0029004f},
                      WindowPoint{"ThreeQuarters", 0.75f, 28.97f, -196.09f, 0.0030176f},
                      WindowPoint{"End", 1.0f, 0.0f, -220.0f, 0.0095f},
                      // Called on past the window the pair crosses the centre
                      // and the pull grows on.
                      WindowPoint{"Beyond", 1.2f, -33.36f, -236.64f, 0.0876386f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TwinGalaxyTest, AttractorsStayOppositeAboutTheCentreAndTurnAtAnEvenRate) {
    const float dt = 1.0f / 60.0f;
    // 1200 frames of 1/60 s are 20 s, about a quarter of the window, where the rate has hardly
    // begun to rise.
    for (int frame = 1; frame <= 1200; ++frame) {
        TwinGalaxyAnimation::UpdateFrame(32, 57, dt);
        const auto& targets = TwinGalaxyAnimation::targets();
        ASSERT_EQ(targets.size(), 2u);
        // Opposite points about (0, 0, 50) add up to twice that centre, whatever the radius and
        // angle.
        expectNear(targets[0] + targets[1], {0.0f, 0.0f, 100.0f}, 1e-3f);
    }
    // 20 s in, the turn rate is still 0.0029: 0.174 radians per second of t
    // (the angle uses t before the last step).
    const float tBefore = TwinGalaxyAnimation::t() - dt;
    // The rate counts per sixtieth of a second: 0.0029 * 60 = 0.174 a second, so t = 20 s gives
    // about 3.48 radians.
    EXPECT_NEAR(TwinGalaxyAnimation::radian(), 0.174f * tBefore, 1e-4f);
}

TEST_F(TwinGalaxyTest, ResetReturnsToTheStartOfTheWindow) {
    stepAt(40.0f);
    intro::resetStaticState();
    EXPECT_EQ(TwinGalaxyAnimation::t(), 0.0f);
    // Reset does not compute the curves: the radius is 0, not 55, until the next UpdateFrame
    // places the pair.
    EXPECT_EQ(TwinGalaxyAnimation::radius(), 0.0f);
    EXPECT_EQ(TwinGalaxyAnimation::force(), 0.0f);
    // A single point at the origin stands in the list after a reset; the first UpdateFrame makes
    // it two.
    ASSERT_EQ(TwinGalaxyAnimation::targets().size(), 1u);
    EXPECT_EQ(TwinGalaxyAnimation::targets()[0], Vec3(0.0f));
}
