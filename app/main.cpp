// The brixolan executable: options, engine set-up, and the main loop.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/data_folder.h"
#include "app/engine_setup.h"
#include "app/options.h"
#include "app/scenes.h"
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

int run(const app::Options& options) {
    platform::World world(options.seedGiven ? options.seed : std::random_device{}());
    if (options.frameTime) world.clock().setFixedFrameTime(*options.frameTime);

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
    const std::string first = options.scene.empty() ? app::defaultFirstScene() : options.scene;
    if (!world.scenes().indexOf(first)) {
        std::cerr << "brixolan: --scene: no scene named \"" << first << "\"\n\n" << app::usage();
        return 2;
    }
    if (!app::setUpEngine(world, options, error)) {
        std::cerr << "brixolan: " << error << "\n";
        return 1;
    }
    world.loadSceneNow(first);
    if (options.record && !app::startRecording(world, options, error)) {
        std::cerr << "brixolan: " << error << "\n";
        return 1;
    }
#ifdef __EMSCRIPTEN__
    app::web::attachWorld(&world);
#endif

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    std::int64_t frames = 0;
    platform::runMainLoop([&] {
        if (world.quitRequested() || platform::ProcessGuard::stopRequested() ||
            (options.frames && frames >= *options.frames))
            return false;
        const auto now = Clock::now();
        world.runFrame(std::chrono::duration<double>(now - last).count());
        last = now;
        ++frames;
        return true;
    });
    if (const int signal = platform::ProcessGuard::stopSignal())
        platform::log::info("Stopping on signal " + std::to_string(signal));
    if (!options.screenshot.empty()) {
        auto* renderer = world.module<platform::Renderer>();
        if (!renderer || !renderer->screenshot(options.screenshot, error)) {
            std::cerr << "brixolan: cannot write the screenshot: " << error << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const platform::ProcessGuard process;  // outlives the world: SDL shuts down last
    const auto parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "brixolan: " << parsed.error << "\n\n" << app::usage();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::usage();
        return 0;
    }
    if (!parsed.options.renderAudioName.empty()) return renderAudio(parsed.options);
    return run(parsed.options);
}
