// The roads between scenes: what each trigger loads and when, the 2-second
// start, and the settings switch.

#include <functional>

#include "flow_scenes.h"

namespace {

using frontend::levelswitcher;
using frontend::Menu;
using frontend::options;
using frontend::PauseMenu;
using testing_frontend::FlowWorld;

// Checks scene changes with a table of transitions run through one parameterized body, and with
// single tests for what does not fit a row: no input, quitting, a stopped clock, a second Play,
// the settings panel and a sound that outlives its scene. A row enters its start scene, fires its
// trigger and then looks at both the scene's name and the number of builds. The class is declared
// ahead because Transition's trigger takes a reference to it, while the class in turn needs
// Transition as its parameter type.
class SceneTransitions;

struct Transition {
    const char* name;
    const char* from;
    std::function<void(SceneTransitions&)> trigger;
    const char* to;
    double delaySeconds;  // the scene must not change before this
};

class SceneTransitions : public FlowWorld, public ::testing::WithParamInterface<Transition> {};

TEST_P(SceneTransitions, TriggerLoadsTheSceneAfterItsDelay) {
    const Transition& t = GetParam();
    enter(t.from);
    // Several rows go from "Menu" to "Menu", where the name stays the same, so only the build
    // count shows that a load took place.
    const int before = builds;
    t.trigger(*this);
    // A delayed row is checked on both sides of its limit: with 2.0 s, nothing is built by 1.95 s
    // and one build is there by 2.05 s. A row without delay gets a single frame.
    if (t.delaySeconds > 0.0) {
        seconds(t.delaySeconds - 0.05);
        EXPECT_EQ(builds, before);
        seconds(0.1);
    } else {
        frames(1);
    }
    EXPECT_EQ(builds, before + 1);
    EXPECT_EQ(scene(), t.to);
}

// The last argument names each test after its row, so row names must be unique and made of
// characters that GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneTransitions,
    ::testing::Values(
        Transition{"IntroAnyKeyHeld", "Intro",
                   [](SceneTransitions& w) { w.input->injectKey(platform::Key::Space, true); },
                   "Menu", 0.0},
        Transition{"IntroMouseButtonHeld", "Intro",
                   [](SceneTransitions& w) {
                       w.input->injectPointer({10.0f, 10.0f}, true);
                   },
                   "Menu", 0.0},
        Transition{"MenuPlay", "Menu", [](SceneTransitions& w) { w.the<Menu>().Play(); }, "Game",
                   2.0},
        Transition{"MenuBacktoMenu", "Menu",
                   [](SceneTransitions& w) { w.the<Menu>().BacktoMenu(); }, "Menu", 0.0},
        Transition{"OptionsMenu", "Menu", [](SceneTransitions& w) { w.the<options>().menu(); },
                   "Menu", 0.0},
        Transition{"SwitcherLevel1", "Menu",
                   [](SceneTransitions& w) { w.the<levelswitcher>().Level1(); }, "Level1", 0.0},
        Transition{"SwitcherLevel2", "Menu",
                   [](SceneTransitions& w) { w.the<levelswitcher>().Level2(); }, "Level2", 0.0},
        Transition{"PauseMainMenu", "Game",
                   [](SceneTransitions& w) { w.the<PauseMenu>().MainMenu(); }, "Menu", 0.0},
        Transition{"PausedMainMenu", "Level2",
                   [](SceneTransitions& w) {
                       // Pausing first stops game time, so this row also shows that the way to the
                       // menu does not wait on the scaled clock.
                       w.the<PauseMenu>().PauseMenuButton();
                       w.the<PauseMenu>().MainMenu();
                   },
                   "Menu", 0.0}),
    [](const ::testing::TestParamInfo<Transition>& info) { return std::string(info.param.name); });

TEST_F(FlowWorld, IntroStaysWithoutInput) {
    enter("Intro");
    seconds(3.0);
    EXPECT_EQ(scene(), "Intro");
}

TEST_F(FlowWorld, BothQuitButtonsEndTheApplication) {
    enter("Menu");
    the<Menu>().Quit();
    EXPECT_TRUE(world.quitRequested());
    EXPECT_TRUE(the<Menu>().pingSFx->isPlaying());  // started in the same step

    // The first world has already been asked to quit, so the pause menu's button needs a world of
    // its own to prove anything.
    platform::World other;
    other.scenes().add("Game",
                       [](platform::World& w) { w.createObject("p").addComponent<PauseMenu>(); });
    EXPECT_TRUE(other.loadSceneNow("Game"));
    other.findActiveComponents<PauseMenu>().at(0)->Quit();
    EXPECT_TRUE(other.quitRequested());
}

TEST_F(FlowWorld, PlayWaitsTwoSecondsOfGameTimeAfterTheClick) {
    enter("Menu");
    the<Menu>().Play();
    EXPECT_TRUE(the<Menu>().pingSFx->isPlaying());
    world.clock().setTimeScale(0.0f);  // the wait is on scaled time
    // Far longer than the 2 s wait, yet none of it counts: the 1.95 s and 0.1 s after the clock is
    // released must still add up to the full wait.
    seconds(5.0);
    EXPECT_EQ(scene(), "Menu");
    world.clock().setTimeScale(1.0f);
    seconds(1.95);
    EXPECT_EQ(scene(), "Menu");
    seconds(0.1);
    EXPECT_EQ(scene(), "Game");
}

TEST_F(FlowWorld, PlayTwiceLoadsTheGameOnceWhenTheFirstWaitEnds) {
    enter("Menu");
    the<Menu>().Play();
    seconds(1.0);
    the<Menu>().Play();
    // 2.05 s after the first Play but only 1.05 s after the second, so a second click that
    // restarted the wait would still show the menu here.
    seconds(1.05);
    EXPECT_EQ(scene(), "Game");
    const auto gameFrame = world.clock().frameCount();
    auto& pause = the<PauseMenu>();
    // Runs to 4.05 s, past the 3.0 s at which the second wait would have ended. The unchanged
    // PauseMenu address then shows that the game was not built again.
    seconds(2.0);  // the second wait went with the menu
    EXPECT_EQ(scene(), "Game");
    EXPECT_EQ(&the<PauseMenu>(), &pause);
    EXPECT_GT(world.clock().frameCount(), gameFrame);
}

TEST_F(FlowWorld, SettingsShowsFirstThenAlternates) {
    enter("Menu");
    auto& settings = the<options>();
    platform::GameObject& panel = *settings.Soundmenu;
    // Starting from a shown panel tells the two designs apart: a toggle that went by the panel's
    // own state would hide it on the first press.
    panel.setActive(true);  // whatever the scene gave it, the first press shows it
    settings.Settings();
    EXPECT_TRUE(panel.activeSelf());
    settings.Settings();
    EXPECT_FALSE(panel.activeSelf());
    settings.Settings();
    EXPECT_TRUE(panel.activeSelf());
}

TEST_F(FlowWorld, ClickBeforeALoadIsStillHeardInTheNextScene) {
    enter("Menu");
    the<Menu>().BacktoMenu();
    frames(1);  // the menu was loaded afresh: the old click source is gone
    EXPECT_FALSE(the<Menu>().pingSFx->isPlaying());
    // The new menu's own source is silent, so the one active source is the click carried over from
    // the old scene.
    EXPECT_EQ(audio->activeSourceCount(), 1);
    seconds(1.0);  // and the click ends by itself
    EXPECT_EQ(audio->activeSourceCount(), 0);
}

}  // namespace
