// One 1080 × 1920 frame on the software renderer: a game scene (204 bricks,
// 30 moving balls, 3 particle bursts, 6 text labels) against a frame that
// only clears and presents. Target: the scene at most 1.5× the bare frame.
// Each frame waits for the GPU to finish, so the times are whole frames.

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/headless_renderer.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/render.h"
#include "platform/ui/interface.h"

namespace platform {
namespace {

// Renders scenes frame by frame on a headless renderer and reports their times and draw
// statistics. A Scene starts with only a camera, which gives the bare case; addGame() fills it
// with the playfield, and frame() moves what is there, runs the world and waits for the renderer.
// The game and bare benchmarks run ten frames before timing, so first-use costs stay out of the
// loop. The intro benchmark reuses only the Scene's world, camera and renderer and moves its own
// points instead of calling frame().
Image solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> px;
    // Four bytes per pixel, alpha fixed at 255: a 64 by 32 brick takes 8192 bytes, reserved once
    // so the inserts never regrow the buffer.
    px.reserve(static_cast<std::size_t>(w) * h * 4);
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b, 255});
    return Image::fromPixels(w, h, std::move(px));
}

// The raw pointers below refer to objects living in the world, so they are good only as long as
// this Scene and those objects are.
struct Scene {
    Scene(int width, int height) {
        // Every frame advances the simulation by the same 1/60 s however long it took to draw, so
        // a slow machine animates the same content as a fast one.
        world.clock().setFixedFrameTime(1.0 / 60.0);
        renderer = &addHeadlessRenderer(world, width, height);
        GameObject& cam = world.createObject("Camera");
        cam.transform().setPosition({0, 0, 10});
        cam.addComponent<Camera>().backgroundColor = {0.05f, 0.05f, 0.1f, 1};
    }

    // Call once, before the frames to be measured; without it balls and labels stay empty and
    // frame() draws the bare scene.
    void addGame() {
        const Image bricks[3] = {solid(64, 32, 255, 255, 255), solid(64, 32, 200, 200, 200),
                                 solid(64, 32, 150, 150, 150)};
        for (int i = 0; i < 204; ++i) {
            GameObject& o = world.createObject("Brick");
            // 12 columns by 17 rows: brick 203 is column 11, row 16, at about (2.45, 0.28).
            o.transform().setPosition({-2.5f + (i % 12) * 0.45f, 4.6f - (i / 12) * 0.27f, 0});
            // Neighbours in a row use different images, and the tints vary with i % 7 and i % 5,
            // so the bricks don't share one look.
            o.addComponent<Sprite>(bricks[i % 3], Vec2(0.42f, 0.24f),
                                   Rgba{0.3f + (i % 7) * 0.1f, 0.4f, 0.9f - (i % 5) * 0.1f, 1});
        }
        const Image ball = solid(16, 16, 255, 255, 255);
        for (int i = 0; i < 30; ++i) {
            GameObject& o = world.createObject("Ball");
            // No position is set here; frame() places the balls before the first one is drawn.
            balls.push_back(&o.addComponent<Sprite>(ball, Vec2(0.15f, 0.15f)));
        }
        for (int i = 0; i < 3; ++i) {
            World::BuildScope scope(world);
            GameObject& o = world.createObject("Burst");
            o.transform().setPosition({-1.5f + i * 1.5f, 0, 0});
            auto& p = o.addComponent<ParticleEffect>();
            p.burstCount = 30;
            p.startLifetime = 1.0f;
            p.duration = 1.0f;
            // Looping with a one-second duration keeps the bursts going through a timed loop of
            // several seconds.
            p.looping = true;
            p.startSize = 0.12f;
            p.startColor = {1.0f, 0.6f, 0.2f, 1};
        }
        GameObject& canvas = world.createObject("Canvas");
        canvas.addComponent<Canvas>();
        const char* texts[6] = {"SCORE:00010", "Hi Score:00420",  "LIVES: 3",
                                "Level:  1",   "TARGET: 1 / 204", "Brixolan"};
        for (int i = 0; i < 6; ++i) {
            GameObject& o = world.createObject("Label", &canvas);
            // Labels are 80 high and 90 apart, from -80 down to -530, so they don't overlap.
            o.addComponent<RectTransform>().place({0.5f, 1.0f}, {0, -80.0f - i * 90.0f},
                                                  {1000, 80});
            labels.push_back(&o.addComponent<TextLabel>(texts[i], 60.0f, Rgba{1, 1, 1, 1}));
        }
    }

    void frame() {
        ++tick;
        for (std::size_t i = 0; i < balls.size(); ++i) {
            // Each ball runs one radian ahead of the one before it, so they spread along the same
            // curve, within 2.5 across and 4 up or down.
            const float t = tick * 0.02f + static_cast<float>(i);
            balls[i]->transform().setPosition({2.5f * std::sin(t), 4.0f * std::cos(t * 0.7f), 0});
        }
        // The text changes each frame, so the label's work for new text is part of the cost. The
        // number runs from 10000 to 10999, always five digits, which keeps the glyph count steady.
        if (!labels.empty()) labels[0]->setText("SCORE:" + std::to_string(10000 + tick % 1000));
        world.runFrame(1.0 / 60.0);
        renderer->finish();
    }

