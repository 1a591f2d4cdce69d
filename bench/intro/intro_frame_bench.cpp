// One frame of the scene "Intro" at 1080 × 1920: 1,331 particles with their
// components and 3D physics, the beat clock, the director and the twin
// galaxy, the star shell and the hint, headless on the software renderer.
// Measured over three bars (561 frames) from three moments: bar 10 (the
// first title gathering, 496 movers flying), bar 45 (the galaxy: new gravity
// for every particle each frame) and bar 70 (the pulses). Each is run without drawing (target: at
// most 150 µs) and drawn, next to a frame that only clears and presents at the same size (target:
// the drawn frame at most 2× that). Drawn frames wait for the GPU to finish, so their times are
// whole frames.
//
// Each is also run with 10,000 particles: the cube's 1,331 and more of the
// same kind scattered around it, in the list the choreography draws from
// (targets: the undrawn frame at most 0.5 ms, the drawn frame's main thread at
// most 1.5 ms; at 1,331 particles at most 0.4 ms). Counters: "allocs/frame"
// counts heap allocations inside the measured undrawn frames (target 0),
// "main_ms" the calling thread's CPU time of a drawn frame.

#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "allocation_counter.h"
#include "app/scenes/intro/intro_particles.h"
#include "app/scenes/intro/intro_scene.h"
#include "bench/support/headless_renderer.h"
#include "intro/planetesimal.h"
#include "intro/sequencer.h"
#include "intro/space.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics_3d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// Three bars of the music at 60 frames per second.
constexpr int kMeasuredFrames = 561;

platform::Renderer* addRenderer(platform::World& world) {
    return &addHeadlessRenderer(world, kWidth, kHeight);
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Particles beyond the cube's, as the director makes its own, scattered in a
// ball around the cube by a fixed seed.
void addParticles(platform::World& world, int count) {
    platform::GameObject* holder = world.findActiveByName("Planetesimals");
    if (!holder) std::abort();
    const platform::Template particle = app::planetesimalTemplate();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-20.0f, 20.0f);
    intro::Space::planetesimals.reserve(intro::Space::planetesimals.size() + count);
    for (int i = 0; i < count; ++i) {
        const platform::Vec3 at(spread(random), spread(random), spread(random));
        platform::GameObject& o =
            world.instantiate(particle, at, platform::identityRotation(), holder);
        intro::Space::planetesimals.emplace_back(o.getComponent<intro::Planetesimal>());
    }
}

struct IntroRun {
    IntroRun(bool draw, int bar, int particles) {
        world.clock().setFixedFrameTime(kFrame);
        world.addModule<platform::Input>(platform::Input::Source::InjectedOnly);
        world.addModule<platform::Physics3D>();
        world.addModule<platform::Audio>(platform::AudioOptions{.deviceless = true});
        if (draw) renderer = addRenderer(world);
        world.screen() = {kWidth, kHeight};
        world.scenes().add("Intro", [](platform::World& w) { app::buildIntroScene(w); });
        if (!world.loadSceneNow("Intro")) std::abort();
        world.runFrame(kFrame);  // the director makes its cube on its first frame
        addParticles(world, particles - static_cast<int>(intro::Space::planetesimals.size()));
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
    IntroRun run(false, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = bench_intro::allocationCount();
        run.frame();
        allocations += bench_intro::allocationCount() - before;
    }
    addCounters(state, run);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
// Bars and particles: the three moments with the scene's own particles and
// with 10,000.
void introCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"bar", "particles"});
    for (int particles : {1331, 10000})
        for (int bar : {10, 45, 70}) b->Args({bar, particles});
}
BENCHMARK(BM_IntroFrameUndrawn)
    ->Apply(introCases)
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
    IntroRun run(true, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (const char* shot = std::getenv("BRIXOLAN_BENCH_SCREENSHOT")) {
        std::string error;
        if (!run.renderer->screenshot(shot, error)) state.SkipWithError(error.c_str());
    }
    double main = 0.0;
    for (auto _ : state) {
        const double before = threadSeconds();
        run.frame();
        main += threadSeconds() - before;
    }
    addCounters(state, run);
    state.counters["main_ms"] = main * 1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IntroFrameDrawn)
    ->Apply(introCases)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
