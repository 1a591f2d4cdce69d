// The generated looks across scene loads: what is made behind the intro is
// all that the scenes ask for, so no load makes an image or a sound itself,
// and a scene built again shows the very same images.

#include "app/scenes/game/game_templates.h"
#include "app_world.h"
#include "platform/render/sprite.h"

namespace {

using SceneLooks = testing_app::AppWorld;

// The images of the active sprites of objects named `name`.
std::vector<platform::Image> imagesOf(platform::World& world, const std::string& name) {
    std::vector<platform::Image> out;
    for (platform::Sprite* s : world.findActiveComponents<platform::Sprite>())
        if (s->gameObject().name() == name) out.push_back(s->image);
    return out;
}

TEST_F(SceneLooks, NoLoadMakesWhatWasPreparedBehindTheIntro) {
    app::prepareSceneLooks(world);
    frames(10);
    world.resources().values().waitForPrepared();
    const std::size_t prepared = world.resources().values().count();
    EXPECT_GT(prepared, 20u);
    for (const char* scene :
         {"Menu", "Game", "Menu", "Level1", "Level2", "Menu", "Editor", "Menu", "Intro"}) {
        world.loadScene(scene);
        frames(3);
        ASSERT_EQ(this->scene(), scene);
        EXPECT_EQ(world.resources().values().madeOnDemand(), 0u) << scene;
    }
    EXPECT_EQ(world.resources().values().count(), prepared);
}

TEST_F(SceneLooks, AGameBuiltAgainShowsTheSameImages) {
    world.loadScene("Game");
    frames(3);
    const auto paddle = imagesOf(world, "Paddle");
    ASSERT_EQ(paddle.size(), 1u);
    const auto* looks = &world.resources().made<app::GameLooks>(app::kGameLooks, [] {
        ADD_FAILURE() << "the game's looks are made again";
        return app::GameLooks();
    });
    world.loadScene("Menu");
    frames(3);
    world.loadScene("Game");
    frames(3);
    const auto again = imagesOf(world, "Paddle");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0].sameAs(paddle[0]));
    EXPECT_TRUE(again[0].sameAs(looks->paddle));
}

}  // namespace
