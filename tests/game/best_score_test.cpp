// The best score: kept in memory while bricks fall, made durable when a
// stretch of play ends, and never lowered by another copy of the game.

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <vector>

#include "frontend/pause_menu.h"
#include "platform/core/log.h"
#include "tests/game/game_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

using namespace testing_game;

namespace {

// Checks at which moments the best score reaches the "HighScores" setting, and that two processes
// saving at once leave the higher value. The parameterized test breaks three bricks, sees the
// score on the HUD but not in the store, then lets one Moment happen and expects it stored by a
// single synced commit. The last test forks two copies that race on a fresh store each round; a
// gate per round starts them together and a pipe tells the parent when both have saved.
class BestScore : public GameScene {
  protected:
    // After quit() there is no world left, so the file is opened on its own, which shows that the
    // value outlived the program's run.
    std::int64_t storedBest() const {
        return world ? world->settings().getInt("HighScores")
                     : platform::SettingsStore(storeFile).getInt("HighScores");
    }
    // Breaks `n` bricks of the layout (none of them the last one).
    void breakBricks(int n) {
        platform::GameObject& by = world->createObject("Stone");
        // brick(0) is asked for anew each time, as the one before has just been broken. Breaking
        // the last brick would clear the level and so end the stretch of play too early.
        for (int i = 0; i < n; ++i) strike(brick(0), by);
    }
    TempFolder tmp;
};

// One way for a stretch of play to end. `happen` takes the base class because DurableMoment is
// defined later and itself needs this type; the lambdas cast down, which holds as they only run
// from DurableMoment tests.
struct Moment {
    const char* name;
    const char* levels;
    int lives;
    void (*happen)(BestScore&);
};

class DurableMoment : public BestScore, public ::testing::WithParamInterface<Moment> {
  public:
    // Costs one life: with 3 lives play goes on, with 1 the game is lost. The seconds after the
    // move give the loss time to play out.
    void loseTheBall() {
        ball().transform().setPosition({2.5f, -5.6f, 0.0f});
        seconds(3.5);
    }
    void press(platform::Key key) {
        input->injectKey(key, true);
        frames(1);
        input->injectKey(key, false);
        frames(1);
    }
    void loseFocus() {
        input->injectFocusLost();
        frames(2);
    }
    void clear() { clearLevel(); }
    void restart() {
        gm().RestartGame();
        frames(1);
    }
    void quit() { world.reset(); }
};

// Four bricks in the first level leave one standing after three are broken. The second level makes
// clearing the first something other than winning the game.
constexpr const char* kTwoLevels = "1,1,1,1\n--\n1,1\n--\n";

}  // namespace

