#include "app/engine_setup.h"

#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_3d.h"
#include "platform/render/renderer.h"

namespace app {

bool setUpEngine(platform::World& world, const Options& options, std::string& error) {
    // Module order is frame order within each phase: input is read before the
    // window's own events, physics steps before the user interface runs.
    auto& input = world.addModule<platform::Input>(options.headless
                                                       ? platform::Input::Source::InjectedOnly
                                                       : platform::Input::Source::SdlWhenAvailable);
    if (!options.inputScript.empty()) {
        error = input.loadScript(options.inputScript);
        if (!error.empty()) return false;
    }
    world.addModule<platform::Physics2D>();
    world.addModule<platform::Physics3D>();

    platform::RendererOptions renderOptions;
    renderOptions.headless = options.headless;
    // A chosen frame rate is kept by the main loop alone.
    renderOptions.vsync = !options.fps;
    // Enough to fill a paced full-HD window in software; more only burn CPU
    // waking up for each frame.
    if (!options.headless) renderOptions.softwareRasteriserThreads = 4;
    auto renderer = platform::Renderer::create(renderOptions, error);
    if (!renderer) return false;
    world.adoptModule(std::move(renderer));

    platform::AudioOptions audioOptions;
    audioOptions.deviceless = options.headless;
    audioOptions.muted = options.mute;
    world.addModule<platform::Audio>(audioOptions);
    return true;
}

}  // namespace app
