// Movers: timed moves and spreads, their paths, and which request wins.

#include "intro/mover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "intro/paths.h"
#include "intro_scene.h"

using intro::Mover;
using namespace platform;

namespace {

class MoverTest : public intro_test::IntroScene {
  protected:
    // Without physics: a body's velocity stays as set, so the tests see who set it.
    void SetUp() override {
        // The base call resets the class-wide state; the world it builds has physics and is
        // replaced at once by one without.
        IntroScene::SetUp();
        makeWorld(kFrame, false);
    }
    // Every mover made here reports into the one shared list, so with several movers in a test the
    // list tells how many spreads ended, not whose.
    Mover& mover(Vec3 at, Vec3 velocity = Vec3(0.0f)) {
        RigidBody3D& rb = body(at);
        rb.setVelocity(velocity);
        Mover& m = rb.gameObject().addComponent<Mover>();
        m.MoverFinished.add([this](Vec3 v) { finished.push_back(v); });
        return m;
    }
    static RigidBody3D& bodyOf(Mover& m) { return *m.gameObject().getComponent<RigidBody3D>(); }

    std::vector<Vec3> finished;
};

// The easing curve written out again, so that the expected positions don't come from the code
// under test.
float smooth(float t) {
    return 3 * t * t - 2 * t * t * t;
}

}  // namespace

TEST_F(MoverTest, AMoveWaitsItsDelayThenEasesAlongTheSmoothStepAndHoldsExactlyOnTarget) {
    const Vec3 start(1.0f, 2.0f, 3.0f), target(-9.0f, 12.0f, 3.5f);
    Mover& m = mover(start, {7.0f, 0.0f, 0.0f});
    m.MoveTo(target, 2.0f, 0.5f, false);

    // The motion begins in the frame at 0.5 s: that is when the body stops.
    frames(4);
    // The delay ends in the fifth frame of 0.1 s. Until then the mover leaves the body alone, so
    // it keeps the velocity it was given.
    EXPECT_EQ(bodyOf(m).velocity(), Vec3(7.0f, 0.0f, 0.0f)) << "still waiting at 0.4 s";
    frames(1);
    EXPECT_EQ(bodyOf(m).velocity(), Vec3(0.0f));
    EXPECT_EQ(intro_test::positionOf(m), start) << "its first step is at t = 0";

    // t = 0.05, 0.1, ... in the following frames.
    for (int k = 1; k <= 19; ++k) {
        frames(1);
        // A frame of 0.1 s is 0.05 of the two-second move. At k = 5, t is 0.25 and the particle
        // has covered 0.15625 of the way.
        const Vec3 expected = start + (target - start) * smooth(0.05f * k);
        const Vec3 at = intro_test::positionOf(m);
        ASSERT_NEAR(at.x, expected.x, 1e-4f) << "frame " << k;
        ASSERT_NEAR(at.y, expected.y, 1e-4f) << "frame " << k;
        ASSERT_NEAR(at.z, expected.z, 1e-4f) << "frame " << k;
    }
    // One frame brings t to about 1 and the next takes it beyond. Only then is the target set
    // itself rather than an interpolated point, which allows the exact comparison.
    frames(2);
    EXPECT_EQ(intro_test::positionOf(m), target) << "set exactly once t passed 1";
    // Pinned: whatever else moves it, the next frame puts it back.
    m.transform().setPosition({50.0f, 50.0f, 50.0f});
    // A finished move goes on holding its target every frame until another request takes over.
    frames(1);
    EXPECT_EQ(intro_test::positionOf(m), target);
    EXPECT_TRUE(finished.empty()) << "a move raises no event";
}

TEST_F(MoverTest, AMoveWithoutDurationJumpsToTheTargetAfterItsDelay) {
    Mover& m = mover({1.0f, 1.0f, 1.0f});
    m.MoveTo({4.0f, 5.0f, 6.0f}, 0.0f, 0.25f, true);
    // Frames come at 0.1, 0.2 and 0.3 s, so a delay of 0.25 s ends in the third.
    frames(2);
    EXPECT_EQ(intro_test::positionOf(m), Vec3(1.0f, 1.0f, 1.0f));
    frames(1);
    EXPECT_EQ(intro_test::positionOf(m), Vec3(4.0f, 5.0f, 6.0f));
    frames(3);
    EXPECT_EQ(intro_test::positionOf(m), Vec3(4.0f, 5.0f, 6.0f));

    Mover& spreading = mover({0.0f, 0.0f, 0.0f});
    // A negative time counts as no duration: the particle jumps at once, and the drift is reported
    // as zero instead of being divided by the time. The range is the full side of the cube, so the
    // farthest corner is 5 * sqrt(3), about 8.66, away.
    spreading.SpreadAround(10.0f, -1.0f, 0.0f, false);
    frames(1);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], Vec3(0.0f)) << "no drift, and no NaN";
    EXPECT_LE(glm::length(intro_test::positionOf(spreading)), 5.0f * std::sqrt(3.0f));
}

