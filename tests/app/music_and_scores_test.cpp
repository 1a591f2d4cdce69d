// The music and the high-score table in the game's own scenes, played the way
// a person does: menu, game, pause, back, a lost game, a typed name, a restart,
// two games in a row.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "app/scenes/game/game_data.h"
#include "app/scenes/game/game_layout.h"
#include "app/scenes/game/game_scene.h"
#include "app/scenes/menu/high_score_panel.h"
#include "app/scenes/menu/menu_scene.h"
#include "app/scenes/menu/music_object.h"
#include "app_world.h"
#include "frontend/game_controller.h"
#include "frontend/new_leader_board.h"
#include "frontend/pause_menu.h"
#include "frontend/scene_flow.h"
#include "frontend/static_state.h"
#include "game/brick.h"
#include "game/game_manager.h"
#include "game/static_state.h"
#include "game/ui_manager.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_3d.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/on_screen_keyboard.h"
#include "platform/ui/text_field.h"
#include "platform/ui/text_label.h"
#include "play/ball.h"
#include "play/balls_manager.h"
#include "support/temp_folder.h"

namespace {

// Plays the menu and the game frame by frame and checks that the music runs on across scenes and
// that scores and names reach the stored table. A test starts the program, presses Play, taps,
// raises brick events for points, loses, and then reads the table, the name entry or the settings.
// Starting the program again in the same test uses the same settings file, which is how a restart
// is played. Components belong to a scene, so they are looked up again after a scene change or a
// restart. Two derived fixtures repeat one course with different parameters.
class MenuAndGame : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // The static state of the game and the frontend outlives a world, so a test must not begin
    // with what an earlier one left there.
    MenuAndGame() { resetStatics(); }
    ~MenuAndGame() override {
        // Without this line the world member would be destroyed after the body, when the static
        // state had already been reset, and could leave marks on it for the next test.
        world.reset();
        resetStatics();
    }
    static void resetStatics() {
        game::resetStaticState();
        frontend::resetStaticState();
    }

    // A program start on the test's data folder, in "Menu".
    void startProgram() {
        // The path is the same at each call, so a second call finds what the first run stored. A
        // failed assertion ends this helper but not the test that called it.
        ASSERT_NO_FATAL_FAILURE(
            testing_app::startProgramOn(world, input, tmp.path / "settings.db", 11, kFrame));
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world->runFrame(kFrame);
    }
    // Rounds to whole frames: 2.2 s gives 132.
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

