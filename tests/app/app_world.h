#pragma once
// The whole program's world, headless: the modules main() sets up (with a
// renderer that draws nothing but runs the user interface), the packaged
// data and every scene, started at the first scene. Input comes from script
// lines, as in a `--input` run.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/options.h"
#include "app/scenes.h"
#include "app/scenes/game/game_data.h"
#include "app/scenes/game/game_scene.h"
#include "app/scenes/menu/menu_scene.h"
#include "frontend/pause_menu.h"
#include "frontend/static_state.h"
#include "game/static_state.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/settings_store.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_3d.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui.h"

namespace testing_app {

// Screen points (540 × 960 window, origin bottom left) of the buttons.
namespace buttons {
constexpr const char* Play = "270 610";
constexpr const char* Levels = "270 515";
constexpr const char* Settings = "270 420";
constexpr const char* HighScores = "270 325";
constexpr const char* Quit = "270 230";
constexpr const char* Level2 = "270 460";
constexpr const char* PauseButton = "496 881";
constexpr const char* Resume = "270 580";
constexpr const char* Sound = "270 485";
constexpr const char* MainMenu = "270 390";
constexpr const char* SoundPanelClose = "270 232";
constexpr const char* Controls = "270 327";
// The question "Leave this game?" that Main menu and Quit on the pause panel ask.
constexpr const char* Leave = "270 500";
constexpr const char* Stay = "270 405";
// The end panels' second button, under PLAY AGAIN.
constexpr const char* EndPanelMainMenu = "270 280";
}  // namespace buttons

// The modules main() adds, headless, with a renderer that draws nothing but
// runs the user interface; `input` is fed from script lines.
// A window of `width` × `height` (0: the renderer's default).
// With `gpu` it draws, offscreen.
inline void addHeadlessModules(platform::World& world, platform::Input*& input, int width = 0,
                               int height = 0, bool gpu = false) {
    input = &world.addModule<platform::Input>(platform::Input::Source::InjectedOnly);
    world.addModule<platform::Physics2D>();
    world.addModule<platform::Physics3D>();
    platform::RendererOptions options;
    options.headless = true;
    options.gpu = gpu;
    if (width > 0 && height > 0) {
        options.width = width;
        options.height = height;
    }
    std::string error;
    auto renderer = platform::Renderer::create(options, error);
    ASSERT_TRUE(renderer) << error;
    world.adoptModule(std::move(renderer));
    world.addModule<platform::Ui>();
    world.addModule<platform::Audio>(platform::AudioOptions{.deviceless = true});
}

// A new start of the program on the settings store `store`, as a player's
// next launch: the class-wide state as a new process has it, the menu and
// the game scenes, "Menu" loaded and one frame of `frame` seconds run.
inline void startProgramOn(std::unique_ptr<platform::World>& world, platform::Input*& input,
                           const std::filesystem::path& store, std::uint64_t seed, double frame,
                           bool gpu = false) {
    world.reset();
    game::resetStaticState();
    frontend::resetStaticState();
    world = std::make_unique<platform::World>(seed);
    world->clock().setFixedFrameTime(frame);
    world->useSettings(std::make_unique<platform::SettingsStore>(store));
    ASSERT_NO_FATAL_FAILURE(addHeadlessModules(*world, input, 0, 0, gpu));
    std::string error;
    ASSERT_TRUE(app::loadGameData(world->resources(), "", error)) << error;
    world->scenes().add("Menu", [](platform::World& w) { app::buildMenuScene(w); });
    world->scenes().add("Game", [](platform::World& w) { app::buildGameScene(w, {}); });
    ASSERT_TRUE(world->loadSceneNow("Menu"));
    world->runFrame(frame);
}

class AppWorld : public ::testing::Test {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        game::resetStaticState();
        frontend::resetStaticState();
        world.clock().setFixedFrameTime(kFrame);
        ASSERT_NO_FATAL_FAILURE(
            addHeadlessModules(world, input, windowWidth, windowHeight, drawsFrames));
        std::string error;
        ASSERT_TRUE(app::loadGameData(world.resources(), "", error)) << error;
        app::registerScenes(world, app::Options{});
        ASSERT_TRUE(world.loadSceneNow(app::defaultFirstScene()));
    }
    void TearDown() override {
        game::resetStaticState();
        frontend::resetStaticState();
    }

    // Runs the script's lines, each `FRAME COMMAND` with FRAME counted from now.
    void script(const std::string& text) {
        std::string error;
        ASSERT_TRUE(input->loadScriptText(text, "road", error)) << error;
    }
    std::string at(int framesFromNow, const std::string& command) {
        return std::to_string(world.clock().frameCount() + framesFromNow) + " " + command + "\n";
    }
    void frames(int n) {
        for (int i = 0; i < n && !world.quitRequested(); ++i) world.runFrame(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    const std::string& scene() const { return world.activeScene().name; }
    frontend::PauseMenu& pause() {
        return *world.findActiveComponents<frontend::PauseMenu>().at(0);
    }

    platform::World world{5};
    platform::Input* input = nullptr;

  protected:
    // The window's size, when a fixture sets it in its constructor (0: the default).
    int windowWidth = 0;
    int windowHeight = 0;
    // Set by a fixture's constructor: frames are drawn offscreen, for readScreen().
    bool drawsFrames = false;
};

}  // namespace testing_app
