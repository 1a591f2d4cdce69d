// A body kept on its horizontal line: moved by velocity, stopped by walls,
// never pushed off its line by what strikes it.

#include <gtest/gtest.h>

#include "physics_scene.h"

using namespace physics_test;

namespace {

// The base builds the world first, then paddle, then rb from it; the references must stay in this
// order. The side walls have their inner faces at x = -3 and 3, and gravity is on so that a paddle
// leaving its line would show.
struct PaddleScene : PhysicsScene {
    GameObject& paddle;
    RigidBody2D& rb;

    PaddleScene() : paddle(world.createObject("paddle")), rb(paddle.addComponent<RigidBody2D>()) {
        physics.setGravity({0.0f, -9.81f});
        wall("left", {-3.5f, 0.0f}, {1.0f, 12.0f});
        wall("right", {3.5f, 0.0f}, {1.0f, 12.0f});
        paddle.transform().setPosition({0.0f, -4.0f, 0.0f});
        rb.setFreezeY(true);
        paddle.addComponent<BoxCollider2D>(Vec2(2.0f, 0.28f));
    }
};

TEST(PaddleLine, MovesByVelocityUntilTheSideWallStopsIt) {
    PaddleScene s;
    s.rb.setVelocity({-10.0f, 0.0f});
    s.run(5);
    // Five steps of 0.02 s at 10 units per second are exactly one unit.
    EXPECT_NEAR(positionOf(s.paddle).x, -1.0f, 1e-4f);
    s.run(60);
    // The wall's face at -3 plus the paddle's half width of 1 puts its centre at -2.
    EXPECT_NEAR(positionOf(s.paddle).x, -3.0f + 1.0f, 0.02f) << "stopped by the left wall";
    EXPECT_NEAR(s.rb.velocity().x, 0.0f, 1e-3f);
    EXPECT_EQ(positionOf(s.paddle).y, -4.0f) << "gravity does not pull it off its line";
}

class PaddleMass : public ::testing::TestWithParam<float> {};

TEST_P(PaddleMass, BallsStrikingItDoNotMoveItOffItsLine) {
    PaddleScene s;
    s.rb.setMass(GetParam());
    for (int i = 0; i < 5; ++i) {
        GameObject& b =
            s.ball("ball" + std::to_string(i), {-0.8f + 0.4f * i, 0.0f}, {0.3f * i, -30.0f}, 0.12f);
        // Five times the mass of the light paddle, at speed 30: without the frozen axis these hits
        // would drive it down.
        bodyOf(b).setMass(5.0f);
    }
    for (int f = 0; f < 100; ++f) {
        s.run(1);
        // Compared without tolerance, so that the smallest push in any step is caught.
        ASSERT_EQ(positionOf(s.paddle).y, -4.0f) << "frame " << f;
        ASSERT_EQ(s.rb.velocity().y, 0.0f);
    }
    EXPECT_EQ(s.paddle.transform().rotation(), identityRotation()) << "never turns";
}

TEST_P(PaddleMass, AFastBallBouncesOffItAsOffAWall) {
    PaddleScene s;
    // With gravity the ball would gain speed on the way down, and the return speed would not match
    // the 40 it was shot with.
    s.physics.setGravity({0.0f, 0.0f});
    s.rb.setMass(GetParam());
    s.rb.setVelocity({3.0f, 0.0f});
    GameObject& ball = s.ball("ball", {0.3f, 0.0f}, {0.0f, -40.0f}, 0.1f);
    s.run(25);
    // The full speed comes back even from a paddle of mass 1, because the frozen axis takes up no
    // motion.
    EXPECT_NEAR(bodyOf(ball).velocity().y, 40.0f, 0.4f);
    EXPECT_NEAR(s.rb.velocity().x, 3.0f, 0.01f);
    EXPECT_EQ(positionOf(s.paddle).y, -4.0f);
}

// One paddle lighter and one much heavier than the balls of mass 5: the outcome must not depend on
// the mass.
INSTANTIATE_TEST_SUITE_P(Masses, PaddleMass, ::testing::Values(1.0f, 1000.0f));

TEST(PaddleLine, CodeThatMovesThePaddleSetsANewLine) {
    PaddleScene s;
    // The line is where the transform was last put, not where the body was when Y was frozen: -3
    // replaces -4.
    s.paddle.transform().setPosition({1.0f, -3.0f, 0.0f});
    s.run(30);
    EXPECT_EQ(positionOf(s.paddle), Vec2(1.0f, -3.0f));
    s.rb.setVelocity({2.0f, 5.0f});
    // While Y is frozen, setVelocity drops the vertical part and keeps the horizontal one.
    EXPECT_EQ(s.rb.velocity(), Vec2(2.0f, 0.0f));
    s.rb.setFreezeY(false);
    s.run(10);
    EXPECT_LT(positionOf(s.paddle).y, -3.0f) << "free again, it falls";
}

}  // namespace
