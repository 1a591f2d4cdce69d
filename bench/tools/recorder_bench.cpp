// Written frames per second of the frame recorder on the game scene playing
// itself, headless (software renderer), counted from the first frame to the
// last file in place (the recording's end waits for the frames still on their
// way), the bytes of a file, and where a frame's time goes: sending the
// samples and collecting an earlier frame's read-back on the main thread,
// PNG encoding and writing the file on a worker.
// Arguments: width, height, samples, supersample, and whether the frame is
// also drawn to the screen as in a window (1) or only recorded, as in a
// headless recording (0). cpu_ms is the whole process's CPU time a frame
// (game, driver threads, encoders). Targets at 1080 × 1920:
// at least 100 frames a second with one sample and 30 with eight, files of
// at most 140 KB.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/scenes/game/game_data.h"
#include "app/scenes/game/game_scene.h"
#include "bench/support/headless_renderer.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_3d.h"
#include "platform/render/render.h"
#include "platform/ui/interface.h"
#include "tools/frame_recorder.h"

namespace {

namespace fs = std::filesystem;

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct RecordingGame {
    RecordingGame(int width, int height, int samples, bool supersample) {
        std::string pattern = (fs::temp_directory_path() / "brixolan_bench_XXXXXX").string();
        base = mkdtemp(pattern.data());
        world.setDataFolder(base / "data" / "app");
        world.addModule<platform::Input>(platform::Input::Source::InjectedOnly);
        world.addModule<platform::Physics2D>();
        world.addModule<platform::Physics3D>();
        addHeadlessRenderer(world, width, height);
        world.addModule<platform::Audio>(platform::AudioOptions{.deviceless = true});
        std::string error;
        if (!app::loadGameData(world.resources(), "", error)) std::abort();
        world.scenes().add("Game",
                           [](platform::World& w) { app::buildGameScene(w, {.autoplay = true}); });
        if (!world.loadSceneNow("Game")) std::abort();

        platform::World::BuildScope scope(world);
        platform::GameObject& canvas = world.createObject("Preview Canvas");
        canvas.addComponent<platform::Canvas>();
        platform::GameObject& element = world.createObject("Preview", &canvas);
        element.addComponent<platform::RectTransform>();
        auto& preview = element.addComponent<platform::UiImage>(platform::Rgba{0, 0, 0, 0});
        recorder = &world.createObject("FrameRecorder").addComponent<tools::FrameRecorder>();
        recorder->targetRes = {width, height};
        recorder->samples = samples;
        recorder->supersample = supersample;
        recorder->renderCamera =
            world.findActiveByName("Main Camera")->getComponent<platform::Camera>();
        recorder->renderDisplay = preview;
    }
    ~RecordingGame() { fs::remove_all(base); }

    fs::path base;
    platform::World world{42};
    tools::FrameRecorder* recorder = nullptr;
};

void BM_RecordGame(benchmark::State& state) {
    platform::log::setQuiet(true);
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    RecordingGame game(width, height, static_cast<int>(state.range(2)), state.range(3) != 0);
    if (state.range(4) == 0) game.world.module<platform::Renderer>()->setSkipFrameDraws(true);
    for (int i = 0; i < 30; ++i) game.world.runFrame(1.0 / 60.0);  // in play

    game.recorder->flush();
    const int before = game.recorder->writtenFrames();
    tools::FrameRecorder::CaptureTimes total;
    const double cpuStart = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        game.world.runFrame(1.0 / 60.0);
        const auto& t = game.recorder->lastCaptureTimes();
        total.render += t.render;
        total.readBack += t.readBack;
        total.encode += t.encode;
        total.write += t.write;
    }
    game.recorder->flush();
    const double cpu = processCpuSeconds() - cpuStart;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto frames = static_cast<double>(state.iterations());
    const int written = game.recorder->writtenFrames() - before;
    std::uintmax_t bytes = 0;
    for (const auto& e : fs::directory_iterator(game.recorder->recordingFolder()))
        bytes += e.file_size();
    state.counters["frames_per_s"] = written / elapsed;
    state.counters["kb_per_frame"] =
        static_cast<double>(bytes) / 1e3 / std::max(1, game.recorder->writtenFrames());
    state.counters["cpu_ms"] = cpu / frames * 1e3;
    state.counters["render_ms"] = total.render / frames * 1e3;
    state.counters["readback_ms"] = total.readBack / frames * 1e3;
    state.counters["png_ms"] = total.encode / frames * 1e3;
    state.counters["write_ms"] = total.write / frames * 1e3;
    // Shares of the whole frame (game, normal draw and capture), in per cent.
    state.counters["render_pct"] = total.render / elapsed * 100.0;
    state.counters["readback_pct"] = total.readBack / elapsed * 100.0;
    state.counters["png_pct"] = total.encode / elapsed * 100.0;
    state.counters["write_pct"] = total.write / elapsed * 100.0;
    if (written < state.iterations()) state.SkipWithError("frames lost");
    platform::log::setQuiet(false);
}

