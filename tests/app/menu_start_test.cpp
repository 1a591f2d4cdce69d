// The menu between the Play click and the game: the Play button says the game
// is coming and the screen darkens over the 2-second start delay; a menu
// entered again from the game starts light, with its Play button as before.

#include "app_world.h"
#include "platform/render/ui/text_label.h"
#include "platform/render/ui/ui_image.h"

namespace {

using MenuStart = testing_app::AppWorld;
namespace k = testing_app::buttons;

float veilAlpha(const platform::World& world) {
    return world.findActiveByName("StartVeil")->getComponent<platform::UiImage>()->color.a;
}
std::string playCaption(const platform::World& world) {
    return world.findActiveByName("PlayButton")
        ->getComponentInChildren<platform::TextLabel>()
        ->text();
}

TEST_F(MenuStart, PlayDarkensTheMenuOverTheStartDelayAndAMenuEnteredAgainStartsLight) {
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    frames(2);
    EXPECT_EQ(playCaption(world), "PLAY");
    EXPECT_EQ(veilAlpha(world), 0.0f);

    script(at(1, std::string("click ") + k::Play));
    seconds(1.0);
    EXPECT_EQ(playCaption(world), "GET READY");
    EXPECT_GT(veilAlpha(world), 0.3f);
    EXPECT_LT(veilAlpha(world), 0.55f);
    seconds(0.9);
    ASSERT_EQ(scene(), "Menu");
    EXPECT_GT(veilAlpha(world), 0.75f);
    seconds(0.2);
    ASSERT_EQ(scene(), "Game");

    script(at(5, "key press Escape") + at(10, std::string("click ") + k::MainMenu));
    frames(14);
    ASSERT_EQ(scene(), "Menu");
    EXPECT_EQ(playCaption(world), "PLAY");
    EXPECT_EQ(veilAlpha(world), 0.0f);
}

}  // namespace
