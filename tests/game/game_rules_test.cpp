// The game manager and the bricks manager in a running game scene: layouts,
// lives, cleared levels, victory and game over.

#include "platform/core/log.h"
#include "tests/game/game_fixture.h"

using namespace testing_game;
using platform::Vec3;

namespace {

const char* kTwoLevels =
    "1,2\n"
    "0,3\n"
    "--\n"
    "2\n"
    "--\n";

// Sends a ball in play into the death wall, away from the paddle.
void dropIntoDeathWall(play::Ball& ball) {
    ball.transform().setPosition({2.5f, -5.6f, 0.0f});
    ball.gameObject().getComponent<platform::RigidBody2D>()->setVelocity({0.0f, -5.0f});
}

}  // namespace

TEST_F(GameScene, FirstFrameLaysOutTheFirstLevelUnderTheContainer) {
    start(kTwoLevels);
    const platform::GameObject* container = world->findActiveByName("BricksContainer");
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(bricks().RemainingBricks.size(), 3u);
    EXPECT_EQ(bricks().InitialBricksCount, 3);
    EXPECT_EQ(bricks().LevelsData.size(), 2u);

    const float x0 = bricks().initialBrickSpawnPositionX, y0 = bricks().initialBrickSpawnPositionY;
    const float dx = bricks().shiftAmount;
    struct Expect {
        Vec3 position;
        int hitPoints;
    };
    const Expect expected[] = {
        {{x0, y0, 0.0f}, 1}, {{x0 + dx, y0, -0.0001f}, 2}, {{x0 + dx, y0 - 0.4f, -0.0002f}, 3}};
    for (std::size_t i = 0; i < 3; ++i) {
        const game::Brick& b = brick(i);
        const Vec3 p = b.transform().position();
        EXPECT_NEAR(p.x, expected[i].position.x, 1e-5f);
        EXPECT_NEAR(p.y, expected[i].position.y, 1e-5f);
        EXPECT_NEAR(p.z, expected[i].position.z, 1e-7f);
        EXPECT_EQ(b.transform().parent(), container);
        EXPECT_EQ(b.Hitpoints, expected[i].hitPoints);
        const auto* sprite = b.gameObject().getComponent<platform::Sprite>();
        EXPECT_TRUE(sprite->image.sameAs(bricks().Sprites[expected[i].hitPoints - 1]));
        EXPECT_EQ(sprite->tint, bricks().BrickColors[expected[i].hitPoints]);
    }
}

TEST_F(GameScene, TwelveColumnsFitBetweenTheWalls) {
    start("1,1,1,1,1,1,1,1,1,1,1,1\n--\n");
    ASSERT_EQ(bricks().RemainingBricks.size(), 12u);
    const float left = brick(0).transform().position().x;
    const float right = brick(11).transform().position().x;
    EXPECT_NEAR(left, -right, 1e-4f);  // centred
    const auto* wall = world->findActiveByName("RightWall");
    const float wallInner = wall->transform().position().x -
                            wall->getComponent<platform::BoxCollider2D>()->size().x * 0.5f;
    const float brickHalf =
        brick(11).gameObject().getComponent<platform::BoxCollider2D>()->size().x * 0.5f;
    EXPECT_LT(right + brickHalf, wallInner);
}

TEST_F(GameScene, ClearingALevelLaysOutTheNextWithTheBallBackOnThePaddle) {
    start(kTwoLevels);
    launch();
    ASSERT_TRUE(gm().isGAmeStarted);
    clearLevel();
    EXPECT_FALSE(gm().isGAmeStarted);
    EXPECT_EQ(bricks().CurrentLevel, 1);
    EXPECT_EQ(game::BricksManager::globalLevel, 1);
    ASSERT_EQ(bricks().RemainingBricks.size(), 1u);
    EXPECT_EQ(brick(0).Hitpoints, 2);
    EXPECT_EQ(game::Brick::bricksHit, 0);
    ASSERT_EQ(balls().Balls.size(), 1u);
    EXPECT_TRUE(bodyOf(ball()).isKinematic());
}

TEST_F(GameScene, TheLastBrickStruckTwiceAtOnceClearsOnlyOneLevel) {
    // Two balls side by side rise into the last brick and touch it in the same step.
    start("1\n--\n1\n--\n1\n--\n");
    launch();
    const Vec3 target = brick(0).transform().position();
    play::Ball& a = movingBall({target.x - 0.15f, target.y - 1.0f}, {0.0f, 5.0f});
    play::Ball& b = movingBall({target.x + 0.15f, target.y - 1.0f}, {0.0f, 5.0f});
    b.transform().setPosition({target.x + 0.15f, target.y - 1.0f, 0.0f});
    a.transform().setPosition({target.x - 0.15f, target.y - 1.0f, 0.0f});
    int destructions = 0;
    game::Brick::OnBrickDestruction.add([&](game::Brick&) { ++destructions; });
    seconds(0.5);
    EXPECT_EQ(destructions, 1);
    EXPECT_EQ(bricks().CurrentLevel, 1);
    EXPECT_EQ(bricks().RemainingBricks.size(), 1u);
    EXPECT_EQ(hud().Score, 10);
}