// One core's work on one 1080 × 1920 frame of play: the PNG encoding that the
// recorder's workers share out.
void BM_EncodeFrameOfPlay(benchmark::State& state) {
    platform::log::setQuiet(true);
    RecordingGame game(1080, 1920, 1, false);
    for (int i = 0; i < 30; ++i) game.world.runFrame(1.0 / 60.0);
    game.recorder->flush();
    const platform::Image frame = game.recorder->lastFrame();
    platform::PngEncoder encoder;  // kept from frame to frame, as each worker keeps its own
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = encoder.encode(frame.width(), frame.height(), frame.pixels()).size();
    state.counters["kb"] = static_cast<double>(bytes) / 1e3;
    platform::log::setQuiet(false);
}

// The GPU's work on the accumulation of one 1080 × 1920 frame of 8 samples,
// from renders already drawn: render 0 copied into the accumulation, then
// pass 0 for each later one, counted in the whole process's CPU time a frame.
void BM_AccumulateEightSamples(benchmark::State& state) {
    namespace resolve = platform::shader_property::resolve;
    platform::World world{42};
    platform::Renderer& renderer = addHeadlessRenderer(world, 64, 64);
    std::vector<platform::RenderTexture> renders;
    for (int i = 0; i < 8; ++i)
        renders.push_back(
            renderer.temporaryRenderTexture(1080, 1920, 24, platform::TextureFormat::Rgba8));
    auto a = renderer.temporaryRenderTexture(1080, 1920, 0, platform::TextureFormat::Rgba8);
    auto b = renderer.temporaryRenderTexture(1080, 1920, 0, platform::TextureFormat::Rgba8);
    platform::Material resolver = platform::Material::fromShader("Hidden/Tools/Resolve");
    resolver.setFloat(resolve::kSamples, 8.0f);
    renderer.finish();
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) {
        renderer.blit(renders[0], a);
        for (int sample = 1; sample < 8; ++sample) {
            resolver.setTexture(resolve::kHistoryTex, a);
            resolver.setFloat(resolve::kSampleIndex, static_cast<float>(sample));
            renderer.blit(renders[sample], b, resolver, 0);
            std::swap(a, b);
        }
        renderer.finish();
    }
    state.counters["cpu_ms"] =
        (processCpuSeconds() - cpuStart) / static_cast<double>(state.iterations()) * 1e3;
}

}  // namespace

BENCHMARK(BM_EncodeFrameOfPlay)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_AccumulateEightSamples)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RecordGame)
    ->ArgNames({"w", "h", "samples", "ss", "drawn"})
    ->ArgsProduct({{540}, {960}, {1, 8}, {0, 1}, {1}})
    ->Args({1080, 1920, 1, 0, 1})
    ->Args({1080, 1920, 8, 0, 1})
    ->Args({1080, 1920, 1, 1, 1})
    ->Args({1080, 1920, 8, 1, 1})
    ->Args({1080, 1920, 1, 0, 0})
    ->Args({1080, 1920, 8, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60)
    ->UseRealTime();
