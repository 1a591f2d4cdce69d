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
    balls().Balls.erase(balls().Balls.begin());  // leave the resting ball out of it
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