    // Returns the first active component of the type and throws when there is none, which fails
    // the test with a message instead of reading the front of an empty list.
    template <class T>
    T& the() {
        auto found = world->findActiveComponents<T>();
        if (found.empty()) throw std::runtime_error("no such component in the scene");
        return *found.front();
    }
    void pressPlay() {
        the<frontend::Menu>().Play();
        // The game opens after the menu's start delay of 2 seconds, or 120 frames; these 132 leave
        // 12 to spare.
        seconds(2.2);
        ASSERT_EQ(world->activeScene().name, "Game");
    }
    // Puts a finger down and lifts it, with a frame after each, so that the game sees both states.
    // This launches the ball.
    void tap() {
        const platform::Vec2 middle{static_cast<float>(world->screen().width / 2), 500.0f};
        input->injectTouch(5, platform::TouchPhase::Began, middle);
        frames(1);
        input->injectTouch(5, platform::TouchPhase::Ended, middle);
        frames(1);
    }
    // Launches and drops the ball into the death wall until the game is over
    // and the menu is back.
    void loseAllLives() {
        // The limit of 20 tries keeps a game that will not end from hanging the test; the
        // assertion on the scene after the loop then reports it.
        for (int tries = 0; tries < 20 && world->activeScene().name == "Game"; ++tries) {
            tap();
            for (const auto& ball : play::BallsManager::Instance()->Balls) {
                auto* body = ball->gameObject().getComponent<platform::RigidBody2D>();
                // Moves the ball to the wall's own height and sends it down, so that a life is
                // lost without waiting for the ball to miss the paddle.
                ball->transform().setPosition({0.0f, app::layout::kDeathWallY, 0.0f});
                body->setVelocity({0.0f, -5.0f});
            }
            seconds(4.5);
        }
        seconds(3.5);
        ASSERT_EQ(world->activeScene().name, "Menu");
    }
    // Drops the ball into the death wall until the game-over panel shows.
    void loseTheGame() {
        const auto over = [] { return game::GameManager::Instance()->isPlayOver(); };
        for (int tries = 0; tries < 20 && !over(); ++tries) {
            tap();
            for (const auto& ball : play::BallsManager::Instance()->Balls) {
                auto* body = ball->gameObject().getComponent<platform::RigidBody2D>();
                ball->transform().setPosition({0.0f, app::layout::kDeathWallY, 0.0f});
                body->setVelocity({0.0f, -5.0f});
            }
            // Waits up to 270 frames, the same 4.5 s as in loseAllLives, but looks after each one.
            // It thus stops while the game-over panel is still up, before the scene goes back to
            // the menu by itself.
            for (int i = 0; i < 270 && !over(); ++i) frames(1);
        }
        ASSERT_TRUE(over());
    }
    // Presses the PLAY AGAIN button of the end panel that shows.
    void playAgain() {
        // Hidden panels have no active buttons, so a name match is a button that shows. If there
        // is none, nothing is clicked and the check of isPlayOver below fails.
        for (platform::Button* b : world->findActiveComponents<platform::Button>())
            if (b->gameObject().name() == "RestartButton") b->click();
        frames(2);
        ASSERT_EQ(world->activeScene().name, "Game");
        ASSERT_FALSE(game::GameManager::Instance()->isPlayOver());
    }
    // Scores as `bricks` destroyed bricks do: the HUD counts destruction events.
    void scoreSomePoints(int bricks) {
        // Raises the event with the same brick each time and destroys nothing, so the count may
        // exceed the bricks in the level. An event is worth 10 points here: 12 of them make 120.
        for (int i = 0; i < bricks; ++i) game::Brick::OnBrickDestruction.raise(*anyBrick());
    }
    // Needs an active brick in the scene, as front() on an empty list is undefined.
    game::Brick* anyBrick() { return world->findActiveComponents<game::Brick>().front(); }

    // Finds the audio source through the live player, since both sit on the same object, and
    // throws when there is no player.
    platform::AudioSource& music() {
        frontend::AudioManager* player = app::livePlayer(*world);
        if (!player) throw std::runtime_error("no music");
        return *player->gameObject().getComponent<platform::AudioSource>();
    }

    TempFolder tmp;
    std::unique_ptr<platform::World> world;
    platform::Input* input = nullptr;
};

TEST_F(MenuAndGame, TheMusicPlaysOnThroughTheGameThePauseAndBackWithoutARestart) {
    startProgram();
    // Kept for the whole test: a player replaced by another at a scene change fails the pointer
    // comparison even if the same clip is playing.
    frontend::AudioManager* player = app::livePlayer(*world);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(music().clip().name(), "Neon Rally");
    float last = music().time();
    // Runs after each frame and wants the playback position to grow strictly, so a restart fails
    // as well as a stop. The clip must not loop round while this watches, which is 420 frames or 7
    // s in all.
    const auto noBreak = [&](const char* where) {
        ASSERT_EQ(app::livePlayer(*world), player) << where;
        ASSERT_TRUE(music().isPlaying()) << where;
        ASSERT_GT(music().time(), last) << where;
        last = music().time();
    };
    the<frontend::Menu>().Play();
    // 150 frames are 2.5 s, more than the start delay, so the change of scene falls among the
    // frames watched.
    for (int i = 0; i < 150; ++i) {
        frames(1);
        noBreak("to the game");
    }
    ASSERT_EQ(world->activeScene().name, "Game");
    the<frontend::PauseMenu>().PauseMenuButton();
    for (int i = 0; i < 60; ++i) {
        frames(1);
        noBreak("paused");
    }
    the<frontend::PauseMenu>().MainMenu();
    for (int i = 0; i < 60; ++i) {
        frames(1);
        noBreak("back in the menu");
    }
    ASSERT_EQ(world->activeScene().name, "Menu");
    // The menu has been entered twice by now, and the second entry must not have added another
    // music object.
    EXPECT_EQ(world->findActiveWithTag("Music").size(), 1u);
    the<frontend::Menu>().Play();
    for (int i = 0; i < 150; ++i) {
        frames(1);
        noBreak("playing again");
    }
    EXPECT_EQ(music().clip().name(), "Neon Rally");
}

