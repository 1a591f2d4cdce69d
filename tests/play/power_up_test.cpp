// Power-ups: the catch and its effects, the death wall, and the catalogue.

#include "play/collectable.h"
#include "tests/game/game_fixture.h"

using namespace testing_game;
using platform::Vec3;

namespace {

class PowerUpScene : public GameScene {
  protected:
    void SetUp() override {
        GameScene::SetUp();
        start("1\n--\n");
    }
    // A copy of the catalogue's template of this name, dropped from `height`
    // above the paddle (or `dx` to its side).
    platform::ObjectRef drop(const char* name, float height = 1.0f, float dx = 0.0f) {
        for (const auto* list : {&catalogue().AvailableBuffs, &catalogue().AvailableDebuffs})
            for (const auto& t : *list)
                if (t.name == name) {
                    const Vec3 p = paddle().transform().position();
                    return &world->instantiate(t, {p.x + dx, p.y + height, 0.0f});
                }
        ADD_FAILURE() << "no power-up " << name;
        return {};
    }
    // Falls until it has gone, within a few seconds.
    void fallUntilGone(const platform::ObjectRef& p) {
        for (int i = 0; i < 600 && p; ++i) frames(1);
        EXPECT_FALSE(p);
    }
};

}  // namespace

TEST_F(PowerUpScene, TheCatalogueHoldsFourBuffsAndTheNarrowingDebuff) {
    std::vector<std::string> buffs, debuffs;
    for (const auto& t : catalogue().AvailableBuffs) buffs.push_back(t.name);
    for (const auto& t : catalogue().AvailableDebuffs) debuffs.push_back(t.name);
    EXPECT_EQ(buffs, (std::vector<std::string>{"WiderPaddle", "LightningBall", "MultiBall",
                                               "ShootingPaddle"}));
    EXPECT_EQ(debuffs, std::vector<std::string>{"NarrowerPaddle"});
    EXPECT_GT(catalogue().BuffChance, catalogue().DebuffChance);
    EXPECT_GT(catalogue().DebuffChance, 0.0f);
}

TEST_F(PowerUpScene, ACaughtMultiBallActsOnceInTheFrameOfTheCatch) {
    // Before the launch too: the resting ball is in the list.
    int spawnedBefore = static_cast<int>(balls().Balls.size());
    auto p = drop("MultiBall");
    fallUntilGone(p);
    EXPECT_EQ(static_cast<int>(balls().Balls.size()), spawnedBefore + 2);
    frames(30);
    EXPECT_EQ(static_cast<int>(balls().Balls.size()), spawnedBefore + 2);
}

TEST_F(PowerUpScene, MultiBallCopiesASnapshotOfTheBallsInPlay) {
    launch();
    balls().SpawnBalls({-1.0f, -1.0f, 0.0f}, 1, true);
    balls().SpawnBalls({1.0f, -1.0f, 0.0f}, 1, false);
    frames(5);
    ASSERT_EQ(balls().Balls.size(), 3u);
    int enabled = 0;
    play::Ball::OnLightningBallEnable.add([&](play::Ball&) { ++enabled; });
    auto p = drop("MultiBall", 0.4f);
    fallUntilGone(p);
    EXPECT_EQ(balls().Balls.size(), 9u);
    EXPECT_EQ(enabled, 2);  // the lightning ball's two copies, each with its own full time
    untilPhysicsStep();
    for (std::size_t i = 3; i < 9; ++i) EXPECT_GT(bodyOf(ball(i)).velocity().y, 4.0f);
}

TEST_F(PowerUpScene, LightningReachesEveryBallAndLeavesRunningTimersAlone) {
    // Two balls held still in mid-field.
    bodyOf(movingBall({-1.0f, -1.0f}, {0.0f, 0.0f})).setGravityScale(0.0f);
    bodyOf(movingBall({1.0f, -1.0f}, {0.0f, 0.0f})).setGravityScale(0.0f);
    balls().remove(*balls().Balls.front());  // leave the resting ball out of it
    ball(0).StartLightningBall();
    seconds(4.0);
    auto p = drop("LightningBall", 0.4f);
    fallUntilGone(p);
    EXPECT_TRUE(ball(0).isLightningBall);
    EXPECT_TRUE(ball(1).isLightningBall);
    seconds(6.2);  // the first ball's own ten seconds are over
    EXPECT_FALSE(ball(0).isLightningBall);
    EXPECT_TRUE(ball(1).isLightningBall);
}

TEST_F(PowerUpScene, AWidthCatchAnimatesThePaddleAndOneDuringAnAnimationIsLost) {
    auto* sprite = paddle().gameObject().getComponent<platform::Sprite>();
    auto wider = drop("WiderPaddle", 0.4f);
    fallUntilGone(wider);
    EXPECT_TRUE(paddle().PaddleTransform);
    auto narrower = drop("NarrowerPaddle", 0.4f);
    fallUntilGone(narrower);
    seconds(1.0);
    EXPECT_FALSE(paddle().PaddleTransform);
    EXPECT_GT(sprite->size.x, 2.75f);  // the wider one's 2.8 held; the narrowing catch was lost
    auto again = drop("NarrowerPaddle", 0.4f);
    fallUntilGone(again);
    seconds(1.5);
    EXPECT_LT(sprite->size.x, 1.45f);
}

