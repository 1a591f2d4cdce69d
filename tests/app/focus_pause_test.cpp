// Losing the focus or being minimised pauses the game as Escape does.

#include "frontend/pause_menu.h"
#include "tests/game/game_fixture.h"

using namespace testing_game;

// Drives the game scene with injected input and checks what a lost focus does. During play it
// stops the clock and the ball and shows the pause menu until Escape is pressed; with autoplay on,
// the same event changes nothing. A frame runs after each injected event before the state is read.
TEST_F(GameScene, LosingTheFocusPausesTheGameUntilThePlayerResumes) {
    start("1\n--\n");
    launch();
    frames(10);
    auto& pause = *world->findActiveComponents<frontend::PauseMenu>().at(0);
    input->injectFocusLost();
    frames(1);
    EXPECT_TRUE(pause.paused);
    EXPECT_EQ(world->clock().timeScale(), 0.0f);
    EXPECT_TRUE(pause.pauseMenu->activeSelf());
    // Copied once the pause holds, so the exact comparison 120 frames later shows that the ball
    // has not moved at all.
    const platform::Vec3 at = ball().transform().position();
    frames(120);
    EXPECT_EQ(ball().transform().position(), at);

    // Another loss while paused keeps the pause; Escape ends it.
    input->injectFocusLost();
    frames(1);
    EXPECT_TRUE(pause.paused);
    input->injectKey(platform::Key::Escape, true);
    frames(1);
    input->injectKey(platform::Key::Escape, false);
    frames(5);
    EXPECT_FALSE(pause.paused);
    EXPECT_NE(ball().transform().position(), at);
}

TEST_F(GameScene, AttractModePlaysOnWithoutTheFocus) {
    start("1\n--\n", {.autoplay = true});
    input->injectFocusLost();
    frames(1);
    EXPECT_FALSE(world->findActiveComponents<frontend::PauseMenu>().at(0)->paused);
    EXPECT_EQ(world->clock().timeScale(), 1.0f);
}
