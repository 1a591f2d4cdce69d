// The HUD's five texts and the best score in the settings store.

#include "tests/game/game_fixture.h"

using namespace testing_game;

// Plays short levels through the GameScene fixture and reads back the exact strings of the HUD's
// text objects, the shared GlobalScore and the "HighScores" setting. The shown best follows the
// score at once, while the setting changes when StoreBest runs. The HUD takes its best from the
// settings as it starts, so tests that need a stored value call load(), write the setting and only
// then run a frame.
TEST_F(GameScene, AFreshInstallationShowsZerosAndTheLayout) {
    start("1,1,1\n--\n");
    EXPECT_EQ(hud().ScoreText->text(), "SCORE:00000");
    EXPECT_EQ(hud().hiScoreTxt->text(), "Hi Score:00000");
    EXPECT_EQ(hud().LivesText->text(), "LIVES: 3");
    EXPECT_EQ(hud().levelText->text(), "Level:  1");
    EXPECT_EQ(hud().Target->text(), "TARGET: 0 / 3");
    EXPECT_EQ(game::UIManager::GlobalScore, 0);
}

TEST_F(GameScene, EveryDestroyedBrickScoresTenAndABeatenBestShowsAtOnce) {
    load("1,1,1\n--\n");
    // Written between load() and the first frame, so the HUD starts from 15: ten points leave that
    // best alone, twenty beat it.
    EXPECT_TRUE(world->settings().setInt("HighScores", 15));
    frames(1);
    EXPECT_EQ(hud().hiScoreTxt->text(), "Hi Score:00015");
    platform::GameObject& by = world->createObject("Stone");
    strike(brick(0), by);
    EXPECT_EQ(hud().ScoreText->text(), "SCORE:00010");
    EXPECT_EQ(hud().Target->text(), "TARGET: 1 / 3");
    EXPECT_EQ(hud().hiScoreTxt->text(), "Hi Score:00015");
    strike(brick(0), by);
    EXPECT_EQ(hud().ScoreText->text(), "SCORE:00020");
    EXPECT_EQ(hud().hiScoreTxt->text(), "Hi Score:00020");
    EXPECT_EQ(game::UIManager::GlobalScore, 20);
    // Stored when the stretch of play ends (see best_score_test.cpp).
    EXPECT_EQ(world->settings().getInt("HighScores"), 15);
    EXPECT_TRUE(hud().StoreBest());
    EXPECT_EQ(world->settings().getInt("HighScores"), 20);
}

TEST_F(GameScene, AStoredBestBeyondTheIntRangeIsNeverReplacedByALowerScore) {
    load("1,1,1\n--\n");
    // 2^33 is 8589934592, more than a 32-bit int holds. The text shows the largest int instead,
    // and that clamped number must not be written back over the 64-bit setting.
    const std::int64_t huge = std::int64_t{1} << 33;
    EXPECT_TRUE(world->settings().setInt("HighScores", huge));
    frames(1);
    EXPECT_EQ(hud().hiScoreTxt->text(), "Hi Score:2147483647");
    strike(brick(0), world->createObject("Stone"));
    hud().StoreBest();
    EXPECT_EQ(world->settings().getInt("HighScores"), huge);
    EXPECT_EQ(hud().hiScoreTxt->text(), "Hi Score:2147483647");
}

TEST_F(GameScene, ABetterBestStoredMeanwhileByAnotherCopyIsKept) {
    start("1,1,1\n--\n");
    EXPECT_TRUE(
        world->settings().setInt("HighScores", 500));  // the other copy, after this HUD read 0
    strike(brick(0), world->createObject("Stone"));
    // StoreBest has to compare with what is stored now, not with the 0 read at the start: 10
    // against 500 leaves 500.
    hud().StoreBest();
    EXPECT_EQ(hud().hiScoreTxt->text(), "Hi Score:00010");
    EXPECT_EQ(world->settings().getInt("HighScores"), 500);
}

TEST_F(GameScene, ALostLifeRewritesTheLinesAndKeepsTheScore) {
    start("1,1,1\n--\n");
    launch();
    strike(brick(0), ball().gameObject());
    // Puts the ball out of play at the bottom; 3.5 seconds are enough for the life to go and the
    // target to count from 0 again.
    ball().transform().setPosition({2.5f, -5.6f, 0.0f});
    seconds(3.5);
    EXPECT_EQ(hud().LivesText->text(), "LIVES: 2");
    EXPECT_EQ(hud().Target->text(), "TARGET: 0 / 3");
    EXPECT_EQ(hud().ScoreText->text(), "SCORE:00010");
    EXPECT_EQ(hud().levelText->text(), "Level:  1");
}

TEST_F(GameScene, ANewLevelShowsItsNumberAndTarget) {
    start("1\n--\n1,1\n--\n");
    clearLevel();
    EXPECT_EQ(hud().levelText->text(), "Level:  2");
    EXPECT_EQ(hud().Target->text(), "TARGET: 0 / 2");
    EXPECT_EQ(hud().ScoreText->text(), "SCORE:00010");
}

TEST_F(GameScene, TheNextGameStartsItsGlobalScoreAtZero) {
    start("1,1\n--\n");
    strike(brick(0), ball().gameObject());
    ASSERT_EQ(game::UIManager::GlobalScore, 10);
    // GlobalScore belongs to no single HUD object, so a new game does not clear it by itself.
    gm().RestartGame();
    frames(2);
    EXPECT_EQ(game::UIManager::GlobalScore, 0);
    EXPECT_EQ(hud().hiScoreTxt->text(), "Hi Score:00010");
}
