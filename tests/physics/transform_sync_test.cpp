// Bodies and Transforms: static colliders at their objects' world places,
// code moves that teleport bodies, write-back and drawn interpolation.

#include <gtest/gtest.h>

#include "physics_scene.h"

using namespace physics_test;

namespace {

// Checks that 2D bodies and colliders agree with their objects' transforms in both directions.
// Placing, scaling or reparenting an object moves its collider or teleports its body, and each
// step writes the body's motion back to the transform. The interpolation tests look at the draw
// offset, which places a moving body between its last two steps. The lifecycle tests count bodies
// as components and objects are switched off, removed or used without a physics module.
TEST(TransformSync, StaticCollidersOfChildrenSitAtTheirWorldPlace) {
    PhysicsScene s;
    s.physics.setGravity({0.0f, -9.81f});
    GameObject& container = s.world.createObject("BricksContainer");
    container.transform().setPosition({2.0f, 3.0f, 0.0f});
    GameObject& brick = s.wall("brick", {0.0f, 0.0f}, {1.0f, 0.4f});
    brick.transform().setParent(&container, false);
    brick.transform().setLocalPosition({1.0f, -4.0f, 0.0f});  // world (3, -1)
    auto& log = brick.addComponent<ContactLog>();
    GameObject& box = s.world.createObject("box");
    box.transform().setPosition({3.0f, 1.0f, 0.0f});
    box.addComponent<RigidBody2D>();
    box.addComponent<BoxCollider2D>(Vec2(0.2f));

    s.run(100);
    EXPECT_EQ(log.contacts.size(), 1u);
    EXPECT_NEAR(positionOf(box).y, -1.0f + 0.2f + 0.1f, 0.02f);

    // Moving the container takes the brick along: the box falls again.
    container.transform().setPosition({2.0f, 1.0f, 0.0f});
    s.run(100);
    EXPECT_NEAR(positionOf(box).y, -3.0f + 0.2f + 0.1f, 0.02f);
}

// The 1 x 1 box becomes 10 x 0.5, with its top at -1 + 0.25 = -0.75. At x = 4 the falling box
// would miss an unscaled floor, which ends at 0.5, so landing proves the width and the resting
// height proves the thickness.
TEST(TransformSync, ScaleOfTheObjectScalesItsCollider) {
    PhysicsScene s;
    s.physics.setGravity({0.0f, -9.81f});
    GameObject& floor = s.wall("floor", {0.0f, -1.0f}, {1.0f, 1.0f});
    floor.transform().setLocalScale({10.0f, 0.5f, 1.0f});
    GameObject& box = s.world.createObject("box");
    box.transform().setPosition({4.0f, 0.0f, 0.0f});
    box.addComponent<RigidBody2D>();
    box.addComponent<BoxCollider2D>(Vec2(0.2f));
    s.run(100);
    EXPECT_NEAR(positionOf(box).y, -0.75f + 0.1f, 0.02f);
}

TEST(TransformSync, CodeMovesTeleportAndStepsWriteBack) {
    PhysicsScene s;
    GameObject& ball = s.ball("ball", {0.0f, 0.0f}, {1.0f, 0.0f});
    ball.transform().setLocalPosition({0.0f, 0.0f, 0.5f});
    s.run(10);
    // Ten steps at one unit a second: 10 * 0.02 = 0.2, read from the transform and so written back
    // by the physics.
    EXPECT_NEAR(positionOf(ball).x, 0.2f, 1e-5f);
    EXPECT_EQ(ball.transform().position().z, 0.5f) << "z is kept";

    ball.transform().setPosition({-3.0f, 2.0f, 0.5f});
    EXPECT_EQ(bodyOf(ball).velocity(), Vec2(1.0f, 0.0f));
    s.run(1);
    // The step starts from the new place and the old velocity still acts: -3 + 0.02 = -2.98.
    EXPECT_NEAR(positionOf(ball).x, -3.0f + kStep, 1e-5f);
    EXPECT_NEAR(positionOf(ball).y, 2.0f, 1e-6f);
    EXPECT_NEAR(bodyOf(ball).position().x, -3.0f + kStep, 1e-5f);
}

TEST(TransformSync, KinematicBodiesFollowTheirVelocityOnly) {
    PhysicsScene s;
    s.physics.setGravity({0.0f, -9.81f});
    GameObject& o = s.world.createObject("kinematic");
    auto& rb = o.addComponent<RigidBody2D>();
    rb.setKinematic(true);
    rb.setVelocity({0.0f, 2.0f});
    o.addComponent<BoxCollider2D>();
    s.run(50);
    // Gravity is on, yet 50 steps bring exactly the velocity's share, 2 units upwards.
    EXPECT_NEAR(positionOf(o).y, 2.0f, 1e-4f);
    EXPECT_TRUE(rb.isKinematic());
}

TEST(TransformSync, RotatingBodiesTurnTheirTransform) {
    PhysicsScene s;
    GameObject& o = s.world.createObject("spinner");
    auto& rb = o.addComponent<RigidBody2D>();
    // Angular drag would slow the spin and leave the turn short of a quarter.
    rb.setAngularDrag(0.0f);
    rb.setAngularVelocity(90.0f);
    o.addComponent<BoxCollider2D>();
    s.run(50);
    // 90 degrees a second for one second turns the object's x axis onto the world's y axis.
    const Vec3 x = o.transform().rotation() * Vec3(1, 0, 0);
    EXPECT_NEAR(x.x, 0.0f, 1e-3f);
    EXPECT_NEAR(x.y, 1.0f, 1e-3f);
}

TEST(Interpolation, DrawnPositionMovesSmoothlyOneStepBehind) {
    World world;
    auto& physics = world.addModule<Physics2D>();
    physics.setGravity({0.0f, 0.0f});
    world.clock().setFixedFrameTime(1.0 / 60.0);  // steps fall unevenly into frames
    GameObject& o = world.createObject("mover");
    auto& rb = o.addComponent<RigidBody2D>();
    rb.setVelocity({6.0f, 0.0f});
    o.addComponent<CircleCollider2D>();

    for (int i = 0; i < 120; ++i) {
        world.runFrame(1.0 / 60.0);
        const float drawn = o.transform().position().x + o.transform().drawOffset().x;
        const float expected = 6.0f * (world.clock().time() - kStep);
        // The drawn place is where the body was one step earlier: after 60 frames 6 * (1 - 0.02) =
        // 5.88. Before the first step the formula turns negative, -0.02 in the first frame, while
        // the body still stands at 0.
        ASSERT_NEAR(drawn, std::max(expected, 0.0f), 1e-3f) << "frame " << i;
    }

    // Without interpolation the drawn place is the physics place.
    rb.setInterpolation(false);
    world.runFrame(1.0 / 60.0);
    EXPECT_EQ(o.transform().drawOffset(), Vec3(0.0f));
}

TEST(Interpolation, ABodyMovedByCodeAfterTheStepsIsDrawnWhereItWasPut) {
    struct Mover : Component {
        // Moves the body during the frame's update, so the place comes from code after the frame's
        // steps have run.
        void onUpdate() override { transform().setPosition({5.0f, 5.0f, 0.0f}); }
    };
    struct Probe : Module {
        GameObject* object = nullptr;
        Vec3 drawnOffset{-1.0f};
        void draw(World&) override { drawnOffset = object->transform().drawOffset(); }
    };
    World world;
    auto& physics = world.addModule<Physics2D>();
    auto& probe = world.addModule<Probe>();
    world.clock().setFixedFrameTime(1.0 / 60.0);
    physics.setGravity({0.0f, -9.81f});
    GameObject& o = world.createObject("moved");
    o.addComponent<RigidBody2D>().setVelocity({0.0f, -4.0f});
    o.addComponent<BoxCollider2D>();
    auto& mover = o.addComponent<Mover>();
    // Kept off for the first ten frames, so that the body has a draw offset which the move then
    // has to clear.
    mover.setEnabled(false);
    probe.object = &o;
    for (int i = 0; i < 10; ++i) world.runFrame(1.0 / 60.0);
    EXPECT_NE(probe.drawnOffset, Vec3(0.0f));
    mover.setEnabled(true);
    world.runFrame(1.0 / 60.0);
    EXPECT_EQ(probe.drawnOffset, Vec3(0.0f));
}

TEST(Lifecycle, BodiesLeaveTheWorldWhenDisabledDeactivatedOrRemoved) {
    PhysicsScene s;
    GameObject& a = s.ball("a", {0.0f, 0.0f}, {1.0f, 0.0f});
    GameObject& b = s.wall("b", {3.0f, 0.0f}, {1.0f, 1.0f});
    GameObject& c = s.wall("c", {-3.0f, 0.0f}, {1.0f, 1.0f});
    EXPECT_EQ(s.physics.bodyCount(), 3);

    a.getComponent<CircleCollider2D>()->setEnabled(false);
    EXPECT_EQ(s.physics.bodyCount(), 3) << "a body without colliders still moves";
    // With collider and body component both off, nothing of the object is left in the physics.
    a.getComponent<RigidBody2D>()->setEnabled(false);
    EXPECT_EQ(s.physics.bodyCount(), 2);
    b.setActive(false);
    EXPECT_EQ(s.physics.bodyCount(), 1);
    s.world.remove(c);
    EXPECT_EQ(s.physics.bodyCount(), 1) << "removal waits for the end of the frame";
    s.run(1);
    EXPECT_EQ(s.physics.bodyCount(), 0);

    // A body whose collider stays becomes static when the body goes.
    GameObject& d = s.ball("d", {0.0f, 0.0f}, {1.0f, 0.0f});
    d.getComponent<RigidBody2D>()->setEnabled(false);
    // The collider that is still enabled keeps a body in the physics, now a static one.
    EXPECT_EQ(s.physics.bodyCount(), 1);
    EXPECT_EQ(d.getComponent<CircleCollider2D>()->attachedRigidBody(), nullptr);
    s.run(5);
    // The ball was given a velocity of 1, so five steps would have carried it to x = 0.1 had it
    // stayed dynamic.
    EXPECT_EQ(positionOf(d), Vec2(0.0f));
}

TEST(Lifecycle, AWorldWithoutPhysicsKeepsSettingsAndAWorldGoingAwayIsClean) {
    World bare;
    GameObject& o = bare.createObject("o");
    auto& rb = o.addComponent<RigidBody2D>();
    rb.setVelocity({1.0f, 2.0f});
    o.addComponent<BoxCollider2D>();
    bare.runFrame(0.02);
    // With no physics module nothing steps the body, and the velocity set on the component is
    // returned unchanged.
    EXPECT_EQ(rb.velocity(), Vec2(1.0f, 2.0f));

    // Held by pointer so the scene can be destroyed at a chosen point, after steps have run and
    // while its objects still have bodies in the physics.
    auto scene = std::make_unique<PhysicsScene>();
    scene->ball("ball", {0.0f, 0.0f}, {1.0f, 0.0f});
    scene->wall("wall", {2.0f, 0.0f}, {1.0f, 1.0f});
    scene->run(3);
    scene.reset();  // objects go before the module; no dangling links (ASan)
}

}  // namespace
