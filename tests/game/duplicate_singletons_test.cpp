// A game scene that holds a second ball manager and a second bricks manager:
// the copies go before they act, so the field has one resting ball and one
// grid, all of it counted in RemainingBricks.

#include <gtest/gtest.h>

#include "app/scenes/game/game_templates.h"
#include "game_fixture.h"
#include "platform/core/game_object.h"

namespace {

class DuplicateSingletons : public testing_game::GameScene {
  protected:
    void loadWithDuplicates() {
        load();
        world->scenes().add("GameTwice", [](platform::World& w) {
            app::buildGameScene(w, {});
            const app::GameLooks looks = app::GameLooks::make();
            const app::GameTemplates templates = app::makeGameTemplates(looks);
            auto& balls = w.createObject("BallsManager").addComponent<play::BallsManager>();
            balls.ballTemplate = templates.ball;
            auto& bricks = w.createObject("BricksManager").addComponent<game::BricksManager>();
            bricks.brickTemplate = templates.brick;
            bricks.Sprites = looks.brickLooks;
            bricks.BrickColors = looks.brickColors;
        });
        ASSERT_TRUE(world->loadSceneNow("GameTwice"));
    }
};

TEST_F(DuplicateSingletons, OneRestingBallAndOneGrid) {
    loadWithDuplicates();
    frames(3);
    EXPECT_EQ(world->findActiveComponents<play::BallsManager>().size(), 1u);
    EXPECT_EQ(world->findActiveComponents<game::BricksManager>().size(), 1u);
    EXPECT_EQ(world->findActiveWithTag("Ball").size(), 1u);
    EXPECT_EQ(balls().Balls.size(), 1u);
    EXPECT_EQ(world->findActiveComponents<game::Brick>().size(), bricks().RemainingBricks.size());
    EXPECT_GT(bricks().RemainingBricks.size(), 0u);
}

}  // namespace