TEST_F(MoverTest, ASpreadDriftsEvenlyToAPointOfItsCubeAndReportsTheMeanVelocity) {
    const Vec3 start(3.0f, -2.0f, 8.0f);
    Mover& m = mover(start, {0.0f, 4.0f, 0.0f});
    m.SpreadAround(10.0f, 1.0f, 0.0f, false);
    frames(1);
    EXPECT_EQ(bodyOf(m).velocity(), Vec3(0.0f));
    EXPECT_EQ(intro_test::positionOf(m), start);
    frames(1);
    const Vec3 firstStep = intro_test::positionOf(m) - start;  // t = 0.1 of the way

    frames(10);
    ASSERT_EQ(finished.size(), 1u) << "after its time, once";
    // The target is random and can't be read directly, but the reported velocity times the
    // spread's time gives it back. Each axis lies within half the range, here 5.
    const Vec3 offset = finished[0] * 1.0f;  // velocity * time
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LE(std::abs(offset[axis]), 5.0f) << axis;
        // A spread isn't eased: after a tenth of its time it has covered a tenth of the way, where
        // the smooth step would give only 0.028.
        EXPECT_NEAR(firstStep[axis], 0.1f * offset[axis], 1e-4f) << "an even pace, " << axis;
    }
    EXPECT_GT(glm::length(offset), 0.0f);
    // It stops at the last interpolated point, within one frame's step of the target.
    const Vec3 last = intro_test::positionOf(m);
    EXPECT_LE(glm::length(start + offset - last), glm::length(offset) * 0.1f + 1e-4f);
    frames(5);
    EXPECT_EQ(finished.size(), 1u);
    // Unlike a move, a spread doesn't hold its end point.
    EXPECT_EQ(intro_test::positionOf(m), last) << "let go: the mover no longer places it";
}

// The drift velocity is the displacement over the spread's time: the pace
// at which the particle went, which it keeps once let go.
TEST_F(MoverTest, ASpreadReportsItsDisplacementOverItsTimeAsTheDrift) {
    for (const float time : {0.5f, 2.0f, 3.0f}) {
        SCOPED_TRACE(time);
        // The list is shared by all three passes, so the last pass's report has to go before the
        // next one is awaited.
        finished.clear();
        const Vec3 start(3.0f, -2.0f, 8.0f);
        Mover& m = mover(start);
        m.SpreadAround(10.0f, time, 0.0f, false);
        frames(2);  // placed at the start, then one frame's step on
        const Vec3 step = intro_test::positionOf(m) - start;
        int frame = 2;
        // The limit of 100 frames, 10 s, turns a spread that never reports into a failed check
        // instead of an endless loop. The longest one takes 3 s.
        while (finished.empty() && frame < 100) {
            frames(1);
            ++frame;
        }
        ASSERT_EQ(finished.size(), 1u);
        const Vec3 drift = finished[0];
        EXPECT_GT(glm::length(drift), 0.0f);
        for (int axis = 0; axis < 3; ++axis) {
            // A spread of 2 s that goes 4 units along an axis drifts at 2 per second and so moves
            // 0.2 per frame. Reporting the displacement itself would pass only for a time of 1 s,
            // which is why other times are used.
            EXPECT_NEAR(step[axis], drift[axis] * static_cast<float>(kFrame), 1e-4f) << axis;
            EXPECT_LE(std::abs(drift[axis] * time), 5.0f + 1e-4f) << "within the cube, " << axis;
        }
        EXPECT_GT(frame * kFrame, time) << "ends after its time";
    }
}

TEST_F(MoverTest, ASpreadOfRangeZeroStaysInPlaceAndReportsNoDrift) {
    const Vec3 start(3.0f, -2.0f, 8.0f);
    Mover& m = mover(start);
    m.SpreadAround(0.0f, 0.5f, 0.0f, true);
    frames(5);
    EXPECT_TRUE(finished.empty());
    frames(2);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], Vec3(0.0f));
    EXPECT_EQ(intro_test::positionOf(m), start);
}