TEST_F(GameScene, ADestroyedBrickIgnoresContactsBeforeItGoes) {
    start("1,1\n--\n1\n--\n");
    platform::GameObject& by = world->createObject("Stone");
    const platform::Ref<game::Brick> last = &brick(1);
    strike(brick(0), by);
    strike(*last, by);
    strike(*last, by);  // the same brick again, within its last half second
    EXPECT_EQ(hud().Score, 20);
    EXPECT_EQ(bricks().CurrentLevel, 1);
    EXPECT_TRUE(last);
    seconds(0.6);
    EXPECT_FALSE(last);
}

TEST_F(GameScene, AfterTheLastLevelTheVictoryPanelShowsAndNoBrickIsPlaced) {
    start(kTwoLevels);
    clearLevel();
    clearLevel();
    EXPECT_TRUE(gm().victoryScene->activeSelf());
    EXPECT_EQ(bricks().CurrentLevel, 2);
    EXPECT_TRUE(bricks().RemainingBricks.empty());
    EXPECT_FALSE(gm().gameOverSCreen->activeSelf());
    ASSERT_EQ(balls().Balls.size(), 1u);
}

// Once a panel shows, play stands still: a tap or a steering touch does
// nothing, and a ball still falling costs no life and brings no second panel.
TEST_F(GameScene, BehindTheVictoryPanelPlayStandsStill) {
    start("1\n--\n");
    clearLevel();
    ASSERT_TRUE(gm().victoryScene->activeSelf());
    frames(1);
    const auto* hint = world->findActiveByName("LaunchHint")->getComponent<platform::TextLabel>();
    EXPECT_FALSE(hint->visible);

    launch();
    EXPECT_FALSE(gm().isGAmeStarted);
    EXPECT_TRUE(bodyOf(ball()).isKinematic());
    const float x = paddle().transform().position().x;
    input->injectTouch(5, platform::TouchPhase::Began, {10.0f, 400.0f});
    seconds(0.5);
    EXPECT_EQ(paddle().transform().position().x, x);

    // Even the waiting ball falling into the death wall costs nothing now.
    bodyOf(ball()).setKinematic(false);
    dropIntoDeathWall(ball());
    seconds(4.5);
    EXPECT_TRUE(balls().Balls.empty());
    EXPECT_EQ(gm().Lives, 3);
    EXPECT_FALSE(gm().gameOverSCreen->activeSelf());
    EXPECT_TRUE(gm().victoryScene->activeSelf());
}

TEST_F(GameScene, BehindTheGameOverPanelABulletCannotWinTheGame) {
    load("1\n--\n");
    gm().AvailableLives = 1;
    frames(1);
    launch();
    dropIntoDeathWall(ball());
    seconds(3.1);
    ASSERT_TRUE(gm().gameOverSCreen->activeSelf());
    clearLevel();
    EXPECT_FALSE(gm().victoryScene->activeSelf());
    EXPECT_EQ(bricks().CurrentLevel, 0);
}

// The gun caught shortly before the last ball was lost would otherwise fire
// on behind the panel, breaking bricks and scoring after the final score showed.
TEST_F(GameScene, BehindTheGameOverPanelTheGunFallsSilentAndItsBulletsGo) {
    load("1,1,1,1,1,1,1,1,1,1,1,1\n--\n");
    gm().AvailableLives = 1;
    frames(1);
    launch();
    paddle().StartShooting();
    dropIntoDeathWall(ball());
    // Bullets leave every half second, so some are in flight when the panel shows.
    for (int i = 0; i < 400 && !gm().gameOverSCreen->activeSelf(); ++i) {
        frames(1);
        // Keep the bricks standing until then: every bullet goes at the top wall.
        for (const auto& b : bricks().RemainingBricks) b->Hitpoints = 1000;
    }
    ASSERT_TRUE(gm().gameOverSCreen->activeSelf());
    ASSERT_TRUE(paddle().PaddleIsShooting);
    const std::string score = hud().ScoreText->text();
    for (const auto& b : bricks().RemainingBricks) b->Hitpoints = 1;

    frames(2);
    EXPECT_FALSE(paddle().PaddleIsShooting);
    EXPECT_FALSE(paddle().leftMuzzle->activeSelf());
    EXPECT_FALSE(paddle().rightMuzzle->activeSelf());
    EXPECT_EQ(world->findActiveByName("Bullet"), nullptr);
    seconds(2.5);
    EXPECT_EQ(world->findActiveByName("Bullet"), nullptr);
    EXPECT_EQ(hud().ScoreText->text(), score);
    EXPECT_EQ(bricks().RemainingBricks.size(), 12u);
}

