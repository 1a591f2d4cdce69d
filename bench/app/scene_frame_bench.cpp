// One drawn frame of each of the program's scenes at 1080 × 1920, headless on
// the software renderer, beside a bare frame of the same size (a camera that
// only clears, and the present), measured in the same run: the bare frames
// first, with a renderer of their own that is gone before the scene's is made.
//
//   BM_Scene/game        the attract mode, from its third second
//   BM_Scene/menu        the menu, from its second second
//   BM_Scene/intro/bar:N the intro from bar N (10: a title gathering, 45: the
//                        twin galaxy, 70: the pulses)
//   BM_Floor/opaque_quad one full-screen opaque textured quad over the clear:
//                        the least a frame that shades every pixel costs
//   BM_Floor/menu_interface
//                        the menu's interface alone over a cleared frame: the
//                        least a menu frame can cost with its interface as it is
//
// Counters, each a mean over the frames: ms and bare_ms (wall time), cpu_ms
// and bare_cpu_ms (CPU of every thread of the process: the caller, the
// driver's thread and the rasteriser's), main_ms (the calling thread alone),
// and the ratios wall_ratio = ms ÷ bare_ms and cpu_ratio = cpu_ms ÷
// bare_cpu_ms. Each frame waits for the GPU to finish, so the times are whole
// frames. Targets at 1080 × 1920: the menu at most 2.5× in wall time and 4× in
// CPU, the intro at most 3× in wall time.
//
// BRIXOLAN_BENCH_SCREENSHOT=DIR writes the first measured frame of each scene
// there (game.png, menu.png, intro-bar-N.png).

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/scenes.h"
#include "app/scenes/game/game_data.h"
#include "bench/support/headless_renderer.h"
#include "frontend/static_state.h"
#include "game/static_state.h"
#include "intro/sequencer.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_3d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kBareFrames = 240;

