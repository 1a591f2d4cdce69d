// Balls keep their speed when bouncing and never pass through thin bricks.

#include <gtest/gtest.h>

#include <cmath>

#include "physics_scene.h"

using namespace physics_test;

namespace {

// One launch inside the box; the name becomes the test's suffix.
struct BoxRun {
    const char* name;
    Vec2 velocity;
    bool boxBall;  // a square ball instead of a round one
};

class BallInClosedBox : public ::testing::TestWithParam<BoxRun> {};

TEST_P(BallInClosedBox, KeepsItsSpeedForTenMinutes) {
    PhysicsScene s;
    s.closedBox({9.0f, 16.0f});
    GameObject& ball = s.ball("ball", {0.3f, -1.1f}, GetParam().velocity);
    if (GetParam().boxBall) {
        // The round collider is switched off, not removed, so the 0.3 square alone touches the
        // walls. It needs the bouncy material of its own to keep the speed.
        ball.getComponent<CircleCollider2D>()->setEnabled(false);
        ball.addComponent<BoxCollider2D>(Vec2(0.3f)).setMaterial(kBouncy);
    }
    const float speed = glm::length(GetParam().velocity);

    // Ten minutes at 0.02 s a step are 30,000 steps, enough for a tiny gain or loss at each bounce
    // to add up visibly.
    const int frames = static_cast<int>(10 * 60 / kStep);
    // Both extremes are kept, so a speed that strays and returns between bounces still shows.
    float lowest = speed, highest = speed;
    for (int i = 0; i < frames; ++i) {
        s.run(1);
        const float v = glm::length(bodyOf(ball).velocity());
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const Vec2 p = positionOf(ball);
        // The box is 9 by 16 about the origin, so its walls stand at 4.5 and 8.
        ASSERT_LT(std::abs(p.x), 4.5f) << "left the box at frame " << i;
        ASSERT_LT(std::abs(p.y), 8.0f) << "left the box at frame " << i;
    }
    // Within 1 %: a launch at {3.1, 4.2} has speed 5.22 and must stay between 5.17 and 5.27.
    EXPECT_GT(lowest, speed * 0.99f);
    EXPECT_LT(highest, speed * 1.01f);
}

INSTANTIATE_TEST_SUITE_P(Runs, BallInClosedBox,
                         ::testing::Values(BoxRun{"slow_round", {1.3f, 2.9f}, false},
                                           BoxRun{"play_round", {3.1f, 4.2f}, false},
                                           BoxRun{"fast_round", {11.0f, -13.5f}, false},
                                           BoxRun{"play_square", {3.1f, 4.2f}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A ball shot at a 0.4-high brick at several times play speed (5 units per
// second: the launch push of 250 on a ball of mass 1) must bounce back off it.
struct BrickShot {
    const char* name;
    float speed;
    float angleDegrees;  // from straight up
    float ballRadius;
};

class FastBallAgainstBrick : public ::testing::TestWithParam<BrickShot> {};

TEST_P(FastBallAgainstBrick, NeverPassesThrough) {
    const BrickShot shot = GetParam();
    PhysicsScene s;
    GameObject& brick = s.wall("brick", {0.0f, 0.0f}, {1.5f, 0.4f});
    auto& brickLog = brick.addComponent<ContactLog>();
    const float a = glm::radians(shot.angleDegrees);
    // An angle of 0 gives (0, 1), straight up; a positive one leans to the right. Starting at -dir
    // * 3 aims the path at the brick's centre.
    const Vec2 dir(std::sin(a), std::cos(a));
    // Start below the brick, aimed at its middle.
    GameObject& ball = s.ball("ball", -dir * 3.0f, dir * shot.speed, shot.ballRadius);

    for (int i = 0; i < 100; ++i) {
        s.run(1);
        // The brick's lower face is at -0.2, half its height below the centre; the small slack
        // allows for contact rounding.
        ASSERT_LT(positionOf(ball).y, -0.2f + 1e-3f) << "inside or past the brick at frame " << i;
    }
    // More than one contact would mean that the ball stuck or rattled at the face before leaving.
    EXPECT_EQ(brickLog.contacts.size(), 1u);
    EXPECT_LT(bodyOf(ball).velocity().y, 0.0f);
    EXPECT_NEAR(glm::length(bodyOf(ball).velocity()), shot.speed, shot.speed * 0.01f);
}

// Distance per step is what makes a shot hard to stop: speed 15 covers 0.3 units, less than the
// brick's 0.4, but 50 covers 1.0 and 95 covers 1.9, so checking end positions alone could miss the
// brick.
INSTANTIATE_TEST_SUITE_P(Shots, FastBallAgainstBrick,
                         ::testing::Values(BrickShot{"triple_straight", 15.0f, 0.0f, 0.15f},
                                           BrickShot{"triple_slanted", 15.0f, 35.0f, 0.15f},
                                           BrickShot{"tiny_ball_triple", 15.0f, 20.0f, 0.02f},
                                           BrickShot{"ten_times", 50.0f, 10.0f, 0.05f},
                                           BrickShot{"speed_limit", 95.0f, 25.0f, 0.05f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FastBall, DoesNotTunnelThroughAMovingPaddle) {
    PhysicsScene s;
    GameObject& paddle = s.world.createObject("paddle");
    paddle.transform().setPosition({0.0f, 0.0f, 0.0f});
    auto& rb = paddle.addComponent<RigidBody2D>();
    // Held on its line, the paddle cannot give way under the hit.
    rb.setFreezeY(true);
    rb.setGravityScale(0.0f);
    rb.setVelocity({4.0f, 0.0f});
    paddle.addComponent<BoxCollider2D>(Vec2(2.0f, 0.28f));
    // At 60 units per second the ball moves 1.2 a step, over four times the paddle's thickness. It
    // arrives after about 0.05 s, when the paddle has moved 0.2 and still lies under x = 0.5.
    GameObject& ball = s.ball("ball", {0.5f, 3.0f}, {0.0f, -60.0f}, 0.05f);

    for (int i = 0; i < 40; ++i) {
        s.run(1);
        // The paddle's top is at 0.14, half of 0.28.
        ASSERT_GT(positionOf(ball).y, 0.14f - 1e-3f) << "passed the paddle at frame " << i;
    }
    EXPECT_GT(bodyOf(ball).velocity().y, 0.0f);
}

}  // namespace
