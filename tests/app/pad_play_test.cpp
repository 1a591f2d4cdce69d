// Playing with the keyboard or a pad as a player would: launching, the launch
// hint's wording, the menu and the pause panel driven by a pad, and a pad
// plugged in or pulled out mid-game.

#include "app_world.h"
#include "game/game_manager.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/ui/text_label.h"
#include "play/paddle.h"

namespace {

namespace k = testing_app::buttons;

class PadPlay : public testing_app::AppWorld {
  public:
    void run(const std::string& lines, int n = 4) {
        script(lines);
        frames(n);
    }
    // Each command one frame after the one before it, then a few frames.
    void steps(std::initializer_list<const char*> commands) {
        std::string lines;
        int frame = 1;
        for (const char* c : commands) lines += at(frame++, c);
        run(lines, frame + 3);
    }
    void toGame() {
        ASSERT_TRUE(world.loadSceneNow("Game"));
        frames(5);
    }
    bool started() { return game::GameManager::Instance()->isGAmeStarted; }
    bool shown(const char* name) { return world.findActiveByName(name) != nullptr; }
    std::string hint() {
        return world.findActiveByName("LaunchHint")->getComponent<platform::TextLabel>()->text();
    }
};

TEST_F(PadPlay, SpaceEnterUpAndPadALaunchTheBall) {
    for (const char* line : {"key press Space", "key press Enter", "key press Up", "pad press A",
                             "pad press DpadUp"}) {
        SCOPED_TRACE(line);
        toGame();
        ASSERT_FALSE(started());
        run(at(1, line));
        EXPECT_TRUE(started());
        EXPECT_FALSE(pause().paused);
    }
}

// The road from the menu's Play to the launch hint, by each device.
TEST_F(PadPlay, TheHintNamesWhatThePlayerUsedInTheMenu) {
    struct Road {
        std::vector<std::string> menu;  // commands that start the game
        const char* hint;
    };
    const Road roads[] = {
        {{std::string("click ") + k::Play}, "TAP TO LAUNCH\nhold the left or right half to steer"},
        {{"key press Down", "key press Enter"},
         "PRESS SPACE TO LAUNCH\nhold Left or Right to steer"},
        {{"pad press DpadDown", "pad press A"},
         "PRESS A TO LAUNCH\nsteer with the stick or the d-pad"},
        {{"pad axis LeftY -1", "pad axis LeftY 0", "pad press A"},
         "PRESS A TO LAUNCH\nsteer with the stick or the d-pad"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.hint);
        ASSERT_TRUE(world.loadSceneNow("Menu"));
        frames(3);
        std::string lines;
        int frame = 1;
        for (const std::string& c : road.menu) lines += at(frame++, c);
        run(lines, frame + 2);
        seconds(2.2);
        ASSERT_EQ(scene(), "Game");
        frames(2);
        EXPECT_FALSE(started());
        EXPECT_EQ(hint(), road.hint);
    }
}

TEST_F(PadPlay, TheHintFollowsTheDeviceAndTheDragControl) {
    toGame();
    EXPECT_EQ(hint(), "TAP TO LAUNCH\nhold the left or right half to steer");
    play::Paddle::Instance()->steering = play::Paddle::Steering::Drag;
    frames(1);
    EXPECT_EQ(hint(), "TAP TO LAUNCH\ndrag to steer");
    // Escape (a phone's back key) and Shift play nothing: the hint stays.
    steps({"key press Escape", "key press Escape", "key press LeftShift"});
    ASSERT_FALSE(pause().paused);
    EXPECT_EQ(hint(), "TAP TO LAUNCH\ndrag to steer");
    // A pad's Start pauses and resumes; from then on the hint speaks of the pad.
    steps({"pad press Start", "pad press Start"});
    ASSERT_FALSE(pause().paused);
    EXPECT_EQ(hint(), "PRESS A TO LAUNCH\nsteer with the stick or the d-pad");
    EXPECT_FALSE(started());
}

// The pad's B reaches the game as Escape does, whatever Escape does there.
TEST_F(PadPlay, PadBGoesBackAsEscapeDoes) {
    struct State {
        bool paused;
        bool soundPanel;
        bool operator==(const State&) const = default;
    };
    const auto road = [&](const char* back) {
        toGame();
        std::vector<State> seen;
        for (const char* opening : {"", "pad press A"}) {  // the pause panel, then its Sound
            steps({"pad press Start", "pad press DpadDown", "pad press DpadDown"});
            if (*opening) run(at(1, opening));
            run(at(1, back));
            seen.push_back({pause().paused, shown("SoundPanel")});
            run(at(1, "pad press Start"), 2);
            if (pause().paused) run(at(1, "pad press Start"));
        }
        return seen;
    };
    const std::vector<State> byEscape = road("key press Escape");
    const std::vector<State> byB = road("pad press B");
    ASSERT_EQ(byB.size(), byEscape.size());
    for (std::size_t i = 0; i < byB.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(byB[i].paused, byEscape[i].paused);
        EXPECT_EQ(byB[i].soundPanel, byEscape[i].soundPanel);
        EXPECT_FALSE(byB[i].soundPanel);
    }
}

TEST_F(PadPlay, ThePadWalksThePausePanel) {
    toGame();
    // Start pauses and resumes, as the pause button does, and launches nothing.
    run(at(1, "pad press Start"));
    ASSERT_TRUE(pause().paused);
    run(at(1, "pad press Start"));
    EXPECT_FALSE(pause().paused);
    EXPECT_FALSE(started());

    // Down twice: Resume, then Sound; A opens the sound panel.
    run(at(1, "pad press Start"));
    steps({"pad press DpadDown", "pad press DpadDown", "pad press A"});
    EXPECT_TRUE(shown("SoundPanel"));
    run(at(1, "pad press B"));
    EXPECT_FALSE(shown("SoundPanel"));

    // Main menu is the third button; the question it asks is walked the same
    // way, its first button Leave.
    toGame();
    steps({"pad press Start", "pad press DpadDown", "pad press DpadDown", "pad press DpadDown",
           "pad press A"});
    ASSERT_TRUE(shown("LeavePanel"));
    run(at(1, "pad press Start"));  // the question has the pad: nothing resumes under it
    EXPECT_TRUE(pause().paused);
    EXPECT_TRUE(shown("LeavePanel"));
    steps({"pad press DpadDown", "pad press A"});
    EXPECT_EQ(scene(), "Menu");
}

TEST_F(PadPlay, ThePadWalksTheMenusPanels) {
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    frames(3);
    // Play, Levels: A opens the Levels panel, B closes it.
    steps({"pad press DpadDown", "pad press DpadDown", "pad press A"});
    ASSERT_TRUE(shown("LevelsPanel"));
    run(at(1, "pad press B"));
    EXPECT_FALSE(shown("LevelsPanel"));
    EXPECT_EQ(scene(), "Menu");
    // Still on Levels: open it again; its first button is Level 1.
    steps({"pad press A", "pad press DpadDown", "pad press A"});
    seconds(2.2);
    EXPECT_EQ(scene(), "Level1");
}

TEST_F(PadPlay, APadPulledOutMidGamePausesAndOnePluggedInChangesNothing) {
    toGame();
    run(at(1, "pad connect 0") + at(1, "pad press A"));
    ASSERT_TRUE(started());
    run(at(1, "pad connect 1") + at(2, "pad down DpadLeft 1"));
    EXPECT_FALSE(pause().paused);
    EXPECT_LT(play::Paddle::Instance()->rb->velocity().x, 0.0f);

    run(at(1, "pad disconnect 1"));
    EXPECT_TRUE(pause().paused);
    // Resumed, the paddle does not run on for the d-pad held as it went.
    run(at(1, "key press Escape"));
    ASSERT_FALSE(pause().paused);
    EXPECT_EQ(play::Paddle::Instance()->rb->velocity().x, 0.0f);
    // Plugged in again while playing: play goes on.
    run(at(1, "pad connect 1"));
    EXPECT_FALSE(pause().paused);

    // In the menu a pad pulled out changes nothing.
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    frames(3);
    run(at(1, "pad disconnect 0"));
    EXPECT_EQ(scene(), "Menu");
}

TEST_F(PadPlay, TheControlsChoiceTogglesAndReachesTheGame) {
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    frames(3);
    run(at(1, std::string("click ") + k::Settings));
    const auto caption = [&] {
        return world.findActiveByName("ControlsButton")
            ->transform()
            .children()
            .at(0)
            ->getComponent<platform::TextLabel>()
            ->text();
    };
    EXPECT_EQ(caption(), "CONTROLS: HALVES");
    run(at(1, std::string("click ") + k::Controls));
    EXPECT_EQ(caption(), "CONTROLS: DRAG");
    EXPECT_EQ(world.settings().getInt("Controls"), 1);
    run(at(1, std::string("click ") + k::SoundPanelClose));
    ASSERT_TRUE(world.loadSceneNow("Level2"));
    frames(3);
    EXPECT_EQ(play::Paddle::Instance()->steering, play::Paddle::Steering::Drag);

    // Changed from the pause panel, it applies to the game under way.
    run(at(1, "key press Escape"));
    run(at(1, std::string("click ") + k::Sound));
    run(at(1, std::string("click ") + k::Controls));
    EXPECT_EQ(caption(), "CONTROLS: HALVES");
    EXPECT_EQ(play::Paddle::Instance()->steering, play::Paddle::Steering::Halves);
}

}  // namespace
