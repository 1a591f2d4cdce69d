// Planetesimals: free under gravity or allocated to their mover, and the
// shared list that never refers to a particle that is gone.

#include "intro/planetesimal.h"

#include <gtest/gtest.h>

#include <vector>

#include "intro/space.h"
#include "intro_scene.h"
#include "platform/core/log.h"

using intro::Planetesimal;
using intro::Space;
using namespace platform;

namespace {

// Fixture with frames of a fixed kStep, so frame counts convert to seconds: 10 frames are 0.2 s.
// The tests read the allocation flag, the gravity component and the rigid body side by side,
// because taking and freeing a particle must change all three together.
class PlanetesimalTest : public intro_test::IntroScene {
  protected:
    static constexpr float kStep = 0.02f;
    void SetUp() override {
        IntroScene::SetUp();
        makeWorld(kStep);
    }
    // A free particle under a pull toward (0, 0, -17), past its first frame.
    Planetesimal& pulledParticle(Vec3 at) {
        Planetesimal& p = planetesimal(at);
        frames(1);
        // A negative magnitude pulls toward the target: from z = -7 the particle gains negative z
        // velocity, toward -17.
        p.SetGravityForce(-65.0f, {0.0f, 0.0f, -17.0f});
        return p;
    }
};

}  // namespace

TEST_F(PlanetesimalTest, AMoveAllocatesAtOnceAndHoldsTheParticleUntilSetFree) {
    Planetesimal& p = pulledParticle({0.0f, 0.0f, -7.0f});
    frames(5);
    const Vec3 drift = p.rigidBody().velocity();
    ASSERT_LT(drift.z, 0.0f);

    p.MoveTo({4.0f, 4.0f, 4.0f}, 0.2f, 0.5f, false);
    // Checked before another frame runs: the call itself must allocate the particle and switch its
    // gravity off.
    EXPECT_TRUE(p.IsAllocated());
    EXPECT_FALSE(p.gravityComponent().enabled());
    frames(10);
    // Exact equality holds because nothing accelerates the particle: it keeps the drift it had
    // when the move was ordered.
    EXPECT_EQ(p.rigidBody().velocity(), drift) << "no pull while the move waits";

    // 70 frames, 1.4 s, have now passed since the call, twice the 0.2 + 0.5 s given to it.
    frames(60);
    EXPECT_TRUE(p.IsAllocated()) << "a move alone never frees";
    EXPECT_EQ(intro_test::positionOf(p), Vec3(4.0f, 4.0f, 4.0f));
    // The old drift is gone, not resumed, so the pull after SetFree starts from rest.
    EXPECT_EQ(p.rigidBody().velocity(), Vec3(0.0f));

    p.SetFree();
    EXPECT_FALSE(p.IsAllocated());
    EXPECT_TRUE(p.gravityComponent().enabled());
    frames(1);
    EXPECT_LT(p.rigidBody().velocity().z, 0.0f) << "gravity pulls again";
}

TEST_F(PlanetesimalTest, AFinishedSpreadFreesTheParticleDriftingAtTheSpreadsMeanVelocity) {
    Planetesimal& p = pulledParticle({0.0f, 0.0f, -7.0f});
    // Without a pull, the velocity after the release can come from the mover alone.
    p.SetGravityForce(0.0f, {0.0f, 0.0f, 0.0f});
    std::vector<Vec3> reported;
    p.moverComponent().MoverFinished.add([&](Vec3 v) { reported.push_back(v); });
    const Vec3 start = intro_test::positionOf(p);

    p.SpreadAround(10.0f, 0.5f, 0.0f, false);
    EXPECT_TRUE(p.IsAllocated());
    while (reported.empty()) frames(1);
    EXPECT_FALSE(p.IsAllocated());
    EXPECT_TRUE(p.gravityComponent().enabled());
    EXPECT_EQ(p.rigidBody().velocity(), reported[0]);
    const Vec3 offset = reported[0] * 0.5f;  // (target - start), from velocity * time
    // A spread of 10 reaches at most half of that each way on an axis: 8 units per second for 0.5
    // s is an offset of 4, within 5.
    for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(offset[axis]), 5.0f);

    // From there physics carries it on.
    const Vec3 released = intro_test::positionOf(p);
    frames(1);
    EXPECT_NEAR(glm::length(intro_test::positionOf(p) - (released + reported[0] * kStep)), 0.0f,
                1e-4f);
    EXPECT_GT(glm::length(released - start), 0.0f);
}

TEST_F(PlanetesimalTest, TheListLosesEveryParticleThatGoesAndKeepsTheOthersInOrder) {
    GameObject& container = world->createObject("Planetesimals");
    std::vector<Planetesimal*> made;
    for (int i = 0; i < 5; ++i) made.push_back(&listed({static_cast<float>(i), 0, 0}, &container));
    // The loose particle has no container and goes in last, at index 5.
    Planetesimal& loose = listed({9.0f, 9.0f, 9.0f});
    frames(1);

    world->remove(made[2]->gameObject());
    frames(1);
    ASSERT_EQ(Space::planetesimals.size(), 5u);
    // With index 2 gone, the later entries move down by one: made[3] to 2 and the loose one from 5
    // to 4.
    EXPECT_EQ(Space::planetesimals[2].get(), made[3]);
    EXPECT_EQ(Space::planetesimals[4].get(), &loose);

    // Removing the container takes its four remaining children along.
    world->remove(container);
    frames(1);
    ASSERT_EQ(Space::planetesimals.size(), 1u);
    EXPECT_EQ(Space::planetesimals[0].get(), &loose);
}

TEST_F(PlanetesimalTest, ANewVisitOfTheIntroStartsFromAnEmptyList) {
    for (int i = 0; i < 20; ++i) listed({static_cast<float>(i), 0, 0});
    frames(3);
    ASSERT_EQ(Space::planetesimals.size(), 20u);
    world.reset();  // the intro's world goes, without a reset of the class-wide state
    // The list is static and outlives the world, so the particles must leave it as they are
    // destroyed.
    EXPECT_TRUE(Space::planetesimals.empty());

    makeWorld(kStep);
    listed({0, 0, 0});
    frames(1);
    EXPECT_EQ(Space::planetesimals.size(), 1u);
}

TEST_F(PlanetesimalTest, AParticleWithoutItsMoverIsReportedNotCrashed) {
    platform::log::Capture capture;
    platform::log::setQuiet(true);
    GameObject& o = body({0, 0, 0}).gameObject();
    o.addComponent<intro::Gravity>();
    o.addComponent<Planetesimal>();
    platform::log::setQuiet(false);
    // No frame has run, so the report comes while the component is being added; quiet mode does
    // not keep it from the capture.
    EXPECT_TRUE(capture.contains("a planetesimal needs"));
}