double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct FrameCost {
    double wall = 0.0, cpu = 0.0, main = 0.0;  // seconds, summed over the frames

    template <typename Frame>
    void add(Frame&& frame) {
        const auto start = std::chrono::steady_clock::now();
        const double cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
        const double main0 = seconds(CLOCK_THREAD_CPUTIME_ID);
        frame();
        main += seconds(CLOCK_THREAD_CPUTIME_ID) - main0;
        cpu += seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

platform::Renderer& addRenderer(platform::World& world) {
    return addHeadlessRenderer(world, kWidth, kHeight);
}

FrameCost bareFrames() {
    platform::World world{42};
    world.clock().setFixedFrameTime(kFrame);
    platform::Renderer& renderer = addRenderer(world);
    platform::GameObject& o = world.createObject("Camera");
    o.transform().setPosition({0.0f, 0.0f, 10.0f});
    o.addComponent<platform::Camera>().backgroundColor = {0.012f, 0.016f, 0.045f, 1.0f};
    const auto frame = [&] {
        world.runFrame(kFrame);
        renderer.finish();
    };
    for (int i = 0; i < 10; ++i) frame();
    FrameCost cost;
    for (int i = 0; i < kBareFrames; ++i) cost.add(frame);
    return cost;
}

// The program's world as main() makes it, headless at the measured size.
struct ProgramWorld {
    explicit ProgramWorld(const std::string& scene) {
        game::resetStaticState();
        frontend::resetStaticState();
        world.clock().setFixedFrameTime(kFrame);
        world.addModule<platform::Input>(platform::Input::Source::InjectedOnly);
        world.addModule<platform::Physics2D>();
        world.addModule<platform::Physics3D>();
        renderer = &addRenderer(world);
        world.addModule<platform::Audio>(platform::AudioOptions{.deviceless = true});
        std::string error;
        if (!app::loadGameData(world.resources(), "", error)) std::abort();
        app::Options options;
        options.autoplay = true;
        app::registerScenes(world, options);
        if (!world.loadSceneNow(scene)) std::abort();
    }
    ~ProgramWorld() {
        game::resetStaticState();
        frontend::resetStaticState();
    }
    void frame() {
        world.runFrame(kFrame);
        renderer->finish();
    }

    platform::World world{1};
    platform::Renderer* renderer = nullptr;
};

// Reports the drawn frames' counters beside the bare frames'.
void report(benchmark::State& state, const FrameCost& bare, const FrameCost& drawn) {
    const double frames = static_cast<double>(state.iterations());
    const double bareMs = bare.wall * 1000.0 / kBareFrames;
    const double bareCpuMs = bare.cpu * 1000.0 / kBareFrames;
    const double ms = drawn.wall * 1000.0 / frames;
    const double cpuMs = drawn.cpu * 1000.0 / frames;
    state.counters["bare_ms"] = bareMs;
    state.counters["bare_cpu_ms"] = bareCpuMs;
    state.counters["ms"] = ms;
    state.counters["cpu_ms"] = cpuMs;
    state.counters["main_ms"] = drawn.main * 1000.0 / frames;
    state.counters["wall_ratio"] = ms / bareMs;
    state.counters["cpu_ratio"] = cpuMs / bareCpuMs;
}

void writeShot(benchmark::State& state, platform::Renderer& renderer, const std::string& name) {
    if (const char* dir = std::getenv("BRIXOLAN_BENCH_SCREENSHOT")) {
        std::string error;
        if (!renderer.screenshot(std::filesystem::path(dir) / (name + ".png"), error))
            state.SkipWithError(error.c_str());
    }
}

void measureScene(benchmark::State& state, const std::string& scene, int bar,
                  const std::string& shotName,
                  const std::function<void(platform::World&)>& prepare = {}) {
    const FrameCost bare = bareFrames();
    ProgramWorld program(scene);
    if (prepare) prepare(program.world);
    if (bar > 0) {
        // Quarter-second frames to get there (the beat clock keeps up).
        program.world.clock().setFixedFrameTime(0.25);
        while (intro::Sequencer::CurrentBar() < bar) program.world.runFrame(0.25);
        program.world.clock().setFixedFrameTime(kFrame);
    }
    for (int i = 0; i < (bar > 0 ? 30 : 120); ++i) program.frame();
    writeShot(state, *program.renderer, shotName);
    FrameCost drawn;
    for (auto _ : state) drawn.add([&] { program.frame(); });
    report(state, bare, drawn);
}

void BM_SceneGame(benchmark::State& state) {
    measureScene(state, "Game", 0, "game");
}
void BM_SceneMenu(benchmark::State& state) {
    measureScene(state, "Menu", 0, "menu");
}
void BM_SceneIntro(benchmark::State& state) {
    const int bar = static_cast<int>(state.range(0));
    measureScene(state, "Intro", bar, "intro-bar-" + std::to_string(bar));
}

// The bare frame with one opaque, filtered texture stretched over the whole
// view: the cheapest way to give every pixel a value of its own.
void BM_FloorOpaqueQuad(benchmark::State& state) {
    const FrameCost bare = bareFrames();
    platform::World world{42};
    world.clock().setFixedFrameTime(kFrame);
    platform::Renderer& renderer = addRenderer(world);
    platform::GameObject& o = world.createObject("Camera");
    o.transform().setPosition({0.0f, 0.0f, 10.0f});
    auto& camera = o.addComponent<platform::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 9.6f;
    constexpr int kTexels = 256;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kTexels * kTexels * 4), 255);
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = static_cast<std::uint8_t>(i);
    world.createObject("Quad").addComponent<platform::Sprite>(
        platform::Image::fromPixels(kTexels, kTexels, std::move(pixels)),
        platform::Vec2{11.0f, 19.4f}, platform::Rgba{1.0f, 1.0f, 1.0f, 1.0f});
    const auto frame = [&] {
        world.runFrame(kFrame);
        renderer.finish();
    };
    for (int i = 0; i < 10; ++i) frame();
    writeShot(state, renderer, "floor-opaque-quad");
    FrameCost drawn;
    for (auto _ : state) drawn.add(frame);
    report(state, bare, drawn);
}

// The menu with its backdrop gone: a cleared frame under the interface.
void BM_FloorMenuInterface(benchmark::State& state) {
    measureScene(state, "Menu", 0, "floor-menu-interface", [](platform::World& world) {
        for (const char* name : {"Circuit", "RingLarge", "RingSmall", "Square", "Tile"})
            if (platform::GameObject* o = world.findActiveByName(name)) o->setActive(false);
        for (platform::Camera* c : world.findActiveComponents<platform::Camera>())
            c->clear = platform::CameraClear::Color;
    });
}

// Three bars of frames each, from a fresh world each repetition, so that bare
// and drawn frames alternate between the repetitions.
constexpr int kMeasuredFrames = 561;
BENCHMARK(BM_SceneGame)
    ->Name("BM_Scene/game")
    ->Iterations(kMeasuredFrames)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SceneMenu)
    ->Name("BM_Scene/menu")
    ->Iterations(kMeasuredFrames)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FloorOpaqueQuad)
    ->Name("BM_Floor/opaque_quad")
    ->Iterations(kMeasuredFrames)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FloorMenuInterface)
    ->Name("BM_Floor/menu_interface")
    ->Iterations(kMeasuredFrames)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SceneIntro)
    ->Name("BM_Scene/intro")
    ->ArgName("bar")
    ->Arg(10)
    ->Arg(45)
    ->Arg(70)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
