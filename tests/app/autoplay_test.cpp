// Attract mode plays the game through injected input alone.

#include "tests/game/game_fixture.h"

using namespace testing_game;

TEST_F(GameScene, AutoplayLaunchesSteersAndBreaksBricks) {
    start(nullptr, {.autoplay = true});
    const float startX = paddle().transform().position().x;
    float leftMost = startX, rightMost = startX;
    int destroyed = 0;
    game::Brick::OnBrickDestruction.add([&](game::Brick&) { ++destroyed; });
    seconds(1.0);
    EXPECT_TRUE(gm().isGAmeStarted) << "attract mode launches the ball at once";
    for (int i = 0; i < 60 * 60; ++i) {
        frames(1);
        const float x = paddle().transform().position().x;
        leftMost = std::min(leftMost, x);
        rightMost = std::max(rightMost, x);
    }
    EXPECT_EQ(game::UIManager::GlobalScore, 10 * destroyed);
    EXPECT_GT(destroyed, 10);
    EXPECT_LT(leftMost, startX - 0.5f);
    EXPECT_GT(rightMost, startX + 0.5f);
}

TEST_F(GameScene, AutoplayKeepsTheBallInPlayMostOfTheTime) {
    start(nullptr, {.autoplay = true});
    int livesLost = 0;
    game::GameManager::OnLiveLost.add([&](int) { ++livesLost; });
    seconds(120.0);
    EXPECT_LE(livesLost, 1);
}
