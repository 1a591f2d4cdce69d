// Back (Escape, which a phone's Back button arrives as) and the pause, played
// as a person does: Back closes the panel on top first, the pause button
// toggles, an ended game pauses no more and Back there leads to the menu,
// leaving a game in play asks first, the start delay can be called off, and
// only real keys skip the intro.

#include <ostream>
#include <string>
#include <vector>

#include "app/scenes/game/game_layout.h"
#include "app_world.h"
#include "frontend/game_controller.h"
#include "game/game_manager.h"
#include "game/ui_manager.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "play/ball.h"
#include "play/balls_manager.h"

namespace {

namespace k = testing_app::buttons;

// The helpers act through script lines set one frame ahead and then run a few frames, so a test
// can check the outcome as soon as they return. An ASSERT that fails in enterGame or loseTheGame
// ends just that helper, not the test that called it.
class BackAndPause : public testing_app::AppWorld {
  public:
    void click(const char* where) {
        script(at(1, std::string("click ") + where));
        frames(3);
    }
    void back() {
        script(at(1, "key press Escape"));
        frames(3);
    }
    // A hidden object counts as not shown, since the search covers active objects.
    bool shown(const char* name) const { return world.findActiveByName(name) != nullptr; }
    // The panels of this scene that show, bottom first.
    std::vector<std::string> panels() const {
        // The order comes from this list, not from the interface: PausePanel stands first because
        // the leave and sound panels open over it. A new panel has to be entered at its place in
        // the stack, or the comparisons with the expected stacks fail.
        std::vector<std::string> out;
        for (const char* name :
             {"PausePanel", "LevelsPanel", "HighScorePanel", "LeavePanel", "SoundPanel"})
            if (shown(name)) out.emplace_back(name);
        return out;
    }
    std::string playCaption() const {
        // PlayButton must be active and have a label, as neither lookup is checked for null; the
        // callers are in the menu.
        return world.findActiveByName("PlayButton")
            ->getComponentInChildren<platform::TextLabel>()
            ->text();
    }
    void enterGame() {
        ASSERT_TRUE(world.loadSceneNow("Game"));
        frames(5);
    }
    // The last life lost as in play: launched, and the ball into the death wall.
    void loseTheGame() {
        // With one life left, the next ball lost ends the game and the count falls from 1 to 0.
        game::GameManager::Instance()->Lives = 1;
        script(at(1, "touch down 270 500") + at(2, "touch up 270 500"));
        frames(5);
        play::BallsManager::Instance()->Balls.at(0)->transform().setPosition(
            {0.0f, app::layout::kDeathWallY, 0.0f});
        // The panel may take a while after the ball is lost. 300 frames of 1/60 s allow five
        // seconds, and the loop stops at the frame where it shows.
        for (int i = 0; i < 300 && !shown("GameOverPanel"); ++i) frames(1);
        ASSERT_TRUE(shown("GameOverPanel"));
    }
};

struct PanelStack {
    const char* name;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // the object's bytes.
    friend void PrintTo(const PanelStack& c, std::ostream* os) { *os << c.name; }
    const char* scene;
    std::vector<std::string> clicks;  // what opens the panels, in order
    std::vector<std::string> opened;  // the panels then shown, bottom first
};

// AppWorld is already a ::testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class BackClosesTheTopPanel : public BackAndPause,
                              public ::testing::WithParamInterface<PanelStack> {};

TEST_P(BackClosesTheTopPanel, OnePanelAPressFromTheTopDown) {
    const PanelStack& c = GetParam();
    ASSERT_TRUE(world.loadSceneNow(c.scene));
    frames(3);
    for (const std::string& where : c.clicks) {
        // "Escape" in the list stands for the key; other entries are screen points to click.
        if (where == "Escape")
            back();
        else
            click(where.c_str());
    }
    std::vector<std::string> expected = c.opened;
    ASSERT_EQ(panels(), expected);
    // For SoundOverPause the expected stack goes from PausePanel, SoundPanel to PausePanel and
    // then to nothing, one Back for each step. The loop ends there, because in the game one more
    // Back would pause again.
    while (!expected.empty()) {
        back();
        expected.pop_back();
        EXPECT_EQ(panels(), expected) << "after closing down to " << expected.size();
        EXPECT_EQ(scene(), c.scene);
    }
    // Closing the pause panel must also let time run again, not just hide the panel.
    if (std::string(c.scene) == "Game") {
        EXPECT_FALSE(pause().paused);
        EXPECT_EQ(world.clock().timeScale(), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, BackClosesTheTopPanel,
    ::testing::Values(
        PanelStack{"Pause", "Game", {"Escape"}, {"PausePanel"}},
        PanelStack{"PauseButton", "Game", {k::PauseButton}, {"PausePanel"}},
        PanelStack{"SoundOverPause", "Game", {"Escape", k::Sound}, {"PausePanel", "SoundPanel"}},
        PanelStack{"LeaveOverPause", "Game", {"Escape", k::MainMenu}, {"PausePanel", "LeavePanel"}},
        PanelStack{
            "QuitQuestion", "Game", {k::PauseButton, "270 295"}, {"PausePanel", "LeavePanel"}},
        PanelStack{"Levels", "Menu", {k::Levels}, {"LevelsPanel"}},
        PanelStack{"HighScores", "Menu", {k::HighScores}, {"HighScorePanel"}},
        PanelStack{"SoundInMenu", "Menu", {k::Settings}, {"SoundPanel"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackAndPause, TheSoundPanelClosedBackOnThePausePanelThenThePauseResumesOnTheNextPress) {
    enterGame();
    back();
    click(k::Sound);
    // The sound panel is closed by its own button here, not by Back, and the pause beneath it has
    // to survive that.
    click(k::SoundPanelClose);
    EXPECT_TRUE(pause().paused);
    back();
    EXPECT_FALSE(pause().paused);
    back();  // and pauses again
    EXPECT_TRUE(pause().paused);
}

TEST_F(BackAndPause, ASecondTapOnThePauseButtonResumes) {
    enterGame();
    click(k::PauseButton);
    ASSERT_TRUE(pause().paused);
    // The time scale belongs to the world's clock, so the pause shows there as well as in its own
    // flag.
    EXPECT_EQ(world.clock().timeScale(), 0.0f);
    click(k::PauseButton);
    EXPECT_FALSE(pause().paused);
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
    EXPECT_FALSE(shown("PausePanel"));
    // Neither tap launched the ball.
    EXPECT_FALSE(game::GameManager::Instance()->isGAmeStarted);
}

TEST_F(BackAndPause, HoldingEscapeInTheGamePausesOnce) {
    enterGame();
    script(at(1, "key down Escape") + at(60, "key up Escape"));
    for (int frame = 0; frame < 70; ++frame) {
        frames(1);
        // The first pass is left out to give the key press a frame to take effect. From then on
        // the pause must hold through the rest of the 59 frames of holding and the release; a
        // toggle on each held frame would show up at once.
        if (frame >= 1) {
            ASSERT_TRUE(pause().paused) << "frame " << frame;
        }
    }
    // A fresh press after the release still resumes, so the long hold has not left the key stuck.
    back();
    EXPECT_FALSE(pause().paused);
}

TEST_F(BackAndPause, StayReturnsToThePausePanelAndLeaveGoesToTheMenuWithTheScoreSoFar) {
    enterGame();
    // The score is class-wide state, so it can be set without breaking bricks and is still there
    // once the scene has changed.
    game::UIManager::GlobalScore = 70;
    back();
    click(k::MainMenu);
    ASSERT_TRUE(shown("LeavePanel"));
    EXPECT_TRUE(world.findActiveByName("LeavePanel")
                    ->getComponentInChildren<platform::TextLabel>()
                    ->text() == "Leave this game?");
    click(k::Stay);
    EXPECT_EQ(scene(), "Game");
    EXPECT_FALSE(shown("LeavePanel"));
    EXPECT_TRUE(pause().paused);
    EXPECT_TRUE(shown("PausePanel"));

    click(k::MainMenu);
    click(k::Leave);
    ASSERT_EQ(scene(), "Menu");
    // The clock outlives the scene. A pause left at time scale 0 would freeze the menu, so leaving
    // has to restore it.
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
    // The table took the score the game had.
    frames(2);
    auto* board = world.findActiveComponents<frontend::GameController>().at(0);
    EXPECT_TRUE(board->awaitingName());
    EXPECT_EQ(board->lastScore(), 70);
}

TEST_F(BackAndPause, QuitAsksFirstToo) {
    enterGame();
    back();
    click("270 295");  // QUIT
    // The first press on QUIT just opens the question; the request to quit comes with the answer
    // Leave.
    EXPECT_FALSE(world.quitRequested());
    click(k::Stay);
    EXPECT_FALSE(world.quitRequested());
    EXPECT_TRUE(pause().paused);
    click("270 295");
    click(k::Leave);
    EXPECT_TRUE(world.quitRequested());
}

struct EndPanelCase {
    const char* name;
    friend void PrintTo(const EndPanelCase& c, std::ostream* os) { *os << c.name; }
    bool victory;
    bool byButton;  // the panel's MAIN MENU button, else Back
};

class NoPauseOverAnEndedGame : public BackAndPause,
                               public ::testing::WithParamInterface<EndPanelCase> {};

TEST_P(NoPauseOverAnEndedGame, TheButtonHidesNothingPausesAndTheWayOutIsTheMenu) {
    const EndPanelCase& c = GetParam();
    // One level of a single brick replaces the packaged levels, and it is put in before the scene
    // that uses them is loaded.
    world.resources().addText("levels", "1\n--\n");
    enterGame();
    if (c.victory) {
        // The victory is called up directly, without breaking the brick.
        game::GameManager::Instance()->ShowVictoryScreen();
        frames(2);
    } else {
        ASSERT_NO_FATAL_FAILURE(loseTheGame());
        EXPECT_EQ(world.findActiveByName("Lives")->getComponent<platform::TextLabel>()->text(),
                  "LIVES: 0");
    }
    EXPECT_FALSE(shown("PauseButton"));
    click(k::PauseButton);  // where it was: nothing there now
    // Losing the window's focus is another way into the pause, and it must be as dead as the
    // button once the game has ended.
    input->injectFocusLost();
    frames(2);
    EXPECT_FALSE(pause().paused);
    EXPECT_FALSE(shown("PausePanel"));
    EXPECT_EQ(world.clock().timeScale(), 1.0f);

    if (c.byButton)
        click(k::EndPanelMainMenu);
    else
        back();
    EXPECT_EQ(scene(), "Menu");
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Panels, NoPauseOverAnEndedGame,
                         ::testing::Values(EndPanelCase{"GameOverBack", false, false},
                                           EndPanelCase{"GameOverMainMenu", false, true},
                                           EndPanelCase{"VictoryBack", true, false},
                                           EndPanelCase{"VictoryMainMenu", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackAndPause, BackDuringGetReadyCallsTheGameOffAndTheMenuIsAsItWas) {
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    frames(2);
    click(k::Play);
    // One second is inside the start delay, so the caption still reads GET READY and the start can
    // be called off.
    seconds(1.0);
    ASSERT_EQ(playCaption(), "GET READY");
    back();
    EXPECT_EQ(playCaption(), "PLAY");
    EXPECT_EQ(world.findActiveByName("StartVeil")->getComponent<platform::UiImage>()->color.a,
              0.0f);
    // This waits longer than a whole delay, so a start that was hidden but still counting would
    // load the game here.
    seconds(2.5);
    EXPECT_EQ(scene(), "Menu");
    EXPECT_EQ(world.findActiveByName("StartVeil")->getComponent<platform::UiImage>()->color.a,
              0.0f);
    // Play again starts a full delay of its own.
    click(k::Play);
    // The click's 3 frames and these 90 make about 1.55 s, short of the delay. Had the 1.05 s of
    // the first try been kept, the game would have started by now.
    seconds(1.5);
    EXPECT_EQ(scene(), "Menu");
    // 42 frames more bring the wait to about 2.25 s, past the delay.
    seconds(0.7);
    EXPECT_EQ(scene(), "Game");
}

struct IntroInput {
    const char* name;
    friend void PrintTo(const IntroInput& c, std::ostream* os) { *os << c.name; }
    std::string script;  // frames counted from the first frame of the intro
    bool goesOn;
};

class IntroKeyFilter : public testing_app::AppWorld,
                       public ::testing::WithParamInterface<IntroInput> {};

TEST_P(IntroKeyFilter, OnlyRealKeysButtonsAndTouchesGoOnToTheMenu) {
    ASSERT_EQ(scene(), "Intro");
    frames(5);
    // The script goes in as it stands, without at(), so its frame numbers are absolute. Five
    // frames have run, which makes 6 the next one.
    script(GetParam().script);
    frames(30);
    EXPECT_EQ(scene(), GetParam().goesOn ? "Menu" : "Intro");
}

// There is no matching key up, so the key stays down. Two calls thus make a chord: LeftAlt at 6
// and Enter at 8 arrive as Alt+Enter, while Enter alone goes on to the menu.
std::string held(const char* key, int from = 6) {
    return std::to_string(from) + " key down " + key + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, IntroKeyFilter,
    ::testing::Values(
        IntroInput{"F11", held("F11"), false},
        IntroInput{"AltEnter", held("LeftAlt") + held("Enter", 8), false},
        IntroInput{"RightAltEnter", held("RightAlt") + held("Enter", 8), false},
        IntroInput{"Shift", held("LeftShift") + held("RightShift"), false},
        IntroInput{"Ctrl", held("LeftCtrl") + held("RightCtrl"), false},
        IntroInput{"Alt", held("LeftAlt"), false}, IntroInput{"Enter", held("Enter"), true},
        IntroInput{"ShiftThenA", held("LeftShift") + held("A", 8), true},
        IntroInput{"Space", held("Space"), true}, IntroInput{"Escape", held("Escape"), true},
        IntroInput{"F1", held("F1"), true}, IntroInput{"Punctuation", held("Other"), true},
        IntroInput{"Click", "6 click 270 480\n", true},
        IntroInput{"Touch", "6 touch down 270 480\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
