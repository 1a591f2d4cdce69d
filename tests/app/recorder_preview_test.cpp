// The recorder's on-screen preview shows in a corner where it hides no
// button: not of the menu or its panels, nor of the game's HUD or its
// panels, on a phone (390 × 844), in the default window (540 × 960) and on
// a wide screen (1920 × 1080), each recording at the window's size.

#include "app/recorder_preview.h"

#include <string>
#include <vector>

#include "app_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"

namespace {

struct WindowSize {
    int width;
    int height;
};

// An element's rectangle in screen pixels.
struct ScreenBox {
    platform::Vec2 low;
    platform::Vec2 high;
};

ScreenBox onScreen(const platform::UiElement& e) {
    const platform::UiRect r = e.rect();
    return {e.canvas()->canvasToScreen(r.min()), e.canvas()->canvasToScreen(r.max())};
}

// The object named `name` under `root` (itself included), active or not.
platform::GameObject* find(platform::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (platform::GameObject* c : root.transform().children())
        if (platform::GameObject* o = find(*c, name)) return o;
    return nullptr;
}

bool overlap(const ScreenBox& a, const ScreenBox& b) {
    return a.low.x < b.high.x && b.low.x < a.high.x && a.low.y < b.high.y && b.low.y < a.high.y;
}

class RecorderPreviewPlace : public testing_app::AppWorld,
                             public ::testing::WithParamInterface<WindowSize> {
  public:
    RecorderPreviewPlace() {
        windowWidth = GetParam().width;
        windowHeight = GetParam().height;
    }

  protected:
    // Loads `scene` with the preview over it, then shows each of `panels` in
    // turn and checks every button then on the screen against the preview.
    void checkScene(const char* scene, const std::vector<std::string>& panels) {
        ASSERT_TRUE(world.loadSceneNow(scene));
        const platform::UiImage& preview =
            app::addRecorderPreview(world, {world.screen().width, world.screen().height});
        frames(2);
        const ScreenBox box = onScreen(preview);
        EXPECT_NEAR(box.high.x - box.low.x, world.screen().width * app::kPreviewWidthShare, 1.0f);
        EXPECT_NEAR(box.low.x, 0.0f, 0.5f);
        EXPECT_NEAR(box.low.y, 0.0f, 0.5f);
        for (const std::string& name : panels) {
            platform::GameObject* panel = nullptr;
            for (platform::Canvas* c : world.findActiveComponents<platform::Canvas>())
                if (!panel) panel = find(c->gameObject(), name);
            ASSERT_NE(panel, nullptr) << scene << " / " << name;
            const bool wasActive = panel->activeSelf();
            panel->setActive(true);
            frames(1);
            int buttons = 0;
            for (const platform::Button* b : world.findActiveComponents<platform::Button>()) {
                if (!b->gameObject().activeInHierarchy()) continue;
                ++buttons;
                EXPECT_FALSE(overlap(box, onScreen(*b)))
                    << scene << " / " << name << " / " << b->gameObject().name();
            }
            EXPECT_GT(buttons, 0) << scene << " / " << name;
            panel->setActive(wasActive);
            frames(1);
        }
    }
};

TEST_P(RecorderPreviewPlace, HidesNoButtonOfTheMenuOrItsPanels) {
    checkScene("Menu", {"MainPanel", "LevelsPanel", "HighScorePanel", "SoundPanel"});
}

TEST_P(RecorderPreviewPlace, HidesNoButtonOfTheHudOrTheGamesPanels) {
    checkScene("Game", {"GameCanvas", "PausePanel", "GameOverPanel", "VictoryPanel"});
}

INSTANTIATE_TEST_SUITE_P(Windows, RecorderPreviewPlace,
                         ::testing::Values(WindowSize{390, 844}, WindowSize{540, 960},
                                           WindowSize{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
