// A push (a force for one step) changes the velocity by force * step / mass.

#include <gtest/gtest.h>

#include "physics_scene.h"

using namespace physics_test;

namespace {

struct Push {
    Vec2 force;
    float mass;
    Vec2 gravity;
};

class PushChangesVelocity : public ::testing::TestWithParam<Push> {};
// Names of the cases below, in their order.
const char* const kPushNames[] = {"up", "up_and_left", "light_body", "heavy_body_under_gravity"};

// The mass divides the force but not the gravity: for the heavy body 450 / 3 - 9.81 = 140.19,
// times 0.02 is 2.8038, so y goes from -2 to 0.8038.
TEST_P(PushChangesVelocity, ByForceTimesStepOverMass) {
    const Push p = GetParam();
    PhysicsScene s;
    s.physics.setGravity(p.gravity);
    GameObject& o = s.world.createObject("body");
    auto& rb = o.addComponent<RigidBody2D>();
    rb.setMass(p.mass);
    rb.setVelocity({1.0f, -2.0f});
    o.addComponent<BoxCollider2D>(Vec2(0.3f));

    rb.addForce(p.force);
    EXPECT_EQ(rb.velocity(), Vec2(1.0f, -2.0f)) << "a push waits for the step";
    s.run(1);
    const Vec2 expected = Vec2(1.0f, -2.0f) + (p.force / p.mass + p.gravity) * kStep;
    EXPECT_NEAR(rb.velocity().x, expected.x, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, expected.y, 1e-5f);

    // The push lasts one step: afterwards only gravity acts.
    s.run(1);
    EXPECT_NEAR(rb.velocity().x, expected.x + p.gravity.x * kStep, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, expected.y + p.gravity.y * kStep, 1e-5f);
}

// Names are looked up by index, so a value added here needs a name at the same place in
// kPushNames; without one the lookup runs past the array.
INSTANTIATE_TEST_SUITE_P(Cases, PushChangesVelocity,
                         ::testing::Values(Push{{0.0f, 250.0f}, 1.0f, {0.0f, 0.0f}},
                                           Push{{-200.0f, 250.0f}, 1.0f, {0.0f, 0.0f}},
                                           Push{{100.0f, 250.0f}, 0.5f, {0.0f, 0.0f}},
                                           Push{{0.0f, 450.0f}, 3.0f, {0.0f, -9.81f}}),
                         [](const auto& info) { return std::string(kPushNames[info.index]); });

TEST(Push, ForcesBeforeOneStepAddUp) {
    PhysicsScene s;
    GameObject& o = s.world.createObject("body");
    auto& rb = o.addComponent<RigidBody2D>();
    rb.setMass(2.0f);
    rb.addForce({100.0f, 0.0f});
    rb.addForce({0.0f, 50.0f});
    s.run(1);
    // 100 * 0.02 / 2 = 1 along x and 50 * 0.02 / 2 = 0.5 along y, both from the same step.
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, 0.5f, 1e-5f);
}

TEST(Push, WaitsWhileTimeStandsStillAndActsOnceInAFrameOfManySteps) {
    PhysicsScene s;
    GameObject& o = s.world.createObject("body");
    auto& rb = o.addComponent<RigidBody2D>();
    s.world.clock().setTimeScale(0.0f);
    rb.addForce({0.0f, 250.0f});
    s.run(3);
    EXPECT_EQ(rb.velocity(), Vec2(0.0f));
    EXPECT_EQ(s.physics.stepCount(), 0);

    s.world.clock().setTimeScale(3.0f);  // three steps in the next frame
    s.run(1);
    EXPECT_EQ(s.physics.stepCount(), 3);
    // 250 * 0.02 at mass 1 gives 5; a force kept for all three steps would give 15.
    EXPECT_NEAR(rb.velocity().y, 5.0f, 1e-5f);
}

TEST(Push, IsIgnoredByKinematicBodiesAndReleasedBallsStartStill) {
    PhysicsScene s;
    s.physics.setGravity({0.0f, -9.81f});
    GameObject& o = s.world.createObject("ball");
    auto& rb = o.addComponent<RigidBody2D>();
    rb.setKinematic(true);
    o.addComponent<CircleCollider2D>(0.1f);
    // This push must be dropped, not stored: if it were still pending at the release below, the
    // launch would start with about 10 instead of 5.
    rb.addForce({0.0f, 250.0f});
    s.run(5);
    EXPECT_EQ(rb.velocity(), Vec2(0.0f));
    EXPECT_EQ(positionOf(o), Vec2(0.0f)) << "kinematic bodies ignore gravity";

    // The launch: released, then pushed straight up.
    rb.setKinematic(false);
    rb.addForce({0.0f, 250.0f});
    s.run(1);
    EXPECT_NEAR(rb.velocity().y, 5.0f - 9.81f * kStep, 1e-5f);
    EXPECT_NEAR(rb.velocity().x, 0.0f, 1e-6f);
}

TEST(Push, LinearDragDampsEachStep) {
    PhysicsScene s;
    GameObject& o = s.world.createObject("body");
    auto& rb = o.addComponent<RigidBody2D>();
    rb.setLinearDrag(2.0f);
    rb.setVelocity({10.0f, 0.0f});
    s.run(1);
    // The drag divides rather than subtracts: 10 / 1.04 is about 9.615, while 10 * (1 - 0.04)
    // would be 9.6 and outside the tolerance.
    EXPECT_NEAR(rb.velocity().x, 10.0f / (1.0f + 2.0f * kStep), 1e-4f);
}

TEST(Push, SettingsMadeBeforeTheBodyJoinsAreKept) {
    PhysicsScene s;
    GameObject& o = s.world.createObject("body");
    o.setActive(false);
    auto& rb = o.addComponent<RigidBody2D>();
    rb.setMass(4.0f);
    rb.setVelocity({1.0f, 0.0f});
    // The force is held while the body is outside the physics and acts in its first step: 1 + 40 *
    // 0.02 / 4 = 1.2.
    rb.addForce({40.0f, 0.0f});
    EXPECT_EQ(s.physics.bodyCount(), 0);
    o.setActive(true);
    EXPECT_EQ(s.physics.bodyCount(), 1);
    s.run(1);
    EXPECT_NEAR(rb.velocity().x, 1.0f + 40.0f * kStep / 4.0f, 1e-5f);
}

}  // namespace
