#include "app/engine_setup.h"

#include <algorithm>

#include "app/in_browser.h"
#include "app/recorder_preview.h"
#include "app/scenes/menu/resolution_choice.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_3d.h"
#include "platform/render/render.h"
#include "platform/ui/interface.h"
#include "tools/frame_recorder.h"

namespace app {

bool setUpEngine(platform::World& world, const Options& options, std::string& error) {
    // Diagnostics go to the log file; a verbose run shows them as they come.
    platform::log::setStderrLevel(options.verbose ? platform::log::Level::Debug
                                                  : platform::log::Level::Warning);
    // Module order is frame order within each phase: input is read before the
    // window's own events, physics steps before the user interface runs.
    auto& input = world.addModule<platform::Input>(options.headless
                                                       ? platform::Input::Source::InjectedOnly
                                                       : platform::Input::Source::SdlWhenAvailable);
    if (!options.inputScript.empty() && !input.loadScript(options.inputScript, error)) return false;
    world.addModule<platform::Physics2D>();
    world.addModule<platform::Physics3D>();

    platform::RendererOptions renderOptions;
    renderOptions.headless = options.headless;
    // A chosen frame rate is kept by the main loop alone.
    renderOptions.vsync = !options.fps;
    // Enough to fill a paced full-HD window in software; more only burn CPU
    // waking up for each frame.
    if (!options.headless) renderOptions.softwareRasteriserThreads = 4;
    // The first window fits the display, whatever its size (a laptop's 768
    // pixels are less than the 960 of the default size).
    renderOptions.fitDisplayShare = 0.85f;
    // A page's canvas is a texture the browser composites: a frame drawn
    // elsewhere and copied into it would cost a pass over every pixel.
    renderOptions.drawIntoWindow = kInBrowser;
    if (options.windowSize) {
        // A size asked for is kept as it is.
        renderOptions.width = options.windowSize->first;
        renderOptions.height = options.windowSize->second;
        renderOptions.fitDisplayShare = 0.0f;
    }
    auto renderer = platform::Renderer::create(renderOptions, error);
    if (!renderer) return false;
    world.adoptModule(std::move(renderer));
    world.addModule<platform::Ui>();
    applyResolution(world);

    platform::AudioOptions audioOptions;
    audioOptions.deviceless = options.headless;
    audioOptions.muted = options.mute;
    world.addModule<platform::Audio>(audioOptions);
    return true;
}

namespace {

// The camera named "Main Camera", else the first drawn of those on the screen.
platform::Camera* mainCamera(platform::World& world) {
    platform::Camera* best = nullptr;
    for (platform::Camera* c : world.findActiveComponents<platform::Camera>()) {
        if (!c->isActiveAndEnabled() || c->targetTexture()) continue;
        if (c->gameObject().name() == "Main Camera") return c;
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

}  // namespace

bool startRecording(platform::World& world, const Options& options, std::function<void()> failed,
                    std::string& error) {
    platform::Camera* camera = mainCamera(world);
    if (!camera) {
        error = "--record: the scene has no camera drawing to the screen";
        return false;
    }
    tools::FrameRecorder* recorder = nullptr;
    {
        // Wired in full before the recorder's first enable starts the recording.
        platform::World::BuildScope scope(world);
        const auto* renderer = world.module<platform::Renderer>();
        const auto size = options.recordSize.value_or(
            std::pair{renderer ? renderer->window().screenWidth() : world.screen().width,
                      renderer ? renderer->window().screenHeight() : world.screen().height});
        platform::UiImage& preview = addRecorderPreview(world, size);

        recorder = &world.createObject("FrameRecorder").addComponent<tools::FrameRecorder>();
        recorder->targetRes = {size.first, size.second};
        recorder->frameRate = options.recordRate;
        recorder->samples = options.recordSamples;
        recorder->supersample = options.supersample;
        recorder->displayRender = options.recordPreview;
        recorder->recordInterface = options.recordUi;
        recorder->renderCamera = camera;
        recorder->renderDisplay = preview;
        recorder->RecordingFailed.add([failed = std::move(failed)](const std::string&) {
            if (failed) failed();
        });
    }
    if (!recorder->isActiveAndEnabled()) {
        error = "--record: cannot create the output folder two levels above the data folder " +
                world.dataFolder().string();
        return false;
    }
    return true;
}

void finishRecording(platform::World& world) {
    if (platform::GameObject* object = world.findActiveByName("FrameRecorder"))
        if (auto* recorder = object->getComponent<tools::FrameRecorder>())
            recorder->setEnabled(false);
}

}  // namespace app
