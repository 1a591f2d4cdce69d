// The 3D point-body integrator.

#include "platform/physics/physics_3d.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigid_body_3d.h"

using namespace platform;

namespace {

// Checks how 3D bodies take forces, gravity, drag and velocity into their positions, and how those
// positions are drawn between steps. The tests build on Scene3D or on a bare World with a
// Physics3D module, advance it with runFrame and read results from the body and its transform.
// Frames of 0.02 s give one step each, so expected values follow from counting frames. The drawing
// tests use frames of 1/60 s instead, so that steps and frames fall out of line and a draw offset
// appears.
constexpr float kStep = 0.02f;

// The world is declared before the physics reference because members are initialised in that order
// and the reference is taken from the world.
struct Scene3D {
    World world;
    Physics3D& physics;
    Scene3D() : physics(world.addModule<Physics3D>()) { world.clock().setFixedFrameTime(kStep); }

    // The position given is in world space even under a parent, and gravity is set on the body
    // either way, so no test rests on the component's own setting.
    RigidBody3D& body(Vec3 at, bool gravity = false, GameObject* parent = nullptr) {
        GameObject& o = world.createObject("particle", parent);
        o.transform().setPosition(at);
        auto& rb = o.addComponent<RigidBody3D>();
        rb.setUseGravity(gravity);
        return rb;
    }
    // With the time scale at 1 each frame is one step, so 50 frames are one second of motion.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.runFrame(kStep);
    }
};

TEST(Physics3D, ForcesAddedDuringFramesActOnceAtTheNextStep) {
    Scene3D s;
    auto& rb = s.body({0.0f, 0.0f, -7.0f});
    rb.setMass(2.0f);
    s.world.clock().setTimeScale(0.0f);  // frames without steps: forces keep adding up
    rb.addForce({0.0f, 0.0f, -6.5f});
    s.run(1);
    rb.addForce({0.0f, 0.0f, -6.5f});
    s.run(1);
    // Both pushes are still waiting: -6.5 twice makes -13, and the velocity has not changed
    // because no step has run.
    EXPECT_EQ(rb.pendingForce(), Vec3(0.0f, 0.0f, -13.0f));
    EXPECT_EQ(rb.velocity(), Vec3(0.0f));

    s.world.clock().setTimeScale(1.0f);
    s.run(1);
    // The whole sum acts over a single step: -13 * 0.02 / 2 = -0.13.
    EXPECT_NEAR(rb.velocity().z, -13.0f * kStep / 2.0f, 1e-6f);
    EXPECT_EQ(rb.pendingForce(), Vec3(0.0f));
    s.run(1);
    EXPECT_NEAR(rb.velocity().z, -13.0f * kStep / 2.0f, 1e-6f) << "one step only";
    // Two steps have moved the body, the first already with the new velocity: -7 + 2 * -0.13 *
    // 0.02 = -7.0052. An integrator that moved the body before updating its velocity would end at
    // -7.0026 and fail here.
    EXPECT_NEAR(rb.transform().position().z, -7.0f + 2.0f * rb.velocity().z * kStep, 1e-5f);
}

TEST(Physics3D, GravityDragAndVelocity) {
    Scene3D s;
    auto& falling = s.body({0.0f, 0.0f, 0.0f}, true);
    auto& floating = s.body({1.0f, 0.0f, 0.0f}, false);
    auto& dragged = s.body({2.0f, 0.0f, 0.0f}, false);
    dragged.setDrag(1.5f);
    dragged.setVelocity({4.0f, 0.0f, 0.0f});
    s.run(50);
    EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(floating.transform().position(), Vec3(1.0f, 0.0f, 0.0f));
    // Drag divides the velocity by 1 + 1.5 * 0.02 = 1.03 in each step; after 50 steps 4 has shrunk
    // to about 0.912.
    EXPECT_NEAR(dragged.velocity().x, 4.0f * std::pow(1.0f / (1.0f + 1.5f * kStep), 50.0f), 1e-4f);
}

TEST(Physics3D, CodeMovesPlaceTheBodyAndChildrenMoveInWorldSpace) {
    Scene3D s;
    GameObject& parent = s.world.createObject("Planetesimals");
    parent.transform().setPosition({10.0f, 0.0f, 0.0f});
    parent.transform().setLocalScale(Vec3(2.0f));
    auto& rb = s.body({10.0f, 1.0f, 0.0f}, false, &parent);
    rb.setVelocity({1.0f, 0.0f, 0.0f});
    s.run(50);
    // One unit a second for 50 steps is one world unit. Were the velocity taken in the parent's
    // space, its scale of 2 would carry the body to 12.
    EXPECT_NEAR(rb.transform().position().x, 11.0f, 1e-4f) << "world units, whatever the parent";

    EXPECT_NEAR(rb.position().x, 11.0f, 1e-4f);
    rb.setVelocity(Vec3(0.0f));
    rb.transform().setPosition({0.0f, 5.0f, 0.0f});
    EXPECT_EQ(rb.position(), rb.transform().position()) << "a code move shows at once";
    // With zero velocity the steps must leave the body where code put it; a stale physics position
    // written back would return it to x = 11.
    s.run(3);
    EXPECT_NEAR(glm::length(rb.transform().position() - Vec3(0.0f, 5.0f, 0.0f)), 0.0f, 1e-4f);
}