TEST_F(GameScene, LosingTheOnlyBallCostsALifeAndRestoresTheWholeLevel) {
    start(kTwoLevels);
    std::vector<int> livesLost;
    game::GameManager::OnLiveLost.add([&](int lives) { livesLost.push_back(lives); });
    int deaths = 0;
    play::Ball::OnBallDeath.add([&](play::Ball&) { ++deaths; });

    launch();
    platform::GameObject& by = world->createObject("Stone");
    strike(brick(0), by);  // one brick down in this attempt
    ASSERT_EQ(bricks().RemainingBricks.size(), 2u);
    const platform::Ref<play::Ball> lost = &ball();
    dropIntoDeathWall(*lost);
    frames(3);
    EXPECT_TRUE(balls().Balls.empty());  // out of the live list at once

    seconds(2.8);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(gm().Lives, 3);
    seconds(0.3);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(livesLost, std::vector<int>{2});
    EXPECT_EQ(gm().Lives, 2);
    EXPECT_FALSE(gm().isGAmeStarted);
    EXPECT_EQ(bricks().RemainingBricks.size(), 3u);
    EXPECT_EQ(game::Brick::bricksHit, 0);
    ASSERT_EQ(balls().Balls.size(), 1u);
    EXPECT_NE(balls().Balls[0], lost);
    EXPECT_EQ(hud().LivesText->text(), "LIVES: 2");

    // The lost ball's object goes one second after its event.
    EXPECT_TRUE(lost);
    seconds(1.1);
    EXPECT_FALSE(lost);
}

TEST_F(GameScene, ABallLostWhileAnotherPlaysCostsNothing) {
    start(kTwoLevels);
    launch();
    frames(5);
    balls().SpawnBalls(ball().transform().position(), 1, false);
    dropIntoDeathWall(ball(0));
    seconds(3.5);
    EXPECT_EQ(gm().Lives, 3);
    EXPECT_TRUE(gm().isGAmeStarted);
}

TEST_F(GameScene, TwoBallsLostOneAfterTheOtherCostOneLife) {
    start(kTwoLevels);
    launch();
    frames(5);
    balls().SpawnBalls(ball().transform().position(), 1, false);
    frames(5);
    dropIntoDeathWall(ball(0));
    dropIntoDeathWall(ball(1));
    seconds(3.5);
    // The first death found the list empty and reset the balls; the second found the new ball.
    EXPECT_EQ(gm().Lives, 2);
    EXPECT_EQ(balls().Balls.size(), 1u);
}

TEST_F(GameScene, TheLastLifeEndsTheGameAndGoesToTheMenuThreeSecondsLater) {
    load(kTwoLevels);
    world->scenes().add("Menu", [](platform::World& w) { w.createObject("MenuMarker"); });
    gm().AvailableLives = 1;
    frames(1);
    int livesLost = 0;
    game::GameManager::OnLiveLost.add([&](int) { ++livesLost; });
    launch();
    dropIntoDeathWall(ball());
    seconds(3.1);
    EXPECT_TRUE(gm().gameOverSCreen->activeSelf());
    EXPECT_EQ(gm().Lives, 0);
    EXPECT_EQ(livesLost, 0);
    EXPECT_EQ(hud().LivesText->text(), "LIVES: 0");
    EXPECT_TRUE(gm().isGAmeStarted);
    EXPECT_EQ(bricks().RemainingBricks.size(), 3u);
    seconds(2.8);
    EXPECT_EQ(world->activeScene().name, "Game");
    seconds(0.3);
    EXPECT_EQ(world->activeScene().name, "Menu");
    EXPECT_NE(world->findActiveByName("MenuMarker"), nullptr);
}

TEST_F(GameScene, WithoutAMenuSceneTheGameOverRoadOnlyLogs) {
    load(kTwoLevels);
    gm().AvailableLives = 1;
    frames(1);
    launch();
    dropIntoDeathWall(ball());
    platform::log::Capture log;
    seconds(6.5);
    EXPECT_TRUE(log.contains("Menu"));
    EXPECT_EQ(world->activeScene().name, "Game");
    EXPECT_TRUE(gm().gameOverSCreen->activeSelf());
}

