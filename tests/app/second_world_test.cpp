// Two whole programs built one after the other in one process: after the
// reset of the class-wide state, the second starts like the first however far
// the first was played (scores, levels, lost lives, pending high scores, the
// music volume and the intro's clock).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/options.h"
#include "app/scenes.h"
#include "app/scenes/game/game_data.h"
#include "frontend/game_controller.h"
#include "frontend/music_volume.h"
#include "frontend/static_state.h"
#include "game/brick.h"
#include "game/bricks_manager.h"
#include "game/game_manager.h"
#include "game/static_state.h"
#include "game/ui_manager.h"
#include "intro/animation_manager.h"
#include "intro/sequencer.h"
#include "intro/space.h"
#include "intro/static_state.h"
#include "intro/twin_galaxy_animation.h"
#include "platform/core/world.h"
#include "play/ball.h"
#include "play/collectable.h"
#include "tests/app/app_world.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Every class-wide value the game, the front end and the intro keep, as a
// number each, so that a difference names itself.
std::map<std::string, double> classWideValues() {
    using intro::AnimationManager;
    using intro::TwinGalaxyAnimation;
    return {
        {"Ball::OnBallDeath handlers", double(play::Ball::OnBallDeath.handlerCount())},
        {"Ball::OnLightningBallEnable handlers",
         double(play::Ball::OnLightningBallEnable.handlerCount())},
        {"Ball::OnLightningBallDisable handlers",
         double(play::Ball::OnLightningBallDisable.handlerCount())},
        {"Collectable::OnCaught handlers", double(play::Collectable::OnCaught.handlerCount())},
        {"Brick::OnBrickDestruction handlers",
         double(game::Brick::OnBrickDestruction.handlerCount())},
        {"BricksManager::OnLevelLoaded handlers",
         double(game::BricksManager::OnLevelLoaded.handlerCount())},
        {"GameManager::OnLiveLost handlers", double(game::GameManager::OnLiveLost.handlerCount())},
        {"Brick::bricksHit", game::Brick::bricksHit},
        {"BricksManager::globalLevel", game::BricksManager::globalLevel},
        {"UIManager::GlobalScore", game::UIManager::GlobalScore},
        {"MusicVolume::musicVolume", frontend::MusicVolume::musicVolume},
        {"GameController::pendingScores", double(frontend::GameController::pendingScores.size())},
        {"Sequencer::Time", intro::Sequencer::Time()},
        {"Sequencer::CurrentBar", intro::Sequencer::CurrentBar()},
        {"Sequencer::CurrentBeat", intro::Sequencer::CurrentBeat()},
        {"Sequencer::BeatDuration", intro::Sequencer::BeatDuration()},
        {"Space::planetesimals", double(intro::Space::planetesimals.size())},
        {"AnimationManager::openingTitlesMusic",
         double(AnimationManager::openingTitlesMusic.has_value())},
        {"AnimationManager::partTwoTitlesPartName",
         double(AnimationManager::partTwoTitlesPartName.has_value())},
        {"TwinGalaxyAnimation::t", TwinGalaxyAnimation::t()},
        {"TwinGalaxyAnimation::force", TwinGalaxyAnimation::force()},
        {"TwinGalaxyAnimation::targets", double(TwinGalaxyAnimation::targets().size())},
    };
}

// A whole headless program, started at its first scene.
std::unique_ptr<platform::World> buildProgram(platform::Input*& input) {
    auto world = std::make_unique<platform::World>(5);
    world->clock().setFixedFrameTime(kFrame);
    testing_app::addHeadlessModules(*world, input);
    std::string error;
    EXPECT_TRUE(app::loadGameData(world->resources(), "", error)) << error;
    app::Options options;
    options.autoplay = true;
    app::registerScenes(*world, options);
    EXPECT_TRUE(world->loadSceneNow(app::defaultFirstScene()));
    return world;
}

void run(platform::World& world, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.runFrame(kFrame);
}

// The values two seconds into the first scene and two seconds into "Game".
std::pair<std::map<std::string, double>, std::map<std::string, double>> startValues(
    platform::World& world) {
    run(world, 2.0);
    auto intro = classWideValues();
    EXPECT_TRUE(world.loadSceneNow("Game"));
    run(world, 2.0);
    return {std::move(intro), classWideValues()};
}

class SecondWorld : public ::testing::Test {
  protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    static void resetAll() {
        game::resetStaticState();
        frontend::resetStaticState();
        intro::resetStaticState();
    }
};

TEST_F(SecondWorld, StartsLikeTheFirstAfterAFullPlay) {
    platform::Input* input = nullptr;
    auto first = buildProgram(input);
    const auto atStart = startValues(*first);

    // The intro far into its galaxy, then a game played by itself past lost
    // lives, with the music turned down.
    ASSERT_TRUE(first->loadSceneNow("Intro"));
    run(*first, 40.0 * intro::Sequencer::BarDuration());
    ASSERT_TRUE(first->loadSceneNow("Level2"));
    frontend::MusicVolume::SetVolume(0.2f);
    run(*first, 90.0);
    frontend::GameController::pendingScores.push_back(game::UIManager::GlobalScore);
    ASSERT_NE(classWideValues(), atStart.second) << "the first program leaves its mark";
    first.reset();

    game::resetStaticState();
    frontend::resetStaticState();
    intro::resetStaticState();
    auto second = buildProgram(input);
    const auto again = startValues(*second);
    EXPECT_EQ(again.first, atStart.first);
    EXPECT_EQ(again.second, atStart.second);
}

}  // namespace