// A request only takes over once its delay has run out. Had the spread taken its start when asked
// for or dropped the hold early, the particle could leave the held point while waiting.
TEST_F(MoverTest, ASpreadAskedForDuringAHoldStartsFromTheHeldPointWhenItsDelayEnds) {
    const Vec3 held(10.0f, 0.0f, 0.0f);
    Mover& m = mover({0.0f, 0.0f, 0.0f});
    m.MoveTo(held, 0.3f, 0.0f, false);
    frames(6);
    ASSERT_EQ(intro_test::positionOf(m), held);
    m.SpreadAround(4.0f, 1.0f, 0.5f, false);
    frames(4);
    EXPECT_EQ(intro_test::positionOf(m), held) << "the hold goes on while the spread waits";
    frames(1);
    EXPECT_EQ(intro_test::positionOf(m), held) << "the spread's first step is at its start";
    frames(12);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_LE(glm::length(intro_test::positionOf(m) - held), 2.0f * std::sqrt(3.0f));
}

TEST_F(MoverTest, TheFirstRequestWhoseDelayEndsCancelsEveryOther) {
    // A later spread with a shorter delay wins over a waiting move.
    Mover& a = mover({0.0f, 0.0f, 0.0f});
    a.MoveTo({20.0f, 0.0f, 0.0f}, 0.5f, 2.0f, false);
    a.SpreadAround(2.0f, 0.5f, 1.0f, false);
    // The first of two moves wins; the later one is dropped.
    Mover& b = mover({0.0f, 0.0f, 0.0f});
    b.MoveTo({5.0f, 0.0f, 0.0f}, 0.5f, 1.0f, false);
    b.MoveTo({-5.0f, 0.0f, 0.0f}, 0.5f, 2.0f, false);
    // A spread under way is cut short by a later request and never reports.
    Mover& c = mover({0.0f, 0.0f, 0.0f});
    c.SpreadAround(2.0f, 2.0f, 0.0f, false);
    // A spread starting at once also cancels a request waiting from before.
    Mover& d = mover({0.0f, 0.0f, 0.0f});
    d.MoveTo({0.0f, 0.0f, 9.0f}, 0.2f, 0.5f, false);
    // With no delay and range 0, this spread ends where it began, so d may only leave the origin
    // if the older move were still alive.
    d.SpreadAround(0.0f, 0.2f, 0.0f, false);

    frames(5);
    // Asked for at 0.5 s and due at 1.0 s, when c's spread of 2 s is half done.
    c.MoveTo({0.0f, 7.0f, 0.0f}, 0.2f, 0.5f, false);
    // Four seconds in all, well past the 2 s at which the dropped requests of a and b would have
    // begun.
    frames(35);
    EXPECT_EQ(finished.size(), 2u) << "a's and d's spreads ran to their end, not c's";
    EXPECT_LE(glm::length(intro_test::positionOf(a)), std::sqrt(3.0f));
    EXPECT_EQ(intro_test::positionOf(b), Vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(intro_test::positionOf(c), Vec3(0.0f, 7.0f, 0.0f));
    EXPECT_EQ(intro_test::positionOf(d), Vec3(0.0f));
    // A spread leaves nothing running once it ends, while a finished move still counts as one
    // sequence because it holds its target.
    EXPECT_EQ(a.runningSequences(), 0);
    EXPECT_EQ(b.runningSequences(), 1) << "the hold";
}

// Start and target are both 10 from the origin and at a right angle to each other. A straight line
// between them would come as near as 7.07 halfway, so the constant distance shows that the path is
// curved.
TEST_F(MoverTest, ASphericalMoveBendsAroundTheOriginAndKeepsAnEqualDistance) {
    const Vec3 start(10.0f, 0.0f, 0.0f), target(0.0f, 0.0f, -10.0f);
    Mover& m = mover(start);
    m.MoveTo(target, 1.0f, 0.0f, true);
    for (int i = 0; i < 12; ++i) {
        frames(1);
        EXPECT_NEAR(glm::length(intro_test::positionOf(m)), 10.0f, 1e-4f) << i;
    }
    EXPECT_EQ(intro_test::positionOf(m), target);
}

// --- Paths -----------------------------------------------------------------------

struct PathCase {
    const char* name;
    Vec3 start, target;
    float s;
    Vec3 expected;
};

class SphericalPath : public ::testing::TestWithParam<PathCase> {};

// The direction turns along the arc while the length changes linearly. From (2, 0, 0) to (0, 6,
// 0), halfway means length 4 at 45 degrees, or about 2.83 on both axes.
TEST_P(SphericalPath, FollowsTheShorterArcWithALengthChangingEvenly) {
    const PathCase& c = GetParam();
    const Vec3 at = intro::sphericalPath(c.start, c.target, c.s);
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel, opposite and zero vectors give no usable arc, and dividing by their angle's
        // sine or their length would yield NaN; this check names that failure directly.
        ASSERT_TRUE(std::isfinite(at[axis]));
        EXPECT_NEAR(at[axis], c.expected[axis], 1e-4f) << axis;
    }
}

