// The pause: its toggle and the time scale, the pointer reset, and the road
// from a pause back to the menu and into a new game.

#include "flow_scenes.h"

namespace {

using frontend::Menu;
using frontend::PauseMenu;
using platform::Key;
using testing_frontend::FlowWorld;

// Drives the pause menu of a running "Game" scene through Escape presses and direct calls. What
// has to move together is the `paused` flag, the panel's active state and the clock's time scale,
// 0 while paused and 1 while playing. SetUp adds the renderer before it enters the scene, and that
// renderer's window counts the pointer resets. pause() asks for the component on each call instead
// of keeping a reference, because a scene load replaces it.
class Pause : public FlowWorld {
  public:
    void SetUp() override {
        FlowWorld::SetUp();
        addRenderer();
        enter("Game");
    }
    PauseMenu& pause() { return the<PauseMenu>(); }
    bool panelShown() { return pause().pauseMenu->activeSelf(); }
    float timeScale() const { return world.clock().timeScale(); }
};

TEST_F(Pause, EscapeTwicePausesThenResumesAndResetsThePointerOnlyWhenPausing) {
    pressKey(Key::Escape);
    EXPECT_TRUE(pause().paused);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(renderer->window().pointerImageResets(), 1);

    pressKey(Key::Escape);  // heard while the time scale is 0
    EXPECT_FALSE(pause().paused);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(renderer->window().pointerImageResets(), 1);
}

TEST_F(Pause, HoldingEscapePausesOnceUntilItIsLetGoAndPressedAgain) {
    input->injectKey(Key::Escape, true);
    // A key-down is injected again after every frame. If a repeat counted as a new press, the
    // pause would flip back within the hold, and the ASSERT would name the frame.
    for (int frame = 1; frame <= 30; ++frame) {
        frames(1);
        ASSERT_TRUE(pause().paused) << "frame " << frame << " of the hold";
        input->injectKey(Key::Escape, true);  // the key's repeat while held
    }
    EXPECT_EQ(renderer->window().pointerImageResets(), 1);
    input->injectKey(Key::Escape, false);
    frames(2);
    EXPECT_TRUE(pause().paused);
    pressKey(Key::Escape);
    EXPECT_FALSE(pause().paused);
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(Pause, ButtonTogglesResumeEndsAndPauseNeverUndoesAPause) {
    pause().PauseMenuButton();
    EXPECT_TRUE(pause().paused);
    pause().Pause();  // focus lost while paused: still paused
    EXPECT_TRUE(pause().paused);
    EXPECT_EQ(timeScale(), 0.0f);
    pause().Resume();
    EXPECT_FALSE(pause().paused);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(timeScale(), 1.0f);
    pause().Pause();
    EXPECT_TRUE(panelShown());
    pause().PauseMenuButton();
    EXPECT_FALSE(pause().paused);
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(Pause, FirstFrameOfTheGameSetsTheTimeScaleBackToOne) {
    // Stands for a pause left over from an earlier scene.
    world.clock().setTimeScale(0.0f);
    world.loadScene("Level1");
    frames(1);
    EXPECT_EQ(timeScale(), 0.0f);  // built, not started yet
    frames(1);
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(Pause, MainMenuFromAPauseLetsTheNextGameStartTwoSecondsAfterPlay) {
    pressKey(Key::Escape);
    pause().MainMenu();
    frames(2);
    ASSERT_EQ(scene(), "Menu");
    // Play waits in scaled time, so a 0 left over from the pause would keep the next game from
    // starting at all.
    EXPECT_EQ(timeScale(), 1.0f);
    the<Menu>().Play();
    // 1.95 s stops just short of the 2 s wait; the 0.1 s below takes it to 2.05 s.
    seconds(1.95);
    EXPECT_EQ(scene(), "Menu");
    seconds(0.1);
    EXPECT_EQ(scene(), "Game");
    EXPECT_FALSE(pause().paused);
}

}  // namespace
