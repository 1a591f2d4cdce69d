// The interface kept across scenes: one kept canvas for the whole run, and
// its sound panel opened from the menu and from the pause panel, closed by
// its button, by Escape, and whenever the screen it was opened from goes.

#include "app/scenes/menu/menu_style.h"
#include "app_world.h"
#include "frontend/keyboard_focus.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"

namespace {

namespace k = testing_app::buttons;
using platform::Key;

class KeptInterface : public testing_app::AppWorld {
  public:
    void toMenu() {
        script(at(1, "key press Space"));
        frames(3);
        ASSERT_EQ(scene(), "Menu");
    }
    void click(const char* where) {
        script(at(1, std::string("click ") + where));
        frames(3);
    }
    void press(const char* key) {
        script(at(1, std::string("key press ") + key));
        frames(3);
    }
    bool soundPanelShown() { return world.findActiveByName("SoundPanel") != nullptr; }
    bool shown(const char* name) { return world.findActiveByName(name) != nullptr; }
};

TEST_F(KeptInterface, OneCanvasForTheRunAndTheSoundPanelClosesWithItsScreen) {
    toMenu();
    const auto kept = world.findActiveWithTag("Canvas");
    ASSERT_EQ(kept.size(), 1u);
    const platform::ObjectRef canvas(kept[0]);

    click(k::Settings);
    EXPECT_TRUE(soundPanelShown());
    click(k::SoundPanelClose);
    EXPECT_FALSE(soundPanelShown());
    click(k::Settings);
    press("Escape");
    EXPECT_FALSE(soundPanelShown());

    click(k::Settings);
    click(k::Play);  // lies under the panel: the panel takes it
    seconds(2.5);
    EXPECT_EQ(scene(), "Menu");
    click(k::SoundPanelClose);
    click(k::Play);
    seconds(2.5);
    ASSERT_EQ(scene(), "Game");
    EXPECT_EQ(world.findActiveWithTag("Canvas").size(), 1u);
    EXPECT_TRUE(canvas);

    press("Escape");
    click(k::Sound);
    EXPECT_TRUE(soundPanelShown());
    press("Escape");  // closes the panel on top: the sound panel
    EXPECT_TRUE(pause().paused);
    EXPECT_FALSE(soundPanelShown());
    click(k::Sound);
    click(k::Resume);  // under the sound panel: the panel takes it
    EXPECT_TRUE(soundPanelShown());
    press("Escape");
    press("Escape");  // then the pause panel
    EXPECT_FALSE(pause().paused);
    EXPECT_FALSE(soundPanelShown());

    press("Escape");
    click(k::Sound);
    click(k::SoundPanelClose);
    EXPECT_FALSE(soundPanelShown());
    EXPECT_TRUE(pause().paused);  // back on the pause panel
    click(k::Sound);
    click(k::SoundPanelClose);
    click(k::MainMenu);
    click(k::Leave);
    ASSERT_EQ(scene(), "Menu");
    EXPECT_TRUE(canvas);
    EXPECT_EQ(world.findActiveWithTag("Canvas").size(), 1u);
}

TEST_F(KeptInterface, MenuSubPanelsOpenAndGoBackWithEscapeOrTheirButton) {
    toMenu();
    click(k::HighScores);
    EXPECT_TRUE(shown("HighScorePanel"));
    press("Escape");
    EXPECT_FALSE(shown("HighScorePanel"));
    click(k::Levels);
    EXPECT_TRUE(shown("LevelsPanel"));
    press("Escape");
    EXPECT_FALSE(shown("LevelsPanel"));
    EXPECT_EQ(scene(), "Menu");
}

TEST_F(KeptInterface, StopShowsAStoppedPlayerAndPlayShowsItPlaying) {
    toMenu();
    click(k::Settings);
    const auto text = [&](const char* name) {
        return world.findActiveByName(name)->getComponent<platform::TextLabel>()->text();
    };
    const auto lit = [&](const char* name) {
        const auto* b = world.findActiveByName(name)->getComponent<platform::Button>();
        return b->normalColor == app::menu_style::kWarm;
    };
    seconds(2.0);
    const std::string playing = text("ClipTime");
    ASSERT_EQ(playing.substr(0, 5), "0:02/");
    EXPECT_TRUE(lit("PlayButton"));
    EXPECT_FALSE(lit("StopButton"));

    click("270 542");  // stop
    seconds(1.0);
    EXPECT_EQ(text("ClipTime"), "0:00" + playing.substr(4));
    EXPECT_FALSE(lit("PlayButton"));
    EXPECT_TRUE(lit("StopButton"));

    click("187 542");  // play: the same clip from its start
    seconds(1.2);
    EXPECT_EQ(text("ClipTime"), "0:01" + playing.substr(4));
    EXPECT_TRUE(lit("PlayButton"));
    EXPECT_FALSE(lit("StopButton"));
}

TEST_F(KeptInterface, KeysMoveTheFocusAndEnterPressesTheFocusedButton) {
    toMenu();
    press("Down");  // Play
    press("Down");  // Levels
    press("Enter");
    EXPECT_TRUE(shown("LevelsPanel"));
    press("Down");  // the sub-panel has the keys now: Level 1
    press("Down");  // Level 2
    press("Enter");
    frames(2);
    EXPECT_EQ(scene(), "Level2");
}

// Going back from the first button of the menu lands on the last one.
struct BackKeys {
    const char* name;
    std::vector<std::pair<int, const char*>> lines;  // frames from now, command
};

void PrintTo(const BackKeys& keys, std::ostream* os) {
    *os << keys.name;
}

class FocusWrap : public KeptInterface, public ::testing::WithParamInterface<BackKeys> {};

TEST_P(FocusWrap, BackFromTheFirstButtonGoesToTheLast) {
    toMenu();
    press("Down");  // Play, the first
    std::string lines;
    for (const auto& [when, command] : GetParam().lines) lines += at(when, command);
    script(lines);
    frames(4);
    const frontend::KeyboardFocus* keys = nullptr;
    for (const auto* k : world.findActiveComponents<frontend::KeyboardFocus>())
        if (k->focused()) keys = k;
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->focused()->gameObject().name(), "QuitButton");
    press("Enter");
    EXPECT_TRUE(world.quitRequested());
}

INSTANTIATE_TEST_SUITE_P(Keys, FocusWrap,
                         ::testing::Values(BackKeys{"Up", {{1, "key press Up"}}},
                                           BackKeys{"ShiftTab",
                                                    {{1, "key down LeftShift"},
                                                     {2, "key press Tab"},
                                                     {3, "key up LeftShift"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
