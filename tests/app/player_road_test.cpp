// The road a player takes through the scenes, driven by an input script as a
// headless run would be: intro, menu, a game paused and resumed with Escape
// and the pause button, back to the menu, a second game lost to the last
// ball, the menu again 3 s later, Level 2 from the level switcher, and Quit.

#include "app/scenes/game/game_layout.h"
#include "app_world.h"
#include "game/bricks_manager.h"
#include "game/game_manager.h"
#include "play/ball.h"
#include "play/balls_manager.h"

namespace {

using PlayerRoad = testing_app::AppWorld;
namespace k = testing_app::buttons;

TEST_F(PlayerRoad, FromTheIntroThroughTwoGamesToLevelTwoAndQuit) {
    EXPECT_EQ(world.activeScene().buildIndex, 0);
    frames(30);
    EXPECT_EQ(scene(), "Intro");
    script(at(1, "key press Space"));
    frames(3);
    ASSERT_EQ(scene(), "Menu");

    script(at(10, std::string("click ") + k::Play));
    seconds(1.5);
    EXPECT_EQ(scene(), "Menu");  // Play waits 2 seconds
    seconds(1.0);
    ASSERT_EQ(scene(), "Game");

    script(at(30, "key press Escape"));
    frames(32);
    EXPECT_TRUE(pause().paused);
    EXPECT_EQ(world.clock().timeScale(), 0.0f);
    script(at(5, "key press Escape"));
    frames(7);
    EXPECT_FALSE(pause().paused);
    script(at(5, std::string("click ") + k::PauseButton));
    frames(7);
    EXPECT_TRUE(pause().paused);
    script(at(5, std::string("click ") + k::Resume));
    frames(7);
    EXPECT_FALSE(pause().paused);
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
    // The taps on the pause panel's buttons launched nothing.
    EXPECT_FALSE(game::GameManager::Instance()->isGAmeStarted);

    script(at(5, "key press Escape") + at(10, std::string("click ") + k::MainMenu) +
           at(14, std::string("click ") + k::Leave));
    frames(16);
    ASSERT_EQ(scene(), "Menu");
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
    script(at(10, std::string("click ") + k::Play));
    seconds(2.5);
    ASSERT_EQ(scene(), "Game");

    // The last life: the ball is launched and dropped into the death wall.
    game::GameManager::Instance()->Lives = 1;
    script(at(5, "touch down 270 500") + at(6, "touch up 270 500"));
    frames(10);
    ASSERT_TRUE(game::GameManager::Instance()->isGAmeStarted);
    play::BallsManager::Instance()->Balls.at(0)->transform().setPosition(
        {0.0f, app::layout::kDeathWallY, 0.0f});
    // The ball's own delay runs before its death counts.
    for (int i = 0; i < 300 && !world.findActiveByName("GameOverPanel"); ++i) frames(1);
    ASSERT_NE(world.findActiveByName("GameOverPanel"), nullptr);
    seconds(2.9);
    EXPECT_EQ(scene(), "Game");
    seconds(0.2);
    ASSERT_EQ(scene(), "Menu");

    script(at(5, std::string("click ") + k::Levels) + at(20, std::string("click ") + k::Level2));
    frames(22);
    ASSERT_EQ(scene(), "Level2");
    frames(2);
    EXPECT_EQ(game::BricksManager::Instance()->CurrentLevel, 8);

    script(at(5, "key press Escape") + at(10, std::string("click ") + k::MainMenu) +
           at(14, std::string("click ") + k::Leave) + at(30, std::string("click ") + k::Quit));
    frames(40);
    EXPECT_TRUE(world.quitRequested());
}

}  // namespace
