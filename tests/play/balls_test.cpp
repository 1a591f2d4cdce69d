// Balls: the resting ball, the launch, the death wall and multi-ball spawns.

#include "tests/game/game_fixture.h"

using namespace testing_game;

TEST_F(GameScene, TheRestingBallRidesThePaddleUntilThePress) {
    start("1\n--\n");
    ASSERT_EQ(balls().Balls.size(), 1u);
    play::Ball& b = ball();
    EXPECT_TRUE(bodyOf(b).isKinematic());
    EXPECT_FALSE(b.isLightningBall);
    // Every touch is also a press, so move the paddle by its body: the ball follows.
    paddle().rb->setVelocity({-7.0f, 0.0f});
    frames(20);
    const platform::Vec3 p = paddle().transform().position();
    const platform::Vec3 at = b.transform().position();
    EXPECT_LT(p.x, -1.0f);
    EXPECT_NEAR(at.x, p.x, 0.2f);  // placed where the paddle was when the frame's updates ran
    EXPECT_NEAR(at.y, p.y + 0.27f, 1e-5f);
    EXPECT_EQ(at.z, 0.0f);
    paddle().rb->setVelocity({0.0f, 0.0f});
    frames(2);
    EXPECT_NEAR(b.transform().position().x, paddle().transform().position().x, 1e-4f);
}

TEST_F(GameScene, ThePressLaunchesTheBallStraightUpOnce) {
    start("1\n--\n");
    launch();
    EXPECT_TRUE(gm().isGAmeStarted);
    untilPhysicsStep();
    play::Ball& b = ball();
    EXPECT_FALSE(bodyOf(b).isKinematic());
    // The manager's own push, which the scene leaves as it is: force 250 for
    // one 0.02-second step on a ball of mass 1 (less a touch of gravity).
    EXPECT_NEAR(bodyOf(b).velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(bodyOf(b).velocity().y, 5.0f, kGravityDrift);
    const float before = bodyOf(b).velocity().y;
    launch();
    untilPhysicsStep();
    EXPECT_LE(bodyOf(b).velocity().y, before);  // no second push
    EXPECT_EQ(balls().Balls.size(), 1u);
}

TEST_F(GameScene, TheBallCrossesTheFieldInAboutTwoSeconds) {
    start("1\n--\n");  // one brick in the top left corner, out of the ball's way
    launch();
    const float startY = ball().transform().position().y;
    double t = 0.0;
    while (ball().transform().position().y >= startY - 0.01f && t < 5.0) {
        frames(1);
        t += kFrame;
        if (bodyOf(ball()).velocity().y < 0.0f) break;
    }
    EXPECT_GT(t, 1.5);
    EXPECT_LT(t, 2.5);
}

TEST_F(GameScene, ResetBallsLeavesOneRestingBallAboveThePaddle) {
    start("1\n--\n");
    launch();
    balls().SpawnBalls({0.0f, 0.0f, 0.0f}, 2, false);
    std::vector<platform::Ref<play::Ball>> old = balls().Balls;
    balls().ResetBalls();
    frames(1);
    for (const auto& b : old) EXPECT_FALSE(b);
    ASSERT_EQ(balls().Balls.size(), 1u);
    const platform::Vec3 p = paddle().transform().position();
    EXPECT_NEAR(ball().transform().position().y, p.y + 0.27f, 1e-5f);
    EXPECT_TRUE(bodyOf(ball()).isKinematic());
}

TEST_F(GameScene, SpawnedBallsGoStraightUpAndLightningOnesAnnounceThemselves) {
    start("1\n--\n");
    int enabled = 0;
    play::Ball::OnLightningBallEnable.add([&](play::Ball&) { ++enabled; });
    balls().SpawnBalls({1.0f, -1.0f, 0.0f}, 0, true);
    balls().SpawnBalls({1.0f, -1.0f, 0.0f}, -3, true);
    EXPECT_EQ(balls().Balls.size(), 1u);
    balls().SpawnBalls({1.0f, -1.0f, 0.0f}, 2, true);
    EXPECT_EQ(enabled, 2);
    ASSERT_EQ(balls().Balls.size(), 3u);
    untilPhysicsStep();
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(ball(i).isLightningBall);
        EXPECT_NEAR(bodyOf(ball(i)).velocity().x, 0.0f, 1e-4f);
        EXPECT_NEAR(bodyOf(ball(i)).velocity().y, 5.0f, kGravityDrift);
    }
}