TEST_F(PowerUpScene, AGunCatchWhileTheGunRunsIsLost) {
    auto first = drop("ShootingPaddle", 0.4f);
    fallUntilGone(first);
    EXPECT_TRUE(paddle().PaddleIsShooting);
    seconds(5.0);
    auto second = drop("ShootingPaddle", 0.4f);
    fallUntilGone(second);
    seconds(5.0);
    EXPECT_FALSE(paddle().PaddleIsShooting);
}

TEST_F(PowerUpScene, ThePowerUpThatReachesTheDeathWallGoesWithoutEffect) {
    const std::size_t before = balls().Balls.size();
    auto p = drop("MultiBall", 0.4f, 2.4f);  // well to the side of the paddle
    fallUntilGone(p);
    EXPECT_EQ(balls().Balls.size(), before);
}

TEST_F(PowerUpScene, PowerUpsFallThroughBricksAndBalls) {
    // A power-up dropped above a brick and a ball passes both without a touch.
    const Vec3 b = brick(0).transform().position();
    movingBall({b.x, b.y - 1.0f}, {0.0f, 0.0f});
    platform::ObjectRef p =
        &world->instantiate(catalogue().AvailableBuffs[0], {b.x, b.y + 0.3f, 0.0f});
    seconds(2.0);
    ASSERT_TRUE(p);
    EXPECT_LT(p->transform().position().y, b.y - 1.5f);
    EXPECT_EQ(brick(0).Hitpoints, 1);
}

// Each width catch lasts its full ten seconds: a later catch replaces the
// return of an earlier one instead of being cut short by it.
TEST_F(PowerUpScene, TwoWidthCatchesFourSecondsApartGiveTheSecondItsFullTime) {
    auto* sprite = paddle().gameObject().getComponent<platform::Sprite>();
    auto wider = drop("WiderPaddle", 0.4f);
    fallUntilGone(wider);
    seconds(4.0);
    ASSERT_FALSE(paddle().PaddleTransform);
    auto narrower = drop("NarrowerPaddle", 0.4f);
    fallUntilGone(narrower);
    const double caughtAt = world->clock().time();
    seconds(1.0);
    ASSERT_LT(sprite->size.x, 1.45f);
    // Past the first catch's ten seconds, the narrow paddle holds.
    while (world->clock().time() < caughtAt + 9.8) {
        frames(1);
        ASSERT_LT(sprite->size.x, 1.45f) << "cut short at " << world->clock().time() - caughtAt;
    }
    seconds(1.0);
    EXPECT_NEAR(sprite->size.x, 2.0f, 2.0f * kFrame + 1e-4f);
    // Back at the default width nothing more is pending.
    seconds(12.0);
    EXPECT_NEAR(sprite->size.x, 2.0f, 2.0f * kFrame + 1e-4f);
    EXPECT_EQ(paddle().runningSequences(), 0);
}

// The two new balls of a multi-ball catch fly apart, so three balls show as three.
TEST_F(PowerUpScene, MultiBallBallsAreApartHalfASecondLater) {
    play::Ball& source = movingBall({0.5f, -1.0f}, {1.0f, 4.0f});
    balls().remove(*balls().Balls.front());  // the resting ball stays out of it
    auto p = drop("MultiBall", 0.4f, -1.2f);
    fallUntilGone(p);
    ASSERT_EQ(balls().Balls.size(), 3u);
    seconds(0.5);
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = i + 1; j < 3; ++j) {
            const platform::Vec3 a = ball(i).transform().position();
            const platform::Vec3 b = ball(j).transform().position();
            EXPECT_GT(glm::length(platform::Vec2(a) - platform::Vec2(b)), 0.5f)
                << "balls " << i << " and " << j;
        }
    // The copies keep the source's speed.
    const float speed = glm::length(bodyOf(source).velocity());
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_NEAR(glm::length(bodyOf(ball(i)).velocity()), speed, 0.3f);
}

TEST_F(PowerUpScene, MultiBallFromTheRestingBallFansOutUpwards) {
    auto p = drop("MultiBall", 0.4f);
    fallUntilGone(p);
    ASSERT_EQ(balls().Balls.size(), 3u);
    untilPhysicsStep();
    platform::Vec2 left = bodyOf(ball(1)).velocity(), right = bodyOf(ball(2)).velocity();
    if (left.x > right.x) std::swap(left, right);
    EXPECT_LT(left.x, -1.0f);
    EXPECT_GT(right.x, 1.0f);
    EXPECT_GT(left.y, 4.0f);
    EXPECT_GT(right.y, 4.0f);
}
