// The menu's screens: between the Play click and the game the Play button
// says the game is coming and the screen darkens over the 2-second start
// delay (a menu entered again from the game starts light, with its Play button
// as before); the sub-panels hide the buttons below them.

#include "app_world.h"
#include "platform/core/game_object.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace {

using MenuStart = testing_app::AppWorld;
namespace k = testing_app::buttons;

float veilAlpha(const platform::World& world) {
    return world.findActiveByName("StartVeil")->getComponent<platform::UiImage>()->color.a;
}
platform::GameObject* childNamed(const platform::GameObject& parent, std::string_view name) {
    for (platform::GameObject* child : parent.transform().children())
        if (child->name() == name) return child;
    return nullptr;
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

    script(at(5, "key press Escape") + at(10, std::string("click ") + k::MainMenu) +
           at(14, std::string("click ") + k::Leave));
    frames(18);
    ASSERT_EQ(scene(), "Menu");
    EXPECT_EQ(playCaption(world), "PLAY");
    EXPECT_EQ(veilAlpha(world), 0.0f);
}

// A sub-panel's box is opaque all over its inside: the menu's buttons under
// it would otherwise show through as ghosts.
TEST_F(MenuStart, SubPanelBoxesHideTheMenuBelowThem) {
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    frames(2);
    for (const char* name : {"LevelsPanel", "HighScorePanel", "SoundPanel"}) {
        SCOPED_TRACE(name);
        platform::GameObject* panel = nullptr;
        for (platform::GameObject* canvas :
             {world.findActiveByName("MenuCanvas"), world.findActiveWithTag("Canvas").at(0)})
            for (platform::GameObject* child : canvas->transform().children())
                if (child->name() == name) panel = child;
        ASSERT_NE(panel, nullptr);
        panel = childNamed(*panel, "Box");
        ASSERT_NE(panel, nullptr);
        const platform::Image& box = panel->getComponent<platform::UiImage>()->image;
        for (int y = box.height() / 8; y < box.height() * 7 / 8; y += 7)
            for (int x = box.width() / 8; x < box.width() * 7 / 8; x += 7)
                ASSERT_EQ(box.pixel(x, y).a, 1.0f) << x << "," << y;
    }
}

}  // namespace