TEST_F(MenuAndGame, ALostGamesScoreGetsTheTypedNameAndStaysAfterARestart) {
    startProgram();
    pressPlay();
    tap();
    scoreSomePoints(12);
    EXPECT_EQ(game::UIManager::GlobalScore, 120);
    loseAllLives();
    frames(2);

    // The table opens by itself on the new row, the name field focused.
    auto& board = the<frontend::newLeaderBoard>();
    // Both are fetched after the return to the menu, because they live in its scene.
    auto& entry = the<frontend::GameController>();
    EXPECT_EQ(board.hiscoreValues.at(0), 120);
    EXPECT_TRUE(entry.awaitingName());
    EXPECT_NE(world->findActiveByName("HighScorePanel"), nullptr);
    EXPECT_TRUE(platform::OnScreenKeyboard::visible(*world));
    // Thirteen characters, one more than the field takes, so the exclamation mark is dropped.
    input->injectText("Grace Hopper!");
    frames(1);
    input->injectKey(platform::Key::Enter, true);
    frames(1);
    input->injectKey(platform::Key::Enter, false);
    frames(2);
    EXPECT_EQ(board.names().at(0), "Grace Hopper");  // twelve characters
    EXPECT_FALSE(platform::OnScreenKeyboard::visible(*world));
    // The HUD's best score and the table agree.
    EXPECT_GE(board.hiscoreValues.at(0), world->settings().getInt(game::UIManager::kHighScoresKey));

    startProgram();  // quit and start again
    // Fetched anew, because the references above belong to the program run that has ended.
    auto& again = the<frontend::newLeaderBoard>();
    EXPECT_EQ(again.hiscoreValues.at(0), 120);
    EXPECT_EQ(again.names().at(0), "Grace Hopper");
    EXPECT_FALSE(the<frontend::GameController>().awaitingName());
    EXPECT_EQ(world->findActiveByName("HighScorePanel"), nullptr);  // stays closed

    // A lower score that still enters: both rows, in order.
    pressPlay();
    tap();
    scoreSomePoints(5);
    loseAllLives();
    frames(2);
    input->injectText("Alan");
    frames(1);
    the<frontend::GameController>().NamesEntered();  // the OK button
    frames(1);
    auto& both = the<frontend::newLeaderBoard>();
    EXPECT_EQ(both.hiscoreValues.at(0), 120);
    EXPECT_EQ(both.hiscoreValues.at(1), 50);
    EXPECT_EQ(both.names().at(1), "Alan");
    // An empty third row shows that the restart did not enter the 120 points a second time.
    EXPECT_EQ(both.hiscoreValues.at(2), 0);
}

TEST_F(MenuAndGame, TwoGamesInARowThroughPlayAgainBothEnterAndTheLaterTakesTheName) {
    startProgram();
    pressPlay();
    tap();
    scoreSomePoints(4);
    loseTheGame();
    // The second game follows without a visit to the menu, so the 40 points of the first must be
    // kept until the table is next shown, while the running score goes back to 0.
    playAgain();
    EXPECT_EQ(game::UIManager::GlobalScore, 0);
    tap();
    scoreSomePoints(7);
    loseAllLives();
    frames(2);

    auto& board = the<frontend::newLeaderBoard>();
    EXPECT_EQ(board.hiscoreValues.at(0), 70);
    EXPECT_EQ(board.hiscoreValues.at(1), 40);
    EXPECT_EQ(board.hiscoreValues.at(2), 0);
    EXPECT_NE(world->findActiveByName("HighScorePanel"), nullptr);
    input->injectText("Lin");
    frames(1);
    the<frontend::GameController>().NamesEntered();
    frames(1);
    EXPECT_EQ(board.names().at(0), "Lin");
    EXPECT_EQ(board.names().at(1), "PLAYER");  // never typed, and no name typed before
    // Rows count from 0 in the settings keys, so this is the second row of the table.
    EXPECT_EQ(world->settings().getInt("HiScoreValues1"), 40);
}

