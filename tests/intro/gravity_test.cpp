// Gravity: the inverse-distance pull of a shared force list, felt once per
// physics step, and the easing curve of the intro.

#include "intro/gravity.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "intro/math_utility.h"
#include "intro_scene.h"

using intro::Gravity;
using namespace platform;

namespace {

// Wraps the entries in a shared pointer to a const vector, the form SetForce takes, so several
// components can hold one list and none can write to it. Tests of sharing compare these pointers,
// not the entries.
Gravity::ForceVectors listOf(std::vector<Gravity::ForceVector> entries) {
    return std::make_shared<const std::vector<Gravity::ForceVector>>(std::move(entries));
}

// One list, one particle position and the total expected there. An entry in the list is a
// magnitude followed by its target point.
struct ForceCase {
    const char* name;
    std::vector<Gravity::ForceVector> list;
    Vec3 at;
    Vec3 expected;
};

class GravityForce : public ::testing::TestWithParam<ForceCase> {};

// A component built on the stack, without a game object or a world, is enough here: SetForce and
// forceAt must work with no owner. The last check wants compoundForce to hold exactly the sum that
// forceAt just returned.
TEST_P(GravityForce, IsTheSumOfInverseDistanceTerms) {
    const ForceCase& c = GetParam();
    Gravity gravity;
    gravity.SetForce(listOf(c.list));
    const Vec3 f = gravity.forceAt(c.at);
    EXPECT_NEAR(f.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(f.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(f.z, c.expected.z, 1e-5f);
    EXPECT_EQ(gravity.compoundForce(), f);
}

// An entry adds magnitude / distance along the line from its target to the particle, so a negative
// magnitude pulls. From z = -7 to a target at z = -17 the distance is 10, and -65 / 10 gives -6.5;
// at distance 20 it is -3.25. A target at the particle's own position has no direction and is left
// out: in that case only the -30 entry ten units above counts, giving +3 in y.
INSTANTIATE_TEST_SUITE_P(
    Gravity, GravityForce,
    ::testing::Values(
        ForceCase{"PullAtDistanceTen", {{-65.0f, {0, 0, -17}}}, {0, 0, -7}, {0, 0, -6.5f}},
        ForceCase{"PullAtDistanceTwenty", {{-65.0f, {0, 0, -17}}}, {0, 0, 3}, {0, 0, -3.25f}},
        ForceCase{"PositivePushesAway", {{65.0f, {0, 0, -17}}}, {0, 0, -7}, {0, 0, 6.5f}},
        ForceCase{"SymmetricTargetsCancel",
                  {{-65.0f, {5, 1, 0}}, {-65.0f, {-5, -1, 0}}},
                  {0, 0, 0},
                  {0, 0, 0}},
        ForceCase{"ATargetUnderTheParticleIsSkipped",
                  {{-65.0f, {2, 2, 2}}, {-30.0f, {2, 12, 2}}},
                  {2, 2, 2},
                  {0, 3, 0}},
        ForceCase{"MagnitudeZeroPullsNot", {{0.0f, {1, 1, 1}}}, {4, 5, 6}, {0, 0, 0}},
        ForceCase{"EmptyList", {}, {4, 5, 6}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class GravityScene : public intro_test::IntroScene {
  protected:
    static constexpr float kStep = 0.02f;
    void SetUp() override {
        IntroScene::SetUp();
        // Replaces the world the base class built at 0.1 s per frame. With 0.02 s, the tests count
        // on one physics step per frame.
        makeWorld(kStep);
    }
    // The body comes first, then Gravity on the same object. Platform gravity is off for that
    // body, so the force list is the only pull on it.
    Gravity& pulled(Vec3 at) {
        RigidBody3D& rb = body(at);
        return rb.gameObject().addComponent<Gravity>();
    }
    static RigidBody3D& bodyOf(Gravity& g) { return *g.gameObject().getComponent<RigidBody3D>(); }
};

}  // namespace

// The first frame discards a list set earlier, which leaves the body at rest. For this reason the
// other tests run frames before they call SetForce.
TEST_F(GravityScene, AListGivenBeforeTheFirstFrameIsReplacedByAnEmptyOne) {
    Gravity& g = pulled({0.0f, 0.0f, -7.0f});
    g.SetForce(-65.0f, {0.0f, 0.0f, -17.0f});
    frames(5);
    ASSERT_TRUE(g.forceVectorList());
    EXPECT_TRUE(g.forceVectorList()->empty());
    EXPECT_EQ(bodyOf(g).velocity(), Vec3(0.0f));
    EXPECT_EQ(intro_test::positionOf(g), Vec3(0.0f, 0.0f, -7.0f));
}

TEST_F(GravityScene, EachPhysicsStepFeelsThePullOnceDividedByTheMass) {
    Gravity& g = pulled({0.0f, 0.0f, -7.0f});
    bodyOf(g).setMass(2.0f);
    frames(1);
    g.SetForce(-65.0f, {0.0f, 0.0f, -17.0f});
    frames(1);
    // Force times step over mass: -6.5 * 0.02 / 2 = -0.065. A pull applied twice in the step, or a
    // mass left out, would double it.
    EXPECT_NEAR(bodyOf(g).velocity().z, -6.5f * kStep / 2.0f, 1e-6f);
    EXPECT_EQ(bodyOf(g).pendingForce(), Vec3(0.0f)) << "nothing piles up between steps";

    // Switched off, the pull stops; switched on again, it goes on.
    g.setEnabled(false);
    // Velocity must stay exactly equal while the component is off, since nothing else acts on the
    // body.
    const Vec3 v = bodyOf(g).velocity();
    frames(3);
    EXPECT_EQ(bodyOf(g).velocity(), v);
    g.setEnabled(true);
    frames(1);
    // The pull points along -z, so more of it makes z smaller.
    EXPECT_LT(bodyOf(g).velocity().z, v.z);
}

TEST_F(GravityScene, OneListIsSharedUntilAComponentIsGivenAnother) {
    std::vector<Gravity*> all;
    for (int i = 0; i < 3; ++i) all.push_back(&pulled({static_cast<float>(i), 0.0f, 0.0f}));
    frames(1);
    const Gravity::ForceVectors shared = listOf({{-65.0f, {0, 0, -17}}, {-65.0f, {0, 0, 17}}});
    for (Gravity* g : all) g->SetForce(shared);
    // The overload with a magnitude and a target gives this component a new list of one entry; the
    // other two keep the very pointer they were given.
    all[1]->SetForce(-30.0f, {1.0f, 5.0f, 0.0f});
    EXPECT_EQ(all[0]->forceVectorList(), shared);
    EXPECT_EQ(all[2]->forceVectorList(), shared);
    ASSERT_EQ(all[1]->forceVectorList()->size(), 1u);
    EXPECT_EQ(shared->size(), 2u) << "the shared list itself is never written";
    // A null list is turned into an empty one, so forceVectorList() can still be dereferenced.
    all[2]->SetForce(nullptr);
    EXPECT_TRUE(all[2]->forceVectorList()->empty());
}

// The same particle under the same pull, at three display rates: the physics
// steps are the same, so the path must be too.
TEST_F(GravityScene, ThePathIsTheSameAtThirtySixtyAndAHundredFortyFourFramesPerSecond) {
    // Each call starts over in a new world with the same start, drag and velocity, so the frame
    // rate is the only thing that differs between runs.
    auto path = [&](double fps) {
        makeWorld(1.0 / fps);
        Gravity& g = pulled({3.0f, -2.0f, -7.0f});
        bodyOf(g).setDrag(0.2f);
        bodyOf(g).setVelocity({1.0f, 2.0f, 0.0f});
        std::vector<Vec3> samples;
        // The small margin keeps rounding in the summed clock from adding a frame. Both 0.5 s and
        // the whole seconds fall on a frame at all three rates, for example 15, 30 and 72 frames
        // for 0.5 s.
        auto runTo = [&](double t) {
            while (now() < t - 1e-9) frames(1);
        };
        runTo(0.5);
        g.SetForce(listOf({{-65.0f, {0, 0, -17}}, {-40.0f, {6, 3, 0}}}));
        for (double t : {1.0, 2.0, 3.0, 4.0}) {
            runTo(t);
            samples.push_back(intro_test::positionOf(g));
        }
        return samples;
    };
    const std::vector<Vec3> at60 = path(60.0);
    for (double fps : {30.0, 144.0}) {
        const std::vector<Vec3> other = path(fps);
        for (std::size_t i = 0; i < at60.size(); ++i)
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(other[i][axis], at60[i][axis], 1e-4f)
                    << fps << " fps, sample " << i << ", axis " << axis;
    }
    // Guards against a hollow pass: particles that never moved would agree at every rate as well.
    EXPECT_GT(glm::length(at60.back() - Vec3(3.0f, -2.0f, -7.0f)), 5.0f) << "it did move";
}

struct EaseCase {
    float initialValue, finalValue, power, t, expected;
};

class ExponentialInterpolation : public ::testing::TestWithParam<EaseCase> {};

// The curve is initial + (final - initial) * t^power, with t not clamped: from 0 to 1 with power
// 2, t = 2 gives 4. From 0 to -220 with power 0.4, t = 0.5 gives -220 * 0.7579, about -166.73.
TEST_P(ExponentialInterpolation, FollowsThePowerCurveAndExtrapolates) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(
        intro::MathUtility::ExponentialInterpolation(c.initialValue, c.finalValue, c.power, c.t),
        c.expected);
}

INSTANTIATE_TEST_SUITE_P(Easing, ExponentialInterpolation,
                         ::testing::Values(EaseCase{10, 20, 1, 0.25f, 12.5f},
                                           EaseCase{0, 1, 2, 0.5f, 0.25f}, EaseCase{0, 1, 2, 2, 4},
                                           EaseCase{55, 0, 2.6f, 0, 55},
                                           EaseCase{55, 0, 2.6f, 1, 0},
                                           EaseCase{0, -220, 0.4f, 1, -220},
                                           EaseCase{0, -220, 0.4f, 0.5f, -166.72882f}));