TEST_F(GameScene, AMultiBallCatchWithinTheDeathDelayKeepsTheLifeAlive) {
    start("1\n--\n");
    launch();
    frames(5);
    play::Ball& lost = ball();
    lost.transform().setPosition({2.5f, -5.6f, 0.0f});
    bodyOf(lost).setVelocity({0.0f, -5.0f});
    frames(3);
    ASSERT_TRUE(balls().Balls.empty());
    // The lost ball's death sequence runs on; new balls arrive meanwhile.
    balls().SpawnBalls({0.0f, -2.0f, 0.0f}, 2, false);
    seconds(3.5);
    EXPECT_EQ(gm().Lives, 3);
}

TEST_F(GameScene, OneBallLeavingLightningAnnouncesItWhileOthersStayIn) {
    start("1\n--\n");
    int disabled = 0;
    play::Ball::OnLightningBallDisable.add([&](play::Ball&) { ++disabled; });
    ball().StartLightningBall();
    seconds(5.0);
    balls().SpawnBalls({0.0f, -2.0f, 0.0f}, 1, true);
    seconds(5.2);
    EXPECT_EQ(disabled, 1);
    EXPECT_FALSE(ball(0).isLightningBall);
    EXPECT_TRUE(ball(1).isLightningBall);
    EXPECT_TRUE(brick(0).gameObject().getComponent<platform::BoxCollider2D>()->isTrigger() ==
                false);
}

TEST_F(GameScene, ABallRemovedInLightningModeNeverAnnouncesItsEnd) {
    start("1\n--\n");
    int disabled = 0;
    play::Ball::OnLightningBallDisable.add([&](play::Ball&) { ++disabled; });
    ball().StartLightningBall();
    balls().ResetBalls();
    seconds(11.0);
    EXPECT_EQ(disabled, 0);
}

TEST_F(GameScene, ABallFlyingSidewaysComesDownInTheEnd) {
    start("1\n--\n");  // one brick in the top left corner, out of the ball's way
    play::Ball& b = movingBall({0.0f, 3.0f}, {3.0f, 0.0f});
    const platform::Ref<play::Ball> ref = &b;
    float lowest = 3.0f;
    for (int i = 0; i < 60 * 8 && ref; ++i) {
        frames(1);
        if (ref) lowest = std::min(lowest, ref->transform().position().y);
    }
    EXPECT_LT(lowest, -3.0f);
}

// Lightning ends on time whatever happens to the ball that started it: here it
// falls into the death wall while another ball plays on.
TEST_F(GameScene, LightningEndsTenSecondsAfterItBeganWhenItsBallIsLost) {
    start("1\n1\n--\n");
    play::Ball& other = movingBall({-1.0f, 0.0f}, {0.0f, 0.0f});
    bodyOf(other).setGravityScale(0.0f);
    play::Ball& lightning = movingBall({2.5f, -3.0f}, {0.0f, -6.0f});
    lightning.StartLightningBall();
    const double began = world->clock().time();
    int disabled = 0;
    play::Ball::OnLightningBallDisable.add([&](play::Ball&) { ++disabled; });
    auto* box = brick(0).gameObject().getComponent<platform::BoxCollider2D>();
    ASSERT_TRUE(box->isTrigger());
    seconds(9.8);
    EXPECT_EQ(disabled, 0);
    EXPECT_TRUE(box->isTrigger());
    seconds(0.3);
    EXPECT_EQ(disabled, 1);
    EXPECT_FALSE(box->isTrigger());
    EXPECT_NEAR(world->clock().time() - began, 10.1, 0.05);
    EXPECT_EQ(gm().Lives, 3);  // the other ball kept the life
    // The lost ball goes once its lightning is over.
    seconds(0.1);
    EXPECT_EQ(world->findActiveWithTag("Ball").size(), 2u);
}
