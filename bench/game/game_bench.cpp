// Game frames simulated per second: the scene "Game" playing itself (physics,
// input, sound mixing without a device; nothing drawn).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/scenes/game/game_data.h"
#include "app/scenes/game/game_scene.h"
#include "game/bricks_manager.h"
#include "game/game_manager.h"
#include "game/ui_manager.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/settings_store.h"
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

std::unique_ptr<platform::World> playingWorld(const std::string& levels,
                                              const std::filesystem::path& storeFile = {}) {
    auto world = std::make_unique<platform::World>(42);
    world->clock().setFixedFrameTime(kFrame);
    if (!storeFile.empty())
        world->useSettings(std::make_unique<platform::SettingsStore>(storeFile));
    world->addModule<platform::Input>(platform::Input::Source::InjectedOnly);
    world->addModule<platform::Physics2D>();
    world->addModule<platform::Audio>(platform::AudioOptions{.deviceless = true});
    std::string error;
    if (!app::loadGameData(world->resources(), "", error)) std::abort();
    if (!levels.empty()) world->resources().addText("levels", levels);
    world->scenes().add("Game",
                        [](platform::World& w) { app::buildGameScene(w, {.autoplay = true}); });
    if (!world->loadSceneNow("Game")) std::abort();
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

// A minute of play from a fresh store (so every brick broken raises the best
// score), with the store on disk: how many synced commits it makes, and the
// slowest frame.
void BM_SyncedWritesInAMinuteOfPlay(benchmark::State& state) {
    platform::log::setQuiet(true);
    std::string folder =
        (std::filesystem::temp_directory_path() / "brixolan-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path file = std::filesystem::path(folder) / "settings.db";
        std::filesystem::remove(file);
        auto world = playingWorld("", file);
        const auto before = world->settings().syncedCommits();
        const int scoreBefore = game::UIManager::GlobalScore;
        state.ResumeTiming();
        double worst = 0.0;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            world->runFrame(kFrame);
            worst = std::max(worst, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
        }
        state.PauseTiming();
        state.counters["worst_frame_ms"] = worst;
        state.counters["synced_writes"] =
            static_cast<double>(world->settings().syncedCommits() - before);
        state.counters["points"] = game::UIManager::GlobalScore - scoreBefore;
        world.reset();
        state.ResumeTiming();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    platform::log::setQuiet(false);
}

}  // namespace

BENCHMARK(BM_SyncedWritesInAMinuteOfPlay)->Unit(benchmark::kMillisecond)->Iterations(1);

// The first minute of play at 60 frames a second, in fresh games.
BENCHMARK(BM_GameFrameFullGrid)->Unit(benchmark::kMicrosecond)->Iterations(60 * 60)->Repetitions(5);
// Five minutes: several of the packaged levels.
BENCHMARK(BM_GameFramePackagedLevels)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5 * 60 * 60)
    ->Repetitions(3);
