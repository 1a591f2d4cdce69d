// The panels over the game: a press on a panel, or a steering key while
// paused, stays out of play (no launch, no steering behind it), and the
// victory panel leads back to the menu.

#include "app_world.h"
#include "game/game_manager.h"
#include "play/paddle.h"

namespace {

using Panels = testing_app::AppWorld;

TEST_F(Panels, APressOnThePausePanelsBackdropNeitherLaunchesNorSteers) {
    ASSERT_TRUE(world.loadSceneNow("Game"));
    frames(5);
    script(at(1, "key press Escape"));
    frames(3);
    ASSERT_TRUE(pause().paused);
    // Held on the dimmed backdrop, left of the panel's box, through the resume.
    script(at(1, "pointer down 60 100") + at(5, "key press Escape"));
    frames(40);
    ASSERT_FALSE(pause().paused);
    EXPECT_FALSE(game::GameManager::Instance()->isGAmeStarted);
    EXPECT_EQ(play::Paddle::Instance()->transform().position().x, 0.0f);

    // Without the panel the same press launches and steers left.
    script(at(1, "pointer up 60 100") + at(5, "pointer down 60 100"));
    frames(20);
    EXPECT_TRUE(game::GameManager::Instance()->isGAmeStarted);
    EXPECT_LT(play::Paddle::Instance()->transform().position().x, -0.5f);
}

TEST_F(Panels, ASteeringKeyPressedWhilePausedLaunchesNothing) {
    ASSERT_TRUE(world.loadSceneNow("Game"));
    frames(5);
    script(at(1, "key press Escape") + at(5, "key press Left") + at(8, "key press Right") +
           at(12, "key press Escape"));
    frames(40);
    ASSERT_FALSE(pause().paused);
    EXPECT_FALSE(game::GameManager::Instance()->isGAmeStarted);
    script(at(1, "key press Left"));
    frames(3);
    EXPECT_TRUE(game::GameManager::Instance()->isGAmeStarted);
}

TEST_F(Panels, TheVictoryPanelsMainMenuButtonLeadsToAWorkingMenu) {
    world.resources().addText("levels", "1\n--\n");
    ASSERT_TRUE(world.loadSceneNow("Game"));
    frames(2);
    game::GameManager::Instance()->ShowVictoryScreen();
    frames(2);
    // The second button of the box, under PLAY AGAIN.
    script(at(1, "click 270 280"));
    frames(3);
    ASSERT_EQ(scene(), "Menu");
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
    script(at(1, std::string("click ") + testing_app::buttons::Play));
    seconds(2.2);
    EXPECT_EQ(scene(), "Game");
}

TEST_F(Panels, EnterPressesTheFocusedButtonOfAnEndPanel) {
    world.resources().addText("levels", "1\n--\n");
    ASSERT_TRUE(world.loadSceneNow("Game"));
    frames(2);
    game::GameManager::Instance()->ShowVictoryScreen();
    frames(2);
    // Down twice: PLAY AGAIN, then MAIN MENU.
    script(at(1, "key press Down") + at(3, "key press Down") + at(5, "key press Enter"));
    frames(8);
    EXPECT_EQ(scene(), "Menu");
}

}  // namespace