// Sine and cosine of 45 degrees, for the points halfway round a quarter turn.
const float kHalfRoot = std::sqrt(0.5f);

// When no arc is defined the path falls back to a straight line: from 4 to -4, a quarter of the
// way is 2. Positions outside 0 to 1 are clamped to the ends.
INSTANTIATE_TEST_SUITE_P(
    Paths, SphericalPath,
    ::testing::Values(
        PathCase{"QuarterTurnHalfway",
                 {10, 0, 0},
                 {0, 10, 0},
                 0.5f,
                 {10 * kHalfRoot, 10 * kHalfRoot, 0}},
        PathCase{
            "LengthGrowsEvenly", {2, 0, 0}, {0, 6, 0}, 0.5f, {4 * kHalfRoot, 4 * kHalfRoot, 0}},
        PathCase{"Ends", {2, 0, 0}, {0, 6, 0}, 1.0f, {0, 6, 0}},
        PathCase{"ClampedBelow", {2, 0, 0}, {0, 6, 0}, -3.0f, {2, 0, 0}},
        PathCase{"ClampedAbove", {2, 0, 0}, {0, 6, 0}, 4.0f, {0, 6, 0}},
        PathCase{"SameDirectionIsAStraightLine", {1, 1, 0}, {3, 3, 0}, 0.5f, {2, 2, 0}},
        PathCase{"OppositeIsAStraightLine", {4, 0, 0}, {-4, 0, 0}, 0.25f, {2, 0, 0}},
        PathCase{"FromTheOriginIsAStraightLine", {0, 0, 0}, {0, 0, 8}, 0.5f, {0, 0, 4}},
        PathCase{"ToTheOriginIsAStraightLine", {0, 8, 0}, {0, 0, 0}, 0.75f, {0, 2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both functions clamp: 2.0 gives the target itself, and the smooth step stays within 0 and 1. At
// 0.25 it is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
TEST(Paths, LinearAndSmoothStep) {
    EXPECT_EQ(intro::linearPath({0, 0, 0}, {10, -10, 4}, 0.25f), Vec3(2.5f, -2.5f, 1.0f));
    EXPECT_EQ(intro::linearPath({0, 0, 0}, {10, -10, 4}, 2.0f), Vec3(10.0f, -10.0f, 4.0f));
    EXPECT_EQ(intro::smoothStep(0.0f), 0.0f);
    EXPECT_EQ(intro::smoothStep(0.5f), 0.5f);
    EXPECT_EQ(intro::smoothStep(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(intro::smoothStep(0.25f), 0.15625f);
    EXPECT_EQ(intro::smoothStep(1.5f), 1.0f);
    EXPECT_EQ(intro::smoothStep(-0.5f), 0.0f);
}

TEST_F(MoverTest, WithGameTimeStandingStillDelaysAndMotionsWait) {
    Mover& waiting = mover({0.0f, 0.0f, 0.0f});
    Mover& moving = mover({0.0f, 0.0f, 0.0f});
    moving.MoveTo({10.0f, 0.0f, 0.0f}, 1.0f, 0.0f, false);
    frames(4);
    waiting.MoveTo({0.0f, 10.0f, 0.0f}, 1.0f, 0.5f, false);
    world->clock().setTimeScale(0.0f);
    frames(1);  // places the step already counted, then advances by nothing
    // Sampled only after that one frame, because the mover places a particle first and counts time
    // on afterwards.
    const Vec3 halted = intro_test::positionOf(moving);
    frames(30);
    EXPECT_EQ(intro_test::positionOf(moving), halted);
    EXPECT_EQ(intro_test::positionOf(waiting), Vec3(0.0f));
    world->clock().setTimeScale(1.0f);
    // Three seconds cover the rest of the first move as well as the second one's full 0.5 s delay
    // and 1 s flight.
    frames(30);
    EXPECT_EQ(intro_test::positionOf(moving), Vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(intro_test::positionOf(waiting), Vec3(0.0f, 10.0f, 0.0f));
}