TEST_P(DurableMoment, StoresTheBestAndNothingBefore) {
    const Moment& m = GetParam();
    storeFile = tmp.path / "settings.db";
    load(m.levels);
    gm().AvailableLives = m.lives;
    frames(1);
    launch();
    // Counted only after the scene has loaded and the ball is launched, so writes made on the way
    // there do not matter.
    const auto commits = world->settings().syncedCommits();
    breakBricks(3);
    EXPECT_EQ(hud().hiScoreTxt->text(), "Hi Score:00030");
    EXPECT_EQ(world->settings().syncedCommits(), commits) << "a synced write inside play";
    EXPECT_EQ(storedBest(), 0);
    m.happen(*this);
    // Not exactly 30, since clearing the level can add points before the save.
    EXPECT_GE(storedBest(), 30);
    // Quitting destroys the world, and its commit counter goes with it.
    if (world) {
        EXPECT_EQ(world->settings().syncedCommits(), commits + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, DurableMoment,
    ::testing::Values(
        Moment{"ALifeLost", kTwoLevels, 3,
               [](BestScore& t) { static_cast<DurableMoment&>(t).loseTheBall(); }},
        Moment{"ALevelCleared", kTwoLevels, 3,
               [](BestScore& t) { static_cast<DurableMoment&>(t).clear(); }},
        Moment{"TheGameLost", kTwoLevels, 1,
               [](BestScore& t) { static_cast<DurableMoment&>(t).loseTheBall(); }},
        Moment{"TheGameWon", "1,1,1,1\n--\n", 3,
               [](BestScore& t) { static_cast<DurableMoment&>(t).clear(); }},
        Moment{"APause", kTwoLevels, 3,
               [](BestScore& t) { static_cast<DurableMoment&>(t).press(platform::Key::Escape); }},
        Moment{"TheFocusLost", kTwoLevels, 3,
               [](BestScore& t) { static_cast<DurableMoment&>(t).loseFocus(); }},
        Moment{"ARestart", kTwoLevels, 3,
               [](BestScore& t) { static_cast<DurableMoment&>(t).restart(); }},
        Moment{"Quit", kTwoLevels, 3, [](BestScore& t) { static_cast<DurableMoment&>(t).quit(); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(BestScore, TwoCopiesReachingFortyAndFiftyAtOnceLeaveFifty) {
    constexpr int kRounds = 100;
    // Each copy plays one game scene through every round, on a fresh store
    // each time: a round's HUD starts from nothing, scores 40 or 50 (as many
    // bricks destroyed) and the player pauses.
    std::vector<std::unique_ptr<StartingGate>> rounds;
    // The gates and the pipe must exist before the fork, so that both children inherit the same
    // ones.
    for (int round = 0; round < kRounds; ++round)
        rounds.push_back(std::make_unique<StartingGate>());
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    auto file = [&](int round) { return tmp.path / (std::to_string(round) + ".db"); };
    pid_t copies[2];
    for (int k = 0; k < 2; ++k) {
        copies[k] = forkChild([&, k] {
            ::close(done[0]);
            platform::log::setQuiet(true);
            load("1,1\n--\n");
            frames(1);
            // The destruction event is raised by hand on this one brick, so the layout does not
            // run out over the 100 rounds.
            game::Brick& any = brick(0);
            for (int round = 0; round < kRounds; ++round) {
                world->useSettings(std::make_unique<platform::SettingsStore>(
                    file(round), std::chrono::minutes(1)));
                // The scene is reused, so without this reset a round would begin with the 40 or 50
                // points of the round before.
                hud().Score = 0;
                hud().hiScore = 0;
                rounds[static_cast<std::size_t>(round)]->wait();
                // Ten points each: copy 0 raises it 4 times for 40, copy 1 raises it 5 times for
                // 50.
                for (int i = 0; i < 4 + k; ++i) game::Brick::OnBrickDestruction.raise(any);
                input->injectKey(platform::Key::Escape, true);  // pause
                frames(1);
                input->injectKey(platform::Key::Escape, false);
                frames(1);
                // Without resuming, the next round's Escape would end the pause instead of
                // starting one.
                input->injectKey(platform::Key::Escape, true);  // and play on
                frames(1);
                input->injectKey(platform::Key::Escape, false);
                frames(1);
                // Sent only after the pause has run, so two bytes tell the parent that both copies
                // are done with this round's file.
                if (::write(done[1], "x", 1) != 1) return 1;
            }
            return 0;
        });
    }
    ::close(done[1]);
    int lowered = 0;
    for (int round = 0; round < kRounds; ++round) {
        rounds[static_cast<std::size_t>(round)]->open();
        char c[2];
        for (int got = 0; got < 2;) {
            const auto n = ::read(done[0], c, 2 - static_cast<std::size_t>(got));
            // The parent has closed its own write end, so if both children end early the read
            // returns 0 here instead of blocking for good.
            if (n <= 0) break;
            got += static_cast<int>(n);
        }
        // A copy that wrote its 40 over a stored 50 without comparing would be counted here.
        lowered += platform::SettingsStore(file(round)).getInt("HighScores") != 50;
    }
    ::close(done[0]);
    EXPECT_EQ(waitChild(copies[0]), 0);
    EXPECT_EQ(waitChild(copies[1]), 0);
    std::cout << "best-score rounds of " << kRounds << " that did not keep 50: " << lowered << "\n";
    EXPECT_EQ(lowered, 0);
}
