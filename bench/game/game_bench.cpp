// Game frames simulated per second: the scene "Game" playing itself (physics,
// input, sound mixing without a device; nothing drawn).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/scenes/game/game_data.h"
#include "app/scenes/game/game_scene.h"
#include "game/bricks_manager.h"
#include "game/game_manager.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics_2d.h"
#include "play/balls_manager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A level whose every cell holds a brick of five hit points: 204 bricks that
// stand through the minute measured.
std::string fullGrid() {
    std::string level;
    for (int r = 0; r < 17; ++r) level += "5,5,5,5,5,5,5,5,5,5,5,5\n";
    return level + "--\n";
}

std::unique_ptr<platform::World> playingWorld(const std::string& levels) {
    auto world = std::make_unique<platform::World>(42);
    world->clock().setFixedFrameTime(kFrame);
    world->addModule<platform::Input>(platform::Input::Source::InjectedOnly);
    world->addModule<platform::Physics2D>();
    world->addModule<platform::Audio>(platform::AudioOptions{.deviceless = true});
    std::string error;
    app::loadGameData(world->resources(), "", error);
    if (!levels.empty()) world->resources().addText("levels", levels);
    world->scenes().add("Game",
                        [](platform::World& w) { app::buildGameScene(w, {.autoplay = true}); });
    world->loadSceneNow("Game");
    // Enough lives that the run never ends in the game-over panel.
    game::GameManager::Instance()->AvailableLives = 1000000;
    for (int i = 0; i < 120; ++i) world->runFrame(kFrame);  // launched and in play
    return world;
}

void runFrames(benchmark::State& state, const std::string& levels) {
    platform::log::setQuiet(true);
    auto world = playingWorld(levels);
    for (auto _ : state) world->runFrame(kFrame);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bricks_left"] =
        static_cast<double>(game::BricksManager::Instance()->RemainingBricks.size());
    state.counters["balls"] = static_cast<double>(play::BallsManager::Instance()->Balls.size());
    state.counters["level"] =
        static_cast<double>(game::BricksManager::Instance()->CurrentLevel + 1);
    world.reset();
    platform::log::setQuiet(false);
}

void BM_GameFrameFullGrid(benchmark::State& state) {
    runFrames(state, fullGrid());
}
void BM_GameFramePackagedLevels(benchmark::State& state) {
    runFrames(state, "");
}

}  // namespace

// The first minute of play at 60 frames a second, in fresh games.
BENCHMARK(BM_GameFrameFullGrid)->Unit(benchmark::kMicrosecond)->Iterations(60 * 60)->Repetitions(5);
// Five minutes: several of the packaged levels.
BENCHMARK(BM_GameFramePackagedLevels)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5 * 60 * 60)
    ->Repetitions(3);
