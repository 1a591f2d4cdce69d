// The longest frame of a scene load: BM_SceneLoad/<scene> loads the scene
// from another one (Menu from Game, the others from Menu) in a headless world
// with the executable's modules, drawing every frame, and times the frame
// that builds the scene and the two after it (the first draw uploads its
// images); each iteration's time is the longest of the three.
// Target: at most 33 ms for every scene.
//
// The world starts in the intro and plays 2 s of it first, as a player
// watching the titles would, and waits for what is made behind the intro.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/options.h"
#include "app/scenes.h"
#include "app/scenes/game/game_data.h"
#include "frontend/static_state.h"
#include "game/static_state.h"
#include "platform/audio/audio.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_3d.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

bool setUp(platform::World& world, std::string& error) {
    world.clock().setFixedFrameTime(kFrame);
    world.addModule<platform::Input>(platform::Input::Source::InjectedOnly);
    world.addModule<platform::Physics2D>();
    world.addModule<platform::Physics3D>();
    platform::RendererOptions options;
    options.headless = true;
    auto renderer = platform::Renderer::create(options, error);
    if (!renderer) return false;
    world.adoptModule(std::move(renderer));
    world.addModule<platform::Ui>();
    world.addModule<platform::Audio>(platform::AudioOptions{.deviceless = true});
    if (!app::loadGameData(world.resources(), "", error)) return false;
    app::registerScenes(world, app::Options{});
    if (!world.loadSceneNow(app::defaultFirstScene())) return false;
    app::prepareSceneLooks(world);
    return true;
}

// Seconds of the longest of `count` frames.
double longestFrame(platform::World& world, int count) {
    using Clock = std::chrono::steady_clock;
    double longest = 0.0;
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        world.runFrame(kFrame);
        longest = std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return longest;
}

void BM_SceneLoad(benchmark::State& state, const std::string& scene, const std::string& from) {
    game::resetStaticState();
    frontend::resetStaticState();
    std::string error;
    {
        platform::World world(7);
        if (!setUp(world, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        longestFrame(world, 120);
        world.resources().values().waitForPrepared();
        double first = -1.0, longest = 0.0;
        for (auto _ : state) {
            world.loadScene(from);
            longestFrame(world, 3);
            world.loadScene(scene);
            const double took = longestFrame(world, 3);
            if (first < 0.0) first = took;
            longest = std::max(longest, took);
            state.SetIterationTime(took);
        }
        state.counters["first_ms"] = first * 1000.0;
        state.counters["longest_ms"] = longest * 1000.0;
        // Looks the loads had to make themselves: none when the list made
        // behind the intro is complete.
        state.counters["made_on_demand"] =
            static_cast<double>(world.resources().values().madeOnDemand());
    }
    game::resetStaticState();
    frontend::resetStaticState();
}

const int registered = [] {
    for (const char* scene : {"Intro", "Menu", "Game", "Level1", "Level2"}) {
        const std::string from = std::string(scene) == "Menu" ? "Game" : "Menu";
        benchmark::RegisterBenchmark(
            (std::string("BM_SceneLoad/") + scene).c_str(),
            [scene, from](benchmark::State& state) { BM_SceneLoad(state, scene, from); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(10);
    }
    return 0;
}();

}  // namespace
