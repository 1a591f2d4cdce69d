#pragma once
// A headless world for the front end: injected input, a silent mixer and,
// when asked for, a renderer without a GPU (the user interface still takes
// clicks and the sky material exists). Fixed frame times.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/static_state.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui.h"

namespace testing_frontend {

class FrontendWorld : public ::testing::Test {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        frontend::resetStaticState();
        world.clock().setFixedFrameTime(kFrame);
        input = &world.addModule<platform::Input>(platform::Input::Source::InjectedOnly);
        audio = &world.addModule<platform::Audio>(platform::AudioOptions{.deviceless = true});
    }
    void TearDown() override { frontend::resetStaticState(); }

    // A renderer that draws nothing but runs the user interface.
    platform::Renderer& addRenderer() {
        platform::RendererOptions options;
        options.headless = true;
        options.gpu = false;
        options.width = 540;
        options.height = 960;
        std::string error;
        auto r = platform::Renderer::create(options, error);
        if (!r) throw std::runtime_error("no headless renderer: " + error);
        renderer = &world.adoptModule(std::move(r));
        world.addModule<platform::Ui>();
        return *renderer;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.runFrame(kFrame);
    }
    // Frames worth `s` seconds of unscaled time.
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    void pressKey(platform::Key key) {
        input->injectKey(key, true);
        frames(1);
        input->injectKey(key, false);
        frames(1);
    }
    const std::string& scene() const { return world.activeScene().name; }

    platform::World world{3};
    platform::Input* input = nullptr;
    platform::Audio* audio = nullptr;
    platform::Renderer* renderer = nullptr;
};

}  // namespace testing_frontend
