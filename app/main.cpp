// The brixolan executable: options, engine set-up, and the main loop.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/options.h"
#include "app/scenes.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

int run(const app::Options& options) {
    platform::World world(options.seedGiven ? options.seed : std::random_device{}());
    if (options.frameTime) world.clock().setFixedFrameTime(*options.frameTime);

    const std::filesystem::path dataDir =
        options.dataDir.empty() ? platform::defaultDataFolder() : std::filesystem::path(options.dataDir);
    world.useSettings(std::make_unique<platform::SettingsStore>(dataDir / "settings.db"));
    if (!options.headless) platform::log::attachFile(dataDir / "brixolan.log");

    app::registerScenes(world, options);
    const std::string first = options.scene.empty() ? app::defaultFirstScene() : options.scene;
    if (!world.loadSceneNow(first)) {
        std::cerr << "brixolan: no scene named \"" << first << "\"\n";
        return 2;
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    std::int64_t frames = 0;
    while (!world.quitRequested() && (!options.frames || frames < *options.frames)) {
        const auto now = Clock::now();
        world.runFrame(std::chrono::duration<double>(now - last).count());
        last = now;
        ++frames;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "brixolan: " << parsed.error << "\n\n" << app::usage();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::usage();
        return 0;
    }
    return run(parsed.options);
}
