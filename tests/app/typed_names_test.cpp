// Names in any script, as a player types them: kept in the store exactly as
// typed and drawn in the high-score table from the packaged fonts, the
// replacement character only for what no font has.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/game/game_data.h"
#include "app/scenes/game/game_layout.h"
#include "app/scenes/game/game_scene.h"
#include "app/scenes/menu/menu_scene.h"
#include "app_world.h"
#include "frontend/game_controller.h"
#include "frontend/new_leader_board.h"
#include "frontend/scene_flow.h"
#include "frontend/static_state.h"
#include "game/brick.h"
#include "game/game_manager.h"
#include "game/static_state.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "play/ball.h"
#include "play/balls_manager.h"
#include "support/temp_folder.h"

namespace {

class TypedNames : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    ~TypedNames() override {
        world.reset();
        game::resetStaticState();
        frontend::resetStaticState();
    }

    // A program start on the test's data folder, in "Menu", drawing offscreen.
    void startProgram() {
        ASSERT_NO_FATAL_FAILURE(
            testing_app::startProgramOn(world, input, tmp.path / "settings.db", 3, kFrame, true));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->runFrame(kFrame);
    }
    template <class T>
    T& the() {
        auto found = world->findActiveComponents<T>();
        if (found.empty()) throw std::runtime_error("no such component in the scene");
        return *found.front();
    }
    platform::Renderer& renderer() { return *world->module<platform::Renderer>(); }
    void tap() {
        const platform::Vec2 middle{270.0f, 500.0f};
        input->injectTouch(5, platform::TouchPhase::Began, middle);
        frames(1);
        input->injectTouch(5, platform::TouchPhase::Ended, middle);
        frames(1);
    }
    // A game of `bricks` bricks' points, lost; the menu then opens the table
    // with the name field ready.
    void scoreAndLose(int bricks) {
        renderer().setSkipFrameDraws(true);  // nobody looks at the game
        the<frontend::Menu>().Play();
        frames(135);
        ASSERT_EQ(world->activeScene().name, "Game");
        tap();
        for (int i = 0; i < bricks; ++i)
            game::Brick::OnBrickDestruction.raise(*world->findActiveComponents<game::Brick>()[0]);
        for (int tries = 0; tries < 20 && world->activeScene().name == "Game"; ++tries) {
            tap();
            for (const auto& ball : play::BallsManager::Instance()->Balls) {
                ball->transform().setPosition({0.0f, app::layout::kDeathWallY, 0.0f});
                ball->gameObject().getComponent<platform::RigidBody2D>()->setVelocity({0, -5});
            }
            frames(270);
        }
        frames(210);
        ASSERT_EQ(world->activeScene().name, "Menu");
        renderer().setSkipFrameDraws(false);
        frames(2);
        ASSERT_TRUE(the<frontend::GameController>().awaitingName());
    }

    TempFolder tmp;
    std::unique_ptr<platform::World> world;
    platform::Input* input = nullptr;
};

struct NameCase {
    const char* kind;
    const char* typed;
    int replaced;  // characters that no packaged font has
};

TEST_F(TypedNames, AreStoredAsTypedAndDrawnWithoutReplacementsWhereAFontHasThem) {
    const NameCase cases[] = {
        {"latin accents", "Zoë Ñandú", 0}, {"chinese", "李小龍", 0},
        {"right to left", "שלום דני", 0},  {"emoji a font has", "Ann 😀", 0},
        {"all at once", "Łó 東 של 😀", 0},  {"emoji no font has", "Bo 🎮", 1},
    };
    startProgram();
    int bricks = 1;
    for (const NameCase& c : cases) {
        ASSERT_NO_FATAL_FAILURE(scoreAndLose(bricks++));
        input->injectText(c.typed);
        frames(1);
        input->injectKey(platform::Key::Enter, true);
        frames(1);
        input->injectKey(platform::Key::Enter, false);
        frames(2);
        EXPECT_EQ(the<frontend::newLeaderBoard>().names().at(0), c.typed) << c.kind;
    }

    // A new program reads the table back and draws it.
    startProgram();
    auto& board = the<frontend::newLeaderBoard>();
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const NameCase& c = cases[std::size(cases) - 1 - row];  // the later games scored more
        EXPECT_EQ(board.names().at(row), c.typed) << c.kind;
        EXPECT_EQ(world->settings().getString("HiScoreNames" + std::to_string(row)), c.typed);
    }
    for (platform::Button* b : world->findActiveComponents<platform::Button>())
        if (b->gameObject().name() == "HighScoresButton") b->click();
    frames(3);
    ASSERT_NE(world->findActiveByName("HighScorePanel"), nullptr);
    EXPECT_GT(renderer().lastFrameStats().glyphs, 40);
    EXPECT_EQ(renderer().lastFrameStats().replacementGlyphs, 1) << "only the emoji no font has";
}

}  // namespace
