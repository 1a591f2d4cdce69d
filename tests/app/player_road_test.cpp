// The road a player takes through the scenes, driven by an input script as a
// headless run would be: intro, menu, a game paused and resumed with Escape
// and the pause button, back to the menu, a second game lost to the last
// ball, the menu again 3 s later, Level 2 from the level switcher, and Quit.

#include <gtest/gtest.h>

#include <string>

#include "app/scenes.h"
#include "app/scenes/game/game_data.h"
#include "app/scenes/game/game_layout.h"
#include "frontend/pause_menu.h"
#include "frontend/static_state.h"
#include "game/bricks_manager.h"
#include "game/game_manager.h"
#include "game/static_state.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_3d.h"
#include "platform/render/renderer.h"
#include "play/ball.h"
#include "play/balls_manager.h"

namespace {

// Screen points (540 × 960 window, origin bottom left) of the buttons.
constexpr const char* kPlay = "270 610";
constexpr const char* kLevels = "270 515";
constexpr const char* kLevel2 = "270 460";
constexpr const char* kQuit = "270 230";
constexpr const char* kPauseButton = "500 837";
constexpr const char* kResume = "270 580";
constexpr const char* kMainMenu = "270 390";

class PlayerRoad : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        game::resetStaticState();
        frontend::resetStaticState();
        world.clock().setFixedFrameTime(kFrame);
        input = &world.addModule<platform::Input>(platform::Input::Source::InjectedOnly);
        world.addModule<platform::Physics2D>();
        world.addModule<platform::Physics3D>();
        platform::RendererOptions options;
        options.headless = true;
        options.gpu = false;
        std::string error;
        auto renderer = platform::Renderer::create(options, error);
        ASSERT_TRUE(renderer) << error;
        world.adoptModule(std::move(renderer));
        world.addModule<platform::Audio>(platform::AudioOptions{.deviceless = true});
        ASSERT_TRUE(app::loadGameData(world.resources(), "", error)) << error;
        app::registerScenes(world, app::Options{});
        ASSERT_TRUE(world.loadSceneNow(app::defaultFirstScene()));
    }
    void TearDown() override {
        game::resetStaticState();
        frontend::resetStaticState();
    }

    // Runs the script's lines, each `FRAME COMMAND` with FRAME counted from now.
    void script(const std::string& text) { ASSERT_EQ(input->loadScriptText(text, "road"), ""); }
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
};

TEST_F(PlayerRoad, FromTheIntroThroughTwoGamesToLevelTwoAndQuit) {
    EXPECT_EQ(world.activeScene().buildIndex, 0);
    frames(30);
    EXPECT_EQ(scene(), "Intro");
    script(at(1, "key press Space"));
    frames(3);
    ASSERT_EQ(scene(), "Menu");

    script(at(10, std::string("click ") + kPlay));
    seconds(1.5);
    EXPECT_EQ(scene(), "Menu");  // Play waits 2 seconds
    seconds(1.0);
    ASSERT_EQ(scene(), "Game");

    script(at(30, "key press Escape"));
    frames(32);
    EXPECT_TRUE(pause().paused);
    EXPECT_EQ(world.clock().timeScale(), 0.0f);
    script(at(5, "key press Escape"));
    frames(7);
    EXPECT_FALSE(pause().paused);
    script(at(5, std::string("click ") + kPauseButton));
    frames(7);
    EXPECT_TRUE(pause().paused);
    script(at(5, std::string("click ") + kResume));
    frames(7);
    EXPECT_FALSE(pause().paused);
    EXPECT_EQ(world.clock().timeScale(), 1.0f);

    script(at(5, "key press Escape") + at(10, std::string("click ") + kMainMenu));
    frames(12);
    ASSERT_EQ(scene(), "Menu");
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
    script(at(10, std::string("click ") + kPlay));
    seconds(2.5);
    ASSERT_EQ(scene(), "Game");

    // The last life: the ball is launched and dropped into the death wall.
    game::GameManager::Instance()->Lives = 1;
    script(at(5, "touch down 270 500") + at(6, "touch up 270 500"));
    frames(10);
    ASSERT_TRUE(game::GameManager::Instance()->isGAmeStarted);
    play::BallsManager::Instance()->Balls.at(0)->transform().setPosition(
        {0.0f, app::layout::kDeathWallY, 0.0f});
    // The ball's own delay runs before its death counts.
    for (int i = 0; i < 300 && !world.findActiveByName("GameOverPanel"); ++i) frames(1);
    ASSERT_NE(world.findActiveByName("GameOverPanel"), nullptr);
    seconds(2.9);
    EXPECT_EQ(scene(), "Game");
    seconds(0.2);
    ASSERT_EQ(scene(), "Menu");

    script(at(5, std::string("click ") + kLevels) + at(20, std::string("click ") + kLevel2));
    frames(22);
    ASSERT_EQ(scene(), "Level2");
    frames(2);
    EXPECT_EQ(game::BricksManager::Instance()->CurrentLevel, 8);

    script(at(5, "key press Escape") + at(10, std::string("click ") + kMainMenu) +
           at(30, std::string("click ") + kQuit));
    frames(40);
    EXPECT_TRUE(world.quitRequested());
}

}  // namespace
