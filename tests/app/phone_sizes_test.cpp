// On a phone 390 pixels wide (a 390 × 844 window, or the page at 3 device
// pixels per CSS pixel) every panel is built as a player meets it, and each
// touch target (buttons, the slider's knob, the name field) is at least 44
// pixels on its short side and no text is below 12 pixels.

#include <algorithm>
#include <string>
#include <vector>

#include "app/scenes/editor/editor_controller.h"
#include "app_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_field.h"
#include "platform/ui/text_label.h"

namespace {

constexpr float kMinTarget = 44.0f;
constexpr float kMinText = 12.0f;

class PhoneSizes : public testing_app::AppWorld {
  public:
    PhoneSizes() {
        windowWidth = 390;
        windowHeight = 844;
    }

  protected:
    // The object named `name` under `root` (itself included), active or not.
    static platform::GameObject* find(platform::GameObject& root, const std::string& name) {
        if (root.name() == name) return &root;
        for (platform::GameObject* c : root.transform().children())
            if (platform::GameObject* o = find(*c, name)) return o;
        return nullptr;
    }
    platform::GameObject* findAnywhere(const std::string& name) {
        for (platform::Canvas* c : world.findActiveComponents<platform::Canvas>())
            if (platform::GameObject* o = find(c->gameObject(), name)) return o;
        return nullptr;
    }
    // Every object under `root` that shows (active in the hierarchy).
    static void shown(platform::GameObject& root, std::vector<platform::GameObject*>& out) {
        if (!root.activeInHierarchy()) return;
        out.push_back(&root);
        for (platform::GameObject* c : root.transform().children()) shown(*c, out);
    }

    // Checks the panel `name` as it shows, with `alsoShow` (parts it shows
    // only at times) shown too; returns how many targets and texts it saw.
    std::pair<int, int> check(const std::string& name,
                              const std::vector<std::string>& alsoShow = {}) {
        platform::GameObject* panel = findAnywhere(name);
        EXPECT_NE(panel, nullptr) << name;
        if (!panel) return {0, 0};
        panel->setActive(true);
        frames(1);
        // After the frame: the panel's own view may hide them again on its update.
        for (const std::string& part : alsoShow)
            if (platform::GameObject* o = find(*panel, part)) o->setActive(true);
        std::vector<platform::GameObject*> objects;
        shown(*panel, objects);
        int targets = 0, texts = 0;
        for (platform::GameObject* o : objects) {
            for (auto* e :
                 {static_cast<platform::UiElement*>(o->getComponent<platform::Button>()),
                  static_cast<platform::UiElement*>(o->getComponent<platform::Slider>()),
                  static_cast<platform::UiElement*>(o->getComponent<platform::TextField>())}) {
                if (!e) continue;
                ++targets;
                const platform::UiRect r = e->rect();
                // A slider's knob is as high as the slider and as wide as it is high.
                const float shortSide = std::min(r.width, r.height) * e->canvas()->scale();
                EXPECT_GE(shortSide, kMinTarget) << name << " / " << o->name();
            }
            if (auto* l = o->getComponent<platform::TextLabel>()) {
                ++texts;
                EXPECT_GE(l->fontSize * l->canvas()->scale(), kMinText)
                    << name << " / " << o->name() << " \"" << l->text() << "\"";
            }
            if (auto* f = o->getComponent<platform::TextField>()) {
                EXPECT_GE(f->fontSize * f->canvas()->scale(), kMinText) << name << " / field";
            }
        }
        return {targets, texts};
    }
};

TEST_F(PhoneSizes, EveryMenuPanelHasThumbSizedTargetsAndReadableText) {
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    frames(3);
    ASSERT_EQ(world.screen().width, 390);
    struct Case {
        const char* panel;
        std::vector<std::string> alsoShow;
        int minTargets;
    };
    const Case cases[] = {{"MainPanel", {}, 4},
                          {"LevelsPanel", {}, 3},
                          {"HighScorePanel", {"NameInput"}, 3},
                          {"SoundPanel", {}, 7}};
    for (const Case& c : cases) {
        const auto [targets, texts] = check(c.panel, c.alsoShow);
        EXPECT_GE(targets, c.minTargets) << c.panel;
        EXPECT_GT(texts, 0) << c.panel;
    }
}

TEST_F(PhoneSizes, TheHudAndEveryGamePanelHaveThumbSizedTargetsAndReadableText) {
    ASSERT_TRUE(world.loadSceneNow("Game"));
    frames(3);
    struct Case {
        const char* panel;
        int minTargets;
    };
    const Case cases[] = {{"GameCanvas", 0},
                          {"PauseCanvas", 1},
                          {"PausePanel", 3},
                          {"GameOverPanel", 1},
                          {"VictoryPanel", 2}};
    for (const Case& c : cases) {
        const auto [targets, texts] = check(c.panel);
        EXPECT_GE(targets, c.minTargets) << c.panel;
        EXPECT_GT(texts, 0) << c.panel;
    }
}

// MY LEVELS: the list with its actions, the editor with its palette and
// tools (a level opened by NEW), and the dialogs over the list.
TEST_F(PhoneSizes, TheEditorsListEditorAndDialogsHaveThumbSizedTargetsAndReadableText) {
    ASSERT_TRUE(world.loadSceneNow("Editor"));
    frames(3);
    struct Case {
        const char* panel;
        int minTargets;
    };
    for (const Case& c : {Case{"ListPanel", 10}, Case{"ConfirmPanel", 2}, Case{"SharePanel", 1},
                          Case{"ImportPanel", 4}}) {
        const auto [targets, texts] = check(c.panel);
        EXPECT_GE(targets, c.minTargets) << c.panel;
        EXPECT_GT(texts, 0) << c.panel;
        findAnywhere(c.panel)->setActive(c.panel == std::string("ListPanel"));
    }
    world.findActiveComponents<app::EditorController>().at(0)->newLevel();
    frames(2);
    const auto [targets, texts] = check("EditPanel");
    EXPECT_GE(targets, 13) << "EditPanel";  // the name, DONE, 7 swatches and 4 tools
    EXPECT_GT(texts, 0) << "EditPanel";
}

}  // namespace
