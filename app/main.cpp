// The brixolan executable: options, engine set-up, and the main loop.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

#include "app/data_folder.h"
#include "app/engine_setup.h"
#include "app/frame_pacer.h"
#include "app/load_frame_log.h"
#include "app/options.h"
#include "app/scenes.h"
#include "app/scenes/editor/editor_session.h"
#include "app/scenes/game/game_data.h"
#ifdef __EMSCRIPTEN__
#include "app/web/page_hooks.h"
#endif
#include "assets/sounds/game_sounds.h"
#include "platform/audio/audio_render.h"
#include "platform/core/log.h"
#include "platform/core/main_loop.h"
#include "platform/core/process_guard.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"

namespace {

// --render-audio: writes one of the game's sounds to a WAV file.
int renderAudio(const app::Options& options) {
    const platform::AudioClip clip = sounds::byName(options.renderAudioName);
    if (!clip) {
        std::string known;
        for (const auto& name : sounds::names()) known += "\n  " + name;
        std::cerr << "brixolan: no sound named \"" << options.renderAudioName
                  << "\"; known:" << known << "\n";
        return 2;
    }
    std::string error;
    if (!platform::renderToWav(clip, options.renderAudioFile, error)) {
        std::cerr << "brixolan: " << error << "\n";
        return 1;
    }
    return 0;
}

// Headless runs go as fast as they can; a window keeps the frame rate asked
// for, or else the display's (vsync, held to the refresh rate where the swap
// does not wait).
app::FramePacer framePacer(const app::Options& options, const platform::Renderer* renderer) {
    using Mode = app::FramePacer::Mode;
    // A page's frames come from the browser at the display's own rate.
#ifdef __EMSCRIPTEN__
    return {Mode::Unpaced, 0.0};
#endif
    if (options.headless || !renderer) return {Mode::Unpaced, 0.0};
    if (options.fps) return {Mode::Limit, static_cast<double>(*options.fps)};
    const int refresh = renderer->window().displayRefreshRate();
    return {Mode::BehindVsync, refresh > 0 ? static_cast<double>(refresh) : 60.0};
}

// The scene a run opens with: the one asked for, the editor for a shared
// level, or the title.
std::string firstScene(const app::Options& options) {
    if (!options.scene.empty()) return options.scene;
    return !options.levelCode.empty() ? app::levelCodeFirstScene() : app::defaultFirstScene();
}

// Everything before the first frame: the data folder, the levels, the
// scenes, the engine, the first scene and the recording. Returns the exit
// status of a run that ends here.
std::optional<int> startUp(platform::World& world, const app::Options& options,
                           std::function<void()> onRecordingFailed) {
    const std::filesystem::path dataDir = options.dataDir.empty()
                                              ? platform::defaultDataFolder()
                                              : std::filesystem::path(options.dataDir);
    world.setDataFolder(dataDir);
    app::openDataFolder(world, dataDir, !options.headless);

    std::string error;
    // A broken level file ends the run before any window opens.
    if (!app::loadGameData(world.resources(), options.levelsFile, error)) {
        std::cerr << "brixolan: " << error << "\n";
        return 1;
    }
    app::registerScenes(world, options);
    // A shared level waits in the editor's session for the editor to open:
    // at once, or on a page after its first tap.
    if (!options.levelCode.empty()) app::editorSession(world).pendingCode = options.levelCode;
    const std::string first = firstScene(options);
    if (!world.scenes().indexOf(first)) {
        std::cerr << "brixolan: --scene: no scene named \"" << first << "\"\n\n" << app::usage();
        return 2;
    }
    if (!app::setUpEngine(world, options, error)) {
        std::cerr << "brixolan: " << error << "\n";
        return 1;
    }
    if (!world.loadSceneNow(first)) return 1;  // logged; the name was checked above
    if (options.record &&
        !app::startRecording(world, options, std::move(onRecordingFailed), error)) {
        std::cerr << "brixolan: " << error << "\n";
        return 1;
    }
#ifdef __EMSCRIPTEN__
    app::web::attachWorld(&world);
#endif
    return std::nullopt;
}

// Runs frames until the game quits, a signal stops it, the recording fails
// or the frames asked for are done.
void runFrames(platform::World& world, const app::Options& options, platform::Renderer* renderer,
               const bool& recordingFailed, std::chrono::steady_clock::time_point start) {
    app::FramePacer pacer = framePacer(options, renderer);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    std::int64_t frames = 0;
    app::LoadFrameLog loadFrames(start);
    platform::runMainLoop([&] {
        if (world.quitRequested() || platform::ProcessGuard::stopRequested() || recordingFailed ||
            (options.frames && frames >= *options.frames))
            return false;
        if (renderer && options.frames && frames + 1 == *options.frames)
            renderer->requestFrameDraw();
        const auto now = Clock::now();
        pacer.frameStarted(now);
        world.runFrame(std::chrono::duration<double>(now - last).count());
        loadFrames.frameDone(world, std::chrono::duration<double>(Clock::now() - now).count());
        last = now;
        // Once the first frame is up, the later scenes' looks are made behind
        // it for a player; a headless run makes them when it needs them.
        if (++frames == 1 && !options.headless) app::prepareSceneLooks(world);
        std::this_thread::sleep_until(pacer.wakeTime(Clock::now()));
        return true;
    });
    loadFrames.summary();
}

// After the last frame: the recording's end and the screenshot. Returns the
// run's exit status. `recordingFailed` is read after the recording ends, whose
// last frames may still fail to be written.
int finish(platform::World& world, const app::Options& options, platform::Renderer* renderer,
           const bool& recordingFailed) {
    if (const int signal = platform::ProcessGuard::stopSignal())
        platform::log::info("Stopping on signal " + std::to_string(signal));
    app::finishRecording(world);
    if (!options.screenshot.empty()) {
        std::string error;
        if (!renderer || !renderer->screenshot(options.screenshot, error)) {
            std::cerr << "brixolan: cannot write the screenshot: " << error << "\n";
            return 1;
        }
    }
    return recordingFailed ? 1 : 0;
}

int run(const app::Options& options, std::chrono::steady_clock::time_point start) {
    // Outlives the world, whose end may still finish a recording.
    bool recordingFailed = false;
    platform::World world(options.seedGiven ? options.seed : std::random_device{}());
    if (options.frameTime) world.clock().setFixedFrameTime(*options.frameTime);
    if (const auto ended = startUp(world, options, [&] { recordingFailed = true; })) return *ended;

    // Offscreen frames are seen only through --screenshot, which reads the
    // last one: a run of known length draws that frame alone, one that ends
    // when the game quits draws them all.
    auto* renderer = world.module<platform::Renderer>();
    const bool drawLastOnly = options.headless && (options.screenshot.empty() || options.frames);
    if (renderer && drawLastOnly) renderer->setSkipFrameDraws(true);

    runFrames(world, options, renderer, recordingFailed, start);
    return finish(world, options, renderer, recordingFailed);
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    const platform::ProcessGuard process;  // outlives the world: SDL shuts down last
    app::Options options;
    std::string error;
    if (!app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "brixolan: " << error << "\n\n" << app::usage();
        return 2;
    }
    if (options.help) {
        std::cout << app::usage();
        return 0;
    }
    if (!options.renderAudioName.empty()) return renderAudio(options);
    return run(options, start);
}
