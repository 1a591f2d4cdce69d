// One frame of the scene "Intro" at 1080 × 1920: 1,331 particles with their
// components and 3D physics, the beat clock, the director and the twin
// galaxy, the star shell and the hint, headless on the software renderer.
// Measured over three bars (561 frames) from three moments: bar 10 (the
// first title gathering, 496 movers flying), bar 45 (the galaxy: new gravity
// for every particle each frame) and bar 70 (the pulses). Each is run without drawing (target: at
// most 150 µs) and drawn, next to a frame that only clears and presents at the same size (target:
// the drawn frame at most 2× that). Drawn frames wait for the GPU to finish, so their times are
// whole frames.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/scenes/intro/intro_scene.h"
#include "intro/sequencer.h"
#include "intro/space.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics_3d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// Three bars of the music at 60 frames per second.
constexpr int kMeasuredFrames = 561;

platform::Renderer* addRenderer(platform::World& world) {
    platform::RendererOptions options;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    std::string error;
    auto renderer = platform::Renderer::create(options, error);
    if (!renderer) std::abort();
    return &world.adoptModule(std::move(renderer));
}

struct IntroRun {
    IntroRun(bool draw, int bar) {
        world.clock().setFixedFrameTime(kFrame);
        world.addModule<platform::Input>(platform::Input::Source::InjectedOnly);
        world.addModule<platform::Physics3D>();
        world.addModule<platform::Audio>(platform::AudioOptions{.deviceless = true});
        if (draw) renderer = addRenderer(world);
        world.screen() = {kWidth, kHeight};
        world.scenes().add("Intro", [](platform::World& w) { app::buildIntroScene(w); });
        world.loadSceneNow("Intro");
        // Quarter-second frames to get there (the clock keeps up with them),
        // then the frames measured.
        world.clock().setFixedFrameTime(0.25);
        while (intro::Sequencer::CurrentBar() < bar) world.runFrame(0.25);
        world.clock().setFixedFrameTime(kFrame);
        for (int i = 0; i < 30; ++i) frame();
    }
    void frame() {
        world.runFrame(kFrame);
        if (renderer) renderer->finish();
    }

    platform::World world{42};
    platform::Renderer* renderer = nullptr;
};

void addCounters(benchmark::State& state, const IntroRun& run) {
    state.counters["particles"] = static_cast<double>(intro::Space::planetesimals.size());
    state.counters["bar"] = intro::Sequencer::CurrentBar();
    if (run.renderer) state.counters["points"] = run.renderer->lastFrameStats().points;
}

void BM_IntroFrameUndrawn(benchmark::State& state) {
    IntroRun run(false, static_cast<int>(state.range(0)));
    for (auto _ : state) run.frame();
    addCounters(state, run);
}
BENCHMARK(BM_IntroFrameUndrawn)
    ->ArgName("bar")
    ->Arg(10)
    ->Arg(45)
    ->Arg(70)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_BareFrame(benchmark::State& state) {
    platform::World world{42};
    world.clock().setFixedFrameTime(kFrame);
    platform::Renderer* renderer = addRenderer(world);
    platform::GameObject& o = world.createObject("Camera");
    o.transform().setPosition({0.0f, 0.0f, 10.0f});
    o.addComponent<platform::Camera>().backgroundColor = {0.012f, 0.016f, 0.045f, 1.0f};
    for (int i = 0; i < 10; ++i) world.runFrame(kFrame);
    for (auto _ : state) {
        world.runFrame(kFrame);
        renderer->finish();
    }
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_IntroFrameDrawn(benchmark::State& state) {
    IntroRun run(true, static_cast<int>(state.range(0)));
    if (const char* shot = std::getenv("BRIXOLAN_BENCH_SCREENSHOT")) {
        std::string error;
        run.renderer->screenshot(shot, error);
    }
    for (auto _ : state) run.frame();
    addCounters(state, run);
}
BENCHMARK(BM_IntroFrameDrawn)
    ->ArgName("bar")
    ->Arg(10)
    ->Arg(45)
    ->Arg(70)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