TEST(Physics3D, RemovingBodiesKeepsTheOthersState) {
    Scene3D s;
    std::vector<RigidBody3D*> bodies;
    for (int i = 0; i < 5; ++i) {
        bodies.push_back(&s.body({float(i), 0.0f, 0.0f}));
        // Each body gets a velocity of its own, so state that ends up with the wrong body after a
        // removal shows in the checks below.
        bodies.back()->setVelocity({0.0f, float(i), 0.0f});
    }
    // The count is read before another frame runs, so the object has to go at once rather than at
    // the end of the frame.
    s.world.removeNow(bodies[1]->gameObject());
    bodies[3]->gameObject().setActive(false);
    EXPECT_EQ(s.physics.bodyCount(), 3u);
    s.run(50);
    for (int i : {0, 2, 4}) {
        EXPECT_NEAR(bodies[i]->transform().position().y, float(i), 1e-4f) << i;
        EXPECT_EQ(bodies[i]->velocity(), Vec3(0.0f, float(i), 0.0f));
    }
    bodies[3]->gameObject().setActive(true);
    // The velocity set before deactivation comes back with the body, although 50 steps passed
    // while it was out.
    EXPECT_EQ(bodies[3]->velocity(), Vec3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(s.physics.bodyCount(), 4u);
}

TEST(Physics3D, DrawnPositionIsInterpolatedBetweenSteps) {
    World world;
    world.addModule<Physics3D>();
    world.clock().setFixedFrameTime(1.0 / 60.0);
    GameObject& o = world.createObject("p");
    auto& rb = o.addComponent<RigidBody3D>();
    rb.setUseGravity(false);
    rb.setVelocity({0.0f, 0.0f, 3.0f});
    for (int i = 0; i < 60; ++i) {
        world.runFrame(1.0 / 60.0);
        const float drawn = o.transform().position().z + o.transform().drawOffset().z;
        // The drawn place trails the clock by one step: after three frames the time is 0.05, so 3
        // * (0.05 - 0.02) = 0.09 is expected. In the first frame the formula gives -0.01, hence
        // the clamp to the starting point.
        ASSERT_NEAR(drawn, std::max(3.0f * (world.clock().time() - kStep), 0.0f), 1e-3f) << i;
    }
}

// What a frame's update does to a moving body, and where the frame then draws
// it: interpolated while physics moves it, where it stands once it is at rest
// or put somewhere by code, and interpolated again once it moves again.
TEST(Physics3D, DrawnWhereItStandsOnceAtRestOrPutByCodeAndInterpolatedWhenMovingAgain) {
    struct Act : Component {
        std::function<void(RigidBody3D&)> act;
        void onUpdate() override {
            if (act) act(*gameObject().getComponent<RigidBody3D>());
            // Cleared after the call so the change happens in one frame; an act that assigned a
            // new one from inside would lose it here.
            act = nullptr;
        }
    };
    struct Probe : Module {
        GameObject* object = nullptr;
        // Starts away from zero so that a check for a zero offset cannot pass before draw has run.
        Vec3 drawnOffset{-1.0f};
        void draw(World&) override { drawnOffset = object->transform().drawOffset(); }
    };
    struct Case {
        const char* what;
        std::function<void(RigidBody3D&)> act;
        bool interpolatedAfter;  // the frame after the act
    };
    const Case cases[] = {
        {"stopped", [](RigidBody3D& rb) { rb.setVelocity(Vec3(0.0f)); }, false},
        {"put by code",
         [](RigidBody3D& rb) {
             rb.setVelocity(Vec3(0.0f));
             rb.transform().setPosition({4.0f, 0.0f, 0.0f});
         },
         false},
        {"left alone", [](RigidBody3D&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        world.addModule<Physics3D>();
        auto& probe = world.addModule<Probe>();
        world.clock().setFixedFrameTime(1.0 / 60.0);
        GameObject& o = world.createObject("p");
        auto& rb = o.addComponent<RigidBody3D>();
        rb.setUseGravity(false);
        rb.setVelocity({0.0f, 0.0f, 3.0f});
        auto& act = o.addComponent<Act>();
        // Has to be set before the first frame, since draw uses the pointer without a check.
        probe.object = &o;
        for (int i = 0; i < 10; ++i) world.runFrame(1.0 / 60.0);
        ASSERT_NE(probe.drawnOffset, Vec3(0.0f)) << "interpolated while moving";

        act.act = c.act;
        world.runFrame(1.0 / 60.0);
        // A body put somewhere must be drawn there in the same frame. The stopped body is judged
        // after three more frames, 0.05 s, which hold at least two steps, enough for its last two
        // positions to be equal.
        if (std::string(c.what) == "put by code") {
            EXPECT_EQ(probe.drawnOffset, Vec3(0.0f)) << "drawn where it was put";
        }
        for (int i = 0; i < 3; ++i) world.runFrame(1.0 / 60.0);
        EXPECT_EQ(probe.drawnOffset != Vec3(0.0f), c.interpolatedAfter);
        const float standing = o.transform().position().z;

        act.act = [](RigidBody3D& b) { b.setVelocity({0.0f, 0.0f, -3.0f}); };
        for (int i = 0; i < 4; ++i) world.runFrame(1.0 / 60.0);
        EXPECT_GT(probe.drawnOffset.z, 0.0f) << "drawn behind the body, which moves down";
        // The offset points back along the motion, so it is positive for a body moving towards
        // negative z, and it spans at most one step's way, 3 * 0.02 = 0.06.
        EXPECT_LE(probe.drawnOffset.z, 3.0f * kStep + 1e-4f);
        EXPECT_LT(o.transform().position().z, standing);
    }
}

}  // namespace