TEST_F(GameScene, RestartGivesAFreshGame) {
    start(kTwoLevels);
    launch();
    clearLevel();  // on to level 2, 30 points
    launch();
    dropIntoDeathWall(ball());
    seconds(3.5);
    ASSERT_EQ(gm().Lives, 2);
    gm().RestartGame();
    frames(2);
    EXPECT_EQ(gm().Lives, 3);
    EXPECT_EQ(bricks().CurrentLevel, 0);
    EXPECT_EQ(hud().Score, 0);
    EXPECT_EQ(hud().ScoreText->text(), "SCORE:00000");
    EXPECT_EQ(hud().levelText->text(), "Level:  1");
    EXPECT_EQ(bricks().RemainingBricks.size(), 3u);
    EXPECT_FALSE(gm().isGAmeStarted);
}

// A level without bricks could never be finished; it counts as cleared at once.
struct EmptyLevelCase {
    const char* name;
    const char* levels;
    bool clearFirst;  // destroy the first level's bricks before looking
    int level;        // CurrentLevel afterwards
    const char* target;
    bool victory;
};

class EmptyLevel : public GameScene, public ::testing::WithParamInterface<EmptyLevelCase> {};

TEST_P(EmptyLevel, CountsAsClearedAtOnce) {
    const EmptyLevelCase& c = GetParam();
    start(c.levels);
    if (c.clearFirst) clearLevel();
    EXPECT_EQ(bricks().CurrentLevel, c.level);
    if (!c.victory) {  // the victory panel lays out nothing, so the lines stay
        EXPECT_EQ(hud().levelText->text(), "Level:  " + std::to_string(c.level + 1));
        EXPECT_EQ(hud().Target->text(), c.target);
    }
    EXPECT_EQ(gm().victoryScene->activeSelf(), c.victory);
    EXPECT_FALSE(gm().isGAmeStarted);
    ASSERT_EQ(balls().Balls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    GameScene, EmptyLevel,
    ::testing::Values(
        EmptyLevelCase{"FirstOfTwoDashLines", "--\n1\n--\n", false, 1, "TARGET: 0 / 1", false},
        EmptyLevelCase{"FirstOnlyZeros", "0,0,0\n--\n1,1\n--\n", false, 1, "TARGET: 0 / 2", false},
        EmptyLevelCase{"RowOnTheDashLine", "1\n--\n1,1 --\n1,1,1\n--\n", true, 2, "TARGET: 0 / 3",
                       false},
        EmptyLevelCase{"LastAfterAClearedOne", "1\n--\n0\n--\n", true, 2, "", true},
        EmptyLevelCase{"EveryLevel", "--\n--\n--\n", false, 3, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The Levels panel's starts (the 5th and the 9th level) on a file too short
// for them: the levels have run out, as after the last one, and the game has
// its end panel instead of an empty field that can never be cleared.
struct ShortFileCase {
    const char* name;
    int startLevel;
    bool victory;
    std::size_t bricks;
};

class ShortFile : public GameScene, public ::testing::WithParamInterface<ShortFileCase> {};

TEST_P(ShortFile, AStartPastTheLastLevelEndsInVictory) {
    const ShortFileCase& c = GetParam();
    platform::log::Capture log;
    start("1,1\n--\n--\n2\n--\n", {.startLevel = c.startLevel});
    EXPECT_EQ(gm().victoryScene->activeSelf(), c.victory);
    EXPECT_EQ(bricks().RemainingBricks.size(), c.bricks);
    EXPECT_EQ(log.contains("level file ends at level 3; a start at level " +
                           std::to_string(c.startLevel + 1) + " finds none left"),
              c.victory);
    launch();
    frames(5);
    EXPECT_EQ(balls().Balls.size(), 1u);
    EXPECT_NE(gm().isGAmeStarted, c.victory);  // behind the panel nothing launches
}

INSTANTIATE_TEST_SUITE_P(GameScene, ShortFile,
                         ::testing::Values(ShortFileCase{"LastLevel", 2, false, 1},
                                           ShortFileCase{"JustPastTheEnd", 3, true, 0},
                                           ShortFileCase{"LevelNine", 8, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameScene, ManyLevelsWithoutBricksInARowAreSkippedInOneGo) {
    std::string levels = "1\n--\n";
    for (int i = 0; i < 5000; ++i) levels += "--\n";
    levels += "1,1\n--\n";
    start(levels.c_str());
    clearLevel();
    EXPECT_EQ(bricks().CurrentLevel, 5001);
    EXPECT_EQ(bricks().RemainingBricks.size(), 2u);
}

TEST_F(GameScene, ARejectedLevelFileLeavesTheFieldEmptyAndSaysWhy) {
    platform::log::Capture log;
    start("1,2\n1,two\n--\n");
    EXPECT_TRUE(bricks().LevelsData.empty());
    EXPECT_TRUE(bricks().RemainingBricks.empty());
    EXPECT_TRUE(log.contains("levels:2: field 2 \"two\" is not an integer"));
    launch();
    frames(10);  // nothing indexes past the empty list
    EXPECT_TRUE(gm().isGAmeStarted);
}
