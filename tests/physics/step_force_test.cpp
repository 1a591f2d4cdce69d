// Step forces: a force field that 3D bodies feel once per physics step.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_3d.h"
#include "platform/physics/rigid_body_3d.h"
#include "platform/physics/step_force_3d.h"

using namespace platform;

namespace {

// Checks that a force field attached to a 3D body is asked for its force once per physics step,
// with the body's place in world space. Push stands in as the field: it returns a constant force
// and records each position it is asked about, so the tests can count steps and compare places.
// Scene puts the body under a moved and scaled parent, which makes world and local positions
// differ.
constexpr float kStep = 0.02f;

// A constant push that notes where it was asked.
struct Push : StepForce3D {
    Vec3 force{0.0f, 0.0f, -6.5f};
    std::vector<Vec3> askedAt;
    Vec3 forceAt(Vec3 position) override {
        askedAt.push_back(position);
        return force;
    }
};

struct Scene {
    World world;
    // These initialisers use the world, so it has to stay the first member.
    Physics3D& physics = world.addModule<Physics3D>();
    GameObject& parent = world.createObject("container");
    RigidBody3D* rb = nullptr;

    explicit Scene(double frameTime) {
        world.clock().setFixedFrameTime(frameTime);
        parent.transform().setPosition({10.0f, 0.0f, 0.0f});
        parent.transform().setLocalScale(Vec3(2.0f));
        GameObject& o = world.createObject("particle", &parent);
        o.transform().setPosition({10.0f, 1.0f, 0.0f});
        rb = &o.addComponent<RigidBody3D>();
        rb->setUseGravity(false);
        rb->setMass(2.0f);
    }
    void runFor(double seconds) {
        const double frame = world.clock().fixedFrameTime();
        // The half added before the cast rounds to the nearest frame count; a quotient such as
        // 9.999 would otherwise lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / frame + 0.5); ++i) world.runFrame(frame);
    }
};

}  // namespace

TEST(StepForce3D, IsAskedOncePerStepAtTheBodysWorldPositionWhateverTheFrameRate) {
    for (double frame : {1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0}) {
        SCOPED_TRACE(frame);
        Scene s(frame);
        Push push;
        // The body keeps the pointer itself, so the field has to exist for as long as steps may
        // run.
        s.rb->setStepForce(&push);
        s.runFor(1.0);
        ASSERT_EQ(push.askedAt.size(), 50u) << "one call per 0.02 s step";
        EXPECT_EQ(push.askedAt[0], Vec3(10.0f, 1.0f, 0.0f)) << "world space, not the parent's";
        // The frame rate drops out of the result: 50 steps of -6.5 / 2 * 0.02 give -3.25 at all
        // three rates.
        EXPECT_NEAR(s.rb->velocity().z, -6.5f / 2.0f * kStep * 50, 1e-4f);
        EXPECT_EQ(s.rb->pendingForce(), Vec3(0.0f));
        EXPECT_LT(push.askedAt[49].z, push.askedAt[1].z) << "each step sees where the body is";
    }
}

TEST(StepForce3D, StaysWithTheBodyWhileItIsOutOfThePhysicsAndStopsWhenUnset) {
    Scene s(kStep);
    Push push;
    s.rb->gameObject().setActive(false);
    s.rb->setStepForce(&push);
    s.runFor(0.2);
    EXPECT_TRUE(push.askedAt.empty());
    s.rb->gameObject().setActive(true);
    EXPECT_EQ(s.rb->stepForce(), &push);
    s.runFor(0.2);
    // 0.2 s are ten steps, all from after the activation; those that passed while the body was out
    // are not made up for.
    EXPECT_EQ(push.askedAt.size(), 10u);

    s.rb->setStepForce(nullptr);
    const Vec3 v = s.rb->velocity();
    s.runFor(0.2);
    EXPECT_EQ(push.askedAt.size(), 10u);
    EXPECT_EQ(s.rb->velocity(), v);
}

TEST(StepForce3D, ABodyMovedByCodeUnderAMovedParentIsAskedWhereItWasPut) {
    Scene s(kStep);
    Push push;
    s.rb->setStepForce(&push);
    s.runFor(0.1);
    // The parent moves first; the other way round, its move would carry the body away from the
    // place given on the next line.
    s.parent.transform().setPosition({-4.0f, 0.0f, 0.0f});
    s.rb->transform().setPosition({1.0f, 2.0f, 3.0f});
    // Drops the positions from before the move, so the one entry left to check comes from the step
    // after it.
    push.askedAt.clear();
    s.runFor(0.02);
    ASSERT_EQ(push.askedAt.size(), 1u);
    EXPECT_NEAR(glm::length(push.askedAt[0] - Vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-5f);
}
