// Attract mode plays the game through injected input alone.

#include "app/scenes/game/game_layout.h"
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

namespace {

struct Loop {
    const char* name;
    int column;  // of the only brick
    float dx;    // of the ball's column from the brick's centre
};

class AutoplayStall : public GameScene, public ::testing::WithParamInterface<Loop> {};

}  // namespace

// The ball goes straight up and down beside the only brick, close enough that
// the aim for it is inside the player's dead band, so the paddle strikes it at
// the centre again and again: attract mode breaks out of the loop and scores.
TEST_P(AutoplayStall, ScoresWithinThirtySecondsFromAVerticalLoop) {
    std::string row;
    for (int c = 0; c < GetParam().column; ++c) row += "0,";
    start((row + "1\n--\n").c_str(), {.autoplay = true});
    const float x =
        app::layout::kFirstColumnX + GetParam().column * app::layout::kColumnStep + GetParam().dx;
    paddle().transform().setPosition({x, paddle().transform().position().y, 0.0f});
    movingBall({x, -2.0f}, {0.0f, 6.0f});
    balls().remove(*balls().Balls.front());  // only the looping ball plays
    gm().setGameStarted(true);
    int destroyed = 0;
    game::Brick::OnBrickDestruction.add([&](game::Brick&) { ++destroyed; });
    seconds(30.0);
    EXPECT_EQ(destroyed, 1);
}

INSTANTIATE_TEST_SUITE_P(Columns, AutoplayStall,
                         ::testing::Values(Loop{"LeftOfAMiddleBrick", 7, -0.75f},
                                           Loop{"RightOfAMiddleBrick", 4, 0.8f},
                                           Loop{"BesideAnOuterBrick", 10, -0.9f}),
                         [](const auto& info) { return std::string(info.param.name); });