    World world;
    Renderer* renderer = nullptr;
    std::vector<Sprite*> balls;
    std::vector<TextLabel*> labels;
    int tick = 0;
};

void BM_BareFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 10; ++i) scene.frame();
    for (auto _ : state) scene.frame();
}
// The target size first; the default window size for comparison.
BENCHMARK(BM_BareFrame)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

void BM_GameFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    scene.addGame();
    for (int i = 0; i < 10; ++i) scene.frame();
    // The picture is taken after the warm-up and before the loop, so writing it isn't timed; if it
    // fails, the benchmark is reported as an error.
    if (const char* shot = std::getenv("BRIXOLAN_BENCH_SCREENSHOT")) {
        std::string error;
        if (!scene.renderer->screenshot(shot, error)) state.SkipWithError(error.c_str());
    }
    for (auto _ : state) scene.frame();
    const FrameStats& s = scene.renderer->lastFrameStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["sprites"] = s.sprites;
    state.counters["particles"] = s.particles;
    state.counters["glyphs"] = s.glyphs;
}
BENCHMARK(BM_GameFrame)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// CPU time of the calling thread, in seconds.
double threadSeconds() {
    timespec t{};
    // This clock leaves out time spent blocked and the work of other threads, so waiting in
    // finish() adds little unless the wait spins.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct FrameCost {
    double wallMs = 0.0;
    double mainThreadMs = 0.0;
};

// Averages over the given number of frames, which must be above zero: 300 frames in 0.6 s give 2
// ms each.
FrameCost measure(Scene& scene, int frames) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = threadSeconds();
    for (int i = 0; i < frames; ++i) scene.frame();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {wall * 1000.0 / frames, (threadSeconds() - cpu) * 1000.0 / frames};
}

// The drawn game frame beside the bare frame of the same size, in one run:
// the bare frame is measured first (its own renderer, gone before the game
// scene is made), then the game frame in the timed loop. Counters: both
// frames' wall time, the main thread's CPU time of each (the engine's share,
// before and while the rasteriser works), and their ratio.
// Targets at 1080 × 1920: game_ms at most 1.5 × bare_ms; main_ms at most 0.15.
void BM_DrawnFrameShare(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    constexpr int kBareFrames = 300;
    FrameCost bare;
    {
        // The inner scope destroys the bare world and its renderer before the second Scene exists,
        // so the two never compete for memory or threads.
        Scene scene(w, h);
        for (int i = 0; i < 10; ++i) scene.frame();
        bare = measure(scene, kBareFrames);
    }
    Scene scene(w, h);
    scene.addGame();
    for (int i = 0; i < 10; ++i) scene.frame();
    double cpu = 0.0, wall = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The CPU readings sit inside the wall readings, and both are summed per iteration, so the
        // benchmark's own loop overhead stays out of them.
        const double before = threadSeconds();
        scene.frame();
        cpu += threadSeconds() - before;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bare.wallMs;
    state.counters["bare_main_ms"] = bare.mainThreadMs;
    state.counters["game_ms"] = wall * 1000.0 / frames;
    state.counters["game_main_ms"] = cpu * 1000.0 / frames;
    // For example, 3 ms against a bare 2 ms gives 1.5, the target's limit.
    state.counters["ratio"] = wall * 1000.0 / frames / bare.wallMs;
    state.counters["sprites"] = scene.renderer->lastFrameStats().sprites;
}
BENCHMARK(BM_DrawnFrameShare)
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// The intro: a perspective camera over the sky and 1,500 instanced particles.
void BM_IntroFrame(benchmark::State& state) {
    Scene scene(1080, 1920);
    // Relies on the Scene constructor naming its camera object "Camera"; the result is
    // dereferenced unchecked, so rename both together.
    GameObject& camObject = *scene.world.findActiveByName("Camera");
    camObject.transform().setPosition({0, 0, 40});
    Camera& cam = *camObject.getComponent<Camera>();
    cam.orthographic = false;
    cam.clear = CameraClear::Sky;
    std::vector<Transform*> points;
    for (int i = 0; i < 1500; ++i) {
        GameObject& o = scene.world.createObject("Planetesimal");
        o.addComponent<InstancedPoint>(Rgba{0.9f, 0.8f, 0.6f, 1.0f}, 0.25f);
        points.push_back(&o.transform());
    }
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const float a = static_cast<float>(i) * 0.37f + tick * 0.01f;
            // Radii run from 2 to 16.7 and heights from -6 to 6, so with the camera at z = 40 the
            // points stay at least 23.3 in front of it.
            const float r = 2.0f + static_cast<float>(i % 50) * 0.3f;
            points[i]->setPosition(
                {r * std::cos(a), (static_cast<float>(i % 31) - 15) * 0.4f, r * std::sin(a)});
        }
        // Turning the sky each frame changes a material value every time, as the moving points
        // change their positions.
        scene.renderer->skyMaterial().setFloat("_Rotation", tick * 0.02f);
        scene.world.runFrame(1.0 / 60.0);
        scene.renderer->finish();
    }
    state.counters["draw_calls"] = scene.renderer->lastFrameStats().drawCalls;
    state.counters["points"] = scene.renderer->lastFrameStats().points;
}
BENCHMARK(BM_IntroFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace platform