// One way through the name entry: what goes into the field, how the player leaves it and which
// name must be stored. PrintTo makes test reports show the name of the case rather than the bytes
// of the struct.
struct NameRoad {
    const char* name;
    const char* typed;      // injected as typed text, in order
    const char* clipboard;  // pasted with Ctrl+V after the typing, when set
    int backspaces;         // pressed after all of it
    platform::Key leaveWith;
    const char* stored;
    bool refused = false;  // the field shook: more than it takes
    friend void PrintTo(const NameRoad& r, std::ostream* os) { *os << r.name; }
};

class NameRules : public MenuAndGame, public ::testing::WithParamInterface<NameRoad> {
  protected:
    // Down and up get a frame each, so that repeated presses of one key, such as the two
    // backspaces of "TypedThenErased", count separately.
    void press(platform::Key key) {
        input->injectKey(key, true);
        frames(1);
        input->injectKey(key, false);
        frames(1);
    }
};

TEST_P(NameRules, TheRowTakesWhatWasTypedOrPastedCutToTwelveOrPlayer) {
    const NameRoad& road = GetParam();
    startProgram();
    pressPlay();
    tap();
    scoreSomePoints(13);
    loseAllLives();
    frames(2);
    ASSERT_TRUE(the<frontend::GameController>().awaitingName());
    // The pointer is read unchecked, so a case with nothing to type gives an empty string, never
    // null. The clipboard is the one that may be null.
    if (*road.typed) input->injectText(road.typed);
    frames(1);
    if (road.clipboard) {
        input->setClipboardText(road.clipboard);
        // Ctrl goes down a frame before V and comes up after it, so it is held for the whole
        // press.
        input->injectKey(platform::Key::LeftCtrl, true);
        frames(1);
        press(platform::Key::V);
        input->injectKey(platform::Key::LeftCtrl, false);
        frames(1);
    }
    for (int i = 0; i < road.backspaces; ++i) press(platform::Key::Backspace);
    const auto& field = *the<frontend::GameController>().playerName;
    // Read before the field is left, while it still holds the entry. "TooLong" offers sixteen
    // letters and keeps twelve, which leaves 0; "Backspace" ends with "Ann", which leaves 9.
    EXPECT_EQ(field.refusals() > 0, road.refused);
    EXPECT_EQ(field.charactersLeft(), 12 - static_cast<int>(field.text().size()));
    press(road.leaveWith);
    frames(2);
    // The name must be in the settings as well as on the board, since a restart has nothing but
    // the settings to read.
    EXPECT_EQ(world->settings().getString("HiScoreNames0"), road.stored);
    EXPECT_EQ(the<frontend::newLeaderBoard>().names().at(0), road.stored);
    EXPECT_FALSE(the<frontend::GameController>().awaitingName());
}

// A paste ends at its first line break, so "Zoe" loses the second line and "Al " with "Bert" makes
// "Al Bert". Twelve characters of the long paste end just after the B. An empty field gives
// "PLAYER" whichever key leaves it, because no name was typed earlier in these runs.
INSTANTIATE_TEST_SUITE_P(
    Roads, NameRules,
    ::testing::Values(
        NameRoad{"Typed", "Ann", nullptr, 0, platform::Key::Enter, "Ann"},
        NameRoad{"TooLong", "ABCDEFGHIJKLMNOP", nullptr, 0, platform::Key::Enter, "ABCDEFGHIJKL",
                 true},
        NameRoad{"Backspace", "Annx", nullptr, 1, platform::Key::Enter, "Ann"},
        NameRoad{"Pasted", "", "Zoe\nsecond line", 0, platform::Key::Enter, "Zoe"},
        NameRoad{"PastedAfterTyping", "Al ", "Bert\r\n", 0, platform::Key::Enter, "Al Bert"},
        NameRoad{"PastedTooLong", "", "Maximilian Bergstrom", 0, platform::Key::Enter,
                 "Maximilian B", true},
        NameRoad{"UntypedEnter", "", nullptr, 0, platform::Key::Enter, "PLAYER"},
        NameRoad{"UntypedBack", "", nullptr, 0, platform::Key::Escape, "PLAYER"},
        NameRoad{"TypedThenErased", "Jo", nullptr, 2, platform::Key::Escape, "PLAYER"},
        NameRoad{"TypedThenBack", "Kay", nullptr, 0, platform::Key::Escape, "Kay"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuAndGame, AnEntryNeverTypedTakesTheLastNameTypedEvenAfterARestart) {
    startProgram();
    pressPlay();
    tap();
    scoreSomePoints(4);
    loseAllLives();
    frames(2);
    input->injectText("Ada");
    frames(1);
    the<frontend::GameController>().NamesEntered();
    frames(1);

    startProgram();
    pressPlay();
    tap();
    scoreSomePoints(6);
    loseAllLives();
    frames(2);
    the<frontend::GameController>().NamesEntered();  // OK with the field empty
    frames(1);
    const auto& board = the<frontend::newLeaderBoard>();
    EXPECT_EQ(board.hiscoreValues.at(0), 60);
    // The empty entry took the name typed in the run before. The 60 points go in above the 40,
    // which move down to the second row with their own "Ada".
    EXPECT_EQ(board.names().at(0), "Ada");
    EXPECT_EQ(board.names().at(1), "Ada");
}

// The program ends in a game, with no menu to come: what the games handed
// in enters the stored table at once, under the last name typed.
struct EndInAGame {
    const char* name;
    friend void PrintTo(const EndInAGame& c, std::ostream* os) { *os << c.name; }
    bool lostGameFirst;  // a game lost (40 points) and PLAY AGAIN before
    bool byQuitButton;   // the pause panel's QUIT and LEAVE, else the window closed
    bool nameTyped;      // "Ada" typed in an earlier visit
};

class ProgramEnd : public MenuAndGame, public ::testing::WithParamInterface<EndInAGame> {
  protected:
    // Clicks the first active button of that name and returns at once: the list was made before
    // the click, and the frame after it may remove buttons that the list still points to.
    void press(const std::string& button) {
        for (platform::Button* b : world->findActiveComponents<platform::Button>())
            if (b->gameObject().name() == button) {
                b->click();
                frames(1);
                return;
            }
        // FAIL leaves this helper and not the test, which is why the calls are wrapped in
        // ASSERT_NO_FATAL_FAILURE.
        FAIL() << "no " << button << " shows";
    }
};

TEST_P(ProgramEnd, EntersTheScoresOfTheGamesPlayedInTheStoredTable) {
    const EndInAGame& c = GetParam();
    if (c.nameTyped) {
        startProgram();
        // Writes the name straight into the settings; the start that follows then finds it as if
        // an earlier visit had typed it.
        EXPECT_TRUE(world->settings().setString(frontend::GameController::kLastNameKey, "Ada"));
    }
    startProgram();
    pressPlay();
    if (c.lostGameFirst) {
        tap();
        scoreSomePoints(4);
        loseTheGame();
        playAgain();
    }
    tap();
    scoreSomePoints(7);
    if (c.byQuitButton) {
        // QUIT is on the pause panel and LEAVE comes up after it, so the three steps need this
        // order and a frame between them.
        the<frontend::PauseMenu>().PauseMenuButton();
        frames(1);
        ASSERT_NO_FATAL_FAILURE(press("QuitButton"));
        ASSERT_NO_FATAL_FAILURE(press("LeaveButton"));
        ASSERT_TRUE(world->quitRequested());
    } else {
        world->requestQuit();
    }
    // Both ways of quitting end here, with the world destroyed. What is to survive has to be in
    // the settings by the time this returns, as the next start reads the table from there.
    world.reset();

    startProgram();
    const char* name = c.nameTyped ? "Ada" : "PLAYER";
    const auto& board = the<frontend::newLeaderBoard>();
    EXPECT_EQ(board.hiscoreValues.at(0), 70);
    EXPECT_EQ(board.names().at(0), name);
    // With a lost game first, its 40 points stand below the 70; otherwise the row is empty and has
    // no name. The third row must be empty in either case, which would fail if a score went in
    // twice.
    EXPECT_EQ(board.hiscoreValues.at(1), c.lostGameFirst ? 40 : 0);
    EXPECT_EQ(board.names().at(1), c.lostGameFirst ? name : "");
    EXPECT_EQ(board.hiscoreValues.at(2), 0);
    // Entered once: the menu offers nothing more, and its panel stays closed.
    EXPECT_FALSE(the<frontend::GameController>().awaitingName());
    EXPECT_EQ(world->findActiveByName("HighScorePanel"), nullptr);
}

// Four of the eight combinations, chosen so that for any two of the three flags all four pairings
// occur.
INSTANTIATE_TEST_SUITE_P(MenuAndGame, ProgramEnd,
                         ::testing::Values(EndInAGame{"QuitAndLeave", false, true, false},
                                           EndInAGame{"QuitAfterALostGame", true, true, true},
                                           EndInAGame{"WindowClosed", false, false, true},
                                           EndInAGame{"WindowClosedAfterALostGame", true, false,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuAndGame, AfterTheNameTheScoreShowsOnce) {
    startProgram();
    pressPlay();
    tap();
    scoreSomePoints(13);
    loseAllLives();
    frames(2);
    // A missing object, a missing or hidden label and an empty text all come back as an empty
    // string, so one comparison covers each way of not being shown.
    const auto shown = [&](const char* name) {
        auto* o = world->findActiveByName(name);
        auto* label = o ? o->getComponent<platform::TextLabel>() : nullptr;
        return label && label->visible && !label->text().empty() ? label->text() : std::string();
    };
    EXPECT_EQ(shown("ScoreToEnter"), "Score 130");
    EXPECT_EQ(shown("EnteredScore"), "");
    input->injectText("Bea");
    frames(1);
    input->injectKey(platform::Key::Enter, true);
    frames(1);
    input->injectKey(platform::Key::Enter, false);
    frames(2);
    // The 130 points have moved from one label to the other; both showing at once would fail here.
    EXPECT_EQ(shown("ScoreToEnter"), "");
    EXPECT_EQ(shown("EnteredScore"), "130");
}

TEST_F(MenuAndGame, LeavingTheMenuBeforeConfirmingKeepsTheTypedName) {
    startProgram();
    pressPlay();
    tap();
    scoreSomePoints(3);
    loseAllLives();
    frames(2);
    input->injectText("Kay");
    frames(1);
    // Starts after the name is typed, so it collects just what is logged on the way out of the
    // menu. Each line caught fails the test below and shows its text.
    platform::log::Capture log;
    the<frontend::Menu>().Play();  // the way out a player cannot reach with the panel up
    seconds(2.2);
    ASSERT_EQ(world->activeScene().name, "Game");
    EXPECT_FALSE(platform::OnScreenKeyboard::visible(*world));
    for (const auto& line : log.lines()) ADD_FAILURE() << line;
    // The name was never confirmed with Enter or OK, so it must have been stored by the change of
    // scene, beside the 30 points of three bricks.
    EXPECT_EQ(world->settings().getString("HiScoreNames0"), "Kay");
    EXPECT_EQ(world->settings().getInt("HiScoreValues0"), 30);
}

}  // namespace
